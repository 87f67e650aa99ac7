// The chance popups by taps against the local server: the recruit help popup's fixed table and its info
// icon, the recruit chance popup's cells, rows and tabs, the clothes chance popup's summary and detail
// order over several openings, and the four chance formats.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/util/ZUtil.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "recruit/ChanceText.h"
#include "recruit/ClothesSample.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/GuardianClothesLogic.h"
#include "recruit/HueAgencyProbabilityPopup.h"
#include "recruit/RecruitChanceSlot.h"
#include "recruit/RecruitChanceUI.h"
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

// ---- formats

struct FormatCase {
    const char* name;
    // The four formatters share one signature, so a plain function pointer lets a single table
    // cover them all.
    std::string (*format)(float);
    float value;
    const char* shown;
};

// The first three formatters take a value that is already a percentage; clothesGrade takes a
// fraction and multiplies by 100, so 0.015 becomes 1.5%. 0.125 and 0.375 are exact in binary and
// thus real ties, which go to the even digit: 0.12 and 0.38. A row keeps five decimals, so
// 0.000004 rounds to nothing and its zeros are dropped.
TEST(ChanceTextTest, TheFourFormats) {
    const FormatCase cases[] = {
        {"grade cell", ChanceText::gradeCell, 2.5f, "2.5%"},
        {"grade cell whole", ChanceText::gradeCell, 3.0f, "3%"},
        {"grade cell seven digits", ChanceText::gradeCell, 0.1234567f, "0.1234567%"},
        {"event cell", ChanceText::eventCell, 33.3333f, "33.33%"},
        {"event cell up", ChanceText::eventCell, 66.6667f, "66.67%"},
        {"event cell half to even", ChanceText::eventCell, 0.125f, "0.12%"},
        {"event cell half to even up", ChanceText::eventCell, 0.375f, "0.38%"},
        {"row", ChanceText::row, 0.1234567f, "0.12346%"},
        {"row whole", ChanceText::row, 1.0f, "1%"},
        {"row below the fifth decimal", ChanceText::row, 0.000004f, "0%"},
        {"clothes grade", ChanceText::clothesGrade, 0.015f, "1.5%"},
        {"clothes grade two decimals", ChanceText::clothesGrade, 0.12345f, "12.35%"},
        {"clothes grade whole", ChanceText::clothesGrade, 0.6f, "60%"},
        {"clothes grade grouped", ChanceText::clothesGrade, 12.5f, "1,250%"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.format(c.value), c.shown) << c.name;
    // The second argument is the number of significant digits. 1.2 millionths is small enough for
    // the exponent form while ten times as much is still written out; at the other end nine digits
    // do not fit into seven, so the number is rounded and gets an exponent.
    EXPECT_EQ(ChanceText::general(0.0000012, 7), "1.2E-06");
    EXPECT_EQ(ChanceText::general(0.000012, 7), "0.000012");
    EXPECT_EQ(ChanceText::general(123456789, 7), "1.234568E+08");
}

// ---- screens

class ChancePopupsTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // openScreens makes fatal assertions of its own, which would end only that function; the
        // wrapper ends SetUp as well.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        ASSERT_TRUE(clothes_sample::loadSample());
        // Gives names to the guardians that appear in the expected rows, keyed by id as the popups
        // look them up.
        for (auto [type, id] : {std::pair{"Sasquatch", 1}, {"Fatality", 2}, {"Mars", 3}, {"Nova", 26}, {"Warden", 34},
                                {"Coral", 21}})
            Locale::codeDict["ALLY_NAME_" + std::to_string(id)] = type;
        // Short clothes names that differ from each other, so an expected row such as Mars : L8
        // identifies one piece of clothing.
        for (int i = 1; i <= 12; ++i) Locale::codeDict["GUARDIAN_CLOTHES_LOCALE_" + std::to_string(i)] = "L" + std::to_string(i);
        Locale::codeDict["GUARDIAN_GRADE"] = "Grade {0}";
        // The interview line takes the grade and two chances, the recruit line the grade and one.
        // The separators make a swapped argument visible in the compared text.
        Locale::codeDict["CHANCEINFO_INTERVIEW_DESCRIPTION"] = "{0}: {1} / {2}";
        Locale::codeDict["CHANCEINFO_RECRUIT_DESCRIPTION"] = "{0}: {1}";
        Locale::codeDict["HUE_AGENCY_MAKING_EVENT_TITLE"] = "Event";
        Locale::codeDict["HUE_AGENCY_MAKING_BASE_TITLE"] = "Base";
    }

    static platform::GameObject* guide() { return testing_support::screenView(Type::recruit_guide); }
    static platform::GameObject* chance() { return testing_support::screenView(Type::recruit_chance); }
    static HueAgencyProbabilityPopup* popup() {
        return testing_support::screenAs<HueAgencyProbabilityPopup>(Type::hue_agency_chance);
    }
    static platform::GameObject* clothes() { return testing_support::screenView(Type::hue_agency_chance); }

    // Opens the chances the way a player does, through the guide's info icon. The chance popup
    // appears only after the server has answered, so it is waited for, up to five seconds. False
    // means that one of the steps did not happen.
    bool openGuideAndChances() {
        UIManager::load(Type::recruit_guide);
        if (!settle() || !testing_support::screenShown(Type::recruit_guide)) return false;
        if (!press(guide(), "PopUp/grade/btn_info")) return false;
        return testing_support::runUntil([] { return testing_support::screenShown(Type::recruit_chance); }, 5.0);
    }
    // Grade cells 1 to 5 as "normal|event", then count cells 1 to 3.
    static Names overallCells() {
        // The result has eight entries, and a cell that was never filled reads as an empty text. A
        // row without data is therefore a lone bar.
        Names out;
        for (int i = 1; i <= 5; ++i) {
            const std::string row = "PopUp/Overall/Upper/Row" + std::to_string(i) + "/";
            out.push_back(textOf(chance(), row + "Normal") + "|" + textOf(chance(), row + "Event"));
        }
        for (int i = 1; i <= 3; ++i) {
            const std::string row = "PopUp/Overall/Below/Row" + std::to_string(i) + "/";
            out.push_back(textOf(chance(), row + "Normal") + "|" + textOf(chance(), row + "Event"));
        }
        return out;
    }
    // The shown rows under a content, in child order, as "name|chance".
    static Names rows(platform::GameObject* root, const std::string& content) {
        Names out;
        auto node = platform::ui::findElement(root, content);
        if (!node) return out;
        // Looks at the row's own active flag and not at its parents, so the rows can be read even
        // while their tab is hidden. Rows kept for reuse are inactive and left out.
        for (auto& child : node->children())
            if (child->activeSelf())
                out.push_back(textOf(child.get(), "Text_grade") + "|" + textOf(child.get(), "Text_EventProbability"));
        return out;
    }
    static Names guardianRows() { return rows(chance(), "PopUp/Guardian/Scroll/Viewport/Content"); }
    static Names detailRows() { return rows(clothes(), "PopUP/Detail/Scroll/Viewport/Content"); }
    // The summary has five rows of its own in the prefab, read here from top to bottom whether
    // they are filled or not.
    static Names summary() {
        Names out;
        for (int i = 1; i <= 5; ++i) {
            const std::string row = "PopUP/Summary/Row" + std::to_string(i) + "/";
            out.push_back(textOf(clothes(), row + "Grade") + "|" + textOf(clothes(), row + "Prob"));
        }
        return out;
    }
    // Event id 0 stands for the base draw. The popup is loaded inside the callback because it
    // reads its lists from the data set, which the reply has to fill first. The result is false
    // when the callback has not run within five seconds.
    bool openClothesChance(int eventId) {
        bool ran = false;
        GuardianClothesLogic::chance(eventId, [&ran, eventId] {
            ran = true;
            UIManager::load(Type::hue_agency_chance, HueAgencyProbabilityPopup::makeParam(eventId));
        });
        return testing_support::runUntil([&ran] { return ran; }, 5.0) && settle();
    }
    // The reply stays in place for later requests until it is replaced, so one call can serve
    // several openings.
    void setClothesChances(const json& grades, const json& clothesRows) {
        server.setReply("guardian_clothes/GuardianClothesChance",
                        json{{"guardian_clothes_chance_response",
                              {{"guardian_clothes_grade_chance_list", grades}, {"guardian_clothes_chance_list", clothesRows}}}});
    }
    // The name colour of the index-th shown row.
    static platform::ui::Color nameColour(platform::GameObject* root, const std::string& content, size_t index) {
        auto node = platform::ui::findElement(root, content);
        // The index goes down only at active rows, since the second condition is not evaluated for
        // a hidden one. Index 0 is thus the topmost row the player sees.
        for (auto& child : node->children())
            if (child->activeSelf() && index-- == 0)
                return testing_support::elementOf<platform::ui::Text>(child.get(), "Text_grade").color;
        ADD_FAILURE() << "no row " << index;
        return {};
    }
};

