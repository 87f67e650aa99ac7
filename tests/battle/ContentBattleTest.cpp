// The replay layer in the booted game scene: the content-battle root and its pools, the four side
// builders, clearing dead units and sides, the replay unit's states, both advances and its fall, and
// the treasure island's screens on load and unload.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BattleUnitsFixture.h"
#include "LaneFixture.h"
#include "battle/BattlePartyManager.h"
#include "battle/ObjectManager.h"
#include "battle/replay/ContentBattleMain.h"
#include "battle/replay/ContentBattleManager.h"
#include "battle/replay/ContentBattleObjManager.h"
#include "battle/replay/ContentBattleUnitObject.h"
#include "core/net/Comm.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "island/CreedBattleManager.h"
#include "island/PirateDataSet.h"
#include "platform/Effects.h"
#include "platform/SpriteRenderer.h"
#include "shell/assets/ResourceManager.h"
#include "platform/AssetCatalog.h"
#include "platform/LogSink.h"
#include "platform/ui/Layout.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "GamePaths.h"

namespace game {
namespace {

using STATE = UnitSpineControl::STATE;
using Mode = GameMain::GAME_MODE;
using Types = std::vector<std::string>;

// A guardian row without a player's record: "G" ground or "S" sky, "0" melee or a projectile id.
void row(const std::string& type, const std::string& move = "G", const std::string& shot = "0",
         float range = 0.5f) {
    // Fills a row with the same base values for each type. setData runs once the fields are set
    // and before the row goes into the shared table, so lookups find a finished row.
    auto m = std::make_shared<GuardianModel>();
    m->guardian_type = type;
    m->group = "Patch";
    m->attack_attribute = "P";
    m->move_type = move;
    m->attack_type = "G/S";
    m->attack_speed = 1;
    m->attack_range = range;
    m->move_speed = 0.5f;
    m->shot_obj = shot;
    m->setData();
    // Assigning by key replaces an earlier row of the same type, so a test can describe a type
    // again without clearing the table.
    GuardianDataSet::guardian_model_dict[type] = m;
}

// The player's record of an existing row, wearing clothes.
std::shared_ptr<Guardian> own(const std::string& type, int clothes) {
    // Adds the player's ownership and clothes but no model row, so row() has to run for the type
    // first. The returned pointer is the same record the dictionary holds, which lets tests put it
    // straight into the pirate party lists.
    auto g = std::make_shared<Guardian>();
    g->guardian_type = type;
    g->is_has_ally = true;
    g->rank = 1;
    g->grade = 1;
    g->clothes_id = clothes;
    GuardianDataSet::guardian_dict[type] = g;
    return g;
}

// Keeps the order and the duplicates of the entries, because the tests find units by their place
// in the line-up. Clothes 0 gives the "normal" skin and 1000001 gives "awaken_01" where the
// line-up decides the look.
std::vector<BattleGuardianInfo> lineUp(std::initializer_list<std::pair<const char*, int>> entries) {
    std::vector<BattleGuardianInfo> out;
    for (auto& [type, clothes] : entries) {
        BattleGuardianInfo info;
        info.guardianType = type;
        info.clothesId = clothes;
        out.push_back(info);
    }
    return out;
}

// Gives null for a null unit or one of another class, so callers that can't be sure of the class
// assert on the result before using it.
ContentBattleUnitObject* replay(UnitObject* u) {
    return dynamic_cast<ContentBattleUnitObject*>(u);
}

// A missing unit, a missing animation state and an empty track 0 all read as an empty name, so a
// comparison with "idle" fails as an expectation instead of crashing the run.
std::string current(const UnitObject* u) {
    auto e = u && u->animState ? u->animState->getCurrent(0) : nullptr;
    return e ? e->animationName() : "";
}

// Reads the time scale of the entry on track 0. Without an entry it gives 0, which can't be
// mistaken for the 2.0 expected of an attack.
float trackSpeed(const UnitObject* u) {
    auto e = u && u->animState ? u->animState->getCurrent(0) : nullptr;
    return e ? e->timeScale : 0.0f;
}

// Looks the pool up with find, since operator[] would add an empty pool just by asking. A key that
// was never used therefore counts 0, the same as a pool whose effects have all ended.
size_t inUse(const std::string& fxKey) {
    auto it = ObjectManager::scoSpineFxPoolDict.find(fxKey);
    return it == ObjectManager::scoSpineFxPoolDict.end() ? 0 : it->second.usingQueue.size();
}

// A linear search by pointer that works for a pool's waiting queue as well as its in-use queue.
template <class Queue>
bool holds(const Queue& q, ContentBattleUnitObject* u) {
    return std::find(q.begin(), q.end(), u) != q.end();
}

// Adds to the base fixture three guardian types and a manager on an object of its own. That
// manager is not the island manager under the content-battle root, yet both take their units from
// the static pools of ContentBattleObjManager, so pool counts reflect whatever either has built.
class ContentBattleTest : public testing_units::BattleUnitsTest {
  protected:
    void SetUp() override {
        BattleUnitsTest::SetUp();
        // The skeletons are registered under the lower-case form of the type names used in the
        // rows below, as the archer's sd_key of "archer" shows later.
        for (const char* key : {"knight", "archer", "wyvern"}) lane::addSpine(key);
        row("Knight");
        // The archer is the ranged type, with projectile 100 and range 1.0. Knight and wyvern keep
        // melee and range 0.5, and the wyvern alone is a sky unit, which decides its tombstone.
        row("Archer", "G", "100", 1.0f);
        row("Wyvern", "S");
        auto root = platform::Scenes::root("Game");
        ASSERT_TRUE(root);
        managerObj = root->addChild("replay_manager");
        manager = managerObj->addComponent<ContentBattleManager>();
        manager->init();
    }

