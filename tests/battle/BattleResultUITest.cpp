// The battle result screen on its real layout: each build operation's panel, buttons and ticket texts,
// the damage ranking rows, the reward layouts, the invention rewards, the buttons'
// callbacks in and out of the story stage, the back key and an exit question left open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arena/TowerDataSet.h"
#include "battle/CombatLog.h"
#include "battle/UnitManager.h"
#include "support/GameSceneDriver.h"
#include "battle/UnitStatInfo.h"
#include "battle/ui/BattleResultUI.h"
#include "battle/units/UnitObject.h"
#include "platform/Engine.h"
#include "dungeons/DungeonDataSet.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "inventions/widgets/InventionSlot.h"
#include "battle/BattleScreensFixture.h"

using namespace game;
using namespace game::testing_screens;
using Mode = GameMain::GAME_MODE;
using Names = std::vector<std::string>;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;

namespace {

// Paths whose visibility tells the result layouts apart. parts() reports them in this order, so
// the expected lists of the cases must follow it too.
const char* const kParts[] = {"Clear",
                              "Clear/Btns",
                              "Clear/Btns/Btn_Retry/Icon_Dungeon",
                              "Clear/Btns/Btn_Retry/Icon_Invention",
                              "Clear/Btns/Btn_Next/Icon_Dungeon",
                              "Clear/Btns/Btn_Next/Icon_Invention",
                              "Clear/Btns_Pyramid",
                              "Clear/Btns_Pyramid/Btn_Next/Icon_Pyramid",
                              "Failed",
                              "Failed/Btns",
                              "Failed/Btns/Btn_Retry/Icon_Dungeon",
                              "Failed/Btns/Btn_Retry/Icon_Pyramid",
                              "Failed/Btns/Btn_Retry/Icon_Invention",
                              "Resource/Clear/Money",
                              "Resource/Clear/MoneyExp",
                              "Resource/Failed",
                              "Resource/Invention",
                              "Resource/Invention/InventionBigSlot",
                              "Resource/Invention/InventionFragmentSlot",
                              "Resource/Invention/MaterialSlot"};

// Fixture with the result screen already loaded over known ticket data. A test calls one of the
// build operations on it and reads the layout by path. battle() adds the scene that the damage
// ranking and the check for the story stage look at; without it there is no battle to rank.
struct BattleResultUITest : ScreenCanvasTest {
    BattleResultUI* screen = nullptr;
    // Names of the callbacks in the order they ran, filled by record().
    std::vector<std::string> calls;
    std::shared_ptr<platform::GameObject> sceneObj;
    // Keeps the units of every battle() call alive, because the party and the damage meter are
    // given bare pointers to them.
    std::vector<std::shared_ptr<platform::GameObject>> unitObjs;

    void SetUp() override {
        ScreenCanvasTest::SetUp();
        texts({{"GUILD_RAID_OK", "OK"},
               {"RESTART", "Retry"},
               {"NEXT_FLOOR", "Next"},
               {"DAMAGE_RANK", "Damage"},
               {"NO_DEAL_ALLY", "Nobody dealt damage"},
               {"REWARD_DUNGEON_RESOURCE", "Rewards"},
               {"COULD_NOT_OBTAIN_ANY_DUNGEON_RESOURCE", "Nothing gained"},
               {"OBTAIN_DUNGEON_EXP", "Dungeon exp {0}"},
               {"RANK", "No. {0}"}});
        // Each content gets its own ticket pair, 3 / 10, 2 / 5 and 1 / 4, so a button that reads
        // the wrong content shows a wrong text.
        DungeonDataSet::player_dungeon = std::make_shared<PlayerDungeon>();
        DungeonDataSet::player_dungeon->level = 7;
        DungeonDataSet::player_dungeon->ticket_count = 3;
        auto dungeonConst = std::make_shared<DungeonConstModel>();
        dungeonConst->max_ticket_count = 10;
        DungeonDataSet::dungeon_const_model = dungeonConst;
        TowerDataSet::player_tower = std::make_shared<PlayerTower>();
        TowerDataSet::player_tower->ticket_count = 2;
        TowerDataSet::player_tower->best_floor = 31;
        auto constants = std::make_shared<TowerConstModel>();
        constants->max_ticket = 5;
        TowerDataSet::tower_const_model = constants;
        InventionDungeonDataSet::pInventionDungeon = std::make_shared<PlayerInventionDungeon>();
        InventionDungeonDataSet::pInventionDungeon->ticket_count = 1;
        auto inventionConst = std::make_shared<InventionDungeonConstModel>();
        inventionConst->max_ticket_count = 4;
        InventionDungeonDataSet::constModel = inventionConst;
        // Loaded last, after the texts and data sets it may read.
        UIManager::load(UI::Type::battle_result);
        screen = testing_support::screenAs<BattleResultUI>(UI::Type::battle_result);
        // A fatal failure in SetUp skips the test body, so the tests can use screen without
        // checking it.
        ASSERT_NE(screen, nullptr);
    }
    // The instance is a bare pointer into sceneObj, so it is cleared before the fixture releases
    // the scene.
    void TearDown() override { GameMain::instance = nullptr; }

