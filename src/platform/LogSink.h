// The platform's log stream: every line goes to standard error, written with its control characters
// escaped; listeners may watch it, as it was logged, from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogKind { Message, Warning, Error };

// Writes one line. Safe from any thread; listeners run on the calling thread and get the line as given.
// The copy written to standard error escapes every control character (tab, line breaks, DEL and the C1
// controls included: `escapeControlChars`), so that it stays one line and carries no terminal control.
void writeLog(LogKind kind, std::string_view line);
// The same for a line whose parts are joined by tabs: the tabs at separators (ascending offsets into
// line) are written as they are.
void writeLog(LogKind kind, std::string_view line, const std::vector<size_t>& separators);

using LogListener = std::function<void(LogKind, const std::string&)>;
int addLogListener(LogListener listener);
void removeLogListener(int id);

// Turns the copy to standard error on or off (tests keep their output short).
void setLogEcho(bool on);

// Records every line written while it lives (for tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;  // any line holding text
    void clear();

private:
    int id_;
    struct Store;
    Store* store_;
};

}  // namespace platform
