// A battle unit's overhead display (its parts, the health bar among them) and the crowd-control
// markers over the unit.
#pragma once

#include <memory>
#include <vector>

#include "battle/ActiveSkillDataSet.h"
#include "platform/Engine.h"

namespace platform::ui {
class Image;
}

namespace game {

class UnitObject;

// One part of an overhead display.
class StageUIBase {
  public:
    virtual ~StageUIBase() = default;

    std::shared_ptr<platform::GameObject> go;  // the part's scene object
    UnitObject* target = nullptr;
    bool is_active = false;

    virtual void update() {}
    virtual void setTarget(UnitObject* unit) { target = unit; }
    // Shows or hides go; only when flag differs from is_active.
    virtual void setActive(bool flag);
    // No target, inactive, go hidden.
    virtual void reset();
};

// The health bar: layout "HpBarObject", elements cur_hp (image, filled; required).
class StageHpBar : public StageUIBase {
  public:
    explicit StageHpBar(std::shared_ptr<platform::GameObject> bar);

    platform::ui::Image* img_cur_hp = nullptr;

    // Fills the bar with the target's health ratio; hides it once the target is dead.
    void update() override;
};

// The overhead display of one unit, under the game scene's UI layer.
class StageObjectUI {
  public:
    platform::GameObject* ui_obj = nullptr;  // held by the UI layer, or by the unit without one
    UnitObject* targetObject = nullptr;
    bool is_init = false;
    bool is_active = false;
    std::vector<std::unique_ptr<StageUIBase>> uiList;

    // Takes go as the display's object, moves it under the UI layer and adds the health bar.
    void init(platform::GameObject* go);
    // Points every part at target; the display starts hidden.
    void setTarget(UnitObject* target);
    void showUI(bool flag);
    void reset();
    // While shown: follows the unit's overhead position on screen and updates every part.
    void update();

  private:
    void addHpBar();
    void updatePos();
};

// The markers over a unit: layout "cc_display", elements stun_obj, silence_obj, slow_obj (required).
class CCDisplayObject : public platform::Component {
  public:
    platform::GameObject* stun_obj = nullptr;
    platform::GameObject* silence_obj = nullptr;
    platform::GameObject* slow_obj = nullptr;

    // Adds the component to a copy of the layout and binds its markers; a missing one is logged.
    static CCDisplayObject* bind(platform::GameObject& go);
    // Stun, silence and slow have a marker; knockback and poison none.
    void setStatus(ActiveSkillCCModel::CCType type, bool flag);
    // Hides all three markers.
    void Reset();
};

}  // namespace game
