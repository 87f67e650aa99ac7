// The event page records: one page of the event screen, its event quests and its banners, the base
// record of timed contents, and the orders in which quests are presented.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"
#include "player/Reward.h"

namespace game {

// One event quest of a page.
class EventQuestView : public Bean {
public:
    EventQuestView();

    int32_t quest_id = 0;  // unique within its page
    std::string body;
    int32_t count = 0;
    int32_t max_count = 0;
    bool is_done = false;  // its reward has been received
    std::optional<Reward> reward;
    int32_t reward_count_text = 0;  // negative: the reward's own count is printed
    int32_t prev_quest = 0;         // below 1: none
    // Not in the reply: 1 claimable, 2 in progress, 3 locked, 4 done; set when the page is read.
    int32_t state = 0;

    // The plain fields, then "reward" when present.
    void setdata(const platform::json::Value& json) override;
};

// One banner of a page.
class EventBannerView : public Bean {
public:
    EventBannerView();

    std::string image;  // "1" to "6": a built-in icon; anything else none
    bool is_url = false;
    std::string link;  // a web address or an in-game link; empty for none
    std::string title;
    std::string desc;
};

// One page of the event screen.
class EventPageView : public Bean {
public:
    enum class EventPageType { event_quest = 0, event_banner = 1, limited_dungeon_shop = 2 };
    using QuestList = std::vector<std::shared_ptr<EventQuestView>>;
    using BannerList = std::vector<std::shared_ptr<EventBannerView>>;

    EventPageView();

    int32_t id = 0;  // 2: the beginners' event page
    EventPageType type = EventPageType::event_quest;
    std::string tab;      // the tab's label
    std::string content;  // the page's description
    std::optional<QuestList> event_quest_view_list;    // none when the reply has no array
    std::optional<BannerList> event_banner_view_list;  // none when the reply has no array

    // A page read from its object; none (logged) for a type that names no page kind, quests that
    // repeat a quest_id or a value that cannot be read. The quests get their state and their order.
    static std::shared_ptr<EventPageView> read(const platform::json::Value& json);

    // Whether the page has anything to show: its quest list, its banner list or the limited dungeon's
    // point-shop products, by type.
    bool isAvail() const;

    static std::optional<EventPageType> typeOf(const std::string& name);
};

// Base of the records of timed contents: the server unix seconds of the start and the end. It
// registers no JSON names; a derived record lists "start_at" and "end_at" among its own.
class PlayerEventContent : public Bean {
public:
    int64_t start_at = 0;
    int64_t end_at = 0;

    // True from the start (to the whole second) until the end.
    bool CanView() const;
    bool IsActive() const;
};

// The orders of quest lists, as three-way comparisons (below zero: a first).
struct QuestOrder {
    // Event quests: the lower state first, then the lower quest_id.
    static int compareEventQuest(const EventQuestView& a, const EventQuestView& b);
    // Not done before done; equal done flags compare equal.
    static int compareDoneLast(bool aDone, bool bDone);
    // A quest with a season mission row before one without; two with rows by the row's score
    // ascending; two without compare equal.
    static int comparePassScore(std::optional<int> aScore, std::optional<int> bScore);

    // Orders a quest list of the quest screen: by the pass score first when a quest season pass is
    // held (scoreOf gives a quest's mission score, none without a row), then by the done flag, each
    // ordering keeping the order of the quests it ties.
    template <class Q, class IsDone, class ScoreOf>
    static void order(std::vector<Q>& list, bool hasQuestPass, IsDone isDone, ScoreOf scoreOf);
};

template <class Q, class IsDone, class ScoreOf>
void QuestOrder::order(std::vector<Q>& list, bool hasQuestPass, IsDone isDone, ScoreOf scoreOf) {
    if (hasQuestPass)
        std::stable_sort(list.begin(), list.end(),
                         [&](const Q& a, const Q& b) { return comparePassScore(scoreOf(a), scoreOf(b)) < 0; });
    std::stable_sort(list.begin(), list.end(),
                     [&](const Q& a, const Q& b) { return compareDoneLast(isDone(a), isDone(b)) < 0; });
}

}  // namespace game
