// The dmon information popup on its layout, pressed through the UI tree against the local server: rows and
// colours by phase, the buttons by phase and main dmon, evolve, set main, exchange, close, back and the
// dungeon jump.
#include "dmons/DmonInfoPopup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/platform/PluginControl.h"
#include "dmons/DmonDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "dmons/DmonSample.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Opens the dmon information popup for dmons of the sample login, presses its nodes by their path
// in the UI tree, reads back texts, colours and visibility, and checks the requests the local
// server received. SetUp brings up the screens first, then analytics, tables and player, locale
// entries and callbacks. The two Updater callbacks write into raised, which shows what the popup
// announced. The static helpers condense an open popup into a short string, list or number, so a
// case can be compared in one line.
class DmonInfoPopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        trackingObject = platform::GameObject::create("StartMain");
        PluginControl::init(trackingObject->addComponent<platform::Component>());
        ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
        ASSERT_NO_FATAL_FAILURE(testing_support::loadSampleDmonPlayer(server.server().dataDir()));
        // Short words make each placeholder recognisable in the result: {0} is the condition, {1}
        // the value. With condition 7 and target 1, Mars's first row reads "health owned 1 for
        // me", the value in colour tags. The space before "for" comes from the popup, as the entry
        // has none. Codes without an entry are expected as the bare code.
        Locale::codeDict["PROMOTION_DESCRIPTION_4"] = "health {0} {1}";
        Locale::codeDict["PROMOTION_DESCRIPTION_1"] = "all health {0} {1}";
        Locale::codeDict["DMON_INDIVI_DESCRIPTOIN_2"] = "special {0} {1} {2} {3}";
        Locale::codeDict["PROMOTION_APPLY_TARGET"] = "for {0}";
        Locale::codeDict["PROMOTION_TARGET_1"] = "me";
        Locale::codeDict["PROMOTION_TARGET_2"] = "all";
        Locale::codeDict["PROMOTION_CONDITION_7"] = "owned";
        Locale::codeDict["PROMOTION_CONDITION_3"] = "passive";
        Locale::codeDict["ALLY_NAME_3"] = "Mars";
        // Each callback is registered under key, fixture and name, the triple TearDown needs to
        // remove it. The init capture is there because a lambda cannot capture the structured
        // binding fn directly before C++20.
        for (auto [key, fn] : {std::pair{Updater::CallbackKey::set_main_dmon, "main"},
                               std::pair{Updater::CallbackKey::close_dmon_info, "close"}})
            Updater::addCallbackNoParam(key, this, fn, [this, name = fn] { raised.push_back(name); });
        ASSERT_TRUE(settle());
    }
    // The callbacks hold this and are registered outside the fixture, so they have to go before it
    // is destroyed; a later raise would otherwise write into a dead raised.
    void TearDown() override {
        Updater::removeCallbackNoParam(Updater::CallbackKey::set_main_dmon, this, "main");
        Updater::removeCallbackNoParam(Updater::CallbackKey::close_dmon_info, this, "close");
    }

    static platform::GameObject* info() { return screenView(Type::dmon_info); }
    static void open(const std::string& type) {
        UIManager::load(Type::dmon_info, DmonInfoPopup::makeParam(DmonDataSet::getDmon(type)));
    }
    // The rows in force, as "1" to "6" where both texts take the active colours.
    static std::string activeRows() {
        std::string out;
        for (size_t i = 0; i < DmonInfoPopup::kSkillRows.size(); ++i) {
            const std::string row = std::string("Popup/Skill/") + DmonInfoPopup::kSkillRows[i];
            auto* rank = platform::ui::getElement<platform::ui::Text>(info(), row + "/Rank");
            auto* skill = platform::ui::getElement<platform::ui::Text>(info(), row + "/Skill");
            // A node absent from the layout gives a word that equals no expected row string, so
            // the comparison fails instead of a null pointer being read.
            if (!rank || !skill) return "missing";
            // The rank text's colour alone decides the state. The two checks after it hold the
            // other colours to that decision, so a half switched row is reported with its path.
            const bool active = rank->color == DmonInfoPopup::kActiveRank;
            EXPECT_EQ(skill->color == DmonInfoPopup::kActiveSkill, active) << row;
            EXPECT_EQ(rank->color == DmonInfoPopup::kInactiveRank, !active) << row;
            if (active) out += std::to_string(i + 1);
        }
        return out;
    }
    static Names shownButtons() {
        Names out;
        for (const char* b : {"btn_evolve", "NoOwnEvolve", "btn_main", "MainLabel", "NoOwnMain", "btn_exchange"})
            if (isShown(info(), std::string("Popup/Buttons/") + b)) out.push_back(b);
        return out;
    }
    // Each visible icon adds a digit, so two at once cannot pass for one: grades 2 and 5 together
    // give 25. No icon gives 0, the expected value at phase 0.
    static int shownGrade() {
        int shown = 0;
        for (int g = 1; g <= 7; ++g)
            if (isShown(info(), "Popup/Icon/Grade/icon_grade_" + std::to_string(g))) shown = shown * 10 + g;
        return shown;
    }

    std::shared_ptr<platform::GameObject> trackingObject;
    Names raised;
};

