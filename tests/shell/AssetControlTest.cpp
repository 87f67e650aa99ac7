// The asset catalog: loads by key and by label, completion on a later frame, refused keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/AssetCatalog.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/ui/Image.h"
#include "shell/assets/AssetControl.h"
#include "GamePaths.h"

using game::AssetControl;
using namespace platform;

namespace {

// Drives the asset catalog through its load handles, using a small fixture tree as the root. A
// load stays pending until the frame loop runs a frame or the caller blocks on the handle, and
// either way the handle then carries a status, a result and its callbacks. The root and the
// pending loads are static state, so a test sets its root before it loads anything. The last two
// tests reach the same catalog through AssetControl, the second of them on the shipped assets.
const std::string kAssetControlRoot = std::string(GAME_TEST_DATA_DIR) + "/fixtures/assets";

class AssetCatalogTest : public ::testing::Test {
protected:
  // Needed before each test because some tests below move the root or reset it.
  void SetUp() override { AssetCatalog::setRoot(kAssetControlRoot); }
};

// Keeps order and duplicates, which the label test compares. Entries are dereferenced, so the list
// must hold no null.
std::vector<std::string> namesOf(const std::vector<AssetPtr>& list) {
    std::vector<std::string> out;
    for (auto& a : list) out.push_back(a->name);
    return out;
}

}  // namespace

