// The guild founding popup over the local server: the values reset at each opening, the legion, emblem
// and join-type choices with their sound and marks, the name and introduction inputs, the fields sent, the
// two questions and the back key.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Form.h"
#include "GameServer.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "guild/GuildCreatePopup.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "platform/Audio.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;

// A file that cannot be opened leaves the text empty; the false turns off parse exceptions, so bad
// or empty text comes back as a discarded value instead of a throw.
json createPopupServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Prefix shared by the legion, emblem and join-type paths. It is a plain char pointer, so uses
// wrap it in std::string before appending a literal with +.
constexpr const char* kChoice = "PopUP/frame/Choice/";

// GoogleTest builds a new fixture object for each test, so created and refusals start afresh,
// while the static tables and callbacks outlive it and are set again in SetUp.
class GuildCreatePopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // A fatal failure inside openScreens would only end that helper; the macro makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // Collects toast texts so that a test can read why the server refused a founding.
        CommUi::toast = [this](const std::string& text) { refusals.push_back(text); };
        // Rows are key||text, separated by newlines. The adjacent literals join into one string,
        // so "Found " and "it?" form the single text "Found it?". The tests compare labels with
        // these texts, so a change here must be made there too.
        Locale::localeDataProc(std::string(
            "GUILD_TITLE_CREATE||Found\nGUILD_TITLE_NAME||Name\nGUILD_TITLE_INTRODUCE||About\n"
            "GUILD_TITLE_TEAM||Legion\nGUILD_MAGICITY||Magi city\nGUILD_MECACITY||Meca city\n"
            "GUILD_TITLE_EMBLEM||Emblem\nGUILD_TITLE_REGISTERTYPE||Joining\nGUILD_REGIST_IMMEDIATE||At once\n"
            "GUILD_REGIST_CONFIRM||Approved\nTEXT_DEFAULT_GUILD_NAME||Guild name\n"
            "TEXT_DEFAULT_GUILD_INTRO||Guild intro\nDIALOG_CREATE_GUILD||Found "
            "it?\nGUILD_CREATE_CANCEL||Give up?\n"
            "GUILD_RAID_OK||Okay\n"));
        ASSERT_TRUE(
            GuildDataSet::initModel(platform::json::Value(createPopupServerFile("model/tables/guild.json"))));
        // The sample login's player supplies the amounts the tests expect, such as 3000 cash shown
        // as 3,000 and left at 2500 after a founding.
        PlayerDataSet::setPlayer(platform::json::Value(
            createPopupServerFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        PrefabManager::initAtlas();
        // The one sprite registered by hand; the first test looks for this name on the icon of
        // emblem 16.
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->name = "ui_dept_emblem_kids";
        (*PrefabManager::spriteDict)[sprite->name] = sprite;
        SoundControl::init(nullptr);
        // The two clip names that sounds() is asked about: btn_menu for a changed choice,
        // btn_normal for the close button.
        for (const char* clip : {"btn_normal", "btn_menu"})
            ResourceManager::addTitleSound(
                clip, std::make_shared<platform::AudioClip>(platform::AudioClip{clip, 0.1}));
        // The lambda holds this, so the entry must be gone before the fixture is destroyed.
        // TearDown removes it with the same key, owner and name.
        Updater::addCallbackNoParam(Updater::CallbackKey::create_guild_success, this, "created",
                                    [this] { ++created; });
    }
    void TearDown() override {
        Updater::removeCallbackNoParam(Updater::CallbackKey::create_guild_success, this, "created");
        // The founding test fixes the server's clock. Resetting it here also covers a test that
        // stopped at a failed assertion, since TearDown still runs then.
        server::setFixedNowSeconds(0);
    }

    // Loading is completed by settle, so the view may be read only after it. A failed assertion
    // here ends open() itself, not the test that called it.
    void open() {
        UIManager::load(Type::guild_create);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::guild_create));
    }
    static platform::GameObject* view() { return screenView(Type::guild_create); }
    // Gives access to the popup's choice values, which the tests compare separately from what the
    // toggles and marks show.
    static GuildCreatePopup* popup() {
        return testing_support::screenAs<GuildCreatePopup>(Type::guild_create);
    }
    // For example, emblem(16) gives "PopUP/frame/Choice/Emblem/Grid/Emblem_16".
    static std::string emblem(int n) {
        return std::string(kChoice) + "Emblem/Grid/Emblem_" + std::to_string(n);
    }
    static bool isOn(const std::string& path) {
        return testing_support::elementOf<platform::ui::Toggle>(view(), path).isOn();
    }
    // "instant" or "approval": the join-type mark shown (the one on the option not chosen).
    static std::string markShown() {
        const bool instant =
            isShown(view(), std::string(kChoice) + "JoinType/btn_Immediate/Background/Checkmark");
        const bool approval =
            isShown(view(), std::string(kChoice) + "JoinType/btn_Confirm/Background/Checkmark");
        // Exactly one mark has to be visible. Two visible or two hidden marks give a third text
        // that matches no expected value, so either state fails the comparison.
        return instant && !approval ? "instant" : approval && !instant ? "approval" : "both or none";
    }
    // Opens the text input from path, types text and confirms.
    void enter(const std::string& path, const std::string& text) {
        // The path may be the text field itself or its btn_Enter; both open the same input screen.
        ASSERT_TRUE(press(view(), path));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::input_text));
        auto* input = screenView(Type::input_text);
        ASSERT_TRUE(testing_support::typeInto(input, "PopUp/Panel/Input", text));
        ASSERT_TRUE(press(input, "PopUp/Panel/btn/btn_yes"));
        // The second settle lets the input screen hand its text back before the caller reads the
        // popup.
        ASSERT_TRUE(settle());
    }
    // The question must already be on screen, so callers settle after the press that raises it.
    // The settle at the end lets a request started by "yes" finish before counts and texts are
    // read.
    void answer(bool yes) {
        ASSERT_TRUE(screenShown(Type::yes_no_popup));
        ASSERT_TRUE(press(screenView(Type::yes_no_popup), yes ? "PopUp/btn/btn_yes" : "PopUp/btn/btn_no"));
        ASSERT_TRUE(settle());
    }
    // Counts every recorded effect play of the clip, so tests clear the recorder first to leave
    // out sounds from earlier steps.
    static size_t sounds(const char* clip) {
        size_t n = 0;
        for (const auto& e : platform::AudioRecorder::plays("EffectSound")) n += e.clip == clip ? 1 : 0;
        return n;
    }
    // The count runs over the whole test; where earlier requests may exist, a test notes the
    // number beforehand and compares with that.
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }

    int created = 0;
    V refusals;
};

