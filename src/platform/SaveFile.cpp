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
// The fields in file order: magic at byte 0, version at 4, rounds at 5, salt at 9, nonce at 25,
// sealed entries from 37. open() and write() both rely on these places, so a change here needs
// both and a new kVersion.
constexpr size_t kHeaderSize = kMagic.size() + 1 + 4 + kSaltSize + kNonceSize;
// 536870912 bytes. readWhole() compares the size with it before it makes room for the contents.
constexpr uint64_t kMaxFileSize = 512ull << 20;

// These numbers are stored in every file, so they must stay as they are. They are not the
// variant's own indices: an int has index 0 in SaveValue but tag 1.
enum Tag : unsigned char { kIntTag = 1, kFloatTag = 2, kStringTag = 3 };

// The mutex guards the hook, since tests set it on one thread while another may be writing.
struct Hook {
    std::mutex mutex;
    SaveFile::WriteHook hook;
};
Hook& hook() {
    static Hook* h = new Hook;  // never destroyed: a writer thread may still run at exit
    return *h;
}
// Atomic because Key::fresh() reads it on whatever thread opens a store, while setNewKeyRounds()
// may run on another.
std::atomic<uint32_t> gNewRounds{kRounds};
// Registered during static initialisation. hook() makes its object on first use, so the callback
// does not depend on the order in which globals are set up.
const bool kSaveFileReset = onReset([] {
    SaveFile::setWriteHook({});
    SaveFile::setNewKeyRounds(kRounds);
});

std::string systemError(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " " + path.string() + ": " + std::error_code(err, std::generic_category()).message();
}

// Lowest byte first whatever the machine's own order, so files can be moved between platforms:
// 100000 becomes A0 86 01 00.
void putU32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Bounds-checked reading of the plaintext.
struct SaveReader {
    const unsigned char* p;
    size_t left;
    bool take(size_t n, const unsigned char*& at) {
        // Compares lengths rather than pointers: a damaged length near 4 GB would otherwise form a
        // pointer far beyond the buffer. A failed take leaves the reader where it was.
        if (n > left) return false;
        at = p;
        p += n;
        left -= n;
        return true;
    }
    bool u32(uint32_t& v) {
        const unsigned char* at;
        if (!take(4, at)) return false;
        // Each byte is widened to uint32_t before the shift. As a plain int, a top byte of 128 or
        // more shifted by 24 would reach the sign bit.
        v = uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
        return true;
    }
    bool text(std::string& s) {
        uint32_t n;
        const unsigned char* at;
        // take() checks the length against what is left before the string is assigned, so a
        // damaged length fails here instead of asking for a huge allocation.
        if (!u32(n) || !take(n, at)) return false;
        s.assign(reinterpret_cast<const char*>(at), n);
        return true;
    }
};

// The bytes of an entry's value: its tag, then the number or the text's length and bytes.
size_t valueSize(const SaveValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    // An int, a float and an empty text all take 5 bytes, a text "abc" takes 8. set() compares
    // these sizes to decide whether a new value can overwrite the old one in place.
    return 1 + 4 + (text ? text->size() : 0);
}

// Like putU32, but into memory the caller has already sized. Returns the place just after the four
// bytes, so calls can be chained.
unsigned char* putU32At(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; i++) *p++ = static_cast<unsigned char>(v >> (8 * i));
    return p;
}

// Writes exactly valueSize(value) bytes, the tag included. So a value may replace one of another
// type in place as long as the sizes agree, for example an int by a float.
unsigned char* putValue(unsigned char* p, const SaveValue& value) {
    if (auto* i = std::get_if<int32_t>(&value)) {
        *p++ = kIntTag;
        return putU32At(p, static_cast<uint32_t>(*i));
    }
    if (auto* f = std::get_if<float>(&value)) {
        *p++ = kFloatTag;
        // The bits are stored, not a rounded number, so negative zero and NaN come back as they
        // were.
        return putU32At(p, std::bit_cast<uint32_t>(*f));
    }
    const auto& t = std::get<std::string>(value);
    *p++ = kStringTag;
    p = putU32At(p, static_cast<uint32_t>(t.size()));
    std::memcpy(p, t.data(), t.size());
    return p + t.size();
}

