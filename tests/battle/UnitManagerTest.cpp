// The unit manager: the fixed actors, the eight set-ups, the frame step and its win and loss rules.
#include <algorithm>
#include <functional>

#include "arena/ArenaDataSet.h"
#include "arena/TowerDataSet.h"
#include "battle/BattlePartyManager.h"
#include "battle/BattleUnitsFixture.h"
#include "player/StageInfoModel.h"
#include "battle/stage/PortalObject.h"
#include "battle/stage/ResqueJsgObject.h"
#include "battle/stage/StageDmonObject.h"
#include "battle/units/HeroObject.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "platform/AssetCatalog.h"
#include "platform/SpriteAtlas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Image.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "raid/GuildbossDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "stats/StatManager.h"
#include "GamePaths.h"

namespace game::testing_units {
namespace {

using Type = UnitParty::PartyType;
using M = GameMain::GAME_MODE;

// Makes a pool row and hands it back unfiled, so the caller must put it in monster_pool_model_dict
// under the same id. The monster list keeps the order of the types passed in, which the set-up
// test relies on for boss pools.
std::shared_ptr<MonsterPoolModel> pool(const std::string& id, bool boss,
                                       std::initializer_list<const char*> types) {
    auto p = std::make_shared<MonsterPoolModel>();
    p->id = id;
    p->is_boss_pool = boss;
    for (const char* t : types)
        p->pool_monster_info_list.push_back(std::make_shared<PoolMonsterInfo>(t, false, 0));
    return p;
}

// Fills the static tables that the set-ups read, one small consistent world for the eight modes.
// The monster modes share the pool "lair", so a difference between their expected parties comes
// from the mode's own rules and not from its data. The tables are static, so a test that changes a
// row changes it for whatever start follows in that test.
class UnitManagerTest : public BattleUnitsTest {
  protected:
    // Also called by hand from the seed test, which rebuilds the world three times, so everything
    // here must work when run again after a reset. A fatal failure in the base only returns from
    // the base, hence the check before its results are used.
    void SetUp() override {
        BattleUnitsTest::SetUp();
        if (HasFatalFailure()) return;
        // Three guardians in story deck 1 and in every content party; g2 is barred where bans apply.
        for (const char* t : {"g1", "g2", "g3"}) {
            auto g = guardian(t);
            g->party_one = true;
            BattlePartyManager::totalGuardianList.push_back(g);
        }
        // The two lists steer different modes. Dungeon, tower and dmon leave out what is in
        // banGuardianList, so they field g1 and g3. Invention and limited dungeons field what is
        // in noBanGuardianList, so they get g1 alone. Story, raid and arena look at neither and
        // field g1, g2 and g3.
        BattlePartyManager::banGuardianList.push_back(GuardianDataSet::guardian_dict["g2"]);
        BattlePartyManager::noBanGuardianList = {GuardianDataSet::guardian_dict["g1"]};
        ArenaDataSet::partyGuardianTypeList = {"g1", "g2", "g3"};
        GuildbossDataSet::playerGuildBoss = std::make_shared<PlayerGuildboss>();
        GuildbossDataSet::playerGuildBoss->current_party = 1;
        // The raid party is picked by this flag, separately from party_one for the story deck, so
        // both must be set for a guardian to appear in both modes.
        for (const auto& g : BattlePartyManager::totalGuardianList) g->guildboss_party = true;
        PlayerDataSet::player->current_guardian_deck = 1;
        // Runs after the guardians and decks are in place, as the stats are worked out from what
        // is there at this moment.
        StatManager::procAll();

        // Monsters: a boss pool "lair" (e1 e2 e3 in this order) and a mixed pool "cave".
        for (const char* t : {"e1", "e2", "e3", "boss"}) {
            // One row object is shared by the four tables, so editing it through one mode's table
            // would change it for the others too.
            auto row = enemyRow(t, 100);
            StoryDataSet::story_enemy_stat_data_model_dict[t] = row;
            DungeonDataSet::dungeon_enemy_stat_data_model_dict[t] = row;
            TowerDataSet::tower_enemy_stat_data_model_dict[t] = row;
            InventionDungeonDataSet::invention_dungeon_enemy_stat_dict[t] = row;
        }
        // "lair" is a boss pool because those keep the table's order, which lets the set-up test
        // compare enemy lists exactly. "cave" holds the same monsters without that promise.
        StoryDataSet::monster_pool_model_dict["lair"] = pool("lair", true, {"e1", "e2", "e3"});
        StoryDataSet::monster_pool_model_dict["cave"] = pool("cave", false, {"e1", "e2", "e3"});
        auto stage = std::make_shared<StageInfoModel>();
        // Start and end are equal, so the row covers stage 7 and no other.
        stage->start_stage = stage->end_stage = 7;
        stage->monster_pool_id = "lair";
        stage->total_monster_count = 3;
        stage->init_monster_appear_count = 2;
        stage->battle_bg = "7";
        stage->init();
        // Swaps the row in place, keeping its position in the list. This needs a row starting at 7
        // to be there already; without one the loop changes nothing and stage 7 keeps no link to
        // "lair".
        for (auto& row : StoryDataSet::stage_info_model_list)
            if (row->start_stage == 7) row = stage;

        auto dungeon = std::make_shared<DungeonStageModel>();
        dungeon->stage = 3;
        dungeon->monster_pool_id = "lair";
        // A plain number here, as for story and tower, whereas the dmon, invention and limited
        // rows hold this count as text that has to be parsed. The "3x" row further down depends on
        // that difference.
        dungeon->init_monster_appear_count = 1;
        // Positions 1 and 2 before it, so that stage 3 stands at position 3.
        for (int stage : {1, 2}) {
            // Copies the row instead of sharing it, otherwise writing the stage number would also
            // renumber stage 3.
            auto before = std::make_shared<DungeonStageModel>(*dungeon);
            before->stage = stage;
            DungeonDataSet::dungeon_stage_model_dict["DragonGuest"].file(before);
        }
        DungeonDataSet::dungeon_stage_model_dict["DragonGuest"].file(dungeon);
        auto tower = std::make_shared<TowerModel>();
        tower->monster_pool_id = "lair";
        tower->init_monster_appear_count = 2;
        TowerDataSet::tower_model_dict[9] = tower;
        auto dmon = std::make_shared<DmonDungeonModel>();
        dmon->monster_pool_id = "lair";
        dmon->init_monster_appear_count = "3";
        DmonDataSet::dmon_dungeon_model_dict[1][2] = dmon;
        // Differs from the good row in its count alone, so a start with key 1, 3 still finds its
        // row and its pool, and a pause of 0 can only come from the failed parse.
        auto badDmon = std::make_shared<DmonDungeonModel>(*dmon);
        badDmon->init_monster_appear_count = "3x";
        DmonDataSet::dmon_dungeon_model_dict[1][3] = badDmon;
        auto invention = std::make_shared<InventionDungeonModel>();
        invention->monster_pool_id = "lair";
        invention->init_monster_appear_count = "1";
        InventionDungeonDataSet::dungeon_model_dict[4] = invention;
        // Kept in a member because startLimitedDungeon is given the floor itself, where the other
        // modes are given a key to look up.
        limited = std::make_shared<LimitedDungeonFloor>();
        limited->monster_pool_id = "lair";
        limited->init_monster_appear_count = "2";

        auto floor = std::make_shared<GuildbossFloorModel>();
        floor->floor = 1;
        floor->boss_type = "boss";
        floor->attack = "10";
        floor->max_hp = 5000;
        // The id without a row stands between two known ones, so the raid test also notices if the
        // loop stops at 99 instead of going on to 2.
        floor->boss_passive_id_list = {1, 99, 2};
        GuildbossDataSet::guildboss_floor_model_dict[1] = floor;
        // Passive 1 is aimed at the boss and 2 at the guardians. The raid passive test replaces
        // both rows with stronger copies but keeps these targets.
        for (auto [id, target] : {std::pair{1, "Boss"}, std::pair{2, "Guardian"}}) {
            auto p = std::make_shared<GuildbossBossPassiveModel>();
            p->id = id;
            p->type = id;
            p->target = target;
            GuildbossDataSet::guildboss_boss_passive_model_dict[id] = p;
        }
        auto view = std::make_shared<TargetDataView>();
        view->skin = "Pirate";
        view->main_dmon = "None";
        // The opponent's arena party: o1 in the arena deck, o2 out of it.
        for (auto [type, inDeck] : {std::pair{"o1", true}, std::pair{"o2", false}}) {
            // Called for what it registers, and its result is dropped: the type must be known to
            // the tables, while the opponent's own guardian is the separate object made on the
            // next line.
            guardian(type);
            auto g = std::make_shared<Guardian>();
            g->guardian_type = type;
            g->is_has_ally = true;
            g->grade = g->rank = 1;
            g->arena_party = inDeck;
            view->guardian_list.push_back(g);
        }
        ArenaDataSet::target_data_view = view;
        auto constants = std::make_shared<GuildbossConstModel>();
        constants->battle_sec = 90;
        GuildbossDataSet::guildboss_const_model = constants;
    }

