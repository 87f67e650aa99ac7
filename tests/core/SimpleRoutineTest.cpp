// End-of-frame and delayed calls, and picture downloads into images.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "core/foundation/SimpleRoutine.h"
#include "market/PassDataSet.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/LogSink.h"
#include "support/TestServer.h"
#include "GamePaths.h"

using game::SimpleRoutine;
using namespace platform;

namespace {

// Frames run after the call until the callback ran; -1 when it ran before the call returned, -2 never.
int framesUntilCalled(double seconds, int maxFrames, int* calls) {
    // The value -2 remains when the callback does not run within maxFrames. The callback writes to
    // this function's locals by reference, so maxFrames has to reach past the frame in which the
    // call is due.
    int64_t calledAt = -2;
    int64_t startFrame = FrameLoop::frameCount();
    bool returned = false;
    SimpleRoutine::runDelayCall(seconds, [&] {
        ++*calls;
        // During runDelayCall the flag is still false, so a call made on the spot gives -1 and
        // cannot be mistaken for one made in a later frame.
        calledAt = returned ? FrameLoop::frameCount() - startFrame : -1;
    });
    returned = true;
    // The loop goes on after the callback has run, so that a second call of it would show in the
    // caller's count.
    for (int i = 0; i < maxFrames; ++i) FrameLoop::step(FrameLoop::fixedStep());
    return static_cast<int>(calledAt);
}

}  // namespace

// Every entry point is used here without a host: end-of-frame, delayed and download calls must be
// dropped, not kept for a later init. The passes have table rows with addresses, so a missing row
// cannot be the reason that no request goes out.
TEST(SimpleRoutineTest, NothingRunsBeforeInit) {
    int calls = 0;
    auto image = std::make_shared<ui::Image>();
    image->enabled = false;
    SimpleRoutine::runEndFrame([&] { calls++; });
    SimpleRoutine::runDelayCall(0, [&] { calls++; });
    SimpleRoutine::runDelayCall(1, [&] { calls++; });
    SimpleRoutine::runDelayCallSetBanner("http://127.0.0.1:1/banner.png", "", image);
    game::PlayerPassSeason pps{5, std::make_shared<game::PassSeasonModel>(game::PassSeasonModel{"http://127.0.0.1:1/a"})};
    SimpleRoutine::runDelayCallSetPassSeasonImg(pps, "", image);
    game::PlayerPassContents ppc{6, std::make_shared<game::PassContentsModel>(game::PassContentsModel{"http://127.0.0.1:1/b"})};
    SimpleRoutine::runDelayCallSetPassContentImg(ppc, "", image);
    EXPECT_EQ(Http::inFlight(), 0);
    // A dropped call and a queued one look alike until frames run, so the counts are checked after
    // 120 of them.
    FrameLoop::runFrames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(FrameLoop::waitingRoutines(), 0);
    EXPECT_FALSE(image->enabled);
    EXPECT_FALSE(image->sprite);
}

TEST(SimpleRoutineTest, InitKeepsTheFirstHost) {
    RoutineHost first, second;
    SimpleRoutine::init(&first);
    SimpleRoutine::init(&second);
    // The delay has to be above zero: a call with no delay ends inside runDelayCall and would
    // leave no running routine to count on either host.
    SimpleRoutine::runDelayCall(1, [] {});
    EXPECT_EQ(first.runningRoutines(), 1);
    EXPECT_EQ(second.runningRoutines(), 0);
}

