// The market's screens through the UI tree: the main screen's market tab, pass icon and mark and
// ad-removal link, the world map's newcomer offer, the equipment store, the stamp card, and the nine
// screens opening and closing on their layers.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/net/CommUi.h"
#include "core/platform/AdsPlugIn.h"
#include "equipment/EquipmentShopUI.h"
#include "hub/MainUI.h"
#include "hub/WorldMapUI.h"
#include "market/MarketDataSet.h"
#include "market/MarketUI.h"
#include "market/PassDataSet.h"
#include "market/PassUI.h"
#include "player/PlayerStamp.h"
#include "market/ShopDataSet.h"
#include "market/StampUI.h"
#include "platform/ui/ScrollRect.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
#include "player/StoryDataSet.h"
#include "shell/data/DataManager.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/ToastTestSlot.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using Type = UI::Type;
using Names = std::vector<std::string>;

// Opens the market's screens in a real UI tree and works them as a player would, by clicking
// toggles and pressing buttons found by their path. The fixture prepares the player, the stamp
// record and the story and pass tables; a test then loads a screen through UIManager and reads
// back its texts, visible objects, layer and public fields. Screens that depend on a server reply
// are checked twice, before settle(), when they must still be closed, and after it. Data sets and
// the UI manager are static, so tests unload or close a screen before they expect a fresh opening.
class MarketScreensTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // A fixed step makes each frame advance by the same time, so results do not depend on how
        // fast the machine runs.
        platform::FrameLoop::setFixedStep(1.0 / 60);
        openScreens();
        Reward::initType();
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}, {"cash", 3000}});
        auto stamp = std::make_shared<PlayerStamp>();
        stamp->is_adv_remove_avail = true;
        // The stamp card test reads this count back from the screen as the text "4".
        stamp->stamp = 4;
        PlayerDataSet::playerStamp = stamp;
        // Kept in a member because the store test appends a guide quest to it and loads the model
        // a second time.
        story = json::parse(*server::readFile(server.server().dataDir() + "/model/tables/story.json"));
        ASSERT_TRUE(StoryDataSet::initModel(story));
        const auto pass = server::readFile(server.server().dataDir() + "/model/tables/pass.json");
        ASSERT_TRUE(pass);
        ASSERT_TRUE(PassDataSet::initModel(json::parse(*pass)));
        GameView::fixedCanvasWidth = 720;
        ASSERT_TRUE(settle());
    }

    // Loads the main screen and runs one frame before handing it out. Callers assert on the
    // pointer, since the path lookups that follow need the screen to be there.
    MainUI* openMain() {
        UIManager::load(Type::main);
        platform::FrameLoop::runFrames(1);
        return screenAs<MainUI>(Type::main);
    }
    static platform::GameObject* mainView() { return screenView(Type::main); }
    static Names toasts() {
        Names out;
        // Goes through every slot and line, but keeps only text the player could see: lines that
        // are inactive or empty are left out.
        for (auto* slot : UIManager::toastMgr()->toast)
            for (auto* line : slot->realText)
                if (line->gameObject()->activeInHierarchy() && !line->text.empty()) out.push_back(line->text);
        return out;
    }
    static std::string market() {
        auto* m = screenAs<MarketUI>(Type::market);
        // Gives the tab, sub-tab and product index as one string, such as "3 1 1" for the third
        // tab. A screen that was never loaded and one that is merely hidden both read "(closed)".
        if (!m || !screenShown(Type::market)) return "(closed)";
        return std::to_string(m->tab) + " " + std::to_string(m->subTab) + " " + std::to_string(m->productIdx);
    }
    // Seeds the equipment store alone, from the login sample. It is not part of SetUp, so only
    // tests that call it start with these offers.
    void setStores() {
        const json login = json::parse(*server::readFile(server.server().dataDir() + "/auth/Login.json"));
        ShopDataSet::setPlayerShop(ShopDataSet::kEquipmentStore,
                                   login["login_data"]["game_data"]["equipment_store_data"]);
    }

    json story;
};

