// The overhead display of battle units, their crowd-control markers and the hero's companion dmon.
#include <gtest/gtest.h>

#include "battle/CameraManager.h"
#include "battle/UnitStatInfo.h"
#include "battle/stage/PortalObject.h"
#include "battle/stage/StageDmonObject.h"
#include "battle/stage/StageObjectUI.h"
#include "battle/units/UnitObject.h"
#include "dmons/DmonDataSet.h"
#include "platform/AssetCatalog.h"
#include "platform/LogSink.h"
#include "platform/SpriteAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using CC = ActiveSkillCCModel::CCType;

// Tests what is shown over and beside battle units: the health bar, the crowd-control markers, the
// dmon's pictures and the gate's portal. SetUp loads the layouts into the ResourceManager's store.
// The bar and unit marker tests then build a small game scene with Battle and drive it through
// damage, the game clock and updateUI, while the others copy a layout and bind one component to
// the copy. The stores, the game clock and GameMain::instance are static, so a test that changes
// the clock or the instance leaves it for the next one unless it is put back.
struct StageObjectUITest : testing::Test {
    void SetUp() override {
        // The layouts are looked up under this root, so it is set before the first load.
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        for (const char* name : {"HpBarObject", "cc_display", "DmonObject", "portal_prefab"}) {
            auto layout = platform::ui::Layout::load(std::string("stage/") + name);
            ASSERT_TRUE(layout) << name;
            ResourceManager::loadedStagePrefab.put(name, layout);
        }
    }

    // The instance points into the scene owned by a test's Battle, which is gone when the test
    // body ends; clearing it leaves no pointer to a destroyed component.
    void TearDown() override { GameMain::instance = nullptr; }

    // The game scene's UI layer (a canvas scaled to 720 x 1280 on the 1080 x 1920 device), the battle
    // camera at the origin, and one readied guardian unit of 200 health at the origin.
    struct Battle {
        // Owns the whole scene; the unit below is a plain pointer that lasts as long as this tree
        // does.
        std::shared_ptr<platform::GameObject> root = platform::GameObject::create("Game");
        std::shared_ptr<platform::GameObject> unitGo;
        UnitObject* unit = nullptr;

        Battle() {
            auto* main = root->addChild("GameMain")->addComponent<GameMain>();
            auto ui = root->addChild("ui_layer");
            ui->addComponent<platform::ui::Canvas>();
            ui->addComponent<platform::ui::CanvasScaler>();
            // The UI layer and the instance are set before the unit is made, because the unit's
            // display is attached to that layer.
            main->ui_transform = ui.get();
            GameMain::instance = main;
            root->addChild("BattleCamera")->addComponent<CameraManager>();
            unitGo = root->addChild("unit");
            unit = unitGo->addComponent<UnitObject>();
            unit->init();
            StatDict stats;
            stats.set(Stat::health, BigDouble(200.0));
            // Readied without a guardian model; the health of 200 comes from the stats alone, and
            // the fill values in the tests are shares of it.
            unit->setReady(std::make_shared<GuardianStatInfo>(nullptr, stats), nullptr, false);
            unitGo->setActive(true);
            unit->setPosition({0, 0, 0});
        }
        StageObjectUI& display() { return *unit->ui_object; }
        StageUIBase& bar() { return *display().uiList.at(0); }
        // The cast relies on the first part of the display being the health bar, which is the only
        // part it has.
        float fill() { return static_cast<StageHpBar&>(bar()).img_cur_hp->fillAmount(); }
        platform::ui::Vec2 placed() {
            return testing_support::ref(platform::ui::rectOf(display().ui_obj), "rect").anchoredPosition;
        }
    };

    // Gives a separate object, so a test can change it without touching the stored layout. The
    // caller has to hold the result, as nothing else keeps it alive.
    static std::shared_ptr<platform::GameObject> copyOf(const std::string& layout) {
        return ResourceManager::getStagePrefab(layout)->instantiate();
    }

    static void dmonAtlas(std::vector<std::string> sprites) {
        // The atlas holds just the names passed in, so a test can leave a picture out on purpose.
        nlohmann::json d = {{"name", "demon_atlas"}, {"sprites", sprites}};
        ResourceManager::loadedAtlas.put("demon_atlas",
                                         platform::SpriteAtlas::fromJson(d.dump(), "demon_atlas"));
    }

    // Enters a dmon as owned under its type; the phase decides which set of pictures is shown.
    static void ownDmon(const std::string& type, int phase) {
        auto dmon = std::make_shared<Dmon>(type);
        dmon->phase = phase;
        DmonDataSet::dmon_dict[type] = dmon;
    }
};

