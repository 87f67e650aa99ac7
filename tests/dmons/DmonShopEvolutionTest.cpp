// The DNA shop and the evolution popup on their layouts: the exchange by taps against the local server, and
// the option line each new phase brings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "dmons/DmonDNAShopPopup.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonEvolutionPopup.h"
#include "guardians/data/GuardianDataSet.h"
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

// Opens the shop and the evolution popup directly, without going through the information popup.
// The shop tests go on through the cost popup to the server and then look at the traces of a
// trade: the fragment text, the number of fragment_changed raises in changed, and the toasts in
// alerts. The evolution tests make a Dmon with the wanted phase on the spot and hand it to the
// popup, so they need no exchange with the server to reach a phase.
class DmonShopEvolutionTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // Toasts are collected in alerts, so a refusal by the server can be compared as text.
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        ASSERT_NO_FATAL_FAILURE(testing_support::loadSampleDmonPlayer(server.server().dataDir()));
        Updater::addCallbackNoParam(Updater::CallbackKey::fragment_changed, this, "fragments", [this] { ++changed; });
        ASSERT_TRUE(settle());
    }
    // The callback captures this, so it has to be removed before the fixture goes away.
    void TearDown() override { Updater::removeCallbackNoParam(Updater::CallbackKey::fragment_changed, this, "fragments"); }

    static platform::GameObject* shop() { return screenView(Type::dmon_dna_shop); }
    static platform::GameObject* evolution() { return screenView(Type::dmon_evolution); }
    int changed = 0;
};

TEST_F(DmonShopEvolutionTest, TheShopShowsThePayerAndItsEggsAndAnExchangeEndsOnTheHatchResult) {
    const auto gale = DmonDataSet::getDmon("Gale");
    // Opened, closed and opened again before the tap: a button handler left over from the first
    // opening would send a second request, and the count of BuyDmonEggFragment below would be 2.
    UIManager::load(Type::dmon_dna_shop, DmonDNAShopPopup::makeParam(gale));
    UIManager::unload(Type::dmon_dna_shop);
    UIManager::load(Type::dmon_dna_shop, DmonDNAShopPopup::makeParam(gale));
    ASSERT_TRUE(screenShown(Type::dmon_dna_shop));
    EXPECT_EQ(textOf(shop(), "Popup/Dmon/Fragment"), "200");
    EXPECT_EQ(textOf(shop(), "Popup/Description"), "DMON_EXCHANGE_FRAGMENT_DESC");
    struct Row {
        const char* row;
        const char* name;
        const char* description;
    };
    // The number in the title and description codes runs 2, 3, 4 for Patch, Publi and Cheat. It
    // matches the egg id, as the tap on Patch has to send egg_id 2.
    for (const Row r : {Row{"Patch", "DEMONHATCHERY_TITLE_2", "DEMONHATCHERY_DESCRIPTION_2"},
                        Row{"Publi", "DEMONHATCHERY_TITLE_3", "DEMONHATCHERY_DESCRIPTION_3"},
                        Row{"Cheat", "DEMONHATCHERY_TITLE_4", "DEMONHATCHERY_DESCRIPTION_4"}}) {
        const std::string path = std::string("Popup/List/") + r.row;
        EXPECT_EQ(textOf(shop(), path + "/Name"), r.name);
        EXPECT_EQ(textOf(shop(), path + "/Description"), r.description);
        EXPECT_EQ(textOf(shop(), path + "/btn_buy/Text"), "BUY");
        EXPECT_EQ(textOf(shop(), path + "/btn_buy/Price"), "80");
    }

    // Opened twice, one tap still sends one exchange.
    ASSERT_TRUE(press(shop(), "Popup/List/Patch/btn_buy"));
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "80");
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.receivedFor("dmon/BuyDmonEggFragment").size(), 1u);
    // dmon_type is the dmon that pays, not the one that hatches: Gale gives 80 of its 200
    // fragments, leaving 120, and the egg yields Sasquatch.
    EXPECT_EQ(server.lastFields("dmon/BuyDmonEggFragment"), (server::Fields{{"dmon_type", "Gale"}, {"egg_id", "2"}}));
    EXPECT_EQ(textOf(shop(), "Popup/Dmon/Fragment"), "120");
    EXPECT_EQ(changed, 1);
    ASSERT_TRUE(screenShown(Type::dmon_hatch_result));
    EXPECT_TRUE(isShown(screenView(Type::dmon_hatch_result), "Popup/DNA")) << "Sasquatch, owned: a duplicate";
}

TEST_F(DmonShopEvolutionTest, ARefusedExchangeLeavesTheShopAsItWas) {
    // Goblet has 5 fragments against a price of 80. The shop still goes through the confirmation,
    // and the refusal arrives as a toast; the amount and the counter stay as they were and no
    // hatch result opens.
    UIManager::load(Type::dmon_dna_shop, DmonDNAShopPopup::makeParam(DmonDataSet::getDmon("Goblet")));
    ASSERT_TRUE(press(shop(), "Popup/List/Cheat/btn_buy"));
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(alerts, (Names{"SERVER_not_enough_fragment"}));
    EXPECT_EQ(textOf(shop(), "Popup/Dmon/Fragment"), "5");
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(screenShown(Type::dmon_hatch_result));
    ASSERT_TRUE(press(shop(), "dim"));
    EXPECT_FALSE(screenShown(Type::dmon_dna_shop));
}

