// Character models: skins by grade and rank with their fallbacks, scales, animations, time scale, the
// slot and banner position tables, mine workers, the hero, and the shipped unit skeletons.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "headquarters/MineWorker.h"
#include "platform/AssetCatalog.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Skeleton.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "GamePaths.h"

using namespace game;
using platform::GameObject;
using platform::SkeletonAnimation;
using platform::Vec3;

namespace {

// Builds characters onto a single SkeletonAnimation widget and reads back the skeleton, skin,
// scale, position and the animation on track 0. The fixture sets the catalog root, preloads the
// skeletons found there and then creates the widget in an otherwise bare "UI" scene; the preload
// must follow the root, since it reads from it. The helpers model and owned write into the static
// GuardianDataSet tables, where the builders look up grade, size and ownership by type name. The
// closing test leaves the fixture aside and checks the game's own assets for the skins and
// animations that the builders request by name.
const std::string kSDManagerRoot = std::string(GAME_TEST_DATA_DIR) + "/fixtures/sd";

class SDManagerTest : public testing::Test {
protected:
    void SetUp() override {
        platform::AssetCatalog::setRoot(kSDManagerRoot);
        preloadSkeletons();
        // The scene's setup does nothing; it only has to exist so that its root can carry the
        // widget's object.
        platform::Scenes::registerScene("UI", [](GameObject&) {});
        platform::Scenes::loadSingle("UI");
        obj_ = platform::Scenes::root("UI")->addChild("SD");
        sd_ = obj_->addComponent<SkeletonAnimation>();
    }

    // The resource store's preload, which reads the catalog's unit skeletons; frames of no time.
    static void preloadSkeletons() {
        platform::RoutineHost host;
        host.startRoutine(ResourceManager::preload(nullptr, nullptr));
        // At most 20 frames are stepped, so a preload that hangs cannot block the run. Running out
        // of frames raises no failure here; it would show later as missing skeletons.
        for (int i = 0; i < 20 && host.runningRoutines() > 0; ++i) platform::FrameLoop::step(0);
    }

    // Registers the definition under its type, replacing an earlier one. The returned pointer
    // shares the registered object, so changing it afterwards also changes what the builders find.
    std::shared_ptr<GuardianModel> model(const std::string& type, int grade, bool large) {
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = type;
        m->grade = grade;
        m->is_large_unit = large;
        GuardianDataSet::guardian_model_dict[type] = m;
        return m;
    }
    // Puts the guardian into the table of owned ones. A test that creates a Guardian locally
    // instead hands it to the builder without making it owned.
    std::shared_ptr<Guardian> owned(const std::string& type, int rank) {
        auto g = std::make_shared<Guardian>();
        g->guardian_type = type;
        g->rank = rank;
        GuardianDataSet::guardian_dict[type] = g;
        return g;
    }

    // These readers answer "none" when the widget has no asset, skeleton or track, so a failed
    // build gives a readable mismatch and not a crash.
    std::string dataName() const { return sd_->skeletonDataAsset ? sd_->skeletonDataAsset->name : "none"; }
    std::string skin() const { return sd_->skeleton() ? sd_->skeleton()->skinName() : "none"; }
    // Null when no animation state exists or nothing plays on track 0. Tests that dereference it
    // directly rely on the build just before having started an animation.
    platform::TrackEntryPtr track0() const {
        return sd_->animationState() ? sd_->animationState()->getCurrent(0) : nullptr;
    }
    std::string anim() const { return track0() ? track0()->animationName() : "none"; }

    std::shared_ptr<GameObject> obj_;
    SkeletonAnimation* sd_ = nullptr;
};

}  // namespace

// ---- skins

