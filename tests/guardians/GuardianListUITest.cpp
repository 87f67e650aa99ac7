// The guardian portrait tile and the guardian picker on their real layouts with the local server's
// sample guardians: the tile's builders, covers and tap, every list type of the picker with its order,
// tile and tap, the pools, and the promotion screen's ingredient pickers.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "arena/ArenaDataSet.h"
#include "arena/RankingDataSet.h"
#include "arena/TowerDataSet.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DungeonDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianListUI.h"
#include "GuardianScreensSupport.h"
#include "guardians/ui/GuardianPromoteUI.h"
#include "guardians/widgets/GuardianIngredientSlot.h"
#include "guardians/widgets/GuardianPortraitSlot.h"
#include "guardians/widgets/SettingCatalogueSlot.h"
#include "guardians/widgets/GuardianTeamSlot.h"
#include "inventions/InventionDungeonDataSet.h"
#include "island/PirateDataSet.h"
#include "player/PlayerDataSet.h"
#include "raid/GuildbossDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Type = UI::Type;
using LT = GuardianListUI::GuardianListType;
using GuardianList = GuardianListUI::GuardianList;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// The two colours expected around a soul stone count: red while the guardian holds fewer than
// needed, white from the moment the need is met, so 3 of 5 is red and 5 of 5 is white.
const std::string kRed = "#F35967", kWhite = "#FFFFFF";
// Builds the expected rich text for a held and needed amount. std::to_string puts in no thousands
// separator, so an expectation from 1,000 upwards has to be written out by hand, as the 1,500 case
// further down does.
std::string count(const std::string& colour, int held, int need) {
    return "<color='" + colour + "'>" + std::to_string(held) + "</color> / " + std::to_string(need);
}

// Shared by the tile tests and the picker tests. A test opens the picker through openPicker(),
// reads it back through tiles() and its helpers, and finds what the callback received in picked.
class GuardianListTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        // A fatal failure inside a called function only leaves that function, so the macro is
        // needed to stop the set-up when the screens did not open.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // Mars at rank 1: Warden and Fatality fixed, two chosen ingredients of 5 soul stones each.
        guardian_screens::loadSample([](json& set) {
            for (auto& r : set["guardian_model_set"]["promotion_model_list"])
                if (r["guardian_type"] == "Mars" && r["rank"] == 1) {
                    r["ingredient_one"] = "Warden";
                    r["ingredient_two"] = "Fatality";
                    r["ingredient_two_count"] = 10;
                    // These two needs come back in the promotion test: Zephyr's 8 stones and
                    // Raven's 25 are both shown against 5, and therefore in white.
                    r["ingredient_three_count"] = 5;
                    r["ingredient_four_count"] = 5;
                }
        });
        // Fixed texts keep the expectations independent of the real translations. {0} takes the
        // grade asked for, so the picker for grade 5 is titled "Pick 5".
        Locale::codeDict["SELECTED"] = "Selected";
        Locale::codeDict["PROMOTION_SELECT_ALLY"] = "Pick {0}";
        Locale::codeDict["PROMOTION_GRADE_1"] = "Private";
        Locale::codeDict["PROMOTION_GRADE_2"] = "Corporal";
        ASSERT_TRUE(settle());
    }
    // Hands out the data set's own record, so writing through it changes what the picker lists;
    // fillSources() sets its party flags this way. Tests that only need other numbers on a tile
    // copy the record first.
    static std::shared_ptr<Guardian> g(const std::string& t) { return GuardianDataSet::getGuardian(t); }
    // Keeps the order given. Tests pass guardians in another order than they expect on screen, so
    // that the picker's sorting is tested as well.
    static GuardianList list(const Names& types) {
        GuardianList out;
        for (const auto& t : types) out.push_back(g(t));
        return out;
    }

    // ---- picker
    void openPicker(LT type, int param = 0, std::shared_ptr<GuardianList> unable = nullptr, int need = 0,
                    bool withCb = true) {
        // Left empty when withCb is false, which is how the tests open a picker that has nobody to
        // call back.
        GuardianListUI::SelectCb cb;
        // Appends instead of overwriting, so a callback that ran twice for one tap would show up
        // as two entries.
        if (withCb) cb = [this](const std::string& t) { picked.push_back(t); };
        // Closing an open picker first sends its tiles back to their pools before the next list
        // takes new ones; the pool test counts on this when it switches types.
        if (screenShown(Type::guardian_list)) UIManager::unload(Type::guardian_list, false);
        UIManager::load(Type::guardian_list, GuardianListUI::makeParam("Pick one", type, param, cb, unable, need));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::guardian_list));
    }
    static GuardianListUI* picker() { return screenAs<GuardianListUI>(Type::guardian_list); }
    static platform::GameObject* pickerView() { return screenView(Type::guardian_list); }
    static std::vector<GuardianListSlot*> tiles() {
        std::vector<GuardianListSlot*> out;
        // The scroll list hands out its slots through an interface, hence the cast back to the
        // tile class. The order is that of the list, which shownTypes() relies on.
        for (auto* s : picker()->scrollRect->getISlotList()) out.push_back(dynamic_cast<GuardianListSlot*>(s));
        return out;
    }
    static Names shownTypes() {
        Names out;
        // A tile without a guardian is reported as an empty name, so it breaks the comparison with
        // the expected list instead of crashing the test.
        for (auto* t : tiles()) out.push_back(t->guardianInfo ? t->guardianInfo->guardian_type : "");
        return out;
    }
    static GuardianListSlot* tile(const std::string& type) {
        for (auto* t : tiles())
            if (t->guardianInfo && t->guardianInfo->guardian_type == type) return t;
        // ADD_FAILURE marks the test as failed but lets it run on, so null is returned and tap()
        // checks for it before pressing.
        ADD_FAILURE() << "no tile of " << type;
        return nullptr;
    }
    // True means that the tile exists and its button was pressed, not that anything came of it:
    // the team test gets true while picked stays empty. Check picked to know whether a choice was
    // made.
    static bool tap(const std::string& type) {
        auto* t = tile(type);
        return t && press(t->gameObject(), "ButtonArea");
    }

    // Guardian types the callback received, oldest first. It lasts for the whole test, so a test
    // that loops over several pickers has to clear it between them.
    Names picked;
};

