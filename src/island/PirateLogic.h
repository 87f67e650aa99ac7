// The treasure island's requests and their replies.
#pragma once

#include <functional>

#include "platform/Json.h"

namespace game {

class PirateLogic {
  public:
    using Callback = std::function<void()>;

    // Takes the battlefield for the island: refused with the toast "STAGE_CHANGING_TRY_LATER" while the
    // stage run is not running, unless a dungeon is the mode; otherwise saves the stage, stops the run and
    // sends "pirate/PiratePage" behind the spinner. A failed request resumes the run.
    static void page(Callback cb);
    // The page reply's "pirate_page_response": kept as the island data, both parties refilled, then cb.
    // Without it the run resumes and cb does not run; false then.
    static bool afterPage(const platform::json::Value& body, const Callback& cb);
};

}  // namespace game
