// A named first-in first-out pool of battle objects that the owner's actions make and destroy.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/RingQueue.h"
#include "platform/LogSink.h"

namespace game {

// T is a handle to the pooled object (a pointer in practice); T{} stands for none.
template <class T>
    requires std::default_initializable<T> && std::copyable<T>
class QueuingPool {
public:
    // make_count objects are made per refill; max_count is the expected peak of objects in use. A pick
    // beyond it still makes new objects, so an object in use is never handed out twice.
    QueuingPool(std::string key, int make_count, int max_count)
        : key(std::move(key)), MAKE_COUNT(make_count), MAX_OBJ_COUNT(max_count) {}

    // addAction makes one object and hands it to addEntryToPool; removeAction (may be empty) destroys one.
    void setRefillAction(std::function<void()> addAction, std::function<void(T)> removeAction) {
        addEntryAction = std::move(addAction);
        removeEntryAction = std::move(removeAction);
    }

    void refillEntry() {
        if (!addEntryAction) return;
        for (int i = 0; i < MAKE_COUNT; ++i) addEntryAction();
    }

    // Both queues get room for every object of the pool here, so that giving objects back allocates nothing.
    void addEntryToPool(T obj) {
        const size_t all = entryQueue.size() + usingQueue.size() + 1;
        entryQueue.reserve(all);
        usingQueue.reserve(all);
        entryQueue.push_back(std::move(obj));
    }

    bool isAvailable() const { return !entryQueue.empty(); }

    // The oldest free object, now in use; a refill runs first when none is free. T{} when the add
    // action makes nothing.
    T pickObjectFromPool() {
        if (entryQueue.empty()) refillEntry();
        if (entryQueue.empty()) {
            Log::w(key, "no entry to pick");
            return T{};
        }
        T obj = std::move(entryQueue.front());
        entryQueue.pop_front();
        usingQueue.push_back(obj);
        return obj;
    }

    // Frees the oldest object in use, if any.
    void returnOneToPool() {
        if (usingQueue.empty()) return;
        entryQueue.push_back(std::move(usingQueue.front()));
        usingQueue.pop_front();
    }

    void returnAllToPool() {
        for (auto& obj : usingQueue) entryQueue.push_back(std::move(obj));
        usingQueue.clear();
    }

    // Destroys every object, free ones first, and empties the pool; without a remove action it only logs.
    void truncatePool() {
        if (!removeEntryAction) {
            platform::writeLog(platform::LogKind::Message, key + " :: remove entry action is null!!");
            return;
        }
        auto entries = std::exchange(entryQueue, {});
        auto inUse = std::exchange(usingQueue, {});
        auto remove = removeEntryAction;
        for (auto& obj : entries) remove(obj);
        for (auto& obj : inUse) remove(obj);
    }

    // truncatePool when a remove action is set; otherwise nothing.
    void removeAction() {
        if (removeEntryAction) truncatePool();
    }

    std::string key;
    int MAKE_COUNT;
    int MAX_OBJ_COUNT;
    RingQueue<T> entryQueue;
    RingQueue<T> usingQueue;
    std::function<void()> addEntryAction;
    std::function<void(T)> removeEntryAction;
};

}  // namespace game
