// The gold cart's animator parameters through its three clip marks and the delayed refill.
#include "player/GoldCart.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/LogSink.h"

namespace game {
namespace {

// Drives a GoldCart through its clip marks and compares three animator integers at once, gathered
// by params() into a CartParams whose defaulted equality checks them together. Time moves only
// through FrameLoop::step, so the delayed refill is reached by stepping frames. The second case
// leaves out the Gold child, so it reads the cart animator directly: params() dereferences all
// three animators.
struct CartParams {
    int object, cart, gold;
    bool operator==(const CartParams&) const = default;
};

CartParams params(GoldCart& cart) {
    return {cart.objectAnimator()->GetInteger("object"), cart.cartAnimator()->GetInteger("cart"),
            cart.goldAnimator()->GetInteger("gold")};
}

TEST(GoldCartTest, TheClipMarksSetTheParametersAndTheRefillFollowsFifteenSecondsLater) {
    auto root = platform::GameObject::create("GoldCart");
    root->addChild("Cart");
    root->addChild("Gold");
    auto* cart = root->addComponent<GoldCart>();

    cart->idle();
    EXPECT_EQ(params(*cart), (CartParams{-1, -1, -1}));
    cart->moveLeft();
    EXPECT_EQ(params(*cart), (CartParams{1, 1, -1}));
    cart->moveLeftFinish();
    EXPECT_EQ(params(*cart), (CartParams{1, -1, 1}));

    // 14 * 60 steps of 1/60 s make 14 simulated seconds, and the next loop brings the total to 16.
    // Checking a second either side of fifteen keeps rounding in the summed steps from deciding
    // the result.
    for (int i = 0; i < 14 * 60; ++i) platform::FrameLoop::step(1.0 / 60);
    EXPECT_EQ(params(*cart), (CartParams{1, -1, 1}));
    for (int i = 0; i < 2 * 60; ++i) platform::FrameLoop::step(1.0 / 60);
    EXPECT_EQ(params(*cart), (CartParams{2, 1, 1}));
    // The animators are the children's own, found once.
    EXPECT_EQ(cart->cartAnimator(), root->find("Cart")->getComponent<GoldCartAnimator>());
}

TEST(GoldCartTest, AMissingChildIsLoggedAndTheOtherParametersStillMove) {
    platform::LogCapture log;
    auto root = platform::GameObject::create("GoldCart");
    root->addChild("Cart");
    auto* cart = root->addComponent<GoldCart>();
    cart->moveLeftFinish();
    EXPECT_EQ(cart->goldAnimator(), nullptr);
    EXPECT_EQ(cart->cartAnimator()->GetInteger("cart"), -1);
    EXPECT_TRUE(log.contains("has no child\tGold"));

    // Destroyed before the refill: nothing runs afterwards.
    root->destroy();
    // Sixteen seconds outlast the refill delay.
    for (int i = 0; i < 16 * 60; ++i) platform::FrameLoop::step(1.0 / 60);
}

}  // namespace
}  // namespace game
