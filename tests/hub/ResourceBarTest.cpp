// The resource bar on the real canvas: amount formats, layouts without flicker, listeners only while
// the bar is enabled, drop animations, the mileage popup and the icon points of shown and hidden slots.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/CameraManager.h"
#include "core/foundation/Updater.h"
#include "guild/GuildDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/AssetCatalog.h"
#include "platform/Camera.h"
#include "platform/ui/Layout.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceBarUI.h"
#include "shell/locale/Locale.h"
#include "shell/ui/ResourcePopup.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using T = Reward::Type;
using Key = Updater::CallbackKey;
using BarType = ResourceBarUI::ResourceBarType;
using Types = std::vector<T>;

// Each test gets a bar on a fresh instance of the canvas, with a player whose amounts are large
// enough to tell grouped integers from short forms. The tests change the player or the static data
// sets, then build a layout or fire an Updater key, and read texts and slot visibility back from
// the bar. Writing a player field does not by itself change a text; a build or a callback has to
// follow.
class ResourceBarTest : public testing::Test {
protected:
    // The order matters: the asset root has to be set before the canvas is loaded from it, and the
    // canvas handed to UIManager before the bar is looked up. The ASSERT lines stop the set-up
    // early, so no later line works on a null canvas or bar.
    void SetUp() override {
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        canvas = platform::ui::Layout::instantiate("ui/UI/UICanvas");
        ASSERT_TRUE(canvas);
        UIManager::init(&host, canvas.get());
        bar = ResourceBarUI::instance();
        ASSERT_TRUE(bar);
        PlayerDataSet::setPlayer(json{{"id", 7}, {"cash", 1234567}, {"honor_coin", 4200}});
        auto& p = *PlayerDataSet::player;
        p.set_gold(BigDouble(1234567.0));
        p.set_flask(BigDouble(2500.0));
        p.dragon_gem = BigDouble(1234567.0);
        p.feather = BigDouble(12.0);
        p.glove = BigDouble(3400.0);
        p.name_tag = BigDouble(5.0);
        p.slime = BigDouble(999.0);
        p.crystal = BigDouble(1000.0);
        p.yellow_gem = BigDouble(250000.0);
    }
    // One test points this static at a camera local to its body. Clearing it keeps the pointer
    // from reaching the next test, and the icon test relies on starting without a camera.
    void TearDown() override { CameraManager::game_cam = nullptr; }

    std::string text(T type) const { return bar->amountText(type); }
    // The result follows the order of slotTypes(), and vectors compare element by element, so
    // expected lists must be written in that same order, for instance dragon_gem before flask and
    // gold.
    Types shown() const {
        Types out;
        for (T t : ResourceBarUI::slotTypes())
            if (bar->isSlotShown(t)) out.push_back(t);
        return out;
    }
    // Mileage has no entry among the slots, so it is looked up by its object path instead of
    // through isSlotShown.
    bool mileageShown() const { return testing_support::isShown(bar->gameObject(), "Resource/Mileage"); }

    platform::RoutineHost host;
    // Declared after host and therefore destroyed before it, so the host still exists while the
    // canvas objects go away. The bar pointer below does not own anything.
    std::shared_ptr<platform::GameObject> canvas;
    ResourceBarUI* bar = nullptr;
};

