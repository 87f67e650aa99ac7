// The welfare tab of the member's guild information popup over the local server: rows made once in table
// order, the five button states, level-up rights and the rebuild of the raised row only, the reset for the
// master with its cost question and diamond check, the listeners while shown and the language reload; the
// welfare information popup.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "guild/ForcefightInfoPopup.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildWelfarePanel.h"
#include "market/CashDataSet.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;
using Key = Updater::CallbackKey;

// The list's content lies below the welfare tab, so both paths must change together if the layout
// does.
constexpr const char* kWelfareTab = "PopUP/frame/DeptBuff";
constexpr const char* kWelfareContent = "PopUP/frame/DeptBuff/frame_refresh/frame_BuffSlot/ScrollView/Viewport/Content";

// The rate 0.02 is what the level-up caption shows as "+2%" for the next level. A max_level of 0
// makes a row that is topped from the start.
json welfareRow(int id, int initCost, int costInc, int maxLevel) {
    return {{"id", id},           {"init_cost", initCost}, {"cost_inc", costInc},        {"max_level", maxLevel},
            {"target", "None"},   {"effect_inc_rate", 0.02}, {"effect_inc_type", "Add"},  {"effect_type", "inc_dragon_gem"},
            {"icon", "skill_icon_welfare_attack"}};
}

// The guild id 5 is the same one that SetUp gives the current guild.
json welfareBuff(int id, int level) {
    return {{"guild_id", 5}, {"welfare_id", id}, {"level", level}};
}

