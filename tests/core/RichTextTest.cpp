// Escaping player-supplied texts for rich-text labels, against the toolkit's reading of tags.
#include <gtest/gtest.h>

#include <string>

#include "core/util/RichText.h"
#include "platform/ui/TextMetrics.h"

using game::RichText;
using platform::ui::preferredWidth;
using platform::ui::stripTags;
using platform::ui::tagLengthAt;

namespace {

// A std::string copy, so that the tests can concatenate it, search for it and take its length.
const std::string kBreak(platform::ui::kTagBreak);

TEST(RichTextTest, ToolkitReadsOnlyItsOwnTagsAsMarkup) {
    struct Case {
        const char* text;
        const char* visible;
    };
    // A tag counts only if its name is known and its bracket is closed: "<bold>" is not "<b>", and
    // "<color=red" stays visible. A stray "<" as in "<3 <b>x</b>" must not hide the real tag
    // behind it.
    for (auto c : {Case{"<color=#ffffff>100</color> gold", "100 gold"}, Case{"<b>bold</b>", "bold"},
                   Case{"<size=30>big</size>", "big"}, Case{"a < b > c", "a < b > c"},
                   Case{"<bold>", "<bold>"}, Case{"<color=red", "<color=red"}, Case{"<3 <b>x</b>", "<3 x"},
                   Case{"<colour=red>x", "<colour=red>x"}, Case{"</b", "</b"}}) {
        EXPECT_EQ(stripTags(c.text), c.visible) << c.text;
    }
    // The tag "<i>" starts at index 1 and is three characters long; index 0 holds "x", which gives
    // 0.
    EXPECT_EQ(tagLengthAt("x<i>", 1), 3u);
    EXPECT_EQ(tagLengthAt("x<i>", 0), 0u);
}

TEST(RichTextTest, EscapedPlayerTextOpensNoTagAndLooksTheSame) {
    for (const std::string name : {"<color=red>King</color>", "<b>", "<size=99>", "a<b>c", "<<b>>", "plain"}) {
        const std::string escaped = RichText::escape(name);
        EXPECT_EQ(stripTags(escaped), escaped) << name;  // nothing of it is read as a tag
        std::string drawn = escaped;
        // The search resumes where the break was erased, so breaks that follow one another are
        // found as well.
        for (size_t at = drawn.find(kBreak); at != std::string::npos; at = drawn.find(kBreak, at))
            drawn.erase(at, kBreak.size());
        EXPECT_EQ(drawn, name);
        // Equal widths mean that the inserted breaks take up no room.
        EXPECT_EQ(preferredWidth(escaped, 20, true), preferredWidth(name, 20, false)) << name;
    }
}

TEST(RichTextTest, ComposedTextKeepsItsTagsAroundAnEscapedName) {
    const std::string line = "<color=#ffcc00>" + RichText::escape("<b>Bob</b>") + "</color> joined";
    // The outer colour tags vanish while the name's brackets stay, each "<" followed by a break.
    EXPECT_EQ(stripTags(line), "<" + kBreak + "b>Bob<" + kBreak + "/b> joined");
}

TEST(RichTextTest, WidthCountsNarrowWideAndZeroWidthCharacters) {
    // A narrow character takes half the font size and a wide one all of it: 4 x 13 and 2 x 26 both
    // give 52. The longest line decides, so "abcdef" at 10 gives 30. Tags add nothing when read as
    // markup, but "<b>" counts as three characters, 15, when they are not.
    EXPECT_EQ(preferredWidth("abcd", 26, true), 52);
    EXPECT_EQ(preferredWidth("가나", 26, true), 52);
    EXPECT_EQ(preferredWidth("ab\nabcdef", 10, true), 30);
    EXPECT_EQ(preferredWidth("<color=red>ab</color>", 10, true), 10);
    EXPECT_EQ(preferredWidth("<b>", 10, false), 15);
}

}  // namespace
