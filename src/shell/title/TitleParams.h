// The open arguments of the content screens that the title opens by their type: the keys each of
// those screens reads back in its build.
#pragma once

#include <functional>
#include <utility>

#include "shell/ui/UI.h"

namespace game::title {

// setting_account from the title: "selectCallback" runs after a player was picked.
inline UIParam accountParam(std::function<void()> selectCallback) {
    auto p = UI::newParam();
    (*p)["selectCallback"] = std::move(selectCallback);
    (*p)["isTitle"] = true;
    return p;
}

// setting_language: "retCallback" runs when the popup closes after a language change.
inline UIParam languageParam(std::function<void()> retCallback) {
    auto p = UI::newParam();
    (*p)["retCallback"] = std::move(retCallback);
    return p;
}

// withdraw_restore: "cb" runs once the account is active again.
inline UIParam withdrawRestoreParam(std::function<void()> cb) {
    auto p = UI::newParam();
    (*p)["cb"] = std::move(cb);
    return p;
}

}  // namespace game::title
