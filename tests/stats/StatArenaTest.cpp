// The arena opponent's snapshot, its party and its battle stats with the snapshot cache.
#include <gtest/gtest.h>

#include "battle/UnitStatInfo.h"
#include "core/util/ZUtil.h"
#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "stats/StatManager.h"
#include "arena/TargetDataView.h"

namespace game {
namespace {

using Mode = StatManager::BattleMode;

// Exercises the battle stats of an arena opponent, whose records come from a JSON snapshot instead
// of the player's own data sets. SetUp fills shared static tables with a player and three equal
// guardian models, and a test adds the effect rows it needs. It then builds the opponent's JSON
// with guardian and snapshot and passes the parsed record to stats, which picks the arena party
// and asks StatManager for the results. Rows must be in place before stats runs, because
// StatManager keeps the last arena total in static members and reuses it for an equal snapshot.
struct StatArenaTest : testing::Test {
    void SetUp() override {
        platform::resetAll();
        auto player = std::make_shared<Player>();
        player->id = 1;
        // Both player decks are 1, while snapshot gives the opponent decks 3 and 2, so a lookup by
        // the wrong side's deck number shows up in the result.
        player->current_guardian_deck = 1;
        player->current_equipment_deck = 1;
        PlayerDataSet::player = player;
        for (const char* type : {"A", "B", "C"}) {
            auto m = std::make_shared<GuardianModel>();
            m->guardian_type = type;
            m->grade = 1;
            m->group = "Patch";
            m->shot_obj = "0";
            m->attack = 100;
            m->health = 1000;
            m->attack_speed = 1;
            m->setData();
            GuardianDataSet::guardian_model_dict[type] = m;
        }
    }

