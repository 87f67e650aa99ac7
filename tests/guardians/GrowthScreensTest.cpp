// The guardian growth screens on their real layouts against the local server's per-run player:
// promotion both ways and its result, transcendence, transforce and its undo, the transtone exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "core/net/CommUi.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianEffectModels.h"
#include "guardians/screens/GuardianDetailUI.h"
#include "guardians/ui/GuardianPromoteUI.h"
#include "GuardianScreensSupport.h"
#include "guardians/ui/GuardianTranSelectUI.h"
#include "guardians/ui/GuardianTransforceUI.h"
#include "guardians/ui/TranstoneChangeUI.h"
#include "platform/Analytics.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/ToastTestSlot.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Path from the promotion view down to its four ingredient slots. It ends in a slash, so a slot
// name such as FixedResource1 or SelectResource2 can be appended straight to it.
const std::string kGrowthScreensSlots = "GuardianPromote/Resource/ResourceFrame/ResourceGuardianList/";

// Shared fixture of the growth screens. SetUp loads the sample data and the texts, and the three
// fixtures derived from it add helpers for their own screens. Tests change the data sets through
// static members, mostly before they open a screen, so that the screen draws the changed values.
class GrowthScreensTest : public testing_support::ScreenTest {
protected:
    // The order matters: screens first, then the tables with their edits, then the texts, and a
    // settle at the end so that a test body starts with nothing pending. The lambda edits the JSON
    // before it becomes models, so the rows pass through the ordinary loading.
    void SetUp() override {
        // A fatal assertion inside a helper returns from that helper alone. The wrapper makes
        // SetUp stop as well, so the sample is not loaded onto screens that failed to open.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // The server's own tables and sample player, as the login brings them.
        guardian_screens::loadSample([](json& set) {
            // Mars at rank 1 asks for all four ingredients on the device (the server counts only the first).
            for (auto& r : set["guardian_model_set"]["promotion_model_list"])
                if (r["guardian_type"] == "Mars" && r["rank"] == 1) {
                    // Gives Mars a second fixed ingredient and two chosen ones. The count of the
                    // first ingredient is left as the table has it; the tests see it as the 5 in
                    // "12 / 5".
                    r["ingredient_two"] = "Fatality";
                    r["ingredient_two_count"] = 10;
                    r["ingredient_three_count"] = 5;
                    r["ingredient_four_count"] = 5;
                }
            // Onyx at rank 1 and Sasquatch at rank 2 ask for their own soul stones only.
            for (auto& r : set["guardian_model_set"]["promotion_model_list"])
                if ((r["guardian_type"] == "Onyx" && r["rank"] == 1) || (r["guardian_type"] == "Sasquatch" && r["rank"] == 2)) {
                    // With the second ingredient taken out and the other three counts at zero, the
                    // guardian's own soul stones are all the row demands. The Onyx and Sasquatch
                    // checks on the second fixed slot rest on this.
                    r["ingredient_two"] = "";
                    for (const char* count : {"ingredient_two_count", "ingredient_three_count", "ingredient_four_count"})
                        r[count] = 0;
                }
            // An odd step-0 transforce cost for grade 3.
            for (auto& r : set["guardian_model_set"]["transforce_model_list"])
                if (r["guardian_grade"] == 3 && r["transforce_grade"] == 0) {
                    // Both costs are odd so that the undo refund shows its rounding: half of 15 is
                    // drawn as 7 and half of 11 as 5. Even costs could not tell rounding down from
                    // rounding up.
                    r["soul_stone_cost"] = 15;
                    r["transtone_cost"] = 11;
                }
        });
        // Real templates replace the bare keys where a test must see the arguments. With these
        // three entries a promotion from rank 1 to rank 2 reads "Private to Corporal".
        Locale::codeDict["PROMOTION_INFORMATION_DESCRIPTION"] = "{0} to {1}";
        Locale::codeDict["PROMOTION_GRADE_1"] = "Private";
        Locale::codeDict["PROMOTION_GRADE_2"] = "Corporal";
        // Each text becomes its own key followed by the argument, so one comparison proves both
        // which key was used and what was put into it, as in "TRAN_SELECT_TRANSCEND_CURRENT +1". A
        // screen text that gains an argument needs its key in this list before a test can see the
        // value.
        for (const char* key : {"TRAN_SELECT_TRANSCEND_CURRENT", "TRAN_SELECT_TRANSCEND_BONUS",
                                "TRAN_SELECT_TRANSFORCE_CURRENT", "TRAN_SELECT_TRANSFORCE_BONUS",
                                "TRAN_SELECT_TRANSFORCE_SKILL_BONUS", "DIALOG_TRANSCEND_DESCRIPTION",
                                "TRANSFORCE_CURRENT", "ALLY_TRANSCEND_BONUS", "OBTAINED_BY_POST",
                                "PATCH_TRANSTONE_COUNT"})
            Locale::codeDict[key] = std::string(key) + " {0}";
        ASSERT_TRUE(settle());
    }
    // Looks the guardian up in the data set at each call. Writing through the result sets up the
    // state the screens read, and calling it again after a reply reads what the data set holds by
    // then, so tests don't keep the pointer across a request.
    static std::shared_ptr<Guardian> g(const std::string& t) { return GuardianDataSet::getGuardian(t); }
    // One entry per toast, its lines joined.
    static Names toasts() { return testing_support::toastTexts(); }
    // Blanks the text of the toast lines and leaves the toast slots in place. Toasts pile up
    // within a test, so without this a later comparison would also find the earlier ones.
    static void clearToasts() {
        for (auto* s : UIManager::toastMgr()->toast)
            for (auto* line : s->realText) line->text.clear();
    }
    // Turns the fields of the last request for this action into "name=value" strings in the order
    // sent. One comparison then covers names, values, order and the absence of extra fields.
    Names fields(const std::string& action) {
        Names out;
        for (const auto& [n, v] : server.lastFields(action)) out.push_back(n + "=" + v);
        return out;
    }
    // Keeps the analytics events whose name starts with "guardian_", in order, so that events from
    // the rest of the game don't disturb an exact comparison.
    static Names events() {
        Names out;
        for (const auto& e : platform::Attribution::events())
            if (e.name.starts_with("guardian_")) out.push_back(e.name);
        return out;
    }
    // Answers the open yes/no popup and waits for what follows, so a request sent by the answer
    // has been dealt with when this returns. The popup must be open already. A failed assertion
    // here ends this helper but not the calling test.
    void yes() {
        ASSERT_TRUE(screenShown(Type::yes_no_popup));
        ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
        ASSERT_TRUE(settle());
    }

    // ---- promotion
    static GuardianPromoteUI* promote() { return screenAs<GuardianPromoteUI>(Type::guardian_promote); }
    static platform::GameObject* promoteView() { return screenView(Type::guardian_promote); }
    // Loads the promotion screen directly, without the screens a player would pass. It may be
    // called while the screen is already open for another guardian; the opening then starts with
    // empty choices.
    void openPromote(const std::string& type) {
        UIManager::load(Type::guardian_promote, GuardianPromoteUI::makeParam(g(type)));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::guardian_promote));
    }
    // Returns the raw rich text of a slot, "held / needed", with the held number inside a colour
    // tag. The colour is part of what is tested: #FFFFFF when the holding covers the need, #F35967
    // when it falls short.
    static std::string slotCount(const char* slot) {
        return textOf(promoteView(), kGrowthScreensSlots + slot + "/SoulStone/Text");
    }

};

