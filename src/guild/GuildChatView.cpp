// The chat view of the guild main panel: tabs, input, polling, the all-guild send block, and the rows of a
// channel taken from per-kind pools, oldest at the top, with the scroll position fixed at the end of the
// frame.
#include "guild/GuildChatView.h"

#include <algorithm>
#include <functional>

#include "core/foundation/Log.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "guild/ChatLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::GameObject;
using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;
using Kind = ChatCommon::ChatSlotType;

// Draws one chat channel at a time from the lists that ChatLogic holds. Polls, tab clicks and sent
// lines call ChatLogic with a guarded callback, which leads through BuildChat to buildTab. That
// method matches lines to rows by message id in slotChkDict, takes rows for new lines from the
// pools and retires rows whose line is gone. Stacking and scrolling follow at the end of the frame
// in fixScroll. Both channels share chatSlotList and slotChkDict, so ClearChat must run when the
// tab changes.
constexpr const char* kGuildChatViewTag = "GuildChatView";
constexpr const char* kGuildChatViewTemplates = "Chat/MessageScrollView/Viewport/Content/";
// The row layouts by kind, in the order of ChatCommon::ChatSlotType.
constexpr const char* kGuildChatViewRowLayouts[4] = {"ui/Dept/UI-Dept-ChatSystem", "ui/Dept/UI-Dept-ChatResearch",
                                                     "ui/Dept/UI-Dept-ChatMember", "ui/Dept/UI-Dept-ChatPlayer"};
constexpr float kGuildChatViewRowSpacing = 6;  // between two rows of a tab's content
// A scroll position of 0 is the bottom, where the newest line stands.
constexpr float kGuildChatViewFollow = 0.1f;    // below this the reader follows the newest line

void guildChatViewFont(std::initializer_list<Text*> texts) {
    for (auto* t : texts)
        if (t) Locale::setFontByLocale(t);
}

void guildChatViewSet(Text* text, const std::string& key) {
    if (text) text->text = Locale::get(key);
}

// Stacks the content's active children from its top down and sizes the content to hold them.
void guildChatViewLayout(GameObject* content) {
    auto* rect = platform::ui::rectOf(content);
    if (!rect) return;
    // y is the running height. Two active rows of heights 40 and 60 are placed at 0 and -46, and
    // the content becomes 106 high: the spacing goes between rows, not after the last. Hidden
    // templates and pooled rows take no space.
    float y = 0;
    bool first = true;
    for (const auto& child : content->children()) {
        if (!child->activeSelf()) continue;
        auto* r = platform::ui::rectOf(child.get());
        if (!r) continue;
        if (!first) y += kGuildChatViewRowSpacing;
        first = false;
        r->anchoredPosition.y = -y;
        // Rows and the content are anchored at the top: their heights need no parent look-up.
        y += r->anchorMin.y == r->anchorMax.y ? r->sizeDelta.y : r->size().y;
    }
    if (rect->anchorMin.y == rect->anchorMax.y)
        rect->sizeDelta.y = y;
    else
        rect->setSize({rect->size().x, y});
}

// The rows in order (oldest first) as the content's first children, the other children after them in
// their order.
void guildChatViewOrder(GameObject* content, const std::vector<ChatCommon*>& rows) {
    const auto& children = content->children();
    // Most polls change no order, so the present order is compared first and nothing is attached
    // again when it already fits.
    bool ordered = children.size() >= rows.size();
    for (size_t i = 0; ordered && i < rows.size(); ++i) ordered = children[i].get() == rows[i]->gameObject();
    if (ordered) return;
    // Holds its own references, because attaching changes the child list that was walked to
    // collect them.
    std::vector<std::shared_ptr<GameObject>> others;
    others.reserve(content->children().size());
    for (const auto& child : content->children()) {
        const bool isRow = std::any_of(rows.begin(), rows.end(),
                                       [&](ChatCommon* c) { return c->gameObject() == child.get(); });
        if (!isRow) others.push_back(child);
    }
    // Each attach moves an object to the end, so attaching rows first and the others second gives
    // the final order. Children T, b, a with rows a, b become a, b, T.
    for (auto* row : rows) content->attach(row->gameObject()->shared_from_this());
    for (auto& other : others) content->attach(other);
}

