// The gold cart's animator parameters.
#include "player/GoldCart.h"

#include "core/foundation/Log.h"

namespace game {
namespace {

// Drives the gold cart's clips by setting integer parameters on three animators: its own and those
// of its "Cart" and "Gold" children. Each operation calls bind first, which looks the animators up
// once, and then writes through set. moveLeftFinish also starts the refill routine, which waits
// before it changes the parameters again.
constexpr const char* kGoldCartTag = "[GoldCart]";

GoldCartAnimator* animatorOf(platform::GameObject* obj) {
    auto* animator = obj->getComponent<GoldCartAnimator>();
    return animator ? animator : obj->addComponent<GoldCartAnimator>();
}

}  // namespace

int GoldCartAnimator::GetInteger(const std::string& name) const {
    const auto it = params_.find(name);
    return it == params_.end() ? 0 : it->second;
}

std::unique_ptr<platform::Component> GoldCartAnimator::clone() const {
    auto copy = std::make_unique<GoldCartAnimator>();
    copy->params_ = params_;
    return copy;
}

void GoldCart::bind() {
    if (bound_) return;
    // Set before the lookup, so a missing child is logged once and not searched for again.
    bound_ = true;
    auto* self = gameObject();
    if (!self) return;
    object_ = animatorOf(self);
    for (auto [name, slot] : {std::pair{"Cart", &cart_}, std::pair{"Gold", &gold_}}) {
        if (auto child = self->find(name)) {
            *slot = animatorOf(child.get());
        } else {
            Log::w(kGoldCartTag, self->name(), "has no child", name);
        }
    }
}

void GoldCart::set(GoldCartAnimator* animator, const char* name, int value) {
    // A null animator stands for a missing child and is skipped.
    if (animator) animator->SetInteger(name, value);
}

void GoldCart::idle() {
    bind();
    set(cart_, "cart", -1);
    set(gold_, "gold", -1);
    set(object_, "object", -1);
}

void GoldCart::moveLeft() {
    bind();
    set(cart_, "cart", 1);
    set(object_, "object", 1);
}

void GoldCart::moveLeftFinish() {
    bind();
    set(cart_, "cart", -1);
    set(gold_, "gold", 1);
    startRoutine(refill());
}

platform::Routine GoldCart::refill() {
    // A finish at frame time 100 brings the refill at about 115.
    co_await platform::waitSeconds(REFILL_DELAY);
    set(object_, "object", 2);
    set(cart_, "cart", 1);
}

}  // namespace game