TEST_F(SDManagerTest, AnOwnedGuardianWearsTheSkinOfItsGradeAndRank) {
    struct Case {
        int grade, rank;
        const char* skin;
    };
    // The steps lie at ranks 2 and 7: grade 4 wears awaken_01 from rank 2 to 6 and awaken_02 at 7.
    // Grade 3 stays normal even at rank 9, so grade is decided before rank.
    const Case cases[] = {{4, 1, "normal"},    {4, 2, "awaken_01"}, {4, 6, "awaken_01"}, {4, 7, "awaken_02"},
                          {5, 9, "awaken_02"}, {3, 9, "normal"},    {3, 2, "normal"},    {4, 0, "normal"}};
    for (const Case& c : cases) {
        // Grade and rank come from different places: the grade is found in the registered
        // definition by type name, the rank is read from the guardian passed in. The definition is
        // registered anew each round for that reason.
        model("Sasquatch", c.grade, false);
        Guardian g;
        g.guardian_type = "Sasquatch";
        g.rank = c.rank;
        SDManager::buildGuardianSD(sd_, g, "idle", false, true, true);
        EXPECT_EQ(dataName(), "sasquatch_SkeletonData");
        EXPECT_EQ(skin(), c.skin) << "grade " << c.grade << " rank " << c.rank;
    }
}

TEST_F(SDManagerTest, ASkinTheSkeletonLacksFallsBackToNormalUnlogged) {
    model("Fatality", 4, false);
    Guardian g;
    g.guardian_type = "Fatality";
    g.rank = 7;
    SDManager::buildGuardianSDSkin(sd_, "Fatality", "normal");  // loads the skeletons (and logs the broken one)
    platform::LogCapture log;
    SDManager::buildGuardianSD(sd_, g, "idle", false, true, true);
    EXPECT_EQ(skin(), "normal");
    // Falling back to normal is an expected case and must stay silent, unlike a missing skeleton,
    // which is reported as an error.
    EXPECT_TRUE(log.lines().empty());

    auto fatality = model("Fatality", 4, false);
    SDManager::buildSkinGuardianSD(sd_, *fatality, "pajama", "idle", false, true, true);
    EXPECT_EQ(skin(), "normal");
    // Same skin name, other skeleton: Sasquatch has "pajama", so the fallback above depends on
    // what the skeleton holds and not on the name asked for.
    SDManager::buildSkinGuardianSD(sd_, *model("Sasquatch", 4, false), "pajama", "idle", false, true, true);
    EXPECT_EQ(skin(), "pajama");
}

TEST_F(SDManagerTest, AGuardianWithoutDefinitionWearsNormal) {
    Guardian g;
    g.guardian_type = "Sasquatch";
    // Rank 7 would give awaken_02 with a grade 4 definition. With none registered for the type,
    // the grade is unknown and the skin stays normal.
    g.rank = 7;
    SDManager::buildGuardianSD(sd_, g, "idle", true, true, true);
    EXPECT_EQ(skin(), "normal");
    // The fixed position is requested, but without a definition the guardian does not count as
    // large and keeps full scale.
    EXPECT_FLOAT_EQ(sd_->scaleX, 1);
}

TEST_F(SDManagerTest, PromotionShowsTheOwnedGuardianOrElseTheDefinition) {
    auto sasquatch = model("Sasquatch", 4, false);
    // Nobody owns a Sasquatch at this point, so the definition alone is shown. Once one of rank 3
    // is owned, the same call finds it by type and, at grade 4, dresses it in awaken_01.
    SDManager::buildGuardianModelPromotionSD(sd_, *sasquatch, "idle", false, true, true);
    EXPECT_EQ(skin(), "normal");
    owned("Sasquatch", 3);
    SDManager::buildGuardianModelPromotionSD(sd_, *sasquatch, "idle", false, true, true);
    EXPECT_EQ(skin(), "awaken_01");
}