// Reads the drawn layout and not the screen's fields, so it covers the texts, the colours and
// which child objects are switched on. Mars and Sasquatch differ in grade and in whether their row
// names a second ingredient.
TEST_F(GrowthScreensTest, PromotionScreenShowsItsIngredientsCostsAndFrames) {
    openPromote("Mars");
    EXPECT_EQ(textOf(promoteView(), "GuardianPromote/frame_subject/Text"), "PROMOTION");
    EXPECT_EQ(textOf(promoteView(), kGrowthScreensSlots + "FixedResource1/Text"), "FIXED_PROMOTION_GUARDIAN");
    EXPECT_EQ(textOf(promoteView(), kGrowthScreensSlots + "SelectResource2/Text"),
              "SELECT_PROMOTION_GUARDIAN");
    // Mars holds 12 of 5, Fatality 25 of 10; nothing chosen yet.
    EXPECT_EQ(slotCount("FixedResource1"), "<color='#FFFFFF'>12</color> / 5");
    EXPECT_EQ(slotCount("FixedResource2"), "<color='#FFFFFF'>25</color> / 10");
    EXPECT_EQ(slotCount("SelectResource1"), "<color='#F35967'>0</color> / 5");
    // Tickets held over tickets needed. The sample player has 2 and a special promotion takes 1.
    EXPECT_EQ(textOf(promoteView(), "GuardianPromote/btn/btn_SpecialPromote/Resource/Text"), "2/1");
    // The price in dragon_gem. The refusal test below uses 99 and the success test exactly 100, so
    // both depend on this number.
    EXPECT_EQ(textOf(promoteView(), "GuardianPromote/btn/btn_NormalPromote/Resource/Text"), "100");
    // Grade 5: frame 5 on three slots, 4 on the second chosen one.
    EXPECT_TRUE(isShown(promoteView(), kGrowthScreensSlots + "FixedResource1/mask/frame/5"));
    EXPECT_FALSE(isShown(promoteView(), kGrowthScreensSlots + "FixedResource1/mask/frame/4"));
    EXPECT_TRUE(isShown(promoteView(), kGrowthScreensSlots + "SelectResource2/mask/background/4"));
    EXPECT_FALSE(isShown(promoteView(), kGrowthScreensSlots + "SelectResource2/mask/background/5"));
    EXPECT_TRUE(isShown(promoteView(), kGrowthScreensSlots + "FixedResource2/mask/Guardian"));
    // The portrait of a chosen slot stays hidden until a guardian is picked, while the fixed slots
    // above are filled from the row at once.
    EXPECT_FALSE(isShown(promoteView(), kGrowthScreensSlots + "SelectResource1/mask/Guardian"));
    // A grade 3 guardian: 4 on three slots, 3 on the last.
    openPromote("Sasquatch");
    // Both guardians fit one pattern: the second chosen slot has a frame one lower than the other
    // three. Mars has 5, 5, 5 and 4; Sasquatch has 4, 4, 4 and 3.
    EXPECT_TRUE(isShown(promoteView(), kGrowthScreensSlots + "SelectResource1/mask/frame/4"));
    EXPECT_TRUE(isShown(promoteView(), kGrowthScreensSlots + "SelectResource2/mask/frame/3"));
    EXPECT_FALSE(isShown(promoteView(), kGrowthScreensSlots + "SelectResource2/mask/frame/4"));
    EXPECT_FALSE(isShown(promoteView(), kGrowthScreensSlots + "FixedResource2/mask/Guardian"))
        << "the row names no second one";
}

// Calls the pick callbacks directly, as if a guardian had come back from the picker. A refused
// pick leaves the slot's info null, and that is how acceptance is told from refusal here.
TEST_F(GrowthScreensTest, ChosenIngredientsRefuseThePromotedGuardianAndPlacedOnes) {
    openPromote("Mars");
    auto* ui = promote();
    // Reduces a guardian list to its type names and keeps the order, so the comparisons below
    // check the order of the lists as well as their content.
    auto types = [](const GuardianPromoteUI::GuardianList& l) {
        Names out;
        for (const auto& x : l) out.push_back(x->guardian_type);
        return out;
    };
    // Mars appears once, although it is both the guardian being promoted and the first fixed
    // ingredient.
    EXPECT_EQ(types(ui->getUnableList()), (Names{"Mars", "Fatality"}));
    // Mars is the first fixed ingredient here; a guardian being promoted without being one is listed too.
    ui->guardianSelectCallback1("Mars");
    EXPECT_EQ(ui->selected1Info, nullptr);
    // Warden is neither promoted nor a fixed ingredient, so the pick is taken. The slot is redrawn
    // at once with its 45 soul stones against the 5 needed.
    ui->guardianSelectCallback1("Warden");
    EXPECT_EQ(slotCount("SelectResource1"), "<color='#FFFFFF'>45</color> / 5");
    EXPECT_TRUE(isShown(promoteView(), kGrowthScreensSlots + "SelectResource1/mask/Guardian"));
    ui->guardianSelectCallback2("Warden");  // placed in slot 1 already
    EXPECT_EQ(ui->selected2Info, nullptr);
    ui->guardianSelectCallback2("Nova");
    // The order is the slot order: first fixed, second fixed, first chosen, second chosen. The
    // request sends its four ingredient types in this same order.
    EXPECT_EQ(types(ui->getSelectedList()), (Names{"Mars", "Fatality", "Warden", "Nova"}));
    EXPECT_EQ(types(ui->getUnableList()), (Names{"Mars", "Fatality", "Warden", "Nova"}));

    openPromote("Onyx");  // its row asks for Onyx itself only
    // With one ingredient in the row, and that one being Onyx itself, the list shrinks to a single
    // entry with no blank for the second slot.
    EXPECT_EQ(types(promote()->getUnableList()), (Names{"Onyx"}));
    EXPECT_EQ(promote()->selected1Info, nullptr) << "a new opening starts empty";
    promote()->guardianSelectCallback1("Onyx");
    EXPECT_EQ(promote()->selected1Info, nullptr);
}

