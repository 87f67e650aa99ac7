// The player's quests and the quest state the hub reads: the quests by id in reply order, the refresh
// time of each cycle, the event page list and the quests cleared before login (the two claim flags
// are QuestMarks).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "hub/EventRecords.h"
#include "player/QuestMarks.h"
#include "player/Reward.h"

namespace game {

// One quest of the quest screen.
class PlayerQuestView : public Bean {
public:
    PlayerQuestView();

    int32_t quest_id = 0;  // the key of the quest map
    std::string body;
    int32_t count = 0;
    int32_t max_count = 0;  // claimable when count reaches it and is_done is not set
    std::optional<Reward> reward;
    bool is_done = false;  // the reward has been received
    bool is_event = false;  // shown on the event tab instead of its cycle's tab
    std::string cycle_type;  // "daily", "weekly" or "monthly"

    // The plain fields, then "reward" when present.
    void setdata(const platform::json::Value& json) override;
};

class QuestDataSet {
public:
    enum class CycleType { daily = 1, weekly = 2, monthly = 3 };
    using QuestPtr = std::shared_ptr<const PlayerQuestView>;
    using QuestList = std::vector<QuestPtr>;

    // The quests by id, kept in the order they were added; a replaced quest keeps its place.
    class QuestMap {
    public:
        void set(QuestPtr quest);
        QuestPtr find(int32_t id) const;
        void clear();
        size_t size() const { return inOrder_.size(); }
        const QuestList& inOrder() const { return inOrder_; }

    private:
        QuestList inOrder_;
        std::unordered_map<int32_t, size_t> index_;
    };

    // The season-pass side of the quest order: whether a quest season pass is held, and the mission
    // score of a quest in that season (none without a mission row).
    struct PassRule {
        bool hasQuestPass = false;
        std::function<std::optional<int>(int32_t questId)> missionScore;
    };

    static inline QuestMap quest_dict;
    // The event pages in server order.
    static inline std::vector<std::shared_ptr<EventPageView>> event_page_view_list;
    // Ids of the quests cleared before this login.
    static inline std::vector<int32_t> login_cleared_quest_list;
    // Server unix seconds at which each cycle's quests are renewed; filled by the quest pages.
    static inline std::map<CycleType, int64_t> refresh_at;

    // Present: empties the map and adds one record per object of the array (a later one with the same
    // id replaces the earlier); an element that cannot be read is logged and left out. Absent:
    // nothing changes; no array: logged, nothing changes.
    static void setQuestList(const platform::json::Value& array);
    static void setQuestList(const Json* array) { setQuestList(array ? platform::json::Value(*array) : platform::json::Value()); }
    // The map holds exactly these records, in this order (none for an empty list).
    static void setQuestList(const QuestList& list);
    // Adds the record under its quest_id or replaces the one there; none is ignored.
    static void setQuest(QuestPtr quest);
    // The same from a JSON object; none or an object that cannot be read is ignored (logged).
    static void setQuest(const platform::json::Value& object);
    static void setQuest(const Json* object) { setQuest(object ? platform::json::Value(*object) : platform::json::Value()); }
    static QuestPtr getQuest(int32_t id);

    // New lists in the quest order: every quest; the non-event quests whose cycle_type is the
    // cycle's name exactly; every event quest whatever its cycle.
    static QuestList getQuestList();
    static QuestList getQuestList(CycleType cycleType);
    static QuestList getEventQuestList();

    // Present: the cleared list becomes the array's integers (an element that is none is logged and
    // left out). Absent or no array: nothing changes.
    static void setClearedQuestList(const platform::json::Value& array);
    static void setClearedQuestList(const Json* array) {
        setClearedQuestList(array ? platform::json::Value(*array) : platform::json::Value());
    }
    // Each of "quest_daily_refresh_time", "quest_weekly_refresh_time" and "quest_monthly_refresh_time"
    // the object has sets its cycle's time; a key it lacks or cannot be read keeps that cycle's time.
    static void setRefreshAt(const platform::json::Value& object);
    // Replaces the event page list with one page per object of the array, in order; a page that
    // cannot be read is logged and left out. No array: the list is kept (logged).
    static void setEventPageViewList(const platform::json::Value& array);
    static void setEventPageViewList(const Json* array) {
        setEventPageViewList(array ? platform::json::Value(*array) : platform::json::Value());
    }

    // A guide quest's goal of clearing a quest: done in the map, or, when the map lacks it, listed as
    // cleared by the login.
    static bool isQuestCleared(int32_t id);

    // Orders a list: not done before done, and within each, when a quest pass is held, the season's
    // missions first by ascending score; ties keep their order.
    static void order(QuestList& list, const PassRule& rule);
    // The pass rule of the current player, from the pass data.
    static PassRule passRule();

    static const char* cycleName(CycleType cycleType);

    // Empties all of it; the quest marks (QuestMarks) go down too.
    static void reset();
};

}  // namespace game
