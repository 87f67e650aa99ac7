// A state machine over a key type (usually an enumeration) and the base of its states.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace game {

// One state of an FSMSystem. The concrete class gives its key when it is made.
template <class T>
class FSMState {
public:
    virtual ~FSMState() = default;

    virtual void OnBegin() {}
    // Each update while this state is current.
    virtual void OnUpdate() {}
    virtual void OnEnd() {}

    T state;

protected:
    explicit FSMState(T key) : state(key) {}
};

template <class T>
class FSMSystem {
public:
    using State = FSMState<T>;

    // Registers a state; a state object already registered is ignored.
    void addState(std::shared_ptr<State> s) {
        if (!s || std::find(stateList.begin(), stateList.end(), s) != stateList.end()) return;
        stateList.push_back(std::move(s));
    }

    // Ends the current state and begins the first registered state with this key. Nothing happens when
    // the current state already has the key or no registered state has it. A change made by the new
    // state's OnBegin completes there.
    void changeState(T stateEnum) {
        if (currentState && currentState->state == stateEnum) return;
        auto it = std::find_if(stateList.begin(), stateList.end(),
                               [&](const std::shared_ptr<State>& s) { return s->state == stateEnum; });
        if (it == stateList.end()) return;
        std::shared_ptr<State> next = *it;
        if (currentState) currentState->OnEnd();
        currentState = next;
        next->OnBegin();
    }

    // Called by the owner once per frame.
    void update() {
        if (auto s = currentState) s->OnUpdate();
    }

    State* getCurrentState() const { return currentState.get(); }
    // The key of the current state; T{} when there is none.
    T getCurrentStateEnum() const { return currentState ? currentState->state : T{}; }

    std::vector<std::shared_ptr<State>> stateList;
    std::shared_ptr<State> currentState;
};

}  // namespace game
