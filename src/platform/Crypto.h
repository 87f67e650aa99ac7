// Single DES in ECB mode, Base64 and PBKDF2-HMAC-SHA256, through OpenSSL.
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

// PBKDF2 with HMAC-SHA256 (RFC 8018): `out` filled with the key of `password` and `salt` after
// `rounds` rounds (at least 1), the same bytes as OpenSSL's PKCS5_PBKDF2_HMAC gives. Each round runs
// the two SHA-256 blocks of its HMAC from the key's precomputed pads, without the per-call set-up of
// the generic HMAC. False when rounds is 0 or out is empty.
bool pbkdf2HmacSha256(std::string_view password, std::span<const uint8_t> salt, uint32_t rounds,
                      std::span<uint8_t> out);

// Standard Base64 with "=" padding and no line breaks.
std::string base64Encode(std::span<const uint8_t> bytes);

}  // namespace platform::crypto
