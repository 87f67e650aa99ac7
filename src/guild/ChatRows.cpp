// The four chat rows: system lines by their key, research announcements with the join button and the
// countdown, and the member and own lines broken into lines of LINE_MAX_LENGTH.
#include "guild/ChatRows.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guild/GuildRecords.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/locale/LocaleCompose.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

constexpr const char* kChatRowsTag = "ChatRows";
constexpr platform::ui::Color kChatRowsJoinedColor{200 / 255.0f, 177 / 255.0f, 161 / 255.0f, 1};  // C8B1A1
constexpr platform::ui::Color kChatRowsOpenColor{150 / 255.0f, 255 / 255.0f, 98 / 255.0f, 1};      // 96FF62
constexpr platform::ui::Color kChatRowsWhite{1, 1, 1, 1};

// The keys whose text takes the argument as "{0}".
constexpr std::string_view kChatRowsArgKeys[] = {
    "GUILD_CHAT_CREATE",         "GUILD_CHAT_REGIST",      "GUILD_CHAT_EXIT",        "GUILD_CHAT_EXILE",
    "GUILD_CHAT_UPGRADE",        "GUILD_CHAT_DOWNGRADE",   "GUILD_CHAT_SUCCEED",     "GUILD_CHAT_NOTICE",
    "GUILD_CHAT_ATTEND",         "GUILD_CHAT_RESEARCH_START", "FORCEFIGHT_CHAT_START", "FORCEFIGHT_CHAT_FINISH",
    "FORCEFIGHT_CHAT_MATCHING"};
constexpr std::string_view kChatRowsPlainKeys[] = {"FORCEFIGHT_CHAT_REQUEST", "FORCEFIGHT_CHAT_CANCELREQUEST"};

// The two parts around the first "@": the second ends at the next "@"; empty without one.
std::pair<std::string_view, std::string_view> chatRowsSplit(std::string_view data) {
    // Both views point into data and hold only as long as the caller's string does.
    const size_t at = data.find('@');
    if (at == std::string_view::npos) return {data, {}};
    std::string_view second = data.substr(at + 1);
    return {data.substr(0, at), second.substr(0, second.find('@'))};
}

std::string_view chatRowsTrim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const size_t from = s.find_first_not_of(kSpace);
    if (from == std::string_view::npos) return {};
    return s.substr(from, s.find_last_not_of(kSpace) - from + 1);
}