// Walks through a table in which each row has one kind of shortfall and enough of everything else,
// so the toast can be traced to that cause. Every case also checks that the refusal came before
// any request.
TEST_F(GrowthScreensTest, NormalPromotionRefusalsNameTheirShortfall) {
    // One refusal case. A null pick means that the slot is left empty; gems and novaStones are
    // written into the shared data before the screen opens.
    struct Case {
        const char* name;
        const char* pick1;
        const char* pick2;
        double gems;
        int novaStones;
        const char* toast;
    };
    // The needs are 5 Nova soul stones and 100 gems, so 4 and 99 are each exactly one short, and
    // 60 and 25000 are plainly enough. Missing picks and missing soul stones share one toast; a
    // lack of dragon_gem is announced under the honor token key.
    const Case cases[] = {
        {"nothing chosen", nullptr, nullptr, 25000, 60, "DIALOG_NO_SELECTED_REQUIRED_GUARDIAN"},
        {"second missing", "Warden", nullptr, 25000, 60, "DIALOG_NO_SELECTED_REQUIRED_GUARDIAN"},
        {"one soul stone short", "Warden", "Nova", 25000, 4, "DIALOG_NO_SELECTED_REQUIRED_GUARDIAN"},
        {"one gem short", "Warden", "Nova", 99, 60, "DIALOG_NOT_ENOUGH_HONOR_TOKEN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearToasts();
        // Both values are set in every round, because the data set lives on between cases and the
        // previous row would otherwise leak into this one.
        PlayerDataSet::player->dragon_gem = BigDouble(c.gems);
        g("Nova")->soul_stone = c.novaStones;
        openPromote("Mars");
        if (c.pick1) promote()->guardianSelectCallback1(c.pick1);
        if (c.pick2) promote()->guardianSelectCallback2(c.pick2);
        ASSERT_TRUE(press(promoteView(), "GuardianPromote/btn/btn_NormalPromote"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(toasts(), (Names{c.toast}));
        // The server's record runs through the whole loop, so an empty list here also covers the
        // cases before this one.
        EXPECT_TRUE(server.receivedFor("guardian/GuardianPromote").empty());
    }
}

// Together with the refusals above this fixes the limits: exactly 100 gems and exactly 5 soul
// stones are enough.
TEST_F(GrowthScreensTest, NormalPromotionAtExactGemsSendsTheFourAndShowsTheResult) {
    PlayerDataSet::player->dragon_gem = BigDouble(100.0);
    g("Nova")->soul_stone = 5;  // exactly the need
    openPromote("Mars");
    promote()->guardianSelectCallback1("Warden");
    promote()->guardianSelectCallback2("Nova");
    ASSERT_TRUE(press(promoteView(), "GuardianPromote/btn/btn_NormalPromote"));
    ASSERT_TRUE(settle());
    // A promote_type of 2 is the way paid with gems and ingredients; the ticket way sends 1. The
    // ingredients follow the slot order, the two fixed ones first.
    EXPECT_EQ(fields("guardian/GuardianPromote"),
              (Names{"guardian_type=Mars", "promote_type=2", "ingredient_one_type=Mars", "ingredient_two_type=Fatality",
                     "ingredient_three_type=Warden", "ingredient_four_type=Nova"}));
    EXPECT_EQ(g("Mars")->rank, 2);
    ASSERT_TRUE(screenShown(Type::guardian_promote_result));
    auto* result = screenView(Type::guardian_promote_result);
    EXPECT_EQ(textOf(result, "Result/Title/Text"), "PROMOTION_SUCCESS");
    EXPECT_EQ(textOf(result, "Result/Text"), "Private to Corporal");
    // The star shows the guardian's grade, which is 5 for Mars. It does not follow the rank, which
    // has just become 2.
    EXPECT_TRUE(isShown(result, "Result/icon_Star/5"));
    EXPECT_FALSE(isShown(result, "Result/icon_Star/6"));
    EXPECT_TRUE(isShown(result, "Result/GuardianStat/Stat_Before/Dmg/icon/phy"));  // Mars is physical
    EXPECT_FALSE(isShown(result, "Result/GuardianStat/Stat_Before/Dmg/icon/mag"));
    // Mars at level 7, reinforcement 1, transcendence 1: 240 x 1.05^7 x 1.1 x 1.05 = 390.05 attack and
    // 1100 x the same = 1787.72 health (the table's single precision). The party's two transforce
    // steps give 1.01 x 1.01 to both; rank 1's bonus 1.03 makes 409.82 and 1878.36; rank 2's bonus
    // 1.06 with its stage-start effect 1.05 on attack makes 442.85 and 1933.07.
    EXPECT_EQ(textOf(result, "Result/GuardianStat/Stat_Before/Dmg/Text"), "410");
    // Values of a thousand and more are shortened to two decimals with a K, so 1878.36 reads 1.88K
    // and 1933.07 reads 1.93K. Smaller ones are rounded to a whole number, as 409.82 to 410. The
    // Before and After halves of the layout name their text nodes differently.
    EXPECT_EQ(textOf(result, "Result/GuardianStat/Stat_Before/Life/Text"), "1.88K");
    EXPECT_EQ(textOf(result, "Result/GuardianStat/Stat_After/Text_Dmg"), "443");
    EXPECT_EQ(textOf(result, "Result/GuardianStat/Stat_After/Text_Life"), "1.93K");
    // The event name ends in the rank that was reached, not in the one left behind.
    EXPECT_EQ(events(), (Names{"guardian_promotion_2"}));
    // The back key does nothing here; OK closes the result and the promotion screen.
    UIManager::onPressBackButon();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screenShown(Type::guardian_promote_result));
    EXPECT_TRUE(screenShown(Type::guardian_promote));
    ASSERT_TRUE(press(result, "Result/btn_Confirm"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guardian_promote_result));
    EXPECT_FALSE(screenShown(Type::guardian_promote));
    EXPECT_TRUE(alerts.empty());
}

// Keeps the detail screen loaded while the promotion screen is opened and used, then reads the
// same view again without reloading it. The new text can therefore come only from a redraw set off
// by the promotion.
TEST_F(GrowthScreensTest, APromotionReplyRedrawsTheOpenDetailScreensRank) {
    PlayerDataSet::player->dragon_gem = BigDouble(100.0);
    g("Nova")->soul_stone = 5;
    UIManager::load(Type::guardian_detail, GuardianDetailUI::makeParam(g("Mars"), false));
    ASSERT_TRUE(settle());
    auto* detail = screenView(Type::guardian_detail);
    ASSERT_TRUE(detail);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix. What follows the bracket is left unchecked.
    EXPECT_EQ(textOf(detail, "PopUp/LevelRank/Text_Rank").rfind("Private(", 0), 0u);
    openPromote("Mars");
    promote()->guardianSelectCallback1("Warden");
    promote()->guardianSelectCallback2("Nova");
    ASSERT_TRUE(press(promoteView(), "GuardianPromote/btn/btn_NormalPromote"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(g("Mars")->rank, 2);
    EXPECT_EQ(textOf(detail, "PopUp/LevelRank/Text_Rank").rfind("Corporal(", 0), 0u);
}

// Covers the order of the ticket way: the question comes first, the ticket count is checked after
// yes, and the request goes out last.
TEST_F(GrowthScreensTest, SpecialPromotionAsksThenPaysTicketsWithoutIngredients) {
    openPromote("Mars");
    promote()->guardianSelectCallback1("Warden");  // ignored by the ticket way
    // Too few tickets: the toast after yes, nothing sent.
    PlayerDataSet::player->promotion_ticket = 0;
    ASSERT_TRUE(press(promoteView(), "GuardianPromote/btn/btn_SpecialPromote"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "DIALOG_PROMOTION_DESCRIPTION");
    yes();
    EXPECT_EQ(toasts(), (Names{"DIALOG_NOT_ENOUGH_PROMOTION_TICKET"}));
    EXPECT_TRUE(server.receivedFor("guardian/GuardianPromote").empty());

    // The local count is deliberately different from the 2 held by the server. Ending at 1 and not
    // at 0 shows that the count in the reply replaces the local one and that the client does not
    // subtract by itself.
    PlayerDataSet::player->promotion_ticket = 1;
    ASSERT_TRUE(press(promoteView(), "GuardianPromote/btn/btn_SpecialPromote"));
    ASSERT_TRUE(settle());
    yes();
    // The four ingredient fields are still sent, but empty, even though Warden was picked before.
    EXPECT_EQ(fields("guardian/GuardianPromote"),
              (Names{"guardian_type=Mars", "promote_type=1", "ingredient_one_type=", "ingredient_two_type=",
                     "ingredient_three_type=", "ingredient_four_type="}));
    EXPECT_EQ(g("Mars")->rank, 2);
    EXPECT_EQ(PlayerDataSet::player->promotion_ticket, 1) << "the server's count: 2 less 1";
    EXPECT_TRUE(screenShown(Type::guardian_promote_result));
}

// Nothing may change ahead of the reply: with the server answering 500, the rank, the ticket text
// and the open screen must all be as before. The single recorded request also shows that the
// failure is not retried.
TEST_F(GrowthScreensTest, FailedPromotionLeavesTheScreenAsItWas) {
    server.setStatus("guardian/GuardianPromote", 500);
    openPromote("Mars");
    ASSERT_TRUE(press(promoteView(), "GuardianPromote/btn/btn_SpecialPromote"));
    ASSERT_TRUE(settle());
    yes();
    EXPECT_EQ(server.receivedFor("guardian/GuardianPromote").size(), 1u);
    EXPECT_EQ(g("Mars")->rank, 1);
    EXPECT_FALSE(screenShown(Type::guardian_promote_result));
    EXPECT_TRUE(screenShown(Type::guardian_promote));
    EXPECT_EQ(textOf(promoteView(), "GuardianPromote/btn/btn_SpecialPromote/Resource/Text"), "2/1");
}

TEST_F(GrowthScreensTest, MissingPromotionRowRefusesWithThePromotionToast) {
    // The rows are keyed by guardian type and then by rank. Mars is at rank 1, so this takes away
    // exactly the row the screen is about to ask for.
    GuardianDataSet::promotion_model_dict["Mars"].erase(1);
    // Created before the screen opens, so that it captures lines logged while opening as well as
    // those from the presses.
    platform::LogCapture log;
    openPromote("Mars");
    // Without a row both numbers fall back to zero, and 0 of 0 counts as covered, hence the white
    // colour.
    EXPECT_EQ(slotCount("FixedResource1"), "<color='#FFFFFF'>0</color> / 0");
    // Pressing a slot is refused here just like the promote button. The two presses give the same
    // toast, which is why it is expected twice below.
    ASSERT_TRUE(press(promoteView(), kGrowthScreensSlots + "SelectResource1/mask"));
    ASSERT_TRUE(press(promoteView(), "GuardianPromote/btn/btn_NormalPromote"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), (Names{"DIALOG_NO_SELECTED_REQUIRED_GUARDIAN", "DIALOG_NO_SELECTED_REQUIRED_GUARDIAN"}));
    EXPECT_TRUE(server.receivedFor("guardian/GuardianPromote").empty());
    EXPECT_TRUE(log.contains("no promotion row for\tMars\trank\t1"));
}

TEST_F(GrowthScreensTest, PromotionCloseButtonAndBackKeyCloseTheScreen) {
    // The screen is opened twice because the close button and the back key are separate ways out,
    // and each needs an open screen to work on.
    openPromote("Mars");
    ASSERT_TRUE(press(promoteView(), "GuardianPromote/close_icon"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guardian_promote));
    openPromote("Mars");
    UIManager::onPressBackButon();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guardian_promote));
}

// ---- transcendence

class TranscendTest : public GrowthScreensTest {
protected:
    static platform::GameObject* view() { return screenView(Type::guardian_transelect); }
    // Opens the choice popup from which both transcendence and transforce start. Calling it again
    // reloads the popup, which the tests use after changing the guardian or the tables.
    void openChoice(const std::string& type) {
        UIManager::load(Type::guardian_transelect, GuardianTranSelectUI::makeParam(g(type)));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::guardian_transelect));
    }
    // Replaces the transcendence row (grade, step) with its cost changed.
    static void setCost(int grade, int step, int cost) {
        // Copies the row and puts the copy into the dictionary, so anyone still holding the old
        // row keeps its old cost. The row must already exist, since the lookup result is
        // dereferenced unchecked.
        auto r = std::make_shared<TranscendenceModel>(*GuardianDataSet::GetTranscendenceModel(grade, step));
        r->soul_stone_cost = cost;
        GuardianDataSet::transcendence_model_dict[grade][step] = r;
    }
};

TEST_F(TranscendTest, ChoicePopupShowsTranstonesStepsAndTheMaximumMark) {
    openChoice("Sasquatch");  // grade 3, transcendence 1, transforce 1
    // The sample player's three transtone counts: 3 Patch, 4 Publi and 5 Cheat. The transforce and
    // exchange tests further down calculate with the same numbers.
    EXPECT_EQ(textOf(view(), "PopUp/frame/ResourceBar_Grid/Patch/Text"), "3");
    EXPECT_EQ(textOf(view(), "PopUp/frame/ResourceBar_Grid/Publi/Text"), "4");
    EXPECT_EQ(textOf(view(), "PopUp/frame/ResourceBar_Grid/Cheat/Text"), "5");
    EXPECT_EQ(textOf(view(), "PopUp/frame/Awakening/Grid/text1"), "TRAN_SELECT_TRANSCEND_CURRENT +1");
    EXPECT_EQ(textOf(view(), "PopUp/frame/Awakening/Grid/text2"), "TRAN_SELECT_TRANSCEND_BONUS +5%");
    EXPECT_EQ(textOf(view(), "PopUp/frame/Enhance/Grid/text1"), "TRAN_SELECT_TRANSFORCE_CURRENT +1");
    EXPECT_EQ(textOf(view(), "PopUp/frame/Enhance/Grid/text2"), "TRAN_SELECT_TRANSFORCE_BONUS +1%");
    EXPECT_EQ(textOf(view(), "PopUp/frame/Enhance/Grid/text3"), "TRAN_SELECT_TRANSFORCE_SKILL_BONUS +1");
    // The button and the maximum mark exclude each other, so both are checked in each state.
    EXPECT_TRUE(isShown(view(), "PopUp/frame/Btn_awakening"));
    EXPECT_FALSE(isShown(view(), "PopUp/frame/Btn_awakening_max"));
    // The last row: the maximum mark in place of the button.
    g("Sasquatch")->transcendence = 3;
    openChoice("Sasquatch");
    EXPECT_FALSE(isShown(view(), "PopUp/frame/Btn_awakening"));
    EXPECT_TRUE(isShown(view(), "PopUp/frame/Btn_awakening_max"));
    // A missing current row shows the mark too; a missing transforce row shows no bonus.
    GuardianDataSet::transcendence_model_dict[3].erase(0);
    // Onyx reads the grade 3, step 0 rows, so with both of them gone it meets the two missing-row
    // cases in one opening.
    GuardianDataSet::transforce_model_dict[3].erase(0);
    openChoice("Onyx");
    EXPECT_TRUE(isShown(view(), "PopUp/frame/Btn_awakening_max"));
    EXPECT_FALSE(isShown(view(), "PopUp/frame/Btn_awakening"));
    EXPECT_EQ(textOf(view(), "PopUp/frame/Enhance/Grid/text2"), "TRAN_SELECT_TRANSFORCE_BONUS +0%");
}

// Tests both sides of the limit: 10000 is refused with a toast before the cost popup appears,
// while 9999 still gets through to it.
TEST_F(TranscendTest, CostLimitRefusesAboveNineThousandNineHundredNinetyNine) {
    setCost(4, 0, 10000);
    openChoice("Nova");
    ASSERT_TRUE(press(view(), "PopUp/frame/Btn_awakening"));
    EXPECT_EQ(toasts(), (Names{"DIALOG_FAIL_TRANSCEND_DESCRIPTION"}));
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));
    // The popup is left open while the row is replaced. The press that follows sees the new cost,
    // so the cost is read at the press and not kept from the opening.
    setCost(4, 0, 9999);
    ASSERT_TRUE(press(view(), "PopUp/frame/Btn_awakening"));
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    // The next step's bonus, this step's cost.
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/Text"), "DIALOG_TRANSCEND_DESCRIPTION 5");
    // The amount is drawn without a thousands separator here, unlike the costs on the transforce
    // screen, which read "999,999".
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "9999");
}

