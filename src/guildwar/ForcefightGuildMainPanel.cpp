// The war screen's guild panel: guild information, notice, check-in, exit and the chat view's hooks.
#include "guildwar/ForcefightGuildMainPanel.h"

#include "core/config/Setting.h"
#include "core/foundation/Updater.h"
#include "core/util/RichText.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/InputTextPopup.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

void ffGuildPanelSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

ForcefightGuildMainPanel::ForcefightGuildMainPanel() : alive_(std::make_shared<bool>(true)) {}

ForcefightGuildMainPanel::~ForcefightGuildMainPanel() {
    *alive_ = false;
    unlinkEvent();
}

void ForcefightGuildMainPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    imgEmblem = requireElement<platform::ui::Image>(root, "DeptInfo/DeptEmblem/Emblem");
    objIconMagi = requireObject(root, "DeptInfo/DeptEmblem/Icon_magi");
    objIconMeca = requireObject(root, "DeptInfo/DeptEmblem/Icon_mecha");
    textName = requireElement<Text>(root, "DeptInfo/text_name");
    textLevel = requireElement<Text>(root, "DeptInfo/FrameLevel/Text");
    textNotice = requireElement<Text>(root, "Notice/frame/Text");
    // Binds the input, both tabs, the send button and the four hidden row templates.
    chatView.initUI(root);
    if (chatView.inputChat) chatView.inputChat->setText("");
    btnClose_.bind(root, "Btn_icon/Btn_Exit", [this] { onClickClose(); });
    btnNotice_.bind(root, "Notice/frame", [this] { onClickNotice(); });
    onInit = true;
    initLocale();
}

void ForcefightGuildMainPanel::initLocale() {
    chatView.initLocale();
    for (auto* t : {textName, textLevel, textNotice})
        if (t) Locale::setFontByLocale(t);
}

void ForcefightGuildMainPanel::linkEvent() {
    if (!linked_) {
        Updater::addCallbackNoParam(Key::guild_info_update, this, &ForcefightGuildMainPanel::BuildGuildInfo);
        linked_ = true;
    }
    // guild_chat_list_refresh, guild_chat_list_refresh_only and guild_break.
    chatView.linkEvent();
}

void ForcefightGuildMainPanel::unlinkEvent() {
    if (linked_) {
        Updater::removeCallback(Key::guild_info_update, this, &ForcefightGuildMainPanel::BuildGuildInfo);
        linked_ = false;
    }
    chatView.unlinkEvent();
}

void ForcefightGuildMainPanel::Build() {
    initUI();
    setShown(chatView.btnChatAll.button, !Setting::isChina);
    chatView._isGuildChatPosReset = true;
    chatView.ClearChat();
    BuildGuildInfo();
    chatView.BuildChat();
}

void ForcefightGuildMainPanel::BuildMain() {
    BuildGuildInfo();
    chatView.BuildChat();
}

void ForcefightGuildMainPanel::BuildGuildInfo() {
    const auto guild = GuildDataSet::curGuild;
    if (!guild) return;
    ffGuildPanelSet(textNotice, guild->notice.empty() ? Locale::get("TEXT_DEFAULT_GUILD_NOTICE")
                                                      : RichText::escape(guild->notice));
    if (imgEmblem) imgEmblem->sprite = GuildDataSet::getEmblemSprite(guild->emblem);
    ffGuildPanelSet(textName, RichText::escape(guild->name));
    ffGuildPanelSet(textLevel, "Lv." + std::to_string(guild->level));
    const bool meca = guild->legion == "Meca";
    setShown(objIconMeca, meca);
    setShown(objIconMagi, !meca);
    const auto member = GuildDataSet::curPlayerGuild;
    if (member && member->attendance_reward) GuildLogic::reqGuildAttendance();
}

void ForcefightGuildMainPanel::onClickClose() {
    SoundControl::playEffectBtn(1);
    if (closeCallback) {
        auto close = closeCallback;  // the close may replace the callback
        close();
    }
}

void ForcefightGuildMainPanel::onClickNotice() {
    const auto& member = GuildDataSet::curPlayerGuild;
    if (member && member->grade == 1) return;
    SoundControl::playEffectBtn(1);
    std::weak_ptr<bool> alive = alive_;
    UIManager::load(UIType::input_text,
                    InputTextPopup::makeParam(2, Locale::get("TEXT_DEFAULT_GUILD_NOTICE"), NOTICE_LIMIT,
                                              [alive, this](const std::string& notice) {
                                                  if (alive.lock()) onNoticeStrBack(notice);
                                              }));
}

void ForcefightGuildMainPanel::onNoticeStrBack(const std::string& notice) {
    std::weak_ptr<bool> alive = alive_;
    GuildLogic::reqGuildModNotice(notice, [alive, this] {
        if (alive.lock()) onAfterNotice();
    });
}

void ForcefightGuildMainPanel::onAfterNotice() {
    BuildGuildInfo();
    chatView.pollCurrentTab();
}

void ForcefightGuildMainPanel::update(double dt) {
    chatView.updateSendBlock(dt);
    const auto& member = GuildDataSet::curPlayerGuild;
    if (!member || member->guild_id <= 0) return;
    curChkTime += static_cast<float>(dt);
    if (curChkTime >= 1.0f) {
        curChkTime = 0;
        chatView.onSecondTick();
    }
    // Not logged in: no polling; the next Build or tab change asks again.
    if (!chatView.isChatLogin) {
        chatView.chkCountChatRefresh = 0;
        return;
    }
    chatView.checkChatPoll();
}

void ForcefightGuildMainPanel::onDestroy() {
    unlinkEvent();
    chatView.release();
    btnClose_.release();
    btnNotice_.release();
}

}  // namespace game
