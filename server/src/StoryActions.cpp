// The story-progress actions: each report needs its "sfggm" and is answered with the current time.
// Also the gold box and the guide-quest claim, answered from the story table set.
#include "StoryActions.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>

#include "GameServer.h"
#include "GuildActions.h"

namespace server {
namespace {

Reply stageUpdate(const Fields& fields, std::initializer_list<const char*> required) {
    for (const char* name : required) {
        const auto value = field(fields, name);
        if (!value || value->empty()) return Reply::json({{"message", "invalid_parameter"}}, 400);
    }
    // The guild as the run's world stands: level 0 and no welfare without one.
    const nlohmann::json guild = serverGuildReport();
    return Reply::json({{"stage_update_response",
                         {{"new_mail", false},
                          {"urgent_notice", ""},
                          {"current_tick", nowSeconds()},
                          {"guild_level", guild["guild_level"]},
                          {"guild_welfare_list", guild["guild_welfare_list"]}}}});
}

// The client's flags are "True" or "False"; anything else is none.
std::optional<bool> flag(const Fields& fields, const char* name) {
    const auto value = field(fields, name);
    if (value == "True") return true;
    if (value == "False") return false;
    return std::nullopt;
}

// The gold box. "ad" says whether the box is an ad chest, "show_adv" whether it was offered with an ad,
// which only an ad chest is: "show_adv" True with "ad" False is refused. An ad chest pays the
// "ad_prizes" of story/GoldBox.prizes.json in turn, any other box its "prizes" in turn ({"ad_prizes":
// [{"cash": 30}], "prizes": [{"cash": 0, "gold_multiply": 3}, ...]}); without the file an ad chest pays
// 30 cash and any other box a gold multiplier of 1.
struct GoldBoxTurns {
    std::atomic<size_t> ad{0};
    std::atomic<size_t> plain{0};
};

Reply goldBox(const GameServer& server, const Fields& fields, GoldBoxTurns& turns) {
    const auto ad = flag(fields, "ad");
    const auto shown = flag(fields, "show_adv");
    if (!ad || !shown || !field(fields, "sfggm") || (*shown && !*ad))
        return Reply::json({{"message", "invalid_parameter"}}, 400);
    nlohmann::json prize = *ad ? nlohmann::json{{"cash", 30}, {"gold_multiply", 0}}
                               : nlohmann::json{{"cash", 0}, {"gold_multiply", 1}};
    const char* key = *ad ? "ad_prizes" : "prizes";
    if (const auto file = server.files().read(server.dataDir() + "/story/GoldBox.prizes.json")) {
        const nlohmann::json& doc = file->json();
        if (!doc.is_discarded() && doc.is_object() && doc.contains(key) && doc[key].is_array() &&
            !doc[key].empty()) {
            auto& next = *ad ? turns.ad : turns.plain;
            prize = doc[key][next++ % doc[key].size()];
        }
    }
    return Reply::json({{"gold_box_response",
                         {{"player", {{"id", 1001}, {"cash", 3000 + prize.value("cash", 0)}}},
                          {"cash", prize.value("cash", 0)},
                          {"gold_multiply", prize.value("gold_multiply", 0)},
                          {"player_stamp", nlohmann::json::object()}}}});
}

// The kind of a reward data code's prefix, for the codes the sample tables use.
std::optional<std::string> rewardKind(const std::string& prefix) {
    static const std::map<std::string, std::string> kinds = {
        {"DIA", "cash"}, {"GOL", "gold"}, {"FLA", "flask"}, {"FEA", "feather"}, {"HON", "honor_coin"}};
    const auto it = kinds.find(prefix);
    if (it == kinds.end()) return std::nullopt;
    return it->second;
}

// "quest/GuideQuestReceive": the quest's reward from guide_quest_model_list of the story table set
// and the next row of that list as "next_quest" (0 after the last); a cash reward comes back in the
// sample player's refilled record.
Reply guideQuestReceive(const GameServer& server, const Fields& fields) {
    const auto id = field(fields, "quest_id");
    if (!id || id->empty() || id->find_first_not_of("0123456789") != std::string::npos || id->size() > 9)
        return Reply::json({{"message", "invalid_parameter"}}, 400);
    const int questId = std::stoi(*id);
    const auto file = server.files().read(server.dataDir() + "/model/tables/story.json");
    const nlohmann::json none;
    const nlohmann::json& doc = file ? file->json() : none;
    const nlohmann::json* list = nullptr;
    if (doc.is_object() && doc.contains("story_model_set") && doc["story_model_set"].is_object() &&
        doc["story_model_set"].contains("guide_quest_model_list"))
        list = &doc["story_model_set"]["guide_quest_model_list"];
    if (!list || !list->is_array()) return Reply::json({{"message", "bad_data_file"}}, 500);
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& row = (*list)[i];
        if (!row.is_object() || row.value("id", -1) != questId) continue;
        const std::string code = row.value("reward", "");
        const auto cut = code.find('_');
        const auto kind = cut == std::string::npos ? std::nullopt : rewardKind(code.substr(0, cut));
        const std::string amount = cut == std::string::npos ? "" : code.substr(cut + 1);
        if (!kind || amount.empty() || amount.size() > 9 || amount.find_first_not_of("0123456789") != std::string::npos)
            return Reply::json({{"message", "bad_data_file"}}, 500);
        const int count = std::stoi(amount);
        nlohmann::json rewardResult = nlohmann::json::object();
        if (*kind == "cash") rewardResult["player"] = {{"id", 1001}, {"cash", 3000 + count}};
        const auto& next = i + 1 < list->size() ? (*list)[i + 1] : nlohmann::json();
        return Reply::json({{"guide_quest_receive_response",
                             {{"reward_result", rewardResult},
                              {"reward", {{"reward_type", *kind}, {"count", count}, {"piece_id", 0}}},
                              {"next_quest", next.is_object() ? next.value("id", 0) : 0}}}});
    }
    return Reply::json({{"message", "not_found_quest"}}, 403);
}

}  // namespace

void registerStoryActions(GameServer& server) {
    const GameServer* self = &server;
    server.setHandler("quest/GuideQuestReceive",
                      [self](const Fields& f) { return guideQuestReceive(*self, f); });
    server.setHandler("story/GoldBox", [self, turns = std::make_shared<GoldBoxTurns>()](const Fields& f) {
        return goldBox(*self, f, *turns);
    });
    server.setHandler("story/Stage", [](const Fields& f) { return stageUpdate(f, {"sfggm", "is_sync"}); });
    server.setHandler("story/AbsentTime", [](const Fields& f) {
        return stageUpdate(f, {"sfggm", "now_long", "last_absent_timer_long", "absent_time"});
    });
}

}  // namespace server
