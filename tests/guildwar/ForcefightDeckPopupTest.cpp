// The guild war party popup over the local server: figures with their marks and grouping, the device's
// figures when the war information has no total, both counts, deploy below the limit, the swap picker at
// it (closed: nothing sent), the local server's own party of nine grown and swapped, the last guardian
// withdrawn, a refused deploy, the tab kept and the filter cleared across openings, and fresh figures when
// the invention deck closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Form.h"
#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianListUI.h"
#include "guardians/widgets/BattleDeckSlot.h"
#include "guild/GuildDataSet.h"
#include "guildwar/ForcefightDeckPopup.h"
#include "guildwar/WarDataSet.h"
#include "platform/Audio.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "stats/StatManager.h"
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
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;

constexpr const char* kDeckDeploy = "war/WarDeploy";
constexpr const char* kDeckWarInfo = "war/WarInfo";
const std::string kDeckDmg = "PopUp/frame/frame_inner/DmgInfo/";
const std::string kDeckTab = "PopUp/frame/GuardiansParty/Tab/";
// This order, three groups and then the total, is also the order of figureTexts() and of the four
// values marksOf takes.
const char* const kDeckRowNames[4] = {"Patch", "Publi", "Cheat", "Dmg"};

// Gives a discarded value, not an exception, when the file is missing or is not valid JSON.
json deckFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Runs the popup as the real screen, loaded and unloaded through UIManager. A test sets the owned
// guardians and the war figures, opens the popup, works it with toggles and row taps, and reads
// the texts back. The guardian data, the war information and the popup's kept tab outlive a single
// opening, and several tests build on that.
class ForcefightDeckPopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Locale::localeDataProc(std::string(
            "FORCEFIGHT_DECK||War party\nFORCEFIGHT_DECK_TOTAL||Total\nPARTY_TITLE||Party\nWAITING_TITLE||Standby\n"));
        SoundControl::init(nullptr);
        // The button clips are registered under their names so that sounds() can count how often
        // each one was played.
        for (const char* clip : {"btn_normal", "btn_menu"})
            ResourceManager::addTitleSound(clip, std::make_shared<platform::AudioClip>(platform::AudioClip{clip, 0.1}));
        login = deckFile("auth/Login.json");
        // The model table goes in before any test sets a list of owned guardians.
        ASSERT_TRUE(GuardianDataSet::initModel(deckFile("model/tables/guardian.json")));
        PlayerDataSet::setPlayer(login["login_data"]["game_data"]["player"]);
        // Default figures with a clear top group (200) and a total above zero, so the popup uses
        // them and does not work out its own.
        figures(100, 200, 50, 350);
    }

    // The login's 20 guardians, those named deployed and no other.
    void ownWithParty(const std::set<std::string>& deployed) {
        // Works on a copy. The login itself keeps its own party flags, which the test with the
        // local server's party needs.
        json list = login["login_data"]["game_data"]["guardian_data"]["guardian_list"];
        // Every entry gets the flag, true or false, so no guardian the login has deployed slips
        // in.
        for (auto& g : list) g["war_party"] = deployed.count(g["guardian_type"].get<std::string>()) > 0;
        GuardianDataSet::setGuardianList(list, false);
    }
    // The first n owned guardians of the login (15 are owned).
    std::set<std::string> firstOf(size_t n) const {
        // The set is sorted by name, so its first element is the alphabetically first of the
        // chosen guardians and not the first in the login's list. Asking for more than are owned
        // returns all owned ones.
        std::set<std::string> out;
        for (const auto& g : login["login_data"]["game_data"]["guardian_data"]["guardian_list"])
            if (out.size() < n && g.value("is_has_ally", false)) out.insert(g["guardian_type"].get<std::string>());
        return out;
    }
    // Replaces the whole war information. The total travels as none_atk, and a total of 0 makes
    // the popup compute all four figures itself.
    static void figures(int patch, int publi, int cheat, int total) {
        WarDataSet::warInfo = Bean::makeBean<WarInfo>(
            json{{"patch_atk", patch}, {"publi_atk", publi}, {"cheat_atk", cheat}, {"none_atk", total}});
    }
    // The deploy reply: the named guardians with their new flag, and the four figures.
    json deployReply(const std::vector<std::pair<std::string, bool>>& changed, const json& atk) const {
        // The reply lists just the guardians that changed, so the client has to merge them into
        // its own list and not replace it. A name the login does not know is left out without an
        // error.
        json allies = json::array();
        for (const auto& [type, on] : changed)
            for (auto g : login["login_data"]["game_data"]["guardian_data"]["guardian_list"])
                if (g["guardian_type"] == type) {
                    // g is a copy, so the login's entry keeps its flag.
                    g["war_party"] = on;
                    allies.push_back(g);
                }
        json payload = atk;
        payload["ally_list"] = allies;
        return {{"guardian_war_deploy_response", payload}};
    }

    // Uses EXPECT because gtest's ASSERT macros need a function returning void. Callers therefore
    // check the pointer themselves before using it.
    ForcefightDeckPopup* open() {
        UIManager::load(Type::forcefight_deck);
        EXPECT_TRUE(settle());
        EXPECT_TRUE(screenShown(Type::forcefight_deck));
        return screenAs<ForcefightDeckPopup>(Type::forcefight_deck);
    }
    // The view can still be read after this: the figures test looks at the title of a closed
    // popup.
    void close() {
        UIManager::unload(Type::forcefight_deck, false);
        ASSERT_TRUE(settle());
    }
    static platform::GameObject* view() { return screenView(Type::forcefight_deck); }
    // Leaves out slots without a guardian and inactive ones. The result is what is on display,
    // which may be less than totalCount(), so tests check the two separately.
    static V shownRows(ForcefightDeckPopup* deck) {
        V out;
        for (auto* s : deck->scroll->getISlotList())
            if (auto* r = dynamic_cast<BattleDeckSlot*>(s); r && r->guardianInfo && r->gameObject()->activeSelf())
                out.push_back(r->guardianInfo->guardian_type);
        return out;
    }
    // Null when the guardian is not among the active rows, for example because it is on the other
    // tab; tap() turns that into false.
    static BattleDeckSlot* row(ForcefightDeckPopup* deck, const std::string& type) {
        for (auto* s : deck->scroll->getISlotList())
            if (auto* r = dynamic_cast<BattleDeckSlot*>(s);
                r && r->guardianInfo && r->guardianInfo->guardian_type == type && r->gameObject()->activeSelf())
                return r;
        return nullptr;
    }
    bool tap(ForcefightDeckPopup* deck, const std::string& type) {
        auto* r = row(deck, type);
        if (!r) return false;
        const bool ok = testing_support::press(r->gameObject(), "ButtonArea");
        // settle() comes first in the condition so that a request already under way is finished
        // even if the press failed. The row may have been refilled by then and is not used again.
        return settle() && ok;
    }
    // Figure texts, then "*" for each marked row.
    static V figureTexts() {
        V out;
        for (const char* r : kDeckRowNames)
            out.push_back(textOf(view(), kDeckDmg + r + "/Text_dmg") + (isShown(view(), kDeckDmg + r + "/icon_check") ? "*" : ""));
        return out;
    }
    // The party tab reads deployed against limit and the standby tab the owned guardians left
    // over, so "(9/10)" and "(6)" together make the 15 owned.
    static V counts() {
        return {textOf(view(), kDeckTab + "Toggle_party/Text_amount"), textOf(view(), kDeckTab + "Toggle_standby/Text_amount")};
    }
    static size_t sounds(const char* clip) {
        size_t n = 0;
        for (const auto& e : platform::AudioRecorder::plays("EffectSound")) n += e.clip == clip ? 1 : 0;
        return n;
    }
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }

    json login;
};

