// The overhead display of battle units and their crowd-control markers.
#include "battle/stage/StageObjectUI.h"

#include <algorithm>
#include <cmath>

#include "battle/CameraManager.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Keeps a unit's health bar over its head on the UI canvas and switches its crowd-control markers.
// StageObjectUI owns a list of parts and hands target, visibility, reset and update down to them.
// init() has to come before setTarget(), because it empties the list and adds a bar that has no
// target yet; the display then stays hidden until showUI(true). CCDisplayObject works apart from
// this, through setStatus() and Reset().
constexpr const char* kHpBarLayout = "HpBarObject";

// The rectangle of go, added (without size) when it has none.
platform::ui::RectTransform* rectFor(platform::GameObject& go) {
    if (auto* rect = platform::ui::rectOf(&go)) return rect;
    auto* rect = go.addComponent<platform::ui::RectTransform>();
    rect->sizeDelta = {0, 0};
    return rect;
}

}  // namespace

// ---- StageUIBase

void StageUIBase::setActive(bool flag) {
    if (flag == is_active) return;
    is_active = flag;
    if (go) go->setActive(flag);
}

// Hides go without the comparison made in setActive(), so flag and object agree again even after a
// death has hidden the bar while the flag stayed set.
void StageUIBase::reset() {
    target = nullptr;
    is_active = false;
    if (go) go->setActive(false);
}

// ---- StageHpBar

StageHpBar::StageHpBar(std::shared_ptr<platform::GameObject> bar) {
    go = std::move(bar);
    if (!go) return;
    if (auto img = go->find("cur_hp")) img_cur_hp = img->getComponent<platform::ui::Image>();
    if (!img_cur_hp) Log::e("[StageHpBar]", kHpBarLayout, "has no filled image cur_hp");
}

void StageHpBar::update() {
    if (!target || !is_active) return;
    // Hides the object but leaves is_active set, so setActive(true) alone would not bring the bar
    // back. setTarget() clears the flag through showUI(false), and the next showUI(true) then
    // shows the bar for the new target.
    if (target->is_dead) {
        if (go) go->setActive(false);
        return;
    }
    if (img_cur_hp) img_cur_hp->setFillAmount(std::clamp(target->getCurHpRatio(), 0.0f, 1.0f));
}

// ---- StageObjectUI

void StageObjectUI::init(platform::GameObject* go) {
    ui_obj = go;
    if (ui_obj) {
        if (GameMain::instance && GameMain::instance->ui_transform)
            ui_obj->setParent(GameMain::instance->ui_transform, false);
        rectFor(*ui_obj);
    }
    uiList.clear();
    is_active = false;
    addHpBar();
}

void StageObjectUI::addHpBar() {
    if (!ui_obj) return;
    auto layout = ResourceManager::getStagePrefab(kHpBarLayout);
    if (!layout) return;
    auto bar = layout->instantiate(ui_obj);
    bar->position = {};
    if (auto* rect = platform::ui::rectOf(bar.get())) rect->anchoredPosition = {};
    // The part takes over the pointer and bar is empty afterwards, so the placement above has to
    // be done first.
    uiList.push_back(std::make_unique<StageHpBar>(std::move(bar)));
}

void StageObjectUI::setTarget(UnitObject* target) {
    targetObject = target;
    for (auto& part : uiList) part->setTarget(target);
    showUI(false);
    is_init = true;
    is_active = false;
}

void StageObjectUI::showUI(bool flag) {
    is_active = flag;
    if (ui_obj) ui_obj->setActive(flag);
    for (auto& part : uiList) part->setActive(flag);
}

// The parts stay in the list, so the display can be used again: setTarget() and then showUI(true)
// bring it back, and until then update() returns at once.
void StageObjectUI::reset() {
    targetObject = nullptr;
    for (auto& part : uiList) part->reset();
    is_init = false;
    is_active = false;
}

void StageObjectUI::update() {
    if (!is_init || !is_active) return;
    updatePos();
    for (auto& part : uiList) part->update();
}

void StageObjectUI::updatePos() {
    if (!ui_obj || !targetObject || !CameraManager::game_cam) return;
    const platform::ScreenPoint screen = CameraManager::game_cam->worldToScreen(targetObject->getUnitUiPos());
    // Screen pixels to the UI layer's canvas units, from its lower-left corner.
    float scale = 1;
    if (auto* parent = ui_obj->parent())
        if (auto* scaler = parent->getComponent<platform::ui::CanvasScaler>()) scale = scaler->scaleFactor();
    // The negated comparison catches NaN as well as zero and negative factors, and the second test
    // catches infinity; all of them would spoil the division below.
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    auto* rect = rectFor(*ui_obj);
    // With both anchors in the lower-left corner, anchoredPosition counts from there. At a scale
    // factor of 1.5, the pixel (960, 540) becomes the canvas position (640, 360).
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {static_cast<float>(screen.x) / scale, static_cast<float>(screen.y) / scale};
}

// ---- CCDisplayObject

CCDisplayObject* CCDisplayObject::bind(platform::GameObject& go) {
    // Binding the same object a second time reuses its component and looks the markers up again.
    auto* display = go.getComponent<CCDisplayObject>();
    if (!display) display = go.addComponent<CCDisplayObject>();
    auto marker = [&](const char* name) -> platform::GameObject* {
        auto found = go.find(name);
        if (!found) Log::e("[CCDisplayObject]", "cc_display has no", name);
        return found.get();
    };
    display->stun_obj = marker("stun_obj");
    display->silence_obj = marker("silence_obj");
    display->slow_obj = marker("slow_obj");
    return display;
}

void CCDisplayObject::setStatus(ActiveSkillCCModel::CCType type, bool flag) {
    platform::GameObject* marker = nullptr;
    switch (type) {
        case ActiveSkillCCModel::CCType::Stun:
            marker = stun_obj;
            break;
        case ActiveSkillCCModel::CCType::Silence:
            marker = silence_obj;
            break;
        case ActiveSkillCCModel::CCType::Slow:
            marker = slow_obj;
            break;
        case ActiveSkillCCModel::CCType::Knockback:
        case ActiveSkillCCModel::CCType::Poison:
            return;
    }
    // Null when bind() did not find the marker; the status then simply has no display.
    if (marker) marker->setActive(flag);
}

void CCDisplayObject::Reset() {
    for (auto* marker : {stun_obj, silence_obj, slow_obj})
        if (marker) marker->setActive(false);
}

}  // namespace game
