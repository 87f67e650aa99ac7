// The research row on its real template against the local server: its five states, the increment
// label's units, the description's extras, the requests from its buttons and the refresh of the others.
#include "headquarters/LabSlot.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "headquarters/CommandCenterDataSet.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "support/ScreenTest.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::press;
using testing_support::textOf;

// Fixture shared by the row tests: it loads the tables and the login from the test server's own
// data directory, so the client's prices come from the same files the server has. Starting values
// the tests count on are hero level 12, 1000 flask and four research records.
class LabSlotTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // openScreens can fail fatally, which by itself would only leave that function; the
        // wrapper also stops SetUp, so nothing below runs without screens.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
        const auto tables = server::readFile(server.server().dataDir() + "/model/tables/command_center.json");
        // Both results are dereferenced below, so a file that can't be read has to end SetUp here.
        ASSERT_TRUE(login && tables);
        ASSERT_TRUE(CommandCenterDataSet::initModel(json::parse(*tables)));
        PlayerDataSet::setPlayer(json::parse(*login)["login_data"]["game_data"]["player"]);
        ASSERT_TRUE(PlayerDataSet::player);  // hero level 12
        // 1000 covers the unlock price of 500 and the level-up price of 460, so rows start with an
        // enabled button unless a test lowers the flask.
        PlayerDataSet::player->set_flask(BigDouble(1000.0));
        // Level 0 stands for research not yet unlocked: MinerDiscount shows the unlock pair, while
        // MineBoost at 3 shows the level-up pair.
        const json list = json::array({research("MineBoost", 3), research("MinerDiscount", 0),
                                       research("VaultSize", 0), research("GameSpeed", 2)});
        CommandCenterDataSet::setPlayerResearchList(&list);
        // Short templates keep the expected texts down to the number put in for {0}, such as "hero
        // 10" or "effect 35".
        Locale::codeDict["REQUIRED_HERO_LEVEL_DESCRIPTION"] = "hero {0}";
        Locale::codeDict["RESEARCH_DESCRIPTION_1"] = "effect {0}";
        // With these entries gone a lookup yields the key itself, so the tests compare against
        // "LEARNING" or "LEVEL_UP" whatever the language data says.
        for (const char* key : {"LEARNING", "MAX_UPPER_ENG", "LEVEL_UP", "DIALOG_NOT_ENOUGH_FLAST"})
            Locale::codeDict.erase(key);
        // Records the research type sent with each upgrade event. The any_cast needs the first
        // argument to be exactly a std::string and throws on another type.
        Updater::addCallback(Updater::CallbackKey::research_upgrade, this, "upgrade", [this](const ObjectArray* a) {
            if (a && !a->empty()) upgraded.push_back(std::any_cast<std::string>(a->front()));
        });
    }
    // Lets go of the rows while the canvas they were placed under still exists.
    void TearDown() override { rows.clear(); }

    static json research(const char* type, int level) {
        return {{"player_id", 1001}, {"research_type", type}, {"level", level}};
    }
    // Builds a new row from the current player data, so level, flask and research records must be
    // set before the call. The checks use EXPECT because ASSERT can't be used in a function that
    // returns a value; a missing prefab gives null. The pointer stays valid as long as rows holds
    // the object.
    LabSlot* row(const std::string& type) {
        auto layout = PrefabManager::getInstancePrefab("lab_slot");
        EXPECT_TRUE(layout);
        if (!layout) return nullptr;
        rows.push_back(layout->instantiate(canvas.get()));
        auto* slot = rows.back()->addComponent<LabSlot>();
        // The object is already in rows here, so the index is size minus one: 0 for the first row,
        // 1 for the second.
        slot->build(LabSlot::makeParam(type, static_cast<int>(rows.size()) - 1));
        return slot;
    }
    // Which of the row's parts show: "hero", "max", "unlock", "unlock-off", "up", "up-off".
    static std::string state(LabSlot* slot) {
        auto* go = slot->gameObject();
        std::string out;
        const std::pair<const char*, const char*> parts[] = {
            {"hero", "Btn/HeroLevel"},         {"max", "Btn/LevelMAX"},
            {"unlock", "Btn/Lab_Research/on"}, {"unlock-off", "Btn/Lab_Research/disable"},
            {"up", "Btn/LevelUP/on"},          {"up-off", "Btn/LevelUP/disable"}};
        // Names of all shown parts are joined with spaces, so two parts showing at once would give
        // "unlock up" and fail a comparison with a single name. Equality therefore also proves the
        // other parts hidden.
        for (const auto& [name, path] : parts)
            if (testing_support::isShown(go, path)) out += (out.empty() ? "" : " ") + std::string(name);
        return out;
    }

    // Keeps the rows alive until TearDown; its size also supplies the next row's index.
    std::vector<std::shared_ptr<platform::GameObject>> rows;
    // Research types in the order their upgrade events arrived; an empty list means that no
    // upgrade was raised.
    std::vector<std::string> upgraded;
};