TEST_F(ChancePopupsTest, TheGuideShowsTheFixedTable) {
    UIManager::load(Type::recruit_guide);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::screenShown(Type::recruit_guide));
    Names interview, recruit;
    // Counts down from grade 5, so the collected texts stand in the order of the expected lists.
    for (int g = 5; g >= 1; --g) {
        interview.push_back(textOf(guide(), "PopUp/grade/Text" + std::to_string(g)));
        recruit.push_back(textOf(guide(), "PopUp/common/Text" + std::to_string(g)));
    }
    // In each interview line the second chance is twice the first, as with 7.5 and 15, and the
    // first chances of the five grades add up to 100.
    EXPECT_EQ(interview, (Names{"Grade 5: 1.5 / 3", "Grade 4: 7.5 / 15", "Grade 3: 25 / 50", "Grade 2: 35 / 70",
                                "Grade 1: 31 / 62"}));
    EXPECT_EQ(recruit, (Names{"Grade 5: 10", "Grade 4: 15", "Grade 3: 25", "Grade 2: 35", "Grade 1: 45"}));
    ASSERT_TRUE(press(guide(), "dim"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::recruit_guide));
    // The guide's numbers come with the client: opening and closing it asks the server for
    // nothing.
    EXPECT_TRUE(server.receivedFor("recruit/RecruitChance").empty());
}

