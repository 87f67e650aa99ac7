// The aqua farm on its layout: the cards in order, the group filters, the search, the fragment switch, the
// count line, the refresh on closing the information popup, and a card's tap.
#include "dmons/DmonAquaFarmPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonSlot.h"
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

// Opens the farm popup on its real layout with the sample player and compares two views of it.
// listed() gives the popup's whole filtered list, while cards() reads the slots that are drawn,
// which may be just the start of that list. Tests act through the layout's buttons, toggles and
// search field, or change a stored record directly and then cause a refresh. The records belong to
// the static DmonDataSet, so such a change reaches the popup without a reload of the data.
class DmonAquaFarmTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        ASSERT_NO_FATAL_FAILURE(testing_support::loadSampleDmonPlayer(server.server().dataDir()));
        // Fixes the text of the count line, so that "{0}" filled with "6/7" can be compared
        // literally.
        Locale::codeDict["TOTAL_HAS_DMON_COUNT"] = "owned {0}";
        // The search test finds Gale by this name, which shares no text with its type.
        Locale::codeDict["DMON_NAME_7"] = "Blue Whirl";
        ASSERT_TRUE(settle());
    }
    // Fetched anew at each call, because some tests unload the farm and load it again.
    static platform::GameObject* farm() { return screenView(Type::dmon_aqua_farm); }
    static DmonAquaFarmPopup* ui() { return testing_support::screenAs<DmonAquaFarmPopup>(Type::dmon_aqua_farm); }
    static Names listed() {
        Names out;
        for (const auto& d : ui()->listedDmons()) out.push_back(d->dmon_type);
        return out;
    }
    // The first n of a list: the recycling list shows the first cards only.
    static Names head(const Names& list, size_t n) { return Names(list.begin(), list.begin() + std::min(n, list.size())); }
    // The cards on screen, in list order, as "type" or "type:fragments".
    static Names cards() {
        Names out;
        for (auto* s : ui()->list()->getISlotList()) {
            // Slots without a dmon or switched off are skipped, since the recycling list may hold
            // slots that show nothing.
            auto* card = dynamic_cast<DmonSlot*>(s);
            if (!card || !card->dmon || !card->gameObject()->activeSelf()) continue;
            std::string entry = card->dmon->dmon_type;
            // The fragments are added only while their label is visible, so one helper serves both
            // states of the switch.
            if (isShown(card->gameObject(), "Portrait/text_genome"))
                entry += ":" + textOf(card->gameObject(), "Portrait/text_genome");
            out.push_back(entry);
        }
        return out;
    }
};

TEST_F(DmonAquaFarmTest, EveryRecordIsListedByPhaseThenFragmentsWithTheOwnedCount) {
    DmonDataSet::getDmon("Goblet")->phase = 4;  // Goblet 4:5 and Quill 4:0: the larger count first
    UIManager::load(Type::dmon_aqua_farm);
    ASSERT_TRUE(screenShown(Type::dmon_aqua_farm));
    EXPECT_EQ(textOf(farm(), "PopUP/frame/Title"), "DEMONWORLD_FARM");
    EXPECT_EQ(textOf(farm(), "PopUP/frame/Search/Placeholder"), "SEARCH");
    // The phases run 6, 5, 4, 4, 3, 1, 0; Fatality is listed last although it is not owned.
    EXPECT_EQ(listed(), (Names{"Gale", "Sasquatch", "Goblet", "Quill", "Thorn", "Mars", "Fatality"}));
    // Needed before the next check: with no cards at all, an empty list would equal an empty head
    // and pass.
    EXPECT_GE(cards().size(), 5u);
    EXPECT_EQ(cards(), head(listed(), cards().size()));
    // Seven records are stored and Fatality at phase 0 does not count as owned.
    EXPECT_EQ(textOf(farm(), "PopUP/frame/Count"), "owned 6/7");
    // The button named off is the one visible while the switch is off, and pressing it turns the
    // switch on.
    EXPECT_TRUE(isShown(farm(), "PopUP/frame/Btn_genome_off"));
    EXPECT_FALSE(isShown(farm(), "PopUP/frame/Btn_genome"));
}

TEST_F(DmonAquaFarmTest, TheFragmentSwitchRebuildsTheCardsInPlace) {
    UIManager::load(Type::dmon_aqua_farm);
    ASSERT_TRUE(press(farm(), "PopUP/frame/Btn_genome_off"));
    EXPECT_TRUE(ui()->isFragmentOn);
    EXPECT_TRUE(isShown(farm(), "PopUP/frame/Btn_genome"));
    EXPECT_FALSE(isShown(farm(), "PopUP/frame/Btn_genome_off"));
    // The sample order with Goblet at its own 2:5, so it stands after Thorn at phase 3.
    const Names withFragments = {"Gale:200", "Sasquatch:0", "Quill:0", "Thorn:45", "Goblet:5", "Mars:12", "Fatality:60"};
    EXPECT_EQ(cards(), head(withFragments, cards().size()));
    ASSERT_TRUE(press(farm(), "PopUP/frame/Btn_genome"));
    EXPECT_FALSE(ui()->isFragmentOn);
    const Names plain = {"Gale", "Sasquatch", "Quill", "Thorn", "Goblet", "Mars", "Fatality"};
    EXPECT_EQ(cards(), head(plain, cards().size()));
}

