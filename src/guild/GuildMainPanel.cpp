// The member's guild panel: information area, buttons, timers and the chat view's hooks.
#include "guild/GuildMainPanel.h"

#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/Engine.h"
#include "player/StoryDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/FadeInOutPopup.h"
#include "shell/ui/InputTextPopup.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

// Fills the guild panel from GuildDataSet and turns button presses into GuildLogic requests or UI
// loads. Build binds the elements on its first run, then fills the guild area, the chat and the
// join-request badge; update then keeps the research timer, the chat and the guild information
// current. Callbacks that touch the panel after a reply hold a weak copy of alive_ and do nothing
// once it no longer locks. The war button also uses the shared flag GameMain::isRun, cleared
// before its request and set again on failure or refusal.
constexpr const char* kGuildMainPanelTag = "[guild]";

// Accepts a null text, since an element missing from the layout is logged and leaves its pointer
// null.
void mainPanelSetText(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

int32_t GuildMainPanel::curGrade() {
    const auto& member = GuildDataSet::curPlayerGuild;
    return member ? member->grade : 0;
}

void GuildMainPanel::initUI() {
    // Build calls this on every showing; the guard keeps the buttons from being bound a second
    // time.
    if (onInit) return;
    auto* root = gameObject();
    initGuildInfoUI(root);
    objSettingNew = requireObject(root, "Btn_icon/Btn_DeptSetting/icon_new");
    imgResearchBtn = requireElement<platform::ui::Image>(root, "Btn_icon/Btn_Research");
    textResearchCount = requireElement<Text>(root, "Btn_icon/Btn_Research/text_amount");
    textResearchTime = requireElement<Text>(root, "Btn_icon/Btn_Research/text_time");
    objResearchRewardIcon = requireObject(root, "Btn_icon/Btn_Research/img_diamond2");
    // The name and the notice are the players' own texts: shown as written.
    if (textName) textName->richText = false;
    if (textNotice) textNotice->richText = false;
    chatView.initUI(root);
    onInit = true;
    initLocale();
    btnGuild.bind(root, "DeptInfo/ButtonArea", [this] { onClickGuild(); });
    btnForceFight.bind(root, "Btn_icon/Btn_ForceFight", [this] { onClickForceFight(); });
    btnSetting.bind(root, "Btn_icon/Btn_DeptSetting", [this] { onClickSetting(); });
    btnMember.bind(root, "Btn_icon/Btn_Member", [this] { onClickMember(); });
    btnResearch.bind(root, "Btn_icon/Btn_Research", [this] { onClickResearch(); });
    btnNotice.bind(root, "Notice/frame", [this] { onClickNotice(); });
    btnRaid.bind(root, "Btn_icon/Btn_Raid", [this] { onClickRaid(); });
}

void GuildMainPanel::initLocale() {
    GuildInfoPanel::initLocale();
    for (auto* t : {textResearchCount, textResearchTime})
        if (t) Locale::setFontByLocale(t);
}

void GuildMainPanel::Build() {
    // Must come first: the lines below use the button and chat bindings made here.
    initUI();
    setShown(btnForceFight.button, !Setting::isChina);
    // Empties the input, the all-guild tab button, the scroll reset and the rows.
    chatView.prepareBuild(!Setting::isChina);
    BuildMain();
    StoryDataSet::updateGuideQuestCount(GuideQuestType::guild_join, "", false, 1);
}

void GuildMainPanel::BuildMain() {
    BuildGuildInfo();
    chatView.BuildChat();
    BuildGuildReq();
}

// Runs on each showing and again after every periodic refresh from update, so whatever is added
// here must bear repetition.
void GuildMainPanel::BuildGuildInfo() {
    // The name and the notice are shown as written (their texts read no markup).
    if (!showGuildInfo([](const std::string& text) { return text; })) return;
    const auto member = GuildDataSet::curPlayerGuild;
    if (!member) {
        setShown(btnSetting.button, false);
        return;
    }
    // Grade 1 is the plain member, so the settings button shows from grade 2 upward.
    setShown(btnSetting.button, member->grade > 1);
    // Tied to the flag in the held record, so a refresh that brings the flag also sends the
    // attendance request.
    if (member->attendance_reward) GuildLogic::reqGuildAttendance();
}

void GuildMainPanel::BuildGuildReq() {
    if (curGrade() == 1) return;
    // The reply may arrive after the panel is destroyed. Each lambda locks this before using the
    // captured pointer, which would dangle otherwise.
    std::weak_ptr<bool> alive = alive_;
    GuildLogic::reqGuildReqList(
        [alive, this] {
            if (alive.lock()) setShown(objSettingNew, true);
        },
        [alive, this] {
            if (alive.lock()) setShown(objSettingNew, false);
        });
}

// ---- buttons

void GuildMainPanel::onClickGuild() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UIType::forcefight_info);
}

void GuildMainPanel::onClickForceFight() {
    SoundControl::playEffectBtn(1);
    // The flag works as a lock: false means a switch is already under way. Because it is cleared
    // before the request goes out, a quick second tap gets the toast and not a second request.
    if (!GameMain::isRun) {
        UIManager::playToast(Locale::get("STAGE_CHANGING_TRY_LATER"));
        return;
    }
    GameMain::isRun = false;
    std::weak_ptr<bool> alive = alive_;
    requestWarInfo(
        [alive, this] {
            if (alive.lock()) onAfterWarInfo();
        },
        errorCheck);
}

