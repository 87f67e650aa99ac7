// The player's client-held progress: defaults, stored forms, the progress stamp and saving.
#include "player/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/time/TimeControl.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

// With the server 60 seconds behind, a write at this moment is stamped 1'700'000'000 - 60 =
// 1'699'999'940.
constexpr int64_t kPlayerNow = 1'700'000'000;

// Player 1234, the device clock fixed and the server 60 seconds behind it.
class PlayerTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Clock::setFixed(kPlayerNow);
        TimeControl::diffServerLocalSecondsVar = 60;
        // The id is the prefix of every storage key the tests read directly, such as
        // 1234_player_gold.
        player_.id = 1234;
    }

    // A save may still be under way, so it is awaited before the file is looked for. The file
    // stays once written, so within a test this can tell only whether any save has happened so
    // far, not which write caused it.
    bool saveFileWritten() {
        DataManager::waitForSave();
        return std::filesystem::exists(DataManager::file_setting().path());
    }

    Player player_;
};

// With nothing stored, the stage reads as 1, its lowest valid value, while the amounts and the
// progress stamp read as 0.
TEST_F(PlayerTest, AFreshDeviceHoldsStageOneAndNothingElse) {
    EXPECT_EQ(player_.stage(), 1);
    EXPECT_EQ(player_.gold(), BigDouble::Zero);
    EXPECT_EQ(player_.flask(), BigDouble::Zero);
    EXPECT_EQ(player_.sfg_update_at(), 0);
}

TEST_F(PlayerTest, WritesStoreUnderThePlayerIdAndStampTheServerTime) {
    player_.set_gold(BigDouble(1500.0));
    // Gold is stored as text with six decimals and a three-digit exponent: 1500 becomes
    // 1.500000E+003. Flask keeps ten decimals, so the two texts differ for the same amount.
    EXPECT_EQ(DataManager::GetString("1234_player_gold", ""), "1.500000E+003");
    EXPECT_EQ(player_.sfg_update_at(), kPlayerNow - 60);
    EXPECT_EQ(DataManager::GetString("1234_sfg_update_at", ""), "1699999940");

    // The clock moves 5 seconds before each further write. The stamps then read 60, 55 and 50
    // seconds behind the start, which proves that each of the three setters renews the stamp.
    platform::Clock::advance(5);
    player_.set_flask(BigDouble(2.5, 40));
    EXPECT_EQ(DataManager::GetString("1234_player_flask", ""), "2.5000000000E+040");
    EXPECT_EQ(player_.flask(), BigDouble(2.5, 40));
    EXPECT_EQ(player_.sfg_update_at(), kPlayerNow - 55);

    platform::Clock::advance(5);
    player_.set_stage(480);
    // The stage is stored as an integer, unlike the amounts and the stamp, which are texts.
    EXPECT_EQ(DataManager::GetInt("1234_player_stage", 0), 480);
    EXPECT_EQ(player_.stage(), 480);
    EXPECT_EQ(player_.sfg_update_at(), kPlayerNow - 50);

    // Another id looks under its own keys, so it finds the defaults and none of the progress
    // written above.
    Player other;
    other.id = 99;
    EXPECT_EQ(other.stage(), 1);
    EXPECT_EQ(other.gold(), BigDouble::Zero);
}

// The stamp counts only if the whole text is a decimal number that fits in 64 bits. A leading
// space, a trailing letter or one past the largest value all give 0, while a minus sign is
// accepted.
TEST_F(PlayerTest, StoredStampTexts) {
    const std::pair<const char*, int64_t> cases[] = {
        {"", 0}, {"abc", 0}, {"12x", 0}, {" 12", 0}, {"1700000000", 1700000000}, {"-5", -5},
        {"9223372036854775807", INT64_MAX}, {"9223372036854775808", 0},
    };
    for (const auto& [text, value] : cases) {
        DataManager::SetString("1234_sfg_update_at", text);
        EXPECT_EQ(player_.sfg_update_at(), value) << text;
    }
}

// A text that is no number must not stop the game: the amount reads as zero and the log records
// it.
TEST_F(PlayerTest, UnreadableAmountsReadAsZero) {
    DataManager::SetString("1234_player_gold", "lots");
    platform::LogCapture log;
    EXPECT_EQ(player_.gold(), BigDouble::Zero);
    EXPECT_TRUE(log.contains("unreadable stored amount"));
}

// The id's entry in sfg_processed passes through three states here: missing, false and true. The
// first two hold back the save file, and only a stage write asks for one.
TEST_F(PlayerTest, AStageWriteSavesOnlyOnceTheIdIsReconciled) {
    player_.set_stage(5);
    EXPECT_FALSE(saveFileWritten());
    Player::sfg_processed[1234] = false;
    player_.set_stage(6);
    EXPECT_FALSE(saveFileWritten());
    player_.set_gold(BigDouble(1.0));
    Player::sfg_processed[1234] = true;
    // The id is reconciled by now, yet a gold write still leaves no file behind. The stage write
    // that follows does.
    player_.set_gold(BigDouble(2.0));
    EXPECT_FALSE(saveFileWritten());
    player_.set_stage(7);
    EXPECT_TRUE(saveFileWritten());
}

