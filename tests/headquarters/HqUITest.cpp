// The headquarters screen opened from the main screen's tab on its real layouts, against the local server:
// the tabs, the income gauge, the vault button, the arrows, the miner rows (hire, level-up, the multi-level
// button, the cap, the transcend tiers and their toasts), the level-up-all row and the tutorial markers.
#include "headquarters/HqUI.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/time/TickGenerator.h"
#include "guardians/data/GuardianDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/scene/CommandCenterManager.h"
#include "hub/direction/TutorialUI.h"
#include "hub/MainUI.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "GameServer.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "stats/StatManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Key = Updater::CallbackKey;
using Names = std::vector<std::string>;
// The device clock and the local server are both fixed on this instant, so times in replies and
// the timers on screen can be compared exactly.
constexpr int64_t kHqNow = 1'700'000'000;

// Sets up a known mine without opening the headquarters: a test changes levels, gold or tiers
// first and then calls openFromMain(), or changes them later and calls reopen(). The row helpers
// look the screen and its rows up again on each call, because rows are pooled objects that change
// their miner when the list moves or is rebuilt.
class HqUITest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        platform::Clock::setFixed(static_cast<double>(kHqNow));
        server::setFixedNowSeconds(kHqNow);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        TickGenerator::init(tickHost);
        const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
        const auto tables = server::readFile(server.server().dataDir() + "/model/tables/command_center.json");
        ASSERT_TRUE(login && tables);
        ASSERT_TRUE(CommandCenterDataSet::initModel(json::parse(*tables)));
        const json game = json::parse(*login)["login_data"]["game_data"];
        // The player is built by hand with just the id taken from the login data. Level 12 is
        // below the 20 the third tab asks for, and 120 honor coins cover the 60 of Pick's first
        // tier.
        PlayerDataSet::player = std::make_shared<Player>();
        PlayerDataSet::player->id = game["player"]["id"].get<int>();
        PlayerDataSet::player->level = 12;
        PlayerDataSet::player->honor_coin = 120;
        storyParty();
        CommandCenterDataSet::setMineData(game["mine_data"]);
        const json vault = {{"harvest_count", 3}, {"harvest_update_at", kHqNow + 600}};
        CommandCenterDataSet::setPlayerMine(&vault);
        // Coin (first tier) 8, Pick 12, Drill 5, the other three not hired.
        const std::pair<const char*, int> levels[] = {{"Coin", 8}, {"Pick", 12}, {"Drill", 5},
                                                      {"Cart", 0}, {"Dynamite", 0}, {"Excavator", 0}};
        for (const auto& [type, level] : levels) miner(type)->set_level(level);
        // The workforce is summed after the levels are set: 20 x 8 + 5 x 12 + 20 x 5 = 320 gold a
        // beat. The gauge and the size of a vault box both follow from it.
        CommandCenterDataSet::refreshWorkforceAll();
        // 1,300 gold lies between the prices on purpose: it pays Pick's next level (650) and
        // Cart's hire (1,200), but not Drill's next level (1,500). That gives rows in both the
        // payable and the disabled state.
        gold(1300);
        const std::pair<const char*, const char*> texts[] = {
            {"MINE", "Mine"}, {"LEVEL_UP", "Level up"}, {"MINER_UNLOCK", "Hire"},
            {"GOLD_GAIN_EVERY_SECONDS_TITLE", "Gold every 5 s"}, {"TRANSCEND", "Transcend"},
            {"TRANSCEND_2", "Transcend II"}, {"DIALOG_NOT_ENOUGH_GOLD", "Not enough gold."},
            {"DIALOG_NOT_ENOUGH_HONOR_COIN", "Not enough honor coins."}, {"MINE_ALL_LEVEL_UP_TITLE", "Level up all"},
            {"MINE_ALL_LEVEL_UP_DESC", "Level up every miner for {0} gold?"}};
        for (const auto& [key, text] : texts) Locale::codeDict[key] = text;
        Updater::addCallbackNoParam(Key::tutorial_message, this, "tutorial", [this] { ++tutorialSteps; });
    }
    void TearDown() override {
        // The callback captures the fixture, so it must be gone before the fixture is destroyed.
        Updater::removeCallback(Key::tutorial_message, this, "tutorial");
        server::setFixedNowSeconds(0);
    }

    // A one-guardian story party, so that the story's end stats (the mine's multipliers, 1) exist.
    static void storyParty() {
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = "HqA";
        m->grade = 1;
        m->group = "Patch";
        m->shot_obj = "0";
        m->attack = 100;
        m->health = 1000;
        m->attack_speed = 1;
        // Called once the raw fields above are filled in; the model is then stored under the same
        // key that the guardian names as its guardian_type.
        m->setData();
        GuardianDataSet::guardian_model_dict["HqA"] = m;
        auto g = std::make_shared<Guardian>();
        g->player_id = PlayerDataSet::player->id;
        g->guardian_type = "HqA";
        g->grade = 1;
        g->rank = 1;
        g->is_has_ally = true;
        g->party_one = true;
        GuardianDataSet::guardian_dict["HqA"] = g;
        PlayerDataSet::player->current_guardian_deck = 1;
        // The guardian's own stats are updated first and the totals over them run after it.
        StatManager::updateGuardian(g);
        StatManager::procAll();
    }

    // Hands out the data set's own object, not a copy: set_level and the tier flags written
    // through it change the mine the screen shows. A row that is already built still needs an
    // event or a reopening to follow.
    static std::shared_ptr<MineWorker> miner(const std::string& type) {
        return CommandCenterDataSet::getMineWorkerByType(type);
    }
    // Sets the amount and nothing more. A test that wants the shown rows to follow runs
    // resource_change_gold itself; one that sets gold before opening needs no event, since the
    // rows are built from the new amount.
    static void gold(double g) { PlayerDataSet::player->set_gold(BigDouble(g)); }
    static double goldNow() { return static_cast<double>(PlayerDataSet::player->gold()); }
    static HqUI* hq() { return testing_support::screenAs<HqUI>(Type::hq); }
    static platform::GameObject* view() { return testing_support::screenView(Type::hq); }
    static platform::GameObject* mainView() { return testing_support::screenView(Type::main); }

    // The main screen, then its headquarters tab.
    void openFromMain() {
        // The main screen has to settle before its tab can be clicked, and the click needs a
        // second settle before the headquarters screen can be looked up.
        UIManager::load(Type::main);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(mainView());
        ASSERT_TRUE(clickToggle(mainView(), "Category/tab_hq"));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(testing_support::screenShown(Type::hq));
        ASSERT_TRUE(hq());
    }
    // Opens the screen again on a tab (every opening builds its tab).
    void reopen(int tab = 1) {
        // Tab 1 is the mine, 2 the lab and 3 the workroom, the same numbers that curMenu holds.
        UIManager::load(Type::hq, HqUI::makeParam(tab));
        ASSERT_TRUE(settle());
    }

    // Lists the rows in the list's window from top to bottom, not the whole mine: five of the
    // seven fit at a time. The level-up-all row is the one without a minerInfo and is named "all"
    // here.
    static Names rows() {
        Names out;
        for (auto* r : hq()->mineRows()) out.push_back(r->minerInfo ? r->minerInfo->worker_type : "all");
        return out;
    }
    // Null when the miner is outside the window. Keep the pointer no longer than the list stays
    // put, since the object may show another miner afterwards.
    static MineLevelUpAllSlot* row(const std::string& type) {
        for (auto* r : hq()->mineRows())
            if (type == "all" ? !r->minerInfo : r->minerInfo && r->minerInfo->worker_type == type) return r;
        return nullptr;
    }
    // A missing row gives false, so the caller's ASSERT_TRUE reports it instead of a null pointer
    // being followed.
    static bool pressIn(const std::string& type, const std::string& path) {
        auto* r = row(type);
        return r && press(r->gameObject(), path);
    }
    // A missing row gives a text of its own, which a failed comparison shows apart from a label
    // that is merely empty.
    static std::string textIn(const std::string& type, const std::string& path) {
        auto* r = row(type);
        return r ? textOf(r->gameObject(), path) : "<no row>";
    }
    // The buttons a miner row shows: hire, hire-off, up, up-off, max, t-on, t-gold, t-off.
    static std::string state(const std::string& type) {
        // The names are joined in the order of the table, so a comparison with a single name also
        // proves that the other seven buttons are hidden. If both halves of a pair were shown, the
        // result would be "up up-off" and the test would fail.
        auto* r = row(type);
        if (!r) return "<no row>";
        std::string out;
        const std::pair<const char*, const char*> parts[] = {
            {"hire", "OnOff/Btn/MinerHire/on"},          {"hire-off", "OnOff/Btn/MinerHire/disable"},
            {"up", "OnOff/Btn/MinerLevelUP/on"},         {"up-off", "OnOff/Btn/MinerLevelUP/disable"},
            {"max", "OnOff/Btn/MinerLevelMAX"},          {"t-on", "OnOff/Btn/MinerAwakening/on"},
            {"t-gold", "OnOff/Btn/MinerAwakening/on_price"}, {"t-off", "OnOff/Btn/MinerAwakening/disable"}};
        for (const auto& [name, path] : parts)
            if (isShown(r->gameObject(), path)) out += (out.empty() ? "" : " ") + std::string(name);
        return out;
    }
    // The fallback for a missing row or text has alpha 0, so it equals neither kRed nor kWhite.
    static platform::ui::Color colourIn(const std::string& type, const std::string& path) {
        auto* r = row(type);
        auto* t = r ? platform::ui::requireElement<platform::ui::Text>(r->gameObject(), path) : nullptr;
        return t ? t->color : platform::ui::Color{0, 0, 0, 0};
    }
    static std::string slide(const std::string& type) {
        auto* r = row(type);
        auto* a = r ? platform::ui::requireElement<platform::Animator>(r->gameObject(), "OnOff/Btn_sub") : nullptr;
        return a ? a->currentState : "<none>";
    }
    // Frames of the loop with the open screen's own per-frame work (the test canvas is in no scene).
    static void pass(double seconds) {
        // These frames do not move the fixed platform clock. A test of a countdown therefore needs
        // two steps: Clock::advance for the time that has gone by, then pass() for the frames in
        // which the screen notices it.
        constexpr double kStep = 1.0 / 60;
        for (double t = 0; t < seconds; t += kStep) {
            platform::FrameLoop::step(kStep);
            // Looked up again in each frame and checked for null, as the screen may close while
            // the frames run.
            if (auto* s = hq()) s->update(kStep);
        }
    }
    // Brings a miner's row into the list's window.
    static void showRow(const std::string& type) {
        // The two ends of the list cover all its rows between them: the top shows all to Cart, the
        // bottom Pick to Excavator. The second check matters because the first arrow may already
        // have brought the row in, and going down would then lose it again.
        if (!row(type)) hq()->onClickArrowUp();
        if (!row(type)) hq()->onClickArrowDown();
    }
    // The newest toast, or an empty text when there is none. Earlier toasts stay in the list, so a
    // test reads the last one right after the press that should raise it.
    static std::string lastToast() {
        const auto t = testing_support::toastTexts();
        return t.empty() ? "" : t.back();
    }

    // Runs the tick generator's routines; it is a member so that it lasts for the whole test.
    platform::RoutineHost tickHost;
    int tutorialSteps = 0;
};

