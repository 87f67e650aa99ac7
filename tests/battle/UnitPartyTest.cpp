// A lane side: entry cadence and wave pause, priority entry, heads, the portal's front place and
// health of 1, the defeat rules and the story flask budget.
#include <fstream>
#include <sstream>

#include "battle/BattleUnitsFixture.h"
#include "battle/stage/PortalObject.h"
#include "battle/units/HeroObject.h"
#include "core/foundation/Updater.h"
#include "platform/Skeleton.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "GamePaths.h"

namespace game::testing_units {
namespace {

using Side = UnitParty::PartySide;
using Type = UnitParty::PartyType;

// Runs one battle side at a time against a hand-driven game clock and checks who enters when, who
// stands in front, when the side has lost and what it pays out. The helpers build a side in a
// fixed order: fresh parties, a unit list through initParty, then the portal or hero, and last
// genHeroOrPortal, which puts that first figure into unitList. Tests then let the rest enter with
// genUnit, place units by writing pos_x, and call sortAll before reading heads or the all-dead
// flag. Game time, game mode and the battle random stream are shared state, so tests set what they
// depend on.
class UnitPartyTest : public BattleUnitsTest {
  protected:
    // The enemy side with a portal and monsters m1..mN of health 100 + i, waves after appear units.
    UnitParty& enemyWith(int monsters, int appear, bool bossPool = true) {
        // Starting from fresh parties lets a test call this more than once, as the loop over
        // appear counts and the shuffle test do, without units left from the round before.
        freshParties();
        UnitParty& e = units().enemyParty;
        UnitParty::MonsterList list;
        for (int i = 1; i <= monsters; ++i) list.push_back(monsterStat("m" + std::to_string(i), 100 + i));
        e.initParty(list, bossPool);
        e.setPortal(units().portalObj, "central_bridge");
        e.init_appear_count = appear;
        // The portal enters here, outside the cadence, so the first genUnit call already brings
        // the list to two.
        e.genHeroOrPortal();
        return e;
    }
    // The player's counterpart of enemyWith: the hero takes the portal's place as first in the
    // list. Callers must run freshParties themselves beforehand.
    UnitParty& allyWith(const UnitParty::GuardianList& list) {
        UnitParty& a = units().allyParty;
        a.initParty(list);
        a.setHero(units().heroObj, "");
        a.genHeroOrPortal();
        return a;
    }
    // Calls genUnit at each game time and returns the list sizes after each call.
    static std::vector<size_t> enterAt(UnitParty& p, std::initializer_list<double> times) {
        std::vector<size_t> sizes;
        for (double t : times) {
            // genUnit is given no time and goes by this static clock, which keeps its last value
            // after the helper returns.
            GameMain::game_time = t;
            p.genUnit();
            sizes.push_back(p.unitList.size());
        }
        return sizes;
    }
    // Only the flag is set, so the unit stays in unitList and nothing is paid out, unlike doDie in
    // the flask tests. Heads and all_unit_dead follow at the next sortAll.
    static void kill(UnitObject* u) { u->is_dead = true; }
};

TEST_F(UnitPartyTest, MonstersEnterEveryFourTenthsWithOneWavePause) {
    UnitParty& e = enemyWith(4, 2);
    ASSERT_EQ(types(e), std::vector<std::string>({"portal"}));
    // Portal + 2 monsters, then the 4 s pause, then 0.4 s again.
    const auto sizes = enterAt(e, {10.0, 10.399, 10.401, 10.8, 14.4, 14.402, 14.801, 14.803});
    EXPECT_EQ(sizes, std::vector<size_t>({2, 2, 3, 3, 3, 4, 4, 5}));
    EXPECT_FALSE(e.all_unit_gen);
    GameMain::game_time = 14.9;
    e.genUnit();
    EXPECT_TRUE(e.all_unit_gen) << "set in the first call after the last unit entered";
    // A boss pool keeps the table's order.
    EXPECT_EQ(types(e), std::vector<std::string>({"portal", "m1", "m2", "m3", "m4"}));
}

// An appear count of 0 means no waves, and a count of 3 with three monsters leaves nobody to wait
// for. Both therefore give the plain cadence, one monster per 0.401 s step.
TEST_F(UnitPartyTest, NoPauseWithoutAnAppearCountOrWhenItCoversEveryMonster) {
    for (int appear : {0, 3}) {
        UnitParty& e = enemyWith(3, appear);
        // With the next entry due at 0, the call at 20.0 is sure to let the first monster in,
        // whatever the clock showed in the earlier round.
        e.next_gen_time = 0;
        const auto sizes = enterAt(e, {20.0, 20.401, 20.802});
        EXPECT_EQ(sizes, std::vector<size_t>({2, 3, 4})) << "appear " << appear;
    }
}

TEST_F(UnitPartyTest, AnyOtherPoolIsShuffledByTheBattleRandom) {
    auto order = [this](uint64_t seed) {
        // The seed has to be set before the side is built, because the shuffle draws from the
        // battle stream while the side is prepared.
        StageUtil::setSeed(seed);
        UnitParty& e = enemyWith(6, 0, false);
        // Calls one second apart are well beyond the 0.4 s cadence, so each of the six monsters
        // enters on its own call and the seventh call finds none left.
        for (int i = 0; i < 7; ++i) enterAt(e, {30.0 + i});
        return types(e);
    };
    EXPECT_EQ(order(3), order(3));
    EXPECT_NE(order(3), order(4));
}

// Target choice has to repeat for the same battle seed, however much other code draws from the
// engine's general random stream.
TEST_F(UnitPartyTest, ARandomLivingTargetIsDrawnFromTheBattleStreamAlone) {
    UnitParty& e = enemyWith(6, 0, false);
    for (int i = 0; i < 7; ++i) enterAt(e, {30.0 + i});
    ASSERT_EQ(e.unitList.size(), 7u);
    // Two dead units stay in the list among the living, so a draw that ignored is_dead would soon
    // return one of them.
    kill(e.unitList[2]);
    kill(e.unitList[5]);
    // Ten draws after seeding the battle stream; the engine's general stream is drawn from in between.
    auto draws = [&](uint64_t battleSeed, uint64_t generalSeed) {
        StageUtil::setSeed(battleSeed);
        platform::Random::seed(generalSeed);
        std::vector<std::string> picked;
        for (int i = 0; i < 10; ++i) {
            // Moves the general stream on before each pick. If target choice used that stream, the
            // general seeds 1, 2 and 3 would give different picks.
            platform::Random::value();
            const UnitObject* u = e.getRandomAliveTarget();
            picked.push_back(u ? u->unit_type() : "<none>");
            EXPECT_TRUE(u && !u->is_dead);
        }
        return picked;
    };
    const auto first = draws(8, 1);
    EXPECT_EQ(draws(8, 2), first);
    EXPECT_EQ(draws(8, 3), first);
    EXPECT_NE(draws(9, 1), first);
    // With nobody alive the result is null, so callers must check it before use.
    for (UnitObject* u : e.unitList) kill(u);
    EXPECT_EQ(e.getRandomAliveTarget(), nullptr);
}

TEST_F(UnitPartyTest, PriorityUnitsEnterFirstAndPlayerSpawnsAreSpaced) {
    freshParties();
    auto dash = guardianStat("dasher", 50);
    // This stat is what puts a guardian into priorityEntry. The dasher is passed last in the list
    // and still enters right after the hero.
    dash->stat_dict[Stat::ultimate_dash] = BigDouble(2.0);
    UnitParty& a = allyWith({guardianStat("g1", 60), guardianStat("g2", 70), dash});
    EXPECT_EQ(a.party_type, Type::PLAYER);
    EXPECT_EQ(a.priorityEntry.size(), 1u);
    // Three calls 0.401 s apart let in one guardian each; with the hero already present that makes
    // four units.
    enterAt(a, {40.0, 40.401, 40.802});
    ASSERT_EQ(a.unitList.size(), 4u);
    EXPECT_EQ(a.unitList[0], units().heroObj) << "the hero enters before any other unit";
    EXPECT_EQ(a.unitList[1]->unit_type(), "dasher");
    // Both figures are taken over the guardians' health of 60, 70 and 50: the smallest becomes the
    // portal's health and the largest is kept as the highest.
    EXPECT_EQ(a.portal_hp, BigDouble(50)) << "the smallest health";
    EXPECT_EQ(a.highest_unit_hp, BigDouble(70));
}

TEST_F(UnitPartyTest, HeadsAreTheFrontMostLivingUnitsOfEachKind) {
    freshParties();
    UnitParty& a =
        allyWith({guardianStat("ga", 60), guardianStat("gb", 60), guardianStat("sky", 60, 10, "S")});
    for (int i = 0; i < 4; ++i) enterAt(a, {50.0 + i});
    // Looks units up by name because sortAll reorders unitList, so an index would not keep
    // pointing at the same unit. It gives null when the unit has not entered.
    auto byType = [&](const std::string& t) {
        for (UnitObject* u : a.unitList)
            if (u->unit_type() == t) return u;
        return static_cast<UnitObject*>(nullptr);
    };
    units().heroObj->pos_x = -2.5f;
    byType("ga")->pos_x = -1.0f;
    byType("gb")->pos_x = -0.5f;
    byType("sky")->pos_x = -0.8f;
    // On the player's side a larger x is further forward. The order from the front is gb at -0.5,
    // sky at -0.8, ga at -1.0 and the hero at -2.5, with sky left out of the ground head and tail.
    a.sortAll();
    EXPECT_EQ(a.groundHead, byType("gb"));
    EXPECT_EQ(a.groundTail, units().heroObj);
    EXPECT_EQ(a.skyHead, byType("sky"));
    EXPECT_EQ(a.partyHead, byType("gb"));
    kill(byType("gb"));
    a.sortAll();
    EXPECT_EQ(a.partyHead, byType("sky")) << "the sky unit now stands in front";
    EXPECT_EQ(a.unitList.front(), byType("gb")) << "the dead stay in the list";
}

TEST_F(UnitPartyTest, TheEnemyPortalStandsInFrontOnceNoMonsterLivesAndDropsToOneHealth) {
    UnitParty& e = enemyWith(2, 0);
    EXPECT_EQ(units().portalObj->cur_hp, BigDouble(101)) << "the portal's health is the weakest monster's";
    EXPECT_EQ(units().portalObj->pos_x, 2.5f);
    // The third call brings no monster; it is the one that sets all_unit_gen.
    enterAt(e, {60.0, 60.401, 60.802});
    ASSERT_TRUE(e.all_unit_gen);
    // Enemies advance towards smaller x, so monsters at 1.0 stand in front of the portal at 2.5.
    // The two monsters tie, and m1, who entered first, is the head.
    for (UnitObject* u : e.unitList) u->pos_x = u == units().portalObj ? 2.5f : 1.0f;
    e.sortAll();
    EXPECT_EQ(e.partyHead->unit_type(), "m1");
    EXPECT_FALSE(e.all_unit_dead);
    for (UnitObject* u : e.unitList)
        if (u != units().portalObj) kill(u);
    e.sortAll();
    EXPECT_EQ(e.partyHead, units().portalObj);
    // The flag covers the monsters only: the portal still lives, with its health cut from 101 to
    // 1, and the side is not defeated until the portal is dead too.
    EXPECT_TRUE(e.all_unit_dead);
    EXPECT_EQ(units().portalObj->cur_hp, BigDouble(1));
    EXPECT_FALSE(e.checkPartyDefeat());
    units().portalObj->is_dead = true;
    EXPECT_TRUE(e.checkPartyDefeat());
}

TEST_F(UnitPartyTest, PortalPicturesFaceTheirSide) {
    freshParties();
    auto* go = units().pvpPlayerPortalObj->gameObject();
    // Only the sign of the x scale depends on the side: 1.5 becomes -1.5 for the player and -2
    // becomes 2 for the enemy, so the size of the picture is kept.
    go->scale.x = 1.5;
    units().allyParty.setPortal(units().pvpPlayerPortalObj, "pvp");
    EXPECT_EQ(go->scale.x, -1.5);
    units().pvpPlayerPortalObj->setPortalHp(BigDouble(500));
    EXPECT_EQ(units().pvpPlayerPortalObj->cur_hp, BigDouble(1));
    go->scale.x = -2;
    units().enemyParty.setPortal(units().pvpPlayerPortalObj, "pvp");
    EXPECT_EQ(go->scale.x, 2);
    EXPECT_FALSE(units().pvpPlayerPortalObj->is_dead) << "re-installed at full health";
}

struct DefeatCase {
    const char* name;
    GameMain::GAME_MODE mode;
    bool guardianAlive;
    float heroBehind;  // how far behind the start line the hero stands
    // Written over the party's all_unit_dead flag after sorting, independently of which units are
    // really alive.
    bool allDead;
    bool portalDead;
    bool lost;
};

TEST_F(UnitPartyTest, DefeatRules) {
    using M = GameMain::GAME_MODE;
    // A story battle is lost when no guardian lives or the hero is more than 0.1 behind the start
    // line; exactly 0.1 still counts as holding. An arena battle ignores both, as the hero alone
    // and 0.5 behind shows, and ends when all are down or the side's own portal is broken.
    const DefeatCase cases[] = {
        {"story: a guardian stands", M::STAGE, true, 0, false, false, false},
        {"story: only the hero", M::STAGE, false, 0, false, false, true},
        {"story: hero exactly 0.1 behind", M::STAGE, true, 0.1f, false, false, false},
        {"story: hero further behind", M::STAGE, true, 0.11f, false, false, true},
        {"arena: hero alone but portal stands", M::PVP, false, 0.5f, false, false, false},
        {"arena: all down", M::PVP, true, 0, true, false, true},
        {"arena: own portal broken", M::PVP, true, 0, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        main().game_mode = c.mode;
        freshParties();
        UnitParty& a = allyWith({guardianStat("g1", 60)});
        enterAt(a, {70.0});
        if (c.mode == M::PVP) a.portalObj = units().pvpPlayerPortalObj;
        units().pvpPlayerPortalObj->is_dead = c.portalDead;
        units().heroObj->pos_x = a.start_pos - c.heroBehind;
        a.unitList.back()->pos_x = 0;
        a.unitList.back()->is_dead = !c.guardianAlive;
        a.sortAll();
        // Has to come after sortAll, which works this flag out from the units and would overwrite
        // the value of the case.
        a.all_unit_dead = c.allDead;
        EXPECT_EQ(a.checkPartyDefeat(), c.lost);
    }
    UnitParty raidBoss(2, Side::RIGHT);
    EXPECT_FALSE(raidBoss.checkPartyDefeat()) << "a side of no kind never falls";
}

TEST_F(UnitPartyTest, StoryFlaskIsSharedByTheMonstersAndThePortalPaysTheRest) {
    main().game_mode = GameMain::GAME_MODE::STAGE;
    int drops = 0;
    Updater::addCallbackNoParam(Updater::CallbackKey::drop_item_flask, this, "flask", [&] { ++drops; });
    EXPECT_EQ(UnitParty::getStageFlaskAmount(100), BigDouble(34.0));
    freshParties();
    UnitParty& e = units().enemyParty;
    // The unit list must be in place before setStageCoin, which divides the flask amount by the
    // number of monsters: 34 / 4 = 8.5 each.
    e.initParty(UnitParty::MonsterList{monsterStat("m1", 10), monsterStat("m2", 10), monsterStat("m3", 10),
                                       monsterStat("m4", 10)},
                true);
    e.setPortal(units().portalObj, "highland");
    e.setStageCoin(100);
    EXPECT_EQ(e.flask_per_one_unit, BigDouble(8.5));
    // The player's balance is shared data that may not start at zero, so the payout is measured as
    // a difference.
    const BigDouble before = PlayerDataSet::player->flask();
    e.spreadStageCoin(e.unitEntry.front());
    // One share has left the budget: 34 - 8.5 = 25.5. The portal's death then pays out that
    // remainder, which makes two drops and 34 in total.
    EXPECT_EQ(e.stage_flask_amount, BigDouble(25.5));
    units().portalObj->doDie();  // two monsters never entered: their shares go with the portal
    EXPECT_EQ(e.stage_flask_amount, BigDouble(0));
    EXPECT_EQ(PlayerDataSet::player->flask() - before, BigDouble(34.0));
    EXPECT_EQ(drops, 2);
    // The callback holds a reference to the local drops counter, so it must be gone before the
    // test returns.
    Updater::removeCallbackNoParam(Updater::CallbackKey::drop_item_flask, this, "flask");
}

TEST_F(UnitPartyTest, AStageWithoutMonstersPaysEverythingThroughThePortal) {
    main().game_mode = GameMain::GAME_MODE::STAGE;
    freshParties();
    UnitParty& e = units().enemyParty;
    e.initParty(UnitParty::MonsterList{}, false);
    e.setPortal(units().portalObj, "highland");
    e.setStageCoin(50);
    EXPECT_EQ(e.flask_per_one_unit, BigDouble(0)) << "no division by zero";
    const BigDouble before = PlayerDataSet::player->flask();
    // No share was handed out, so the portal pays the whole amount, which is 32 for a coin value
    // of 50.
    units().portalObj->doDie();
    EXPECT_EQ(PlayerDataSet::player->flask() - before, BigDouble(32.0));
}

TEST_F(UnitPartyTest, TheHeroWearsNormalForAnEmptyOrUnknownSkinAndStandsAtTheStartLine) {
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/sd/hero_SkeletonData.json");
    std::stringstream text;
    text << in.rdbuf();
    auto data = platform::SkeletonData::fromJson(text.str(), "hero_SkeletonData");
    ASSERT_TRUE(data && data->hasSkin("Normal") && data->hasSkin("Pirate"));
    // setHero can only check a skin against a loaded skeleton, so the real hero asset is
    // registered under its own name first.
    ResourceManager::loadedUnitSpine.put(data->name, data);

    freshParties();
    units().enemyParty.setHero(units().pvpEnemyHeroObj, "Pirate");
    EXPECT_EQ(units().pvpEnemyHeroObj->skin_key, "Pirate");
    // An unknown name and an empty one both end at "Normal", while "Pirate" above is kept because
    // the skeleton has it.
    units().allyParty.setHero(units().heroObj, "NoSuchSkin");
    EXPECT_EQ(units().heroObj->skin_key, "Normal") << "never the bare default";
    units().allyParty.setHero(units().heroObj, "");
    EXPECT_EQ(units().heroObj->skin_key, "Normal");
    EXPECT_EQ(units().heroObj->pos_x, -2.5f);
    EXPECT_EQ(units().heroObj->cur_hp, BigDouble(100));
    EXPECT_EQ(units().heroObj->dir, 1);
}

}  // namespace
}  // namespace game::testing_units