TEST(SimpleRoutineTest, DelayedCallFollowsFrameTime) {
    RoutineHost host;
    SimpleRoutine::init(&host);
    FrameLoop::setFixedStep(0.25);
    FrameLoop::runFrames(1);  // the calls below are made in a frame of 0.25 s
    struct Case {
        double seconds;
        int frames;  // after which the callback has run; -1 before runDelayCall returned
    };
    // The frame of the call counts towards the delay, and the callback runs in the frame after the
    // sum is reached. For 0.6 the sum is 0.25 at the call, 0.5 after one frame and 0.75 after two,
    // so the callback runs in frame 3. Zero and negative delays do not wait at all.
    for (const Case& c : {Case{0, -1}, Case{-2, -1}, Case{0.25, 1}, Case{0.5, 2}, Case{0.6, 3}, Case{2, 8},
                          Case{3, 12}}) {
        SCOPED_TRACE(c.seconds);
        int calls = 0;
        // Twenty frames leave room beyond the longest case, 12, so a late or repeated call would
        // still be seen.
        EXPECT_EQ(framesUntilCalled(c.seconds, 20, &calls), c.frames);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(host.runningRoutines(), 0);
}

// The gathered frame durations keep to the frame time: a delay of n frames' worth ends after n frames.
TEST(SimpleRoutineTest, DelayedCallEndsOnTheFramesItsSecondsAreWorthAtSixtyAndThirty) {
    RoutineHost host;
    SimpleRoutine::init(&host);
    struct Case {
        double step, seconds;
        int frames;
    };
    // The frame counts are seconds divided by step, for example 2.5 s at 1/60 is 150. Neither step
    // is exact in binary, so over up to 600 additions the rounding could move the end by a frame;
    // the exact count forbids that.
    for (const Case& c : {Case{1.0 / 60, 1, 60}, Case{1.0 / 60, 2.5, 150}, Case{1.0 / 60, 10, 600},
                          Case{1.0 / 30, 1, 30}, Case{1.0 / 30, 2.5, 75}, Case{1.0 / 30, 10, 300}}) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.seconds);
        FrameLoop::setFixedStep(c.step);
        FrameLoop::runFrames(1);
        int calls = 0;
        // The five extra frames let a late call be reported with its real frame number instead of
        // -2.
        EXPECT_EQ(framesUntilCalled(c.seconds, c.frames + 5, &calls), c.frames);
        EXPECT_EQ(calls, 1);
    }
}

TEST(SimpleRoutineTest, DelayedCallSumsTheFrameDurations) {
    RoutineHost host;
    SimpleRoutine::init(&host);
    // This frame's duration is the first one the delay below counts, because the call is made
    // while it is the current frame. The durations used up to 1.0 are sums of powers of two, so
    // the limit is met exactly, without rounding.
    FrameLoop::step(0.25);
    int calls = 0;
    SimpleRoutine::runDelayCall(1.0, [&] { calls++; });  // 0.25 counted
    for (double dt : {0.5, 0.125}) {  // 0.75, 0.875
        FrameLoop::step(dt);
        EXPECT_EQ(calls, 0);
    }
    FrameLoop::step(0.125);  // 1.0 reached: the call waits for the next frame
    EXPECT_EQ(calls, 0);
    // The length of this frame does not matter: the sum was already reached, and the callback was
    // just waiting for a next frame to begin.
    FrameLoop::step(0.01);
    EXPECT_EQ(calls, 1);
}

TEST(SimpleRoutineTest, DelayedCallFollowsTheTimeScale) {
    RoutineHost host;
    SimpleRoutine::init(&host);
    FrameLoop::setFixedStep(0.25);
    FrameLoop::setTimeScale(2.0);
    FrameLoop::runFrames(1);
    int calls = 0;
    // With the scale at 2 each frame of 0.25 s counts as 0.5, so 3 seconds take 6 frames; without
    // the scale the same delay takes 12.
    EXPECT_EQ(framesUntilCalled(3, 20, &calls), 6);
    EXPECT_EQ(calls, 1);
}

