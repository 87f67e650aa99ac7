// The quest marks that content replies raise and the main screen and the world map show.
#pragma once

namespace game {

struct QuestMarks {
    // A quest can be claimed (the quest marks); from the login data and content replies.
    static inline bool questAval = false;
    // An event quest can be claimed (the main screen's event badge); from the login data, content
    // replies and the event screen's quest rows.
    static inline bool eventQuestAval = false;
};

}  // namespace game
