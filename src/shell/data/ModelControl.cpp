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

#include "battle/ActiveSkillDataSet.h"
#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/foundation/StopWatchUtil.h"
#include "core/net/Comm.h"
#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "hub/direction/DirectionDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/Reset.h"
#include "player/PickableDataSet.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/data/LocalSave.h"

namespace game {
namespace {

using platform::Json;

const bool kModelControlReset = platform::onReset([] { ModelControl::reset(); });

// Handed to a handler when a reply carries no JSON, so that the reply's own document is never copied.
const Json kNoJson;

std::optional<std::map<std::string, ModelControl::Loader>> gRegistry;

// Every table set the client knows. An empty loader marks a data set that does not read its tables
// yet; its set is still cached. Fill the loader in here when the data set gains its initModel.
std::map<std::string, ModelControl::Loader> buildRegistry() {
    return {
        {"arena", {}},              // ArenaDataSet::initModel, "arena_model_set"
        {"command_center", CommandCenterDataSet::initModel},
        {"dmon", DmonDataSet::initModel},
        {"dungeon", {}},            // DungeonDataSet::initModel, "dungeon_model_set"
        {"equipment", EquipmentDataSet::initModel},
        {"guardian", GuardianDataSet::initModel},
        {"active_skill_data", ActiveSkillDataSet::initModel},
        {"guildboss", {}},          // GuildbossDataSet::initModel, "guildboss_model_set"
        {"guild", GuildDataSet::initModel},
        {"hero", {}},               // HeroDataSet::initModel, "hero_model_set"
        {"market", {}},             // MarketDataSet::initModel, reads nothing
        {"player", PlayerDataSet::initModel},
        {"random_box", {}},         // RandomBoxDataSet::initModel, reads nothing
        {"recruit", {}},            // RecruitDataSet::initModel, "recruit_model_set"
        {"shop", {}},               // ShopDataSet::initModel, "shop_model_set"
        {"story", StoryDataSet::initModel},
        {"tourny", {}},             // TournyDataSet::initModel, "tourny_model_set"
        {"tower", {}},              // TowerDataSet::initModel, "tower_model_set"
        {"cash", {}},               // CashDataSet::initModel, "cash_model_set"
        {"tutorial", DirectionDataSet::initModel},
        {"invention", InventionDataSet::initModel},
        {"invention_dungeon", {}},  // InventionDungeonDataSet::initModel, "invention_dungeon_model_set"
        {"dispatch", {}},           // DispatchDataSet::initModel, "dispatch_model_set"
        {"pickable", PickableDataSet::initModel},
        {"pirate", {}},             // PirateDataSet::initModel, "pirate_model_set"
        {"guardian_clothes", GuardianClothesDataSet::initModel},
        {"pass", {}},               // PassDataSet::initModel, "pass_model_set"
    };
}

enum class Applied { done, noLoader, failed, unknownKey };

// Hands a set to its loader. A loader that meets a value it cannot read leaves through an
// exception; that is logged and reported as failed.
Applied applySet(const std::string& key, const Json& json) {
    auto& registry = ModelControl::modelInitializer();
    auto it = registry.find(key);
    if (it == registry.end()) return Applied::unknownKey;
    if (!it->second) {
        Log::w("ModelControl", "model_not_handled", key);
        return Applied::noLoader;
    }
    try {
        if (!it->second(json)) {
            Log::e("ModelControl", "model_apply_fail", key, "not the set's shape");
            return Applied::failed;
        }
        ++ModelControl::appliedSets;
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
    // A copy as the list step sees it: missing, or parsed (nullptr when it is not a JSON object).
    struct Copy {
        bool present = false;
        const Json* doc = nullptr;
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
            task.doc = platform::json::parse(*task.text);
            task.text.reset();
            return {true, task.doc && task.doc->is_object() ? &*task.doc : nullptr};
        }
        changed_.wait(lock, [&] { return task.state != State::parsing; });
        return {true, task.doc && task.doc->is_object() ? &*task.doc : nullptr};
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
        std::optional<Json> doc;
        State state = State::done;
    };

    void work() {
        std::unique_lock lock(mutex_);
        while (next_ < tasks_.size()) {
            Task& task = tasks_[next_++];
            if (task.state != State::queued) continue;
            task.state = State::parsing;
            lock.unlock();
            std::optional<Json> doc = platform::json::parse(*task.text);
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
    if (!copy.doc) {
        Log::w("ModelControl", "model_cache_unreadable", key);
        return false;
    }
    switch (applySet(key, *copy.doc)) {
        case Applied::unknownKey: Log::e("ModelControl", "model_key_fail", key); return true;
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

// The copy first and its checksum last: interrupted anywhere, the store holds no checksum over a
// copy that is not there (the old checksum was removed before the set was applied).
void cache(const std::string& key, int64_t checksum, const Json& json, std::string_view received) {
    if (Setting::isWinXp && (key == "story" || key == "guardian")) {
        LocalSave::setModelChecksum(key, 0);
        Log::i("isWinXp model_load_parse_complete" + key);
        return;
    }
    LocalSave::setModelData(key, received.empty() ? json.dump() : std::string(received));
    LocalSave::setModelChecksum(key, checksum);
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

int32_t ModelControl::getCurModelCount() {
    if (!loadQueue) return 0;
    return totalGetModel - static_cast<int32_t>(loadQueue->size());
}

platform::Routine ModelControl::load() {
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

    totalGetModel = loadQueue ? static_cast<int32_t>(loadQueue->size()) : 0;
    isStartModelProcess = true;
    while (true) {
        auto idle = platform::waitWhile([] { return currLoad.has_value(); });
        co_await idle;
        if (!loadQueue || loadQueue->empty()) {
            Lock::end("title");
            co_return;
        }
        currLoad = loadQueue->front();
        const std::string key = currLoad->first;
        Comm::request(
            "model/Detail",
            [key](const Response& res) {
                // A reply to a request of an earlier load, whose queue has been replaced since.
                if (!currLoad || currLoad->first != key) {
                    Log::w("ModelControl", "model_detail_stale", key);
                    return;
                }
                nextModel(res.json ? *res.json : kNoJson, res.body);
            },
            Comm::makeParam({"key", key}));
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

void ModelControl::nextModel(const Json& json, std::string_view received) {
    if (!currLoad) {
        Log::w("ModelControl", "model_detail_without_request");
        return;
    }
    const auto [key, checksum] = *currLoad;
    if (!modelInitializer().contains(key)) {
        Log::e("ModelControl", "model_key_fail", key);
    } else if (!json.is_object()) {
        Log::e("ModelControl", "model_detail_not_object", key);
    } else {
        Log::i("model_load_comm_complete" + key);
        LocalSave::deleteChecksum(key);
        if (applySet(key, json) != Applied::failed) cache(key, checksum, json, received);
    }
    if (loadQueue && !loadQueue->empty()) loadQueue->pop_front();
    currLoad.reset();
}

void ModelControl::reset() {
    gRegistry.reset();
    loadQueue.reset();
    currLoad.reset();
    totalGetModel = 0;
    appliedSets = 0;
    isStartModelProcess = false;
    listFailed = false;
}

}  // namespace game
