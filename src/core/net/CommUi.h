// What the request layer shows the player, as hooks: the screen manager and the localisation
// install themselves here; until then each default writes one log line.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

struct CommUi {
    // Shows the communication spinner; with isDelay its picture appears after a second.
    static std::function<void(bool isDelay)> startCommLoading;
    // Hides the spinner, whatever else is still in flight.
    static std::function<void()> endCommLoading;
    // The one-button alert. With quitOnConfirm the back key does not close it and its button calls
    // Comm::onQuitApp.
    static std::function<void(const std::string& text, bool quitOnConfirm)> alert;
    static std::function<void(const std::string& text)> toast;
    // The text of a key with "{0}", "{1}"... filled from params; the key itself when it is missing.
    static std::function<std::string(const std::string& key, const std::vector<std::string>& params)> text;

    // Replaces each "{i}" of format by params[i].
    static std::string fill(const std::string& format, const std::vector<std::string>& params);
    // Puts the default hooks back.
    static void reset();
};

}  // namespace game