TEST_F(SDManagerTest, AMissingSkeletonGetsTheFirstLoadedOneWithAnError) {
    platform::LogCapture log;
    // Preloads again with the capture in place, so that the report about the broken descriptor
    // lands in this log and not ahead of it.
    preloadSkeletons();
    SDManager::buildGuardianSDSkin(sd_, "Nobody", "normal");
    EXPECT_EQ(dataName(), "blackknight_SkeletonData");
    // The asset name is the type in lower case plus "_SkeletonData", hence "nobody" in the message
    // for "Nobody".
    EXPECT_TRUE(log.contains("nobody_SkeletonData is NOT EXIST. Replaced with blackknight_SkeletonData"));
    EXPECT_TRUE(log.contains("broken_SkeletonData"));  // the invalid descriptor was left out
    EXPECT_TRUE(obj_->activeSelf());
    ASSERT_TRUE(sd_->skeleton());
    EXPECT_EQ(skin(), "");  // that skeleton has no "normal"
}

TEST_F(SDManagerTest, NothingLoadedLeavesTheWidgetEmpty) {
    platform::AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures/assets");  // no "sd" label
    // Preloading under a root without that label replaces the skeletons loaded in SetUp with none,
    // so there is not even a first one to stand in.
    preloadSkeletons();
    platform::LogCapture log;
    SDManager::buildGuardianModelSD(sd_, *model("Sasquatch", 4, true), "idle", true, false, true);
    EXPECT_EQ(sd_->skeleton(), nullptr);
    EXPECT_TRUE(log.contains("sasquatch_SkeletonData is NOT EXIST"));
    EXPECT_TRUE(obj_->activeSelf());
    // Scale does not depend on a skeleton being found: a large unit in a fixed position still
    // shrinks to 0.9 on the empty widget.
    EXPECT_FLOAT_EQ(sd_->scaleX, 0.9f);
}

// ---- scale, animation, time scale

TEST_F(SDManagerTest, OnlyLargeUnitsInFixedPositionsBannersAndBossesShrink) {
    struct Case {
        const char* builder;
        bool large, forcedPos;
        float scale;
    };
    // Guardian and model builders need both a large unit and a fixed position to shrink. The
    // banner builder takes no position flag and goes by size alone, while the skin builder keeps 1
    // even with both set.
    const Case cases[] = {
        {"guardian", true, false, 1},   {"guardian", true, true, 0.9f}, {"guardian", false, true, 1},
        {"model", true, false, 1},      {"model", true, true, 0.9f},    {"model", false, true, 1},
        {"skin", true, true, 1},        {"banner", true, false, 0.9f},  {"banner", false, false, 1},
    };
    for (const Case& c : cases) {
        auto m = model("Sasquatch", 4, c.large);
        // Starts from a scale that no case expects. A builder that merely left the scale alone
        // would read 0.5, so this proves that 1 is written too, as is needed when a widget is
        // reused after a large unit.
        sd_->scaleX = sd_->scaleY = 0.5f;
        const std::string b = c.builder;
        if (b == "guardian") {
            SDManager::buildGuardianSD(sd_, *owned("Sasquatch", 1), "idle", c.forcedPos, true, true);
        } else if (b == "model") {
            SDManager::buildGuardianModelSD(sd_, *m, "idle", c.forcedPos, true, true);
        } else if (b == "skin") {
            SDManager::buildSkinGuardianSD(sd_, *m, "awaken_01", "idle", c.forcedPos, true, true);
        } else {
            SDManager::buildBannerGuardianModelSD(sd_, *m, 0);
        }
        EXPECT_FLOAT_EQ(sd_->scaleX, c.scale) << b << " large " << c.large << " forcedPos " << c.forcedPos;
        EXPECT_FLOAT_EQ(sd_->scaleY, c.scale) << b;
    }
}