TEST(SimpleRoutineTest, EndOfFrameCallRunsAfterTheFrameWork) {
    RoutineHost host;
    SimpleRoutine::init(&host);
    std::vector<std::string> seen;
    // Caller asks for the end-of-frame call in its own update, before the child's update and the
    // routine have had their turn in that frame. The expected order then shows that the call waits
    // for both.
    struct Caller : Component {
        std::vector<std::string>* seen;
        explicit Caller(std::vector<std::string>* s) : seen(s) {}
        void update(double) override {
            if (FrameLoop::frameCount() != 2) return;
            seen->push_back("update");
            // The callback copies the pointer to the list and so does not depend on the component.
            // It reads the frame number when it runs, so "end 2" proves it ran in the frame that
            // asked for it.
            SimpleRoutine::runEndFrame([s = seen] { s->push_back("end " + std::to_string(FrameLoop::frameCount())); });
        }
    };
    struct Later : Component {
        std::vector<std::string>* seen;
        explicit Later(std::vector<std::string>* s) : seen(s) {}
        void update(double) override {
            if (FrameLoop::frameCount() == 2) seen->push_back("later update");
        }
    };
    Scenes::registerScene("S", [&](GameObject& root) {
        root.addComponent<Caller>(&seen);
        root.addChild("child")->addComponent<Later>(&seen);
    });
    Scenes::loadSingle("S");
    RoutineHost other;
    // The coroutine reaches its captures through this closure object, which therefore needs a name
    // and must live until the routine has ended; a temporary lambda would be gone after the first
    // suspension. The two waits bring it to frame 2, after the updates.
    auto routine = [&]() -> Routine {
        co_await nextFrame();
        co_await nextFrame();
        seen.push_back("routine");
    };
    other.startRoutine(routine());
    // Two frames more than needed are run, so a repeated or late end-of-frame call would add an
    // entry to the list.
    FrameLoop::runFrames(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"update", "later update", "routine", "end 2"}));
}

namespace {

// Reads the picture in binary mode so that its bytes stay as they are. A file that cannot be
// opened gives an empty string, which the size check in SetUp turns into a failure.
std::string fixturePicture() {
    std::ifstream in(std::string(GAME_TEST_DATA_DIR) + "/fixtures/assets/bg/stage_01.png", std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

// Pictures served over loopback HTTP (the game server answers form posts only).
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        picture = fixturePicture();
        // A PNG has its width and height within its first 24 bytes, so a shorter file could not
        // serve for the size checks.
        ASSERT_GT(picture.size(), 24u);
        // The counters are entered before the server thread starts, because the handler looks
        // paths up without inserting them. A path used with hits.at in a test has to be in this
        // list, or at throws.
        for (const char* path : {"banner.png", "default.png", "text", "missing.png", "broken.png", "season.png",
                                 "content.png", "other.png", "s.png", "c.png"})
            hits[path] = 0;
        // The server thread only reads the map (its counters are atomic).
        http.Get("/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // The captured group leaves out the leading slash, so the request "/banner.png" finds
            // the key "banner.png".
            std::string path = req.matches[1];
            if (auto it = hits.find(path); it != hits.end()) it->second++;
            if (path == "missing.png")
                res.status = 404;
            else if (path == "broken.png")
                res.status = 500;
            else if (path == "text")
                res.set_content("not a picture", "text/plain");
            else
                res.set_content(picture, "image/png");
        });
        port = http.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { http.listen_after_bind(); });
        // A stop() issued before the accept loop runs would be lost.
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        SimpleRoutine::init(&host);
        image = std::make_shared<ui::Image>();
        // The image starts switched off so that a test can tell whether a download switched it on.
        image->enabled = false;
    }
    void TearDown() override {
        Http::reset();
        // The server thread sits in listen_after_bind until stop ends it, so joining first would
        // wait forever.
        http.stop();
        thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + "/" + path; }

    // Runs frames until every download has ended.
    bool finishDownloads() {
        // The limit is in real time, not frame time: a reply that does not come makes this return
        // false after about five seconds instead of hanging the run.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (host.runningRoutines() > 0) {
            if (std::chrono::steady_clock::now() > end) return false;
            FrameLoop::step(1.0 / 60.0);
            // Frames here take almost no real time, so the short sleep gives the server thread a
            // chance to answer between them.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // Builds an owned pass together with its table row, which holds the picture address. The id is
    // the key under which the picture is cached.
    static game::PlayerPassSeason season(int id, std::string imgUrl) {
        return {id, std::make_shared<game::PassSeasonModel>(game::PassSeasonModel{std::move(imgUrl)})};
    }
    static game::PlayerPassContents content(int id, std::string imgUrl) {
        return {id, std::make_shared<game::PassContentsModel>(game::PassContentsModel{std::move(imgUrl)})};
    }

    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::map<std::string, std::atomic<int>> hits;
    std::string picture;
    RoutineHost host;
    std::shared_ptr<ui::Image> image;
};

}  // namespace

