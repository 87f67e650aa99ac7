// Save file: serialisation of the typed entries, AES-256-GCM sealing and the atomic write.
#include "platform/SaveFile.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/Crypto.h"
#include "platform/Reset.h"

namespace platform {

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::array<unsigned char, 4> kMagic = {'I', 'D', 'L', 'S'};
constexpr unsigned char kVersion = 1;
constexpr uint32_t kRounds = 100000;       // PBKDF2 rounds of new files, unless set otherwise
constexpr uint32_t kMaxRounds = 10000000;  // bounds what a damaged header can make us do
constexpr size_t kSaltSize = 16;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr size_t kKeySize = 32;
constexpr size_t kHeaderSize = kMagic.size() + 1 + 4 + kSaltSize + kNonceSize;
constexpr uint64_t kMaxFileSize = 512ull << 20;

enum Tag : unsigned char { kIntTag = 1, kFloatTag = 2, kStringTag = 3 };

struct Hook {
    std::mutex mutex;
    SaveFile::WriteHook hook;
};
Hook& hook() {
    static Hook* h = new Hook;  // never destroyed: a writer thread may still run at exit
    return *h;
}
std::atomic<uint32_t> gNewRounds{kRounds};
const bool kSaveFileReset = onReset([] {
    SaveFile::setWriteHook({});
    SaveFile::setNewKeyRounds(kRounds);
});

std::string systemError(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " " + path.string() + ": " + std::error_code(err, std::generic_category()).message();
}

void putU32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Bounds-checked reading of the plaintext.
struct SaveReader {
    const unsigned char* p;
    size_t left;
    bool take(size_t n, const unsigned char*& at) {
        if (n > left) return false;
        at = p;
        p += n;
        left -= n;
        return true;
    }
    bool u32(uint32_t& v) {
        const unsigned char* at;
        if (!take(4, at)) return false;
        v = uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
        return true;
    }
    bool text(std::string& s) {
        uint32_t n;
        const unsigned char* at;
        if (!u32(n) || !take(n, at)) return false;
        s.assign(reinterpret_cast<const char*>(at), n);
        return true;
    }
};

// False when a key or text does not fit the 32-bit length field. Sized first and written in place:
// every save hands the whole store to the writer.
bool serialise(const SaveFile::Entries& entries, Bytes& out) {
    size_t size = 4;
    for (auto& [key, value] : entries) {
        if (key.size() > UINT32_MAX) return false;
        size += 4 + key.size() + 1 + 4;
        if (auto* s = std::get_if<std::string>(&value)) {
            if (s->size() > UINT32_MAX) return false;
            size += s->size();
        }
    }
    const size_t start = out.size();
    out.resize(start + size);
    unsigned char* p = out.data() + start;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; i++) *p++ = static_cast<unsigned char>(v >> (8 * i));
    };
    auto text = [&](const std::string& t) {
        u32(static_cast<uint32_t>(t.size()));
        std::memcpy(p, t.data(), t.size());
        p += t.size();
    };
    u32(static_cast<uint32_t>(entries.size()));
    for (auto& [key, value] : entries) {
        text(key);
        if (auto* i = std::get_if<int32_t>(&value)) {
            *p++ = kIntTag;
            u32(static_cast<uint32_t>(*i));
        } else if (auto* f = std::get_if<float>(&value)) {
            *p++ = kFloatTag;
            u32(std::bit_cast<uint32_t>(*f));
        } else {
            *p++ = kStringTag;
            text(std::get<std::string>(value));
        }
    }
    return true;
}

bool parse(const Bytes& plain, SaveFile::Entries& entries) {
    SaveReader r{plain.data(), plain.size()};
    uint32_t count;
    if (!r.u32(count)) return false;
    for (uint32_t i = 0; i < count; i++) {
        std::string key;
        const unsigned char* tag;
        if (!r.text(key) || !r.take(1, tag)) return false;
        SaveValue value;
        if (*tag == kIntTag || *tag == kFloatTag) {
            uint32_t bits;
            if (!r.u32(bits)) return false;
            if (*tag == kIntTag)
                value = static_cast<int32_t>(bits);
            else
                value = std::bit_cast<float>(bits);
        } else if (*tag == kStringTag) {
            std::string s;
            if (!r.text(s)) return false;
            value = std::move(s);
        } else {
            return false;
        }
        if (!entries.emplace(std::move(key), std::move(value)).second) return false;
    }
    return r.left == 0;
}

struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

// Cleared before the memory is given back.
struct Secret {
    Bytes bytes;
    ~Secret() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

bool readWhole(const std::filesystem::path& path, Bytes& out, int& err) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    if (!ok) err = errno;
    if (ok && (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > kMaxFileSize)) {
        ok = false;
        err = S_ISREG(st.st_mode) ? EFBIG : EISDIR;
    }
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < out.size()) {
            ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                err = n < 0 ? errno : EIO;
                ok = false;
                break;
            }
            got += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

bool writeAll(int fd, const Bytes& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

struct SaveFile::Key {
    uint32_t rounds = kRounds;
    std::array<unsigned char, kSaltSize> salt{};
    std::array<unsigned char, kKeySize> key{};
    ~Key() { OPENSSL_cleanse(key.data(), key.size()); }

    // Derives the key for this salt and rounds; null when it cannot be made.
    static std::shared_ptr<const Key> derive(const std::string& password, uint32_t rounds,
                                             const unsigned char* salt) {
        auto k = std::make_shared<Key>();
        k->rounds = rounds;
        std::memcpy(k->salt.data(), salt, kSaltSize);
        if (!crypto::pbkdf2HmacSha256(password, k->salt, rounds, k->key)) return nullptr;
        return k;
    }
    static std::shared_ptr<const Key> fresh(const std::string& password) {
        std::array<unsigned char, kSaltSize> salt;
        if (RAND_bytes(salt.data(), salt.size()) != 1) return nullptr;
        return derive(password, gNewRounds.load(), salt.data());
    }
};

const char* saveValueTypeName(const SaveValue& value) {
    static const char* const kNames[] = {"int", "float", "string"};
    return kNames[value.index()];
}

bool SaveFile::open(const std::filesystem::path& path, const std::string& password) {
    entries_.clear();
    key_ = nullptr;
    error_.clear();
    if (password.size() > INT_MAX) {
        error_ = "password too long";
        return false;
    }
    Bytes file;
    int err = 0;
    if (!readWhole(path, file, err)) {
        key_ = Key::fresh(password);
        if (err == ENOENT) {
            if (!key_) error_ = "cannot derive the key of " + path.string();
            return true;
        }
        error_ = systemError("cannot read", path, err);
        return false;
    }
    auto fail = [&](const std::string& why) {
        entries_.clear();
        key_ = Key::fresh(password);
        error_ = path.string() + ": " + why;
        return false;
    };
    if (file.size() < kHeaderSize + kTagSize) return fail("too short to be a save file");
    if (!std::equal(kMagic.begin(), kMagic.end(), file.begin())) return fail("not a save file");
    if (file[4] != kVersion) return fail("unknown version " + std::to_string(file[4]));
    uint32_t rounds = 0;
    for (int i = 0; i < 4; i++) rounds |= uint32_t(file[5 + i]) << (8 * i);
    if (rounds == 0 || rounds > kMaxRounds) return fail("damaged header");
    const unsigned char* salt = file.data() + 9;
    const unsigned char* nonce = salt + kSaltSize;
    const unsigned char* body = file.data() + kHeaderSize;
    size_t bodySize = file.size() - kHeaderSize - kTagSize;
    if (bodySize > INT_MAX) return fail("too large");
    const unsigned char* tag = body + bodySize;

    auto key = Key::derive(password, rounds, salt);
    if (!key) return fail("cannot derive the key");
    Secret plain;
    plain.bytes.resize(bodySize);
    CipherCtx c;
    int len = 0, tail = 0;
    bool ok =
        c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key->key.data(), nonce) == 1 &&
        EVP_DecryptUpdate(c.ctx, nullptr, &len, file.data(), kHeaderSize) == 1 &&
        EVP_DecryptUpdate(c.ctx, plain.bytes.data(), &len, body, static_cast<int>(bodySize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, const_cast<unsigned char*>(tag)) == 1 &&
        EVP_DecryptFinal_ex(c.ctx, plain.bytes.data() + len, &tail) == 1;
    if (!ok) return fail("damaged, tampered with or written under another password");
    if (!parse(plain.bytes, entries_)) return fail("damaged entries");
    // Later writes keep this salt, so the key is not derived again; each write takes a new nonce.
    key_ = std::move(key);
    return true;
}

const SaveValue* SaveFile::find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void SaveFile::set(const std::string& key, SaveValue value) {
    entries_.insert_or_assign(key, std::move(value));
}

void SaveFile::remove(std::string_view key) {
    auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
}

SaveFile::Image::Image(Image&& other) noexcept
    : key_(std::move(other.key_)), bytes_(std::move(other.bytes_)), error_(std::move(other.error_)) {}

SaveFile::Image& SaveFile::Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        OPENSSL_cleanse(bytes_.data(), bytes_.size());
        key_ = std::move(other.key_);
        bytes_ = std::move(other.bytes_);
        error_ = std::move(other.error_);
    }
    return *this;
}

