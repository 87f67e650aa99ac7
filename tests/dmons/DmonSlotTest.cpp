// The dmon pictures and cards: the idle frames by record, type and floor, and the card's background,
// group icon, stars or lock, fragments, phase name and tap.
#include "dmons/DmonSlot.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "dmons/DmonDataSet.h"
#include "dmons/DmonIdle.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Engine.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;

// Builds a record by hand without putting it in DmonDataSet, so each case fixes its own phase and
// fragment count. It becomes one the data set can find by name only when a test passes it to
// setDmon, as the idle test does for Gale.
std::shared_ptr<Dmon> slotDmon(const std::string& type, int phase, int fragment = 0) {
    auto d = std::make_shared<Dmon>(type);
    d->phase = phase;
    d->fragment = fragment;
    return d;
}

class DmonSlotTest : public testing_support::ScreenTest {
  protected:
    // The screens must open before the prefab is instantiated, because the card hangs under their
    // canvas. ASSERT_NO_FATAL_FAILURE is needed since a fatal failure inside openScreens() ends
    // only that call, and the rest of SetUp would go on without screens.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        const std::string dir = server.server().dataDir();
        const auto tables = server::readFile(dir + "/model/tables/dmon.json");
        const auto guardians = server::readFile(dir + "/model/tables/guardian.json");
        ASSERT_TRUE(tables && guardians);
        ASSERT_TRUE(DmonDataSet::initModel(json::parse(*tables)));
        ASSERT_TRUE(GuardianDataSet::initModel(json::parse(*guardians)));
        auto layout = PrefabManager::getInstancePrefab("dmon_slot");
        ASSERT_TRUE(layout);
        obj = layout->instantiate(canvas.get());
        // slot is a plain pointer obtained from obj and is not freed here, so it may be used only
        // until TearDown lets obj go.
        slot = obj->addComponent<DmonSlot>();
    }
    void TearDown() override { obj.reset(); }
    bool shown(const char* path) const { return testing_support::isShown(obj.get(), path); }
    // The two frames an idle picture shows in turn.
    static std::string frames(DmonIdle& idle) {
        // Steps the picture by exactly one FRAME_TIME between the two reads and leaves it on the
        // second frame. The next case still expects Idle_1 first, so setInfo has to restart the
        // sequence: after Mars at phase 4 ends on MarsDemon-Idle_2, phase 5 begins on
        // MarsADemon-Idle_1.
        const std::string first = idle.spriteName();
        idle.update(DmonIdle::FRAME_TIME);
        return first + " " + idle.spriteName();
    }

    std::shared_ptr<platform::GameObject> obj;
    DmonSlot* slot = nullptr;
};

TEST_F(DmonSlotTest, TheIdlePictureTakesItsFramesFromTheRecordTheTypeOrTheFloor) {
    auto node = platform::GameObject::create("idle");
    auto* idle = node->addComponent<DmonIdle>();
    struct RecordCase {
        const char* type;
        int phase;
        const char* frames;
    };
    // Phases 4 and 5 of Mars stand on either side of the change from the plain name to the one
    // with an A. The type text goes into the name as it is, so abc at phase 6 gives abcADemon,
    // while None has its own picture and takes no A even at phase 6.
    for (const RecordCase c : {RecordCase{"None", 6, "DemonNodata-Idle_1 DemonNodata-Idle_2"},
                               RecordCase{"Mars", 4, "MarsDemon-Idle_1 MarsDemon-Idle_2"},
                               RecordCase{"Mars", 5, "MarsADemon-Idle_1 MarsADemon-Idle_2"},
                               RecordCase{"abc", 6, "abcADemon-Idle_1 abcADemon-Idle_2"}}) {
        // The record is a temporary that is gone after this statement, so setInfo must take what
        // it needs during the call; the frame names are read only afterwards.
        idle->setInfo(*slotDmon(c.type, c.phase));
        EXPECT_EQ(frames(*idle), c.frames);
        EXPECT_TRUE(node->activeSelf());
    }
    struct FloorCase {
        int difficulty;
        const char* type;
        const char* frames;
    };
    // A floor carries no phase, so its difficulty decides: 1 and 2 give the plain frames and 3 the
    // ones with an A. None again keeps its single picture at difficulty 3.
    for (const FloorCase c : {FloorCase{1, "Gale", "GaleDemon-Idle_1 GaleDemon-Idle_2"},
                              FloorCase{2, "Gale", "GaleDemon-Idle_1 GaleDemon-Idle_2"},
                              FloorCase{3, "Gale", "GaleADemon-Idle_1 GaleADemon-Idle_2"},
                              FloorCase{3, "None", "DemonNodata-Idle_1 DemonNodata-Idle_2"}}) {
        DmonDungeonModel floor;
        floor.difficulty = c.difficulty;
        floor.dmon_type = c.type;
        idle->setInfo(floor);
        EXPECT_EQ(frames(*idle), c.frames);
    }
    // Given only a name, the picture looks up the held record, and phase 6 yields the A frames.
    // Onyx is not put in the data set, which covers the way out for a missing record.
    DmonDataSet::setDmon(slotDmon("Gale", 6));
    idle->setInfo(std::string("Gale"));
    EXPECT_EQ(frames(*idle), "GaleADemon-Idle_1 GaleADemon-Idle_2");
    idle->setInfo(std::string("Onyx"));
    EXPECT_EQ(frames(*idle), "OnyxDemon-Idle_1 OnyxDemon-Idle_2") << "not held: its phase-0 frames";
}

