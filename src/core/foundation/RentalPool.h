// A named pool of battle objects rented and given back in any order, made and destroyed by the owner's
// actions; returns may be marked during a walk of the objects in use and done afterwards.
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/RingQueue.h"
#include "platform/LogSink.h"

namespace game {

// T is a handle to the pooled object (a pointer in practice); T{} stands for none.
template <class T>
    requires std::default_initializable<T> && std::copyable<T> && std::equality_comparable<T>
class RentalPool {
public:
    // make_count objects are made each time a pick finds none free.
    RentalPool(std::string key, int make_count) : key(std::move(key)), MAKE_COUNT(make_count) {}

    // addAct makes one object and hands it to addEntryToPool; removeAct (may be empty) destroys one.
    void setRefillAction(std::function<void()> addAct, std::function<void(T)> removeAct) {
        addEntryAction = std::move(addAct);
        removeEntryAction = std::move(removeAct);
    }

    void refillEntry() {
        if (!addEntryAction) return;
        for (int i = 0; i < MAKE_COUNT; ++i) addEntryAction();
    }

    // The lists get room for every object of the pool here, so that giving objects back allocates nothing.
    void addEntryToPool(T obj) {
        const size_t all = entryList.size() + usingList.size() + 1;
        entryList.reserve(all);
        roomFor(usingList, all);
        roomFor(toEntryReserveList, all);
        entryList.push_back(std::move(obj));
    }

    // The first free object, now at the end of usingList; a refill runs first when none is free. T{} when
    // the add action makes nothing.
    T pickObjectFromPool() {
        if (entryList.empty()) refillEntry();
        if (entryList.empty()) {
            Log::w(key, "no entry to pick");
            return T{};
        }
        T obj = std::move(entryList.front());
        entryList.pop_front();
        usingList.push_back(obj);
        return obj;
    }

    // Frees obj when it is in use (and drops its mark); otherwise nothing.
    void returnOneToPool(T obj) {
        if (!takeFromUsing(obj)) return;
        std::erase(toEntryReserveList, obj);
        entryList.push_back(obj);
    }

    // Marks obj, when it is in use, to be freed by the next returnReserved; usingList stays as it is.
    void reserveReturnToPool(T obj) {
        if (std::find(usingList.begin(), usingList.end(), obj) == usingList.end()) return;
        if (std::find(toEntryReserveList.begin(), toEntryReserveList.end(), obj) != toEntryReserveList.end())
            return;
        toEntryReserveList.push_back(obj);
    }

    // Frees the marked objects in marking order and clears the marks.
    void returnReserved() {
        if (toEntryReserveList.empty()) return;
        auto marked = std::exchange(toEntryReserveList, {});
        for (auto& obj : marked)
            if (takeFromUsing(obj)) entryList.push_back(obj);
        marked.clear();
        if (toEntryReserveList.empty()) toEntryReserveList = std::move(marked);  // its room, for the next marks
    }

    void returnAllToPool() {
        for (auto& obj : usingList) entryList.push_back(std::move(obj));
        usingList.clear();
        toEntryReserveList.clear();
    }

    // Destroys every object once, free ones first, and empties the pool; without a remove action it only
    // logs.
    void truncatePool() {
        if (!removeEntryAction) {
            platform::writeLog(platform::LogKind::Message, key + " :: remove entry action is null!!");
            return;
        }
        auto entries = std::exchange(entryList, {});
        auto inUse = std::exchange(usingList, {});
        toEntryReserveList.clear();  // marked objects are in use, destroyed with them
        auto remove = removeEntryAction;
        for (auto& obj : entries) remove(obj);
        for (auto& obj : inUse) remove(obj);
    }

    std::string key;
    int MAKE_COUNT;
    RingQueue<T> entryList;
    std::vector<T> usingList;
    std::vector<T> toEntryReserveList;
    std::function<void()> addEntryAction;
    std::function<void(T)> removeEntryAction;

private:
    static void roomFor(std::vector<T>& list, size_t n) {
        if (list.capacity() < n) list.reserve(std::max(n, 2 * list.capacity()));
    }

    bool takeFromUsing(const T& obj) {
        auto it = std::find(usingList.begin(), usingList.end(), obj);
        if (it == usingList.end()) return false;
        usingList.erase(it);
        return true;
    }
};

}  // namespace game
