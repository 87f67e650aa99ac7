// The cipher of the progress snapshot: DES in ECB mode under an eight-character key, then Base64.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

class CryptUtil {
public:
    // content as UTF-8 bytes, enciphered with DES-ECB and PKCS #7 padding under the ASCII bytes of
    // the first 8 characters of key, then Base64 (with "=" padding, no line breaks). None, with an
    // error line, when the key has fewer than 8 characters or a non-ASCII one among them, or when
    // the cipher is unavailable; the content is never given back in the clear.
    static std::optional<std::string> Encrypt(std::string_view content, std::string_view key);
};

}  // namespace game
