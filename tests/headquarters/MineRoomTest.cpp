// The headquarters scene on the fixed step: the root and its rooms, the mine's income, entries,
// exchanges and digs, the miner figures and the engineers.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/time/TickTimeControl.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/scene/CommandCenterManager.h"
#include "headquarters/scene/LabManager.h"
#include "headquarters/scene/MineManager.h"
#include "headquarters/scene/MinerObject.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Skeleton.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/ui/UIManager.h"
#include "GamePaths.h"

namespace game {
namespace {

// Seconds per frame, so 20 frames make one second. The time limits in the tests leave room for
// whole frames of this length.
constexpr double kMineRoomDt = 0.05;
using MS = MinerObject::MINER_STATE;

// Reads one skeleton from the assets folder. A file that cannot be opened is not reported here:
// the stream stays empty and fromJson receives an empty text.
platform::SkeletonDataPtr skeletonAsset(const std::string& name) {
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/sd/" + name + "_SkeletonData.json");
    std::stringstream text;
    text << in.rdbuf();
    return platform::SkeletonData::fromJson(text.str(), name + "_SkeletonData");
}

// Gives each test a fixed clock, a seeded random source and a new player, so that a run repeats
// exactly. Tests usually call miners() first, then open(), and then show a room and step frames.
class MineRoomTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Clock::setFixed(1'700'000'000);
        platform::Random::seed(7);
        PlayerDataSet::player = std::make_shared<Player>();
        PlayerDataSet::player->id = 55;
        // The keys carry the same _SkeletonData suffix that skeletonAsset gives the parsed data,
        // and they are in the cache before the scene is built.
        for (const char* n : {"coin", "pick", "engineer", "engineer_continue"})
            ResourceManager::loadedUnitSpine.put(std::string(n) + "_SkeletonData", skeletonAsset(n));
        // Only registers the builder; the root and the tick component come into being when open()
        // loads the scene.
        platform::Scenes::registerScene("HqProbe", [](platform::GameObject& r) {
            r.addChild("Tick")->addComponent<TickTimeControl>();
            CommandCenterManager::create(r);
        });
    }

    // count miners, levels as given (0: not hired); each collects 1 gold per level.
    void miners(int count, int level = 1) {
        // Index 0 is always the "Coin" type, which reads as level 1 even when 0 is stored. A level
        // of 0 therefore leaves only the other miners unhired.
        for (int i = 0; i < count; ++i) {
            const std::string type = i == 0 ? "Coin" : "M" + std::to_string(i);
            auto row = std::make_shared<MineModel>();
            row->worker_type = type;
            row->init_hire_cost = BigDouble(1.0);
            row->init_collect_amount = BigDouble(1.0);
            CommandCenterDataSet::mine_model_dict[type] = row;
            auto m = std::make_shared<MineWorker>();
            m->worker_type = type;
            m->index = i;
            CommandCenterDataSet::setMineWorker(m);
            // Comes last because the level is stored by player id and type, so both must already
            // be in place.
            m->set_level(level);
        }
    }

    // Loads the scene with its rooms still hidden; a test has to call loadMine, loadLab or
    // loadWorkRoom to show one. The result is null if no root was made.
    CommandCenterManager* open() {
        platform::Scenes::loadSingle("HqProbe");
        return CommandCenterManager::instance;
    }
    // Valid only after open(), since it dereferences the current root. It looks the root up on
    // each call, so it follows a replacement root.
    MineManager& mine() { return *CommandCenterManager::instance->mineManager; }

    static void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame. Without it run(0.3) could lose a frame, because
        // 0.3 / 0.05 comes out just under 6 in floating point and the cast cuts off the fraction.
        const int n = static_cast<int>(seconds / kMineRoomDt + 0.5);
        for (int i = 0; i < n; ++i) platform::FrameLoop::step(kMineRoomDt);
    }

