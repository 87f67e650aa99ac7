// The rows of the battle deck popup: a party or waiting guardian with its add or remove button (and a
// long press to the deck detail), the same row without the rank name, and the party member offered in
// the swap picker. Each is a guardian tile made from "guardian_list_slot".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "guardians/widgets/GuardianListSlot.h"

namespace game {

class BattleDeckSlot : public GuardianListSlot {
public:
    bool isActivePointerDown = false;  // a long press fired since the last tap
    std::shared_ptr<platform::RoutineState> pointerDownWait;

    static UIParam makeParam(std::shared_ptr<Guardian> g, bool isParty, ClickCb cb, bool isBan);
    void build(const UIParam& param) override;
    // A tap runs the click action only when no long press fired since the last tap.
    void OnPointerClick() override;
    void OnPointerDown();
    void OnPointerUp();
    void onDestroy() override;

protected:
    // Portrait, reinforcement, the add or remove button and the rank name.
    virtual void buildRow(bool isParty);
    void bindPress();

private:
    platform::Routine waitLongPress();
    int downListener_ = 0, upListener_ = 0;
    platform::ui::Button* pressBtn_ = nullptr;
    std::weak_ptr<platform::GameObject> pressObj_;
};

// The limited dungeon's fixed party places: the deck row without the rank name.
class BattleDeckPartySlot : public BattleDeckSlot {
protected:
    void buildRow(bool isParty) override;
};

class BattleDeckSwapSlot : public GuardianListSlot {
public:
    static UIParam makeParam(std::shared_ptr<Guardian> g, ClickCb cb);
    void build(const UIParam& param) override;
};

}  // namespace game