// A continuation that does nothing once the view is gone.
template <class Fn>
std::function<void()> guildChatViewGuard(const std::shared_ptr<bool>& alive, Fn fn) {
    // Callbacks hold only a weak reference, so a pending request does not prolong the flag's life.
    // The flag's value is tested too, since a lock held elsewhere could outlast the view.
    return [weak = std::weak_ptr<bool>(alive), fn] {
        if (auto a = weak.lock(); a && *a) fn();
    };
}

}  // namespace

GuildChatView::GuildChatView() : alive_(std::make_shared<bool>(true)) {}

// The flag falls before anything else, so a continuation that runs from here on does nothing.
GuildChatView::~GuildChatView() {
    *alive_ = false;
    unlinkEvent();
}

void GuildChatView::initUI(GameObject* panelRoot) {
    if (onInit) return;
    root = panelRoot;
    inputChat = requireElement<platform::ui::InputField>(root, "Input_Chat/FrameInput");
    textLocaleGuideChat = requireElement<Text>(root, "Input_Chat/FrameInput/TextGuide");
    textLocaleInputChat = requireElement<Text>(root, "Input_Chat/FrameInput/Text");
    textLocaleChatBtn = requireElement<Text>(root, "Input_Chat/FrameInput/button/Text");
    objChatMain = requireObject(root, "Chat");
    objChatAll = requireObject(root, "Chat_All");
    textLocaleGuildTab = requireElement<Text>(root, "Chat/Tab/Tab_DeptChat/Background/Label");
    textLocaleAllTab = requireElement<Text>(root, "Chat/Tab/Tab_AllChat/Background/Label");
    textLocaleGuildTab2 = requireElement<Text>(root, "Chat_All/Tab/Tab_DeptChat/Background/Label");
    textLocaleAllTab2 = requireElement<Text>(root, "Chat_All/Tab/Tab_AllChat/Background/Label");
    screctGuild = requireElement<platform::ui::ScrollRect>(root, "Chat/MessageScrollView");
    screctAll = requireElement<platform::ui::ScrollRect>(root, "Chat_All/MessageScrollView");
    trChatGuildContent = requireObject(root, "Chat/MessageScrollView/Viewport/Content");
    trChatAllContent = requireObject(root, "Chat_All/MessageScrollView/Viewport/Content");
    const std::string t = kGuildChatViewTemplates;
    objChatSystem = requireObject(root, t + "SystemMessage");
    objChatResearch = requireObject(root, t + "SystemRab");
    objChatMember = requireObject(root, t + "Message_Member");
    objChatPlayer = requireObject(root, t + "Message_Player");
    // The templates serve for their parent and name when rows are made and are not shown
    // themselves.
    for (auto* tpl : {objChatSystem, objChatResearch, objChatMember, objChatPlayer}) setShown(tpl, false);
    // Loaded once for newChatSlot. A kind whose layout is missing is logged here and its lines get
    // no row.
    for (size_t k = 0; k < rowLayouts_.size(); ++k) {
        rowLayouts_[k] = platform::ui::Layout::load(kGuildChatViewRowLayouts[k]);
        if (!rowLayouts_[k]) Log::w(kGuildChatViewTag, "no row layout", kGuildChatViewRowLayouts[k]);
    }
    for (auto* s : {screctGuild, screctAll})
        if (s) s->setVerticalNormalizedPosition(0);
    // The typed text is the player's own: no markup.
    if (textLocaleInputChat) textLocaleInputChat->richText = false;

    // Ending the edit is what sends a line; the id is kept so that release can remove the
    // listener.
    if (inputChat)
        endEditListener_ = inputChat->onEndEdit.addListener([this](const std::string& text) { onChatSend(text); });
    btnChatIn.bind(root, "Input_Chat/FrameInput/button", [this] { onClickChatInput(); });
    btnChatAll.bind(root, "Chat/Tab/Tab_AllChat", [this] { onClickAllChat(); });
    btnChatGuild.bind(root, "Chat_All/Tab/Tab_DeptChat", [this] { onClickGuildChat(); });
    onInit = true;
    initLocale();
}