// Moves every value away from its start, closes the popup and opens it again, so the second set of
// checks proves a reset and not merely untouched defaults.
TEST_F(GuildCreatePopupTest, EveryOpeningStartsAtMagiEmblemOneInstantAndEmptyTexts) {
    open();
    EXPECT_EQ(textOf(view(), "PopUP/frame/btn_Create/Text"), "Found");
    EXPECT_EQ(textOf(view(), std::string(kChoice) + "Legion/Toggle_Meca/Label"), "Meca city");
    EXPECT_EQ(textOf(view(), std::string(kChoice) + "JoinType/btn_Confirm/Label"), "Approved");
    EXPECT_EQ(textOf(view(), "PopUP/frame/btn_Create/Price"), "500") << "the price comes from the layout";
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Diamond/Text"), "3,000");
    // The icon of the last emblem tried in these tests must carry the sprite put into the
    // dictionary by SetUp.
    auto* sixteen = platform::ui::getImage(view(), emblem(16) + "/Icon");
    ASSERT_TRUE(sixteen->sprite);
    EXPECT_EQ(sixteen->sprite->name, "ui_dept_emblem_kids");

    ASSERT_TRUE(clickToggle(view(), std::string(kChoice) + "Legion/Toggle_Meca"));
    ASSERT_TRUE(clickToggle(view(), emblem(9)));
    ASSERT_TRUE(press(view(), std::string(kChoice) + "JoinType/btn_Confirm"));
    // The name is entered through its text field and the introduction through its button; the
    // create test enters the introduction through its field instead.
    enter("PopUP/frame/Name/InputText", "Owls");
    enter("PopUP/frame/Intro/btn_Enter", "We hoot");
    // Legion 1 is Magi and 2 is Meca; join type 1 is instant and 2 is approval.
    EXPECT_EQ(popup()->choice.curLegeion, 2);
    EXPECT_EQ(popup()->choice.curEmblem, 9);
    EXPECT_EQ(popup()->choice.curJoinType, 2);
    EXPECT_EQ(textOf(view(), "PopUP/frame/Name/InputText/Text"), "Owls");
    EXPECT_EQ(textOf(view(), "PopUP/frame/Intro/InputText/Text"), "We hoot");
    // The popup has to be fully closed before open() runs again, otherwise the next checks would
    // not see a new opening.
    UIManager::unload(Type::guild_create, false);
    ASSERT_TRUE(settle());

    open();
    EXPECT_EQ(popup()->choice.curLegeion, 1);
    EXPECT_EQ(popup()->choice.curEmblem, 1);
    EXPECT_EQ(popup()->choice.curJoinType, 1);
    // The widgets are checked besides the values, because resetting choice alone could leave the
    // old toggles lit.
    EXPECT_TRUE(isOn(std::string(kChoice) + "Legion/Toggle_Magi"));
    EXPECT_FALSE(isOn(std::string(kChoice) + "Legion/Toggle_Meca"));
    EXPECT_TRUE(isOn(emblem(1)));
    EXPECT_FALSE(isOn(emblem(9)));
    EXPECT_EQ(markShown(), "approval") << "instant is chosen: its mark hides";
    EXPECT_EQ(textOf(view(), "PopUP/frame/Name/InputText/Text"), "");
    EXPECT_EQ(textOf(view(), "PopUP/frame/Intro/InputText/Text"), "");
}

