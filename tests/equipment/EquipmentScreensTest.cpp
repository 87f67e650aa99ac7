// The equipment detail, pick list, transcendence and reset screens, opened by taps from the hero screen
// against the local server, and the store form of the equipment row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/time/TickGenerator.h"
#include "platform/Clock.h"
#include "equipment/EquipListSlot.h"
#include "equipment/EquipmentDetailUI.h"
#include "equipment/EquipmentListUI.h"
#include "equipment/EquipmentResetUI.h"
#include "equipment/EquipmentSample.h"
#include "equipment/EquipmentShopUI.h"
#include "equipment/EquipmentSlot.h"
#include "equipment/EquipmentTranscendUI.h"
#include "market/ShopDataSet.h"
#include "support/ScreenTest.h"
#include "support/ServerFaults.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using testing_support::toastTexts;
using Key = Updater::CallbackKey;

// Drives the screens by taps and reads them back by object path. The view helpers look the screen
// up by its type at each call, so they still hold after a screen was closed and opened again; a
// pointer kept in a test is good only while that screen stays loaded. The edits tests make through
// piece() and PlayerDataSet change the client's data, while a successful reply brings the server's
// own values.
class EquipmentScreensTest : public testing_support::EquipmentSampleTest {
  protected:
    // Opens the hero screen on the piece's part and taps its row's information button.
    EquipmentDetailUI* openDetail(const std::string& name) {
        // An open hero screen is reused, so several details can be opened in one test. A test that
        // changes what the hero screen was built from has to close that screen first to get a new
        // one.
        HeroUI* ui = screenShown(Type::hero) ? hero() : openHero();
        const auto model = piece(name)->model();
        static const std::vector<std::string> parts = {"Weapon", "Helmet", "Armor", "Boots", "Accessory1", "Accessory2"};
        // Tabs are numbered from 1 in the order of the list: Weapon gives 0 + 1 = 1, Accessory2
        // gives 5 + 1 = 6. A type missing from the list would give 7, so a new part must be added
        // here in tab order.
        const int menu = static_cast<int>(std::find(parts.begin(), parts.end(), model->equipment_type) - parts.begin()) + 1;
        if (ui->curMenu != menu) { EXPECT_TRUE(testing_support::clickToggle(heroView(), "Tabs/tab_" + std::to_string(menu))); }
        auto* r = row(name);
        EXPECT_TRUE(r);
        // gtest's ASSERT macros work only in functions returning void, so a missing row or button
        // is reported by returning null, and the callers assert on the result.
        if (!r || !press(r->gameObject(), "btn_info")) return nullptr;
        EXPECT_TRUE(screenShown(Type::equip_detail));
        return detail();
    }
    static EquipmentDetailUI* detail() { return screenAs<EquipmentDetailUI>(Type::equip_detail); }
    static platform::GameObject* detailView() { return screenView(Type::equip_detail); }
    static std::string dt(const std::string& path) { return textOf(detailView(), "PopUp/" + path); }
    static bool dshown(const std::string& path) { return isShown(detailView(), "PopUp/" + path); }
    // Gives the name of the state the sub-button animator is in. A missing animator gives
    // "(none)", so the comparison fails with readable text instead of reading through null.
    static std::string subState() {
        auto* ani = platform::ui::getElement<platform::Animator>(detailView(), "PopUp/SubBtn");
        return ani ? ani->currentState : "(none)";
    }
    // Raises the reinforcement callback by hand, with no request sent, so a test can set
    // reinforcement and holdings freely and have the detail work out its sub-buttons from them.
    // The arguments go by position: the piece's name as std::string, then the reset flag as bool.
    void raiseReinforce(const std::string& name, bool isReset) {
        const ObjectArray args{std::any(name), std::any(isReset)};
        Updater::runParamCallback(Key::equip_reinforce, args);
    }
    static platform::GameObject* resetView() { return screenView(Type::equip_reset); }
    static platform::GameObject* transcendView() { return screenView(Type::equip_transcend); }
    static EquipmentListUI* list() { return screenAs<EquipmentListUI>(Type::equip_list); }
    // The pick list's entries shown: name, with " selected" for the marked ones.
    static Names entries() {
        Names out;
        // Names come out in the dictionary's own order, which the expected lists rely on. Inactive
        // slots may still be in the dictionary, so they are skipped.
        for (auto& [name, slot] : list()->curSlotDict)
            if (slot->gameObject()->activeSelf()) out.push_back(name + (slot->isSelected ? " selected" : ""));
        return out;
    }
    // False means there is no entry of that name or its button could not be pressed. True says
    // only that the press was delivered: a marked entry may still ignore it.
    static bool pick(const std::string& name) {
        auto it = list()->curSlotDict.find(name);
        return it != list()->curSlotDict.end() && press(it->second->gameObject(), "Item/ButtonArea");
    }
    // Game time and the wall clock both advance, a frame at a time.
    static void runSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            // The clock moves before the frame runs, so code that reads the wall clock within the
            // frame sees the time that frame stands for. Moving just one of the two would let
            // timers and animations drift apart.
            platform::Clock::advance(1.0 / 60);
            platform::FrameLoop::step(1.0 / 60);
        }
    }
    static bool yes() { return press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"); }
    static bool yesCost() { return press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"); }
};

// ---- detail

TEST_F(EquipmentScreensTest, TheCostShowsTheStepAtTheReinforcementBoundaryAndAtEachCap) {
    const struct {
        const char* name;
        int limitbreak;  // -1: as sampled
        const char *button, *cost1, *cost2;  // cost2 null: its item is hidden
        const char* gem;                     // null: the gem item is hidden
        const char* tapToast;                // null: the tap sends
    } cases[] = {
        {"KnightHelmet", -1, "Reinforce", "170", "170", nullptr, nullptr},  // grade 8, 80 + 3 x 30
        {"KnightWeapon", -1, "Limit break", "300", "300", "1", nullptr},    // level 3 of grade 7
        {"KnightBoots", -1, "Reinforce", "MAX", "MAX", nullptr, "At its maximum"},  // grade 6, no cap
        {"KnightWeapon", 10, "Limit break", "MAX", "MAX", "MAX", "Limit break maximum"},
        {"DragonAccessory1", -1, "Reinforce", "50", nullptr, nullptr, "Not enough"},  // glove 30 of 50
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The edit stays in the piece for the rest of the test, so the row that reads KnightWeapon
        // as sampled has to come before the one that sets its limit break to 10.
        if (c.limitbreak >= 0) piece(c.name)->equip_limitbreak = c.limitbreak;
        ASSERT_TRUE(openDetail(c.name));
        EXPECT_EQ(dt("btn_reinforce/Text"), c.button);
        EXPECT_EQ(dt("Cost1/Text"), c.cost1);
        EXPECT_EQ(dshown("Cost2"), c.cost2 != nullptr);
        if (c.cost2) { EXPECT_EQ(dt("Cost2/Text"), c.cost2); }
        EXPECT_EQ(dshown("CostGem"), c.gem != nullptr);
        if (c.gem) { EXPECT_EQ(dt("CostGem/Text"), c.gem); }
        if (c.tapToast) {
            // The same button sends either request depending on the piece, so both counts are
            // added up. Comparing with the sum before the tap keeps the check free of what earlier
            // rows sent.
            const size_t before = sent("equipment/EquipReinforce") + sent("equipment/EquipLimitbreak");
            ASSERT_TRUE(press(detailView(), "PopUp/btn_reinforce"));
            EXPECT_EQ(toastTexts(), Names{c.tapToast});
            EXPECT_EQ(sent("equipment/EquipReinforce") + sent("equipment/EquipLimitbreak"), before);
            // Lets the toast run out; otherwise it would still be listed when the next row
            // compares the whole toast list.
            platform::FrameLoop::runFrames(200);
        }
        ASSERT_TRUE(press(detailView(), "PopUp/btn_close"));
        EXPECT_FALSE(screenShown(Type::equip_detail));
    }
}

TEST_F(EquipmentScreensTest, AReinforcementNeedsTheCostInBothResourcesAndRedrawsOnItsReply) {
    // Makes reinforcement the current guide quest before the tap, so that the quest count read
    // after the reply is that of reinforcements.
    guideQuest("equipment_reinforce");
    ASSERT_TRUE(openDetail("KnightHelmet"));
    // The level shown is the reinforcement plus one: the sampled 3 reads Lv.4, and after one step
    // 4 reads Lv.5.
    EXPECT_NE(dt("txt_name").find("<color=#FDFCB7><size=24>Lv.4</size></color> "), std::string::npos);
    auto& p = *PlayerDataSet::player;
    // The first two rows leave one resource a single unit short while the other is plentiful, so a
    // test of just one of them would let a row through. The third holds exactly 170 of both, which
    // must be enough. It comes last because the request count checked below adds up over the rows.
    const struct {
        double feather, slime;
        bool sends;
    } holdings[] = {{169, 1000, false}, {1000, 169, false}, {170, 170, true}};
    for (const auto& h : holdings) {
        SCOPED_TRACE(std::to_string(h.feather) + " " + std::to_string(h.slime));
        p.feather = BigDouble(h.feather);
        p.slime = BigDouble(h.slime);
        ASSERT_TRUE(press(detailView(), "PopUp/btn_reinforce"));
        // The refusal is local: its toast shows at the tap, before frames that may outlast it.
        if (!h.sends) { EXPECT_EQ(toastTexts(), Names{"Not enough"}); }
        // Settling after a refusal too gives a wrongly sent request time to reach the server and
        // be counted.
        ASSERT_TRUE(settle());
        EXPECT_EQ(sent("equipment/EquipReinforce"), h.sends ? 1u : 0u);
        platform::FrameLoop::runFrames(200);
    }
    EXPECT_EQ(server.lastFields("equipment/EquipReinforce"),
              (server::Fields{{"equipment_name", "KnightHelmet"}, {"amount", "1"}}));
    // The server's player: 1200 - 170 feathers, 700 - 170 slime.
    EXPECT_EQ(dt("Resource/txt_feather"), "1.03K");
    EXPECT_EQ(dt("Resource/txt_slime"), "530");
    EXPECT_NE(dt("txt_name").find("Lv.5</size>"), std::string::npos);
    // The next step is priced from the new reinforcement: 80 + 4 x 30 = 200.
    EXPECT_EQ(dt("Cost1/Text"), "200");
    auto* item = platform::ui::getElement<platform::Animator>(detailView(), "PopUp/Item/Ani");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->currentState, "EquipItemAni");
    // From reinforcement 4 the next steps cost 200, 230 and 260. Two come to 430, a third would
    // make 690, above 530, so neither five steps nor all the remaining ones can be paid and no
    // sub-button comes up.
    EXPECT_EQ(detail()->multiReinforceBtnType, 0) << "two more steps are all that 530 slime pays";
    // The guide quest counts the highest reinforcement, the sample boots' 19, plus 1.
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 20);
    // The hero list row follows.
    EXPECT_EQ(textOf(row("KnightHelmet")->gameObject(), "txt_level"), "Lv.5");

    // A failed request leaves the screen as it was.
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        // The reply left 1,030 feathers and 530 slime against a cost of 200, so the tap passes the
        // local test and the fault is met in the request itself. The reply is cleared at the end
        // of the pass so that faults do not add up.
        fault.set(server, "equipment/EquipReinforce");
        ASSERT_TRUE(press(detailView(), "PopUp/btn_reinforce"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(piece("KnightHelmet")->equip_reinforcement, 4);
        EXPECT_EQ(dt("Cost1/Text"), "200");
        EXPECT_NE(dt("txt_name").find("Lv.5</size>"), std::string::npos);
        server.clearReply("equipment/EquipReinforce");
    }
}