TEST_F(ResourceBarTest, AmountsAreGroupedIntegersOrShortBigNumbersByType) {
    struct Case {
        T type;
        double value;
        const char* text;
    };
    // Cash, honor_coin and material are written as grouped integers, the others as short numbers:
    // 1234567 gives "1,234,567" for cash but "1.23M" for gold. Below a thousand the short form
    // stays plain (999), and trailing zeros are dropped (2000000000 gives "2B"). The last case is
    // beyond the int range: 3e10 stops at 2,147,483,647 instead of wrapping.
    const Case cases[] = {
        {T::cash, 1234567, "1,234,567"},   {T::gold, 1234567, "1.23M"},     {T::honor_coin, 4200, "4,200"},
        {T::material, 12000, "12,000"},    {T::flask, 999, "999"},          {T::dragon_gem, 1500, "1.5K"},
        {T::gear, 2000000000, "2B"},       {T::yellow_gem, 0, "0"},          {T::cash, 3e10, "2,147,483,647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Reward::typeName(c.type));
        // No layout has been built at this point, so the value is written into a slot that is not
        // shown; amountText reads it all the same.
        bar->setResourceValue(c.type, BigDouble(c.value));
        EXPECT_EQ(text(c.type), c.text);
    }
    // A type without a slot writes nothing and breaks nothing.
    bar->setResourceValue(T::mileage, BigDouble(5.0));
}

TEST_F(ResourceBarTest, EachLayoutWritesItsValuesAndShowsItsSlots) {
    EXPECT_EQ(bar->resourceBarType, BarType::none);
    EXPECT_TRUE(shown().empty()) << "built once and cleared at start-up";
    // Three amounts do not come from the player object: material comes from the invention data,
    // gear from the guild's welfare points and mileage from its own static. They must be set
    // before the builds that read them.
    InventionDataSet::player_invention = std::make_shared<PlayerInvention>();
    InventionDataSet::player_invention->material = 3456;
    GuildDataSet::curPlayerGuild = std::make_shared<PlayerGuild>();
    GuildDataSet::curPlayerGuild->welfare_point = BigDouble(12500.0);
    PlayerDataSet::player_mileage = 15300;

    struct Case {
        const char* name;
        // A pointer to member function lets one table drive all the builders; std::invoke below
        // calls it on the bar.
        void (ResourceBarUI::*build)();
        BarType type;
        Types slots;
        bool mileage;
    };
    const Case cases[] = {
        {"worldmap", &ResourceBarUI::buildBase, BarType::worldmap, {T::cash, T::dragon_gem, T::flask, T::gold}, false},
        {"dungeon", &ResourceBarUI::buildDungeon, BarType::dungeon,
         {T::feather, T::glove, T::name_tag, T::slime, T::crystal}, false},
        {"invention dungeon", &ResourceBarUI::buildInventionDungeon, BarType::invention_dungeon, {T::cash, T::material},
         false},
        {"market", &ResourceBarUI::buildMarket, BarType::market, {T::cash, T::gold}, true},
        {"guild", &ResourceBarUI::buildGuild, BarType::guild, {T::cash, T::flask, T::gold, T::gear}, false},
        {"broken world", &ResourceBarUI::buildCrackedHistory, BarType::broken_world,
         {T::cash, T::flask, T::gold, T::yellow_gem}, false},
        {"pvp", &ResourceBarUI::buildPvp, BarType::pvp, {T::cash, T::honor_coin, T::flask, T::gold}, false},
    };
    // The layouts run one after another on the same bar, so each case also checks that the
    // previous layout's slots were cleared. After the dungeon's five slots, for example, the
    // invention dungeon must show just cash and material, and the guild must hide the mileage that
    // the market showed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::invoke(c.build, *bar);
        EXPECT_EQ(bar->resourceBarType, c.type);
        EXPECT_EQ(shown(), c.slots);
        EXPECT_EQ(mileageShown(), c.mileage);
    }
    EXPECT_FALSE(bar->isSlotShown(T::force_coin));
    // These texts are read after the last build, though several of their slots are hidden by then.
    // Feather was written by the second layout and still reads "12", so clearing hides a slot
    // without wiping its text.
    EXPECT_EQ(text(T::cash), "1,234,567");
    EXPECT_EQ(text(T::dragon_gem), "1.23M");
    EXPECT_EQ(text(T::flask), "2.5K");
    EXPECT_EQ(text(T::feather), "12");
    EXPECT_EQ(text(T::glove), "3.4K");
    EXPECT_EQ(text(T::crystal), "1K");
    EXPECT_EQ(text(T::material), "3,456");
    // 12500 welfare points in short form.
    EXPECT_EQ(text(T::gear), "12.5K");
    EXPECT_EQ(text(T::yellow_gem), "250K");
    EXPECT_EQ(text(T::honor_coin), "4,200");
    EXPECT_EQ(testing_support::textOf(bar->gameObject(), "Resource/Mileage/text"), "15,300");
}

TEST_F(ResourceBarTest, ALayoutBuiltAgainRewritesItsValuesWithoutClearingTheSlots) {
    bar->buildBase();
    ASSERT_EQ(shown(), (Types{T::cash, T::dragon_gem, T::flask, T::gold}));
    // A slot switched on by hand shows whether the second build clears the bar.
    bar->resourceObjDic.at(T::glove)->setActive(true);
    // The new amount tells the two effects apart: the second build must rewrite the text to "50"
    // while leaving the set of shown slots alone, because the layout type has not changed.
    PlayerDataSet::player->cash = 50;
    bar->buildBase();
    EXPECT_EQ(text(T::cash), "50");
    EXPECT_TRUE(bar->isSlotShown(T::glove)) << "no second clear";

    // Without a player the world-map layout does nothing.
    bar->clear();
    // Reset by hand so that a build which wrongly went ahead would show up as a changed type and
    // not be hidden by the earlier worldmap value.
    bar->resourceBarType = BarType::none;
    PlayerDataSet::player.reset();
    bar->buildBase();
    EXPECT_EQ(bar->resourceBarType, BarType::none);
    EXPECT_TRUE(shown().empty());
}