// All steps run in one opening and each starts from the state the previous one left, so rows
// cannot be reordered or dropped without recalculating those after them.
TEST_F(GuildCreatePopupTest, AChoiceSoundsOnlyWhenItChangesAndTheMarkShowsOnTheOptionNotChosen) {
    open();
    const struct {
        const char* name;
        std::string path;
        // The legion and emblem options are toggles and the join types are buttons, which need
        // different helpers.
        bool toggle;
        // A running total, not a count per step: emblem 16 raises it from 0 to 1, choosing it
        // again leaves 1, and Meca makes it 2.
        size_t menuSounds;  // after this step
        int legion, emblemNo, joinType;
        const char* mark;
    } steps[] = {
        {"the chosen emblem again", emblem(1), true, 0, 1, 1, 1, "approval"},
        {"emblem 16", emblem(16), true, 1, 1, 16, 1, "approval"},
        {"emblem 16 again", emblem(16), true, 1, 1, 16, 1, "approval"},
        {"Meca", std::string(kChoice) + "Legion/Toggle_Meca", true, 2, 2, 16, 1, "approval"},
        {"Magi", std::string(kChoice) + "Legion/Toggle_Magi", true, 3, 1, 16, 1, "approval"},
        {"instant again", std::string(kChoice) + "JoinType/btn_Immediate", false, 3, 1, 16, 1, "approval"},
        {"approval", std::string(kChoice) + "JoinType/btn_Confirm", false, 4, 1, 16, 2, "instant"},
        {"approval again", std::string(kChoice) + "JoinType/btn_Confirm", false, 4, 1, 16, 2, "instant"},
        {"instant", std::string(kChoice) + "JoinType/btn_Immediate", false, 5, 1, 16, 1, "approval"},
    };
    // Drops any sound made by the opening, so the totals start from 0.
    platform::AudioRecorder::clear();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // The result of clickToggle is not asserted here; the sound, value and mark checks below
        // judge the step, including clicks on a toggle that is already on.
        if (s.toggle)
            clickToggle(view(), s.path);
        else
            ASSERT_TRUE(press(view(), s.path));
        EXPECT_EQ(sounds("btn_menu"), s.menuSounds);
        EXPECT_EQ(popup()->choice.curLegeion, s.legion);
        EXPECT_EQ(popup()->choice.curEmblem, s.emblemNo);
        EXPECT_EQ(popup()->choice.curJoinType, s.joinType);
        EXPECT_EQ(markShown(), s.mark);
    }
    EXPECT_EQ(sounds("btn_normal"), 0u);
}

