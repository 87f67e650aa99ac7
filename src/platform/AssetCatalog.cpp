// The asset catalog over the files of its root folder, its label table and its pending loads.
#include "platform/AssetCatalog.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Serves assets by key from files under a root folder, and groups of them by the labels in
// catalog.json. A load call checks its keys and returns a handle at once; the file is read when
// pump completes the handle on a later frame. The pump is registered with the frame loop only
// while loads are waiting. All functions share one CatalogState without a lock, so they belong on
// the frame loop's thread. Keys are checked twice: as text by validKey, then on disk by inside.
const char* const kDefaultRoot = "assets";

struct CatalogState {
    std::string root = kDefaultRoot;
    bool opened = false;
    std::string version;
    // Keys stay in file order and are stored unchecked; loadAssets checks them.
    std::map<std::string, std::vector<std::string>, std::less<>> labels;
    // Completions to run on the next frame, in request order.
    struct Pending {
        // The handle's type is hidden behind these two functions, so single assets and lists can
        // wait in one queue.
        std::function<void()> complete;
        std::function<bool()> done;
    };
    std::vector<Pending> pending;
    // Zero while no pump is registered.
    int pumpId = 0;
};

CatalogState& catalogState() {
    static CatalogState s;
    return s;
}

const bool kAssetCatalogReset = onReset([] { AssetCatalog::reset(); });

// The key as it may appear in a log line: control characters shown as '?'.
std::string printable(std::string_view key) {
    std::string out(key);
    // The cast matters where char is signed: bytes of 0x80 and above would otherwise be negative,
    // count as below 0x20 and turn UTF-8 text into question marks.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// Takes the last path segment first, so a dot in a folder name does no harm, then cuts the last
// extension: "ui/star.png" gives "star" and "a.tar.gz" gives "a.tar". A name whose only dot comes
// first, such as ".hidden", stays whole.
std::string nameOf(const std::string& key) {
    auto slash = key.rfind('/');
    std::string file = slash == std::string::npos ? key : key.substr(slash + 1);
    auto dot = file.rfind('.');
    if (dot != std::string::npos && dot > 0) file.resize(dot);
    return file;
}

// True when path, with links resolved, lies inside root.
bool inside(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    auto r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    auto p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    // Compared by path component, not by text: with root /a/assets, the path /a/assets2/x becomes
    // ../assets2/x and is refused, though the strings share a prefix.
    auto rel = p.lexically_relative(r);
    return !rel.empty() && *rel.begin() != "..";
}

// Reads the file of a checked key; null when the catalog does not hold it.
AssetPtr readAsset(AssetKind kind, const std::string& key) {
    // The root is read when the load completes, so a setRoot call made after the request decides
    // where the file is looked for.
    fs::path root(catalogState().root);
    fs::path path = root / key;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        writeLog(LogKind::Warning, "[AssetCatalog] no asset " + key);
        return nullptr;
    }
    // A key that passed validKey can still lead out of the root through a symbolic link, which
    // is_regular_file follows.
    if (!inside(root, path)) {
        writeLog(LogKind::Error, "[AssetCatalog] refused key outside the catalog: " + key);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    // Catches a file that could not be opened. An empty file sets the failure flag on buf and not
    // on in, so it loads as an asset with empty data.
    if (!in && !in.eof()) {
        writeLog(LogKind::Error, "[AssetCatalog] cannot read " + key);
        return nullptr;
    }
    auto asset = std::make_shared<Asset>();
    asset->key = key;
    asset->name = nameOf(key);
    asset->kind = kind;
    asset->data = std::move(buf).str();
    return asset;
}

void pump() {
    auto& s = catalogState();
    // The list is moved out before the completions run, because a callback may request another
    // load, and adding to the vector being walked would invalidate the loop.
    auto work = std::move(s.pending);
    s.pending.clear();
    for (auto& w : work) w.complete();
    // Loads requested by the callbacks complete on the next frame.
    if (s.pending.empty() && s.pumpId) {
        FrameLoop::removePump(s.pumpId);
        s.pumpId = 0;
    }
}

// Queues a handle for the next pump run, registering the pump if none is active. The queued
// functions share ownership of the handle, so the load completes even if the caller drops it.
template <class H>
void schedule(const std::shared_ptr<H>& handle) {
    auto& s = catalogState();
    s.pending.push_back({[handle] { handle->complete(); }, [handle] { return handle->isDone(); }});
    if (!s.pumpId) s.pumpId = FrameLoop::addPump(pump);
}

bool checkKey(const std::string& key) {
    if (AssetCatalog::validKey(key)) return true;
    // A refused key may hold line breaks or other control characters, so it is cleaned before it
    // is logged.
    writeLog(LogKind::Error, "[AssetCatalog] refused key: " + printable(key));
    return false;
}

}  // namespace

