// The player-area actions: renames answer the name sent; the duplicate check refuses the names
// listed in player/CheckDuplicateName.taken.json.
#include "PlayerActions.h"

#include <optional>

#include "GameServer.h"

namespace server {
namespace {

// The sample player's cash, and what a paid rename costs.
constexpr int kSampleCash = 3000;
constexpr int kRenameCost = 500;
constexpr int kSamplePlayerId = 1001;

// All three handlers answer this same 400 when field finds no "name", before any file is read.
Reply missingName() { return Reply::json({{"message", "invalid_parameter"}}, 400); }

// A list that cannot be read, is not JSON or has no "names" array gives false, so the duplicate
// check then accepts the name.
bool isTaken(const std::string& dataDir, const std::string& name) {
    const auto text = readFile(dataDir + "/player/CheckDuplicateName.taken.json");
    if (!text) return false;
    // The false argument turns parse exceptions off: bad text comes back as a discarded value,
    // which the next line must test first.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("names") || !doc["names"].is_array()) return false;
    // The match is exact, so "Anna" does not block "anna". Entries that are not strings are
    // skipped because get<std::string> throws on them.
    for (const auto& taken : doc["names"])
        if (taken.is_string() && taken.get<std::string>() == name) return true;
    return false;
}

}  // namespace

void registerPlayerActions(GameServer& server) {
    server.setHandler("player/ChangeName", [](const Fields& fields) {
        const auto name = field(fields, "name");
        if (!name) return missingName();
        return Reply::json({{"change_name_response", {{"user_name", *name}}}});
    });
    server.setHandler("player/CheckDuplicateName", [dataDir = server.dataDir()](const Fields& fields) {
        const auto name = field(fields, "name");
        if (!name) return missingName();
        if (isTaken(dataDir, *name)) return Reply::json({{"message", "duplicate_name"}}, 403);
        return Reply::json({{"check_duplicate_name_response", {{"user_name", *name}}}});
    });
    // Nothing is deducted or stored: the cash comes from the constants, 3000 - 500 = 2500 on each
    // call.
    server.setHandler("player/ChangeNameCash", [](const Fields& fields) {
        const auto name = field(fields, "name");
        if (!name) return missingName();
        return Reply::json({{"change_name_cash_response",
                             {{"player", {{"id", kSamplePlayerId}, {"name", *name}, {"cash", kSampleCash - kRenameCost}}}}}});
    });
}

}  // namespace server