void GuildChatView::initLocale() {
    guildChatViewSet(textLocaleGuideChat, "TEXT_DEFAULT_CHAT");
    guildChatViewSet(textLocaleChatBtn, "GUILD_CHAT_SUBMIT");
    guildChatViewSet(textLocaleGuildTab, "UI_TAB_BUTTON_NAME_5");
    guildChatViewSet(textLocaleGuildTab2, "UI_TAB_BUTTON_NAME_5");
    guildChatViewSet(textLocaleAllTab, "UI_TAB_BUTTON_NAME_CHAT_ALL");
    guildChatViewSet(textLocaleAllTab2, "UI_TAB_BUTTON_NAME_CHAT_ALL");
    guildChatViewFont({textLocaleGuideChat, textLocaleChatBtn, textLocaleGuildTab, textLocaleGuildTab2,
                       textLocaleAllTab, textLocaleAllTab2, textLocaleInputChat});
    // Pooled rows are included even when hidden, because they are handed out again later.
    for (auto* pool : {&systemSlotList, &memberSlotList, &playerSlotList, &researchSlotList})
        for (auto* row : *pool) row->initLocale();
}

void GuildChatView::linkEvent() {
    // Guards against registering the same callbacks twice, which would run each refresh twice.
    if (linked_) return;
    linked_ = true;
    // The first key asks ChatLogic for new lines, while the second rebuilds from the lists already
    // held once the first answer has come.
    Updater::addCallbackNoParam(Key::guild_chat_list_refresh, this, &GuildChatView::refreshChatList);
    Updater::addCallbackNoParam(Key::guild_chat_list_refresh_only, this, &GuildChatView::BuildChat);
    Updater::addCallbackNoParam(Key::guild_break, this, &GuildChatView::onGuildBreak);
}

void GuildChatView::unlinkEvent() {
    if (!linked_) return;
    linked_ = false;
    Updater::removeCallback(Key::guild_chat_list_refresh, this, &GuildChatView::refreshChatList);
    Updater::removeCallback(Key::guild_chat_list_refresh_only, this, &GuildChatView::BuildChat);
    Updater::removeCallback(Key::guild_break, this, &GuildChatView::onGuildBreak);
}

void GuildChatView::release() {
    // The input object may already be destroyed at this point, so it is checked before its
    // listener is removed. Clearing the id makes a second call harmless.
    if (inputChat && endEditListener_ && inputObj()) inputChat->onEndEdit.removeListener(endEditListener_);
    endEditListener_ = 0;
    btnChatIn.release();
    btnChatAll.release();
    btnChatGuild.release();
}

bool GuildChatView::inputObj() const {
    return inputChat && inputChat->gameObject() && !inputChat->gameObject()->isDestroyed();
}

void GuildChatView::prepareBuild(bool showAllChatTab) {
    if (inputChat) inputChat->setText("");
    if (btnChatAll.button) setShown(btnChatAll.button, showAllChatTab);
    // The next guild build starts at the newest line, wherever the reader was before.
    _isGuildChatPosReset = true;
    ClearChat();
}

void GuildChatView::updateSendBlock(double dt) {
    // The cooldown runs only while tab 2 is open; on the guild tab it stands still and goes on
    // when the reader returns.
    if (curChatTab != 2 || !isBlockChatSend) return;
    chatSendBlockChk = platform::addFrameTime(chatSendBlockChk, dt);
    if (chatSendBlockChk >= ChatLogic::TOUR_CHAT_SEND_COOLTIME) {
        chatSendBlockChk = 0;
        isBlockChatSend = false;
    }
}

void GuildChatView::checkChatPoll() {
    if (chkCountChatRefresh < CHAT_REFRESH_TIME) return;
    // Set back before asking, so an unanswered poll is repeated only after another full
    // CHAT_REFRESH_TIME.
    chkCountChatRefresh = 0;
    if (!isChatLogin) {
        // The first poll went unanswered: ask the guild channel again.
        ChatLogic::chatList(guildChatViewGuard(alive_, [this] { sendMsgCallback(); }));
        return;
    }
    pollTab();
}