    platform::GameObject* root() const { return screen->gameObject(); }
    std::string text(const std::string& path) const { return textOf(root(), path); }
    // Lists the visible entries of kParts. Comparing the whole list also catches a part that
    // should have been hidden.
    Names parts() const {
        Names out;
        for (auto* p : kParts)
            if (isShown(root(), p)) out.push_back(p);
        return out;
    }
    std::function<void()> record(const std::string& name) {
        // The name is captured by value, since the callback runs long after record() has returned.
        return [this, name] { calls.push_back(name); };
    }
    static Reward reward(Reward::Type type, double count) {
        Reward r;
        r.reward_type = type;
        r.count = count;
        return r;
    }
    // A battle scene whose player party holds units of these types with these totals.
    void battle(const std::vector<std::pair<std::string, double>>& dealt, Mode mode = Mode::DUNGEON) {
        // A second call replaces the scene, but not the entries that the first one added to the
        // damage meter.
        sceneObj = platform::GameObject::create("Game");
        auto* gm = sceneObj->addComponent<GameMain>();
        gm->unitManager = std::make_unique<testing_support::RecordingUnits>();
        gm->game_mode = mode;
        GameMain::instance = gm;
        for (auto& [type, total] : dealt) {
            screenGuardian(type);
            auto obj = platform::GameObject::create(type);
            auto* u = obj->addComponent<UnitObject>();
            u->statInfo = std::make_shared<UnitStatInfo>();
            u->statInfo->unit_type = type;
            unitObjs.push_back(obj);
            // A unit needs both entries: its place in the player party and its total in the damage
            // meter.
            gm->unitManager->allyParty.unitList.push_back(u);
            CombatLog::damage_meter_dict.emplace_back(u, BigDouble(total));
        }
    }
    // Describes each visible row as one string, such as "No. 1 1.5K medal".
    Names rankingRows() const {
        Names out;
        for (int i = 0; i < 3; ++i) {
            const std::string slot = "Ranking/Slot" + std::to_string(i);
            if (!isShown(root(), slot)) continue;
            out.push_back(text(slot + "/Text_Rank") + " " + text(slot + "/Text_Damage") +
                          (isShown(root(), slot + "/Medal" + std::to_string(i + 1)) ? " medal" : ""));
        }
        return out;
    }
};

}  // namespace

