// The clear-result popup on its real layout: one panel per content, the dungeon's reward icon, the
// tower's bonuses, the dmon dungeon's egg cases, the invention dungeon's slot, labels, and the confirm
// by button, background or back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/ClearResultPopup.h"
#include "inventions/InventionDungeonDataSet.h"
#include "platform/AssetCatalog.h"
#include "platform/LogSink.h"
#include "platform/ui/Layout.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"
#include "support/UiDriver.h"

using namespace game;
using platform::GameObject;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using RType = Reward::Type;
using Type = UI::Type;

namespace {

// Every panel lies below this path and the trailing slash belongs to it, so names are appended
// directly. The title and the confirm button lie outside it and are addressed in full.
const std::string kInner = "PopUP/Frame/Frame_inner/";
// These are object names in the layout and also the values that panels() returns, in this order.
const char* const kPanels[] = {"Dungeon", "Pyramid", "DemonDungeon", "InventionDungeon"};
// icons() sees nothing beyond this list, so a new reward icon has to be added here for the checks
// that only one icon shows to stay complete.
const char* const kIcons[] = {"Icon_crystal", "Icon_feather", "Icon_glove",      "Icon_gotcha",
                              "Icon_nametag", "Icon_slime",   "Icon_yellowstone"};

Reward clearReward(RType type, float count) {
    Reward r;
    r.reward_type = type;
    r.count = count;
    return r;
}

// Opens the popup through UIManager on a real canvas before each test, so a test starts with the
// popup loaded but no result built. The tests then call one of the build methods and read the
// object tree by path.
struct ClearResultPopupTest : testing::Test {
    platform::RoutineHost host;
    std::shared_ptr<GameObject> canvas;
    // Borrowed from UIManager, not deleted here. The confirm test goes on using it after the popup
    // has closed and loaded again.
    ClearResultPopup* popup = nullptr;

    void SetUp() override {
        canvas = testing_support::openManagerCanvas(host);
        ASSERT_TRUE(canvas);
        // Fixes the separator that the grouped numbers "12,345" and "1,200" are expected with.
        Setting::cultureInfo.groupSeparator = ',';
        // The texts have to stand before the load below, because the label test reads the labels
        // without any build call. A text with {0} takes a number: 3 in "{0} tickets" gives "3
        // tickets".
        for (auto [key, text] : std::vector<std::pair<const char*, const char*>>{
                 {"DUNGEON_CLEAR_RESULT_TITLE", "Dungeon cleared"},
                 {"TRAINING_TITLE", "Training"},
                 {"TICKET_COUNT", "{0} tickets"},
                 {"KOREAN_COUNT", "{0} coins"},
                 {"TRAINING_USED_TICKET", "Used"},
                 {"REWARD_DUNGEON_RESOURCE", "Gained"},
                 {"TRAINING_PRE_BONUS", "Before"},
                 {"TRAINING_CURRENT_BONUS", "Now"},
                 {"TRAINING_HONORCOIN", "Honor"},
                 {"REWARD", "Reward"},
                 {"GUILD_RAID_OK", "OK"},
             })
            Locale::codeDict[key] = text;
        UIManager::load(Type::clear_result);
        popup = dynamic_cast<ClearResultPopup*>(UIManager::getUI(Type::clear_result));
        // The cast gives null for a missing UI as well as for one of another class; a fatal
        // failure in SetUp keeps the test body from running with a null popup.
        ASSERT_NE(popup, nullptr);
    }

    GameObject* view() const { return popup->gameObject(); }
    std::string text(const std::string& path) const { return textOf(view(), path); }
    bool shownPart(const std::string& path) const { return isShown(view(), path); }
    // Asks the manager's entry instead of the popup pointer, so an entry without an object counts
    // as closed.
    static bool open() {
        auto* d = UIManager::data(Type::clear_result);
        return d->obj && d->obj->activeInHierarchy();
    }
    // The panels shown, by name.
    std::vector<std::string> panels() const {
        // Collects all shown panels, so comparing with a list of one name also proves that the
        // other three are hidden.
        std::vector<std::string> out;
        for (auto* p : kPanels)
            if (shownPart(kInner + p)) out.push_back(p);
        return out;
    }
    std::vector<std::string> icons() const {
        std::vector<std::string> out;
        for (auto* i : kIcons)
            if (shownPart(kInner + "Dungeon/Text_Resource/Quantity/" + i)) out.push_back(i);
        return out;
    }
};

}  // namespace

