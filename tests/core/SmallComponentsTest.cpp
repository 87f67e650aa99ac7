// The small screen components: the typing text (timing, completion, inactive objects, speed changes,
// whole UTF-8 characters, font), the sleep-mode overlay (set-up once, fading, camera), the clipboard copy
// without colour and size tags, and the developer stopwatches.
#include <gtest/gtest.h>

#include "core/foundation/ClipboardExtension.h"
#include "core/foundation/StopWatchUtil.h"
#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "shell/locale/Locale.h"
#include "shell/ui/RollingText.h"
#include "shell/ui/ScreenSaver.h"
#include "GamePaths.h"

namespace game {
namespace {

using platform::FrameLoop;
using platform::GameObject;

constexpr double kSmallComponentsStep = 1.0 / 60.0;

// A loaded scene, so that the frame loop updates the objects placed in it.
std::shared_ptr<GameObject> sceneRoot() {
    // The scene's builder adds nothing; each test hangs its own objects under the returned root.
    // Objects outside a loaded scene would get no updates from the frame loop.
    platform::Scenes::registerScene("SmallComponents", [](GameObject&) {});
    platform::Scenes::loadSingle("SmallComponents");
    return platform::Scenes::root("SmallComponents");
}

// ---- RollingText

class RollingTextTest : public testing::Test {
  protected:
    void SetUp() override {
        FrameLoop::setFixedStep(kSmallComponentsStep);
        root = sceneRoot();
        object = root->addChild("caption");
        text = object->addComponent<platform::ui::Text>();
        rolling = object->addComponent<RollingText>();
    }

    // Runs frames for the given seconds and notes each change of the shown text with its time.
    void runNoting(double seconds) {
        // Adding 0.5 rounds to the nearest frame. A plain cast could lose one, since 0.15 s
        // divided by 1/60 may come out just below 9 and be cut to 8.
        int frames = static_cast<int>(seconds / kSmallComponentsStep + 0.5);
        for (int i = 0; i < frames; ++i) {
            FrameLoop::step(kSmallComponentsStep);
            if (text->text != last) {
                last = text->text;
                shown.emplace_back(last, FrameLoop::time() - t0);
            }
        }
    }

    void startRolling(const std::string& content, float speed) {
        // The start time is taken before the call, because the first character already appears
        // inside startRolling and counts as time 0.
        t0 = FrameLoop::time();
        rolling->startRolling(content, speed, [this] { finishedAt.push_back(FrameLoop::time() - t0); });
        // The text shown by the call itself is noted here, as runNoting records just the changes
        // that frames make. On an inactive object the text is empty and nothing is noted.
        last = text->text;
        if (!last.empty()) shown.emplace_back(last, 0.0);
    }

    std::shared_ptr<GameObject> root, object;
    platform::ui::Text* text = nullptr;
    RollingText* rolling = nullptr;
    double t0 = 0;
    std::string last;
    std::vector<std::pair<std::string, double>> shown;
    // A list and not a flag, so that a callback made twice would be noticed.
    std::vector<double> finishedAt;
};

TEST_F(RollingTextTest, TypesOneCharacterPerStepAndCallsBackHalfASecondAfterTheLast) {
    startRolling("abc", 0.1f);
    runNoting(1.5);

    ASSERT_EQ(shown.size(), 3u);
    const char* expected[] = {"a", "ab", "abc"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i].first, expected[i]);
        // Characters are due at 0, 0.1 and 0.2 s but can appear only on a frame, hence the
        // tolerance of one step. The extra 1e-9 takes up the rounding of the summed frame time.
        EXPECT_NEAR(shown[i].second, 0.1 * static_cast<double>(i), kSmallComponentsStep + 1e-9)
            << expected[i];
    }
    ASSERT_EQ(finishedAt.size(), 1u);
    EXPECT_NEAR(finishedAt[0] - shown[2].second, 0.5, kSmallComponentsStep + 1e-9);
}