TEST_F(ResourceBarTest, TheEventBusRefreshesAmountsAndMailRebuildsOnlySomeLayouts) {
    bar->buildBase();
    auto& p = *PlayerDataSet::player;
    // Every amount differs from the others, so a refresher that read the wrong field or wrote to
    // the wrong slot would produce a visibly wrong text.
    p.cash = 10;
    p.set_gold(BigDouble(20.0));
    p.set_flask(BigDouble(30.0));
    p.dragon_gem = BigDouble(40.0);
    p.honor_coin = 50;
    Updater::runCallback(Key::resource_change_cash);
    Updater::runCallback(Key::resource_change_gold);
    Updater::runCallback(Key::resource_change_flask);
    Updater::runCallback(Key::resource_change_dragon_gem);
    Updater::runCallback(Key::resource_change_honor);
    EXPECT_EQ(text(T::cash), "10");
    EXPECT_EQ(text(T::gold), "20");
    EXPECT_EQ(text(T::flask), "30");
    EXPECT_EQ(text(T::dragon_gem), "40");
    EXPECT_EQ(text(T::honor_coin), "50") << "written although hidden";
    EXPECT_EQ(bar->resourceBarType, BarType::worldmap) << "single refreshers keep the layout";

    // The dungeon key switches the whole bar to the dungeon layout.
    Updater::runCallback(Key::resource_change_dungeon_resource);
    EXPECT_EQ(bar->resourceBarType, BarType::dungeon);
    EXPECT_EQ(shown(), (Types{T::feather, T::glove, T::name_tag, T::slime, T::crystal}));

    // Mail with the dungeon, broken-world or arena layout changes nothing; with the market it rewrites.
    const ObjectArray mail;
    // Cash is 10 on the bar before each mail and 11 in the player, so a text of "10" proves that
    // the mail handler rewrote nothing. The dungeon layout has no cash slot; its text is still the
    // "10" written by the cash callback above.
    for (auto build : {&ResourceBarUI::buildDungeon, &ResourceBarUI::buildCrackedHistory, &ResourceBarUI::buildPvp}) {
        std::invoke(build, *bar);
        p.cash = 11;
        Updater::runParamCallback(Key::mail_recv, mail);
        EXPECT_EQ(text(T::cash), "10");
        // Put back before the next build, which writes cash itself; otherwise that build would put
        // "11" on the bar and the check would fail without any mail being involved.
        p.cash = 10;
    }
    bar->buildMarket();
    // Changed after the build, so the new texts below can only come from the mail callback.
    p.cash = 77;
    p.set_gold(BigDouble(88.0));
    PlayerDataSet::player_mileage = 4321;
    Updater::runParamCallback(Key::mail_recv, mail);
    EXPECT_EQ(text(T::cash), "77");
    EXPECT_EQ(text(T::gold), "88");
    EXPECT_EQ(testing_support::textOf(bar->gameObject(), "Resource/Mileage/text"), "4,321");
}