    // Reads the types from the built units themselves, in party order, so it can be compared with
    // the manager's separately kept type list.
    static Types types(const UnitParty& p) {
        Types out;
        for (const UnitObject* u : p.unitList) out.push_back(u->unit_type());
        return out;
    }
    // at() throws when the party is shorter than the test expects, instead of reading past the end
    // of the list.
    ContentBattleUnitObject* player(size_t i) { return replay(manager->playerParty.unitList.at(i)); }
    ContentBattleUnitObject* enemy(size_t i) { return replay(manager->enemyParty.unitList.at(i)); }
    static void frames(int n) { platform::FrameLoop::runFrames(n); }

    // Keeps the object alive for the test, and with it the component that the raw pointer below
    // refers to.
    std::shared_ptr<platform::GameObject> managerObj;
    ContentBattleManager* manager = nullptr;
};

// ---- the root and its pools

TEST_F(ContentBattleTest, TheSceneHoldsOneRootAndASecondRootReplacesTheFirst) {
    ContentBattleMain* first = ContentBattleMain::instance;
    ASSERT_NE(first, nullptr);
    // A weak pointer lets the test watch the object go without keeping it alive itself.
    std::weak_ptr<platform::GameObject> firstObj = first->gameObject()->shared_from_this();
    ASSERT_TRUE(first->creedBattleObj && first->forcefightObj);
    EXPECT_EQ(first->creedBattleObj->name(), "CreedBattle");
    EXPECT_FALSE(first->creedBattleObj->activeSelf());
    EXPECT_EQ(first->forcefightObj->name(), "ForcefightBattle");
    EXPECT_FALSE(first->forcefightObj->activeSelf());
    // Takes a unit from the first root's pool, so that the in-use queue is not empty beforehand
    // and finding it empty later proves that the pools were renewed.
    ContentBattleUnitObject* old = ContentBattleObjManager::getPlayerUnit();
    ASSERT_NE(old, nullptr);

    auto secondObj = platform::Scenes::root("Game")->addChild("ContentBattleMain");
    auto* second = secondObj->addComponent<ContentBattleMain>();
    second->init();

    EXPECT_EQ(ContentBattleMain::instance, second);
    // The object may still be held by someone else for a while, so a lock that succeeds is
    // accepted as long as the object has left the scene tree.
    auto gone = firstObj.lock();
    EXPECT_TRUE(!gone || gone->parent() == nullptr) << "the first root's object is destroyed";
    EXPECT_TRUE(ContentBattleObjManager::playerUnitPool.usingQueue.empty()) << "new pools";
    ContentBattleUnitObject* fresh = ContentBattleObjManager::getPlayerUnit();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->gameObject()->parent(), secondObj.get());
}

TEST_F(ContentBattleTest, PoolsMakeTenAtATimeAndGrowPastTheirCapWithoutRecyclingAUnitInUse) {
    auto& pool = ContentBattleObjManager::enemyUnitPool;
    ContentBattleUnitObject* first = ContentBattleObjManager::getEnemyUnit();
    ASSERT_NE(first, nullptr);
    // The first request fills the empty pool with ten units and hands one out, which leaves nine
    // waiting.
    EXPECT_EQ(pool.entryQueue.size(), 9u);
    EXPECT_EQ(first->gameObject()->name(), "enemy_unit");
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "built inactive, not activated by the pick";
    EXPECT_EQ(first->gameObject()->layer, GameMain::stageLayer);
    ASSERT_TRUE(first->fsmSystem);
    EXPECT_EQ(first->fsmSystem->getCurrentStateEnum(), STATE::idle);

    // The set starts with the unit already taken and the loop adds 204 more. A unit handed out
    // twice would be stored once and leave the set short of 205.
    std::set<ContentBattleUnitObject*> seen{first};
    for (int i = 1; i < 205; ++i) seen.insert(ContentBattleObjManager::getEnemyUnit());
    EXPECT_EQ(seen.size(), 205u) << "no unit in use is handed out twice";
    EXPECT_EQ(pool.usingQueue.size(), 205u);
    // 205 units need 21 refills, which make 210, so five are left waiting.
    EXPECT_EQ(pool.entryQueue.size(), 5u);  // 21 refills of 10
    EXPECT_EQ(ContentBattleObjManager::playerUnitPool.usingQueue.size(), 0u) << "the sides are apart";
}

// ---- the treasure island's manager

// A second root made after the island scene's layout is loaded, as the game scene makes its own.
ContentBattleMain* islandRoot() {
    // Reads the game's real assets, not the test fixtures. The layout has to be in the prefab
    // store before the root is made, because the island manager's scene is taken up while the root
    // is set up. A layout that fails to load gives null, which the tests assert on.
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
    auto layout = platform::ui::Layout::load("stage/creed_battle");
    if (!layout) return nullptr;
    ResourceManager::loadedStagePrefab.put(CreedBattleManager::SCENE_KEY, layout);
    auto* root = platform::Scenes::root("Game")->addChild("ContentBattleMain")->addComponent<ContentBattleMain>();
    root->init();
    return root;
}

TEST_F(ContentBattleTest, TheIslandManagerSitsOnItsObjectWithItsSceneShipsFoamWindAndSkies) {
    ContentBattleMain* root = islandRoot();
    ASSERT_NE(root, nullptr);
    CreedBattleManager* creed = root->creedBattle;
    ASSERT_NE(creed, nullptr);
    EXPECT_EQ(creed->gameObject(), root->creedBattleObj);
    EXPECT_FALSE(root->creedBattleObj->activeSelf());
    ASSERT_NE(creed->scene, nullptr);
    EXPECT_EQ(creed->scene->parent(), root->creedBattleObj);
    EXPECT_EQ(creed->scene->layer, GameMain::stageLayer);
    ASSERT_TRUE(creed->playerShip && creed->enemyShip);
    EXPECT_EQ(creed->playerShip->gameObject(), creed->scene->find("BG/PlayerShip").get());
    EXPECT_EQ(creed->enemyShip->gameObject(), creed->scene->find("BG/EnemyShip").get());
    // These compare addresses: the ships must point at the manager's own two parties, and the
    // parties at each other, so that no copy goes out of step when a side is rebuilt.
    EXPECT_EQ(creed->playerShip->party, &creed->playerParty);
    EXPECT_EQ(creed->enemyShip->party, &creed->enemyParty);
    EXPECT_EQ(creed->playerParty.oppoParty, &creed->enemyParty);
    EXPECT_EQ(creed->enemyParty.oppoParty, &creed->playerParty);
    ASSERT_EQ(creed->shipFoamList.size(), 2u);
    EXPECT_EQ(creed->shipFoamList[0]->gameObject(), creed->scene->find("BG/PlayerShip/Foam").get());
    ASSERT_NE(creed->wind, nullptr);
    EXPECT_FALSE(creed->wind->isPlaying()) << "nothing plays before the island is built";
    EXPECT_EQ(creed->daySky->gameObject()->name(), "SkyDay");
    EXPECT_EQ(creed->nightSky->gameObject()->name(), "SkyNight");
}

TEST_F(ContentBattleTest, BuildShowsTheSceneAndTheWaitingPartyStandsOnThePlayerShipAtTheOrigin) {
    ContentBattleMain* root = islandRoot();
    ASSERT_NE(root, nullptr);
    CreedBattleManager* creed = root->creedBattle;
    auto knight = own("Knight", 1000002);
    // The knight is in both parties and stands first in both, so the skin check on the first unit
    // holds whichever party is drawn.
    PirateDataSet::firstPartyList = {knight, own("Archer", 1000001)};
    PirateDataSet::secondPartyList = {knight};
    platform::GameObject* ship = creed->playerShip->gameObject();
    // The ship is moved away and the enemy ship switched on before loading, so the checks below
    // show that the build resets both and does not just find them as they were.
    ship->position = {3, 1, 0};
    creed->enemyShip->gameObject()->setActive(true);
    main().game_mode = Mode::CREED;

    root->load(ContentBattleMain::ContentBattleType::CREED);

    EXPECT_TRUE(root->creedBattleObj->activeSelf());
    EXPECT_TRUE(creed->scene->activeInHierarchy());
    EXPECT_TRUE(creed->shipFoamList[0]->isPlaying());
    EXPECT_TRUE(creed->shipFoamList[1]->isPlaying());
    EXPECT_TRUE(creed->wind->isPlaying());
    EXPECT_EQ(ship->position, (platform::Vec3{0, 0, 0}));
    EXPECT_TRUE(ship->activeSelf());
    EXPECT_FALSE(creed->enemyShip->gameObject()->activeSelf());
    ASSERT_FALSE(creed->playerParty.unitList.empty());
    // Which party waits is a random draw. Two listed types mean the first party and one means the
    // second, and the expected list is chosen to match.
    const bool first = creed->playerGTypeList.size() == 2;
    EXPECT_EQ(creed->playerGTypeList, first ? (Types{"Knight", "Archer"}) : (Types{"Knight"}));
    EXPECT_TRUE(creed->enemyParty.unitList.empty());
    for (UnitObject* u : creed->playerParty.unitList) {
        auto* unit = replay(u);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->gameObject()->parent(), ship);
        EXPECT_EQ(unit->gameObject()->worldPosition(), (platform::Vec3{0, 0, 0}));
        EXPECT_TRUE(unit->gameObject()->activeInHierarchy());
        EXPECT_EQ(unit->state, STATE::idle);
        // 2.36 less half the range, within 0.2: knights 0.5, archers 1.0.
        const float half = unit->unit_type() == "Archer" ? 0.5f : 0.25f;
        // A knight's stop is centred on 2.36 - 0.25 = 2.11 and so lies between 1.91 and 2.31. An
        // archer's is centred on 1.86 and lies between 1.66 and 2.06. The extra 1e-5 allows for
        // float rounding at the ends.
        EXPECT_GE(unit->maxMovePos, 2.36f - half - 0.2f - 1e-5f);
        EXPECT_LE(unit->maxMovePos, 2.36f - half + 0.2f + 1e-5f);
    }
    EXPECT_EQ(replay(creed->playerParty.unitList[0])->skin_key, "awaken_02") << "the knight wears its clothes";