// Calls add(key, value) for each entry; false when the bytes are not a whole, well-formed list.
template <class Add>
bool parse(const Bytes& plain, Add&& add) {
    SaveReader r{plain.data(), plain.size()};
    uint32_t count;
    if (!r.u32(count)) return false;
    // The count only bounds the loop and nothing is reserved from it: a count that is too high
    // ends at the first read past the data.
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
            // The length of an unknown kind of value is not known either, so the entries after it
            // could not be found.
            return false;
        }
        // Entries handed to add() before a failure are not taken back here; open() empties the
        // store when parse() fails.
        if (!add(std::move(key), std::move(value))) return false;
    }
    // Bytes left over mean that the count and the contents disagree.
    return r.left == 0;
}

// Frees the context on every way out of open() and write(). Freeing null does nothing, so a failed
// allocation needs only the check of ctx before the first use.
struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

// Cleared before the memory is given back.
struct Secret {
    Bytes bytes;
    ~Secret() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Reads a regular file into out. On failure err holds the errno value, which open() needs to tell
// a missing file from one it cannot read; out may then be partly filled.
bool readWhole(const std::filesystem::path& path, Bytes& out, int& err) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    if (!ok) err = errno;
    // A folder can be opened for reading too, so the kind of file is checked as well as its size.
    // Whatever is not a regular file is reported as EISDIR.
    if (ok && (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > kMaxFileSize)) {
        ok = false;
        err = S_ISREG(st.st_mode) ? EFBIG : EISDIR;
    }
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        // One read may return less than asked for, so it repeats until the size from fstat is
        // reached. An end before that means the file shrank meanwhile and counts as EIO.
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

// Repeats after short writes and interrupted calls. On false errno still holds the reason, which
// write() saves before its next system call.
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

// Filled in by derive() and constant afterwards, so a store, its copies and its images on other
// threads can share one without a lock. The key bytes are wiped when the last holder lets go.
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
    // A new random salt gives a different key even for a password used before. The rounds are
    // stored in the key, so later changes of gNewRounds do not affect files written with it.
    static std::shared_ptr<const Key> fresh(const std::string& password) {
        std::array<unsigned char, kSaltSize> salt;
        if (RAND_bytes(salt.data(), salt.size()) != 1) return nullptr;
        return derive(password, gNewRounds.load(), salt.data());
    }
};

const char* saveValueTypeName(const SaveValue& value) {
    // In the order of SaveValue's alternatives, since index() picks the name.
    static const char* const kNames[] = {"int", "float", "string"};
    return kNames[value.index()];
}

bool SaveFile::open(const std::filesystem::path& path, const std::string& password) {
    clearEntries();
    key_ = nullptr;
    error_.clear();
    // This refusal leaves key_ null, so canWrite() is false, unlike the failures below, which try
    // to prepare a fresh key.
    if (password.size() > INT_MAX) {
        error_ = "password too long";
        return false;
    }
    Bytes file;
    int err = 0;
    if (!readWhole(path, file, err)) {
        // Prepared for a missing and an unreadable file alike, so that the empty store can be
        // written. If no key can be made for a missing file, open() still returns true, but
        // error() is set and canWrite() is false.
        key_ = Key::fresh(password);
        if (err == ENOENT) {
            if (!key_) error_ = "cannot derive the key of " + path.string();
            return true;
        }
        error_ = systemError("cannot read", path, err);
        return false;
    }
    // parse() may have added entries before it failed, so they are dropped together with the
    // file's key; the store then starts over with a new salt.
    auto fail = [&](const std::string& why) {
        clearEntries();
        key_ = Key::fresh(password);
        error_ = path.string() + ": " + why;
        return false;
    };
    // At least 37 bytes of header and 16 of tag, 53 in all. The fixed offsets below are within the
    // file because of this check.
    if (file.size() < kHeaderSize + kTagSize) return fail("too short to be a save file");
    if (!std::equal(kMagic.begin(), kMagic.end(), file.begin())) return fail("not a save file");
    if (file[4] != kVersion) return fail("unknown version " + std::to_string(file[4]));
    uint32_t rounds = 0;
    for (int i = 0; i < 4; i++) rounds |= uint32_t(file[5 + i]) << (8 * i);
    // The rounds are needed to derive the key, so they are used before the tag can vouch for the
    // header. The range is checked here for that reason.
    if (rounds == 0 || rounds > kMaxRounds) return fail("damaged header");
    const unsigned char* salt = file.data() + 9;
    const unsigned char* nonce = salt + kSaltSize;
    const unsigned char* body = file.data() + kHeaderSize;
    size_t bodySize = file.size() - kHeaderSize - kTagSize;
    // The EVP calls take lengths as int, so the cast below needs this bound.
    if (bodySize > INT_MAX) return fail("too large");
    const unsigned char* tag = body + bodySize;

    auto key = Key::derive(password, rounds, salt);
    if (!key) return fail("cannot derive the key");
    Secret plain;
    // Sized once and not grown afterwards, so no earlier copy of the plaintext is left in freed
    // memory.
    plain.bytes.resize(bodySize);
    CipherCtx c;
    int len = 0, tail = 0;
    // The order matters: the nonce length is set before the nonce, the header goes in without an
    // output buffer as authenticated data, then the body, and the tag is set before the final
    // call, which compares it. Until that call succeeds the decrypted bytes prove nothing, so they
    // are not parsed earlier.
    bool ok =
        c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key->key.data(), nonce) == 1 &&
        EVP_DecryptUpdate(c.ctx, nullptr, &len, file.data(), kHeaderSize) == 1 &&
        EVP_DecryptUpdate(c.ctx, plain.bytes.data(), &len, body, static_cast<int>(bodySize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, const_cast<unsigned char*>(tag)) == 1 &&
        EVP_DecryptFinal_ex(c.ctx, plain.bytes.data() + len, &tail) == 1;
    // A wrong password and a changed byte both show up as a tag that does not match, so the
    // message cannot tell them apart.
    if (!ok) return fail("damaged, tampered with or written under another password");
    const bool parsed = parse(plain.bytes, [&](std::string&& k, SaveValue&& v) {
        const size_t hash = KeyIndex::hashOf(k);
        // The key is filed while k still holds its text; append() then moves it into the slot just
        // handed out.
        if (!fileKey(k, hash).second) return false;  // a key twice
        append(std::move(k), hash, std::move(v));
        return true;
    });
    if (!parsed) return fail("damaged entries");
    // Later writes keep this salt, so the key is not derived again; each write takes a new nonce.
    key_ = std::move(key);
    return true;
}