TEST_F(BattleResultUITest, EachOperationShowsItsPanelButtonsAndTickets) {
    struct Case {
        const char* name;
        std::function<void(BattleResultUI&)> build;
        Names shown;
        std::vector<std::pair<std::string, std::string>> tickets;
    };
    // The reward panel does not simply follow the win: a lost pyramid still shows its coins under
    // Resource/Clear/Money, while a lost dungeon shows Resource/Failed. The invention dungeon
    // shows just the material slot, because no invention or fragment has been gained here.
    const std::vector<Case> cases = {
        {"clear dungeon",
         [](BattleResultUI& s) { s.buildClearDungeon(reward(Reward::Type::gold, 100), nullptr, nullptr, nullptr, BigDouble(0)); },
         {"Clear", "Clear/Btns", "Clear/Btns/Btn_Retry/Icon_Dungeon", "Clear/Btns/Btn_Next/Icon_Dungeon",
          "Resource/Clear/Money"},
         {{"Clear/Btns/Btn_Retry/Text_Ticket", "3 / 10"}, {"Clear/Btns/Btn_Next/Text_Ticket", "3 / 10"}}},
        {"failed dungeon", [](BattleResultUI& s) { s.buildFailedDungeon(nullptr, nullptr); },
         {"Failed", "Failed/Btns", "Failed/Btns/Btn_Retry/Icon_Dungeon", "Resource/Failed"},
         {{"Failed/Btns/Btn_Retry/Text_Ticket", "3 / 10"}}},
        {"clear pyramid", [](BattleResultUI& s) { s.buildClearPyramid(1200, nullptr, nullptr); },
         {"Clear", "Clear/Btns_Pyramid", "Clear/Btns_Pyramid/Btn_Next/Icon_Pyramid", "Resource/Clear/Money"},
         {{"Clear/Btns_Pyramid/Btn_Next/Text_Ticket", "2 / 5"}}},
        {"failed pyramid", [](BattleResultUI& s) { s.buildFailedPyramid(300, nullptr, nullptr); },
         {"Failed", "Failed/Btns", "Failed/Btns/Btn_Retry/Icon_Pyramid", "Resource/Clear/Money"},
         {{"Failed/Btns/Btn_Retry/Text_Ticket", "2 / 5"}}},
        {"clear invention dungeon", [](BattleResultUI& s) { s.buildClearInventionDungeon(nullptr, nullptr, nullptr); },
         {"Clear", "Clear/Btns", "Clear/Btns/Btn_Retry/Icon_Invention", "Clear/Btns/Btn_Next/Icon_Invention",
          "Resource/Invention", "Resource/Invention/MaterialSlot"},
         {{"Clear/Btns/Btn_Retry/Text_Ticket", "1 / 4"}, {"Clear/Btns/Btn_Next/Text_Ticket", "1 / 4"}}},
        {"failed invention dungeon", [](BattleResultUI& s) { s.buildFailedInventionDungeon(nullptr, nullptr); },
         {"Failed", "Failed/Btns", "Failed/Btns/Btn_Retry/Icon_Invention", "Resource/Failed"},
         {{"Failed/Btns/Btn_Retry/Text_Ticket", "1 / 4"}}},
    };
    // Run twice so that each build starts from what another left.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            c.build(*screen);
            // The second round matters here: clear dungeon then follows a failed invention dungeon
            // and has to hide all that it left.
            EXPECT_EQ(parts(), c.shown);
            for (auto& [path, value] : c.tickets) EXPECT_EQ(text(path), value) << path;
        }
    }
    // The last build left the failed panel up, so some of these labels are read from panels that
    // are hidden now.
    EXPECT_EQ(text("Clear/Btns/Btn_Confirm/Text"), "OK");
    EXPECT_EQ(text("Failed/Btns/Btn_Retry/Text"), "Retry");
    EXPECT_EQ(text("Clear/Btns_Pyramid/Btn_Next/Text"), "Next");
    EXPECT_EQ(text("Resource/Failed/Text"), "Nothing gained");
}

TEST_F(BattleResultUITest, RankingShowsZeroToThreeRowsOrTheEmptyNote) {
    // No battle scene exists yet, so there is nobody to rank and the note takes the place of the
    // rows.
    screen->buildFailedDungeon(nullptr, nullptr);
    EXPECT_TRUE(isShown(root(), "Ranking/NoGuardian"));
    EXPECT_EQ(text("Ranking/NoGuardian/Text"), "Nobody dealt damage");
    EXPECT_EQ(rankingRows(), Names{});

    battle({{"g1", 200}, {"g2", 1500}});
    screen->buildFailedDungeon(nullptr, nullptr);
    EXPECT_FALSE(isShown(root(), "Ranking/NoGuardian"));
    // Sorted by damage and not by party order: g2 was added second and comes first.
    EXPECT_EQ(rankingRows(), (Names{"No. 1 1.5K medal", "No. 2 200 medal"}));

    // The meter still has the entries of the first battle. The 1.5K appears a single time, so the
    // ranking goes by the party of the current scene. Of the four dealers g3 with 50 is the lowest
    // and gets no row.
    battle({{"g1", 200}, {"g2", 1500}, {"g3", 50}, {"g4", 900}});
    screen->buildFailedDungeon(nullptr, nullptr);
    EXPECT_EQ(rankingRows(), (Names{"No. 1 1.5K medal", "No. 2 900 medal", "No. 3 200 medal"}));
    EXPECT_EQ(text("Ranking/Text_Title"), "Damage");
}