    // Steps until pred holds; false when it does not within seconds.
    static bool runUntil(const std::function<bool()>& pred, double seconds) {
        // The predicate is tested before each step, so a condition that already holds costs no
        // frame.
        for (double t = 0; t < seconds; t += kMineRoomDt) {
            if (pred()) return true;
            platform::FrameLoop::step(kMineRoomDt);
        }
        // One more test after the last step, so a condition met by that very step still counts.
        return pred();
    }

    // Every place holds its own miner, and as many places are taken as miners dig.
    void checkPlaces() {
        std::set<MineWorker*> seen;
        int taken = 0;
        for (const auto& p : mine().mineDiggingPlaceArr) {
            if (!p.isDigging) continue;
            ++taken;
            // insert reports false in second when the miner was already in the set, which is how a
            // miner at two places shows up.
            EXPECT_TRUE(seen.insert(p.miner.get()).second) << "a miner at two places";
        }
        EXPECT_EQ(taken, mine().diggingCount());
        // The room's own count of working miners must agree with the number of figures it holds,
        // whether they are entering, walking or digging.
        EXPECT_EQ(mine().workingMinerCount(), static_cast<int>(mine().minerObjDic.size()));
    }
};

TEST_F(MineRoomTest, TheRootMakesItsTextureAndShowsOneRoomAtATime) {
    auto* cc = open();
    ASSERT_TRUE(cc);
    ASSERT_TRUE(cc->commandCenterCam && cc->commandCenterCam->targetTexture);
    const auto tex = cc->commandCenterCam->targetTexture;
    EXPECT_EQ(tex->width, 100);  // no canvas measured here: 0 + 100
    EXPECT_EQ(tex->height, 172);
    EXPECT_EQ(tex->depth, 24);
    EXPECT_EQ(CommandCenterManager::layer, platform::RenderLayers::nameToLayer("command_center"));
    EXPECT_GT(CommandCenterManager::layer, 0);
    // Made again: the old texture released.
    cc->init();
    // tex shares ownership of the old texture, so its flag can still be read after the camera has
    // been given a new one.
    EXPECT_TRUE(tex->released);
    EXPECT_NE(cc->commandCenterCam->targetTexture, tex);

    // Gives one character per room in the order Mine, Lab, Workroom: 1 shown, 0 hidden, ? when the
    // root has no such child. "010" means that only the lab is visible.
    auto shown = [&] {
        std::string s;
        for (const char* n : {"Mine", "Lab", "Workroom"}) {
            const auto room = cc->gameObject()->find(n);
            s += !room ? '?' : room->activeSelf() ? '1' : '0';
        }
        return s;
    };
    EXPECT_EQ(shown(), "000");
    cc->loadWorkRoom();
    EXPECT_EQ(shown(), "001");
    cc->loadMine();
    EXPECT_EQ(shown(), "100");
    cc->loadLab();
    EXPECT_EQ(shown(), "010");
    cc->loadWorkRoom();
    cc->unload();
    EXPECT_EQ(shown(), "000");

    // A second root replaces the first, whose object is destroyed.
    const auto first = cc->gameObject()->shared_from_this();
    // first was taken as a shared pointer so that the object stays in memory and can be asked
    // whether it was destroyed.
    auto other = platform::GameObject::create("other");
    auto* second = CommandCenterManager::create(*other);
    EXPECT_EQ(CommandCenterManager::instance, second);
    EXPECT_TRUE(first->isDestroyed());
    other->destroy();
}