// Entries, hashes, index and serialised bytes all speak of the same slots, so they are emptied
// together. The key and the error stay, for open() to set.
void SaveFile::clearEntries() {
    entries_.clear();
    hashes_.clear();
    index_.clear();
    plain_.clear();
    offsets_.clear();
    serialised_ = 0;
    patches_.clear();
    patched_.clear();
}

// The hash must be KeyIndex::hashOf(key). Different keys may share a hash, so the stored key is
// compared as well.
uint32_t SaveFile::slotOf(std::string_view key, size_t hash) const {
    const uint32_t at = index_.find(hash, [&](uint32_t slot) { return entries_[slot].first == key; });
    return at == KeyIndex::npos ? kNoSlot : at;
}

void SaveFile::reserve(size_t entries) {
    // Slots are 32-bit numbers and kNoSlot means none, so a request for that many is ignored.
    if (entries >= kNoSlot) return;
    entries_.reserve(entries);
    hashes_.reserve(entries);
    patched_.reserve(entries);
    index_.reserve(entries, [this](size_t slot) { return hashes_[slot]; });
}

std::pair<uint32_t, bool> SaveFile::fileKey(std::string_view key, size_t hash) {
    // For a new key this files the slot equal to the current number of entries. append() must
    // follow before any other look-up, because the comparison reads entries_ at that slot.
    return index_.findOrAdd(
        hash, [&](uint32_t slot) { return entries_[slot].first == key; }, [this](size_t slot) { return hashes_[slot]; });
}

void SaveFile::append(std::string key, size_t hash, SaveValue value) {
    // The three lists stay equally long. The new entry needs no patch flag, as it lies beyond
    // serialised_ and will be written out in full.
    entries_.emplace_back(std::move(key), std::move(value));
    hashes_.push_back(hash);
    patched_.push_back(0);
}

const SaveValue* SaveFile::find(std::string_view key) const {
    const uint32_t slot = slotOf(key, KeyIndex::hashOf(key));
    // The pointer leads into entries_, so it holds only until the store is next changed: a new
    // entry may move the list, and a removal may put another entry there.
    return slot == kNoSlot ? nullptr : &entries_[slot].second;
}

void SaveFile::set(std::string_view key, size_t hash, SaveValue value) {
    uint32_t slot;
    // With the slot numbers used up, existing keys can still change their value but new ones are
    // dropped silently.
    if (entries_.size() + 1 >= kNoSlot) {
        slot = slotOf(key, hash);
        if (slot == kNoSlot) return;  // beyond what the format can count
    } else {
        const auto [at, added] = fileKey(key, hash);
        if (added) {
            append(std::string(key), hash, std::move(value));
            return;
        }
        slot = at;
    }
    SaveValue& held = entries_[slot].second;
    if (slot < serialised_) {
        // A value of another size would shift all the bytes after it, so serialisation restarts at
        // this slot: with 10 entries serialised, a longer text in slot 3 leaves slots 0 to 2
        // valid. At equal size the slot is queued once, however often it is set before the next
        // image.
        if (valueSize(held) != valueSize(value)) {
            serialised_ = slot;  // this entry and those after it are serialised again
        } else if (!patched_[slot]) {
            patched_[slot] = 1;
            patches_.push_back(slot);
        }
    }
    held = std::move(value);
}

