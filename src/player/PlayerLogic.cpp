// Player requests of the account road.
#include "player/PlayerLogic.h"

#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "platform/Json.h"
#include "player/PlayerDataSet.h"

namespace game {
namespace {

namespace json = platform::json;

constexpr const char* kPlayerLogicTag = "PlayerLogic";

}  // namespace

void PlayerLogic::checkDuplicateName(const std::string& nickname, Callback cb) {
    Comm::send("player/CheckDuplicateName", "check_duplicate_name_response", {"name", nickname},
               [cb = std::move(cb)](const json::Value& body) {
                   // A reply without user_name does not stop the callback: the fallback text
                   // replaces the nickname kept from an earlier check.
                   PlayerDataSet::setDuplicateNickname(json::getText(body, "user_name").value_or(""));
                   if (cb) cb();
               });
}

void PlayerLogic::changeName(const std::string& nickname, Callback cb) {
    Comm::send("player/ChangeName", "change_name_response", {"name", nickname},
               [cb = std::move(cb)](const json::Value& body) {
                   const auto name = json::getText(body, "user_name");
                   // Returning before cb means the caller's follow-up runs only when the reply
                   // names the player; the current name stays as it was.
                   if (!name) {
                       Log::w(kPlayerLogicTag, "change_name_response without user_name");
                       return;
                   }
                   // The record is null until the login reply has been applied. The new name is
                   // then only logged as not stored and cb still runs, so a callback must not
                   // assume that a player exists.
                   if (PlayerDataSet::player) {
                       PlayerDataSet::player->name = *name;
                   } else {
                       Log::w(kPlayerLogicTag, "changeName: no current player");
                   }
                   if (cb) cb();
               });
}

void PlayerLogic::changeNameCash(const std::string& nickname, Callback cb) {
    Comm::send("player/ChangeNameCash", "change_name_cash_response", {"name", nickname},
               [cb = std::move(cb)](const json::Value& body) {
                   const json::Value player = body.find("player");
                   // Tested here because setPlayer merely logs and ignores a value that is not an
                   // object; without this return cb would run as if the rename had been applied.
                   if (!player.isObject()) {
                       Log::w(kPlayerLogicTag, "change_name_cash_response without player");
                       return;
                   }
                   try {
                       // Unlike changeName, this applies the whole player object, so any other
                       // field the reply carries reaches the record along with the name.
                       PlayerDataSet::setPlayer(player);
                   } catch (const std::runtime_error& e) {
                       Log::e(kPlayerLogicTag, "changeNameCash: unreadable player", e.what());
                       return;
                   }
                   if (cb) cb();
               });
}

// Their replies' "result" is not used: cb runs on any reply.
void PlayerLogic::deactivatePlayer(Callback cb) {
    // cb is copied into the handler, not moved, because the same callable is also passed as
    // onMissing and the order in which the two arguments are evaluated is not fixed.
    Comm::send("player/DeactivatePlayer", "deactivate_player_response", {},
               [cb](const json::Value&) {
                   if (cb) cb();
               },
               {.onMissing = cb});
}

void PlayerLogic::activatePlayer(Callback cb) {
    // As in deactivatePlayer, cb is needed twice, so it must stay a copy in the capture.
    Comm::send("player/ActivatePlayer", "activate_player_response", Setting::getParamForGameLogin(),
               [cb](const json::Value&) {
                   if (cb) cb();
               },
               {.onMissing = cb});
}

void PlayerLogic::changeLanguage(const std::string& language) {
    Comm::send("player/ChangeLanguage", "change_language_response", {"extra1", language},
               [](const json::Value& body) {
                   if (body.contains("notice_list")) Log::d(kPlayerLogicTag, "changeLanguage: notice list not kept");
               });
}

}  // namespace game