// The panel is tested through the popup that holds it, with a small table instead of the server's
// files so that prices and states can be worked out by hand. Changing the data alone does not
// redraw an open panel: a test changes the data set, raises a key or reopens the popup, and then
// compares states(), which gives one string for each shown row.
class GuildWelfarePanelTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        // Each line is a key and its text parted by "||". Only the texts the tests compare are
        // given; a key without a text is shown as the key itself.
        Locale::localeDataProc(std::string(
            "GUILD_WELFARE_EFFECT_TITLE_21||Sword\nGUILD_WELFARE_EFFECT_TITLE_22||Shield\n"
            "GUILD_WELFARE_EFFECT_TITLE_23||Boots\nGUILD_WELFARE_EFFECT_TITLE_24||Ring\n"
            "GUILD_WELFARE_EFFECT_TITLE_25||Crown\nGUILD_WELFARE_EFFECT_DESC_21||Attack +{0}%\n"
            "DISPATCH_LV_ENG||Lv.{0}\nLEARNING||Learn\nLEVEL_UP||Level up\nGUARDIAN_FILTER_INIT||Reset\n"
            "GUILD_WELFARE_LEVELUP_ONLY_MASTER||officers only\nGUILD_WELFARE_RESET_ONLY_MASTER||master only\n"
            "GUILD_WELFARE_RESET_DESC||Reset all?\nNOT_ENOUGH_DIAMOND_2||no diamonds\n"
            "GUILD_WELFARE_INFO_TITLE||Welfare\nGUILD_WELFARE_INFO_DESC3||third\n"));
        // Prices at level L: init (L + 2) + inc L (L + 1) / 2.
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(
            json{{"guild_model_set",
                  {{"guild_welfare_model_list",
                    {welfareRow(21, 100, 0, 10), welfareRow(22, 50, 10, 3), welfareRow(23, 100, 0, 0),
                     welfareRow(24, 10, 0, 5), welfareRow(25, 100, 20, 10)}}}}})));
        ASSERT_TRUE(CashDataSet::initModel(platform::json::Value(
            json{{"cash_model_set", {{"cash_model_list", {{{"code", "GUILD_WELFARE_RESET"}, {"cost", 500}}}}}}})));
        // The pool of 200 equals the price of Sword and Crown exactly, which puts the first test
        // on the edge between can and cannot.
        GuildDataSet::updateGuildData(platform::json::Value(
            json{{"guild", {{"id", 5}, {"name", "Five"}, {"level", 2}, {"legion", "Magi"}, {"welfare_point", 200}}}}));
        // Grade 3 is the master, who may do everything here; grade 2 may raise a level but not
        // reset, and grade 1 may do neither.
        setGrade(3);
        // Only Shield and Ring are reported, so the other three rows must cope with having no
        // record.
        GuildDataSet::setGuildWelfareList(platform::json::Value(json{welfareBuff(22, 3), welfareBuff(24, 2)}));
        PlayerDataSet::player = std::make_shared<Player>();
        PlayerDataSet::player->cash = 1000;
        Updater::addCallbackNoParam(Key::resource_change_cash, this, "record", [this] { ++cashKeys; });
    }
    // The callback counts into this fixture, so it must not outlive it.
    void TearDown() override { Updater::removeCallbackNoParam(Key::resource_change_cash, this, "record"); }

    // This replaces the player's guild record and may be called with the popup open, since the
    // panel looks at the grade when a button is pressed.
    static void setGrade(int grade) {
        GuildDataSet::updatePlayerGuild(platform::json::Value(
            json{{"player_guild", {{"guild_id", 5}, {"player_id", 1001}, {"player_name", "Sample"}, {"grade", grade}}}}));
    }
    // Only the data changes. The rows and the pool text keep their old state until a key is raised
    // or the popup opens again.
    static void setPool(int pool) { GuildDataSet::curGuild->welfare_point = BigDouble(pool); }
    void open() {
        UIManager::load(Type::forcefight_info, ForcefightInfoPopup::makeParam(4));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::forcefight_info));
        // The parameter must have led to the welfare tab, as all the helpers below read from it.
        ASSERT_TRUE(isShown(view(), kWelfareTab));
    }
    void close() {
        UIManager::unload(Type::forcefight_info, false);
        ASSERT_TRUE(settle());
    }
    static platform::GameObject* view() { return screenView(Type::forcefight_info); }
    static std::vector<platform::GameObject*> shownRows() {
        std::vector<platform::GameObject*> out;
        auto content = platform::ui::findElement(view(), kWelfareContent);
        if (!content) return out;
        for (const auto& row : content->children())
            if (row->activeSelf()) out.push_back(row.get());
        return out;
    }
    // Shown by its own flag, also in a closed popup.
    static bool shownSelf(platform::GameObject* row, const char* path) {
        auto go = platform::ui::findElement(row, path);
        // The parents are not consulted, so a button in a closed popup still reports its last
        // state.
        return go && go->activeSelf();
    }
    // The shown button objects of a row, with their price and caption.
    static std::string stateOf(platform::GameObject* row) {
        const struct {
            const char* path;
            const char* name;
        } objs[] = {{"Btn/Dept_Research/on", "research"},
                    {"Btn/Dept_Research/disable", "cantResearch"},
                    {"Btn/LevelUP/on", "levelUp"},
                    {"Btn/LevelUP/disable", "cantLevelUp"},
                    {"Btn/LevelMAX", "max"}};
        std::string out;
        for (const auto& o : objs) {
            if (!shownSelf(row, o.path)) continue;
            // A row should show one button, so two at once are joined with "+" and break the
            // comparison instead of hiding one another.
            if (!out.empty()) out += "+";
            out += o.name;
            // The topped state has neither a price nor a caption to read; the others read "name
            // price caption", such as "research 200 Learn".
            if (std::string(o.name) != "max")
                out += " " + textOf(row, std::string(o.path) + "/price/Text") + " " +
                       textOf(row, std::string(o.path) + "/Text");
        }
        return out.empty() ? "none" : out;
    }
    // The paths repeat those of stateOf() and have to stay the same as there.
    static int shownButtons(platform::GameObject* row) {
        int n = 0;
        for (const char* path : {"Btn/Dept_Research/on", "Btn/Dept_Research/disable", "Btn/LevelUP/on",
                                 "Btn/LevelUP/disable", "Btn/LevelMAX"})
            n += shownSelf(row, path) ? 1 : 0;
        return n;
    }
    static V states() {
        V out;
        for (auto* r : shownRows()) out.push_back(textOf(r, "text_name") + ": " + stateOf(r));
        return out;
    }
    // The name is the one on screen, so after a language change a row must be looked up by its new
    // name.
    static platform::GameObject* rowNamed(const std::string& name) {
        for (auto* r : shownRows())
            if (textOf(r, "text_name") == name) return r;
        return nullptr;
    }
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }

    int cashKeys = 0;
};

