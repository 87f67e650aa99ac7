// The reward popup and the resource notice on their real layouts: titles, tips and reward texts by
// kind, the dispatch piece, the confirm by button and background with the attendance detour, and the
// resource notice's amount, icon, button and back key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "core/net/Comm.h"
#include "dungeons/DispatchDataSet.h"
#include "hub/DailyBonusPopup.h"
#include "hub/EtcDataSet.h"
#include "platform/AssetCatalog.h"
#include "platform/LogSink.h"
#include "platform/ui/Layout.h"
#include "player/GetRewardPopup.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/ResourcePopup.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

using namespace game;
using platform::GameObject;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Kind = GetRewardPopup::GetRewardType;
using RType = Reward::Type;
using Type = UI::Type;

namespace {

// Opens popups through UIManager on their real layouts, presses their buttons and reads the
// resulting texts, images and callbacks back from the widgets. SetUp must run first: it puts a
// canvas on the routine host and fills the static locale table with short texts that the expected
// strings are built from. openReward then loads the popup with its parameters, while view and text
// look the loaded screen up again by type. Callbacks made by record append to calls, which is how
// a test sees whether and how often one ran. Locale, settings and data sets are static, so a test
// sets the entries it depends on before it opens a screen.
Reward reward(RType type, float count, int pieceId = 0) {
    Reward r;
    r.reward_type = type;
    r.count = count;
    r.pieceId = pieceId;
    return r;
}

struct RewardWidgetsTest : testing::Test {
    platform::RoutineHost host;
    std::shared_ptr<GameObject> canvas;
    std::vector<std::string> calls;

    // Without a canvas no screen can be loaded; a failed ASSERT here makes gtest skip the test
    // body, so the tests need no check of their own.
    void SetUp() override {
        canvas = testing_support::openManagerCanvas(host);
        ASSERT_TRUE(canvas);
        PrefabManager::initAtlas();
        // Fixes the thousands separator, so that a count of 1500 is written "1,500" whatever
        // culture was set before.
        Setting::cultureInfo.groupSeparator = ',';
        // "{0}" marks where the amount or name goes: ITEM_DIAMOND with 1500 becomes "1,500
        // diamonds". The two confirm labels differ on purpose, "OK" and "Fine", so a widget that
        // reads the wrong key is noticed.
        for (auto [key, text] : std::vector<std::pair<const char*, const char*>>{
                 {"OBTAIN_REWARD", "You got"},
                 {"OBTAIN_DAILY_REWARD_2", "Daily reward"},
                 {"DAILY_REWARD_DESCRIPTION_2", "Sent to your mailbox"},
                 {"DISPATCH_REWARD_POPUP", "Dispatch reward"},
                 {"SOULSTATION_BUY_RESULT_TITLE", "Bought"},
                 {"SOULSTATION_DISASSEMBLE_RESULT", "{0} shards"},
                 {"PIECE_SLOT_ITEM_NAME", "Piece of {0}"},
                 {"DUNGEON_RESOURCE_5", "Crystal"},
                 {"ITEM_DIAMOND", "{0} diamonds"},
                 {"GUILD_RAID_OK", "OK"},
                 {"DIALOG_OK", "Fine"},
             })
            Locale::codeDict[key] = text;
    }

    // The returned function captures the fixture by pointer and the name by copy, so it may
    // outlive the name but must not run after the test has ended.
    std::function<void()> record(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }
    static GameObject* view(Type t) { return testing_support::screenView(t); }
    static bool shown(Type t) { return testing_support::screenShown(t); }
    // Gives null when the screen under that type is not a GetRewardPopup. The tests dereference
    // the result directly, so call it after the popup has been loaded.
    static GetRewardPopup* rewardPopup() {
        return dynamic_cast<GetRewardPopup*>(UIManager::getUI(Type::get_reward));
    }
    // The callback is moved into the parameter object; leaving it out passes an empty function,
    // which the popup has to cope with on confirm.
    static void openReward(Kind kind, const Reward& r, std::function<void()> cb = nullptr) {
        UIManager::load(Type::get_reward, GetRewardPopup::makeParam(kind, r, std::move(cb)));
    }
    static std::string text(const char* path) { return textOf(view(Type::get_reward), path); }
};

}  // namespace