SaveFile::Image::~Image() {
    OPENSSL_cleanse(bytes_.data(), bytes_.size());
}

SaveFile::Image SaveFile::image() const {
    Image image;
    image.key_ = key_;
    if (!key_)
        image.error_ = "the save file has no key";
    else if (!serialise(entries_, image.bytes_) || image.bytes_.size() > INT_MAX - kHeaderSize - kTagSize)
        image.error_ = "too large";
    return image;
}

bool SaveFile::write(const Image& image, const std::filesystem::path& path, std::string& error) {
    error.clear();
    if (!image.error_.empty()) {
        error = "cannot write " + path.string() + ": " + image.error_;
        return false;
    }
    WriteHook h;
    {
        std::lock_guard lock(hook().mutex);
        h = hook().hook;
    }
    if (h && !h(WriteStep::sealing)) {
        error = "cannot write " + path.string() + ": stopped";
        return false;
    }
    const Key& key = *image.key_;
    const Bytes& plain = image.bytes_;
    Bytes out;
    out.reserve(kHeaderSize + plain.size() + kTagSize);
    out.insert(out.end(), kMagic.begin(), kMagic.end());
    out.push_back(kVersion);
    putU32(out, key.rounds);
    out.insert(out.end(), key.salt.begin(), key.salt.end());
    unsigned char nonce[kNonceSize];
    if (RAND_bytes(nonce, kNonceSize) != 1) {
        error = "cannot write " + path.string() + ": no random nonce";
        return false;
    }
    out.insert(out.end(), nonce, nonce + kNonceSize);
    out.resize(kHeaderSize + plain.size() + kTagSize);
    CipherCtx c;
    int len = 0, tail = 0;
    bool ok = c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key.key.data(), nonce) == 1 &&
              EVP_EncryptUpdate(c.ctx, nullptr, &len, out.data(), kHeaderSize) == 1 &&
              EVP_EncryptUpdate(c.ctx, out.data() + kHeaderSize, &len, plain.data(),
                                static_cast<int>(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(c.ctx, out.data() + kHeaderSize + len, &tail) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagSize,
                                  out.data() + kHeaderSize + plain.size()) == 1;
    if (!ok) {
        error = "cannot write " + path.string() + ": encryption failed";
        return false;
    }

    std::filesystem::path temporary = path;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = systemError("cannot create", temporary, errno);
        return false;
    }
    auto failTemp = [&](const std::string& what, int err) {
        error = systemError(what, temporary, err);
        ::unlink(temporary.c_str());
        return false;
    };
    if (!writeAll(fd, out) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return failTemp("cannot write", err);
    }
    if (::close(fd) != 0) return failTemp("cannot write", errno);
    if (h && !h(WriteStep::renaming)) return failTemp("cannot rename", EIO);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return failTemp("cannot rename", errno);

    // The rename itself reaches the disk with the folder.
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        error = systemError("cannot sync", folder, errno);
        return false;
    }
    int rc = ::fsync(dir), err = errno;
    ::close(dir);
    if (rc != 0 && err != EINVAL) {
        error = systemError("cannot sync", folder, err);
        return false;
    }
    return true;
}

void SaveFile::setNewKeyRounds(uint32_t rounds) { gNewRounds = std::clamp<uint32_t>(rounds, 1, kMaxRounds); }

void SaveFile::setWriteHook(WriteHook h) {
    std::lock_guard lock(hook().mutex);
    hook().hook = std::move(h);
}

}  // namespace platform
