// Log stream with listeners and an optional copy to standard error.
#include "platform/LogSink.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

#include "platform/Reset.h"
#include "platform/TextEscape.h"

namespace platform {
namespace {
// Sends each log line first to standard error, if the echo is on, and then to the registered
// listeners, all from one shared sink. The mutex guards the listener map and its ids, while the
// echo flag is atomic and read without it. LogCapture is itself such a listener, collecting lines
// under a lock of its own.
struct Sink {
    std::mutex mutex;
    std::map<int, LogListener> listeners;
    int nextId = 1;
    std::atomic<bool> echo{true};
};
Sink& sink() {
    static Sink s;
    return s;
}

}  // namespace

void writeLog(LogKind kind, std::string_view line) { writeLog(kind, line, {}); }

void writeLog(LogKind kind, std::string_view line, const std::vector<size_t>& separators) {
    auto& s = sink();
    if (s.echo.load()) {
        std::string out;
        out.reserve(line.size() + 1);
        size_t from = 0;
        for (size_t at : separators) {
            // An offset that is out of order, past the end or not on a tab is skipped, so its text
            // is escaped with the next part. With "a\tb\tc" and separators {1}, the tab at 1 stays
            // and the one at 3 is escaped.
            if (at < from || at >= line.size() || line[at] != '\t') continue;
            appendEscapedControlChars(out, line.substr(from, at - from));
            out.push_back('\t');
            from = at + 1;
        }
        appendEscapedControlChars(out, line.substr(from));
        out.push_back('\n');
        std::fwrite(out.data(), 1, out.size(), stderr);
    }
    // Listeners are called from a copy, after the mutex is released, so one may log, add or remove
    // listeners without deadlock.
    std::vector<LogListener> copy;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [id, l] : s.listeners) copy.push_back(l);
    }
    std::string text(line);
    for (auto& l : copy) l(kind, text);
}

int addLogListener(LogListener listener) {
    auto& s = sink();
    std::lock_guard lock(s.mutex);
    // Ids are not reused, so removing an id twice does no harm.
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void removeLogListener(int id) {
    auto& s = sink();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void setLogEcho(bool on) { sink().echo = on; }

struct LogCapture::Store {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : store_(new Store) {
    Store* st = store_;
    id_ = addLogListener([st](LogKind, const std::string& line) {
        std::lock_guard lock(st->mutex);
        st->lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    removeLogListener(id_);
    delete store_;
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(store_->mutex);
    return store_->lines;
}

// An empty text matches as soon as one line is held.
bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(store_->mutex);
    for (auto& l : store_->lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(store_->mutex);
    store_->lines.clear();
}

}  // namespace platform
