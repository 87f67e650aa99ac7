// A screen's resource texts: written on demand and on their own key while linked, and never after unlink.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/foundation/Updater.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceTexts.h"

namespace game {
namespace {

using nlohmann::json;
using Key = Updater::CallbackKey;

// Registers text fields with ResourceTexts and checks when their contents are rewritten. Each
// entry pairs an Updater key with a function that yields the text: write() fills them all at once,
// link() makes later callbacks refresh the matching ones, and unlink() ends that.
TEST(ResourceTextsTest, EachTextFollowsItsOwnKeyOnlyWhileLinked) {
    PlayerDataSet::setPlayer(json{{"id", 5}, {"cash", 12345}, {"honor_coin", 2500}});
    PlayerDataSet::player->set_gold(BigDouble(1500.0));
    PlayerDataSet::player->set_flask(BigDouble(12345678.0));
    platform::ui::Text cash, gold, flask, honor, other;
    cash.text = gold.text = flask.text = honor.text = other.text = "-";
    int guildGear = 7;
    ResourceTexts texts;
    texts.addCash(&cash);
    texts.addGold(&gold);
    texts.addFlask(&flask);
    texts.addHonor(&honor);
    // The function captures guildGear by reference, so the later change to 9 is seen without
    // adding the text again.
    texts.add(Key::resource_change_player_gear, &other,
              [&] { return std::optional<std::string>(std::to_string(guildGear)); });
    texts.add(Key::resource_change_cash, nullptr, ResourceTexts::cash());  // passed over

    texts.write();
    EXPECT_EQ(cash.text, "12,345");
    EXPECT_EQ(gold.text, "1.5K");
    // Two decimals, rounded: 12345678 becomes 12.35M.
    EXPECT_EQ(flask.text, "12.35M");
    EXPECT_EQ(honor.text, "2,500");
    EXPECT_EQ(other.text, "7");

    texts.link();
    texts.link();  // once per key all the same
    // Changing the values writes no text by itself; the callback on the key does.
    PlayerDataSet::player->cash = 1000;
    PlayerDataSet::player->set_gold(BigDouble(1000.0));
    guildGear = 9;
    Updater::runCallback(Key::resource_change_cash);
    EXPECT_EQ(cash.text, "1,000");
    EXPECT_EQ(gold.text, "1.5K") << "gold waits for its own key";
    EXPECT_EQ(other.text, "7");
    Updater::runCallback(Key::resource_change_gold);
    Updater::runCallback(Key::resource_change_player_gear);
    EXPECT_EQ(gold.text, "1K");
    EXPECT_EQ(other.text, "9");

    texts.unlink();
    texts.unlink();  // harmless twice
    PlayerDataSet::player->cash = 2;
    Updater::runCallback(Key::resource_change_cash);
    EXPECT_EQ(cash.text, "1,000");
}

// With no player the built-in functions have nothing to show, and write() must leave the "-" in
// place instead of blanking it.
TEST(ResourceTextsTest, WithoutAPlayerTheTextsStandAsTheyAre) {
    platform::ui::Text cash, gold;
    cash.text = "-";
    gold.text = "-";
    ResourceTexts texts;
    texts.addCash(&cash);
    texts.addGold(&gold);
    texts.write();
    EXPECT_EQ(cash.text, "-");
    EXPECT_EQ(gold.text, "-");
}

}  // namespace
}  // namespace game