// ---- the reward popup

TEST_F(RewardWidgetsTest, TitleTipAndRewardTextByKind) {
    struct Case {
        Kind kind;
        Reward reward;
        const char* title;
        const char* tip;
        const char* rewardText;
        bool goldLook;  // the slot in the daily or tower look rather than the mail look
    };
    // Dispatch and disassemble share a title but differ in the slot's look, so neither can be
    // derived from the other. A crystal's text is its bare name, without the count of 2, while
    // cash and shards carry the number in the text.
    const std::vector<Case> cases = {
        {Kind::pyramid, reward(RType::crystal, 2), "You got", "Sent to your mailbox", "Crystal", true},
        {Kind::mail, reward(RType::crystal, 2), "You got", "", "Crystal", false},
        {Kind::daily, reward(RType::cash, 1500), "Daily reward", "Sent to your mailbox", "1,500 diamonds",
         true},
        {Kind::tutorial, reward(RType::crystal, 2), "You got", "Sent to your mailbox", "Crystal", true},
        {Kind::dispatch, reward(RType::crystal, 2), "Dispatch reward", "", "Crystal", false},
        // Shards read as a whole grouped number, the fraction dropped.
        {Kind::disassemble, reward(RType::shard, 12345.7f), "Dispatch reward", "", "12,345 shards", true},
        {Kind::disassemble, reward(RType::crystal, 2), "Dispatch reward", "", "Crystal", true},
        {Kind::soulstationShard, reward(RType::shard, 1234.5f), "Bought", "", "1,234 shards", false},
        {Kind::soulstationShard, reward(RType::crystal, 2), "Bought", "", "Crystal", false},
    };
    // The popup is reopened without being unloaded between rounds, so a round also proves that
    // texts and look left by the one before are replaced: mail, for instance, has to drop the gold
    // look that pyramid switched on.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        openReward(c.kind, c.reward);
        ASSERT_TRUE(shown(Type::get_reward));
        EXPECT_EQ(text("PopUP/Text_title"), c.title);
        EXPECT_EQ(text("PopUP/Text_tip"), c.tip);
        EXPECT_EQ(text("PopUP/Text_Reward"), c.rewardText);
        EXPECT_EQ(isShown(view(Type::get_reward), "PopUP/RewardSlot/Portrait/bg/GoldBG"), c.goldLook);
        EXPECT_FALSE(isShown(view(Type::get_reward), "PopUP/RewardSlot/Portrait/PieceImage"));
        // Ties the look on screen to the kind held by the popup object, so a round cannot pass on
        // the state of an earlier opening.
        EXPECT_EQ(rewardPopup()->popupType, c.kind);
        EXPECT_EQ(text("PopUP/Btn_yellow/Text"), "OK");
    }
}

TEST_F(RewardWidgetsTest, DispatchPieceShowsWhatItAssemblesMarkedAsAPieceWithThePieceCount) {
    Locale::codeDict["ITEM_DIAMOND"] = "{0} diamonds";
    // Piece 7 assembles into 300 cash. The name is therefore built in two steps: 300 gives "300
    // diamonds", which then fills "Piece of {0}". The slot's number is the 3 pieces received, not
    // the 300.
    DispatchDataSet::pieceModelDic[7] = PieceModel{7, 10, reward(RType::cash, 300)};
    openReward(Kind::dispatch, reward(RType::piece, 3, 7));
    auto* v = view(Type::get_reward);
    EXPECT_TRUE(isShown(v, "PopUP/RewardSlot/Portrait/PieceImage"));
    EXPECT_EQ(textOf(v, "PopUP/RewardSlot/Portrait/Text"), "3");
    EXPECT_EQ(textOf(v, "PopUP/Text_Reward"), "Piece of 300 diamonds");

    // The next reward hides the piece mark again.
    openReward(Kind::mail, reward(RType::crystal, 1));
    // v was fetched before this second load, so the check counts on a reopened popup keeping the
    // same GameObject.
    EXPECT_FALSE(isShown(v, "PopUP/RewardSlot/Portrait/PieceImage"));

    // A piece without its row is logged and shown as a plain reward.
    platform::LogCapture log;
    // The plain reward falls back to this key, which SetUp does not fill. The log capture above
    // has to exist before the load, or the message would be missed.
    Locale::codeDict["REWARD"] = "Reward";
    openReward(Kind::dispatch, reward(RType::piece, 3, 99));
    EXPECT_TRUE(log.contains("no piece row for piece"));
    EXPECT_FALSE(isShown(v, "PopUP/RewardSlot/Portrait/PieceImage"));
    EXPECT_EQ(textOf(v, "PopUP/Text_Reward"), "Reward");
}