TEST_F(EquipmentScreensTest, OnlyTheFirstLimitBreakAsksBeforeSending) {
    // A grade-7 weapon at its last reinforcement without limit break asks first; "no" sends nothing.
    piece("DragonWeapon")->equip_reinforcement = 9;
    // Exactly the 100 that this level costs, in both resources, so a shortage cannot be what keeps
    // the request from going out.
    PlayerDataSet::player->glove = PlayerDataSet::player->crystal = BigDouble(100);  // level 1 of grade 7
    ASSERT_TRUE(openDetail("DragonWeapon"));
    ASSERT_TRUE(press(detailView(), "PopUp/btn_reinforce"));
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "First limit break?");
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_no"));
    EXPECT_EQ(sent("equipment/EquipLimitbreak"), 0u);
    ASSERT_TRUE(press(detailView(), "PopUp/btn_close"));
    // Yellow gems one short refuse; then a later break goes at once.
    ASSERT_TRUE(openDetail("KnightWeapon"));
    // Only the gem is short here: the cost asks for one, and the tap is refused although the other
    // two costs are left as sampled. Setting it to 1 afterwards is the exact need.
    PlayerDataSet::player->yellow_gem = BigDouble(0);
    ASSERT_TRUE(press(detailView(), "PopUp/btn_reinforce"));
    EXPECT_EQ(toastTexts(), Names{"Not enough"});
    PlayerDataSet::player->yellow_gem = BigDouble(1);
    ASSERT_TRUE(press(detailView(), "PopUp/btn_reinforce"));
    // Checked before settling, because the question would show at the tap itself.
    EXPECT_FALSE(screenShown(Type::yes_no_popup));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("equipment/EquipLimitbreak"),
              (server::Fields{{"equipment_name", "KnightWeapon"}, {"amount", "1"}}));
    // The level being bought is the limit break plus one. The sampled 2 was priced as level 3 at
    // 300; now that it is 3, the button prices level 4 at 400.
    EXPECT_EQ(piece("KnightWeapon")->equip_limitbreak, 3);
    EXPECT_EQ(dt("Cost1/Text"), "400") << "level 4 of grade 7";
    EXPECT_EQ(detail()->multiReinforceBtnType, 0);
}

