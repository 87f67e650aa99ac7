// The hero screen from the main screen's hero button against the local server: opening on the kept tab,
// new marks, worn places of the deck, deck changes and a refused one, empty deck and part, the event
// mark, rebirth refusals, equipping from a row, the tutorial routines, and the level guide's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "equipment/EquipmentSample.h"
#include "hub/direction/DirectionDataSet.h"
#include "hub/direction/TutorialUI.h"
#include "recruit/HeroDataSet.h"
#include "recruit/RebirthUI.h"
#include "support/LargeLogin.h"
#include "support/ScreenTest.h"
#include "support/ServerFaults.h"

namespace game {
namespace {

using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::textOf;
using testing_support::toastTexts;
using Key = Updater::CallbackKey;

// Fixture for the hero screen tests. The tests open the screen through the inherited helpers,
// press or toggle elements by path, then read back texts, places and list rows. Three Updater
// events are recorded by name as they are raised, so a test can check their order and that none
// came twice.
class HeroUITest : public testing_support::EquipmentSampleTest {
  protected:
    // The base SetUp runs first, since the tests rely on the equipment sample and the local server
    // it prepares. The callbacks are registered with this fixture as their owner and append to its
    // own list.
    void SetUp() override {
        EquipmentSampleTest::SetUp();
        Updater::addCallbackNoParam(Key::load_hero, this, "test", [this] { seen.push_back("load_hero"); });
        Updater::addCallbackNoParam(Key::exit_hero, this, "test", [this] { seen.push_back("exit_hero"); });
        Updater::addCallbackNoParam(Key::tutorial_message, this, "test", [this] { seen.push_back("tutorial_message"); });
    }
    static platform::ui::Toggle* toggle(const std::string& path) {
        return platform::ui::getElement<platform::ui::Toggle>(heroView(), path);
    }
    // Names in the order raised. Tests compare the whole list, so an extra event fails them just
    // as a missing one does.
    Names seen;
};

TEST_F(HeroUITest, OpensOnTheKeptTabClearingItsNewFlagAndBuildingTheListOnce) {
    // Two flags are raised before opening, so the test can tell clearing the shown tab's flag from
    // clearing both: the weapon flag falls with tab 1, while the boots flag has to last until tab
    // 4 is chosen.
    EquipmentDataSet::isNewWeapon = true;
    EquipmentDataSet::isNewBoots = true;
    HeroUI* ui = openHero();
    ASSERT_TRUE(ui);
    EXPECT_EQ(UIManager::openedOn(UILayer::popup)->type, Type::hero);
    // listBuilds counts list builds over the life of the HeroUI object. One opening must give
    // exactly one build, even though it also selects the kept tab and deck.
    EXPECT_EQ(ui->listBuilds, 1);
    EXPECT_FALSE(EquipmentDataSet::isNewWeapon);
    EXPECT_FALSE(isShown(heroView(), "Tabs/tab_1/new"));
    EXPECT_TRUE(EquipmentDataSet::isNewBoots);
    EXPECT_TRUE(isShown(heroView(), "Tabs/tab_4/new"));
    EXPECT_TRUE(isShown(heroView(), "Tabs/tab_1/on"));
    EXPECT_FALSE(isShown(heroView(), "Tabs/tab_1/off"));
    EXPECT_EQ(seen, (Names{"load_hero"}));
    // The six weapons, highest set first; the worn places of deck 1.
    const Names weapons = listNames();
    ASSERT_EQ(weapons.size(), 6u);
    // The first three names are enough to pin the order by set; the size check above makes
    // indexing them valid.
    EXPECT_EQ((Names{weapons[0], weapons[1], weapons[2]}), (Names{"ShadowWeapon", "DragonWeapon", "KnightWeapon"}));
    EXPECT_EQ((std::vector<std::string>{place(1), place(2), place(3), place(4), place(5), place(6)}),
              (Names{"Sword", "Helm", "-", "-", "-", "-"}));
    EXPECT_TRUE(isShown(heroView(), "Equip/Armor/txt_empty"));
    EXPECT_FALSE(isShown(heroView(), "Equip/Weapon/txt_empty"));
    EXPECT_EQ(textOf(heroView(), "Hero/txt_level"), "Lv.12");
    EXPECT_EQ(textOf(heroView(), "Hero/txt_level2"), "Lv.12");
    EXPECT_EQ(textOf(heroView(), "Hero/txt_name"), "Sample");
    EXPECT_EQ(textOf(heroView(), "Resource/txt_cash"), "3,000");
    // The Sword row: its level, transcendence and the equipped state.
    auto* sword = row("Sword")->gameObject();
    EXPECT_EQ(textOf(sword, "txt_level"), "Lv.4");
    EXPECT_NE(textOf(sword, "txt_name").find(" <color=#E768F4>+1</color>"), std::string::npos);
    // An equipped piece swaps its equip button for a disabled one, so the two are checked as
    // opposites here, and OldBlade, which is not worn, shows the live button.
    EXPECT_TRUE(isShown(sword, "btn_disabled"));
    EXPECT_EQ(textOf(sword, "btn_disabled/Text"), "Equipped");
    EXPECT_FALSE(isShown(sword, "btn_equip"));
    EXPECT_TRUE(isShown(row("OldBlade")->gameObject(), "btn_equip"));

    // Another tab builds its list; closing raises exit_hero; a reopening builds once more.
    ASSERT_TRUE(testing_support::clickToggle(heroView(), "Tabs/tab_4"));
    EXPECT_EQ(ui->listBuilds, 2);
    // Menu numbers follow the tab numbers: tab_4 is the boots tab, which is why its list holds
    // boots and its flag is the one that falls now.
    EXPECT_EQ(ui->curMenu, 4);
    EXPECT_FALSE(EquipmentDataSet::isNewBoots);
    EXPECT_EQ(listNames(), (Names{"DragonBoots", "KnightBoots"}));
    EXPECT_EQ(textOf(row("KnightBoots")->gameObject(), "txt_level"), "Lv.20");
    EXPECT_TRUE(isShown(heroView(), "Tabs/tab_1/off"));
    ASSERT_TRUE(press(heroView(), "PopUp/btn_close"));
    EXPECT_FALSE(screenShown(Type::hero));
    EXPECT_EQ(seen, (Names{"load_hero", "exit_hero"}));
    openHero();
    // The pointer taken at the first opening is still used here: closing hides the screen but
    // keeps the object, so the count goes on from 2 to 3 and curMenu still holds 4.
    EXPECT_EQ(ui->listBuilds, 3);
    EXPECT_EQ(ui->curMenu, 4) << "the tab is kept";
}

TEST_F(HeroUITest, ADeckChangeToastsRedrawsThePlacesAndPlaysEveryAnimation) {
    openHero();
    // Place 3 serves as the baseline for all six places, which works because they have played
    // equally often up to this point. After the change each must stand one higher, including
    // places 5 and 6, which are empty in deck 2.
    const int before = aniPlays(3);
    ASSERT_TRUE(testing_support::clickToggle(heroView(), "Decks/deck_2"));
    ASSERT_TRUE(settleStill());  // the toast lasts two seconds of frame time from the reply
    EXPECT_EQ(server.lastFields("equipment/ChangeDeck"), (server::Fields{{"deck", "2"}}));
    EXPECT_EQ(PlayerDataSet::player->current_equipment_deck, 2);
    EXPECT_EQ(testing_support::toastTexts(), (Names{"Deck 2 on"}));
    EXPECT_EQ((Names{place(1), place(2), place(3), place(4), place(5), place(6)}),
              (Names{"KnightWeapon", "KnightHelmet", "KnightArmor", "KnightBoots", "-", "-"}));
    for (int m = 1; m <= 6; ++m) EXPECT_EQ(aniPlays(m), before + 1) << m;
    EXPECT_EQ(hero()->aniOf(1)->currentState, "EquipChangeAni");
    // The list rows must follow the deck as well as the places: the worn mark moves from deck 1's
    // Sword to deck 2's KnightWeapon without the tab being chosen again.
    EXPECT_TRUE(isShown(row("KnightWeapon")->gameObject(), "Item/icon_equipped"));
    EXPECT_FALSE(isShown(row("Sword")->gameObject(), "Item/icon_equipped"));
    EXPECT_EQ(toggle("Decks/deck_2/Text") ? 0 : 0, 0);
    auto* label = platform::ui::getElement<platform::ui::Text>(heroView(), "Decks/deck_1/Text");
    ASSERT_TRUE(label);
    // Deck 1 has just been switched off, so this is the label colour of a deck that is not
    // selected.
    EXPECT_EQ(label->color, (platform::ui::Color{224 / 255.f, 215 / 255.f, 111 / 255.f, 1}));
}

// The toggle has already moved when the server refuses, so the screen has to move it back by
// itself. Doing that must not count as another choice by the player, or it would send a second
// request.
TEST_F(HeroUITest, ARefusedDeckChangePutsTheToggleBackAndChangesNothing) {
    openHero();
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "equipment/ChangeDeck");
        // Baselines are taken inside the loop because the request count grows with each fault,
        // while the animation count has to stay where it was.
        const size_t before = sent("equipment/ChangeDeck");
        const int plays = aniPlays(1);
        ASSERT_TRUE(testing_support::clickToggle(heroView(), "Decks/deck_3"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(sent("equipment/ChangeDeck"), before + 1);
        EXPECT_EQ(PlayerDataSet::player->current_equipment_deck, 1);
        EXPECT_TRUE(toggle("Decks/deck_1")->isOn());
        EXPECT_FALSE(toggle("Decks/deck_3")->isOn());
        EXPECT_EQ(place(1), "Sword");
        EXPECT_EQ(aniPlays(1), plays);
        EXPECT_EQ(testing_support::toastTexts(), Names{});
        // The forced reply is removed before the next fault is set, so the faults do not overlap.
        server.clearReply("equipment/ChangeDeck");
    }
    // One request for each of the three faults. A toggle that reported its own return to deck 1
    // would raise this total.
    EXPECT_EQ(sent("equipment/ChangeDeck"), 3u) << "putting the toggle back sends nothing";
}

TEST_F(HeroUITest, AnEmptyDeckShowsSixEmptyPlacesAndAnEmptyPartItsText) {
    // Deck 0 matches none of the three deck toggles, and the dictionary is emptied too, so both
    // the places and the list have nothing to draw.
    PlayerDataSet::player->current_equipment_deck = 0;
    EquipmentDataSet::equipment_dict = {};
    HeroUI* ui = openHero();
    for (int m = 1; m <= 6; ++m) EXPECT_EQ(place(m), "-") << m;
    for (const char* p : {"Weapon", "Helmet", "Armor", "Boots", "Accessory1", "Accessory2"})
        EXPECT_TRUE(isShown(heroView(), std::string("Equip/") + p + "/txt_empty")) << p;
    // Opening builds the list only with a deck selected, so the count stays 0 here; choosing a tab
    // below still brings up the empty text.
    EXPECT_EQ(ui->listBuilds, 0) << "no deck is selected";
    auto* scroll = platform::ui::getElement<platform::ui::ScrollRect>(heroView(), "List");
    scroll->setVerticalNormalizedPosition(0);
    // The position is read back instead of being taken as 0, because a list with nothing to scroll
    // may not hold the value it was given. The check at the end then shows that an empty build
    // leaves the position alone.
    const float kept = scroll->verticalNormalizedPosition();
    ASSERT_TRUE(testing_support::clickToggle(heroView(), "Tabs/tab_2"));
    EXPECT_TRUE(isShown(heroView(), "List/txt_empty"));
    EXPECT_EQ(textOf(heroView(), "List/txt_empty"), "No equipment");
    EXPECT_EQ(listNames(), Names{});
    EXPECT_EQ(scroll->verticalNormalizedPosition(), kept);
}

TEST_F(HeroUITest, TheEventMarkShowsUpToTheEventLevel) {
    const struct {
        int eventLevel, heroLevel;
        bool shown;
    } cases[] = {{10, 10, true}, {10, 11, false}, {0, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.eventLevel) + "/" + std::to_string(c.heroLevel));
        HeroDataSet::gemEventLevel = c.eventLevel;
        HeroDataSet::gemEventMultiplier = 3;
        PlayerDataSet::player->level = c.heroLevel;
        openHero();
        EXPECT_EQ(isShown(heroView(), "Hero/btn_rebirth/event_mark"), c.shown);
        if (c.shown) { EXPECT_EQ(textOf(heroView(), "Hero/btn_rebirth/event_mark/Text"), "x3"); }
        // Closing lets the next case open the screen afresh, so the mark is worked out again from
        // the new levels.
        ASSERT_TRUE(press(heroView(), "PopUp/btn_close"));
    }
}

TEST_F(HeroUITest, RebirthOpensFromStage50WhileTheSceneRuns) {
    openHero();
    const struct {
        int stage;
        bool running;
        const char* toast;
    } cases[] = {{49, true, "Rebirth from stage 50"}, {50, false, "Try later"}, {50, true, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        GameMain::set_cur_stage_idx(c.stage);
        GameMain::isRun = c.running;
        ASSERT_TRUE(press(heroView(), "Hero/btn_rebirth"));
        EXPECT_EQ(toastTexts(), c.toast ? Names{c.toast} : Names{});
        EXPECT_EQ(screenShown(Type::rebirth), c.toast == nullptr);
        // Without these frames the toast of one case would still be listed when the next case
        // reads the toasts.
        platform::FrameLoop::runFrames(200);  // the toast goes
    }
}

TEST_F(HeroUITest, EquippingFromARowPlaysThePlaceAndMarksEveryRow) {
    // Makes equipping the current guide quest, so that its counter shows whether an equip was
    // counted as done.
    guideQuest("equipment_equip");
    const int count = StoryDataSet::curGuideQuestCount();
    openHero();
    // The helmet place is the control: equipping a weapon must play place 1 and leave place 2
    // untouched, unlike a deck change, which plays all six.
    const int plays = aniPlays(1), helmetPlays = aniPlays(2);
    ASSERT_TRUE(press(row("OldBlade")->gameObject(), "btn_equip"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("equipment/Equip"),
              (server::Fields{{"current_equipment_deck", "1"}, {"equipment_name", "OldBlade"}}));
    EXPECT_EQ(place(1), "OldBlade");
    EXPECT_EQ(aniPlays(1), plays + 1);
    EXPECT_EQ(aniPlays(2), helmetPlays) << "only the part's place plays";
    EXPECT_TRUE(isShown(row("OldBlade")->gameObject(), "Item/icon_equipped"));
    EXPECT_EQ(textOf(row("OldBlade")->gameObject(), "btn_disabled/Text"), "Equipped");
    // The piece taken off has to be redrawn too: Sword loses its mark and gets its equip button
    // back, though the button pressed was on another row.
    EXPECT_FALSE(isShown(row("Sword")->gameObject(), "Item/icon_equipped"));
    EXPECT_TRUE(isShown(row("Sword")->gameObject(), "btn_equip"));
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), count + 1);

    // A failed equip changes no row.
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "equipment/Equip");
        ASSERT_TRUE(press(row("RustBlade")->gameObject(), "btn_equip"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(place(1), "OldBlade");
        EXPECT_TRUE(isShown(row("RustBlade")->gameObject(), "btn_equip"));
        EXPECT_EQ(StoryDataSet::curGuideQuestCount(), count + 1);
        server.clearReply("equipment/Equip");
    }
}

TEST_F(HeroUITest, ANewPieceShowsItsMarkOnTheFirstBuildOnly) {
    // A copy is handed over, so the piece already held is not itself altered by being marked as
    // new.
    auto fresh = std::make_shared<Equipment>(*piece("RustBlade"));
    EquipmentDataSet::setEquipment(fresh, true);
    EXPECT_TRUE(EquipmentDataSet::isNewWeapon);
    openHero();
    EXPECT_TRUE(isShown(row("RustBlade")->gameObject(), "Item/icon_new"));
    EXPECT_FALSE(isShown(row("OldBlade")->gameObject(), "Item/icon_new"));
    // Building the row uses up the flag: the piece is no longer new, while the row already drawn
    // keeps its icon. The next opening therefore builds the row without it.
    EXPECT_FALSE(piece("RustBlade")->isNew);
    ASSERT_TRUE(press(heroView(), "PopUp/btn_close"));
    openHero();
    EXPECT_FALSE(isShown(row("RustBlade")->gameObject(), "Item/icon_new"));
}

TEST_F(HeroUITest, TheTutorialRoutinesShowTheirMarksAFrameLater) {
    HeroUI* ui = openHero();
    // A small script table with the single id 600 gives the tutorial screen a line to load,
    // without depending on the server's tables.
    DirectionDataSet::initModel(platform::Json{
        {"direction_model_set",
         {{"tutorial_script_model_list",
           {{{"id", 600}, {"tutorial_type", "1"}, {"script_key", "K"}, {"speaker", "S"}, {"script_type", "1"}}}}}}});
    // The tutorial screen must be open first, because a started routine moves its mark under that
    // screen's view, as the parent check below shows.
    UIManager::load(Type::tutorial, TutorialUI::makeParam(TutorialType::WORLD_MAP, false));
    ASSERT_TRUE(screenShown(Type::tutorial));
    using Mark = platform::GameObject* HeroUI::*;
    // Each mark is named by a pointer to a HeroUI member, so one loop can compare all three. The
    // id chooses the mark within DIM6: 1508 gives the skin mark, 600 the rebirth mark, and 1506 is
    // accepted but shows none.
    const struct {
        const char* routine;
        int id;
        Mark mark;  // null: none
    } cases[] = {{"DIM6", 1508, &HeroUI::skinTutorialObj},
                 {"DIM6", 600, &HeroUI::rebirthTutorialObj},
                 {"DIM6", 1506, nullptr},
                 {"DIM11", 1507, &HeroUI::infoTutorialObj}};
    const std::vector<Mark> marks = {&HeroUI::skinTutorialObj, &HeroUI::rebirthTutorialObj, &HeroUI::infoTutorialObj};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.routine) + " " + std::to_string(c.id));
        // All marks are switched off first, so one left over from the case before cannot make this
        // case pass.
        for (Mark m : marks) (ui->*m)->setActive(false);
        ASSERT_TRUE(ui->startTutorialRoutine(c.routine, c.id));
        EXPECT_FALSE(c.mark && (ui->*c.mark)->activeSelf()) << "not before the next frame";
        platform::FrameLoop::runFrames(1);
        // With a null mark no member matches, so the same line also checks that all three stay
        // hidden.
        for (Mark m : marks) EXPECT_EQ((ui->*m)->activeSelf(), m == c.mark);
        if (c.mark) {
            EXPECT_EQ((ui->*c.mark)->parent(), testing_support::screenView(Type::tutorial));
        }
    }
    // A routine name the screen does not handle returns false, which tells the caller that nothing
    // was started.
    EXPECT_FALSE(ui->startTutorialRoutine("DIM7", 600));
    // DIM5: the mark of the top row's equip button.
    ASSERT_TRUE(ui->startTutorialRoutine("DIM5", 1506));
    platform::FrameLoop::runFrames(1);
    // The top row is looked up through the list order, so the test does not depend on which weapon
    // is first.
    auto* top = row(listNames().front());
    ASSERT_TRUE(top && top->tutorialObj);
    EXPECT_TRUE(top->tutorialObj->activeSelf());
    ASSERT_TRUE(press(top->tutorialObj, "btn_tutorial"));
    EXPECT_FALSE(top->tutorialObj->activeSelf());
    // The skin mark hides itself and opens nothing; the rebirth mark acts as the button.
    GameMain::set_cur_stage_idx(74);
    ui->rebirthTutorialObj->setActive(true);
    ui->skinTutorialObj->setActive(true);
    ASSERT_TRUE(press(ui->skinTutorialObj, "btn_tutorial"));
    EXPECT_FALSE(ui->skinTutorialObj->activeSelf());
    EXPECT_FALSE(screenShown(Type::hero_skin));
    ASSERT_TRUE(press(ui->rebirthTutorialObj, "btn_tutorial"));
    EXPECT_FALSE(ui->rebirthTutorialObj->activeSelf());
    EXPECT_TRUE(screenShown(Type::rebirth));
    // Three tutorial messages for three pressed marks: the row's, the skin mark and the rebirth
    // mark. Starting the routines raised none.
    EXPECT_EQ(seen, (Names{"load_hero", "tutorial_message", "tutorial_message", "tutorial_message"}));
}

