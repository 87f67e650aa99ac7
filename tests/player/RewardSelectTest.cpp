// The selection-ticket picker on its real layouts against the local server: rows and blank rows of
// every kind, selecting, cancelling, the claim and what closes the picker, the rank ticket's order and
// tip popup, and the mailbox opening the picker.
#include "hub/mail/RewardSelectUI.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/net/CommUi.h"
#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/mail/MailDataSet.h"
#include "hub/mail/MailLogic.h"
#include "hub/mail/MailSlot.h"
#include "inventions/InventionDataSet.h"
#include "platform/Json.h"
#include "player/PickableDataSet.h"
#include "player/PickableGuardianRankTipPopup.h"
#include "player/Reward.h"
#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/ToastTestSlot.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game::reward_select_test {
namespace {

using nlohmann::json;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Kind = Reward::Type;
using Names = std::vector<std::string>;

// Drives the picker as a player would: a ticket mail opens the screen, rows and buttons are
// pressed by their object paths, and the request that reaches the test server is inspected. The
// free functions fill the static model and owned tables that the rows look up; the fixture opens
// the picker, finds the slot of a row and sends claims. Selection is read from the row parameters
// and curSelected(), as only rows in the list's window have a slot. Texts without an entry in
// Locale::codeDict appear as their key, which many expectations rely on.
std::shared_ptr<GuardianModel> guardianModel(const std::string& type, int grade, const std::string& group, int id) {
    auto m = std::make_shared<GuardianModel>();
    m->guardian_type = type;
    m->grade = grade;
    m->group = group;
    GuardianDataSet::guardian_model_dict[type] = m;
    // An id of 0 adds no entry, which gives a type without a guardian id, as Ghost has to be for
    // the sorting test.
    if (id > 0) GuardianDataSet::guardianIdDict[type] = id;
    return m;
}

// Makes the type held. Rows of the guardian ticket look their choice up here, so a type without
// this call stays unresolved.
std::shared_ptr<Guardian> owned(const std::string& type, int rank = 1) {
    auto g = std::make_shared<Guardian>();
    g->guardian_type = type;
    g->rank = rank;
    GuardianDataSet::guardian_dict[type] = g;
    return g;
}

// The model refers to its effect by id, so both entries must agree on the name with "_1" added;
// the detail panel takes its 12 from that effect.
void equipment(const std::string& name, const std::string& type, int grade) {
    auto m = std::make_shared<EquipmentModel>();
    m->equipment_name = name;
    m->equipment_type = type;
    m->equipment_grade = grade;
    m->effect_one_id = name + "_1";
    EquipmentDataSet::equipment_model_dict[name] = m;
    auto e = std::make_shared<EquipmentEffectModel>();
    e->effect_id = name + "_1";
    e->effect_type = "Inc Damage";
    e->effect_value = 12;
    EquipmentDataSet::equipment_effect_model_dict[e->effect_id] = e;
}

// The sample tables: two choices per ticket id 1 of every kind (one not held or unknown where the
// kind looks the choice up), rank ticket 7 out of guardian-id order.
void loadTables() {
    // The ids 30, 10 and 20 run against the row order of rank ticket 7, so a sorted list can be
    // told from an unsorted one.
    guardianModel("Mars", 5, "Patch", 30);
    guardianModel("Venus", 4, "Publi", 10);
    guardianModel("Pluto", 3, "Cheat", 20);
    guardianModel("Ghost", 5, "Cheat", 0);  // no guardian id
    // The three group names are registered as guardian types too, because the rows of a group
    // ticket carry a Guardian named after the group.
    guardianModel("Patch", 4, "Patch", 0);
    guardianModel("Publi", 4, "Publi", 0);
    guardianModel("Cheat", 5, "Cheat", 0);
    // Pluto and Ghost are left out: they have models but are not held.
    for (const char* t : {"Mars", "Venus", "Patch", "Publi", "Cheat"}) owned(t, 3);
    equipment("Sword01", "Weapon", 3);
    equipment("Helmet01", "Helmet", 10);
    auto inv = std::make_shared<InventionModel>();
    inv->id = 5;
    inv->grade = 2;
    InventionDataSet::invention_model_dict[5] = inv;
    auto dmon = std::make_shared<Dmon>("Mars");
    dmon->phase = 2;
    DmonDataSet::dmon_dict["Mars"] = dmon;
    auto clothes = std::make_shared<GuardianClothesModel>();
    clothes->id = 500101;
    clothes->guardian_type = "Mars";
    clothes->grade = 4;
    GuardianClothesDataSet::_clothesModelDic[500101] = clothes;
    Reward::initType();
    // Rows that share an id are the choices of one ticket. Clothes 500101 stand under tickets 1
    // and 2, so two tickets can offer the same item.
    const json set = {
        {"pickable_equipment_ticket_model_list",
         {{{"id", 1}, {"equipment_name", "Sword01"}, {"equipment_count", 1}},
          {{"id", 1}, {"equipment_name", "Helmet01"}, {"equipment_count", 1}}}},
        {"pickable_guardian_ticket_model_list",
         {{{"id", 1}, {"guardian_type", "Mars"}}, {{"id", 1}, {"guardian_type", "Pluto"}}}},
        {"pickable_invention_ticket_model_list", {{{"id", 1}, {"invention_id", 5}}}},
        {"pickable_soul_stone_ticket_model_list",
         {{{"id", 1}, {"guardian_type", "Mars"}, {"soul_stone_count", 1200}},
          {{"id", 1}, {"guardian_type", "Venus"}, {"soul_stone_count", 0}}}},
        {"pickable_transtone_ticket_model_list",
         {{{"id", 1}, {"transtone_reward_str", "PTS_30"}}, {{"id", 1}, {"transtone_reward_str", "CTS_40"}}}},
        {"pickable_dmon_ticket_model_list", {{{"id", 1}, {"dmon_type", "Mars"}}, {{"id", 1}, {"dmon_type", "Nope"}}}},
        {"pickable_clothes_ticket_model_list", {{{"id", 1}, {"clothes_id", 500101}}, {{"id", 2}, {"clothes_id", 500101}}}},
        {"pickable_dmon_fragment_ticket_model_list",
         {{{"id", 1}, {"dmon_type", "Mars"}, {"fragment_count", 1500}}}},
        {"pickable_guardian_rank_ticket_model_list",
         {{{"id", 7}, {"guardian_type", "Ghost"}, {"rank", 7}},
          {{"id", 7}, {"guardian_type", "Mars"}, {"rank", 7}},
          {{"id", 7}, {"guardian_type", "Venus"}, {"rank", 5}},
          {{"id", 7}, {"guardian_type", "Pluto"}, {"rank", 2}}}},
    };
    ASSERT_TRUE(PickableDataSet::initModel(json{{"pickable_model_set", set}}));
}

// The ticket id goes in as the second argument of Reward, its count, so rank ticket 7 is a reward
// of count 7.
std::shared_ptr<Mail> ticketMail(Kind kind, int ticketId, int64_t id = 40) {
    auto m = std::make_shared<Mail>();
    m->type = "event";
    m->id = id;
    m->expire_at = 4102444800;
    m->reward = Reward(kind, ticketId);
    return m;
}

class RewardSelectTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        // An ASSERT that fails in a helper leaves only the helper; this wrapper ends SetUp as
        // well.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        loadTables();
    }

    // This and the next two helpers look the screen up afresh on each call, so they stay right
    // after the picker is closed and opened again.
    static platform::GameObject* view() { return testing_support::screenView(Type::reward_select); }
    static RewardSelectUI* picker() { return testing_support::screenAs<RewardSelectUI>(Type::reward_select); }
    static bool open() { return testing_support::screenShown(Type::reward_select); }

    // Loads the picker with a new mail and waits until it has settled. It also works while the
    // picker is open, and then the rows become those of the new kind.
    void openPicker(Kind kind, int ticketId, int64_t mailId = 40) {
        UIManager::load(Type::reward_select, RewardSelectUI::makeParam(ticketMail(kind, ticketId, mailId)));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(open());
    }
    // The visible slot of row i; null when the row is not in view.
    static UI* slot(int i) {
        // Slots exist only for rows from windowStart() up to but not including windowEnd(), and
        // are counted from that start: if the window starts at 3, row 5 is slot 2.
        auto* list = picker()->list();
        if (i < list->windowStart() || i >= list->windowEnd()) return nullptr;
        return dynamic_cast<UI*>(list->getISlotList()[i - list->windowStart()]);
    }
    // The object of row i; none (the test failed) when the row is not in the list's window.
    static platform::GameObject* slotObject(int i) {
        UI* s = slot(i);
        // ADD_FAILURE marks the test as failed but goes on, so the null is still handed to the
        // caller.
        if (!s) ADD_FAILURE() << "no row " << i << " in view";
        return s ? s->gameObject() : nullptr;
    }
    // Presses the tap area of row i.
    static bool tap(int i) {
        UI* s = slot(i);
        if (!s) return false;
        // The tap area sits at a different path in different slot classes, so a new class with its
        // own layout needs a branch here; the rest fall to the plain "ButtonArea".
        const char* area = dynamic_cast<RewardSelectEquipmentSlot*>(s) || dynamic_cast<RewardSelectInventionSlot*>(s)
                               ? "Item/ButtonArea"
                           : dynamic_cast<RewardSelectDemonSlot*>(s) ? "Portrait/ButtonArea"
                                                                      : "ButtonArea";
        // True tells that the press was made, not that the row was selected: a tap on an unknown
        // dmon succeeds and selects nothing.
        return press(s->gameObject(), area);
    }
    // Reads the row parameters, not the slots, so rows outside the window are included. A row
    // without the flag counts as not selected.
    static std::vector<bool> selectedFlags() {
        std::vector<bool> out;
        for (auto& row : picker()->paramList()) out.push_back(UI::paramOr<bool>(row, "is_selected", false));
        return out;
    }
    // Confirm and yes: the claim is sent and answered.
    void claim() {
        // A row must be selected beforehand, since confirm opens no popup without one. A special
        // server reply has to be set before this call; an error reply passes through here like a
        // success, and the caller checks what became of the picker.
        ASSERT_TRUE(press(view(), "PopUP/frame/btn_yes"));
        ASSERT_TRUE(testing_support::screenShown(Type::yes_no_popup));
        ASSERT_TRUE(press(testing_support::screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
        ASSERT_TRUE(settle());
    }

};

// For each kind: the number of rows, the slot class, the title, and the tip button that only the
// rank ticket shows. Equipment gives 2 choices + 8 blanks = 10 rows; the group ticket gets no
// blanks.
TEST_F(RewardSelectTest, EachKindListsItsChoicesThenItsBlankRowsInItsSlotClass) {
    struct Case {
        Kind kind;
        int choices;
        int blanks;
        // A reference, because std::type_info cannot be copied.
        const std::type_info& slotClass;
        const char* title;
    };
    const Case cases[] = {
        {Kind::pickable_equipment_ticket, 2, 8, typeid(RewardSelectEquipmentSlot), "REWARD_SELECT_TITLE_EQUIP"},
        {Kind::pickable_guardian_ticket, 2, 8, typeid(RewardSelectGuardianSlot), "REWARD_SELECT_TITLE_GUARDIAN"},
        {Kind::pickable_invention_ticket, 1, 8, typeid(RewardSelectInventionSlot), "REWARD_SELECT_TITLE_INVENTION"},
        {Kind::pickable_soul_stone_ticket, 2, 8, typeid(RewardSelectGuardianSlot), "REWARD_SELECT_TITLE_SOULSTONE"},
        {Kind::pickable_transtone_ticket, 2, 8, typeid(RewardSelectItemSlot), "REWARD_SELECT_TITLE_TRANSTONE"},
        {Kind::pickable_dmon_ticket, 2, 8, typeid(RewardSelectDemonSlot), "REWARD_SELECT_TITLE_DMON"},
        {Kind::pickable_group_ticket, 3, 0, typeid(RewardSelectGuardianSlot), "REWARD_SELECT_TITLE_GROUP"},
        {Kind::pickable_clothes_ticket, 1, 4, typeid(RewardSelectClothesSlot), "REWARD_SELECT_TITLE_CLOTHES"},
        {Kind::pickable_dmon_fragment_ticket, 1, 4, typeid(RewardSelectDmonFragmentSlot),
         "REWARD_SELECT_TITLE_DMON_FRAGMENT"},
        {Kind::pickable_guardian_rank_ticket, 4, 4, typeid(RewardSelectGuardianRankSlot),
         "PICKABLE_GUARDIAN_RANK_TICKET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Reward::typeName(c.kind));
        openPicker(c.kind, c.kind == Kind::pickable_guardian_rank_ticket ? 7 : 1);
        ASSERT_EQ(picker()->paramList().size(), static_cast<size_t>(c.choices + c.blanks));
        EXPECT_EQ(textOf(view(), "PopUP/frame/Title/Text"), c.title);
        const auto* first = slot(0);
        ASSERT_NE(first, nullptr);
        // typeid on the dereferenced pointer gives the slot's actual class, not UI.
        EXPECT_EQ(typeid(*first), c.slotClass);
        EXPECT_EQ(isShown(view(), "PopUP/frame/Btn_Tip"), c.kind == Kind::pickable_guardian_rank_ticket);
        EXPECT_EQ(picker()->curSelected(), -1);
        ASSERT_TRUE(press(view(), "PopUP/frame/btn_no"));
        EXPECT_FALSE(open());
    }
}

// A row whose choice cannot be looked up must behave like a blank one: shown empty and not
// selectable.
TEST_F(RewardSelectTest, BlankAndUnresolvedRowsShowNothingAndIgnoreTaps) {
    // Guardian ticket: Pluto is not held; rows 2 on are blank.
    openPicker(Kind::pickable_guardian_ticket, 1);
    EXPECT_TRUE(isShown(slotObject(0), "Portrait"));
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(isShown(slotObject(i), "Portrait"));
        // The result is dropped because only the selection matters: it has to stay at -1 whether
        // or not there was something to press.
        tap(i);
        EXPECT_EQ(picker()->curSelected(), -1);
    }
    // Dmon ticket: "Nope" is not held.
    openPicker(Kind::pickable_dmon_ticket, 1);
    EXPECT_TRUE(isShown(slotObject(0), "Portrait/bg/DemonIdle"));
    EXPECT_FALSE(isShown(slotObject(1), "Portrait/bg/frame1"));
    // Here the press itself must succeed, so it is the handling of the tap that refuses the
    // selection.
    EXPECT_TRUE(tap(1));
    EXPECT_EQ(picker()->curSelected(), -1);
    // Equipment blank rows hide the item.
    openPicker(Kind::pickable_equipment_ticket, 1);
    EXPECT_FALSE(isShown(slotObject(2), "Item"));
    EXPECT_EQ(picker()->curSelected(), -1);
}

// Follows a selection through its life: marked, moved to another row, cancelled, and forgotten on
// reopening. The row flags, lastParam() and the frame on the slot have to change together.
TEST_F(RewardSelectTest, SelectingMarksOneRowSlidesThePanelInOnceAndCancelClearsIt) {
    // Set before the tap, as the detail text is formatted when a row is selected.
    Locale::codeDict["EQUIPMENT_DESCRIPTION_1"] = "{0} {1}";
    openPicker(Kind::pickable_equipment_ticket, 1);
    auto* anim = picker()->detailAnimator();
    // The baseline for the slide: the first selection may add one play, and moving to another row
    // must add none.
    const int plays = anim->playCount();
    ASSERT_TRUE(tap(0));
    EXPECT_EQ(selectedFlags(), (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(picker()->lastParam(), "Sword01");
    EXPECT_EQ(anim->currentState(), "RewardSelect_Slide");
    EXPECT_TRUE(isShown(slotObject(0), "Item/Frame_select"));
    const std::string slotPath = "PopUP/frame/ItemDeatil/slot/";
    EXPECT_EQ(textOf(view(), slotPath + "Text_item/Scroll View/Viewport/Content"),
              "<color=#7EFE00>WHEN_EQUIP</color> <color=#FAD725>12</color> ");
    // A weapon's icon is turned by 45 degrees. The same panel shows the helmet next at 0, so the
    // angle has to be set for both and not only for weapons.
    EXPECT_FLOAT_EQ(testing_support::elementOf<platform::ui::RectTransform>(
                        view(), slotPath + "Reward_guardian/bg/Sample")
                        .rotationZ,
                    45.f);

    // Another row moves the mark without a second slide; the icon of a helmet is not turned.
    ASSERT_TRUE(tap(1));
    EXPECT_EQ(picker()->curSelected(), 1);
    EXPECT_EQ(selectedFlags()[0], false);
    EXPECT_EQ(anim->playCount(), plays + 1);
    EXPECT_FLOAT_EQ(testing_support::elementOf<platform::ui::RectTransform>(
                        view(), slotPath + "Reward_guardian/bg/Sample")
                        .rotationZ,
                    0.f);
    // The equipment slot answers a tap on the selected row again (the panel is refilled).
    ASSERT_TRUE(tap(1));
    EXPECT_EQ(picker()->curSelected(), 1);

    ASSERT_TRUE(press(view(), slotPath + "btn_cancel"));
    // No selection means -1 together with an empty lastParam().
    EXPECT_EQ(picker()->curSelected(), -1);
    EXPECT_EQ(picker()->lastParam(), "");
    EXPECT_EQ(anim->currentState(), "RewardSelect_Slide_In");
    EXPECT_FALSE(isShown(slotObject(1), "Item/Frame_select"));
    // Nothing selected: confirm asks nothing.
    ASSERT_TRUE(press(view(), "PopUP/frame/btn_yes"));
    EXPECT_FALSE(testing_support::screenShown(Type::yes_no_popup));

    // Reopening shows no selection.
    ASSERT_TRUE(tap(0));
    // Closes with a row still selected, so the reopened picker would show it if the state were
    // carried over.
    ASSERT_TRUE(press(view(), "PopUP/frame/btn_no"));
    openPicker(Kind::pickable_equipment_ticket, 1);
    EXPECT_EQ(picker()->curSelected(), -1);
    EXPECT_EQ(selectedFlags()[0], false);
}

// Unlike an equipment row, a selected guardian row does not refill the panel on another tap: the
// play count and the selection both stay as they were.
TEST_F(RewardSelectTest, TappingTheSelectedGuardianRowDoesNothing) {
    openPicker(Kind::pickable_soul_stone_ticket, 1);
    EXPECT_EQ(textOf(slotObject(0), "Portrait/soulstone/Text"), "1,200");
    // Venus has a soul_stone_count of 0, and a zero count is hidden instead of shown as a number.
    EXPECT_FALSE(isShown(slotObject(1), "Portrait/soulstone"));
    ASSERT_TRUE(tap(0));
    EXPECT_TRUE(isShown(slotObject(0), "Portrait/Select"));
    EXPECT_TRUE(isShown(view(), "PopUP/frame/ItemDeatil/slot/Btn_guardian"));
    const int plays = picker()->detailAnimator()->playCount();
    ASSERT_TRUE(tap(0));
    EXPECT_EQ(picker()->detailAnimator()->playCount(), plays);
    EXPECT_EQ(picker()->curSelected(), 0);
}

// Sends a claim through the popup for each kind and checks "select", whose form depends on the
// kind: a name, a type, a reward string, or an id written as text such as "5" or "500101".
TEST_F(RewardSelectTest, TheClaimSendsTheChoiceKeyOfEachKind) {
    struct Case {
        Kind kind;
        int ticket;
        int row;
        const char* select;
    };
    // Row 0 of the rank ticket is Venus and not the first listed Ghost, because rows are numbered
    // after sorting. Soul stone row 1 can be claimed although its count is 0.
    const Case cases[] = {
        {Kind::pickable_equipment_ticket, 1, 0, "Sword01"},
        {Kind::pickable_guardian_ticket, 1, 0, "Mars"},
        {Kind::pickable_invention_ticket, 1, 0, "5"},
        {Kind::pickable_soul_stone_ticket, 1, 1, "Venus"},
        {Kind::pickable_transtone_ticket, 1, 1, "CTS_40"},
        {Kind::pickable_dmon_ticket, 1, 0, "Mars"},
        {Kind::pickable_group_ticket, 1, 2, "Cheat"},
        {Kind::pickable_clothes_ticket, 1, 0, "500101"},
        {Kind::pickable_dmon_fragment_ticket, 1, 0, "Mars"},
        {Kind::pickable_guardian_rank_ticket, 7, 0, "Venus"},
    };
    int64_t mailId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(Reward::typeName(c.kind));
        // A new mail id for each case, from 101 up, so the request checked below cannot be one
        // from an earlier case.
        openPicker(c.kind, c.ticket, ++mailId);
        ASSERT_TRUE(tap(c.row));
        claim();
        const auto fields = server.lastFields("mail/MailPickable");
        Names names;
        for (auto& [n, v] : fields) names.push_back(n);
        EXPECT_EQ(names, (Names{"language", "type", "mail_id", "sfggm", "select"}));
        // Keeps the indexing below in range; the names check before it fixes which fields stand at
        // 1, 2 and 4.
        ASSERT_EQ(fields.size(), 5u);
        EXPECT_EQ(fields[1].second, "event");
        EXPECT_EQ(fields[2].second, std::to_string(mailId));
        EXPECT_EQ(fields[4].second, c.select);
        EXPECT_FALSE(open()) << "closed on success";
    }
}

// Four claims with four outcomes: expired, parse error, status 500 and success. The first and last
// close the picker; the two between keep it open with the selection, so the claim can be repeated
// without choosing anew.
TEST_F(RewardSelectTest, ExpiryClosesThePickerAndParseErrorsOrFailuresKeepItWithItsSelection) {
    // Mail 90 is listed as expired by the server's data.
    openPicker(Kind::pickable_guardian_ticket, 1, 90);
    ASSERT_TRUE(tap(0));
    claim();
    EXPECT_FALSE(open());
    EXPECT_EQ(toasts(), (Names{"MAIL_EXPIRED"}));

    openPicker(Kind::pickable_guardian_ticket, 1, 41);
    ASSERT_TRUE(tap(0));
    // Here the request itself succeeds and the error stands in the result, a different path from
    // the failed status further down.
    server.setReply("mail/MailPickable",
                    {{"recv_mail_response", {{"result", "sfgg_parse_error"}, {"reward_result", json::object()}}}});
    claim();
    EXPECT_TRUE(open());
    EXPECT_EQ(picker()->curSelected(), 0);
    EXPECT_NE(toasts().end(), std::find(toasts().begin(), toasts().end(), "SFGG_PARSE_ERROR"));

    server.setStatus("mail/MailPickable", 500);
    claim();
    EXPECT_TRUE(open());
    EXPECT_EQ(picker()->lastParam(), "Mars");
    // After the failure the claim can be sent again.
    server.clearReply("mail/MailPickable");
    claim();
    // One request from each claim() above, so none was held back by an earlier failure still
    // marked as in flight.
    EXPECT_EQ(server.receivedFor("mail/MailPickable").size(), 4u);
    EXPECT_FALSE(open());
}

// One claim at a time, across mails: a second try for mail 42 and a direct one for mail 43 both
// send nothing.
TEST_F(RewardSelectTest, ASecondClaimWhileOneIsInFlightIsRefused) {
    openPicker(Kind::pickable_guardian_ticket, 1, 42);
    ASSERT_TRUE(tap(0));
    // Called directly, without the popup and without settling, so the first claim is still
    // unanswered when the second is tried.
    picker()->procConfirm(nullptr);
    EXPECT_TRUE(MailLogic::pickableClaimInFlight());
    picker()->procConfirm(nullptr);
    EXPECT_FALSE(MailLogic::recvPickableMail("event", 43, "{}", "Mars"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("mail/MailPickable").size(), 1u);
    // Settling brought the answer, which clears the mark and closes the picker.
    EXPECT_FALSE(MailLogic::pickableClaimInFlight());
    EXPECT_FALSE(open());
}

// The test for ownership runs at confirm, before the popup, and not on the tap: an owned piece can
// still be selected.
TEST_F(RewardSelectTest, AClothesTicketOfCountOneRefusesClothesAlreadyOwned) {
    auto clothes = std::make_shared<GuardianClothes>();
    clothes->clothes_id = 500101;
    GuardianClothesDataSet::_clothesDic[500101] = clothes;
    openPicker(Kind::pickable_clothes_ticket, 1);
    ASSERT_TRUE(tap(0));
    ASSERT_TRUE(press(view(), "PopUP/frame/btn_yes"));
    EXPECT_FALSE(testing_support::screenShown(Type::yes_no_popup));
    EXPECT_EQ(toasts(), (Names{"ALREADY_COMPLETED"}));
    // A ticket of another count makes no such test.
    ASSERT_TRUE(press(view(), "PopUP/frame/btn_no"));
    // Ticket 2 offers the same owned clothes, so the count is all that differs from the refused
    // case.
    openPicker(Kind::pickable_clothes_ticket, 2);
    ASSERT_TRUE(tap(0));
    ASSERT_TRUE(press(view(), "PopUP/frame/btn_yes"));
    EXPECT_TRUE(testing_support::screenShown(Type::yes_no_popup));
}

// Ids 10, 20 and 30 give Venus, Pluto and Mars; Ghost has none and goes last although it is listed
// first. Slots follow the sorted order, so slot 2 is Mars with rank 7.
TEST_F(RewardSelectTest, RankRowsSortByGuardianIdWithRowsWithoutIdLastAndHandOverGradeAndRank) {
    openPicker(Kind::pickable_guardian_rank_ticket, 7);
    Names order;
    for (size_t i = 0; i < 4; ++i) {
        auto row = UI::paramOr<std::shared_ptr<const PickableGuardianRankTicketModel>>(picker()->paramList()[i],
                                                                                      "pickable_guardian_rank", nullptr);
        order.push_back(row ? row->guardian_type : "");
    }
    EXPECT_EQ(order, (Names{"Venus", "Pluto", "Mars", "Ghost"}));

    std::vector<std::string> handed;
    auto* s = dynamic_cast<RewardSelectGuardianRankSlot*>(slot(2));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->_grade, 7);
    ASSERT_TRUE(tap(2));
    EXPECT_EQ(picker()->lastParam(), "Mars");
    EXPECT_EQ(picker()->curSelected(), 2);
    EXPECT_EQ(testing_support::ref(dynamic_cast<RewardSelectGuardianRankSlot*>(slot(0)), "rank row 0")._grade,
              5);  // Venus, grade 4, rank 5
    EXPECT_EQ(testing_support::ref(dynamic_cast<RewardSelectGuardianRankSlot*>(slot(1)), "rank row 1")._grade,
              0);  // Pluto, grade 3
}

// Grades 4 and 5 show the ticket's rank in the pairs tried, while grade 3 gives 0 for rank 1 and
// rank 7 alike.
TEST(RewardSelectGuardianRankSlotTest, DisplayedGradeByModelGradeAndRank) {
    struct Case {
        int grade, rank, shown;
    };
    for (const Case& c : {Case{5, 7, 7}, Case{5, 6, 6}, Case{4, 5, 5}, Case{4, 4, 4}, Case{3, 7, 0}, Case{3, 1, 0}}) {
        EXPECT_EQ(RewardSelectGuardianRankSlot::displayedGrade(c.grade, c.rank), c.shown) << c.grade << " " << c.rank;
    }
}

// Rank 7 gives awaken_02, ranks 6 and 2 both give awaken_01, and rank 1 is normal. By clothes id,
// 0, 1000001 and 1000002 lead to the same three built-in looks, while 500101 gets its skin from
// the model entry.
TEST(ClothesInfoTest, BuiltInLooksByRankAndSkinsByClothesId) {
    EXPECT_EQ(ClothesInfo::getGradeClothesInfo("Mars", 7).skeletonSkinName, "awaken_02");
    EXPECT_EQ(ClothesInfo::getGradeClothesInfo("Mars", 6).skeletonSkinName, "awaken_01");
    EXPECT_EQ(ClothesInfo::getGradeClothesInfo("Mars", 2).skeletonSkinName, "awaken_01");
    EXPECT_EQ(ClothesInfo::getGradeClothesInfo("Mars", 1).skeletonSkinName, "normal");
    auto clothes = std::make_shared<GuardianClothesModel>();
    clothes->id = 500101;
    // The skin name is built from the model's locale_id and not from its id: 77 gives skin_77.
    clothes->locale_id = 77;
    GuardianClothesDataSet::_clothesModelDic[500101] = clothes;
    EXPECT_EQ(ClothesInfo::getSkeletonSkinNameWithClothesId(0), "normal");
    EXPECT_EQ(ClothesInfo::getSkeletonSkinNameWithClothesId(1000001), "awaken_01");
    EXPECT_EQ(ClothesInfo::getSkeletonSkinNameWithClothesId(1000002), "awaken_02");
    EXPECT_EQ(ClothesInfo::getSkeletonSkinNameWithClothesId(500101), "skin_77");
}

TEST_F(RewardSelectTest, TheTipPopupShowsTheTicketsTextsAndLeavesThePickerAsItWas) {
    // Only the title gets an entry, so the description shows its key; both keys end in the ticket
    // id.
    Locale::codeDict["PICKABLE_GUARDIAN_RANK_INFO_TITLE_7"] = "Rank ticket 7";
    openPicker(Kind::pickable_guardian_rank_ticket, 7);
    ASSERT_TRUE(tap(0));
    ASSERT_TRUE(press(view(), "PopUP/frame/Btn_Tip"));
    ASSERT_TRUE(settle());
    auto* tip = testing_support::screenView(Type::pickable_guardian_rank_tip);
    ASSERT_TRUE(testing_support::screenShown(Type::pickable_guardian_rank_tip));
    EXPECT_EQ(textOf(tip, "PopUP/Frame/Title/Text"), "Rank ticket 7");
    EXPECT_EQ(textOf(tip, "PopUP/Frame/Text_desc"), "PICKABLE_GUARDIAN_RANK_INFO_CONTENT_7");
    EXPECT_TRUE(open());
    // Pressing the dimmed background closes the popup alone, and the picker under it keeps its
    // selection.
    ASSERT_TRUE(press(tip, "dim"));
    EXPECT_FALSE(testing_support::screenShown(Type::pickable_guardian_rank_tip));
    EXPECT_TRUE(open());
    EXPECT_EQ(picker()->curSelected(), 0);
}

TEST_F(RewardSelectTest, TheDmonDetailEscapesTheGuardianNameItPutsIntoColouredText) {
    auto model = std::make_shared<DmonModel>();
    model->dmon_type = "Mars";
    model->matching_guardian = "Mars";
    // Leads to the option stored below under id 9 and rank 3; the description key ends in the same
    // 9.
    model->special_option = 9;
    DmonDataSet::dmon_model_dict["Mars"] = model;
    auto special = std::make_shared<DmonSpecialOptionModel>();
    special->id = 9;
    special->rank = 3;
    special->target_1 = "Me";
    special->option_value_1 = 2.5f;
    DmonDataSet::dmon_special_option_model_dict[9][3] = special;
    // 30 is the guardian id that loadTables() gives Mars. The name contains a tag that rich text
    // would otherwise obey.
    Locale::codeDict["ALLY_NAME_30"] = "<b>Mars";
    Locale::codeDict["DMON_INDIVI_DESCRIPTOIN_9"] = "{1}: {2}";
    openPicker(Kind::pickable_dmon_ticket, 1);
    ASSERT_TRUE(tap(0));
    // A zero-width space in UTF-8. Placed after the "<" of the name it keeps the tag from being
    // read as one, while the colour tags around 2.5 stay in force.
    const std::string zw = "\xE2\x80\x8B";
    EXPECT_EQ(textOf(view(), "PopUP/frame/ItemDeatil/slot/Text_item/Scroll View/Viewport/Content"),
              "\n\n<" + zw + "b>Mars: <color=\"#A74CB7\">2.5</color>\n");
}

// The sword has grade 3, so of the nine grade objects only the third is on. The helmet's grade 10
// is past them and must show none.
TEST_F(RewardSelectTest, EquipmentRowsShowTheirGradeAndOnlyWeaponsAreTurned) {
    openPicker(Kind::pickable_equipment_ticket, 1);
    auto* sword = slotObject(0);
    for (int g = 1; g <= 9; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(isShown(sword, "Item/bg/" + std::to_string(g)), g == 3);
        EXPECT_EQ(isShown(sword, "Item/Star/icon_grade_" + std::to_string(g)), g == 3);
        EXPECT_FALSE(isShown(slotObject(1), "Item/bg/" + std::to_string(g)));  // grade 10
    }
    EXPECT_FLOAT_EQ(
        testing_support::elementOf<platform::ui::RectTransform>(sword, "Item/bg/Sample").rotationZ, 45.f);
    // The same slot given the helmet next shows it unturned.
    auto* s = dynamic_cast<RewardSelectEquipmentSlot*>(slot(0));
    // A slot can be built again for another item, so build() has to undo the angle the sword left
    // behind.
    s->build(RewardSelectEquipmentSlot::makeParam(EquipmentDataSet::getEquipmentModel("Helmet01"), nullptr, false));
    EXPECT_FLOAT_EQ(
        testing_support::elementOf<platform::ui::RectTransform>(sword, "Item/bg/Sample").rotationZ, 0.f);
}

TEST_F(RewardSelectTest, ATranstoneRowShowsItsIconAtNineteenTenthsOfTheSpriteAndItsCount) {
    // Comes first because the sprite is then put into spriteDict, and that must happen before the
    // picker opens and draws the row.
    PrefabManager::initAtlas();
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->width = 40;
    sprite->height = 30;
    (*PrefabManager::spriteDict)["ui_icon_item_awakening_stone_patch"] = sprite;
    openPicker(Kind::pickable_transtone_ticket, 1);
    auto* row = slotObject(0);
    const auto size = testing_support::elementOf<platform::ui::RectTransform>(row, "Item/Sample").size();
    // 40 x 1.9 = 76, and 30 x 1.9 = 57 for the height.
    EXPECT_FLOAT_EQ(size.x, 76.f);
    EXPECT_FLOAT_EQ(size.y, 57.f);
    // The count is the number at the end of "PTS_30".
    EXPECT_EQ(textOf(row, "Item/text"), "30");
    // The selected transtone row answers a tap again.
    ASSERT_TRUE(tap(0));
    ASSERT_TRUE(tap(0));
    EXPECT_EQ(picker()->curSelected(), 0);
    EXPECT_EQ(picker()->lastParam(), "PTS_30");
    EXPECT_EQ(textOf(view(), "PopUP/frame/ItemDeatil/slot/Reward_guardian/bg/text"), "30");
    EXPECT_FALSE(isShown(view(), "PopUP/frame/ItemDeatil/slot/gradeimage"));
}

// loadTables() defines no choices for this kind; the rows are the three groups, each carried by
// the Guardian of the same name.
TEST_F(RewardSelectTest, AGroupTicketListsTheThreeGroupsInOrder) {
    openPicker(Kind::pickable_group_ticket, 1);
    Names groups;
    for (auto& row : picker()->paramList()) {
        auto g = UI::paramOr<std::shared_ptr<Guardian>>(row, "guardian", nullptr);
        groups.push_back(g ? g->guardian_type : "");
    }
    EXPECT_EQ(groups, (Names{"Patch", "Publi", "Cheat"}));
    ASSERT_TRUE(tap(1));
    EXPECT_EQ(textOf(view(), "PopUP/frame/ItemDeatil/slot/text_name"), "PICKABLE_GROUP_TITLE_PUBLI");
    EXPECT_EQ(textOf(view(), "PopUP/frame/ItemDeatil/slot/Text_item/Scroll View/Viewport/Content"),
              "PICKABLE_GROUP_DESC_PUBLI");
}

TEST_F(RewardSelectTest, ALanguageChangeReappliesTextsOfTheScreenAndOfShownAndPooledSlotsButKeepsTheTitle) {
    openPicker(Kind::pickable_equipment_ticket, 1);
    // Set after the picker has been drawn, so the new texts can appear only through
    // reloadLocale().
    Locale::codeDict["REWARD_SELECT_DESC"] = "Pick one";
    Locale::codeDict["SELECTED"] = "Chosen";
    Locale::codeDict["REWARD_SELECT_TITLE_EQUIP"] = "New title";
    picker()->reloadLocale();
    EXPECT_EQ(textOf(view(), "PopUP/frame/text"), "Pick one");
    EXPECT_EQ(textOf(view(), "PopUP/frame/Title/Text"), "REWARD_SELECT_TITLE_EQUIP");
    EXPECT_EQ(textOf(slotObject(0), "Item/Text_selected"), "Chosen");
    int pooled = 0;
    // Pooled slots are inactive children of the list's content. They need the new text too, or the
    // old one would come back once such a slot is used for a row.
    for (auto& child : picker()->list()->content->gameObject()->children()) {
        auto* s = child->getComponent<RewardSelectEquipmentSlot>();
        if (!s || child->activeSelf()) continue;
        ++pooled;
        EXPECT_EQ(textOf(child.get(), "Item/Text_selected"), "Chosen");
    }
    // Without this the loop could pass by finding no pooled slot at all.
    EXPECT_GT(pooled, 0);
}

// Returning from the preview restores the panel for the kept selection, but in the state
// RewardSelect_Out instead of playing the slide.
TEST_F(RewardSelectTest, BackFromTheGuardianPreviewShowsThePanelWithoutSliding) {
    openPicker(Kind::pickable_guardian_ticket, 1);
    ASSERT_TRUE(tap(0));
    ASSERT_TRUE(press(view(), "PopUP/frame/ItemDeatil/slot/Btn_guardian"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(open());  // hidden under the preview on its layer
    UIManager::unload(Type::guardian_model_detail, false);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(open());
    EXPECT_EQ(picker()->detailAnimator()->currentState(), "RewardSelect_Out");
    EXPECT_EQ(picker()->curSelected(), 0);
}

// For a ticket mail recv() has to stop at the picker: nothing may reach either mail endpoint
// before a choice is confirmed.
TEST_F(RewardSelectTest, TheMailboxOpensThePickerForATicketMailAndSendsNoClaim) {
    auto mail = ticketMail(Kind::pickable_group_ticket, 1, 44);
    MailDataSet::setMail(mail);
    MailSlot::recv(mail, true);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(open());
    EXPECT_EQ(textOf(view(), "PopUP/frame/Title/Text"), "REWARD_SELECT_TITLE_GROUP");
    EXPECT_EQ(picker()->paramList().size(), 3u);
    EXPECT_TRUE(server.receivedFor("mail/RecvMail").empty());
    EXPECT_TRUE(server.receivedFor("mail/MailPickable").empty());
}

}  // namespace
}  // namespace game::reward_select_test
