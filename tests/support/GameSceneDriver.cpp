// The game scene on the fixed-step frame loop, with recording stand-ins for what is not built yet.
#include "support/GameSceneDriver.h"

#include "battle/BattleBgModel.h"
#include "battle/StageInfoModel.h"
#include "core/foundation/Scene.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "platform/Clock.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMainLinks.h"

namespace testing_support {
namespace {

using game::GameMainLinks;

std::shared_ptr<const game::BattleBgModel> row(const std::string& key) {
    auto bg = std::make_shared<game::BattleBgModel>();
    bg->bg_key = key;
    return bg;
}

const char* coverName(GameMainLinks::Loading::LOADING_TYPE type) {
    return type == GameMainLinks::Loading::LOADING_TYPE::STAGE ? "STAGE" : "COMMON";
}

std::string seconds(float t) {
    std::string s = std::to_string(t);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

GameSceneDriver::GameSceneDriver(int stage) {
    platform::Clock::setFixed(kNoonUnix);
    platform::Clock::setUtcOffset(kUtcOffset);
    game::TimeControl::diffServerLocalSecondsVar = kUtcOffset;
    game::TimeControl::updateVar = true;
    game::Scene::init(&host);
    game::TickGenerator::init(host);

    player_ = std::make_shared<game::Player>();
    player_->id = kPlayerId;
    game::PlayerDataSet::player = player_;
    player_->set_stage(stage);

    game::UnitManager::factory = [this] {
        auto units = std::make_unique<RecordingUnits>();
        units_ = units.get();
        return units;
    };

    auto& loading = GameMainLinks::loadingManager;
    loading.addLoading = [this](auto type, platform::GameObject*) {
        covers.push_back(std::string("add ") + coverName(type));
    };
    loading.loadingFadeIn = [this](auto type, float t) {
        covers.push_back(std::string("in ") + coverName(type) + " " + seconds(t));
    };
    loading.loadingFadeOut = [this](auto type, float t) {
        covers.push_back(std::string("out ") + coverName(type) + " " + seconds(t));
    };

    auto& story = GameMainLinks::storyDataSet;
    story.getBattleBgModel = [](int s) { return row("stage_" + std::to_string(s)); };
    story.getStageInfoModel = [](int s) {
        auto info = std::make_shared<game::StageInfoModel>();
        info->bgm = "Stage" + std::to_string(s);
        return std::shared_ptr<const game::StageInfoModel>(info);
    };
    story.getRandomBattleBgModel = [] { return row("random"); };
    story.getDungeonBattleBgModel = [](const std::string& d) { return row("dungeon_" + d); };
    story.getPyramidBGModel = [] { return row("pyramid"); };
    story.getDmonDungeonBGModel = [] { return row("dmon"); };
    story.getInventionDungeonBGModel = [] { return row("invention"); };
    story.getLimitedDungeonBGModel = [] { return row("limited"); };
    story.getForceFightBgModel = [] { return row("forcefight"); };

    auto& mainUI = GameMainLinks::mainUI;
    mainUI.showStageTimer = [this](bool show) { mainCalls.push_back(show ? "show" : "hide"); };
    mainUI.updateStageRemainTime = [this](const std::string& text) { mainCalls.push_back("text " + text); };
    mainUI.showStageSkillAlarm = [this](const std::string&, const std::string& txt) {
        mainCalls.push_back("alarm " + txt);
    };
}

bool GameSceneDriver::boot() {
    game::GameMain::registerScene();
    platform::Scenes::loadAdditive("Game");
    return platform::FrameLoop::runUntil(
        [] {
            auto* gm = game::GameMain::instance;
            return gm && gm->is_init && game::GameMain::isRun &&
                   gm->fsmSystem.getCurrentStateEnum() == game::GameMain::GAME_MODE::STAGE;
        },
        20);
}

}  // namespace testing_support
