// Reading of the event page records and the quest orders.
#include "hub/EventRecords.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/foundation/Log.h"
#include "core/time/TimeControl.h"
#include "dungeons/LimitedDungeonDataSet.h"

namespace game {
namespace {

namespace json = platform::json;
constexpr const char* kEventRecordsTag = "[EventPageView]";

// One record per element; an element that is no object or cannot be read is logged and left out.
template <class T>
std::vector<std::shared_ptr<T>> readList(const json::Value& array, const char* what) {
    // The result may be shorter than the array, or empty, when elements are skipped; one bad
    // element does not cost the others.
    std::vector<std::shared_ptr<T>> list;
    array.forEach([&](const json::Value& item) {
        if (!item.isObject()) {
            Log::w(kEventRecordsTag, "skipped an element of", what, "that is no object");
            return;
        }
        auto record = std::make_shared<T>();
        try {
            // The record joins the list only after setdata has returned, so one left half filled
            // by an exception is dropped. Only JsonError is caught here; other exceptions pass
            // through to the caller.
            record->setdata(item);
        } catch (const platform::JsonError& e) {
            Log::w(kEventRecordsTag, "skipped an element of", what, e.what());
            return;
        }
        list.push_back(std::move(record));
    });
    return list;
}

// 4 done; 2 or 1 by the count when the previous quest (if any) is done on this page; else 3.
int stateOf(const EventQuestView& q, const std::map<int32_t, const EventQuestView*>& byId) {
    // Tested first, so a received quest stays at 4 even if its previous quest is not done.
    if (q.is_done) return 4;
    bool prerequisiteMet = q.prev_quest < 1;
    if (!prerequisiteMet) {
        auto it = byId.find(q.prev_quest);
        // A previous quest that is not on this page counts as not done, which leaves the quest
        // locked.
        prerequisiteMet = it != byId.end() && it->second->is_done;
    }
    if (!prerequisiteMet) return 3;
    // With max_count 5, a count of 3 gives 2 (in progress) and a count of 5 or more gives 1
    // (claimable). A max_count of 0 is claimable at once.
    return q.count < q.max_count ? 2 : 1;
}

}  // namespace

EventQuestView::EventQuestView() {
    // The static local registers the field names once, when the first record is constructed; later
    // constructions skip it. "reward" is missing from the table because setdata reads it, and
    // state because it is computed rather than received.
    static const bool kInit =
        Bean::initBean<EventQuestView>({{"quest_id", &EventQuestView::quest_id},
                                        {"body", &EventQuestView::body},
                                        {"count", &EventQuestView::count},
                                        {"max_count", &EventQuestView::max_count},
                                        {"is_done", &EventQuestView::is_done},
                                        {"reward_count_text", &EventQuestView::reward_count_text},
                                        {"prev_quest", &EventQuestView::prev_quest}});
    (void)kInit;
}

void EventQuestView::setdata(const json::Value& j) {
    fillPlain(j);
    // An absent "reward" leaves the optional empty, which the quest row shows as no icon.
    if (const json::Value r = j.find("reward"); r.present()) reward = Reward::fromJson(r);
}

EventBannerView::EventBannerView() {
    static const bool kInit = Bean::initBean<EventBannerView>({{"image", &EventBannerView::image},
                                                               {"is_url", &EventBannerView::is_url},
                                                               {"link", &EventBannerView::link},
                                                               {"title", &EventBannerView::title},
                                                               {"desc", &EventBannerView::desc}});
    (void)kInit;
}

EventPageView::EventPageView() {
    // "type" and the two lists are not plain fields; read fills them after these.
    static const bool kInit = Bean::initBean<EventPageView>({{"id", &EventPageView::id},
                                                             {"tab", &EventPageView::tab},
                                                             {"content", &EventPageView::content}});
    (void)kInit;
}

// The match is exact, letter case included. An empty result makes read drop the whole page.
std::optional<EventPageView::EventPageType> EventPageView::typeOf(const std::string& name) {
    if (name == "event_quest") return EventPageType::event_quest;
    if (name == "event_banner") return EventPageType::event_banner;
    if (name == "limited_dungeon_shop") return EventPageType::limited_dungeon_shop;
    return std::nullopt;
}

std::shared_ptr<EventPageView> EventPageView::read(const json::Value& j) {
    if (!j.isObject()) {
        Log::w(kEventRecordsTag, "page skipped: no object");
        return nullptr;
    }
    auto page = std::make_shared<EventPageView>();
    try {
        // Filled before the type is checked so that the warnings below can name the page's id.
        page->fillPlain(j);
        // A missing type becomes an empty name, which typeOf does not know, so the page is skipped
        // in the same way.
        const std::string typeName = json::getText(j, "type", "").value_or("");
        auto type = typeOf(typeName);
        if (!type) {
            Log::w(kEventRecordsTag, "page", page->id, "skipped: unknown type", json::clip(typeName, 40));
            return nullptr;
        }
        page->type = *type;
        // An absent array leaves the optional unset, while an empty one gives an empty list;
        // isAvail treats both as nothing to show.
        if (const json::Value a = j.find("event_quest_view_list"); a.isArray())
            page->event_quest_view_list = readList<EventQuestView>(a, "event_quest_view_list");
        if (const json::Value a = j.find("event_banner_view_list"); a.isArray())
            page->event_banner_view_list = readList<EventBannerView>(a, "event_banner_view_list");
    } catch (const platform::JsonError& e) {
        Log::w(kEventRecordsTag, "page", page->id, "skipped:", e.what());
        return nullptr;
    }
    if (page->event_quest_view_list && !page->event_quest_view_list->empty()) {
        auto& quests = *page->event_quest_view_list;
        // The map is completed before any state is computed, because a quest may name a previous
        // quest that stands later in the list. It points at the records, not at the list's slots,
        // so sorting does not disturb it.
        std::map<int32_t, const EventQuestView*> byId;
        for (auto& q : quests) {
            // emplace refuses a key it already holds. The whole page goes, not just the quest,
            // since prev_quest could no longer point to one definite record.
            if (!byId.emplace(q->quest_id, q.get()).second) {
                Log::w(kEventRecordsTag, "page", page->id, "skipped: quest", q->quest_id, "repeats");
                return nullptr;
            }
        }
        // States must be set before the sort, which compares them first. Quests 1, 2 and 3 with
        // states 4, 1 and 2 end up in the order 2, 3, 1: claimable on top, done at the bottom.
        for (auto& q : quests) q->state = stateOf(*q, byId);
        std::stable_sort(quests.begin(), quests.end(),
                         [](const auto& a, const auto& b) { return QuestOrder::compareEventQuest(*a, *b) < 0; });
    }
    // This writes shared data outside the page, so it comes after the checks: a page skipped above
    // leaves the limited dungeon's data untouched. It depends on the object being there, not on
    // the page's type.
    if (const json::Value shop = j.find("limited_dungeon_shop_view"); shop.isObject()) {
        const json::Value aval = shop.find("is_reward_aval");
        // A missing or non-boolean "is_reward_aval" is passed on as false.
        LimitedDungeonDataSet::afterRecv(shop.find("player_limited_dungeon"),
                                         shop.find("limited_dungeon_product_list"),
                                         aval.isBool() && aval.toBool());
    }
    return page;
}

bool EventPageView::isAvail() const {
    switch (type) {
        case EventPageType::event_quest: return event_quest_view_list && !event_quest_view_list->empty();
        case EventPageType::event_banner: return event_banner_view_list && !event_banner_view_list->empty();
        case EventPageType::limited_dungeon_shop:
            // The point-shop products live in the limited dungeon's data set.
            return !LimitedDungeonDataSet::getLimitedDungeonProductList().empty();
    }
    // Reached only by a value outside the enumeration; each listed type returns inside the switch.
    return false;
}

bool PlayerEventContent::CanView() const {
    // The end is exclusive: once its remaining time reaches 0 the content is no longer shown. A
    // start that is still a full second or more away keeps it hidden.
    return TimeControl::getRemainTime(start_at) < 1 && TimeControl::getRemainTime(end_at) > 0;
}

bool PlayerEventContent::IsActive() const { return CanView(); }

// Ids are unique within a page, so two different quests never tie and the order does not depend on
// how the reply listed them.
int QuestOrder::compareEventQuest(const EventQuestView& a, const EventQuestView& b) {
    if (a.state != b.state) return a.state < b.state ? -1 : 1;
    if (a.quest_id != b.quest_id) return a.quest_id < b.quest_id ? -1 : 1;
    return 0;
}

// Ties return 0 so that the stable sort in order keeps the sequence made by the pass score within
// each group.
int QuestOrder::compareDoneLast(bool aDone, bool bDone) {
    if (aDone == bDone) return 0;
    return aDone ? 1 : -1;
}

// Scores of 10, none and 5 sort as 5, 10, none. The values are compared, not subtracted, so
// extreme scores cannot overflow.
int QuestOrder::comparePassScore(std::optional<int> aScore, std::optional<int> bScore) {
    if (aScore && bScore) return *aScore == *bScore ? 0 : (*aScore < *bScore ? -1 : 1);
    if (aScore) return -1;
    if (bScore) return 1;
    return 0;
}

}  // namespace game
