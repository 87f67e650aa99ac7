// The local save: small persistent values by key, kept in the encrypted save file and in the
// preference store.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/LogSink.h"

namespace game {

// Every value is written to both copies; reads prefer the save file and fall back to the preference
// store. The save file reaches the disk only at Save, written by one background writer. Save and
// HandleUncaughtException may be called from any thread, everything else from the main thread.
class DataManager {
public:
    // The save file: its name in the data folder, and the password it is sealed under.
    struct FileSetting {
        std::string fileName = "0.es3";
        std::filesystem::path location;
        std::string password;
        std::filesystem::path path() const { return location / fileName; }
    };

    // Into the in-memory save file and the preference store. Floats go to the preference store as
    // their shortest text under the same key.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    // The save file's value, else the preference store's (or default_value), which is then kept in
    // the save file.
    static int GetInt(const std::string& key, int default_value);
    static float GetFloat(const std::string& key, float default_value);
    static std::string GetString(const std::string& key, const std::string& default_value);

    static void Delete(const std::string& key);

    // One write of SetAll: an integer, or a text when isText.
    struct Write {
        std::string_view key;
        int number = 0;
        bool isText = false;
        std::string_view text;
    };
    // The writes in their order, as SetInt and SetString one after another would make them, with each
    // copy's lock taken once (per eight writes) and the look-ups of the keys started before the first.
    static void SetAll(std::span<const Write> writes);

    // Room in both copies for count more keys than they hold (and a thousand more), so that adding
    // them grows neither.
    static void reserve(size_t count);

    // Starts the background writer on a copy of the entries and flushes the preference store. While
    // a writer runs, the request is remembered and carried out, flush included, when it ends; a
    // request from the writer itself is dropped.
    static void Save();

    // Opens the save file into memory; a file that cannot be opened is moved aside (name + ".bad")
    // and the store starts empty. Called by every other operation on first use.
    static void initDataManager();
    // The same open on a thread of its own, as deriving the file's key takes tens of milliseconds:
    // every later operation waits for it to end, except Save, which is then carried out when the
    // file is in place. Does nothing once the file is open or opening.
    static void openInBackground();
    // Deletes the save file on disk, once a write in progress has ended.
    static void DeleteFile();

    // True with value set when the save file holds the key with this type; otherwise value is
    // default_value (a value of another type is logged as an error).
    static bool FileLoad(const std::string& key, int default_value, int& value);
    static bool FileLoad(const std::string& key, float default_value, float& value);
    static bool FileLoad(const std::string& key, const std::string& default_value, std::string& value);
    static void FileSave(const std::string& key, int value);
    static void FileSave(const std::string& key, float value);
    static void FileSave(const std::string& key, const std::string& value);

    // Listener of the platform log stream, on whatever thread logs: an error saves.
    static void HandleUncaughtException(const std::string& logString, const std::string& stackTrace,
                                        platform::LogKind type);

    static bool initialzied();
    static FileSetting file_setting();

    // Blocks until an open in the background, the writer, and any save remembered meanwhile have
    // finished (shutdown); after it nothing of the save writes into the data folder until the next
    // request.
    static void waitForSave();
    // The end of the process: saves, waits for the writer and closes the preference store, so that a
    // save asked for at the very end (an exit-time error line's) reaches the disk.
    static void saveAtExit();
    // Waits for an open in the background and the write in progress (a remembered save is dropped),
    // ends the writer thread and forgets the in-memory file; the next use opens it again.
    static void reset();

private:
    // The body of the background writer: waits for a snapshot, writes it, and waits again.
    static void SaveMain();
};

}  // namespace game