TEST_F(MarketScreensTest, TheMarketTabAsksForThePageAndOpensTheMarketOnItsReply) {
    ASSERT_TRUE(openMain());
    ASSERT_TRUE(testing_support::clickToggle(mainView(), "Category/tab_shop"));
    // The click alone must not open the market. Opening before the reply would show it without its
    // product lists.
    EXPECT_EQ(market(), "(closed)") << "the page is on its way";
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("market/MarketPage").size(), 1u);
    EXPECT_EQ(market(), "1 1 1");
    EXPECT_EQ(PlayerDataSet::player_mileage, 120);
    EXPECT_EQ(MarketDataSet::marketProductLists.size(), 2u);

    // The ad-removal icon links to the market's third tab.
    ASSERT_TRUE(testing_support::clickToggle(mainView(), "Category/tab_guardians"));
    ASSERT_TRUE(press(mainView(), "PlayWorldmap/Content_icons/AdvRemove"));
    ASSERT_TRUE(settle());
    // Pressed from another tab, so the market has to be opened again, this time on tab 3 with the
    // sub-tab and product index back at 1.
    EXPECT_EQ(market(), "3 1 1");

    // A refused page opens nothing.
    ASSERT_TRUE(testing_support::clickToggle(mainView(), "Category/tab_guardians"));
    // Closes the market left from the steps above. Otherwise a screen that was still open could
    // not be told from one opened by the failed request.
    UIManager::unload(Type::market, false);
    server.setStatus("market/MarketPage", 500);
    ASSERT_TRUE(testing_support::clickToggle(mainView(), "Category/tab_shop"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(market(), "(closed)");
    // The failed page is reported once, while the two successful requests before it added no
    // message.
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(MarketScreensTest, ThePassMarkFollowsTheRedDotsAndTheIconOpensThePassOnGrowthPass5) {
    ASSERT_TRUE(openMain());
    const std::string mark = "PlayWorldmap/Content_icons/Pass/icon_new";
    // Hidden at first, since no pass record with a reward has been set.
    EXPECT_FALSE(isShown(mainView(), mark));
    const json ready = json::array({{{"pass_id", 6}, {"is_reward_avail", true}}});
    // The main screen is already open and is not loaded again, so the mark must react to the
    // change of the records itself.
    PassDataSet::SetPlayerPassContents(ready);
    EXPECT_TRUE(isShown(mainView(), mark));
    const json none = json::array();
    // An empty array is a full replacement too: it removes pass 6 and with it the only reason for
    // the mark.
    PassDataSet::SetPlayerPassContents(none);
    EXPECT_FALSE(isShown(mainView(), mark));
    const json season = {{"pass_season_id", 2}, {"is_reward_avail", true}};
    PassDataSet::SetPlayerPassSeason(&season);
    EXPECT_TRUE(isShown(mainView(), mark)) << "a season pass's reward shows it too";

    ASSERT_TRUE(press(mainView(), "PlayWorldmap/Content_icons/Pass"));
    // Like the market tab, the icon first asks the server, and the screen waits for the reply.
    EXPECT_FALSE(screenShown(Type::pass_page));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("pass/PassPage").size(), 1u);
    ASSERT_TRUE(screenShown(Type::pass_page));
    EXPECT_EQ(screenAs<PassUI>(Type::pass_page)->passContentsId, 5);
    // The sample's growth pass 5 has a reward ready; its season 1 has none.
    EXPECT_TRUE(isShown(mainView(), mark));
    // The reply replaced the season set above, whose reward was ready. The mark is therefore now
    // held up by the growth passes alone.
    EXPECT_FALSE(PassDataSet::GetSeasonsReddot());

    ASSERT_TRUE(press(screenView(Type::pass_page), "PopUp/btn_close"));
    EXPECT_FALSE(screenShown(Type::pass_page));
}

TEST_F(MarketScreensTest, TheWorldMapOpensTheNewcomerOfferOnlyWhileTheMarketHoldsOne) {
    // With no offer held, the world map must open nothing on top of itself. It is unloaded again
    // so that the second load runs the whole opening once more.
    UIManager::load(Type::worldmap, WorldMapUI::makeParam(false, false, false, false, false, false));
    EXPECT_FALSE(screenShown(Type::newbie_package));
    UIManager::unload(Type::worldmap, false);

    const json offer = {{"product_id", 901}};
    // The offer has to be set before the world map loads, because the map is expected to open the
    // screen during its own loading, without a frame or a request in between.
    MarketDataSet::setNewbieProductView(offer);
    UIManager::load(Type::worldmap, WorldMapUI::makeParam(false, false, false, false, false, false));
    ASSERT_TRUE(screenShown(Type::newbie_package));
    EXPECT_EQ(UIManager::openedOn(UILayer::popup5)->type, Type::newbie_package);
    ASSERT_TRUE(press(screenView(Type::newbie_package), "PopUp/btn_close"));
    EXPECT_FALSE(screenShown(Type::newbie_package));
}

TEST_F(MarketScreensTest, AutoBuyIsTheStoredFlagOne) {
    // Only the exact value 1 turns automatic buying on. The cases 2 and -1 would fail if the flag
    // were read as "not zero".
    const struct {
        int stored;
        bool autoBuy;
    } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    // Must run before the loop, while nothing is stored under the key, to cover the missing entry.
    EXPECT_FALSE(EquipmentShopUI::isAutoBuy()) << "absent";
    for (const auto& c : cases) {
        DataManager::SetInt("is_equip_auto_buy", c.stored);
        EXPECT_EQ(EquipmentShopUI::isAutoBuy(), c.autoBuy) << c.stored;
    }
    EquipmentShopUI::setIsAutoBuy(true);
    EXPECT_EQ(DataManager::GetInt("is_equip_auto_buy", 0), 1);
    EquipmentShopUI::setIsAutoBuy(false);
    // The default of 9 differs from the expected 0, so reading 0 proves that the flag was stored
    // as 0 and not just removed.
    EXPECT_EQ(DataManager::GetInt("is_equip_auto_buy", 9), 0);
}

TEST_F(MarketScreensTest, TheStoreHasARowPerOfferAndAPurchaseRedrawsScrollingUpOnlyWhenAsked) {
    // The current guide quest counts store purchases.
    story["story_model_set"]["guide_quest_model_list"].push_back({{"id", 50},
                                                                  {"condition", "equipment_buy"},
                                                                  {"sub_condition", ""},
                                                                  {"value", 3},
                                                                  {"reward", "DIA_10"}});
    ASSERT_TRUE(StoryDataSet::initModel(story));
    // Quest 50 exists only in the edited story, so the model must be loaded again before the quest
    // can be made current.
    StoryDataSet::setGuideQuestInfo(50);
    ASSERT_EQ(StoryDataSet::curGuideQuestId(), 50);
    // The later checks count from this value, so they measure what each purchase adds and do not
    // rely on the count starting at zero.
    const int countBefore = StoryDataSet::curGuideQuestCount();
    setStores();
    // Gives the toast a known text, so the test does not depend on a loaded language table.
    Locale::codeDict["PURCHASED"] = "Purchased!";

    UIManager::load(Type::equip_shop);
    auto* shop = screenAs<EquipmentShopUI>(Type::equip_shop);
    ASSERT_TRUE(shop && screenShown(Type::equip_shop));
    // A row is true while its offer can still be bought, so offer 2, bought in the sample, is
    // false. The flag follows the bought state and not the price: offer 3 is true although the
    // player cannot pay for it.
    EXPECT_EQ(shop->shopRows, (std::map<int, bool>{{1, true}, {2, false}, {3, true}}));
    auto* view = screenView(Type::equip_shop);
    EXPECT_EQ(testing_support::textOf(view, "PopUp/Resource/txt_cash"), "3,000");
    auto* scroll = platform::ui::getElement<platform::ui::ScrollRect>(view, "PopUp/Scroll");
    ASSERT_TRUE(scroll);

    // A purchase arrives: the cash and the offers change under the open screen.
    ASSERT_TRUE(ShopDataSet::getPlayerShop(ShopDataSet::kEquipmentStore));
    // The store is handed out as a pointer to const, so the cast is needed to change the shared
    // record in place. No request is sent here; the test plays the part of the reply and then
    // calls afterEquipBuy itself.
    std::const_pointer_cast<PlayerShop>(ShopDataSet::getPlayerShop(ShopDataSet::kEquipmentStore))
        ->product_list[0]
        ->is_buy = true;
    PlayerDataSet::player->cash = 2900;
    // Moves away from the top, where the position is 1, so that an unwanted jump would show. The
    // position is read back afterwards, so the comparison holds for whatever value the scroll view
    // settled on.
    scroll->setVerticalNormalizedPosition(0);
    const float kept = scroll->verticalNormalizedPosition();
    // The call redraws cash and rows from the data sets, shows the toast and counts one purchase
    // for the guide quest. With false it leaves the scroll position alone.
    shop->afterEquipBuy(false);
    EXPECT_EQ(toasts(), (Names{"Purchased!"}));
    EXPECT_EQ(testing_support::textOf(view, "PopUp/Resource/txt_cash"), "2,900");
    EXPECT_EQ(shop->shopRows, (std::map<int, bool>{{1, false}, {2, false}, {3, true}}));
    EXPECT_EQ(scroll->verticalNormalizedPosition(), kept) << "no scrolling";
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), countBefore + 1);

    // Nothing in the data changed since the last call, yet the guide quest count goes up again: it
    // follows the calls, not the offers bought.
    shop->afterEquipBuy(true);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "to the top";
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), countBefore + 2);

    ASSERT_TRUE(press(view, "PopUp/btn_close"));
    EXPECT_FALSE(screenShown(Type::equip_shop));
}

