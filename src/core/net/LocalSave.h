// The preference-store cache of the static tables and of the service texts, by key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// Keys: "model_checksum" + table-set key and "model" + table-set key for the tables;
// "locale_client" and "locale_checksum" + language value name for the texts. Checksums are kept as
// decimal strings. A copy and its checksum belong together: write the copy first and its checksum
// last, so that a checksum is never left over a copy that is missing or older.
class LocalSave {
public:
    // The saved checksum of a table set; 0 when absent, empty or not a decimal number.
    static int64_t getModelChecksum(const std::string& key);
    static void setModelChecksum(const std::string& key, int64_t value);
    // The cached reply of a table set as JSON text; none when absent.
    static std::optional<std::string> getModelData(const std::string& key);
    static void setModelData(const std::string& key, std::string data);
    // Forgets the checksum, so that the set is downloaded at the next start.
    static void deleteChecksum(const std::string& key);
    static void deleteModelData(const std::string& key);

    // The last text file downloaded from the service gateway, whatever its language; none when absent.
    static std::optional<std::string> getClientLocale();
    static void setClientLocale(std::string text);
    // The text checksum of a language (its value name, "Korean"); 0 when absent, empty or not a number.
    static int64_t getLocaleChecksum(const std::string& name);
    static void setLocaleChecksum(const std::string& name, int64_t value);
};

}  // namespace game
