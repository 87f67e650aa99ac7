// Form fields of a request: URL-encoded body parsing that keeps the order of the fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// Fields in the order the client sent them; a name may repeat.
using Fields = std::vector<std::pair<std::string, std::string>>;

// Parses an application/x-www-form-urlencoded body: "+" is a blank, %XX a byte (a malformed
// escape is kept as written), a pair without "=" has an empty value, empty pairs are skipped.
Fields parseForm(std::string_view body);

// The value of the first field of the name; nothing when the client sent none.
std::optional<std::string> field(const Fields& fields, const std::string& name);

// The field as a count of at most nine digits; nothing when absent, empty, signed or not all digits.
std::optional<int> digitsField(const Fields& fields, const std::string& name);

// Decodes one URL-encoded name or value.
std::string decodeFormText(std::string_view text);

// Whether the value of a field must not be logged: "sfggm", or a name containing "key", "token",
// "password" or "user_data" (any case).
bool isSecretField(std::string_view name);

}  // namespace server