TEST_F(LabSlotTest, ARowShowsOneOfItsFiveStates) {
    struct Case {
        const char* type;
        int heroLevel;
        double flask;
        const char* state;
        const char* level;
        const char* price;  // of the shown pair
    };
    // The price cases come in pairs around the limit: 500 and 460 flask are just enough, 499 and
    // 459 are one short. The button is thus enabled when the flask equals the price.
    const Case cases[] = {
        {"VaultSize", 9, 1e6, "hero", "", ""},          // needs hero level 10
        {"MineBoost", 0, 1e6, "hero", "Lv.3", ""},      // whatever the research level
        {"MinerDiscount", 12, 1000, "unlock", "", "500"},
        {"MinerDiscount", 12, 499, "unlock-off", "", "500"},
        {"MineBoost", 12, 460, "up", "Lv.3", "460"},     // 100 + 1.5 x (200 + 2 x 20)
        {"MineBoost", 12, 459, "up-off", "Lv.3", "460"},
    };
    // Each case sets both hero level and flask before building its own row, so no case depends on
    // the one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.state);
        PlayerDataSet::player->level = c.heroLevel;
        PlayerDataSet::player->set_flask(BigDouble(c.flask));
        auto* slot = row(c.type);
        ASSERT_TRUE(slot);
        EXPECT_EQ(state(slot), c.state);
        auto* go = slot->gameObject();
        // A hidden level text counts as empty, whatever string it still holds.
        EXPECT_EQ(testing_support::isShown(go, "text_Level") ? textOf(go, "text_Level") : "", c.level);
        const std::string s = c.state;
        if (s == "hero") {
            // Hero level 9 marks the VaultSize case, which needs 10; the other hero case is
            // MineBoost, which needs 1.
            EXPECT_EQ(textOf(go, "Btn/HeroLevel/Text"), c.heroLevel == 9 ? "hero 10" : "hero 1");
        }
        if (s == "unlock") {
            EXPECT_EQ(textOf(go, "Btn/Lab_Research/on/price/Text"), c.price);
        }
        if (s == "unlock-off") {
            EXPECT_EQ(textOf(go, "Btn/Lab_Research/disable/price/Text"), c.price);
        }
        if (s == "up") {
            EXPECT_EQ(textOf(go, "Btn/LevelUP/on/price/Text"), c.price);
        }
        if (s == "up-off") {
            EXPECT_EQ(textOf(go, "Btn/LevelUP/disable/price/Text"), c.price);
        }
        // The prefix matches both unlock states. The label is read from the "on" half even when
        // that half is hidden, so it has to be filled in either way.
        if (s.starts_with("unlock")) {
            EXPECT_EQ(textOf(go, "Btn/Lab_Research/on/Text"), "LEARNING");
        }
    }
    // At max_level only the MAX mark.
    const json maxed = research("GameSpeed", 10);
    // Takes the place of the level 2 record from SetUp, as the row reads the player's current
    // record when built.
    CommandCenterDataSet::setPlayerResearch(maxed);
    PlayerDataSet::player->level = 30;
    auto* slot = row("GameSpeed");
    EXPECT_EQ(state(slot), "max");
    EXPECT_EQ(textOf(slot->gameObject(), "Btn/LevelMAX/Text"), "MAX_UPPER_ENG");
}

