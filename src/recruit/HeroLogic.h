// The hero requests: rebirth and skin change.
#pragma once

#include <functional>
#include <string>

#include "platform/Json.h"

namespace game {

class HeroLogic {
  public:
    using RebirthCallback = std::function<void(int prevLevel)>;

    // "hero/Rebirth" with "rebirth_type" (1 normal, 2 the paid double bonus), "rebirth_count" and
    // "sfggm", under the delayed spinner until the reply is applied; cb gets the hero level from before.
    // A double bonus without a price in the cash table is refused (logged, nothing sent).
    static void rebirth(int type, int rebirthCount, const std::string& sfggm, RebirthCallback cb);
    // "hero/ChangeSkin" with "skin"; the reply sets Player.skin to this request's skin. A name other
    // than letters, digits, "_" and "-" is refused (logged, nothing sent).
    static void changeSkin(const std::string& skin);

    // Reply handlers, given the response object.
    static void afterRebirth(const platform::json::Value& body, const RebirthCallback& cb);
    static void afterChangeSkin(const platform::json::Value& body, const std::string& skin);

    // Letters, digits, "_" and "-" only, not empty.
    static bool isPlainName(const std::string& name);
};

}  // namespace game