// Follows one transcendence from the choice popup through the cost question to the result, then
// checks that OK removes the choice popup as well as the result.
TEST_F(TranscendTest, TranscendenceShowsItsResultAndOkLeavesNothingOnTheLayer) {
    openChoice("Nova");  // grade 4, step 0, 60 soul stones
    ASSERT_TRUE(press(view(), "PopUp/frame/Btn_awakening"));
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // The type is all that is sent; neither the step nor the cost of 60 goes with it.
    EXPECT_EQ(fields("guardian/GuardianTranscend"), (Names{"guardian_type=Nova"}));
    EXPECT_EQ(g("Nova")->transcendence, 1);
    ASSERT_TRUE(screenShown(Type::guardian_transcend_result));
    auto* result = screenView(Type::guardian_transcend_result);
    EXPECT_EQ(textOf(result, "Result/Guardian_Name/Text_Awakening"), "+1");
    EXPECT_TRUE(isShown(result, "Result/Star/icon_grade_4"));
    EXPECT_FALSE(isShown(result, "Result/Star/icon_grade_5"));
    EXPECT_TRUE(isShown(result, "Result/GuardianStat/Stat/Stat_Before/Dmg/icon/mag"));  // Nova is "A"
    EXPECT_FALSE(isShown(result, "Result/GuardianStat/Stat/Stat_Before/Dmg/icon/phy"));
    EXPECT_NE(textOf(result, "Result/GuardianStat/Stat/Stat_After/Text_Dmg"), "0");
    EXPECT_EQ(events(), (Names{"guardian_transcend"}));
    // While the result is open, the choice popup waits hidden on the same layer. This is the state
    // that makes the two null checks after OK meaningful: closing the result alone would bring the
    // popup back.
    EXPECT_EQ(UIManager::hiddenOn(UILayer::popup2)->type, Type::guardian_transelect);
    ASSERT_TRUE(press(result, "Result/btn_Confirm"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(UIManager::openedOn(UILayer::popup2), nullptr);
    EXPECT_EQ(UIManager::hiddenOn(UILayer::popup2), nullptr);
    EXPECT_FALSE(screenShown(Type::guardian_transelect));
}

// With a failed reply the step stays at 0, the text still reads +0 and the choice popup is still
// open. The one recorded request shows that there was no retry.
TEST_F(TranscendTest, FailedTranscendenceLeavesThePopupAsItWas) {
    server.setStatus("guardian/GuardianTranscend", 500);
    openChoice("Nova");
    ASSERT_TRUE(press(view(), "PopUp/frame/Btn_awakening"));
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("guardian/GuardianTranscend").size(), 1u);
    EXPECT_EQ(g("Nova")->transcendence, 0);
    EXPECT_FALSE(screenShown(Type::guardian_transcend_result));
    EXPECT_TRUE(screenShown(Type::guardian_transelect));
    EXPECT_EQ(textOf(view(), "PopUp/frame/Awakening/Grid/text1"), "TRAN_SELECT_TRANSCEND_CURRENT +0");
}

TEST_F(TranscendTest, HelpPopupAndBackdropsClose) {
    openChoice("Nova");
    ASSERT_TRUE(press(view(), "PopUp/frame/info"));
    ASSERT_TRUE(screenShown(Type::transelect_guide));
    // The node names of this popup are spelled "PopUP/Frame", with other capitals than the choice
    // popup's "PopUp/frame". Paths must match the layout exactly.
    EXPECT_EQ(textOf(screenView(Type::transelect_guide), "PopUP/Frame/Text_6/Text"), "TRANSFORCE_UNDO_DESCRIPTION_2");
    // Pressing a backdrop closes the popup it belongs to and no more: first the help, with the
    // choice popup still shown behind it, then the choice popup itself.
    ASSERT_TRUE(press(screenView(Type::transelect_guide), "dim"));
    EXPECT_FALSE(screenShown(Type::transelect_guide));
    EXPECT_TRUE(screenShown(Type::guardian_transelect));
    ASSERT_TRUE(press(view(), "dim"));
    EXPECT_FALSE(screenShown(Type::guardian_transelect));
}

// ---- transforce

class TransforceTest : public GrowthScreensTest {
protected:
    static platform::GameObject* view() { return screenView(Type::guardian_transforce); }
    // The undo popup opens over the transforce screen. The two share many node names, so a check
    // must pick the right one of view() and undo().
    static platform::GameObject* undo() { return screenView(Type::guardian_transforce_reset); }
    // Goes through the choice popup as a player would, which leaves that popup waiting on the
    // layer beneath. The result test relies on this, because OK has to get past it.
    void openTransforce(const std::string& type) {
        UIManager::load(Type::guardian_transelect, GuardianTranSelectUI::makeParam(g(type)));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(press(screenView(Type::guardian_transelect), "PopUp/frame/Btn_Enhance"));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::guardian_transforce));
    }
    // Reads a text from the effects box; the first argument is "Before" or "After" and the second
    // is the node name inside that half.
    static std::string side(const char* s, const char* text) {
        return textOf(view(), std::string("PopUp/frame/AwakeningEffectsFrame/") + s + "/" + text);
    }
    // Swaps in a copy of the row with new costs, in the same way as setCost. The row must exist.
    // Calls that are meant to change what is drawn come before openTransforce.
    static void setRow(int grade, int step, int soulStones, int transtones) {
        auto r = std::make_shared<TransforceModel>(*GuardianDataSet::GetTransforceModel(grade, step));
        r->soul_stone_cost = soulStones;
        r->transtone_cost = transtones;
        GuardianDataSet::transforce_model_dict[grade][step] = r;
    }
    // Mars one step up, as a server that allows it would answer.
    void marsUpReply() {
        // The reply carries the whole guardian at step 1 with its soul stones used up. For the
        // player, Patch and Publi stay at 3 and 4 while Cheat drops from 5 to 0, so a test can see
        // that the player's part was taken over too.
        json mars = {{"guardian_type", "Mars"}, {"grade", 5}, {"rank", 1}, {"transcendence", 1}, {"transforce", 1},
                     {"soul_stone", 0}, {"is_has_ally", true}, {"level", 7}};
        json player = {{"id", 1001}, {"patch_transtone", 3}, {"publi_transtone", 4}, {"cheat_transtone", 0}};
        server.setReply("guardian/GuardianTransforce",
                        {{"guardian_transforce_response", {{"player", player}, {"guardian", mars}}}});
    }
};

