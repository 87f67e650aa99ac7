// An open-addressing index over entries that their owner keeps in places 0, 1, 2, ... (a vector).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Each filed place stands in one slot under its key's hash, beside the hash's upper half; a look-up
// probes from the hash until a free slot and asks the owner only about places whose upper half matches.
// The owner keeps the keys (and their hashes, to file them afresh) and answers by place: the index holds
// no key. Every place below size() is filed. At most half full, so probes end soon.
class KeyIndex {
public:
    static constexpr uint32_t npos = UINT32_MAX;

    static size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

    size_t size() const { return size_; }

    // The place filed under hash for which same(place) holds; npos when none.
    template <class Same>
    uint32_t find(size_t hash, Same&& same) const {
        if (slots_.empty()) return npos;
        const size_t mask = slots_.size() - 1;
        const uint64_t tag = tagOf(hash);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const uint64_t slot = slots_[i];
            if (slot == 0) return npos;
            if ((slot & kTagMask) != tag) continue;
            const auto place = static_cast<uint32_t>(slot) - 1;
            if (same(place)) return place;
        }
    }

    // The place filed under hash for which same(place) holds, or else place size() newly filed under hash,
    // with true: one probe serves both, unless the index must grow first. hashOf as for add.
    template <class Same, class HashOf>
    std::pair<uint32_t, bool> findOrAdd(size_t hash, Same&& same, HashOf&& hashOf) {
        if (slots_.empty()) return {add(hash, hashOf), true};
        const size_t mask = slots_.size() - 1;
        const uint64_t tag = tagOf(hash);
        size_t i = hash & mask;
        for (;; i = (i + 1) & mask) {
            const uint64_t slot = slots_[i];
            if (slot == 0) break;
            if ((slot & kTagMask) == tag && same(placeIn(slot))) return {placeIn(slot), false};
        }
        if ((size_ + 1) * 2 > slots_.size()) return {add(hash, hashOf), true};
        const auto place = static_cast<uint32_t>(size_++);
        slots_[i] = tag | (uint64_t{place} + 1);
        return {place, true};
    }

    // Starts loading the slot where a probe for hash begins, for a look-up soon after.
    void prefetch(size_t hash) const {
        if (!slots_.empty()) __builtin_prefetch(slots_.data() + (hash & (slots_.size() - 1)));
    }

    // Files place size() under hash and returns it. hashOf(place) gives the hash of a place filed
    // before, for when the index grows.
    template <class HashOf>
    uint32_t add(size_t hash, HashOf&& hashOf) {
        reserve(size_ + 1, hashOf);
        const auto place = static_cast<uint32_t>(size_++);
        fill(hash, place);
        return place;
    }

    // Room for count places without growing.
    template <class HashOf>
    void reserve(size_t count, HashOf&& hashOf) {
        size_t slots = slots_.empty() ? 16 : slots_.size();
        while (slots < count * 2) slots *= 2;
        if (slots != slots_.size()) refile(slots, hashOf);
    }

    // Files places 0 .. count - 1 afresh, after the owner has removed or moved entries.
    template <class HashOf>
    void rebuild(size_t count, HashOf&& hashOf) {
        size_ = count;
        size_t slots = 16;
        while (slots < count * 2) slots *= 2;
        refile(slots, hashOf);
    }

    // Takes place (filed under hash) out of the index; the last place then takes its number, as the
    // owner moves its last entry into the gap afterwards (hashOf still answers for every place here).
    template <class HashOf>
    void erase(size_t hash, uint32_t place, HashOf&& hashOf) {
        const size_t mask = slots_.size() - 1;
        size_t hole = slotOf(hash, place);
        // Later slots of the probe run move back over the hole, so that every probe still reaches them.
        slots_[hole] = 0;
        for (size_t i = (hole + 1) & mask; slots_[i] != 0; i = (i + 1) & mask) {
            const size_t home = hashOf(placeIn(slots_[i])) & mask;
            const bool reachable = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
            if (reachable) continue;
            slots_[hole] = slots_[i];
            slots_[i] = 0;
            hole = i;
        }
        const auto last = static_cast<uint32_t>(--size_);
        if (place != last) {
            uint64_t& moved = slots_[slotOf(hashOf(last), last)];
            moved = (moved & kTagMask) | (uint64_t{place} + 1);
        }
    }

    void clear() {
        slots_.clear();
        size_ = 0;
    }

private:
    static constexpr uint64_t kTagMask = ~uint64_t{UINT32_MAX};
    // The hash's upper half, where a slot keeps it (a hash of 32 bits keeps the same bits twice).
    static uint64_t tagOf(size_t hash) {
        const auto wide = static_cast<uint64_t>(hash);
        return sizeof(size_t) > 4 ? wide & kTagMask : wide << 32;
    }
    static uint32_t placeIn(uint64_t slot) { return static_cast<uint32_t>(slot) - 1; }

    // The slot holding a filed place.
    size_t slotOf(size_t hash, uint32_t place) const {
        const size_t mask = slots_.size() - 1;
        size_t i = hash & mask;
        while (static_cast<uint32_t>(slots_[i]) != place + 1) i = (i + 1) & mask;
        return i;
    }
    void fill(size_t hash, uint32_t place) {
        const size_t mask = slots_.size() - 1;
        size_t i = hash & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = tagOf(hash) | (uint64_t{place} + 1);
    }
    template <class HashOf>
    void refile(size_t slots, HashOf&& hashOf) {
        slots_.assign(slots, 0);
        for (size_t place = 0; place < size_; ++place) fill(hashOf(place), static_cast<uint32_t>(place));
    }

    std::vector<uint64_t> slots_;  // the hash's upper half, then place + 1 in the lower; 0 when free
    size_t size_ = 0;
};

// Texts, each held once, in the order first inserted. The texts stand one after another in one buffer:
// adding one makes no allocation of its own.
class KeySet {
public:
    // Adds key; false when it was held already.
    bool insert(std::string_view key) {
        const size_t hash = KeyIndex::hashOf(key);
        const bool added =
            index_.findOrAdd(hash, [&](uint32_t at) { return keyAt(at) == key; }, [this](size_t at) { return hashes_[at]; })
                .second;
        if (!added) return false;
        starts_.push_back(text_.size());
        text_.append(key);
        hashes_.push_back(hash);
        return true;
    }
    bool contains(std::string_view key) const { return placeOf(key, KeyIndex::hashOf(key)) != KeyIndex::npos; }
    // Starts loading the slot where a look-up of key begins, for an insert or look-up soon after.
    void prefetch(std::string_view key) const { index_.prefetch(KeyIndex::hashOf(key)); }
    size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    // Room for count texts in all without growing the index (the texts' buffer grows as they come).
    void reserve(size_t count) {
        starts_.reserve(count);
        hashes_.reserve(count);
        index_.reserve(count, [this](size_t place) { return hashes_[place]; });
    }
    void clear() {
        text_.clear();
        starts_.clear();
        hashes_.clear();
        index_.clear();
    }

private:
    std::string_view keyAt(uint32_t place) const {
        const size_t begin = starts_[place];
        const size_t end = place + 1 < starts_.size() ? starts_[place + 1] : text_.size();
        return {text_.data() + begin, end - begin};
    }
    uint32_t placeOf(std::string_view key, size_t hash) const {
        return index_.find(hash, [&](uint32_t place) { return keyAt(place) == key; });
    }

    std::string text_;            // the texts, one after another
    std::vector<size_t> starts_;  // where each begins in text_
    std::vector<size_t> hashes_;
    KeyIndex index_;
};

}  // namespace platform