    // Leaving takes the units off the ship, so that the shared pools never hand out one in the scene.
    std::vector<UnitObject*> onShip = creed->playerParty.unitList;
    root->unload(ContentBattleMain::ContentBattleType::CREED);
    // The units had been children of the ship. After unloading they must hang from the root again
    // and be inactive, otherwise the next side to draw them from the pool would show them on the
    // ship.
    EXPECT_FALSE(ship->find("player_unit"));
    for (UnitObject* u : onShip) {
        EXPECT_EQ(u->gameObject()->parent(), root->gameObject());
        EXPECT_FALSE(u->gameObject()->activeSelf());
    }
    EXPECT_TRUE(creed->playerParty.unitList.empty());
    main().game_mode = Mode::FORCE_FIGHT;
    // Builds a guild-war side from the same player pool after the island was left. Whichever units
    // the pool hands out now must sit under the root.
    creed->buildPlayerUnitsForcefight(lineUp({{"Knight", 0}, {"Archer", 0}}), -1.5f);
    for (UnitObject* u : creed->playerParty.unitList) EXPECT_EQ(u->gameObject()->parent(), root->gameObject());
}

TEST_F(ContentBattleTest, EitherIslandPartyWaitsOverSeedsAndTheSameSeedPicksTheSameParty) {
    ContentBattleMain* root = islandRoot();
    ASSERT_NE(root, nullptr);
    CreedBattleManager* creed = root->creedBattle;
    // The two parties share no type, so the type list alone tells which one was picked.
    PirateDataSet::firstPartyList = {own("Knight", 0), own("Wyvern", 0)};
    PirateDataSet::secondPartyList = {own("Archer", 0)};
    main().game_mode = Mode::CREED;
    // The seed is shared by the whole run, so it is saved here and put back at the end for the
    // tests that follow.
    const auto runSeed = StageUtil::seed();
    int firsts = 0, seconds = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        StageUtil::setSeed(seed);
        creed->buildWait();
        // A copy, because the second build with the same seed overwrites the manager's list.
        const Types picked = creed->playerGTypeList;
        if (picked == (Types{"Knight", "Wyvern"}))
            ++firsts;
        else if (picked == (Types{"Archer"}))
            ++seconds;
        else
            ADD_FAILURE() << "seed " << seed << " built neither party";
        // Building draws random numbers, so the seed has to be set again to repeat the same pick.
        StageUtil::setSeed(seed);
        creed->buildWait();
        EXPECT_EQ(creed->playerGTypeList, picked) << "seed " << seed;
    }
    // With 40 seeds, each party has to come up at least six times. This catches a draw that is
    // stuck on one party or leans heavily to it, without demanding an even split.
    EXPECT_GT(firsts, 5);
    EXPECT_GT(seconds, 5);
    StageUtil::setSeed(runSeed);
}