TEST_F(ChancePopupsTest, TheInfoIconOpensTheServersChancesOnTheOverallTab) {
    ASSERT_TRUE(openGuideAndChances());
    // One tap sends one request, although the reply fills both tabs.
    EXPECT_EQ(server.receivedFor("recruit/RecruitChance").size(), 1u);
    // The sample's grade and event rows.
    EXPECT_EQ(overallCells(), (Names{"30%|28%", "30%|28%", "25%|24%", "10%|12%", "5%|8%", "80%|20%", "65%|35%", "55%|45%"}));
    EXPECT_TRUE(isShown(chance(), "PopUp/Overall"));
    EXPECT_FALSE(isShown(chance(), "PopUp/Guardian"));
    // The guardian tab is still hidden here. Its rows are filled on opening and not when the tab
    // is first chosen.
    EXPECT_EQ(guardianRows(), (Names{"Warden|1.5%", "Nova|3%", "Coral|4.25%"}));
    // No text is set for this key in the test, so the label shows the key itself.
    EXPECT_EQ(textOf(chance(), "PopUp/Guardian/Bar/Name"), "GUARDIAN_NAME");
    EXPECT_EQ(textOf(chance(), "PopUp/Overall/Upper/Row5/Grade"), "Grade 5");
}

TEST_F(ChancePopupsTest, SkippedGradesAndCountsAndTheRowFormat) {
    // Grades 6 and 0 and the event count 4 have no row in the popup, which has grades 1 to 5 and
    // counts 1 to 3. They must be skipped and not written to a neighbouring row or past the end.
    server.setReply("recruit/RecruitChance",
                    json{{"recruit_chance_response",
                          {{"recruit_grade_chance_list",
                            json::array({{{"grade", 5}, {"normal_chance", 1.5}, {"event_chance", 3}},
                                         {{"grade", 6}, {"normal_chance", 9}, {"event_chance", 9}},
                                         {{"grade", 0}, {"normal_chance", 9}, {"event_chance", 9}}})},
                           {"recruit_event_chance_list",
                            json::array({{{"event_guardian_count", 2}, {"event_guardian_chance", 33.3333}, {"non_event_guardian_chance", 66.6667}},
                                         {{"event_guardian_count", 4}, {"event_guardian_chance", 9}, {"non_event_guardian_chance", 9}}})},
                           {"recruit_guardian_chance_list",
                            json::array({{{"guardian_type", "Coral"}, {"chance", 0.000004}},
                                         {{"guardian_type", "Warden"}, {"chance", 0.1234567}}})}}}});
    ASSERT_TRUE(openGuideAndChances());
    // Row numbers are grades or counts and not positions in the reply: grade 5 goes to the fifth
    // row though it was sent first. In the lower table the normal cell takes the non-event chance,
    // so 66.67 stands before 33.33.
    EXPECT_EQ(overallCells(), (Names{"|", "|", "|", "|", "1.5%|3%", "|", "66.67%|33.33%", "|"}));
    EXPECT_EQ(guardianRows(), (Names{"Coral|0%", "Warden|0.12346%"}));
    EXPECT_EQ(nameColour(chance(), "PopUp/Guardian/Scroll/Viewport/Content", 0), ZUtil::hexToColor("958D89"));
}