// The colours of a price on the disabled transcend button: red for the currency that falls short,
// white for one that suffices.
constexpr platform::ui::Color kRed{0xF3 / 255.0f, 0x59 / 255.0f, 0x67 / 255.0f, 1};
constexpr platform::ui::Color kWhite{1, 1, 1, 1};

// ---- opening, tabs

TEST_F(HqUITest, TheMainTabOpensTheMineTabWithItsRowsGaugeAndVault) {
    // The helper has assertions of its own, and a fatal one returns from the helper alone. The
    // wrapper ends the test too, before hq() could be used without a screen.
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    EXPECT_EQ(hq()->curMenu, 1);
    EXPECT_TRUE(isShown(view(), "Content_Mine"));
    EXPECT_FALSE(isShown(view(), "Content_Lab"));
    // Filled from the current miner's row on, as far as the list's end allows: the level-up-all row
    // is above the view.
    EXPECT_EQ(rows(), (Names{"Pick", "Drill", "Cart", "Dynamite", "Excavator"}));
    // Coin 20 x 8 (first tier) + Pick 5 x 12 + Drill 20 x 5.
    EXPECT_EQ(textOf(view(), "Content_Mine/gold_gauge/gold/Text"), "320");
    EXPECT_EQ(textOf(view(), "Content_Mine/btn_gold_harvest/Text"), "3/10");
    // The effect is on while the vault has at least one box; the vault test sees it go at 0.
    EXPECT_TRUE(isShown(view(), "Content_Mine/btn_gold_harvest/GoldHarvest_VFX"));
    EXPECT_TRUE(isShown(view(), "Tab/menu/lab2_toggle/Disabled")) << "hero level 12";
    EXPECT_EQ(textOf(view(), "Tab/menu/mine_toggle/Label"), "Mine");
    auto* mineLabel = platform::ui::requireElement<platform::ui::Text>(view(), "Tab/menu/mine_toggle/Label");
    auto* labLabel = platform::ui::requireElement<platform::ui::Text>(view(), "Tab/menu/lab_toggle/Label");
    // The label of the open tab and that of a closed one have different colours; both are computed
    // from byte values so that they can be compared exactly.
    EXPECT_EQ(mineLabel->color, (platform::ui::Color{253 / 255.0f, 252 / 255.0f, 183 / 255.0f, 1}));
    EXPECT_EQ(labLabel->color, (platform::ui::Color{136 / 255.0f, 113 / 255.0f, 106 / 255.0f, 1}));
    // The rows: name, level, gold figure (an unhired miner shows its level-1 figure), level-up label.
    EXPECT_EQ(textIn("Pick", "OnOff/text_Level"), "Lv.12");
    // Pick gives 5 a level, so level 12 makes 60, and the level-up label below promises the same 5
    // for one more.
    EXPECT_EQ(textIn("Pick", "OnOff/text_goldamount"), "+60 /5s");
    EXPECT_EQ(textIn("Cart", "OnOff/text_goldamount"), "+80 /5s");
    EXPECT_EQ(textIn("Pick", "OnOff/Btn/MinerLevelUP/on/Text"), "Level up\n<size=20>+5</size>");
    EXPECT_EQ(textIn("Cart", "OnOff/Btn/MinerHire/on/Text"), "Hire");
    // Cart is at level 0: it shows what it would give but no level text.
    EXPECT_FALSE(isShown(row("Cart")->gameObject(), "OnOff/text_Level"));
    EXPECT_EQ(textIn("Pick", "OnOff/text"), "Gold every 5 s");
    // Seven rows, five of them in the window: the upper end starts with the level-up-all row and
    // the lower end starts two rows further down, with Pick.
    hq()->onClickArrowUp();
    EXPECT_EQ(rows(), (Names{"all", "Coin", "Pick", "Drill", "Cart"}));
    hq()->onClickArrowDown();
    EXPECT_EQ(rows(), (Names{"Pick", "Drill", "Cart", "Dynamite", "Excavator"}));
}