TEST_F(MineRoomTest, TheIncomeRunsOnEveryTickWithTheRoomHidden) {
    miners(3, 2);  // workforce 6
    open();
    int raised = 0;
    // Counts how often the gold key is raised, separately from the amount, because a tick that
    // adds nothing must raise it as well.
    Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_gold, this, "gold", [&] { ++raised; });
    // The extra frame makes sure the tick due at 15 s has passed. Three ticks of 5 s with a
    // workforce of 6 add 3 * 6 = 18 gold.
    run(15.0 + kMineRoomDt);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(PlayerDataSet::player->gold(), BigDouble(18.0));
    EXPECT_EQ(MineManager::goldAdded, BigDouble(18.0));

    // Zero workforce: nothing added, the key still raised.
    for (auto& [type, m] : CommandCenterDataSet::mine_worker_dict) m->set_level(0);
    // Level 0 is not enough for the Coin miner, which still reads as level 1, so its yield per
    // level is set to zero too.
    CommandCenterDataSet::mine_model_dict["Coin"]->init_collect_amount = BigDouble::Zero;
    // The row was changed directly, so the cached sum has to be marked stale or the next tick
    // could pay out the old workforce.
    CommandCenterDataSet::curWorkforce = BigDouble::MinusOne;
    run(5.0);
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(PlayerDataSet::player->gold(), BigDouble(18.0));

    // A root made again replaces the first, whose room stops listening: one income per tick.
    for (auto& [type, m] : CommandCenterDataSet::mine_worker_dict) m->set_level(1);
    CommandCenterDataSet::mine_model_dict["Coin"]->init_collect_amount = BigDouble(1.0);
    CommandCenterDataSet::curWorkforce = BigDouble::MinusOne;
    auto other = platform::GameObject::create("other");
    CommandCenterManager::create(*other);
    // Raises the tick by hand, so exactly one takes place. Three miners at level 1 add 3 and bring
    // 18 to 21; if the replaced room still listened, the key would be raised twice and the gold
    // would reach 24.
    Updater::runCallback(Updater::CallbackKey::timer_5_sec);
    EXPECT_EQ(raised, 5);
    EXPECT_EQ(PlayerDataSet::player->gold(), BigDouble(21.0));
    other->destroy();
    Updater::runCallback(Updater::CallbackKey::timer_5_sec);
    EXPECT_EQ(raised, 5) << "no room left to listen";
}

TEST_F(MineRoomTest, OneMinerEntersThenDigs) {
    miners(1);
    auto* cc = open();
    cc->loadMine();
    ASSERT_EQ(mine().minerObjDic.size(), 1u);
    MinerObject* coin = mine().minerObjDic.at("Coin");
    EXPECT_EQ(coin->currentState(), MS::ENTER);
    EXPECT_EQ(coin->gameObject()->layer, CommandCenterManager::layer);
    EXPECT_EQ(coin->gameObject()->name(), "Coin");
    EXPECT_DOUBLE_EQ(coin->gameObject()->scale.x, 0.8);
    // The checks on both sides pin down the first dig: nobody digs after 1.65 s, and two frames
    // later the miner does.
    run(0.2 + 1.45);
    EXPECT_EQ(mine().diggingCount(), 0);
    run(0.1);
    EXPECT_EQ(mine().diggingCount(), 1);
    EXPECT_EQ(coin->currentState(), MS::DIGGING);
    checkPlaces();
    // Done digging, back in the queue, and sent again by the rhythm.
    run(40);
    checkPlaces();
    EXPECT_EQ(mine().workingMinerCount(), 1);
}

TEST_F(MineRoomTest, FourteenMinersAllEnterAndNobodyIsExchanged) {
    miners(14);
    open()->loadMine();
    // 0.2 s apart: 13 waits, each ending on the first frame past it.
    run(0.2 * 13 - 0.1);
    EXPECT_LT(mine().minerObjDic.size(), 14u);
    // The run above ended at 2.5 s, before the nominal 2.6 s. Each of the 13 waits may overrun by
    // up to a frame, so the limit allows 13 more frames.
    ASSERT_TRUE(runUntil([&] { return mine().minerObjDic.size() == 14u; }, 13 * kMineRoomDt));
    EXPECT_TRUE(mine().waitMinerQueue.empty());
    // Covers 20 s, well past the 6 s exchange interval, and checks the places every two frames so
    // that a brief double booking is not missed.
    for (int i = 0; i < 200; ++i) {
        run(0.1);
        checkPlaces();
    }
    EXPECT_EQ(mine().minerObjDic.size(), 14u);
    EXPECT_GT(mine().diggingCount(), 0);
}

