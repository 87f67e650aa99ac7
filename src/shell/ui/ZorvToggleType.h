// Text-colour styles of toggles: the first text under the toggle takes an on or off colour whenever the
// toggle changes.
#pragma once

#include "platform/Engine.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace game {

class ZorvToggleStyle : public platform::Component {
public:
    platform::ui::Toggle* toggle = nullptr;
    platform::ui::Text* text = nullptr;
    bool onInit = false;

    // Finds the toggle on the same object and the first text among its children, and follows the
    // toggle's changes; a second call does nothing.
    void init();
    void start() override { init(); }
    void onDestroy() override;
    void setTextColor(bool isOn);

protected:
    ZorvToggleStyle(platform::ui::Color on, platform::ui::Color off) : on_(on), off_(off) {}

private:
    platform::ui::Color on_, off_;
    int listener_ = 0;
};

class ZorvToggleType1 : public ZorvToggleStyle {
public:
    ZorvToggleType1() : ZorvToggleStyle({0.658f, 0.548f, 0.443f, 1}, {0.533f, 0.443f, 0.415f, 1}) {}
};

class ZorvToggleType2 : public ZorvToggleStyle {
public:
    ZorvToggleType2() : ZorvToggleStyle({0.992f, 0.988f, 0.717f, 1}, {0.533f, 0.443f, 0.415f, 1}) {}
};

}  // namespace game
