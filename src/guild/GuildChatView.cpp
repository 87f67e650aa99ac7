// The chat view of the guild main panel.
#include "guild/GuildChatView.h"

namespace game {

GuildChatView::GuildChatView() : alive_(std::make_shared<bool>(true)) {}
GuildChatView::~GuildChatView() { *alive_ = false; }

void GuildChatView::initUI(platform::GameObject* panelRoot) { root = panelRoot; onInit = true; }
void GuildChatView::initLocale() {}
void GuildChatView::linkEvent() { linked_ = true; }
void GuildChatView::unlinkEvent() { linked_ = false; }
void GuildChatView::release() {}
void GuildChatView::prepareBuild(bool) {}
void GuildChatView::updateSendBlock(double) {}
void GuildChatView::checkChatPoll() {}
void GuildChatView::pollCurrentTab() {}
void GuildChatView::BuildChat() {}
void GuildChatView::sendMsgCallback() {}
void GuildChatView::sendCalback() {}
void GuildChatView::refreshChatList() {}
void GuildChatView::onGuildBreak() {}
void GuildChatView::onClickChatInput() {}
void GuildChatView::onClickGuildChat() {}
void GuildChatView::onClickAllChat() {}
void GuildChatView::onChatSend(const std::string&) {}
void GuildChatView::ClearChat() {}
ChatCommon* GuildChatView::getChatSlot(ChatCommon::ChatSlotType) { return nullptr; }
ChatCommon* GuildChatView::newChatSlot(ChatCommon::ChatSlotType) { return nullptr; }
void GuildChatView::BuildGuildChat() {}
void GuildChatView::BuildAllChat() {}
void GuildChatView::deleyUpdateScroll() {}
void GuildChatView::deleyUpdateScrollTotal() {}
bool GuildChatView::isAllChatOpen() { return false; }

}  // namespace game
