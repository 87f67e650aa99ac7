// The game scene on the fixed-step frame loop, with recording stand-ins for the parts a test leaves out.
#include "support/GameSceneDriver.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/foundation/Scene.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "hub/MainUI.h"
#include "platform/Clock.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/game/GameMainLinks.h"
#include "GamePaths.h"

namespace testing_support {
namespace {

using game::GameMainLinks;

// Story tables with one range per stage up to 30 (background "stage_N", music "StageN") and every
// fixed background named after its mode.
nlohmann::json storyTables() {
    // Every stage names the same monster pool, so the single pool row at the end serves all
    // thirty.
    nlohmann::json stages = nlohmann::json::array(), bgs = nlohmann::json::array();
    for (int s = 1; s <= 30; ++s) {
        stages.push_back({{"start_stage", s}, {"end_stage", s}, {"battle_bg", std::to_string(s)},
                          {"bgm", "Stage" + std::to_string(s)}, {"monster_pool_id", "pool"}});
        bgs.push_back({{"id", s}, {"bg_key", "stage_" + std::to_string(s)}, {"has_night", 0}});
    }
    const std::pair<int, const char*> fixed[] = {
        {13, "pyramid"}, {19, "forcefight"}, {1001, "dungeon_DragonGuest"}, {1002, "dungeon_LastFantasy"},
        {1003, "dungeon_GuardiansGameRoom"}, {1004, "dungeon_FightersFury"}, {1005, "dungeon_HungryBird"},
        {1006, "dungeon_CrackedHistory"}, {2001, "invention"}, {3001, "dmon"}};
    // Ids up to 30 already have a row from the loop above, so their key is replaced; higher ids
    // get a new row. Id 13 changes from "stage_13" to "pyramid", while 1001 is appended. Appending
    // them all would give 13 and 19 two rows each.
    for (const auto& [id, key] : fixed) {
        for (auto& bg : bgs)
            if (bg["id"] == id) bg["bg_key"] = key;
        if (id > 30) bgs.push_back({{"id", id}, {"bg_key", key}, {"has_night", 0}});
    }
    return {{"story_model_set",
             {{"stage_info_model_list", stages}, {"battle_bg_model_list", bgs},
              {"monster_pool_model_list", nlohmann::json::array({{{"id", "pool"}, {"is_boss_pool", false}}})}}}};
}

const char* coverName(GameMainLinks::Loading::LOADING_TYPE type) {
    return type == GameMainLinks::Loading::LOADING_TYPE::STAGE ? "STAGE" : "COMMON";
}

// std::to_string writes six decimals, which are trimmed to keep the recorded lines short: 0.5 goes
// from "0.500000" to "0.5", and 10 from "10.000000" through "10." to "10". The point stops the
// loop, so zeros of the whole part survive.
std::string seconds(float t) {
    std::string s = std::to_string(t);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// Sets up the global state the scene will read, in particular the clock, the player and the story
// tables, so it has to run before boot. The scene itself is not loaded here.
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

    // Ownership goes to whoever calls the factory; units_ is only a view of the latest manager
    // made and is valid no longer than that manager. A caller that assigns another factory before
    // boot, as the bench lane does, gets its own units and units_ is not set by this one.
    game::UnitManager::factory = [this] {
        auto units = std::make_unique<RecordingUnits>();
        units_ = units.get();
        return units;
    };

    // The callbacks only write down what was asked for, in call order, such as "in STAGE 0.5".
    // They capture this driver, so they must not be called once it is gone.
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

    game::StoryDataSet::initModel(storyTables());
}

GameSceneDriver::~GameSceneDriver() {
    // Cleared only while it still points at this driver's screen, so a screen that someone else
    // has set since is left in place.
    if (game::GameMain::mainUI == mainScreen_) game::GameMain::mainUI = nullptr;
}

// The result of the wait is kept, not returned at once: the main screen is built even when the
// stage did not start in time. False therefore means either that or a layout that did not load.
bool GameSceneDriver::boot() {
    game::GameMain::registerScene();
    platform::Scenes::loadAdditive("Game");
    const bool running = platform::FrameLoop::runUntil(
        [] {
            // The instance appears before the scene is ready, so the wait also asks for finished
            // initialisation, the run flag and the stage state.
            auto* gm = game::GameMain::instance;
            return gm && gm->is_init && game::GameMain::isRun &&
                   gm->fsmSystem.getCurrentStateEnum() == game::GameMain::GAME_MODE::STAGE;
        },
        20);
    // No screen manager here: the main screen is made from its layout and handed to the scene root.
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/ui/test/main_new.json");
    std::stringstream text;
    text << in.rdbuf();
    auto layout = platform::ui::Layout::fromJson(text.str(), "ui/test/main_new");
    if (!layout) return false;
    mainView_ = layout->instantiate(nullptr);
    mainScreen_ = mainView_->addComponent<game::MainUI>();
    mainScreen_->build(nullptr);
    // Published last, after build, so that the game does not reach a half-made screen through the
    // global.
    game::GameMain::mainUI = mainScreen_;
    return running;
}

namespace {
// Whether the text counts as shown is decided by obj, and the words come from a second path; both
// start at root. A missing or inactive element and a missing Text all give "". Only the element's
// own active flag is checked, not that of its parents.
std::string shownText(platform::GameObject* root, const char* obj, const char* text) {
    auto found = platform::ui::findElement(root, obj);
    if (!found || !found->activeSelf()) return "";
    auto* t = platform::ui::getElement<platform::ui::Text>(root, text);
    return t ? t->text : "";
}
}  // namespace

std::string GameSceneDriver::timerShown() const {
    return shownText(mainView_.get(), "PlayWorldmap/Time", "PlayWorldmap/Time/Text");
}

std::string GameSceneDriver::alarmShown() const {
    // The skill alarm's text sits deeper, inside the frame, but it is the outer element that is
    // switched on and off.
    return shownText(mainView_.get(), "PlayWorldmap/Skill_Alram", "PlayWorldmap/Skill_Alram/frame/text_info");
}

}  // namespace testing_support
