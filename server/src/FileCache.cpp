// Data files kept by their bytes: a content handed out again while no change was reported at its path, else a
// read and a compare; a parse or a hash once per content.
#include "FileCache.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <simdjson.h>

#include "ModelActions.h"

namespace server {

namespace {

constexpr size_t kCompareChunk = 64 * 1024;

// What changes a file's bytes or whether it can be read, and what changes the entries of a folder on its way.
constexpr uint32_t kFileChanges = IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_MASK_ADD;
constexpr uint32_t kFolderChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF |
                                    IN_MOVE_SELF | IN_ONLYDIR | IN_MASK_ADD;

// The folders on a path's way with the name of the next step below each: "/a/b.json" gives ("/", "a") and
// ("/a", "b.json"). None for a path that is not absolute and plain (an empty, "." or ".." step).
std::optional<std::vector<std::pair<std::string, std::string>>> stepsOf(const std::string& path) {
    if (!path.starts_with('/')) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> steps;
    size_t start = 1;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        if (name.empty() || name == "." || name == "..") return std::nullopt;
        steps.emplace_back(start == 1 ? std::string("/") : path.substr(0, start - 1), name);
        start = end + 1;
    }
    return steps;
}

// Closes a descriptor when it goes out of scope.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads up to size bytes into out; fewer at the end of the file or on an error (which ends the file,
// as a stream read does).
size_t readSome(int fd, char* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

// The rest of the file from where fd stands; sizeHint is the size the file is expected to have. The string
// keeps room past its end for simdjson's padding.
std::string readRest(int fd, size_t sizeHint) {
    std::string bytes;
    bytes.reserve(sizeHint + 1 + simdjson::SIMDJSON_PADDING);
    bytes.resize(sizeHint + 1);
    size_t used = 0;
    for (;;) {
        used += readSome(fd, bytes.data() + used, bytes.size() - used);
        if (used < bytes.size()) break;
        bytes.resize(bytes.size() * 2);
    }
    bytes.resize(used);
    return bytes;
}

// Whether the file from where fd stands holds exactly the bytes of kept.
bool holdsSame(int fd, const std::string& kept) {
    char chunk[kCompareChunk];
    size_t at = 0;
    for (;;) {
        const size_t n = readSome(fd, chunk, sizeof chunk);
        if (n == 0) return at == kept.size();
        if (n > kept.size() - at || std::memcmp(chunk, kept.data() + at, n) != 0) return false;
        at += n;
    }
}

// Whether simdjson reads the text, which is the quick way to know that nlohmann's reader reads it too. A
// text with an escape that may stand for a surrogate is not tried: nlohmann checks surrogate pairs more
// strictly. False says nothing: nlohmann reads more (numbers beyond 64 bits, deeper nesting).
bool quickJson(const std::string& text) {
    for (size_t at = text.find("\\u"); at != std::string::npos; at = text.find("\\u", at + 2))
        if (at + 2 < text.size() && (text[at + 2] == 'd' || text[at + 2] == 'D')) return false;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // Read where it stands when the string has room for the padding (see readRest), else from a copy.
    const bool padded = text.capacity() >= text.size() + simdjson::SIMDJSON_PADDING;
    return parser.parse(text.data(), text.size(), !padded).get(root) == simdjson::SUCCESS;
}

}  // namespace

long long FileContent::checksum() const {
    std::call_once(checksumOnce_, [this] { checksum_ = modelChecksum(bytes_); });
    return checksum_;
}

bool FileContent::isJson() const {
    std::call_once(validOnce_, [this] { valid_ = quickJson(bytes_) || nlohmann::json::accept(bytes_); });
    return valid_;
}

void FileContent::knownJson() const {
    std::call_once(validOnce_, [this] { valid_ = true; });
}

const nlohmann::json& FileContent::json() const {
    std::call_once(jsonOnce_, [this] { json_ = nlohmann::json::parse(bytes_, nullptr, false); });
    return json_;
}

FileCache::FileCache() : notify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FileCache::~FileCache() {
    if (notify_ >= 0) ::close(notify_);
}

bool FileCache::watch(const std::string& path) {
    if (notify_ < 0) return false;
    const auto steps = stepsOf(path);
    if (!steps) return false;
    // The folders from the root down, then the file: a step replaced after its folder is watched is reported.
    for (const auto& [folder, name] : *steps) {
        const int wd = ::inotify_add_watch(notify_, folder.c_str(), kFolderChanges);
        if (wd < 0) return false;
        watched_[wd][name].insert(path);
    }
    const int wd = ::inotify_add_watch(notify_, path.c_str(), kFileChanges);
    if (wd < 0) return false;
    watched_[wd][""].insert(path);
    return true;
}

void FileCache::changed(const std::string& path) {
    const auto it = files_.find(path);
    if (it == files_.end()) return;
    it->second.unchanged = false;
    it->second.watched = false;  // watched again at the next read: the path may lead to another file now
    ++it->second.changes;
}

void FileCache::takeReports() {
    if (notify_ < 0) return;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(notify_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;
        if (n <= 0) {
            // Nothing can be told: every path is read again.
            for (auto& [path, kept] : files_) changed(path);
            return;
        }
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                for (auto& [path, kept] : files_) changed(path);
                continue;
            }
            const auto it = watched_.find(event->wd);
            if (it == watched_.end()) continue;
            const bool itself = event->len == 0 || (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED));
            if (itself) {
                for (const auto& [name, paths] : it->second)
                    for (const std::string& path : paths) changed(path);
            } else if (const auto named = it->second.find(event->name); named != it->second.end()) {
                for (const std::string& path : named->second) changed(path);
            }
            if (event->mask & IN_IGNORED) watched_.erase(it);
        }
    }
}

std::shared_ptr<const FileContent> FileCache::read(const std::string& path) {
    std::shared_ptr<const FileContent> kept;
    bool watched = false;
    unsigned long long seen = 0;
    {
        std::lock_guard lock(mutex_);
        takeReports();
        Kept& entry = files_[path];
        if (entry.unchanged && entry.content) return entry.content;
        // Watched before the bytes are read, so that a change while they are read is reported.
        if (!entry.watched) entry.watched = watch(path);
        watched = entry.watched;
        seen = entry.changes;
        kept = entry.content;
    }
    const OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        std::lock_guard lock(mutex_);
        files_.erase(path);
        return nullptr;
    }
    struct stat info {};
    const size_t size =
        ::fstat(file.fd, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    std::shared_ptr<const FileContent> now;
    if (kept && kept->bytes().size() == size) {
        if (holdsSame(file.fd, kept->bytes())) now = kept;
        if (!now && ::lseek(file.fd, 0, SEEK_SET) != 0) return nullptr;
    }
    if (!now) now = std::make_shared<const FileContent>(readRest(file.fd, size));
    std::lock_guard lock(mutex_);
    takeReports();
    Kept& entry = files_[path];
    entry.content = now;
    entry.unchanged = watched && entry.watched && entry.changes == seen;
    return now;
}

void FileCache::forget(const std::string& prefix) {
    std::lock_guard lock(mutex_);
    std::erase_if(files_, [&](const auto& entry) { return entry.first.starts_with(prefix); });
}

FileCache& dataFiles() {
    static FileCache files;
    return files;
}

}  // namespace server