TEST_F(RewardWidgetsTest, ConfirmAndDimCloseAndRunTheCallbackOnce) {
    for (const char* button : {"PopUP/Btn_yellow", "dim"}) {
        SCOPED_TRACE(button);
        // Both ways of closing run in one test, so the list is emptied first; otherwise the second
        // round would find "cb" twice.
        calls.clear();
        openReward(Kind::mail, reward(RType::crystal, 1), record("cb"));
        ASSERT_TRUE(press(view(Type::get_reward), button));
        EXPECT_FALSE(shown(Type::get_reward));
        EXPECT_EQ(calls, std::vector<std::string>{"cb"});
        // The callback is forgotten once run.
        rewardPopup()->onClickConfirmBtn();
        // The extra confirm goes straight to the popup object after it was closed, which also
        // shows that closing leaves the instance registered with UIManager. The count stays at 1
        // because the first confirm used the callback up.
        EXPECT_EQ(calls.size(), 1u);
    }
    // Confirming with no callback given still has to close the popup.
    openReward(Kind::mail, reward(RType::crystal, 1));
    ASSERT_TRUE(press(view(Type::get_reward), "PopUP/Btn_yellow"));
    EXPECT_FALSE(shown(Type::get_reward));
}

TEST_F(RewardWidgetsTest, TutorialRewardWhileAttendanceIsOpenAsksForTheAttendancePageInsteadOfTheCallback) {
    testing_support::TestServer server;
    // Requests run as routines on the fixture's host and go to the local test server, so both
    // lines must come before a confirm that may send one.
    Comm::init(&host);
    Comm::setSite(Comm::Type::main, server.baseUrl());
    struct Case {
        Kind kind;
        bool available;
        bool expectCallback;
    };
    // The detour needs both conditions. Tutorial with the flag set sends the request and skips the
    // callback; taking away either the flag or the tutorial kind brings the callback back.
    for (auto c : {Case{Kind::tutorial, true, false}, Case{Kind::tutorial, false, true},
                   Case{Kind::mail, true, true}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.available ? " available" : ""));
        calls.clear();
        server.clearReceived();
        // The first round leaves the daily popup open. Unloading it here keeps the later rounds,
        // which expect it not to be shown, from seeing that leftover.
        UIManager::unload(Type::daily_bonus);
        EtcDataSet::isDailyRewardAvailable = c.available;
        openReward(c.kind, reward(RType::crystal, 1), record("cb"));
        ASSERT_TRUE(press(view(Type::get_reward), "PopUP/Btn_yellow"));
        EXPECT_FALSE(shown(Type::get_reward));
        // Checked straight after the press, before any reply is handled: the choice between
        // callback and request is made on confirm, not when the server answers.
        EXPECT_EQ(calls.size(), c.expectCallback ? 1u : 0u);
        // The server's record and the daily popup are read only after the host has settled,
        // because the request and its reply take further frames.
        ASSERT_TRUE(testing_support::settle(host));
        EXPECT_EQ(server.receivedFor("etc/AttendPage").size(), c.expectCallback ? 0u : 1u);
        // The attendance reply opens the popup as a new opening.
        EXPECT_EQ(shown(Type::daily_bonus), !c.expectCallback);
        if (!c.expectCallback) {
            // Reached in the detour case alone. The ASSERT guards the dereference in case the
            // screen is missing or of another class.
            auto* popup = testing_support::screenAs<DailyBonusPopup>(Type::daily_bonus);
            ASSERT_TRUE(popup);
            EXPECT_TRUE(popup->isNewOpen);
        }
    }
}

