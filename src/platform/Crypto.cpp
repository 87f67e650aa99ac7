// Single DES in ECB mode and Base64, through OpenSSL's EVP interface.
#include "platform/Crypto.h"

// The SHA-256 block function is the one low-level call kept for PBKDF2's rounds.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/sha.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/LogSink.h"

namespace platform::crypto {
namespace {

// The first queued OpenSSL error, or a fixed text when there is none.
std::string opensslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "no OpenSSL error";
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    return buf;
}

// DES-ECB fetched from a library context holding the legacy and default providers. Kept for the
// whole process; the global context that the other OpenSSL users share is left alone.
class DesCipher {
public:
    static DesCipher& get() {
        static DesCipher instance;
        return instance;
    }
    ~DesCipher() {
        EVP_CIPHER_free(cipher_);
        if (defaultProvider_) OSSL_PROVIDER_unload(defaultProvider_);
        if (legacyProvider_) OSSL_PROVIDER_unload(legacyProvider_);
        OSSL_LIB_CTX_free(ctx_);
    }
    DesCipher(const DesCipher&) = delete;
    DesCipher& operator=(const DesCipher&) = delete;

    const EVP_CIPHER* cipher() const { return cipher_; }

private:
    DesCipher() {
        ctx_ = OSSL_LIB_CTX_new();
        if (!ctx_) {
            writeLog(LogKind::Error, "crypto: no OpenSSL library context: " + opensslError());
            return;
        }
        legacyProvider_ = OSSL_PROVIDER_load(ctx_, "legacy");
        if (!legacyProvider_) {
            writeLog(LogKind::Error, "crypto: the OpenSSL legacy provider cannot be loaded: " + opensslError());
            return;
        }
        defaultProvider_ = OSSL_PROVIDER_load(ctx_, "default");
        if (!defaultProvider_) {
            writeLog(LogKind::Error, "crypto: the OpenSSL default provider cannot be loaded: " + opensslError());
            return;
        }
        cipher_ = EVP_CIPHER_fetch(ctx_, "DES-ECB", nullptr);
        if (!cipher_) writeLog(LogKind::Error, "crypto: DES-ECB is not available: " + opensslError());
    }

    OSSL_LIB_CTX* ctx_ = nullptr;
    OSSL_PROVIDER* legacyProvider_ = nullptr;
    OSSL_PROVIDER* defaultProvider_ = nullptr;
    EVP_CIPHER* cipher_ = nullptr;
};

// A cipher context per thread, keyed once: the key schedule is kept while the key stays the same, and
// each text starts the context afresh.
class KeyedContext {
public:
    ~KeyedContext() { EVP_CIPHER_CTX_free(ctx_); }

    // The context ready for a new text under key; null when it cannot be made or keyed.
    EVP_CIPHER_CTX* start(const EVP_CIPHER* cipher, const DesKey& key) {
        if (!ctx_ && !(ctx_ = EVP_CIPHER_CTX_new())) return nullptr;
        if (keyed_ && key == key_) {
            if (EVP_EncryptInit_ex2(ctx_, nullptr, nullptr, nullptr, nullptr) == 1) return ctx_;
        } else if (EVP_EncryptInit_ex2(ctx_, cipher, key.data(), nullptr, nullptr) == 1) {
            key_ = key;
            keyed_ = true;
            return ctx_;
        }
        drop();
        return nullptr;
    }
    // Made afresh at the next use.
    void drop() {
        EVP_CIPHER_CTX_free(ctx_);
        ctx_ = nullptr;
        keyed_ = false;
    }

private:
    EVP_CIPHER_CTX* ctx_ = nullptr;
    DesKey key_{};
    bool keyed_ = false;
};

}  // namespace

std::optional<std::vector<uint8_t>> desEcbEncrypt(const DesKey& key, std::string_view plain) {
    const EVP_CIPHER* cipher = DesCipher::get().cipher();
    if (!cipher) {
        writeLog(LogKind::Error, "crypto: DES encryption is unavailable");
        return std::nullopt;
    }
    if (plain.size() > static_cast<size_t>(INT_MAX) - 8) {
        writeLog(LogKind::Error, "crypto: plain text too long");
        return std::nullopt;
    }
    thread_local KeyedContext keyed;
    std::vector<uint8_t> out(plain.size() / 8 * 8 + 8);
    int len = 0;
    int tail = 0;
    // ECB takes no initialisation vector; padding is PKCS #7, the EVP default.
    EVP_CIPHER_CTX* ctx = keyed.start(cipher, key);
    const bool ok = ctx &&
                    EVP_EncryptUpdate(ctx, out.data(), &len, reinterpret_cast<const unsigned char*>(plain.data()),
                                      static_cast<int>(plain.size())) == 1 &&
                    EVP_EncryptFinal_ex(ctx, out.data() + len, &tail) == 1;
    if (!ok) {
        keyed.drop();
        writeLog(LogKind::Error, "crypto: DES encryption failed: " + opensslError());
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(len + tail));
    return out;
}