TEST_F(EquipmentScreensTest, SubButtonsComeUpByWhatTheHoldingPaysAndGoDownOnTheTimer) {
    ASSERT_TRUE(openDetail("KnightHelmet"));  // grade 8: 80 + 30 a level, ten levels
    auto& p = *PlayerDataSet::player;
    // Type 1 offers x5, type 2 offers max and type 3 both. x5 needs five steps paid; max needs the
    // holding to cover all the steps left, and more than one of them. From 0 the nine steps cost
    // 80 up to 320, 1,800 in all, so 10,000 pays both choices while 700 pays just x5. From 6 the
    // last three cost 260 + 290 + 320 = 870, and fewer than five are left. With 600, four steps
    // take 500 and the fifth would make 700.
    const struct {
        int r;
        double holding;
        int type;
        const char* up;
    } cases[] = {
        {0, 700, 1, "SubBtnUp5"},      // 80 + 110 + 140 + 170 + 200 pays five steps of nine
        {0, 10000, 3, "bBtnUpUp"},     // all nine
        {6, 10000, 2, "SubBtnUpMax"},  // the last three
        {0, 600, 0, nullptr},          // four steps
        {8, 10000, 0, nullptr},        // one step left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + " " + std::to_string(c.holding));
        piece("KnightHelmet")->equip_reinforcement = c.r;
        // Both resources get the same amount, so neither one limits the steps before the other.
        // They are set before the callback is raised, since that is when the detail counts what it
        // can pay.
        p.feather = p.slime = BigDouble(c.holding);
        raiseReinforce("KnightHelmet", false);
        EXPECT_EQ(detail()->multiReinforceBtnType, c.type);
        if (c.up) { EXPECT_EQ(subState(), c.up); }
        // The state going down depends on which buttons had come up, so it is picked from the type
        // the row expects. For type 0 the value goes unused, as the comparison is made only for
        // rows with an up state.
        const char* down = c.type == 3 ? "SubBtnDown" : c.type == 2 ? "SubBtnDownMax" : "SubBtnDown5";
        raiseReinforce("KnightHelmet", true);  // a reset brings them down
        EXPECT_EQ(detail()->multiReinforceBtnType, 0);
        if (c.up) { EXPECT_EQ(subState(), down); }
    }
    // The x5 choice: max sends nothing, x5 sends five; the buttons go down five seconds after they came up.
    piece("KnightHelmet")->equip_reinforcement = 0;
    p.feather = p.slime = BigDouble(700);
    raiseReinforce("KnightHelmet", false);
    ASSERT_EQ(detail()->multiReinforceBtnType, 1);
    // At type 1 the two max buttons are still there to be pressed, but the holding does not pay
    // for all the steps left, so both taps must be ignored. The count of zero below covers them
    // together.
    ASSERT_TRUE(press(detailView(), "PopUp/SubBtn/btn_max"));
    ASSERT_TRUE(press(detailView(), "PopUp/SubBtn/btn_max_2"));
    EXPECT_EQ(sent("equipment/EquipReinforce"), 0u);
    ASSERT_TRUE(press(detailView(), "PopUp/SubBtn/btn_x5"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("equipment/EquipReinforce"),
              (server::Fields{{"equipment_name", "KnightHelmet"}, {"amount", "5"}}));
    // Raising the local holding did not change the server's, and it turns this amount down.
    // Reinforcement and holdings therefore stay as set above, and the sub-buttons keep the type
    // they had.
    EXPECT_EQ(detail()->multiReinforceBtnType, 1) << "the refused amount changes nothing";
    // The max choice sends the steps left.
    piece("KnightHelmet")->equip_reinforcement = 6;
    p.feather = p.slime = BigDouble(10000);
    raiseReinforce("KnightHelmet", false);
    ASSERT_EQ(detail()->multiReinforceBtnType, 2);
    // The mirror of the case above: at type 2 the x5 button is the one to be ignored, as only
    // three steps are left. The count of two below is the earlier x5 request and the max one, so
    // this tap added none.
    ASSERT_TRUE(press(detailView(), "PopUp/SubBtn/btn_x5"));
    ASSERT_TRUE(press(detailView(), "PopUp/SubBtn/btn_max"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("equipment/EquipReinforce").size(), 2u);
    EXPECT_EQ(server.lastFields("equipment/EquipReinforce"),
              (server::Fields{{"equipment_name", "KnightHelmet"}, {"amount", "3"}}));

    // The buttons go down five seconds after they came up; a later result of the same type does not
    // extend that.
    platform::Clock::setFixed(1.7e9);
    TickGenerator::init(host);
    // Brings the buttons down first. They were up from the step before, and without a fresh rise
    // the five seconds would not start at a known moment.
    raiseReinforce("KnightHelmet", true);
    piece("KnightHelmet")->equip_reinforcement = 0;
    p.feather = p.slime = BigDouble(700);
    raiseReinforce("KnightHelmet", false);
    ASSERT_EQ(detail()->multiReinforceBtnType, 1);
    // The second result arrives at 3 s. At 4.5 s the buttons are still up, and at 6 s they are
    // down because the time ran from the first result. Had the second one restarted it, they would
    // stay up until 8 s and the last check would fail.
    runSeconds(3);
    raiseReinforce("KnightHelmet", false);
    runSeconds(1.5);
    EXPECT_EQ(detail()->multiReinforceBtnType, 1);
    runSeconds(1.5);
    EXPECT_EQ(detail()->multiReinforceBtnType, 0);
    EXPECT_EQ(subState(), "SubBtnDown5");
}

TEST_F(EquipmentScreensTest, SetLinesFollowThePiecesWornInTheCurrentDeck) {
    // The three lines are held at 2, 4 and 6 pieces worn in the current deck, so four worn hold
    // the first two. The unwearTwo row takes two of the knight's four off deck 2 and leaves just
    // the first line. That edit lasts, which is why the untouched deck 2 row comes before it.
    const struct {
        const char* name;
        int deck;
        bool unwearTwo;
        int worn;
        std::array<bool, 3> held;
    } cases[] = {
        {"KnightWeapon", 2, false, 4, {true, true, false}},
        {"DragonWeapon", 3, false, 6, {true, true, true}},
        {"KnightWeapon", 2, true, 2, {true, false, false}},
        {"KnightWeapon", 1, false, 0, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " deck " + std::to_string(c.deck));
        PlayerDataSet::player->current_equipment_deck = c.deck;
        if (c.unwearTwo) piece("KnightBoots")->deck_two = piece("KnightArmor")->deck_two = 0;
        auto* ui = openDetail(c.name);
        ASSERT_TRUE(ui);
        int worn = 0, notOwned = 0;
        for (auto* place : ui->setSlots) {
            // Worn and owned are counted apart: worn follows the current deck, while the Disabled
            // mark follows ownership. The knight's two accessories stay marked in each deck, even
            // in deck 1 where none of the set is worn.
            worn += place->isEquipped();
            notOwned += isShown(place->gameObject(), "Item/Disabled");
        }
        EXPECT_EQ(worn, c.worn);
        EXPECT_EQ(notOwned, std::string(c.name) == "KnightWeapon" ? 2 : 0) << "the knight's accessories";
        for (int l = 0; l < 3; ++l) {
            const std::string line = "Set/line_" + std::to_string(l + 1);
            // A line that is not held is still shown, without its "on" part and with a plain
            // label. Lines are hidden only when the set has too few pieces, as for set 1 below.
            EXPECT_TRUE(dshown(line)) << l;
            EXPECT_EQ(dshown(line + "/on"), c.held[l]) << l;
            // Line index 0, 1, 2 gives "2 set", "4 set", "6 set". The text search also checks the
            // form: a held line has its label in colour.
            const std::string label = std::to_string(2 * (l + 1)) + " set";
            const std::string text = dt(line + "/Text");
            EXPECT_NE(text.find(c.held[l] ? "<color=#FDFCB7>" + label + "</color> : " : label + " : "), std::string::npos)
                << text;
        }
        ASSERT_TRUE(press(detailView(), "PopUp/btn_close"));
        // The hero screen is closed as well, so the next row opens it anew after the deck has been
        // changed instead of reusing one built for the former deck.
        ASSERT_TRUE(press(heroView(), "PopUp/btn_close"));
    }
    // Set 1 has a weapon and a helm: one line only.
    PlayerDataSet::player->current_equipment_deck = 1;
    // Two pieces can reach the 2-piece line at most, so the lines for 4 and 6 have no place here.
    ASSERT_TRUE(openDetail("Helm"));
    EXPECT_TRUE(dshown("Set/line_1"));
    EXPECT_FALSE(dshown("Set/line_2"));
    EXPECT_FALSE(dshown("Set/line_3"));
}

TEST_F(EquipmentScreensTest, ResetAndTranscendOpenOnlyWithSomethingToDo) {
    // A row with a toast names in "opens" the screen that must stay closed. The two transcendence
    // refusals differ: a grade whose maximum is 0 answers "Cannot transcend", one whose maximum
    // has been reached answers "Transcendence maximum".
    const struct {
        const char* name;
        int transcendence;  // -1: as sampled
        const char* button;
        const char* toast;  // null: opens
        Type opens;
        int gradeMax = -1;  // the max_transcendence of the piece's grade; -1: as sampled
    } cases[] = {
        {"Sword", -1, "PopUp/btn_reset", nullptr, Type::equip_reset},
        {"OldBlade", -1, "PopUp/btn_reset", "Nothing to reset", Type::equip_reset},
        // Grade 2 transcends once, which the Sword has.
        {"Sword", -1, "PopUp/btn_transcend", "Transcendence maximum", Type::equip_transcend},
        {"Helm", -1, "PopUp/btn_transcend", "Cannot transcend", Type::equip_transcend, 0},
        {"ShadowWeapon", -1, "PopUp/btn_transcend", nullptr, Type::equip_transcend},
        {"ShadowWeapon", 3, "PopUp/btn_transcend", "Transcendence maximum", Type::equip_transcend},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.button);
        if (c.transcendence >= 0) piece(c.name)->equip_transcendence = c.transcendence;
        if (c.gradeMax >= 0) {
            const int grade = piece(c.name)->model()->equipment_grade;
            // Changes a copy and puts it in the dictionary, so the original row object keeps its
            // value for whoever still holds it. The new entry stays for the rows that follow.
            auto row = std::make_shared<EquipmentCostValueModel>(*EquipmentDataSet::getEquipmentCostValueModel(grade));
            row->max_transcendence = c.gradeMax;
            EquipmentDataSet::equipment_cost_value_model_dict[grade] = row;
        }
        ASSERT_TRUE(openDetail(c.name));
        ASSERT_TRUE(press(detailView(), c.button));
        EXPECT_EQ(toastTexts(), c.toast ? Names{c.toast} : Names{});
        EXPECT_EQ(screenShown(c.opens), c.toast == nullptr);
        // The opened screen is unloaded directly, without going through its close button. The
        // transcendence screen has already replaced the detail while the reset screen lies over
        // it, hence the test below before closing the detail.
        if (screenShown(c.opens)) UIManager::unload(c.opens, false);
        if (screenShown(Type::equip_detail)) {
            ASSERT_TRUE(press(detailView(), "PopUp/btn_close"));
        }
        platform::FrameLoop::runFrames(200);
    }
}

TEST_F(EquipmentScreensTest, AGradeWithoutItsRowsShowsTheMaximumAndRefusesWithItsToast) {
    // The drops add up, since nothing puts the rows back. The third case thus runs with
    // limit-break level 3 still gone, yet its toast changes from "Limit break maximum" to "At its
    // maximum": a missing grade row is answered before a missing level. The last case takes away
    // step 3, the one ShadowWeapon at step 2 would need next.
    const struct {
        const char* what;
        std::function<void()> drop;
        const char* name;
        const char* button;
        const char* toast;
    } cases[] = {
        {"cost row", [] { EquipmentDataSet::equipment_cost_value_model_dict.erase(8); }, "KnightHelmet",
         "PopUp/btn_reinforce", "At its maximum"},
        {"limit-break level", [] { EquipmentDataSet::equipment_limitbreak_model_dict.erase(3); }, "KnightWeapon",
         "PopUp/btn_reinforce", "Limit break maximum"},
        {"limit-break cap", [] { EquipmentDataSet::equipment_limitbreak_cost_value_model_dict.erase(7); },
         "KnightWeapon", "PopUp/btn_reinforce", "At its maximum"},
        {"transcendence step", [] { EquipmentDataSet::equipment_transcendence_model_dict[7].erase(3); },
         "ShadowWeapon", "PopUp/btn_transcend", "Transcendence maximum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.drop();
        ASSERT_TRUE(openDetail(c.name));
        // The cost texts belong to the reinforcement button, so the transcendence row skips them.
        if (std::string(c.button) == "PopUp/btn_reinforce") {
            EXPECT_EQ(dt("Cost1/Text"), "MAX");
            EXPECT_EQ(dt("Cost2/Text"), "MAX");
        }
        ASSERT_TRUE(press(detailView(), c.button));
        EXPECT_EQ(toastTexts(), Names{c.toast});
        EXPECT_FALSE(screenShown(Type::equip_transcend));
        ASSERT_TRUE(press(detailView(), "PopUp/btn_close"));
        platform::FrameLoop::runFrames(200);
    }
    EXPECT_EQ(sent("equipment/EquipReinforce") + sent("equipment/EquipLimitbreak"), 0u);
}

// ---- pick list and transcendence

TEST_F(EquipmentScreensTest, TheLastStepReturnsToTheDetailWithTheResultOverIt) {
    ASSERT_TRUE(openDetail("ShadowWeapon"));  // grade 7, step 2 of 3, three copies
    ASSERT_TRUE(press(detailView(), "PopUp/btn_transcend"));
    ASSERT_TRUE(screenShown(Type::equip_transcend));
    EXPECT_FALSE(screenShown(Type::equip_detail)) << "the same layer";
    auto* tv = transcendView();
    // A step is worth 50%, so step 2 of 3 shows 100% now and 150% after it.
    EXPECT_EQ(textOf(tv, "PopUp/Equip/txt_bonus"), "Bonus <color=#EF6BFF>100%>150%</color>");
    EXPECT_EQ(textOf(tv, "PopUp/Equip/txt_count"), "x3");
    // Frames are numbered from the lowest grade that has one: 7 - 5 + 1 = 3.
    EXPECT_TRUE(isShown(tv, "PopUp/Equip/frame_3")) << "grade 7 of 5 to 9";
    EXPECT_TRUE(isShown(tv, "PopUp/Select2/frame_3"));
    // The "add" mark stands for an empty place. It goes away once a piece is picked, so the checks
    // below use it to tell whether a pick was taken.
    EXPECT_TRUE(isShown(tv, "PopUp/Select1/add"));

    // Select 1 lists the grade-7 weapons with the piece itself marked.
    ASSERT_TRUE(press(tv, "PopUp/Select1/btn"));
    ASSERT_TRUE(screenShown(Type::equip_list));
    EXPECT_EQ(textOf(screenView(Type::equip_list), "PopUp/Title"), "Pick Weapon x1");
    EXPECT_EQ(entries(), (Names{"DragonWeapon", "KnightWeapon", "ShadowWeapon selected"}));
    // The press may succeed or fail here; what must not happen is that it closes the list, which
    // is how an accepted pick ends, as the next one shows.
    EXPECT_FALSE(pick("ShadowWeapon") && !screenShown(Type::equip_list)) << "a marked entry ignores taps";
    ASSERT_TRUE(screenShown(Type::equip_list));
    ASSERT_TRUE(pick("KnightWeapon"));
    EXPECT_FALSE(screenShown(Type::equip_list));
    EXPECT_FALSE(isShown(tv, "PopUp/Select1/add"));
    // Select 2 and 3 list the grade-6 weapons; a pick held by one place is marked in the other.
    ASSERT_TRUE(press(tv, "PopUp/Select2/btn"));
    EXPECT_EQ(entries(), (Names{"OldBlade", "RustBlade"}));
    ASSERT_TRUE(pick("OldBlade"));
    // Two picks of three refuse.
    ASSERT_TRUE(press(tv, "PopUp/btn_transcend"));
    EXPECT_EQ(toastTexts(), Names{"Materials missing"});
    ASSERT_TRUE(press(tv, "PopUp/Select3/btn"));
    EXPECT_EQ(entries(), (Names{"OldBlade selected", "RustBlade"}));
    // Closing the list reports nothing.
    ASSERT_TRUE(press(screenView(Type::equip_list), "PopUp/btn_Exit"));
    EXPECT_TRUE(isShown(tv, "PopUp/Select3/add"));
    ASSERT_TRUE(press(tv, "PopUp/Select3/btn"));
    ASSERT_TRUE(pick("RustBlade"));
    // A pick one short of its need refuses too.
    piece("RustBlade")->count = 0;
    ASSERT_TRUE(press(tv, "PopUp/btn_transcend"));
    EXPECT_EQ(sent("equipment/EquipTranscend"), 0u);
    piece("RustBlade")->count = 1;
    ASSERT_TRUE(press(tv, "PopUp/btn_transcend"));
    ASSERT_TRUE(settle());
    // The first material is the piece itself, filled in without a pick. Select 1 to 3 follow as
    // materials two to four, so the places are one off from the field names.
    EXPECT_EQ(server.lastFields("equipment/EquipTranscend"),
              (server::Fields{{"equipment_name", "ShadowWeapon"},
                              {"material_one_name", "ShadowWeapon"},
                              {"material_two_name", "KnightWeapon"},
                              {"material_three_name", "OldBlade"},
                              {"material_four_name", "RustBlade"}}));
    EXPECT_EQ(piece("ShadowWeapon")->equip_transcendence, 3);
    // Step 3 was the last for this grade, so there is nothing left to pick for. The screen closes
    // and the detail it had replaced comes back, with the result above it.
    EXPECT_FALSE(screenShown(Type::equip_transcend));
    EXPECT_TRUE(screenShown(Type::equip_detail));
    ASSERT_TRUE(screenShown(Type::equip_transcend_result));
    EXPECT_NE(dt("txt_name").find(" <color=#EF6BFF>+3</color>"), std::string::npos);
    EXPECT_FALSE(dshown("Item/txt_count")) << "the three copies were eaten";
    auto* result = screenView(Type::equip_transcend_result);
    EXPECT_EQ(textOf(result, "PopUp/txt_step"), "Step <color=#EF6BFF>+3</color>");
    UIManager::onPressBackButon();
    EXPECT_TRUE(screenShown(Type::equip_transcend_result)) << "the back key leaves the result open";
    ASSERT_TRUE(press(result, "PopUp/btn_ok"));
    EXPECT_FALSE(screenShown(Type::equip_transcend_result));
    EXPECT_TRUE(screenShown(Type::equip_detail));
}

TEST_F(EquipmentScreensTest, AnEarlierStepKeepsTheScreenWithEmptyPlacesAndCloseLeavesBoth) {
    ASSERT_TRUE(openDetail("DragonWeapon"));  // grade 7, step 0
    ASSERT_TRUE(press(detailView(), "PopUp/btn_transcend"));
    auto* tv = transcendView();
    EXPECT_EQ(textOf(tv, "PopUp/Equip/txt_bonus"), "Bonus <color=#EF6BFF>0%>50%</color>");
    // The order matters: Select 1 takes a weapon of the piece's own grade 7, Select 2 and 3 take
    // grade 6.
    const char* picks[] = {"ShadowWeapon", "OldBlade", "RustBlade"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(press(tv, "PopUp/Select" + std::to_string(i + 1) + "/btn"));
        ASSERT_TRUE(pick(picks[i]));
    }
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "equipment/EquipTranscend");
        ASSERT_TRUE(press(tv, "PopUp/btn_transcend"));
        ASSERT_TRUE(settle());
        // After a failure the places stay filled, and the successful tap after the loop relies on
        // this: it sends the same three picks without choosing them again.
        EXPECT_FALSE(isShown(tv, "PopUp/Select1/add")) << "picks kept";
        EXPECT_FALSE(screenShown(Type::equip_transcend_result));
        server.clearReply("equipment/EquipTranscend");
    }
    ASSERT_TRUE(press(tv, "PopUp/btn_transcend"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(piece("DragonWeapon")->equip_transcendence, 1);
    // Step 1 of 3 leaves more to do, so the screen stays open for the next step. Its places are
    // emptied because the picked pieces have been used up, and the bonus line moves on to
    // 50%>100%.
    EXPECT_TRUE(screenShown(Type::equip_transcend));
    EXPECT_TRUE(screenShown(Type::equip_transcend_result));
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(isShown(tv, "PopUp/Select" + std::to_string(i) + "/add")) << i;
    EXPECT_EQ(textOf(tv, "PopUp/Equip/txt_bonus"), "Bonus <color=#EF6BFF>50%>100%</color>");
    ASSERT_TRUE(press(screenView(Type::equip_transcend_result), "PopUp/btn_ok"));
    // Closing by the button does not bring the detail back, unlike finishing the last step: the
    // detail was replaced when this screen opened, and the hero screen is what remains.
    ASSERT_TRUE(press(tv, "PopUp/btn_close"));
    EXPECT_FALSE(screenShown(Type::equip_transcend));
    EXPECT_FALSE(screenShown(Type::equip_detail));
    EXPECT_TRUE(screenShown(Type::hero));
}

// ---- reset

TEST_F(EquipmentScreensTest, APricedReinforcementResetAsksForDiamondsAndClosesOnSuccess) {
    ASSERT_TRUE(openDetail("Sword"));  // grade 2, reinforcement 2, limit break 1, transcendence 1
    ASSERT_TRUE(press(detailView(), "PopUp/btn_reset"));
    auto* rv = resetView();
    // 10 x 2 + 5 x 1 back in feathers and slime, one yellow gem; grade 2 has no transcendence rows.
    EXPECT_TRUE(isShown(rv, "PopUp/Reinforce/Item1/Resource/Feather"));
    EXPECT_EQ(textOf(rv, "PopUp/Reinforce/Item1/Text"), "25");
    EXPECT_TRUE(isShown(rv, "PopUp/Reinforce/Item2/Resource/Slime"));
    EXPECT_EQ(textOf(rv, "PopUp/Reinforce/Item2/Text"), "25");
    EXPECT_EQ(textOf(rv, "PopUp/Reinforce/Item3/Text"), "1");
    EXPECT_FALSE(isShown(rv, "PopUp/Reinforce/txt_empty"));
    EXPECT_TRUE(isShown(rv, "PopUp/Transcend/txt_empty"));
    // The Sword's limit break makes this a paid reset, so the tap opens the cost question and
    // sends nothing until "yes". A piece without one is reset at once, as the next test shows.
    ASSERT_TRUE(press(rv, "PopUp/Reinforce/btn_reset"));
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(sent("equipment/EquipReinforceReset"), 0u);
    ASSERT_TRUE(yesCost());
    ASSERT_TRUE(settleStill());  // the toast lasts two seconds of frame time from the reply
    EXPECT_EQ(server.lastFields("equipment/EquipReinforceReset"), (server::Fields{{"equipment_name", "Sword"}}));
    EXPECT_EQ(toastTexts(), Names{"Reset done"});
    EXPECT_FALSE(screenShown(Type::equip_reset));
    EXPECT_NE(dt("txt_name").find("Lv.1</size>"), std::string::npos) << "the detail redrew beneath";
}

TEST_F(EquipmentScreensTest, AFreeResetGoesAtOnceAndAnUnpricedOneIsRefused) {
    ASSERT_TRUE(openDetail("KnightHelmet"));  // reinforcement 3, no limit break
    ASSERT_TRUE(press(detailView(), "PopUp/btn_reset"));
    // The third item is the yellow gem given back for limit breaks, so a piece without any has no
    // such item.
    EXPECT_FALSE(isShown(resetView(), "PopUp/Reinforce/Item3"));
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "equipment/EquipReinforceReset");
        ASSERT_TRUE(press(resetView(), "PopUp/Reinforce/btn_reset"));
        ASSERT_TRUE(settle());
        EXPECT_TRUE(screenShown(Type::equip_reset));
        EXPECT_EQ(piece("KnightHelmet")->equip_reinforcement, 3);
        server.clearReply("equipment/EquipReinforceReset");
    }
    ASSERT_TRUE(press(resetView(), "PopUp/Reinforce/btn_reset"));
    // Looked at before settling: a free reset sends straight from the tap, and a question would
    // already be on screen here.
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    EXPECT_EQ(piece("KnightHelmet")->equip_reinforcement, 0);
    EXPECT_FALSE(screenShown(Type::equip_reset));
    ASSERT_TRUE(press(detailView(), "PopUp/btn_close"));

    // Without the price of its limit-break band the paid reset opens nothing and sends nothing.
    CashDataSet::cashModelDic.erase("EQUIP_LIMITBREAK_RESET_COST10");
    ASSERT_TRUE(openDetail("KnightWeapon"));
    ASSERT_TRUE(press(detailView(), "PopUp/btn_reset"));
    ASSERT_TRUE(press(resetView(), "PopUp/Reinforce/btn_reset"));
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));
    // The four are the faulted tries and the one that succeeded, all for KnightHelmet, so the
    // unpriced tap added none.
    EXPECT_EQ(sent("equipment/EquipReinforceReset"), 4u);
}

