// The headquarters requests: vault harvests, research unlock and level-up, miner transcendence.
#pragma once

#include <functional>
#include <string>

#include "core/foundation/BigDouble.h"
#include "platform/Json.h"

namespace game {

class CommandCenterLogic {
  public:
    using CountCallback = std::function<void(int)>;
    using Callback = std::function<void()>;

    // "command_center/Harvest" under the spinner; the reply's vault is stored, then cb(1).
    static void harvest(CountCallback cb);
    // "command_center/HarvestAll"; as harvest, cb gets the reply's "harvest_count".
    static void HarvestAll(CountCallback cb);
    // "command_center/ResearchUnlock" with "research_type" and "sfggm". The reply stores the player and
    // the research, takes cost from the flask (never below 0), then cb. A second unlock is refused
    // (logged "multiple") until the first one's reply or failure.
    static void researchUnlock(const std::string& researchType, Callback cb, const BigDouble& cost);
    // "command_center/ResearchLevelUp" with "research_type", "amount" 1 and "sfggm"; as the unlock.
    // A failure shows no alert and runs nothing; a second level-up is refused until the first ends.
    static void researchLevelUp(const std::string& researchType, Callback cb, const BigDouble& cost);
    // "command_center/WorkerTranscend" with "worker_type", no spinner; the reply stores the player and
    // the miner record, raises resource_change_flask, then cb. onEnd runs instead of cb when the
    // request fails or its reply lacks the response object.
    static void workerTranscend(const std::string& minerType, Callback cb, Callback onEnd = {});

    // True while no level-up (or unlock) waits for its reply.
    static bool isServConnecEnd() { return isServConnecEnd_; }
    static bool isUnlockEnd() { return isUnlockEnd_; }

    // Reply handlers, given the response object.
    static void afterHarvest(const platform::json::Value& body, const CountCallback& cb);
    static void AfterHarvestAll(const platform::json::Value& body, const CountCallback& cb);
    static void afterResearchUnlock(const platform::json::Value& body, const Callback& cb, const BigDouble& cost);
    static void afterResearchLevelUp(const platform::json::Value& body, const Callback& cb, const BigDouble& cost);
    static void afterResearchLevelUpFailed();
    static void afterWorkerTranscend(const platform::json::Value& body, const Callback& cb);

    static void reset();

  private:
    static inline bool isServConnecEnd_ = true;
    static inline bool isUnlockEnd_ = true;
};

}  // namespace game