void GuildMainPanel::onAfterWarInfo() {
    // On success isRun stays false while the fade runs, and releaseLock does the actual change of
    // screen from the fade's callback. On refusal the flag must go back to true, or the next press
    // would only show the "changing" toast.
    if (warAvailable()) {
        std::weak_ptr<bool> alive = alive_;
        UIManager::load(UIType::fadeinout, FadeInOutPopup::makeParam([alive, this] {
                            if (alive.lock()) releaseLock();
                        }));
        return;
    }
    UIManager::playToast(Locale::get("NOT_AVAILABLE_FORCEFIGHT"));
    GameMain::isRun = true;
}

void GuildMainPanel::releaseLock() {
    if (closeCallback) {
        // Called through a copy because closing may destroy this panel, and the member callback
        // with it, during the call. For the same reason nothing after the call may read a field.
        auto close = closeCallback;
        close();
    }
    UIManager::load(UIType::forcefight_main);
}

void GuildMainPanel::errorCheck() {
    GameMain::isRun = true;
    Log::e(kGuildMainPanelTag, "comm enter error code2");
}

void GuildMainPanel::onClickSetting() {
    SoundControl::playEffectBtn(1);
    // BuildGuildInfo already hides the button for grade 1; this checks the record held at the
    // moment of the press, which may have changed since.
    if (curGrade() != 1) UIManager::load(UIType::guild_setting);
}

void GuildMainPanel::onClickMember() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UIType::guild_member);
}

void GuildMainPanel::onClickResearch() {
    SoundControl::playEffectBtn(1);
    // Captures nothing of the panel, so it needs no alive check; the reply only runs the callbacks
    // linked to the key.
    GuildLogic::reqGuildStartResearch([] { Updater::runCallback(Key::guild_chat_list_refresh); });
}

void GuildMainPanel::onClickRaid() {
    SoundControl::playEffectBtn(1);
    std::weak_ptr<bool> alive = alive_;
    GuildLogic::requestRaidPage([alive, this] {
        if (alive.lock()) onCallAfterGuildBossPage();
    });
}

void GuildMainPanel::onCallAfterGuildBossPage() {
    // The change of screens happens inside the fade's callback. That lambda captures nothing, so
    // it does not depend on the panel it unloads.
    UIManager::belowFadeOutIn(
        [] {
            UIManager::unload(UIType::guild_main, false);
            UIManager::load(UIType::guild_raid_main);
        },
        0.3f);
}

// ---- frame step

void GuildMainPanel::refreshResearch() {
    const auto member = GuildDataSet::curPlayerGuild;
    if (!member) return;
    mainPanelSetText(textResearchCount,
                     std::to_string(member->research_count) + "/" + std::to_string(RESEARCH_COUNT_MAX));
    const int64_t cooltime = GuildDataSet::guild_info_model ? GuildDataSet::guild_info_model->research_cooltime : 0;
    // A start below 1 counts as no running cooldown. Otherwise the time is measured to start plus
    // cooldown: a start of 1000 with a cooldown of 600 counts down to 1600.
    const int64_t left = member->research_create_at < 1
                             ? 0
                             : TimeControl::getRemainTimeSe2(member->research_create_at + cooltime);
    auto* button = btnResearch.button;
    // Both branches set the same four things (time text, reward icon, image material, button
    // state), so each one fully undoes the other. A new element needs a line in both.
    if (left < 1) {
        mainPanelSetText(textResearchTime, "");
        setShown(objResearchRewardIcon, true);
        if (imgResearchBtn) imgResearchBtn->material.clear();
        if (button) button->interactable = true;
    } else {
        mainPanelSetText(textResearchTime, ZUtil::toTimeStr(left));
        setShown(objResearchRewardIcon, false);
        if (imgResearchBtn) imgResearchBtn->material = PrefabManager::grayscaleMatetial;
        if (button) button->interactable = false;
    }
}

void GuildMainPanel::update(double dt) {
    // Stands before the guild check, so the send block is stepped even while no guild record is
    // held.
    chatView.updateSendBlock(dt);
    const auto member = GuildDataSet::curPlayerGuild;
    if (!member || member->guild_id <= 0) return;
    curChkTime = platform::addFrameTime(curChkTime, dt);
    if (curChkTime >= 1.0) {
        // Goes back to 0 instead of keeping the surplus, so one long frame gives one tick and not
        // several.
        curChkTime = 0;
        ++chkCountInfoRefresh;
        chatView.onSecondTick();
        refreshResearch();
    }
    chatView.checkChatPoll();
    if (chkCountInfoRefresh >= GuildDataSet::getRefreshInfo()) {
        // Reset before the request, not in its reply; otherwise every frame until the answer came
        // would send another one.
        chkCountInfoRefresh = 0;
        std::weak_ptr<bool> alive = alive_;
        GuildLogic::reqGuildInfoNoLoading([alive, this] {
            if (alive.lock()) BuildGuildInfo();
        });
    }
}

void GuildMainPanel::onDestroy() {
    unlinkEvent();
    chatView.release();
    // The click handlers capture this, so each bound button is released along with the panel.
    for (auto* b : {&btnGuild, &btnForceFight, &btnSetting, &btnMember, &btnResearch, &btnNotice, &btnRaid})
        b->release();
}

}  // namespace game
