// The hero skin popup and the rebirth screens through the UI tree against the local server: the skin rows'
// states and a select, the rebirth's texts, confirmation, reply, local reset, review flag and return
// below the hero screen, the paid rebirth, a failed request, and the tutorial's mark.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "hub/direction/DirectionDataSet.h"
#include "hub/direction/TutorialUI.h"
#include "market/CashDataSet.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "player/PlayerDataSet.h"
#include "core/util/ZUtil.h"
#include "recruit/HeroDataSet.h"
#include "recruit/HeroRebirthAskPopup.h"
#include "recruit/HeroSkinUI.h"
#include "recruit/RebirthResultUI.h"
#include "recruit/RebirthUI.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"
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
using testing_support::textOf;
using Type = UI::Type;
using Key = Updater::CallbackKey;

// Plays the skin popup and the rebirth flow as a player would, by pressing buttons in the UI tree,
// and compares the texts and screens that result. SetUp gives client and server matching starting
// data, so a gem amount worked out by the popup agrees with the one the reply brings. In the flow
// the rebirth popup pauses the battle, its question sends the request, and after the reply come
// the local reset, the result screen and the return. Presses that open or close a screen take
// effect at once; those that send a request need settle.
class HeroScreensTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fixed step makes a frame last the same time on any machine, so waiting by frames gives
        // the same result in every run.
        platform::FrameLoop::setFixedStep(1.0 / 60);
        canvas = testing_support::openScreenCanvas(host, server.baseUrl());
        ASSERT_TRUE(canvas);
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        // One entry per line, key and text separated by "||". The {0} is filled in by the screens,
        // giving "From level 6" or "Stage 74".
        Locale::localeDataProc(std::string("CANNOT_SELECT_HERO_SKIN_DESCRIPTION||From level {0}\nSTAGE||Stage {0}\n"
                                           "SELECT||Select\nSELECTED||Selected\n"));
        const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
        const auto cash = server::readFile(server.server().dataDir() + "/model/tables/cash.json");
        ASSERT_TRUE(login && cash);
        // Copied by value: the parsed document is a temporary that ends with this statement, and
        // two parts of the copy are used below.
        const json data = json::parse(*login)["login_data"];
        PlayerDataSet::setPlayer(data["game_data"]["player"]);
        // The local server works with stage 74 for this player, so the client has to stand at the
        // same stage for the amounts to agree.
        PlayerDataSet::player->set_stage(74);
        // The rebirth popup computes its gem amount from the event values, so they must be set
        // before it opens.
        HeroDataSet::setDragonGemEvent(data["dragon_gem_event"]);
        ASSERT_TRUE(CashDataSet::initModel(json::parse(*cash)));
        ASSERT_TRUE(settle());
    }
    bool settle() { return testing_support::settle(host); }
    static platform::GameObject* view(Type t) { return screenView(t); }
    // The row of a skin in the open skin popup.
    static HeroSkinSlot* row(HeroDataSet::SkinType type) {
        auto* ui = screenAs<HeroSkinUI>(Type::hero_skin);
        // Without an open popup there is no map to search, so an empty iterator takes its place.
        // It is never compared, since the next line tests ui first.
        auto it = ui ? ui->curSlotDict.find(type) : decltype(ui->curSlotDict)::iterator{};
        return ui && it != ui->curSlotDict.end() ? it->second : nullptr;
    }
    // "locked <text>", "selected" or "select" for a row.
    static std::string state(HeroDataSet::SkinType type) {
        auto* s = row(type);
        // A missing row, a row with nothing shown and a row with both mark and button have words
        // of their own, so a failed comparison names the wrong state.
        if (!s) return "none";
        auto* go = s->gameObject();
        if (isShown(go, "txt_lock")) return "locked " + textOf(go, "txt_lock");
        if (isShown(go, "selected")) return isShown(go, "btn_select") ? "both" : "selected";
        return isShown(go, "btn_select") ? "select" : "nothing";
    }

    testing_support::TestServer server;
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
    std::vector<std::string> alerts;
};

using HeroSkin = HeroDataSet::SkinType;

// ---- skins

