// The raid deck popup over the local server: the penalty box by floor, both lists under the floor's ban,
// the one party request of each opening, join, leave, the swap picker, party 2, a failed deploy and the
// filter and tab reset at each opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Form.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/widgets/BattleDeckSlot.h"
#include "player/PlayerDataSet.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidEditDeckPopup.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::textOf;
using V = std::vector<std::string>;

// These action names are the keys under which the local server records requests and holds forced
// replies, so they must match the names the popup sends, letter for letter.
constexpr const char* kRaidDeckChange = "guildboss/GuildbossChangeParty";
constexpr const char* kRaidDeckDeploy = "guildboss/GuildbossDeploy";
const std::string kRaidDeckInner = "PopUp/frame/frame_inner/";
const std::string kRaidDeckParty = "PopUp/frame/GuardiansParty/";

// Parsing runs with exceptions off, so a missing or broken file gives a discarded json value
// instead of a throw. The ASSERT_TRUE around each initModel call is where a bad table should
// surface.
json raidDeckData(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Loads the server's own guardian and raid tables plus the login reply's player and guardians, so
// the names, groups and floor rows expected in the tests come from those data files and change
// with them.
class RaidEditDeckPopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The data sets are static and outlive a single test, so what an earlier test left in them
        // is dropped before new data goes in.
        GuildbossDataSet::reset();
        // One "key||text" pair per line. The short texts stand in for the real ones, and {0} marks
        // where the popup's number goes: "physical {0}%" with 11 is expected as "physical 11%".
        Locale::localeDataProc(std::string(
            "GUILD_RAID_BAN_PATCH||no Patch\nGUILD_RAID_BAN_PUBLI||no Publi\nGUILD_RAID_BAN_CHEAT||no Cheat\nGUILD_RAID_IMMUNE_MAGIC||magic {0}%\n"
            "GUILD_RAID_IMMUNE_PHY||physical {0}%\nGUILD_RAID_BOSS_SKILL_DESCRIPT_1||ignores {0} hits\n"
            "GUILD_RAID_BOSS_SKILL_DESCRIPT_2||no defence cut\nGUILD_RAID_BOSS_SKILL_DESCRIPT_3||ranged 1\n"
            "GUILD_RAID_BOSS_SKILL_DESCRIPT_4||skills -{0}%\nGUILD_RAID_BOSS_SKILL_DESCRIPT_5||poison {0}%\n"
            "DIALOG_PARTY_NEED_OVER_ONE_ALLY||need one\nINVENTION_DUNGEON_ENTRY_LIMIT_GUARDIAN||banned here\n"
            "GUILD_RAID_DECK_TITLE||Raid deck\n"));
        const json login = raidDeckData("auth/Login.json");
        ASSERT_TRUE(GuardianDataSet::initModel(raidDeckData("model/tables/guardian.json")));
        ASSERT_TRUE(GuildbossDataSet::initModel(raidDeckData("model/tables/guildboss.json")));
        const json& game = login["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
        // Party 1 is set as current before SetPartyMember builds the member lists. Any later
        // change to the party flags needs that call again, followed by setInfo on an open popup.
        GuildbossDataSet::playerGuildBoss = Bean::makeBean<PlayerGuildboss>(json{{"current_party", 1}});
        GuildbossDataSet::SetPartyMember();
    }

    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. The test goes
    // on after a failed load, so callers check the pointer for null before using it.
    RaidEditDeckPopup* open(int floor) {
        UIManager::load(Type::guild_raid_deck, RaidEditDeckPopup::makeParam(floor));
        EXPECT_TRUE(settle());
        EXPECT_TRUE(screenShown(Type::guild_raid_deck));
        return screenAs<RaidEditDeckPopup>(Type::guild_raid_deck);
    }
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    void close() {
        UIManager::unload(Type::guild_raid_deck, false);
        ASSERT_TRUE(settle());
    }
    // Keeps the list's order, so comparing the result checks the sorting as well as the
    // membership.
    static V types(const std::vector<std::shared_ptr<Guardian>>& list) {
        V out;
        for (const auto& g : list) out.push_back(g->guardian_type);
        return out;
    }
    // The rows on screen: type, with "*" when locked.
    static V shownRows(RaidEditDeckPopup* deck) {
        V out;
        // Slots without a guardian and inactive ones are skipped. The result covers the slots the
        // scroll holds now, so the full length of a list is read from totalCount instead.
        for (auto* s : deck->scroll->getISlotList())
            if (auto* r = dynamic_cast<BattleDeckSlot*>(s); r && r->guardianInfo && r->gameObject()->activeSelf())
                out.push_back(r->guardianInfo->guardian_type +
                              (isShown(r->gameObject(), "Portrait/Lock") ? "*" : ""));
        return out;
    }
    // Gives null when no slot holds that guardian, for example when the ban left it out of the
    // list, so check the result before pressing the row.
    static BattleDeckSlot* row(RaidEditDeckPopup* deck, const std::string& type) {
        for (auto* s : deck->scroll->getISlotList())
            if (auto* r = dynamic_cast<BattleDeckSlot*>(s); r && r->guardianInfo && r->guardianInfo->guardian_type == type)
                return r;
        return nullptr;
    }
    // The count runs from the start of the test and is not reset between steps, so expectations
    // after a second opening or deploy include the earlier requests.
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
    // Reads the latest request only. An absent field and an empty one both come back as "", so
    // this cannot tell them apart.
    std::string field(const char* action, const char* name) const {
        return server::field(server.lastFields(action), name).value_or("");
    }
};