// ---- the four builders

struct BuildCase {
    const char* name;
    // A pointer to the builder under test. The four builders share one signature, so a single loop
    // can run them all.
    void (ContentBattleManager::*build)(const ContentBattleManager::LineUp&, float);
    Mode mode;
    // The distance handed to the builder. It is positive on both sides of the island, while in the
    // guild war its sign tells the side: -1.5 for the player and 1.5 for the enemy.
    float distance;
    bool playerSide;
    Types skins;                        // Knight, Knight, Archer
    // The island adds a random offset to the stop, so its bounds lie 0.4 apart. The guild war has
    // no offset, so there both bounds are equal and the stop is checked exactly.
    std::vector<std::pair<float, float>> stops;  // each unit's stop, lowest and highest
    // The expected type list of the side after the build. It is empty for the guild-war enemy,
    // whose builder lists no types.
    Types types;
};

TEST_F(ContentBattleTest, EachBuilderPlacesDressesAndListsItsSide) {
    // The island's player builder prefers this record to the line-up: both knights come out in
    // "awaken_02" although the line-up says 0 and 1000001. The unowned archer falls back to the
    // line-up's 1000001, and the other three builders follow the line-up throughout.
    own("Knight", 1000002);  // the player's knights wear the second awaken look now
    // The cases run in turn on one manager, so a later build of a side also has to replace what an
    // earlier one left. In the guild war the knights stop at the given distance and the archer
    // 3.999 further from the centre, at 5.499 or -5.499.
    const std::vector<BuildCase> cases = {
        {"island player", &ContentBattleManager::buildPlayerUnits, Mode::CREED, 2.36f, true,
         {"awaken_02", "awaken_02", "awaken_01"}, {{1.91f, 2.31f}, {1.91f, 2.31f}, {1.66f, 2.06f}},
         {"Knight", "Knight", "Archer"}},
        {"island enemy", &ContentBattleManager::buildEnemyUnits, Mode::CREED, 2.36f, false,
         {"normal", "awaken_01", "awaken_01"}, {{1.91f, 2.31f}, {1.91f, 2.31f}, {1.66f, 2.06f}},
         {"Knight", "Knight", "Archer"}},
        {"war player", &ContentBattleManager::buildPlayerUnitsForcefight, Mode::FORCE_FIGHT, -1.5f, true,
         {"normal", "awaken_01", "awaken_01"}, {{-1.5f, -1.5f}, {-1.5f, -1.5f}, {-5.499f, -5.499f}},
         {"Knight", "Knight", "Archer"}},
        {"war enemy", &ContentBattleManager::buildEnemyUnitsForcefight, Mode::FORCE_FIGHT, 1.5f, false,
         {"normal", "awaken_01", "awaken_01"}, {{1.5f, 1.5f}, {1.5f, 1.5f}, {5.499f, 5.499f}}, {}},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before building, because the archer's base attack range depends on the mode as well.
        main().game_mode = c.mode;
        platform::LogCapture log;
        // "Ghost" has no guardian row; the player does not own "Archer".
        std::invoke(c.build, *manager, lineUp({{"Knight", 0}, {"Knight", 1000001}, {"Ghost", 0}, {"Archer", 1000001}}),
                            c.distance);
        EXPECT_TRUE(log.contains("Ghost")) << "the skipped entry is logged";

        UnitParty& party = c.playerSide ? manager->playerParty : manager->enemyParty;
        const Types& listed = c.playerSide ? manager->playerGTypeList : manager->enemyGTypeList;
        // Asserted, not just expected, because the loop below indexes three units.
        ASSERT_EQ(types(party), (Types{"Knight", "Knight", "Archer"}));
        // The island enemy case has filled the enemy list with three types, so the empty list
        // expected of the guild-war enemy shows that its builder clears the old one.
        EXPECT_EQ(listed, c.types);
        for (size_t i = 0; i < 3; ++i) {
            auto* u = replay(party.unitList[i]);
            ASSERT_NE(u, nullptr);
            EXPECT_EQ(u->skin_key, c.skins[i]) << i;
            EXPECT_GE(u->maxMovePos, c.stops[i].first - 1e-5f) << i;
            EXPECT_LE(u->maxMovePos, c.stops[i].second + 1e-5f) << i;
            EXPECT_EQ(u->party, &party);
            EXPECT_EQ(u->isPlayer, c.playerSide);
            EXPECT_EQ(u->dir, c.playerSide ? 1 : -1);
            EXPECT_TRUE(u->gameObject()->activeSelf());
            EXPECT_EQ(u->state, STATE::idle);
            EXPECT_EQ(current(u), "idle");
        }
        auto* archer = replay(party.unitList[2]);
        EXPECT_EQ(archer->sd_key, "archer");
        auto* stat = dynamic_cast<GuardianStatInfo*>(archer->statInfo.get());
        ASSERT_NE(stat, nullptr);
        EXPECT_EQ(stat->guardian, nullptr) << "an unowned type's record carries no player's guardian";
        ASSERT_TRUE(stat->guardian_model());
        EXPECT_EQ(stat->guardian_model()->guardian_type, "Archer");
        EXPECT_FALSE(archer->isMelee);
        EXPECT_EQ(archer->shot_obj_id, 100);
        // In the guild war the base attack range takes the value of the stop, sign included, so it
        // is -5.499 for the player and 5.499 for the enemy. On the island it stays 0.
        EXPECT_FLOAT_EQ(archer->base_atk_range, c.mode == Mode::FORCE_FIGHT ? c.stops[2].first : 0.0f);
    }
    // The island's two knights each drew their own offset.
    main().game_mode = Mode::CREED;
    manager->buildPlayerUnits(lineUp({{"Knight", 0}, {"Knight", 0}}), 2.36f);
    // Both knights have the same range and distance, so their stops can differ only through the
    // random offset.
    EXPECT_NE(player(0)->maxMovePos, player(1)->maxMovePos);
}

