// A list of listeners called in the order they were added (a button's onClick, a slider's onValueChanged).
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform::ui {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for removeListener.
    int addListener(Listener fn) {
        int id = ++nextId_;
        entries_.push_back({id, std::move(fn)});
        return id;
    }
    // False when no listener has this id (removed already).
    bool removeListener(int id) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void removeAllListeners() { entries_.clear(); }
    size_t listenerCount() const { return entries_.size(); }

    // Calls every listener. A listener removed by an earlier one of the same call is not called; one
    // added during the call is called from the next call on.
    void invoke(Args... args) const {
        std::vector<int> ids;
        ids.reserve(entries_.size());
        for (auto& e : entries_) ids.push_back(e.id);
        for (int id : ids) {
            auto it =
                std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
            if (it == entries_.end() || !it->fn) continue;
            Listener fn = it->fn;  // the listener may remove itself while it runs
            fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> entries_;
    int nextId_ = 0;
};

}  // namespace platform::ui
