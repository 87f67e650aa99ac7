// The account, language and sound popups of the settings on their real layouts, with requests over
// HTTP against the local server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "platform/AssetCatalog.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/ui/Layout.h"
#include "player/Player.h"
#include "settings/SettingAccountPopup.h"
#include "settings/SettingLanguagePopup.h"
#include "settings/SettingSoundSliderPopup.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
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

using platform::GameObject;
using platform::Prefs;
using testing_support::isShown;
using testing_support::press;
using testing_support::slideTo;
using testing_support::textOf;
using Type = UI::Type;
using Names = std::vector<std::string>;
using Key = Updater::CallbackKey;

// A UI canvas with the screen manager and its toast area, and the request layer on the local server.
class SettingsScreensTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // The ASSERTs inside openScreens return only from that method; this wrapper stops SetUp
        // too when one of them fails.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        ASSERT_TRUE(settle());
    }

    static GameObject* view(Type t) { return testing_support::screenView(t); }
    template <class T>
    static T* screen(Type t) {
        return testing_support::screenAs<T>(t);
    }
    static bool shown(Type t) { return testing_support::screenShown(t); }
    // Counts the raises of a key.
    void count(Key key, int& n) {
        // The counter is held by reference, so it must outlive the last raise of the key.
        Updater::addCallbackNoParam(key, this, "count", [&n] { ++n; });
    }

    // The device's players: the id text and the records (level = id % 100) of some of them.
    static void devicePlayers(const std::string& ids,
                              std::initializer_list<std::pair<int, std::string>> records) {
        // The id text and the records are set separately, so a test can list an id that has no
        // record. Old records are cleared first, or a player from an earlier case could fill in
        // for a missing one.
        Setting::player_ids = ids;
        Setting::player_dic.clear();
        for (auto& [id, name] : records) {
            auto p = std::make_shared<Player>();
            p->id = id;
            p->name = name;
            p->level = id % 100;
            Setting::player_dic[id] = p;
        }
    }
    // The name and level texts of the account slots shown, first to last.
    static Names slotTexts() {
        // The popup must have been loaded, since its slots are read without a check. Hidden slots
        // are left out, so the result shows what a player sees rather than how many slots exist.
        Names out;
        for (auto& slot : screen<SettingAccountPopup>(Type::setting_account)->slots)
            if (slot->activeSelf()) out.push_back(textOf(slot, "Name") + "/" + textOf(slot, "Level"));
        return out;
    }
    // Returns false when the popup is missing, the index is past the last slot or the slot has no
    // button, so the caller's ASSERT covers all of these.
    static bool pressSlot(size_t i) {
        auto* accounts = screen<SettingAccountPopup>(Type::setting_account);
        if (!accounts || i >= accounts->slots.size()) return false;
        auto* button = accounts->slots[i]->getComponent<platform::ui::Button>();
        return button && button->click();
    }

};

// ---- accounts

TEST_F(SettingsScreensTest, AccountPopupShowsOneSlotPerIdWithTheRecordsDetails) {
    // Id 13 is listed without a record. It still gets a slot, with empty name and level texts,
    // which slotTexts gives as "/".
    devicePlayers("11 12 13", {{11, "Kim"}, {12, "<b>Lee</b>"}});
    UIManager::load(Type::setting_account, SettingAccountPopup::makeParam(nullptr, true));
    ASSERT_TRUE(shown(Type::setting_account));
    EXPECT_EQ(slotTexts(), (Names{"Kim/11", "<b>Lee</b>/12", "/"}));
    EXPECT_TRUE(screen<SettingAccountPopup>(Type::setting_account)->isTitle);
    // A player's name is shown as written.
    auto& slots = screen<SettingAccountPopup>(Type::setting_account)->slots;
    EXPECT_FALSE(testing_support::elementOf<platform::ui::Text>(slots[1], "Name").richText);

    // A later open with fewer players hides the slots left over.
    devicePlayers("12", {{12, "Lee"}});
    UIManager::load(Type::setting_account, SettingAccountPopup::makeParam(nullptr, false));
    EXPECT_EQ(slotTexts(), Names{"Lee/12"});
    // The three slots of the first open are kept and two are hidden. The reference taken above is
    // read again here, which relies on the second load reusing the same popup.
    EXPECT_EQ(slots.size(), 3u);
    EXPECT_FALSE(screen<SettingAccountPopup>(Type::setting_account)->isTitle);
}

