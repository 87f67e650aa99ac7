// The service gateway's actions, answered from the data files under vexa/.
#include "VexaActions.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#include "GameServer.h"

namespace server {

namespace {

// Written in the information file where this server's own base URLs belong.
constexpr std::string_view kGameUrlMark = "${GAME_URL}";
constexpr std::string_view kServiceUrlMark = "${SERVICE_URL}";

void replaceAll(std::string& s, std::string_view from, const std::string& to) {
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
}

// A language name in lower case, or none when it holds anything but letters.
std::optional<std::string> lowerName(const std::string& name) {
    if (name.empty()) return std::nullopt;
    std::string out;
    for (unsigned char c : name) {
        if (!std::isalpha(c)) return std::nullopt;
        out.push_back(static_cast<char>(std::tolower(c)));
    }
    return out;
}

std::string textPath(const GameServer& server, const std::string& lowerLocale) {
    return server.dataDir() + "/vexa/gate/locale/" + lowerLocale + ".txt";
}

// FNV-1a over the text, kept positive so that it reads as a signed 64-bit number.
int64_t checksumOf(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return static_cast<int64_t>(h & 0x7fffffffffffffffull);
}

std::string fieldText(const Fields& fields, const std::string& name) {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return "";
}

Reply gateInfo(const GameServer& server) {
    auto text = readFile(server.dataDir() + "/vexa/gate/info.json");
    if (!text) return Reply::json({{"message", "unknown_action"}}, 404);
    replaceAll(*text, kGameUrlMark, server.baseUrl());
    replaceAll(*text, kServiceUrlMark, server.serviceUrl());
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Reply::json({{"message", "bad_data_file"}}, 500);

    // Each listed language gets the checksum of its text file as it is now.
    auto response = doc.find("response");
    if (response != doc.end() && response->is_object()) {
        auto locales = response->find("locale");
        if (locales != response->end() && locales->is_array()) {
            for (auto& entry : *locales) {
                if (!entry.is_object() || !entry.contains("locale") || !entry["locale"].is_string()) continue;
                auto name = lowerName(entry["locale"].get<std::string>());
                if (!name) continue;
                if (auto body = readFile(textPath(server, *name))) entry["checksum"] = checksumOf(*body);
            }
        }
    }
    return Reply::json(doc);
}

Reply gateLocale(const GameServer& server, const Fields& fields) {
    auto name = lowerName(fieldText(fields, "locale"));
    if (!name) return Reply::json({{"message", "bad_parameter"}}, 400);
    auto body = readFile(textPath(server, *name));
    if (!body) return Reply::json({{"message", "unknown_locale"}}, 404);
    return Reply::text(std::move(*body));
}

}  // namespace

void registerVexaActions(GameServer& server) {
    const GameServer* self = &server;
    server.setHandler("vexa/gate/info", [self](const Fields&) { return gateInfo(*self); });
    server.setHandler("vexa/gate/locale/get",
                      [self](const Fields& fields) { return gateLocale(*self, fields); });
}

}  // namespace server