TEST_F(MineRoomTest, AFifteenthMinerIsSwappedInEverySixSeconds) {
    miners(15);
    open()->loadMine();
    // Stops on the frame in which the fourteenth figure appears, so the 6 s until the exchange are
    // measured from there.
    ASSERT_TRUE(runUntil([&] { return mine().minerObjDic.size() == 14u; }, 4.0));
    ASSERT_EQ(mine().waitMinerQueue.size(), 1u);
    EXPECT_EQ(mine().waitMinerQueue.front()->worker_type, "M14");
    // Ends just short of the exchange; the 0.2 s run below crosses it. The swap must therefore
    // fall between 5.9 and 6.1 s.
    run(6.0 - 0.1);
    EXPECT_FALSE(mine().minerObjDic.contains("M14"));
    // The one that has waited longest to dig leaves.
    const auto head = mine().nonDiggingMinerQueue.front();
    run(0.2);
    EXPECT_TRUE(mine().minerObjDic.contains("M14"));
    EXPECT_EQ(mine().workingMinerCount(), 14);
    // Still one waiting: M14 left the queue and the miner it replaced joined it.
    ASSERT_EQ(mine().waitMinerQueue.size(), 1u);
    EXPECT_FALSE(mine().minerObjDic.contains(head->worker_type));
    run(6.0);
    EXPECT_EQ(mine().waitMinerQueue.size(), 1u);
    EXPECT_EQ(mine().workingMinerCount(), 14);
    checkPlaces();
}

TEST_F(MineRoomTest, AHireWithFourteenInBringsItInAtOnceAndOneLeaves) {
    miners(15);
    // Index 14 is the fifteenth miner. At level 0 it is not hired, so only fourteen enter and
    // nobody waits.
    CommandCenterDataSet::getMineWorkerByIdx(14)->set_level(0);
    open()->loadMine();
    run(3.0);
    EXPECT_EQ(mine().minerObjDic.size(), 14u);
    const auto m14 = CommandCenterDataSet::getMineWorkerByIdx(14);
    // Pays for the hire, whose row sets a cost of 1.
    PlayerDataSet::player->set_gold(BigDouble(1000.0));
    CommandCenterDataSet::minerLevelUp(m14, 1, true);
    // No frame is stepped after minerLevelUp, so the entry must happen inside that call and not
    // wait for the 6 s rhythm.
    EXPECT_TRUE(mine().minerObjDic.contains("M14"));
    EXPECT_EQ(mine().minerObjDic.at("M14")->currentState(), MS::ENTER);
    EXPECT_EQ(mine().workingMinerCount(), 14);
    // The miner that made room is now the one waiting, and it no longer counts as working.
    EXPECT_EQ(mine().waitMinerQueue.size(), 1u);
    checkPlaces();
}

TEST_F(MineRoomTest, AHireBeforeTheEntrySequenceIsLeftToIt) {
    miners(3);
    CommandCenterDataSet::getMineWorkerByIdx(2)->set_level(0);
    open();
    PlayerDataSet::player->set_gold(BigDouble(1000.0));
    CommandCenterDataSet::minerLevelUp(CommandCenterDataSet::getMineWorkerByIdx(2), 1, true);
    // With the room not yet loaded, the hire must touch neither the figures nor the queue. Had it
    // added the miner here, the entry sequence could bring the same one in twice.
    EXPECT_TRUE(mine().minerObjDic.empty());
    EXPECT_TRUE(mine().nonDiggingMinerQueue.empty());
    mine().load();
    run(1.0);
    EXPECT_EQ(mine().minerObjDic.size(), 3u);
    EXPECT_EQ(mine().workingMinerCount(), 3);
}

