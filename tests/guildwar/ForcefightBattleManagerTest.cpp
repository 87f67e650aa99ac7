// The guild war's battle replay on the fixed step in the booted game scene: the manager on the
// content-battle root, the teams' entry and stop positions, the round script of a table of logs with
// its event times and attack kinds, the defeated guardians and the end of a replay on leaving.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/ActiveSkillDataSet.h"
#include "battle/BattleUnitsFixture.h"
#include "battle/LaneFixture.h"
#include "battle/CameraManager.h"
#include "battle/replay/ContentBattleMain.h"
#include "battle/replay/ContentBattleObjManager.h"
#include "battle/replay/ContentBattleUnitObject.h"
#include "core/foundation/Updater.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "guildwar/ForcefightBattleManager.h"
#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/LogSink.h"
#include "platform/Skeleton.h"
#include "platform/ui/Layout.h"
#include "shell/assets/ResourceManager.h"
#include "GamePaths.h"

namespace game {
namespace {

using Mode = GameMain::GAME_MODE;
using Types = std::vector<std::string>;
using Key = Updater::CallbackKey;

// A guardian row without a player's record: "G" ground or "S" sky, "0" melee or a projectile id.
void warRow(const std::string& type, const std::string& move = "G", const std::string& shot = "0") {
    // Each call makes a fresh model and stores it under its type, so a second call with the same
    // type replaces the earlier row. The type and the varying fields come from the arguments, and
    // setData runs once all of them are filled in.
    auto m = std::make_shared<GuardianModel>();
    m->guardian_type = type;
    m->group = "Patch";
    m->attack_attribute = "P";
    m->move_type = move;
    m->attack_type = "G/S";
    m->attack_speed = 1;
    m->attack_range = 0.5f;
    m->move_speed = 0.5f;
    m->shot_obj = shot;
    m->setData();
    GuardianDataSet::guardian_model_dict[type] = m;
}

// The lane figure with a "skill" animation, so that a skill and a normal attack look apart.
void warSpine(const std::string& key) {
    const std::string name = key + "_SkeletonData";
    // The figure starts with the lane fixture's own animations and gets "skill" spliced in just
    // behind the opening bracket of the list. The inserted text ends in a comma because other
    // entries follow it, and the splice depends on skeletonJson writing the "animations" key with
    // exactly this spacing.
    std::string json = lane::skeletonJson(name, R"("normal")", "hit");
    const std::string anims = R"("animations": [)";
    json.insert(json.find(anims) + anims.size(), R"({"name": "skill", "duration": 1.0}, )");
    ResourceManager::loadedUnitSpine.put(name, platform::SkeletonData::fromJson(json, name));
}

// Order and duplicates are kept, so {"Golem", "Wyvern", "Golem"} gives three entries with two
// separate Golems. An empty list gives an empty line-up.
std::vector<BattleGuardianInfo> lineUp(const Types& types) {
    std::vector<BattleGuardianInfo> out;
    for (const auto& type : types) {
        BattleGuardianInfo info;
        info.guardianType = type;
        info.clothesId = 0;
        out.push_back(info);
    }
    return out;
}

// The two line-ups differ on purpose: guild 1 brings two guardians and guild 2 three, so the types
// on a side tell which guild stands there. Both begin with a ground melee guardian, Golem appears
// twice for the test of the defeated, and the Archer and the Wyvern bring in the ranged and the
// sky case.
WarBattleLog warLog(bool critical, int atkFirst, int win, int rounds) {
    WarBattleLog log;
    log.is_critical = critical;
    log.atk_first_pos = atkFirst;
    log.win_pos = win;
    log.round = rounds;
    log.battle_guardians1 = lineUp({"Knight", "Archer"});
    log.battle_guardians2 = lineUp({"Golem", "Wyvern", "Golem"});
    return log;
}

// Gives an empty string for a null unit, a unit without an animation state or an empty track 0, so
// a wrong state shows up as a failed comparison and not as a crash.
std::string anim(const UnitObject* u) {
    auto e = u && u->animState ? u->animState->getCurrent(0) : nullptr;
    return e ? e->animationName() : "";
}

// The party lists hold the base type, while maxMovePos belongs to the replay unit. The cast gives
// null for a unit of another class, which the position test asserts against before it reads the
// field.
ContentBattleUnitObject* replayOf(UnitObject* u) { return dynamic_cast<ContentBattleUnitObject*>(u); }

// A 570 x 1000 screen: the battle camera's half width is 1.15 x 570 / 380 = 1.725.
class ForcefightBattleTest : public testing_units::BattleUnitsTest {
  protected:
    void SetUp() override {
        // The screen size is set before the base fixture boots the scene, because the expected
        // entry and stop positions further down are worked out from this width.
        platform::Device::info().screenWidth = 570;
        platform::Device::info().screenHeight = 1000;
        BattleUnitsTest::SetUp();
        // Skeletons are stored under lower-case keys such as knight_SkeletonData, while the
        // guardian rows use the capitalised type. A new guardian in these tests needs both.
        for (const char* key : {"knight", "archer", "golem", "wyvern"}) warSpine(key);
        warRow("Knight");
        warRow("Archer", "G", "100");
        warRow("Golem");
        warRow("Wyvern", "S");
        main().game_mode = Mode::FORCE_FIGHT;
        // A root made after the replay layout is loaded, as the game scene makes its own.
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        auto layout = platform::ui::Layout::load("stage/ForceBattle");
        ASSERT_TRUE(layout);
        // The manager looks for its layout under this key. With the entry gone it builds no teams,
        // which the missing-layout test brings about by emptying the store.
        ResourceManager::loadedStagePrefab.put(ForcefightBattleManager::SCENE_KEY, layout);
        root = platform::Scenes::root("Game")->addChild("ContentBattleMain")->addComponent<ContentBattleMain>();
        root->init();
        root->load(ContentBattleMain::ContentBattleType::FORCE_FIGHT);
        // The root creates the manager in its init, so the pointer can be read only after that
        // call.
        ff = root->forcefight;
        ASSERT_NE(ff, nullptr);
        // The event must carry exactly one argument, the round number as an int. With no argument
        // or several, r stays -1 and "damage -1" is recorded, which matches no expected timeline.
        Updater::addCallback(Key::forcefight_battle_damage, this, "damage", [this](const ObjectArray* a) {
            int r = -1;
            if (a && a->size() == 1) r = std::any_cast<int>(a->at(0));
            events.push_back({now(), "damage " + std::to_string(r), platform::FrameLoop::frameCount()});
        });
        Updater::addCallbackNoParam(Key::forcefight_battle_end, this, "end", [this] {
            events.push_back({now(), "end", platform::FrameLoop::frameCount()});
        });
    }
    // The callbacks capture this fixture and are registered under its address, so they are removed
    // with the same key, owner and name before the base class takes the scene down.
    void TearDown() override {
        Updater::removeCallback(Key::forcefight_battle_damage, this, "damage");
        Updater::removeCallbackNoParam(Key::forcefight_battle_end, this, "end");
        BattleUnitsTest::TearDown();
    }

