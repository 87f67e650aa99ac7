// Scene object transforms, the late step and the orthographic camera.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Reset.h"

using namespace platform;

namespace {

// The tolerance absorbs the rounding that rotation and division leave in doubles. Tests in the
// plane can omit z, which is then expected to be 0.
void expectNear(const Vec3& v, double x, double y, double z = 0) {
    EXPECT_NEAR(v.x, x, 1e-9);
    EXPECT_NEAR(v.y, y, 1e-9);
    EXPECT_NEAR(v.z, z, 1e-9);
}

TEST(TransformTest, WorldPositionThroughParents) {
    auto root = GameObject::create("root");
    root->position = {10, 0, 0};
    root->rotation = 90;
    root->scale = {2, 2, 1};
    auto child = root->addChild("child");
    child->position = {1, 0, 0};
    // Scaled to 2, turned a quarter: (0, 2) from the parent.
    expectNear(child->worldPosition(), 10, 2);
    EXPECT_NEAR(child->worldRotation(), 90, 1e-9);
    expectNear(child->worldScale(), 2, 2, 1);

    // The inverse of the path above: (10, 4) less the parent's position is (0, 4), turned back a
    // quarter it is (4, 0), and halved by the scale it is (2, 0).
    child->setWorldPosition({10, 4, 0});
    expectNear(child->position, 2, 0);
}

TEST(TransformTest, ReparentKeepingOrNotTheWorldPlace) {
    auto a = GameObject::create("a");
    a->position = {5, 1, 0};
    auto b = GameObject::create("b");
    b->position = {-3, 0, 0};
    b->scale = {0.5, 0.5, 1};
    auto unit = a->addChild("unit");
    unit->position = {1, 1, 0};

    // Keeping the world place rewrites the local values against b: (6 + 3) / 0.5 = 18, 2 / 0.5 =
    // 4, and a scale of 1 / 0.5 = 2.
    unit->setParent(b.get(), true);
    EXPECT_EQ(unit->parent(), b.get());
    expectNear(unit->worldPosition(), 6, 2);
    expectNear(unit->position, 18, 4);
    expectNear(unit->scale, 2, 2, 1);

    // Without keeping, the local values stay as they are and the world place moves: (5 + 18, 1 +
    // 4) = (23, 5).
    unit->setParent(a.get(), false);
    EXPECT_EQ(unit->parent(), a.get());
    expectNear(unit->position, 18, 4);
    expectNear(unit->worldPosition(), 23, 5);
    EXPECT_TRUE(b->children().empty());

    // Under its own child: refused.
    auto inner = unit->addChild("inner");
    // Accepting this would close a loop in the parent chain. The call leaves the old parent in
    // place.
    unit->setParent(inner.get(), true);
    EXPECT_EQ(unit->parent(), a.get());
}

struct Order : Component {
    // Points at a list the test owns. It must be set before the first update, which writes through
    // it unchecked.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void update(double) override { log->push_back(name + ".update"); }
    void lateUpdate(double) override { log->push_back(name + ".late"); }
};

TEST(TransformTest, LateStepRunsAfterEveryUpdate) {
    platform::resetAll();
    std::vector<std::string> log;
    Scenes::registerScene("L", [&](GameObject& r) {
        for (const char* n : {"a", "b"}) {
            auto* o = r.addChild(n)->addComponent<Order>();
            o->log = &log;
            o->name = n;
        }
    });
    Scenes::loadSingle("L");
    FrameLoop::runFrames(1);  // start only
    log.clear();
    FrameLoop::runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "a.late", "b.late"}));
    // The registered scene builder and its components refer to the local log, so they are cleared
    // out before it goes.
    platform::resetAll();
}

TEST(CameraTest, WorldToScreen) {
    Camera cam;
    cam.setScreenSize(1000, 2000);
    cam.orthographicSize = 5;
    cam.viewport = {0, 0.5, 1, 0.5};  // top half: 1000 x 1000 pixels
    // The size of 5 is half the visible height, so 10 units fill 1000 pixels, 100 to the unit. The
    // corner (7, 5) is 5 units from the centre both ways: 500 + 500 and 1500 + 500.
    cam.position = {2, 0, -10};
    EXPECT_NEAR(cam.aspect(), 1.0, 1e-12);
    const ScreenPoint centre = cam.worldToScreen({2, 0, 0});
    EXPECT_NEAR(centre.x, 500, 1e-9);
    EXPECT_NEAR(centre.y, 1500, 1e-9);
    const ScreenPoint corner = cam.worldToScreen({7, 5, 0});
    EXPECT_NEAR(corner.x, 1000, 1e-9);
    EXPECT_NEAR(corner.y, 2000, 1e-9);
    // The way back: (250 - 500) / 100 + 2 = -0.5 and (1250 - 1500) / 100 = -2.5.
    const Vec3 back = cam.screenToWorld({250, 1250});
    EXPECT_NEAR(back.x, -0.5, 1e-9);
    EXPECT_NEAR(back.y, -2.5, 1e-9);

    const ScreenPoint inView = cam.screenToViewport({250, 1250});
    EXPECT_NEAR(inView.x, 0.25, 1e-9);
    EXPECT_NEAR(inView.y, 0.25, 1e-9);
    // Points outside are not clamped: (500 - 1000) / 1000 = -0.5.
    EXPECT_NEAR(cam.screenToViewport({0, 500}).y, -0.5, 1e-9);  // below the viewport
}

}  // namespace
