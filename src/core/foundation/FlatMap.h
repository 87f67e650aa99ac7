// A map kept as one sorted array of key and value pairs: a slot per entry, no node. Look-ups search the
// array; an entry whose key sorts after every key held is appended, any other is put in its place and
// moves the entries after it. Meant for tables filled once, mostly in key order, and then read.
//
// Unlike std::map, putting or erasing an entry moves the entries after it: iterators, pointers and
// references into the map are good only until the next put or erase.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

template <class Key, class T, class Compare = std::less<>>
class FlatMap {
  public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<Key, T>;
    using size_type = std::size_t;
    using key_compare = Compare;
    using Slots = std::vector<value_type>;
    using iterator = typename Slots::iterator;
    using const_iterator = typename Slots::const_iterator;
    using reverse_iterator = typename Slots::reverse_iterator;
    using const_reverse_iterator = typename Slots::const_reverse_iterator;

    FlatMap() = default;
    FlatMap(std::initializer_list<value_type> entries) {
        reserve(entries.size());
        for (const value_type& entry : entries) emplace(entry);
    }

    iterator begin() noexcept { return slots_.begin(); }
    iterator end() noexcept { return slots_.end(); }
    const_iterator begin() const noexcept { return slots_.begin(); }
    const_iterator end() const noexcept { return slots_.end(); }
    const_iterator cbegin() const noexcept { return slots_.cbegin(); }
    const_iterator cend() const noexcept { return slots_.cend(); }
    reverse_iterator rbegin() noexcept { return slots_.rbegin(); }
    reverse_iterator rend() noexcept { return slots_.rend(); }
    const_reverse_iterator rbegin() const noexcept { return slots_.rbegin(); }
    const_reverse_iterator rend() const noexcept { return slots_.rend(); }

    size_type size() const noexcept { return slots_.size(); }
    bool empty() const noexcept { return slots_.empty(); }
    void clear() noexcept { slots_.clear(); }
    // Room for count entries without moving the array.
    void reserve(size_type count) { slots_.reserve(count); }

    template <class K>
    iterator lower_bound(const K& key) {
        return std::lower_bound(slots_.begin(), slots_.end(), key, KeyBefore{});
    }
    template <class K>
    const_iterator lower_bound(const K& key) const {
        return std::lower_bound(slots_.begin(), slots_.end(), key, KeyBefore{});
    }
    template <class K>
    iterator upper_bound(const K& key) {
        return std::upper_bound(slots_.begin(), slots_.end(), key, KeyAfter{});
    }
    template <class K>
    const_iterator upper_bound(const K& key) const {
        return std::upper_bound(slots_.begin(), slots_.end(), key, KeyAfter{});
    }
    template <class K>
    iterator find(const K& key) {
        const iterator it = lower_bound(key);
        return it != end() && !Compare{}(key, it->first) ? it : end();
    }
    template <class K>
    const_iterator find(const K& key) const {
        const const_iterator it = lower_bound(key);
        return it != end() && !Compare{}(key, it->first) ? it : end();
    }
    template <class K>
    bool contains(const K& key) const {
        return find(key) != end();
    }
    template <class K>
    size_type count(const K& key) const {
        return contains(key) ? 1 : 0;
    }
    template <class K>
    T& at(const K& key) {
        const iterator it = find(key);
        if (it == end()) throw std::out_of_range("FlatMap::at");
        return it->second;
    }
    template <class K>
    const T& at(const K& key) const {
        const const_iterator it = find(key);
        if (it == end()) throw std::out_of_range("FlatMap::at");
        return it->second;
    }

    T& operator[](const Key& key) { return try_emplace(key).first->second; }
    T& operator[](Key&& key) { return try_emplace(std::move(key)).first->second; }