// A price equal to the pool can be paid, and one gear less cannot. The test lowers the pool from
// 200 to 199 and then to 39 to cross the edge for the level 0 rows and for Ring.
TEST_F(GuildWelfarePanelTest, TheRowsStandInTableOrderOnceWithTheContentHeightAndTheirButtonStates) {
    open();
    EXPECT_EQ(textOf(view(), std::string(kWelfareTab) + "/frame_refresh/GearInfo/text"), "200");
    EXPECT_EQ(textOf(view(), std::string(kWelfareTab) + "/frame_refresh/btn_refresh/Text"), "Reset");
    // Sword: level 0, price 200 with a pool of 200; Shield at its top level 3; Boots topped at level 0;
    // Ring level 2 for 40; Crown level 0 for 200.
    EXPECT_EQ(states(), (V{"Sword: research 200 Learn", "Shield: max", "Boots: max",
                           "Ring: levelUp 40 Level up\n+2%", "Crown: research 200 Learn"}));
    EXPECT_EQ(textOf(rowNamed("Sword"), "text"), "Attack +0%");
    EXPECT_EQ(textOf(rowNamed("Ring"), "text_Level"), "Lv.2");
    // Sword has no record in the welfare list, and the row falls back to zero instead of failing.
    EXPECT_EQ(textOf(rowNamed("Sword"), "text_Level"), "Lv.0") << "a buff never reported is level 0";
    auto* content = platform::ui::getRect(view(), kWelfareContent);
    ASSERT_TRUE(content);
    // Five rows of 138 make 690.
    EXPECT_FLOAT_EQ(content->size().y, 690.0f) << "138 a row";
    auto list = platform::ui::findElement(view(), kWelfareContent);
    EXPECT_EQ(list->children().size(), 10u) << "the pool's ten copies, five of them rows";

    setPool(199);
    // This key rebuilds all the rows, so Sword and Crown change together.
    Updater::runCallback(Key::guild_welfare_refresh);
    EXPECT_EQ(states(), (V{"Sword: cantResearch 200 Learn", "Shield: max", "Boots: max",
                           "Ring: levelUp 40 Level up\n+2%", "Crown: cantResearch 200 Learn"}));
    // Ring costs 40, so 39 is one short and its button changes to the disabled one.
    setPool(39);
    Updater::runCallback(Key::guild_welfare_refresh);
    EXPECT_EQ(stateOf(rowNamed("Ring")), "cantLevelUp 40 Level up\n+2%");

    // Rows are made once: a table change adds none.
    close();
    // The new table has a single entry, yet the five rows from the first opening stay.
    ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(
        json{{"guild_model_set", {{"guild_welfare_model_list", {welfareRow(21, 100, 0, 10)}}}}})));
    open();
    EXPECT_EQ(shownRows().size(), 5u);
}