TEST_F(LabSlotTest, TheIncrementLabelAndTheDescriptionFollowTheResearchType) {
    struct Case {
        const char* type;
        float increment;
        const char* text;
    };
    // The values ending in a half are exact in binary, so they are true ties: 2.25 goes down to
    // 2.2 and 0.75 up to 0.8, 2.5 down to 2 and 3.5 up to 4. The type decides between one decimal
    // and whole numbers, and whether a percent sign follows.
    const Case cases[] = {
        {"HollywoodAction", 2.25f, "2.2%"},  // halves to even
        {"HollywoodAction", 0.75f, "0.8%"},
        {"EnergyDrink", 1.5f, "1.5"},
        {"Display", 2.5f, "2"},
        {"Squad", 3.5f, "4"},
        {"Incentive", 1.0f, "1"},
        {"MineBoost", 5.0f, "5%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(LabSlot::effectIncrementText(c.type, c.increment), c.text);
    }
    // At level 3 with 1000 flask this row shows the level-up pair, whose label carries the
    // increment on a second, smaller line.
    EXPECT_EQ(textOf(testing_support::ref(row("MineBoost"), "row").gameObject(), "Btn/LevelUP/on/Text"),
              "LEVEL_UP\n<size=20> +5%</size>");

    // Effect at level 3 (10 + 2 x 5 = 20), plus 15 for Incentive and 5 for Squad.
    for (const auto& [type, text] : std::vector<std::pair<std::string, std::string>>{
             {"Incentive", "effect 35"}, {"Squad", "effect 25"}, {"Plain", "effect 20"}}) {
        SCOPED_TRACE(type);
        // A made-up model gives all three types the same base effect, so any difference in the
        // text comes from the type alone. "Plain" has no extra and shows the bare 20.
        auto model = std::make_shared<ResearchModel>(type, 1);
        model->unlock_hero_level = 1;
        model->max_level = 10;
        model->init_effect_value = 10;
        model->effect_value_incre = 5;
        model->init_unlock_cost = BigDouble(10.0);
        // Model and player record must both be in place before row() builds the description from
        // them.
        CommandCenterDataSet::research_model_dict[type] = model;
        const json record = research(type.c_str(), 3);
        CommandCenterDataSet::setPlayerResearch(record);
        EXPECT_EQ(textOf(testing_support::ref(row(type), "row").gameObject(), "text"), text);
    }
}

TEST_F(LabSlotTest, AnUnlockRebuildsItsRowRaisesTheUpgradeAndSetsTheGuideQuest) {
    StoryDataSet::initModel(
        json{{"story_model_set",
              {{"gold_box_model_list", json::array()},
               {"story_enemy_stat_data_model_list", json::array()},
               {"stage_info_model_list", json::array()},
               {"monster_pool_model_list", json::array()},
               {"battle_bg_model_list", json::array()},
               {"guide_quest_model_list",
                json::array({{{"id", 5}, {"condition", "research_level"}, {"sub_condition", "MinerDiscount"},
                              {"value", 9}, {"reward", "DIA_5"}}})}}}});
    // Quest 5 waits for MinerDiscount, the research unlocked below. Its count starts at 0 and its
    // target of 9 lies well above the level 1 reached here.
    StoryDataSet::setGuideQuestInfo(5);
    StoryDataSet::setCurGuideQuestCount(0);
    auto* unlock = row("MinerDiscount");
    auto* other = row("MineBoost");
    ASSERT_EQ(state(other), "up");
    ASSERT_TRUE(press(unlock->gameObject(), "Btn/Lab_Research/on"));
    // The request is answered only while settling, so the checks on flask, level and events have
    // to come after it.
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("command_center/ResearchUnlock").size(), 1u);
    EXPECT_DOUBLE_EQ(static_cast<double>(PlayerDataSet::player->flask()), 500.0);
    // Level 1: the level-up pair at 500 + 0.5 x 1000 = 1000, above the 500 left.
    EXPECT_EQ(state(unlock), "up-off");
    EXPECT_EQ(textOf(unlock->gameObject(), "text_Level"), "Lv.1");
    // Prices are shortened from a thousand up: 1000 reads "1K", while 460 and 500 are written out.
    EXPECT_EQ(textOf(unlock->gameObject(), "Btn/LevelUP/disable/price/Text"), "1K");
    EXPECT_EQ(upgraded, (std::vector<std::string>{"MinerDiscount"}));
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 1) << "set to the new level";
    EXPECT_EQ(
        testing_support::elementOf<platform::Animator>(unlock->gameObject(), "LevelUP_VFX").currentState,
        "LabPortrait_LevelUPVFX");

    // The other row keeps its state until told; then it follows the flask, its price unchanged.
    PlayerDataSet::player->set_flask(BigDouble(400.0));
    EXPECT_EQ(state(other), "up");
    // The 500 left after the unlock would still cover 460, so only the drop to 400 gives this call
    // something to change.
    other->refreshLevelupEnable();
    EXPECT_EQ(state(other), "up-off");
    EXPECT_EQ(textOf(other->gameObject(), "Btn/LevelUP/disable/price/Text"), "460");
    EXPECT_EQ(other->curCost.ToString(), BigDouble(460.0).ToString());

    // A disabled button shows the toast and sends nothing.
    ASSERT_TRUE(press(other->gameObject(), "Btn/LevelUP/disable"));
    ASSERT_TRUE(settle());
    const auto toasts = testing_support::toastTexts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "DIALOG_NOT_ENOUGH_FLAST");
    // The earlier press went to ResearchUnlock, so this list stays empty for the whole test unless
    // the disabled button sends something.
    EXPECT_TRUE(server.receivedFor("command_center/ResearchLevelUp").empty());
}