// A decimal integer with nothing else; white space around it is allowed.
std::optional<int> chatRowsInt(std::string_view s) {
    // from_chars takes no leading white space itself, hence the trim first.
    s = chatRowsTrim(s);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Three ways to fail: nothing left after the trim, no number or one too large for int, and
    // characters left over, as in "12x".
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

void chatRowsFont(std::initializer_list<Text*> texts) {
    for (auto* t : texts)
        if (t) Locale::setFontByLocale(t);
}

// Height of a rectangle; without parent look-ups when its anchors meet vertically.
float chatRowsHeight(const platform::ui::RectTransform* r) {
    return r->anchorMin.y == r->anchorMax.y ? r->sizeDelta.y : r->size().y;
}

// Makes the same anchor test as chatRowsHeight, so both treat sizeDelta.y as the height in the
// same case. With anchors apart, the current width is passed back in so that only the height
// changes.
void chatRowsSetHeight(platform::ui::RectTransform* r, float h) {
    if (r->anchorMin.y == r->anchorMax.y)
        r->sizeDelta.y = h;
    else
        r->setSize({r->size().x, h});
}

void chatRowsSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

// ---- common

std::string ChatCommon::breakLines(const std::string& text) {
    std::string out;
    // A break costs one byte and follows at least 29 bytes of text, so a sixteenth on top is
    // enough to avoid a second allocation.
    out.reserve(text.size() + text.size() / 16);
    int units = 0;  // UTF-16 units on the current line
    size_t i = 0;
    while (i < text.size()) {
        // The first byte of a UTF-8 character tells its length; a byte below 0xC0 is taken alone.
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t len = 1;
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        // A text cut off inside its last character has fewer bytes than the lead byte promises;
        // the clamp makes i end exactly at the text's size.
        len = std::min(len, text.size() - i);
        // A code point of four UTF-8 bytes is a surrogate pair in UTF-16.
        const int width = len == 4 ? 2 : 1;
        // The test comes before the character is added, so a break is written only when something
        // follows it. 65 plain letters get breaks after 30 and 60. With 29 units on the line, a
        // character of two units moves whole to the next line.
        if (units + width > LINE_MAX_LENGTH) {
            out.push_back('\n');
            units = 0;
        }
        out.append(text, i, len);
        units += width;
        i += len;
    }
    return out;
}

// ---- system row

void ChatSystemSlot::initUI() {
    if (onInit) return;
    textMsg = requireElement<Text>(gameObject(), "Text");
    slotType = ChatSlotType::System;
    onInit = true;
    initLocale();
}

void ChatSystemSlot::initLocale() { chatRowsFont({textMsg}); }

std::string ChatSystemSlot::systemText(const std::string& data) {
    const auto [rawKey, arg] = chatRowsSplit(data);
    // Only the key is trimmed for the comparisons; the argument keeps its spaces.
    const std::string key(chatRowsTrim(rawKey));
    if (std::find(std::begin(kChatRowsArgKeys), std::end(kChatRowsArgKeys), key) != std::end(kChatRowsArgKeys)) {
        std::string text = Locale::get(key);
        // The argument is escaped before it goes in, so markup characters inside it cannot act as
        // tags in the row.
        locale::replaceAll(text, "{0}", RichText::escape(arg));
        return text;
    }
    if (std::find(std::begin(kChatRowsPlainKeys), std::end(kChatRowsPlainKeys), key) !=
        std::end(kChatRowsPlainKeys))
        return Locale::get(key);
    if (key == "GUILD_CHAT_DELEGATE") {
        // The argument holds two values split by a comma: "a,b" fills {0} with "a" and {1} with
        // "b", and anything after a second comma is dropped. Without a comma, substr(0, npos)
        // gives the whole argument to {0}, and {1} becomes empty.
        const size_t comma = arg.find(',');
        const std::string_view first = arg.substr(0, comma);
        const std::string_view second = comma == std::string_view::npos ? std::string_view() : arg.substr(comma + 1);
        std::string text = Locale::get(key);
        locale::replaceAll(text, "{0}", RichText::escape(first));
        locale::replaceAll(text, "{1}", RichText::escape(second.substr(0, second.find(','))));
        return text;
    }
    if (key == "TOURNY_CHAT_START") {
        std::string text = "<color=#F9672E>" + Locale::get(key) + Locale::COLOR_END;
        // A round that is not a plain integer gives nullopt; the placeholder is then replaced by
        // nothing instead of staying visible.
        const auto round = chatRowsInt(arg);
        locale::replaceAll(text, "{0}", round ? ZUtil::getTournyNextRoundName(*round) : std::string());
        return text;
    }
    return {};
}

void ChatSystemSlot::Build(std::shared_ptr<ChatMsg> line) {
    chatMsg = std::move(line);
    // A null line leaves the row's text as it was.
    if (!chatMsg) return;
    chatRowsSet(textMsg, systemText(chatMsg->data));
}

// ---- research row

void ChatResearchSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textMsg = requireElement<Text>(root, "Text");
    textTime = requireElement<Text>(root, "Text_time");
    textLocaleBtnJoin = requireElement<Text>(root, "btn_JointResearch/Text");
    imgBtnJoin = requireElement<platform::ui::Image>(root, "btn_JointResearch");
    // The handler keeps a bare pointer to this row, so the binding is released in onDestroy.
    btnJoin_.bind(root, "btn_JointResearch", [this] { onClickJoinResearch(); });
    slotType = ChatSlotType::Research;
    onInit = true;
    initLocale();
}

void ChatResearchSlot::initLocale() {
    // The button's label is the one text here that does not depend on the line, so it is set with
    // the fonts and not in Build.
    chatRowsSet(textLocaleBtnJoin, Locale::get("GUILD_CHAT_RESEARCH_AVAILABLE"));
    chatRowsFont({textMsg, textTime, textLocaleBtnJoin});
}

void ChatResearchSlot::Build(std::shared_ptr<ChatMsg> line) {
    chatMsg = std::move(line);
    if (!chatMsg) return;
    Log::i(kChatRowsTag, chatMsg->data);
    const auto id = chatRowsInt(chatRowsSplit(chatMsg->data).second);
    if (!id) {
        // Not the key-separator-id form: nothing to look up.
        Log::w(kChatRowsTag, "research line without an id: " + chatMsg->data);
        // The row is reused, so the id of the line before must go: with 0 here, update and the
        // join button both do nothing.
        researchId = 0;
        isTimerView = false;
        return;
    }
    researchId = *id;
    const auto research = GuildDataSet::getResearch(researchId);
    if (!research) {
        Log::i(kChatRowsTag, "curResearch = null");
        return;
    }
    Log::i(kChatRowsTag, "Build = " + std::to_string(researchId) + ", " + std::to_string(research->join_member));
    // The numbers come from the research as it stands now, not from the chat line, so building the
    // same line again after a join shows the new member count.
    chatRowsSet(textMsg, Locale::getValueDataDefault(
                             "GUILD_CHAT_RESEARCH_START", "",
                             {RichText::escape(GuildDataSet::getUserName(research->player_id)),
                              std::to_string(research->join_member), std::to_string(research->max_member)}));
    const bool joined = research->isAlreadyJoin();
    if (textMsg) textMsg->color = joined ? kChatRowsJoinedColor : kChatRowsOpenColor;
    if (imgBtnJoin) imgBtnJoin->color = joined ? kChatRowsJoinedColor : kChatRowsWhite;
    // The time text is not written here; the next update fills it from expire_at.
    isTimerView = true;
}