TEST_F(SettingsScreensTest, PickingASlotSetsThePlayerRunsTheCallbackAndCloses) {
    // Every slot is pressed in turn, so a button tied to the wrong player shows up.
    for (size_t index : {0u, 1u, 2u}) {
        SCOPED_TRACE(index);
        devicePlayers("11 12 13", {{11, "a"}, {12, "b"}, {13, "c"}});
        // Cleared so that the id checked below can only come from the press.
        Setting::player_id = 0;
        std::vector<int> picked;
        // The callback reads the player id at the moment it runs, so a correct entry in picked
        // proves that the id was set before the call.
        UIManager::load(Type::setting_account,
                        SettingAccountPopup::makeParam([&] { picked.push_back(Setting::player_id); }, true));
        ASSERT_TRUE(pressSlot(index));
        // Index 2 must give 11 + 2 = 13, and a single entry means the callback ran once.
        EXPECT_EQ(picked, std::vector<int>{11 + static_cast<int>(index)});
        EXPECT_EQ(Setting::player_id, 11 + static_cast<int>(index));
        EXPECT_FALSE(shown(Type::setting_account));
    }
}

TEST_F(SettingsScreensTest, CreateIsRefusedWithThreeOrMorePlayers) {
    // Gives the refusal a known text, so the toast can be compared word for word.
    Locale::codeDict["HAVE_MAX_ACCOUNT"] = "No more accounts";
    // No records are supplied in these cases, so the limit has to come from the id text: three ids
    // are refused, two or none are let through.
    const struct {
        const char* ids;
        bool refused;
    } cases[] = {{"11 12 13", true}, {"11 12 13 14", true}, {"11 12", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids);
        // The case with two ids leaves the question open. Without this, the next case would find
        // it shown before its own press.
        UIManager::unload(Type::yes_no_popup, false);
        devicePlayers(c.ids, {});
        UIManager::load(Type::setting_account, SettingAccountPopup::makeParam(nullptr, false));
        // Toasts from earlier cases stay in the list, so the check is on growth: one more when
        // refused, none otherwise.
        const size_t before = toasts().size();
        ASSERT_TRUE(press(view(Type::setting_account), "Popup/btn_create"));
        EXPECT_EQ(shown(Type::yes_no_popup), !c.refused);
        EXPECT_EQ(toasts().size(), before + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_EQ(toasts().back(), "No more accounts");
        }
        EXPECT_TRUE(shown(Type::setting_account));
    }
    ASSERT_TRUE(settle());
    // Opening the question must not create anything by itself; no case answers it.
    EXPECT_TRUE(server.receivedFor("auth/CreateAccount").empty());
}

TEST_F(SettingsScreensTest, ConfirmedCreationPicksTheNewPlayer) {
    devicePlayers("1001", {{1001, "a"}});
    // Held before the popup opens, so that the check at the end can show a finished creation
    // releases it.
    Lock::start("select_account");
    std::vector<int> picked;
    UIManager::load(Type::setting_account,
                    SettingAccountPopup::makeParam([&] { picked.push_back(Setting::player_id); }, true));

    // Declined: nothing is sent.
    ASSERT_TRUE(press(view(Type::setting_account), "Popup/btn_create"));
    // Answering no must leave the account popup open and usable, since the same button is pressed
    // again below.
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_no"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("auth/CreateAccount").empty());
    EXPECT_TRUE(shown(Type::setting_account));

    ASSERT_TRUE(press(view(Type::setting_account), "Popup/btn_create"));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // One request in total, counting both presses of the create button.
    EXPECT_EQ(server.receivedFor("auth/CreateAccount").size(), 1u);
    // The server answers with player 1002. The single entry shows that the callback ran once,
    // after the new id was set, and not when the question was declined.
    EXPECT_EQ(picked, std::vector<int>{1002});
    EXPECT_EQ(Setting::player_id, 1002);
    // The new id is added to the end of the text after a space; the existing one stays.
    EXPECT_EQ(Setting::player_ids, "1001 1002");
    EXPECT_FALSE(Lock::onLock("select_account"));
    EXPECT_FALSE(shown(Type::setting_account));
}