// ---- the tile

class GuardianListSlotTest : public GuardianListTest {
protected:
    // Sets up a single tile outside any list, so its builders can be called one at a time. The
    // base set-up runs first because the tests take their guardians from the sample it loads.
    void SetUp() override {
        GuardianListTest::SetUp();
        // The sprite dictionary is static and may already be there from an earlier test, so the
        // atlas is only initialised when it is missing.
        if (!PrefabManager::spriteDict) PrefabManager::initAtlas();
        // The frames the tests ask for by name: 1 for the empty cell, 4 for Fatality and 5 for
        // Mars. The sprites carry nothing but a name because only the name is compared.
        for (int grade : {1, 4, 5}) {
            auto frame = std::make_shared<platform::Sprite>();
            frame->name = "ui_grade_frame_" + std::to_string(grade);
            (*PrefabManager::spriteDict)[frame->name] = frame;
        }
        for (const char* name : {"mars_SkeletonData", "fatality_SkeletonData"}) {
            std::ifstream in(std::string(GAME_ASSETS_DIR) + "/sd/" + name + ".json");
            std::stringstream text;
            text << in.rdbuf();
            auto data = platform::SkeletonData::fromJson(text.str(), name);
            ASSERT_TRUE(data) << name;
            // Stored under the skeleton's own name in the resource cache, so the tile can build
            // real figures for Mars and Fatality; the tests read the animation time and the skin
            // from them.
            ResourceManager::loadedUnitSpine.put(data->name, data);
        }
        auto layout = PrefabManager::getInstancePrefab("guardian_list_slot");
        ASSERT_TRUE(layout);
        obj = layout->instantiate(canvas.get());
        slot = obj->addComponent<GuardianListSlot>();
        slot->init();
        slot->clear();
    }
    // Lets go of the tile before the fixture itself is destroyed. slot points into obj and must
    // not be used after this.
    void TearDown() override { obj.reset(); }
    bool shown(const char* path) const { return isShown(obj.get(), path); }

    std::shared_ptr<platform::GameObject> obj;
    // Not owned here: the component belongs to obj.
    GuardianListSlot* slot = nullptr;
};