TEST_F(DmonInfoPopupTest, RowsAndButtonsFollowThePhase) {
    struct Case {
        const char* type;
        int phase;
        const char* active;
        Names buttons;
        int grade;
    };
    // Row 2 takes over from row 1, while rows 4, 5 and 6 add to it, so phase 6 reads "2456".
    // Sasquatch is the sample's main dmon and gets the label where other owned dmons have the
    // button. At phase 6 the exchange takes the place of evolving.
    const Case cases[] = {
        {"Fatality", 0, "", {"NoOwnEvolve", "NoOwnMain"}, 0},
        {"Mars", 1, "1", {"btn_evolve", "btn_main"}, 1},
        {"Goblet", 2, "2", {"btn_evolve", "btn_main"}, 2},
        {"Quill", 4, "24", {"btn_evolve", "btn_main"}, 4},
        {"Sasquatch", 5, "245", {"btn_evolve", "MainLabel"}, 5},
        {"Gale", 6, "2456", {"btn_main", "btn_exchange"}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        open(c.type);
        ASSERT_TRUE(screenShown(Type::dmon_info));
        EXPECT_EQ(activeRows(), c.active);
        EXPECT_EQ(shownButtons(), c.buttons);
        EXPECT_EQ(shownGrade(), c.grade);
        UIManager::unload(Type::dmon_info);
    }
    // The popup is unloaded by now, but its view can still be found and holds the texts of the
    // last opening, Gale's.
    EXPECT_EQ(textOf(info(), "Popup/Title/Text"), "DMON_INFO_TITLE");
    EXPECT_EQ(textOf(info(), "Popup/Skill/Title"), "SKILL_INFORMATION");
    EXPECT_EQ(textOf(info(), "Popup/Skill/Teen/Rank"), "DMON_GRADE_3");
}

TEST_F(DmonInfoPopupTest, TheRowTextsCarryTheirValuesInTheColoursOfTheirState) {
    open("Mars");
    EXPECT_EQ(textOf(info(), "Popup/Info/Name"), "DMON_NAME_3");
    EXPECT_EQ(textOf(info(), "Popup/Icon/Fragment"), "12");
    EXPECT_EQ(textOf(info(), "Popup/Buttons/btn_evolve/Cost"), "10");
    EXPECT_TRUE(isShown(info(), "Popup/Info/Group/cheat"));
    EXPECT_FALSE(isShown(info(), "Popup/Info/Group/patch"));
    EXPECT_EQ(textOf(info(), "Popup/Skill/Baby/Skill"), "health owned <color=#FBFAB5>1</color> for me");
    EXPECT_EQ(textOf(info(), "Popup/Skill/Toddler/Skill"), "health owned <color=#53382D>1.5</color> for me");
    // Mars's guardian at rank 1: the special row of rank 1, with its name for "Me".
    EXPECT_EQ(textOf(info(), "Popup/Skill/Adult/Skill"),
              "special passive Mars <color=#53382D>5</color> <color=#53382D>0</color>");
    UIManager::unload(Type::dmon_info);
    open("Sasquatch");
    EXPECT_EQ(textOf(info(), "Popup/Skill/Toddler/Skill"), "all health owned <color=#FBFAB5>3</color> for all");
}

TEST_F(DmonInfoPopupTest, EvolvingRebuildsThePopupAndOpensTheEvolutionPopupAbove) {
    open("Mars");
    ASSERT_TRUE(press(info(), "Popup/Buttons/btn_evolve"));
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "10");
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("dmon/EvolveDmon"), (server::Fields{{"dmon_type", "Mars"}}));
    ASSERT_TRUE(screenShown(Type::dmon_evolution));
    EXPECT_FALSE(screenShown(Type::dmon_info)) << "hidden under the evolution popup on its layer";
    // 12 fragments less the cost of 10. The text is read while the popup is hidden, which shows
    // that it is rebuilt before the evolution popup is closed.
    EXPECT_EQ(textOf(info(), "Popup/Icon/Fragment"), "2");
    EXPECT_EQ(activeRows(), "2");
    // The event name ends in the new phase, 2. Each comparison adds 0 or 1, so a promotion
    // reported twice fails as well as one not reported.
    int promoted = 0;
    for (const auto& e : platform::Analytics::events()) promoted += e.name == "dmon_promotion_2";
    EXPECT_EQ(promoted, 1);
    ASSERT_TRUE(press(screenView(Type::dmon_evolution), "Result/btn_ok"));
    EXPECT_TRUE(screenShown(Type::dmon_info));
    EXPECT_EQ(shownGrade(), 2);
}

