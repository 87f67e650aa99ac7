// Toasts: three slots used in turn, older toasts rising in frame steps above the newest, line breaking,
// the slot animation's end, reward sequences, the title's still area and the urgent-notice ticker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net/CommUi.h"
#include "platform/AssetCatalog.h"
#include "platform/LogSink.h"
#include "platform/ui/Layout.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/UIManager.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

using namespace game;
using platform::FrameLoop;
using platform::GameObject;
using testing_support::isShown;

namespace {

// One line of the slot layout is 70 high; each further line adds 40. A narrow character of its 26-unit
// font is 13 wide, so 38 of them pass the 490-unit line.
constexpr float kOneLine = 70, kLine = 40;

std::string linesOf(int n) {
    // 37 characters stay on one line; n - 1 full lines of 38 and a short last one.
    return std::string(static_cast<size_t>(38 * (n - 1) + 5), 'x');
}

struct FakeReward {
    std::string name;
    std::string getMsg(bool isBeforePick) const { return name + (isBeforePick ? " ticket" : ""); }
};

struct ToastTest : testing::Test {
    platform::RoutineHost host;
    GameObject* canvas = nullptr;
    ToastManager* mgr = nullptr;

    void SetUp() override {
        FrameLoop::setFixedStep(0.02);
        platform::AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures");
        // A loaded scene, so that the toast area moves its slots each frame.
        platform::Scenes::registerScene("ToastTestUI", [](GameObject& root) {
            platform::ui::Layout::instantiate("ui/test/ui_canvas", &root);
        });
        platform::Scenes::loadSingle("ToastTestUI");
        canvas = platform::Scenes::root("ToastTestUI")->find("UICanvas").get();
        ASSERT_TRUE(canvas);
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        UIManager::init(&host, canvas);
        UIManager::initAllUI(&host);
        mgr = UIManager::toastMgr();
        ASSERT_TRUE(mgr);
        ASSERT_TRUE(mgr->toast[0] && mgr->toast[1] && mgr->toast[2]);
    }

    ToastTestSlot* slot(int i) const { return mgr->toast[i]; }
    float y(int i) const { return slot(i)->localY(); }
    std::vector<std::string> shownLines(int i) const {
        std::vector<std::string> out;
        for (auto* t : slot(i)->realText)
            if (t->gameObject()->activeSelf()) out.push_back(t->text);
        return out;
    }
    bool backgroundShown(int i) const { return isShown(slot(i)->gameObject(), "background"); }
};

TEST_F(ToastTest, AreaHasThreeSlotsAndAHiddenTickerUnderTheToastObject) {
    GameObject* area = canvas->find("toast").get();
    EXPECT_EQ(mgr->gameObject(), area);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slot(i)->gameObject()->parent(), area);
    ASSERT_TRUE(mgr->urgent);
    EXPECT_FALSE(mgr->urgent->gameObject()->activeSelf());
    EXPECT_TRUE(mgr->isInit);
    EXPECT_FALSE(slot(0)->textZ->gameObject()->activeSelf());
}

TEST_F(ToastTest, OlderToastRisesSixPerFrameOneFrameLaterAndSettlesOnItsTarget) {
    UIManager::playToast(linesOf(1));
    FrameLoop::runFrames(1);
    UIManager::playToast(linesOf(2));  // 110 high: the first one's target becomes 115
    EXPECT_EQ(y(1), 0);
    EXPECT_EQ(slot(0)->targetPos, 0);

    FrameLoop::runFrames(1);
    EXPECT_EQ(slot(0)->targetPos, kOneLine + kLine + 5);
    EXPECT_EQ(y(0), 0);  // the target was raised after this frame's move

    std::vector<float> path;
    for (int f = 0; f < 25; ++f) {
        FrameLoop::runFrames(1);
        path.push_back(y(0));
    }
    for (int k = 0; k < 18; ++k) EXPECT_FLOAT_EQ(path[k], 6.0f * (k + 1)) << "frame " << k;
    EXPECT_FLOAT_EQ(path[18], 115);  // 108 is within 10 of 115: put exactly on it
    EXPECT_FLOAT_EQ(path.back(), 115);
    EXPECT_EQ(y(1), 0);
}