TEST_F(RollingTextTest, TypesWholeCharactersOfUtf8Text) {
    // Each Korean character here is three bytes in UTF-8, so the text has seven bytes but three
    // characters. Typing by bytes would show broken text and give more than three entries.
    startRolling("가a나", 0.05f);
    runNoting(0.5);
    std::vector<std::string> texts;
    for (auto& [t, at] : shown) texts.push_back(t);
    EXPECT_EQ(texts, (std::vector<std::string>{"가", "가a", "가a나"}));
}

TEST_F(RollingTextTest, CompletionShowsTheWholeTextAndNeverCallsBack) {
    startRolling("hello", 0.1f);
    // After 0.15 s the text stands at "he", so completion is called in the middle of the typing.
    runNoting(0.15);
    rolling->completion();
    EXPECT_EQ(text->text, "hello");
    // Left alone, the typing would end at 0.4 s and call back at about 0.9 s. Two more seconds
    // therefore cover the time at which a leftover callback would have come.
    runNoting(2);
    EXPECT_EQ(text->text, "hello");
    EXPECT_TRUE(finishedAt.empty());
}

TEST_F(RollingTextTest, OnAnInactiveObjectTypingWaitsUntilItIsShownThenStartsFromTheBeginning) {
    text->text = "old";
    object->setActive(false);
    startRolling("xy", 0.1f);
    // The flag marks a start that is still waiting for the object to be shown. The old text is
    // cleared at once all the same, so it cannot flash up when the object appears.
    EXPECT_TRUE(rolling->callRolling);
    EXPECT_EQ(text->text, "");
    runNoting(1);
    EXPECT_EQ(text->text, "");

    object->setActive(true);
    // Time is counted again from the moment of showing, since the second spent hidden must not
    // count as typing time.
    t0 = FrameLoop::time();
    runNoting(1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "x");
    EXPECT_EQ(shown[1].first, "xy");
    EXPECT_EQ(finishedAt.size(), 1u);
    EXPECT_FALSE(rolling->callRolling);
}

TEST_F(RollingTextTest, HidingTheObjectStopsTypingWhereItIsAndItDoesNotResume) {
    startRolling("abcd", 0.1f);
    runNoting(0.15);
    ASSERT_EQ(text->text, "ab");
    // Typing that has already begun is dropped when the object is hidden, unlike a start made
    // while it was hidden, which is kept and runs later.
    object->setActive(false);
    runNoting(0.5);
    object->setActive(true);
    // Two seconds are more than the remaining characters and the half-second pause would need, so
    // a resumed typing could not go unseen.
    runNoting(2);
    EXPECT_EQ(text->text, "ab");
    EXPECT_TRUE(finishedAt.empty());
}

TEST_F(RollingTextTest, SetSpeedChangesTheStepsStillToCome) {
    startRolling("abc", 0.1f);
    // At 0.05 s the wait between "a" and "b" is half over, so the new speed arrives while a wait
    // is running. "b" is then due at 0.1 s and "c" at 0.4 s.
    runNoting(0.05);
    rolling->setSpeed(0.3f);
    runNoting(1.5);
    ASSERT_EQ(shown.size(), 3u);
    // The wait begun at "a" keeps its 0.1 seconds; the next one takes 0.3.
    EXPECT_NEAR(shown[1].second, 0.1, kSmallComponentsStep + 1e-9);
    EXPECT_NEAR(shown[2].second - shown[1].second, 0.3, kSmallComponentsStep + 1e-9);
}

TEST_F(RollingTextTest, InitAppliesTheCurrentLanguagesFontOnce) {
    // A fresh object is used because the fixture's own RollingText was added before the font below
    // was handed to Locale.
    auto other = root->addChild("other");
    auto* otherText = other->addComponent<platform::ui::Text>();
    const std::string fontName = Locale::localeFont().at(Locale::getCurLocaleLang());
    Locale::initFont({std::make_shared<platform::Font>(platform::Font{fontName})});
    auto* r = other->addComponent<RollingText>();
    FrameLoop::step(kSmallComponentsStep);
    EXPECT_EQ(r->textUI, otherText);
    EXPECT_EQ(otherText->font.name, fontName);
    // The name is altered by hand so that a second init which applied the font again would show by
    // putting the old name back.
    otherText->font.name = "changed";
    r->init();
    EXPECT_EQ(otherText->font.name, "changed");
}

// ---- ScreenSaver