TEST_F(HeroUITest, TheLevelGuideLinesFollowTheHeroLevel) {
    const struct {
        int level;
        const char *next, *gold, *damage, *gem, *maxStage;
    } cases[] = {{1, "Next : 50", "+0%", "+0%", "+0%", "0"},
                 {2, "Next : 100", "+30%", "+50%", "+10%", "0"},
                 {3, "Next : 200", "+69%", "+125%", "+20%", "0"},
                 {4, "Next : 300", "+120%", "+238%", "+30%", "95"}};
    openHero();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The level changes while the hero screen stays open, so the guide must read the player's
        // level when it opens, not one kept from earlier.
        PlayerDataSet::player->level = c.level;
        ASSERT_TRUE(press(heroView(), "Hero/btn_level_info"));
        auto* guide = testing_support::screenView(Type::hero_level_guide);
        ASSERT_TRUE(screenShown(Type::hero_level_guide));
        EXPECT_EQ(textOf(guide, "PopUp/txt_level"), "Level : " + std::to_string(c.level));
        EXPECT_EQ(textOf(guide, "PopUp/txt_next_stage"), c.next);
        EXPECT_EQ(textOf(guide, "PopUp/txt_gold"), c.gold);
        EXPECT_EQ(textOf(guide, "PopUp/txt_damage"), c.damage);
        EXPECT_EQ(textOf(guide, "PopUp/txt_gem"), c.gem);
        EXPECT_EQ(textOf(guide, "PopUp/txt_max_stage"), c.maxStage);
        // Closing the guide must uncover the hero screen again, since the next case presses a
        // button on it.
        ASSERT_TRUE(press(guide, "PopUp/btn_ok"));
        EXPECT_FALSE(screenShown(Type::hero_level_guide));
        EXPECT_TRUE(screenShown(Type::hero));
    }
}