TEST_F(HqUITest, WithoutASceneRootThePicturesStayEmptyAndNoRoomLoadsButTheScreenWorks) {
    // The point of the test depends on this, so it is asserted before the screen opens.
    ASSERT_EQ(CommandCenterManager::instance, nullptr);
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    for (const char* path : {"Content_Mine/mask/RawImage", "Content_Lab/mask/RawImage"}) {
        auto go = platform::ui::findElement(view(), path);
        ASSERT_TRUE(go);
        // The picture component itself is there and is just left without a texture, so the code
        // that touches it does not need a scene.
        auto* img = go->getComponent<HqSceneImage>();
        ASSERT_TRUE(img);
        EXPECT_EQ(img->texture, nullptr);
    }
    ASSERT_TRUE(clickToggle(view(), "Tab/menu/lab_toggle"));
    EXPECT_EQ(hq()->curMenu, 2);
    ASSERT_TRUE(clickToggle(view(), "Tab/menu/mine_toggle"));
    ASSERT_TRUE(pressIn("Pick", "OnOff/Btn/MinerLevelUP/on"));
    // The row works after a trip to the lab and back: 1,300 gold pays the 650 for level 13.
    EXPECT_EQ(miner("Pick")->level(), 13);
}

TEST_F(HqUITest, TabsBuildOnEveryOpeningButNotOnTheShownTabAndLab2WaitsForHeroLevel20) {
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    const json list = json::array({{{"player_id", 1001}, {"research_type", "MinerDiscount"}, {"level", 0}},
                                   {{"player_id", 1001}, {"research_type", "VaultSize"}, {"level", 0}}});
    // The lab builds its rows from this list, so it is set before the lab tab is opened.
    CommandCenterDataSet::setPlayerResearchList(&list);
    // Tapping the shown tab does nothing: a row marked by hand keeps its mark.
    row("Pick")->multLevel = 77;
    ASSERT_TRUE(clickToggle(view(), "Tab/menu/mine_toggle"));
    // multLevel serves as a marker here. Building a row sets it back to 0, so a surviving 77
    // proves that the tab was not built again.
    EXPECT_EQ(row("Pick")->multLevel, 77);
    // An opening on the same tab builds it again.
    ASSERT_NO_FATAL_FAILURE(reopen(1));
    EXPECT_EQ(row("Pick")->multLevel, 0);

    ASSERT_TRUE(clickToggle(view(), "Tab/menu/lab_toggle"));
    EXPECT_EQ(hq()->curMenu, 2);
    EXPECT_FALSE(isShown(view(), "Content_Mine"));
    EXPECT_TRUE(isShown(view(), "Content_Lab"));
    // Leaving a tab empties its rows: the list holds the rows of one tab at a time.
    EXPECT_TRUE(hq()->mineRows().empty());
    EXPECT_FALSE(hq()->labRows().empty());

    // Below hero level 20 the workroom refuses with a toast and the lab tab stays.
    Locale::codeDict["REQUIRE_MECAGIC_REBIRTH_HERO_LEVEL_DESCIPRION"] = "From hero level {0}.";
    // The click itself reaches the toggle, hence the true result; the refusal shows in the toast,
    // in curMenu and in the toggles, which return to the lab.
    ASSERT_TRUE(clickToggle(view(), "Tab/menu/lab2_toggle"));
    EXPECT_EQ(lastToast(), "From hero level 20.");
    EXPECT_EQ(hq()->curMenu, 2);
    EXPECT_TRUE(platform::ui::requireElement<platform::ui::Toggle>(view(), "Tab/menu/lab_toggle")->isOn());
    EXPECT_FALSE(platform::ui::requireElement<platform::ui::Toggle>(view(), "Tab/menu/lab2_toggle")->isOn());

    // From hero level 20: the cover goes at the next opening, and the tab opens.
    PlayerDataSet::player->level = 20;
    EXPECT_TRUE(isShown(view(), "Tab/menu/lab2_toggle/Disabled")) << "set when the screen opens";
    // Raising the level alone left the cover in place. This opening on tab 2 is what reads the
    // level again.
    ASSERT_NO_FATAL_FAILURE(reopen(2));
    EXPECT_FALSE(isShown(view(), "Tab/menu/lab2_toggle/Disabled"));
    ASSERT_TRUE(clickToggle(view(), "Tab/menu/lab2_toggle"));
    EXPECT_EQ(hq()->curMenu, 3);

    // The main screen's lab link opens the lab tab once; the next opening is the mine.
    auto* main = testing_support::screenAs<MainUI>(Type::main);
    ASSERT_TRUE(main);
    // Away from the headquarters first, so that the link has to open the screen and not merely
    // change its tab.
    ASSERT_TRUE(clickToggle(mainView(), "Category/tab_guardians"));
    main->linkToLab();
    ASSERT_TRUE(settle());
    EXPECT_EQ(hq()->curMenu, 2);
    // Leaving and coming back by the plain tab shows that the link's choice was used up and does
    // not stick.
    ASSERT_TRUE(clickToggle(mainView(), "Category/tab_guardians"));
    ASSERT_TRUE(clickToggle(mainView(), "Category/tab_hq"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(hq()->curMenu, 1);
}

TEST_F(HqUITest, TheGaugeRunsFiveToOneAndRestartsOnEveryGoldChange) {
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    // Starts the gauge at a known place, so the first half second shows 00:05.
    hq()->fiveSecTick = 0;
    std::vector<std::string> texts;
    float highest = 0;
    auto* bar = platform::ui::requireElement<platform::ui::Image>(view(), "Content_Mine/gold_gauge/Gauge/bar");
    // Eleven half seconds make 5.5 s, just past one full round. That is why the list below ends
    // with a second 00:05.
    for (int i = 0; i < 11; ++i) {
        pass(0.5);
        const std::string t = textOf(view(), "Content_Mine/gold_gauge/Gauge/Text");
        // Only a change of text is recorded, so two samples within the same second give one entry.
        if (texts.empty() || texts.back() != t) texts.push_back(t);
        if (bar->fillAmount() > highest) highest = bar->fillAmount();
    }
    EXPECT_EQ(texts, (Names{"00:05", "00:04", "00:03", "00:02", "00:01", "00:05"}));
    EXPECT_GT(highest, 0.9f);
    // A gold change takes the gauge back to the global tick's place.
    hq()->fiveSecTick = 3.5f;
    Updater::runCallback(Key::resource_change_gold);
    // The exact place depends on the global tick, so the test asks just that the gauge went back
    // from 3.5.
    EXPECT_LT(hq()->fiveSecTick, 3.5f);
}

TEST_F(HqUITest, ArrowsShowOnADragAndGoThreeSecondsAfterItOnTheMineTabOnly) {
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    auto* list = hq()->list();
    ASSERT_TRUE(list);
    EXPECT_FALSE(isShown(view(), "scroll_arrow_top"));
    // Arrows follow the drag itself. beginDrag's result is checked because a list that did not
    // take the drag would make the rest meaningless.
    ASSERT_TRUE(list->beginDrag());
    pass(0.1);
    EXPECT_TRUE(isShown(view(), "scroll_arrow_top"));
    EXPECT_TRUE(isShown(view(), "scroll_arrow_bottom"));
    list->endDrag();
    pass(0.1);
    // The clock moves 2 s and the frames let the timer look at it: still under the 3 s limit. The
    // next 2 s make 4 s since the drag ended, and both arrows go.
    platform::Clock::advance(2);
    pass(1.5);
    EXPECT_TRUE(isShown(view(), "scroll_arrow_top")) << "2 s after";
    platform::Clock::advance(2);
    pass(1.5);
    EXPECT_FALSE(isShown(view(), "scroll_arrow_top"));
    EXPECT_FALSE(isShown(view(), "scroll_arrow_bottom"));

    ASSERT_TRUE(clickToggle(view(), "Tab/menu/lab_toggle"));
    // The same list and the same drag on the lab tab, where no arrow may appear.
    ASSERT_TRUE(list->beginDrag());
    pass(0.1);
    EXPECT_FALSE(isShown(view(), "scroll_arrow_top"));
    list->endDrag();
}

// ---- miner rows

TEST_F(HqUITest, AMinerRowShowsOneGroupByItsLevelAndTheGold) {
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    // pricePath names the button that should be visible, since the payable and the disabled button
    // carry their own price text.
    struct Case {
        const char* type;
        const char* state;
        const char* pricePath;
        const char* price;
    };
    // 1,300 gold: Coin 9M (first tier, 1M a level), Pick 650, Drill 1.5K, Cart 1.2K, Dynamite 6K.
    const Case cases[] = {
        {"Coin", "up-off", "OnOff/Btn/MinerLevelUP/disable/price/Text", "9M"},
        {"Pick", "up", "OnOff/Btn/MinerLevelUP/on/price/Text", "650"},
        {"Drill", "up-off", "OnOff/Btn/MinerLevelUP/disable/price/Text", "1.5K"},
        {"Cart", "hire", "OnOff/Btn/MinerHire/on/price/Text", "1.2K"},
        {"Dynamite", "hire-off", "OnOff/Btn/MinerHire/disable/price/Text", "6K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Coin lies above the window at first and Dynamite below it once the list is at the top,
        // so the list moves twice during the loop. It ends at the bottom, where the Drill, Pick
        // and Cart rows used further down are in view.
        showRow(c.type);
        EXPECT_EQ(state(c.type), c.state);
        EXPECT_EQ(textIn(c.type, c.pricePath), c.price);
    }
    // The pairs follow the gold on its change.
    gold(2000);
    // The event makes the shown rows compare again without being rebuilt: 2,000 covers Drill's
    // 1,500, and the 100 set next covers neither Pick's 650 nor Cart's 1,200.
    Updater::runCallback(Key::resource_change_gold);
    EXPECT_EQ(state("Drill"), "up");
    gold(100);
    Updater::runCallback(Key::resource_change_gold);
    EXPECT_EQ(state("Pick"), "up-off");
    EXPECT_EQ(state("Cart"), "hire-off");
    // The disabled buttons refuse with the gold toast and change nothing.
    for (const char* path : {"OnOff/Btn/MinerLevelUP/disable", "OnOff/Btn/MinerHire/disable"}) {
        // The hire button is tried on Cart, which is not hired, and the level-up button on Pick,
        // which is; the other way round the button would be hidden.
        ASSERT_TRUE(pressIn(std::string(path).find("Hire") != std::string::npos ? "Cart" : "Pick", path));
        EXPECT_EQ(lastToast(), "Not enough gold.");
    }
    EXPECT_EQ(miner("Pick")->level(), 12);
    EXPECT_EQ(miner("Cart")->level(), 0);
    EXPECT_DOUBLE_EQ(goldNow(), 100.0);
}

TEST_F(HqUITest, HiringTakesTheLowerMinersAlongAndEveryOtherRowRebuilds) {
    // Set before the opening, so the rows are built as payable and need no gold event.
    gold(1e6);
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    ASSERT_EQ(state("Dynamite"), "hire");
    ASSERT_TRUE(pressIn("Dynamite", "OnOff/Btn/MinerHire/on"));
    EXPECT_EQ(miner("Dynamite")->level(), 1);
    EXPECT_EQ(miner("Cart")->level(), 1) << "the lower miner is hired with it";
    // Hiring reaches downwards only: the miner above the hired one stays at level 0.
    EXPECT_EQ(miner("Excavator")->level(), 0);
    // The 6,000 shown on Dynamite's button is the whole charge, with nothing added for Cart.
    EXPECT_DOUBLE_EQ(goldNow(), 1e6 - 6000);
    // Cart's row rebuilt from hire to level-up: 1,200 x 2 for its second level.
    EXPECT_EQ(state("Cart"), "up");
    EXPECT_EQ(textIn("Cart", "OnOff/text_Level"), "Lv.1");
    EXPECT_EQ(textIn("Cart", "OnOff/Btn/MinerLevelUP/on/price/Text"), "2.4K");
    // Workforce: 320 + Cart 80 + Dynamite 300.
    EXPECT_EQ(textOf(view(), "Content_Mine/gold_gauge/gold/Text"), "700");
}

TEST_F(HqUITest, ALevelUpOffersTheMultiButtonThatSlidesOutFiveSecondsAfterTheLastOffer) {
    gold(1e6);
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    std::vector<std::string> seen;
    // The event carries three values: the miner's type, whether a multi-level offer was made, and
    // whether it was a hire. any_cast throws if a value has another type, so the sender and this
    // reader must agree on the order and the types.
    Updater::addCallback(Key::miner_levelup, this, "seen", [&](const ObjectArray* a) {
        seen.push_back(std::any_cast<std::string>((*a)[0]) + (std::any_cast<bool>((*a)[1]) ? " offer" : "") +
                       (std::any_cast<bool>((*a)[2]) ? " hire" : ""));
    });
    ASSERT_TRUE(pressIn("Pick", "OnOff/Btn/MinerLevelUP/on"));
    EXPECT_EQ(miner("Pick")->level(), 13);
    EXPECT_DOUBLE_EQ(goldNow(), 1e6 - 650);
    // 999,350 gold from level 13: 100 levels for 50 x (14 + ... + 113) = 317,500; 200 would cost 1,135,000.
    auto* pick = row("Pick");
    EXPECT_TRUE(pick->isMultiBtnAvailable);
    EXPECT_EQ(pick->multLevel, 100);
    EXPECT_EQ(slide("Pick"), "BtnSlide_On");
    EXPECT_EQ(textIn("Pick", "OnOff/Btn_sub/button/Text"), "+100");
    EXPECT_EQ(textIn("Pick", "OnOff/Btn_sub/button/price/Text"), "317.5K");
    // Three seconds pass here and three more after Drill's press. That is 6 s since Pick's offer
    // but 3 s since the last one, so both buttons stay; one countdown serves all the rows, and a
    // new offer restarts it.
    platform::Clock::advance(3);
    pass(1.5);
    ASSERT_TRUE(pressIn("Drill", "OnOff/Btn/MinerLevelUP/on"));  // restarts the countdown
    platform::Clock::advance(3);
    pass(1.5);
    EXPECT_TRUE(pick->isMultiBtnAvailable) << "3 s after the last offer";
    // Now 6 s since Drill's offer, past the limit of five, and both offers end together.
    platform::Clock::advance(3);
    pass(1.5);
    EXPECT_FALSE(pick->isMultiBtnAvailable);
    EXPECT_FALSE(row("Drill")->isMultiBtnAvailable);
    EXPECT_EQ(slide("Pick"), "BtnSlide_Off");
    // Just the two presses raised the event, neither as a hire; the end of the countdown raised
    // none.
    EXPECT_EQ(seen, (Names{"Pick offer", "Drill offer"}));

    // The multi press takes its step.
    ASSERT_TRUE(pressIn("Pick", "OnOff/Btn/MinerLevelUP/on"));
    const double before = goldNow();
    // The step is read before the press, because the press changes the row's offer. Here 997,150
    // gold is left at level 14, which pays 100 levels for 50 x (15 + ... + 114) = 322,500.
    const int step = row("Pick")->multLevel;
    ASSERT_GT(step, 0);
    ASSERT_TRUE(pressIn("Pick", "OnOff/Btn_sub/button"));
    // 12 at the start, two single presses, then the step.
    EXPECT_EQ(miner("Pick")->level(), 14 + step);
    EXPECT_LT(goldNow(), before);

    // Leaving the main screen's headquarters tab stops the hide countdown.
    ASSERT_TRUE(pressIn("Drill", "OnOff/Btn/MinerLevelUP/on"));
    // Without a fresh offer the countdown might not be running, and the check after the tab change
    // would prove nothing.
    ASSERT_TRUE(row("Drill")->isMultiBtnAvailable);
    ASSERT_TRUE(clickToggle(mainView(), "Category/tab_guardians"));
    EXPECT_FALSE(hq()->multiBtnHideTimer.is_tick);
    // The callback writes to a local vector, so it must not outlive this test.
    Updater::removeCallback(Key::miner_levelup, this, "seen");
}

TEST_F(HqUITest, TheMultiStepStopsAtTheLevelCap) {
    // Enough gold for far more than five levels, so the cap and not the price limits the step.
    gold(1e30);
    miner("Pick")->set_level(999'999'994);
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    ASSERT_TRUE(pressIn("Pick", "OnOff/Btn/MinerLevelUP/on"));
    ASSERT_EQ(miner("Pick")->level(), 999'999'995);
    // From 999,999,995 there are five levels left to 1,000,000,000, so the offer shrinks to fit
    // instead of disappearing or overshooting.
    EXPECT_EQ(row("Pick")->multLevel, 5);
    EXPECT_EQ(textIn("Pick", "OnOff/Btn_sub/button/Text"), "+5");
    // 50 x (999,999,996 + ... + 1,000,000,000) = 249,999,999,500.
    EXPECT_EQ(textIn("Pick", "OnOff/Btn_sub/button/price/Text"), "250B");
    ASSERT_TRUE(pressIn("Pick", "OnOff/Btn_sub/button"));
    EXPECT_EQ(miner("Pick")->level(), 1'000'000'000);
    // At the cap no further step exists, so the press that reached it makes no new offer.
    EXPECT_FALSE(row("Pick")->isMultiBtnAvailable);
    EXPECT_EQ(state("Pick"), "max") << "the last miner is not hired: no tier";
    EXPECT_EQ(textIn("Pick", "OnOff/text_Level"), "Lv.1,000,000,000");
    // At the cap a press only clicks.
    row("Pick")->procLevelup(3, false);
    // The call above goes to the row directly, since at the cap its level-up button is no longer
    // there to be pressed.
    EXPECT_EQ(miner("Pick")->level(), 1'000'000'000);
}

TEST_F(HqUITest, AMinerAtTheCapIsOfferedTier1Tier2OrMaxWithRedPricesAndTheToastsInCheckingOrder) {
    struct Case {
        const char* name;
        const char* type;
        int lastTier;   // of Excavator, hired at level 1 unless hired is false
        bool hired;     // Excavator hired
        int coinTier;   // of Coin (index 0)
        int pickTier;   // of Pick (index 1)
        double gold;
        int honor;
        const char* state;
        const char* label;  // of the shown transcend button
        const char* toast;  // of a press on the disabled button
    };
    // The table follows the rule step by step. Nothing is offered until Excavator is hired. A
    // miner's tier 1 needs the one before it to hold tier 1, and its tier 2 needs the one before
    // it to hold both. Coin has no miner before it, so its tier 2 looks at Excavator's tier 1
    // instead.
    const Case cases[] = {
        {"last miner not hired", "Pick", 0, false, 1, 0, 1e12, 999, "max", "", ""},
        {"tier 1 payable", "Pick", 0, true, 1, 0, 5e6, 60, "t-on", "Transcend", ""},
        {"tier 1 honor short", "Pick", 0, true, 1, 0, 5e6, 59, "t-off", "Transcend", "Not enough honor coins."},
        {"tier 1 gold short", "Pick", 0, true, 1, 0, 4.9e6, 60, "t-off", "Transcend", "Not enough gold."},
        {"both short: honor first", "Pick", 0, true, 1, 0, 1, 1, "t-off", "Transcend", "Not enough honor coins."},
        {"previous lacks tier 1", "Pick", 0, true, 0, 0, 1e12, 999, "max", "", ""},
        {"tier 2 waits for both of the previous", "Pick", 0, true, 1, 1, 1e12, 999, "max", "", ""},
        {"tier 2 payable", "Pick", 0, true, 2, 1, 5e9, 120, "t-gold", "Transcend II", ""},
        {"both tiers held", "Pick", 1, true, 2, 2, 1e12, 999, "max", "", ""},
        {"first miner waits for the last's tier 1", "Coin", 0, true, 1, 0, 1e12, 999, "max", "", ""},
        {"first miner's tier 2", "Coin", 1, true, 1, 0, 1e9, 100, "t-gold", "Transcend II", ""},
    };
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one screen and one mine, so each starts by putting back all six miners.
        // The tier flags of Coin, Pick and Excavator follow below for the same reason.
        for (const char* t : {"Coin", "Pick", "Drill", "Cart", "Dynamite", "Excavator"}) miner(t)->set_level(1);
        if (!c.hired) miner("Excavator")->set_level(0);
        // Both flags are written on each call, so a lower tier also clears what an earlier case
        // left. Tier 2 sets the first flag as well: the model keeps two flags, not a number.
        const auto tiers = [](const char* t, int tier) {
            miner(t)->transcendence = tier >= 1 ? 1 : 0;
            miner(t)->transcendence_2 = tier >= 2 ? 1 : 0;
        };
        tiers("Coin", c.coinTier);
        tiers("Pick", c.pickTier);
        tiers("Excavator", c.lastTier);
        // After the common reset to level 1, or the cap would be overwritten.
        miner(c.type)->set_level(1'000'000'000);
        gold(c.gold);
        PlayerDataSet::player->honor_coin = c.honor;
        // The miners were changed behind the screen's back and no event was sent, so the rows have
        // to be built again before they are read.
        ASSERT_NO_FATAL_FAILURE(reopen(1));
        showRow(c.type);
        EXPECT_EQ(state(c.type), c.state);
        // A std::string, because comparing the const char* directly would compare addresses and
        // not the text.
        const std::string s = c.state;
        if (s == "t-on") {
            EXPECT_EQ(textIn(c.type, "OnOff/Btn/MinerAwakening/on/Text"), c.label);
        } else if (s == "t-gold") {
            EXPECT_EQ(textIn(c.type, "OnOff/Btn/MinerAwakening/on_price/Text"), c.label);
        } else if (s == "t-off") {
            EXPECT_EQ(textIn(c.type, "OnOff/Btn/MinerAwakening/disable/Text"), c.label);
            // The figures are fixed because the t-off cases are all Pick's first tier: 5M gold and
            // 60 honor coins. A t-off case for another miner or tier would need its own figures
            // here and in the colour checks.
            EXPECT_EQ(textIn(c.type, "OnOff/Btn/MinerAwakening/disable/price/Text"), "5M");
            EXPECT_EQ(textIn(c.type, "OnOff/Btn/MinerAwakening/disable/price_honor/Text"), "60");
            // Each price is coloured for its own currency. When both fall short both are red,
            // although the toast names just the honor coins.
            EXPECT_EQ(colourIn(c.type, "OnOff/Btn/MinerAwakening/disable/price/Text"), c.gold < 5e6 ? kRed : kWhite);
            EXPECT_EQ(colourIn(c.type, "OnOff/Btn/MinerAwakening/disable/price_honor/Text"),
                      c.honor < 60 ? kRed : kWhite);
            ASSERT_TRUE(pressIn(c.type, "OnOff/Btn/MinerAwakening/disable"));
            EXPECT_EQ(lastToast(), c.toast);
            EXPECT_FALSE(testing_support::screenShown(Type::miner_transcend));
        }
    }
}

TEST_F(HqUITest, AnAcceptedTranscendenceRebuildsTheRowAndOpensTheNextMinersTier) {
    // Coin keeps the first tier it has from the login data, which is what makes Pick eligible;
    // Excavator at level 1 opens the tiers at all.
    for (const char* t : {"Coin", "Pick", "Drill", "Cart", "Dynamite", "Excavator"}) miner(t)->set_level(1);
    miner("Pick")->set_level(1'000'000'000);
    // Drill is at the cap too, so the one thing holding it back is Pick's missing tier.
    miner("Drill")->set_level(1'000'000'000);
    gold(6e6);
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    ASSERT_EQ(state("Pick"), "t-on");
    ASSERT_EQ(state("Drill"), "max") << "Pick lacks its first tier";
    ASSERT_TRUE(pressIn("Pick", "OnOff/Btn/MinerAwakening/on"));
    ASSERT_TRUE(testing_support::screenShown(Type::miner_transcend));
    // Gold spent elsewhere while the popup was open: the accepted transcendence still applies.
    ASSERT_TRUE(press(testing_support::screenView(Type::miner_transcend), "PopUp/btn/btn_yes"));
    // The yes button has sent its request but the reply is not handled before settle(), so this
    // amount falls between the two. The 5M price is then taken from 1M, and the gold stops at 0
    // instead of going negative.
    gold(1e6);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("command_center/WorkerTranscend").size(), 1u);
    EXPECT_FALSE(testing_support::screenShown(Type::miner_transcend));
    // A transcendence gives the tier in exchange for the levels: the miner starts again at 1.
    EXPECT_EQ(miner("Pick")->level(), 1);
    EXPECT_TRUE(miner("Pick")->IsTranscendence());
    EXPECT_DOUBLE_EQ(goldNow(), 0.0) << "charged down to 0";
    // The first level-up is not payable with 0 gold, so the rebuilt row shows the disabled button.
    EXPECT_EQ(state("Pick"), "up-off");
    EXPECT_TRUE(isShown(row("Pick")->gameObject(), "OnOff/MinerPortrait/MinerFrameTranscend"));
    EXPECT_EQ(textIn("Pick", "OnOff/text_Level"), "Lv.1");
    // Drill's tier 1 is open now (25M gold it lacks).
    EXPECT_EQ(state("Drill"), "t-off");
    EXPECT_EQ(platform::ui::requireElement<platform::Animator>(row("Pick")->gameObject(), "OnOff/VFX")->currentState,
              "Transcend_VFX");
}

// ---- level-up-all

TEST_F(HqUITest, TheLevelUpAllTotalIsFrozenWhileConfirmingAndWalkedOnYes) {
    gold(10'000);
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    // The opening starts the list at Pick's row, so the level-up-all row must be scrolled in
    // first.
    hq()->onClickArrowUp();
    ASSERT_TRUE(row("all"));
    // Pick: 10 levels from 12 for 50 x (13 + ... + 22) = 8,750; Drill and Coin have no payable step of 10.
    EXPECT_TRUE(isShown(row("all")->gameObject(), "BtnLevelUpMulti/MinerLevelUP/on"));
    EXPECT_EQ(textIn("all", "BtnLevelUpMulti/MinerLevelUP/on/price/Text"), "8.75K");
    EXPECT_EQ(textIn("all", "BtnLevelUpMulti/MinerLevelUP/on/Text"), "Level up all");
    // The row uses the same layout as a miner's row, with the miner's part hidden.
    EXPECT_FALSE(isShown(row("all")->gameObject(), "OnOff"));

    // Looked up anew at each use, since the popup opens twice in this test.
    auto popup = [] { return testing_support::screenView(Type::yes_no_popup); };
    ASSERT_TRUE(pressIn("all", "BtnLevelUpMulti/MinerLevelUP/on"));
    ASSERT_TRUE(testing_support::screenShown(Type::yes_no_popup));
    EXPECT_EQ(textOf(popup(), "PopUp/Text"), "Level up every miner for 8.75K gold?");
    // Gold rises while the question is open. The total must not follow it, or the row would show
    // another sum than the one being confirmed.
    gold(30'000);
    Updater::runCallback(Key::resource_change_gold);
    EXPECT_EQ(textIn("all", "BtnLevelUpMulti/MinerLevelUP/on/price/Text"), "8.75K") << "frozen";
    ASSERT_TRUE(press(popup(), "PopUp/btn/btn_no"));
    // Answering no lifts the freeze, but the total is worked out again at the next gold event.
    Updater::runCallback(Key::resource_change_gold);
    // 30,000: Pick 20 levels for 50 x (13 + ... + 32) = 22,500; the 7,500 left pays no step of Drill.
    EXPECT_EQ(textIn("all", "BtnLevelUpMulti/MinerLevelUP/on/price/Text"), "22.5K");
    EXPECT_EQ(miner("Pick")->level(), 12);

    int slotsRefreshed = 0;
    Updater::addCallbackNoParam(Key::miner_updateSlots, this, "slots", [&] { ++slotsRefreshed; });
    ASSERT_TRUE(pressIn("all", "BtnLevelUpMulti/MinerLevelUP/on"));
    ASSERT_TRUE(press(popup(), "PopUp/btn/btn_yes"));
    // Pick takes its 20 levels, 12 + 20 = 32, for the 22,500 that was shown; the miners without a
    // payable step keep their levels.
    EXPECT_EQ(miner("Pick")->level(), 32);
    EXPECT_EQ(miner("Drill")->level(), 5);
    EXPECT_EQ(miner("Coin")->level(), 8);
    EXPECT_DOUBLE_EQ(goldNow(), 7'500.0);
    // One refresh for the whole walk, not one per level or per miner.
    EXPECT_EQ(slotsRefreshed, 1);
    // Nothing payable now: the disabled button at 0, which opens nothing.
    EXPECT_TRUE(isShown(row("all")->gameObject(), "BtnLevelUpMulti/MinerLevelUP/disable"));
    EXPECT_FALSE(isShown(row("all")->gameObject(), "BtnLevelUpMulti/MinerLevelUP/on"));
    EXPECT_EQ(textIn("all", "BtnLevelUpMulti/MinerLevelUP/disable/price/Text"), "0");
    // The result of the press is left aside: what counts is that no question opens.
    press(row("all")->gameObject(), "BtnLevelUpMulti/MinerLevelUP/disable");
    EXPECT_FALSE(testing_support::screenShown(Type::yes_no_popup));
    // The counter is a local captured by reference, so the callback has to go before the test
    // returns.
    Updater::removeCallback(Key::miner_updateSlots, this, "slots");
}

// ---- vault, tutorial

TEST_F(HqUITest, TheVaultButtonOpensTheVaultAndAHarvestRefreshesItsCount) {
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    ASSERT_TRUE(press(view(), "Content_Mine/btn_gold_harvest"));
    ASSERT_TRUE(testing_support::screenShown(Type::harvest));
    // harvest_count appears twice with different meanings: inside player_mine it is what is left
    // in the vault, outside it is the number of boxes just opened.
    server.setReply("command_center/HarvestAll",
                    json{{"harvest_all_response",
                          {{"player_mine", {{"harvest_count", 0}, {"harvest_update_at", kHqNow + 3600}}},
                           {"harvest_count", 3}}}});
    const double before = goldNow();
    ASSERT_TRUE(press(testing_support::screenView(Type::harvest), "PopUp/btn_All/btn_ReceiveAll"));
    ASSERT_TRUE(settle());
    // Three boxes of 320 workforce x 12 beats.
    EXPECT_DOUBLE_EQ(goldNow(), before + 3 * 3840.0);
    // The button on the screen behind the popup follows the harvest without a reopening.
    EXPECT_EQ(textOf(view(), "Content_Mine/btn_gold_harvest/Text"), "0/10");
    EXPECT_FALSE(isShown(view(), "Content_Mine/btn_gold_harvest/GoldHarvest_VFX"));
    EXPECT_TRUE(hq()->harvestTimer.is_tick);
    // The timer now runs to the time the reply gave, an hour ahead, and no longer to the 600 s set
    // at the start.
    EXPECT_EQ(hq()->harvestTimer.end_time, kHqNow + 3600);
    // An empty vault: the popup opened from the button refuses with its toast and sends nothing.
    Locale::codeDict["DIALOG_CANNOT_HARVEST"] = "Nothing yet, one every {0} min";
    ASSERT_TRUE(press(view(), "Content_Mine/btn_gold_harvest"));
    ASSERT_TRUE(press(testing_support::screenView(Type::harvest), "PopUp/btn/btn_open"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastToast(), "Nothing yet, one every 60 min");
    // The harvest above used the HarvestAll address, so an empty list here speaks for the refused
    // press alone.
    EXPECT_TRUE(server.receivedFor("command_center/Harvest").empty());
}

TEST_F(HqUITest, TheTutorialMarkersOfTheMinerRowAndTheLabTabAdvanceTheTutorial) {
    gold(1e6);
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    // The tutorial screen holds the markers; its own steps are not under test here: without a script it
    // closes at once, so it is shown again by hand and left deaf to the steps.
    UIManager::load(Type::tutorial);
    // Lets the tutorial screen run to its own closing first; shown again before that, it would be
    // closed a moment later.
    ASSERT_TRUE(settle());
    auto* tutorial = testing_support::screenAs<TutorialUI>(Type::tutorial);
    ASSERT_TRUE(tutorial);
    // The presses below send tutorial_message. Unlinked, the screen does not react to it, while
    // the fixture's counter still does.
    tutorial->unlinkCallback();
    // An object counts as shown when its parents are active as well, so the whole chain up to the
    // root is switched on.
    for (auto* go = tutorial->gameObject(); go; go = go->parent()) go->setActive(true);
    ASSERT_TRUE(testing_support::screenShown(Type::tutorial));
    ASSERT_TRUE(hq()->startTutorialRoutine("DIM2", 206));
    // The markers are placed by a routine, so some frames must run before they can be found.
    pass(0.1);
    // The marker belongs to the first row in the list. The cast gives null if that row is not a
    // miner's row, which the next line catches.
    auto* first = dynamic_cast<MineSlot*>(hq()->list()->getISlotList().front());
    ASSERT_TRUE(first && first->minerInfo && first->tutorialObj);
    // Type and level are noted before the press, because the press changes the level that is
    // compared afterwards.
    const std::string type = first->minerInfo->worker_type;
    const int level = first->minerInfo->level();
    // The marker is moved from its row to the tutorial screen, so it has to be pressed through its
    // own pointer and not through a path in the row.
    EXPECT_EQ(first->tutorialObj->parent(), testing_support::screenView(Type::tutorial));
    EXPECT_TRUE(first->tutorialObj->activeSelf());
    ASSERT_TRUE(press(first->tutorialObj, "frame"));
    EXPECT_EQ(miner(type)->level(), level + 1);
    EXPECT_FALSE(first->tutorialObj->activeSelf());
    EXPECT_EQ(tutorialSteps, 1);

    ASSERT_TRUE(hq()->startTutorialRoutine("DIM3", 300));
    pass(0.1);
    auto* lab = hq()->labTutorial();
    ASSERT_TRUE(lab);
    EXPECT_EQ(lab->parent(), testing_support::screenView(Type::tutorial));
    EXPECT_TRUE(lab->activeSelf());
    ASSERT_TRUE(press(lab, "frame"));
    EXPECT_FALSE(lab->activeSelf());
    // Pressing the lab's marker also opens the lab, just as the miner's marker also levels the
    // miner.
    EXPECT_EQ(hq()->curMenu, 2);
    EXPECT_EQ(tutorialSteps, 2);
    // An unknown step starts nothing and says so with false.
    EXPECT_FALSE(hq()->startTutorialRoutine("DIM4", 1));
}

TEST_F(HqUITest, TheMinerListIsFilledFromTheCurrentMinersRowOrFromItsEnd) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> levels;
        Names rows;
    };
    // In a window of five out of seven rows the list can start no lower than Pick. Coin as the
    // current miner lies above that limit, so its row comes first; Excavator lies below it, so the
    // list stops at Pick.
    const Case cases[] = {
        // Only the first miner hired: the list starts at its row.
        {"first miner current", {{"Coin", 1}, {"Pick", 0}, {"Drill", 0}}, {"Coin", "Pick", "Drill", "Cart", "Dynamite"}},
        // Every miner hired: the current one is among the last three, the list is filled from its end.
        {"last miner current",
         {{"Coin", 1}, {"Pick", 1}, {"Drill", 1}, {"Cart", 1}, {"Dynamite", 1}, {"Excavator", 1}},
         {"Pick", "Drill", "Cart", "Dynamite", "Excavator"}},
    };
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Coin comes with a first tier from the login data; it is cleared so that the cases differ
        // in their levels alone.
        miner("Coin")->transcendence = 0;
        // Everyone is set to 0 first, so a miner that a case does not name is not hired.
        for (const char* t : {"Coin", "Pick", "Drill", "Cart", "Dynamite", "Excavator"}) miner(t)->set_level(0);
        for (const auto& [type, level] : c.levels) miner(type)->set_level(level);
        ASSERT_NO_FATAL_FAILURE(reopen(1));
        EXPECT_EQ(rows(), c.rows);
    }
}

TEST_F(HqUITest, AResearchUpgradeRefreshesTheOtherResearchRows) {
    const json list = json::array({{{"player_id", 1001}, {"research_type", "MinerDiscount"}, {"level", 0}},
                                   {{"player_id", 1001}, {"research_type", "VaultSize"}, {"level", 0}},
                                   {{"player_id", 1001}, {"research_type", "FlaskGain"}, {"level", 0}}});
    CommandCenterDataSet::setPlayerResearchList(&list);
    // 1,400 pays either of the two cheaper unlocks but not both, which is what makes the second
    // row change after the first is bought.
    PlayerDataSet::player->set_flask(BigDouble(1400.0));
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    ASSERT_TRUE(clickToggle(view(), "Tab/menu/lab_toggle"));
    const auto labRow = [](const std::string& type) -> LabSlot* {
        for (auto* r : hq()->labRows())
            if (r->researchInfo && r->researchInfo->research_type == type) return r;
        return nullptr;
    };
    // A missing row counts as not shown. The ASSERT below makes sure that the three rows exist, so
    // a false here comes from the button.
    const auto shows = [&](const std::string& type, const char* path) {
        auto* r = labRow(type);
        return r && isShown(r->gameObject(), path);
    };
    ASSERT_TRUE(labRow("MinerDiscount") && labRow("VaultSize") && labRow("FlaskGain"));
    // 1,400 flask: the unlocks at 500 and 1,000 are open, the one at 2,000 is not.
    EXPECT_TRUE(shows("MinerDiscount", "Btn/Lab_Research/on"));
    EXPECT_TRUE(shows("VaultSize", "Btn/Lab_Research/on"));
    EXPECT_TRUE(shows("FlaskGain", "Btn/Lab_Research/disable"));
    ASSERT_TRUE(press(labRow("MinerDiscount")->gameObject(), "Btn/Lab_Research/on"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.receivedFor("command_center/ResearchUnlock").size(), 1u);
    EXPECT_DOUBLE_EQ(static_cast<double>(PlayerDataSet::player->flask()), 900.0);
    // Either button will do: the test asks that the row moved on from unlock to level-up, not
    // whether 900 flask pays the first level.
    EXPECT_TRUE(shows("MinerDiscount", "Btn/LevelUP/on") || shows("MinerDiscount", "Btn/LevelUP/disable"));
    // The other rows follow the flask left: 900 no longer pays VaultSize's 1,000.
    EXPECT_TRUE(shows("VaultSize", "Btn/Lab_Research/disable"));
    EXPECT_FALSE(shows("VaultSize", "Btn/Lab_Research/on"));
}

TEST_F(HqUITest, ShownAndPooledRowsTakeANewLanguage) {
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    // Without waiting rows the loop at the end would check nothing.
    ASSERT_GT(hq()->mineSlotPool->queueCount(), 0) << "rows waiting in the pool";
    Locale::codeDict["MINER_UNLOCK"] = "Recruit";
    Locale::codeDict["MINE"] = "Quarry";
    hq()->reloadLocale();
    EXPECT_EQ(textOf(view(), "Tab/menu/mine_toggle/Label"), "Quarry");
    EXPECT_EQ(textIn("Cart", "OnOff/Btn/MinerHire/on/Text"), "Recruit");
    // Pooled rows are out of the list but keep their label objects, so the new language has to
    // reach them as well as the shown ones.
    for (const auto& waiting : hq()->mineSlotPool->poolQueue)
        EXPECT_EQ(textOf(waiting.get(), "OnOff/Btn/MinerHire/disable/Text"), "Recruit");
}

TEST_F(HqUITest, ATranscendenceAnsweredAfterTheRowWasReusedGoesToItsOwnMiner) {
    for (const char* t : {"Coin", "Pick", "Drill", "Cart", "Dynamite", "Excavator"}) miner(t)->set_level(1);
    miner("Pick")->set_level(1'000'000'000);
    gold(6e6);
    ASSERT_NO_FATAL_FAILURE(openFromMain());
    // The pointer is kept on purpose here: the same object is given another miner while the
    // request is under way.
    auto* pick = row("Pick");
    ASSERT_TRUE(pick);
    ASSERT_TRUE(press(pick->gameObject(), "OnOff/Btn/MinerAwakening/on"));
    ASSERT_TRUE(testing_support::screenShown(Type::miner_transcend));
    ASSERT_TRUE(press(testing_support::screenView(Type::miner_transcend), "PopUp/btn/btn_yes"));
    // The row object shows another miner by the time the reply comes.
    pick->build(MineSlot::makeParam("Drill", 3));
    // The reply is handled now, with Drill in the row that sent the request.
    ASSERT_TRUE(settle());
    // The result must go to the miner the request was made for. Were it taken from the row's
    // present miner, Drill would gain the tier and Pick would stay at the cap.
    EXPECT_EQ(miner("Pick")->level(), 1);
    EXPECT_TRUE(miner("Pick")->IsTranscendence());
    EXPECT_EQ(miner("Drill")->level(), 1);
    EXPECT_FALSE(miner("Drill")->IsTranscendence());
    // Pick's price was charged once: 6M - 5M = 1M.
    EXPECT_DOUBLE_EQ(goldNow(), 1e6);
}

}  // namespace
}  // namespace game
