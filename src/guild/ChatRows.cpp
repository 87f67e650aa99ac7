// The four chat rows.
#include "guild/ChatRows.h"

namespace game {

std::string ChatCommon::breakLines(const std::string& text) { return text; }

void ChatSystemSlot::initUI() { slotType = ChatSlotType::System; onInit = true; }
void ChatSystemSlot::initLocale() {}
void ChatSystemSlot::Build(std::shared_ptr<ChatMsg> line) { chatMsg = std::move(line); }
std::string ChatSystemSlot::systemText(const std::string& data) { return data; }

void ChatResearchSlot::initUI() { slotType = ChatSlotType::Research; onInit = true; }
void ChatResearchSlot::initLocale() {}
void ChatResearchSlot::Build(std::shared_ptr<ChatMsg> line) { chatMsg = std::move(line); }
void ChatResearchSlot::update(double) {}
void ChatResearchSlot::onClickJoinResearch() {}
void ChatResearchSlot::callJoinResearch() {}
void ChatResearchSlot::onDestroy() { btnJoin_.release(); }

void ChatMemberSlot::initUI() { slotType = kind(); onInit = true; }
void ChatMemberSlot::initLocale() {}
void ChatMemberSlot::Build(std::shared_ptr<ChatMsg> line) { chatMsg = std::move(line); }

}  // namespace game