TEST_F(EquipmentScreensTest, TheLockGuardsTheTranscendenceResetUntilUnlocked) {
    ASSERT_TRUE(openDetail("DragonHelmet"));  // grade 9, transcendence 1, locked
    ASSERT_TRUE(press(detailView(), "PopUp/btn_reset"));
    auto* rv = resetView();
    EXPECT_TRUE(isShown(rv, "PopUp/Transcend/btn_lock/locked"));
    EXPECT_TRUE(isShown(rv, "PopUp/Transcend/btn_reset/disabled"));
    EXPECT_EQ(textOf(rv, "PopUp/Transcend/btn_reset/Text"), "<color=#5D5D5D>Reset transcendence</color>");
    auto* refund =
        testing_support::ref(screenAs<EquipmentResetUI>(Type::equip_reset), "reset screen").refundSlot;
    ASSERT_TRUE(refund);
    EXPECT_EQ(textOf(refund->gameObject(), "Item/Text"), "x1");
    // A locked reset button can still be pressed; it answers with a toast and opens no question.
    ASSERT_TRUE(press(rv, "PopUp/Transcend/btn_reset"));
    EXPECT_EQ(toastTexts(), Names{"Locked"});
    int locks = 0;
    // The listener captures a local counter by reference, so it must not outlive the test. It is
    // taken off at the end with the same key, owner and tag it was added with.
    Updater::addCallback(Key::equip_lock, this, "test", [&](const ObjectArray*) { ++locks; });
    ASSERT_TRUE(press(rv, "PopUp/Transcend/btn_lock"));
    ASSERT_TRUE(settle());
    // The request carries the state wanted, not a toggle: the piece is locked, so the tap asks for
    // "False". The flag goes as text with a capital letter.
    EXPECT_EQ(server.lastFields("equipment/EquipTranscendLock"),
              (server::Fields{{"equipment_name", "DragonHelmet"}, {"to_lock", "False"}}));
    EXPECT_EQ(locks, 1);
    EXPECT_FALSE(isShown(rv, "PopUp/Transcend/btn_lock/locked"));
    EXPECT_EQ(textOf(rv, "PopUp/Transcend/btn_reset/Text"), "Reset transcendence");
    EXPECT_FALSE(detail()->equipInfo->lock_transcendence) << "the detail re-read its piece";
    // The same button that answered "Locked" now asks a plain yes/no question, not the cost one
    // used for a paid reinforcement reset.
    ASSERT_TRUE(press(rv, "PopUp/Transcend/btn_reset"));
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    ASSERT_TRUE(yes());
    ASSERT_TRUE(settle());
    EXPECT_EQ(piece("DragonHelmet")->equip_transcendence, 0);
    EXPECT_FALSE(screenShown(Type::equip_reset));
    // The name has its coloured "+N" part only above transcendence 0, so its absence shows that
    // the detail redrew after the reset.
    EXPECT_EQ(dt("txt_name").find("<color=#EF6BFF>"), std::string::npos);
    Updater::removeCallback(Key::equip_lock, this, "test");
}