TEST_F(StageObjectUITest, NoBarBeforeTheFirstDamageThenItFollowsTheUnit) {
    Battle b;
    StageObjectUI& ui = b.display();
    ASSERT_EQ(ui.uiList.size(), 1u);
    EXPECT_EQ(ui.ui_obj->parent(), GameMain::instance->ui_transform);
    EXPECT_TRUE(ui.is_init);
    EXPECT_FALSE(ui.ui_obj->activeSelf());
    b.unit->updateUI();
    EXPECT_FALSE(ui.ui_obj->activeSelf()) << "never hit: no bar";

    // 150 of 200 health are left, so the bar is filled to 0.75. The hit itself shows the bar,
    // while the fill is read after updateUI.
    b.unit->takeDmg(BigDouble(50.0));
    EXPECT_TRUE(ui.ui_obj->activeSelf());
    EXPECT_TRUE(b.bar().go->activeSelf());
    b.unit->updateUI();
    EXPECT_FLOAT_EQ(b.fill(), 0.75f);
    // The centre of the battle view (the screen's top 38 %) in canvas units.
    EXPECT_NEAR(b.placed().x, 360, 1e-3);
    // Half of the 720 width is 360. The middle of the top 38 % lies 19 % down, and 1280 * 0.81 =
    // 1036.8 from the bottom.
    EXPECT_NEAR(b.placed().y, 1036.8, 1e-3);

    b.unit->setPosition({1, 0, 0});
    b.unit->updateUI();
    // The battle view is 1280 * 0.38 = 486.4 units high and shows 2.3 world units, so one world
    // unit is 211.478 and the bar moves from 360 to 571.478.
    EXPECT_NEAR(b.placed().x, 571.478, 1e-2);  // one world unit is 211.48 canvas units here
}

TEST_F(StageObjectUITest, DeadUnitsBarStaysHiddenEvenWhenShownAgain) {
    Battle b;
    StageObjectUI& ui = b.display();
    b.unit->takeDmg(BigDouble(150.0));
    b.unit->updateUI();
    EXPECT_FLOAT_EQ(b.fill(), 0.25f);

    // More than the 50 health left, so the unit dies and its display is hidden at once.
    b.unit->takeDmg(BigDouble(500.0));
    EXPECT_TRUE(b.unit->is_dead);
    EXPECT_FALSE(ui.ui_obj->activeSelf());
    // The display is asked to show again, but the bar looks at its unit and stays hidden while
    // that is dead. Its fill keeps the last value from before the death.
    ui.showUI(true);
    ui.update();
    EXPECT_FALSE(b.bar().go->activeSelf());
    EXPECT_TRUE(b.bar().is_active) << "hidden without being switched off";
    EXPECT_FLOAT_EQ(b.fill(), 0.25f);

    // Back to the pool: forgotten and hidden; updates do nothing until the next readying.
    ui.reset();
    EXPECT_FALSE(ui.is_init);
    EXPECT_EQ(b.bar().target, nullptr);
    EXPECT_FALSE(b.bar().go->activeSelf());
    // The target is gone after the reset, so an update must neither follow it nor bring the bar
    // back.
    ui.update();
    EXPECT_FALSE(b.bar().go->activeSelf());
}

TEST_F(StageObjectUITest, UnitMarkersFollowItsCrowdControlEveryFrame) {
    Battle b;
    CCDisplayObject* cc = b.unit->cc_display;
    ASSERT_TRUE(cc && cc->stun_obj && cc->silence_obj && cc->slow_obj);
    // Crowd control runs out by the game clock, so the test sets the clock by hand instead of
    // running frames.
    GameMain::game_time = 1;
    UnitStatInfo& stats = *b.unit->statInfo;
    stats.addCC(nullptr, ActiveSkillCCModel::CCType::Stun, 2, 0, 100);
    stats.addCC(nullptr, ActiveSkillCCModel::CCType::Poison, 5, 0.1f, 100);
    // Poison and knockback have no marker of their own, so adding them must leave the other two
    // markers dark.
    stats.addCC(nullptr, ActiveSkillCCModel::CCType::Knockback, 0, 4, 100);
    b.unit->updateUI();
    EXPECT_TRUE(cc->stun_obj->activeSelf());
    EXPECT_FALSE(cc->silence_obj->activeSelf());
    EXPECT_FALSE(cc->slow_obj->activeSelf());
    stats.addCC(nullptr, ActiveSkillCCModel::CCType::Slow, 5, 30, 100);
    // The stun was added at 1 for 2 seconds and is over at 3; the slow was added at 1 for 5
    // seconds and lasts until 6. At 3.5 only the slow is left.
    GameMain::game_time = 3.5;
    b.unit->updateUI();
    EXPECT_FALSE(cc->stun_obj->activeSelf());
    EXPECT_TRUE(cc->slow_obj->activeSelf());
    // The clock is static and TearDown does not touch it, so it is put back here.
    GameMain::game_time = 0;
}