TEST_F(SDManagerTest, TheAnimationPlaysOnTrackZeroRunningOrFrozenOnItsFirstPose) {
    // With 0.1 s per frame, the ten frames below cover a full second, so an animation time of 0
    // can only come from the time scale of 0.
    platform::FrameLoop::setFixedStep(0.1);
    auto m = model("Sasquatch", 4, false);
    SDManager::buildGuardianModelSD(sd_, *m, "attack", false, false, false);
    EXPECT_EQ(anim(), "attack");
    EXPECT_FALSE(track0()->loop);
    EXPECT_FLOAT_EQ(sd_->timeScale, 0);
    platform::FrameLoop::runFrames(10);
    EXPECT_DOUBLE_EQ(track0()->animationTime(), 0);

    // The same widget goes from frozen to running, so the builder has to set the time scale back
    // to 1 itself.
    SDManager::buildGuardianModelSD(sd_, *m, "idle", false, true, true);
    EXPECT_TRUE(track0()->loop);
    EXPECT_FLOAT_EQ(sd_->timeScale, 1);
    platform::FrameLoop::runFrames(4);  // the first frame of a new skeleton is its start
    EXPECT_GT(track0()->trackTime, 0);

    // The banner builder takes neither an animation name nor flags; looping idle at normal speed
    // is its fixed choice.
    SDManager::buildBannerGuardianModelSD(sd_, *m, 0);
    EXPECT_EQ(anim(), "idle");
    EXPECT_TRUE(track0()->loop);
    EXPECT_FLOAT_EQ(sd_->timeScale, 1);
}

// ---- positions

TEST_F(SDManagerTest, SlotsAndBannersPlaceEachTypeByItsTable) {
    struct Case {
        const char* type;
        float slotX, slotY, bannerX, bannerY;  // bannerX is added to the offset
    };
    // Types outside the table land on the defaults, (0, -40) in a slot and (0, -20) on a banner.
    // The lower-case "sasquatch" gets them as well, so the type is matched by exact case, unlike
    // in asset names.
    const Case cases[] = {
        {"Jeonseogoo", -10, -40, -10, -20}, {"RedDrake", -10, -50, -10, -70},     {"DogLeader", -20, -40, -20, -30},
        {"Sasquatch", -20, -70, 0, -90},    {"Huntsman", 0, -50, 0, -70},        {"Fatality", 0, -65, 0, -20},
        {"Bartender", 0, -65, 0, -90},      {"Jupiter", 0, -80, 0, -70},         {"Strength", 0, -80, 0, -90},
        {"PunchSmash", 0, -80, 0, -110},    {"ModDemolisher", 0, -80, 0, -140},  {"Nobody", 0, -40, 0, -20},
        {"", 0, -40, 0, -20},               {"sasquatch", 0, -40, 0, -20},
    };
    for (const Case& c : cases) {
        SDManager::GuardianSDforceReposition(sd_, c.type);
        EXPECT_EQ(sd_->localPosition(), (Vec3{c.slotX, c.slotY, 0})) << c.type;
        // The banner offset shifts x only: Jeonseogoo with 240 and -10 lands at (230, -20). The
        // widget is not reset between calls, so both functions must set the position outright
        // rather than add to it.
        SDManager::GuardianSDforceRepositionBanner(sd_, c.type, 240);
        EXPECT_EQ(sd_->localPosition(), (Vec3{240 + c.bannerX, c.bannerY, 0})) << c.type;
    }
}

TEST_F(SDManagerTest, BuildersMoveToTheFixedPositionOnlyWhenAsked) {
    auto m = model("Sasquatch", 4, false);
    // A starting point found in no table, so an unwanted move would be visible.
    sd_->setLocalPosition({5, 5, 0});
    SDManager::buildGuardianModelSD(sd_, *m, "idle", false, true, true);
    EXPECT_EQ(sd_->localPosition(), (Vec3{5, 5, 0}));
    SDManager::buildGuardianSD(sd_, *owned("Sasquatch", 1), "idle", true, true, true);
    EXPECT_EQ(sd_->localPosition(), (Vec3{-20, -70, 0}));
    // The banner builder has no flag to ask with; it moves the widget in any case, here to 240 + 0
    // and -90.
    SDManager::buildBannerGuardianModelSD(sd_, *m, 240);
    EXPECT_EQ(sd_->localPosition(), (Vec3{240, -90, 0}));
}