TEST_F(ChancePopupsTest, ItAlwaysOpensOnTheOverallTabAndTheBackKeyReturnsToTheGuide) {
    ASSERT_TRUE(openGuideAndChances());
    // The guardian tab is left open when the popup is closed, so that the next opening can show
    // that the choice is not kept.
    ASSERT_TRUE(testing_support::clickToggle(chance(), "PopUp/Tab/Guardian"));
    EXPECT_TRUE(isShown(chance(), "PopUp/Guardian"));
    EXPECT_FALSE(isShown(chance(), "PopUp/Overall"));
    const auto selected = platform::ui::Color{253 / 255.0f, 254 / 255.0f, 183 / 255.0f, 1};
    const auto unselected = platform::ui::Color{136 / 255.0f, 113 / 255.0f, 106 / 255.0f, 1};
    EXPECT_EQ(testing_support::elementOf<platform::ui::Text>(chance(), "PopUp/Tab/Guardian/Text").color,
              selected);
    EXPECT_EQ(testing_support::elementOf<platform::ui::Text>(chance(), "PopUp/Tab/Overall/Text").color,
              unselected);

    // The back key closes only the topmost popup and must not take the guide with it.
    UIManager::onPressBackButon();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::recruit_chance));
    EXPECT_TRUE(testing_support::screenShown(Type::recruit_guide)) << "the guide beneath comes back";

    // The first pass follows a closing on the guardian tab, the second a closing on the overall
    // tab. Both must start alike, in the shown content as well as in the label colours.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(press(guide(), "PopUp/grade/btn_info"));
        ASSERT_TRUE(testing_support::runUntil([] { return testing_support::screenShown(Type::recruit_chance); }, 5.0));
        EXPECT_TRUE(isShown(chance(), "PopUp/Overall")) << opening;
        EXPECT_FALSE(isShown(chance(), "PopUp/Guardian")) << opening;
        EXPECT_EQ(testing_support::elementOf<platform::ui::Text>(chance(), "PopUp/Tab/Overall/Text").color,
                  selected)
            << opening;
        EXPECT_EQ(testing_support::elementOf<platform::ui::Text>(chance(), "PopUp/Tab/Guardian/Text").color,
                  unselected)
            << opening;
        EXPECT_EQ(guardianRows(), (Names{"Warden|1.5%", "Nova|3%", "Coral|4.25%"})) << "rows are reused, not added";
        ASSERT_TRUE(press(chance(), "PopUp/close_icon"));
        ASSERT_TRUE(settle());
        EXPECT_TRUE(testing_support::screenShown(Type::recruit_guide));
    }
}

