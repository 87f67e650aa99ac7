// The gold cart of the main screen and the animator whose integer parameters choose its clips.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Routine.h"

namespace game {

// An animator's integer parameters.
class GoldCartAnimator : public platform::Component {
public:
    void SetInteger(const std::string& name, int value) { params_[name] = value; }
    // 0 for a parameter never set.
    int GetInteger(const std::string& name) const;
    std::unique_ptr<platform::Component> clone() const override;

private:
    std::map<std::string, int> params_;
};

// The cart: its own animator (parameter "object"), the animator of its child "Cart" ("cart") and
// that of its child "Gold" ("gold"), looked up once and added where missing; a missing child is
// logged and its parameter left alone. The cart's clips call the three operations at their marks.
class GoldCart : public platform::Component {
public:
    static constexpr double REFILL_DELAY = 15.0;  // seconds of frame time from moveLeftFinish to the refill

    // Every parameter -1.
    void idle();
    // "cart" and "object" 1.
    void moveLeft();
    // "cart" -1 and "gold" 1; after REFILL_DELAY "object" 2 and "cart" 1.
    void moveLeftFinish();

    GoldCartAnimator* objectAnimator() { bind(); return object_; }
    GoldCartAnimator* cartAnimator() { bind(); return cart_; }
    GoldCartAnimator* goldAnimator() { bind(); return gold_; }
    std::unique_ptr<platform::Component> clone() const override { return std::make_unique<GoldCart>(); }

private:
    void bind();
    platform::Routine refill();
    static void set(GoldCartAnimator* animator, const char* name, int value);

    bool bound_ = false;
    GoldCartAnimator* object_ = nullptr;
    GoldCartAnimator* cart_ = nullptr;
    GoldCartAnimator* gold_ = nullptr;
};

}  // namespace game