TEST_F(ResourceBarTest, ListenersActOnlyWhileTheBarIsEnabled) {
    bar->buildBase();
    auto& p = *PlayerDataSet::player;
    auto* barObj = bar->gameObject();
    auto* goldAnim = bar->resourceAnimDic.at(T::gold);
    ASSERT_TRUE(goldAnim);

    barObj->setActive(false);
    // From here the model says 5 while the bar still shows 1,234,567, which makes any refresh that
    // gets through visible. The text is unchanged even after the bar is enabled again, so events
    // missed while disabled are not replayed.
    p.cash = 5;
    Updater::runCallback(Key::resource_change_cash);
    Updater::runCallback(Key::drop_item_gold);
    Updater::runCallback(Key::resource_change_dungeon_resource);
    EXPECT_EQ(text(T::cash), "1,234,567");
    EXPECT_EQ(goldAnim->playCount, 0);
    EXPECT_EQ(bar->resourceBarType, BarType::worldmap);

    // Hidden with its layer too.
    barObj->setActive(true);
    // The bar's own active flag stays true here; it is inactive through its parent, and its
    // listeners have to respect that as well.
    UIManager::layerObject(UILayer::below)->setActive(false);
    Updater::runCallback(Key::resource_change_cash);
    EXPECT_EQ(text(T::cash), "1,234,567");
    UIManager::layerObject(UILayer::below)->setActive(true);

    Updater::runCallback(Key::resource_change_cash);
    Updater::runCallback(Key::drop_item_gold);
    Updater::runCallback(Key::drop_item_flask);
    Updater::runCallback(Key::drop_item_cash);
    EXPECT_EQ(text(T::cash), "5");
    // A count of one shows that the gold drop sent while the bar was disabled was not kept for
    // later.
    for (T type : {T::gold, T::flask, T::cash}) {
        SCOPED_TRACE(Reward::typeName(type));
        const auto* anim = bar->resourceAnimDic.at(type);
        EXPECT_EQ(anim->playCount, 1);
        EXPECT_EQ(anim->currentState, "GetResource");
        EXPECT_EQ(anim->currentLayer, 0);
        EXPECT_EQ(anim->startNormalizedTime, 0.0f);
    }
    // Played again from its start after a rebind.
    goldAnim->startNormalizedTime = 0.5f;
    Updater::runCallback(Key::drop_item_gold);
    EXPECT_EQ(goldAnim->playCount, 2);
    EXPECT_EQ(goldAnim->startNormalizedTime, 0.0f);
    EXPECT_EQ(bar->resourceAnimDic.count(T::glove), 0u) << "three slots are animated";
}

TEST_F(ResourceBarTest, TheMileageButtonShowsThisMonthsMileage) {
    Locale::codeDict["OWN_MONTHLY_MILEAGE"] = "Mileage this month";
    // Sets up the screens, so that the popup exists for the button to open.
    UIManager::initAllUI(&host);
    PlayerDataSet::player_mileage = 15300;
    // Different from the total of 15300, so the popup cannot pass by showing the bar's number. The
    // popup writes it without grouping, "1200", unlike the bar's "15,300".
    PlayerDataSet::current_month_mileage = 1200;
    bar->buildMarket();
    EXPECT_EQ(testing_support::textOf(bar->gameObject(), "Resource/Mileage/text"), "15,300");
    ASSERT_TRUE(testing_support::press(bar->gameObject(), "Resource/Mileage"));
    auto* popup = testing_support::screenAs<ResourcePopup>(UI::Type::resource_popup);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(testing_support::screenShown(UI::Type::resource_popup));
    ASSERT_TRUE(popup->popupText && popup->costText);
    EXPECT_EQ(popup->popupText->text, "Mileage this month");
    EXPECT_EQ(popup->costText->text, "1200");
}

TEST_F(ResourceBarTest, IconPointsGoThroughTheGameCameraAlsoForHiddenSlots) {
    // Without a game camera the result is the zero vector.
    EXPECT_EQ(ResourceBarUI::getResIconPos(T::glove), (platform::Vec3{})) << "no camera yet";
    platform::Camera cam;
    cam.setScreenSize(1080, 1920);
    // With the camera at x 100, a real icon point lies far from the origin and cannot be mistaken
    // for the zero vector that stands for "no position".
    cam.position = {100, 0, 0};
    cam.orthographicSize = 5;
    CameraManager::game_cam = &cam;
    bar->buildBase();
    ASSERT_FALSE(bar->isSlotShown(T::glove));
    // The glove slot's pivot is 152 by 728 canvas units from the lower left, 1.5 pixels a unit.
    const auto glove = ResourceBarUI::getResIconPos(T::glove);
    // The pivot lies at 228 by 1092 pixels. An orthographic size of 5 makes 1920 pixels span 10
    // world units, or 192 pixels a unit, so x is 100 + (228 - 540) / 192 = 98.375 and y is (1092 -
    // 960) / 192 = 0.6875.
    EXPECT_NEAR(glove.x, 98.375, 1e-6);
    EXPECT_NEAR(glove.y, 0.6875, 1e-6);
    const auto diamond = ResourceBarUI::getResIconPos(T::cash);
    EXPECT_NEAR(diamond.x, 97.265625, 1e-6);
    EXPECT_NEAR(diamond.y, 0.6875, 1e-6);
    EXPECT_EQ(ResourceBarUI::getResIconPos(T::guardian), (platform::Vec3{})) << "no slot for the type";
    EXPECT_EQ(ResourceBarUI::getResIconPos(T::mileage), (platform::Vec3{}));
}

}  // namespace
}  // namespace game