TEST_F(AssetCatalogTest, KeyLoadCompletesOnTheNextFrameAndCallsBack) {
    auto h = AssetCatalog::loadAsset(AssetKind::Text, "locale/Korean.txt");
    int calls = 0;
    h->onCompleted([&](AssetHandle& done) {
        calls++;
        // Compares addresses: the callback gets the very handle that was returned, not a copy.
        EXPECT_EQ(&done, h.get());
    });
    EXPECT_FALSE(h->isDone());
    EXPECT_EQ(h->status(), LoadStatus::None);
    EXPECT_EQ(h->percentComplete(), 0.0f);
    EXPECT_EQ(h->result(), nullptr);
    EXPECT_EQ(AssetCatalog::pendingLoads(), 1);

    FrameLoop::runFrames(1);
    ASSERT_TRUE(h->isDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h->status(), LoadStatus::Succeeded);
    EXPECT_EQ(h->percentComplete(), 1.0f);
    ASSERT_NE(h->result(), nullptr);
    EXPECT_EQ(h->result()->name, "Korean");
    EXPECT_EQ(h->result()->key, "locale/Korean.txt");
    EXPECT_EQ(h->result()->kind, AssetKind::Text);
    EXPECT_EQ(h->result()->data, "TITLE||타이틀\n");
    EXPECT_EQ(AssetCatalog::pendingLoads(), 0);

    // A callback added after completion runs at once; nothing runs twice.
    h->onCompleted([&](AssetHandle&) { calls++; });
    // 1 call from the first callback plus 1 from the late one gives 2. The extra frames would
    // raise the count if either were run again.
    FrameLoop::runFrames(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(AssetCatalogTest, LoadsSeenByARoutinePollingEachFrame) {
    RoutineHost host;
    std::vector<int64_t> doneAt;
    // A coroutine lambda reaches its captures through the closure object, so the closure is a
    // named local that outlives the routine.
    auto poll = [&]() -> Routine {
        auto h = AssetCatalog::loadAssets(AssetKind::Texture, "bg");
        while (!h->isDone()) co_await nextFrame();
        doneAt.push_back(FrameLoop::frameCount());
        EXPECT_EQ(namesOf(h->result()), (std::vector<std::string>{"stage_01", "stage_02"}));
    };
    FrameLoop::runFrames(3);
    host.startRoutine(poll());
    FrameLoop::runFrames(1);
    // Three idle frames plus one gives 4, counted from 0 at the start of the test. The load has to
    // complete before the routine is resumed within that frame, or the list would still be empty.
    EXPECT_EQ(doneAt, (std::vector<int64_t>{4}));
}

TEST_F(AssetCatalogTest, BlockingWaitCompletesAtOnce) {
    struct Case {
        std::string key;
        bool found;
    };
    for (const Case& c : {Case{"ui/Common/ToastMessageSlot.prefab", true}, Case{"ui/Common/Missing.prefab", false},
                          Case{"ui/Common", false}, Case{"", false}}) {
        SCOPED_TRACE(c.key);
        int calls = 0;
        auto h = AssetCatalog::loadAsset(AssetKind::Layout, c.key);
        // Added before the wait, so it has to run inside waitForCompletion, for failed loads as
        // well as good ones.
        h->onCompleted([&](AssetHandle&) { calls++; });
        const AssetPtr& got = h->waitForCompletion();
        EXPECT_TRUE(h->isDone());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got != nullptr, c.found);
        EXPECT_EQ(h->status(), c.found ? LoadStatus::Succeeded : LoadStatus::Failed);
        // A load finished by the wait must have left the queue, or this frame would complete it a
        // second time.
        FrameLoop::runFrames(1);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(AssetCatalog::pendingLoads(), 0);
}

TEST_F(AssetCatalogTest, KeysThatLeaveTheCatalogAreRefused) {
    // "../outside.txt" exists beside the root: a load that followed the path would find it.
    ASSERT_TRUE(std::filesystem::exists(kAssetControlRoot + "/../outside.txt"));
    // "bg/.." stays inside the root and is still refused, so what counts is the ".." segment and
    // not where it leads. The explicit length 20 is 15 characters, the zero byte and 4 more;
    // without it the string would end at the zero and equal the valid key "bg/stage_01.png".
    const std::vector<std::string> refused = {
        "../outside.txt",
        "bg/../../outside.txt",
        "..",
        kAssetControlRoot + "/bg/stage_01.png",
        "/etc/hostname",
        "bg\\stage_01.png",
        std::string("bg/stage_01.png\0.txt", 20),
        "bg/..",
    };
    for (const auto& key : refused) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(AssetCatalog::validKey(key));
        // A new capture for each key, so a line logged for an earlier key cannot satisfy the
        // check.
        LogCapture log;
        auto h = AssetCatalog::loadAsset(AssetKind::Text, key);
        EXPECT_TRUE(log.contains("[AssetCatalog] refused key"));
        EXPECT_EQ(h->waitForCompletion(), nullptr);
        EXPECT_EQ(h->status(), LoadStatus::Failed);
    }
    // Dots are refused only as a whole ".." segment: "a..b", "..." and a leading "." all pass.
    for (const std::string key : {"bg/stage_01.png", "a..b/c.txt", "./bg/stage_01.png", "x/.../y"})
        EXPECT_TRUE(AssetCatalog::validKey(key)) << key;
}

TEST_F(AssetCatalogTest, LinkOutOfTheRootIsRefused) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that overlap from sharing the folder.
    auto dir = fs::temp_directory_path() / ("catalog_link_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "root");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(dir / "secret.txt") << "secret";
    fs::create_symlink(dir / "secret.txt", dir / "root" / "link.txt");
    AssetCatalog::setRoot((dir / "root").string());
    LogCapture log;
    // The key itself is plain, so only following the link shows that its target lies outside the
    // root.
    auto h = AssetCatalog::loadAsset(AssetKind::Text, "link.txt");
    EXPECT_EQ(h->waitForCompletion(), nullptr);
    EXPECT_TRUE(log.contains("[AssetCatalog] refused key outside the catalog: link.txt"));
    fs::remove_all(dir);
}

TEST_F(AssetCatalogTest, LabelLoads) {
    struct Case {
        std::string label;
        LoadStatus status;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"bg", LoadStatus::Succeeded, {"stage_01", "stage_02"}},
        // Same name twice: both come back, in the label's order.
        {"atlas", LoadStatus::Succeeded, {"shot_atlas", "shot_atlas"}},
        {"empty", LoadStatus::Succeeded, {}},
        {"unknown", LoadStatus::Failed, {}},
        {"broken", LoadStatus::Failed, {}},
        {"escape", LoadStatus::Failed, {}},
    };
    std::vector<std::shared_ptr<AssetListHandle>> handles;
    // All loads are requested before any frame runs, so the single frame below has to complete the
    // whole batch.
    for (auto& c : cases) handles.push_back(AssetCatalog::loadAssets(AssetKind::SpriteAtlas, c.label));
    for (auto& h : handles) EXPECT_FALSE(h->isDone());
    FrameLoop::runFrames(1);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        EXPECT_TRUE(handles[i]->isDone());
        EXPECT_EQ(handles[i]->status(), cases[i].status);
        EXPECT_EQ(namesOf(handles[i]->result()), cases[i].names);
    }
    auto& atlas = handles[1]->result();
    // Different contents show that these are two files sharing a name, not one asset listed twice.
    EXPECT_EQ(atlas[0]->data, "first\n");
    EXPECT_EQ(atlas[1]->data, "second\n");
    EXPECT_EQ(atlas[0]->kind, AssetKind::SpriteAtlas);
}

