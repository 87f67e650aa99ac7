// The hero requests and their replies.
#include "recruit/HeroLogic.h"

#include <cctype>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "market/CashDataSet.h"
#include "player/HubLinks.h"
#include "player/PlayerDataSet.h"
#include "player/QuestMarks.h"
#include "shell/assets/SDManager.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
using Key = Updater::CallbackKey;
// Sends the hero's rebirth and skin change requests and applies their replies to the player data.
// Each request has a matching after method that stores the reply and then tells the rest of the
// game, through the caller's callback or an Updater key. A rebirth also holds the loading display
// from the send until its outcome is known.
constexpr const char* kHeroLogicTag = "[HeroLogic]";

// Only ever raises the flag: a missing or false value changes nothing and runs no callback.
void applyHeroEventQuestAval(const json::Value& body) {
    if (body.contains("event_quest_aval") && json::getBool(body, "event_quest_aval", false)) {
        QuestMarks::eventQuestAval = true;
        Updater::runCallback(Key::event_quest_aval);
    }
}

}  // namespace

// Accepts "Winter_Fairy-2" but refuses an empty name, "a/b" or one with a space. The characters
// are read as unsigned char because isalnum is undefined for negative values.
bool HeroLogic::isPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

void HeroLogic::rebirth(int type, int rebirthCount, const std::string& sfggm, RebirthCallback cb) {
    // A negative cost means that no price is known. This returns before the loading display
    // starts, and cb is not called.
    if (type == 2 && CashDataSet::getCashCost("REBIRTH_COST") < 0) {
        Log::e(kHeroLogicTag, "double-bonus rebirth without a price (REBIRTH_COST), not sent");
        return;
    }
    // Each way out has to end this again: afterRebirth on a reply, onMissing when the response is
    // absent, and the check below when nothing was sent.
    UIManager::startCommLoading(true);
    const bool sent = Comm::send(
        "hero/Rebirth", "rebirth_response", {"rebirth_type", type, "rebirth_count", rebirthCount, "sfggm", sfggm},
        [cb = std::move(cb)](const json::Value& body) { afterRebirth(body, cb); },
        {.onMissing = [] { UIManager::endCommLoading(); }});
    if (!sent) UIManager::endCommLoading();
}

void HeroLogic::afterRebirth(const json::Value& body, const RebirthCallback& cb) {
    const auto before = PlayerDataSet::player;
    // Read before setPlayer replaces the data, because the callback receives the level from before
    // the rebirth; 0 means there was no player.
    const int prevLevel = before ? before->level : 0;
    if (const json::Value p = body.find("player"); p.isObject()) PlayerDataSet::setPlayer(p);
    // Caught here so that one bad field cannot keep the later steps, the callback and the end of
    // loading from running.
    try {
        if (const json::Value v = body.find("new_mail"); v.present()) HubLinks::setNewMail(v.toBool("new_mail"));
    } catch (const platform::JsonError& e) {
        Log::e(kHeroLogicTag, "unreadable new_mail, kept", e.what());
    }
    // Without the object no content opened: an earlier list is not shown again.
    const json::Value open = body.find("content_open_data");
    PlayerDataSet::setContentOpenList(open.isObject() ? open.find("content_open_model_list") : json::Value());
    applyHeroEventQuestAval(body);
    if (const json::Value speed = body.find("game_speed_data"); speed.isObject()) {
        try {
            PlayerDataSet::setGameSpeedData(speed, true);
        } catch (const platform::JsonError& e) {
            Log::e(kHeroLogicTag, "unreadable game_speed_data, kept", e.what());
        }
    }
    // Runs after the reply has been applied, so the callback sees the new player data, and while
    // the loading display is still up.
    if (cb) cb(prevLevel);
    UIManager::endCommLoading();
}

void HeroLogic::changeSkin(const std::string& skin) {
    if (!isPlainName(skin)) {
        Log::e(kHeroLogicTag, "skin name refused, not sent");
        return;
    }
    // The reply handler keeps its own copy of the name, since the skin stored afterwards is the
    // requested one and is not read from the reply.
    Comm::send("hero/ChangeSkin", "change_skin_response", {"skin", skin},
               [skin](const json::Value& body) { afterChangeSkin(body, skin); });
}

void HeroLogic::afterChangeSkin(const json::Value& body, const std::string& skin) {
    // Stored before the callback runs, so listeners that look up the player's skin find the new
    // one.
    if (const auto player = PlayerDataSet::player) player->skin = skin;
    Updater::runCallback(Key::hero_skin_change);
    applyHeroEventQuestAval(body);
}

namespace {

// The hero of the screens wears the current player's skin.
const bool kHeroLogicPlayerSkin = SDManager::playerSkin.provide([]() -> std::string {
    // Looks at the current player on each call, so a skin change is picked up; without a player or
    // a plain name the result is an empty string.
    const auto& player = PlayerDataSet::player;
    return player && HeroLogic::isPlainName(player->skin) ? player->skin : std::string();
});

}  // namespace

}  // namespace game