TEST_F(MineRoomTest, HidingMidEntryLeavesTheRestWaiting) {
    miners(10);
    auto* cc = open();
    cc->loadMine();
    run(0.5);  // entries at 0, 0.2 and 0.4
    EXPECT_EQ(mine().minerObjDic.size(), 3u);
    cc->unload();
    // Hiding drops the routine handle, so the 10 s that follow must bring nobody in: 3 figures
    // stay and 10 - 3 = 7 miners wait.
    EXPECT_FALSE(mine().diggingRoutine);
    run(10);
    EXPECT_EQ(mine().minerObjDic.size(), 3u);
    EXPECT_EQ(mine().waitMinerQueue.size(), 7u);
    cc->loadMine();
    // Showing the room again lets one miner in at once, before a frame is stepped.
    EXPECT_EQ(mine().minerObjDic.size(), 4u);
    // After a resume the others come at the 6 s pace and not 0.2 s apart, so one more has entered
    // by now, not all six.
    run(6.05);
    EXPECT_EQ(mine().minerObjDic.size(), 5u);
    // A second load while shown does nothing.
    const auto rhythm = mine().diggingRoutine;
    cc->loadMine();
    // The same handle means the running rhythm was kept. A restart would let another miner in at
    // once and raise the count above 5.
    EXPECT_EQ(mine().diggingRoutine, rhythm);
    EXPECT_EQ(mine().minerObjDic.size(), 5u);
}

TEST_F(MineRoomTest, ARebirthWhileShownStartsTheEntryAgain) {
    miners(6, 5);
    auto* cc = open();
    cc->loadMine();
    run(12);
    EXPECT_GT(mine().diggingCount(), 0);
    // The pointers are saved first because rebirth() empties the dictionary. The figures are
    // hidden rather than destroyed, so they can still be asked about their state.
    std::vector<MinerObject*> before;
    for (auto& [t, f] : mine().minerObjDic) before.push_back(f);
    // The levels are reset in the data first; rebirth() then clears the figures and places and,
    // while the room is shown, starts the entry over.
    CommandCenterDataSet::resetMine();
    mine().rebirth();
    for (auto* f : before) EXPECT_FALSE(f->gameObject()->activeSelf());
    EXPECT_EQ(mine().diggingCount(), 0);
    for (const auto& p : mine().mineDiggingPlaceArr) EXPECT_FALSE(p.isDigging);
    // The entry sequence runs again from the first miner.
    EXPECT_EQ(mine().minerObjDic.size(), 1u);
    EXPECT_TRUE(mine().minerObjDic.contains("Coin"));
    // Five waits of 0.2 s follow the first entry, so the sixth miner is due at about 1.0 s; four
    // frames are left as slack.
    run(1.2);
    EXPECT_EQ(mine().minerObjDic.size(), 6u);
    run(10);
    EXPECT_GT(mine().diggingCount(), 0);
    checkPlaces();
    // Hidden: the entry waits for the next show.
    cc->unload();
    mine().rebirth();
    // Rebirth in a hidden room still clears the old figures, but starts no entry. The first miner
    // appears only with the loadMine below.
    EXPECT_TRUE(mine().minerObjDic.empty());
    cc->loadMine();
    EXPECT_EQ(mine().minerObjDic.size(), 1u);
}