// The new phase's option line: basic options with or without their increment, the special option for
// the guardian's current rank.
TEST_F(DmonShopEvolutionTest, TheEvolutionPopupShowsTheOptionTheNewPhaseBrought) {
    Locale::codeDict["PROMOTION_DESCRIPTION_4"] = "health {0} {1}";
    Locale::codeDict["PROMOTION_DESCRIPTION_5"] = "damage {0} {1}";
    Locale::codeDict["PROMOTION_DESCRIPTION_6"] = "own health {0} {1}";
    Locale::codeDict["DMON_INDIVI_DESCRIPTOIN_1"] = "special {0} {1} {2} {3}";
    // Here the entry brings its own leading space, because the evolution popup joins the parts
    // without one, unlike the information popup.
    Locale::codeDict["PROMOTION_APPLY_TARGET"] = " for {0}";
    Locale::codeDict["PROMOTION_TARGET_1"] = "me";
    Locale::codeDict["PROMOTION_CONDITION_7"] = "owned";
    Locale::codeDict["PROMOTION_CONDITION_3"] = "passive";
    Locale::codeDict["ALLY_NAME_1"] = "Sasq";
    Locale::codeDict["DMON_EVO_INFORMATION_DESCRIPTION"] = "{0} to {1}";
    const std::string owned = "<color=#55CE20>owned</color>";
    auto value = [](const char* v) { return std::string("<color=#FAD725>") + v + "</color>"; };
    struct Case {
        const char* type;
        int phase;
        std::string line;
    };
    // Phases 3 and 4 of Mars use the same option, and the line at 4 shows the full 1.5, not the
    // 0.5 gained. The special line has no " for me", because the guardian's name fills {1}
    // instead.
    const Case cases[] = {
        {"Mars", 2, "health " + owned + " " + value("1.5") + " for me"},
        {"Mars", 3, "damage " + owned + " " + value("1") + " for me"},
        {"Mars", 4, "damage " + owned + " " + value("1.5") + " for me"},
        // Sasquatch's guardian is at rank 2: the row of rank 2, with the guardian's name for "Me".
        {"Sasquatch", 5, "special <color=#55CE20>passive</color> Sasq " + value("15") + " " + value("5")},
        {"Gale", 6, "own health " + owned + " " + value("1") + " for me"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.phase));
        // A separate Dmon leaves the player's own record alone, so phases the sample player has
        // not reached can be shown, such as Mars at 2 to 4.
        auto d = std::make_shared<Dmon>(c.type);
        d->phase = c.phase;
        UIManager::load(Type::dmon_evolution, DmonEvolutionPopup::makeParam(d));
        ASSERT_TRUE(screenShown(Type::dmon_evolution));
        EXPECT_EQ(textOf(evolution(), "Result/NewOption"), c.line);
        // The popup is given only the new phase, so the earlier grade is one less: at phase 2 the
        // text is "DMON_GRADE_1 to DMON_GRADE_2".
        EXPECT_EQ(textOf(evolution(), "Result/Bonus"),
                  "DMON_GRADE_" + std::to_string(c.phase - 1) + " to DMON_GRADE_" + std::to_string(c.phase));
        // All seven icons are looked at, so one left over from the previous case fails too.
        for (int g = 1; g <= 7; ++g)
            EXPECT_EQ(isShown(evolution(), "Result/Grade/icon_grade_" + std::to_string(g)), g == c.phase) << g;
        auto* popup = testing_support::screenAs<DmonEvolutionPopup>(Type::dmon_evolution);
        ASSERT_TRUE(popup && popup->animator());
        EXPECT_EQ(popup->animator()->currentState, "EvolutionResultAni");
        UIManager::unload(Type::dmon_evolution);
    }
    EXPECT_EQ(textOf(evolution(), "Result/Title"), "DMON_EVO_SUCCESS");
    EXPECT_EQ(textOf(evolution(), "Result/btn_ok/Text"), "GUILD_RAID_OK");
}

TEST_F(DmonShopEvolutionTest, OnlyOkClosesTheEvolutionPopup) {
    auto d = std::make_shared<Dmon>("Mars");
    d->phase = 2;
    UIManager::load(Type::dmon_evolution, DmonEvolutionPopup::makeParam(d));
    // The back key has to leave this popup open, whereas the information popup closes on it.
    UIManager::onPressBackButon();
    EXPECT_TRUE(screenShown(Type::dmon_evolution));
    ASSERT_TRUE(press(evolution(), "Result/btn_ok"));
    EXPECT_FALSE(screenShown(Type::dmon_evolution));
}

}  // namespace
}  // namespace game