// Rights are checked at the press and not in the button state. A plain member is refused on the
// spot without a request, a deputy's request goes out, and a refusal by the server comes only
// after sending.
TEST_F(GuildWelfarePanelTest, AMemberMayNotRaiseADeputyRaisesAndOnlyThatRowIsRebuilt) {
    const char* kAction = "welfare/WelfareLevelup";
    setGrade(1);
    open();
    ASSERT_TRUE(press(rowNamed("Sword"), "Btn/Dept_Research/on"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), (V{"officers only"}));
    EXPECT_EQ(sent(kAction), 0u);

    // No rebuild is needed after the change of grade; the same button now works.
    setGrade(2);
    // The reply states the new pool and level outright, and the panel shows those figures: the
    // pool is 0 and Sword is at level 1.
    server.setReply(kAction, {{"welfare_levelup_response",
                               {{"guild", {{"id", 5}, {"name", "Five"}, {"welfare_point", 0}}},
                                {"guild_welfare", welfareBuff(21, 1)}}}});
    ASSERT_TRUE(press(rowNamed("Sword"), "Btn/Dept_Research/on"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent(kAction), 1u);
    EXPECT_EQ(server.lastFields(kAction), (server::Fields{{"welfare_id", "21"}}));
    EXPECT_EQ(textOf(view(), std::string(kWelfareTab) + "/frame_refresh/GearInfo/text"), "0")
        << "the replaced guild record moves the pool text";
    EXPECT_EQ(textOf(rowNamed("Sword"), "text_Level"), "Lv.1");
    // The next level costs 300 against an empty pool, so the raised row is at once unaffordable.
    EXPECT_EQ(stateOf(rowNamed("Sword")), "cantLevelUp 300 Level up\n+2%");
    EXPECT_EQ(stateOf(rowNamed("Crown")), "research 200 Learn") << "the other rows wait for the next rebuild";
    // Crown still offers 200 against an empty pool until this key rebuilds it.
    Updater::runCallback(Key::guild_welfare_refresh);
    EXPECT_EQ(stateOf(rowNamed("Crown")), "cantResearch 200 Learn");

    server.setStatus(kAction, 403, R"({"message":"no"})");
    // The empty pool would leave Ring with its disabled button, so the pool is filled and the rows
    // are rebuilt before the press.
    setPool(1000);
    Updater::runCallback(Key::guild_welfare_refresh);
    ASSERT_TRUE(press(rowNamed("Ring"), "Btn/LevelUP/on"));
    ASSERT_TRUE(settle());
    // The second request did go out, unlike the member's attempt, so it is the server's refusal
    // that keeps Ring at level 2.
    EXPECT_EQ(sent(kAction), 2u);
    EXPECT_EQ(textOf(rowNamed("Ring"), "text_Level"), "Lv.2") << "a refused level-up changes nothing";
}

// The checks come in a fixed order: the grade before the question, the diamonds only after yes.
// Each stage is stopped in turn before one reset goes through.
TEST_F(GuildWelfarePanelTest, TheResetIsTheMastersAskedWithItsPriceAndSentOnlyWithEnoughDiamonds) {
    const char* kAction = "welfare/WelfareReset";
    const std::string reset = std::string(kWelfareTab) + "/frame_refresh/btn_refresh";
    setGrade(2);
    open();
    ASSERT_TRUE(press(view(), reset));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), (V{"master only"}));
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));

    setGrade(3);
    // One diamond short of the price of 500: the question still opens with its cost, and the
    // refusal follows the yes.
    PlayerDataSet::player->cash = 499;
    ASSERT_TRUE(press(view(), reset));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/Text"), "Reset all?");
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "500");
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // The list keeps the earlier refusal, so both messages are expected.
    EXPECT_EQ(toasts(), (V{"master only", "no diamonds"}));
    EXPECT_EQ(sent(kAction), 0u);

    // Exactly the price is enough, as the successful reset below shows.
    PlayerDataSet::player->cash = 500;
    ASSERT_TRUE(press(view(), reset));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_no"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kAction), 0u) << "no sends nothing";

    // The empty welfare list stands for a full reset: rows that had a record before must drop to
    // level 0 and not keep their old level.
    server.setReply(kAction, {{"welfare_reset_response",
                               {{"guild", {{"id", 5}, {"name", "Five"}, {"welfare_point", 1500}}},
                                {"guild_welfare_list", json::array()},
                                {"player", {{"cash", 0}}}}}});
    ASSERT_TRUE(press(view(), reset));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kAction), 1u);
    EXPECT_EQ(PlayerDataSet::player->cash, 0);
    // At least one is asked for, so the test does not depend on how often the key is raised.
    EXPECT_GE(cashKeys, 1) << "resource_change_cash after the reset";
    EXPECT_EQ(textOf(view(), std::string(kWelfareTab) + "/frame_refresh/GearInfo/text"), "1.5K");
    // Shield leaves its top level and costs 50 * 2 = 100, and Ring falls back to 10 * 2 = 20.
    // Boots stays topped because its highest level is 0.
    EXPECT_EQ(states(), (V{"Sword: research 200 Learn", "Shield: research 100 Learn", "Boots: max",
                           "Ring: research 20 Learn", "Crown: research 200 Learn"}));
}

