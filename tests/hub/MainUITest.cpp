// The main screen on its real layout against the local server: tabs and their guards, links, icons,
// marks, raid frame keys, rebirth refresh, tutorial pointers, the play panel's widgets, the chest and
// the notice ticker, pressed through the UI tree.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "battle/CameraManager.h"
#include "core/config/Setting.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/platform/AdsPlugIn.h"
#include "hub/EtcDataSet.h"
#include "dungeons/DispatchDataSet.h"
#include "hub/MainUI.h"
#include "hub/QuestDataSet.h"
#include "hub/direction/DirectionDataSet.h"
#include "hub/direction/TutorialUI.h"
#include "hub/mail/MailDataSet.h"
#include "player/PlayerStamp.h"
#include "platform/Camera.h"
#include "platform/Effects.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Toggle.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/ResourceBarUI.h"
#include "recruit/RecruitDataSet.h"
#include "recruit/RecruitUI.h"
#include "player/GoldboxManager.h"
#include "player/HubLinks.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
#include "player/StoryDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::isShown;
using testing_support::clickToggle;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Key = Updater::CallbackKey;

// Stand-ins for the headquarters and market screens: they keep the parameters they were opened with.
struct Opened {
    static inline std::vector<std::string> log;
};
class RecordingHq : public UI {
  public:
    // Logs the tab, for example "hq 2" for the lab. A missing parameter is logged as 0, which no
    // test expects, so forgetting to pass it shows.
    void build(const UIParam& p) override { Opened::log.push_back("hq " + std::to_string(paramOr(p, "tab", 0))); }
};
class RecordingMarket : public UI {
  public:
    // Logs tab, sub-tab and product in that order: the link values "2", "3", "4" give "market 2 3
    // 4". Absent values appear as 0.
    void build(const UIParam& p) override {
        Opened::log.push_back("market " + std::to_string(paramOr(p, "tab", 0)) + " " +
                              std::to_string(paramOr(p, "sub_tab", 0)) + " " +
                              std::to_string(paramOr(p, "product_idx", 0)));
    }
};

class MainUITest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        platform::FrameLoop::setFixedStep(1.0 / 60);
        // The canvas is chosen through a virtual method. This works because SetUp runs on the
        // finished object; in a constructor the override of a derived fixture would not be
        // reached.
        ASSERT_NO_FATAL_FAILURE(openScreens(clientCanvas()));
        UIRegistry::substitute<RecordingHq>("HqUI");
        UIRegistry::substitute<RecordingMarket>("MarketUI");
        UIManager::addPrefab(Type::hq, platform::ui::Layout::fromJson(R"({"name": "hq"})"));
        UIManager::addPrefab(Type::market, platform::ui::Layout::fromJson(R"({"name": "market"})"));
        Opened::log.clear();
        Reward::initType();
        // The level of 12 is what the portrait test and the summary test read back as "Lv.12".
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}, {"rebirth_count", 0}});
        auto stamp = std::make_shared<PlayerStamp>();
        // Makes the advert removal icon appear. Tests that expect it hidden have to override this
        // state.
        stamp->is_adv_remove_avail = true;
        PlayerDataSet::playerStamp = stamp;
        // The guide quests come from the server's own story table. Quest 1 with its goal of 5 and
        // reward of 50, which later tests rely on, is defined there.
        const auto story = server::readFile(server.server().dataDir() + "/model/tables/story.json");
        ASSERT_TRUE(story);
        ASSERT_TRUE(StoryDataSet::initModel(json::parse(*story)));
        // A fixed width makes the ticker's start computable: half of 720 is the 360 that appears
        // in the expected offsets.
        GameView::fixedCanvasWidth = 720;
        Locale::codeDict["STAGE"] = "Stage {0}";
        ASSERT_TRUE(settle());
    }
    // Both settings are static, so a test that switches the edition would otherwise change the
    // tests that run after it.
    void TearDown() override {
        Setting::isChina = false;
        Setting::isLive = false;
    }

    // The test canvas; the client's own for the resource bar's tests.
    virtual bool clientCanvas() const { return false; }
    // Opens the main screen and lets its first frame run.
    MainUI* open() {
        UIManager::load(Type::main);
        platform::FrameLoop::runFrames(1);
        return main();
    }
    static MainUI* main() { return testing_support::screenAs<MainUI>(Type::main); }
    static platform::GameObject* view() { return testing_support::screenView(Type::main); }
    static bool shown(Type t) { return testing_support::screenShown(t); }
    static platform::ui::Toggle* tab(const char* name) {
        return platform::ui::getElement<platform::ui::Toggle>(view(), std::string("Category/") + name);
    }
    static platform::Animator* animator(const char* path) {
        auto go = platform::ui::findElement(view(), path);
        return go ? go->getComponent<platform::Animator>() : nullptr;
    }
    size_t sent(const std::string& action) const { return server.receivedFor(action).size(); }
    // The last value of a field of the action's last request, "(none)" when absent.
    std::string field(const std::string& action, const std::string& name) const {
        // A field that is absent gives "(none)", which keeps it apart from one sent with an empty
        // value. If a name occurs twice the later value is returned.
        std::string out = "(none)";
        for (const auto& [n, v] : server.lastFields(action))
            if (n == name) out = v;
        return out;
    }
};

// ---- opening and tabs

TEST_F(MainUITest, OpensOnTheGuardianTabWithItsTextsAndTheGuildMarkHidden) {
    // Set before the screen opens, because the stage text is read right after opening, without a
    // stage change being reported. The value has four digits so that the thousands separator is
    // checked too.
    GameMain::set_cur_stage_idx(1234);
    MainUI* ui = open();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->curTab(), MainUI::GUARDIAN);
    EXPECT_FALSE(ui->isForceTab);
    EXPECT_TRUE(tab("tab_guardians")->isOn());
    EXPECT_TRUE(shown(Type::guardian));
    EXPECT_EQ(textOf(view(), "PlayWorldmap/Stage_Info/Text"), "Stage 1,234");
    EXPECT_EQ(textOf(view(), "PlayWorldmap/Warrior_portrait/frame/text_level"), "Lv.12");
    EXPECT_FALSE(isShown(view(), "Category/tab_dept/icon_new"));
    EXPECT_FALSE(isShown(view(), "PlayWorldmap/Time"));
    EXPECT_FALSE(isShown(view(), "PlayWorldmap/Skill_Alram"));
    EXPECT_TRUE(isShown(view(), "PlayWorldmap/Content_icons/AdvRemove"));

    // The current tab again: nothing reopens.
    UIManager::unload(Type::guardian);
    // The guardian screen was just unloaded while its tab stayed current. If the handler reopened
    // the screen on a repeated selection, it would be shown again here.
    ui->onGuardianTabChanged(true);
    EXPECT_FALSE(shown(Type::guardian));
}

