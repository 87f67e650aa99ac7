// Overhead display of a battle unit and its crowd-control markers, as far as the unit drives them.
#pragma once

#include <memory>
#include <vector>

#include "battle/UnitStatInfo.h"
#include "platform/Engine.h"

namespace game {

class UnitObject;

// completed by the overhead display
class StageObjectUI {
  public:
    platform::GameObject* ui_obj = nullptr;
    UnitObject* targetObject = nullptr;
    bool is_init = false;
    bool is_active = false;

    void init(platform::GameObject* go) { ui_obj = go; }  // completed by the overhead display
    void setTarget(UnitObject* target) {  // completed by the overhead display
        targetObject = target;
        is_init = true;
        is_active = false;
    }
    void showUI(bool flag) { is_active = flag; }  // completed by the overhead display
    void reset() {                                 // completed by the overhead display
        targetObject = nullptr;
        is_init = false;
        is_active = false;
    }
    void update() {}  // completed by the overhead display
};

// completed by the overhead display
class CCDisplayObject : public platform::Component {
  public:
    void setStatus(UnitStatInfo::CCType, bool) {}  // completed by the overhead display
    void Reset() {}                                 // completed by the overhead display
};

}  // namespace game
