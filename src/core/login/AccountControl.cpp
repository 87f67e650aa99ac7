// The account list and account creation requests and their replies.
#include "core/login/AccountControl.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"

namespace game {
namespace {

namespace json = platform::json;

// Requests the account list or a new account and turns the replies into the player ids, player
// records and current player in Setting. A request parks its action in a static slot before
// sending, and the reply handler picks it up from there. Named locks are lowered as the outcome
// becomes known, "select_account" after the ids are stored. A missing or unreadable player list is
// handled like a device without players.
constexpr const char* kAccountControlTag = "AccountControl";

const bool kAccountControlReset = platform::onReset([] { AccountControl::reset(); });

// The ids of a text of ids separated by single spaces; a part that is no integer is logged and dropped.
std::vector<int> splitIds(const std::string& text) {
    std::vector<int> ids;
    size_t start = 0;
    // The bound is inclusive, so an empty part at the end is visited too. "12 7" yields "12", then
    // "7" from position 3, and stops when start becomes 5; "12 " yields "12" and an empty part,
    // which is logged.
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        int id = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        // from_chars stops at the first character that doesn't fit, so the end check is what
        // rejects "12a"; a number too large for int fails through ec.
        if (ec == std::errc() && ptr == part.data() + part.size() && !part.empty()) {
            ids.push_back(id);
        } else {
            Log::w(kAccountControlTag, "player id is not a number", part);
        }
        start = end + 1;
    }
    return ids;
}

constexpr const char* kListResponse = "account_list_response";

}  // namespace

void AccountControl::getAccountList(Action action, bool isClickTitle) {
    // Both are set before the send because the reply handler receives nothing but the body.
    ac = std::move(action);
    isTitle = isClickTitle;
    // A reply without the list is a device without players.
    Comm::send("auth/SelectAccount", kListResponse, Setting::getParamForGameLogin(), onAccountList,
               {.onMissing = [] { onAccountList(json::Value()); }});
}

void AccountControl::onAccountList(const json::Value& body) {
    const std::optional<std::string> playerIds = json::getText(body, "player_ids");

    std::map<int, std::shared_ptr<Player>> players;
    if (const json::Value list = body.find("player_list"); list.present()) {
        try {
            players = readPlayerList(list);
        } catch (const platform::JsonError& e) {
            Log::e(kAccountControlTag, "unreadable player_list", e.what());
            // One unreadable record discards the whole list, which leads to the branch for no
            // players below.
            players.clear();
        }
    }

    std::vector<int> ids;
    if (playerIds && !playerIds->empty()) {
        ids = splitIds(*playerIds);
        // The first id is the default choice. It is set before the players are checked, so it
        // holds even when the early return leaves player_ids and player_dic as they were.
        if (!ids.empty()) Setting::player_id = ids.front();
    }

    if (!playerIds || players.empty()) {
        Lock::end("title_touch");
        return;
    }
    Setting::player_ids = *playerIds;
    Setting::player_dic = std::move(players);
    Lock::end("select_account");

    // 0 stands for no remembered player. The remembered id must also be in the new list: with "12
    // 7" and 7 remembered, player_id goes from 12 to 7, while with 9 remembered it stays 12 and
    // the action runs.
    const int last = platform::Prefs::GetInt("last_player_id", 0);
    if (isTitle && last > 0 && std::find(ids.begin(), ids.end(), last) != ids.end()) {
        Setting::player_id = last;
        Lock::end("title_touch");
        return;
    }
    if (ac) ac();
}

void AccountControl::CreateAccount(CreateAction action) {
    acCreateAccount = std::move(action);
    Comm::send("auth/CreateAccount", kListResponse, Setting::getParamForGameLogin(), onCreateAccount,
               {.onMissing = [] { Log::e(kAccountControlTag, "account creation failed: reply without", kListResponse); }});
}

void AccountControl::onCreateAccount(const json::Value& body) {
    const std::optional<std::string> playerIds = json::getText(body, "player_ids");
    const json::Value newId = body.find("new_player_id");
    // Both fields are checked, and the id parsed, before anything is written, so a failed creation
    // leaves Setting and the lock untouched.
    if (!playerIds || !newId.present()) {
        Log::e(kAccountControlTag, "account creation failed: reply without player_ids or new_player_id",
               json::excerpt(body));
        return;
    }
    int id = 0;
    try {
        id = newId.toInt("new_player_id");
    } catch (const platform::JsonError& e) {
        Log::e(kAccountControlTag, "account creation failed: unreadable new_player_id", e.what());
        return;
    }
    Log::i(kAccountControlTag, "player_ids", *playerIds, "new_player_id", id);
    // The id list alone is updated; player_id and player_dic keep their values, and the new id
    // goes to the action.
    Setting::player_ids = *playerIds;
    Lock::end("select_account");
    if (acCreateAccount) acCreateAccount(id);
}

void AccountControl::reset() {
    ac = nullptr;
    isTitle = false;
    acCreateAccount = nullptr;
}

}  // namespace game