TEST_F(StageObjectUITest, WithoutTheBarLayoutTheDisplayHasNoParts) {
    // Empties the store for this test only, since SetUp loads the layouts again for the next one.
    ResourceManager::loadedStagePrefab = {};
    platform::LogCapture log;
    auto go = platform::GameObject::create("ui_object");
    StageObjectUI ui;
    ui.init(go.get());
    EXPECT_TRUE(ui.uiList.empty());
    EXPECT_TRUE(log.contains("HpBarObject"));
    ui.setTarget(nullptr);
    ui.showUI(true);
    ui.update();  // no target: nothing to place
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(StageObjectUITest, MarkersFollowTheStateOfTheirKind) {
    auto go = copyOf("cc_display");
    CCDisplayObject* cc = CCDisplayObject::bind(*go);
    ASSERT_TRUE(cc->stun_obj && cc->silence_obj && cc->slow_obj);
    auto shown = [&] {
        return std::vector<bool>{cc->stun_obj->activeSelf(), cc->silence_obj->activeSelf(),
                                 cc->slow_obj->activeSelf()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    cc->setStatus(CC::Stun, true);
    cc->setStatus(CC::Slow, true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true}));
    // Neither kind has a marker object, so the call changes nothing; the next check shows silence
    // and slow alone.
    cc->setStatus(CC::Knockback, true);
    cc->setStatus(CC::Poison, true);
    cc->setStatus(CC::Silence, true);
    cc->setStatus(CC::Stun, false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true}));
    cc->Reset();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(CCDisplayObject::bind(*go), cc) << "binding twice keeps one component";
}

TEST_F(StageObjectUITest, MarkersMissingFromTheLayoutAreLoggedAndSkipped) {
    platform::LogCapture log;
    auto bare = platform::GameObject::create("cc_display");
    // Only one of the three markers is there. Binding logs the two others by name, and setting the
    // status of a missing one must pass without effect and leave the stun marker working.
    bare->addChild("stun_obj");
    CCDisplayObject* cc = CCDisplayObject::bind(*bare);
    EXPECT_TRUE(log.contains("silence_obj"));
    EXPECT_TRUE(log.contains("slow_obj"));
    cc->setStatus(CC::Slow, true);
    cc->setStatus(CC::Stun, true);
    EXPECT_TRUE(cc->stun_obj->activeSelf());
}

TEST_F(StageObjectUITest, DmonShowsBothPicturesOfTheOwnedDmon) {
    // The names are built from the type and the phase: "Dog" at phase 2 gives "DogDemon-Idle_1",
    // "Cat" at phase 5 gives "CatADemon-Idle_1".
    dmonAtlas({"DogDemon-Idle_1", "DogDemon-Idle_2", "CatADemon-Idle_1", "CatADemon-Idle_2"});
    ownDmon("Dog", 2);
    ownDmon("Cat", 5);
    auto go = copyOf("DmonObject");
    StageDmonObject* dmon = StageDmonObject::bind(*go);
    ASSERT_TRUE(dmon->spr_01 && dmon->spr_02);

    dmon->init("Dog");
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(dmon->spr_01->sprite->name, "DogDemon-Idle_1");
    EXPECT_EQ(dmon->spr_02->sprite->name, "DogDemon-Idle_2");
    dmon->init("Cat");  // from phase 5 the awakened pictures
    EXPECT_EQ(dmon->spr_01->sprite->name, "CatADemon-Idle_1");

    // The same object was showing the cat, so an unknown type has to switch it off and not just
    // leave it alone.
    dmon->init("Owl");  // no such dmon: hidden without a message
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(StageObjectUITest, DmonWithAMissingPictureIsLoggedAndHidden) {
    // The second picture is left out; one missing of the two is enough to hide the dmon.
    dmonAtlas({"DogDemon-Idle_1"});
    ownDmon("Dog", 1);
    auto go = copyOf("DmonObject");
    StageDmonObject* dmon = StageDmonObject::bind(*go);
    // Switched on first, so that finding it inactive afterwards is the work of init.
    go->setActive(true);
    platform::LogCapture log;
    dmon->init("Dog");
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(log.contains("---------------Dmon type [Dog] sprite resource is NULL. CHECK THIS OUT"));
}

// The unit layer holds a copy of the gate's layout: its picture survives the copy.
TEST_F(StageObjectUITest, TheGateShowsItsPortalPictureOnACopyOfItsLayout) {
    nlohmann::json d = {{"name", "portal_atlas"}, {"sprites", {"highland"}}};
    ResourceManager::loadedAtlas.put("portal_atlas", platform::SpriteAtlas::fromJson(d.dump(), "portal_atlas"));
    // The first copy is a temporary that ends with this statement, so the clone has to hold its
    // picture by itself.
    auto go = copyOf("portal_prefab")->clone();
    auto* portal = go->addComponent<PortalObject>();
    portal->init();
    platform::LogCapture log;
    portal->setPortal("highland", nullptr);
    EXPECT_FALSE(log.contains("no portal_img"));
    // Fatal checks, because the lines after them go through these pointers.
    ASSERT_TRUE(portal->spr);
    auto* picture = portal->spr->getComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_EQ(picture->sprite->name, "highland");
}

}  // namespace
}  // namespace game
