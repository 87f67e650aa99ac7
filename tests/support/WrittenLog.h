// What the log writes to standard error while it lives: the error stream is sent to a temporary file and the
// log's copy to it turned on, both put back at the end.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/LogSink.h"

namespace testing_support {

class WrittenLog {
  public:
    WrittenLog() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = ::dup(STDERR_FILENO);
        if (file_ && saved_ >= 0) ::dup2(::fileno(file_), STDERR_FILENO);
        platform::setLogEcho(true);
    }
    ~WrittenLog() {
        // As the test entry leaves it: silent unless GAME_TEST_LOG is set.
        platform::setLogEcho(std::getenv("GAME_TEST_LOG") != nullptr);
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
        if (file_) std::fclose(file_);
    }
    WrittenLog(const WrittenLog&) = delete;
    WrittenLog& operator=(const WrittenLog&) = delete;

    bool ok() const { return file_ && saved_ >= 0; }
    // Every byte written so far.
    std::string bytes() const {
        std::string out;
        if (!file_) return out;
        std::fflush(stderr);
        char buf[4096];
        // pread leaves the offset that the error stream shares with the file alone.
        for (ssize_t n; (n = ::pread(::fileno(file_), buf, sizeof buf, static_cast<off_t>(out.size()))) > 0;)
            out.append(buf, static_cast<size_t>(n));
        return out;
    }

  private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

}  // namespace testing_support