TEST_F(ToastTest, ThreeToastsStackByTheHeightsOfTheNewerOnes) {
    const float h2 = kOneLine + kLine, h3 = kOneLine + 2 * kLine;
    UIManager::playToast(linesOf(1));
    FrameLoop::runFrames(1);
    UIManager::playToast(linesOf(2));
    FrameLoop::runFrames(1);
    UIManager::playToast(linesOf(3));
    FrameLoop::runFrames(80);
    EXPECT_FLOAT_EQ(y(0), h2 + h3 + 10);
    EXPECT_FLOAT_EQ(y(1), h3 + 5);
    EXPECT_FLOAT_EQ(y(2), 0);
    EXPECT_FLOAT_EQ(slot(2)->backHeight(), h3);

    // A fourth reuses the first slot at the base; the other two keep rising.
    UIManager::playToast("fourth");
    EXPECT_EQ(y(0), 0);
    EXPECT_EQ(shownLines(0), std::vector<std::string>{"fourth"});
    FrameLoop::runFrames(80);
    EXPECT_FLOAT_EQ(y(0), 0);
    EXPECT_FLOAT_EQ(y(1), h3 + 5 + kOneLine + 5);
    EXPECT_FLOAT_EQ(y(2), kOneLine + 5);
    EXPECT_EQ(mgr->curToastIdx, 1);
}

TEST_F(ToastTest, LongTextBreaksWhereALineFirstPassesTheWidth) {
    std::string text;
    for (int i = 0; i < 90; ++i) text.push_back(static_cast<char>('a' + i % 26));
    auto lines = slot(0)->breakLines(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], text.substr(0, 38));  // the 38th character took the line to 494
    EXPECT_EQ(lines[1], text.substr(38, 38));
    EXPECT_EQ(lines[2], text.substr(76));

    // Wide characters are 26 each: the 19th passes.
    std::string wide;
    for (int i = 0; i < 20; ++i) wide += "가";
    auto wideLines = slot(0)->breakLines(wide);
    ASSERT_EQ(wideLines.size(), 2u);
    EXPECT_EQ(wideLines[0].size(), 19u * 3);

    UIManager::playToast(text);
    EXPECT_EQ(shownLines(0), lines);
    EXPECT_FLOAT_EQ(slot(0)->backHeight(), kOneLine + 2 * kLine);
    // Both texts of a line carry it.
    EXPECT_EQ(slot(0)->toastText[1]->text, lines[1]);
}

TEST_F(ToastTest, TextOfMoreThanFiveLinesShowsTheFirstFive) {
    UIManager::playToast(linesOf(7));
    EXPECT_EQ(shownLines(0).size(), 5u);
    EXPECT_FLOAT_EQ(slot(0)->backHeight(), kOneLine + 4 * kLine);
}

TEST_F(ToastTest, EmptyTextShowsNothingYetMovesTheOthersAndPassesTheTurn) {
    UIManager::playToast("one");
    FrameLoop::runFrames(200);  // the first toast has played out
    EXPECT_FALSE(backgroundShown(0));

    UIManager::playToast("");
    EXPECT_TRUE(shownLines(1).empty());
    EXPECT_FALSE(backgroundShown(1));
    EXPECT_EQ(slot(1)->toastAnim->currentState(), "");
    EXPECT_EQ(mgr->curToastIdx, 2);
    FrameLoop::runFrames(40);
    EXPECT_FLOAT_EQ(y(0), kOneLine + 5);  // raised by the empty slot's background, as laid out
    EXPECT_FLOAT_EQ(y(1), 0);
}

TEST_F(ToastTest, ToastPlaysItsAnimationAndEndsAfterTwoSecondsOfFrameTime) {
    UIManager::playToast("hello");
    EXPECT_EQ(slot(0)->toastAnim->currentState(), ToastSlotAnimator::kShowState);
    EXPECT_TRUE(backgroundShown(0));
    FrameLoop::runFrames(20);  // 0.4 s: faded in
    auto* group = slot(0)->trBack->gameObject()->getComponent<platform::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    FrameLoop::runFrames(70);  // 1.8 s: fading out
    EXPECT_TRUE(backgroundShown(0));
    EXPECT_LT(group->alpha, 1);
    FrameLoop::runFrames(15);  // 2.1 s
    EXPECT_FALSE(backgroundShown(0));
    EXPECT_EQ(slot(0)->toastAnim->currentState(), "");

    // Frame time: at double speed the same toast is gone after a little over one second.
    FrameLoop::setTimeScale(2);
    UIManager::playToast("fast");
    FrameLoop::runFrames(53);
    EXPECT_FALSE(backgroundShown(1));
    FrameLoop::setTimeScale(1);
}