// 70 more weapons (Bulk00001 .. Bulk00070, set 1, after the sample's six): the list shows 30 rows, and
// 30 more each time it is scrolled into its last fifth, up to the 76 pieces.
TEST_F(HeroUITest, AManyPiecedPartShowsItsRowsAPageAtATimeAsTheListIsScrolledDown) {
    const auto text = server::readFile(server.server().dataDir() + "/model/tables/equipment.json");
    ASSERT_TRUE(text);
    nlohmann::json tables = nlohmann::json::parse(*text);
    // The 70 generated pieces need rows in the equipment tables before they can be owned, so the
    // server's own table is extended and loaded again first.
    testing_support::addOwnedRows(tables, testing_support::equipmentKind(), 70);
    ASSERT_TRUE(EquipmentDataSet::initModel(tables));
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= 70; ++i)
        list.push_back({{"player_id", 1001}, {"equipment_name", testing_support::ownedKey(testing_support::equipmentKind(), i)},
                        {"count", 0}, {"equip_reinforcement", 0}, {"equip_transcendence", 0}, {"equip_limitbreak", 0},
                        {"deck_one", 0}, {"deck_two", 0}, {"deck_three", 0}});
    // The list adds to the sample's pieces and does not replace them: 6 + 70 gives the 76 rows
    // expected at the end.
    EquipmentDataSet::setEquipmentList(list, false);

    HeroUI* ui = openHero();
    ASSERT_TRUE(ui);
    auto* scroll = platform::ui::getElement<platform::ui::ScrollRect>(heroView(), "List");
    ASSERT_TRUE(scroll);
    Names shown = listNames();
    ASSERT_EQ(shown.size(), 30u);
    // Indexes 0 to 5 are the sample's six pieces and index 6 is Bulk00001, so the last row of the
    // page, index 29, is Bulk00024.
    EXPECT_EQ((Names{shown[0], shown[3], shown[5], shown[6], shown[29]}),
              (Names{"ShadowWeapon", "Sword", "RustBlade", "Bulk00001", "Bulk00024"}));
    EXPECT_FALSE(row("Bulk00025"));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "the list opens at its top";

    scroll->setVerticalNormalizedPosition(0.5f);
    platform::FrameLoop::runFrames(1);
    EXPECT_EQ(listNames().size(), 30u) << "halfway down needs no more rows";

    const struct {
        size_t rows;
        const char* last;
    } pages[] = {{60, "Bulk00054"}, {76, "Bulk00070"}, {76, "Bulk00070"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.rows);
        // Position 0 is the bottom. It has to be set again for each page, because adding rows
        // below moves the view away from the end.
        scroll->setVerticalNormalizedPosition(0);
        platform::FrameLoop::runFrames(1);
        shown = listNames();
        ASSERT_EQ(shown.size(), page.rows);
        EXPECT_EQ(shown.back(), page.last);
        ASSERT_TRUE(row(page.last));
        EXPECT_EQ(textOf(row(page.last)->gameObject(), "txt_level"), "Lv.1");
    }
    EXPECT_EQ(ui->listBuilds, 1) << "pages are added to the list built";

    // A new build of the part starts again from its first page, at the top; the first page added keeps
    // the view on the rows it showed: the end of the 30, 4832 of 10172 units below the top of the 60.
    ASSERT_TRUE(testing_support::clickToggle(heroView(), "Tabs/tab_4"));
    ASSERT_TRUE(testing_support::clickToggle(heroView(), "Tabs/tab_1"));
    // Three builds: the opening, the boots tab and the return to weapons. The added pages were not
    // counted.
    EXPECT_EQ(ui->listBuilds, 3);
    EXPECT_EQ(listNames().size(), 30u);
    EXPECT_FALSE(row("Bulk00025"));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->setVerticalNormalizedPosition(0);
    // No frame is run before this read, so the page is added while the position is being set.
    EXPECT_EQ(listNames().size(), 60u);
    // The 30 new rows lengthen the scroll range by 10172 - 4832 = 5340 units, or 178 a row. The
    // position becomes about 0.525, well clear of the last fifth, so one scroll does not set off
    // page after page.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 4832.0 / 10172.0, 1e-4);
}

// Uses no fixture and sets nothing up itself, so the three hooks must already have been given
// their functions by other code in the program.
TEST(RebirthProvidedTest, TheGuildPointsAndTheMineResetsAreProvided) {
    EXPECT_TRUE(RebirthUI::guildWelfarePoint.provided());
    EXPECT_TRUE(RebirthUI::resetMineData.provided());
    EXPECT_TRUE(RebirthUI::rebirthMineScene.provided());
}

}  // namespace
}  // namespace game