void ChatResearchSlot::update(double) {
    if (!isTimerView || researchId <= 0) return;
    // Looked up again on each update instead of being kept from Build, so a removed research or a
    // changed expire_at takes effect while the row is shown.
    const auto research = GuildDataSet::getResearch(researchId);
    if (research) {
        const int64_t left = TimeControl::getRemainTimeSe(research->expire_at);
        if (left > 0) {
            chatRowsSet(textTime, Locale::getValueDataDefault("REMAIN", "", {ZUtil::toTimeStr(left)}));
            return;
        }
    }
    // Reached when the time is up or the research is gone. The flag falls before the refresh runs,
    // so one countdown asks for one refresh, and a Build made during that refresh can start the
    // timer again without it being cleared afterwards.
    isTimerView = false;
    chatRowsSet(textTime, "00:00:00");
    if (!research) Log::i(kChatRowsTag, "curResearchss s s  = null");
    Updater::runCallback(Updater::CallbackKey::guild_chat_list_refresh_only);
}

void ChatResearchSlot::onClickJoinResearch() {
    SoundControl::playEffectBtn(1);
    if (researchId <= 0) return;
    // A reply after the row is gone does nothing.
    auto handle = gameObject()->weak_from_this();
    GuildLogic::reqGuildJoinResearch(researchId, [this, handle] {
        // The row is touched only after both tests pass: the object must still exist, and it must
        // not be marked destroyed while something else holds it.
        if (auto obj = handle.lock(); obj && !obj->isDestroyed()) callJoinResearch();
    });
}

void ChatResearchSlot::callJoinResearch() {
    Log::i(kChatRowsTag, "guild_chat_list_refresh_only");
    Updater::runCallback(Updater::CallbackKey::guild_chat_list_refresh_only);
    // The pointer is passed by value, so Build can assign chatMsg from its own copy. This second
    // Build updates the count and the joined colours.
    Build(chatMsg);
}

void ChatResearchSlot::onDestroy() { btnJoin_.release(); }

// ---- member and own rows

void ChatMemberSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    _thisRect = platform::ui::rectOf(root);
    _frameRect = requireElement<platform::ui::RectTransform>(root, "frame");
    textMsg = requireElement<Text>(root, "frame/Text_content");
    textTime = requireElement<Text>(root, "frame/Name/Text_time");
    textName = requireElement<Text>(root, "frame/Name/Text_name");
    // Players' own words: no markup.
    if (textMsg) textMsg->richText = false;
    if (textName) textName->richText = false;
    // Measured once, before any Build has stretched the frame. Measuring it later would add the
    // growth of earlier lines to the base.
    if (_frameRect) frameBaseHeight_ = chatRowsHeight(_frameRect);
    // The virtual kind() is all that separates the player's own row from another member's; the
    // rest of this setup is shared.
    slotType = kind();
    onInit = true;
    initLocale();
}

void ChatMemberSlot::initLocale() { chatRowsFont({textName, textMsg, textTime}); }

void ChatMemberSlot::Build(std::shared_ptr<ChatMsg> line) {
    chatMsg = std::move(line);
    if (!chatMsg) return;
    const std::string text = breakLines(chatMsg->data);
    chatRowsSet(textMsg, text);
    chatRowsSet(textName, chatMsg->name);
    chatRowsSet(textTime, TimeControl::getTimeMinSecStr(chatMsg->time));
    // The frame grows by one text line per break; the row takes the frame's height.
    if (!_frameRect) return;
    // Counts the breaks, not the lines, because the base height already holds the first line.
    // Breaks the sender typed count as well.
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n'));
    const float lineHeight = textMsg ? textMsg->fontSize * kLineSpacing : 0.0f;
    // Starts from the base height each time, so a reused row also shrinks again. With font size 20
    // a line takes 25, and a text with two breaks adds 50.
    chatRowsSetHeight(_frameRect, frameBaseHeight_ + lines * lineHeight);
    // Must follow the frame's resize, because the row copies the height the frame has just been
    // given.
    if (_thisRect) chatRowsSetHeight(_thisRect, chatRowsHeight(_frameRect));
}

}  // namespace game
