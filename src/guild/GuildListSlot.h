// One guild of the guild list: emblem, legion, name, level, introduction, master, members and the join
// button (joins a public guild after a question, sends a join request to any other).
//
// row template "guild_slot", elements (each logged when missing): frame/Embelm/Sample (image);
// frame/Embelm/icon_magi, frame/Embelm/icon_mecha (objects); frame/Text_name, frame/Text_Level,
// frame/Text_DeptIntro, frame/MasterInfo/Text_MasterName, frame/MasterInfo/Text_MasterLevel,
// frame/MemberAmount/text_member, frame/btn_JoinApplication/Text (texts); frame/btn_JoinApplication/button
// (button)
#pragma once

#include <array>
#include <memory>

#include "guild/GuildRecords.h"
#include "platform/Engine.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

class GuildListSlot : public platform::Component {
  public:
    platform::ui::Image* imgIcon = nullptr;
    std::array<platform::GameObject*, 2> objPart{};  // magi, mecha
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textIntro = nullptr;
    platform::ui::Text* textMastName = nullptr;
    platform::ui::Text* textMastLevel = nullptr;
    platform::ui::Button* btnJoin = nullptr;
    platform::ui::Text* textMember = nullptr;
    platform::ui::Text* textLocaleJoinBtnName = nullptr;
    bool onInit = false;
    std::shared_ptr<Guild> guildInfo;

    // Binds the row once and runs initLocale.
    void initUI();
    // Fonts of the row's texts; the captions are set by Build.
    void initLocale();
    void Build(std::shared_ptr<Guild> guild);
    void onClickJoin();
    // The yes answer of the public guild's question.
    void realJoin(const ObjectArray* args);
    // The request continuations; they need no row.
    static void callJoin();
    static void callReq();
    void onDestroy() override;

  private:
    PopupButton join_;
};

}  // namespace game
