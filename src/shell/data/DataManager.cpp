// Local save: the in-memory save file behind a lock, its background writer and the preference copy.
#include "shell/data/DataManager.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/config/SettingInfo.h"
#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "platform/DataDir.h"
#include "platform/KeyIndex.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "platform/SaveFile.h"

namespace game {
namespace {

struct State {
    std::mutex mutex;
    std::condition_variable idle;  // signalled when the writer has written all it was given
    bool initialzied = false;
    DataManager::FileSetting file_setting;
    platform::SaveFile file;
    std::optional<platform::SaveFile::Image> snapshot;  // the copy handed to the writer
    std::condition_variable work;                       // signalled when a snapshot is handed over
    std::thread save_thread;  // the one writer, started by the first save and kept until a reset
    std::thread::id writer;
    std::thread::id ending;  // a writer a reset asked to end
    bool running = false;  // a snapshot is handed over or being written
    bool pending = false;  // a Save came while the writer ran
    // The open started by openInBackground: until it ends, file belongs to the opener thread.
    std::thread opener;
    bool opening = false;
    std::condition_variable opened;         // signalled when the opener has put the file in place
    bool saveWhenOpen = false;              // a Save came while opening
    std::vector<std::string> openerLines;  // its errors, logged by the next caller off the lock
};

State& S() {
    static State* s = new State;  // never destroyed: the writer thread may live until the process ends
    return *s;
}

const bool kDataManagerReset = platform::onReset([] { DataManager::reset(); });
// The progress snapshot's stamp (core) is written through this.
const bool kDataManagerSaveValue = ZUtil::saveValue.provide(&DataManager::SetString);

// Set on a thread while a save logs its own error lines, or while an error line saves.
thread_local bool savesOwnLine = false;

DataManager::FileSetting currentSetting() {
    DataManager::FileSetting setting;
    setting.location = platform::DataDir::get();
    setting.password = SettingInfo::savePassword;
    return setting;
}

// Opens the file at setting's path into file; a file that cannot be opened is moved aside. Returns
// the line to log then, or nothing. Touches no shared state: runs on the opener thread too.
std::optional<std::string> openFile(const DataManager::FileSetting& setting, platform::SaveFile& file) {
    auto path = setting.path();
    if (file.open(path, setting.password)) return std::nullopt;
    // Kept for inspection; the values come back from the preference store as they are read.
    auto aside = path;
    aside += ".bad";
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    std::string line = "DataManager: the save file cannot be opened (" + file.error() + "); ";
    line += ec ? "it could not be moved aside: " + ec.message() : "moved aside to " + aside.string();
    return line;
}

// Waits until an open in the background has ended and joins its thread.
void joinOpenerLocked(State& s, std::unique_lock<std::mutex>& lock) {
    s.opened.wait(lock, [&] { return !s.opening; });
    if (s.opener.joinable()) s.opener.join();  // it has nothing left to do but return
}

// Opens the save file unless open. Called with the mutex held; adds the lines to log once it is
// released.
void openLocked(State& s, std::unique_lock<std::mutex>& lock, std::vector<std::string>& lines) {
    joinOpenerLocked(s, lock);
    if (!s.openerLines.empty()) {
        lines.insert(lines.end(), s.openerLines.begin(), s.openerLines.end());
        s.openerLines.clear();
    }
    if (s.initialzied) return;
    s.initialzied = true;
    s.file_setting = currentSetting();
    if (auto line = openFile(s.file_setting, s.file)) lines.push_back(std::move(*line));
}

// Hands a copy of the entries to the writer, started on first use; while it runs the request is
// remembered instead (dropped when it comes from the writer itself). Called with the mutex held;
// returns why the writer could not be started. writerBody is what the writer thread runs.
std::optional<std::string> handOverLocked(State& s, void (*writerBody)()) {
    if (s.running) {
        // The writer's own errors must not make it write again.
        if (std::this_thread::get_id() != s.writer) s.pending = true;
        return std::nullopt;
    }
    std::optional<std::string> error;
    s.snapshot = s.file.image();
    if (!s.save_thread.joinable()) {
        try {
            s.save_thread = std::thread(writerBody);
            s.writer = s.save_thread.get_id();
        } catch (const std::system_error& e) {
            s.snapshot.reset();
            error = e.what();
        }
    }
    if (s.snapshot) {
        s.running = true;
        s.work.notify_all();  // a writer being ended by a reset may wait beside the new one
    }
    return error;
}

template <class F>
auto withFile(F&& f) {
    auto& s = S();
    std::vector<std::string> lines;
    auto result = [&] {
        std::unique_lock lock(s.mutex);
        openLocked(s, lock, lines);
        return f(s.file);
    }();
    for (auto& line : lines) Log::e(line);
    return result;
}

template <class T>
const char* typeName() {
    if constexpr (std::is_same_v<T, int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else
        return "string";
}

template <class T>
bool load(const std::string& key, const T& default_value, T& value) {
    std::optional<std::string> error;
    bool found = withFile([&](platform::SaveFile& file) {
        const platform::SaveValue* stored = file.find(key);
        const T* typed = stored ? std::get_if<T>(stored) : nullptr;
        if (typed) {
            value = *typed;
            return true;
        }
        if (stored)
            error = std::string("stored as ") + platform::saveValueTypeName(*stored) + ", read as " +
                    typeName<T>();
        value = default_value;
        return false;
    });
    if (error) Log::e(key + "\n" + *error);
    return found;
}

template <class T>
void store(const std::string& key, T value) {
    withFile([&](platform::SaveFile& file) {
        file.set(key, std::move(value));
        return true;
    });
}

std::string floatToText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::optional<float> textToFloat(const std::string& text) {
    float v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

void DataManager::initDataManager() {
    withFile([](platform::SaveFile&) { return true; });
}

void DataManager::openInBackground() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.initialzied || s.opening) return;
    s.initialzied = true;
    s.file_setting = currentSetting();
    s.opening = true;
    try {
        s.opener = std::thread([setting = s.file_setting] {
            auto& st = S();
            platform::SaveFile file;
            auto line = openFile(setting, file);
            std::lock_guard done(st.mutex);
            st.file = std::move(file);
            if (line) st.openerLines.push_back(std::move(*line));
            if (st.saveWhenOpen) {
                st.saveWhenOpen = false;
                if (auto error = handOverLocked(st, &DataManager::SaveMain))
                    st.openerLines.push_back("DataManager: cannot start the save writer\n" + *error);
            }
            st.opening = false;
            st.opened.notify_all();
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first use opens the file itself.
        s.opening = false;
        s.initialzied = false;
    }
}

bool DataManager::initialzied() {
    auto& s = S();
    std::unique_lock lock(s.mutex);
    joinOpenerLocked(s, lock);
    return s.initialzied;
}

DataManager::FileSetting DataManager::file_setting() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.file_setting;
}

bool DataManager::FileLoad(const std::string& key, int default_value, int& value) {
    return load<int32_t>(key, default_value, value);
}
bool DataManager::FileLoad(const std::string& key, float default_value, float& value) {
    return load<float>(key, default_value, value);
}
bool DataManager::FileLoad(const std::string& key, const std::string& default_value, std::string& value) {
    return load<std::string>(key, default_value, value);
}

void DataManager::FileSave(const std::string& key, int value) {
    store<int32_t>(key, value);
}
void DataManager::FileSave(const std::string& key, float value) {
    store<float>(key, value);
}
void DataManager::FileSave(const std::string& key, const std::string& value) {
    store<std::string>(key, value);
}

void DataManager::SetInt(const std::string& key, int value) {
    FileSave(key, value);
    platform::Prefs::SetInt(key, value);
}

void DataManager::SetFloat(const std::string& key, float value) {
    FileSave(key, value);
    platform::Prefs::SetString(key, floatToText(value));
}

void DataManager::SetString(const std::string& key, const std::string& value) {
    FileSave(key, value);
    platform::Prefs::SetString(key, value);
}

int DataManager::GetInt(const std::string& key, int default_value) {
    int value;
    if (FileLoad(key, default_value, value)) return value;
    value = platform::Prefs::GetInt(key, default_value);
    FileSave(key, value);
    return value;
}

float DataManager::GetFloat(const std::string& key, float default_value) {
    float value;
    if (FileLoad(key, default_value, value)) return value;
    if (platform::Prefs::HasKey(key))
        value = textToFloat(platform::Prefs::GetString(key)).value_or(default_value);
    FileSave(key, value);
    return value;
}

std::string DataManager::GetString(const std::string& key, const std::string& default_value) {
    std::string value;
    if (FileLoad(key, default_value, value)) return value;
    value = platform::Prefs::GetString(key, default_value);
    FileSave(key, value);
    return value;
}

void DataManager::Delete(const std::string& key) {
    withFile([&](platform::SaveFile& file) {
        file.remove(key);
        return true;
    });
    platform::Prefs::DeleteKey(key);
}

void DataManager::reserve(size_t count) {
    // Keys written after the reserved ones (a login's later steps write the miners' levels) find room
    // too: the first key past an exact reserve would move every entry of both copies.
    constexpr size_t kLaterKeys = 1024;
    count += kLaterKeys;
    withFile([&](platform::SaveFile& file) {
        file.reserve(file.entries().size() + count);
        return true;
    });
    platform::Prefs::reserve(count);
}

void DataManager::SetAll(std::span<const Write> writes) {
    constexpr size_t kChunk = 8;
    for (size_t from = 0; from < writes.size(); from += kChunk) {
        const size_t n = std::min(kChunk, writes.size() - from);
        platform::Prefs::Write chunk[kChunk];
        for (size_t i = 0; i < n; ++i) {
            const Write& w = writes[from + i];
            chunk[i] = {w.key, platform::KeyIndex::hashOf(w.key), w.number, w.isText, w.text};
        }
        // The preference store's misses overlap the save file's writes.
        platform::Prefs::prefetch({chunk, n});
        withFile([&](platform::SaveFile& file) {
            for (size_t i = 0; i < n; ++i) file.prefetchHash(chunk[i].hash);
            for (size_t i = 0; i < n; ++i) {
                const auto& w = chunk[i];
                if (w.isText)
                    file.set(w.key, w.hash, std::string(w.text));
                else
                    file.set(w.key, w.hash, int32_t{w.number});
            }
            return true;
        });
        platform::Prefs::SetAll({chunk, n});
    }
}

void DataManager::Save() {
    auto& s = S();
    std::vector<std::string> lines;
    {
        std::unique_lock lock(s.mutex);
        if (s.opening) {
            // Carried out by the opener once the file is in place; the caller does not wait for the key.
            if (std::this_thread::get_id() != s.writer) s.saveWhenOpen = true;
        } else {
            openLocked(s, lock, lines);
            if (auto error = handOverLocked(s, &DataManager::SaveMain))
                lines.push_back("DataManager: cannot start the save writer\n" + *error);
        }
    }
    // Logged without the lock, and marked as the save's own: an error line on the log stream saves, and
    // these would start the save (or the failing writer) over again.
    const bool outer = !savesOwnLine;
    savesOwnLine = true;
    for (auto& line : lines) Log::e(line);
    if (outer) savesOwnLine = false;
}

void DataManager::SaveMain() {
    auto& s = S();
    for (;;) {
        std::optional<platform::SaveFile::Image> copy;
        std::filesystem::path path;
        std::string error;
        {
            std::unique_lock lock(s.mutex);
            const auto self = std::this_thread::get_id();
            s.work.wait(lock, [&] { return s.snapshot.has_value() || s.ending == self; });
            if (!s.snapshot) return;  // ended by a reset; work handed over meanwhile is still written
            copy = std::move(s.snapshot);
            s.snapshot.reset();
            path = s.file_setting.path();
        }
        for (;;) {
            if (copy && !platform::SaveFile::write(*copy, path, error))
                Log::e("DataManager: cannot write the save file\n" + error);
            // The preference store is flushed here too, so the main thread never waits for the disk.
            platform::Prefs::Save();
            std::lock_guard lock(s.mutex);
            if (!s.pending) {
                s.running = false;
                s.idle.notify_all();
                break;
            }
            s.pending = false;
            copy = s.file.image();
            path = s.file_setting.path();
        }
    }
}

void DataManager::HandleUncaughtException(const std::string&, const std::string&, platform::LogKind type) {
    if (type != platform::LogKind::Error || savesOwnLine) return;
    savesOwnLine = true;
    Save();
    savesOwnLine = false;
}

void DataManager::waitForSave() {
    auto& s = S();
    std::unique_lock lock(s.mutex);
    if (std::this_thread::get_id() == s.writer) return;
    // The opener may still hand a save over, and a file it cannot open is moved aside.
    joinOpenerLocked(s, lock);
    s.idle.wait(lock, [&] { return !s.running; });
}

void DataManager::saveAtExit() {
    Save();
    waitForSave();
    platform::Prefs::close();
    waitForSave();  // an error line of the close saves once more
}

void DataManager::DeleteFile() {
    initDataManager();
    waitForSave();
    std::error_code ec;
    std::filesystem::remove(file_setting().path(), ec);
    if (ec) Log::e("DataManager: cannot delete the save file\n" + ec.message());
}

void DataManager::reset() {
    auto& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.pending = false;
        s.saveWhenOpen = false;
    }
    waitForSave();
    // The writer ends too, as a new process has none: a child forked later would otherwise inherit a
    // handle to a thread it does not have, and wait for it forever.
    std::thread writer;
    {
        std::lock_guard lock(s.mutex);
        if (std::this_thread::get_id() != s.writer && s.save_thread.joinable()) {
            s.ending = s.writer;  // still the writer until it has ended: its own error lines save nothing
            writer = std::move(s.save_thread);
            s.work.notify_all();
        }
    }
    if (writer.joinable()) writer.join();
    std::lock_guard lock(s.mutex);
    if (s.writer == s.ending) s.writer = {};
    s.ending = {};
    s.file = {};  // a snapshot handed over meanwhile stays: its writer is running and waits for it
    s.initialzied = false;
    s.file_setting = {};
    s.openerLines.clear();
}

}  // namespace game