TEST_F(ContentBattleTest, BuildingASideTwiceKeepsOnlyTheSecondLineUp) {
    manager->buildEnemyUnits(lineUp({{"Knight", 0}, {"Knight", 0}, {"Wyvern", 0}}), 2.36f);
    std::vector<ContentBattleUnitObject*> firstBuild = {enemy(0), enemy(1), enemy(2)};
    manager->buildEnemyUnits(lineUp({{"Archer", 0}}), 2.36f);

    ASSERT_EQ(types(manager->enemyParty), (Types{"Archer"}));
    EXPECT_EQ(manager->enemyGTypeList, (Types{"Archer"}));
    EXPECT_TRUE(enemy(0)->gameObject()->activeSelf());
    const auto& pool = ContentBattleObjManager::enemyUnitPool;
    EXPECT_TRUE(holds(pool.usingQueue, enemy(0)));
    for (auto* u : firstBuild) {
        // The second build may draw a unit that the first one had used. That unit is in use again,
        // so it is left out of the checks for freed units.
        if (u == enemy(0)) continue;
        EXPECT_FALSE(u->gameObject()->activeSelf());
        EXPECT_TRUE(holds(pool.entryQueue, u)) << "free in the pool";
        EXPECT_FALSE(holds(pool.usingQueue, u));
    }
    // An empty line-up leaves the side empty.
    manager->buildEnemyUnits({}, 2.36f);
    EXPECT_TRUE(manager->enemyParty.unitList.empty());
    EXPECT_TRUE(manager->enemyGTypeList.empty());
    // An empty line-up still gives back the units of the build before it, so the archer is no
    // longer in use either.
    EXPECT_TRUE(pool.usingQueue.empty());
}

