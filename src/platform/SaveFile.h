// The encrypted save file: typed values by key, loaded into memory whole and written back whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/KeyIndex.h"

namespace platform {

using SaveValue = std::variant<int32_t, float, std::string>;

// "int", "float" or "string".
const char* saveValueTypeName(const SaveValue& value);

// On disk: a header (magic, version, key-derivation rounds, salt, nonce), then the entries sealed
// with AES-256-GCM under a key derived from the password with PBKDF2-HMAC-SHA256. The header is
// authenticated too. The key is derived once per open and kept by copies and images of the store,
// so they can be written on another thread without deriving it again. Not thread-safe: one thread
// per object.
class SaveFile {
    struct Key;

public:
    // In the order first set (a removal moves the last entry into the gap); the file is read back by key.
    using Entry = std::pair<std::string, SaveValue>;
    using Entries = std::vector<Entry>;

    // Loads the file written under password. A missing file gives an empty store and true. False when
    // the file cannot be opened (unreadable, truncated, tampered with, or written under another
    // password): the store is then empty and ready to be written afresh; error() tells why.
    bool open(const std::filesystem::path& path, const std::string& password);
    // True after an open that could prepare a key (a failed open usually can).
    bool canWrite() const { return key_ != nullptr; }
    // Why the last open or write failed.
    const std::string& error() const { return error_; }

    const SaveValue* find(std::string_view key) const;
    // Starts loading what a look-up of key reads first, for one soon after.
    void prefetch(std::string_view key) const { prefetchHash(KeyIndex::hashOf(key)); }
    // The same with the key's hash (KeyIndex::hashOf) at hand.
    void prefetchHash(size_t hash) const { index_.prefetch(hash); }
    void set(std::string_view key, SaveValue value) { set(key, KeyIndex::hashOf(key), std::move(value)); }
    // The same with the key's hash (KeyIndex::hashOf) at hand.
    void set(std::string_view key, size_t hash, SaveValue value);
    void remove(std::string_view key);
    const Entries& entries() const { return entries_; }
    // Room for this many entries without growing the key index.
    void reserve(size_t entries);

    // The entries serialised at one moment, with the key: what a writer on another thread needs.
    // Its bytes are cleared when it goes. The store keeps the serialised entries between images and
    // serialises again only what changed since the last one.
    class Image {
    public:
        Image() = default;
        Image(Image&& other) noexcept;
        Image& operator=(Image&& other) noexcept;
        ~Image();

    private:
        friend class SaveFile;
        std::shared_ptr<const Key> key_;
        std::vector<unsigned char> bytes_;
        std::string error_;  // why it cannot be written
    };
    Image image() const;

    // Seals the image with a fresh nonce and puts it in place of the file at path: written to a
    // temporary file in the same folder, synced, renamed over path, folder synced. A failure leaves
    // the file at path as it was and sets error.
    static bool write(const Image& image, const std::filesystem::path& path, std::string& error);
    // Both steps at once; error() tells why it failed.
    bool writeAtomically(const std::filesystem::path& path) { return write(image(), path, error_); }

    // For tests: runs at each step of a write on the writing thread; false makes the write fail
    // there (at renaming, as a failed rename would). An empty hook removes it.
    enum class WriteStep {
        sealing,   // the image is about to be sealed
        renaming,  // the temporary file (path + ".tmp") is on disk
    };
    using WriteHook = std::function<bool(WriteStep step)>;
    static void setWriteHook(WriteHook hook);
    // For tests and fuzzing: the key-derivation rounds of files opened afresh (100000 until the reset).
    static void setNewKeyRounds(uint32_t rounds);

private:
    // Serialised entries, cleared before their memory is given back.
    struct Plain {
        std::vector<unsigned char> bytes;
        Plain() = default;
        Plain(const Plain& other);
        Plain(Plain&& other) noexcept = default;
        Plain& operator=(const Plain& other);
        Plain& operator=(Plain&& other) noexcept;
        ~Plain();
        void clear();
        // Grows to size, moving the bytes into new memory and clearing the old when it must.
        void resize(size_t size);
    };
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    uint32_t slotOf(std::string_view key, size_t hash) const;
    // The slot of key, or the next slot filed under hash for it (true): one probe for both.
    std::pair<uint32_t, bool> fileKey(std::string_view key, size_t hash);
    // The entry of a key just filed by fileKey.
    void append(std::string key, size_t hash, SaveValue value);
    void clearEntries();
    // Brings plain_ up to the entries; false when an entry does not fit the format.
    bool serialiseChanges() const;

    std::shared_ptr<const Key> key_;
    Entries entries_;
    std::vector<size_t> hashes_;   // of each entry's key
    KeyIndex index_;               // the entries by key
    std::string error_;
    // What image() serialised: entries [0, serialised_) stand at offsets_ in plain_; of those, the
    // ones flagged in patched_ have a new value of the same size, to be written over the old one.
    mutable Plain plain_;
    mutable std::vector<size_t> offsets_;
    mutable size_t serialised_ = 0;
    mutable std::vector<uint32_t> patches_;
    mutable std::vector<unsigned char> patched_;
};

}  // namespace platform
