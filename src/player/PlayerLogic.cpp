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

// The named response object of a reply, or nullptr (logged) when the reply lacks it.
const platform::Json* responseOf(const Response& res, const char* key) {
    const platform::Json* body = res.json ? json::find(*res.json, key) : nullptr;
    if (!body || !body->is_object()) Log::w(kPlayerLogicTag, "reply without", key);
    return body && body->is_object() ? body : nullptr;
}

}  // namespace

void PlayerLogic::checkDuplicateName(const std::string& nickname, Callback cb) {
    Comm::request(
        Comm::Type::main, "player/CheckDuplicateName",
        [cb = std::move(cb)](const Response& res) {
            const platform::Json* body = responseOf(res, "check_duplicate_name_response");
            if (!body) return;
            PlayerDataSet::setDuplicateNickname(json::getText(*body, "user_name").value_or(""));
            if (cb) cb();
        },
        {"name", nickname});
}

void PlayerLogic::changeName(const std::string& nickname, Callback cb) {
    Comm::request(
        Comm::Type::main, "player/ChangeName",
        [cb = std::move(cb)](const Response& res) {
            const platform::Json* body = responseOf(res, "change_name_response");
            if (!body) return;
            const auto name = json::getText(*body, "user_name");
            if (!name) {
                Log::w(kPlayerLogicTag, "change_name_response without user_name");
                return;
            }
            if (PlayerDataSet::player) {
                PlayerDataSet::player->name = *name;
            } else {
                Log::w(kPlayerLogicTag, "changeName: no current player");
            }
            if (cb) cb();
        },
        {"name", nickname});
}

void PlayerLogic::changeNameCash(const std::string& nickname, Callback cb) {
    Comm::request(
        Comm::Type::main, "player/ChangeNameCash",
        [cb = std::move(cb)](const Response& res) {
            const platform::Json* body = responseOf(res, "change_name_cash_response");
            const platform::Json* player = body ? json::find(*body, "player") : nullptr;
            if (!player || !player->is_object()) {
                if (body) Log::w(kPlayerLogicTag, "change_name_cash_response without player");
                return;
            }
            try {
                PlayerDataSet::setPlayer(*player);
            } catch (const std::runtime_error& e) {
                Log::e(kPlayerLogicTag, "changeNameCash: unreadable player", e.what());
                return;
            }
            if (cb) cb();
        },
        {"name", nickname});
}

void PlayerLogic::deactivatePlayer(Callback cb) {
    Comm::request(
        Comm::Type::main, "player/DeactivatePlayer",
        [cb = std::move(cb)](const Response& res) {
            responseOf(res, "deactivate_player_response");  // its "result" is not used
            if (cb) cb();
        });
}

void PlayerLogic::activatePlayer(Callback cb) {
    Comm::request(
        Comm::Type::main, "player/ActivatePlayer",
        [cb = std::move(cb)](const Response& res) {
            responseOf(res, "activate_player_response");  // its "result" is not used
            if (cb) cb();
        },
        Setting::getParamForGameLogin());
}

void PlayerLogic::changeLanguage(const std::string& language) {
    Comm::request(
        Comm::Type::main, "player/ChangeLanguage",
        [](const Response& res) {
            const platform::Json* body = responseOf(res, "change_language_response");
            if (body && json::find(*body, "notice_list"))
                Log::d(kPlayerLogicTag, "changeLanguage: notice list not kept");
        },
        {"extra1", language});
}

}  // namespace game
