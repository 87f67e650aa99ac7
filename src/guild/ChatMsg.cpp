// The chat line record and whether a research line may still be shown.
#include "guild/ChatMsg.h"

#include <charconv>
#include <string_view>

#include "core/foundation/Log.h"
#include "core/time/TimeControl.h"
#include "guild/GuildDataSet.h"

namespace game {
namespace {
constexpr const char* kChatMsgTag = "ChatMsg";
}  // namespace

ChatMsg::ChatMsg() {
    using M = ChatMsg;
    // A function-local static, so the table tying each key to its field is handed over on the
    // first construction only.
    static const bool kInit = Bean::initBean<M>(
        {{"data", &M::data}, {"name", &M::name}, {"time", &M::time}, {"id", &M::id}, {"type", &M::type}});
    (void)kInit;
}

bool ChatMsg::isViewResearch() const {
    if (type != 2) return true;
    const std::string_view text = data;
    const size_t at = text.find('@');
    std::string_view part = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    // The id runs to the next "@" or to the end: "KEY@12@x" gives "12". Without any "@" the part
    // is empty and is rejected below.
    part = part.substr(0, part.find('@'));
    int researchId = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), researchId);
    // The whole part must be a number that fits an int; "12x" and even "12 " are refused, since
    // nothing is trimmed here.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) {
        Log::w(kChatMsgTag, "research line without a research id: " + data);
        return false;
    }
    const auto research = GuildDataSet::getResearch(researchId);
    if (!research) return false;
    return research->join_member < research->max_member &&
           TimeControl::getRemainTimeSe(research->expire_at) > 0;
}

}  // namespace game