class ScreenSaverTest : public testing::Test {
  protected:
    void SetUp() override {
        FrameLoop::setFixedStep(kSmallComponentsStep);
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        Locale::codeDict["SLEEP_MODE_DESCRIPTION"] = "Night shift";
        auto root = sceneRoot();
        overlay = root->addChild("protect");
        saver = overlay->addComponent<ScreenSaver>();
        // ScreenSaver looks its parts up by place and name under the overlay, so these child names
        // are part of what is tested. Renaming one here leaves the matching member unset.
        charObject = overlay->addChild("UI-Loading")->addChild("BG")->addChild("Char");
        character = charObject->addComponent<platform::SkeletonAnimation>();
        // Character and overlay start inactive, so that it is visible in the tests that startSaver
        // switches them on.
        charObject->setActive(false);
        auto load = overlay->addChild("load_object");
        group = load->addComponent<platform::ui::CanvasGroup>();
        caption = load->addChild("text_loading")->addComponent<platform::ui::Text>();
        overlay->setActive(false);

        auto cameraObject = root->addChild("GameCamera");
        // A plain component does for the camera, since the tests look at nothing but its enabled
        // flag.
        camera = cameraObject->addComponent<platform::Component>();
        ScreenSaver::gameCamera = [this] { return camera; };
    }

    std::shared_ptr<GameObject> overlay, charObject;
    ScreenSaver* saver = nullptr;
    platform::SkeletonAnimation* character = nullptr;
    platform::ui::CanvasGroup* group = nullptr;
    platform::ui::Text* caption = nullptr;
    platform::Component* camera = nullptr;
};

TEST_F(ScreenSaverTest, InitFindsItsPartsAndSetsTheCaption) {
    saver->initUI();
    EXPECT_EQ(saver->character, character);
    EXPECT_EQ(saver->loadObject, group);
    EXPECT_EQ(saver->loadingText, caption);
    EXPECT_EQ(caption->text, "Night shift");
}

TEST_F(ScreenSaverTest, TheFirstStartSetsTheCharacterUpAndTheOverlayFadesInAndOut) {
    saver->initUI();
    saver->startSaver();

    ASSERT_TRUE(character->skeletonDataAsset);
    EXPECT_EQ(character->skeletonDataAsset->name, "coin_SkeletonData");
    ASSERT_TRUE(character->skeleton());
    EXPECT_EQ(character->skeleton()->skinName(), "default");
    EXPECT_EQ(character->scaleX, 2.5f);
    EXPECT_EQ(character->scaleY, 2.5f);
    auto track = character->animationState()->getCurrent(0);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->animationName(), "attack");
    EXPECT_TRUE(track->loop);
    EXPECT_TRUE(charObject->activeSelf());
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(camera->enabled);
    EXPECT_EQ(group->alpha, 0);

    // Each fade takes about one second of frames.
    auto framesUntilMode = [&](int mode) {
        int frames = 0;
        while (saver->isMode != mode && frames < 200) {
            FrameLoop::step(kSmallComponentsStep);
            ++frames;
            if (frames == 30) {
                EXPECT_NEAR(group->alpha, 0.5, 0.04);
            }
        }
        return frames;
    };
    // Mode 2 is reached when the overlay is fully opaque and mode 1 when it is transparent again,
    // so the two waits cover one whole fade in and out.
    EXPECT_NEAR(framesUntilMode(2), 60, 2);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_NEAR(framesUntilMode(1), 60, 2);
    EXPECT_EQ(group->alpha, 0);

    saver->endSaver();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(saver->isStartFade);
    EXPECT_TRUE(camera->enabled);
}

TEST_F(ScreenSaverTest, ASecondStartKeepsTheCharacterAndRestartsTheFadeFromTransparent) {
    // No initUI call comes first: startSaver finds the parts by itself when they have not been set
    // up.
    saver->startSaver();
    // The scale serves as a mark. Setting the character up again would put 2.5 back, so a 1 after
    // the second start proves the set-up ran once.
    character->scaleX = 1;
    // Forty frames leave the fade about two thirds of the way up, so the zero after the second
    // start cannot be a value that was never changed.
    FrameLoop::runFrames(40);
    saver->endSaver();

    saver->startSaver();
    EXPECT_EQ(character->scaleX, 1);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(saver->isMode, 1);
    EXPECT_TRUE(saver->isStartFade);
}

