// Battle end reports: every field the client must send is checked; the verdict is the client's.
#include "BattleEndActions.h"

#include <optional>
#include <string>
#include <vector>

#include "GameServer.h"

namespace server {
namespace {

bool isInt(const std::string& v) {
    if (v.empty()) return false;
    size_t i = (v[0] == '-') ? 1 : 0;
    if (i == v.size()) return false;
    for (; i < v.size(); ++i)
        if (v[i] < '0' || v[i] > '9') return false;
    return true;
}

bool isBool(const std::string& v) {
    return v == "true" || v == "false" || v == "True" || v == "False" || v == "1" || v == "0";
}

bool truthy(const std::string& v) {
    return v == "true" || v == "True" || v == "1";
}

enum class Kind { Int, Bool, Text };
struct FieldRule {
    const char* name;
    Kind kind;
};

// The reply of one end action; 400 "invalid_parameter" when a field is missing or malformed.
Reply endReply(const Fields& fields, const std::vector<FieldRule>& rules, const char* response,
               nlohmann::json extra = nlohmann::json::object()) {
    for (const auto& s : rules) {
        const auto v = field(fields, s.name);
        const bool ok = v && (s.kind == Kind::Text || (s.kind == Kind::Int ? isInt(*v) : isBool(*v)));
        if (!ok) return Reply::json({{"message", "invalid_parameter"}, {"field", s.name}}, 400);
    }
    nlohmann::json body = std::move(extra);
    body["is_win"] = truthy(*field(fields, "is_win"));
    body["reward_result"] = nlohmann::json::object();
    return Reply::json({{response, body}});
}

}  // namespace

void registerBattleEndActions(GameServer& server) {
    server.setHandler("arena/ArenaEnd", [](const Fields& f) {
        return endReply(f, {{"battle_id", Kind::Int}, {"is_win", Kind::Bool}, {"e_is_win", Kind::Text}},
                        "arena_end_response",
                        {{"arena_data", nlohmann::json::object()}, {"quest_aval", false}});
    });
    server.setHandler("tower/TowerEnd", [](const Fields& f) {
        return endReply(f,
                        {{"battle_id", Kind::Int},
                         {"is_win", Kind::Bool},
                         {"e_is_win", Kind::Text},
                         {"sfggm", Kind::Text},
                         {"e_sfgg", Kind::Text}},
                        "tower_end_response", {{"honor_coin_earned", 0}, {"check_tracking", 0}});
    });
}

}  // namespace server