TEST_F(DmonSlotTest, TheCardShowsBackgroundGroupAndStarOrLockByPhase) {
    struct Case {
        const char* type;
        int phase;
        const char* background;
        const char* group;
        const char* mark;  // the one star or the lock
    };
    // Sasquatch at phase 4 and Fatality at 5 mark the step from frame1 to frame2. Phase 0 is the
    // one case with a lock in place of a star; from phase 4 on, the star's number is the phase
    // itself.
    const Case cases[] = {
        {"Mars", 0, "Portrait/bg/frame1", "Portrait/GroupIcon/cheat", "Portrait/Lock"},
        {"Sasquatch", 4, "Portrait/bg/frame1", "Portrait/GroupIcon/patch", "Star/icon_grade_4"},
        {"Fatality", 5, "Portrait/bg/frame2", "Portrait/GroupIcon/publi", "Star/icon_grade_5"},
        {"Gale", 6, "Portrait/bg/frame2", "Portrait/GroupIcon/publi", "Star/icon_grade_6"},
    };
    // Lists the nodes that must be off as well as those that must be on. One card is rebuilt for
    // each case, so a node left over from the previous build is caught: the lock of Mars at phase
    // 0 has to be gone when Sasquatch is drawn.
    const std::string all[] = {"Portrait/bg/frame1", "Portrait/bg/frame2", "Portrait/GroupIcon/patch",
                               "Portrait/GroupIcon/publi", "Portrait/GroupIcon/cheat", "Portrait/Lock",
                               "Star/icon_grade_1", "Star/icon_grade_2", "Star/icon_grade_3", "Star/icon_grade_4",
                               "Star/icon_grade_5", "Star/icon_grade_6", "Star/icon_grade_7"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.phase));
        // All three flags are off, which is why the fragment count and the phase name are expected
        // hidden below.
        slot->build(DmonSlot::makeParam(slotDmon(c.type, c.phase), false, false, false));
        for (const std::string& path : all) {
            // path is a std::string, so these comparisons are by content and not by pointer.
            const bool expected = path == c.background || path == c.group || path == c.mark;
            EXPECT_EQ(shown(path.c_str()), expected) << path;
        }
        EXPECT_TRUE(shown("Portrait/bg/DemonIdle"));
        EXPECT_FALSE(shown("Portrait/text_genome"));
        EXPECT_FALSE(shown("Text"));
    }
    // A dmon without a catalogue row has no group icon.
    slot->build(DmonSlot::makeParam(slotDmon("Nobody", 2), false, false, false));
    EXPECT_FALSE(shown("Portrait/GroupIcon/patch") || shown("Portrait/GroupIcon/publi") ||
                 shown("Portrait/GroupIcon/cheat"));
    // The missing row costs only the group icon; the star still follows the phase.
    EXPECT_TRUE(shown("Star/icon_grade_2"));
}

TEST_F(DmonSlotTest, FragmentsAndPhaseNameShowWhenAskedAndATapOpensTheInformationOnlyWhenAsked) {
    // The key ends in the phase, so a record at phase 3 shows this text. The entry is set before
    // build(), which fills the label.
    Locale::codeDict["DMON_GRADE_3"] = "Grown";
    slot->build(DmonSlot::makeParam(slotDmon("Thorn", 3, 12345), true, false, true));
    EXPECT_TRUE(shown("Portrait/text_genome"));
    EXPECT_EQ(testing_support::textOf(obj.get(), "Portrait/text_genome"), "12,345");
    EXPECT_TRUE(shown("Text"));
    EXPECT_EQ(testing_support::textOf(obj.get(), "Text"), "Grown");
    // The press itself must succeed with the tap flag off. That way the missing information screen
    // below comes from the flag and not from a button that was not found.
    ASSERT_TRUE(testing_support::press(obj.get(), "Portrait/ButtonArea"));
    // Runs a frame before looking, so that a screen opened one frame after the tap would still be
    // noticed.
    platform::FrameLoop::runFrames(1);
    EXPECT_FALSE(testing_support::screenShown(UI::Type::dmon_info));

    // Held in a local so that the record outlives the tap that opens its information.
    const auto farmDmon = slotDmon("Thorn", 3, 45);
    // Rebuilds the same card with the flags the other way round, so the two texts shown by the
    // first build have to be hidden again. The second flag alone lets the tap through.
    slot->build(DmonSlot::makeParam(farmDmon, false, true, false));
    EXPECT_FALSE(shown("Portrait/text_genome"));
    EXPECT_FALSE(shown("Text"));
    ASSERT_TRUE(testing_support::press(obj.get(), "Portrait/ButtonArea"));
    platform::FrameLoop::runFrames(1);
    EXPECT_TRUE(testing_support::screenShown(UI::Type::dmon_info));
}

}  // namespace
}  // namespace game