// Opens the shared input screen for both texts and checks that each opening brings its own guide
// text and character limit: 20 for the name, 200 for the introduction.
TEST_F(GuildCreatePopupTest, TheTextInputsUseKindThreeAndTheirLimitsAndAnEmptyTextEmptiesTheName) {
    open();
    ASSERT_TRUE(press(view(), "PopUP/frame/Name/btn_Enter"));
    ASSERT_TRUE(settle());
    // This pointer is used again for the second opening below, so the test relies on the input
    // screen keeping its object after it closes.
    auto* input = screenView(Type::input_text);
    EXPECT_EQ(textOf(input, "PopUp/Panel/Input/InputField/Text_guide"), "Guild name");
    EXPECT_EQ(textOf(input, "PopUp/Panel/btn/btn_yes/Text"), "Okay");
    EXPECT_EQ(
        testing_support::elementOf<platform::ui::InputField>(input, "PopUp/Panel/Input").characterLimit(),
        20);
    // Leaves without confirming, so the input screen is opened anew for the introduction and must
    // replace the name's guide and limit.
    ASSERT_TRUE(press(input, "PopUp/Panel/btn/btn_no"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(view(), "PopUP/frame/Intro/InputText"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(input, "PopUp/Panel/Input/InputField/Text_guide"), "Guild intro");
    EXPECT_EQ(
        testing_support::elementOf<platform::ui::InputField>(input, "PopUp/Panel/Input").characterLimit(),
        200);
    ASSERT_TRUE(press(input, "PopUp/Panel/btn/btn_no"));
    ASSERT_TRUE(settle());

    // The markup counts towards the limit: these are 11 characters, within the 20 allowed, so the
    // text arrives whole.
    enter("PopUP/frame/Name/InputText", "<b>Owls</b>");
    auto* name = platform::ui::getText(view(), "PopUP/frame/Name/InputText/Text");
    EXPECT_EQ(name->text, "<b>Owls</b>");
    EXPECT_FALSE(name->richText) << "the player's name opens no markup";
    // Confirming an empty input counts as a new value, not as a cancel, so it replaces the name
    // entered before.
    enter("PopUP/frame/Name/btn_Enter", "");
    EXPECT_EQ(name->text, "");
}

TEST_F(GuildCreatePopupTest, TheCreateButtonAsksAndSendsTheChosenValues) {
    struct Case {
        const char* name;
        std::string guildName, intro;
        std::vector<std::string> clicks;  // toggles and buttons pressed, in order
        V fields;                         // name, intro, legion, emblem, is_public, is_req
    };
    // The legion goes out as a word and the emblem as its number. The two flags are opposites:
    // instant sends is_public True and is_req False, approval the reverse.
    const Case cases[] = {
        {"defaults with empty texts", "", "", {}, {"", "", "Magi", "1", "True", "False"}},
        {"Meca, emblem 16, approval",
         "Owls Two",
         "Hello",
         {std::string(kChoice) + "Legion/Toggle_Meca", emblem(16),
          std::string(kChoice) + "JoinType/btn_Confirm"},
         {"Owls Two", "Hello", "Meca", "16", "False", "True"}},
    };
    // The sample player is in a guild: the server refuses, and the popup stays open as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // Empty entries skip the input screen, so the first case sends texts that were never
        // typed.
        if (!c.guildName.empty()) enter("PopUP/frame/Name/InputText", c.guildName);
        if (!c.intro.empty()) enter("PopUP/frame/Intro/InputText", c.intro);
        // The path decides the helper: legion paths contain "Toggle" and emblem paths "Emblem_";
        // what remains is a join-type button.
        for (const auto& path : c.clicks)
            if (path.find("Toggle") != std::string::npos || path.find("Emblem_") != std::string::npos)
                ASSERT_TRUE(clickToggle(view(), path));
            else
                ASSERT_TRUE(press(view(), path));
        // The server's count carries over from one case to the next, so each case measures from
        // its own start.
        const size_t before = sent("guild/GuildMake");
        ASSERT_TRUE(press(view(), "PopUP/frame/btn_Create"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "Found it?");
        EXPECT_EQ(sent("guild/GuildMake"), before) << "nothing before the answer";
        answer(true);
        ASSERT_EQ(sent("guild/GuildMake"), before + 1);
        // A missing field reads "(none)", which keeps it apart from one sent empty; the first case
        // expects name and intro to be present as "".
        V got;
        for (const char* name : {"name", "intro", "legion", "emblem", "is_public", "is_req"})
            got.push_back(server::field(server.lastFields("guild/GuildMake"), name).value_or("(none)"));
        EXPECT_EQ(got, c.fields);
        EXPECT_EQ(refusals.back(), "SERVER_already_in_guild");
        EXPECT_TRUE(screenShown(Type::guild_create));
        EXPECT_EQ(created, 0);
        EXPECT_EQ(textOf(view(), "PopUP/frame/Name/InputText/Text"), c.guildName);
        // Closing here makes the next case start from the defaults again.
        UIManager::unload(Type::guild_create, false);
        ASSERT_TRUE(settle());
    }
}

// Takes the sample player out of the guild first, then founds a new one and follows the result
// through the callback, the guild data and the player's cash.
TEST_F(GuildCreatePopupTest, AFoundingRaisesItsKeyAndClosesThePopupAfterTheGuildInformation) {
    // Fetches the guild information before the break-up; the exit time is then read from the
    // player's guild record.
    GuildLogic::reqGuildInfo(nullptr);
    ASSERT_TRUE(settle());
    GuildLogic::reqGuildBreak();
    ASSERT_TRUE(settle());
    // 86400 seconds are one day, so the server's clock stands exactly one day after the exit, and
    // the founding below is accepted at that moment.
    server::setFixedNowSeconds(GuildDataSet::getCurPlayerGuild()->exit_at + 86400);
    // Taken after the request above, so that only a request caused by the founding adds to it.
    const size_t infos = sent("guild/GuildInfo");
    open();
    enter("PopUP/frame/Name/InputText", "Owls Two");
    ASSERT_TRUE(press(view(), "PopUP/frame/btn_Create"));
    ASSERT_TRUE(settle());
    // No, then yes.
    answer(false);
    EXPECT_EQ(sent("guild/GuildMake"), 0u);
    ASSERT_TRUE(press(view(), "PopUP/frame/btn_Create"));
    ASSERT_TRUE(settle());
    answer(true);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(sent("guild/GuildInfo"), infos + 1);
    EXPECT_FALSE(screenShown(Type::guild_create));
    ASSERT_TRUE(GuildDataSet::getCurGuild());
    EXPECT_EQ(GuildDataSet::getCurGuild()->name, "Owls Two");
    // 3000 from the sample login less the price of 500.
    EXPECT_EQ(PlayerDataSet::player->cash, 2500) << "the server charged the price";
}

TEST_F(GuildCreatePopupTest, TheCloseButtonAsksFirstAndTheBackKeyClosesAtOnce) {
    open();
    ASSERT_TRUE(clickToggle(view(), emblem(5)));
    // Drops the sound of the emblem choice, so the close button's own is counted alone.
    platform::AudioRecorder::clear();
    ASSERT_TRUE(press(view(), "PopUP/close_icon"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sounds("btn_normal"), 1u);
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "Give up?");
    answer(false);
    EXPECT_TRUE(screenShown(Type::guild_create));
    EXPECT_EQ(popup()->choice.curEmblem, 5) << "no keeps the values";
    ASSERT_TRUE(press(view(), "PopUP/close_icon"));
    ASSERT_TRUE(settle());
    answer(true);
    EXPECT_FALSE(screenShown(Type::guild_create));

    open();
    // The close button was pressed twice above; without this clear its sounds would fail the last
    // check.
    platform::AudioRecorder::clear();
    UIManager::onPressBackButon();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guild_create));
    EXPECT_FALSE(screenShown(Type::yes_no_popup));
    EXPECT_EQ(sounds("btn_normal"), 0u);
}

// The amounts are written straight into the player data, so the texts can only learn of them
// through the two callbacks run afterwards.
TEST_F(GuildCreatePopupTest, TheResourceTextsFollowTheirKeysWhileShown) {
    open();
    PlayerDataSet::player->cash = 1234567;
    PlayerDataSet::player->honor_coin = 4321;
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    Updater::runCallback(Updater::CallbackKey::resource_change_honor);
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Diamond/Text"), "1,234,567");
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/HonorCoin/Text"), "4,321");
    UIManager::unload(Type::guild_create, false);
    ASSERT_TRUE(settle());
    // If the closed popup still listened, the text would now read 5; the hidden view stays
    // readable and keeps its last amount.
    PlayerDataSet::player->cash = 5;
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Diamond/Text"), "1,234,567") << "not while hidden";
}

}  // namespace
}  // namespace game