// ---- mine workers and the hero

TEST_F(SDManagerTest, AMineWorkerWearsDefaultAndIdlesBelowItsSlotCentre) {
    MineWorker miner;
    miner.worker_type = "Coin";
    SDManager::buildMinerSd(sd_, miner);
    EXPECT_EQ(dataName(), "coin_SkeletonData");
    // Workers use a skin named "default", not the guardians' "normal".
    EXPECT_EQ(skin(), "default");
    EXPECT_EQ(anim(), "idle");
    EXPECT_TRUE(track0()->loop);
    EXPECT_EQ(sd_->localPosition(), (Vec3{0, -70, 0}));
    EXPECT_TRUE(obj_->activeSelf());
}

TEST_F(SDManagerTest, TheHeroWearsItsSkinOrNormal) {
    struct Case {
        std::optional<std::string> playerSkin;  // none: no player
        const char* skin;
    };
    const Case cases[] = {{"Aloha", "Aloha"}, {"Mechagic", "Normal"}, {"", "Normal"}, {std::nullopt, "Normal"}};
    for (const Case& c : cases) {
        // Cleared each round, so the case without a player does not inherit the one created before
        // it.
        PlayerDataSet::player = nullptr;
        if (c.playerSkin) {
            PlayerDataSet::player = std::make_shared<Player>();
            PlayerDataSet::player->skin = *c.playerSkin;
        }
        SDManager::buildPlayerHeroSD(sd_);
        EXPECT_EQ(dataName(), "hero_SkeletonData");
        // Without a player, or with a skin the skeleton lacks such as "Mechagic", the hero falls
        // back to "Normal". The capital matters: the guardians' skin is spelled "normal".
        EXPECT_EQ(skin(), c.skin) << c.playerSkin.value_or("no player");
        EXPECT_EQ(anim(), "idle");
        EXPECT_TRUE(track0()->loop);
    }
    // The last round left no player, so this skin can come from nowhere but the argument.
    SDManager::buildInfoHeroSD(sd_, "Pirate");
    EXPECT_EQ(skin(), "Pirate");
}

TEST_F(SDManagerTest, VictoryAndDefeatPlayOnceAfterTheIdle) {
    using Builder = void (*)(SkeletonAnimation*);
    struct Case {
        Builder build;
        const char* skin;
        const char* anim;
    };
    PlayerDataSet::player = std::make_shared<Player>();
    PlayerDataSet::player->skin = "Aloha";
    // Idle is built first so that the one-shot animations follow a running loop on the same
    // widget. The Pirate builders keep their own skin although the player wears Aloha, and defeat
    // plays the animation named "damage".
    const Case cases[] = {{SDManager::buildPirateHeroSD, "Pirate", "idle"},
                          {SDManager::buildPirateVictoryHeroSD, "Pirate", "victory"},
                          {SDManager::buildPirateDefeatHeroSD, "Pirate", "damage"},
                          {SDManager::buildPlayerVictoryHeroSD, "Aloha", "victory"},
                          {SDManager::buildPlayerDefeatHeroSD, "Aloha", "damage"}};
    for (const Case& c : cases) {
        c.build(sd_);
        EXPECT_EQ(skin(), c.skin);
        EXPECT_EQ(anim(), c.anim);
        EXPECT_EQ(track0()->loop, std::string(c.anim) == "idle") << c.anim;
        // No earlier entry is being blended out: the new animation replaces the old one at once,
        // so the first frames show no mix of two poses.
        EXPECT_EQ(track0()->mixingFrom, nullptr);
    }
}

