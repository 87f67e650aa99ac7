// Player requests of the account road: the nickname check, the free and the paid rename, the
// withdrawal and restore of an account and the report of a language change. Refusals and failures get the request layer's central
// handling; none has a failure callback.
#pragma once

#include <functional>
#include <string>

namespace game {

class PlayerLogic {
public:
    using Callback = std::function<void()>;

    // "player/CheckDuplicateName" with "name"; on "check_duplicate_name_response" stores its
    // "user_name" with PlayerDataSet::setDuplicateNickname and runs cb.
    static void checkDuplicateName(const std::string& nickname, Callback cb);
    // "player/ChangeName" with "name"; on "change_name_response" sets the current player's name to
    // its "user_name" and runs cb.
    static void changeName(const std::string& nickname, Callback cb);
    // "player/ChangeNameCash" with "name"; applies "change_name_cash_response"'s "player" with
    // PlayerDataSet::setPlayer and runs cb. A reply without it changes nothing and runs nothing.
    static void changeNameCash(const std::string& nickname, Callback cb);
    // "player/DeactivatePlayer"; runs cb when the request succeeds.
    static void deactivatePlayer(Callback cb);
    // "player/ActivatePlayer" with the game-login parameters; runs cb when the request succeeds.
    static void activatePlayer(Callback cb);
    // "player/ChangeLanguage" with "extra1" = the language's value name, after the interface language
    // changed. The reply's notice list is not kept: no data set holds notices yet.
    static void changeLanguage(const std::string& language);
};

}  // namespace game