TEST_F(BattleResultUITest, DungeonRewardLayoutFollowsExperienceAndBonus) {
    struct Case {
        // The bonus is part of count, not on top of it: 1500 with a bonus of 300 reads "1.2K +
        // 300".
        double count, bonus, exp;
        std::string layout, amount, expText;
    };
    // Any experience above zero switches to the MoneyExp layout, even 1; the bonus changes just
    // the text. In the last row 2000 - 500 leaves 1.5K.
    const std::vector<Case> cases = {
        {1500, 0, 0, "Resource/Clear/Money", "1.5K", ""},
        {1500, 300, 0, "Resource/Clear/Money", "1.2K + 300", ""},
        {800, 0, 1, "Resource/Clear/MoneyExp", "800", "Dungeon exp 1"},
        {2000, 500, 2500, "Resource/Clear/MoneyExp", "1.5K + 500", "Dungeon exp 2.5K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // The bonus is not an argument: the build reads it from the data set, so it has to be set
        // first.
        DungeonDataSet::event_value = BigDouble(c.bonus);
        screen->buildClearDungeon(reward(Reward::Type::crystal, c.count), nullptr, nullptr, nullptr, BigDouble(c.exp));
        EXPECT_TRUE(isShown(root(), c.layout));
        if (c.layout == "Resource/Clear/Money") {
            // The two layouts share one place, so the other one has to be off.
            EXPECT_FALSE(isShown(root(), "Resource/Clear/MoneyExp"));
            EXPECT_EQ(text("Resource/Clear/Money/Text"), c.amount);
            EXPECT_TRUE(isShown(root(), "Resource/Clear/Money/Icon"));
        } else {
            EXPECT_FALSE(isShown(root(), "Resource/Clear/Money"));
            EXPECT_EQ(text("Resource/Clear/MoneyExp/Text_Money"), c.amount);
            EXPECT_EQ(text("Resource/Clear/MoneyExp/Text_Exp"), c.expText);
        }
    }
}

TEST_F(BattleResultUITest, PyramidShowsItsHonorCoinsWonOrLost) {
    // Coins are written out with a thousands separator, unlike the dungeon's shortened amounts:
    // 12345 reads "12,345" and not "12.3K".
    screen->buildFailedPyramid(12345, nullptr, nullptr);
    EXPECT_TRUE(isShown(root(), "Resource/Clear/Money"));
    EXPECT_EQ(text("Resource/Clear/Money/Text"), "12,345");
    screen->buildClearPyramid(800, nullptr, nullptr);
    EXPECT_EQ(text("Resource/Clear/Money/Text"), "800");
}

TEST_F(BattleResultUITest, InventionRewardsShowTheMaterialAndTheFragmentsAboveZero) {
    // Material alone. The invention and the fragments are still at zero, so their slots stay
    // hidden.
    InventionDungeonDataSet::reward_material = 2500;
    screen->buildClearInventionDungeon(nullptr, nullptr, nullptr);
    EXPECT_EQ(text("Resource/Invention/MaterialSlot/Frame/Text"), "2.5K");
    EXPECT_FALSE(isShown(root(), "Resource/Invention/InventionBigSlot"));
    EXPECT_FALSE(isShown(root(), "Resource/Invention/InventionFragmentSlot"));

    // The reward is just an id, so the model and its name text must be registered under 31 before
    // the build looks them up.
    auto model = std::make_shared<InventionModel>();
    model->id = 31;
    model->grade = 4;
    InventionDataSet::invention_model_dict[31] = model;
    Locale::codeDict["INVENTION_31"] = "Lens";
    InventionDungeonDataSet::reward_invention = 31;
    InventionDungeonDataSet::reward_invention_fragment = 1200;
    screen->buildClearInventionDungeon(nullptr, nullptr, nullptr);
    EXPECT_TRUE(isShown(root(), "Resource/Invention/InventionBigSlot"));
    EXPECT_EQ(text("Resource/Invention/InventionBigSlot/Item/text_name"), "Lens");
    auto* big = platform::ui::getElement<InventionBigSlot>(root(), "Resource/Invention/InventionBigSlot");
    ASSERT_TRUE(big);
    // The slot holds the very model from the dictionary, not one that merely looks the same.
    EXPECT_EQ(big->im, model);
    EXPECT_TRUE(isShown(root(), "Resource/Invention/InventionFragmentSlot"));
    EXPECT_EQ(text("Resource/Invention/InventionFragmentSlot/Frame/Text"), "1.2K");
}

TEST_F(BattleResultUITest, RetryAndNextAreIgnoredInTheStoryStageButConfirmRuns) {
    // A scene without units, needed here just for its game mode.
    battle({}, Mode::DUNGEON);
    screen->buildClearDungeon(reward(Reward::Type::gold, 1), record("confirm"), record("retry"), record("next"),
                              BigDouble(0));
    ASSERT_TRUE(press(root(), "Clear/Btns/Btn_Retry"));
    ASSERT_TRUE(press(root(), "Clear/Btns/Btn_Next"));
    ASSERT_TRUE(press(root(), "Clear/Btns/Btn_Confirm"));
    EXPECT_EQ(calls, (Names{"retry", "next"}));  // the confirm runs behind the fade
    // Enough frames for the fade to finish and let the confirm callback run.
    platform::FrameLoop::runFrames(60);
    EXPECT_EQ(calls, (Names{"retry", "next", "confirm"}));

    calls.clear();
    // The mode changes after the build, with the same buttons and callbacks in place, so the stage
    // check happens at the moment of the press.
    GameMain::instance->game_mode = Mode::STAGE;
    // The press itself still succeeds, since the button is there; it is the callback that must not
    // run.
    ASSERT_TRUE(press(root(), "Clear/Btns/Btn_Retry"));
    ASSERT_TRUE(press(root(), "Clear/Btns/Btn_Next"));
    ASSERT_TRUE(press(root(), "Clear/Btns/Btn_Confirm"));
    platform::FrameLoop::runFrames(60);
    EXPECT_EQ(calls, (Names{"confirm"}));
}

TEST_F(BattleResultUITest, EachRowKeepsTheCallbacksItWasGiven) {
    battle({}, Mode::PYRAMID);
    screen->buildClearPyramid(1, record("p-confirm"), record("p-next"));
    // Pressed before the failed build, so it has to run the callback of the clear build.
    ASSERT_TRUE(press(root(), "Clear/Btns_Pyramid/Btn_Next"));
    // The second build brings its own pair of callbacks. Running p-confirm or p-next from its
    // buttons would mean that the first pair was kept.
    screen->buildFailedPyramid(1, record("f-confirm"), record("f-retry"));
    ASSERT_TRUE(press(root(), "Failed/Btns/Btn_Retry"));
    ASSERT_TRUE(press(root(), "Failed/Btns/Btn_Confirm"));
    platform::FrameLoop::runFrames(60);
    // f-confirm is last because it waits for the fade, while the retry ran at the press.
    EXPECT_EQ(calls, (Names{"p-next", "f-retry", "f-confirm"}));
}

TEST_F(BattleResultUITest, TheBackKeyNeverClosesItAndAnOpenExitQuestionIsClosed) {
    screen->buildFailedDungeon(nullptr, nullptr);
    UIManager::onPressBackButon();
    EXPECT_TRUE(shown(UI::Type::battle_result));

    // Closed first, so that the question is open before the screen loads, as when a battle ends
    // while the player is still being asked.
    UIManager::unload(UI::Type::battle_result, false);
    UIManager::loadYesNoPopup("Leave the dungeon?", nullptr);
    ASSERT_TRUE(shown(UI::Type::yes_no_popup));
    UIManager::load(UI::Type::battle_result);
    // Loading the result screen closes the question; left open, it would ask about leaving a
    // battle that is already over.
    EXPECT_FALSE(shown(UI::Type::yes_no_popup));
    EXPECT_TRUE(shown(UI::Type::battle_result));
}
