// The hub's records read in place from a parsed document give what the parsed tree gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/foundation/Bean.h"
#include "player/ContentOpenModel.h"
#include "hub/direction/DirectionDataSet.h"
#include "platform/Json.h"
#include "support/SampleTables.h"

namespace game {
namespace {

// Every row of the "tutorial" tables as one line per row, in table order.
std::vector<std::string> hubViewDirectionRows() {
    // The rows are built as strings of their own, so they can still be compared after the static
    // tables have been reset and filled a second time. The four groups go in one after the other,
    // which fixes the offsets the test reads: tutorials from 0, script lines from 18, cutscene
    // lines from 23, titles from 28.
    std::vector<std::string> rows;
    for (const auto& [type, t] : DirectionDataSet::tutorialModelDic)
        rows.push_back("T" + std::to_string(static_cast<int>(t->tutorial_type)) + "|" + t->tutorial_name + "|" +
                       std::to_string(static_cast<int>(t->next_tutorial)));
    for (const auto& [type, list] : DirectionDataSet::tutorialScriptModelDic)
        for (const auto& s : list)
            rows.push_back("S" + std::to_string(s->id) + "|" + std::to_string(static_cast<int>(s->tutorialType)) +
                           "|" + s->speaker + "|" + s->script_key + "|" + s->image + "|" + (s->react ? "1" : "0") +
                           "|" + std::to_string(static_cast<int>(s->script_type)));
    // Cutscene types are taken in the order of cutsceneOrder, not in the dictionary's own order,
    // so a change in that order also shows up as a difference between the rows.
    for (CutsceneType type : DirectionDataSet::cutsceneOrder)
        for (const auto& c : DirectionDataSet::cutsceneDic[type])
            rows.push_back("C" + std::to_string(static_cast<int>(c->cutscene_type)) + "|" + c->script_id + "|" +
                           c->speaker + "|" + c->bg + "|" + c->speaker_image + "|" + c->anim);
    for (const auto& [type, t] : DirectionDataSet::cutsceneTitleDic)
        rows.push_back("N" + std::to_string(t->id) + "|" + t->name + "|" + std::to_string(t->stage));
    return rows;
}

TEST(HubViewTest, TheTutorialSetReadInPlaceGivesTheRowsOfTheTree) {
    // The loader, the row reader and the reset are passed as functions, not called here, because
    // the same static tables have to be filled and read once per way.
    const auto read =
        testing_support::BothWays::sampleTable("tutorial")
            .rowsEachWay(DirectionDataSet::initModel, hubViewDirectionRows, DirectionDataSet::reset);
    ASSERT_TRUE(read.ok);

    // Equality alone would also hold if both ways were wrong alike or both empty. The fixed size
    // and sample rows below rule that out, and the size must be asserted before indexes 18, 23 and
    // 28 are used.
    EXPECT_EQ(read.inPlace, read.fromTree);
    ASSERT_EQ(read.inPlace.size(), 31u);  // 18 tutorials, 5 steps, 5 lines, 3 titles
    EXPECT_EQ(read.inPlace.front(), "T1|world map|12");
    EXPECT_EQ(read.inPlace[18], "S100|1|ALLY_NAME_2|TUTORIAL_WORLD_1|patch_smile|0|1");
    // The two bars in a row come from an empty speaker_image, so an empty text must stay empty and
    // not be dropped.
    EXPECT_EQ(read.inPlace[23], "C0|INTRO_1|Narration|intro_1||None");
    EXPECT_EQ(read.inPlace[28], "N0|intro|0");
}

// The kind of limit is read by its number only when that is a whole number; a fraction or a text
// is read as a name.
TEST(HubViewTest, AContentLimitKindReadsTheSameInPlace) {
    const std::string text = R"([
        {"type": "PVP", "limit_type": 1, "limit_value": 30},
        {"type": "PVP", "limit_type": 1.0},
        {"type": "PVP", "limit_type": "REBIRTH_COUNT"},
        {"type": "PVP", "limit_type": 7},
        {"type": "PVP", "limit_type": true},
        {"type": "Nothing"}
    ])";
    using L = ContentOpenModel::LimitType;
    // LEVEL is what remains when nothing matches. 1 is the number of REBIRTH_COUNT, while 1.0 is
    // read as a name and matches none; the unknown number 7, the boolean and the absent field end
    // at LEVEL too.
    const std::vector<L> expected = {L::REBIRTH_COUNT, L::LEVEL, L::REBIRTH_COUNT, L::LEVEL, L::LEVEL, L::LEVEL};
    auto kinds = [](const std::vector<std::shared_ptr<ContentOpenModel>>& rows) {
        std::vector<L> out;
        for (const auto& r : rows) out.push_back(r->limit_type);
        return out;
    };
    const testing_support::BothWays rows(text);
    ASSERT_TRUE(rows.ok());
    const auto inPlace = Bean::makeBeanList<ContentOpenModel>(rows.inPlace());
    EXPECT_EQ(kinds(inPlace), expected);
    EXPECT_EQ(kinds(Bean::makeBeanList<ContentOpenModel>(rows.tree())), expected);
    ASSERT_EQ(inPlace.size(), 6u);
    EXPECT_EQ(inPlace[0]->limit_value, 30);
    EXPECT_EQ(inPlace[0]->contentType, ContentOpenModel::ContentType::PVP);
    // An unknown type name still yields a row, with contentType left without a value, so the list
    // keeps its six entries.
    EXPECT_FALSE(inPlace[5]->contentType.has_value());
}

}  // namespace
}  // namespace game
