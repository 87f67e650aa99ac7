// Data files kept by their bytes: a read and a compare at every call, a parse or a hash once per content.
#include "FileCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <simdjson.h>

#include "ModelActions.h"

namespace server {

namespace {

constexpr size_t kCompareChunk = 64 * 1024;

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

std::shared_ptr<const FileContent> FileCache::read(const std::string& path) {
    const OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    std::shared_ptr<const FileContent> kept;
    {
        std::lock_guard lock(mutex_);
        const auto it = files_.find(path);
        if (it != files_.end()) {
            if (file.fd < 0) {
                files_.erase(it);
                return nullptr;
            }
            kept = it->second;
        }
    }
    if (file.fd < 0) return nullptr;
    struct stat info {};
    const size_t size =
        ::fstat(file.fd, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    if (kept && kept->bytes().size() == size) {
        if (holdsSame(file.fd, kept->bytes())) return kept;
        if (::lseek(file.fd, 0, SEEK_SET) != 0) return nullptr;
    }
    auto fresh = std::make_shared<const FileContent>(readRest(file.fd, size));
    std::lock_guard lock(mutex_);
    files_[path] = fresh;
    return fresh;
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
