// The open-addressing index over places: look-ups after adds, removals and rebuilds, with hashes
// that collide and runs that wrap around the end of the slots.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/KeyIndex.h"

using platform::KeyIndex;

namespace {

// An owner as the stores are: keys by place, the last one moved into a removed one's place.
struct Owner {
    std::function<size_t(const std::string&)> hash;
    std::vector<std::string> keys;
    std::vector<size_t> hashes;
    KeyIndex index;

    uint32_t find(const std::string& key) const {
        const size_t h = hash(key);
        return index.find(h, [&](uint32_t place) { return hashes[place] == h && keys[place] == key; });
    }
    void add(const std::string& key) {
        const size_t h = hash(key);
        const uint32_t place = index.add(h, [this](size_t p) { return hashes[p]; });
        ASSERT_EQ(place, keys.size());
        keys.push_back(key);
        hashes.push_back(h);
    }
    // The key's place, filed at the end when it is new; added tells which.
    uint32_t findOrAdd(const std::string& key, bool& added) {
        const size_t h = hash(key);
        const auto [place, isNew] = index.findOrAdd(
            h, [&](uint32_t p) { return hashes[p] == h && keys[p] == key; }, [this](size_t p) { return hashes[p]; });
        added = isNew;
        if (isNew) {
            EXPECT_EQ(place, keys.size()) << key;
            keys.push_back(key);
            hashes.push_back(h);
        }
        return place;
    }
    void remove(const std::string& key) {
        const uint32_t place = find(key);
        ASSERT_NE(place, KeyIndex::npos) << key;
        index.erase(hashes[place], place, [this](size_t p) { return hashes[p]; });
        keys[place] = keys.back();
        hashes[place] = hashes.back();
        keys.pop_back();
        hashes.pop_back();
    }
    // Keeps the keys for which keep holds, in order, and files them afresh.
    void keepIf(const std::function<bool(const std::string&)>& keep) {
        std::vector<std::string> k;
        std::vector<size_t> h;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keep(keys[i])) k.push_back(keys[i]), h.push_back(hashes[i]);
        keys = std::move(k);
        hashes = std::move(h);
        index.rebuild(keys.size(), [this](size_t p) { return hashes[p]; });
    }
};

std::string name(int i) { return "k" + std::to_string(i); }

// Every key of the model is found at its place and no other of the first `names` keys is found.
void expectMatches(const Owner& owner, const std::map<std::string, bool>& present, int names) {
    ASSERT_EQ(owner.index.size(), owner.keys.size());
    for (int i = 0; i < names; ++i) {
        const std::string key = name(i);
        const uint32_t place = owner.find(key);
        if (present.contains(key)) {
            ASSERT_NE(place, KeyIndex::npos) << key;
            EXPECT_EQ(owner.keys[place], key);
        } else {
            EXPECT_EQ(place, KeyIndex::npos) << key;
        }
    }
}

struct HashCase {
    const char* name;
    std::function<size_t(const std::string&)> hash;
};

const std::vector<HashCase>& hashCases() {
    static const std::vector<HashCase> cases = {
        {"spread hashes", [](const std::string& k) { return KeyIndex::hashOf(k); }},
        {"one hash for every key", [](const std::string&) { return size_t{7}; }},
        // Homes in the last slots of any table size: the probe runs wrap around to slot 0.
        {"homes at the end, wrapping", [](const std::string& k) { return SIZE_MAX - (k.size() + k.back()) % 3; }},
        {"four homes", [](const std::string& k) { return static_cast<size_t>(k.back() % 4) * 5; }},
    };
    return cases;
}

}  // namespace

