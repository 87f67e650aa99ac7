// What the guild tab's member panel and the war screen's guild panel share: the own guild's emblem, legion,
// name, level and notice, the notice edit, the guild_info_update listener and the chat view.
//
// elements (each logged when missing): DeptInfo/DeptEmblem/Emblem (image), DeptInfo/DeptEmblem/Icon_magi,
// Icon_mecha (objects), DeptInfo/text_name, DeptInfo/FrameLevel/Text, Notice/frame/Text (texts).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "guild/GuildChatView.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class GuildInfoPanel : public platform::Component {
  public:
    static constexpr int NOTICE_LIMIT = 100;  // characters of the notice input

    platform::ui::Image* imgEmblem = nullptr;
    platform::GameObject* objIconMagi = nullptr;
    platform::GameObject* objIconMeca = nullptr;
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textNotice = nullptr;

    // Tabs, rows by kind, polling state and the send block; lives as long as the panel.
    GuildChatView chatView;

    std::function<void()> closeCallback;  // set by the container
    bool onInit = false;
    double curChkTime = 0;  // seconds gathered toward the next one-second tick

    GuildInfoPanel();
    ~GuildInfoPanel() override;

    // The chat view's texts and the guild texts' fonts.
    void initLocale();
    // guild_info_update (BuildGuildInfo) and the chat view's keys; removing twice is harmless.
    void linkEvent();
    void unlinkEvent();
    void setCloseCallback(std::function<void()> callback) { closeCallback = std::move(callback); }

    virtual void BuildGuildInfo() = 0;

    // Not for a plain member: sound 1 and the notice input, whose text is sent as the new notice.
    void onClickNotice();
    void onNoticeStrBack(const std::string& notice);
    // The notice stored: the guild information again and the current chat tab polled.
    void onAfterNotice();

  protected:
    // Binds the guild's elements under root.
    void initGuildInfoUI(platform::GameObject* root);
    // The current guild's notice (its default text when empty), emblem, name, level and legion icon, each
    // text through shown; false without a guild.
    bool showGuildInfo(const std::function<std::string(const std::string&)>& shown);

    std::shared_ptr<bool> alive_;  // continuations check it: a panel gone runs nothing

  private:
    bool linked_ = false;
};

}  // namespace game