    // Returns one entry without a trailing comma; callers with several entries join them with
    // commas themselves. Owned and arena are separate flags, so that a test can meet one condition
    // of the arena party without the other.
    static std::string guardian(const char* type, bool owned, bool arena, int rank = 1) {
        return std::string(R"({"player_id": 9, "guardian_type": ")") + type + R"(", "grade": 1, "rank": )" +
               std::to_string(rank) + R"(, "is_has_ally": )" + (owned ? "true" : "false") +
               R"(, "arena_party": )" + (arena ? "true" : "false") + R"(, "level": 50, "awaken": 100})";
    }

    // The guardian entries go inside guardian_list, while rest is appended after guardian_data is
    // closed, so rest has to start with a comma and hold further top-level members. The strings
    // are pasted in unescaped, so a name must not contain quotes.
    static std::shared_ptr<TargetDataView> snapshot(const std::string& name, const std::string& guardians,
                                                    const std::string& rest = "") {
        const std::string text = R"({"target_name": ")" + name +
                                 R"(", "skin": "s2", "current_guardian_deck": 3, "current_equipment_deck": 2,
            "main_dmon": "A", "guardian_data": {"guardian_list": [)" +
                                 guardians + "]}" + rest + "}";
        return Bean::makeBean<TargetDataView>(platform::Json::parse(text));
    }

    static double stat(const GuardianStatInfo& u, Stat s) {
        const BigDouble* v = u.stat_dict.find(s);
        return v ? static_cast<double>(*v) : -1;
    }

    // The party list decides which guardians get a result, while the whole snapshot is passed as
    // well because its other records are sources too. A null result is recorded as a failure and
    // turned into an empty list.
    static StatManager::ResultList stats(const TargetDataView& tdv) {
        auto list = StatManager::getGuardianStatDict(tdv.getArenaPartyList(), tdv);
        EXPECT_TRUE(list);
        return list ? *list : StatManager::ResultList();
    }
};

TEST_F(StatArenaTest, SnapshotReadingLeavesThePlayersOwnRecordsAlone) {
    auto tdv = snapshot(
        "Rival",
        guardian("A", true, true) + "," + guardian("B", true, false) + "," + guardian("C", false, true),
        R"(, "research_data": {"player_research_list": [{"research_type": "Mine", "level": 2}]},
                           "equipment_data": {"equipment_list": [{"equipment_name": "Axe", "deck_two": 1}, 5]},
                           "invention_data": {"invention_list": [{"id": 77, "model_id": 1}]})");
    EXPECT_EQ(tdv->target_name, "Rival");
    EXPECT_EQ(tdv->skin, "s2");
    EXPECT_EQ(tdv->current_guardian_deck, 3);
    EXPECT_EQ(tdv->current_equipment_deck, 2);
    EXPECT_EQ(tdv->main_dmon, "A");
    ASSERT_EQ(tdv->guardian_list.size(), 3u);
    ASSERT_EQ(tdv->player_research_list.size(), 1u);
    EXPECT_EQ(tdv->player_research_list[0]->level, 2);
    ASSERT_EQ(tdv->equipment_list.size(), 1u);  // the entry that is no object is skipped
    EXPECT_EQ(tdv->equipment_list[0]->deck_two, 1);
    EXPECT_TRUE(tdv->dmon_list.empty());  // no "dmon_data"
    ASSERT_EQ(tdv->invention_list.size(), 1u);
    EXPECT_EQ(tdv->invention_list[0]->id, 77);
    // Owned and in the arena party: only A.
    const auto party = tdv->getArenaPartyList();
    ASSERT_EQ(party.size(), 1u);
    EXPECT_EQ(party[0]->guardian_type, "A");
    // The opponent's level and awaken are not the player's, nor queued for the snapshot.
    EXPECT_TRUE(GuardianDataSet::guardian_dict.empty());
    EXPECT_EQ(ZUtil::level_up_guardian_dict.size(), 0u);
    EXPECT_EQ(tdv->guardian_list[0]->level(), 50);  // held in memory
    EXPECT_TRUE(StatManager::guardian_stat_data_dict.empty());
}

TEST_F(StatArenaTest, StandbySourcesOfTheWholeListCount) {
    // B is owned but not in the arena party; its possession effect still counts: +10 % damage for all.
    auto row = std::make_shared<PromotionModel>();
    row->guardian_type = "B";
    row->rank = 1;
    row->effect_id = 1;
    row->possession_effect_id = 2;
    // Keyed by guardian type and then rank. The opponent's B has rank 1, the default of
    // guardian(), so it finds this row.
    GuardianDataSet::promotion_model_dict["B"][1] = row;
    GuardianDataSet::promotion_effect_model_dict[1] =
        std::make_shared<PromotionEffectModel>(1, "Inc Health", "Passive", 0, 0, "Me");
    GuardianDataSet::promotion_possession_effect_model_dict[2] =
        std::make_shared<PromotionEffectModel>(2, "Inc Damage", "Possession", 0, 10, "All");
    // The player's own hero level and guild (+10 % damage) never reach the opponent.
    PlayerDataSet::player->level = 5;
    auto guildRow = std::make_shared<GuildLevelModel>();
    guildRow->level = 1;
    guildRow->buf_type = "Inc Damage";
    guildRow->buf_value = 10;
    GuildDataSet::guild_level_model_dict[1] = guildRow;
    // The player's own totals are really built first, so that a leak could show: guild damage on
    // top of B's possession effect would give 1.1 x 1.1 = 1.21 instead of 1.1.
    StatManager::updateHero(*PlayerDataSet::player);
    StatManager::updateGuild(1);
    StatManager::procAll();
    auto tdv = snapshot("Rival", guardian("A", true, true) + "," + guardian("B", true, false));
    const auto list = stats(*tdv);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->unit_type, "A");
    EXPECT_NEAR(stat(*list[0], Stat::inc_damage), 1.1, 1e-9);
    EXPECT_EQ(StatManager::arena_summarize_stat_data->none_stat_enum_dict.size(), 0u);
    EXPECT_FALSE(StatManager::arena_summarize_stat_data->all_stat_enum_dict.contains(Stat::inc_story_damage));
}

TEST_F(StatArenaTest, EquippedEffectsFollowTheOpponentsDeck) {
    auto model = std::make_shared<EquipmentModel>();
    model->equipment_name = "Axe";
    model->effect_one_id = "e";
    model->effect_two_id = "p";
    EquipmentDataSet::equipment_model_dict["Axe"] = model;
    auto equip = std::make_shared<EquipmentEffectModel>();
    equip->invoke_condition = "Equip";
    equip->effect_type = "Inc Damage";
    equip->target_type = "All";
    equip->effect_value = 20;
    EquipmentDataSet::equipment_effect_model_dict["e"] = equip;
    // Copying equip carries over the target "All"; only the condition, the stat and the value
    // change, so one item has an effect tied to the deck and one tied to mere possession.
    auto own = std::make_shared<EquipmentEffectModel>(*equip);
    own->invoke_condition = "Possession";
    own->effect_type = "Inc Health";
    own->effect_value = 50;
    EquipmentDataSet::equipment_effect_model_dict["p"] = own;
    struct Case {
        const char* name;
        const char* decks;
        // Expected inc_damage as a multiplier: 20 % gives 1 + 20 / 100 = 1.2, and 1.0 is the value
        // with no contribution. Reading the player's deck number instead would swap the two cases.
        double damage;
    };
    // The opponent's current equipment deck is 2; the player's is 1.
    const Case cases[] = {{"in the opponent's deck", R"("deck_two": 1)", 1.2},
                          {"only in the player's deck number", R"("deck_one": 1)", 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tdv =
            snapshot(c.name, guardian("A", true, true),
                     std::string(R"(, "equipment_data": {"equipment_list": [{"equipment_name": "Axe", )") +
                         c.decks + "}]}");
        const auto list = stats(*tdv);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_NEAR(stat(*list[0], Stat::inc_damage), c.damage, 1e-9);
        EXPECT_NEAR(stat(*list[0], Stat::inc_health), 1.5, 1e-9);  // possession counts always
    }
}

TEST_F(StatArenaTest, DmonSpecialOptionsFollowTheOpponentsGuardianRank) {
    auto dm = std::make_shared<DmonModel>();
    dm->dmon_type = "A";
    dm->special_option = 5;
    DmonDataSet::dmon_model_dict["A"] = dm;
    // The model's special_option 5 selects the outer key and the guardian's rank the inner one.
    // Rank 1 gives 10 and rank 3 gives 30, so the resulting multiplier, 1.1 or 1.3, tells whose
    // rank was used.
    for (int rank : {1, 3}) {
        auto s = std::make_shared<DmonSpecialOptionModel>();
        s->condition = "Passive";
        s->option_type_1 = "Inc Damage";
        s->option_value_1 = rank == 3 ? 30 : 10;
        s->target_1 = "All";
        s->option_type_2 = "None";
        DmonDataSet::dmon_special_option_model_dict[5][rank] = s;
    }
    // The player's own guardian A is rank 1; the opponent's is rank 3.
    auto mine = std::make_shared<Guardian>();
    mine->player_id = 1;
    mine->guardian_type = "A";
    mine->rank = 1;
    GuardianDataSet::guardian_dict["A"] = mine;
    auto tdv = snapshot("Rival", guardian("A", true, true, 3),
                        R"(, "dmon_data": {"dmon_list": [{"dmon_type": "A", "phase": 5}]})");
    auto list = stats(*tdv);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(stat(*list[0], Stat::inc_damage), 1.3, 1e-9);
    // A dmon whose guardian the opponent lacks takes rank 1, not the player's rank.
    mine->rank = 3;
    auto other = snapshot("Other", guardian("B", true, true),
                          R"(, "dmon_data": {"dmon_list": [{"dmon_type": "A", "phase": 5}]})");
    // Called for its side effect: the run fills arena_in_deck_dmon_stat_data_dict, which is read
    // directly below, so the returned list is not needed.
    StatManager::getGuardianStatDict(other->getArenaPartyList(), *other);
    const StatData* in_deck = StatManager::arena_in_deck_dmon_stat_data_dict.find("A")->get();
    EXPECT_NEAR(static_cast<double>(*in_deck->all_stat_enum_dict.find(Stat::inc_damage)), 1.1, 1e-9);
}

TEST_F(StatArenaTest, InventionsCountOnlyWhenAPartyGuardianCarriesThem) {
    auto inv = std::make_shared<InventionModel>();
    inv->id = 1;
    inv->option_stat = "Inc Damage";
    inv->option_target = "All";
    inv->option_value = 25;
    InventionDataSet::invention_model_dict[1] = inv;
    // 77 is the id of the owned piece and model_id 1 leads to its model row; a guardian refers to
    // the piece by 77, not by the model's id.
    const std::string inventions = R"(, "invention_data": {"invention_list": [{"id": 77, "model_id": 1}]})";
    auto carried = snapshot("Carried", R"({"guardian_type": "A", "grade": 1, "rank": 1, "is_has_ally": true,
        "arena_party": true, "invention1": 77})",
                            inventions);
    EXPECT_NEAR(stat(*stats(*carried)[0], Stat::inc_damage), 1.25, 1e-9);
    // The same invention is in the snapshot, but A names none in its entry, so inc_damage stays at
    // its base 1.0 instead of 1 + 25 / 100 = 1.25.
    auto loose = snapshot("Loose", guardian("A", true, true), inventions);
    EXPECT_NEAR(stat(*stats(*loose)[0], Stat::inc_damage), 1.0, 1e-9);
}

TEST_F(StatArenaTest, CacheIsReusedOnlyForTheSameSnapshot) {
    const std::string list = guardian("A", true, true);
    auto first = snapshot("Rival", list);
    stats(*first);
    // The checks below compare which object the total is, not its values: the same object means
    // the cache was used, another one means a new build.
    const auto built = StatManager::arena_summarize_stat_data;
    ASSERT_TRUE(built);
    EXPECT_EQ(StatManager::arena_summarize_stat_data_name, "Rival");

    auto again = snapshot("Rival", list);  // the same contents in a new record
    stats(*again);
    EXPECT_EQ(StatManager::arena_summarize_stat_data, built);

    auto changed = snapshot("Rival", list + "," + guardian("B", true, false));  // same name, new build
    stats(*changed);
    const auto rebuilt = StatManager::arena_summarize_stat_data;
    EXPECT_NE(rebuilt, built);

    auto other = snapshot("Other", list);
    stats(*other);
    EXPECT_NE(StatManager::arena_summarize_stat_data, rebuilt);
    EXPECT_EQ(StatManager::arena_summarize_stat_data_name, "Other");
    const auto for_other = StatManager::arena_summarize_stat_data;
    // There is one cached total, so asking for the first opponent again after Other means a new
    // build that takes the place of Other's.
    stats(*first);
    EXPECT_NE(StatManager::arena_summarize_stat_data, for_other);
    EXPECT_EQ(StatManager::arena_summarize_stat_data_name, "Rival");

    // A snapshot not read from JSON is never taken for the cached one.
    TargetDataView built_by_hand = *first;
    // The copy keeps the name and the guardians of first, whose total is the cached one at this
    // moment. Only the emptied contents differ, so a new build here can have no other cause.
    built_by_hand.contents.clear();
    const auto before = StatManager::arena_summarize_stat_data;
    StatManager::getGuardianStatDict(built_by_hand.getArenaPartyList(), built_by_hand);
    EXPECT_NE(StatManager::arena_summarize_stat_data, before);
}

TEST_F(StatArenaTest, OpponentWithoutGuardiansHasNoParty) {
    // Written out here because snapshot always adds a guardian_data member; this record has only a
    // name, so the missing lists must read as empty.
    auto tdv = Bean::makeBean<TargetDataView>(platform::Json::parse(R"({"target_name": "Empty"})"));
    EXPECT_TRUE(tdv->guardian_list.empty());
    EXPECT_TRUE(tdv->getArenaPartyList().empty());
    const auto list = StatManager::getGuardianStatDict(tdv->getArenaPartyList(), *tdv);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
}

}  // namespace
}  // namespace game