TEST_F(PictureTest, BannerDownloadShowsTheWholePicture) {
    LogCapture log;
    SimpleRoutine::runDelayCallSetBanner(url("banner.png"), url("default.png"), image);
    EXPECT_TRUE(log.contains("try " + url("banner.png")));
    // The reply is taken over in a frame, and none has run yet, so the image cannot have changed
    // at this point.
    EXPECT_FALSE(image->enabled);
    ASSERT_TRUE(finishDownloads());
    ASSERT_TRUE(image->sprite);
    EXPECT_TRUE(image->enabled);
    EXPECT_EQ(image->sprite->width, 3);
    EXPECT_EQ(image->sprite->height, 2);
    EXPECT_EQ(image->sprite->pivotX, 0.5);
    EXPECT_EQ(image->sprite->pivotY, 0.5);
    // The sprite keeps the file's encoded bytes, not decoded pixels; 3 by 2 is the size of the
    // picture.
    EXPECT_EQ(image->sprite->data, picture);
    EXPECT_EQ(hits.at("banner.png"), 1);
    EXPECT_EQ(hits.at("default.png"), 0);
}

// A successful reply is shown whatever its content type. A body that is not a PNG leaves width and
// height at 0 and still switches the image on.
TEST_F(PictureTest, PictureOtherThanPngKeepsItsBytesWithoutASize) {
    SimpleRoutine::runDelayCallSetBanner(url("text"), "", image);
    ASSERT_TRUE(finishDownloads());
    ASSERT_TRUE(image->sprite);
    EXPECT_TRUE(image->enabled);
    EXPECT_EQ(image->sprite->width, 0);
    EXPECT_EQ(image->sprite->height, 0);
    EXPECT_EQ(image->sprite->data, "not a picture");
}

TEST_F(PictureTest, FailedDownloadChangesNothingAndIsNotCached) {
    // Three kinds of failure: a 404 reply, a 500 reply and a port on which nothing listens.
    const std::vector<std::string> failing = {url("missing.png"), url("broken.png"),
                                              "http://127.0.0.1:" + std::to_string(testing_support::closedPort()) + "/a.png"};
    auto before = std::make_shared<Sprite>();
    for (const auto& address : failing) {
        SCOPED_TRACE(address);
        // Image state is put back for each address, so a change made in one round cannot hide or
        // cause one in the next. Comparing the sprite pointer with this object shows that it was
        // not replaced.
        image->sprite = before;
        image->enabled = false;
        SimpleRoutine::runDelayCallSetBanner(address, "", image);
        game::PassDataSet::SetSeasonImg(season(11, address), "", image);
        game::PassDataSet::SetContentImg(content(12, address), "", image);
        ASSERT_TRUE(finishDownloads());
        EXPECT_EQ(image->sprite, before);
        EXPECT_FALSE(image->enabled);
        EXPECT_TRUE(game::PassDataSet::_seasonsImgDic.empty());
        EXPECT_TRUE(game::PassDataSet::_contentImgDic.empty());
    }
    // The next request for the same pass downloads again.
    game::PassDataSet::SetSeasonImg(season(11, url("missing.png")), "", image);
    ASSERT_TRUE(finishDownloads());
    // Three requests came from the first round of the loop (banner, season and content) and one
    // from the call above. A cached failure would have left the count at 3.
    EXPECT_EQ(hits.at("missing.png"), 4);
}

