// The tower's requests: page, start, end, training, party deploy and change, clear and the ad reward.
#pragma once

#include <functional>
#include <string>

#include "platform/Json.h"

namespace game {

class TowerLogic {
  public:
    using Action = std::function<void()>;

    // "tower/TowerPage", without the cover.
    static void towerPage(Action cb);
    // "tower/TowerStart" with "diamond_start" and "is_ad". Refused with "STAGE_CHANGING_TRY_LATER"
    // (nothing sent, false) while the battlefield changes; otherwise the story stage is saved and the
    // running flag cleared until the reply. A failure sets the running flag again, silently.
    static bool towerStart(Action cb, bool diamondStart, bool isAd);
    // "tower/TowerEnd" with the battle id, "is_win", "e_is_win", "sfggm" and "e_sfgg", without the
    // cover; cb runs after the reply, also one without its object, then the notification is renewed.
    static void towerEnd(bool isWin, const std::string& eIsWin, const std::string& sfggm,
                         const std::string& eSfgg, Action cb);
    // "tower/TowerTrain", without the cover.
    static void towerTrain(bool diamondStart, Action cb);
    static void guardianTowerDeploy(int party, const std::string& joinGType, const std::string& exitGType,
                                    Action cb);
    static void changeParty(int party, Action cb);
    static void towerClear(bool useDia, Action cb);
    // "tower/TowerRewardAd", without the cover; its reply is not nested in a response object.
    static void RewardAd(Action cb);

    // Reply handlers, given the action's response object (the whole reply for the ad).
    static void afterTowerPage(const platform::json::Value& body);
    static void afterTowerStart(const platform::json::Value& body);
    static void afterTowerEnd(const platform::json::Value& body);
    static void afterTowerTrain(const platform::json::Value& body);
    static void afterTowerDeploy(const platform::json::Value& body);
    static void afterChangeParty(const platform::json::Value& body);
    static void afterClear(const platform::json::Value& body);
    static void afterShowAd(const platform::json::Value& body);
};

}  // namespace game