// ---- language

TEST_F(SettingsScreensTest, PickingTheCurrentLanguageChangesNothing) {
    // The stored preference is what makes English the current language for this popup.
    Prefs::SetString("device_lang", "English");
    int runs = 0, reloads = 0;
    count(Key::title_init_locale, reloads);
    UIManager::load(Type::setting_language, SettingLanguagePopup::makeParam([&] { ++runs; }));
    ASSERT_TRUE(press(view(Type::setting_language), "Popup/List/English"));
    ASSERT_TRUE(press(view(Type::setting_language), "Popup/btn_close"));
    ASSERT_TRUE(settle());
    // Closing runs the return action only after a change, so picking the language already in use
    // must not count as one.
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(reloads, 0);
    EXPECT_FALSE(Lock::onLock("title"));
    // The record is read without naming an address, so a request of any kind fails the test.
    EXPECT_TRUE(server.received().empty());
    EXPECT_FALSE(shown(Type::setting_language));
}

TEST_F(SettingsScreensTest, ChangingTheLanguageReloadsTextsTellsTheServerAndRenewsPush) {
    Prefs::SetString("device_lang", "English");
    Locale::initBaseLocale("English");
    // Opening and closing the question once creates its object with English texts. The object can
    // still be read after it closes, so it serves as the screen opened before the change.
    UIManager::loadYesNoPopup("q", nullptr);
    UIManager::unload(Type::yes_no_popup, false);
    ASSERT_EQ(textOf(view(Type::yes_no_popup), "PopUp/btn/btn_yes/Text"), "OK");

    // Starts as true, so the check below also fails if the key is never raised.
    bool lockedAtReload = true;
    std::string textAtReload;
    // The lock and the text are copied at the moment the key is raised. Reading them after
    // settling could not show whether they were ready in time for other listeners.
    Updater::addCallbackNoParam(Key::title_init_locale, this, "reload", [&] {
        lockedAtReload = Lock::onLock("title");
        textAtReload = textOf(view(Type::yes_no_popup), "PopUp/btn/btn_yes/Text");
    });
    // The capture must exist before the press, since the log line comes while the change runs.
    platform::LogCapture log;
    UIManager::load(Type::setting_language, SettingLanguagePopup::makeParam(nullptr));
    ASSERT_TRUE(press(view(Type::setting_language), "Popup/List/Korean"));
    ASSERT_TRUE(settle());

    EXPECT_EQ(Prefs::GetString("device_lang", ""), "Korean");
    // The preference and the locale in memory are separate state, and both have to follow the
    // choice.
    EXPECT_EQ(Locale::getCurLocaleLang(), Language::Korean);
    EXPECT_EQ(Locale::get("SELECT_ACCOUNT"), "계정 선택");
    EXPECT_FALSE(lockedAtReload);
    // Screens opened before were given their texts again before the key was raised.
    EXPECT_EQ(textAtReload, "확인");
    // The whole field list is compared, so an extra field would fail as well.
    EXPECT_EQ(server.lastFields("player/ChangeLanguage"), (server::Fields{{"extra1", "Korean"}}));
    // The push renewal is seen through its log line here, not through a request.
    EXPECT_TRUE(log.contains("UpdateFCMToken"));
    // Picking a language does not close the popup; that is left to the close button or the back
    // key.
    EXPECT_TRUE(shown(Type::setting_language));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(SettingsScreensTest, ClosingAfterAChangeRunsTheReturnAction) {
    const struct {
        const char* name;
        bool change;
        bool byBackKey;
        int runs;
    } cases[] = {
        {"changed, close button", true, false, 1},
        {"changed, back key", true, true, 1},
        {"unchanged, close button", false, false, 0},
        {"unchanged, back key", false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case leaves Japanese stored. Without the reset, picking Japanese again would
        // be no change and the return action would not run.
        Prefs::SetString("device_lang", "English");
        int runs = 0;
        UIManager::load(Type::setting_language, SettingLanguagePopup::makeParam([&] { ++runs; }));
        if (c.change) {
            ASSERT_TRUE(press(view(Type::setting_language), "Popup/List/Japanese"));
        }
        // Lets the change finish before the popup is closed.
        ASSERT_TRUE(settle());
        if (c.byBackKey)
            UIManager::onPressBackButon();
        else
            ASSERT_TRUE(press(view(Type::setting_language), "Popup/btn_close"));
        EXPECT_EQ(runs, c.runs);
        EXPECT_FALSE(shown(Type::setting_language));
    }
    // Each open starts unchanged: the change of an earlier open does not count.
    int runs = 0;
    // This open follows cases that did change the language, so a flag left set from one of them
    // would make the count 1.
    UIManager::load(Type::setting_language, SettingLanguagePopup::makeParam([&] { ++runs; }));
    ASSERT_TRUE(press(view(Type::setting_language), "Popup/btn_close"));
    EXPECT_EQ(runs, 0);
}

// ---- sound

TEST_F(SettingsScreensTest, SoundSlidersShowTheStoredVolumes) {
    // With nothing stored both sliders show 100. A stored 0 must show as 0 and not fall back to
    // that default, which the second case checks.
    const struct {
        int bgm, sfx;  // -1: not stored
        float shownBgm, shownSfx;
    } cases[] = {{-1, -1, 100, 100}, {30, 0, 30, 0}, {100, 55, 100, 55}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bgm) + " " + std::to_string(c.sfx));
        // Clears the values of the case before, so that -1 really means an absent key.
        Prefs::DeleteAll();
        if (c.bgm >= 0) Prefs::SetInt("BGM", c.bgm);
        if (c.sfx >= 0) Prefs::SetInt("SFX", c.sfx);
        UIManager::load(Type::setting_sound_slider);
        auto* popup = screen<SettingSoundSliderPopup>(Type::setting_sound_slider);
        EXPECT_EQ(popup->sliderBgm->value(), c.shownBgm);
        EXPECT_EQ(popup->sliderSfx->value(), c.shownSfx);
        // Closed so that the next case opens the popup afresh and reads its own stored values.
        UIManager::unload(Type::setting_sound_slider, false);
    }
}