TEST_F(ChancePopupsTest, ARefusedChanceRequestOpensNothing) {
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "recruit/RecruitChance");
        // The waits below look for a request that has arrived. Requests left from the fault before
        // would end them at once, and the checks would run too early.
        server.clearReceived();
        UIManager::load(Type::recruit_guide);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(press(guide(), "PopUp/grade/btn_info"));
        ASSERT_TRUE(testing_support::runUntil([this] { return !server.receivedFor("recruit/RecruitChance").empty(); }, 5.0));
        // The request has only reached the server at this point. Settling lets the failed answer
        // be handled, so a popup opened in error would be there to be seen.
        ASSERT_TRUE(settle());
        EXPECT_FALSE(testing_support::screenShown(Type::recruit_chance));
        EXPECT_TRUE(testing_support::screenShown(Type::recruit_guide));

        // The same fault for the clothes chances, this time calling the logic directly: its
        // callback opens the popup in the game, so it must not run after a failure.
        fault.set(server, "guardian_clothes/GuardianClothesChance");
        bool ran = false;
        GuardianClothesLogic::chance(0, [&ran] { ran = true; });
        ASSERT_TRUE(testing_support::runUntil(
            [this] { return !server.receivedFor("guardian_clothes/GuardianClothesChance").empty(); }, 5.0));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(ran);
        EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_chance));
        // The guide is unloaded so that the next fault starts with a fresh opening.
        UIManager::unload(Type::recruit_guide);
        ASSERT_TRUE(settle());
    }
}

TEST_F(ChancePopupsTest, TheClothesSummaryShowsTheGradesReversedAtEveryOpening) {
    // The chances are fractions here: 0.6 is shown as 60%. The grades are sent in rising order and
    // the popup lists them from the highest down.
    setClothesChances(json::array({{{"grade", 1}, {"chance", 0.6}},
                                   {{"grade", 2}, {"chance", 0.25}},
                                   {{"grade", 3}, {"chance", 0.1}},
                                   {{"grade", 4}, {"chance", 0.04}},
                                   {{"grade", 5}, {"chance", 0.01}}}),
                      json::array({{{"clothes_id", 101}, {"chance", 2.5}}}));
    // Each pass sends its own request, so the list is filled again before each opening.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(openClothesChance(0));
        EXPECT_EQ(summary(), (Names{"Grade 5|1%", "Grade 4|4%", "Grade 3|10%", "Grade 2|25%", "Grade 1|60%"})) << opening;
        ASSERT_EQ(GuardianClothesDataSet::gradeChanceList.size(), 5u);
        // The popup may turn round only a copy of the list. The data set's own must still begin
        // with grade 1, as the server sent it.
        EXPECT_EQ(GuardianClothesDataSet::gradeChanceList.front()->grade, 1) << "the data set's list keeps its order";
        EXPECT_EQ(textOf(clothes(), "PopUP/Summary/Title"), "Base");
        ASSERT_TRUE(press(clothes(), "PopUP/close_icon"));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_chance));
    }
    // Without a new reply the popup reads the same list again: still the same order.
    UIManager::load(Type::hue_agency_chance, HueAgencyProbabilityPopup::makeParam(0));
    // This is the opening that would give away a reversal in place: with no reply to refill the
    // list, a second reversal would show grade 1 at the top.
    ASSERT_TRUE(settle());
    EXPECT_EQ(summary(), (Names{"Grade 5|1%", "Grade 4|4%", "Grade 3|10%", "Grade 2|25%", "Grade 1|60%"}));
}

