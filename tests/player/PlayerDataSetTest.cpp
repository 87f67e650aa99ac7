// The global player state: the "player" tables, opened contents, the player stamp, the guild id,
// dungeon resources, the guardians of a change of account and the tie order of speed grants.
#include "player/PlayerDataSet.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/foundation/Updater.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

using nlohmann::json;
using CT = ContentOpenModel::ContentType;

// Four entries go in and two are kept: the second PVP entry repeats a type already held, and
// NOT_A_CONTENT matches no content type, so neither adds to the dictionary.
TEST(PlayerStateTest, PlayerTablesAndOpenedContents) {
    PlayerDataSet::initModel(json{
        {"player_model_set",
         {{"stamp_const_model", {{"stamp_reward", "DIA_100"}, {"daily_count", 5}}},
          {"content_open_model_list",
           {{{"type", "PVP"}, {"limit_type", "LEVEL"}, {"limit_value", 20}},
            {{"type", "BROKEN_WORLD"}, {"limit_type", "REBIRTH_COUNT"}, {"limit_value", 1}},
            {{"type", "PVP"}, {"limit_type", "LEVEL"}, {"limit_value", 99}},
            {{"type", "NOT_A_CONTENT"}, {"limit_value", 1}}}}}}});
    ASSERT_TRUE(PlayerDataSet::stampConstModel);
    EXPECT_EQ(PlayerDataSet::stampConstModel->daily_count, 5);
    EXPECT_EQ(PlayerDataSet::contentOpenModelDic.size(), 2u);
    ASSERT_TRUE(PlayerDataSet::getContentOpenModel(CT::PVP));
    // The first entry of a type stands. With limits 20 and then 99 for PVP, 20 is read back, so
    // the order of the table matters.
    EXPECT_EQ(PlayerDataSet::getContentOpenModel(CT::PVP)->limit_value, 20);
    EXPECT_EQ(PlayerDataSet::getContentOpenModel(CT::BROKEN_WORLD)->limit_type,
              ContentOpenModel::LimitType::REBIRTH_COUNT);
    // A content without an entry gives an empty pointer, which callers have to test before reading
    // a limit from it.
    EXPECT_FALSE(PlayerDataSet::getContentOpenModel(CT::DUNGEON));

    const json opened = {{{"type", "DUNGEON"}, {"limit_value", 10}}};
    // The list is passed by pointer because its absence has a meaning of its own: null empties the
    // held list, unlike a null stamp, which changes nothing.
    PlayerDataSet::setContentOpenList(&opened);
    ASSERT_TRUE(PlayerDataSet::contentOpenList);
    EXPECT_EQ(PlayerDataSet::contentOpenList->front()->contentType, CT::DUNGEON);
    PlayerDataSet::setContentOpenList(nullptr);
    EXPECT_FALSE(PlayerDataSet::contentOpenList);
}

TEST(PlayerStateTest, TheStampRaisesRemoveAdOnlyWhenAdsAreRemoved) {
    int raised = 0;
    Updater::addCallbackNoParam(Updater::CallbackKey::RemoveAd, &raised, "count", [&] { ++raised; });
    const json kept = {{"stamp", 2}, {"adv_removed", 0}};
    const json removed = {{"stamp", 3}, {"adv_removed", 1}};
    // The stamp is stored in both cases; only a non-zero adv_removed also raises RemoveAd. The
    // counter therefore stays at 0 here and reaches 1 with the next record.
    PlayerDataSet::setPlayerStamp(&kept);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(PlayerDataSet::playerStamp->stamp, 2);
    PlayerDataSet::setPlayerStamp(&removed);
    EXPECT_EQ(raised, 1);
    // Null leaves the held stamp as it was, so the 3 of the previous call is still read.
    PlayerDataSet::setPlayerStamp(nullptr);
    EXPECT_EQ(PlayerDataSet::playerStamp->stamp, 3);
}

TEST(PlayerStateTest, GuildIdAndDungeonResources) {
    // Read before this test sets a player or a guild: 0 is the answer for no guild.
    EXPECT_EQ(PlayerDataSet::getGuildId(), 0);
    PlayerDataSet::setPlayer(json{{"id", 5},
                                  {"guild_id", 40},
                                  {"dungeon_resource_data", {{"feather", {{"significand", 1.2}, {"exponent", 3}}}}}});
    EXPECT_EQ(PlayerDataSet::getGuildId(), 40);
    // Once the guild object is held, its id wins over the one in the player record, so 41 is read
    // although the player still says 40.
    GuildDataSet::curPlayerGuild = std::make_shared<PlayerGuild>();
    GuildDataSet::curPlayerGuild->guild_id = 41;
    EXPECT_EQ(PlayerDataSet::getGuildId(), 41);
    // This reference is used again after the second setPlayer below. That works because a record
    // with the same id refills the held object instead of putting a new one in its place.
    const Player& p = *PlayerDataSet::player;
    // The look-up name is capitalised while the reply's key is not. The amount is 1.2 x 10^3 =
    // 1200.
    EXPECT_EQ(p.getDungeonResource("Feather"), BigDouble(1200.0));
    // A resource the reply did not carry and an empty name both read as zero, so callers need no
    // check of their own.
    EXPECT_EQ(p.getDungeonResource("YellowGem"), BigDouble::Zero);
    EXPECT_EQ(p.getDungeonResource(""), BigDouble::Zero);
    // A later partial object changes only what it carries.
    PlayerDataSet::setPlayer(json{{"id", 5}, {"dungeon_resource_data", {{"glove", {{"significand", 2}, {"exponent", 0}}}}}});
    EXPECT_EQ(p.getDungeonResource("Feather"), BigDouble(1200.0));
    EXPECT_EQ(p.getDungeonResource("Glove"), BigDouble(2.0));
    EXPECT_EQ(p.guild_id, 40);
}