    // Seconds since the last start(), not since the loop began. A second start() in one test sets
    // the clock back to zero, and events recorded afterwards count from there.
    double now() const { return platform::FrameLoop::time() - t0; }

    // Starts the replay of log with the given side and gives every unit a skill to cast.
    void start(const WarBattleLog& log, int ally) {
        // The log has to be set before forcefightStart, which builds both line-ups from it. The
        // clock is zeroed just before the start, and the skills are handed out after it because
        // the units don't exist earlier; the first attack comes a second later, so they are in
        // place in time.
        ff->setBattleSetting(log);
        t0 = platform::FrameLoop::time();
        ff->forcefightStart(ally);
        for (UnitParty* p : {&ff->playerParty, &ff->enemyParty})
            for (UnitObject* u : p->unitList) u->active_skill = std::make_shared<ActiveSkillModel>();
    }
    // Runs frames until the replay's clock reaches t.
    void runTo(double t) {
        while (now() < t - 1e-9) platform::FrameLoop::runFrames(1);
    }
    // The animation each side's first unit shows now.
    std::string sides() {
        // Written as left/right, so "skill/attack" means the left side strikes with its skill
        // while the right side plays its normal attack. Both parties must hold at least one unit,
        // or at(0) throws.
        return anim(ff->playerParty.unitList.at(0)) + "/" + anim(ff->enemyParty.unitList.at(0));
    }
    static Types types(const UnitParty& p) {
        Types out;
        for (const UnitObject* u : p.unitList) out.push_back(u->unit_type());
        return out;
    }

