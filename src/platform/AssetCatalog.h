// The asset catalog: assets held under keys (files below an assets root folder) and under labels (lists of
// keys in the root's catalog.json), loaded on request and completed on a later frame.
//
//   catalog.json: {"version": "1", "labels": {"bg": ["bg/stage_01.png", ...], ...}}
//
// A key is a catalog name such as "locale/Korean.txt", never a path: keys that would leave the root
// (absolute, "..", a backslash or a NUL) are refused. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class AssetKind { Layout, Text, Sprite, Texture, SpriteAtlas, SkeletonData, AudioClip };

struct Asset {
    std::string key;   // "ui/Common/ToastMessageSlot.prefab"
    std::string name;  // the file name without folder and extension: "ToastMessageSlot"
    AssetKind kind = AssetKind::Text;
    std::string data;  // the file's bytes
};

using AssetPtr = std::shared_ptr<const Asset>;

enum class LoadStatus { None, Succeeded, Failed };

// One load. It completes on the frame after the request, or at once through waitForCompletion().
template <class T>
class LoadHandle {
public:
    using Callback = std::function<void(LoadHandle&)>;

    bool isDone() const { return done_; }
    LoadStatus status() const { return status_; }
    // The loaded result; empty (null, or no assets) until done and when the load failed.
    const T& result() const { return result_; }
    // 0 while loading, 1 once done.
    float percentComplete() const { return done_ ? 1.0f : 0.0f; }
    // Calls fn with this handle once done; at once when it is done already.
    void onCompleted(Callback fn) {
        if (done_)
            fn(*this);
        else
            callbacks_.push_back(std::move(fn));
    }
    // Completes the load now (a local catalog needs no waiting) and returns the result.
    const T& waitForCompletion() {
        complete();
        return result_;
    }

    // Runs the load when it has not run yet, then the completion callbacks.
    void complete() {
        if (done_ || running_) return;
        running_ = true;
        bool ok = load_ ? load_(result_) : false;
        load_ = nullptr;
        status_ = ok ? LoadStatus::Succeeded : LoadStatus::Failed;
        if (!ok) result_ = T{};
        done_ = true;
        running_ = false;
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (auto& cb : callbacks) cb(*this);
    }

    // The work of the load: fills the result, true on success.
    explicit LoadHandle(std::function<bool(T&)> load) : load_(std::move(load)) {}

private:
    std::function<bool(T&)> load_;
    std::vector<Callback> callbacks_;
    T result_{};
    LoadStatus status_ = LoadStatus::None;
    bool done_ = false;
    bool running_ = false;
};

using AssetHandle = LoadHandle<AssetPtr>;
using AssetListHandle = LoadHandle<std::vector<AssetPtr>>;

class AssetCatalog {
public:
    // The folder the keys are read from; "assets" (relative to the working folder) until set. Setting it
    // drops the labels read so far.
    static void setRoot(std::string path);
    static const std::string& root();

    // One asset by key. A key the catalog does not hold fails; a refused key fails without reading.
    static std::shared_ptr<AssetHandle> loadAsset(AssetKind kind, const std::string& key);
    // Every asset under a label, in the label's order, each with its own name. An unknown label fails;
    // a label with a missing or refused key fails as a whole.
    static std::shared_ptr<AssetListHandle> loadAssets(AssetKind kind, const std::string& label);

    // True for a key that stays inside the root: not empty, relative, no ".." part, no backslash or NUL.
    static bool validKey(std::string_view key);
    // The catalog's version from catalog.json; empty when it has none.
    static std::string version();
    // Reads catalog.json now when it has not been read (done on first use otherwise).
    static void open();
    // Loads requested and not yet completed.
    static int pendingLoads();

    static void reset();
};

}  // namespace platform
