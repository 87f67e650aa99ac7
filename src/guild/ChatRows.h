// The four rows of a chat view: a system line, a joint research announcement with its join button and
// countdown, another member's line and the player's own line. Each is attached to a copy of its template
// and reused for other lines of its kind: initUI once, then Build with each line.
//
// elements below the row (each logged when missing): system: Text; research: Text, Text_time,
// btn_JointResearch (button) with its Text; member and player: frame with frame/Text_content,
// frame/Name/Text_time, frame/Name/Text_name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "guild/ChatMsg.h"
#include "platform/Engine.h"
#include "shell/ui/PopupButton.h"

namespace platform::ui {
class Image;
class RectTransform;
class Text;
}  // namespace platform::ui

namespace game {

class ChatCommon : public platform::Component {
  public:
    enum class ChatSlotType { System = 0, Research = 1, Member = 2, Player = 3, None = 4 };
    static constexpr int LINE_MAX_LENGTH = 30;  // characters (UTF-16 units) per text line of a member row

    ChatSlotType slotType = ChatSlotType::None;
    // The line last built; it belongs to the channel's list.
    std::shared_ptr<ChatMsg> chatMsg;
    bool onInit = false;

    virtual void initUI() {}
    virtual void initLocale() {}
    virtual void Build(std::shared_ptr<ChatMsg> line) { (void)line; }
    // The id of the line shown; -1 before any.
    virtual int64_t getMsgId() const { return chatMsg ? chatMsg->id : -1; }

    // text with a line break after every LINE_MAX_LENGTH UTF-16 units; no break splits a character and
    // a text of exactly LINE_MAX_LENGTH units gets none.
    static std::string breakLines(const std::string& text);
};

class ChatSystemSlot : public ChatCommon {
  public:
    platform::ui::Text* textMsg = nullptr;

    void initUI() override;
    void initLocale() override;
    void Build(std::shared_ptr<ChatMsg> line) override;
    // The text a system line shows: its key's text with the argument filled in ("@" splits the two);
    // an unknown key gives an empty text. The argument is escaped.
    static std::string systemText(const std::string& data);
};

class ChatResearchSlot : public ChatCommon {
  public:
    platform::ui::Text* textMsg = nullptr;
    platform::ui::Text* textTime = nullptr;
    platform::ui::Text* textLocaleBtnJoin = nullptr;
    platform::ui::Image* imgBtnJoin = nullptr;
    bool isTimerView = false;
    int32_t researchId = 0;

    void initUI() override;
    void initLocale() override;
    void Build(std::shared_ptr<ChatMsg> line) override;
    // The countdown, while it runs.
    void update(double dt) override;
    // Stops the countdown; the texts stay.
    void Clear() { isTimerView = false; }
    void onClickJoinResearch();
    void callJoinResearch();
    void onDestroy() override;

  private:
    PopupButton btnJoin_;
};

// Another member's line; ChatPlayerSlot is the player's own.
class ChatMemberSlot : public ChatCommon {
  public:
    platform::ui::RectTransform* _thisRect = nullptr;
    platform::ui::RectTransform* _frameRect = nullptr;
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textMsg = nullptr;
    platform::ui::Text* textTime = nullptr;

    void initUI() override;
    void initLocale() override;
    void Build(std::shared_ptr<ChatMsg> line) override;

  protected:
    virtual ChatSlotType kind() const { return ChatSlotType::Member; }

  private:
    static constexpr float kLineSpacing = 1.25f;  // a text line's height per unit of font size
    float frameBaseHeight_ = 0;                   // the template frame's height, for one text line
};

class ChatPlayerSlot : public ChatMemberSlot {
  protected:
    ChatSlotType kind() const override { return ChatSlotType::Player; }
};

}  // namespace game