void GuildChatView::pollCurrentTab() {
    chkCountChatRefresh = 0;
    pollTab();
}

void GuildChatView::pollTab() {
    // Both channels answer through sendMsgCallback, which rebuilds whichever tab is current at
    // that time.
    auto cb = guildChatViewGuard(alive_, [this] { sendMsgCallback(); });
    if (curChatTab == 2)
        ChatLogic::chatListTotal(std::move(cb));
    else
        ChatLogic::chatList(std::move(cb));
}

void GuildChatView::BuildChat() {
    setShown(objChatMain, curChatTab == 1);
    setShown(objChatAll, curChatTab == 2);
    // Until a first answer has come, the guild channel is asked whichever tab is open.
    // sendMsgCallback then sets isChatLogin and calls this method again, which now goes on to
    // build; without the flag set first the two would call each other without end.
    if (!isChatLogin) {
        ChatLogic::chatList(guildChatViewGuard(alive_, [this] { sendMsgCallback(); }));
        return;
    }
    if (curChatTab == 2)
        BuildAllChat();
    else
        BuildGuildChat();
}

void GuildChatView::sendMsgCallback() {
    isChatLogin = true;
    BuildChat();
}

void GuildChatView::sendCalback() {
    // The answer to a sent line counts as a poll, so the next one comes a full interval later.
    chkCountChatRefresh = 0;
    BuildChat();
}

void GuildChatView::refreshChatList() {
    // Before the first answer this request is dropped; BuildChat and checkChatPoll see to the
    // first one.
    if (!isChatLogin) return;
    pollCurrentTab();
}

// After this, the next BuildChat or due poll asks the guild channel again before anything is
// built.
void GuildChatView::onGuildBreak() { isChatLogin = false; }

// Only the sound: the line is sent by the input's end-edit listener.
void GuildChatView::onClickChatInput() { SoundControl::playEffectBtn(1); }

void GuildChatView::onClickGuildChat() {
    SoundControl::playEffectBtn(1);
    _isGuildChatPosReset = true;
    curChatTab = 1;
    // Rows are found by message id alone, so those of the other channel must go before this one is
    // built. The visible area changes later, when the answer reaches BuildChat.
    ClearChat();
    ChatLogic::chatList(guildChatViewGuard(alive_, [this] { sendMsgCallback(); }));
}

void GuildChatView::onClickAllChat() {
    SoundControl::playEffectBtn(1);
    // Refused before any state changes, so the present tab and its rows stay as they are.
    if (!isAllChatOpen()) {
        UIManager::playToast(Locale::get("NO_GUILD_ALL_CHAT"));
        return;
    }
    curChatTab = 2;
    _isAllChatPosReset = true;
    ClearChat();
    ChatLogic::chatListTotal(guildChatViewGuard(alive_, [this] { sendMsgCallback(); }));
}

bool GuildChatView::isAllChatOpen() {
    return allChatOpen();
}

void GuildChatView::onChatSend(const std::string& text) {
    if (curChatTab == 2) {
        if (ChatLogic::isBanned) {
            UIManager::playToast(Locale::get("WORLDCHAT_BANNED"));
            return;
        }
        // Set by the previous line to all guilds and lifted by updateSendBlock. The guild channel
        // has neither this wait nor the ban check.
        if (isBlockChatSend) {
            UIManager::playToast(Locale::get("WORLDCHAT_DELAY"));
            return;
        }
    }
    if (text.empty()) return;
    const std::string line = text;  // the input's own text is emptied next
    if (inputChat) inputChat->setText("");
    auto cb = guildChatViewGuard(alive_, [this] { sendCalback(); });
    if (curChatTab == 2) {
        chatSendBlockChk = 0;
        _isAllChatPosReset = true;
        // The block begins before the request goes out, so a second line is turned away even while
        // the first is unanswered.
        isBlockChatSend = true;
        ChatLogic::chatMsgTotal(line, std::move(cb));
    } else {
        _isGuildChatPosReset = true;
        ChatLogic::chatMsg(line, std::move(cb));
    }
}