TEST_F(SettingsScreensTest, CompleteAppliesAndStoresTheVolumesRaisesChangeSoundAndCloses) {
    int changes = 0;
    count(Key::change_sound, changes);
    UIManager::load(Type::setting_sound_slider);
    GameObject* v = view(Type::setting_sound_slider);
    ASSERT_TRUE(slideTo(v, "Popup/BGM/Slider", 40));
    ASSERT_TRUE(slideTo(v, "Popup/SFX/Slider", 0));
    // Moving a slider must not raise the key; that waits for the complete button.
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(press(v, "Popup/btn_complete"));

    // The default of -1 tells a missing key from a stored 0, which matters for the effects volume
    // on the next line.
    EXPECT_EQ(Prefs::GetInt("BGM", -1), 40);
    EXPECT_EQ(Prefs::GetInt("SFX", -1), 0);
    // Volumes are stored as whole percentages but applied as fractions: 40 becomes 0.4.
    EXPECT_FLOAT_EQ(SoundControl::getBgmVolume(), 0.4f);
    EXPECT_FLOAT_EQ(SoundControl::getEffectVolume(), 0.0f);
    // Two volumes changed, yet the key is raised once for both.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(shown(Type::setting_sound_slider));
}

TEST_F(SettingsScreensTest, TheBackKeyClosesTheSoundPopupWithoutApplying) {
    Prefs::SetInt("BGM", 70);
    int changes = 0;
    count(Key::change_sound, changes);
    UIManager::load(Type::setting_sound_slider);
    // Moves the slider away from the stored 70, so a volume saved by mistake would read 10.
    ASSERT_TRUE(slideTo(view(Type::setting_sound_slider), "Popup/BGM/Slider", 10));
    UIManager::onPressBackButon();
    EXPECT_FALSE(shown(Type::setting_sound_slider));
    EXPECT_EQ(Prefs::GetInt("BGM", -1), 70);
    EXPECT_EQ(changes, 0);
    // The next open shows the stored volume again.
    UIManager::load(Type::setting_sound_slider);
    // The slider was left at 10, so 70 shows that opening reads the preference again instead of
    // keeping the old position.
    EXPECT_EQ(screen<SettingSoundSliderPopup>(Type::setting_sound_slider)->sliderBgm->value(), 70);
}

}  // namespace
}  // namespace game