TEST_F(ForcefightDeckPopupTest, FiguresAreGroupedAndTheTopGroupAndAnyTotalAreMarked) {
    ownWithParty(firstOf(3));
    // Each case gives the figures and the texts expected for them. With 10, 2000 and 30 the middle
    // group stands alone at the top, so the result is "2,000*", and the total above zero gives
    // "2,040*".
    const struct {
        int patch, publi, cheat, total;
        V shown;
    } cases[] = {
        {100, 100, 50, 250, {"100", "100", "50", "250*"}},              // a shared top marks no group
        {300, 100, 50, 450, {"300*", "100", "50", "450*"}},
        {10, 2000, 30, 2040, {"10", "2,000*", "30", "2,040*"}},
        {1, 2, 1234567, 1234570, {"1", "2", "1,234,567*", "1,234,570*"}},
        {0, 50, 50, 100, {"0", "50", "50", "100*"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        figures(c.patch, c.publi, c.cheat, c.total);
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(figureTexts(), c.shown);
        for (const char* r : kDeckRowNames) {
            const bool marked = isShown(view(), kDeckDmg + r + "/icon_check");
            // The colour goes with the check mark, and the row's label and its figure both have to
            // take it.
            const auto want = ZUtil::hexToColor(marked ? "FAD725" : "A88C71");
            for (const char* part : {"/Text", "/Text_dmg"}) {
                auto* t = platform::ui::getText(view(), kDeckDmg + r + part);
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->color, want) << r << part;
            }
        }
        // Closing after each case makes the next open() read the new figures.
        close();
    }
    EXPECT_EQ(textOf(view(), "PopUp/frame/title/Text"), "War party");
    EXPECT_EQ(textOf(view(), kDeckDmg + "Dmg/Text"), "Total");
    // A three-way tie and a total of 0 leave all four rows unmarked. The extra parentheses keep
    // the macro from splitting its arguments at the commas in the template list.
    EXPECT_EQ(ForcefightDeckPopup::marksOf({5, 5, 5, 0}), (std::array<bool, 4>{false, false, false, false}));
}

TEST_F(ForcefightDeckPopupTest, WithoutAWarTotalAllFourFiguresComeFromTheDevice) {
    // Guardians whose war attack is 613 each at level 12 with these weights.
    GuardianDataSet::guardian_dict.clear();
    auto formula = std::make_shared<WarFormulaModel>();
    formula->log = 10;
    formula->total_weight = 0.5f;
    formula->atk_speed_weight = 0.5f;
    formula->move_speed_weight = 0.25f;
    formula->atk_range_weight = 0.125f;
    formula->defense_weight = 0.0625f;
    formula->magic_resist_weight = 0.0625f;
    formula->critical_chance_weight = 0.5f;
    formula->evade_weight = 0.25f;
    formula->lvl_adj_standard_value = 2;
    formula->lvl_adj_standard_level = 10;
    GuildDataSet::war_formula_model = formula;
    PlayerDataSet::player->level = 12;
    // Registers both halves of a guardian, the model under its type and the owned entry that
    // refers to it by the same type, and only then has its stats updated.
    auto member = [](const std::string& type, const std::string& group, bool war) {
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = type;
        m->grade = 1;
        m->group = group;
        m->shot_obj = "0";
        m->attack = 100;
        m->critical_damage = 200;
        m->health = 1000;
        m->attack_speed = 1;
        m->move_speed = 100;
        m->attack_range = 200;
        m->defense = 10;
        m->magic_resist = 20;
        m->critical_rate = 5;
        m->evade = 4;
        m->setData();
        GuardianDataSet::guardian_model_dict[type] = m;
        auto g = std::make_shared<Guardian>();
        g->player_id = PlayerDataSet::player->id;
        g->guardian_type = type;
        g->grade = 1;
        g->rank = 1;
        g->is_has_ally = true;
        g->war_party = war;
        GuardianDataSet::guardian_dict[type] = g;
        StatManager::updateGuardian(g);
    };
    member("P1", "Patch", true);
    member("P2", "Patch", true);
    member("U1", "Publi", true);
    member("C1", "Cheat", false);
    StatManager::procAll();
    // The total of 0 is what switches to the device's own figures. The 900s would stand out in the
    // texts if a group were still taken from here.
    figures(900, 900, 900, 0);  // the group figures of the war information are not used either
    ASSERT_NE(open(), nullptr);
    // P1 and P2 give 2 x 613 = 1,226 and U1 gives 613. C1 is owned but not deployed, so Cheat
    // stays at 0, and the total is 3 x 613 = 1,839.
    EXPECT_EQ(figureTexts(), (V{"1,226*", "613", "0", "1,839*"}));
    EXPECT_EQ(counts(), (V{"(3/10)", "(1)"}));
}

TEST_F(ForcefightDeckPopupTest, BelowTheLimitATapDeploysAndTheLastWithdrawnLeavesAnEmptyParty) {
    // Nine deployed out of 15 owned leave one free place and six waiting.
    ownWithParty(firstOf(9));
    auto* deck = open();
    ASSERT_NE(deck, nullptr);
    // Tab 1 is the party and tab 2 the guardians standing by.
    EXPECT_EQ(deck->curTab, 1);
    EXPECT_EQ(counts(), (V{"(9/10)", "(6)"}));
    EXPECT_EQ(deck->scroll->totalCount(), 9);

    ASSERT_TRUE(clickToggle(view(), kDeckTab + "Toggle_standby"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(deck->curTab, 2);
    EXPECT_EQ(deck->scroll->totalCount(), 6);
    ASSERT_FALSE(shownRows(deck).empty());
    const std::string joining = shownRows(deck).front();
    ASSERT_FALSE(firstOf(9).count(joining));
    // These figures differ from the ones set up before, so the texts below prove that they were
    // taken from the deploy reply.
    server.setReply(kDeckDeploy, deployReply({{joining, true}}, {{"patch_atk", 150}, {"publi_atk", 200},
                                                                  {"cheat_atk", 50}, {"none_atk", 400}}));
    ASSERT_TRUE(tap(deck, joining));
    ASSERT_EQ(sent(kDeckDeploy), 1u);
    // Both fields are sent in every case; the one that does not apply is an empty text.
    EXPECT_EQ(server.lastFields(kDeckDeploy),
              (server::Fields{{"join_guardian_type", joining}, {"exit_guardian_type", ""}}));
    EXPECT_EQ(deck->curTab, 2) << "the tab stays";
    EXPECT_EQ(counts(), (V{"(10/10)", "(5)"}));
    const auto waiting = shownRows(deck);
    EXPECT_EQ(std::count(waiting.begin(), waiting.end(), joining), 0);
    EXPECT_EQ(deck->scroll->totalCount(), 5);
    EXPECT_EQ(figureTexts(), (V{"150", "200*", "50", "400*"}));

    // Down to one deployed guardian, then that one withdrawn.
    ownWithParty({"Mars"});
    ASSERT_TRUE(clickToggle(view(), kDeckTab + "Toggle_party"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownRows(deck), (V{"Mars"}));
    server.setReply(kDeckDeploy, deployReply({{"Mars", false}}, {{"patch_atk", 0}, {"publi_atk", 0},
                                                                  {"cheat_atk", 0}, {"none_atk", 0}}));
    // On the party tab a tap means withdrawal, so the guardian goes out as the leaving one and
    // nobody joins.
    ASSERT_TRUE(tap(deck, "Mars"));
    EXPECT_EQ(server.lastFields(kDeckDeploy), (server::Fields{{"join_guardian_type", ""}, {"exit_guardian_type", "Mars"}}));
    EXPECT_EQ(deck->curTab, 1);
    EXPECT_TRUE(shownRows(deck).empty());
    EXPECT_EQ(deck->scroll->totalCount(), 0);
    // An empty party still shows its count, and all 15 owned guardians are waiting.
    EXPECT_EQ(counts(), (V{"(0/10)", "(15)"}));
}

TEST_F(ForcefightDeckPopupTest, AtTheLimitATapAsksForTheGuardianToSwapOutEvenWhenTheListIsFiltered) {
    ownWithParty(firstOf(10));
    auto* deck = open();
    ASSERT_NE(deck, nullptr);
    ASSERT_TRUE(clickToggle(view(), kDeckTab + "Toggle_standby"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(deck->scroll->totalCount(), 5);

    // Only Patch guardians listed: the counts and the limit still cover every owned guardian.
    deck->selectedGroupList = std::vector<UnitGroup>{UnitGroup::Patch};
    // Applies the group chosen above, as closing the filter would; setting the field alone does
    // not refresh the rows.
    deck->completeGuardianFilter();
    const V patch = shownRows(deck);
    // Of the five waiting guardians only this one belongs to Patch.
    EXPECT_EQ(patch, (V{"Warden"}));
    EXPECT_EQ(counts(), (V{"(10/10)", "(5)"}));

    const std::string joining = patch.front();
    ASSERT_TRUE(tap(deck, joining));
    EXPECT_TRUE(screenShown(Type::guardian_list)) << "the picker of the war party";
    // The popup remembers who is to join while the picker is open, because the picker's answer
    // names just the one to leave.
    EXPECT_EQ(deck->paramGuardianType, joining);
    EXPECT_EQ(sent(kDeckDeploy), 0u);
    auto* picker = screenAs<GuardianListUI>(Type::guardian_list);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->listType, GuardianListUI::GuardianListType::forcefight_party);
    UIManager::unload(Type::guardian_list, false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kDeckDeploy), 0u) << "a closed picker changes nothing";
    EXPECT_EQ(counts(), (V{"(10/10)", "(5)"}));

    // The same tap has to work again after a picker was closed without a choice.
    ASSERT_TRUE(tap(deck, joining));
    ASSERT_TRUE(screenShown(Type::guardian_list));
    // The set is sorted, so this is the alphabetically first of the ten deployed guardians.
    const std::string leaving = *firstOf(10).begin();
    server.setReply(kDeckDeploy, deployReply({{joining, true}, {leaving, false}},
                                             {{"patch_atk", 10}, {"publi_atk", 10}, {"cheat_atk", 10}, {"none_atk", 30}}));
    // Calls the picker's selection callback directly in place of a tap on a slot. It closes the
    // picker and sends a single request naming both guardians.
    screenAs<GuardianListUI>(Type::guardian_list)->selectSlotCb(leaving);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guardian_list));
    EXPECT_EQ(server.lastFields(kDeckDeploy),
              (server::Fields{{"join_guardian_type", joining}, {"exit_guardian_type", leaving}}));
    // One in and one out leaves both counts as they were, so the changed flags and rows have to
    // prove the swap.
    EXPECT_EQ(counts(), (V{"(10/10)", "(5)"}));
    const V after = shownRows(deck);
    EXPECT_EQ(std::count(after.begin(), after.end(), joining), 0);
    EXPECT_EQ(GuardianDataSet::getGuardian(leaving)->war_party, false);
    EXPECT_EQ(figureTexts(), (V{"10", "10", "10", "30*"}));
}

TEST_F(ForcefightDeckPopupTest, TheLocalServersPartyGrowsFromNineToTenThenSwaps) {
    // The login's list goes in unaltered with its nine deployed guardians. No reply is stated in
    // this test, so the local server answers the deploys from its own party.
    GuardianDataSet::setGuardianList(login["login_data"]["game_data"]["guardian_data"]["guardian_list"], false);
    auto* deck = open();
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(counts(), (V{"(9/10)", "(6)"})) << "the login's nine";
    ASSERT_TRUE(clickToggle(view(), kDeckTab + "Toggle_standby"));
    ASSERT_TRUE(settle());
    // Taken before the first tap, since the standby list shrinks with it. The second name is still
    // waiting afterwards and can be used for the swap.
    const V waiting = shownRows(deck);
    ASSERT_GE(waiting.size(), 2u);
    ASSERT_TRUE(tap(deck, waiting[0]));
    EXPECT_EQ(counts(), (V{"(10/10)", "(5)"}));
    EXPECT_TRUE(GuardianDataSet::getGuardian(waiting[0])->war_party);

    ASSERT_TRUE(tap(deck, waiting[1]));
    ASSERT_TRUE(screenShown(Type::guardian_list));
    // Still the one request from the first tap: with the party full, the second tap only opened
    // the picker.
    EXPECT_EQ(sent(kDeckDeploy), 1u);
    screenAs<GuardianListUI>(Type::guardian_list)->selectSlotCb("Mars");
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields(kDeckDeploy),
              (server::Fields{{"join_guardian_type", waiting[1]}, {"exit_guardian_type", "Mars"}}));
    EXPECT_TRUE(GuardianDataSet::getGuardian(waiting[1])->war_party);
    EXPECT_FALSE(GuardianDataSet::getGuardian("Mars")->war_party);
    EXPECT_EQ(counts(), (V{"(10/10)", "(5)"}));
    const V after = shownRows(deck);
    EXPECT_NE(std::find(after.begin(), after.end(), "Mars"), after.end()) << "Mars waits now";
}

TEST_F(ForcefightDeckPopupTest, ARefusedDeployKeepsTheStateBeforeTheTap) {
    ownWithParty(firstOf(4));
    auto* deck = open();
    ASSERT_NE(deck, nullptr);
    const V before = shownRows(deck);
    ASSERT_EQ(before.size(), 4u);
    // The tap below would withdraw a deployed guardian. After the refusal the rows, counts,
    // figures and the guardian's flag all have to be as before.
    server.setStatus(kDeckDeploy, 403, "");
    ASSERT_TRUE(tap(deck, before.front()));
    EXPECT_EQ(sent(kDeckDeploy), 1u);
    EXPECT_EQ(shownRows(deck), before);
    EXPECT_EQ(counts(), (V{"(4/10)", "(11)"}));
    EXPECT_EQ(figureTexts(), (V{"100", "200*", "50", "350*"}));
    EXPECT_TRUE(GuardianDataSet::getGuardian(before.front())->war_party);
}

TEST_F(ForcefightDeckPopupTest, TheTabIsKeptTheFilterClearedAndTheShownTabIgnored) {
    ownWithParty(firstOf(5));
    auto* deck = open();
    ASSERT_NE(deck, nullptr);
    // Opening the popup selects a tab without playing the tab sound, so later counts start from
    // zero.
    EXPECT_EQ(sounds("btn_menu"), 0u);
    ASSERT_TRUE(clickToggle(view(), kDeckTab + "Toggle_standby"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sounds("btn_menu"), 1u);
    auto* label = platform::ui::getText(view(), kDeckTab + "Toggle_standby/Text_party");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color, ZUtil::hilightColor);
    EXPECT_EQ(
        testing_support::elementOf<platform::ui::Text>(view(), kDeckTab + "Toggle_party/Text_party").color,
        ZUtil::noselectColor);
    // Calls the handler directly with the tab already shown, and the unchanged sound count tells
    // that it returned early.
    deck->onClickStandbyTab(true);
    EXPECT_EQ(sounds("btn_menu"), 1u) << "the shown tab again does nothing";

    // A group together with a search text that matches nothing gives an empty list, so a filter
    // surviving the next opening could not go unnoticed.
    deck->selectedGroupList = std::vector<UnitGroup>{UnitGroup::Cheat};
    deck->selectedSearchStr = "zz";
    deck->completeGuardianFilter();
    EXPECT_TRUE(shownRows(deck).empty());
    close();

    deck = open();
    EXPECT_EQ(deck->curTab, 2);
    EXPECT_TRUE(testing_support::elementOf<platform::ui::Toggle>(view(), kDeckTab + "Toggle_standby").isOn());
    EXPECT_EQ(sounds("btn_menu"), 1u) << "no tab sound on reopening";
    // After reopening, the group list is present but empty. It is checked for presence first
    // because the next line dereferences it.
    ASSERT_TRUE(deck->selectedGroupList);
    EXPECT_TRUE(deck->selectedGroupList->empty());
    EXPECT_EQ(deck->selectedSearchStr, "");
    // All 10 waiting guardians (15 owned less 5 deployed) are back in the list.
    EXPECT_EQ(deck->scroll->totalCount(), 10);
}

TEST_F(ForcefightDeckPopupTest, TheInventionDeckClosingBringsFreshFiguresWhileShown) {
    ownWithParty(firstOf(2));
    ASSERT_NE(open(), nullptr);
    // None of these figures equals one from the set-up, so the texts can only match if the new
    // answer was shown.
    json info = {{"war_available", true}, {"patch_atk", 7}, {"publi_atk", 8}, {"cheat_atk", 9000}, {"none_atk", 9015}};
    server.setReply(kDeckWarInfo, {{"war_info_response", info}});
    // The event has the open popup request the war information once and redraw its figures from
    // the reply.
    Updater::runCallback(Updater::CallbackKey::unload_invention_deck_popup);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kDeckWarInfo), 1u);
    EXPECT_EQ(figureTexts(), (V{"7", "8", "9,000*", "9,015*"}));
    close();
    // The listener has to be gone after closing, or the same event would send a second request
    // here.
    Updater::runCallback(Updater::CallbackKey::unload_invention_deck_popup);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kDeckWarInfo), 1u) << "no listener while hidden";
}

// With no guardians at all the texts stay blank, unlike an empty party among owned guardians,
// which reads "(0/10)". The popup itself still has to open.
TEST_F(ForcefightDeckPopupTest, WithoutGuardiansNothingIsBuilt) {
    GuardianDataSet::guardian_dict.clear();
    auto* deck = open();
    ASSERT_NE(deck, nullptr);
    EXPECT_TRUE(shownRows(deck).empty());
    EXPECT_EQ(counts(), (V{"", ""}));
    EXPECT_EQ(textOf(view(), kDeckDmg + "Dmg/Text_dmg"), "");
}

}  // namespace
}  // namespace game
