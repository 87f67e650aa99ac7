// What the start routine and the title run of the player's rules.
#include "core/platform/AchievementControl.h"
#include "core/time/TickTimeControl.h"
#include "player/GoldboxManager.h"
#include "player/GuideQuestModel.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "player/RewardSlot.h"
#include "player/StoryLogic.h"
#include "shell/start/SceneSteps.h"
#include "shell/title/TitleMain.h"

namespace game {
namespace {

const bool kPlayerScene =
    SceneSteps::add("Reward.initType", [] { Reward::initType(); }) &&
    // What the contents register with the player's rules, each on its list once.
    SceneSteps::add("Player.checkRegistrations",
                    [] {
                        RewardResult::checkMembers();
                        Reward::checkLookups();
                        RewardSlot::checkBuilders();
                        StoryLogic::checkReportMembers();
                        GuideQuestConditions::check();
                    }) &&
    SceneSteps::add("GoldboxManager.init", [] { GoldboxManager::init(); }) &&
    SceneSteps::add("Player.trackRetention", [] {
        if (auto player = PlayerDataSet::player) {
            TickTimeControl::initRetentionTracking(player->id);
            AchievementControl::updateAchievement(1, player->level);
        }
    });

const bool kPlayerSceneUnnamed = TitleMain::playerUnnamed.provide(
    [] { return PlayerDataSet::player && PlayerDataSet::player->name.empty(); });

}  // namespace
}  // namespace game