TEST(KeyIndexTest, FindsWhatIsFiledThroughAddsRemovalsAndRebuilds) {
    constexpr int kNames = 300;
    for (const auto& c : hashCases()) {
        SCOPED_TRACE(c.name);
        Owner owner;
        owner.hash = c.hash;
        std::map<std::string, bool> present;
        EXPECT_EQ(owner.find(name(0)), KeyIndex::npos);
        // Grows past several table sizes.
        for (int i = 0; i < 200; ++i) owner.add(name(i)), present[name(i)] = true;
        expectMatches(owner, present, kNames);
        // Removals from the front, the middle and the end, every third key.
        for (int i = 0; i < 200; i += 3) owner.remove(name(i)), present.erase(name(i));
        expectMatches(owner, present, kNames);
        // Added again after the removals, and new ones.
        for (int i = 0; i < 300; i += 6) owner.add(name(i)), present[name(i)] = true;
        expectMatches(owner, present, kNames);
        for (int i = 201; i < 300; i += 2) owner.add(name(i)), present[name(i)] = true;
        expectMatches(owner, present, kNames);
        // All but one removed one by one, the last added first.
        while (owner.keys.size() > 1) {
            const std::string key = owner.keys.size() % 2 ? owner.keys.back() : owner.keys.front();
            owner.remove(key);
            present.erase(key);
        }
        expectMatches(owner, present, kNames);
        // Rebuilt after removals by the owner.
        for (int i = 0; i < 150; ++i)
            if (!present.contains(name(i))) owner.add(name(i)), present[name(i)] = true;
        owner.keepIf([](const std::string& k) { return k.back() != '5'; });
        std::erase_if(present, [](const auto& entry) { return entry.first.back() == '5'; });
        expectMatches(owner, present, kNames);
        owner.keepIf([](const std::string&) { return false; });
        present.clear();
        expectMatches(owner, present, kNames);
        owner.add(name(1));
        present[name(1)] = true;
        expectMatches(owner, present, kNames);
    }
}

// One probe that finds or files: a held key gives its place and adds nothing, a new one takes the next
// place, through growth, after removals and with colliding hashes.
TEST(KeyIndexTest, FindOrAddGivesTheHeldPlaceOrFilesTheKeyAtTheEnd) {
    constexpr int kNames = 400;
    for (const auto& c : hashCases()) {
        SCOPED_TRACE(c.name);
        Owner owner;
        owner.hash = c.hash;
        std::map<std::string, bool> present;
        bool added = false;
        // Every key twice in a row: the second gives the first one's place.
        for (int i = 0; i < 100; ++i) {
            const uint32_t place = owner.findOrAdd(name(i), added);
            EXPECT_TRUE(added) << name(i);
            EXPECT_EQ(owner.findOrAdd(name(i), added), place) << name(i);
            EXPECT_FALSE(added) << name(i);
            present[name(i)] = true;
        }
        expectMatches(owner, present, kNames);
        for (int i = 0; i < 100; i += 4) owner.remove(name(i)), present.erase(name(i));
        // Old and new keys mixed, past several table sizes: the held ones stay where they are.
        for (int i = 0; i < 400; i += 2) {
            const bool held = present.contains(name(i));
            const uint32_t before = held ? owner.find(name(i)) : KeyIndex::npos;
            const uint32_t place = owner.findOrAdd(name(i), added);
            EXPECT_EQ(added, !held) << name(i);
            if (held) {
                EXPECT_EQ(place, before) << name(i);
            }
            present[name(i)] = true;
        }
        EXPECT_EQ(owner.keys.size(), present.size());
        expectMatches(owner, present, kNames);
    }
}

// Each text is held once, whatever the order of the repeats, through the set's growth.
TEST(KeySetTest, HoldsEachTextOnceThroughGrowth) {
    platform::KeySet set;
    std::set<std::string> model;
    for (int i = 0; i < 3000; ++i) {
        const std::string key = name(i * 7 % 1000);  // each of the first 1000 names three times
        ASSERT_EQ(set.insert(key), model.insert(key).second) << key << " at " << i;
    }
    EXPECT_EQ(set.size(), 1000u);
    for (int i = 0; i < 1200; ++i) EXPECT_EQ(set.contains(name(i)), i < 1000) << name(i);
    set.clear();
    EXPECT_FALSE(set.contains(name(0)));
    EXPECT_TRUE(set.insert(name(0)));
}

// Texts that stand side by side in the set's buffer are told apart: an empty text, a text and its
// prefix, two texts whose joining is a third.
TEST(KeySetTest, TellsApartTextsThatJoinOrOverlap) {
    platform::KeySet set;
    for (const char* key : {"a", "b", "", "ab", "abc", "bc"}) EXPECT_TRUE(set.insert(key)) << key;
    for (const char* key : {"a", "b", "", "ab", "abc", "bc"}) EXPECT_FALSE(set.insert(key)) << key;
    for (const char* key : {"c", "ba", "abcbc", "aab"}) EXPECT_FALSE(set.contains(key)) << key;
    EXPECT_EQ(set.size(), 6u);
}