TEST_F(MineRoomTest, AFigureFadesInWalksDigsAndWalksOut) {
    miners(1);
    open()->loadMine();
    mine().stopAllRoutines();  // the room sends nobody: this test does
    MinerObject* f = mine().minerObjDic.at("Coin");
    ASSERT_TRUE(f->sa);
    // A figure begins fully transparent at the entrance and becomes visible while it walks in.
    EXPECT_FLOAT_EQ(f->alpha(), 0.0f);
    EXPECT_DOUBLE_EQ(f->gameObject()->position.x, MineManager::ENTER_START_POS.x);
    run(0.3);
    EXPECT_GE(f->alpha(), 0.4f);
    EXPECT_EQ(f->currentState(), MS::ENTER);
    // 0.193 / 0.3 is about 0.64 s, and with the 0.3 s before it 0.8 s have passed, so the entry is
    // over.
    run(0.5);  // 0.193 units at 0.3 a second: in
    EXPECT_NE(f->currentState(), MS::ENTER);
    EXPECT_FLOAT_EQ(f->alpha(), 1.0f);
    // Depth follows height.
    EXPECT_DOUBLE_EQ(f->gameObject()->position.z, f->gameObject()->position.y);
    // Sent to dig with count 20: 10 s at the place.
    auto& place = mine().mineDiggingPlaceArr[0];
    // With the routines stopped, the test does the room's bookkeeping itself: the miner leaves the
    // idle queue, joins the digging list and takes the place before the figure is sent. Skipping a
    // step would leave the lists and the place disagreeing when the dig ends.
    mine().nonDiggingMinerQueue.clear();
    mine().diggingMinerLink.push_back(f->miner);
    place.digging(f->miner);
    f->setDiggingInfo(place, 20);
    // -1 stands for "not seen yet". The 40 s limit ends the loop for a figure that never finishes,
    // and the state check below then fails.
    double atPlace = -1, left = -1, t = 0;
    while (t < 40 && f->currentState() == MS::DIGGING) {
        platform::FrameLoop::step(kMineRoomDt);
        t += kMineRoomDt;
        const bool there = f->isNearPos(place.pos);
        if (there && atPlace < 0) atPlace = t;
        if (!there && atPlace >= 0 && left < 0) left = t;
    }
    EXPECT_EQ(f->currentState(), MS::MOVE);
    // Measures only the stay at the place, without the walks: a count of 20 gives 10 s, half a
    // second per count. If the figure never left, the difference would be negative and fail. The
    // tolerance of 0.2 is four frames.
    EXPECT_NEAR(left - atPlace, 10.0, 0.2);
    EXPECT_FALSE(place.isDigging);
    // Finishing the dig frees the place and puts the miner back in the queue, undoing the manual
    // setup above.
    EXPECT_EQ(mine().nonDiggingMinerQueue.size(), 1u);
    // Sent out: it walks to the entrance, fades, and goes back to the pool.
    f->changeState(MS::EXIT);
    run(15);
    EXPECT_EQ(f->currentState(), MS::INIT);
    EXPECT_FALSE(f->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(f->alpha(), 0.0f);
}

TEST_F(MineRoomTest, SentToDigWhileEnteringItEndsTheEntryAndFacesOnlyBySideways) {
    miners(1);
    open()->loadMine();
    mine().stopAllRoutines();
    MinerObject* f = mine().minerObjDic.at("Coin");
    // Two frames in, the figure is still fading, which is the state this test needs to interrupt.
    run(0.1);
    ASSERT_EQ(f->currentState(), MS::ENTER);
    ASSERT_LT(f->alpha(), 1.0f);
    auto& place = mine().mineDiggingPlaceArr[3];
    place.digging(f->miner);
    f->setDiggingInfo(place, 35);
    EXPECT_EQ(f->currentState(), MS::DIGGING);
    // The fade is completed at once; otherwise the figure would dig half transparent, as the entry
    // that raises its alpha has ended.
    EXPECT_FLOAT_EQ(f->alpha(), 1.0f);
    // Heading left to the rectangle's edge: facing left.
    run(kMineRoomDt);
    // The sign of scaleX carries the facing, negative for left.
    EXPECT_LT(f->sa->scaleX, 0);
    // A target straight below keeps the facing.
    const float before = f->sa->scaleX;
    const auto at = f->gameObject()->position;
    // The target has the same x, so there is no sideways direction to take a facing from, and the
    // old one must remain.
    f->movePos({at.x, at.y - 0.1, 0});
    EXPECT_EQ(f->sa->scaleX, before);
    EXPECT_DOUBLE_EQ(f->gameObject()->position.x, at.x);
}

TEST_F(MineRoomTest, EngineersStayInTheirRectanglesAndResumeAfterAMotion) {
    auto* cc = open();
    cc->loadLab();
    auto& lab = *cc->labManager;
    ASSERT_TRUE(lab.engineers[0]);
    // Each pair holds the upper left and lower right corner. y grows upwards, so the first corner
    // bounds y from above and the second from below, the reverse of x.
    const std::pair<LabVec2, LabVec2> rects[] = {
        {LabManager::LEFT_ENGINEER_LEFT_UP, LabManager::LEFT_ENGINEER_RIGHT_DOWN},
        {LabManager::MIDDLE_ENGINEER_LEFT_UP, LabManager::MIDDLE_ENGINEER_RIGHT_DOWN},
        {LabManager::RIGHT_ENGINEER_LEFT_UP, LabManager::RIGHT_ENGINEER_RIGHT_DOWN}};
    // 600 frames are 30 s of wandering. The checks run after each frame because a step outside
    // could be corrected by the next, and 1e-9 absorbs rounding.
    for (int frame = 0; frame < 600; ++frame) {
        platform::FrameLoop::step(kMineRoomDt);
        for (int i = 0; i < 3; ++i) {
            const auto p = lab.engineers[i]->gameObject()->position;
            EXPECT_GE(p.x, rects[i].first.x - 1e-9);
            EXPECT_LE(p.x, rects[i].second.x + 1e-9);
            EXPECT_LE(p.y, rects[i].first.y + 1e-9);
            EXPECT_GE(p.y, rects[i].second.y - 1e-9);
        }
    }
    auto* e = lab.engineers[0];
    e->changeAnim(LabEngineerObject::EngineerAniType::idle, true);
    // Played once, not looped, over the idle loop set just before; that is what lets the skeleton
    // fall back to idle.
    e->changeAnim(LabEngineerObject::EngineerAniType::motion1, false);
    EXPECT_EQ(e->currentAnimation(), "motion1");
    // motion1 lasts 1.5 s, then idle loops again.
    for (int i = 0; i < 32; ++i) e->sa->update(kMineRoomDt);
    EXPECT_EQ(e->currentAnimation(), "idle");
    // The sword goes back each time the lab is shown.
    lab.swordTransform->position = {1, 1, 1};
    // Showing the mine hides the lab, so the loadLab that follows is a new show and resets the
    // sword.
    cc->loadMine();
    cc->loadLab();
    EXPECT_EQ(lab.swordTransform->position, LabManager::SWORD_INIT_POS);
}

TEST_F(MineRoomTest, TheWorkroomArmsFollowTheirParticles) {
    auto* cc = open();
    auto& work = *cc->workRoomManager;
    cc->loadWorkRoom();
    // Separate sprite objects make the pointer comparisons below tell the entries apart.
    for (auto& s : work.armSpriteArr) s = std::make_shared<platform::Sprite>();
    // One second of life per particle at most sets the time for which the arm must keep working
    // after stop().
    work.leftArmParticle->startLifetimeMax = 1;
    work.leftArmParticle->play();
    run(2 * kMineRoomDt);
    EXPECT_EQ(work.leftArmSprite->sprite, work.armSpriteArr[1]);
    // Only the left particles are played, so the right arm shows entry 2 while the left one
    // changes from entry 0 to entry 1.
    EXPECT_EQ(work.rightArmSprite->sprite, work.armSpriteArr[2]);
    work.leftArmParticle->stop();
    run(0.5);
    EXPECT_EQ(work.leftArmSprite->sprite, work.armSpriteArr[1]);  // its last particles still live
    run(0.6);
    // 0.5 + 0.6 = 1.1 s after stop(), longer than the 1 s lifetime, so the last particle is gone
    // and the arm rests.
    EXPECT_EQ(work.leftArmSprite->sprite, work.armSpriteArr[0]);
}

}  // namespace
}  // namespace game
