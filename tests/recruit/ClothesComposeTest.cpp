// The Compose tab on the agency popup's layout with the sample clothes, by taps against the local server:
// copy limits, the other-grade toast and dims, removals, auto fill, refusals, the grade-5 question, the
// result and the rebuilt list; and the tip popup.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "recruit/ClothesSample.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/HueAgencyComposePanel.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/ServerFaults.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Names = std::vector<std::string>;
using DS = GuardianClothesDataSet;

// Plays the Compose tab by tapping list items, material places and buttons, and checks the places,
// the list, the toasts and the requests that reach the local server. A test first sets the owned
// copies with own and only then calls openPanel, so the list is built from those counts. A tap in
// the list fills a place and fixes the grade, which reorders and dims the list; emptying the last
// place undoes both. The places and list helpers turn this state into short strings, and
// answerAssemble prepares the server's reply before the compose button is pressed.
class ClothesComposeTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        ASSERT_TRUE(clothes_sample::loadSample());
        for (int i = 1; i <= 12; ++i) Locale::codeDict["GUARDIAN_CLOTHES_LOCALE_" + std::to_string(i)] = "Look " + std::to_string(i);
    }
    // Owned 101 (grade 2) x3, 103 (grade 1) x5, 202 (grade 1) x2, 302 (grade 3) x2, unless changed.
    static void own(int id, int count) {
        // The new record takes the place of a held one with the same id, so own(103, 3) turns the
        // sample's five copies into three.
        auto r = std::make_shared<GuardianClothes>();
        r->player_id = 1001;
        r->clothes_id = id;
        r->count = count;
        DS::setGuardianClothesDic(r);
    }
    HueAgencyComposePanel* openPanel() {
        layout = platform::ui::Layout::instantiate("ui/GuardianClothes/UI-PopUp-HueAgency", canvas.get());
        if (!layout) return nullptr;
        auto node = layout->find("PopUP/frame/Compose");
        if (!node) return nullptr;
        panel = node->addComponent<HueAgencyComposePanel>();
        panel->init();
        panel->build();
        // Waits for the freshly built list before a test reads or taps it.
        settle();
        return panel;
    }
    platform::GameObject* root() const { return panel->gameObject(); }
    // The material places as clothes ids, "-" empty.
    Names places() const {
        Names out;
        for (auto& c : panel->_materialInfoArr) out.push_back(ClothesInfo::isNull(c) ? "-" : std::to_string(c.clothesId));
        return out;
    }
    // The list's items in order as clothes ids, "*" selected, "~" dimmed, read from their slots (the list
    // scrolled from the top to its end).
    Names list() const {
        Names out;
        auto* sc = panel->scroll();
        // The slots are read at both ends of the list, so the full number of items is noted first
        // to check that none was missed.
        const size_t total = sc->paramList.size();
        for (float pos : {0.0f, 1.0f}) {
            sc->setVerticalNormalizedPosition(pos);
            // A frame has to run after scrolling before the slots show the items of the new
            // position.
            platform::FrameLoop::runFrames(1);
            for (auto* s : sc->getISlotList()) {
                auto* slot = dynamic_cast<HueAgencyComposeListSlot*>(s);
                if (!slot) continue;
                std::string v = std::to_string(slot->clothesInfo.clothesId);
                if (isShown(slot->gameObject(), "Selected")) v += "*";
                if (isShown(slot->gameObject(), "Dim")) v += "~";
                // An item visible at both ends is met twice and must be listed once.
                if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
            }
        }
        sc->setVerticalNormalizedPosition(0);
        platform::FrameLoop::runFrames(1);
        // Fails when an item between the two ends was in no slot at either position, since the
        // text read would then be incomplete.
        if (out.size() != total) ADD_FAILURE() << "items " << total << ", read " << out.size();
        return out;
    }
    // Looks at the top of the list and then at its end, and taps the first slot that shows the id.
    // False means that no slot held it, or that the press or the settling failed.
    bool tapListed(int id) {
        auto* sc = panel->scroll();
        for (float pos : {0.0f, 1.0f}) {
            sc->setVerticalNormalizedPosition(pos);
            platform::FrameLoop::runFrames(1);
            for (auto* s : sc->getISlotList())
                if (auto* slot = dynamic_cast<HueAgencyComposeListSlot*>(s); slot && slot->clothesInfo.clothesId == id)
                    return press(slot->gameObject(), "BG") && settle();
        }
        return false;
    }
    bool tapPlace(int i) { return press(panel->_materialSlotArr[i]->gameObject(), "BG") && settle(); }
    Names chances() const { return {textOf(root(), "Middle/UpArrow/Text"), textOf(root(), "Middle/DownArrow/Text")}; }
    // Prepares a successful reply: one piece of the made clothes as the reward, and the records of
    // the used materials with the copies that remain.
    void answerAssemble(int made, const json& materials) {
        server.setReply("guardian_clothes/GuardianClothesAssemble",
                        json{{"guardian_clothes_assemble_response",
                              {{"reward", {{"reward_type", "clothes"}, {"count", 1}, {"piece_id", 0}, {"clothes_id", made}}},
                               {"clothes_list", materials},
                               {"is_success", true}}}});
    }

    std::shared_ptr<platform::GameObject> layout;
    HueAgencyComposePanel* panel = nullptr;
};

