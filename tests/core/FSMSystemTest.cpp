// State machine: registration, state changes (including changes from inside OnBegin) and updates.
#include "core/foundation/FSMSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

// The fixture registers states for IDLE, ATTACK and DIE only. UNKNOWN stays a key without a state,
// and NONE is what a machine reports while it has no current state.
enum class Mode { NONE, IDLE, ATTACK, DIE, UNKNOWN };

std::string name(Mode m) {
    switch (m) {
        case Mode::NONE: return "none";
        case Mode::IDLE: return "idle";
        case Mode::ATTACK: return "attack";
        case Mode::DIE: return "die";
        case Mode::UNKNOWN: return "unknown";
    }
    return "?";
}

// Writes "<tag>:begin", "<tag>:update" and "<tag>:end" into a shared journal.
class RecordingState : public FSMState<Mode> {
public:
    // An empty tag falls back to the name of the key; a tag of its own lets two states with the
    // same key be told apart in the journal. The journal is held by reference, so it must exist
    // whenever a callback runs.
    RecordingState(Mode key, std::vector<std::string>& journal, std::string tag = "")
        : FSMState(key), journal_(journal), tag_(tag.empty() ? name(key) : std::move(tag)) {}

    void OnBegin() override {
        // The entry is written before the hook runs, so a change made inside the hook is journaled
        // after the call that caused it.
        journal_.push_back(tag_ + ":begin");
        if (onBegin) onBegin();
    }
    void OnUpdate() override {
        journal_.push_back(tag_ + ":update");
        if (onUpdate) onUpdate();
    }
    void OnEnd() override {
        journal_.push_back(tag_ + ":end");
        if (onEnd) onEnd();
    }

    std::function<void()> onBegin, onUpdate, onEnd;

private:
    std::vector<std::string>& journal_;
    std::string tag_;
};

class FSMSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This order fixes the positions the tests use: states[0] is IDLE, states[1] ATTACK and
        // states[2] DIE.
        for (Mode m : {Mode::IDLE, Mode::ATTACK, Mode::DIE}) {
            states.push_back(std::make_shared<RecordingState>(m, journal));
            fsm.addState(states.back());
        }
    }

    FSMSystem<Mode> fsm;
    std::vector<std::shared_ptr<RecordingState>> states;
    std::vector<std::string> journal;
};

TEST_F(FSMSystemTest, NewMachineHasNoStateAndIgnoresUpdate) {
    EXPECT_EQ(fsm.getCurrentState(), nullptr);
    EXPECT_EQ(fsm.getCurrentStateEnum(), Mode::NONE);
    fsm.update();
    EXPECT_TRUE(journal.empty());
}

TEST_F(FSMSystemTest, ChangeStateCases) {
    struct Case {
        std::optional<Mode> start;  // state made current first, none when empty
        Mode target;
        std::vector<std::string> calls;  // journal of the change to target
        std::optional<Mode> after;
    };
    // A change to the current key gives neither an end nor a begin. An unknown key leaves the
    // machine as it was, and the current state is not ended first.
    const std::vector<Case> cases = {
        {std::nullopt, Mode::IDLE, {"idle:begin"}, Mode::IDLE},
        {Mode::IDLE, Mode::ATTACK, {"idle:end", "attack:begin"}, Mode::ATTACK},
        {Mode::IDLE, Mode::IDLE, {}, Mode::IDLE},
        {Mode::ATTACK, Mode::UNKNOWN, {}, Mode::ATTACK},
        {std::nullopt, Mode::UNKNOWN, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(name(c.start.value_or(Mode::NONE)) + " -> " + name(c.target));
        FSMSystem<Mode> machine;
        for (auto& s : states) machine.addState(s);
        if (c.start) machine.changeState(*c.start);
        // Drops the "begin" of the start state, so the journal holds just the calls made by the
        // change to the target.
        journal.clear();

        machine.changeState(c.target);

        EXPECT_EQ(journal, c.calls);
        if (c.after) {
            ASSERT_NE(machine.getCurrentState(), nullptr);
            EXPECT_EQ(machine.getCurrentStateEnum(), *c.after);
        } else {
            EXPECT_EQ(machine.getCurrentState(), nullptr);
        }
    }
}

TEST_F(FSMSystemTest, LeavingStateIsStillCurrentDuringOnEnd) {
    fsm.changeState(Mode::IDLE);
    std::optional<Mode> seen;
    states[0]->onEnd = [&] { seen = fsm.getCurrentStateEnum(); };
    fsm.changeState(Mode::DIE);
    EXPECT_EQ(seen, Mode::IDLE);
    EXPECT_EQ(fsm.getCurrentState(), states[2].get());
}

TEST_F(FSMSystemTest, SameObjectRegistersOnceAndFirstOfAKeyWins) {
    // The same object is not added again, so the count stays at 3. The second object below does go
    // in, making 4, but a change by key still finds the earlier one.
    fsm.addState(states[1]);
    EXPECT_EQ(fsm.stateList.size(), 3u);

    auto second = std::make_shared<RecordingState>(Mode::ATTACK, journal, "attack2");
    fsm.addState(second);
    EXPECT_EQ(fsm.stateList.size(), 4u);
    fsm.changeState(Mode::ATTACK);
    EXPECT_EQ(fsm.getCurrentState(), states[1].get());
    EXPECT_EQ(journal, (std::vector<std::string>{"attack:begin"}));
}

TEST_F(FSMSystemTest, ChangeFromInsideOnBeginCompletesThere) {
    // IDLE must already be current when its OnBegin runs, or the inner change could not journal
    // "idle:end". The outer change must not put IDLE back once the inner one returns.
    states[0]->onBegin = [&] { fsm.changeState(Mode::ATTACK); };
    fsm.changeState(Mode::IDLE);
    EXPECT_EQ(journal, (std::vector<std::string>{"idle:begin", "idle:end", "attack:begin"}));
    EXPECT_EQ(fsm.getCurrentStateEnum(), Mode::ATTACK);
}

TEST_F(FSMSystemTest, UpdateReachesOnlyTheCurrentStateAndMayChangeIt) {
    fsm.changeState(Mode::ATTACK);
    journal.clear();
    fsm.update();
    fsm.update();
    EXPECT_EQ(journal, (std::vector<std::string>{"attack:update", "attack:update"}));

    // The first update ends ATTACK and begins DIE but does not update DIE as well; "die:update"
    // comes from the second call.
    states[1]->onUpdate = [&] { fsm.changeState(Mode::DIE); };
    journal.clear();
    fsm.update();
    fsm.update();
    EXPECT_EQ(journal, (std::vector<std::string>{"attack:update", "attack:end", "die:begin", "die:update"}));
}

}  // namespace
}  // namespace game
