// The player's quests, their order and the quest state of the hub.
#include "hub/QuestDataSet.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/login/GameLogin.h"
#include "market/PassDataSet.h"
#include "platform/Reset.h"

namespace game {
namespace {

namespace json = platform::json;
constexpr const char* kQuestDataSetTag = "[QuestDataSet]";

// The constant exists only so that its initialiser registers the hook during static
// initialisation; its value is not used here.
const bool kQuestDataSetReset = platform::onReset([] { QuestDataSet::reset(); });

// A record read from an object; none (logged) for an element that is no object or cannot be read.
QuestDataSet::QuestPtr readQuest(const json::Value& item) {
    // The null returned here and in the catch below is dropped by QuestMap::set, so a bad element
    // costs only itself and the rest of the list still loads.
    if (!item.isObject()) {
        Log::w(kQuestDataSetTag, "skipped a quest that is no object");
        return nullptr;
    }
    auto quest = std::make_shared<PlayerQuestView>();
    // Catching here, for each record, matters because setQuestList has already emptied the map: an
    // error that escaped would leave the list cut off at the bad element.
    try {
        quest->setdata(item);
    } catch (const platform::JsonError& e) {
        Log::w(kQuestDataSetTag, "skipped a quest:", e.what());
        return nullptr;
    }
    return quest;
}

}  // namespace

PlayerQuestView::PlayerQuestView() {
    // The function-local static registers the field table once, on the first construction. reward
    // is not in the table because it is a nested optional, which setdata reads separately.
    static const bool kInit = Bean::initBean<PlayerQuestView>({{"quest_id", &PlayerQuestView::quest_id},
                                                               {"body", &PlayerQuestView::body},
                                                               {"count", &PlayerQuestView::count},
                                                               {"max_count", &PlayerQuestView::max_count},
                                                               {"is_done", &PlayerQuestView::is_done},
                                                               {"is_event", &PlayerQuestView::is_event},
                                                               {"cycle_type", &PlayerQuestView::cycle_type}});
    (void)kInit;
}

void PlayerQuestView::setdata(const json::Value& j) {
    fillPlain(j);
    // Without a "reward" key the member keeps its value, which is empty for the fresh record that
    // readQuest fills.
    if (const json::Value r = j.find("reward"); r.present()) reward = Reward::fromJson(r);
}

void QuestDataSet::QuestMap::set(QuestPtr quest) {
    if (!quest) return;
    // emplace leaves an existing entry alone and returns it, so one lookup serves both cases. With
    // ids 7 and 9 stored, id 12 gets index 2 and is appended there; a second 7 yields index 0 and
    // overwrites that slot. The offered index is right only because it equals the size before the
    // push_back.
    const auto [it, added] = index_.emplace(quest->quest_id, inOrder_.size());
    if (added) inOrder_.push_back(std::move(quest));
    else inOrder_[it->second] = std::move(quest);
}

QuestDataSet::QuestPtr QuestDataSet::QuestMap::find(int32_t id) const {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : inOrder_[it->second];
}

void QuestDataSet::QuestMap::clear() {
    // Both containers must be emptied together: a leftover index would make find read past the end
    // of the vector.
    inOrder_.clear();
    index_.clear();
}

void QuestDataSet::setQuestList(const json::Value& array) {
    if (!array.present()) return;
    if (!array.isArray()) {
        Log::w(kQuestDataSetTag, "quest_list is no array, quests kept");
        return;
    }
    // Clearing waits until the value is known to be an array, so a malformed reply cannot wipe the
    // quests held.
    quest_dict.clear();
    array.forEach([](const json::Value& item) { quest_dict.set(readQuest(item)); });
}

void QuestDataSet::setQuestList(const QuestList& list) {
    // The argument must not be quest_dict.inOrder() itself, which this clear would empty before
    // the loop; the lists from the getters are copies and can be passed.
    quest_dict.clear();
    for (const auto& quest : list) quest_dict.set(quest);
}

void QuestDataSet::setQuest(QuestPtr quest) { quest_dict.set(std::move(quest)); }

void QuestDataSet::setQuest(const json::Value& object) {
    if (object.present()) quest_dict.set(readQuest(object));
}

QuestDataSet::QuestPtr QuestDataSet::getQuest(int32_t id) { return quest_dict.find(id); }

QuestDataSet::QuestList QuestDataSet::getQuestList() {
    // Sorting works on a copy because index_ holds positions in inOrder_; reordering that vector
    // itself would make find return the wrong quests. The records themselves stay shared.
    QuestList list = quest_dict.inOrder();
    order(list, passRule());
    return list;
}

QuestDataSet::QuestList QuestDataSet::getQuestList(CycleType cycleType) {
    const std::string name = cycleName(cycleType);
    QuestList list;
    for (const auto& q : quest_dict.inOrder())
        if (!q->is_event && q->cycle_type == name) list.push_back(q);
    order(list, passRule());
    return list;
}

QuestDataSet::QuestList QuestDataSet::getEventQuestList() {
    QuestList list;
    for (const auto& q : quest_dict.inOrder())
        if (q->is_event) list.push_back(q);
    order(list, passRule());
    return list;
}

void QuestDataSet::setClearedQuestList(const json::Value& array) {
    if (!array.present()) return;
    if (!array.isArray()) {
        Log::w(kQuestDataSetTag, "cleared_quest_list is no array, list kept");
        return;
    }
    // Ids are gathered in a local list and moved in at the end, so an unreadable element is
    // skipped and the previous list stays until the whole array is read.
    std::vector<int32_t> ids;
    array.forEach([&ids](const json::Value& item) {
        try {
            ids.push_back(item.toInt("cleared_quest_list"));
        } catch (const platform::JsonError& e) {
            Log::w(kQuestDataSetTag, "skipped a cleared quest:", e.what());
        }
    });
    login_cleared_quest_list = std::move(ids);
}

void QuestDataSet::setRefreshAt(const json::Value& object) {
    const std::pair<const char*, CycleType> keys[] = {{"quest_daily_refresh_time", CycleType::daily},
                                                      {"quest_weekly_refresh_time", CycleType::weekly},
                                                      {"quest_monthly_refresh_time", CycleType::monthly}};
    for (const auto& [key, cycle] : keys) {
        const json::Value value = object.find(key);
        if (!value.present()) continue;
        try {
            // The right side of an assignment is evaluated first, so when toLong throws,
            // refresh_at[cycle] has not yet created an entry and the other cycles are still
            // handled.
            refresh_at[cycle] = value.toLong(key);
        } catch (const platform::JsonError& e) {
            Log::w(kQuestDataSetTag, "refresh time kept:", e.what());
        }
    }
}

void QuestDataSet::setEventPageViewList(const json::Value& array) {
    if (!array.isArray()) {
        Log::w(kQuestDataSetTag, "event_page_view_list is no array, pages kept");
        return;
    }
    event_page_view_list.clear();
    array.forEach([](const json::Value& item) {
        if (auto page = EventPageView::read(item)) event_page_view_list.push_back(std::move(page));
    });
}

bool QuestDataSet::isQuestCleared(int32_t id) {
    // A record in the map decides alone: an id on the login list whose record has is_done false
    // counts as not cleared. The login list is consulted only for ids the map lacks.
    if (const auto quest = getQuest(id)) return quest->is_done;
    return std::find(login_cleared_quest_list.begin(), login_cleared_quest_list.end(), id) !=
           login_cleared_quest_list.end();
}

void QuestDataSet::order(QuestList& list, const PassRule& rule) {
    // The score lambda holds rule by reference, which suits callers passing the temporary from
    // passRule(), since it lives until the call returns. A default PassRule has an empty
    // missionScore, so the second argument is then false.
    QuestOrder::order(
        list, rule.hasQuestPass && rule.missionScore, [](const QuestPtr& q) { return q->is_done; },
        [&rule](const QuestPtr& q) { return rule.missionScore(q->quest_id); });
}

QuestDataSet::PassRule QuestDataSet::passRule() {
    const auto it = PassDataSet::PlayerPassSeasonTypeDic.find("quest");
    if (it == PassDataSet::PlayerPassSeasonTypeDic.end() || !it->second) return {};
    const int32_t seasonId = it->second->pass_season_id;
    // seasonId is captured by value, so the function does not depend on the season record staying
    // alive. A quest without a mission row yields nullopt, which keeps it distinct from a mission
    // with score 0.
    return {true, [seasonId](int32_t questId) -> std::optional<int> {
                const auto row = PassDataSet::GetSeasonMissionModel(seasonId, questId);
                return row ? std::optional<int>(row->score) : std::nullopt;
            }};
}

// These names are compared with a quest's cycle_type by getQuestList, so they must match the
// data's spelling, case included.
const char* QuestDataSet::cycleName(CycleType cycleType) {
    switch (cycleType) {
        case CycleType::daily: return "daily";
        case CycleType::weekly: return "weekly";
        case CycleType::monthly: return "monthly";
    }
    return "";
}

void QuestDataSet::reset() {
    quest_dict.clear();
    // The two flags live in QuestMarks but are lowered here because this data set's login steps
    // are what set them.
    QuestMarks::questAval = false;
    QuestMarks::eventQuestAval = false;
    event_page_view_list.clear();
    login_cleared_quest_list.clear();
    refresh_at.clear();
}

namespace {

// The login hand-over steps this data set receives.
const bool kQuestDataSetLoginSteps = GameLogin::addSteps({
    {"QuestDataSet.questAval",
     [](const json::Value& v) { QuestMarks::questAval = v.toBool("quest_aval"); }},
    {"QuestDataSet.eventQuestAval",
     [](const json::Value& v) { QuestMarks::eventQuestAval = v.toBool("event_quest_aval"); }},
    {"QuestDataSet.setClearedQuestList",
     [](const json::Value& v) { QuestDataSet::setClearedQuestList(v); }},
});

}  // namespace

}  // namespace game