TEST_F(ToastTest, RewardsShowOneToastEach015SecondsApart) {
    Locale::codeDict["OBTAINED_BY_POST"] = "{0} was sent to your mailbox.";
    FrameLoop::setFixedStep(0.01);
    std::vector<FakeReward> rewards = {{"Gold"}, {"Gem"}, {"Key"}, {"Egg"}};
    UIManager::playMultiRewardToast(rewards, true);
    auto shownCount = [&] {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += !shownLines(i).empty();
        return n;
    };
    EXPECT_EQ(shownCount(), 0);
    FrameLoop::runFrames(10);  // 0.10 s
    EXPECT_EQ(shownCount(), 0);
    FrameLoop::runFrames(10);  // 0.20 s
    EXPECT_EQ(shownLines(0), std::vector<std::string>{"Gold ticket was sent to your mailbox."});
    FrameLoop::runFrames(30);  // 0.50 s
    EXPECT_EQ(shownLines(2), std::vector<std::string>{"Key ticket was sent to your mailbox."});
    EXPECT_EQ(mgr->curToastIdx, 0);
    FrameLoop::runFrames(15);  // 0.65 s: the fourth reuses the first slot
    EXPECT_EQ(shownLines(0), std::vector<std::string>{"Egg ticket was sent to your mailbox."});

    // Pointers to rewards serve as well.
    FakeReward one{"Coin"};
    std::vector<const FakeReward*> byPointer = {&one};
    UIManager::playMultiRewardToast(byPointer, false);
    FrameLoop::runFrames(20);
    EXPECT_EQ(shownLines(1), std::vector<std::string>{"Coin was sent to your mailbox."});
}

TEST_F(ToastTest, RequestLayerToastsReachTheToastArea) {
    CommUi::toast("Try again later");
    EXPECT_EQ(shownLines(0), std::vector<std::string>{"Try again later"});
    Locale::codeDict["ADV_FAILED"] = "No ad";
    UIManager::advFailedMsg();
    EXPECT_EQ(shownLines(1), std::vector<std::string>{"No ad"});
}

TEST_F(ToastTest, UrgentTickerShowsScrollsAndHides) {
    UIManager::setUrgent(true, "Maintenance at 10:00");
    GameObject* ticker = mgr->urgent->gameObject();
    EXPECT_TRUE(ticker->activeSelf());
    EXPECT_EQ(testing_support::textOf(ticker, "Frame/Grid/text"), "Maintenance at 10:00");
    FrameLoop::runFrames(2);
    const float start = mgr->urgent->curNoticePos;
    FrameLoop::runFrames(3);
    EXPECT_FLOAT_EQ(mgr->urgent->curNoticePos, start + 3 * UrgentMessage::kStep);
    UIManager::setUrgent(false, "");
    EXPECT_FALSE(ticker->activeSelf());
    EXPECT_FALSE(mgr->urgent->isUrgentOn);
}

TEST(ToastAreaTest, ToastsBeforeTheAreaExistsAreDropped) {
    UIManager::playToast("early");
    UIManager::setUrgent(true, "early");
    EXPECT_EQ(UIManager::toastMgr(), nullptr);
}

TEST(ToastAreaTest, TitleAreaShowsEveryToastAtTheBaseAndHasNoTicker) {
    FrameLoop::setFixedStep(0.02);
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
    platform::Scenes::registerScene("ToastTestTitle", [](GameObject& root) {
        auto area = root.addChild("toast");
        auto* m = area->addComponent<ToastManager>();
        for (int i = 0; i < 3; ++i)
            m->toastSlotTitle[i] = PrefabManager::getInstancePrefab("toast_message_other")->instantiate(area.get()).get();
    });
    platform::LogCapture log;
    platform::Scenes::loadSingle("ToastTestTitle");
    auto* m = testing_support::nodeOf(platform::Scenes::root("ToastTestTitle"), "toast")
                  .getComponent<ToastManager>();
    m->initTitle();
    EXPECT_TRUE(log.contains("initTitle toas"));
    EXPECT_FALSE(m->isInit);

    m->playToast("first");
    FrameLoop::runFrames(2);
    m->playToast("second");
    FrameLoop::runFrames(40);
    EXPECT_EQ(m->toast[0]->localY(), 0);
    EXPECT_EQ(m->toast[1]->localY(), 0);
    EXPECT_TRUE(isShown(m->toast[0]->gameObject(), "background"));
    EXPECT_TRUE(isShown(m->toast[1]->gameObject(), "background"));
    m->setUrgentToast(true, "none here");
    EXPECT_EQ(m->urgent, nullptr);
}

}  // namespace