    // One callback as it arrived: the replay clock in seconds, the text the tables compare with,
    // and the loop's absolute frame number, which the frame-rate test turns into frames since the
    // start.
    struct Event {
        double at;
        std::string what;
        int64_t frame = 0;
        bool operator==(const Event&) const = default;
    };

    ContentBattleMain* root = nullptr;
    ForcefightBattleManager* ff = nullptr;
    std::vector<Event> events;
    // Loop time at the last start(); now() subtracts it.
    double t0 = 0;
};

// ---- the manager on the root

TEST_F(ForcefightBattleTest, TheRootMakesTheManagerOnItsObjectWithBothTeamsOnceAndNoNotBuiltLine) {
    EXPECT_EQ(ff->gameObject(), root->forcefightObj);
    EXPECT_EQ(root->forcefightObj->name(), "ForcefightBattle");
    ASSERT_TRUE(ff->playerTeam && ff->enemyTeam);
    EXPECT_EQ(ff->playerTeam->gameObject(), root->forcefightObj->find("ForceBattle/AllyTeam").get());
    EXPECT_EQ(ff->enemyTeam->gameObject(), root->forcefightObj->find("ForceBattle/EnemyTeam").get());
    EXPECT_TRUE(ff->playerTeam->isPlayer);
    EXPECT_FALSE(ff->enemyTeam->isPlayer);
    EXPECT_EQ(ff->playerTeam->unitParty, &ff->playerParty);
    EXPECT_EQ(ff->enemyTeam->unitParty, &ff->enemyParty);
    EXPECT_EQ(ff->playerTeam->unitParent, root->forcefightObj->find("ForceBattle/AllyTeam/UnitList").get());
    EXPECT_EQ(ff->enemyTeam->unitParent, root->forcefightObj->find("ForceBattle/EnemyTeam/UnitList").get());
    EXPECT_EQ(ff->playerParty.oppoParty, &ff->enemyParty);
    EXPECT_EQ(ff->enemyParty.oppoParty, &ff->playerParty);
    EXPECT_EQ(ff->isAlly, 1);
    EXPECT_FLOAT_EQ(ff->BATTLE_WAIT_TIME, 1.0f);

    // A team's init runs once; the manager's second init keeps one team component per side.
    ff->playerTeam->init(false, &ff->enemyParty);
    EXPECT_TRUE(ff->playerTeam->isPlayer);
    EXPECT_EQ(ff->playerTeam->unitParty, &ff->playerParty);
    // Kept to compare with the pointer after the second init: a new component would have a
    // different address even if its fields looked the same.
    ForcefightTeam* team = ff->playerTeam;
    ff->init();
    EXPECT_EQ(ff->playerTeam, team) << "the team found again";
    EXPECT_EQ(ff->playerParty.oppoParty, &ff->enemyParty);
    EXPECT_EQ(root->forcefightObj->children().size(), 1u) << "the layout is made once";

    // The capture begins here, so the check covers the lines logged while a second root
    // initialises and not those of the fixture's own setup.
    platform::LogCapture log;
    auto* other = platform::Scenes::root("Game")->addChild("ContentBattleMain")->addComponent<ContentBattleMain>();
    other->init();
    EXPECT_FALSE(log.contains("not built yet")) << "the replay manager is built";
    EXPECT_NE(other->forcefight, nullptr);
}

// The script runs on its clock even with no units to animate. The winner attacks first in a
// one-round log, so the strike is at 1 s, damage 1 at 2 s and the end at 3.5 s; the forty frames
// reach the damage but not the end, hence one event.
TEST_F(ForcefightBattleTest, AMissingLayoutLeavesNoTeamsAndEveryOperationIsSafe) {
    ResourceManager::loadedStagePrefab = {};
    platform::LogCapture log;
    auto obj = platform::Scenes::root("Game")->addChild("bare");
    auto* bare = obj->addComponent<ForcefightBattleManager>();
    bare->init();
    EXPECT_TRUE(log.contains("ForceBattle/AllyTeam"));
    EXPECT_EQ(bare->playerTeam, nullptr);
    bare->setBattleSetting(warLog(false, 1, 1, 1));
    bare->forcefightStart(1);
    bare->buildWait();
    bare->moveTeam();
    bare->setDead({"Knight"}, true);
    platform::FrameLoop::runFrames(40);
    EXPECT_EQ(events.size(), 1u) << "damage 1 at 2 s, the end later";
    bare->clearUnits();
}

// ---- entry and stop positions

TEST_F(ForcefightBattleTest, TeamsEnterFromTheCameraEdgesOnTheirLanesFacingInAndStopAtTheSpread) {
    // All the x values in the table below rest on this half width, so the test stops here if the
    // camera disagrees.
    ASSERT_FLOAT_EQ(CameraManager::getCamHalfSize().x, 1.725f);
    start(warLog(false, 1, 1, 1), 1);
    EXPECT_EQ(types(ff->playerParty), (Types{"Knight", "Archer"}));
    EXPECT_EQ(types(ff->enemyParty), (Types{"Golem", "Wyvern", "Golem"}));

    struct Expect {
        UnitObject* unit;
        float x, y, stop;
        int dir;
        platform::GameObject* parent;
    };
    // Units enter at the camera's edge, x = -1.725 or 1.725. Lanes start at y = -0.7 and rise by
    // 0.166667 for two units and by 0.125 for three; the Wyvern has the middle lane, -0.575, plus
    // 0.75 for flying. Melee units stop 0.264416 from the centre and the Archer 0.969349, with the
    // sign of their side.
    const Expect table[] = {
        {ff->playerParty.unitList[0], -1.725f, -0.7f, -0.264416f, 1, ff->playerTeam->unitParent},
        {ff->playerParty.unitList[1], -1.725f, -0.533333f, -0.969349f, 1, ff->playerTeam->unitParent},
        {ff->enemyParty.unitList[0], 1.725f, -0.7f, 0.264416f, -1, ff->enemyTeam->unitParent},
        {ff->enemyParty.unitList[1], 1.725f, -0.575f + 0.75f, 0.264416f, -1, ff->enemyTeam->unitParent},
        {ff->enemyParty.unitList[2], 1.725f, -0.45f, 0.264416f, -1, ff->enemyTeam->unitParent},
    };
    for (size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(i);
        auto* u = replayOf(table[i].unit);
        ASSERT_NE(u, nullptr);
        const platform::Vec3 p = u->gameObject()->worldPosition();
        EXPECT_NEAR(p.x, table[i].x, 1e-5);
        EXPECT_NEAR(p.y, table[i].y, 1e-5);
        EXPECT_NEAR(p.z, table[i].y, 1e-5) << "the lane height is the depth";
        EXPECT_NEAR(u->maxMovePos, table[i].stop, 1e-5);
        EXPECT_EQ(u->dir, table[i].dir);
        EXPECT_EQ(u->gameObject()->parent(), table[i].parent);
        EXPECT_EQ(u->gameObject()->scale, (platform::Vec3{1, 1, 1}));
    }
    // Both sides walk in at two units a second and stop there.
    runTo(1.0);
    // The unit rests at the end of the step that carries it past its mark, not on the mark: -1.725
    // + 2 x 0.75 = -0.225, a little beyond the stop at -0.264416.
    EXPECT_NEAR(ff->playerParty.unitList[0]->gameObject()->worldPosition().x, -0.225, 1e-5);
    EXPECT_NEAR(ff->enemyParty.unitList[0]->gameObject()->worldPosition().x, 0.225, 1e-5);
}

TEST_F(ForcefightBattleTest, AWiderCameraSpreadsBothSidesFurtherApart) {
    struct Case {
        int width;
        float half, melee, ranged;
    };
    // Doubling the width doubles all three distances: the half width goes from 1.15 x 570 / 380 =
    // 1.725 to 3.45, the melee stop from 0.264416 to 0.528832, and the ranged stop from 0.969349
    // to 1.938699, which is twice the first within rounding.
    for (const Case& c : {Case{570, 1.725f, 0.264416f, 0.969349f}, Case{1140, 3.45f, 0.528832f, 1.938699f}}) {
        SCOPED_TRACE(c.width);
        platform::Device::info().screenWidth = c.width;
        // The previous case's units are cleared and the new width is in place before the start,
        // since entry and stop positions are fixed when the teams are built.
        ff->clearUnits();
        start(warLog(false, 1, 1, 1), 2);
        // isAlly 2: guild 2 stands on the left.
        EXPECT_EQ(types(ff->playerParty), (Types{"Golem", "Wyvern", "Golem"}));
        EXPECT_EQ(types(ff->enemyParty), (Types{"Knight", "Archer"}));
        EXPECT_NEAR(ff->playerParty.unitList[0]->gameObject()->worldPosition().x, -c.half, 1e-5);
        EXPECT_EQ(ff->playerParty.unitList[0]->dir, 1);
        EXPECT_NEAR(replayOf(ff->playerParty.unitList[0])->maxMovePos, -c.melee, 1e-5);
        EXPECT_NEAR(replayOf(ff->enemyParty.unitList[0])->maxMovePos, c.melee, 1e-5);
        EXPECT_NEAR(replayOf(ff->enemyParty.unitList[1])->maxMovePos, c.ranged, 1e-5);
        EXPECT_NEAR(ff->enemyParty.unitList[1]->gameObject()->worldPosition().x, c.half, 1e-5);
        EXPECT_EQ(ff->enemyParty.unitList[1]->dir, -1);
    }
}

TEST_F(ForcefightBattleTest, BuildWaitReadiesTheLeftTeamAtTheOriginAndHidesTheRight) {
    ff->buildPlayerUnitsForcefight(lineUp({"Knight"}), -1);
    // The team is moved off the origin so that world and local positions differ. The ready spot is
    // (-1.725, -0.7) in the world, which for a team at (2, 1) is the local (-3.725, -1.7); had the
    // team been moved back first, the local x would be -1.725.
    ff->playerTeam->gameObject()->position = {2, 1, 0};
    ff->buildWait();
    EXPECT_EQ(ff->playerTeam->gameObject()->worldPosition(), (platform::Vec3{0, 0, 0}));
    EXPECT_TRUE(ff->playerTeam->gameObject()->activeSelf());
    EXPECT_FALSE(ff->enemyTeam->gameObject()->activeSelf());
    // The ready spot is taken before the team moves: the unit keeps its place on the team.
    platform::GameObject* unit = ff->playerParty.unitList[0]->gameObject();
    EXPECT_EQ(unit->parent(), ff->playerTeam->unitParent);
    EXPECT_NEAR(unit->position.x, -3.725, 1e-5);
    EXPECT_NEAR(unit->position.y, -0.7 - 1, 1e-5);
}

TEST_F(ForcefightBattleTest, EachSideBuildsAWarPartyAtMostAndLogsTheEntriesPastIt) {
    // 15 a side (a log made on the device, not read from a reply): 10 units each, the first 10 in order.
    Types fifteen;
    // An Archer in every third place makes the order visible, so a party that took the last ten or
    // rearranged them would not match.
    for (int i = 0; i < 15; ++i) fifteen.push_back(i % 3 == 0 ? "Archer" : "Knight");
    WarBattleLog log = warLog(false, 1, 1, 1);
    log.battle_guardians1 = lineUp(fifteen);
    log.battle_guardians2 = lineUp(fifteen);
    platform::LogCapture capture;
    start(log, 1);
    // The expected party is the front of the list: entries 0 to 9 are kept and 10 to 14 dropped.
    const Types firstTen(fifteen.begin(), fifteen.begin() + 10);
    EXPECT_EQ(types(ff->playerParty), firstTen);
    EXPECT_EQ(types(ff->enemyParty), firstTen);
    EXPECT_EQ(ff->playerGTypeList, firstTen);
    size_t lines = 0;
    for (const auto& line : capture.lines())
        if (line.find("line-up entries past them skipped") != std::string::npos) {
            ++lines;
            // The count of skipped entries stands between tabs in the log line: 15 listed less the
            // 10 taken is 5.
            EXPECT_NE(line.find("\t5\t"), std::string::npos) << line;
        }
    EXPECT_EQ(lines, 2u) << "one line a side";
    EXPECT_EQ(ContentBattleObjManager::enemyUnitPool.usingQueue.size(), 10u) << "no unit taken for the rest";
}

// ---- the round script

struct ScriptCase {
    // One replay and what it must show. The events are the complete list in order, so an extra or
    // missing one fails the case, while attacks holds samples at chosen times and may leave steps
    // out.
    const char* name;
    bool critical;
    int atkFirst, win, rounds, ally;
    // (time, "damage r" or "end"), and (time, "left/right" animation) at each attack step.
    std::vector<std::pair<double, std::string>> events;
    std::vector<std::pair<double, std::string>> attacks;
};

// With a wait of 1 s the walk ends at 1 s, and a full round is a strike, a counter one wait later
// and the damage one wait after that. Two rounds with the winner second give damage at 3 and 5 s
// and the end at 5 + 1.5 = 6.5 s. A winner who strikes first skips the last counter, so damage 2
// comes at 4 s. A critical log ignores rounds and first attacker: the winner strikes at 1 s,
// damage is at 2 s and the end at 4.5 s.
const ScriptCase kScripts[] = {
    {"two rounds, winner second", false, 1, 2, 2, 1,
     {{3, "damage 1"}, {5, "damage 2"}, {6.5, "end"}},
     {{1, "skill/attack"}, {2, "attack/skill"}, {3, "skill/attack"}, {4, "attack/skill"}}},
    {"two rounds, winner first: no counter in the last", false, 1, 1, 2, 1,
     {{3, "damage 1"}, {4, "damage 2"}, {5.5, "end"}},
     {{1, "skill/attack"}, {2, "attack/skill"}, {3, "skill/attack"}}},
    {"guild 2 on the left attacks first and loses", false, 2, 1, 1, 2,
     {{3, "damage 1"}, {4.5, "end"}},
     {{1, "skill/attack"}, {2, "attack/skill"}}},
    {"guild 2 on the left, the right attacks first and wins in 3", false, 1, 1, 3, 2,
     {{3, "damage 1"}, {5, "damage 2"}, {6, "damage 3"}, {7.5, "end"}},
     {{1, "attack/skill"}, {2, "skill/attack"}, {3, "attack/skill"}, {4, "skill/attack"}, {5, "attack/skill"}}},
    {"four rounds, past the three defeated lists", false, 2, 1, 4, 1,
     {{3, "damage 1"}, {5, "damage 2"}, {7, "damage 3"}, {9, "damage 4"}, {10.5, "end"}},
     {{1, "attack/skill"}, {2, "skill/attack"}, {7, "attack/skill"}, {8, "skill/attack"}}},
    {"round 0: the walk, then idle and the end", false, 1, 1, 0, 1, {{2.5, "end"}}, {}},
    {"critical, the ally wins: one damage event whatever the rounds", true, 2, 1, 3, 1,
     {{2, "damage 1"}, {4.5, "end"}},
     {{1, "skill/attack"}}},
    {"critical, the ally loses", true, 1, 2, 1, 1, {{2, "damage 1"}, {4.5, "end"}}, {{1, "attack/skill"}}},
    {"critical with guild 2 on the left winning", true, 1, 2, 2, 2, {{2, "damage 1"}, {4.5, "end"}},
     {{1, "skill/attack"}}},
    {"critical with guild 2 on the left losing, round 0", true, 1, 1, 0, 2, {{2, "damage 1"}, {4.5, "end"}},
     {{1, "attack/skill"}}},
};

TEST_F(ForcefightBattleTest, EachLogPlaysItsTimelineOfAttacksDamageEventsAndEnd) {
    for (const ScriptCase& c : kScripts) {
        SCOPED_TRACE(c.name);
        events.clear();
        ff->clearUnits();
        // The units of the previous case are cleared first, and the walk is checked straight after
        // the start, before a frame has run.
        start(warLog(c.critical, c.atkFirst, c.win, c.rounds), c.ally);
        EXPECT_EQ(anim(ff->playerParty.unitList[0]), "move") << "both teams walk at once";
        EXPECT_EQ(anim(ff->enemyParty.unitList[0]), "move");
        std::vector<std::pair<double, std::string>> attacks;
        // The times in a case must ascend, because runTo only moves forward; a time already passed
        // would sample the current frame instead.
        for (const auto& [at, seen] : c.attacks) {
            runTo(at);
            attacks.push_back({at, sides()});
        }
        // Twelve seconds lie past the longest script, which ends at 10.5 s, so a late or repeated
        // event would still be caught.
        runTo(12);
        std::vector<std::pair<double, std::string>> got;
        // Times are compared as exact doubles, with no tolerance, so an event one frame early or
        // late fails the case.
        for (const Event& e : events) got.push_back({e.at, e.what});
        EXPECT_EQ(got, c.events);
        EXPECT_EQ(attacks, c.attacks);
        EXPECT_EQ(sides(), "idle/idle") << "all stand idle at the end";
        EXPECT_FALSE(ff->isBattleRunning());
    }
}

// On the loop's own steps each event falls on the frame its second is worth, from any starting frame: the
// lateness of one wait does not carry into the next.
TEST_F(ForcefightBattleTest, AtSixtyAndThirtyFramesASecondEachEventFallsOnItsSecond) {
    struct Case {
        double step;
        int startFrame;
        std::vector<std::pair<int64_t, std::string>> frames;  // after the start
    };
    // Each frame number is the event's second times the frame rate: 3 s, 5 s and 6.5 s give 180,
    // 300 and 390 at sixty frames a second, and 90, 150 and 195 at thirty. The odd starting frames
    // 37 and 11 show that the count runs from the start and not from the loop's beginning.
    const Case cases[] = {
        {1.0 / 60, 0, {{180, "damage 1"}, {300, "damage 2"}, {390, "end"}}},
        {1.0 / 60, 37, {{180, "damage 1"}, {300, "damage 2"}, {390, "end"}}},
        {1.0 / 30, 0, {{90, "damage 1"}, {150, "damage 2"}, {195, "end"}}},
        {1.0 / 30, 11, {{90, "damage 1"}, {150, "damage 2"}, {195, "end"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " after " << c.startFrame << " frames");
        platform::FrameLoop::setFixedStep(c.step);
        platform::FrameLoop::runFrames(c.startFrame);
        events.clear();
        ff->clearUnits();
        // Read before the start, so that subtracting it leaves the number of frames the replay
        // itself has run.
        const int64_t started = platform::FrameLoop::frameCount();
        start(warLog(false, 1, 2, 2), 1);  // two rounds, the winner attacking second: 3 s, 5 s, 6.5 s
        // Enough for the slowest case in frames, whose end falls on frame 390.
        platform::FrameLoop::runFrames(400);
        std::vector<std::pair<int64_t, std::string>> got;
        for (const Event& e : events) got.push_back({e.frame - started, e.what});
        EXPECT_EQ(got, c.frames);
    }
}

TEST_F(ForcefightBattleTest, TheIdleStepComesWithTheLastDamageAndTheEndOneAndAHalfWaitsLater) {
    // Halving the wait shortens the attack steps but not the walk: strike at 1 s, counter at 1.5
    // s, damage 1 and idle at 2 s, and the end 1.5 x 0.5 = 0.75 s later, at 2.75 s.
    ff->BATTLE_WAIT_TIME = 0.5f;
    start(warLog(false, 1, 2, 1), 1);
    runTo(1.0);
    EXPECT_EQ(sides(), "skill/attack") << "the walk always takes 1 s";
    runTo(1.5);
    EXPECT_EQ(sides(), "attack/skill");
    runTo(2.0);
    EXPECT_EQ(sides(), "idle/idle") << "damage 1 at 2 s, then idle";
    runTo(4);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_DOUBLE_EQ(events[0].at, 2.0);
    EXPECT_DOUBLE_EQ(events[1].at, 2.75);
}

// ---- the defeated and the end

TEST_F(ForcefightBattleTest, DeadFellsTheFirstUnitOfEachExactTypeAndSkipsTheRest) {
    WarBattleLog log = warLog(false, 1, 1, 1);
    start(log, 1);
    UnitObject* golemA = ff->enemyParty.unitList[0];
    UnitObject* wyvern = ff->enemyParty.unitList[1];
    UnitObject* golemB = ff->enemyParty.unitList[2];
    // An empty list fells nobody. The next call tries a wrong letter case, an unknown type and a
    // type that stands on the other side, and none of them may match.
    ff->enemyTeam->dead({});
    ff->enemyTeam->dead({"golem", "Ghost", "Knight"});
    EXPECT_FALSE(golemA->is_dead || wyvern->is_dead || golemB->is_dead) << "only exact types of this side";
    ff->enemyTeam->dead({"Golem"});
    EXPECT_TRUE(golemA->is_dead);
    EXPECT_FALSE(golemA->gameObject()->activeSelf()) << "hidden where it fell";
    EXPECT_FALSE(golemB->is_dead) << "one type falls one unit";
    // The first Golem is already down, so the search has to pass over dead units to reach the
    // second one. The flag picks the side: false is the right team, true the left.
    ff->setDead({"Golem", "Wyvern"}, false);
    EXPECT_TRUE(golemB->is_dead) << "a second listed one falls the second of its type";
    EXPECT_TRUE(wyvern->is_dead);
    ff->setDead({"Archer"}, true);
    EXPECT_TRUE(ff->playerParty.unitList[1]->is_dead);
    EXPECT_FALSE(ff->playerParty.unitList[0]->is_dead);

    // The fallen strike no more; the rest still play the script.
    UnitObject* knight = nullptr;
    UnitObject* archer = nullptr;
    for (UnitObject* u : ff->playerParty.unitList) (u->unit_type() == "Knight" ? knight : archer) = u;
    // At the first strike the living Knight casts its skill, while the fallen Archer and Wyvern
    // still hold the walk they were playing when they were hidden.
    runTo(1);
    EXPECT_EQ(anim(knight), "skill");
    EXPECT_EQ(anim(archer), "move") << "fell walking";
    EXPECT_EQ(anim(wyvern), "move");
}

TEST_F(ForcefightBattleTest, LeavingTheWarStopsAReplayUnderWayAndANewStartReplacesARunningOne) {
    start(warLog(false, 1, 2, 2), 1);
    runTo(3.5);
    ASSERT_EQ(events.size(), 1u);
    // The second start comes 3.5 s into the first replay, whose damage 2 at 5 s and end at 6.5 s
    // would fall at 1.5 s and 3 s on the new clock. The exact count of three events shows that
    // neither arrives.
    start(warLog(true, 1, 1, 1), 1);
    runTo(8);
    // The first replay's later events never come; the second runs its own timeline.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].what, "damage 1");
    EXPECT_DOUBLE_EQ(events[1].at, 2.0);
    EXPECT_EQ(events[2].what, "end");
    EXPECT_DOUBLE_EQ(events[2].at, 4.5);

    events.clear();
    start(warLog(false, 1, 2, 2), 1);
    runTo(1.5);
    // Unloading comes in the middle of the first round, after the strike and before any damage, so
    // all three events of the script are still due. Running on to 8 s passes each of their times,
    // 3, 5 and 6.5 s, and the list must stay empty.
    root->unload(ContentBattleMain::ContentBattleType::FORCE_FIGHT);
    EXPECT_FALSE(root->forcefightObj->activeSelf());
    EXPECT_FALSE(ff->isBattleRunning());
    runTo(8);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace game