TEST_F(EquipmentScreensTest, NothingToResetAnswersItsToast) {
    ASSERT_TRUE(openDetail("ShadowWeapon"));  // no reinforcement, transcendence 2
    // The reset screen opens because the transcendence can be undone, although there is no
    // reinforcement. That half shows its empty text and answers a tap with its own toast.
    ASSERT_TRUE(press(detailView(), "PopUp/btn_reset"));
    auto* rv = resetView();
    EXPECT_TRUE(isShown(rv, "PopUp/Reinforce/txt_empty"));
    EXPECT_FALSE(isShown(rv, "PopUp/Reinforce/Item1"));
    auto* refund =
        testing_support::ref(screenAs<EquipmentResetUI>(Type::equip_reset), "reset screen").refundSlot;
    ASSERT_TRUE(refund);
    EXPECT_EQ(textOf(refund->gameObject(), "Item/Text"), "x3");
    ASSERT_TRUE(press(rv, "PopUp/Reinforce/btn_reset"));
    EXPECT_EQ(toastTexts(), Names{"No reinforcement"});
    ASSERT_TRUE(press(rv, "PopUp/btn_close"));
    EXPECT_FALSE(screenShown(Type::equip_reset));
    EXPECT_TRUE(screenShown(Type::equip_detail));
    EXPECT_EQ(sent("equipment/EquipReinforceReset"), 0u);
}