TEST_F(HeroScreensTest, SkinRowsShowLockSelectedAndSelectAndASelectRedrawsThem) {
    // Level 5 is the boundary case: Pirate needs exactly 5 and is open, Shark needs 6 and is
    // locked.
    PlayerDataSet::player->level = 5;
    // The rows are given out of level order, so the order checked below comes from the table and
    // not from the input.
    ASSERT_TRUE(HeroDataSet::initModel(json{{"hero_model_set",
                                             {{"skin_model_list",
                                               json::array({{{"skin_type", "Shark"}, {"hero_level", 6}, {"idx", 10}},
                                                            {{"skin_type", "Normal"}, {"hero_level", 1}, {"idx", 7}},
                                                            {{"skin_type", "Pirate"}, {"hero_level", 5}, {"idx", 9}}})}}}}));
    UIManager::load(Type::hero_skin);
    ASSERT_TRUE(screenShown(Type::hero_skin));
    EXPECT_EQ(UIManager::openedOn(UILayer::popup2)->type, Type::hero_skin);
    EXPECT_EQ(state(HeroSkin::Normal), "select");
    EXPECT_EQ(state(HeroSkin::Pirate), "selected") << "the sample player's skin";
    EXPECT_EQ(state(HeroSkin::Shark), "locked From level 6");
    // Rows stand in hero-level order under the list.
    auto* content = row(HeroSkin::Normal)->gameObject()->parent();
    ASSERT_TRUE(content);
    std::vector<HeroSkinSlot*> order;
    // A child without a slot component would add a null, so the comparison also proves that
    // nothing but the three rows stands in the list.
    for (const auto& child : content->children()) order.push_back(child->getComponent<HeroSkinSlot>());
    EXPECT_EQ(order, (std::vector<HeroSkinSlot*>{row(HeroSkin::Normal), row(HeroSkin::Pirate), row(HeroSkin::Shark)}));
    // The name is looked up by the row's idx, 9 for Pirate, and not by its type.
    EXPECT_EQ(textOf(row(HeroSkin::Pirate)->gameObject(), "txt_name"), Locale::getHeroSkinName(9));

    ASSERT_TRUE(press(row(HeroSkin::Normal)->gameObject(), "btn_select"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("hero/ChangeSkin"), (server::Fields{{"skin", "Normal"}}));
    // The popup is not reopened in between; the accepted change redraws the row that gains the
    // mark and the row that loses it.
    EXPECT_EQ(state(HeroSkin::Normal), "selected");
    EXPECT_EQ(state(HeroSkin::Pirate), "select");

    // A refused change keeps every row.
    server.setStatus("hero/ChangeSkin", 403, R"({"message":"skin_locked"})");
    ASSERT_TRUE(press(row(HeroSkin::Pirate)->gameObject(), "btn_select"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(state(HeroSkin::Normal), "selected");
    EXPECT_EQ(state(HeroSkin::Pirate), "select");
    EXPECT_EQ(PlayerDataSet::player->skin, "Normal");

    // A skin the table lacks marks no row; a rebuild keeps the rows by type.
    HeroSkinSlot* before = row(HeroSkin::Shark);
    // Set directly in the player data, without a request. The open popup is not told, so the rows
    // are read after closing and loading again.
    PlayerDataSet::player->skin = "default";
    ASSERT_TRUE(press(view(Type::hero_skin), "PopUp/btn_close"));
    EXPECT_FALSE(screenShown(Type::hero_skin));
    UIManager::load(Type::hero_skin);
    // The same pointer as before: the second load reuses the row object instead of creating
    // another.
    EXPECT_EQ(row(HeroSkin::Shark), before);
    EXPECT_EQ(state(HeroSkin::Normal), "select");
    EXPECT_EQ(state(HeroSkin::Pirate), "select");
}

// ---- rebirth

TEST_F(HeroScreensTest, ARebirthByTapsResetsLocallyAndReturnsBelowTheHeroScreen) {
    std::vector<std::string> seen;
    // By the time rebirth is raised the reset before it is done: stage, gold, the result up, the popup down.
    Updater::addCallbackNoParam(Key::rebirth, this, "test", [&] {
        // The state is written down while the key is being raised. Checks made after settle would
        // also pass if the reset came later than the key.
        seen.push_back("rebirth stage " + std::to_string(PlayerDataSet::player->stage()) + " gold " +
                       ZUtil::getSimplifiedBigDouble(PlayerDataSet::player->gold(), 0, 2) + " result " +
                       (screenShown(Type::rebirth_result) ? "up" : "down") + " popup " +
                       (screenShown(Type::rebirth) ? "up" : "down") + (GameMain::is_pause ? " paused" : ""));
    });
    UIManager::load(Type::hero);  // the hero screen, on the popup layer below the result
    UIManager::load(Type::rebirth);
    ASSERT_TRUE(screenShown(Type::rebirth));
    EXPECT_TRUE(GameMain::is_pause);
    auto* v = view(Type::rebirth);
    // Stage 74, level 12 within the event level 15 (x2): 50 x 1.25^7 x 2.4 x 2.
    EXPECT_EQ(textOf(v, "PopUp/Gem/txt_value"), "1.14K");
    EXPECT_EQ(textOf(v, "PopUp/Stage/txt_value"), "Stage 74");
    // Stage 74 alone would give level 2, so the higher level 12 stays on both sides.
    EXPECT_EQ(textOf(v, "PopUp/Level/txt_value"), "<color=#4E7C80>Lv.12</color> > Lv.12");
    EXPECT_EQ(textOf(v, "PopUp/Welfare/txt_value"), "0");
    EXPECT_EQ(textOf(v, "PopUp/btn_special/txt_price"), "1000");
    EXPECT_FALSE(isShown(v, "PopUp/double_event"));

    ASSERT_TRUE(press(v, "PopUp/btn_normal"));
    // No settle is needed, because the question opens within the press and nothing has been sent
    // yet.
    ASSERT_TRUE(screenShown(Type::hero_rebirth_ask_popup));
    auto* ask = view(Type::hero_rebirth_ask_popup);
    EXPECT_EQ(textOf(ask, "PopUp/txt_content"), Locale::get("DIALOG_REBIRTH_SURE"));
    // The question puts a plus before the amounts; the popup and the result show them without one.
    EXPECT_EQ(textOf(ask, "PopUp/txt_gem"), "+1.14K");
    EXPECT_EQ(textOf(ask, "PopUp/txt_welfare"), "+0");
    ASSERT_TRUE(press(ask, "PopUp/btn_ok"));
    EXPECT_FALSE(screenShown(Type::hero_rebirth_ask_popup));
    ASSERT_TRUE(settle());

    const auto fields = server.lastFields("hero/Rebirth");
    // Fatal, because the fields are read by index below.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"rebirth_type", "1"}));
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"rebirth_count", "1"}));
    // The value of this field is built by the screen during the run, so its name alone is
    // compared.
    EXPECT_EQ(fields[2].first, "sfggm");
    EXPECT_FALSE(screenShown(Type::rebirth));
    ASSERT_TRUE(screenShown(Type::rebirth_result));
    EXPECT_EQ(textOf(view(Type::rebirth_result), "PopUp/txt_gem"), "1.14K");
    EXPECT_EQ(textOf(view(Type::rebirth_result), "PopUp/txt_welfare"), "0");
    EXPECT_FALSE(screenShown(Type::hero)) << "the result hides the hero screen";
    EXPECT_FALSE(GameMain::is_pause);
    // The pause is lifted but the battle does not run yet while the result is up.
    EXPECT_FALSE(GameMain::isRun);
    EXPECT_EQ(PlayerDataSet::player->stage(), 1) << "no inc_rebirth_stage: from stage 1";
    EXPECT_EQ(static_cast<double>(PlayerDataSet::player->gold()), 0);
    EXPECT_EQ(PlayerDataSet::player->rebirth_count, 2);
    // One entry means the key was raised once, and the missing "paused" shows that the pause had
    // ended by then.
    EXPECT_EQ(seen, (std::vector<std::string>{"rebirth stage 1 gold 0 result up popup down"}));

    ASSERT_TRUE(press(view(Type::rebirth_result), "PopUp/btn_ok"));
    EXPECT_FALSE(screenShown(Type::rebirth_result));
    EXPECT_FALSE(screenShown(Type::hero)) << "dropped with the whole layer";
    // With the result closed the layer is empty, so no hidden screen is left that could come back.
    EXPECT_EQ(UIManager::openedOn(UILayer::popup), nullptr);
    EXPECT_TRUE(GameMain::is_review) << "level 12, no review done";
    EXPECT_TRUE(screenShown(Type::content_open)) << "the second rebirth opened the guild welfare";
    // The callback holds a reference to the local list and must be gone before that list is.
    Updater::removeCallbackNoParam(Key::rebirth, this, "test");
}