void SaveFile::remove(std::string_view key) {
    const size_t hash = KeyIndex::hashOf(key);
    const uint32_t slot = slotOf(key, hash);
    if (slot == kNoSlot) return;
    // The last entry takes the removed one's place.
    index_.erase(hash, slot, [this](size_t at) { return hashes_[at]; });
    const uint32_t last = static_cast<uint32_t>(entries_.size() - 1);
    if (slot != last) {
        entries_[slot] = std::move(entries_[last]);
        hashes_[slot] = hashes_[last];
    }
    patched_[slot] = 0;  // serialised afresh at the next image
    entries_.pop_back();
    hashes_.pop_back();
    patched_.pop_back();
    // The slot now holds another entry or none, so the serialised bytes are valid only up to it.
    // Removing slot 2 of 10 leaves slots 0 and 1.
    serialised_ = std::min<size_t>(serialised_, slot);
}

SaveFile::Image::Image(Image&& other) noexcept
    : key_(std::move(other.key_)), bytes_(std::move(other.bytes_)), error_(std::move(other.error_)) {}

SaveFile::Image& SaveFile::Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        // The vector would give its old memory back without wiping it, so that happens before the
        // new bytes are moved in.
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

SaveFile::Plain::Plain(const Plain& other) : bytes(other.bytes) {}

SaveFile::Plain& SaveFile::Plain::operator=(const Plain& other) {
    if (this != &other) {
        clear();
        bytes = other.bytes;
    }
    return *this;
}

SaveFile::Plain& SaveFile::Plain::operator=(Plain&& other) noexcept {
    if (this != &other) {
        clear();
        bytes = std::move(other.bytes);
    }
    return *this;
}

SaveFile::Plain::~Plain() { clear(); }

void SaveFile::Plain::clear() {
    // Wipes the whole capacity, not just the size: after resize() to a smaller size, older entries
    // still stand beyond the end. The swap then really frees the memory, which the vector's own
    // clear() would keep.
    OPENSSL_cleanse(bytes.data(), bytes.capacity());
    Bytes().swap(bytes);
}

void SaveFile::Plain::resize(size_t size) {
    // Growing the vector directly would free the old memory unwiped, so the bytes are copied to a
    // new one first. Half as much again is reserved to keep this rare: from a capacity of 100, a
    // size of 120 reserves 150 and a size of 400 reserves 400.
    if (size > bytes.capacity()) {
        Bytes grown;
        grown.reserve(std::max(size, bytes.capacity() + bytes.capacity() / 2));
        grown.assign(bytes.begin(), bytes.end());
        clear();
        bytes = std::move(grown);
    }
    bytes.resize(size);
}

// Works in two steps: patches overwrite values in place, then everything from serialised_ on is
// written anew. It changes the mutable members although it is const, so even two calls of image()
// on one store must not overlap.
bool SaveFile::serialiseChanges() const {
    const size_t count = entries_.size();
    serialised_ = std::min(serialised_, count);
    for (const uint32_t slot : patches_) {
        // The flag is cleared also for patches skipped below; left set, it would keep set() from
        // queueing that slot again. A removal may have left slots beyond the end in the list.
        if (slot < count) patched_[slot] = 0;
        // Slots from serialised_ on are written in full further down, and their old offsets may no
        // longer fit.
        if (slot >= serialised_) continue;
        const auto& [key, value] = entries_[slot];
        putValue(plain_.bytes.data() + offsets_[slot] + 4 + key.size(), value);
    }
    patches_.clear();
    // Finds where the valid bytes end. An int under "a" takes 10 bytes and a text "xyz" under "bc"
    // 14, so their offsets are 4 and 14 and the total is 28. If only the second changed, writing
    // starts at 14; if a third was added, at 28.
    size_t size = serialised_ < offsets_.size() ? offsets_[serialised_]
                  : serialised_ == 0             ? 4  // the count
                                                 : plain_.bytes.size();
    const size_t start = size;
    // The sizes are added up first, so that plain_ grows at most once and every length is known to
    // fit its 32-bit field before anything is written.
    for (size_t slot = serialised_; slot < count; ++slot) {
        const auto& [key, value] = entries_[slot];
        const auto* text = std::get_if<std::string>(&value);
        if (key.size() > UINT32_MAX || (text && text->size() > UINT32_MAX)) {
            serialised_ = 0;  // serialised whole at the next image
            offsets_.clear();
            return false;
        }
        size += 4 + key.size() + valueSize(value);
    }
    offsets_.resize(count);
    plain_.resize(size);
    // Taken after the resize, which may have moved the bytes.
    unsigned char* p = plain_.bytes.data() + start;
    for (size_t slot = serialised_; slot < count; ++slot) {
        const auto& [key, value] = entries_[slot];
        offsets_[slot] = static_cast<size_t>(p - plain_.bytes.data());
        p = putU32At(p, static_cast<uint32_t>(key.size()));
        std::memcpy(p, key.data(), key.size());
        p = putValue(p + key.size(), value);
    }
    // Rewritten each time: additions and removals change the count even when the entries before
    // them stay valid.
    putU32At(plain_.bytes.data(), static_cast<uint32_t>(count));
    serialised_ = count;
    return true;
}

