// The invention dungeon's requests: page, deck change, deploy, start, end and sweep.
#pragma once

#include <functional>
#include <string>

#include "platform/Json.h"

namespace game {

class InventionDungeonLogic {
  public:
    using Action = std::function<void()>;

    // Whether the pending start or sweep pays with diamonds.
    static inline bool isStartUseCash = false;
    static inline bool isClearUseCash = false;
    // Run when an end request fails (after the request layer's own handling); the preparation popup sets it.
    static inline Action endFailCallback;

    static void startPage(Action cb);
    static void changeParty(int party, Action cb);
    // joinGType/exitGType are empty when nobody joins or leaves.
    static void deploy(int party, const std::string& joinGType, const std::string& exitGType, Action cb);
    // Refused with "STAGE_CHANGING_TRY_LATER" while the battlefield changes (unless the invention dungeon
    // holds it); a failed send gives the running flag back as it was (a finished battle behind its result
    // stays halted). False when refused.
    static bool start(int stage, bool isDia, Action cb);
    static void end(int battleId, bool isWin, Action cb);
    static void clear(int stage, bool isDia, Action cb);
};

}  // namespace game