// The bounds 1 and 1'000'000'000 are applied on both sides, so a bad value already in storage is
// as harmless to the reader as a bad argument to the setter.
TEST_F(PlayerTest, StoredStagesReadAndWriteWithinTheirBounds) {
    const std::pair<int, int> cases[] = {{0, 1}, {-7, 1}, {1, 1}, {1'000'000'000, 1'000'000'000},
                                         {1'000'000'001, 1'000'000'000}, {2147483647, 1'000'000'000}};
    for (const auto& [stored, read] : cases) {
        // Storing directly goes around the setter's clamp, which lets the getter be checked alone.
        // The setter then gets the same raw number and has to store the clamped one.
        DataManager::SetInt("1234_player_stage", stored);
        EXPECT_EQ(player_.stage(), read) << stored;
        player_.set_stage(stored);
        EXPECT_EQ(DataManager::GetInt("1234_player_stage", 0), read) << stored;
    }
    // The next stage of the highest one stays the highest one.
    player_.set_stage(player_.stage() + 4);
    // The sum 1'000'000'004 still fits in an int, so the setter receives the true value and can
    // clamp it.
    EXPECT_EQ(player_.stage(), 1'000'000'000);
}

// An empty result means that the wire value is refused, which differs from a valid zero. Zero
// comes back for a zero significand with any exponent in the table and for an amount too small to
// count.
TEST_F(PlayerTest, AmountsOnTheWireAreTakenWithinTheirBoundsOnly) {
    using nlohmann::json;
    struct Case {
        json wire;
        std::optional<BigDouble> amount;
    };
    // The limit applies to the normalised amount, not to the raw fields: 1500 x 10^3 is taken as
    // 1.5 x 10^6, and 9.9 x 10^308 passes while 1 x 10^309 does not. A negative amount is refused,
    // not raised to zero.
    const Case cases[] = {
        {json{{"significand", 1.5}, {"exponent", 6}}, BigDouble(1.5, 6)},
        {json{{"significand", 0}, {"exponent", 0}}, BigDouble::Zero},
        {json{{"significand", 0}, {"exponent", 900}}, BigDouble::Zero},
        {json{{"significand", 1500}, {"exponent", 3}}, BigDouble(1.5, 6)},  // renormalised
        {json{{"significand", 9.9}, {"exponent", 308}}, BigDouble(9.9, 308)},
        {json{{"significand", 1}, {"exponent", 309}}, std::nullopt},
        {json{{"significand", 99}, {"exponent", 307.5}}, std::nullopt},  // 3.1 x 10^309
        {json{{"significand", 1.5}, {"exponent", 400}}, std::nullopt},
        {json{{"significand", 2.25}, {"exponent", 1e300}}, std::nullopt},
        {json{{"significand", -1.5}, {"exponent", 6}}, std::nullopt},
        {json{{"significand", 1.5}, {"exponent", -400}}, BigDouble::Zero},  // below the zero threshold
        {json{{"significand", "NaN"}, {"exponent", 6}}, std::nullopt},
        {json{{"significand", 1.5}}, std::nullopt},
        {json{{"significand", 1.5}, {"exponent", nullptr}}, std::nullopt},
        {json("NaN"), std::nullopt},
        {json(-1.5), std::nullopt},
        {json::array({1.5, 6}), std::nullopt},
        {json(nullptr), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto amount = Player::boundedAmount(c.wire);
        // The test stops here if only one side has a value, so the comparison below never reads an
        // empty optional.
        ASSERT_EQ(amount.has_value(), c.amount.has_value()) << c.wire.dump();
        if (amount) {
            EXPECT_EQ(*amount, *c.amount) << c.wire.dump();
        }
    }
    // No amount is infinite or not a number.
    const double inf = std::numeric_limits<double>::infinity();
    // These objects are built in memory because JSON text has no form for infinity or
    // not-a-number.
    EXPECT_FALSE(Player::boundedAmount(json{{"significand", inf}, {"exponent", 0}}));
    EXPECT_FALSE(Player::boundedAmount(json{{"significand", 1}, {"exponent", -inf}}));
    EXPECT_FALSE(Player::boundedAmount(json{{"significand", std::nan("")}, {"exponent", 0}}));
}

// Each field is judged by itself: a refused one keeps its held value while the others in the same
// object are still taken, as when the level becomes 5 beside unreadable gems.
TEST_F(PlayerTest, PlayerFieldsOutOfTheirBoundsKeepTheHeldValues) {
    using nlohmann::json;
    player_.setdata(json{{"level", 12},
                         {"current_guardian_deck", 2},
                         {"dragon_gem", {{"significand", 2.5}, {"exponent", 4}}},
                         {"dungeon_resource_data", {{"feather", {{"significand", 1.2}, {"exponent", 3}}}}}});
    // Opened after the valid record above, so the messages checked at the end come from the cases
    // alone.
    platform::LogCapture log;
    struct Case {
        const char* what;
        json object;
        int level, deck;
        BigDouble gems, feather;
    };
    // The cases run in order on one player, so each expects what the earlier ones left: level
    // 10'000'000 stays until the gems text case sets 5. The deck differs from the other fields, as
    // an unknown number becomes deck 1 instead of keeping the held deck.
    const Case cases[] = {
        {"hero level below 1", json{{"level", -5}}, 12, 2, BigDouble(2.5, 4), BigDouble(1.2, 3)},
        {"hero level 0", json{{"level", 0}}, 12, 2, BigDouble(2.5, 4), BigDouble(1.2, 3)},
        {"hero level past the bound", json{{"level", 10'000'001}}, 12, 2, BigDouble(2.5, 4), BigDouble(1.2, 3)},
        {"hero level at the bound", json{{"level", 10'000'000}}, 10'000'000, 2, BigDouble(2.5, 4), BigDouble(1.2, 3)},
        {"deck 0", json{{"current_guardian_deck", 0}}, 10'000'000, 1, BigDouble(2.5, 4), BigDouble(1.2, 3)},
        {"deck 3", json{{"current_guardian_deck", 3}}, 10'000'000, 3, BigDouble(2.5, 4), BigDouble(1.2, 3)},
        {"deck 4", json{{"current_guardian_deck", 4}}, 10'000'000, 1, BigDouble(2.5, 4), BigDouble(1.2, 3)},
        {"deck -1", json{{"current_guardian_deck", -1}}, 10'000'000, 1, BigDouble(2.5, 4), BigDouble(1.2, 3)},
        {"gems text", json{{"dragon_gem", "many"}, {"level", 5}}, 5, 1, BigDouble(2.5, 4), BigDouble(1.2, 3)},
        {"gems exponent 400", json{{"dragon_gem", {{"significand", 1}, {"exponent", 400}}}}, 5, 1, BigDouble(2.5, 4),
         BigDouble(1.2, 3)},
        {"feather negative, gems taken", json{{"dragon_gem", {{"significand", 3}, {"exponent", 1}}},
                                            {"dungeon_resource_data", {{"feather", {{"significand", -1}, {"exponent", 1}}}}}},
         5, 1, BigDouble(3.0, 1), BigDouble(1.2, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player_.setdata(c.object);
        EXPECT_EQ(player_.level, c.level);
        EXPECT_EQ(player_.current_guardian_deck, c.deck);
        EXPECT_EQ(player_.dragon_gem, c.gems);
        EXPECT_EQ(player_.feather, c.feather);
    }
    EXPECT_TRUE(log.contains("hero level out of bounds, the held one kept"));
    EXPECT_TRUE(log.contains("unknown story deck, deck 1 taken"));
    EXPECT_TRUE(log.contains("amount unreadable or out of bounds, the held one kept"));
}

// Whatever a writer computes, the device stores gold and flask within [0, 9.999999 x 10^308], and
// not-a-number changes nothing.
TEST_F(PlayerTest, EveryGoldAndFlaskWriteStaysWithinTheAmountBounds) {
    const double inf = std::numeric_limits<double>::infinity();
    // The fields are filled in directly, so that infinite, not-a-number and oversized parts reach
    // the setters exactly as given.
    auto pair = [](double s, double e) {
        BigDouble v;
        v.significand = s;
        v.exponent = e;
        return v;
    };
    struct Case {
        const char* what;
        BigDouble written;
        const char* gold;  // stored text after the write, the held 1.5K before it
        const char* flask;
    };
    // Three outcomes besides a plain write: anything below zero or vanishing is stored as zero,
    // anything past the bound as 9.999999 x 10^308, and not-a-number in either part leaves the
    // held 1500.
    const Case cases[] = {
        {"plain", BigDouble(2.5, 40), "2.500000E+040", "2.5000000000E+040"},
        {"zero", BigDouble::Zero, "0.000000E+000", "0.0000000000E+000"},
        {"at the bound", pair(9.9, 308), "9.900000E+308", "9.9000000000E+308"},
        {"negative", BigDouble(-4.0), "0.000000E+000", "0.0000000000E+000"},
        {"negative infinity", pair(-inf, 0), "0.000000E+000", "0.0000000000E+000"},
        {"exponent 309", pair(1.0, 309), "9.999999E+308", "9.9999990000E+308"},
        {"exponent 1e300", pair(2.25, 1e300), "9.999999E+308", "9.9999990000E+308"},
        {"infinite significand", pair(inf, 3), "9.999999E+308", "9.9999990000E+308"},
        {"infinite exponent", pair(1.0, inf), "9.999999E+308", "9.9999990000E+308"},
        {"vanishing exponent", pair(1.0, -inf), "0.000000E+000", "0.0000000000E+000"},
        {"not a number", pair(std::nan(""), 0), "1.500000E+003", "1.5000000000E+003"},
        {"not a number exponent", pair(1.0, std::nan("")), "1.500000E+003", "1.5000000000E+003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both amounts return to 1500 before each case, so a write that changed nothing shows as
        // 1.5E+003 and not as a leftover of the case before.
        player_.set_gold(BigDouble(1500.0));
        player_.set_flask(BigDouble(1500.0));
        player_.set_gold(c.written);
        player_.set_flask(c.written);
        EXPECT_EQ(DataManager::GetString("1234_player_gold", ""), c.gold);
        EXPECT_EQ(DataManager::GetString("1234_player_flask", ""), c.flask);
    }
    // A gain on the bound stays there and is logged once a run.
    platform::LogCapture log;
    player_.set_gold(pair(9.0, 308));
    // The first gain gives 9 + 5 = 14, that is 1.4 x 10^309, which is capped. The later ones start
    // from the cap and end there again.
    for (int i = 0; i < 3; ++i) player_.set_gold(player_.gold() + BigDouble(5.0, 308));
    EXPECT_EQ(player_.gold(), pair(9.999999, 308));
    EXPECT_EQ(DataManager::GetString("1234_player_gold", ""), "9.999999E+308");
    // Counts only the lines about gold, since flask has a bound of its own to report.
    auto capLines = [&log] {
        size_t n = 0;
        for (const auto& line : log.lines())
            n += line.find("gold\tpast its bound, capped") != std::string::npos;
        return n;
    };
    EXPECT_EQ(capLines(), 0u) << "logged by the cases above";
    // The reset lets the message be logged anew. Three more capped writes then give one line, not
    // three.
    Player::reset();
    for (int i = 0; i < 3; ++i) player_.set_gold(player_.gold() + BigDouble(5.0, 308));
    EXPECT_EQ(capLines(), 1u);
}

// Stored texts of an older client out of the bounds read within them.
TEST_F(PlayerTest, StoredAmountsOutOfTheirBoundsReadWithinThem) {
    const std::pair<const char*, BigDouble> cases[] = {
        {"1.500000E+003", BigDouble(1500.0)},
        {"-1.500000E+003", BigDouble::Zero},
        {"5.000000E+400", Player::MAX_AMOUNT},
        {"1.000000E+309", Player::MAX_AMOUNT},
        {"NaN", BigDouble::Zero},
        {"Infinity", BigDouble::Zero},
    };
    for (const auto& [text, amount] : cases) {
        DataManager::SetString("1234_player_flask", text);
        EXPECT_EQ(player_.flask(), amount) << text;
        EXPECT_FALSE(BigDouble::IsNaN(player_.flask())) << text;
    }
}

// Before login the getter returns null, so callers have to test it; afterwards it hands out the
// held object itself.
TEST(PlayerDataSetTest, NoPlayerBeforeLogin) {
    EXPECT_EQ(PlayerDataSet::getPlayer(), nullptr);
    PlayerDataSet::player = std::make_shared<Player>();
    EXPECT_EQ(PlayerDataSet::getPlayer(), PlayerDataSet::player);
}

}  // namespace
}  // namespace game

namespace game {

// A missing list and an empty one mean different things: without the list the held grants stay,
// while an empty list takes them all away.
TEST(PlayerDataSetTest, SpeedGrantsAreReplacedOnlyByAList) {
    PlayerDataSet::setGameSpeedData(
        platform::Json::parse(R"({"game_speed_data_list":[{"time_scale":1.5,"end_time_tick":4102444800}]})"), false);
    ASSERT_EQ(PlayerDataSet::game_speed_list.size(), 1u);
    // A reply without the list, or no object at all, keeps the previous grants.
    PlayerDataSet::setGameSpeedData(platform::Json::parse(R"({"other":1})"), false);
    PlayerDataSet::setGameSpeedData(platform::Json(), false);
    ASSERT_EQ(PlayerDataSet::game_speed_list.size(), 1u);
    // The scale is checked as well as the count, to show that the grant kept is the one from the
    // first reply.
    EXPECT_FLOAT_EQ(PlayerDataSet::game_speed_list[0]->time_scale, 1.5f);
    PlayerDataSet::setGameSpeedData(platform::Json::parse(R"({"game_speed_data_list":[]})"), false);
    EXPECT_TRUE(PlayerDataSet::game_speed_list.empty());
}

}  // namespace game