TEST_F(MarketScreensTest, TheStampCardShowsTheStampsAndPlaysTheEarningOnlyWhenAsked) {
    // The earning case runs first, so the second round also shows that the effect does not stay
    // visible from an earlier opening.
    for (bool earn : {true, false}) {
        SCOPED_TRACE(earn);
        UIManager::load(Type::stamp, StampUI::makeParam(earn));
        ASSERT_TRUE(screenShown(Type::stamp));
        EXPECT_EQ(UIManager::openedOn(UILayer::popup3)->type, Type::stamp);
        EXPECT_EQ(screenAs<StampUI>(Type::stamp)->isEarn, earn);
        EXPECT_EQ(testing_support::textOf(screenView(Type::stamp), "PopUp/txt_stamp"), "4");
        EXPECT_EQ(isShown(screenView(Type::stamp), "PopUp/earn_effect"), earn);
        ASSERT_TRUE(press(screenView(Type::stamp), "PopUp/btn_close"));
        EXPECT_FALSE(screenShown(Type::stamp));
    }
}

TEST_F(MarketScreensTest, RemovedAdsRewardAtOnceAndOtherwiseTheAdIsAsked) {
    struct Case {
        int adv_removed;
        bool rewardedAtOnce;
    };
    // Only the value 1 means that ads are removed; 2 still asks for the ad.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.adv_removed);
        PlayerDataSet::playerStamp->adv_removed = c.adv_removed;
        int rewarded = 0;
        AdsPlugIn::showAd(
            AdsInfo::AdType::ad_box, [&] { ++rewarded; }, nullptr);
        // Read directly after the call with no frame run in between, so the reward for removed ads
        // must be given within showAd itself.
        EXPECT_EQ(rewarded, c.rewardedAtOnce ? 1 : 0);
    }
    // Without a stamp record the answer is "not removed", so the query has to cope with a null
    // record.
    PlayerDataSet::playerStamp.reset();
    EXPECT_FALSE(AdsPlugIn::isAdvRemoved());
}