TEST_F(DmonInfoPopupTest, SettingTheMainDmonReplacesTheButtonByTheLabel) {
    open("Thorn");
    ASSERT_TRUE(press(info(), "Popup/Buttons/btn_main"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("dmon/SetMainDmon"), (server::Fields{{"dmon_type", "Thorn"}}));
    EXPECT_EQ(PlayerDataSet::player->main_dmon, "Thorn");
    // The label has replaced the button without the popup being opened again, and the single entry
    // in raised shows that the change is announced once.
    EXPECT_EQ(shownButtons(), (Names{"btn_evolve", "MainLabel"}));
    EXPECT_EQ(raised, (Names{"main"}));
}

TEST_F(DmonInfoPopupTest, TheExchangeOpensTheShopWhoseTradeUpdatesTheFragmentsHere) {
    open("Gale");
    ASSERT_TRUE(press(info(), "Popup/Buttons/btn_exchange"));
    ASSERT_TRUE(screenShown(Type::dmon_dna_shop));
    auto* shop = screenView(Type::dmon_dna_shop);
    ASSERT_TRUE(press(shop, "Popup/List/Publi/btn_buy"));
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // Gale pays 80 of its 200 fragments. Both popups are open during the trade and each has to
    // show the new amount, so a refresh of the shop alone would fail here.
    EXPECT_EQ(textOf(info(), "Popup/Icon/Fragment"), "120");
    EXPECT_EQ(textOf(shop, "Popup/Dmon/Fragment"), "120");
}

TEST_F(DmonInfoPopupTest, CloseRaisesItsKeyTipOpensTheTooltipAndBackCloses) {
    open("Mars");
    ASSERT_TRUE(press(info(), "Popup/btn_tip"));
    EXPECT_TRUE(screenShown(Type::dmon_tooltip));
    UIManager::unload(Type::dmon_tooltip);
    ASSERT_TRUE(press(info(), "Popup/btn_close"));
    EXPECT_FALSE(screenShown(Type::dmon_info));
    EXPECT_EQ(raised, (Names{"close"}));
    open("Mars");
    UIManager::onPressBackButon();
    EXPECT_FALSE(screenShown(Type::dmon_info));
    EXPECT_EQ(raised, (Names{"close"})) << "the back key raises nothing";
}

// The jump takes the highest difficulty with a record of the dmon's easy stage; a dmon no easy floor names
// does nothing.
TEST_F(DmonInfoPopupTest, TheDungeonJumpOpensTheDungeonAtTheDmonsFloor) {
    // The jump fetches the dungeon page, and jumpFloor works from that page's stage records
    // further down, so this part has to run before the table of cases.
    open("Sasquatch");
    ASSERT_TRUE(press(info(), "Popup/Icon"));
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("dmon/DmonDungeonPage").size(), 1u);
    EXPECT_FALSE(screenShown(Type::dmon_info));
    ASSERT_TRUE(screenShown(Type::dmon_dungeon));
    // From the page's records: easy 1 to 4 and medium 1 are open.
    struct Case {
        const char* type;
        int difficulty;  // 0: none
        int stage;
    };
    // Sasquatch's easy stage is 1 and medium 1 has a record, so the jump goes to difficulty 2.
    // Mars's is 3, which only easy has reached, so it stays at 1. Nova is named by no easy floor
    // and yields an empty result.
    for (const Case c : {Case{"Sasquatch", 2, 1}, Case{"Mars", 1, 3}, Case{"Nova", 0, 0}}) {
        SCOPED_TRACE(c.type);
        const auto floor = DmonInfoPopup::jumpFloor(c.type);
        if (c.difficulty == 0) {
            EXPECT_FALSE(floor);
            continue;
        }
        ASSERT_TRUE(floor);
        EXPECT_EQ(floor->difficulty, c.difficulty);
        EXPECT_EQ(floor->stage, c.stage);
    }
    // The braces make an array with one record, stage 3 at difficulty 3. Mars then jumps to
    // difficulty 3 although no medium record of stage 3 was given, so a gap below the highest
    // record does not matter.
    DmonDataSet::setPlayerDmonStageList(json::array({{{"difficulty", 3}, {"stage", 3}}}));
    EXPECT_EQ(DmonInfoPopup::jumpFloor("Mars")->difficulty, 3);

    // While the dungeon is shown the icon does nothing.
    open("Mars");
    ASSERT_TRUE(press(info(), "Popup/Icon"));
    EXPECT_FALSE(screenShown(Type::yes_no_popup));
    // With the dungeon still shown the next press would do nothing for that reason alone, and the
    // case of the unnamed dmon would not be reached.
    UIManager::unload(Type::dmon_dungeon);

    platform::LogCapture log;
    auto stranger = std::make_shared<Dmon>("Nova");
    stranger->phase = 1;
    UIManager::load(Type::dmon_info, DmonInfoPopup::makeParam(stranger));
    ASSERT_TRUE(press(info(), "Popup/Icon"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::yes_no_popup));
    // The count is still the one request of the first jump, so no page is fetched for a dmon
    // without a floor.
    EXPECT_EQ(server.receivedFor("dmon/DmonDungeonPage").size(), 1u);
    EXPECT_TRUE(log.contains("no easy floor names\tNova"));
}

}  // namespace
}  // namespace game
