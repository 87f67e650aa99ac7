// Hero actions over the sample player of data/auth/Login.json, kept per server run: the rebirth (from
// stage 50; the double bonus costs the cash table's "REBIRTH_COST" diamonds and doubles the gems) and
// the skin change to a skin of data/model/tables/hero.json that the hero level has reached. A refusal
// (stage, count, diamonds, an unknown or locked skin) is 403; a bad field is 400.
#include "HeroActions.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

#include "GameServer.h"
#include "JsonTools.h"

namespace server {
namespace hero_actions {
namespace {

using nlohmann::json;

constexpr int kRebirthFromStage = 50;

// The hero's state, filled once by load and then changed by rebirth and changeSkin. The stage is
// held beside the player's record because the record is sent in replies without it.
struct Hero {
    std::mutex mutex;
    bool loaded = false;
    json player;
    int stage = 1;
    int eventLevel = 0;
    int eventMultiplier = 0;
    // Below 0 means that the cash table gave no price, and the double bonus is then refused.
    int rebirthCost = -1;
    json skins;  // "skin_model_list"
};

bool load(Hero& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = readObject(dataDir + "/auth/Login.json");
    const auto hero = readObject(dataDir + "/model/tables/hero.json");
    const auto cash = readObject(dataDir + "/model/tables/cash.json");
    if (!login || !hero || !cash) return false;
    const json& data = memberOr(*login, "login_data", emptyObject());
    s.player = data.value("game_data", json::object()).value("player", json::object());
    // Without an id the record isn't taken as a player, and loaded stays false.
    if (!s.player.is_object() || !s.player.contains("id")) return false;
    // Must be read before the loop below erases it from the record.
    s.stage = s.player.value("stage", 1);
    // The stage and gold are the client's own: the replies leave them out.
    for (const char* key : {"stage", "gold", "flask", "sfg_update_at"}) s.player.erase(key);
    const json& event = memberOr(data, "dragon_gem_event", emptyObject());
    s.eventLevel = event.value("dragon_gem_event_level", 0);
    s.eventMultiplier = event.value("dragon_gem_event_multiplier", 0);
    s.skins = hero->value("hero_model_set", json::object()).value("skin_model_list", json::array());
    // If several rows carry the code, the last one sets the price.
    for (const auto& row : cash->value("cash_model_set", json::object()).value("cash_model_list", json::array()))
        if (row.is_object() && row.value("code", "") == "REBIRTH_COST") s.rebirthCost = row.value("cost", -1);
    s.loaded = true;
    return true;
}

// Accepts 1 to 40 letters, digits, underscores and hyphens.
bool plainName(const std::string& name) {
    if (name.empty() || name.size() > 40) return false;
    // unsigned char matters: std::isalnum is undefined for the negative values that a plain char
    // can hold.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

// Checks everything first and changes the record after that, so a refusal costs nothing. Type 1 is
// the plain rebirth and type 2 the double one; sfggm only has to be present.
Reply rebirth(Hero& s, const Fields& f) {
    const auto type = digitsField(f, "rebirth_type");
    const auto count = digitsField(f, "rebirth_count");
    const auto sfggm = field(f, "sfggm");
    if (!type || (*type != 1 && *type != 2) || !count || !sfggm) return invalid();
    // The client sends the count it knows. After a rebirth from 3 to 4, the same request sent
    // again still says 3 and is refused instead of being paid twice.
    if (*count != s.player.value("rebirth_count", 0)) return refused("rebirth_count_mismatch");
    if (s.stage < kRebirthFromStage) return refused("stage_too_low");
    const int cash = s.player.value("cash", 0);
    if (*type == 2 && (s.rebirthCost < 0 || cash < s.rebirthCost)) return refused("not_enough_cash");
    const int level = s.player.value("level", 1);
    // Whole tens of stages count, so 50 and 59 give the same gems.
    const int tens = s.stage / 10;
    // At stage 50, tens is 5: 50 * 1.25^5 is about 152.59, times 1 + 0.2 * 5 = 2 makes about
    // 305.18 gems, or 610.35 with the double bonus.
    double gems = 50.0 * std::pow(1.25, tens) * static_cast<double>(1.0f + 0.2f * static_cast<float>(tens));
    // The event applies up to and including its level, measured by the level before this rebirth.
    if (level <= s.eventLevel) gems *= s.eventMultiplier;
    if (*type == 2) gems *= 2;
    if (*type == 2) s.player["cash"] = cash - s.rebirthCost;
    // Stage 50 gives level 2 and stage 250 gives level 4; the max keeps a hero who is already
    // higher from losing levels.
    const int newLevel = std::max(level, s.stage / 100 + 2);
    const int newCount = *count + 1;
    s.player["level"] = newLevel;
    s.player["rebirth_count"] = newCount;
    s.player["dragon_gem"] = wire(big(s.player.value("dragon_gem", json())) + gems);
    s.stage = 1;
    // The second rebirth opens the guild welfare.
    json opened = json::array();
    if (newCount == 2)
        opened.push_back({{"type", "GUILD_WELFARE"}, {"limit_type", "REBIRTH_COUNT"}, {"limit_value", 2},
                          {"new_update_at", 0}});
    return Reply::json({{"rebirth_response",
                         {{"player", s.player},
                          {"new_mail", false},
                          {"content_open_data", {{"content_open_model_list", opened}}}}}});
}

// A skin is stored on the player once it is found in the table and the level is at least its
// hero_level; the reply itself is empty.
Reply changeSkin(Hero& s, const Fields& f) {
    const auto skin = field(f, "skin");
    if (!skin || !plainName(*skin)) return invalid();
    const int level = s.player.value("level", 1);
    for (const auto& row : s.skins) {
        if (!row.is_object() || row.value("skin_type", "") != *skin) continue;
        if (level < row.value("hero_level", 0)) return refused("skin_locked");
        s.player["skin"] = *skin;
        return Reply::json({{"change_skin_response", json::object()}});
    }
    return refused("no_such_skin");
}

using HeroActionFn = Reply (*)(Hero&, const Fields&);

}  // namespace

void registerAll(GameServer& server) {
    const std::pair<const char*, HeroActionFn> actions[] = {{"hero/Rebirth", rebirth}, {"hero/ChangeSkin", changeSkin}};
    registerRunActions(server, actions, load);
}

}  // namespace hero_actions

void registerHeroActions(GameServer& server) { hero_actions::registerAll(server); }

}  // namespace server