// The effect icons are named after the step, so at step 1 the before side shows 1 and the after
// side 2. Each step adds 1% here, which gives the "1%" and "2%" texts.
TEST_F(TransforceTest, ScreenDrawsBothSidesCostsAndGroup) {
    openTransforce("Sasquatch");  // grade 3, step 1, Patch
    EXPECT_TRUE(isShown(view(), "PopUp/frame/AwakeningEffectsFrame/Before/frame/icon/1"));
    EXPECT_TRUE(isShown(view(), "PopUp/frame/AwakeningEffectsFrame/After/frame/icon/2"));
    EXPECT_FALSE(isShown(view(), "PopUp/frame/AwakeningEffectsFrame/After/frame/icon/1"));
    EXPECT_EQ(side("Before", "Text_Dmg"), "1%");
    EXPECT_EQ(side("After", "Text_Life"), "2%");
    EXPECT_EQ(side("After", "Text"), "SKILL_PASSIVE Lv.+1");
    EXPECT_EQ(textOf(view(), "PopUp/frame/ResourcesFrame/Resource/SoulStone/Text"), "30");
    EXPECT_EQ(textOf(view(), "PopUp/frame/ResourcesFrame/Resource/GroupStone/Text"), "10");
    // The icon beside the cost depends on the guardian's group: Sasquatch pays in Patch, Mars in
    // Cheat.
    EXPECT_TRUE(isShown(view(), "PopUp/frame/ResourcesFrame/Resource/GroupStone/patch"));
    EXPECT_FALSE(isShown(view(), "PopUp/frame/ResourcesFrame/Resource/GroupStone/cheat"));
    EXPECT_EQ(textOf(view(), "PopUp/frame/Text_AwakeningLevel"), "TRANSFORCE_CURRENT 1");
    EXPECT_EQ(textOf(view(), "PopUp/frame/ResourceBar/Resource/CheatStone/Text"), "5");
    // The last row (step 3 here): the after side stays on it; a cost of a million is the maximum.
    g("Sasquatch")->transforce = 3;
    setRow(3, 3, 1000000, 30);
    openTransforce("Sasquatch");
    EXPECT_TRUE(isShown(view(), "PopUp/frame/AwakeningEffectsFrame/After/frame/icon/3"));
    EXPECT_EQ(side("After", "Text_Dmg"), "3%");
    EXPECT_EQ(textOf(view(), "PopUp/frame/ResourcesFrame/Resource/SoulStone/Text"), "MAX_ENG");
    // The transtone cost in the row is still 30, yet it is drawn as the maximum too: the soul
    // stone cost of a million decides for both texts.
    EXPECT_EQ(textOf(view(), "PopUp/frame/ResourcesFrame/Resource/GroupStone/Text"), "MAX_ENG");
    // One below the million is still an ordinary cost and is drawn as a number with separators.
    setRow(3, 3, 999999, 30);
    openTransforce("Sasquatch");
    EXPECT_EQ(textOf(view(), "PopUp/frame/ResourcesFrame/Resource/SoulStone/Text"), "999,999");
    // No row for the step: the maximum.
    GuardianDataSet::transforce_model_dict[3].erase(3);
    openTransforce("Sasquatch");
    EXPECT_EQ(textOf(view(), "PopUp/frame/ResourcesFrame/Resource/SoulStone/Text"), "MAX_ENG");
}