TEST_F(MainUITest, TheRecruitTabOpensTheRecruitScreenOnTheEventReplyAndLeavingItStopsItsCountdowns) {
    const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
    const auto guardians = server::readFile(server.server().dataDir() + "/model/tables/guardian.json");
    ASSERT_TRUE(login && guardians);
    // Guardian models are loaded before the recruit state that refers to guardians; the event
    // guardian asserted further down depends on both.
    ASSERT_TRUE(GuardianDataSet::initModel(json::parse(*guardians)));
    const json state = json::parse(*login)["login_data"]["game_data"]["recruit"];
    RecruitDataSet::setRecruit(&state);
    ASSERT_TRUE(open());
    ASSERT_TRUE(clickToggle(view(), "Category/tab_hiring"));
    EXPECT_FALSE(shown(Type::recruit)) << "opened on the event check's reply";
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("recruit/CheckRecruitEvent"), 1u);
    ASSERT_TRUE(shown(Type::recruit));
    ASSERT_TRUE(RecruitDataSet::eventGuardian1);
    auto* recruit = testing_support::screenAs<RecruitUI>(Type::recruit);
    // The countdown must be running first, otherwise finding it stopped after the change of tab
    // would prove nothing. Leaving the tab has to stop both timers.
    EXPECT_TRUE(recruit->eventTimer.is_tick);
    ASSERT_TRUE(clickToggle(view(), "Category/tab_guardians"));
    EXPECT_FALSE(recruit->eventTimer.is_tick);
    EXPECT_FALSE(recruit->chargeTimer.is_tick);
}

TEST_F(MainUITest, TheMarketLinkAppliesItsParametersOnceAndBadOnesOpenNothing) {
    MainUI* ui = open();
    ASSERT_TRUE(ui);
    Updater::runParamCallback(Key::banner_link_market, ObjectArray{std::string("2"), std::string("3"), std::string("4")});
    EXPECT_EQ(ui->curTab(), MainUI::SHOP);
    EXPECT_TRUE(tab("tab_shop")->isOn());
    // The tab changes at once, but the market is built later, so the link's values have to be kept
    // until the reply arrives.
    EXPECT_TRUE(Opened::log.empty()) << "the market opens on the page's reply";
    ASSERT_TRUE(settle());
    // The current market tab, linked again, opens again with the new parameters.
    Updater::runParamCallback(Key::banner_link_market, ObjectArray{std::string("4"), std::string("1"), std::string("1")});
    ASSERT_TRUE(settle());
    // Leaving and coming back by hand must not reuse the link's values. They are spent, so the
    // third entry is the plain "market 1 1 1" and not "market 4 1 1" again.
    ASSERT_TRUE(clickToggle(view(), "Category/tab_guardians"));
    ASSERT_TRUE(clickToggle(view(), "Category/tab_shop"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("market/MarketPage").size(), 3u);
    EXPECT_EQ(Opened::log, (std::vector<std::string>{"market 2 3 4", "market 4 1 1", "market 1 1 1"}));

    struct Bad {
        const char* name;
        ObjectArray param;
    };
    // The values must be exactly three texts, each wholly an integer. A lenient reading such as
    // std::stoi would take "1.5" and " 1" as 1 and open the market by mistake.
    const std::vector<Bad> bad = {
        {"two values", {std::string("1"), std::string("1")}},
        {"a word", {std::string("x"), std::string("1"), std::string("1")}},
        {"a fraction", {std::string("1"), std::string("1.5"), std::string("1")}},
        {"a blank", {std::string("1"), std::string(" 1"), std::string("1")}},
        {"empty", {std::string("1"), std::string("1"), std::string("")}},
        {"a number, not a text", {1, 1, 1}},
    };
    // Starting from the guardian tab makes a refused link visible twice: nothing is logged and the
    // tab does not change.
    ASSERT_TRUE(clickToggle(view(), "Category/tab_guardians"));
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        Opened::log.clear();
        Updater::runParamCallback(Key::banner_link_market, c.param);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(Opened::log.empty());
        EXPECT_EQ(ui->curTab(), MainUI::GUARDIAN);
    }
}

TEST_F(MainUITest, TheAdvRemovalIconOpensTheMarketOnItsProductByTheLinkKey) {
    open();
    ASSERT_TRUE(press(view(), "PlayWorldmap/Content_icons/AdvRemove"));
    ASSERT_TRUE(settle());
    // The icon goes through the same link with three values, so the entry has a tab, a sub-tab and
    // a product, and it is logged once.
    EXPECT_EQ(Opened::log, (std::vector<std::string>{"market 3 1 1"}));
}

TEST_F(MainUITest, TheLabLinkOpensTheLabOnceAndTheNextHeadquartersTheMine) {
    MainUI* ui = open();
    // The link sets the lab for one opening. The log gets "hq 2" from it, and after leaving and
    // returning by the tab "hq 1". No settle is needed because this tab opens without waiting for
    // a reply.
    ui->linkToLab();
    EXPECT_EQ(ui->curTab(), MainUI::HQ);
    ASSERT_TRUE(clickToggle(view(), "Category/tab_guardians"));
    ASSERT_TRUE(clickToggle(view(), "Category/tab_hq"));
    EXPECT_EQ(Opened::log, (std::vector<std::string>{"hq 2", "hq 1"}));
}

// The hub's links for the contents below it reach the main screen.
TEST_F(MainUITest, TheContentsLinksOpenTheLabAndSetTheMailBadge) {
    MainUI* ui = open();
    // The result is true because the main screen is open and has taken the link. Code below the
    // hub gets there through HubLinks without knowing the screen.
    EXPECT_TRUE(HubLinks::linkToLab());
    EXPECT_EQ(ui->curTab(), MainUI::HQ);
    EXPECT_EQ(Opened::log, (std::vector<std::string>{"hq 2"}));

    HubLinks::setNewMail(true);
    // The stored flag and the visible badge are checked together in both directions, since the
    // call has to change both.
    EXPECT_TRUE(MailDataSet::new_mail_exist());
    EXPECT_TRUE(isShown(view(), "PlayWorldmap/Menu_icon/Post/icon/icon_new"));
    HubLinks::setNewMail(false);
    EXPECT_FALSE(MailDataSet::new_mail_exist());
    EXPECT_FALSE(isShown(view(), "PlayWorldmap/Menu_icon/Post/icon/icon_new"));
}