TEST_F(ChancePopupsTest, TheDetailOrderByEventAndGradeAndLaterOpenings) {
    // Event 1 favours clothes 103 and 302; the third id is 0 and matches nothing in the list
    // below.
    const json events = json::array({{{"event_id", 1}, {"clothes_id1", 103}, {"clothes_id2", 302}, {"clothes_id3", 0}}});
    GuardianClothesDataSet::setGachaEventList(&events);
    ASSERT_TRUE(GuardianClothesDataSet::getGachaEventView(1));
    const json list = json::array({{{"clothes_id", 101}, {"chance", 10}},   // grade 2
                                   {{"clothes_id", 103}, {"chance", 20}},   // grade 1, in the event
                                   {{"clothes_id", 201}, {"chance", 5}},    // grade 4
                                   {{"clothes_id", 302}, {"chance", 1}},    // grade 3, in the event
                                   {{"clothes_id", 202}, {"chance", 7}}});  // grade 1
    // The grade list is left empty because this test looks only at the detail rows.
    setClothesChances(json::array(), list);
    ASSERT_TRUE(openClothesChance(1));
    EXPECT_EQ(textOf(clothes(), "PopUP/Summary/Title"), "Event");
    // Event clothes come first and each part runs from the highest grade down: 302 with grade 3
    // and 103 with grade 1, then 201, 101 and 202 with grades 4, 2 and 1. Sorting by grade alone
    // would have put 201 at the top.
    EXPECT_EQ(detailRows(), (Names{"Mars : L8|1%", "Sasquatch : L3|20%", "Fatality : L4|5%", "Sasquatch : L1|10%",
                                   "Fatality : L5|7%"}));
    const std::string content = "PopUP/Detail/Scroll/Viewport/Content";
    // The name colour goes by grade and not by event: the first two rows both belong to the event
    // and still differ, having grades 3 and 1.
    EXPECT_EQ(nameColour(clothes(), content, 0), ZUtil::hexToColor("4285F4"));
    EXPECT_EQ(nameColour(clothes(), content, 1), ZUtil::hexToColor("958D89"));
    EXPECT_EQ(nameColour(clothes(), content, 2), ZUtil::hexToColor("34A853"));
    ASSERT_TRUE(press(clothes(), "dim"));
    ASSERT_TRUE(settle());

    // The base draw: by grade only; 302 is gone from the new list and its row goes with it.
    setClothesChances(json::array(), json::array({{{"clothes_id", 202}, {"chance", 3}},
                                                  {{"clothes_id", 101}, {"chance", 4}},
                                                  {{"clothes_id", 301}, {"chance", 0.5}},
                                                  {{"clothes_id", 201}, {"chance", 6}}}));
    ASSERT_TRUE(openClothesChance(0));
    // Without an event only the grade counts, so 301 leads in spite of the lowest chance, followed
    // by 201, 101 and 202. The order of the reply has no effect.
    EXPECT_EQ(detailRows(), (Names{"Mars : L7|0.5%", "Fatality : L4|6%", "Sasquatch : L1|4%", "Fatality : L5|3%"}));
    // The slots are kept by clothes between openings. Of the five from the event list 103 and 302
    // are dropped and 301 is added, which makes four.
    EXPECT_EQ(popup()->_detailSlotDic.size(), 4u);
    EXPECT_EQ(nameColour(clothes(), content, 0), ZUtil::hexToColor("FBBC04"));
}

TEST_F(ChancePopupsTest, AChanceRowOfAClothesWithoutATableRowHasNoNameAndIsLogged) {
    std::vector<std::string> warnings;
    // Collects only the warning in question, so other log lines written while the popup opens do
    // not disturb the count.
    const int listener = platform::addLogListener([&warnings](platform::LogKind, const std::string& line) {
        if (line.find("without a table row") != std::string::npos) warnings.push_back(line);
    });
    setClothesChances(json::array(), json::array({{{"clothes_id", 999}, {"chance", 2}}, {{"clothes_id", 102}, {"chance", 3}}}));
    ASSERT_TRUE(openClothesChance(0));
    // The listener writes into the local vector, so it is taken off before the test ends and the
    // vector goes away.
    platform::removeLogListener(listener);
    // The unknown clothes came first in the reply but is listed last, behind 102. Its chance is
    // still shown, so the row is not dropped, only left without a name.
    EXPECT_EQ(detailRows(), (Names{"Sasquatch : L2|3%", "|2%"}));
    EXPECT_EQ(warnings.size(), 1u);
    // The known row is not affected by its neighbour and has the same colour as the grade 3
    // clothes of the test above.
    EXPECT_EQ(nameColour(clothes(), "PopUP/Detail/Scroll/Viewport/Content", 0), ZUtil::hexToColor("4285F4"));
}

}  // namespace
}  // namespace game
