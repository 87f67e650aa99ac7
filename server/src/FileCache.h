// Data files as the server last read them, with what was made of their bytes, kept while the bytes stay
// the same.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace server {

// One content of a data file. What is made of the bytes is made on first use, once, and shared by
// every reader of the same content.
class FileContent {
public:
    explicit FileContent(std::string bytes) : bytes_(std::move(bytes)) {}
    FileContent(const FileContent&) = delete;
    FileContent& operator=(const FileContent&) = delete;

    const std::string& bytes() const { return bytes_; }
    // modelChecksum of the bytes.
    long long checksum() const;
    // Whether the bytes are one JSON value (what a parse without exceptions does not discard).
    bool isJson() const;
    // Tells isJson() that the bytes are JSON, as a reader stricter than the parse found them.
    void knownJson() const;
    // The bytes parsed; a discarded value when they are not JSON.
    const nlohmann::json& json() const;

private:
    const std::string bytes_;
    mutable std::once_flag checksumOnce_, validOnce_, jsonOnce_;
    mutable long long checksum_ = 0;
    mutable bool valid_ = false;
    mutable nlohmann::json json_;
};

// Gives the bytes a file holds now, kept by path. A content is handed out without reading the file again
// only while the kernel reported no change at the path since its bytes were read (inotify: a write, truncation
// or attribute change of the file, an entry made, removed or renamed in any folder on the way); any other read
// opens the file and compares its bytes with what is kept: the same bytes give the kept content, other bytes
// a new one. No time stamps are trusted, so a file written between two calls is always seen. (Writes through a
// shared mapping give no report; data files are not written so.) Safe to call from several threads.
class FileCache {
public:
    FileCache();
    ~FileCache();
    FileCache(const FileCache&) = delete;
    FileCache& operator=(const FileCache&) = delete;

    // The file's content now; none when it cannot be read (which also forgets what was kept for it).
    std::shared_ptr<const FileContent> read(const std::string& path);
    // Drops what is kept for the paths that start with prefix.
    void forget(const std::string& prefix);

private:
    struct Kept {
        std::shared_ptr<const FileContent> content;
        bool watched = false;     // the watches of the path are in place
        bool unchanged = false;   // no change reported since content was read, with the watches in place
        unsigned long long changes = 0;  // changes reported at the path
    };
    // Reads the reports waiting and marks the paths they touch as changed. Under mutex_.
    void takeReports();
    void changed(const std::string& path);
    // Watches the file and every folder on its way; false when the path cannot be watched. Under mutex_.
    bool watch(const std::string& path);

    std::mutex mutex_;
    std::map<std::string, Kept> files_;
    int notify_ = -1;  // the inotify descriptor; -1 compares at every read
    // Of each watch: the paths it stands for, by the name of their next step below a folder ("" for the file
    // itself).
    std::map<int, std::map<std::string, std::set<std::string>>> watched_;
};

// The data files of every server of the process, so that handlers reading the same file share its
// content and its parse.
FileCache& dataFiles();

}  // namespace server