    // The floor given to startLimitedDungeon; SetUp makes a new one for each test.
    std::shared_ptr<LimitedDungeonFloor> limited;
};

// One mode's start call and what both sides must look like afterwards. The start is a
// std::function so that the limited dungeon's case can capture the fixture for its floor.
struct SetupCase {
    const char* name;
    std::function<bool(GameMain&)> start;
    M mode;
    std::vector<std::string> ally;   // ally list after every unit entered, by entry order
    std::vector<std::string> enemy;  // enemy list likewise
    Type allyType;
    Type enemyType;
    // Expected init_appear_count of the enemy party. It is 0 for raid and arena, which have no
    // monster pool to let in by steps.
    int appear;
};

// The eight starts run one after another on the same manager without a reset between them, so each
// one must also clear what the last one left. The raid follows the dungeon, for example, and would
// show a stale portal or e1 to e3 in its enemy list.
TEST_F(UnitManagerTest, EverySetUpBuildsItsModesParties) {
    const SetupCase cases[] = {
        {"story",
         [](GameMain& g) { return g.startStage(7); },
         M::STAGE,
         {"hero", "g1", "g2", "g3"},
         {"portal", "e1", "e2", "e3"},
         Type::PLAYER,
         Type::MONSTER,
         2},
        {"dungeon",
         [](GameMain& g) { return g.startDungeon("DragonGuest", 3); },
         M::DUNGEON,
         {"hero", "g1", "g3"},
         {"portal", "e1", "e2", "e3"},
         Type::PLAYER,
         Type::MONSTER,
         1},
        {"raid",
         [](GameMain& g) { return g.startRaidFloor(1); },
         M::RAID,
         {"hero", "g1", "g2", "g3"},
         {"boss"},
         Type::PLAYER,
         Type::NONE,
         0},
        {"arena",
         [](GameMain& g) { return g.startPvp(); },
         M::PVP,
         {"hero", "portal", "g1", "g2", "g3"},
         {"hero", "portal", "o1"},
         Type::PLAYER,
         Type::PLAYER,
         0},
        {"tower",
         [](GameMain& g) { return g.startPyramid(9); },
         M::PYRAMID,
         {"hero", "g1", "g3"},
         {"portal", "e1", "e2", "e3"},
         Type::PLAYER,
         Type::MONSTER,
         2},
        {"dmon",
         [](GameMain& g) { return g.startDmonDungeon(1, 2); },
         M::DMON_DUNGEON,
         {"hero", "g1", "g3"},
         {"portal", "e1", "e2", "e3"},
         Type::PLAYER,
         Type::MONSTER,
         3},
        {"invention",
         [](GameMain& g) { return g.startInventionDungeon(4); },
         M::INVENTION_DUNGEON,
         {"hero", "g1"},
         {"portal", "e1", "e2", "e3"},
         Type::PLAYER,
         Type::MONSTER,
         1},
        {"limited",
         [this](GameMain& g) { return g.startLimitedDungeon(limited); },
         M::LIMITED_DUNGEON,
         {"hero", "g1"},
         {"portal", "e1", "e2", "e3"},
         Type::PLAYER,
         Type::MONSTER,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.start(main()));
        GameMain::isRun = false;  // enter the units by hand, without win or loss checks
        EXPECT_EQ(main().game_mode, c.mode);
        auto& a = units().allyParty;
        auto& e = units().enemyParty;
        EXPECT_EQ(a.party_type, c.allyType);
        EXPECT_EQ(e.party_type, c.enemyType);
        EXPECT_EQ(e.init_appear_count, c.appear);
        // Each party must point at the other, because units look for targets through oppoParty.
        EXPECT_EQ(a.oppoParty, &e);
        EXPECT_EQ(e.oppoParty, &a);
        // Twelve rounds, 5 s apart, give both sides 12 chances to let a unit in. The longest list
        // has 5 entries, so the spare rounds also show that nothing enters twice or beyond the
        // list.
        for (int i = 0; i < 12; ++i) {
            GameMain::game_time += 5;
            a.genUnit();
            e.genUnit();
        }
        // The guardians enter in a random order: compare them as a set after the hero (and portal).
        auto ally = types(a);
        // Units at the front that enter in a fixed order and are left out of the sort: hero and
        // portal in the arena, the hero alone elsewhere.
        const size_t fixed = c.mode == M::PVP ? 2 : 1;
        // Must stop the test when the list is too short, since the sort would otherwise start past
        // the end.
        ASSERT_GE(ally.size(), fixed);
        std::sort(ally.begin() + static_cast<long>(fixed), ally.end());
        EXPECT_EQ(ally, c.ally);
        EXPECT_EQ(types(e), c.enemy) << "boss pools keep the table's order";
        EXPECT_EQ(a.heroObj, units().heroObj);
        // Only the arena gives the enemy side a hero; the monster modes and the raid must leave
        // the pointer null, also when they run after the arena case.
        EXPECT_EQ(e.heroObj, c.mode == M::PVP ? units().pvpEnemyHeroObj : nullptr);
        // The allies start at the smaller x, which the unit code takes as the left side.
        EXPECT_EQ(a.start_pos < e.start_pos, true);
    }
    // Read after the loop, so the skin set by the arena case must survive the four set-ups that
    // follow it.
    EXPECT_EQ(units().pvpEnemyHeroObj->skin_key, "Pirate") << "the opponent wears its own skin";
}

// Starts the same floor twice, first for the plain values and then with a bonus of 3.0, and
// compares the two. The expected figures come from the first start, so the test holds no stat
// numbers of its own.
TEST_F(UnitManagerTest, TowerBonusMultipliesTheGuardiansAttackAndHealth) {
    // Searches the units still waiting in unitEntry, so no unit has to enter the field first. A
    // missing type gives -1, which the check for more than 0 turns into a failure instead of
    // letting -1 be compared with itself times 3.
    auto attackOf = [this](const std::string& type, Stat stat) {
        for (UnitObject* u : units().allyParty.unitEntry)
            if (u->unit_type() == type) return u->statInfo->stat_dict[stat];
        return BigDouble(-1);
    };
    ASSERT_TRUE(main().startPyramid(9));
    GameMain::isRun = false;
    const BigDouble attack = attackOf("g1", Stat::attack), health = attackOf("g1", Stat::health);
    ASSERT_GT(attack, BigDouble(0));
    TowerDataSet::player_tower = std::make_shared<PlayerTower>();
    TowerDataSet::player_tower->tower_bonus = BigDouble(3.0);
    // The bonus is taken up while the party is built, so it takes a new start to see it; the units
    // of the first start were built before it was set.
    ASSERT_TRUE(main().startPyramid(9));
    GameMain::isRun = false;
    EXPECT_EQ(attackOf("g1", Stat::attack), attack * BigDouble(3.0));
    EXPECT_EQ(attackOf("g1", Stat::health), health * BigDouble(3.0));
}

TEST_F(UnitManagerTest, RaidPassivesGoToTheBossOrEveryGuardianAndUnknownIdsAreSkipped) {
    // Two poisons, certain to take: 0.02 on the boss itself, 0.01 on every guardian; id 99 has no row.
    for (auto [id, value] : {std::pair{1, 0.02f}, std::pair{2, 0.01f}}) {
        // Works on a copy and then files it, leaving the row made by SetUp as it was. The target
        // carries over, so passive 1 still goes to the boss and 2 to the guardians.
        auto p = std::make_shared<GuildbossBossPassiveModel>(*GuildbossDataSet::guildboss_boss_passive_model_dict[id]);
        p->type = 5;
        p->rate = 100;
        p->value = value;
        GuildbossDataSet::guildboss_boss_passive_model_dict[id] = p;
    }
    // Has to exist before the start, because the lines counted below are written during the
    // set-up.
    platform::LogCapture log;
    ASSERT_TRUE(main().startRaidFloor(1));
    const auto& enemy = units().enemyParty.unitEntry;
    ASSERT_EQ(enemy.size(), 1u);
    EXPECT_FLOAT_EQ(enemy.front()->statInfo->poison_value, 0.02f);
    // Three and not four, since the hero is a fixed actor and does not wait in unitEntry with the
    // guardians.
    ASSERT_EQ(units().allyParty.unitEntry.size(), 3u);
    for (UnitObject* g : units().allyParty.unitEntry) EXPECT_FLOAT_EQ(g->statInfo->poison_value, 0.01f);
    const auto lines = log.lines();
    auto count = [&](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const auto& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("boss stat info ---------------"), 2);
    // Passive 2 writes one line per guardian, so g1, g2 and g3 give 3. Fewer would mean that a
    // guardian was passed over.
    EXPECT_EQ(count("Set Raid Floor Guardian Type : g"), 3);
    EXPECT_EQ(units().enemyParty.portalObj, nullptr);
    EXPECT_EQ(units().enemyParty.party_type, UnitParty::PartyType::NONE);
}

// Three kinds of broken data in turn: an unreadable count, a missing stage row and an unknown raid
// boss. In each case the start still returns true, so the log line is the one sign of the trouble
// and its exact text matters here.
TEST_F(UnitManagerTest, AMissingRowOrABadAppearCountIsLoggedAndGivesNoPause) {
    platform::LogCapture log;
    ASSERT_TRUE(main().startDmonDungeon(1, 3));
    // The whole text has to be a number. Reading the leading 3 out of "3x" would give 3 and fail
    // here.
    EXPECT_EQ(units().enemyParty.init_appear_count, 0);
    // Stages 1 to 3 are filed for this dungeon, so 8 finds no row. The pause must be 0 and not a
    // value kept from an earlier start.
    ASSERT_TRUE(main().startDungeon("DragonGuest", 8));
    EXPECT_EQ(units().enemyParty.init_appear_count, 0);
    GuildbossDataSet::guildboss_floor_model_dict[1] = std::make_shared<GuildbossFloorModel>();  // boss type unknown
    ASSERT_TRUE(main().startRaidFloor(1));
    auto has = [&](const std::string& part) { return log.contains(part); };
    EXPECT_TRUE(has("init_monster_appear_count is not an integer:\t3x"));
    EXPECT_TRUE(has("setDungeonUnit: no stage row for\tDragonGuest\t8"));
    EXPECT_TRUE(has("no raid boss for floor\t1\tits passives are skipped"));
    // Besides the missing boss, this shows that no monster queued by the two earlier starts is
    // left over.
    EXPECT_TRUE(units().enemyParty.unitEntry.empty());
}

// The hero and the portals are kept between battles and switched on or off, not made anew, so a
// reset must hide them or they would stay visible on the next screen.
TEST_F(UnitManagerTest, ResetHidesTheFixedActorsAndTheSetUpShowsThem) {
    ASSERT_TRUE(main().startStage(7));
    EXPECT_TRUE(units().heroObj->gameObject()->activeSelf());
    EXPECT_TRUE(units().portalObj->gameObject()->activeSelf());
    EXPECT_EQ(units().portalObj->gameObject()->name(), "portal_prefab");
    EXPECT_EQ(units().pvpPlayerPortalObj->gameObject()->name(), "player_portal_object");
    units().reset();
    // The casts give the list one element type; hero and portal pointers differ, and the loop's
    // type could not be deduced from a mixed list.
    for (UnitObject* u :
         {static_cast<UnitObject*>(units().heroObj), static_cast<UnitObject*>(units().portalObj),
          static_cast<UnitObject*>(units().pvpEnemyHeroObj),
          static_cast<UnitObject*>(units().pvpPlayerPortalObj)})
        EXPECT_FALSE(u->gameObject()->activeSelf());
    EXPECT_FALSE(units().is_end_sequence);
}

// The hero's companion is made from its layout in place, so its two pictures take the dmon's sprites.
TEST_F(UnitManagerTest, TheHerosCompanionShowsThePlayersMainDmon) {
    // The inner list of two plain strings becomes a JSON array, because nlohmann makes an object
    // only when the entries are themselves pairs starting with a string.
    nlohmann::json atlas = {{"name", "demon_atlas"}, {"sprites", {"DogDemon-Idle_1", "DogDemon-Idle_2"}}};
    ResourceManager::loadedAtlas.put("demon_atlas", platform::SpriteAtlas::fromJson(atlas.dump(), "demon_atlas"));
    auto dog = std::make_shared<Dmon>("Dog");
    dog->phase = 1;
    DmonDataSet::dmon_dict["Dog"] = dog;
    PlayerDataSet::player->main_dmon = "Dog";
    // The layout is read from the game's asset folder, so the root must be set before the load.
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
    auto layout = platform::ui::Layout::load("stage/DmonObject");
    ASSERT_TRUE(layout);
    ResourceManager::loadedStagePrefab.put("DmonObject", layout);
    // Must follow the put above, as initDmon takes the layout stored there, and must come before
    // the start, which gives the companion its sprites.
    units().heroObj->initDmon();  // the scene's own was made before the layout was loaded here
    ASSERT_TRUE(main().startStage(7));
    StageDmonObject* companion = units().heroObj->dmonObj;
    ASSERT_TRUE(companion);
    // Stops before the pointers are followed. Null pictures would mean that the layout's images
    // were not bound to the companion's fields.
    ASSERT_TRUE(companion->spr_01 && companion->spr_02);
    ASSERT_TRUE(companion->spr_01->sprite);
    EXPECT_EQ(companion->spr_01->sprite->name, "DogDemon-Idle_1");
    EXPECT_EQ(companion->spr_02->sprite->name, "DogDemon-Idle_2");
    EXPECT_TRUE(companion->gameObject()->activeSelf());
}

// With no guardian the party is the hero alone, and a hero does not count as a standing party, so
// the very first update is a loss.
TEST_F(UnitManagerTest, AStoryDeckWithoutGuardiansLosesAtTheFirstFrameAndFallsBackTwoStages) {
    // Clears the flag on every guardian in the table, as one left in the deck would keep the
    // battle going.
    for (auto& [t, g] : GuardianDataSet::guardian_dict) g->party_one = false;
    PlayerDataSet::player->set_stage(7);
    ASSERT_TRUE(main().startStage(7));
    // One update by hand, so the loss is known to come from this frame. The stage number changes
    // only once the rescue sequence is through.
    units().update();
    EXPECT_EQ(UnitManager::stagesLost, 1);
    EXPECT_EQ(PlayerDataSet::player->stage(), 7) << "the rescue creature comes first";
    // Frames run until the rescue object is back at step 0, which also lets the next stage start.
    // The limit of 400 makes a stuck sequence fail instead of hanging the test.
    ASSERT_TRUE(platform::FrameLoop::runUntil([&] { return units().resqueObj->rescue_step == 0; }, 400));
    EXPECT_EQ(PlayerDataSet::player->stage(), 5) << "the stage two back has started";
    // The new stage again holds just the hero, since the deck is still empty.
    EXPECT_EQ(units().allyParty.unitList.size(), 1u);
}

// Sets up a win and a loss for the same frame, which pins the order in which the manager judges
// them: the loss must be found first, and the win must then not count as well.
TEST_F(UnitManagerTest, BothSidesDownInOneFrameIsALoss) {
    PlayerDataSet::player->set_stage(7);
    ASSERT_TRUE(main().startStage(7));
    auto& a = units().allyParty;
    auto& e = units().enemyParty;
    // Brings the guardians onto the field, because the loss rule has to see dead units and not a
    // party that never arrived.
    for (int i = 0; i < 12; ++i) {
        GameMain::game_time += 5;
        a.genUnit();
        e.genUnit();
    }
    for (UnitObject* u : a.unitList)
        if (u != units().heroObj) u->is_dead = true;
    // The portal's death is what wins a story stage, even with monsters alive. Both sides are
    // marked before the one update, so neither result gets a frame's lead.
    units().portalObj->is_dead = true;
    units().update();
    EXPECT_EQ(UnitManager::stagesLost, 1);
    EXPECT_EQ(UnitManager::stagesCleared, 0);
    ASSERT_TRUE(platform::FrameLoop::runUntil([&] { return units().resqueObj->rescue_step == 0; }, 400));
    EXPECT_EQ(PlayerDataSet::player->stage(), 5) << "fell back, not on";
}

TEST_F(UnitManagerTest, AWonStoryStageMovesOnAndEndsOnce) {
    PlayerDataSet::player->set_stage(7);
    ASSERT_TRUE(main().startStage(7));
    units().portalObj->is_dead = true;
    units().update();
    EXPECT_TRUE(units().is_end_sequence);
    EXPECT_FALSE(GameMain::isRun);
    // The portal is still dead in this second update, so without the end-sequence guard the win
    // would be counted again.
    units().update();
    EXPECT_EQ(UnitManager::stagesCleared, 1) << "ended once";
    platform::FrameLoop::runFrames(24);  // the next stage starts a second later
    EXPECT_TRUE(GameMain::isRun);
    const int after = PlayerDataSet::player->stage();
    // The step forward is not fixed: from 7 the story may go on to any stage from 8 to 11.
    EXPECT_GE(after, 8);
    EXPECT_LE(after, 11);
}

// Whatever leaves a story stage without monsters, the stage has no portal, pays nothing and is never
// won: its timer ends it as lost and the story falls back two stages.
TEST_F(UnitManagerTest, AStoryStageWithoutMonstersIsNeverWonAndPaysNothing) {
    // A way to break the stage row. The function is given a fresh copy of the good row, so the
    // damage of one case does not reach the next.
    struct Case {
        const char* name;
        std::function<void(StageInfoModel&)> damage;
    };
    const Case cases[] = {
        {"empty pool", [](StageInfoModel& row) { row.monster_pool_id = "empty"; }},
        {"unknown monster type", [](StageInfoModel& row) { row.monster_pool_id = "strangers"; }},
        {"unknown pool", [](StageInfoModel& row) { row.monster_pool_id = "nowhere"; }},
        {"count of 0", [](StageInfoModel& row) { row.monster_pool_id = "cave", row.total_monster_count = 0; }},
    };
    StoryDataSet::monster_pool_model_dict["empty"] = pool("empty", false, {});
    // This pool has entries, but neither type has a stat row, so no monster can be made from it.
    // The "nowhere" case is left unfiled on purpose.
    StoryDataSet::monster_pool_model_dict["strangers"] = pool("strangers", false, {"nobody", "noone"});
    auto& rows = StoryDataSet::stage_info_model_list;
    // Finds the slot of stage 7 in the list so that rows can be swapped there. The iterator stays
    // valid because the list's slots are assigned and none is added or removed.
    const auto at = std::find(rows.begin(), rows.end(), StoryDataSet::getStageInfoModel(7));
    ASSERT_NE(at, rows.end());
    const auto sound = *at;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = std::make_shared<StageInfoModel>(*sound);
        c.damage(*row);
        *at = row;
        // The counters are static and each case ends in a loss, so they would carry over; the wait
        // below would then be over at once.
        UnitManager::stagesCleared = UnitManager::stagesLost = 0;
        // The previous case left the player at stage 5, so the stage is put back to 7 each time.
        PlayerDataSet::player->set_stage(7);
        // Kept as a copy to compare with at the end, when a payout by either the stage or the
        // fallback would show.
        const BigDouble flask = PlayerDataSet::player->flask();
        platform::LogCapture log;
        ASSERT_TRUE(main().startStage(7));
        EXPECT_TRUE(log.contains("setStageUnit: story stage\t7\thas no monsters, it cannot be won"));
        EXPECT_EQ(units().enemyParty.portalObj, nullptr);
        EXPECT_EQ(units().enemyParty.stage_flask_amount, BigDouble::Zero);
        // The wait needs far more frames than the others because nothing but the stage timer can
        // end this battle.
        ASSERT_TRUE(platform::FrameLoop::runUntil([] { return UnitManager::stagesLost > 0; }, 100 * 60));
        EXPECT_EQ(UnitManager::stagesCleared, 0);
        // Tells the timer's loss from an immediate one, which would leave stage_time near 0.
        EXPECT_GE(GameMain::stage_time, 89.0) << "ended by its timer";
        ASSERT_TRUE(platform::FrameLoop::runUntil([&] { return units().resqueObj->rescue_step == 0; }, 400));
        EXPECT_EQ(PlayerDataSet::player->stage(), 5);
        EXPECT_EQ(PlayerDataSet::player->flask(), flask);
        *at = sound;
    }
}

// One hash per frame of every unit's type and position on both sides.
uint64_t laneHash(const UnitParty& a, const UnitParty& e) {
    // Folds the values in one by one with xor and multiply, so the order of units counts as well
    // as their types and places. Units that have not entered yet are not part of it.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const UnitParty* p : {&a, &e})
        for (const UnitObject* u : p->unitList) {
            // Without the cast a negative char would be sign-extended and fill the upper bits.
            for (char c : u->unit_type()) mix(static_cast<unsigned char>(c));
            const auto pos = u->gameObject()->worldPosition();
            // std::hash need not give the same values in another build, which is fine as the
            // hashes are compared within one run and never stored.
            mix(std::hash<double>{}(pos.x));
            mix(std::hash<double>{}(pos.y));
        }
    return h;
}

// Plays the same stage with seeds 21, 21 and 22. Comparing a hash per frame, not just the end
// state, catches runs that part and then meet again.
TEST_F(UnitManagerTest, OneSeedRepeatsTheSpawnsFrameByFrameAndAnotherDiffers) {
    auto run = [this](uint64_t s) {
        // The order matters: the old scene goes first, while the services it uses are still there,
        // then the global state is reset, and the seed is set before SetUp builds the new scene
        // with it.
        scene.reset();
        platform::resetAll();
        seed = s;
        SetUp();
        std::vector<uint64_t> hashes;
        // Returns early with no hashes if the set-up failed. ASSERT macros cannot be used in this
        // lambda because it returns a value, so the check on the size of 160 outside reports it.
        if (HasFatalFailure()) return hashes;
        // Replaces the boss pool after SetUp has filed it. A boss pool keeps a fixed order, while
        // this one gives the seed a monster order to decide.
        StoryDataSet::monster_pool_model_dict["lair"] = pool("lair", false, {"e1", "e2", "e3"});
        main().startStage(7);
        for (int i = 0; i < 160; ++i) {
            platform::FrameLoop::runFrames(1);
            hashes.push_back(laneHash(units().allyParty, units().enemyParty));
        }
        // The hero and three guardians must be on the field by the end, otherwise equal hashes
        // would prove little about spawning.
        EXPECT_GE(units().allyParty.unitList.size(), 4u);
        return hashes;
    };
    const auto first = run(21);
    const auto again = run(21);
    const auto other = run(22);
    // Two empty runs would be equal too, so the length is checked before the runs are compared.
    ASSERT_EQ(first.size(), 160u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

}  // namespace
}  // namespace game::testing_units