TEST_F(SDManagerTest, ANullWidgetIsLoggedAndSkipped) {
    // A large unit in a fixed position takes the scaling and moving steps as well, both of which
    // would touch the widget, so the null check has to come before them.
    auto m = model("Sasquatch", 4, true);
    platform::LogCapture log;
    SDManager::buildGuardianModelSD(nullptr, *m, "idle", true, true, true);
    SDManager::buildBannerGuardianModelSD(nullptr, *m, 0);
    SDManager::buildPlayerHeroSD(nullptr);
    SDManager::buildMinerSd(nullptr, MineWorker{});
    EXPECT_TRUE(log.contains("no skeleton widget"));
}

// ---- the shipped skeletons

TEST(ShippedSkeletons, EveryUnitSkeletonLoadsWithWhatTheBuildersAsk) {
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
    platform::LogCapture log;
    auto handle = platform::AssetCatalog::loadAssets(platform::AssetKind::SkeletonData, "sd");
    const auto& assets = handle->waitForCompletion();
    ASSERT_EQ(handle->status(), platform::LoadStatus::Succeeded);
    std::map<std::string, platform::SkeletonDataPtr> byName;
    for (auto& a : assets) {
        auto d = platform::SkeletonData::fromAsset(*a);
        ASSERT_TRUE(d) << a->key;
        // The builders find a skeleton by name, so the name inside the data must agree with that
        // of the asset.
        EXPECT_EQ(d->name, a->name) << a->key;
        EXPECT_TRUE(d->findAnimation("idle") && d->findAnimation("idle")->loop) << a->key;
        byName[a->name] = d;
    }
    // Loading and parsing the whole set must not log a single line, not even for an asset that
    // came through usable.
    EXPECT_TRUE(log.lines().empty());

    const char* types[] = {"Jeonseogoo", "Gogondo",   "RedDrake",      "ArchDemon", "Shark",
                           "HungryBird", "DogLeader", "Sasquatch",     "EQ",        "Jigsaw",
                           "ArcaneGolem", "Consecro", "CatchCrane",    "Huntsman",  "Oculy",
                           "Fatality",   "Bartender", "Jupiter",       "Mars",      "Venus",
                           "Babyblackdragon", "AggroGuardian", "ModDemolisher", "Strength", "PunchSmash"};
    for (std::string type : types) {
        std::string name;
        // tolower is undefined for negative values, which a plain char can hold, hence the cast.
        // "EQ" becomes "eq_SkeletonData", the same form the builders look up.
        for (char ch : type) name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        name += "_SkeletonData";
        // Has to stop the test here, because operator[] on a missing name would insert a null
        // pointer that the next lines dereference.
        ASSERT_TRUE(byName.count(name)) << name;
        // A skin missing here would go unnoticed in play, since the builders turn to normal
        // without logging it.
        for (const char* s : {"normal", "awaken_01", "awaken_02"}) EXPECT_TRUE(byName[name]->hasSkin(s)) << name;
        for (const char* a : {"attack", "damage"}) EXPECT_TRUE(byName[name]->findAnimation(a)) << name;
    }
    ASSERT_TRUE(byName.count("hero_SkeletonData"));
    for (const char* s : {"Aloha", "Blossom", "Fighter", "Halloween", "Magician", "MecaCity", "Normal", "Pharaoh",
                          "Pirate", "Shark", "Sulbim", "WinterPrince", "WorldCup", "Choir", "WinterFairy", "Rudolph",
                          "Penguin", "Paperdoll"})
        EXPECT_TRUE(byName["hero_SkeletonData"]->hasSkin(s)) << s;
    // The hero walks the lane and strikes as the guardians do.
    for (const char* a : {"idle", "move", "attack", "victory", "damage"})
        EXPECT_TRUE(byName["hero_SkeletonData"]->findAnimation(a)) << a;
    ASSERT_TRUE(byName.count("coin_SkeletonData"));
    EXPECT_TRUE(byName["coin_SkeletonData"]->hasSkin("default"));
    EXPECT_TRUE(byName["coin_SkeletonData"]->findAnimation("attack"));
}
