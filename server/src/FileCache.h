// Data files as the server last read them, with what was made of their bytes, kept while the bytes stay
// the same.
#pragma once

#include <map>
#include <memory>
#include <mutex>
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

// Reads files on every call and compares their bytes with the content kept for the path: the same bytes
// give the kept content, other bytes a new one. Nothing is trusted but the bytes (no time stamps), so a
// file written between two calls is always seen. Safe to call from several threads.
class FileCache {
public:
    // The file's content now; none when it cannot be read (which also forgets what was kept for it).
    std::shared_ptr<const FileContent> read(const std::string& path);
    // Drops what is kept for the paths that start with prefix.
    void forget(const std::string& prefix);

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const FileContent>> files_;
};

// The data files of every server of the process, so that handlers reading the same file share its
// content and its parse.
FileCache& dataFiles();

}  // namespace server