std::string base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // EVP_EncodeBlock writes whole 4-character groups and a terminating zero, without line breaks.
    constexpr size_t kChunk = 3 * 1024;
    out.reserve((bytes.size() + 2) / 3 * 4 + 1);
    for (size_t pos = 0; pos < bytes.size(); pos += kChunk) {
        const size_t n = std::min(kChunk, bytes.size() - pos);
        char buf[kChunk / 3 * 4 + 1];
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(buf), bytes.data() + pos, static_cast<int>(n));
        out.append(buf, static_cast<size_t>(written));
    }
    return out;
}

namespace {

constexpr size_t kSha256Block = 64;
constexpr size_t kSha256Size = 32;

// The hash state after one block of the key xor `pad`.
void hmacPad(SHA256_CTX& ctx, std::string_view password, unsigned char pad) {
    unsigned char key[kSha256Block] = {};
    if (password.size() > kSha256Block) {
        SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key);
    } else {
        std::memcpy(key, password.data(), password.size());
    }
    for (unsigned char& b : key) b ^= pad;
    SHA256_Init(&ctx);
    SHA256_Update(&ctx, key, sizeof key);
    OPENSSL_cleanse(key, sizeof key);
}

// The hash of the 64 bytes hashed into `base` followed by a 32-byte message: one padded block.
// `scratch` and `block` are the caller's, wiped by it once at the end; the block's padding after the
// message is set by its constructor.
struct Sha256After {
    Sha256After() {
        block[kSha256Size] = 0x80;
        constexpr uint64_t kBits = (kSha256Block + kSha256Size) * 8;
        block[62] = static_cast<unsigned char>(kBits >> 8);
        block[63] = static_cast<unsigned char>(kBits);
    }
    ~Sha256After() {
        OPENSSL_cleanse(&scratch, sizeof scratch);
        OPENSSL_cleanse(block, sizeof block);
    }
    Sha256After(const Sha256After&) = delete;
    Sha256After& operator=(const Sha256After&) = delete;

    void hash(const SHA256_CTX& base, const unsigned char (&message)[kSha256Size], unsigned char (&out)[kSha256Size]) {
        scratch = base;
        std::memcpy(block, message, kSha256Size);
        SHA256_Transform(&scratch, block);
        for (size_t i = 0; i < 8; ++i) {
            const uint32_t h = scratch.h[i];
            out[4 * i] = static_cast<unsigned char>(h >> 24);
            out[4 * i + 1] = static_cast<unsigned char>(h >> 16);
            out[4 * i + 2] = static_cast<unsigned char>(h >> 8);
            out[4 * i + 3] = static_cast<unsigned char>(h);
        }
    }

    SHA256_CTX scratch{};
    unsigned char block[kSha256Block] = {};
};

}  // namespace

bool pbkdf2HmacSha256(std::string_view password, std::span<const uint8_t> salt, uint32_t rounds,
                      std::span<uint8_t> out) {
    if (rounds == 0 || out.empty()) return false;
    SHA256_CTX inner, outer;
    hmacPad(inner, password, 0x36);
    hmacPad(outer, password, 0x5c);
    unsigned char u[kSha256Size], t[kSha256Size], x[kSha256Size];
    size_t done = 0;
    for (uint32_t index = 1; done < out.size(); ++index) {
        const unsigned char count[4] = {static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
                                        static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
        SHA256_CTX ctx = inner;
        SHA256_Update(&ctx, salt.data(), salt.size());
        SHA256_Update(&ctx, count, sizeof count);
        SHA256_Final(x, &ctx);
        ctx = outer;
        SHA256_Update(&ctx, x, sizeof x);
        SHA256_Final(u, &ctx);
        std::memcpy(t, u, sizeof t);
        Sha256After after;
        for (uint32_t round = 1; round < rounds; ++round) {
            after.hash(inner, u, x);
            after.hash(outer, x, u);
            for (size_t i = 0; i < kSha256Size; ++i) t[i] ^= u[i];
        }
        const size_t n = std::min(kSha256Size, out.size() - done);
        std::memcpy(out.data() + done, t, n);
        done += n;
    }
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(t, sizeof t);
    OPENSSL_cleanse(x, sizeof x);
    return true;
}

}  // namespace platform::crypto
