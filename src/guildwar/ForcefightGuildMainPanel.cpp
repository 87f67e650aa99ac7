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
#include "platform/Engine.h"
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

}  // namespace

void ForcefightGuildMainPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    initGuildInfoUI(root);
    // Binds the input, both tabs, the send button and the four hidden row templates.
    chatView.initUI(root);
    if (chatView.inputChat) chatView.inputChat->setText("");
    btnClose_.bind(root, "Btn_icon/Btn_Exit", [this] { onClickClose(); });
    btnNotice_.bind(root, "Notice/frame", [this] { onClickNotice(); });
    onInit = true;
    initLocale();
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
    // The name and the notice are the players' own texts: escaped, shown as written.
    if (!showGuildInfo([](const std::string& text) { return RichText::escape(text); })) return;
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

void ForcefightGuildMainPanel::update(double dt) {
    chatView.updateSendBlock(dt);
    const auto& member = GuildDataSet::curPlayerGuild;
    if (!member || member->guild_id <= 0) return;
    curChkTime = platform::addFrameTime(curChkTime, dt);
    if (curChkTime >= 1.0) {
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
