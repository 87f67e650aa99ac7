// The preference store: strings and integers by key, kept in a SQLite file in the data folder.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Opened on first use. Reads are served from memory, but for a large text (SetLargeString) once a save
// has written it, which is read from the file; writes reach the disk at Save (or close).
// A type mismatch (GetInt on a string key) answers the default. A file that SQLite finds damaged or not
// a database (at open or at a write) is renamed "prefs.sqlite.bad" and a fresh store takes its place,
// with one error line; the values in memory go to the fresh store. When the file cannot be opened or
// written otherwise, one error line goes to the platform log and the store keeps working in memory.
// Safe from any thread.
class Prefs {
public:
    static void SetString(const std::string& key, std::string value);
    // As SetString, for a large text (a table kept for the next start): once a save has written it, it
    // is no longer held in memory, and a read takes it from the file.
    static void SetLargeString(const std::string& key, std::string value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Room for count more keys than the store holds, so that adding them grows no table.
    static void reserve(size_t count);
    // One write of SetAll: an integer, or a text when isText. hash is KeyIndex::hashOf(key).
    struct Write {
        std::string_view key;
        size_t hash = 0;
        int number = 0;
        bool isText = false;
        std::string_view text;
    };
    // The writes in their order, as SetInt and SetString one after another would make them, under one
    // taking of the lock, the look-ups of all started before the first write.
    static void SetAll(std::span<const Write> writes);
    // Starts loading what the look-ups of these writes' keys read first, for a SetAll of them soon after.
    static void prefetch(std::span<const Write> writes);
    static void DeleteAll();
    // Writes every change since the last save in one transaction; true once they are on disk.
    // Changes that could not be written are kept for the next save.
    static bool Save();
    // Save on a thread of the store's own, soon: the caller does not wait for the disk. Requests made
    // while one runs are carried out by one more save.
    static void saveSoon();
    // Waits for the saves asked by saveSoon, then saves and closes the file and empties the memory; the
    // next use opens the file again.
    static void close();

    // Called with the key after every write or deletion, on the writing thread, in the order of the
    // writes (for tests of what reaches the store first).
    using WriteListener = std::function<void(const std::string& key)>;
    static int addWriteListener(WriteListener listener);
    static void removeWriteListener(int id);
};

}  // namespace platform