// ---- the icon slot

TEST_F(EquipmentScreensTest, TheIconSlotsBuildFormsMarksAndTaps) {
    auto* slot = EquipListSlot::makeUnder(canvas.get());
    ASSERT_TRUE(slot);
    auto* go = slot->gameObject();
    const auto knight = piece("KnightWeapon");  // count 2, worn in deck 2
    // Each form shows its own parts. The worn mark belongs to the set form: KnightWeapon is worn
    // in deck 2, yet the equip form reports it as not equipped. In the reset form the count is the
    // amount passed in, 7, not the 2 owned. A count of 0 hides the text instead of showing "x0".
    const struct {
        const char* form;
        std::function<void()> build;
        const char *count, *need;  // null: hidden
        bool noItem, disabled, equipped;
    } cases[] = {
        {"equip with count", [&] { slot->buildEquip(knight, true); }, "x2", nullptr, false, false, false},
        {"equip without count", [&] { slot->buildEquip(knight, false); }, nullptr, nullptr, false, false, false},
        {"equip of a count 0", [&] { slot->buildEquip(piece("DragonAccessory1"), true); }, nullptr, nullptr, false,
         false, false},
        {"transcend, below the need", [&] { slot->buildEquipTranscend(knight, 3); }, nullptr, "/ 3", false, false,
         false},
        {"transcend reset", [&] { slot->buildEquipTranscendReset(knight, 7); }, "x7", nullptr, false, false, false},
        {"set piece not owned", [&] { slot->buildEquipSetInfo(EquipmentDataSet::getEquipmentModel("KnightAccessory1")); },
         nullptr, nullptr, false, true, false},
        {"set piece worn", [&] { slot->buildEquipSetInfo(EquipmentDataSet::getEquipmentModel("KnightWeapon")); },
         nullptr, nullptr, false, false, true},
        {"no item", [&] { slot->buildNoItemObj(); }, nullptr, nullptr, true, false, false},
    };
    // Set before any form is built, as the worn mark is worked out from the current deck during
    // the build.
    PlayerDataSet::player->current_equipment_deck = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // One slot is reused for all the forms, so it is cleared first; a part shown by the former
        // form would otherwise stay and fail the checks for hidden ones.
        slot->clear();
        c.build();
        EXPECT_EQ(isShown(go, "Item/Text"), c.count != nullptr);
        if (c.count) {
            EXPECT_EQ(textOf(go, "Item/Text"), c.count);
        }
        EXPECT_EQ(isShown(go, "need_count"), c.need != nullptr);
        if (c.need) {
            // Only the end with the need is compared, as the owned part before it may carry colour
            // marks.
            EXPECT_NE(textOf(go, "need_count").find(c.need), std::string::npos);
        }
        EXPECT_EQ(isShown(go, "Item/NoItem"), c.noItem);
        EXPECT_EQ(isShown(go, "Item/Disabled"), c.disabled);
        EXPECT_EQ(slot->isEquipped(), c.equipped);
    }
    // Grade 7 shows its frame and star only; the weapon's icon is turned.
    slot->clear();
    slot->buildEquip(knight, false);
    for (int g = 1; g <= 9; ++g) {
        EXPECT_EQ(isShown(go, "Item/bg/" + std::to_string(g)), g == 7) << g;
        EXPECT_EQ(isShown(go, "Item/Star/icon_grade_" + std::to_string(g)), g == 7) << g;
    }
    EXPECT_EQ(slot->parts.iconRect->rotationZ, 45.f);
    // Taps report the name unless blocked or selected.
    Names taps;
    // Three presses are delivered and one name is expected: the slot itself drops those made while
    // blocked or selected. The block is lifted before selecting, so that the third press tests the
    // selection alone.
    slot->setClickCb([&](const std::string& name) { taps.push_back(name); });
    ASSERT_TRUE(press(go, "Item/ButtonArea"));
    slot->setBlocked(true);
    ASSERT_TRUE(press(go, "Item/ButtonArea"));
    slot->setBlocked(false);
    slot->setSelected(true);
    EXPECT_TRUE(isShown(go, "Item/Frame_select"));
    ASSERT_TRUE(press(go, "Item/ButtonArea"));
    EXPECT_EQ(taps, (Names{"KnightWeapon"}));
    // A piece without a catalogue row shows an empty slot.
    auto ghost = std::make_shared<Equipment>();
    ghost->equipment_name = "Ghost";
    ghost->count = 3;
    slot->clear();
    slot->buildEquip(ghost, true);
    EXPECT_FALSE(isShown(go, "Item"));
}