TEST_F(RaidEditDeckPopupTest, ThePenaltyBoxReadsTheFloorRow) {
    // Each row gives a floor and what the box must show for it. Passives are joined by line breaks
    // in one text, and a floor without passives expects an empty one.
    const struct {
        int floor;
        const char* banIcon;  // null: none shown
        const char* ban;
        const char* passives;
        const char* immuneIcon;
        const char* immune;
    } cases[] = {
        {1, "icon_publi", "no Publi", "ignores 3 hits\npoison 1%", "icon_ad", "physical 11%"},
        {2, "icon_cheat", "no Cheat", "no defence cut", "icon_ap", "magic 12%"},
        {3, "icon_patch", "no Patch", "ranged 1\nskills -20%", "icon_ad", "physical 13%"},
        {5, "icon_cheat", "no Cheat", "", "icon_ad", "physical 15%"},
        {60, "icon_cheat", "no Cheat", "", "icon_ap", "magic 30%"},  // above the table: floor 50
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floor);
        auto* deck = open(c.floor);
        ASSERT_NE(deck, nullptr);
        auto* v = deck->gameObject();
        // Compares shown with expected for each icon, so a leftover second icon fails as well as a
        // missing one. On floor 1 only icon_publi may be shown.
        for (const char* icon : {"icon_patch", "icon_publi", "icon_cheat"})
            EXPECT_EQ(isShown(v, kRaidDeckInner + "Ban/icon/GroupIcon/" + icon), c.banIcon && std::string(icon) == c.banIcon)
                << icon;
        EXPECT_EQ(textOf(v, kRaidDeckInner + "Ban/Text"), c.ban);
        EXPECT_EQ(textOf(v, kRaidDeckInner + "Text"), c.passives);
        // The cases pair icon_ad with physical and icon_ap with magic; the melee and ranged icons
        // must stay hidden on every floor listed.
        for (const char* icon : {"icon_ap", "icon_ad", "icon_melee", "icon_ranged"})
            EXPECT_EQ(isShown(v, kRaidDeckInner + "Immunity/icon/" + icon), std::string(icon) == c.immuneIcon) << icon;
        EXPECT_EQ(textOf(v, kRaidDeckInner + "Immunity/Text"), c.immune);
        EXPECT_EQ(textOf(v, "PopUp/frame/title/Text"), "Raid deck");
        // Unloaded before the next floor, so each case goes through a full opening with its own
        // floor parameter.
        close();
    }
}