void GuildChatView::ClearChat() {
    // Hiding a row is also what returns it to its pool, since getChatSlot takes inactive rows as
    // free.
    for (auto* row : chatSlotList) setShown(row->gameObject(), false);
    chatSlotList.clear();
    slotChkDict.clear();
}

std::vector<ChatCommon*>* GuildChatView::poolOf(ChatCommon::ChatSlotType kind) {
    switch (kind) {
        case Kind::System: return &systemSlotList;
        case Kind::Research: return &researchSlotList;
        case Kind::Member: return &memberSlotList;
        case Kind::Player: return &playerSlotList;
        case Kind::None: break;
    }
    return nullptr;
}

ChatCommon* GuildChatView::getChatSlot(ChatCommon::ChatSlotType kind) {
    auto* pool = poolOf(kind);
    if (!pool) return nullptr;
    // The row's own active flag is tested, so a row in a hidden tab area still counts as taken
    // while its own flag is on.
    for (auto* row : *pool)
        if (row->slotType == kind && !row->gameObject()->activeSelf()) return row;
    return nullptr;
}

ChatCommon* GuildChatView::newChatSlot(ChatCommon::ChatSlotType kind) {
    GameObject* tpl = nullptr;
    switch (kind) {
        case Kind::System: tpl = objChatSystem; break;
        case Kind::Research: tpl = objChatResearch; break;
        case Kind::Member: tpl = objChatMember; break;
        case Kind::Player: tpl = objChatPlayer; break;
        case Kind::None: return nullptr;
    }
    // The kind is the index, so the enum order and kGuildChatViewRowLayouts must agree. None has
    // already returned and never reaches this line.
    const auto& layout = rowLayouts_[static_cast<size_t>(kind)];
    if (!tpl || !layout) return nullptr;
    // A copy of the template: its layout's tree, named and placed as the template, hidden.
    auto obj = layout->instantiate(tpl->parent());
    obj->setName(tpl->name());
    obj->setActive(false);
    ChatCommon* row = nullptr;
    switch (kind) {
        case Kind::System: row = obj->addComponent<ChatSystemSlot>(); break;
        case Kind::Research: row = obj->addComponent<ChatResearchSlot>(); break;
        case Kind::Member: row = obj->addComponent<ChatMemberSlot>(); break;
        case Kind::Player: row = obj->addComponent<ChatPlayerSlot>(); break;
        case Kind::None: break;
    }
    row->initUI();
    // The row enters the pool still hidden; buildTab makes it active before it looks for another,
    // so it is not given out twice.
    poolOf(kind)->push_back(row);
    return row;
}

void GuildChatView::BuildGuildChat() { buildTab(true); }

void GuildChatView::BuildAllChat() { buildTab(false); }

