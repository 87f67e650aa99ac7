// Reading back an enciphered progress snapshot.
#include "support/SnapshotRead.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <vector>

#include "core/config/SettingInfo.h"

namespace testing_support {

// Turns an enciphered snapshot back into its text in two stages: readBack has the Base64 decoded
// to bytes, then deciphers them with a key cut from the settings. Each stage reports its own
// failure to the running test and returns an empty result instead of throwing, so a caller goes on
// with that.
std::vector<unsigned char> base64Decode(const std::string& text) {
    std::vector<unsigned char> out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) {
        ADD_FAILURE() << "not Base64: " << text;
        return {};
    }
    // EVP_DecodeBlock counts padding as zero bytes in n, so they are cut off here: QQ== gives n =
    // 3 and padding 2, which leaves one byte.
    size_t padding = 0;
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it) ++padding;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

// DES-ECB with PKCS #7 padding, straight through OpenSSL, as the game server reads the snapshot.
std::string desDecrypt(const std::vector<unsigned char>& cipher, const std::string& key) {
    // OpenSSL 3 keeps single DES in its legacy provider; a separate context leaves the default one
    // unchanged.
    OSSL_LIB_CTX* ctx = OSSL_LIB_CTX_new();
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(ctx, "legacy");
    OSSL_PROVIDER* deflt = OSSL_PROVIDER_load(ctx, "default");
    EVP_CIPHER* des = EVP_CIPHER_fetch(ctx, "DES-ECB", nullptr);
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    std::vector<unsigned char> plain(cipher.size() + 8);
    int len = 0;
    int tail = 0;
    const bool ok = legacy && deflt && des && c &&
                    EVP_DecryptInit_ex2(c, des, reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                                        nullptr) == 1 &&
                    EVP_DecryptUpdate(c, plain.data(), &len, cipher.data(), static_cast<int>(cipher.size())) == 1 &&
                    EVP_DecryptFinal_ex(c, plain.data() + len, &tail) == 1;
    EVP_CIPHER_CTX_free(c);
    EVP_CIPHER_free(des);
    if (deflt) OSSL_PROVIDER_unload(deflt);
    if (legacy) OSSL_PROVIDER_unload(legacy);
    OSSL_LIB_CTX_free(ctx);
    if (!ok) {
        ADD_FAILURE() << "does not decrypt";
        return {};
    }
    return std::string(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(len + tail));
}

std::string readBack(const std::string& snapshot) {
    // DES takes a key of exactly eight bytes, and desDecrypt passes the pointer without checking
    // the length.
    return desDecrypt(base64Decode(snapshot), game::SettingInfo::crypt_key.substr(0, 8));
}

}  // namespace testing_support