TEST_F(DmonAquaFarmTest, AGroupFilterKeepsItsGroupAndCountsOnlyItsOwnedOfAllRecords) {
    UIManager::load(Type::dmon_aqua_farm);
    // count is the owned part of the listed group over all seven records. Publi lists two, but
    // Fatality is at phase 0, so it reads 1/7.
    struct Case {
        const char* toggle;
        Names listed;
        const char* count;
    };
    const Case cases[] = {
        {"Patch", {"Sasquatch", "Quill", "Thorn", "Goblet"}, "owned 4/7"},
        {"Publi", {"Gale", "Fatality"}, "owned 1/7"},
        {"Cheat", {"Mars"}, "owned 1/7"},
    };
    // Each toggle is clicked while the one before is still on, so the rows also show that a new
    // group replaces the old one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        ASSERT_TRUE(testing_support::clickToggle(farm(), std::string("PopUP/frame/Filter/") + c.toggle));
        EXPECT_EQ(listed(), c.listed);
        // The groups have four records at most and fit on the screen, so the cards must match the
        // whole list.
        EXPECT_EQ(cards(), c.listed);
        EXPECT_EQ(textOf(farm(), "PopUP/frame/Count"), c.count);
    }
    // Off again: all records.
    ASSERT_TRUE(testing_support::clickToggle(farm(), "PopUP/frame/Filter/Cheat"));
    EXPECT_EQ(listed().size(), 7u);
    // Reopening starts without a filter.
    ASSERT_TRUE(testing_support::clickToggle(farm(), "PopUP/frame/Filter/Publi"));
    UIManager::unload(Type::dmon_aqua_farm);
    UIManager::load(Type::dmon_aqua_farm);
    EXPECT_EQ(listed().size(), 7u);
}

TEST_F(DmonAquaFarmTest, TheSearchIgnoresCaseAndBlanksOverTypesNamesAndGuardians) {
    // Goblet is found by this guardian name, which does not contain its own type.
    Locale::codeDict["ALLY_NAME_4"] = "Little Rock";
    UIManager::load(Type::dmon_aqua_farm);
    struct Case {
        const char* text;
        Names listed;
    };
    // "t": in the types Sasquatch, Thorn, Goblet and Fatality, not in the keys of the missing names.
    for (const Case& c : {Case{"bLUE w HIRL", {"Gale"}}, Case{" sas ", {"Sasquatch"}}, Case{"LITTLE rock", {"Goblet"}},
                          Case{"t", {"Sasquatch", "Thorn", "Goblet", "Fatality"}}, Case{"nothing", {}},
                          Case{"", {"Gale", "Sasquatch", "Quill", "Thorn", "Goblet", "Mars", "Fatality"}}}) {
        SCOPED_TRACE(c.text);
        // Each text takes the place of the one before; the empty text in the last row brings all
        // records back.
        ASSERT_TRUE(testing_support::typeInto(farm(), "PopUP/frame/Search", c.text));
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(cards(), head(c.listed, cards().size()));
    }
    // The search text stays when the farm opens again.
    ASSERT_TRUE(testing_support::typeInto(farm(), "PopUP/frame/Search", "mars"));
    // Unlike the group filter, the search text outlives the popup, so the reopened farm is
    // filtered at once.
    UIManager::unload(Type::dmon_aqua_farm);
    UIManager::load(Type::dmon_aqua_farm);
    EXPECT_EQ(listed(), (Names{"Mars"}));
    EXPECT_EQ(textOf(farm(), "PopUP/frame/Count"), "owned 1/7");
}

TEST_F(DmonAquaFarmTest, ACardOpensTheInformationWhoseClosingRefreshesTheFarm) {
    UIManager::load(Type::dmon_aqua_farm);
    // Casts the first slot to reach its object; the assertion below stops the test if it is not a
    // dmon card.
    auto* card = dynamic_cast<DmonSlot*>(ui()->list()->getISlotList().front());
    ASSERT_TRUE(card);
    ASSERT_TRUE(press(card->gameObject(), "Portrait/ButtonArea"));
    ASSERT_TRUE(screenShown(Type::dmon_info));
    // Changed behind the open popup: the farm can show 7/7 only if closing the popup makes it
    // count again.
    DmonDataSet::getDmon("Fatality")->phase = 1;
    ASSERT_TRUE(press(screenView(Type::dmon_info), "Popup/btn_close"));
    EXPECT_EQ(textOf(farm(), "PopUP/frame/Count"), "owned 7/7");
    // The information popup's back key refreshes it too.
    DmonDataSet::getDmon("Mars")->phase = 0;
    // Loaded directly, not by a card's tap. Mars now at phase 0 must bring the count back from 7
    // to 6.
    UIManager::load(Type::dmon_info);
    UIManager::onPressBackButon();
    EXPECT_FALSE(screenShown(Type::dmon_info));
    EXPECT_EQ(textOf(farm(), "PopUP/frame/Count"), "owned 6/7");
}

}  // namespace
}  // namespace game