void GuildChatView::buildTab(bool guildTab) {
    setShown(objChatMain, guildTab);
    setShown(objChatAll, !guildTab);
    // Collects the ids to be shown in this pass; rows whose id is not in it afterwards are
    // retired.
    newMsgDict.clear();
    const auto& list = guildTab ? ChatLogic::curViewChatList : ChatLogic::curViewChatListTotal;
    GameObject* content = guildTab ? trChatGuildContent : trChatAllContent;
    if (list.empty() || !content) {
        ClearChat();
        return;
    }
    deleteSlotList.clear();
    const std::string& me = PlayerDataSet::player ? PlayerDataSet::player->name : std::string();
    for (const auto& line : list) {
        if (!line) continue;
        const auto shown = slotChkDict.find(line->id);
        if (!line->isViewResearch()) {
            // A line that is no longer to be shown gives up its row, but only after the loop, so
            // the row stays active and cannot be reused in this pass.
            if (shown != slotChkDict.end()) deleteSlotList.push_back(shown->second);
            continue;
        }
        newMsgDict[line->id] = true;
        if (shown != slotChkDict.end()) {
            // A known line keeps its row and is only filled again, so a poll with one new line
            // needs one more row.
            shown->second->Build(line);
            if (shown->second->gameObject()->parent() != content)
                content->attach(shown->second->gameObject()->shared_from_this());
            continue;
        }
        // Own lines are told from others by the player's name. A type that no branch names, 3 for
        // instance, keeps Member.
        Kind kind = Kind::Member;
        if (line->type == 0)
            kind = line->name == me ? Kind::Player : Kind::Member;
        else if (line->type == 1 || line->type == 4 || line->type == 5)
            kind = Kind::System;
        else if (line->type == 2)
            kind = Kind::Research;
        ChatCommon* row = getChatSlot(kind);
        if (!row) row = newChatSlot(kind);
        if (!row) continue;
        chatSlotList.push_back(row);
        slotChkDict[line->id] = row;
        GameObject* obj = row->gameObject();
        if (guildTab) obj->setActive(true);
        row->Build(line);
        if (obj->parent() != content) content->attach(obj->shared_from_this());
        obj->setActive(false);
        // Whatever its state before, the row leaves this step active, which marks it as taken for
        // the next getChatSlot.
        obj->setActive(true);
    }
    // When the ids go from 5, 4, 3 to 6, 5, 4, the row of 3 is retired here, while 6 has already
    // received another row. A row filtered out above can be entered a second time; the steps below
    // then find nothing left to do.
    for (auto* row : chatSlotList)
        if (!newMsgDict.count(row->getMsgId())) deleteSlotList.push_back(row);
    for (auto* row : deleteSlotList) {
        setShown(row->gameObject(), false);
        std::erase(chatSlotList, row);
        // The entry is removed only while it still points to this row, so another row under the
        // same id keeps its place.
        if (const auto it = slotChkDict.find(row->getMsgId()); it != slotChkDict.end() && it->second == row)
            slotChkDict.erase(it);
    }
    deleteSlotList.clear();
    // Only the order is set now; stacking and the scroll position wait for the end of the frame.
    placeRows(guildTab, false);
    SimpleRoutine::runEndFrame(guildChatViewGuard(alive_, [this, guildTab] {
        if (guildTab)
            deleyUpdateScroll();
        else
            deleyUpdateScrollTotal();
    }));
}

// The rows of the tab's list in order under its content; with layout also stacked.
void GuildChatView::placeRows(bool guildTab, bool layout) {
    GameObject* content = guildTab ? trChatGuildContent : trChatAllContent;
    if (!content) return;
    const auto& list = guildTab ? ChatLogic::curViewChatList : ChatLogic::curViewChatListTotal;
    std::vector<ChatCommon*> rows;
    rows.reserve(list.size());
    // The list is newest first; the content shows the oldest at the top.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!*it) continue;
        // Lines that were filtered out have no row and are passed over, leaving no gap in the
        // stack.
        const auto row = slotChkDict.find((*it)->id);
        if (row != slotChkDict.end()) rows.push_back(row->second);
    }
    guildChatViewOrder(content, rows);
    if (layout) guildChatViewLayout(content);
}

void GuildChatView::deleyUpdateScroll() { fixScroll(true); }

void GuildChatView::deleyUpdateScrollTotal() { fixScroll(false); }

void GuildChatView::fixScroll(bool guildTab) {
    auto* scroll = guildTab ? screctGuild : screctAll;
    // Where the reader was before the new rows took their places.
    const float pos = scroll ? scroll->verticalNormalizedPosition() : 0.0f;
    const auto& list = guildTab ? ChatLogic::curViewChatList : ChatLogic::curViewChatListTotal;
    // The list is read again, because it may have been emptied between the build and the end of
    // the frame.
    if (list.empty()) {
        ClearChat();
        return;
    }
    placeRows(guildTab, true);
    // A reference, so clearing it below clears the member: one reset leads to one jump to the
    // bottom.
    bool& reset = guildTab ? _isGuildChatPosReset : _isAllChatPosReset;
    if (!scroll) return;
    if (reset) {
        reset = false;
        scroll->setVerticalNormalizedPosition(0);
        return;
    }
    // A reader at 0.05 is taken to the newest line, one at 0.4 is put back to 0.4 after the
    // content has changed its height.
    scroll->setVerticalNormalizedPosition(pos < kGuildChatViewFollow ? 0.0f : pos);
}

}  // namespace game
