// Quests over a player kept per server run: the quest list of data/quest/Quests.sample.json and the
// event pages of data/quest/EventPopupPage.json. A claim marks the quest done and pays its reward
// into the run's player record; 403 for a quest it does not hold, one already received, one not
// complete and, for event quests, one whose previous quest is not done.
#include "QuestActions.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

#include "GameServer.h"

namespace server {
namespace {

using nlohmann::json;

struct Quests {
    std::mutex mutex;
    bool loaded = false;
    json player;      // the fields a reward changes, with "id"
    json questList;   // "quest_list" of the sample
    json eventPages;  // "event_page_view_list" of the event page file
};

std::optional<json> readJson(const std::string& path) {
    const auto text = readFile(path);
    if (!text) return std::nullopt;
    auto doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

bool load(Quests& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto sample = readJson(dataDir + "/quest/Quests.sample.json");
    const auto events = readJson(dataDir + "/quest/EventPopupPage.json");
    if (!sample || !sample->is_object() || !sample->contains("quest_list") || !(*sample)["quest_list"].is_array())
        return false;
    const json* pages = nullptr;
    if (events && events->is_object() && events->contains("event_popup_page_response"))
        pages = &(*events)["event_popup_page_response"];
    if (!pages || !pages->is_object() || !pages->contains("event_page_view_list") ||
        !(*pages)["event_page_view_list"].is_array())
        return false;
    s.player = sample->value("player", json{{"id", 1001}});
    s.questList = (*sample)["quest_list"];
    s.eventPages = (*pages)["event_page_view_list"];
    s.loaded = true;
    return true;
}

std::optional<int> idField(const Fields& fields, const std::string& name) {
    for (const auto& [n, v] : fields) {
        if (n != name) continue;
        if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        return std::stoi(v);
    }
    return std::nullopt;
}


// The next UTC midnight, the next Monday 00:00 UTC and the first of the next month 00:00 UTC.
json refreshTimes() {
    using namespace std::chrono;
    const auto today = floor<days>(system_clock::now());
    const auto seconds = [](sys_days d) { return duration_cast<std::chrono::seconds>(d.time_since_epoch()).count(); };
    const weekday wd{today};
    const auto toMonday = days{(Monday - wd).count() == 0 ? 7 : (Monday - wd).count()};
    const year_month_day ymd{today};
    const auto nextMonth = sys_days{(ymd.year() / ymd.month() / 1) + months{1}};
    return {{"quest_daily_refresh_time", seconds(today + days{1})},
            {"quest_weekly_refresh_time", seconds(today + toMonday)},
            {"quest_monthly_refresh_time", seconds(nextMonth)}};
}

// Pays a reward into the run's player; the fields it changed, for the reply's reward result.
json pay(json& player, const json& reward) {
    json changed = {{"id", player.value("id", 1001)}};
    const std::string kind = reward.value("reward_type", "");
    if (kind == "cash" || kind == "honor_coin") {
        player[kind] = player.value(kind, 0) + reward.value("count", 0);
        changed[kind] = player[kind];
    }
    return changed;
}

Reply questPage(Quests& s, const std::string& dataDir) {
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    json body = refreshTimes();
    body["quest_list"] = s.questList;
    return Reply::json({{"quest_page_response", body}});
}

Reply questReceive(Quests& s, const std::string& dataDir, const Fields& fields) {
    const auto id = idField(fields, "quest_id");
    if (!id) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    for (json& quest : s.questList) {
        if (!quest.is_object() || quest.value("quest_id", -1) != *id) continue;
        if (quest.value("is_done", false)) return refused("already_received");
        if (quest.value("count", 0) < quest.value("max_count", 0)) return refused("not_completed_quest");
        quest["is_done"] = true;
        const json reward = quest.value("reward", json::object());
        return Reply::json({{"quest_receive_response",
                             {{"reward_result", {{"player", pay(s.player, reward)}}},
                              {"reward_list", json::array({reward})},
                              {"quest_list", s.questList}}}});
    }
    return refused("not_found_quest");
}

// The pages with the limited dungeon's shop page after them (taken once this run's lock is released).
Reply withShopPage(json pages, const std::shared_ptr<EventPageSources>& sources) {
    if (sources && sources->shopPage)
        if (json shop = sources->shopPage(); shop.is_object()) pages.push_back(std::move(shop));
    return Reply::json({{"event_popup_page_response", {{"event_page_view_list", std::move(pages)}}}});
}

std::optional<json> eventPagesOf(Quests& s, const std::string& dataDir) {
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return std::nullopt;
    return s.eventPages;
}

// The first event quest of that id on any page; its previous quest is looked up on its own page.
Reply eventQuestReceive(Quests& s, const std::string& dataDir, const Fields& fields) {
    const auto id = idField(fields, "event_quest_id");
    if (!id) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    for (json& page : s.eventPages) {
        if (!page.is_object() || !page.contains("event_quest_view_list") || !page["event_quest_view_list"].is_array())
            continue;
        json& quests = page["event_quest_view_list"];
        for (json& quest : quests) {
            if (!quest.is_object() || quest.value("quest_id", -1) != *id) continue;
            if (quest.value("is_done", false)) return refused("already_received");
            const int prev = quest.value("prev_quest", 0);
            bool prevDone = prev < 1;
            for (const json& other : quests)
                if (prev >= 1 && other.is_object() && other.value("quest_id", -1) == prev)
                    prevDone = other.value("is_done", false);
            if (!prevDone) return refused("locked_quest");
            if (quest.value("count", 0) < quest.value("max_count", 0)) return refused("not_completed_quest");
            quest["is_done"] = true;
            pay(s.player, quest.value("reward", json::object()));
            return Reply::json({{"event_popup_page_response", {{"event_page_view_list", s.eventPages}}}});
        }
    }
    return refused("not_found_quest");
}

}  // namespace

void registerQuestActions(GameServer& server, std::shared_ptr<EventPageSources> pages) {
    auto state = std::make_shared<Quests>();
    const std::string dataDir = server.dataDir();
    if (pages)
        pages->questPages = [state, dataDir] { return eventPagesOf(*state, dataDir).value_or(json::array()); };
    server.setHandler("quest/QuestPage", [state, dataDir](const Fields&) { return questPage(*state, dataDir); });
    server.setHandler("quest/QuestReceive",
                      [state, dataDir](const Fields& f) { return questReceive(*state, dataDir, f); });
    server.setHandler("quest/EventPopupPage", [state, dataDir, pages](const Fields&) {
        auto list = eventPagesOf(*state, dataDir);
        return list ? withShopPage(std::move(*list), pages) : badData();
    });
    server.setHandler("quest/EventQuestReceive", [state, dataDir, pages](const Fields& f) {
        Reply reply = eventQuestReceive(*state, dataDir, f);
        if (reply.status != 200) return reply;
        auto list = eventPagesOf(*state, dataDir);
        return list ? withShopPage(std::move(*list), pages) : badData();
    });
}

}  // namespace server