TEST_F(ClothesComposeTest, CopyLimitsOtherGradesAndDims) {
    ASSERT_TRUE(openPanel());
    EXPECT_EQ(list(), (Names{"101", "103", "202", "302"}));
    EXPECT_EQ(chances(), (Names{"", ""}));
    // The third tap finds both copies already placed and changes nothing.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tapListed(202));
    EXPECT_EQ(places(), (Names{"202", "202", "-", "-"})) << "two copies, two places";
    EXPECT_EQ(panel->_selectedGrade, 1);
    // Grade 1 has a composition chance of 80 in the sample, and the second figure is the rest up
    // to 100.
    EXPECT_EQ(chances(), (Names{"80%", "20%"}));
    // Grade 1 first, the others dimmed.
    EXPECT_EQ(list(), (Names{"103", "202*", "101~", "302~"}));

    // A dimmed item still takes the tap; it is refused with a toast because 302 is of grade 3
    // while grade 1 is chosen.
    ASSERT_TRUE(tapListed(302));
    EXPECT_EQ(toasts().back(), "HUE_AGENCY_COMPOSE_CANNOT");
    EXPECT_EQ(places(), (Names{"202", "202", "-", "-"}));
}

TEST_F(ClothesComposeTest, RemovalsEmptyTheFirstPlaceOfThatClothes) {
    ASSERT_TRUE(openPanel());
    ASSERT_TRUE(tapListed(202));
    ASSERT_TRUE(tapListed(103));
    ASSERT_TRUE(tapListed(202));
    ASSERT_EQ(places(), (Names{"202", "103", "202", "-"}));
    // Place 2 holds the second 202, but the removal goes by clothes id and empties place 0, the
    // first that holds one.
    ASSERT_TRUE(tapPlace(2));
    EXPECT_EQ(places(), (Names{"-", "103", "202", "-"}));
    // A new material goes into the first empty place, here place 0, and not behind the last filled
    // one.
    ASSERT_TRUE(tapListed(103));
    EXPECT_EQ(places(), (Names{"103", "103", "202", "-"}));
    ASSERT_TRUE(tapPlace(3));  // empty: nothing
    EXPECT_EQ(places(), (Names{"103", "103", "202", "-"}));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tapPlace(i));
    EXPECT_EQ(places(), (Names{"-", "-", "-", "-"}));
    // With the last place emptied the grade returns to 0, so the chances disappear and the list
    // loses its dims and regains its first order.
    EXPECT_EQ(panel->_selectedGrade, 0);
    EXPECT_EQ(chances(), (Names{"", ""}));
    EXPECT_EQ(list(), (Names{"101", "103", "202", "302"}));
}

TEST_F(ClothesComposeTest, AutoFillTakesTheLowestGradeWithEnoughCopies) {
    // Grade 1 then has 3 + 2 = 5 copies, enough for the four places.
    own(103, 3);
    ASSERT_TRUE(openPanel());
    ASSERT_TRUE(tapListed(302));
    ASSERT_TRUE(press(root(), "btn_Auto"));
    // Grade 1: 103 x3 then 202 x2; grade 1 even though grade 3 was chosen.
    EXPECT_EQ(places(), (Names{"103", "103", "103", "202"}));
    EXPECT_EQ(panel->_selectedGrade, 1);
    EXPECT_EQ(chances(), (Names{"80%", "20%"}));
}

// Copies of the int maximum each still count as enough: their sum does not wrap.
TEST_F(ClothesComposeTest, AutoFillCountsCopiesOfTheIntMaximum) {
    // In 32 bits the two counts would add up to -2, and grade 1 would seem to have too few copies.
    own(103, 2147483647);
    own(202, 2147483647);
    ASSERT_TRUE(openPanel());
    ASSERT_TRUE(press(root(), "btn_Auto"));
    EXPECT_EQ(places(), (Names{"103", "103", "103", "103"}));
    EXPECT_EQ(panel->_selectedGrade, 1);
}

