// The base of every pooled visual of the battle lane: one scene object that plays for a while of game
// time and is then returned to its pool.
#pragma once

#include <memory>

#include "platform/Engine.h"

namespace game {

class StageCommonObject {
  public:
    explicit StageCommonObject(std::shared_ptr<platform::GameObject> obj = nullptr) : go(std::move(obj)) {
        if (go) {
            org_scale = go->scale;
            org_angle = {0, 0, go->rotation};
        }
    }
    virtual ~StageCommonObject() = default;

    std::shared_ptr<platform::GameObject> go;
    bool is_active = false;  // from play until ended; the pools return objects whose flag is false
    double end_time = 0;     // game time at which the object ends
    float duration = 0;      // play length, seconds of game time
    platform::Vec3 org_scale{1, 1, 1};
    platform::Vec3 org_angle{0, 0, 0};  // Euler angles; the scene keeps only the one about the view axis

    virtual void uninit() {
        if (go) go->destroy();
    }
    virtual void update() {}
    virtual void setScale(float /*scale*/, int /*dir*/, int /*flip_type*/) {}

    void setEnd() {
        is_active = false;
        end_time = 0;
        if (go) go->setActive(false);
    }
};

}  // namespace game