TEST_F(HeroScreensTest, AConfirmationWithoutACallbackOnlyCloses) {
    UIManager::load(Type::hero_rebirth_ask_popup,
                    HeroRebirthAskPopup::makeParam("Q", BigDouble(1500.0), BigDouble(20.0), nullptr, nullptr));
    auto* ask = view(Type::hero_rebirth_ask_popup);
    EXPECT_EQ(textOf(ask, "PopUp/txt_content"), "Q");
    // 1500 is shortened to 1.5K, while 20 is below a thousand and stays as it is.
    EXPECT_EQ(textOf(ask, "PopUp/txt_gem"), "+1.5K");
    EXPECT_EQ(textOf(ask, "PopUp/txt_welfare"), "+20");
    ASSERT_TRUE(press(ask, "PopUp/btn_ok"));
    EXPECT_FALSE(screenShown(Type::hero_rebirth_ask_popup));
    // Gives a request time to arrive, so the empty list below means that none was made and not
    // that it was still on its way.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.received().empty());
}

TEST_F(HeroScreensTest, TheReviewIsAskedOnlyAboveLevelTwoAndOnlyOnce) {
    struct Case {
        int level, reviewDone;
        bool review;
    };
    // Level 2 is the last one without a review and level 3 the first with it. The third case is
    // high enough but has the review marked as done.
    for (const Case& c : {Case{2, 0, false}, Case{3, 0, true}, Case{12, 1, false}}) {
        // Puts both values into one number for the failure text: level 12 with the review done
        // reads 121.
        SCOPED_TRACE(c.level * 10 + c.reviewDone);
        // The flag is static. The second case sets it, and without this line the third would find
        // it still true.
        GameMain::is_review = false;
        platform::Prefs::SetInt("review_done", c.reviewDone);
        PlayerDataSet::player->level = c.level;
        // Opened contents would bring up another screen on leaving the result; an empty list keeps
        // the cases to the review alone.
        PlayerDataSet::setContentOpenListEmpty();
        // The result is loaded directly with placeholder texts, so no rebirth and no server reply
        // are involved.
        UIManager::load(Type::rebirth_result, RebirthResultUI::makeParam("G", "P"));
        ASSERT_TRUE(press(view(Type::rebirth_result), "PopUp/btn_ok"));
        EXPECT_EQ(GameMain::is_review, c.review);
        EXPECT_FALSE(screenShown(Type::content_open));
    }
}