TEST_F(LabSlotTest, ALevelUpIsPaidAtTheRowsPriceAndAFailureLeavesTheRow) {
    auto* slot = row("MineBoost");
    // The server answers this request with status 500 until clearReply, so the first press fails
    // and the second goes through.
    server.setStatus("command_center/ResearchLevelUp", 500);
    ASSERT_TRUE(press(slot->gameObject(), "Btn/LevelUP/on"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(slot->gameObject(), "text_Level"), "Lv.3");
    EXPECT_TRUE(upgraded.empty());
    EXPECT_TRUE(alerts.empty());
    server.clearReply("command_center/ResearchLevelUp");
    ASSERT_TRUE(press(slot->gameObject(), "Btn/LevelUP/on"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(slot->gameObject(), "text_Level"), "Lv.4");
    // 1000 - 460 = 540: the price was taken once. Had the failed press been charged too, 80 would
    // remain.
    EXPECT_DOUBLE_EQ(static_cast<double>(PlayerDataSet::player->flask()), 540.0);
    EXPECT_EQ(upgraded, (std::vector<std::string>{"MineBoost"}));
}

TEST_F(LabSlotTest, TheTutorialButtonUnlocksWhateverTheFlaskAndAdvancesTheTutorial) {
    // 100 is below the unlock price of 500, so the normal button is disabled and only the tutorial
    // button can unlock.
    PlayerDataSet::player->set_flask(BigDouble(100.0));
    int steps = 0;
    Updater::addCallbackNoParam(Updater::CallbackKey::tutorial_message, this, "tutorial", [&] { ++steps; });
    auto* slot = row("MinerDiscount");
    ASSERT_EQ(state(slot), "unlock-off");
    slot->tutorialObj->setActive(true);
    ASSERT_TRUE(press(slot->gameObject(), "Btn/Tutorial/frame"));
    // Checked before settle: the button hides and the tutorial advances on the press itself,
    // without waiting for the reply.
    EXPECT_FALSE(slot->tutorialObj->activeSelf());
    EXPECT_EQ(steps, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("command_center/ResearchUnlock").size(), 1u);
    EXPECT_EQ(textOf(slot->gameObject(), "text_Level"), "Lv.1");
    // 100 - 500 would be -400; the flask stops at 0 instead.
    EXPECT_DOUBLE_EQ(static_cast<double>(PlayerDataSet::player->flask()), 0.0) << "never below 0";
}

}  // namespace
}  // namespace game