TEST_F(ContentBattleTest, ASideStopsAtItsUnitBoundAndLogsTheEntriesLeft) {
    manager->maxSideUnits = 2;
    struct Case {
        const char* name;
        void (ContentBattleManager::*build)(const ContentBattleManager::LineUp&, float);
        bool playerSide;
    };
    const Case cases[] = {{"island player", &ContentBattleManager::buildPlayerUnits, true},
                          {"war enemy", &ContentBattleManager::buildEnemyUnitsForcefight, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        // "Ghost" has no row and takes no place: Knight and Archer are built, Wyvern and Knight left.
        std::invoke(c.build, *manager,
                    lineUp({{"Knight", 0}, {"Ghost", 0}, {"Archer", 0}, {"Wyvern", 0}, {"Knight", 0}}),
                    2.36f);
        const UnitParty& party = c.playerSide ? manager->playerParty : manager->enemyParty;
        EXPECT_EQ(types(party), (Types{"Knight", "Archer"}));
        const auto& pool =
            c.playerSide ? ContentBattleObjManager::playerUnitPool : ContentBattleObjManager::enemyUnitPool;
        // Two in use, not three: the entry without a row must not hold on to a pool unit.
        EXPECT_EQ(pool.usingQueue.size(), 2u);
        size_t lines = 0;
        for (const auto& line : log.lines())
            if (line.find("line-up entries past them skipped") != std::string::npos) {
                ++lines;
                // The bound stands between tabs just before the text, so this also checks that the
                // logged number is the 2 set above.
                EXPECT_NE(line.find("\t2\tline-up"), std::string::npos) << line;
            }
        // Two entries are left over, Wyvern and Knight, but they are reported in one line for the
        // whole side.
        EXPECT_EQ(lines, 1u);
    }
    // A line-up within the bound logs nothing of it.
    platform::LogCapture log;
    // Two entries against a bound of two: reaching the bound is not the same as passing it.
    manager->buildEnemyUnits(lineUp({{"Knight", 0}, {"Archer", 0}}), 2.36f);
    EXPECT_EQ(types(manager->enemyParty), (Types{"Knight", "Archer"}));
    EXPECT_FALSE(log.contains("past them skipped"));
}

// ---- clearing

TEST_F(ContentBattleTest, ClearDeadUnitsTakesEveryFallenUnitAndOneOccurrenceOfItsType) {
    manager->buildPlayerUnits(lineUp({{"Knight", 0}, {"Knight", 0}, {"Archer", 0}, {"Knight", 0}}), 2.36f);
    manager->buildEnemyUnits(lineUp({{"Wyvern", 0}, {"Wyvern", 0}}), 2.36f);
    // The survivors are kept by pointer, because their places in the list shift once the fallen
    // are removed.
    ContentBattleUnitObject* survivor = player(3);
    ContentBattleUnitObject* enemySurvivor = enemy(0);
    // Neighbouring dead units are the hard case for removal while walking the list: a loop that
    // steps on after erasing would skip the second of them.
    for (size_t i = 0; i < 3; ++i) player(i)->changeState(STATE::die);  // three in a row at the front
    enemy(1)->changeState(STATE::die);
    // Two knights and the archer are ground units and raise three of one tombstone. The fallen
    // wyvern is a sky unit and raises the other kind.
    EXPECT_EQ(inUse("tombstone_SkeletonData"), 3u);
    EXPECT_EQ(inUse("tombstone2_SkeletonData"), 1u);

    manager->clearDeadUnits();

    EXPECT_EQ(manager->playerParty.unitList, (std::vector<UnitObject*>{survivor}));
    // The list held three knights and an archer. Two knights and the archer fell, and taking out
    // one entry for each leaves one knight. Removing by type alone would have taken the survivor's
    // entry too.
    EXPECT_EQ(manager->playerGTypeList, (Types{"Knight"}));
    EXPECT_EQ(manager->enemyParty.unitList, (std::vector<UnitObject*>{enemySurvivor}));
    EXPECT_EQ(manager->enemyGTypeList, (Types{"Wyvern"}));
    EXPECT_EQ(inUse("tombstone_SkeletonData"), 0u) << "the skeleton effects are ended";
    EXPECT_EQ(inUse("tombstone2_SkeletonData"), 0u);
    EXPECT_EQ(ContentBattleObjManager::playerUnitPool.usingQueue.size(), 4u)
        << "the fallen stay in use until the side is built or cleared";
}

TEST_F(ContentBattleTest, ClearAllUnitFreesAndHidesBothSidesAndKeepsTheTypeLists) {
    manager->buildPlayerUnits(lineUp({{"Knight", 0}, {"Archer", 0}}), 2.36f);
    manager->buildEnemyUnits(lineUp({{"Wyvern", 0}}), 2.36f);
    // Copied before clearing, since the party lists are emptied and the units could not be reached
    // through them afterwards.
    std::vector<UnitObject*> all = manager->playerParty.unitList;
    all.push_back(enemy(0));

    manager->clearAllUnit();

    EXPECT_TRUE(manager->playerParty.unitList.empty());
    EXPECT_TRUE(manager->enemyParty.unitList.empty());
    // Unlike a rebuild, clearing leaves the type lists alone, so they still name the line-up after
    // the units are gone.
    EXPECT_EQ(manager->playerGTypeList, (Types{"Knight", "Archer"}));
    EXPECT_EQ(manager->enemyGTypeList, (Types{"Wyvern"}));
    for (UnitObject* u : all) EXPECT_FALSE(u->gameObject()->activeSelf());
    EXPECT_TRUE(ContentBattleObjManager::playerUnitPool.usingQueue.empty());
    EXPECT_TRUE(ContentBattleObjManager::enemyUnitPool.usingQueue.empty());
}

// ---- the replay unit

TEST_F(ContentBattleTest, StatesBeginOnceAndTheDieStateFellsTheUnitUntilItIsReadiedAgain) {
    manager->buildPlayerUnits(lineUp({{"Knight", 0}}), 2.36f);
    ContentBattleUnitObject* u = player(0);
    u->changeState(STATE::attack);
    EXPECT_EQ(current(u), "attack");
    EXPECT_FLOAT_EQ(trackSpeed(u), 2.0f);
    // Asking for the current state again runs no OnBegin: the animation set meanwhile stays.
    u->animState->setAnimation(0, "damage", true);
    // The odd "damage" animation acts as a marker: if the attack state began again it would be
    // replaced by "attack".
    u->changeState(STATE::attack);
    EXPECT_EQ(current(u), "damage");
    EXPECT_EQ(u->state, STATE::attack);

    u->takeDmg(BigDouble(1e9));
    EXPECT_FALSE(u->is_dead) << "hits change nothing";

    u->changeState(STATE::die);
    // Entering the die state does the whole fall at once: the unit is marked dead, hidden and
    // stops attacking within this call, with no frame run in between.
    EXPECT_TRUE(u->is_dead);
    EXPECT_EQ(u->state, STATE::die);
    EXPECT_FALSE(u->gameObject()->activeSelf());
    EXPECT_FALSE(u->isAtk);

    // Readied again: alive, idle, shown.
    ASSERT_TRUE(u->setInfo("Knight", 2.0f, true, &manager->playerParty));
    // setInfo comes first and load second to bring a fallen unit back. The checks read both the
    // unit's state field and the state machine, which must agree, or a later change to idle could
    // be dropped as a repeat or let through wrongly.
    u->load();
    EXPECT_FALSE(u->is_dead);
    EXPECT_EQ(u->state, STATE::idle);
    EXPECT_EQ(u->fsmSystem->getCurrentStateEnum(), STATE::idle);
    EXPECT_TRUE(u->gameObject()->activeSelf());
    EXPECT_EQ(current(u), "idle");
}

TEST_F(ContentBattleTest, TombstonesFollowTheMoveTypeAndTheUnitsPlace) {
    manager->buildEnemyUnits(lineUp({{"Wyvern", 0}, {"Knight", 0}}), 2.36f);
    struct Case {
        ContentBattleUnitObject* unit;
        const char* fx;
    };
    for (Case c : {Case{enemy(0), "tombstone2_SkeletonData"}, Case{enemy(1), "tombstone_SkeletonData"}}) {
        SCOPED_TRACE(c.fx);
        c.unit->setPos(1.25f, -0.5f);
        // Counted beforehand so that the check measures this one fall, whatever tombstones are
        // already out.
        const size_t before = inUse(c.fx);
        c.unit->doDie();
        ASSERT_EQ(inUse(c.fx), before + 1);
        // The newest effect is at the back of the in-use queue, so this is the tombstone just
        // raised.
        auto& fx = ObjectManager::scoSpineFxPoolDict.at(c.fx).usingQueue.back();
        auto* spine = dynamic_cast<StageSpineFxObject*>(fx.get());
        ASSERT_TRUE(spine && spine->go);
        EXPECT_DOUBLE_EQ(spine->go->worldPosition().x, 1.25);
        EXPECT_FALSE(c.unit->gameObject()->activeSelf());
        if (c.unit->shadow_obj) {
            EXPECT_FALSE(c.unit->shadow_obj->activeSelf());
        }
    }
}

TEST_F(ContentBattleTest, TheIslandAdvanceRunsOnFrameTimeAndStopsToAttack) {
    main().game_mode = Mode::CREED;
    GameMain::game_spd_ratio = 2;  // does not hurry replay units
    manager->buildPlayerUnits(lineUp({{"Knight", 0}, {"Archer", 0}, {"Wyvern", 0}}), 2.36f);
    ContentBattleUnitObject* walker = player(0);
    ContentBattleUnitObject* past = player(1);
    ContentBattleUnitObject* stopped = player(2);
    // Freshly built units get their first frame before they are placed, so that starting up can't
    // disturb the positions and stops set below.
    frames(1);  // new units start
    walker->setPos(0, 0);
    walker->setMaxMovePos(1.0f);
    past->setPos(3, 0);
    past->setMaxMovePos(1.0f);
    stopped->setPos(0, 0);
    stopped->setMaxMovePos(1.0f);
    for (auto* u : {walker, past, stopped}) u->changeState(STATE::move);
    EXPECT_EQ(current(walker), "move");

    // A frame is a sixteenth of a second here, so at 4 units a second a unit moves 0.25 a frame
    // and reaches 0.5 after two. With the doubled game speed applied it would already be at 1.0.
    frames(2);  // 4 units a second of frame time
    EXPECT_DOUBLE_EQ(walker->position().x, 0.5);
    EXPECT_EQ(past->state, STATE::attack) << "already past its stop: attacks without moving";
    EXPECT_DOUBLE_EQ(past->position().x, 3.0);
    // An attack ordered during the advance stops the unit where it stands.
    stopped->useContentBattleAttack(1);
    EXPECT_EQ(stopped->state, STATE::attack);

    frames(2);
    EXPECT_DOUBLE_EQ(walker->position().x, 1.0);
    // The fourth frame brings the walker exactly to its stop, but it is still in the move state.
    // The stop is noticed on the next frame, which switches to attack without a further step.
    EXPECT_EQ(walker->state, STATE::move);
    frames(1);
    EXPECT_EQ(walker->state, STATE::attack);
    EXPECT_DOUBLE_EQ(walker->position().x, 1.0);
    EXPECT_EQ(current(walker), "attack");
    EXPECT_FLOAT_EQ(trackSpeed(walker), 2.0f);
    EXPECT_DOUBLE_EQ(stopped->position().x, 0.5);

    // An ordered normal attack does not restart the looping attack.
    const float at = walker->animState->getCurrent(0)->trackTime;
    frames(1);
    walker->useContentBattleAttack(1);
    // A restart would set the track time back to 0, which can't be greater than the time noted
    // before the frame.
    EXPECT_GT(walker->animState->getCurrent(0)->trackTime, at);
}

TEST_F(ContentBattleTest, TheGuildWarAdvanceArrivesAndAttacksOnEachSide) {
    main().game_mode = Mode::FORCE_FIGHT;
    manager->buildPlayerUnitsForcefight(lineUp({{"Knight", 0}, {"Archer", 0}}), -1.5f);
    manager->buildEnemyUnitsForcefight(lineUp({{"Knight", 0}}), 1.5f);
    ContentBattleUnitObject* knight = player(0);
    ContentBattleUnitObject* archer = player(1);  // ranged: its stop lies behind its start
    ContentBattleUnitObject* foe = enemy(0);
    frames(1);  // new units start
    // The start places are overwritten after building so the distances are known. The knight has
    // 1.5 to go from -3 to -1.5, the enemy 1.5 from 3 to 1.5, and the archer's stop of -5.499 lies
    // behind it.
    knight->initPosX = archer->initPosX = -3.0f;
    foe->initPosX = 3.0f;
    for (auto* u : {knight, archer, foe}) {
        u->initPosY = -0.5f;
        u->setInitPos();
        u->forcefightMoveStart();
    }
    // The depth follows the height: y of -0.5 also gives z of -0.5.
    EXPECT_EQ(knight->gameObject()->worldPosition(), (platform::Vec3{-3.0, -0.5, -0.5}));
    EXPECT_EQ(current(knight), "move");

    frames(1);
    EXPECT_FALSE(archer->isMove);
    EXPECT_TRUE(archer->isAtk) << "a stop behind the start is reached on the first step";
    EXPECT_DOUBLE_EQ(archer->gameObject()->worldPosition().x, -3.0);
    EXPECT_EQ(archer->state, STATE::attack);

    // With the frame above this makes twelve, at 0.125 each, which is the full 1.5. As on the
    // island, arriving and starting to attack take separate frames, so isMove still holds here.
    frames(11);  // 2 units a second: 1.5 in 12 frames
    EXPECT_DOUBLE_EQ(knight->gameObject()->worldPosition().x, -1.5);
    EXPECT_DOUBLE_EQ(foe->gameObject()->worldPosition().x, 1.5);
    EXPECT_TRUE(knight->isMove);
    frames(1);
    for (auto* u : {knight, foe}) {
        EXPECT_FALSE(u->isMove);
        EXPECT_TRUE(u->isAtk);
        EXPECT_EQ(u->state, STATE::attack);
        EXPECT_EQ(current(u), "attack");
    }
    EXPECT_EQ(knight->nearestTarget, nullptr) << "the heads are the manager's to set";

    knight->forcefightIdel();
    EXPECT_EQ(current(knight), "idle");
    EXPECT_FALSE(knight->isAtk);
    // This call swaps the animation and drops the attack flag but bypasses the state machine, so
    // the state field can't be used to tell whether the unit is idling.
    EXPECT_EQ(knight->state, STATE::attack) << "no state change";
    foe->doDie();
    // Calling doDie directly fells the unit without a state change, whereas
    // changeState(STATE::die) also sets the state. Code that looks for the dead has to read
    // is_dead.
    EXPECT_EQ(foe->state, STATE::attack) << "the fall keeps the last state";
    EXPECT_TRUE(foe->is_dead);
    EXPECT_FALSE(foe->gameObject()->activeSelf());
}

// ---- the treasure island's screens

Types*& screenJournal() {
    // The screens are created through the registry and can't be handed a journal, so they reach it
    // through this shared pointer. It is returned by reference for a test to set, and null means
    // that nothing is recorded.
    static Types* journal = nullptr;
    return journal;
}

// Stands in for the real screens and writes down the openings and closings in the order they
// happen, so that one list shows the sequence across all of them.
struct ScreenRecorder : UI {
    void build(const UIParam& param) override {
        std::string line = std::string("open ") + uiTypeName(type);
        // The quest flag is noted for the map alone. If the parameter is missing it counts as
        // false, so " quest" in the journal means that the flag was really passed on.
        if (type == UI::Type::worldmap) line += paramOr<bool>(param, "is_quest_aval", false) ? " quest" : "";
        if (screenJournal()) screenJournal()->push_back(line);
    }
    void unlinkCallback() override {
        // Closings count only for a screen that was loaded and is still showing, so unlinking one
        // that was never on view leaves no line.
        if (screenJournal() && isLoaded && gameObject()->activeSelf())
            screenJournal()->push_back(std::string("close ") + uiTypeName(type));
    }
};

TEST_F(ContentBattleTest, TheIslandOpensItsScreensAndOnLeavingOpensTheMainScreenThenTheMap) {
    Types journal;
    screenJournal() = &journal;
    platform::AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures");
    auto canvas = platform::ui::Layout::instantiate("ui/test/ui_canvas");
    platform::RoutineHost uiHost;
    UIManager::init(&uiHost, canvas.get());
    const std::pair<UI::Type, const char*> screens[] = {{UI::Type::creed, "CreedUI"},
                                                         {UI::Type::creed_main, "CreedMainUI"},
                                                         {UI::Type::main, "MainUI"},
                                                         {UI::Type::worldmap, "WorldMapUI"}};
    for (auto [t, className] : screens) {
        // Each screen needs both halves: the recorder in place of its class, and a blank layout as
        // its prefab, so that it opens without its real assets.
        UIRegistry::substitute<ScreenRecorder>(className);
        UIManager::addPrefab(t, platform::ui::Layout::fromJson(R"({"children": []})",
                                                               "ui/blank/" + std::string(uiTypeName(t))));
    }
    testing_support::TestServer server;
    Comm::setSite(Comm::Type::main, server.baseUrl());
    // The reply is held back so that there is a moment in which the main screen is open and the
    // map is not. Without the delay the order of the two could not be observed.
    server.setDelay("quest/QuestRecvAvail", 200);
    server.setReply("quest/QuestRecvAvail", {{"quest_recv_avail_response", {{"quest_recv_avail", true}}}});

    ContentBattleMain& root = *ContentBattleMain::instance;
    root.load(ContentBattleMain::ContentBattleType::CREED);
    EXPECT_EQ(journal, (Types{"open creed", "open creed_main"}));

    journal.clear();
    root.unload(ContentBattleMain::ContentBattleType::CREED);
    frames(1);
    // The island's two screens close in the order they were opened, and the main screen opens
    // without waiting for the server.
    EXPECT_EQ(journal, (Types{"close creed", "close creed_main", "open main"}))
        << "the map waits for the quest flags";
    // The three entries are already there, so the fourth can only come once the delayed reply has
    // arrived.
    ASSERT_TRUE(testing_support::runUntil([&] { return journal.size() == 4; }, 60.0, 5.0));
    EXPECT_EQ(journal.back(), "open worldmap quest");
    EXPECT_FALSE(root.creedBattleObj->activeSelf());

    // The guild war only shows and hides its manager's object.
    journal.clear();
    root.load(ContentBattleMain::ContentBattleType::FORCE_FIGHT);
    EXPECT_TRUE(root.forcefightObj->activeSelf());
    root.unload(ContentBattleMain::ContentBattleType::FORCE_FIGHT);
    EXPECT_FALSE(root.forcefightObj->activeSelf());
    EXPECT_TRUE(journal.empty());
    // The journal is a local of this test, so the shared pointer is cleared before it goes out of
    // scope and recorders closed later write nothing.
    screenJournal() = nullptr;
}

}  // namespace
}  // namespace game