TEST_F(ScreenSaverTest, WithoutPartsOrCameraTheOverlayStillTurnsOnAndOff) {
    ScreenSaver::gameCamera = nullptr;
    auto bare = platform::Scenes::root("SmallComponents")->addChild("bare");
    auto* lonely = bare->addComponent<ScreenSaver>();
    platform::LogCapture log;
    // Neither the children nor the camera hook exist here. The missing part is logged, and the
    // set-up still counts as done, so isSetting is true.
    lonely->startSaver();
    FrameLoop::runFrames(5);
    EXPECT_TRUE(bare->activeSelf());
    EXPECT_TRUE(lonely->isSetting);
    EXPECT_TRUE(log.contains("load_object"));
    lonely->endSaver();
    EXPECT_FALSE(bare->activeSelf());
}

// ---- ClipboardExtension

TEST(ClipboardTest, CopiesWithoutColourAndSizeTagsAndKeepsEveryOtherAngleBracket) {
    // Tag names match in either case, and opening tags need a value after the equals sign, so
    // "<color=>" stays. So do an unclosed tag, other tags such as "<b>" and the near miss
    // "</colour>". In "<<color=red>" just the inner tag goes, which leaves the first bracket.
    const std::pair<const char*, const char*> cases[] = {
        {"Get <color=#ff0000>gold</color> now", "Get gold now"},
        {"<size=40>big</size> and <color=\"red\">red</color>", "big and red"},
        {"<COLOR=red>x</Color>", "x"},
        {"<color=#ffd200><size=30>쿠폰</size></color> 코드", "쿠폰 코드"},
        {"a < b", "a < b"},
        {"3 <4 and 5> 2", "3 <4 and 5> 2"},
        {"<b>bold</b>", "<b>bold</b>"},
        {"open <color=red", "open <color=red"},
        {"<<color=red>x</color>", "<x"},
        {"<color=>x</colour>", "<color=>x</colour>"},
        {"", ""},
    };
    for (auto [input, expected] : cases) {
        ClipboardExtension::CopyToClipboard(input);
        EXPECT_EQ(platform::Device::clipboard(), expected) << input;
    }
}

// ---- StopWatchUtil

TEST(StopWatchTest, AnUnknownNameLogsTheErrorAndGivesNone) {
    platform::LogCapture log;
    EXPECT_EQ(StopWatchUtil::getStopWatch("load"), nullptr);
    EXPECT_TRUE(log.contains("load stop watch doesn't exist"));
}

TEST(StopWatchTest, ANameMadeAgainTakesTheOldOnesPlaceAndCheckPointsRestart) {
    // The first watch is still held here after its name is taken over, so the comparison below is
    // between two living objects.
    auto first = StopWatchUtil::create("title_to_game");
    auto second = StopWatchUtil::create("title_to_game");
    EXPECT_EQ(StopWatchUtil::getStopWatch("title_to_game"), second);
    EXPECT_NE(first, second);

    second->startWatch();
    second->checkStart("touch_to_start");
    second->checkEnd("touch_to_start");
    // Ending a check point that was never started must not create an entry; the size of 1 below
    // depends on it.
    second->checkEnd("never_started");
    second->endWatch();
    EXPECT_EQ(second->watch_name, "title_to_game");
    // Two readings taken so close together may be equal, hence not a strict comparison.
    EXPECT_GE(second->end_time, second->start_time);
    ASSERT_EQ(second->check_time_dict.size(), 1u);
    const auto& check = second->check_time_dict.at("touch_to_start");
    EXPECT_EQ(check.key, "touch_to_start");
    EXPECT_GE(check.end_time, check.start_time);
    EXPECT_GT(check.end_time, 0);

    // Starting a check point again clears its end time, so an end of 0 means that it is still
    // running.
    second->checkStart("touch_to_start");
    EXPECT_EQ(second->check_time_dict.at("touch_to_start").end_time, 0);
}

}  // namespace
}  // namespace game