TEST_F(MainUITest, TheWorldMapTabSendsOneRequestAndNothingWhileTheMapShows) {
    MainUI* ui = open();
    ASSERT_TRUE(clickToggle(view(), "Category/tab_worldmap"));
    EXPECT_EQ(ui->curTab(), MainUI::WORLDMAP);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("quest/QuestRecvAvail"), 1u);
    EXPECT_TRUE(shown(Type::worldmap));

    // The handler is called directly, as the toggle would do on a repeated selection. The map
    // already shows, so the count must stay at 1 even after a settle.
    ui->onMapTabChanged(true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("quest/QuestRecvAvail"), 1u);

    // From another tab, the link sends one request although the toggle reports a second selection.
    ASSERT_TRUE(clickToggle(view(), "Category/tab_guardians"));
    ASSERT_TRUE(shown(Type::guardian));
    // The count starts anew here, so the 1 expected below belongs to the link alone.
    server.clearReceived();
    Updater::runCallback(Key::banner_link_worldmap);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("quest/QuestRecvAvail"), 1u);
    EXPECT_TRUE(shown(Type::worldmap));
    EXPECT_FALSE(ui->requestInFlight());
}

TEST_F(MainUITest, AFailedWorldMapRequestReturnsToTheTabBefore) {
    MainUI* ui = open();
    server.setStatus("quest/QuestRecvAvail", 500);
    ASSERT_TRUE(clickToggle(view(), "Category/tab_worldmap"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("quest/QuestRecvAvail"), 1u);
    // A failure has to undo everything the press changed: the current tab, both toggles and the
    // shown screen, as well as the in-flight mark. If that mark stayed set, the later press could
    // not send its request.
    EXPECT_EQ(ui->curTab(), MainUI::GUARDIAN);
    EXPECT_TRUE(tab("tab_guardians")->isOn());
    EXPECT_FALSE(tab("tab_worldmap")->isOn());
    EXPECT_FALSE(shown(Type::worldmap));
    EXPECT_TRUE(shown(Type::guardian));
    EXPECT_FALSE(ui->requestInFlight());

    // The tab works again once the server does.
    server.clearReply("quest/QuestRecvAvail");
    ASSERT_TRUE(clickToggle(view(), "Category/tab_worldmap"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shown(Type::worldmap));
}

// On the client's canvas, whose resource bar has its slots.
class MainBarTest : public MainUITest {
  protected:
    bool clientCanvas() const override { return true; }
    // Null when there is no resource bar, which the tests assert before they read its slots.
    static platform::GameObject* bar() {
        UI* ui = UIManager::resourceBar();
        return ui ? ui->gameObject() : nullptr;
    }
    // The bar's slots shown now, in the bar's order.
    static std::vector<std::string> slotsShown() {
        // The result follows the order of this list, so expected lists must be written in the same
        // order. A slot that is not named here, such as Mileage, has to be checked on its own.
        static const char* const kSlots[] = {"Diamond", "ForceCoin", "DragonStone", "HonorCoin", "Plask",
                                             "Gold",    "Feather",   "Glove",       "Nametag",   "Slime",
                                             "Crystal", "YellowStone", "Material",  "Gear"};
        std::vector<std::string> out;
        for (const char* s : kSlots)
            if (isShown(bar(), std::string("Resource/") + s)) out.push_back(s);
        return out;
    }
};

TEST_F(MainBarTest, TheWorldMapTabShowsItsBarLayoutBeforeTheReply) {
    MainUI* ui = open();
    ASSERT_TRUE(bar());
    EXPECT_EQ(slotsShown(), (std::vector<std::string>{"Diamond", "DragonStone", "Plask", "Gold"}));
    // The bar is on a dungeon screen's layout, and the amounts have changed since it was built.
    auto* resources = ResourceBarUI::instance();
    ASSERT_TRUE(resources);
    // Puts the bar on a layout that shares no slot with the expected one. The assertion after it
    // makes sure the later change really comes from the tab.
    resources->buildDungeon();
    ASSERT_EQ(slotsShown(), (std::vector<std::string>{"Feather", "Glove", "Nametag", "Slime", "Crystal"}));
    auto& p = *PlayerDataSet::player;
    // The amounts are written straight into the player without an update being reported, so the
    // right texts can appear only if the tab reads them again.
    p.cash = 4321;
    p.dragon_gem = BigDouble(2500.0);
    p.set_flask(BigDouble(75.0));
    p.set_gold(BigDouble(1234567.0));

    // The delay opens a gap between press and reply in which the bar can be examined. If the reply
    // were already in, the test could not tell what the press did from what the map's opening did.
    server.setDelay("quest/QuestRecvAvail", 300);
    ASSERT_TRUE(clickToggle(view(), "Category/tab_worldmap"));
    platform::FrameLoop::runFrames(3);
    ASSERT_TRUE(ui->requestInFlight()) << "the reply is held back";
    EXPECT_FALSE(shown(Type::worldmap));
    EXPECT_EQ(slotsShown(), (std::vector<std::string>{"Diamond", "DragonStone", "Plask", "Gold"}));
    EXPECT_FALSE(isShown(bar(), "Resource/Mileage"));
    // The four amounts cover the forms of the number text: 4321 with a separator, 2500 shortened
    // to "2.5K", 75 as it is and 1234567 cut to "1.23M".
    EXPECT_EQ(textOf(bar(), "Resource/Diamond/text"), "4,321");
    EXPECT_EQ(textOf(bar(), "Resource/DragonStone/text"), "2.5K");
    EXPECT_EQ(textOf(bar(), "Resource/Plask/text"), "75");
    EXPECT_EQ(textOf(bar(), "Resource/Gold/text"), "1.23M");

    // The reply opens the map under the same layout.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shown(Type::worldmap));
    EXPECT_FALSE(ui->requestInFlight());
    EXPECT_EQ(slotsShown(), (std::vector<std::string>{"Diamond", "DragonStone", "Plask", "Gold"}));
}

TEST_F(MainUITest, PressesWhileTheirRequestIsInFlightAreIgnored) {
    MainUI* ui = open();
    // Holding the reply back keeps the first request open while the second press arrives. That
    // press does reach the button, as its assertion shows, but the screen drops it and one request
    // is counted.
    server.setDelay("quest/EventPopupPage", 300);
    ASSERT_TRUE(press(view(), "PlayWorldmap/Content_icons/StoneEvent"));
    EXPECT_TRUE(ui->requestInFlight());
    ASSERT_TRUE(press(view(), "PlayWorldmap/Content_icons/StoneEvent"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("quest/EventPopupPage"), 1u);
    EXPECT_TRUE(shown(Type::event_page));
    EXPECT_FALSE(ui->requestInFlight());
    // Free again after the reply.
    ASSERT_TRUE(press(view(), "PlayWorldmap/Content_icons/StoneEvent"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("quest/EventPopupPage"), 2u);
}

TEST_F(MainUITest, TheMailIconOpensTheMailboxAfterItsPage) {
    open();
    ASSERT_TRUE(press(view(), "PlayWorldmap/Menu_icon/Post/icon"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("mail/MailPage"), 1u);
    EXPECT_TRUE(shown(Type::mail));
}

TEST_F(MainUITest, TheRankingIconOpensTheBoardOnTheHeroTab) {
    open();
    ASSERT_TRUE(press(view(), "PlayWorldmap/Menu_icon/Ranking/icon"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shown(Type::ranking));
    // A missing field becomes an empty text, so the comparison fails with a clear message instead
    // of reading an empty optional.
    EXPECT_EQ(server::field(server.lastFields("ranking/RankingPage"), "tab").value_or(""), "1");
}

// ---- marks, frame keys, rebirth

TEST_F(MainUITest, MarksFollowTheirFlagsAndTheGuildMarkNeverShows) {
    // The flags are static and may hold what an earlier test left, so the mark is given a known
    // start before the screen is built.
    QuestMarks::questAval = false;
    open();
    EXPECT_FALSE(isShown(view(), "Category/tab_worldmap/icon_new"));
    QuestMarks::questAval = true;
    Updater::runCallback(Key::quest_aval);
    EXPECT_TRUE(isShown(view(), "Category/tab_worldmap/icon_new"));
    QuestMarks::questAval = false;
    // The map tab's mark stands for quests and dispatches together. Running a dispatch key after
    // the quest flag was cleared shows that either key works the mark out again from both sources.
    Updater::runCallback(Key::dispatch_changed);
    EXPECT_FALSE(isShown(view(), "Category/tab_worldmap/icon_new"));
    // A finished expedition waits: the mark follows the dispatch keys.
    DispatchDataSet::setLoginDispatchData(nlohmann::json{
        {"dispatch_list", nlohmann::json::array({{{"slot", 1}, {"state", 1}, {"dispatch_id", 1}, {"reward_at", 1}}})}});
    // The quest flag is false at this point, so the mark can come only from the dispatch, whose
    // reward time of 1 is long past.
    Updater::runCallback(Key::dispatch_new_finished);
    EXPECT_TRUE(isShown(view(), "Category/tab_worldmap/icon_new"));
    DispatchDataSet::setLoginDispatchData(nlohmann::json{{"dispatch_list", nlohmann::json::array()}});
    Updater::runCallback(Key::dispatch_changed);
    EXPECT_FALSE(isShown(view(), "Category/tab_worldmap/icon_new"));

    QuestMarks::eventQuestAval = true;
    Updater::runCallback(Key::event_quest_aval);
    EXPECT_TRUE(isShown(view(), "PlayWorldmap/Content_icons/StoneEvent/icon_new"));

    // No key is run here: setting the mail flag through its own setter is enough to update the
    // badge, unlike the quest flags above.
    MailDataSet::new_mail_exist(true);
    EXPECT_TRUE(isShown(view(), "PlayWorldmap/Menu_icon/Post/icon/icon_new"));
    MailDataSet::new_mail_exist(false);
    EXPECT_FALSE(isShown(view(), "PlayWorldmap/Menu_icon/Post/icon/icon_new"));

    // Loading the screen again builds its marks once more, this time with other flags set, and the
    // guild mark has to stay hidden through that too.
    UIManager::load(Type::main);
    EXPECT_FALSE(isShown(view(), "Category/tab_dept/icon_new"));
}

TEST_F(MainUITest, TheAdvRemovalIconHidesWithTheStampAndOnRemoveAd) {
    // The stamp still says that the removal is available, as set in SetUp. The icon must hide all
    // the same, so having removed the adverts outweighs being able to.
    PlayerDataSet::playerStamp->adv_removed = 1;
    open();
    EXPECT_FALSE(isShown(view(), "PlayWorldmap/Content_icons/AdvRemove"));
}

TEST_F(MainUITest, RemoveAdHidesTheAdvRemovalIconWhileTheScreenIsUp) {
    open();
    ASSERT_TRUE(isShown(view(), "PlayWorldmap/Content_icons/AdvRemove"));
    // The stamp is left unchanged here, so the key by itself has to hide the icon on a screen that
    // is already open.
    Updater::runCallback(Key::RemoveAd);
    EXPECT_FALSE(isShown(view(), "PlayWorldmap/Content_icons/AdvRemove"));
}

TEST_F(MainUITest, RaidFrameKeysHideAndShowTheTabBar) {
    open();
    Updater::runCallback(Key::main_ui_raid_frame_off);
    EXPECT_FALSE(isShown(view(), "Category"));
    EXPECT_FALSE(isShown(view(), "bg"));
    Updater::runCallback(Key::main_ui_raid_frame_on);
    EXPECT_TRUE(isShown(view(), "Category"));
    EXPECT_TRUE(isShown(view(), "bg"));
}

TEST_F(MainUITest, TheRebirthRefreshGoesToTheGuardianTabWithTheNewLevel) {
    MainUI* ui = open();
    // The refresh starts from a different tab and with the tab bar hidden, so both the return to
    // the guardian tab and the reappearing bar can be seen as its effect.
    ui->linkToHQ();
    Updater::runCallback(Key::main_ui_raid_frame_off);
    PlayerDataSet::player->level = 1234;
    Updater::runCallback(Key::rebirth);
    EXPECT_EQ(ui->curTab(), MainUI::GUARDIAN);
    EXPECT_TRUE(tab("tab_guardians")->isOn());
    EXPECT_EQ(textOf(view(), "PlayWorldmap/Warrior_portrait/frame/text_level"), "Lv.1,234");
    EXPECT_TRUE(isShown(view(), "Category"));
}

TEST_F(MainUITest, ChangingTheTabClearsTheQaFlag) {
    MainUI* ui = open();
    // Set directly and not through the toggle, so that the change of tab is the one thing that can
    // clear it.
    MainUI::qa_panel_on = true;
    ui->linkToHQ();
    EXPECT_FALSE(MainUI::qa_panel_on);
}

TEST_F(MainUITest, TheSummaryTellsWhatTheNodeTreeShows) {
    GameMain::set_cur_stage_idx(480);
    // Quest 1 has a goal of 5, so a count of 5 makes it "(5/5)" and claimable in the summary. The
    // quest is chosen before its count is set.
    StoryDataSet::setGuideQuestInfo(1);
    StoryDataSet::setCurGuideQuestCount(5);
    MainUI* ui = open();
    ui->linkToHQ();
    auto* title = platform::ui::getElement<platform::ui::Text>(view(), "PlayWorldmap/Stage_Title");
    // These texts are written into the nodes and exist nowhere else. Finding them in the summary
    // shows that it reads what is on screen and not the data behind it.
    title->text = "~ Forest ~";
    auto* quest = platform::ui::getElement<platform::ui::Text>(view(), "PlayWorldmap/Guide_Quest/Detail/Text_quest");
    quest->text = "Reach hero level 5";
    EXPECT_EQ(ui->describe(),
              "stage: Stage 480 ~ Forest ~\n"
              "hero: Lv.12\n"
              "guide quest: Reach hero level 5 (5/5), claimable\n"
              "notices shown: 0, now \"\"\n"
              "tab: headquarters\n");
}

TEST_F(MainUITest, TheDeveloperToggleOfNonLiveBuildsOpensTheQaPanel) {
    // The toggle depends on this static setting, so the test first makes sure that it has its
    // non-live value.
    ASSERT_FALSE(Setting::isLive);
    open();
    ASSERT_TRUE(clickToggle(view(), "Category/qa_toggle"));
    EXPECT_TRUE(MainUI::qa_panel_on);
    EXPECT_TRUE(shown(Type::qa));
    ASSERT_TRUE(clickToggle(view(), "Category/qa_toggle"));
    EXPECT_FALSE(MainUI::qa_panel_on);
    EXPECT_FALSE(shown(Type::qa));
}

TEST_F(MainUITest, ALiveBuildHasNoDeveloperToggle) {
    Setting::isLive = true;
    open();
    // Switched back right after opening. The toggle must still be missing, so its absence was
    // settled when the screen was built.
    Setting::isLive = false;
    EXPECT_FALSE(platform::ui::findElement(view(), "Category/qa_toggle"));
}

// ---- tutorial pointers

TEST_F(MainUITest, ATutorialPointerSelectsItsTabAndHidesItself) {
    MainUI* ui = open();
    int messages = 0;
    // The address of the counter serves as the owner of the callback, and the same address, key
    // and name take it away again below, before the counter goes out of scope.
    Updater::addCallbackNoParam(Key::tutorial_message, &messages, "count", [&messages] { ++messages; });
    auto pointer = platform::ui::findElement(view(), "Category/tab_hq/Tutorial");
    ASSERT_TRUE(pointer);
    pointer->setActive(true);
    ASSERT_TRUE(press(view(), "Category/tab_hq/Tutorial/frame"));
    EXPECT_EQ(ui->curTab(), MainUI::HQ);
    EXPECT_FALSE(pointer->activeSelf());
    // One press does the whole step: it selects the tab, hides the pointer and sends one message.
    // The single "hq 1" entry shows that the tab was opened once and in its ordinary form.
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(Opened::log, (std::vector<std::string>{"hq 1"}));
    Updater::removeCallbackNoParam(Key::tutorial_message, &messages, "count");

    // The result tells whether a routine by that name was started. The name "DIM2" is refused even
    // with an id that "DIM1" accepts.
    EXPECT_TRUE(ui->startTutorialRoutine("DIM1", 400));
    EXPECT_FALSE(ui->startTutorialRoutine("DIM2", 400));
}

// ---- play panel

TEST_F(MainUITest, TheRebirthNoticeShowsFromStageFiftyWhileTheLevelIsLow) {
    struct Case {
        int stage, level;
        const char* notice;
        const char* arrow;
    };
    MainUI* ui = open();
    // The cases sit on both sides of each bound. At level 1, stage 50 gives the notice and 49 does
    // not; at stage 349, level 4 gives it and level 5 does not.
    for (auto c : {Case{50, 1, "HeroRebirthNotice", "HeroRebirthNoticeArrow"},
                   Case{49, 1, "HeroRebirthNoticeDefault", "RebirthNoticeArrowDefault"},
                   Case{349, 4, "HeroRebirthNotice", "HeroRebirthNoticeArrow"},
                   Case{349, 5, "HeroRebirthNoticeDefault", "RebirthNoticeArrowDefault"}}) {
        SCOPED_TRACE(c.stage);
        GameMain::set_cur_stage_idx(c.stage);
        PlayerDataSet::player->level = c.level;
        // The screen is opened once, so each case depends on this key to work out both animators
        // again from the new stage and level.
        Updater::runCallback(Key::stage_change);
        EXPECT_EQ(animator("PlayWorldmap/RebirthNotice")->currentState, c.notice);
        EXPECT_EQ(animator("PlayWorldmap/RebirthArrow")->currentState, c.arrow);
    }
    (void)ui;
}

TEST_F(MainUITest, TheGuideQuestPanelShowsItsStateAndClaims) {
    StoryDataSet::setGuideQuestInfo(1);  // hero level 5, "DIA_50"
    StoryDataSet::setCurGuideQuestCount(2);
    open();
    const std::string gq = "PlayWorldmap/Guide_Quest/";
    EXPECT_TRUE(isShown(view(), "PlayWorldmap/Guide_Quest"));
    EXPECT_EQ(textOf(view(), gq + "Detail/Text_amount"), "(2/5)");
    // The amount comes from the reward text "DIA_50". With 2 of 5 reached it is shown in the
    // disabled award, and the unclear button takes the place of the clear one.
    EXPECT_EQ(textOf(view(), gq + "Detail/Award_disabled/Text_amount"), "50");
    EXPECT_TRUE(isShown(view(), gq + "btn_unclear"));
    EXPECT_FALSE(isShown(view(), gq + "btn_clear"));
    EXPECT_TRUE(isShown(view(), gq + "Detail/Award_disabled"));

    // Not reached yet: the tab only closes.
    ASSERT_TRUE(press(view(), gq + "btn_CloseTab"));
    // Settling first gives a request sent by mistake time to arrive, so the count of 0 means that
    // none was sent.
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("quest/GuideQuestReceive"), 0u);
    EXPECT_EQ(animator("PlayWorldmap/Guide_Quest")->currentState, "GuideQuest_Unclear_off");

    StoryDataSet::setCurGuideQuestCount(5);
    Updater::runCallback(Key::update_guide_quest);
    EXPECT_EQ(textOf(view(), gq + "Detail/Text_amount"), "(5/5)");
    EXPECT_TRUE(isShown(view(), gq + "btn_clear"));
    EXPECT_TRUE(isShown(view(), gq + "Detail/GuideQuestAward"));

    // The same button now claims, because the goal is reached. Pressing it twice in a row must
    // send one request, otherwise a slow reply would let the player claim twice.
    ASSERT_TRUE(press(view(), gq + "btn_CloseTab"));
    ASSERT_TRUE(press(view(), gq + "btn_CloseTab"));  // in flight: refused
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("quest/GuideQuestReceive"), 1u);
    EXPECT_EQ(field("quest/GuideQuestReceive", "quest_id"), "1");
    // The claim moves on to quest 2. The panel plays its change from a tenth of the way in and
    // shows the new quest from zero, "(0/10)".
    EXPECT_EQ(StoryDataSet::curGuideQuestId(), 2);
    EXPECT_EQ(animator("PlayWorldmap/Guide_Quest")->currentState, "QuideQuest_OnToOff");
    EXPECT_FLOAT_EQ(animator("PlayWorldmap/Guide_Quest")->startNormalizedTime, 0.1f);
    EXPECT_EQ(textOf(view(), gq + "Detail/Text_amount"), "(0/10)");
}

TEST_F(MainUITest, NoGuideQuestHidesThePanel) {
    // Without a current quest the screen must open without reading one, and the whole panel is
    // hidden instead of showing empty texts.
    StoryDataSet::curGuideQuest = nullptr;
    open();
    EXPECT_FALSE(isShown(view(), "PlayWorldmap/Guide_Quest"));
}

TEST_F(MainUITest, TheAlarmShowsForOneSecondAndHidesWithTheScreen) {
    MainUI* ui = open();
    ui->showStageSkillAlarm("Title", "Body");
    EXPECT_TRUE(isShown(view(), "PlayWorldmap/Skill_Alram"));
    EXPECT_EQ(textOf(view(), "PlayWorldmap/Skill_Alram/text_name"), "Title");
    EXPECT_EQ(textOf(view(), "PlayWorldmap/Skill_Alram/frame/text_info"), "Body");
    // 66 frames at 1/60 second are 1.1 seconds, a little more than the second for which the alarm
    // stays up.
    platform::FrameLoop::runFrames(66);
    EXPECT_FALSE(isShown(view(), "PlayWorldmap/Skill_Alram"));

    ui->showStageSkillAlarm("Title", "Again");
    // Unlinking comes while the second alarm is still in its first moment. The node's own flag is
    // read afterwards, so a hidden parent could not make the check pass.
    ui->unlinkCallback();
    EXPECT_FALSE(testing_support::nodeOf(view(), "PlayWorldmap/Skill_Alram").activeSelf());
}

// ---- chest

class MainChestTest : public MainUITest {
  protected:
    void SetUp() override {
        // The base fixture comes first, as the chest needs the player and story data it loads. The
        // box is on before a test opens the screen, which is why the screen finds a chest already
        // waiting.
        MainUITest::SetUp();
        GoldboxManager::init();
        GoldboxManager::setBoxOn();
        ASSERT_TRUE(GoldboxManager::isOn);
    }
    platform::Animator* chest() { return animator("PlayWorldmap/Reward"); }
};

TEST_F(MainChestTest, AnAvailableChestResumesItsAnimationAndWithoutAdBoxesGoesOutWithoutAd) {
    open();
    ASSERT_TRUE(chest());
    EXPECT_EQ(chest()->currentState, "MainRewardAni");
    // No boxes with an advert are left. The probability of 1 would make the offer certain
    // otherwise, so the count of 0 is the one reason that it is skipped and the request goes out
    // at once.
    PlayerDataSet::goldBoxLeft = 0;
    StoryDataSet::goldboxAdvProb = 1;
    ASSERT_TRUE(press(view(), "PlayWorldmap/Reward/Raid_reward"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("story/GoldBox"), 1u);
    EXPECT_EQ(field("story/GoldBox", "ad"), "False");
    EXPECT_EQ(field("story/GoldBox", "show_adv"), "False");
    EXPECT_FALSE(GoldboxManager::isOn);
    EXPECT_EQ(chest()->currentState, "MainRewardGet");
    // Starting at 0 plays the taking of the chest in full. A declined chest uses the same state
    // but starts at 1, at its end, so nothing is seen to play.
    EXPECT_FLOAT_EQ(chest()->startNormalizedTime, 0);
    // The window is over: a press does nothing.
    ASSERT_TRUE(press(view(), "PlayWorldmap/Reward/Raid_reward"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("story/GoldBox"), 1u);
}

TEST_F(MainChestTest, TheAdOfferDeclinedClosesTheChestWithoutARequest) {
    open();
    // Boxes are left and the probability is 1, so the offer is certain and the test does not hang
    // on chance.
    PlayerDataSet::goldBoxLeft = 3;
    StoryDataSet::goldboxAdvProb = 1;
    ASSERT_TRUE(press(view(), "PlayWorldmap/Reward/Raid_reward"));
    ASSERT_TRUE(shown(Type::yes_no_cost_popup));
    ASSERT_TRUE(press(testing_support::screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_no"));
    ASSERT_TRUE(settle());
    // Declining gives up the chest: its window closes although the server was not asked and
    // nothing was won.
    EXPECT_EQ(sent("story/GoldBox"), 0u);
    EXPECT_FALSE(GoldboxManager::isOn);
    EXPECT_EQ(chest()->currentState, "MainRewardGet");
    EXPECT_FLOAT_EQ(chest()->startNormalizedTime, 1);
}

TEST_F(MainChestTest, AFailedAdDeclinesAndAWatchedOneSendsTheAdChest) {
    open();
    PlayerDataSet::goldBoxLeft = 3;
    StoryDataSet::goldboxAdvProb = 1;
    // No advert network is ready here: the video fails.
    ASSERT_TRUE(press(view(), "PlayWorldmap/Reward/Raid_reward"));
    ASSERT_TRUE(press(testing_support::screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // A failed video is treated like a refusal: no request, the window closed, and the animation
    // put at its end.
    EXPECT_EQ(sent("story/GoldBox"), 0u);
    EXPECT_FALSE(GoldboxManager::isOn);
    EXPECT_FLOAT_EQ(chest()->startNormalizedTime, 1);

    // With advertisements removed after the offer the video counts as watched at once.
    GoldboxManager::setBoxOn();
    ASSERT_TRUE(press(view(), "PlayWorldmap/Reward/Raid_reward"));
    // Replaced only once the offer is open, so the player has already been asked when the advert
    // check changes. Accepting then goes straight to the request.
    AdsPlugIn::isAdvRemoved = [] { return true; };
    ASSERT_TRUE(press(testing_support::screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // This is the first chest request of the whole test, since the failed video above sent none.
    // Both fields are "True", where the chest without an advert sends "False".
    ASSERT_EQ(sent("story/GoldBox"), 1u);
    EXPECT_EQ(field("story/GoldBox", "ad"), "True");
    EXPECT_EQ(field("story/GoldBox", "show_adv"), "True");
}

TEST_F(MainChestTest, AFailedChestRequestLeavesTheChestAvailable) {
    open();
    PlayerDataSet::goldBoxLeft = 0;
    server.setStatus("story/GoldBox", 500);
    ASSERT_TRUE(press(view(), "PlayWorldmap/Reward/Raid_reward"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("story/GoldBox"), 1u);
    // A failed request must not use up the chest. It stays on with its waiting animation, so the
    // player can press it again.
    EXPECT_TRUE(GoldboxManager::isOn);
    EXPECT_EQ(chest()->currentState, "MainRewardAni");
}

TEST_F(MainChestTest, TheChestToastShowsThePrize) {
    MainUI* ui = open();
    PlayerDataSet::goldBoxLeft = 4;
    ui->onAfterGoldBox(30, 0);
    EXPECT_EQ(textOf(view(), "PlayWorldmap/Reward/toast/grid/text"), "+30");
    // The prize of 30 uses up one of the boxes with an advert, 4 to 3. The prize of 10 below
    // leaves the count at 3.
    EXPECT_EQ(PlayerDataSet::goldBoxLeft, 3);
    EXPECT_EQ(chest()->currentState, "MainRewardGet");

    GoldboxManager::setBoxOn();
    ui->onAfterGoldBox(10, 0);
    EXPECT_EQ(textOf(view(), "PlayWorldmap/Reward/toast/grid/text"), "+10");
    EXPECT_EQ(PlayerDataSet::goldBoxLeft, 3);

    // Neither prize: only the animation.
    GoldboxManager::setBoxOn();
    // Resets the animator, so the state found after the next call was set by that call and is not
    // left over from the one before. The toast, by contrast, must keep its old "+10".
    chest()->rebind();
    ui->onAfterGoldBox(0, 0);
    EXPECT_EQ(textOf(view(), "PlayWorldmap/Reward/toast/grid/text"), "+10");
    EXPECT_EQ(chest()->currentState, "MainRewardGet");
}

TEST_F(MainChestTest, TheIconsFlyFromTheChestOverTheSpreadOfThePrize) {
    MainUI* ui = open();
    platform::Camera camera;
    // The camera is a local object behind a static pointer, so the pointer is cleared at the end
    // of the test before the camera is gone.
    CameraManager::game_cam = &camera;
    struct Case {
        int cash, multiply;
        float spread;
    };
    // A cash prize of 10 still gives the narrow spread of 1, and 11 is the first to give 2. A
    // multiplied prize gives 2 whatever its cash, here 0.
    for (auto c : {Case{10, 0, 1.0f}, Case{11, 0, 2.0f}, Case{0, 3, 2.0f}}) {
        SCOPED_TRACE(c.cash);
        // Cleared before each prize. Otherwise the third case would pass on the 2 left by the
        // second, even if nothing had flown.
        ui->lastDropSpread = 0;
        GoldboxManager::setBoxOn();
        ui->onAfterGoldBox(c.cash, c.multiply);
        EXPECT_FLOAT_EQ(ui->lastDropSpread, c.spread);
    }
    CameraManager::game_cam = nullptr;
}

// ---- ticker

class MainTickerTest : public MainUITest {
  protected:
    // One frame of the main screen (the test canvas is in no scene, so its update is run here).
    void frame() {
        // The order matters for the offsets: the ticker moves once in update, then the loop runs
        // one frame. One call is therefore one step of the text.
        main()->update(1.0 / 60);
        platform::FrameLoop::runFrames(1);
    }
    std::string tickerText() { return textOf(view(), "PlayWorldmap/GameTip/Text"); }
    float offset() {
        auto* r = platform::ui::getElement<platform::ui::RectTransform>(view(), "PlayWorldmap/GameTip/Text");
        return r ? r->offsetMin().x : 0;
    }
    // Runs frames until the ticker shows another text than now (at most limit frames).
    std::string nextText(int limit = 2000) {
        // The limit keeps a stuck ticker from hanging the test. In that case the old text is
        // returned and the caller's comparison fails.
        const std::string now = tickerText();
        for (int i = 0; i < limit && tickerText() == now; ++i) frame();
        return tickerText();
    }
    void listOf(std::vector<std::string> texts) {
        // Sets the notice list for the requests that follow and replaces the one before. A list
        // already shown does not change, so a test can prepare the next reply while the current
        // texts still pass.
        json list = json::array();
        for (auto& t : texts) list.push_back({{"type", "Normal"}, {"body", t}});
        server.setReply("etc/Notice", {{"notice_response", {{"notice_list", list}}}});
    }
};

TEST_F(MainTickerTest, TextsPassInOrderAndTheEndOfTheListAsksAgain) {
    listOf({"A", "B"});
    MainUI* ui = open();
    // The first frame sends the request and the settle brings the list, so "A" is up before the
    // offset is measured.
    frame();
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("etc/Notice"), 1u);
    EXPECT_EQ(tickerText(), "A");
    frame();
    // Measured once: enters fully outside on the right.
    const float a = 720 * 0.5f + platform::ui::preferredWidth(*platform::ui::getElement<platform::ui::Text>(
                                     view(), "PlayWorldmap/GameTip/Text")) * 0.5f + 100;
    EXPECT_FLOAT_EQ(offset(), a);
    frame();
    // Each frame moves the text 2.5 to the left, so the second one is exactly that much short of
    // the starting offset.
    EXPECT_FLOAT_EQ(offset(), a - 2.5f);
    EXPECT_EQ(nextText(), "B");
    listOf({"C"});
    server.setDelay("etc/Notice", 300);  // the new list is still on its way when B has passed
    // When the last text has passed the ticker asks for a new list and shows nothing until it
    // arrives. The empty text is that wait, and the delay makes it long enough to see.
    EXPECT_EQ(nextText(), "");
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("etc/Notice"), 2u);
    EXPECT_EQ(tickerText(), "C");
    EXPECT_FALSE(ui->isNoticeRequest);
}

TEST_F(MainTickerTest, ALanguageChangeFreezesTheTextUntilTheNewList) {
    listOf({"A", "B"});
    MainUI* ui = open();
    frame();
    ASSERT_TRUE(settle());
    // Ten frames bring the text into motion, so standing still later is a change that can be
    // noticed.
    for (int i = 0; i < 10; ++i) frame();
    server.setDelay("etc/Notice", 200);
    listOf({"X"});
    ui->reloadLocale();
    // Taken after the language change, and compared after three more frames. A moving text would
    // be 7.5 further left by then.
    const float frozen = offset();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_FLOAT_EQ(offset(), frozen);
    ASSERT_TRUE(settle());
    EXPECT_EQ(tickerText(), "X");
}

TEST_F(MainTickerTest, ACommFailOfAnotherRequestRestartsTheList) {
    listOf({"A", "B"});
    open();
    frame();
    ASSERT_TRUE(settle());
    EXPECT_EQ(nextText(), "B");
    // The ticker has no request of its own open here. It goes back to the first text at once,
    // before another frame has run.
    Updater::runCallback(Key::comm_fail);
    EXPECT_EQ(tickerText(), "A");
}

TEST_F(MainTickerTest, ServerMarkupInANoticeIsShownAsWrittenAndMeasuredAsText) {
    listOf({"<size=500>Big</size>"});
    open();
    frame();
    ASSERT_TRUE(settle());
    const std::string zw = "\xE2\x80\x8B";  // after a "<", it keeps the "<" from opening a tag
    // Both "<" signs get the mark, the opening one and the one of the closing tag, so neither part
    // can act as markup.
    EXPECT_EQ(tickerText(), "<" + zw + "size=500>Big<" + zw + "/size>");
    frame();
    // Twenty characters drawn at the ticker's size, not a tag and three letters.
    const auto* text = platform::ui::getElement<platform::ui::Text>(view(), "PlayWorldmap/GameTip/Text");
    ASSERT_TRUE(text);
    // The raw text has 10 + 3 + 7 = 20 characters. Each is measured as half the font size and the
    // inserted marks add no width, so the sum is 20 * fontSize / 2.
    EXPECT_FLOAT_EQ(platform::ui::preferredWidth(*text), 20 * text->fontSize / 2);
    // The start is half the canvas plus half the text plus 100. Half of 20 * fontSize / 2 is the
    // 20 * fontSize / 4 used here.
    EXPECT_FLOAT_EQ(offset(), 720 * 0.5f + 20 * text->fontSize / 4 + 100);
}

TEST_F(MainTickerTest, RepliesWithoutAListEndTheWaitAndTheTickerAsksAgain) {
    server.setRawBody("etc/Notice", "");
    MainUI* ui = open();
    frame();
    ASSERT_TRUE(settle());
    size_t asked = 1;
    // The checks at the top of a turn look at the reply set in the turn before, so the empty body
    // is judged in the first turn and "{}" in the second. The empty list, set last, is judged by
    // the ticker asking once more after the loop.
    for (const char* next : {"{}", R"({"notice_response": "none"})", R"({"notice_response": {"notice_list": []}})"}) {
        SCOPED_TRACE(next);
        EXPECT_EQ(sent("etc/Notice"), asked);
        EXPECT_FALSE(ui->isNoticeRequest) << "the ticker waits no more";
        EXPECT_EQ(tickerText(), "");
        // The empty text passes and the ticker asks again. The reply can come back within the frame
        // that sent it, so the wait is on what the server received, not on the flag.
        server.setRawBody("etc/Notice", next);
        for (int i = 0; i < 2000 && sent("etc/Notice") == asked; ++i) frame();
        ASSERT_TRUE(settle());
        ++asked;
    }
    listOf({"A"});
    for (int i = 0; i < 2000 && sent("etc/Notice") == asked; ++i) frame();
    ASSERT_TRUE(settle());
    // Four requests have met replies without a usable list. The fifth brings "A", so none of the
    // earlier ones left the ticker stuck.
    EXPECT_EQ(sent("etc/Notice"), asked + 1);
    EXPECT_EQ(tickerText(), "A");
}

TEST_F(MainTickerTest, TheChinaEditionShowsTheFixedTipAndNeverAsks) {
    // Set before the screen opens, since the edition decides which of the two tip nodes is shown.
    Setting::isChina = true;
    MainUI* ui = open();
    // 400 frames give the ticker ample chance to send a request; in the other tests the first
    // frame is enough for that.
    for (int i = 0; i < 400; ++i) frame();
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("etc/Notice"), 0u);
    EXPECT_TRUE(isShown(view(), "PlayWorldmap/GameTip_china"));
    EXPECT_FALSE(isShown(view(), "PlayWorldmap/GameTip"));
    EXPECT_FALSE(ui->isNoticeScroll);
}

}  // namespace
}  // namespace game
