// Loading of the static tables: the list step, the one-at-a-time downloads and the cache writes.
#include "shell/data/ModelControl.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/config/Setting.h"
#include "core/foundation/Bean.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/foundation/NameRegistry.h"
#include "core/foundation/StopWatchUtil.h"
#include "core/net/Comm.h"
#include "core/net/LocalSave.h"
#include "platform/JsonScratch.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"

namespace game {
namespace {

using platform::Json;

const bool kModelControlReset = platform::onReset([] { ModelControl::reset(); });

using platform::json::Document;
using platform::json::Value;

// Handed to a handler when a reply carries no JSON, so that the reply's own document is never copied.
const Json kNoJson;

std::optional<std::map<std::string, ModelControl::Loader>> gRegistry;

// Every table set the client knows; each content registers the loaders of its own sets. A set
// without a loader is still cached.
constexpr std::string_view kSetNames[] = {
    "arena", "command_center", "dmon", "dungeon", "equipment", "guardian", "active_skill_data", "guildboss",
    "guild", "hero", "market", "player", "random_box", "recruit", "shop", "story", "tourny", "tower", "cash",
    "tutorial", "invention", "invention_dungeon", "dispatch", "pickable", "pirate", "guardian_clothes", "pass",
};

NameRegistry<ModelControl::Loader>& registeredLoaders() {
    static NameRegistry<ModelControl::Loader> registry("table loader");
    return registry;
}

std::map<std::string, ModelControl::Loader> buildRegistry() {
    std::map<std::string, ModelControl::Loader> loaders;
    for (std::string_view name : kSetNames) {
        const ModelControl::Loader* loader = registeredLoaders().find(name);
        loaders.emplace(name, loader ? *loader : ModelControl::Loader());
    }
    return loaders;
}

// partial: applied, but rows were refused for lacking fields their records need.
enum class Applied { done, partial, noLoader, failed, unknownKey };

// Hands a set to its loader. A loader that meets a value it cannot read leaves through an
// exception; that is logged and reported as failed.
Applied applySet(const std::string& key, const Value& json) {
    auto& registry = ModelControl::modelInitializer();
    auto it = registry.find(key);
    if (it == registry.end()) return Applied::unknownKey;
    if (!it->second) {
        Log::w("ModelControl", "model_not_handled", key);
        return Applied::noLoader;
    }
    try {
        const uint64_t refusedBefore = Bean::refusedRows();
        if (!it->second(json)) {
            Log::e("ModelControl", "model_apply_fail", key, "not the set's shape");
            return Applied::failed;
        }
        ++ModelControl::appliedSets;
        if (const uint64_t refused = Bean::refusedRows() - refusedBefore; refused > 0) {
            Log::w("ModelControl", "model_rows_refused", key, refused);
            return Applied::partial;
        }
        return Applied::done;
    } catch (const std::exception& e) {
        Log::e("ModelControl", "model_apply_fail", key, e.what());
        return Applied::failed;
    }
}

// Reads the cached copies of the listed sets ahead of the list step: worker threads parse them in
// list order while the main thread applies them one by one, and free each document once the main
// thread has released it. At most one document per worker is kept.
class CachedCopies {
public:
    // A copy as the list step sees it: missing, or parsed (empty when it is not a JSON object).
    struct Copy {
        bool present = false;
        Value doc;
    };

