// The device's game accounts on the game server: the account list with its automatic or manual
// choice, and the creation of a further account.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "core/foundation/Provided.h"
#include "platform/Json.h"

namespace game {

class Player;

class AccountControl {
public:
    using Action = std::function<void()>;
    using CreateAction = std::function<void(int new_player_id)>;

    // The last actions received; a later request replaces them.
    static inline Action ac;  // run when the player has to choose an account
    static inline bool isTitle = false;  // the list was asked for by touch to start
    static inline CreateAction acCreateAccount;

    // The player records of a "player_list" by id, read by the player content (registered from its
    // folder). A record that cannot be read throws platform::JsonError.
    using PlayerList = std::map<int, std::shared_ptr<Player>>;
    static inline constinit Provided<PlayerList(const platform::json::Value& list)> readPlayerList{
        "AccountControl.readPlayerList"};

    // "auth/SelectAccount". Stores the ids and players in Setting and lowers "select_account"; then
    // either goes on with the remembered player (touch to start only, lowering "title_touch") or runs
    // action. A device without players lowers "title_touch" at once.
    static void getAccountList(Action action, bool isClickTitle);
    // "auth/CreateAccount": stores the new id list, lowers "select_account" and runs action with the
    // new player's id. A reply without "player_ids" or "new_player_id" is a failure: logged, nothing
    // stored and nothing lowered.
    static void CreateAccount(CreateAction action);

    static void reset();

private:
    // The reply handlers, given the reply's "account_list_response".
    static void onAccountList(const platform::json::Value& body);
    static void onCreateAccount(const platform::json::Value& body);
};

}  // namespace game
