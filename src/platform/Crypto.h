// Single DES in ECB mode and Base64, through OpenSSL.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::crypto {

using DesKey = std::array<uint8_t, 8>;

// DES in ECB mode with PKCS #7 padding (a plain text of n bytes gives (n / 8 + 1) * 8 bytes). DES
// lives in OpenSSL's legacy provider, which is loaded with the default one into a library context of
// its own on first use; none (with an error line) when that provider cannot be loaded or the cipher
// fails. Each thread keeps its context keyed, so texts under the same key skip the key schedule.
std::optional<std::vector<uint8_t>> desEcbEncrypt(const DesKey& key, std::string_view plain);

// Standard Base64 with "=" padding and no line breaks.
std::string base64Encode(std::span<const uint8_t> bytes);

}  // namespace platform::crypto