TEST_F(HeroScreensTest, TheDoubleBonusShowsBothGainsAndIsRefusedWithoutAPrice) {
    UIManager::load(Type::rebirth);
    ASSERT_TRUE(press(view(Type::rebirth), "PopUp/btn_special"));
    ASSERT_TRUE(screenShown(Type::hero_rebirth_ask_popup));
    EXPECT_EQ(textOf(view(Type::hero_rebirth_ask_popup), "PopUp/txt_content"),
              Locale::get("DIALOG_DOUBLE_BONUS_REBIRTH_SURE"));
    EXPECT_EQ(textOf(view(Type::hero_rebirth_ask_popup), "PopUp/txt_gem"), "+1.14K") << "the single amount";
    ASSERT_TRUE(press(view(Type::hero_rebirth_ask_popup), "PopUp/btn_ok"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("hero/Rebirth")[0], (std::pair<std::string, std::string>{"rebirth_type", "2"}));
    ASSERT_TRUE(screenShown(Type::rebirth_result));
    // The gain stands first and the bonus of the same size in brackets, while the question before
    // it showed the single amount.
    EXPECT_EQ(textOf(view(Type::rebirth_result), "PopUp/txt_gem"), "1.14K<color=#14DBFF>(+1.14K)</color>");
    EXPECT_EQ(PlayerDataSet::player->cash, 2000);

    // Without a price the button shows -1 and asks nothing.
    CashDataSet::reset();
    // Captures from here on, so the message found belongs to the press without a price.
    platform::LogCapture log;
    UIManager::load(Type::rebirth);
    // The popup reads the price again on this load, after the table was emptied.
    EXPECT_EQ(textOf(view(Type::rebirth), "PopUp/btn_special/txt_price"), "-1");
    ASSERT_TRUE(press(view(Type::rebirth), "PopUp/btn_special"));
    EXPECT_FALSE(screenShown(Type::hero_rebirth_ask_popup));
    EXPECT_TRUE(log.contains("double-bonus rebirth without a price"));
}

TEST_F(HeroScreensTest, AFailedRebirthKeepsThePopupAndThePauseAndCancelSendsNothing) {
    UIManager::load(Type::rebirth);
    ASSERT_TRUE(press(view(Type::rebirth), "PopUp/btn_normal"));
    // The question can be left by its No button and, further down, by a tap on its backdrop. Both
    // are tried before the check that nothing was sent.
    ASSERT_TRUE(press(view(Type::hero_rebirth_ask_popup), "PopUp/btn_no"));
    EXPECT_FALSE(screenShown(Type::hero_rebirth_ask_popup));
    ASSERT_TRUE(press(view(Type::rebirth), "PopUp/btn_normal"));
    ASSERT_TRUE(press(view(Type::hero_rebirth_ask_popup), "PopUp/dim"));
    // Waits before the check, so a request started by either cancel would have reached the server
    // by now.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("hero/Rebirth").empty());

    server.setStatus("hero/Rebirth", 500, R"({"message":"boom"})");
    ASSERT_TRUE(press(view(Type::rebirth), "PopUp/btn_normal"));
    ASSERT_TRUE(press(view(Type::hero_rebirth_ask_popup), "PopUp/btn_ok"));
    ASSERT_TRUE(settle());
    // Exactly one: the two cancelled questions did not leave a confirmation behind that fires with
    // this one.
    EXPECT_EQ(server.receivedFor("hero/Rebirth").size(), 1u);
    EXPECT_TRUE(screenShown(Type::rebirth));
    EXPECT_TRUE(GameMain::is_pause);
    EXPECT_FALSE(screenShown(Type::rebirth_result));
    // Stage and rebirth count are untouched, so the local reset belongs to the accepted reply and
    // not to the tap on OK.
    EXPECT_EQ(PlayerDataSet::player->stage(), 74);
    EXPECT_EQ(PlayerDataSet::player->rebirth_count, 1);

    ASSERT_TRUE(press(view(Type::rebirth), "PopUp/btn_close"));
    EXPECT_FALSE(screenShown(Type::rebirth));
    EXPECT_FALSE(GameMain::is_pause) << "closing resumes the battle";
}

TEST_F(HeroScreensTest, TheTutorialStartsDim7AndItsMarkActsAsTheNormalButton) {
    // One script row with id 607 is enough; it is the id handed to the tutorial call below.
    DirectionDataSet::initModel(platform::Json{
        {"direction_model_set",
         {{"tutorial_script_model_list",
           {{{"id", 607}, {"tutorial_type", "1"}, {"script_key", "K"}, {"speaker", "S"}, {"script_type", "1"}}}}}}});
    // The tutorial screen is loaded first, because the mark is moved under its view when the step
    // starts.
    UIManager::load(Type::tutorial, TutorialUI::makeParam(TutorialType::WORLD_MAP, false));
    UIManager::load(Type::rebirth);
    auto* ui = screenAs<RebirthUI>(Type::rebirth);
    ASSERT_TRUE(ui);
    // Another step name is turned down with false, even with an id that exists.
    EXPECT_FALSE(ui->startTutorialRoutine("DIM6", 607));
    int messages = 0;
    Updater::addCallbackNoParam(Key::tutorial_message, this, "test", [&] { ++messages; });
    ASSERT_TRUE(ui->startTutorialRoutine("DIM7", 607));
    EXPECT_FALSE(ui->tutorialMark->activeInHierarchy()) << "after one frame";
    // The mark appears a frame after the step has been accepted, so the checks before and after
    // this line differ on purpose of timing alone.
    platform::FrameLoop::runFrames(1);
    ASSERT_TRUE(screenShown(Type::tutorial));
    EXPECT_TRUE(ui->tutorialMark->activeInHierarchy());
    EXPECT_EQ(ui->tutorialMark->parent(), view(Type::tutorial)) << "moved under the tutorial layer";
    // Called directly instead of through a press. It opens the question as the normal button does,
    // hides the mark and raises the tutorial message once.
    ui->onClickTutorial();
    EXPECT_TRUE(screenShown(Type::hero_rebirth_ask_popup));
    // Reads the mark's own flag, so a hidden parent could not make this pass.
    EXPECT_FALSE(ui->tutorialMark->activeSelf());
    EXPECT_EQ(messages, 1);
    // The callback counts into a local variable, so it has to be removed before the test returns.
    Updater::removeCallbackNoParam(Key::tutorial_message, this, "test");
}

}  // namespace
}  // namespace game