TEST_F(GuildWelfarePanelTest, APriceBelowZeroRefusesTheResetWithoutAQuestion) {
    // With the cash table cleared there is no price for the reset, and the lookup gives -1 instead
    // of a cost.
    CashDataSet::reset();
    ASSERT_EQ(GuildDataSet::resetGuildWelfareCost(), -1);
    open();
    ASSERT_TRUE(press(view(), std::string(kWelfareTab) + "/frame_refresh/btn_refresh"));
    ASSERT_TRUE(settle());
    // The master is stopped silently: no question, no message and no request.
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(sent("welfare/WelfareReset"), 0u);
}

// Both keys are raised against a closed popup first, to show that neither the rows nor the pool
// text react. Opening then brings them up to date without any key.
TEST_F(GuildWelfarePanelTest, TheTabListensOnlyWhileShownAndALanguageChangeLeavesOneButtonARow) {
    open();
    close();
    setPool(5);
    Updater::runCallback(Key::guild_welfare_refresh);
    Updater::runCallback(Key::resource_change_guild_gear);
    EXPECT_EQ(stateOf(rowNamed("Sword")), "research 200 Learn") << "a closed popup follows nothing";
    EXPECT_EQ(textOf(view(), std::string(kWelfareTab) + "/frame_refresh/GearInfo/text"), "200");
    open();
    // The pool of 5 set while the popup was closed is read at the opening, and 5 is below Sword's
    // 200.
    EXPECT_EQ(stateOf(rowNamed("Sword")), "cantResearch 200 Learn");

    // Only these two texts are replaced; the others stay loaded, so Ring keeps its "Level up"
    // caption.
    Locale::localeDataProc(std::string("LEARNING||Study\nGUILD_WELFARE_EFFECT_TITLE_21||Blade\n"));
    UIManager::reloadLocale();
    ASSERT_TRUE(settle());
    // Redrawing must hide the buttons that do not apply, or a row would end up with two.
    for (auto* row : shownRows()) EXPECT_EQ(shownButtons(row), 1) << textOf(row, "text_name");
    EXPECT_EQ(states(), (V{"Blade: cantResearch 200 Study", "Shield: max", "Boots: max",
                           "Ring: cantLevelUp 40 Level up\n+2%", "Crown: cantResearch 200 Study"}));
}

TEST_F(GuildWelfarePanelTest, TheInformationButtonOpensTheWelfareInformationWhichItsBackdropCloses) {
    open();
    ASSERT_TRUE(press(view(), std::string(kWelfareTab) + "/frame_refresh/GearInfo/icon_info"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::guild_welfare_info));
    auto* info = screenView(Type::guild_welfare_info);
    EXPECT_EQ(textOf(info, "Popup/grade/subject/Text"), "Welfare");
    EXPECT_EQ(textOf(info, "Popup/grade/content/3/text"), "third");
    // This text was not given in SetUp, so the popup shows its key.
    EXPECT_EQ(textOf(info, "Popup/grade/content/4/text"), "GUILD_WELFARE_INFO_DESC4");
    ASSERT_TRUE(press(info, "dim"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guild_welfare_info));
    // Only the information popup on top is closed; the guild popup below it stays open.
    EXPECT_TRUE(screenShown(Type::forcefight_info));
}

}  // namespace
}  // namespace game
