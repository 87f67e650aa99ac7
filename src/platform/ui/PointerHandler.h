// A component that receives the pointer going down on its node and coming up again (press and hold).
#pragma once

#include "platform/Engine.h"

namespace platform::ui {

class PointerHandler : public Component {
public:
    virtual void onPointerDown() = 0;
    virtual void onPointerUp() = 0;
};

}  // namespace platform::ui
