// The static-table actions, answered from the files under model/.
#include "ModelActions.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

// The last "model/List" reply with the file contents it was made of: the same contents give the same
// reply, which is then not made again.
struct ListReply {
    std::mutex mutex;
    std::vector<std::shared_ptr<const FileContent>> made;  // List.json, then each listed table
    std::string body;
    std::thread checking;  // the listed tables' check as JSON
    ~ListReply() {
        if (checking.joinable()) checking.join();
    }
};

Reply list(FileCache& files, const std::string& modelDir, ListReply& last) {
    auto listed = files.read(modelDir + "/List.json");
    if (!listed) return Reply::json({{"message", "unknown_action"}}, 404);
    const nlohmann::json& listDoc = listed->json();
    if (listDoc.is_discarded() || !listDoc.is_object() || !listDoc.contains("model") ||
        !listDoc["model"].is_array()) {
        return badData();
    }
    std::vector<std::shared_ptr<const FileContent>> made{listed};
    for (const auto& entry : listDoc["model"]) {
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) return badData();
        const std::string& key = entry["key"].get_ref<const std::string&>();
        auto table = isTableKey(key) ? files.read(tablePath(modelDir, key)) : nullptr;
        if (!table) return badData();
        made.push_back(std::move(table));
    }
    {
        std::lock_guard lock(last.mutex);
        if (last.made == made) return Reply{200, last.body, "application/json", false};
        // The tables' check as JSON, which their detail replies need and the client asks for next, runs beside
        // the checksums, in the order listed.
        if (last.checking.joinable()) last.checking.join();
        last.checking = std::thread([tables = std::vector(made.begin() + 1, made.end())] {
            for (const auto& table : tables) (void)table->isJson();
        });
    }
    nlohmann::json doc = listDoc;
    size_t at = 1;
    for (auto& entry : doc["model"]) entry["checksum"] = made[at++]->checksum();
    Reply reply = Reply::json(doc);
    std::lock_guard lock(last.mutex);
    last.made = std::move(made);
    last.body = reply.body;
    return reply;
}

Reply detail(FileCache& files, const std::string& modelDir, const Fields& fields) {
    auto key = field(fields, "key");
    if (!key || !isTableKey(*key)) return Reply::json({{"message", "invalid_parameter"}}, 400);
    const auto table = files.read(tablePath(modelDir, *key));
    if (!table) return Reply::json({{"message", "unknown_model"}}, 404);
    if (!table->isJson()) return badData();
    return Reply::stored(table);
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
    FileCache* files = &server.files();
    auto last = std::make_shared<ListReply>();
    server.setHandler("model/List",
                      [files, modelDir, last](const Fields&) { return list(*files, modelDir, *last); });
    server.setHandler("model/Detail",
                      [files, modelDir](const Fields& fields) { return detail(*files, modelDir, fields); });
}

}  // namespace server
