// The guild panels' information area, notice edit and listeners.
#include "guild/GuildInfoPanel.h"

#include "core/foundation/Updater.h"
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

// Draws the current guild's emblem, name, level and notice, and carries a notice edit from the
// input popup through the server request back to a redraw. While linked, guild_info_update also
// redraws through BuildGuildInfo. Popup and reply callbacks can outlive the panel, so they hold a
// weak pointer to alive_ and do nothing once it is gone.
GuildInfoPanel::GuildInfoPanel() : alive_(std::make_shared<bool>(true)) {}

GuildInfoPanel::~GuildInfoPanel() {
    *alive_ = false;
    // Updater was given a raw this, so the registration must end before the panel's memory does.
    unlinkEvent();
}

void GuildInfoPanel::initGuildInfoUI(platform::GameObject* root) {
    namespace ui = platform::ui;
    imgEmblem = ui::requireElement<ui::Image>(root, "DeptInfo/DeptEmblem/Emblem");
    objIconMagi = ui::requireObject(root, "DeptInfo/DeptEmblem/Icon_magi");
    objIconMeca = ui::requireObject(root, "DeptInfo/DeptEmblem/Icon_mecha");
    textName = ui::requireElement<ui::Text>(root, "DeptInfo/text_name");
    textLevel = ui::requireElement<ui::Text>(root, "DeptInfo/FrameLevel/Text");
    textNotice = ui::requireElement<ui::Text>(root, "Notice/frame/Text");
}

void GuildInfoPanel::initLocale() {
    chatView.initLocale();
    for (auto* t : {textName, textLevel, textNotice})
        if (t) Locale::setFontByLocale(t);
}

void GuildInfoPanel::linkEvent() {
    // The flag keeps a repeated call from registering BuildGuildInfo twice; the chat view is
    // passed each call.
    if (!linked_) {
        Updater::addCallbackNoParam(Updater::CallbackKey::guild_info_update, this,
                                    &GuildInfoPanel::BuildGuildInfo);
        linked_ = true;
    }
    chatView.linkEvent();
}

void GuildInfoPanel::unlinkEvent() {
    // After an explicit unlink, the destructor's call finds the flag down and removes nothing
    // more.
    if (linked_) {
        Updater::removeCallback(Updater::CallbackKey::guild_info_update, this,
                                &GuildInfoPanel::BuildGuildInfo);
        linked_ = false;
    }
    chatView.unlinkEvent();
}

bool GuildInfoPanel::showGuildInfo(const std::function<std::string(const std::string&)>& shown) {
    // A copy of the pointer keeps this guild alive while it is drawn, even if curGuild is
    // replaced.
    const auto guild = GuildDataSet::curGuild;
    if (!guild) return false;
    // An empty notice shows the localized default, which does not pass through shown.
    if (textNotice)
        textNotice->text = guild->notice.empty() ? Locale::get("TEXT_DEFAULT_GUILD_NOTICE") : shown(guild->notice);
    if (imgEmblem) imgEmblem->sprite = GuildDataSet::getEmblemSprite(guild->emblem);
    if (textName) textName->text = shown(guild->name);
    if (textLevel) textLevel->text = "Lv." + std::to_string(guild->level);
    // Any legion other than "Meca" gets the Magi icon.
    const bool meca = guild->legion == "Meca";
    platform::ui::setShown(objIconMeca, meca);
    platform::ui::setShown(objIconMagi, !meca);
    return true;
}

void GuildInfoPanel::onClickNotice() {
    const auto& member = GuildDataSet::curPlayerGuild;
    // Grade 1 stops here, before the sound and the popup.
    if (member && member->grade == 1) return;
    SoundControl::playEffectBtn(1);
    std::weak_ptr<bool> alive = alive_;
    UIManager::load(UIType::input_text,
                    InputTextPopup::makeParam(2, Locale::get("TEXT_DEFAULT_GUILD_NOTICE"), NOTICE_LIMIT,
                                              [alive, this](const std::string& notice) {
                                                  // The lock is tested before this is used, as the
                                                  // popup may answer after the panel is destroyed.
                                                  if (alive.lock()) onNoticeStrBack(notice);
                                              }));
}

void GuildInfoPanel::onNoticeStrBack(const std::string& notice) {
    std::weak_ptr<bool> alive = alive_;
    GuildLogic::reqGuildModNotice(notice, [alive, this] {
        if (alive.lock()) onAfterNotice();
    });
}

void GuildInfoPanel::onAfterNotice() {
    BuildGuildInfo();
    chatView.pollCurrentTab();
}

}  // namespace game
