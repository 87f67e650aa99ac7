// A lane on the fixed-step frame loop: a scene whose first component runs the game clock as the game
// scene root does, a map with its ends at -3.2 and 3.2, and unit skeletons registered by name.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/MapManager.h"
#include "battle/StageUtil.h"
#include "battle/UnitParty.h"
#include "battle/units/UnitObject.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "platform/Skeleton.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"

namespace game::lane {

// Advances GameMain::game_time by the frame time times the game speed.
struct GameClock : platform::Component {
    // At a speed ratio of 2, a fixed step of 0.1 s moves the clock by 0.2 s. The clock is static,
    // so a test can also set it directly.
    void update(double dt) override { GameMain::game_time += dt * GameMain::game_spd_ratio; }
};

// A melee figure: attack 1.0 s with "hit" at 0.4; a ranged one has "fire" at 0.5 instead.
inline std::string skeletonJson(const std::string& name, const std::string& skins,
                                const std::string& attackEvent) {
    // The skins are pasted in as they come, so the caller passes them already quoted and separated
    // by commas, while the name and the event get their quotes here. The attack event sits at 0.4
    // s whatever its name is.
    return R"({"name": ")" + name + R"(", "skins": [)" + skins +
           R"(], "animations": [{"name": "idle", "duration": 1.0, "loop": true},
              {"name": "move", "duration": 0.8, "loop": true},
              {"name": "attack", "duration": 1.0, "events": [{"name": ")" +
           attackEvent + R"(", "time": 0.4}]},
              {"name": "damage", "duration": 0.4},
              {"name": "victory", "duration": 0.5, "events": [{"name": "cheer", "time": 0.1}]}],
            "bones": [{"name": "root"}, {"name": "center", "x": 0, "y": 50}, {"name": "fire", "x": 40, "y": 60}],
            "bounds": {"width": 80, "height": 100}})";
}

// Registers a skeleton under the key with "_SkeletonData" added, so "knight" is stored as
// "knight_SkeletonData". A unit made by unit() is given the skin "normal", so a key meant for it
// needs that skin in its list.
inline void addSpine(const std::string& key,
                     const std::string& skins = R"("normal", "awaken_01", "awaken_02")",
                     const std::string& attackEvent = "hit") {
    const std::string name = key + "_SkeletonData";
    ResourceManager::loadedUnitSpine.put(
        name, platform::SkeletonData::fromJson(skeletonJson(name, skins, attackEvent), name));
}

class LaneTest : public testing::Test {
  protected:
    // The platform is reset first because all that follows, from the scene to the step length, is
    // state set on top of it.
    void SetUp() override {
        platform::resetAll();
        platform::setLogEcho(false);
        // A fixed seed makes the random choices of a battle the same in every run.
        StageUtil::setSeed(7);
        // Registered before the load, since loading by name runs this builder. The clock is
        // therefore in the scene before any unit is added.
        platform::Scenes::registerScene(
            "Lane", [](platform::GameObject& r) { r.addChild("clock")->addComponent<GameClock>(); });
        platform::Scenes::loadSingle("Lane");
        root = platform::Scenes::root("Lane");
        // Ten frames make one second of game time at a speed ratio of 1.
        platform::FrameLoop::setFixedStep(0.1);
        map.left_limit = -3.2f;
        map.right_limit = 3.2f;
        MapManager::instance = &map;
        GameMain::isRun = true;
        GameMain::game_time = 1.0;
        addSpine("knight");
        addSpine("archer", R"("normal")", "fire");
        left.party_side = UnitParty::PartySide::LEFT;
        left.party_type = UnitParty::PartyType::PLAYER;
        left.start_pos = -2.5f;
        right.party_side = UnitParty::PartySide::RIGHT;
        right.party_type = UnitParty::PartyType::MONSTER;
        right.start_pos = 2.5f;
        // Each party points at the other, so a unit can reach its enemies through its own party.
        left.oppoParty = &right;
        right.oppoParty = &left;
    }
    void TearDown() override {
        // The seed and the log echo are static and would otherwise carry over into the next test.
        StageUtil::setSeed(std::nullopt);
        platform::setLogEcho(true);
    }

    // A unit of party at x with its own stats (attack speed is the seconds between attacks), entered
    // into the party's list and loaded.
    UnitObject* unit(UnitParty& party, float x, double move_speed = 1, double range = 1, double interval = 2,
                     const std::string& key = "knight", UnitMoveType move = UnitMoveType::Ground) {
        // The order matters: the stats exist before resetStat, the party before the facing is read
        // from it, and place comes after setStartPos so that x is the position that stays. The
        // scene owns the unit through its object; the returned pointer and the party's list only
        // refer to it.
        auto go = root->addChild(key);
        auto* u = go->addComponent<UnitObject>();
        u->init();
        StatDict stats;
        stats.set(Stat::health, BigDouble(100.0));
        stats.set(Stat::attack, BigDouble(10.0));
        stats.set(Stat::attack_speed, BigDouble(interval));
        stats.set(Stat::attack_range, BigDouble(range));
        stats.set(Stat::move_speed, BigDouble(move_speed));
        u->statInfo = std::make_shared<UnitStatInfo>(key, stats, false);
        u->resetStat();
        u->party = &party;
        u->dir = static_cast<int>(party.party_side);
        u->moveType = move;
        u->atkType = UnitAttackType::GroundAndSky;
        u->setSkeleton(key, "normal");
        u->setStartPos();
        place(u, x);
        u->load();
        party.unitList.push_back(u);
        // The first unit of a party becomes its head and its ground head; later ones leave both as
        // they are.
        if (!party.partyHead) party.partyHead = party.groundHead = u;
        return u;
    }
    static void place(UnitObject* u, float x) {
        // Only x is replaced, so the height and depth chosen by setStartPos stay. The unit keeps
        // its x a second time in pos_x, and the two have to agree.
        platform::Vec3 p = u->position();
        p.x = x;
        u->setPosition(p);
        u->pos_x = x;
    }
    static std::string current(UnitObject* u) {
        // Looks at track 0 only and gives an empty string when there is no animation state or
        // nothing is playing.
        auto e = u->animState ? u->animState->getCurrent(0) : nullptr;
        return e ? e->animationName() : "";
    }

    std::shared_ptr<platform::GameObject> root;
    MapManager map;
    UnitParty left, right;
};

}  // namespace game::lane