// The guardians held belong to the account: another account's record drops them, a refill of the
// same account keeps them.
TEST(PlayerStateTest, AnotherAccountDropsTheGuardiansHeld) {
    PlayerDataSet::setPlayer(json{{"id", 5}, {"level", 3}});
    auto held = std::make_shared<Guardian>();
    held->guardian_type = "Mars";
    GuardianDataSet::guardian_dict["Mars"] = held;
    // Id 5 again, so this is a refill: the level moves from 3 to 4 and Mars stays.
    PlayerDataSet::setPlayer(json{{"id", 5}, {"level", 4}});
    EXPECT_EQ(GuardianDataSet::guardian_dict.size(), 1u);
    EXPECT_EQ(PlayerDataSet::player->level, 4);
    // The id changes from 5 to 6, which is what empties the dictionary; the new record's fields
    // are then read from the held player.
    PlayerDataSet::setPlayer(json{{"id", 6}, {"level", 2}});
    EXPECT_EQ(GuardianDataSet::guardian_dict.size(), 0u);
    EXPECT_EQ(PlayerDataSet::player->id, 6);
    EXPECT_EQ(PlayerDataSet::player->level, 2);
}

// Grants are compared by pointer, not by scale, because in the tie cases both candidates have the
// same scale and only their identity shows which one was taken.
TEST(PlayerStateTest, SpeedGrantsTieOrderAndSwitchOn) {
    auto grant = [](float scale) {
        auto g = std::make_shared<GameSpeed>();
        g->time_scale = scale;
        // Every grant gets the same end time, so the choice can rest only on the scale, on the
        // list it came from and on its place there.
        g->setEndTime(100);
        return g;
    };
    struct Case {
        const char* what;
        std::vector<float> local, server;
        bool force;
        int pref;
        // Example: 0 means local[0], -1 means server[0] and -2 would mean server[1]. One number
        // can thus name a grant in either list.
        int chosenLocal;  // index in local, or -1 - index in server
        bool on;
    } cases[] = {
        {"equal scales: the local grant", {2.0f}, {2.0f}, false, 0, 0, false},
        {"equal server scales: the first", {}, {2.0f, 2.0f}, false, 1, -1, true},
        {"the fastest wins", {1.5f}, {3.0f}, true, 0, -1, true},
        {"at login the switch stays off", {}, {3.0f}, false, 0, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The selection of the previous case must not carry over, since selecting the same grant
        // again leaves the switch alone, as the check after the loop shows.
        PlayerDataSet::reset();
        // The saved state decides when nothing is forced: a saved 1 turns the switch on in the
        // second case, a saved 0 leaves it off in the last. The force flag turns it on despite a
        // saved 0.
        platform::Prefs::SetInt(GameMain::STAGE_SPD_STATE_PREF_KEY, c.pref);
        std::vector<std::shared_ptr<GameSpeed>> local, server;
        for (float s : c.local) local.push_back(grant(s));
        for (float s : c.server) server.push_back(grant(s));
        PlayerDataSet::local_game_speed_list = local;
        PlayerDataSet::game_speed_list = server;
        PlayerDataSet::updateMaxSpdTimeScale(c.force);
        const auto expected = c.chosenLocal >= 0 ? local[c.chosenLocal] : server[-1 - c.chosenLocal];
        EXPECT_EQ(PlayerDataSet::max_game_spd_data, expected);
        EXPECT_EQ(GameMain::is_stage_speed_up, c.on);
        // The preference has to follow the switch, so the forced case turns its 0 into 1. The
        // default of -1 keeps a missing key from passing for a saved 0.
        EXPECT_EQ(platform::Prefs::GetInt(GameMain::STAGE_SPD_STATE_PREF_KEY, -1), c.on ? 1 : 0);
    }
    // The same selection again with the switch-on asked: no change, so the switch stays as saved.
    PlayerDataSet::updateMaxSpdTimeScale(true);
    EXPECT_FALSE(GameMain::is_stage_speed_up);
}

}  // namespace
}  // namespace game