// The first half expects one refusal per case. The second half sets the cost to exactly what Mars
// holds and expects a single request.
TEST_F(TransforceTest, RefusalsComeInTheirOrderBeforeAnyRequest) {
    struct Case {
        const char* name;
        const char* guardian;
        int soulStones, transtones;  // cost of Mars's step 0 (Mars holds 12 and 5 Cheat)
        const char* toast;
    };
    // The rows follow the order of the checks, and two of them fail a later check as well. A
    // million soul stones is also more than Mars's 12, yet the maximum toast wins. Sasquatch holds
    // 3 Patch against a cost of 10, yet the transcendence toast wins. The last two are one short
    // each: 13 against 12 and 6 against 5.
    const Case cases[] = {
        {"cost of a million", "Mars", 1000000, 0, "MAX_TRANSFORCE_REACHED"},
        {"step not below transcendence", "Sasquatch", 0, 0, "REQUIRE_HIGHER_TRANSCENDENCE"},
        {"one soul stone short", "Mars", 13, 0, "NOT_ENOUGH_SOULSTONE"},
        {"one transtone short", "Mars", 12, 6, "NOT_ENOUGH_CHEAT_TRANSTONE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearToasts();
        // This changes the grade 5 row, which Mars uses. Sasquatch is grade 3 and does not read
        // it, so the zeros in its case have no effect.
        setRow(5, 0, c.soulStones, c.transtones);
        openTransforce(c.guardian);
        ASSERT_TRUE(press(view(), "PopUp/frame/btn/btn_yes"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(toasts(), (Names{c.toast}));
        // Takes the screen off the popup2 layer before the next case loads the choice popup again.
        UIManager::unload(UILayer::popup2);
    }
    EXPECT_TRUE(server.receivedFor("guardian/GuardianTransforce").empty());
    // Exactly enough of both passes and is sent once, however often it is pressed.
    marsUpReply();
    setRow(5, 0, 12, 5);
    openTransforce("Mars");
    ASSERT_TRUE(press(view(), "PopUp/frame/btn/btn_yes"));
    // The second press comes before the settle, while the first request is still unanswered. Its
    // result is not asserted, because what matters is that the server counts one request.
    press(view(), "PopUp/frame/btn/btn_yes");
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("guardian/GuardianTransforce").size(), 1u);
    EXPECT_EQ(fields("guardian/GuardianTransforce"), (Names{"guardian_type=Mars"}));
}

TEST_F(TransforceTest, ResultShowsBothStepsAndOkGoesPastTheChoicePopup) {
    marsUpReply();
    openTransforce("Mars");
    ASSERT_TRUE(press(view(), "PopUp/frame/btn/btn_yes"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::guardian_transforce_result));
    auto* result = screenView(Type::guardian_transforce_result);
    EXPECT_EQ(textOf(result, "Result/GuardianStat/Stat/Stat_Before/Dmg/Text"), "0%");
    EXPECT_EQ(textOf(result, "Result/GuardianStat/Stat/Stat_After/Text_Life"), "1%");
    EXPECT_EQ(textOf(result, "Result/GuardianStat/Text"), "ALLY_TRANSCEND_BONUS 1");
    EXPECT_TRUE(isShown(result, "Result/Star/icon_grade_5"));
    // Comes from the player part of the prepared reply, which sets the 5 Cheat of the sample to 0.
    EXPECT_EQ(PlayerDataSet::player->cheat_transtone, 0);
    EXPECT_EQ(events(), (Names{"guardian_transforce"}));
    UIManager::onPressBackButon();  // as OK
    ASSERT_TRUE(settle());
    // Checks the opened and the hidden screen of the layer, since the choice popup could otherwise
    // be left behind in either place.
    EXPECT_EQ(UIManager::openedOn(UILayer::popup2), nullptr);
    EXPECT_EQ(UIManager::hiddenOn(UILayer::popup2), nullptr);
}

// The block on repeated presses must be lifted by a failure. Two recorded requests after two
// settled presses show that the second one got through.
TEST_F(TransforceTest, FailedTransforceLeavesTheScreenAndLetsItBePressedAgain) {
    server.setStatus("guardian/GuardianTransforce", 500);
    openTransforce("Mars");
    ASSERT_TRUE(press(view(), "PopUp/frame/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guardian_transforce_result));
    EXPECT_TRUE(screenShown(Type::guardian_transforce));
    EXPECT_EQ(g("Mars")->transforce, 0);
    EXPECT_EQ(side("Before", "Text_Dmg"), "0%");
    ASSERT_TRUE(press(view(), "PopUp/frame/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("guardian/GuardianTransforce").size(), 2u);
}

TEST_F(TransforceTest, TwoUndosThenCloseShowTheScreenTwoStepsDown) {
    // Puts the local guardian one step above what the server holds, so that two undos can follow
    // each other. The transforce screen must be opened after this to show step 2.
    g("Sasquatch")->transforce = 2;
    g("Sasquatch")->transcendence = 2;
    openTransforce("Sasquatch");
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_AwakeningLevelReset"));
    ASSERT_TRUE(screenShown(Type::guardian_transforce_reset));
    const std::string box = "PopUp/frame/AwakeningEffectsFrame/";
    EXPECT_TRUE(isShown(undo(), box + "Before/frame/icon/2"));
    EXPECT_TRUE(isShown(undo(), box + "After/frame/icon/1"));
    // Half of the step 1 row: 30 and 10.
    EXPECT_EQ(textOf(undo(), "PopUp/frame/ResourcesFrame/Resource/SoulStone/Text"), "15");
    EXPECT_EQ(textOf(undo(), "PopUp/frame/ResourcesFrame/Resource/GroupStone/Text"), "5");
    // The server holds Sasquatch at step 1: the first undo is answered as from step 2.
    json down = {{"guardian_type", "Sasquatch"}, {"grade", 3}, {"rank", 2}, {"transcendence", 2}, {"transforce", 1},
                 {"soul_stone", 45}, {"is_has_ally", true}, {"level", 25}};
    // The prepared answer stands in for the first undo, from step 2 to step 1. It must be in place
    // before the press.
    server.setReply("guardian/GuardianTransforceReset", {{"guardian_transforce_reset_response", {{"guardian", down}}}});
    ASSERT_TRUE(press(undo(), "PopUp/frame/btn/btn_yes"));
    yes();
    EXPECT_EQ(toasts(), (Names{"TRANSFORCE_UNDO_COMPLETE"}));
    // The popup stays open after an undo and redraws itself for the next one, so the after side of
    // the last undo is now the before side.
    EXPECT_TRUE(isShown(undo(), box + "Before/frame/icon/1"));
    EXPECT_FALSE(isShown(undo(), box + "Before/frame/icon/2"));
    // From step 1: to 0, refund half of the odd step 0 row (15 and 11).
    EXPECT_EQ(textOf(undo(), "PopUp/frame/ResourcesFrame/Resource/SoulStone/Text"), "7");
    EXPECT_EQ(textOf(undo(), "PopUp/frame/ResourcesFrame/Resource/GroupStone/Text"), "5");
    // Gives the action back to the server's own handling. It holds step 1, which is where the
    // local guardian stands now, so its real answer leads to step 0.
    server.clearReply("guardian/GuardianTransforceReset");
    ASSERT_TRUE(press(undo(), "PopUp/frame/btn/btn_yes"));
    yes();
    EXPECT_EQ(g("Sasquatch")->transforce, 0);
    EXPECT_TRUE(isShown(undo(), box + "Before/frame/icon/0"));
    // Nothing left to undo.
    clearToasts();
    ASSERT_TRUE(press(undo(), "PopUp/frame/btn/btn_yes"));
    // At step 0 the refusal comes before the question, so no yes/no popup may appear. The toasts
    // were cleared first, because both undos had left their completion text.
    EXPECT_EQ(toasts(), (Names{"CANNOT_TRANSFORCE_UNDO"}));
    EXPECT_FALSE(screenShown(Type::yes_no_popup));
    ASSERT_TRUE(press(undo(), "PopUp/frame/btn/btn_no"));
    EXPECT_FALSE(screenShown(Type::guardian_transforce_reset));
    ASSERT_TRUE(screenShown(Type::guardian_transforce));
    // The transforce screen last showed step 2 before the popup covered it. Coming back, it must
    // draw step 0 and not the state it was left in.
    EXPECT_TRUE(isShown(view(), box + "Before/frame/icon/0"));
    EXPECT_FALSE(isShown(view(), box + "Before/frame/icon/2"));
    clearToasts();
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_AwakeningLevelReset"));
    // The reset button on the transforce screen checks for step 0 itself and gives the same toast.
    EXPECT_EQ(toasts(), (Names{"CANNOT_TRANSFORCE_UNDO"}));
}

// The confirmation is answered with yes, but the server fails. The guardian must stay at step 1,
// and the popup must stay open and still show that step.
TEST_F(TransforceTest, FailedUndoLeavesThePopupAsItWas) {
    server.setStatus("guardian/GuardianTransforceReset", 500);
    openTransforce("Sasquatch");
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_AwakeningLevelReset"));
    ASSERT_TRUE(press(undo(), "PopUp/frame/btn/btn_yes"));
    yes();
    EXPECT_EQ(g("Sasquatch")->transforce, 1);
    EXPECT_TRUE(screenShown(Type::guardian_transforce_reset));
    EXPECT_TRUE(isShown(undo(), "PopUp/frame/AwakeningEffectsFrame/Before/frame/icon/1"));
}

// ---- transtone exchange

class TranstoneExchangeTest : public GrowthScreensTest {
protected:
    static platform::GameObject* view() { return screenView(Type::transtone_change); }
    // The screen object itself, for state that the layout does not show directly: the btnLock flag
    // and the names of the chosen source and target.
    static TranstoneChangeUI* screen() { return screenAs<TranstoneChangeUI>(Type::transtone_change); }
    static platform::GameObject* confirm() { return screenView(Type::transtone_change_confirm); }
    // Opens the exchange from the transforce screen of Mars.
    void openExchange() {
        // Walks from the choice popup to the transforce screen and on to the exchange. The
        // transforce screen stays loaded beneath, which lets a test read its counts while the
        // exchange is on top.
        UIManager::load(Type::guardian_transelect, GuardianTranSelectUI::makeParam(g("Mars")));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(press(screenView(Type::guardian_transelect), "PopUp/frame/Btn_Enhance"));
        ASSERT_TRUE(press(screenView(Type::guardian_transforce), "PopUp/frame/btn_AwakeningStoneChange"));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::transtone_change));
    }
    // Picks a group through the group popup; false when the popup stayed open.
    static bool pick(int type, const char* icon) {
        // Type 1 opens the group popup for the source; any other value opens it for the target.
        press(view(), type == 1 ? "PopUp/materialstone/stone/button" : "PopUp/resultstone/stone/button");
        // This also gives false when the group popup never opened. Tests that expect a refusal
        // therefore go on to look at the popup or to press its close button.
        if (!screenShown(Type::transtone_select)) return false;
        press(screenView(Type::transtone_select), std::string("PopUp/stone/") + icon + "/frame");
        return !screenShown(Type::transtone_select);
    }
    // The first argument is the node name of the amount button, such as "+5" or "-50". Press
    // results are ignored, since a step that changes nothing is a valid outcome here.
    static void step(const char* which, int times = 1) {
        for (int i = 0; i < times; ++i) press(view(), std::string("PopUp/materialstone/btn_amount/") + which + "/btn");
    }
    static std::string amount() { return textOf(view(), "PopUp/materialstone/stone_amount/Text"); }
    // The amount that would be received. Five source stones give one target stone, so an amount of
    // 45 shows 9.
    static std::string target() { return textOf(view(), "PopUp/resultstone/stone_amount/Text"); }
};

// Steps up and down behave differently at the ends: a step up that would pass the source count is
// refused as a whole, while a step down that would go below zero stops at zero.
TEST_F(TranstoneExchangeTest, StepsStayWithinTheSourceCount) {
    PlayerDataSet::player->patch_transtone = 49;
    openExchange();
    ASSERT_TRUE(pick(1, "stone_patch"));
    EXPECT_TRUE(isShown(view(), "PopUp/materialstone/stone/stone_patch"));
    EXPECT_FALSE(isShown(view(), "PopUp/materialstone/stone/non"));
    EXPECT_TRUE(isShown(view(), "PopUp/resultstone/stone/non"));
    EXPECT_EQ(textOf(view(), "PopUp/materialstone/stone_amount/Text_all"), "/49");
    step("+50");
    EXPECT_EQ(amount(), "0");
    // Nine presses reach 45. The tenth would make 50, more than the 49 held, and changes nothing.
    step("+5", 10);
    EXPECT_EQ(amount(), "45");
    EXPECT_EQ(target(), "9");
    // Taking 50 from 45 ends at 0 and is not refused, unlike the +50 above.
    step("-50");
    EXPECT_EQ(amount(), "0");
    step("-5");
    EXPECT_EQ(amount(), "0");
    PlayerDataSet::player->patch_transtone = 50;
    // Going to Cheat and back makes Patch a newly chosen source, so the screen starts again at
    // zero with the changed count of 50. Now +50 fits exactly.
    ASSERT_TRUE(pick(1, "stone_cheat"));
    ASSERT_TRUE(pick(1, "stone_patch"));
    step("+50");
    EXPECT_EQ(amount(), "50");
    step("-5");
    step("-50");
    EXPECT_EQ(amount(), "0");
}

TEST_F(TranstoneExchangeTest, GroupPopupRefusesTheOtherChoiceAndNewSourceResetsTheAmount) {
    openExchange();
    ASSERT_TRUE(pick(1, "stone_cheat"));
    step("+5");
    ASSERT_TRUE(pick(2, "stone_patch"));
    EXPECT_EQ(amount(), "5") << "a new target keeps the amount";
    // The source's group cannot be the target, nor the target's the source.
    EXPECT_FALSE(pick(2, "stone_cheat"));
    // The refused pick left the group popup open, so its marks can be read: a lock on the group
    // taken by the other side, the selection mark on the present target, and nothing on the free
    // group.
    auto* popup = screenView(Type::transtone_select);
    EXPECT_TRUE(isShown(popup, "PopUp/stone/stone_cheat/lock"));
    EXPECT_TRUE(isShown(popup, "PopUp/stone/stone_patch/select"));
    EXPECT_FALSE(isShown(popup, "PopUp/stone/stone_publi/lock"));
    // The popup has to be closed before the next pick, which opens it again for the source side.
    ASSERT_TRUE(press(popup, "PopUp/close_icon"));
    EXPECT_FALSE(pick(1, "stone_patch"));
    ASSERT_TRUE(press(screenView(Type::transtone_select), "PopUp/close_icon"));
    // The refused pick of Cheat must not have touched the target chosen earlier.
    EXPECT_EQ(screen()->targetTranstone, "Patch");
    ASSERT_TRUE(pick(1, "stone_publi"));
    EXPECT_EQ(amount(), "0") << "a new source resets it";
    EXPECT_EQ(screen()->sourceTranstone, "Publi");
}

// Presses the exchange button three times with one more thing filled in each time: nothing, the
// source, then both groups with the amount still zero. The toasts add up, so the one comparison
// checks all three in order.
TEST_F(TranstoneExchangeTest, ExchangeRefusalsBeforeTheConfirmation) {
    openExchange();
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_change/button"));
    ASSERT_TRUE(pick(1, "stone_cheat"));
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_change/button"));
    ASSERT_TRUE(pick(2, "stone_patch"));
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_change/button"));
    EXPECT_EQ(toasts(), (Names{"TRANSTONE_NOT_SELECTED", "TRANSTONE_NOT_SELECTED", "ZERO_TRANSTONE"}));
    EXPECT_FALSE(screenShown(Type::transtone_change_confirm));
}

// Follows one exchange of all 5 Cheat into 1 Patch: confirmation, a single request, the locked
// time of the animation, then the redrawn counts.
TEST_F(TranstoneExchangeTest, ExchangeSendsOnceLocksDuringTheAnimationAndRedrawsBothScreens) {
    openExchange();
    ASSERT_TRUE(pick(1, "stone_cheat"));
    ASSERT_TRUE(pick(2, "stone_patch"));
    step("+5");
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_change/button"));
    ASSERT_TRUE(screenShown(Type::transtone_change_confirm));
    EXPECT_TRUE(isShown(confirm(), "PopUp/materialstone/stone_cheat"));
    EXPECT_EQ(textOf(confirm(), "PopUp/materialstone/stone_cheat/Text"), "5");
    EXPECT_EQ(textOf(confirm(), "PopUp/resultstone/stone_patch/Text"), "1");
    EXPECT_FALSE(isShown(confirm(), "PopUp/resultstone/stone_cheat"));
    // Holds the first answer back so that the second press on the confirm button falls while the
    // request is still under way.
    server.setDelay("guardian/TranstoneChange", 100);
    ASSERT_TRUE(press(confirm(), "PopUp/btn/btn_change/button"));
    ASSERT_TRUE(press(confirm(), "PopUp/btn/btn_change/button"));
    ASSERT_TRUE(settle());
    // The reply has arrived and been handled by now, but the animation is still running and keeps
    // the screen locked.
    ASSERT_TRUE(screen()->btnLock);
    EXPECT_EQ(server.receivedFor("guardian/TranstoneChange").size(), 1u);
    EXPECT_EQ(fields("guardian/TranstoneChange"), (Names{"source=Cheat", "target=Patch", "amount=5"}));
    EXPECT_FALSE(screenShown(Type::transtone_change_confirm));
    EXPECT_TRUE(isShown(view(), "PopUp/StoneChangeVFX"));
    // The transforce screen waiting under it has its counts already.
    EXPECT_EQ(textOf(screenView(Type::guardian_transforce), "PopUp/frame/ResourceBar/Resource/CheatStone/Text"), "0");
    // Locked: no button and no back key.
    step("-5");
    EXPECT_EQ(amount(), "5");
    // The press itself succeeds, because the button is there and shown. The lock works inside the
    // screen, so the proof is that the exchange is still open afterwards.
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_cancle/button"));
    UIManager::onPressBackButon();
    EXPECT_TRUE(screenShown(Type::transtone_change));
    // The lock ends by itself with the animation. Waiting on the flag with an upper limit makes a
    // lock that stays on fail the test instead of hanging it.
    ASSERT_TRUE(testing_support::runUntil([] { return !screen()->btnLock; }, 5));
    EXPECT_FALSE(isShown(view(), "PopUp/StoneChangeVFX"));
    // Two templates are nested here: the Patch count text with the 1 received is itself the
    // argument of the post text.
    EXPECT_EQ(toasts(), (Names{"OBTAINED_BY_POST PATCH_TRANSTONE_COUNT 1"}));
    EXPECT_EQ(textOf(view(), "PopUp/frame/Stone/stone_cheat/Text"), "0");
    // The sample's 3 Patch plus the 1 received; the Cheat count above is 5 less 5.
    EXPECT_EQ(textOf(view(), "PopUp/frame/Stone/stone_patch/Text"), "4");
    EXPECT_EQ(textOf(view(), "PopUp/materialstone/stone_amount/Text_all"), "/0");
    EXPECT_EQ(amount(), "5") << "the amount stays";
    // Cancel now closes it and shows the transforce screen again.
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_cancle/button"));
    EXPECT_FALSE(screenShown(Type::transtone_change));
    EXPECT_TRUE(screenShown(Type::guardian_transforce));
}

// A failed exchange must not start the animation or its lock. The confirmation stays open, the 5
// Cheat stay in the data and on the screen, and the same button can send again.
TEST_F(TranstoneExchangeTest, FailedExchangeKeepsTheConfirmationAndTheScreenUnlocked) {
    server.setStatus("guardian/TranstoneChange", 500);
    openExchange();
    ASSERT_TRUE(pick(1, "stone_cheat"));
    ASSERT_TRUE(pick(2, "stone_patch"));
    step("+5");
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_change/button"));
    ASSERT_TRUE(press(confirm(), "PopUp/btn/btn_change/button"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screenShown(Type::transtone_change_confirm));
    EXPECT_FALSE(screen()->btnLock);
    EXPECT_EQ(PlayerDataSet::player->cheat_transtone, 5);
    EXPECT_EQ(textOf(view(), "PopUp/frame/Stone/stone_cheat/Text"), "5");
    // The gate opened again with the failure.
    ASSERT_TRUE(press(confirm(), "PopUp/btn/btn_change/button"));
    ASSERT_TRUE(settle());
    // One request for each settled press; the failed one does not block its successor.
    EXPECT_EQ(server.receivedFor("guardian/TranstoneChange").size(), 2u);
}

}  // namespace
}  // namespace game