TEST_F(PictureTest, PassPicturesAreDownloadedOnceAndServedFromTheirCache) {
    // Seasons and contents follow the same rules but have separate setters and caches, so the same
    // steps run over both through this table.
    struct Kind {
        std::string name;
        std::function<void(int, const std::string&, const std::shared_ptr<ui::Image>&)> set;
        std::map<int, std::shared_ptr<Sprite>>* cache;
    };
    const std::vector<Kind> kinds = {
        {"season",
         [](int id, const std::string& u, const std::shared_ptr<ui::Image>& img) {
             game::PassDataSet::SetSeasonImg(season(id, u), "", img);
         },
         &game::PassDataSet::_seasonsImgDic},
        {"content",
         [](int id, const std::string& u, const std::shared_ptr<ui::Image>& img) {
             game::PassDataSet::SetContentImg(content(id, u), "", img);
         },
         &game::PassDataSet::_contentImgDic},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::string path = kind.name + ".png";
        auto first = std::make_shared<ui::Image>();
        first->enabled = false;
        kind.set(7, url(path), first);
        ASSERT_TRUE(finishDownloads());
        ASSERT_TRUE(first->sprite);
        EXPECT_TRUE(first->enabled);
        ASSERT_EQ(kind.cache->size(), 1u);
        // The cache and the image share one sprite object, which is why pointers are compared
        // here.
        EXPECT_EQ(kind.cache->at(7), first->sprite);

        // Same key: shown from the cache at once, whatever the address.
        auto second = std::make_shared<ui::Image>();
        second->enabled = false;
        kind.set(7, url("other.png"), second);
        EXPECT_EQ(host.runningRoutines(), 0);
        EXPECT_EQ(second->sprite, first->sprite);
        EXPECT_TRUE(second->enabled);
        EXPECT_EQ(hits.at(path), 1);
        EXPECT_EQ(hits.at("other.png"), 0);

        // Another key downloads.
        kind.set(8, url(path), second);
        ASSERT_TRUE(finishDownloads());
        EXPECT_EQ(hits.at(path), 2);
        EXPECT_EQ(kind.cache->size(), 2u);
    }
}

TEST_F(PictureTest, CachedPictureStaysWhenTwoDownloadsOverlap) {
    auto cached = std::make_shared<Sprite>();
    // The entries stand for another download of the same pass that ended first. The calls below go
    // straight to SimpleRoutine, since the PassDataSet setters would serve the cached sprite and
    // download nothing.
    game::PassDataSet::_seasonsImgDic[3] = cached;
    game::PassDataSet::_contentImgDic[3] = cached;
    SimpleRoutine::runDelayCallSetPassSeasonImg(season(3, url("s.png")), "", image);
    auto other = std::make_shared<ui::Image>();
    SimpleRoutine::runDelayCallSetPassContentImg(content(3, url("c.png")), "", other);
    ASSERT_TRUE(finishDownloads());
    EXPECT_EQ(game::PassDataSet::_seasonsImgDic.at(3), cached);
    EXPECT_EQ(game::PassDataSet::_contentImgDic.at(3), cached);
    ASSERT_TRUE(image->sprite);
    // The image shows the picture it downloaded itself, while the cache keeps the sprite it had: a
    // late download does not replace an entry.
    EXPECT_NE(image->sprite, cached);
    EXPECT_TRUE(image->enabled);
    EXPECT_NE(other->sprite, cached);
}

TEST_F(PictureTest, ImageGoneBeforeTheReplyIsLeftAlone) {
    std::weak_ptr<ui::Image> watch = image;
    SimpleRoutine::runDelayCallSetPassSeasonImg(season(4, url("s.png")), "", image);
    image.reset();
    // The reset above dropped the test's own reference, so expiry proves that the waiting download
    // does not keep the image alive.
    ASSERT_TRUE(watch.expired());
    ASSERT_TRUE(finishDownloads());
    // The picture is still stored for the pass, so a later image for id 4 can use it without a new
    // download.
    EXPECT_EQ(game::PassDataSet::_seasonsImgDic.count(4), 1u);
}

TEST_F(PictureTest, PassWithoutTableRowRequestsNothing) {
    LogCapture log;
    // Without a row there is no address to ask for. The call ends after logging the pass id,
    // before any request or routine begins, so no frames are needed for the checks.
    SimpleRoutine::runDelayCallSetPassSeasonImg(game::PlayerPassSeason{5, nullptr}, "", image);
    SimpleRoutine::runDelayCallSetPassContentImg(game::PlayerPassContents{6, nullptr}, "", image);
    EXPECT_EQ(Http::inFlight(), 0);
    EXPECT_EQ(host.runningRoutines(), 0);
    EXPECT_TRUE(log.contains("no season row for pass season\t5"));
    EXPECT_TRUE(log.contains("no content row for pass\t6"));
    EXPECT_FALSE(image->enabled);
}
