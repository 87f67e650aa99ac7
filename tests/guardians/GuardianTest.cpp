// Guardian records: device-held level and awaken level, the snapshot queue, and projectile lists.
#include "guardians/data/Guardian.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/ZUtil.h"
#include "guardians/data/GuardianModel.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

constexpr int64_t kNow = 1'700'000'000;

class GuardianTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Clock::setFixed(kNow);
        PlayerDataSet::player = std::make_shared<Player>();
        PlayerDataSet::player->id = 1234;
    }

    static std::shared_ptr<Guardian> guardian(const std::string& type) {
        auto g = std::make_shared<Guardian>();
        g->guardian_type = type;
        return g;
    }

    static std::vector<std::string> queuedTypes() {
        std::vector<std::string> types;
        for (const auto& entry : ZUtil::level_up_guardian_dict.entries()) types.push_back(entry.first);
        return types;
    }
};

TEST_F(GuardianTest, LevelAndAwakenLiveInTheStoreOfTheSignedInPlayer) {
    const auto g = guardian("Mars");
    EXPECT_EQ(g->level(), 1);
    EXPECT_EQ(g->awaken(), 0);
    g->set_level(40);
    g->set_awaken(2);
    EXPECT_EQ(DataManager::GetInt("1234_Mars_glevel", 0), 40);
    EXPECT_EQ(DataManager::GetInt("1234_Mars_gawaken", 0), 2);
    // Another record object of the same type reads the same values.
    EXPECT_EQ(guardian("Mars")->level(), 40);
    EXPECT_EQ(guardian("Venus")->level(), 1);
}

TEST_F(GuardianTest, WritesQueueTheRecordOnceAndStampTheProgressTime) {
    const auto mars = guardian("Mars");
    const auto venus = guardian("Venus");
    mars->set_level(2);
    platform::Clock::advance(30);
    venus->set_awaken(1);
    const auto newerMars = guardian("Mars");
    newerMars->set_level(3);
    EXPECT_EQ(queuedTypes(), (std::vector<std::string>{"Mars", "Venus"}));
    EXPECT_EQ(ZUtil::level_up_guardian_dict.find("Mars"), newerMars);
    EXPECT_EQ(PlayerDataSet::player->sfg_update_at(), kNow + 30);
}

TEST_F(GuardianTest, WithoutAPlayerNothingIsStoredOrQueued) {
    PlayerDataSet::player.reset();
    const auto g = guardian("Mars");
    platform::LogCapture log;
    g->set_level(9);
    EXPECT_EQ(g->level(), 1);
    EXPECT_TRUE(ZUtil::level_up_guardian_dict.empty());
    EXPECT_TRUE(log.contains("no signed-in player"));
    EXPECT_EQ(DataManager::GetInt("0_Mars_glevel", -1), -1);
}

TEST(GuardianModelTest, ProjectileListsDecideMelee) {
    struct Case {
        const char* shot_obj;
        std::vector<int32_t> shots;
    };
    const Case cases[] = {{"0", {}}, {"0,12", {0, 12}}, {"7", {7}}, {"", {}}, {"3,x,5", {3, 5}}};
    for (const auto& c : cases) {
        GuardianModel model;
        model.shot_obj = c.shot_obj;
        model.setData();
        EXPECT_EQ(model.shot_list, c.shots) << c.shot_obj;
        EXPECT_EQ(model.isMeleeGuardian(), c.shots.empty()) << c.shot_obj;
    }
}

TEST(GuardianModelTest, ReadsItsFieldsFromTheTable) {
    const auto model = Bean::makeBean<GuardianModel>(
        Json{{"guardian_type", "Mars"}, {"grade", 4}, {"group", "Publi"}, {"attack_attribute", "A"}, {"shot_obj", "0,12"}});
    model->setData();
    EXPECT_EQ(model->guardian_type, "Mars");
    EXPECT_EQ(model->grade, 4);
    EXPECT_EQ(model->group, "Publi");
    EXPECT_EQ(model->attack_attribute, "A");
    EXPECT_FALSE(model->isMeleeGuardian());
}

}  // namespace
}  // namespace game