TEST_F(RaidEditDeckPopupTest, TheBanLocksPartyMembersLastAndLeavesBannedGuardiansOutOfTheStandbyList) {
    auto* deck = open(3);  // bans Patch
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(sent(kRaidDeckChange), 1u) << "one party request at each opening";
    EXPECT_EQ(field(kRaidDeckChange, "party"), "1");
    EXPECT_TRUE(deck->isParty);
    // Sasquatch is the member the Patch ban hits: it stays in the party list but moves to the end,
    // and its row carries the lock.
    EXPECT_EQ(types(deck->partyList), (V{"Mars", "Fatality", "Sasquatch"}));
    EXPECT_EQ(shownRows(deck), (V{"Mars", "Fatality", "Sasquatch*"}));

    ASSERT_TRUE(clickToggle(deck->gameObject(), kRaidDeckParty + "Tab/Toggle_standby"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(deck->isParty);
    // Taken from totalCount because the slots on screen may be fewer than the list: 12 waiting
    // minus 4 banned leaves 8.
    EXPECT_EQ(deck->scroll->totalCount(), 8) << "12 waiting, the four Patch guardians left out";
    for (const auto& r : shownRows(deck)) {
        EXPECT_EQ(r.find('*'), std::string::npos) << r;
        for (const char* patch : {"Goblet", "Thorn", "Quill", "Warden"}) EXPECT_NE(r, patch);
    }
    // Goblet has no row on this tab, so addParty is called directly. The ban must be checked there
    // too: a toast appears and no deploy is sent.
    deck->addParty("Goblet");
    ASSERT_TRUE(settle());
    EXPECT_EQ(testing_support::toastTexts().back(), "banned here");
    EXPECT_EQ(sent(kRaidDeckDeploy), 0u);

    ASSERT_NE(row(deck, "Onyx"), nullptr);
    ASSERT_TRUE(testing_support::press(row(deck, "Onyx")->gameObject(), "ButtonArea"));
    ASSERT_TRUE(settle());
    // Compares the whole set of fields, so an extra one fails too. Joining a party with a free
    // place sends the leaving guardian as an empty string.
    EXPECT_EQ(server.lastFields(kRaidDeckDeploy),
              (server::Fields{{"join_guardian_type", "Onyx"}, {"exit_guardian_type", ""}, {"target_party", "1"}}));
    auto party = types(deck->partyList);
    ASSERT_EQ(party.size(), 4u) << "the lists follow the reply";
    EXPECT_EQ(party.back(), "Sasquatch") << "the banned member last";
    // Sorted only after the last place was checked, since sorting loses the order; where Onyx
    // lands among the unbanned members is left open.
    std::sort(party.begin(), party.end());
    EXPECT_EQ(party, (V{"Fatality", "Mars", "Onyx", "Sasquatch"}));
    EXPECT_FALSE(deck->isParty) << "refreshed in place on the standby tab";
    // Onyx moved from the waiting list to the party, so 8 becomes 7.
    EXPECT_EQ(deck->scroll->totalCount(), 7);
    EXPECT_EQ(sent(kRaidDeckChange), 1u) << "later fills send no party request";

    close();
    // The popup was closed on the standby tab, so finding the party tab here shows that the tab
    // choice does not carry over. The request count grows by one for this opening.
    open(3);
    EXPECT_EQ(sent(kRaidDeckChange), 2u);
    EXPECT_TRUE(screenAs<RaidEditDeckPopup>(Type::guild_raid_deck)->isParty) << "the party tab at each opening";
}

TEST_F(RaidEditDeckPopupTest, LeavingJoiningAFullPartyAndAFailedDeploy) {
    auto* deck = open(2);
    ASSERT_NE(deck, nullptr);
    server.setStatus(kRaidDeckDeploy, 500, "");
    // Floor 2 bans Cheat, so the same three members are now ordered with Mars last. The request
    // goes out and fails with 500, and Mars must still be in the list.
    deck->removeParty("Mars");
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kRaidDeckDeploy), 1u);
    EXPECT_EQ(types(deck->partyList), (V{"Fatality", "Sasquatch", "Mars"})) << "a failed deploy leaves the lists";
    // The forced 500 is lifted and the alert unloaded, so the next steps start from the deck with
    // a normally answering server.
    server.clearReply(kRaidDeckDeploy);
    UIManager::unload(Type::alert);

    // Clears the flags directly to leave Mars alone in party 1 without any request. The member
    // lists are rebuilt first and the popup filled from them afterwards.
    for (const char* t : {"Sasquatch", "Fatality"}) GuardianDataSet::getGuardian(t)->guildboss_party = false;
    GuildbossDataSet::SetPartyMember();
    deck->setInfo(false);
    ASSERT_EQ(deck->partyList.size(), 1u);
    // Toasts pile up over the test, so the count is taken first: one more afterwards proves that
    // this call raised the message.
    const size_t toasts = testing_support::toastTexts().size();
    deck->removeParty("Mars");
    ASSERT_TRUE(settle());
    EXPECT_EQ(testing_support::toastTexts().size(), toasts + 1);
    EXPECT_EQ(testing_support::toastTexts().back(), "need one");
    EXPECT_EQ(sent(kRaidDeckDeploy), 1u) << "the last member stays";

    const int room = GuardianDataSet::getPartyCount();
    int n = 0;
    // Puts guardians outside the Cheat group into the party until it is full. The flag is written
    // for every guardian, so those past the limit, and Mars, are taken out.
    for (const auto& g : GuardianDataSet::getGuardianList()) {
        g->guildboss_party = n < room && g->model() && g->model()->group != "Cheat";
        if (g->guildboss_party) ++n;
    }
    GuildbossDataSet::SetPartyMember();
    deck->setInfo(false);
    // Stops here if the login data has too few guardians to fill the party, because the swap
    // picker below depends on a full one.
    ASSERT_EQ(static_cast<int>(deck->partyList.size()), room);
    deck->addParty("Nova");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screenShown(Type::guardian_list)) << "a full party opens the swap picker";
    // Still the one failed deploy from the start: opening the picker only asks which member to
    // swap and sends nothing yet.
    EXPECT_EQ(sent(kRaidDeckDeploy), 1u);
    UIManager::unload(Type::guardian_list, false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kRaidDeckDeploy), 1u) << "closing the picker sends nothing";
}

TEST_F(RaidEditDeckPopupTest, PartyTwoIsChosenThroughTheServer) {
    auto* deck = open(2);
    ASSERT_NE(deck, nullptr);
    ASSERT_TRUE(clickToggle(deck->gameObject(), kRaidDeckParty + "Btn/Btn_Group/Group_2"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field(kRaidDeckChange, "party"), "2");
    // The current party is read after the reply has been handled, and the list shown is then party
    // 2's.
    EXPECT_EQ(GuildbossDataSet::playerGuildBoss->current_party, 2);
    EXPECT_EQ(types(deck->partyList), (V{"Fatality", "Goblet", "Pebble"}));
    deck->removeParty("Goblet");
    ASSERT_TRUE(settle());
    // The deploy must name the party chosen on the toggle; a target of 1 here would change the
    // wrong party.
    EXPECT_EQ(field(kRaidDeckDeploy, "target_party"), "2");
    EXPECT_EQ(types(deck->partyList), (V{"Fatality", "Pebble"}));
}

}  // namespace
}  // namespace game
