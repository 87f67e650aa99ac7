// The JSON document reader: nlohmann/json with the typed conversions that records use.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

using Json = nlohmann::json;

// A value that cannot be converted to the kind asked for.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json {

// Typed conversions. Numbers convert between the kinds (a fraction rounds to the nearest
// integer, ties to even), a bool counts as 1 or 0, and text holding a number converts to it
// (integer kinds take integer text only). Throw JsonError for an object, an array, a null,
// text that is not a number, or a value beyond the kind's range; `key` names the value in
// the message when given.
int32_t toInt(const Json& v, std::string_view key = {});
int64_t toLong(const Json& v, std::string_view key = {});
float toFloat(const Json& v, std::string_view key = {});
double toDouble(const Json& v, std::string_view key = {});
// A bool, a number (non-zero is true) or the text "true"/"false" in any letter case.
bool toBool(const Json& v, std::string_view key = {});
// Null gives no text; a number or a bool gives its text ("12", "1.5", "True").
std::optional<std::string> toText(const Json& v, std::string_view key = {});

// Containers nested deeper than this many levels make a text unreadable.
inline constexpr int kMaxNesting = 512;

// Parses a document; nothing when the text is not JSON or nests containers deeper than
// kMaxNesting. Never throws.
std::optional<Json> parse(std::string_view text);

// For logs: the value as compact JSON, cut after `limit` characters (then ending in "..."); its
// cost is bounded by the limit, not by the value's size.
std::string excerpt(const Json& v, size_t limit = 300);
// The text cut after `limit` characters (then ending in "...").
std::string clip(std::string_view text, size_t limit = 300);

// The value under `key`, or nullptr when `obj` is not an object or lacks the key.
const Json* find(const Json& obj, std::string_view key);

// Lookups that never throw: the default when the key is missing or its value cannot be converted.
int32_t getInt(const Json& obj, std::string_view key, int32_t def);
int64_t getLong(const Json& obj, std::string_view key, int64_t def);
float getFloat(const Json& obj, std::string_view key, float def);
double getDouble(const Json& obj, std::string_view key, double def);
bool getBool(const Json& obj, std::string_view key, bool def);
// A null value gives no text (not the default).
std::optional<std::string> getText(const Json& obj, std::string_view key,
                                   std::optional<std::string> def = std::nullopt);

}  // namespace json
}  // namespace platform
