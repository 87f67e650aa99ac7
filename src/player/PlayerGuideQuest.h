// A guide quest id with the stored count of the current guide quest.
#pragma once

#include "player/StoryDataSet.h"

namespace game {

class PlayerGuideQuest {
public:
    explicit PlayerGuideQuest(int quest) : curQuest(quest) {}

    const int curQuest;

    // The same value as StoryDataSet::curGuideQuestCount.
    int curCount() const { return StoryDataSet::curGuideQuestCount(); }
    void setCurCount(int count) { StoryDataSet::setCurGuideQuestCount(count); }
};

}  // namespace game