    // Reads the copy of every listed key; the elements are indexed as in the list.
    explicit CachedCopies(const Json& list) {
        for (const Json& element : list) {
            Task& task = tasks_.emplace_back();
            const Json* key = platform::json::find(element, "key");
            if (key && key->is_string() && !key->get_ref<const std::string&>().empty())
                task.text = LocalSave::getModelData(key->get_ref<const std::string&>());
            task.state = task.text ? State::queued : State::done;
            if (task.text) ++pending_;
        }
        const size_t workers = std::min<size_t>(pending_, std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
        for (size_t i = 0; i < workers; ++i) {
            try {
                workers_.emplace_back([this] { work(); });
            } catch (const std::system_error& e) {
                // Whatever no worker takes, the main thread parses itself.
                Log::w("ModelControl", "model_cache_no_worker", e.what());
                break;
            }
        }
    }

    ~CachedCopies() {
        {
            std::lock_guard lock(mutex_);
            for (Task& task : tasks_) {
                if (task.state == State::queued) task.state = State::done;
                if (task.state == State::parsing || task.state == State::ready) task.state = State::released;
            }
            next_ = tasks_.size();
        }
        changed_.notify_all();
        for (auto& worker : workers_) worker.join();
    }

    CachedCopies(const CachedCopies&) = delete;
    CachedCopies& operator=(const CachedCopies&) = delete;

    // The copy of element `index`, parsed; valid until release(index).
    Copy take(size_t index) {
        Task& task = tasks_.at(index);
        std::unique_lock lock(mutex_);
        if (task.state == State::done || task.state == State::released) return {};
        if (task.state == State::queued) {  // no worker has come to it yet
            task.state = State::mine;
            lock.unlock();
            task.doc.emplace(*task.text);
            task.text.reset();
            return {true, objectOf(task.doc)};
        }
        changed_.wait(lock, [&] { return task.state != State::parsing; });
        return {true, objectOf(task.doc)};
    }

    // Done with element `index`, taken or not.
    void release(size_t index) {
        Task& task = tasks_.at(index);
        std::unique_lock lock(mutex_);
        switch (task.state) {
            case State::queued: task.state = State::done; return;
            case State::mine:
                task.state = State::done;
                lock.unlock();
                task.doc.reset();
                return;
            case State::parsing:
            case State::ready:
                task.state = State::released;
                lock.unlock();
                changed_.notify_all();
                return;
            case State::released:
            case State::done: return;
        }
    }

private:
    // queued -> parsing -> ready -> released -> done on a worker; queued -> mine -> done on the main
    // thread; queued -> done when the main thread has no use for the copy.
    enum class State { queued, parsing, ready, released, mine, done };

    struct Task {
        std::optional<std::string> text;
        std::optional<Document> doc;
        State state = State::done;
    };

    static Value objectOf(const std::optional<Document>& doc) {
        return doc && doc->root().isObject() ? doc->root() : Value();
    }

    void work() {
        const platform::json::LargeTextScratch scratch;
        std::unique_lock lock(mutex_);
        while (next_ < tasks_.size()) {
            Task& task = tasks_[next_++];
            if (task.state != State::queued) continue;
            task.state = State::parsing;
            lock.unlock();
            std::optional<Document> doc(std::in_place, *task.text);
            task.text.reset();
            lock.lock();
            if (task.state == State::parsing) {
                task.doc = std::move(doc);
                task.state = State::ready;
                changed_.notify_all();
                changed_.wait(lock, [&] { return task.state == State::released; });
                doc = std::move(task.doc);
                task.doc.reset();
            }
            task.state = State::done;
            lock.unlock();
            doc.reset();  // freed here, off the main thread
            lock.lock();
        }
    }

    std::deque<Task> tasks_;  // stable addresses
    size_t pending_ = 0;
    size_t next_ = 0;  // the next task for a worker
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> workers_;
};

// Applies the cached copy of a set; false when there is no usable copy, so the set must be downloaded.
bool applyCached(const std::string& key, CachedCopies::Copy copy) {
    if (!copy.present) {
        Log::w("ModelControl", "model_cache_missing", key);
        return false;
    }
    if (!copy.doc.present()) {
        Log::w("ModelControl", "model_cache_unreadable", key);
        return false;
    }
    switch (applySet(key, copy.doc)) {
        case Applied::unknownKey: Log::e("ModelControl", "model_key_fail", key); return true;
        case Applied::partial:  // what was readable stays until the download replaces it
        case Applied::failed:
            Log::w("ModelControl", "model_cache_dropped", key);
            LocalSave::deleteChecksum(key);
            LocalSave::deleteModelData(key);
            return false;
        case Applied::done:
        case Applied::noLoader: return true;
    }
    return true;
}

// After a download its loader refused: the cached copy of an earlier start, when there is one and it
// loads whole; a copy that does not is dropped. Its checksum is gone, so the set is downloaded again
// at the next start.
bool applyFallback(const std::string& key) {
    const auto text = LocalSave::getModelData(key);
    if (!text) return false;
    const Document doc(*text);
    const Applied applied = doc.root().isObject() ? applySet(key, doc.root()) : Applied::failed;
    if (applied == Applied::done) {
        Log::w("ModelControl", "model_cache_fallback", key);
        return true;
    }
    Log::w("ModelControl", "model_cache_dropped", key);
    LocalSave::deleteModelData(key);
    return false;
}

// Copies of this size and more are written to the disk as soon as they are cached.
constexpr size_t kSaveAtOnceBytes = 1 << 20;

// The copy first and its checksum last: interrupted anywhere, the store holds no checksum over a
// copy that is not there (the old checksum was removed before the set was applied).
// The text cached is doc's own when it keeps one (taken, which empties doc and json with it), else
// received, else json serialised.
void cache(const std::string& key, int64_t checksum, const Value& json, std::string_view received,
           platform::json::Document* doc) {
    if (Setting::isWinXp && (key == "story" || key == "guardian")) {
        LocalSave::setModelChecksum(key, 0);
        Log::i("isWinXp model_load_parse_complete" + key);
        return;
    }
    std::string text = doc && !doc->text().empty() ? doc->takeText()
                       : received.empty()           ? json.toJson().dump()
                                                    : std::string(received);
    const bool large = text.size() >= kSaveAtOnceBytes;
    LocalSave::setModelData(key, std::move(text));
    LocalSave::setModelChecksum(key, checksum);
    // A large copy goes to the disk at once and is held no longer; the others with the load's end.
    if (large) platform::Prefs::saveSoon();
    Log::i("model_load_parse_complete", key, ", currLoad.Value.Value = ", checksum);
}

// The development stopwatch "load", when the title sequence has made one.
StopWatchUtil* modelLoadWatch() {
    auto it = StopWatchUtil::watchDict.find("load");
    return it == StopWatchUtil::watchDict.end() ? nullptr : it->second.get();
}

// One element of the list: its key and checksum, or none (logged) when it lacks either.
std::optional<ModelControl::Entry> entryOf(const Json& element) {
    const Json* key = platform::json::find(element, "key");
    const Json* checksum = platform::json::find(element, "checksum");
    if (key && key->is_string() && !key->get_ref<const std::string&>().empty() && checksum) {
        try {
            return ModelControl::Entry{key->get<std::string>(), platform::json::toLong(*checksum, "checksum")};
        } catch (const platform::JsonError&) {
        }
    }
    Log::e("ModelControl", "model_list_bad_entry", platform::json::excerpt(element));
    return std::nullopt;
}

}  // namespace

std::map<std::string, ModelControl::Loader>& ModelControl::modelInitializer() {
    if (!gRegistry) gRegistry = buildRegistry();
    return *gRegistry;
}

bool ModelControl::addLoader(std::string_view set, Loader loader) {
    return registeredLoaders().add(set, std::move(loader));
}

std::vector<std::string> ModelControl::checkLoaders() {
    return registeredLoaders().check(kSetNames);
}

int32_t ModelControl::getCurModelCount() {
    if (!loadQueue) return 0;
    return totalGetModel - static_cast<int32_t>(loadQueue->size());
}

platform::Routine ModelControl::load() {
    // The sets come one after another: their parses share one scratch for the load's length.
    const platform::json::LargeTextScratch scratch;
    appliedSets = 0;
    listFailed = false;
    Lock::start("model_control");
    // Shared with the reply handler, which may outlive this routine.
    auto usable = std::make_shared<bool>(false);
    Comm::request("model/List", [usable](const Response& res) {
        *usable = listLoaded(res.json ? *res.json : kNoJson);
        Lock::end("model_control");
    });
    auto listed = platform::waitWhile([] { return Lock::onLock("model_control"); });
    co_await listed;
    if (!*usable) {
        Log::e("ModelControl", "model_list_fail", "the load stops: no table set to load");
        listFailed = true;
        co_return;
    }
    failedSet.reset();

    totalGetModel = loadQueue ? static_cast<int32_t>(loadQueue->size()) : 0;
    isStartModelProcess = true;
    while (true) {
        auto idle = platform::waitWhile([] { return currLoad.has_value(); });
        co_await idle;
        if (failedSet) {
            Log::e("ModelControl", "model_load_stopped", *failedSet);
            co_return;
        }
        if (!loadQueue || loadQueue->empty()) {
            // The downloaded sets' copies go to the disk now and are held in memory no longer.
            if (totalGetModel > 0) platform::Prefs::saveSoon();
            Lock::end("title");
            co_return;
        }
        currLoad = loadQueue->front();
        const std::string key = currLoad->first;
        // Read in place: the set's records are filled from the reply's own document.
        Comm::request(
            Comm::Type::main, "model/Detail",
            [key](const Response& res) {
                // A reply to a request of an earlier load, whose queue has been replaced since.
                if (!currLoad || currLoad->first != key) {
                    Log::w("ModelControl", "model_detail_stale", key);
                    return;
                }
                if (res.doc)
                    nextModel(*res.doc);
                else
                    nextModel(res.view(), res.received());
            },
            nullptr, Response::Type::view, Comm::makeParam({"key", key}));
    }
}

bool ModelControl::listLoaded(const Json& json) {
    Log::i(platform::json::excerpt(json));
    loadQueue.emplace();
    currLoad.reset();
    const Json* list = platform::json::find(json, "model");
    if (!list || !list->is_array()) {
        Log::e("ModelControl", "model_list_fail", "the reply has no array \"model\"");
        return false;
    }
    CachedCopies copies(*list);
    bool anyEntry = false;
    for (size_t index = 0; index < list->size(); ++index) {
        const Json& element = (*list)[index];
        auto entry = entryOf(element);
        if (!entry) {
            copies.release(index);
            continue;
        }
        anyEntry = true;
        const auto& [key, checksum] = *entry;
        const std::string watchKey = "load_model_" + key;
        if (auto* watch = modelLoadWatch()) watch->checkStart(watchKey);
        const int64_t saved = LocalSave::getModelChecksum(key);
        Log::i(key, "model_proc localChecksum =", saved, ",  e.Value=  ", checksum);
        bool fromCache = false;
        if (saved >= 1 && saved == checksum) {
            Log::i(key + "model_load_from_save");
            fromCache = applyCached(key, copies.take(index));
        }
        copies.release(index);
        if (!fromCache) {
            Log::i(key + "model_Enqueue");
            loadQueue->push_back(*entry);
        }
        if (auto* watch = modelLoadWatch()) watch->checkEnd(watchKey);
    }
    if (!anyEntry) Log::e("ModelControl", "model_list_fail", "the array \"model\" has no usable entry");
    return anyEntry;
}

void ModelControl::applyDetail(const Value& json, std::string_view received, platform::json::Document* doc) {
    if (!currLoad) {
        Log::w("ModelControl", "model_detail_without_request");
        return;
    }
    const auto [key, checksum] = *currLoad;
    if (!modelInitializer().contains(key)) {
        Log::e("ModelControl", "model_key_fail", key);
    } else {
        Applied applied = Applied::failed;
        if (json.isObject()) {
            Log::i("model_load_comm_complete" + key);
            LocalSave::deleteChecksum(key);
            applied = applySet(key, json);
        } else {
            Log::e("ModelControl", "model_detail_not_object", key);
        }
        if (applied == Applied::partial) {
            // Applied as far as it reads, never reused: the next start downloads it again.
            Log::w("ModelControl", "model_not_cached", key);
        } else if (applied != Applied::failed) {
            cache(key, checksum, json, received, doc);
        } else if (!applyFallback(key)) {
            // A set missing from the game would play on empty tables: the load stops here.
            failedSet = key;
            currLoad.reset();
            return;
        }
    }
    if (loadQueue && !loadQueue->empty()) loadQueue->pop_front();
    currLoad.reset();
}

void ModelControl::nextModel(const Value& json, std::string_view received) { applyDetail(json, received, nullptr); }

void ModelControl::nextModel(platform::json::Document& doc) { applyDetail(doc.root(), {}, &doc); }

void ModelControl::reset() {
    gRegistry.reset();
    loadQueue.reset();
    currLoad.reset();
    totalGetModel = 0;
    appliedSets = 0;
    isStartModelProcess = false;
    listFailed = false;
    failedSet.reset();
}

}  // namespace game