    // As std::map's: the entry under the key, and whether it was put now (false: the one held stays).
    template <class K, class... Args>
        requires(!std::is_convertible_v<K, const_iterator>)
    std::pair<iterator, bool> try_emplace(K&& key, Args&&... args) {
        return tryPlace(end(), std::forward<K>(key), std::forward<Args>(args)...);
    }
    // As try_emplace; an entry that belongs right before hint is put there without a search.
    template <class K, class... Args>
    iterator try_emplace(const_iterator hint, K&& key, Args&&... args) {
        return tryPlace(hint, std::forward<K>(key), std::forward<Args>(args)...).first;
    }
    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
        return place(end(), value_type(std::forward<Args>(args)...));
    }
    std::pair<iterator, bool> insert(value_type entry) { return place(end(), std::move(entry)); }
    iterator insert(const_iterator hint, value_type entry) { return place(hint, std::move(entry)).first; }
    template <class It>
    void insert(It first, It last) {
        for (; first != last; ++first) emplace(*first);
    }
    // As emplace; an entry that belongs right before hint (end() for after every key) is put there
    // without a search.
    template <class... Args>
    iterator emplace_hint(const_iterator hint, Args&&... args) {
        return place(hint, value_type(std::forward<Args>(args)...)).first;
    }
    template <class K, class V>
    std::pair<iterator, bool> insert_or_assign(K&& key, V&& value) {
        auto [it, put] = try_emplace(std::forward<K>(key), std::forward<V>(value));
        if (!put) it->second = std::forward<V>(value);
        return {it, put};
    }

    iterator erase(const_iterator at) { return slots_.erase(at); }
    iterator erase(iterator at) { return slots_.erase(at); }
    iterator erase(const_iterator first, const_iterator last) { return slots_.erase(first, last); }
    template <class K>
        requires(!std::is_convertible_v<const K&, const_iterator>)
    size_type erase(const K& key) {
        const iterator it = find(key);
        if (it == end()) return 0;
        slots_.erase(it);
        return 1;
    }
    template <class Pred>
    friend size_type erase_if(FlatMap& map, Pred pred) {
        return std::erase_if(map.slots_, pred);
    }

    // Puts entries as emplace would one by one, in the order given, but sorts those out of order in once at
    // the end: of a key met twice the first entry stays, and seen(entry) is called for each later one (in
    // the order given) before it is dropped.
    template <class Seen>
    void placeAll(Slots entries, Seen&& seen) {
        const size_t held = slots_.size();
        if (held == 0) {
            slots_ = std::move(entries);
        } else {
            slots_.reserve(held + entries.size());
            for (value_type& entry : entries) slots_.push_back(std::move(entry));
        }
        const Compare before{};
        const auto notAfter = [&](const value_type& a, const value_type& b) {
            return !before(a.first, b.first);
        };
        if (std::adjacent_find(slots_.begin(), slots_.end(), notAfter) == slots_.end()) return;
        // The places sorted by key, equal keys in the order given: the first of each run stays.
        std::vector<size_t> order(slots_.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return before(slots_[a].first, slots_[b].first); });
        std::vector<size_t> dropped;
        Slots kept;
        kept.reserve(order.size());
        for (size_t i = 0; i < order.size(); ++i) {
            if (!kept.empty() && !before(kept.back().first, slots_[order[i]].first))
                dropped.push_back(order[i]);
            else
                kept.push_back(std::move(slots_[order[i]]));
        }
        std::sort(dropped.begin(), dropped.end());
        for (const size_t i : dropped) seen(std::as_const(slots_[i]));
        slots_ = std::move(kept);
    }

    friend bool operator==(const FlatMap& a, const FlatMap& b) { return a.slots_ == b.slots_; }

  private:
    struct KeyBefore {
        template <class K>
        bool operator()(const value_type& entry, const K& key) const {
            return Compare{}(entry.first, key);
        }
    };
    struct KeyAfter {
        template <class K>
        bool operator()(const K& key, const value_type& entry) const {
            return Compare{}(key, entry.first);
        }
    };

    // Where an entry of this key belongs: the entry holding it, or the first one after it. hint is
    // tried first.
    template <class K>
    iterator placeFor(const K& key, const_iterator hint) {
        const Compare before{};
        const auto at = slots_.begin() + (hint - slots_.cbegin());
        const bool afterPrev = at == slots_.begin() || before(std::prev(at)->first, key);
        if (afterPrev && (at == slots_.end() || !before(at->first, key))) return at;
        return lower_bound(key);
    }
    template <class K, class... Args>
    std::pair<iterator, bool> tryPlace(const_iterator hint, K&& key, Args&&... args) {
        const iterator at = placeFor(key, hint);
        if (at != end() && !Compare{}(key, at->first)) return {at, false};
        return {putAt(at, std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                      std::forward_as_tuple(std::forward<Args>(args)...)),
                true};
    }
    template <class... Args>
    iterator putAt(iterator at, Args&&... args) {
        if (at == end()) {
            slots_.emplace_back(std::forward<Args>(args)...);
            return std::prev(end());
        }
        return slots_.emplace(at, std::forward<Args>(args)...);
    }
    std::pair<iterator, bool> place(const_iterator hint, value_type&& entry) {
        const iterator at = placeFor(entry.first, hint);
        if (at != end() && !Compare{}(entry.first, at->first)) return {at, false};
        return {putAt(at, std::move(entry)), true};
    }

    Slots slots_;
};

}  // namespace game
