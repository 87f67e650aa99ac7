// The cipher of the progress snapshot.
#include "core/net/CryptUtil.h"

#include "core/foundation/Log.h"
#include "platform/Crypto.h"

namespace game {

// Turns a text into Base64 of its DES-ECB ciphertext, checking the key before the platform cipher
// runs; each failure logs an error and returns nullopt.
std::optional<std::string> CryptUtil::Encrypt(std::string_view content, std::string_view key) {
    platform::crypto::DesKey desKey{};
    // Tested first because the loop reads that many characters of key without a bounds check; a
    // longer key is accepted and its tail ignored.
    if (key.size() < desKey.size()) {
        Log::e("CryptUtil.Encrypt", "the key has fewer than 8 characters");
        return std::nullopt;
    }
    for (size_t i = 0; i < desKey.size(); ++i) {
        // Unsigned, since on a platform with signed char the comparison with 0x80 could never be
        // true.
        const auto c = static_cast<unsigned char>(key[i]);
        if (c >= 0x80) {
            Log::e("CryptUtil.Encrypt", "the key's first 8 characters are not ASCII");
            return std::nullopt;
        }
        desKey[i] = c;
    }
    // Texts are held as UTF-8 already.
    const auto cipher = platform::crypto::desEcbEncrypt(desKey, content);
    if (!cipher) {
        Log::e("CryptUtil.Encrypt", "encryption failed");
        return std::nullopt;
    }
    return platform::crypto::base64Encode(*cipher);
}

}  // namespace game
