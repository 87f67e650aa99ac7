// The overhead display of battle units, their crowd-control markers and the hero's companion dmon.
#include <gtest/gtest.h>

#include "battle/stage/StageDmonObject.h"
#include "battle/stage/StageObjectUI.h"
#include "dmons/DmonDataSet.h"
#include "platform/AssetCatalog.h"
#include "platform/LogSink.h"
#include "platform/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "shell/assets/ResourceManager.h"

namespace game {
namespace {

using CC = ActiveSkillCCModel::CCType;

struct StageObjectUITest : testing::Test {
    void SetUp() override {
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        for (const char* name : {"HpBarObject", "cc_display", "DmonObject"}) {
            auto layout = platform::ui::Layout::load(std::string("stage/") + name);
            ASSERT_TRUE(layout) << name;
            ResourceManager::loadedStagePrefab.put(name, layout);
        }
    }

    static std::shared_ptr<platform::GameObject> copyOf(const std::string& layout) {
        return ResourceManager::getStagePrefab(layout)->instantiate();
    }

    static void dmonAtlas(std::vector<std::string> sprites) {
        nlohmann::json d = {{"name", "demon_atlas"}, {"sprites", sprites}};
        ResourceManager::loadedAtlas.put("demon_atlas", platform::SpriteAtlas::fromJson(d.dump(), "demon_atlas"));
    }

    static void ownDmon(const std::string& type, int phase) {
        auto dmon = std::make_shared<Dmon>(type);
        dmon->phase = phase;
        DmonDataSet::dmon_dict[type] = dmon;
    }
};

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
    bare->addChild("stun_obj");
    CCDisplayObject* cc = CCDisplayObject::bind(*bare);
    EXPECT_TRUE(log.contains("silence_obj"));
    EXPECT_TRUE(log.contains("slow_obj"));
    cc->setStatus(CC::Slow, true);
    cc->setStatus(CC::Stun, true);
    EXPECT_TRUE(cc->stun_obj->activeSelf());
}

TEST_F(StageObjectUITest, DmonShowsBothPicturesOfTheOwnedDmon) {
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

    dmon->init("Owl");  // no such dmon: hidden without a message
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(StageObjectUITest, DmonWithAMissingPictureIsLoggedAndHidden) {
    dmonAtlas({"DogDemon-Idle_1"});
    ownDmon("Dog", 1);
    auto go = copyOf("DmonObject");
    StageDmonObject* dmon = StageDmonObject::bind(*go);
    go->setActive(true);
    platform::LogCapture log;
    dmon->init("Dog");
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(log.contains("---------------Dmon type [Dog] sprite resource is NULL. CHECK THIS OUT"));
}

}  // namespace
}  // namespace game