// The popup is rebuilt for case after case without closing, so each case also checks that the icon
// of the case before has gone.
TEST_F(ClearResultPopupTest, DungeonClearShowsTicketsAmountAndOnlyTheIconOfItsReward) {
    struct Case {
        RType type;
        std::vector<std::string> icons;
    };
    // Gold has no icon and must leave none from yellow_gem before it. Feather comes a second time
    // to show that an icon hidden by later cases returns.
    const std::vector<Case> cases = {
        {RType::crystal, {"Icon_crystal"}},
        {RType::feather, {"Icon_feather"}},
        {RType::glove, {"Icon_glove"}},
        {RType::random_box, {"Icon_gotcha"}},
        {RType::name_tag, {"Icon_nametag"}},
        {RType::slime, {"Icon_slime"}},
        {RType::yellow_gem, {"Icon_yellowstone"}},
        {RType::gold, {}},
        {RType::feather, {"Icon_feather"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        popup->buildDungeon(clearReward(c.type, 1500), 3, nullptr);
        EXPECT_EQ(text("PopUP/Title/Text"), "Dungeon cleared");
        EXPECT_EQ(panels(), std::vector<std::string>{"Dungeon"});
        EXPECT_EQ(icons(), c.icons);
        EXPECT_EQ(text(kInner + "Dungeon/Text_Ticket/text_quantity"), "3 tickets");
        // The amount is shortened, not grouped: 1500 becomes "1.5K", not "1,500".
        EXPECT_EQ(text(kInner + "Dungeon/Text_Resource/Quantity/Text"), "1.5K");
    }
}

TEST_F(ClearResultPopupTest, PyramidShowsBonusesAsShortTextsWithPercentAndGroupedHonorCoins) {
    // Leaves the Dungeon panel and the crystal icon behind, so that the tower's build has
    // something to hide.
    popup->buildDungeon(clearReward(RType::crystal, 1), 1, nullptr);
    popup->buildPyramid(2, BigDouble(150.0), BigDouble(2500.0), 12345);
    EXPECT_EQ(text("PopUP/Title/Text"), "Training");
    EXPECT_EQ(panels(), std::vector<std::string>{"Pyramid"});
    EXPECT_TRUE(icons().empty());
    EXPECT_EQ(text(kInner + "Pyramid/Text_Ticket/text_quantity"), "2 tickets");
    // Bonuses are shortened first and then get the percent sign: 150 stays "150%", while 2500
    // becomes "2.5K%".
    EXPECT_EQ(text(kInner + "Pyramid/Text_Bonus_previous/text_quantity"), "150%");
    EXPECT_EQ(text(kInner + "Pyramid/Text_Bonus_current/text_quantity"), "2.5K%");
    EXPECT_EQ(text(kInner + "Pyramid/Text_Honor/text_quantity"), "12,345 coins");
}

TEST_F(ClearResultPopupTest, DmonDungeonShowsTheCountOrTheDuplicateFragmentsOrNothingForANewDmon) {
    struct Case {
        const char* name;
        RType type;
        bool newDmon;
        bool withConstants;
        const char* text;
        bool iconShown;
    };
    // Fragments show the reward's own count, 30. A duplicate egg shows the 1200 of the constants
    // instead, grouped as "1,200". A new dmon, or a duplicate without constants to read the number
    // from, shows neither text nor icon.
    const std::vector<Case> cases = {
        {"fragments", RType::dmon_fragment, false, true, "30", true},
        {"new dmon", RType::dmon_egg, true, true, "", false},
        {"duplicate egg", RType::dmon_egg, false, true, "1,200", true},
        {"duplicate egg without constants", RType::dmon_egg, false, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The popup takes this flag and the constants from static data, not from its arguments, so
        // both are set anew before each build.
        DmonDataSet::dungeonClearNewDmon = c.newDmon;
        auto constants = std::make_shared<DmonDungeonConstModel>();
        constants->fragment_count_on_duplicate = 1200;
        DmonDataSet::dmonDungeonConstModel = c.withConstants ? constants : nullptr;
        DmonDungeonModel ddm;
        ddm.reward = clearReward(c.type, 30);
        Dmon dmon;
        dmon.dmon_type = "jupiter";
        popup->buildDemonDungeon(dmon, ddm);
        EXPECT_EQ(text("PopUP/Title/Text"), "Dungeon cleared");
        EXPECT_EQ(panels(), std::vector<std::string>{"DemonDungeon"});
        // The empty text is checked too: "new dmon" follows "fragments", so the "30" of that case
        // must be cleared.
        EXPECT_EQ(text(kInner + "DemonDungeon/Demon/Frame/Grid/Text"), c.text);
        EXPECT_EQ(shownPart(kInner + "DemonDungeon/Demon/Frame/Grid/Icon"), c.iconShown);
    }
}

TEST_F(ClearResultPopupTest, InventionDungeonHidesTheInventionSlotWhenTheClearGaveNone) {
    for (int invention : {0, 12}) {
        SCOPED_TRACE(invention);
        // The build takes no arguments and reads both rewards from the data set, so they are set
        // first. An invention of 0 means none; running 12 after it shows that a hidden slot comes
        // back.
        InventionDungeonDataSet::reward_invention = invention;
        InventionDungeonDataSet::reward_material = 40;
        popup->buildInventionDungeon();
        EXPECT_EQ(text("PopUP/Title/Text"), "Training");
        EXPECT_EQ(panels(), std::vector<std::string>{"InventionDungeon"});
        EXPECT_EQ(shownPart(kInner + "InventionDungeon/Grid/InventionBigSlot"), invention != 0);
        EXPECT_TRUE(shownPart(kInner + "InventionDungeon/Grid/MicroChip"));
        EXPECT_EQ(text(kInner + "InventionDungeon/Grid/MicroChip/Frame/Text"), "40");
    }
}

TEST_F(ClearResultPopupTest, ConfirmButtonBackgroundAndBackKeyRunTheDungeonCallbackOnceAndClose) {
    for (const char* action : {"PopUP/Frame/Btn_Yellow", "dim", "back"}) {
        SCOPED_TRACE(action);
        // The callback refers to these locals, so it may run only within its own round.
        int runs = 0;
        bool openDuring = false;
        // The later rounds find the popup closed by the last press of the round before.
        if (!open()) UIManager::load(Type::clear_result);  // opened by the fixture the first time
        popup->buildDungeon(clearReward(RType::slime, 4), 1, [&] {
            ++runs;
            // Records the state at the moment of the call: the popup must still be open, so the
            // callback runs before the close.
            openDuring = open();
        });
        // The back key goes through UIManager, which has to find the popup itself; the other two
        // are presses on objects of the popup.
        if (std::string(action) == "back")
            UIManager::onPressBackButon();
        else
            ASSERT_TRUE(press(view(), action));
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(openDuring);
        EXPECT_FALSE(open());
        EXPECT_EQ(UIManager::openedOn(UILayer::popup), nullptr);

        // A later result of another content does not run it again.
        UIManager::load(Type::clear_result);
        // The tower's build takes no callback, so a count above 1 after this press would mean that
        // the dungeon's callback was kept.
        popup->buildPyramid(1, BigDouble(1.0), BigDouble(2.0), 3);
        ASSERT_TRUE(press(view(), "PopUP/Frame/Btn_Yellow"));
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(open());
    }
}

TEST_F(ClearResultPopupTest, LabelsComeFromTheTextsAndFollowALanguageChange) {
    struct Label {
        std::string path;
        const char* text;
    };
    const std::vector<Label> labels = {
        {kInner + "Dungeon/Text_Ticket", "Used"},       {kInner + "Dungeon/Text_Resource", "Gained"},
        {kInner + "Pyramid/Text_Ticket", "Used"},       {kInner + "Pyramid/Text_Bonus_previous", "Before"},
        {kInner + "Pyramid/Text_Bonus_current", "Now"}, {kInner + "Pyramid/Text_Honor", "Honor"},
        {kInner + "DemonDungeon/Text", "Reward"},       {kInner + "InventionDungeon/Text", "Reward"},
        {"PopUP/Frame/Btn_Yellow/Text", "OK"},
    };
    // No build call comes first, so the labels of all four panels are filled whichever content is
    // shown later.
    for (const auto& l : labels) EXPECT_EQ(text(l.path), l.text) << l.path;

    // This key feeds two labels, in the Dungeon and the Pyramid panel, and both must change.
    Locale::codeDict["TRAINING_USED_TICKET"] = "Verbraucht";
    Locale::codeDict["GUILD_RAID_OK"] = "Gut";
    // The popup stays open here; its labels are renewed in place, without another load.
    UIManager::reloadLocale();
    EXPECT_EQ(text(kInner + "Dungeon/Text_Ticket"), "Verbraucht");
    EXPECT_EQ(text(kInner + "Pyramid/Text_Ticket"), "Verbraucht");
    EXPECT_EQ(text("PopUP/Frame/Btn_Yellow/Text"), "Gut");
}