TEST_F(ClothesComposeTest, AutoFillWithoutEnoughCopiesAndAGradeNotOfFour) {
    // Grade 1 now has 1 + 2 = 3 copies, grade 2 has three and grade 3 has two, so none of them
    // reaches four.
    own(103, 1);
    own(301, 6);  // grade 5, whose row asks 0 materials
    ASSERT_TRUE(openPanel());
    ASSERT_TRUE(tapListed(202));
    std::vector<std::string> warnings;
    const int listener = platform::addLogListener([&warnings](platform::LogKind, const std::string& line) {
        if (line.find("not four") != std::string::npos) warnings.push_back(line);
    });
    // The six copies of 301 would be enough, but a grade whose row does not ask for four materials
    // is passed over with a warning.
    ASSERT_TRUE(press(root(), "btn_Auto"));
    platform::removeLogListener(listener);
    EXPECT_EQ(toasts().back(), "SERVER_invalid_clothes_count");
    EXPECT_EQ(places(), (Names{"202", "-", "-", "-"})) << "unchanged";
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(ClothesComposeTest, ComposeRefusalsSendNothing) {
    ASSERT_TRUE(openPanel());
    ASSERT_TRUE(press(root(), "btn_Compose"));
    EXPECT_EQ(toasts().back(), "HUE_AGENCY_CANNOT_MAKING");
    // Three of four places filled is still refused.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tapListed(103));
    ASSERT_TRUE(press(root(), "btn_Compose"));
    ASSERT_TRUE(settle());
    // One toast for each refused press, the empty one and the one with three materials.
    EXPECT_EQ(toasts().size(), 2u);
    EXPECT_TRUE(server.receivedFor("guardian_clothes/GuardianClothesAssemble").empty());
}

TEST_F(ClothesComposeTest, GradeFiveAsksFirstAndTheResultRebuildsTheList) {
    own(301, 4);
    ASSERT_TRUE(openPanel());
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(tapListed(301));
    ASSERT_TRUE(press(root(), "btn_Compose"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::screenShown(Type::yes_no_popup));
    ASSERT_TRUE(press(testing_support::screenView(Type::yes_no_popup), "PopUp/btn/btn_no"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("guardian_clothes/GuardianClothesAssemble").empty());
    EXPECT_EQ(places(), (Names{"301", "301", "301", "301"})) << "refusing keeps the places";

    // The reply is set before the press that sends the request. It leaves 301 with 0 copies.
    answerAssemble(402, json::array({{{"player_id", 1001}, {"clothes_id", 301}, {"count", 0}, {"transcendence", 0}}}));
    ASSERT_TRUE(press(root(), "btn_Compose"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(testing_support::screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(testing_support::runUntil([] { return testing_support::screenShown(Type::hue_agency_making_result); }, 5.0));
    // A place is sent as one id each, so four copies of one clothes repeat its id.
    EXPECT_EQ(server.lastFields("guardian_clothes/GuardianClothesAssemble"),
              (server::Fields{{"clothes_id_list", "301,301,301,301"}}));
    EXPECT_EQ(textOf(testing_support::screenView(Type::hue_agency_making_result), "PopUp/One/Title"), "COMPOSE_SUCCESS");
    EXPECT_EQ(places(), (Names{"-", "-", "-", "-"}));
    EXPECT_EQ(panel->_selectedGrade, 0);
    // A record with no copies is not listed.
    EXPECT_EQ(list(), (Names{"101", "103", "202", "302"})) << "301 has no copies left";
}

TEST_F(ClothesComposeTest, GradeFourSendsAtOnceAndARefusalKeepsThePlaces) {
    own(201, 4);
    ASSERT_TRUE(openPanel());
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(tapListed(201));
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "guardian_clothes/GuardianClothesAssemble");
        // Forgets the request of the previous fault, so the wait below can only end on the one
        // sent in this round.
        server.clearReceived();
        ASSERT_TRUE(press(root(), "btn_Compose"));
        ASSERT_TRUE(testing_support::runUntil(
            [this] { return !server.receivedFor("guardian_clothes/GuardianClothesAssemble").empty(); }, 5.0));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(testing_support::screenShown(Type::yes_no_popup));
        // The places must survive each refusal also because the next round presses the button
        // without filling them again.
        EXPECT_EQ(places(), (Names{"201", "201", "201", "201"}));
        EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_making_result));
    }
}

TEST_F(ClothesComposeTest, ListenersGoWithUnloadAndTheTipPopupClosesByTheDim) {
    ASSERT_TRUE(openPanel());
    panel->unload();
    EXPECT_FALSE(root()->activeSelf());
    // Sends the callback of a tapped list item directly, since the hidden list cannot be tapped.
    Updater::runParamCallback(Updater::CallbackKey::hue_agency_compose_list_slot_clicked, ObjectArray{103});
    EXPECT_EQ(places(), (Names{"-", "-", "-", "-"})) << "no listener after unload";
    panel->build();
    Updater::runParamCallback(Updater::CallbackKey::hue_agency_compose_list_slot_clicked, ObjectArray{103});
    // Building again without init brings the listener back, and one filled place shows that it
    // answered only once.
    EXPECT_EQ(places(), (Names{"103", "-", "-", "-"}));

    Locale::codeDict["HUE_AGENCY_COMPOSE_INFO_TITLE_1"] = "How";
    ASSERT_TRUE(press(root(), "btn_Info"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::screenShown(Type::hue_agency_compose_tip));
    auto* tip = testing_support::screenView(Type::hue_agency_compose_tip);
    EXPECT_EQ(textOf(tip, "PopUP/Frame/Text1/Text_Title"), "How");
    ASSERT_TRUE(press(tip, "dim"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_compose_tip));
}

}  // namespace
}  // namespace game