TEST_F(AssetCatalogTest, PictureAssetMakesASizedSprite) {
    auto h = AssetCatalog::loadAsset(AssetKind::Sprite, "bg/stage_02.png");
    AssetPtr asset = h->waitForCompletion();
    ASSERT_TRUE(asset);
    auto sprite = Sprite::fromPicture(asset->data, asset->name);
    // Width and height differ in this picture, so swapping them would be noticed.
    EXPECT_EQ(sprite->width, 4);
    EXPECT_EQ(sprite->height, 5);
    EXPECT_EQ(sprite->name, "stage_02");
}

TEST_F(AssetCatalogTest, LoadsRequestedByACallbackCompleteOnTheFrameAfter) {
    std::shared_ptr<AssetHandle> second;
    auto first = AssetCatalog::loadAsset(AssetKind::Text, "locale/Korean.txt");
    first->onCompleted([&](AssetHandle&) { second = AssetCatalog::loadAsset(AssetKind::Text, "locale/Korean.txt"); });
    FrameLoop::runFrames(1);
    ASSERT_TRUE(second);
    // A load requested while others complete waits for its own frame and does not join the current
    // one.
    EXPECT_FALSE(second->isDone());
    FrameLoop::runFrames(1);
    EXPECT_TRUE(second->isDone());
}

TEST_F(AssetCatalogTest, VersionAndRoot) {
    EXPECT_EQ(AssetCatalog::version(), "7");
    AssetCatalog::setRoot(kAssetControlRoot + "/bg");  // no catalog.json there
    EXPECT_EQ(AssetCatalog::version(), "");
    auto h = AssetCatalog::loadAssets(AssetKind::Texture, "bg");
    FrameLoop::runFrames(1);
    EXPECT_EQ(h->status(), LoadStatus::Failed);
    // Labels need catalog.json, but a key is read relative to the root, so this load works without
    // one.
    auto k = AssetCatalog::loadAsset(AssetKind::Texture, "stage_01.png");
    EXPECT_NE(k->waitForCompletion(), nullptr);
}

TEST_F(AssetCatalogTest, ResetDropsPendingLoads) {
    auto h = AssetCatalog::loadAsset(AssetKind::Text, "locale/Korean.txt");
    AssetCatalog::reset();
    EXPECT_EQ(AssetCatalog::root(), "assets");
    EXPECT_EQ(AssetCatalog::pendingLoads(), 0);
    FrameLoop::runFrames(1);
    // A dropped load never completes: the handle stays usable, yet a routine polling it would wait
    // forever.
    EXPECT_FALSE(h->isDone());
}

TEST(AssetControlTest, InitOpensTheCatalogOnce) {
    AssetCatalog::setRoot(kAssetControlRoot);
    RoutineHost host;
    AssetControl::init(&host);
    EXPECT_TRUE(AssetControl::isInit);
    EXPECT_EQ(AssetCatalog::version(), "7");
    // A repeated init must leave the catalog initialised.
    AssetControl::init(&host);
    EXPECT_TRUE(AssetControl::isInit);
}

TEST(AssetControlTest, RealCatalogOpens) {
    AssetCatalog::setRoot(GAME_ASSETS_DIR);
    LogCapture log;
    AssetControl::init(nullptr);
    EXPECT_FALSE(log.contains("[AssetCatalog]")) << "assets/catalog.json should exist and parse";
    // Checked only for being present, so a new catalog version needs no edit here.
    EXPECT_FALSE(AssetCatalog::version().empty());
}