TEST_F(RewardWidgetsTest, WithoutParametersItOpensEmptyAsADailyReward) {
    UIManager::load(Type::get_reward);
    ASSERT_TRUE(shown(Type::get_reward));
    EXPECT_EQ(text("PopUP/Text_title"), "Daily reward");
    EXPECT_EQ(text("PopUP/Text_Reward"), "");
    // The reward is an optional, so a popup opened without parameters holds no reward at all
    // rather than one with zero values.
    EXPECT_FALSE(rewardPopup()->reward.has_value());
    ASSERT_TRUE(press(view(Type::get_reward), "PopUP/Btn_yellow"));
    EXPECT_FALSE(shown(Type::get_reward));
}

TEST_F(RewardWidgetsTest, ConfirmLabelFollowsTheLanguage) {
    openReward(Kind::mail, reward(RType::crystal, 1));
    Locale::codeDict["GUILD_RAID_OK"] = "Bestätigen";
    // Changing the table does not by itself touch a label already on screen; the reload makes the
    // open popup read its key again.
    UIManager::reloadLocale();
    EXPECT_EQ(text("PopUP/Btn_yellow/Text"), "Bestätigen");
}

// ---- the resource notice

TEST_F(RewardWidgetsTest, ResourceNoticeShowsTextAmountAndTheResourceIconAtItsSize) {
    // Width and height differ, 64 by 52, so that swapped axes or a fixed square size would fail.
    // The sprite is registered under its name after SetUp loaded the atlas, so it replaces any
    // entry of that name.
    auto diamond = std::make_shared<platform::Sprite>();
    diamond->name = "ui_icon_diamond";
    diamond->width = 64;
    diamond->height = 52;
    (*PrefabManager::spriteDict)["ui_icon_diamond"] = diamond;

    UIManager::loadResourcePopup("Your diamonds", RType::cash, "1,200");
    ASSERT_TRUE(shown(Type::resource_popup));
    auto* v = view(Type::resource_popup);
    EXPECT_EQ(textOf(v, "PopUp/Text"), "Your diamonds");
    EXPECT_EQ(textOf(v, "PopUp/charge/content/text_amount"), "1,200");
    EXPECT_EQ(textOf(v, "PopUp/btn/btn_yes/Text"), "Fine");
    auto* icon = platform::ui::getImage(v, "PopUp/charge/content/icon");
    ASSERT_NE(icon, nullptr);
    // Compares the pointers, so the icon must show this very sprite and not another one of equal
    // name or size.
    EXPECT_EQ(icon->sprite, diamond);
    auto* rect = platform::ui::rectOf(icon->gameObject());
    EXPECT_FLOAT_EQ(rect->size().x, 64);
    EXPECT_FLOAT_EQ(rect->size().y, 52);
}

TEST_F(RewardWidgetsTest, ResourceNoticeYesAndBackRunTheCallbackWithItsArrayThenClose) {
    std::vector<std::string> got;
    // A missing or empty array is recorded as "-", so a lost argument shows up as a readable
    // mismatch. any_cast throws on another type, which is why the array below is built with a
    // std::string and not a bare literal.
    UICallback cb = [&](const ObjectArray* a) {
        got.push_back(a && !a->empty() ? std::any_cast<std::string>(a->at(0)) : "-");
    };
    for (const char* action : {"yes", "back"}) {
        SCOPED_TRACE(action);
        got.clear();
        UIManager::loadResourcePopup("m", RType::mileage, "5", cb,
                                     std::make_shared<ObjectArray>(ObjectArray{std::string("A")}));
        // The back key goes through UIManager and not through the button, yet it must have the
        // same effect: one callback with the array, then close.
        if (std::string(action) == "back")
            UIManager::onPressBackButon();
        else
            ASSERT_TRUE(press(view(Type::resource_popup), "PopUp/btn/btn_yes"));
        EXPECT_EQ(got, std::vector<std::string>{"A"});
        EXPECT_FALSE(shown(Type::resource_popup));
        // A hidden view is not enough; the layer must also have let go of the notice, or UIManager
        // would still count it as open there.
        EXPECT_EQ(UIManager::openedOn(UILayer::system_popup), nullptr);
    }
    // Neither callback nor array is given here, and pressing yes must still close the notice.
    UIManager::loadResourcePopup("m", RType::mileage, "5");
    ASSERT_TRUE(press(view(Type::resource_popup), "PopUp/btn/btn_yes"));
    EXPECT_FALSE(shown(Type::resource_popup));
}