// Forgets the version and labels of the old root; the next open reads the new catalog.json. Loads
// already queued stay queued.
void AssetCatalog::setRoot(std::string path) {
    auto& s = catalogState();
    s.root = std::move(path);
    s.opened = false;
    s.version.clear();
    s.labels.clear();
}

const std::string& AssetCatalog::root() {
    return catalogState().root;
}

bool AssetCatalog::validKey(std::string_view key) {
    // A leading slash has to be refused because joining an absolute path to the root would replace
    // the root altogether.
    if (key.empty() || key.front() == '/') return false;
    if (key.find('\0') != std::string_view::npos || key.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= key.size()) {
        auto end = key.find('/', start);
        if (end == std::string_view::npos) end = key.size();
        // Only a whole segment of two dots is refused: "ui/../x" fails while "ui/a..b.png" passes.
        if (key.substr(start, end - start) == "..") return false;
        // For the last segment, end is the key's length, so start moves past it and the loop ends.
        start = end + 1;
    }
    return true;
}

void AssetCatalog::open() {
    auto& s = catalogState();
    if (s.opened) return;
    // Set before reading, so a missing or malformed catalog is reported once and not tried again
    // until the root changes or the catalog is reset.
    s.opened = true;
    fs::path file = fs::path(s.root) / "catalog.json";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        writeLog(LogKind::Warning, "[AssetCatalog] no catalog.json in " + s.root + "; no labels");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    // The last argument turns exceptions off; malformed text gives a discarded value, tested next.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        writeLog(LogKind::Error, "[AssetCatalog] catalog.json is not a JSON object; no labels");
        return;
    }
    // A whole number is accepted too, so 7 becomes "7"; any other type leaves the version empty.
    if (auto v = doc.find("version"); v != doc.end()) {
        if (v->is_string())
            s.version = v->get<std::string>();
        else if (v->is_number_integer())
            s.version = std::to_string(v->get<long long>());
    }
    auto labels = doc.find("labels");
    if (labels == doc.end() || !labels->is_object()) return;
    for (auto& [label, keys] : labels->items()) {
        if (!keys.is_array()) {
            writeLog(LogKind::Error, "[AssetCatalog] label " + label + " is not a list of keys; skipped");
            continue;
        }
        // Creates the entry even for an empty array, so that label is known and loads as an empty
        // list, while a skipped label counts as missing.
        auto& list = s.labels[label];
        for (auto& k : keys) {
            if (k.is_string())
                list.push_back(k.get<std::string>());
            else
                writeLog(LogKind::Error, "[AssetCatalog] label " + label + " holds a key that is not text; skipped");
        }
    }
}

std::string AssetCatalog::version() {
    open();
    return catalogState().version;
}

// Does not need catalog.json, since a key is itself a path under the root. A refused key still
// gets a handle, without work, so the caller hears of the failure through the same route as any
// other load.
std::shared_ptr<AssetHandle> AssetCatalog::loadAsset(AssetKind kind, const std::string& key) {
    std::function<bool(AssetPtr&)> work;
    if (checkKey(key))
        work = [kind, key](AssetPtr& out) {
            out = readAsset(kind, key);
            return out != nullptr;
        };
    auto handle = std::make_shared<AssetHandle>(std::move(work));
    schedule(handle);
    return handle;
}

std::shared_ptr<AssetListHandle> AssetCatalog::loadAssets(AssetKind kind, const std::string& label) {
    open();
    std::function<bool(std::vector<AssetPtr>&)> work;
    auto& labels = catalogState().labels;
    auto it = labels.find(label);
    if (it == labels.end()) {
        writeLog(LogKind::Warning, "[AssetCatalog] no label " + printable(label));
    } else {
        bool ok = true;
        // The check stands before ok so that it runs for each key and logs every bad one; the
        // other way round it would stop after the first.
        for (auto& key : it->second) ok = checkKey(key) && ok;
        // One bad key leaves the whole label without work. The keys are copied into the work
        // because setRoot may clear the label table before the next frame.
        if (ok)
            work = [kind, keys = it->second](std::vector<AssetPtr>& out) {
                for (auto& key : keys) {
                    auto asset = readAsset(kind, key);
                    // One asset that cannot be read fails the whole list, and the keys after it
                    // are not tried.
                    if (!asset) return false;
                    out.push_back(std::move(asset));
                }
                return true;
            };
    }
    auto handle = std::make_shared<AssetListHandle>(std::move(work));
    schedule(handle);
    return handle;
}

int AssetCatalog::pendingLoads() {
    int n = 0;
    // A queued handle may already be done before the pump reaches it; such a one is not counted.
    for (auto& w : catalogState().pending) n += w.done() ? 0 : 1;
    return n;
}

void AssetCatalog::reset() {
    auto& s = catalogState();
    // Has to happen before the state is replaced, which would lose the id. Loads still waiting are
    // dropped without being completed here.
    if (s.pumpId) FrameLoop::removePump(s.pumpId);
    s = CatalogState{};
}

}  // namespace platform