// The image gets its own copy of the bytes and shares the key, so the store may change while the
// image is being written. Failures are kept in the image, and write() reports them.
SaveFile::Image SaveFile::image() const {
    Image image;
    image.key_ = key_;
    if (!key_)
        image.error_ = "the save file has no key";
    else if (!serialiseChanges() || plain_.bytes.size() > INT_MAX - kHeaderSize - kTagSize)
        image.error_ = "too large";
    else
        image.bytes_ = plain_.bytes;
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
        // Copied under the lock and called outside it, so a hook may itself call setWriteHook
        // without a deadlock. One copy serves both steps even if the hook is replaced in between.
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
    // A nonce must not be used twice with one GCM key, and the key stays the same from write to
    // write, so each write draws a new one.
    if (RAND_bytes(nonce, kNonceSize) != 1) {
        error = "cannot write " + path.string() + ": no random nonce";
        return false;
    }
    out.insert(out.end(), nonce, nonce + kNonceSize);
    // Sized before the encryption because the calls write the sealed entries and the tag straight
    // into out.
    out.resize(kHeaderSize + plain.size() + kTagSize);
    CipherCtx c;
    int len = 0, tail = 0;
    // Mirrors the calls in open(): the header is authenticated but stays readable, and the tag can
    // be fetched only after the final call. GCM adds no padding, so the tag stands right after as
    // many bytes as went in.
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
    // A temporary file left by an interrupted write is truncated and used again. Only the owner
    // may read the new file.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = systemError("cannot create", temporary, errno);
        return false;
    }
    auto failTemp = [&](const std::string& what, int err) {
        // The message is built before the temporary file is removed, from an error number saved by
        // the caller.
        error = systemError(what, temporary, err);
        ::unlink(temporary.c_str());
        return false;
    };
    // The contents must be on disk before the rename; otherwise a power cut could leave the new
    // name on an incomplete file.
    if (!writeAll(fd, out) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return failTemp("cannot write", err);
    }
    // Closing can still report a failed write, so it is checked before the old file is replaced.
    if (::close(fd) != 0) return failTemp("cannot write", errno);
    if (h && !h(WriteStep::renaming)) return failTemp("cannot rename", EIO);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return failTemp("cannot rename", errno);

    // The rename itself reaches the disk with the folder.
    std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent path; its folder is the current one.
    if (folder.empty()) folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By now path already names the new file. A failure from here on says that the rename may not
    // yet have reached the disk.
    if (dir < 0) {
        error = systemError("cannot sync", folder, errno);
        return false;
    }
    int rc = ::fsync(dir), err = errno;
    ::close(dir);
    // Some file systems cannot sync a folder and answer EINVAL, which is not taken as a failure.
    if (rc != 0 && err != EINVAL) {
        error = systemError("cannot sync", folder, err);
        return false;
    }
    return true;
}

// Kept within what open() accepts, so that files written with these rounds can be read again: 0
// becomes 1, and 20000000 becomes 10000000.
void SaveFile::setNewKeyRounds(uint32_t rounds) { gNewRounds = std::clamp<uint32_t>(rounds, 1, kMaxRounds); }

void SaveFile::setWriteHook(WriteHook h) {
    std::lock_guard lock(hook().mutex);
    hook().hook = std::move(h);
}

}  // namespace platform