// Each screen of the market opens on its layer and its close button (or the screen manager) closes it.
TEST_F(MarketScreensTest, TheNineScreensOpenAndCloseOnTheirLayers) {
    const struct {
        Type type;
        UILayer layer;
        // The market has no close button of this path and is closed through the screen manager
        // instead.
        bool closeButton;
    } cases[] = {{Type::market, UILayer::below, false},
                 {Type::equip_shop, UILayer::popup, true},
                 {Type::equipment_shop_guide, UILayer::popup2, true},
                 {Type::package_detail, UILayer::popup2, true},
                 {Type::pass_page, UILayer::popup, true},
                 {Type::pass_reward_detail, UILayer::popup2, true},
                 {Type::equip_shop_guide_detail, UILayer::popup3, true},
                 {Type::stamp, UILayer::popup3, true},
                 {Type::newbie_package, UILayer::popup5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(uiTypeName(c.type));
        // Loaded without a parameter, so each screen has to open on its defaults. The stamp card,
        // for one, gets no earning flag here.
        UIManager::load(c.type);
        ASSERT_TRUE(screenShown(c.type));
        // Asserted first, because the next line reads through the result, which is null on an
        // empty layer.
        ASSERT_TRUE(UIManager::openedOn(c.layer));
        EXPECT_EQ(UIManager::openedOn(c.layer)->type, c.type);
        if (c.closeButton) {
            ASSERT_TRUE(press(screenView(c.type), "PopUp/btn_close"));
        } else {
            UIManager::unload(c.type, false);
        }
        // Several cases share a layer, such as the three on popup2, so each screen must be gone
        // before the next one is checked there.
        EXPECT_FALSE(screenShown(c.type));
    }
}

}  // namespace
}  // namespace game