// ---- store form

TEST_F(EquipmentScreensTest, StoreRowsShowBaseValuesThePriceAndBuyAfterTheResourceTest) {
    // A const copy makes [] a plain lookup; on a non-const json it would insert a null for a
    // missing key.
    const nlohmann::json login = loginData;
    // The store data has to be in place before the screen is loaded, as its rows are built from
    // it.
    ShopDataSet::setPlayerShop(ShopDataSet::kEquipmentStore, login["game_data"]["equipment_store_data"]);
    UIManager::load(Type::equip_shop);
    auto* shop = screenAs<EquipmentShopUI>(Type::equip_shop);
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->offerSlots.size(), 3u);
    // The slots are looked up by offer id, starting at 1, not by position: with three offers the
    // last is 3, and buying this one sends id 1.
    auto* armor = shop->offerSlots[1]->gameObject();  // KnightArmor, grade 9, owned once
    EXPECT_TRUE(isShown(armor, "btn_buy"));
    EXPECT_TRUE(isShown(armor, "btn_buy/Resource/Feather"));
    EXPECT_EQ(textOf(armor, "btn_buy/txt_cost"), "9K");
    EXPECT_EQ(textOf(armor, "Item/txt_count"), "x1");
    EXPECT_FALSE(isShown(armor, "txt_level"));
    EXPECT_NE(textOf(armor, "Effect/Viewport/Content/txt_effect").find("<color=#FAD725>18</color>"), std::string::npos);
    auto* helm = shop->offerSlots[2]->gameObject();  // bought
    EXPECT_FALSE(isShown(helm, "btn_buy"));
    EXPECT_EQ(textOf(helm, "btn_disabled/Text"), "Bought");
    EXPECT_FALSE(isShown(shop->offerSlots[3]->gameObject(), "Item/txt_count")) << "not owned";

    // 1,200 feathers do not pay 9,000: refused after the question; 9,000 do.
    ASSERT_TRUE(press(armor, "btn_buy"));
    ASSERT_TRUE(yesCost());
    // The holding is tested after "yes", not when the question opens. The toast is read at once,
    // before further frames can end it.
    EXPECT_EQ(toastTexts(), Names{"Not enough"});
    EXPECT_EQ(sent("store/StoreBuy"), 0u);
    // Exactly the price, so that an equal holding must pass. The question comes up again, since
    // the refused try left nothing pending.
    PlayerDataSet::player->feather = BigDouble(9000);
    ASSERT_TRUE(press(armor, "btn_buy"));
    ASSERT_TRUE(yesCost());
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("store/StoreBuy"), (server::Fields{{"tab", "1"}, {"id", "1"}}));
}

// Uses a plain TEST without the fixture, so no screen is opened here. Run alone, it passes only if
// the hook has been filled without the hero screen being opened first.
TEST(EquipmentSlotProvidedTest, TheHeroScreensRefreshIsProvided) {
    EXPECT_TRUE(EquipmentSlot::heroEquipped.provided());
}

}  // namespace
}  // namespace game
