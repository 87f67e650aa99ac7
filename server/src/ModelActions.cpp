// The static-table actions, answered from the files under model/.
#include "ModelActions.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "GameServer.h"

namespace server {

namespace {

// A table-set key names a file, so it holds only letters, digits and "_".
bool isTableKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) return false;
    }
    return true;
}

std::string tablePath(const std::string& modelDir, const std::string& key) {
    return modelDir + "/tables/" + key + ".json";
}

// Checksums of table files already found to be valid JSON, so that a file is parsed once, not at
// every request.
struct Validated {
    std::mutex mutex;
    std::set<long long> checksums;

    bool isJson(const std::string& text) {
        const long long checksum = modelChecksum(text);
        {
            std::lock_guard lock(mutex);
            if (checksums.contains(checksum)) return true;
        }
        if (nlohmann::json::parse(text, nullptr, false).is_discarded()) return false;
        std::lock_guard lock(mutex);
        checksums.insert(checksum);
        return true;
    }
};


Reply list(const std::string& modelDir) {
    auto text = readFile(modelDir + "/List.json");
    if (!text) return Reply::json({{"message", "unknown_action"}}, 404);
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("model") || !doc["model"].is_array()) {
        return badData();
    }
    for (auto& entry : doc["model"]) {
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) return badData();
        const std::string key = entry["key"].get<std::string>();
        auto table = isTableKey(key) ? readFile(tablePath(modelDir, key)) : std::nullopt;
        if (!table) return badData();
        entry["checksum"] = modelChecksum(*table);
    }
    return Reply::json(doc);
}

Reply detail(const std::string& modelDir, Validated& validated, const Fields& fields) {
    auto key = field(fields, "key");
    if (!key || !isTableKey(*key)) return Reply::json({{"message", "invalid_parameter"}}, 400);
    auto table = readFile(tablePath(modelDir, *key));
    if (!table) return Reply::json({{"message", "unknown_model"}}, 404);
    if (!validated.isJson(*table)) return badData();
    return Reply{200, std::move(*table), "application/json", false};
}

}  // namespace

long long modelChecksum(const std::string& content) {
    // FNV-1a, kept in 1 .. 2^63-1: the client downloads a set whose checksum is below 1 at every start.
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : content) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h &= 0x7fffffffffffffffull;
    return h == 0 ? 1 : static_cast<long long>(h);
}

void registerModelActions(GameServer& server) { registerModelActions(server, server.dataDir() + "/model"); }

void registerModelActions(GameServer& server, std::string modelDir) {
    server.setHandler("model/List", [modelDir](const Fields&) { return list(modelDir); });
    auto validated = std::make_shared<Validated>();
    server.setHandler("model/Detail", [modelDir, validated](const Fields& fields) {
        return detail(modelDir, *validated, fields);
    });
}

}  // namespace server
