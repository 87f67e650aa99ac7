// The table and text caches in the preference store.
#include "core/net/LocalSave.h"

#include <charconv>
#include <string_view>

#include "core/foundation/Log.h"
#include "platform/Prefs.h"

namespace game {
namespace {

// Maps table sets and language texts to entries of the platform preference store. Every entry name
// is one of these prefixes, alone or followed by the caller's key. Checksums pass through decimal
// text and come back through checksumOf, while copies come back through stringOf, which can report
// absence. The calls are independent, so keeping a copy and its checksum in step is up to the
// caller.
constexpr std::string_view kModelChecksum = "model_checksum";
constexpr std::string_view kModel = "model";
constexpr std::string_view kLocaleClient = "locale_client";
constexpr std::string_view kLocaleChecksum = "locale_checksum";

// No separator is put in between, so the prefix and the name together must be unique: "model" with
// a name starting "_checksum" would land on a checksum entry.
std::string keyOf(std::string_view prefix, const std::string& name) { return std::string(prefix) + name; }

// A stored checksum: 0 for an empty text; anything but a whole decimal number is logged and read as 0.
int64_t checksumOf(const std::string& prefsKey, const std::string& text) {
    if (text.empty()) return 0;
    int64_t value = 0;
    // from_chars stops at the first character that does not fit without reporting an error, so
    // "12a" yields 12 with end on the "a"; only the comparison of end with the text's end rejects
    // it. A number beyond int64_t sets error instead.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        Log::w("LocalSave", "checksum is not a number", prefsKey, text);
        return 0;
    }
    return value;
}

// Asks HasKey first, so that a stored empty text stays distinct from an absent entry.
std::optional<std::string> stringOf(const std::string& prefsKey) {
    if (!platform::Prefs::HasKey(prefsKey)) return std::nullopt;
    return platform::Prefs::GetString(prefsKey);
}

}  // namespace

int64_t LocalSave::getModelChecksum(const std::string& key) {
    const std::string prefsKey = keyOf(kModelChecksum, key);
    const std::string text = platform::Prefs::GetString(prefsKey);
    Log::i("getModelChecksum org value = " + text);
    return checksumOf(prefsKey, text);
}

void LocalSave::setModelChecksum(const std::string& key, int64_t value) {
    platform::Prefs::SetString(keyOf(kModelChecksum, key), std::to_string(value));
}

std::optional<std::string> LocalSave::getModelData(const std::string& key) { return stringOf(keyOf(kModel, key)); }

void LocalSave::setModelData(const std::string& key, std::string data) {
    platform::Prefs::SetLargeString(keyOf(kModel, key), std::move(data));
}

// Leaves the cached copy in place; only the checksum entry goes.
void LocalSave::deleteChecksum(const std::string& key) { platform::Prefs::DeleteKey(keyOf(kModelChecksum, key)); }

void LocalSave::deleteModelData(const std::string& key) { platform::Prefs::DeleteKey(keyOf(kModel, key)); }

std::optional<std::string> LocalSave::getClientLocale() { return stringOf(std::string(kLocaleClient)); }

void LocalSave::setClientLocale(std::string text) {
    platform::Prefs::SetString(std::string(kLocaleClient), std::move(text));
}

int64_t LocalSave::getLocaleChecksum(const std::string& name) {
    const std::string prefsKey = keyOf(kLocaleChecksum, name);
    return checksumOf(prefsKey, platform::Prefs::GetString(prefsKey));
}

void LocalSave::setLocaleChecksum(const std::string& name, int64_t value) {
    platform::Prefs::SetString(keyOf(kLocaleChecksum, name), std::to_string(value));
}

}  // namespace game