// One tile goes through all cases. A tap must reach the callback only if the tile is neither
// selected nor blocked and a callback is set; a preparation cell without a guardian still calls
// back, with an empty type.
TEST_F(GuardianListSlotTest, TapRunsTheActionOnlyWhenFreeSelectableAndGiven) {
    struct Case {
        const char* name;
        bool withGuardian, selected, blocked, withCb;
        Names expected;
    } cases[] = {
        {"free", true, false, false, true, {"Mars"}},
        {"selected", true, true, false, true, {}},
        {"blocked", true, false, true, true, {}},
        {"no action", true, false, false, false, {}},
        {"empty preparation cell", false, false, false, true, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Names taps;
        // The "no action" case depends on this reset. The callback of the case before it refers to
        // that round's taps, which no longer exists, so clear() has to drop it.
        slot->clear();
        slot->setInfo(c.withGuardian ? g("Mars") : nullptr);
        slot->buildPreparation();
        slot->setSelected(c.selected);
        slot->setBlocked(c.blocked);
        if (c.withCb) slot->setClickCb([&](const std::string& t) { taps.push_back(t); });
        press(obj.get(), "ButtonArea");
        EXPECT_EQ(taps, c.expected);
    }
}

TEST_F(GuardianListSlotTest, PreparationCellWithoutAGuardianShowsGradeOneAndNoFigure) {
    slot->setInfo(nullptr);
    slot->buildPreparation();
    EXPECT_FALSE(shown("Portrait/BGImage/Guardians"));
    ASSERT_TRUE(slot->frameImage->sprite);
    EXPECT_EQ(slot->frameImage->sprite->name, "ui_grade_frame_1");
    // Filled without a clear() in between, so buildPreparation() itself has to bring the figure
    // back and swap the grade 1 frame for the grade 5 one.
    slot->setInfo(g("Mars"));
    slot->buildPreparation();
    EXPECT_TRUE(shown("Portrait/BGImage/Guardians"));
    EXPECT_EQ(slot->frameImage->sprite->name, "ui_grade_frame_5");
    EXPECT_FALSE(shown("GradeImage")) << "a preparation cell shows no stars";
}

TEST_F(GuardianListSlotTest, SoulStoneMarksCountAndColourTheirNumbers) {
    // A reward of zero hides the mark altogether instead of showing a 0; any shown number is
    // grouped, so 1234 reads 1,234.
    slot->buildSoulstoneRewardCount(0);
    EXPECT_FALSE(shown("Portrait/soulstone"));
    slot->buildSoulstoneRewardCount(1234);
    EXPECT_TRUE(shown("Portrait/soulstone"));
    EXPECT_EQ(textOf(obj.get(), "Portrait/soulstone/Text"), "1,234");

    struct Case {
        int held, need;
        std::string text;
    } cases[] = {{3, 5, count(kRed, 3, 5)}, {5, 5, count(kWhite, 5, 5)}, {1500, 5, "<color='#FFFFFF'>1,500</color> / 5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        // A copy, so that changing the soul stones leaves the Goblet of the data set as it was.
        auto rec = std::make_shared<Guardian>(*g("Goblet"));
        rec->soul_stone = c.held;
        slot->clear();
        slot->setInfo(rec);
        // Goes between clear() and the build: the build writes held and needed amounts into one
        // text and picks the colour by comparing them. Equal amounts count as enough.
        slot->setSoulstoneNeed(c.need);
        slot->buildIngredientSlot();
        EXPECT_TRUE(shown("SoulStone_Amount"));
        EXPECT_EQ(textOf(obj.get(), "SoulStone_Amount/Text"), c.text);
    }
}

TEST_F(GuardianListSlotTest, LockCoverKeepsItsIconThroughClearUntilTheIconlessLock) {
    slot->setInfo(g("Wisp"));  // not owned
    // Hides the lock's icon once, so that the checks after clear() show that the icon comes back
    // and is not merely still there from the start.
    slot->buildOnlyLockObj();
    slot->clear();
    EXPECT_FALSE(shown("Portrait/Lock"));
    // Wisp is not owned, so the soul stone build puts the lock over the portrait, this time with
    // its icon, and shows the 8 stones held without a needed amount.
    slot->buildSouldustSlot();
    EXPECT_TRUE(shown("Portrait/Lock"));
    EXPECT_TRUE(shown("Portrait/Lock/icon"));
    EXPECT_EQ(textOf(obj.get(), "Portrait/soulstone/Text"), "8");
    slot->buildOnlyLockObj();
    EXPECT_TRUE(shown("Portrait/Lock"));
    EXPECT_FALSE(shown("Portrait/Lock/icon"));
}

// Tab 1 is the deck tab and offers Remove, the other tabs offer Add. The lock needs both the deck
// tab and a ban on the guardian's own group: Mars with ban 3 is locked on tab 1 but not on tab 0.
TEST_F(GuardianListSlotTest, ListBuildShowsPartyButtonsAndTheBannedGroupsLock) {
    struct Case {
        const char* type;
        int curTab, banGroup;
        bool add, remove, lock;
    } cases[] = {
        {"Mars", 1, 3, false, true, true},       // Cheat banned on the deck tab
        {"Mars", 1, 1, false, true, false},      // Patch banned: Mars is Cheat
        {"Warden", 1, 1, false, true, true},     // Patch
        {"Fatality", 1, 2, false, true, true},   // Publi
        {"Mars", 0, 3, true, false, false},      // off the deck tab nothing is locked
        {"Mars", 2, 0, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " tab " + std::to_string(c.curTab) + " ban " + std::to_string(c.banGroup));
        Names taps;
        // There is no clear() between the rounds, so build() has to undo the previous case by
        // itself: the lock of the first case must be gone in the second, and the new callback must
        // replace the old one.
        slot->build(GuardianListSlot::makeParam(g(c.type), true, true, c.curTab,
                                                [&](const std::string& t) { taps.push_back(t); }, c.banGroup));
        EXPECT_TRUE(shown("Portrait/PartyJoin"));
        EXPECT_EQ(shown("Portrait/PartyJoin/Btn_Add"), c.add);
        EXPECT_EQ(shown("Portrait/PartyJoin/Btn_Remove"), c.remove);
        EXPECT_EQ(shown("Portrait/Lock"), c.lock);
        if (c.lock) {
            EXPECT_FALSE(shown("Portrait/Lock/icon"));
        }
        EXPECT_EQ(textOf(obj.get(), "Text_Promote"), "Private");
        press(obj.get(), "ButtonArea");
        EXPECT_EQ(taps, Names{c.type}) << "the lock does not stop the tap";
    }
}

TEST_F(GuardianListSlotTest, ListBuildRebuildsTheFigureOnlyForANewGuardian) {
    // The seconds the figure's idle has played: a rebuilt figure starts again from 0.
    auto playedAfter = [&](const char* type) {
        slot->build(GuardianListSlot::makeParam(g(type), true, false, 0, nullptr, 0));
        auto* state = slot->guardianSd->animationState();
        // -1 matches none of the expected times, so a figure without a running animation fails the
        // comparison instead of being read through null.
        if (!state || !state->getCurrent(0)) return -1.0;
        const double played = state->getCurrent(0)->trackTime;
        // Advances the animation only after reading it, so the quarter second shows up in the next
        // call: 0.25 if the figure was kept, 0 if it was built anew. 0.25 is exact in binary,
        // which allows the plain equality checks.
        state->update(0.25);
        return played;
    };
    EXPECT_EQ(playedAfter("Mars"), 0.0);
    EXPECT_EQ(playedAfter("Mars"), 0.25) << "the same guardian keeps its running figure";
    EXPECT_EQ(slot->prevGuardianType, "Mars");
    EXPECT_EQ(playedAfter("Fatality"), 0.0);
    EXPECT_EQ(slot->prevGuardianType, "Fatality");
    // Model grade, not the guardian's own, without promotedFrame.
    EXPECT_EQ(slot->frameImage->sprite->name, "ui_grade_frame_4");
}

// The stand-alone portrait on the tile's layout with its button moved over the portrait.
TEST_F(GuardianListSlotTest, PortraitShowsPlainNumbersThePromotionFigureAndTapsThroughItsButton) {
    auto layout = PrefabManager::getInstancePrefab("guardian_list_slot");
    auto portraitObj = layout->instantiate(canvas.get());
    auto area = portraitObj->find("ButtonArea");
    ASSERT_TRUE(area);
    auto portraitNode = portraitObj->find("Portrait");
    ASSERT_TRUE(portraitNode);
    // Has to happen before init(), which binds thisBtn; the check below makes sure it found this
    // very button.
    portraitNode->attach(area);
    auto* portrait = portraitObj->addComponent<GuardianPortraitSlot>();
    portrait->init();
    ASSERT_EQ(portrait->thisBtn, area->getComponent<platform::ui::Button>());

    auto rec = std::make_shared<Guardian>(*g("Mars"));
    rec->reinforcement = 1234;
    rec->soul_stone = 1500;
    rec->rank = 2;  // grade 5 from rank 2: the first awakened look
    // Both tiles get the same record and the same calls through their common base. The list tile
    // groups its numbers and keeps the normal skin in spite of rank 2, while the portrait shows
    // plain digits and the awakened skin.
    struct Case {
        GuardianTile* tile;
        platform::GameObject* root;
        const char *reinforce, *souls, *skin;
    } cases[] = {
        {slot, obj.get(), "+1,234", "1,500", "normal"},
        {portrait, portraitObj.get(), "+1234", "1500", "awaken_01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        c.tile->clear();
        c.tile->setInfo(rec);
        c.tile->buildCommon(true, true);
        c.tile->buildReinforce();
        c.tile->buildSouldustSlot();
        EXPECT_EQ(textOf(c.root, "Portrait/text_power"), c.reinforce);
        EXPECT_EQ(textOf(c.root, "Portrait/soulstone/Text"), c.souls);
        ASSERT_TRUE(c.tile->guardianSd->skeleton());
        EXPECT_EQ(c.tile->guardianSd->skeleton()->skinName(), c.skin);
    }
    Names taps;
    portrait->setClickCb([&](const std::string& t) { taps.push_back(t); });
    ASSERT_TRUE(press(portraitObj.get(), "Portrait/ButtonArea"));
    // The second press falls on a selected portrait and must be ignored, which leaves exactly one
    // Mars in taps.
    portrait->setSelected(true);
    press(portraitObj.get(), "Portrait/ButtonArea");
    EXPECT_EQ(taps, Names{"Mars"});
    // Released by hand because locals are destroyed in reverse order: taps would go first, while
    // the portrait still held a callback referring to it.
    portraitObj.reset();
}

// ---- the picker

struct TypeCase {
    const char* name;
    LT type;
    // The grade for the material list and the party number for the party and island lists; 0 in
    // the other cases.
    int param;
    Names expected;  // guardian types in list order
    // Compared with the tile's exact runtime class, so a tile of a derived class would not pass
    // for its base.
    const std::type_info* tile;
    bool closes;  // a tap calls back, then closes
};

class GuardianListTypesTest : public GuardianListTest {
protected:
    // Every source filled with other guardians, so each type shows its own.
    void fillSources() {
        // Wherever a party has more than one member, it is stored in another order than the picker
        // must show. Goblet, Nova, Mars here has to come out as Mars, Nova, Goblet.
        DungeonDataSet::partyGuardianTypeList = {"Goblet", "Nova", "Mars"};
        TowerDataSet::partyGuardianTypeList = {"Thorn", "Raven"};
        ArenaDataSet::partyGuardianTypeList = {"Quill", "Warden"};
        DmonDataSet::partyGuardianTypeList = {"Gale", "Onyx"};
        // The island parties hold guardian records where the other parties here hold type names,
        // hence list().
        PirateDataSet::firstPartyList = list({"Pebble", "Vale"});
        PirateDataSet::secondPartyList = list({"Ember", "Frost"});
        InventionDungeonDataSet::partyGuardianTypeList = {"Sasquatch"};
        DispatchDataSet::partyGList = {"Frost", "Fatality"};
        GuildbossDataSet::partyTypeList = {"Gale", "Warden", "Thorn"};
        // The sample's own raid and war parties give way to these.
        for (const auto& held : GuardianDataSet::getAllGuardian())
            held->guildboss_party = held->guildboss_party_2 = held->war_party = false;
        for (const char* t : {"Thorn", "Nova"}) g(t)->guildboss_party = true;
        for (const char* t : {"Quill", "Vale"}) g(t)->guildboss_party_2 = true;
        for (const char* t : {"Ember", "Onyx"}) g(t)->war_party = true;
        // Added to the flags the sample already sets, so party 2 also lists Sasquatch, Goblet,
        // Thorn and Quill. Wisp must stay out of that list although its flag is set.
        for (const char* t : {"Gale", "Warden", "Wisp"}) g(t)->party_two = true;  // Wisp is not owned
        GuildbossDataSet::playerGuildBoss = std::make_shared<PlayerGuildboss>();
        // Makes the raid picker read guildboss_party_2, so it lists Vale and Quill and not the
        // Thorn and Nova of the first party.
        GuildbossDataSet::playerGuildBoss->current_party = 2;
        // Another player's team, with a Goblet that differs from the player's own in rank and
        // reinforcement. The team test uses the difference to tell which of the two records a tile
        // shows.
        const json reply = {{"ranking_team_response",
                             {{"guardian_list",
                               {{{"guardian_type", "Goblet"}, {"player_id", 9999}, {"rank", 2}, {"reinforcement", 1234}},
                                {{"guardian_type", "Aurora"}, {"player_id", 9999}, {"rank", 1}}}}}}};
        RankingDataSet::setTeamGuardianList(&reply);
    }
};

// Each row compares the complete list, so a guardian leaking in from another source fails the row
// as surely as a missing one.
TEST_F(GuardianListTypesTest, EachTypeListsItsGuardiansInOrderWithItsTileAndTap) {
    fillSources();
    const TypeCase cases[] = {
        {"material grade 4", LT::material, 4, {"Nova", "Fatality", "Raven"}, &typeid(GuardianIngredientSlot), true},
        {"material grade 3, not owned too", LT::material, 3, {"Sasquatch", "Onyx", "Vale", "Lumen", "Coral"},
         &typeid(GuardianIngredientSlot), true},
        {"party 1", LT::party, 1, {"Mars", "Fatality", "Sasquatch"}, &typeid(SettingCatalogueSlot), true},
        {"party 2", LT::party, 2, {"Warden", "Sasquatch", "Gale", "Goblet", "Thorn", "Quill"},
         &typeid(SettingCatalogueSlot), true},
        {"team", LT::team, 0, {"Aurora", "Goblet"}, &typeid(GuardianTeamSlot), false},
        {"dungeon", LT::dungeon_party, 0, {"Mars", "Nova", "Goblet"}, &typeid(BattleDeckSwapSlot), true},
        {"tower", LT::pyramid_party, 0, {"Raven", "Thorn"}, &typeid(BattleDeckSwapSlot), true},
        {"arena", LT::pvp_party, 0, {"Warden", "Quill"}, &typeid(BattleDeckSwapSlot), true},
        {"dmon", LT::dmon_party, 0, {"Onyx", "Gale"}, &typeid(BattleDeckSwapSlot), true},
        {"island 1", LT::creed_party, 1, {"Vale", "Pebble"}, &typeid(BattleDeckSwapSlot), true},
        {"island 2", LT::creed_party, 2, {"Frost", "Ember"}, &typeid(BattleDeckSwapSlot), true},
        {"invention dungeon", LT::invention_dungeon_party, 0, {"Sasquatch"}, &typeid(BattleDeckSwapSlot), true},
        {"dispatch", LT::dispatch_deck, 0, {"Fatality", "Frost"}, &typeid(BattleDeckSwapSlot), true},
        {"raid party 2", LT::raid_party, 0, {"Vale", "Quill"}, &typeid(BattleDeckSwapSlot), true},
        {"guild war", LT::forcefight_party, 0, {"Onyx", "Ember"}, &typeid(BattleDeckSwapSlot), true},
        {"guild raid", LT::guildboss_party, 0, {"Warden", "Gale", "Thorn"}, &typeid(BattleDeckSwapSlot), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // picked outlives the rows, so without this the second row would still hold the first
        // row's choice.
        picked.clear();
        openPicker(c.type, c.param);
        EXPECT_EQ(picker()->listType, c.type);
        EXPECT_EQ(textOf(pickerView(), "PopUp/frame/text_content"), "Pick one");
        EXPECT_EQ(shownTypes(), c.expected);
        // Material tiles are 30 units taller than the others at the same width, so the cell size
        // has to change with the list type.
        const platform::ui::Vec2 cell = c.type == LT::material ? platform::ui::Vec2{122, 185} : platform::ui::Vec2{122, 155};
        for (auto* t : tiles()) {
            EXPECT_TRUE(typeid(*t) == *c.tile) << typeid(*t).name();
            EXPECT_EQ(t->rectTransform()->size().x, cell.x);
            EXPECT_EQ(t->rectTransform()->size().y, cell.y);
        }
        // Taps the last entry, which in the longer lists also proves that tiles beyond the first
        // are wired to their own guardian.
        ASSERT_TRUE(tap(c.expected.back()));
        EXPECT_EQ(picked, Names{c.expected.back()});
        EXPECT_EQ(screenShown(Type::guardian_list), !c.closes);
        UIManager::unload(Type::guardian_list, false);
    }
}

TEST_F(GuardianListTypesTest, RaidPartyFollowsTheCurrentRaidPartyAndListsNothingForAnyOther) {
    fillSources();
    // Party 1 reads the guildboss_party flag, set on Thorn and Nova. The rounds below use the
    // numbers on either side of the valid 1 and 2.
    GuildbossDataSet::playerGuildBoss->current_party = 1;
    openPicker(LT::raid_party);
    EXPECT_EQ(shownTypes(), (Names{"Nova", "Thorn"}));
    for (int party : {0, 3}) {
        GuildbossDataSet::playerGuildBoss->current_party = party;
        openPicker(LT::raid_party);
        EXPECT_TRUE(shownTypes().empty()) << party;
        // The list's own count is checked too, since having no tiles alone would not rule out
        // entries that were never given one.
        EXPECT_EQ(picker()->scrollRect->totalCount(), 0);
    }
    GuildbossDataSet::playerGuildBoss.reset();
    openPicker(LT::raid_party);
    EXPECT_TRUE(shownTypes().empty()) << "no raid record yet";
}

TEST_F(GuardianListTypesTest, TeamTilesShowTheOtherPlayersValuesAndIgnoreTapsWithoutACallback) {
    fillSources();
    openPicker(LT::team, 0, nullptr, 0, false);
    auto* goblet = tile("Goblet");
    ASSERT_NE(goblet, nullptr);
    EXPECT_EQ(textOf(goblet->gameObject(), "Portrait/text_power"), "+1,234");
    EXPECT_EQ(textOf(goblet->gameObject(), "Text_Promote"), "Corporal");
    // The +1,234 above came from the reply. A 0 here shows that the reply was not written into the
    // player's own Goblet of the same type.
    EXPECT_EQ(g("Goblet")->reinforcement, 0) << "the player's own record is untouched";
    EXPECT_TRUE(tap("Goblet"));
    EXPECT_TRUE(picked.empty());
    EXPECT_TRUE(screenShown(Type::guardian_list));

    // A reply without a list empties the team.
    const json none = {{"ranking_team_response", json::object()}};
    RankingDataSet::setTeamGuardianList(&none);
    EXPECT_TRUE(RankingDataSet::teamGuardianList.empty());
}

TEST_F(GuardianListTypesTest, DispatchWithAGivenListShowsExactlyThoseAndTapsDoNothing) {
    fillSources();
    // For this type the list argument does not mark tiles as unable; it replaces the stored
    // dispatch party of Frost and Fatality. It is still sorted, and it makes the picker view-only
    // although a callback is given.
    openPicker(LT::dispatch_deck, 0, std::make_shared<GuardianList>(list({"Goblet", "Warden"})));
    EXPECT_EQ(shownTypes(), (Names{"Warden", "Goblet"}));
    EXPECT_TRUE(tap("Warden"));
    EXPECT_TRUE(picked.empty());
    EXPECT_TRUE(screenShown(Type::guardian_list));
}

TEST_F(GuardianListTest, MaterialMarksTheUnableAsSelectedAndColoursTooFewSoulStones) {
    openPicker(LT::material, 6);
    EXPECT_TRUE(shownTypes().empty()) << "no guardian of grade 6";

    // A need of 30 lies between Raven's 25 stones and Nova's 60, so one list shows both colours.
    // Being marked unable does not remove Fatality or change its place.
    openPicker(LT::material, 4, std::make_shared<GuardianList>(list({"Fatality"})), 30);
    EXPECT_EQ(shownTypes(), (Names{"Nova", "Fatality", "Raven"}));
    auto* fatality = tile("Fatality");
    EXPECT_TRUE(isShown(fatality->gameObject(), "Portrait/Select"));
    EXPECT_EQ(textOf(fatality->gameObject(), "Portrait/Select/Text"), "Selected");
    EXPECT_FALSE(isShown(tile("Nova")->gameObject(), "Portrait/Select"));
    EXPECT_EQ(textOf(tile("Nova")->gameObject(), "SoulStone_Amount/Text"), count(kWhite, 60, 30));
    EXPECT_EQ(textOf(tile("Raven")->gameObject(), "SoulStone_Amount/Text"), count(kRed, 25, 30));
    tap("Fatality");
    EXPECT_TRUE(picked.empty());
    EXPECT_TRUE(screenShown(Type::guardian_list));
    EXPECT_TRUE(tap("Raven"));
    EXPECT_EQ(picked, Names{"Raven"}) << "too few soul stones can still be chosen";
    EXPECT_FALSE(screenShown(Type::guardian_list));
}

TEST_F(GuardianListTest, MaterialLeavesOutRecordsWithoutADefinition) {
    // Nobody has the right grade and plenty of soul stones, so only the missing definition can
    // keep it off the list.
    GuardianDataSet::setGuardianList(json::array({{{"guardian_type", "Nobody"}, {"grade", 4}, {"soul_stone", 99}}}),
                                     false);
    // Without this check the test would also pass if the record had never been stored.
    ASSERT_TRUE(g("Nobody"));
    openPicker(LT::material, 4);
    EXPECT_EQ(shownTypes(), (Names{"Nova", "Fatality", "Raven"}));
}

// Both ways of closing are tried on a freshly opened picker, and picked is checked once at the end
// for the two together.
TEST_F(GuardianListTest, CloseButtonAndBackKeyCloseWithoutCallingBack) {
    openPicker(LT::material, 5);
    ASSERT_TRUE(press(pickerView(), "PopUp/close_icon"));
    EXPECT_FALSE(screenShown(Type::guardian_list));
    openPicker(LT::material, 5);
    EXPECT_TRUE(picker()->onBack());
    EXPECT_FALSE(screenShown(Type::guardian_list));
    EXPECT_TRUE(picked.empty());
}

TEST_F(GuardianListTest, TilesGoBackToThePoolOfTheirOwnClass) {
    openPicker(LT::material, 3);
    auto* ui = picker();
    ASSERT_EQ(tiles().size(), 5u);
    // Five grade 3 tiles are out on the list, so exactly five are missing from the pool of their
    // class.
    EXPECT_EQ(ui->gradeSlotPool->queueCount(), GuardianListUI::GRADE_POOL_SIZE - 5);
    openPicker(LT::party, 1);  // the same picker, rebuilt
    EXPECT_EQ(ui->gradeSlotPool->queueCount(), GuardianListUI::GRADE_POOL_SIZE);
    EXPECT_EQ(ui->partySlotPool->queueCount(), GuardianListUI::PARTY_POOL_SIZE - 3);
    EXPECT_EQ(ui->teamSlotPool->queueCount(), GuardianListUI::TEAM_POOL_SIZE);
    EXPECT_EQ(ui->swapSlotPool->queueCount(), GuardianListUI::SWAP_POOL_SIZE);
    // Returning no slot must be harmless; the pool counts below would show it if null had been
    // queued.
    ui->ReturnSlot(nullptr);
    openPicker(LT::dungeon_party);
    EXPECT_EQ(ui->partySlotPool->queueCount(), GuardianListUI::PARTY_POOL_SIZE);
    // The dungeon party is empty in this test, so no swap tile is taken, while the three party
    // tiles are back in their own pool.
    EXPECT_EQ(ui->swapSlotPool->queueCount(), GuardianListUI::SWAP_POOL_SIZE);
}

TEST_F(GuardianListTest, ReloadLocaleReachesTilesOnTheListAndWaitingInEveryPool) {
    openPicker(LT::material, 4, std::make_shared<GuardianList>(list({"Nova"})));
    // Changed after the tiles got their text, so they keep the old word until reloadLocale() runs.
    Locale::codeDict["SELECTED"] = "Chosen";
    picker()->reloadLocale();
    EXPECT_EQ(textOf(tile("Nova")->gameObject(), "Portrait/Select/Text"), "Chosen");
    // Generic because the four pools need not share a type. It reads the tiles waiting in the
    // queue, which a walk over the visible list would miss.
    auto waitingText = [](auto& pool) {
        Names out;
        for (auto& obj : pool->poolQueue) out.push_back(textOf(obj.get(), "Portrait/Select/Text"));
        return out;
    };
    auto* ui = picker();
    // Names(n, text) makes n copies, so one comparison checks both how many tiles are waiting and
    // the text of each. Three are absent because Nova, Fatality and Raven are on the list.
    EXPECT_EQ(waitingText(ui->gradeSlotPool), Names(GuardianListUI::GRADE_POOL_SIZE - 3, "Chosen"));
    EXPECT_EQ(waitingText(ui->teamSlotPool), Names(GuardianListUI::TEAM_POOL_SIZE, "Chosen"));
    EXPECT_EQ(waitingText(ui->partySlotPool), Names(GuardianListUI::PARTY_POOL_SIZE, "Chosen"));
    EXPECT_EQ(waitingText(ui->swapSlotPool), Names(GuardianListUI::SWAP_POOL_SIZE, "Chosen"));
}

// ---- the promotion screen's ingredient pickers

TEST_F(GuardianListTest, PromotionPickersOfferTheirGradesAndFillTheChosenSlots) {
    const std::string slots = "GuardianPromote/Resource/ResourceFrame/ResourceGuardianList/";
    UIManager::load(Type::guardian_promote, GuardianPromoteUI::makeParam(g("Mars")));
    ASSERT_TRUE(settle());
    auto* promote = screenAs<GuardianPromoteUI>(Type::guardian_promote);
    auto* view = screenView(Type::guardian_promote);
    ASSERT_TRUE(promote && view);

    ASSERT_TRUE(press(view, slots + "SelectResource1/mask"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::guardian_list));
    EXPECT_EQ(textOf(pickerView(), "PopUp/frame/text_content"), "Pick 5");
    // Grade 5: Warden is fixed and Mars is the guardian being promoted, both shown selected.
    EXPECT_EQ(shownTypes(), (Names{"Warden", "Mars", "Zephyr", "Aurora"}));
    for (const char* t : {"Warden", "Mars"}) EXPECT_TRUE(isShown(tile(t)->gameObject(), "Portrait/Select")) << t;
    EXPECT_EQ(textOf(tile("Zephyr")->gameObject(), "SoulStone_Amount/Text"), count(kWhite, 8, 5));
    tap("Mars");
    EXPECT_TRUE(screenShown(Type::guardian_list)) << "the promoted guardian cannot be tapped";
    // Unlike Mars, Zephyr is free to choose, so this tap closes the picker and reaches the first
    // slot's callback, which sets selected1Info.
    tap("Zephyr");
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guardian_list));
    EXPECT_TRUE(screenShown(Type::guardian_promote));
    ASSERT_TRUE(promote->selected1Info);
    EXPECT_EQ(promote->selected1Info->guardian_type, "Zephyr");
    EXPECT_EQ(textOf(view, slots + "SelectResource1/SoulStone/Text"), count(kWhite, 8, 5));
    EXPECT_TRUE(isShown(view, slots + "SelectResource1/mask/Guardian"));

    // The second slot offers one grade lower, with Fatality fixed; Zephyr is not of that grade.
    ASSERT_TRUE(press(view, slots + "SelectResource2/mask"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownTypes(), (Names{"Nova", "Fatality", "Raven"}));
    EXPECT_TRUE(isShown(tile("Fatality")->gameObject(), "Portrait/Select"));
    tap("Raven");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(promote->selected2Info);
    EXPECT_EQ(promote->selected2Info->guardian_type, "Raven");
    // Raven's 25 stones were red against a need of 30 in the material test; here the need is 5, so
    // the same amount is white.
    EXPECT_EQ(textOf(view, slots + "SelectResource2/SoulStone/Text"), count(kWhite, 25, 5));

    // Picking slot 1 again shows its own choice as selected too; the promoted guardian is refused
    // even when handed back directly.
    ASSERT_TRUE(press(view, slots + "SelectResource1/mask"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(isShown(tile("Zephyr")->gameObject(), "Portrait/Select"));
    EXPECT_FALSE(isShown(tile("Aurora")->gameObject(), "Portrait/Select"));
    // Closed without a choice, so the slot must still hold Zephyr when the callback is called
    // directly below.
    UIManager::unload(Type::guardian_list, false);
    promote->guardianSelectCallback1("Mars");
    EXPECT_EQ(promote->selected1Info->guardian_type, "Zephyr");
    // Filling the slots is only a local choice: no promotion request may have reached the server
    // by now.
    EXPECT_TRUE(server.receivedFor("guardian/GuardianPromote").empty());
}

}  // namespace
}  // namespace game
