// Preference store on SQLite, with an in-memory copy that serves reads and collects changes until Save.
// Large texts (SetLargeString, and texts over kLargeTextBytes found at open) are not held once the file
// has them: a read takes them from the file.
#include "platform/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DataDir.h"
#include "platform/KeyIndex.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"

namespace platform {
namespace {

enum Kind : int { kInt = 0, kText = 1 };  // the kind column

struct Value {
    Kind kind = kInt;
    int number = 0;
    std::shared_ptr<std::string> text;  // shared by the cache, the pending changes and a batch being written
    // In the cache: the entry's place + 1 among the pending changes, and the round of changes it was
    // put in; an older round is on its way to the disk already.
    uint32_t pendingAt = 0;
    uint32_t pendingRound = 0;
    bool large = false;  // by SetLargeString, or over kLargeTextBytes at open: dropped from the cache once written
    bool onDisk = false;                // in the cache: a large text not held, read from the file
};

// The values by key in one flat table with an open-addressing index. A deleted key keeps its entry,
// without a value, until the changes are taken, so that a change not yet on disk names its entry by
// place; a later write of the key takes the entry up again.
class Cache {
public:
    using Entry = std::pair<std::string, Value>;

    // Over the entries that hold a value.
    template <class Owner, class E>
    class Iter {
    public:
        Iter(Owner* cache, size_t at) : cache_(cache), at_(at) { skip(); }
        E& operator*() const { return cache_->entries_[at_]; }
        E* operator->() const { return &cache_->entries_[at_]; }
        Iter& operator++() {
            ++at_;
            skip();
            return *this;
        }
        bool operator==(const Iter& other) const { return at_ == other.at_; }
        uint32_t place() const { return static_cast<uint32_t>(at_); }

    private:
        void skip() {
            while (at_ < cache_->entries_.size() && !cache_->live_[at_]) ++at_;
        }
        Owner* cache_;
        size_t at_;
    };
    using iterator = Iter<Cache, Entry>;
    using const_iterator = Iter<const Cache, const Entry>;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, entries_.size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, entries_.size()}; }
    size_t size() const { return live_count_; }

    iterator find(std::string_view key) { return find(key, KeyIndex::hashOf(key)); }
    iterator find(std::string_view key, size_t hash) {
        const uint32_t at = placeOf(key, hash);
        return at != KeyIndex::npos && live_[at] ? iterator(this, at) : end();
    }
    const_iterator find(std::string_view key) const {
        const uint32_t at = placeOf(key, KeyIndex::hashOf(key));
        return at != KeyIndex::npos && live_[at] ? const_iterator(this, at) : end();
    }
    size_t count(std::string_view key) const { return find(key) == end() ? 0 : 1; }

    // The entry of key holding a value, made (with a default value) when there is none. hash is
    // KeyIndex::hashOf(key).
    std::pair<iterator, bool> try_emplace(std::string_view key) { return try_emplace(key, KeyIndex::hashOf(key)); }
    std::pair<iterator, bool> try_emplace(std::string_view key, size_t hash) {
        const uint32_t at = entryOf(key, hash);
        if (live_[at]) return {iterator(this, at), false};
        live_[at] = 1;
        ++live_count_;
        return {iterator(this, at), true};
    }
    // The place of key's entry, made without a value when there is none: one probe for both.
    uint32_t entryOf(std::string_view key) { return entryOf(key, KeyIndex::hashOf(key)); }
    uint32_t entryOf(std::string_view key, size_t hash) {
        const auto [at, added] = index_.findOrAdd(
            hash, [&](uint32_t place) { return entries_[place].first == key; },
            [this](size_t place) { return hashes_[place]; });
        if (!added) return at;
        entries_.emplace_back(std::string(key), Value{});
        hashes_.push_back(hash);
        live_.push_back(0);
        return at;
    }
    // Drops key's value; the place of its entry (kept, marks and all), or npos when it held none.
    uint32_t erase(std::string_view key) {
        const uint32_t at = placeOf(key, KeyIndex::hashOf(key));
        if (at == KeyIndex::npos || !live_[at]) return KeyIndex::npos;
        Value& value = entries_[at].second;
        const uint32_t pendingAt = value.pendingAt, pendingRound = value.pendingRound;
        value = Value{};
        value.pendingAt = pendingAt;
        value.pendingRound = pendingRound;
        live_[at] = 0;
        --live_count_;
        return at;
    }
    Entry& at(uint32_t place) { return entries_[place]; }
    bool holdsValue(uint32_t place) const { return live_[place] != 0; }
    // Forgets the entries without a value: their places change. Only while no change is pending.
    void dropDeleted() {
        if (live_count_ == entries_.size()) return;
        size_t kept = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (!live_[i]) continue;
            if (kept != i) {
                entries_[kept] = std::move(entries_[i]);
                hashes_[kept] = hashes_[i];
            }
            live_[kept++] = 1;
        }
        entries_.resize(kept);
        hashes_.resize(kept);
        live_.resize(kept);
        index_.rebuild(kept, [this](size_t place) { return hashes_[place]; });
    }
    // Every entry's place among the pending changes forgotten, those without a value too.
    void clearPendingMarks() {
        for (auto& [key, value] : entries_) value.pendingAt = value.pendingRound = 0;
    }
    // Starts loading what a look-up of the key of this hash reads first.
    void prefetch(size_t hash) const { index_.prefetch(hash); }
    // Room for count more entries without growing.
    void reserve(size_t count) {
        const size_t total = entries_.size() + count;
        entries_.reserve(total);
        hashes_.reserve(total);
        live_.reserve(total);
        index_.reserve(total, [this](size_t place) { return hashes_[place]; });
    }
    // Entries without a value, kept for changes not yet on disk.
    size_t deletedCount() const { return entries_.size() - live_count_; }
    void clear() {
        entries_.clear();
        hashes_.clear();
        live_.clear();
        index_.clear();
        live_count_ = 0;
    }

private:
    uint32_t placeOf(std::string_view key, size_t hash) const {
        return index_.find(hash, [&](uint32_t place) { return entries_[place].first == key; });
    }

    std::vector<Entry> entries_;
    std::vector<size_t> hashes_;  // of each entry's key
    std::vector<uint8_t> live_;   // whether the entry holds a value
    KeyIndex index_;
    size_t live_count_ = 0;
};

// Changed keys, each with its new value or none for a deletion, in the order added. The keys' texts
// stand one after another in one buffer: adding one allocates nothing once there is room.
class ChangeList {
public:
    struct Change {
        size_t keyAt = 0;
        size_t keySize = 0;
        std::optional<Value> value;
    };

    void add(std::string_view key, std::optional<Value> value) {
        changes_.push_back({text_.size(), key.size(), std::move(value)});
        text_.append(key);
    }
    std::string_view key(const Change& change) const { return {text_.data() + change.keyAt, change.keySize}; }
    Change& operator[](size_t i) { return changes_[i]; }
    const Change& operator[](size_t i) const { return changes_[i]; }
    auto begin() const { return changes_.begin(); }
    auto end() const { return changes_.end(); }
    size_t size() const { return changes_.size(); }
    bool empty() const { return changes_.empty(); }
    size_t capacity() const { return changes_.capacity(); }
    void reserve(size_t count) { changes_.reserve(count); }
    void clear() {
        changes_.clear();
        text_.clear();
    }
    void swap(ChangeList& other) noexcept {
        changes_.swap(other.changes_);
        text_.swap(other.text_);
    }

private:
    std::vector<Change> changes_;
    std::string text_;
};

// A batch of changes for the disk: an optional wipe, then per key a new value or none for a deletion,
// in the order the keys were first changed since the last batch.
struct Changes {
    bool clearAll = false;
    ChangeList keys;
    bool empty() const { return !clearAll && keys.empty(); }
};

struct Store {
    std::mutex fileMutex;   // the connection; always taken before stateMutex
    std::mutex stateMutex;  // everything below db
    sqlite3* db = nullptr;
    std::string path;
    bool failing = false;  // the last write failed and was logged
    // Written with both mutexes held, so either one is enough to read them.
    bool loaded = false;      // the cache holds the file's contents
    bool memoryOnly = false;  // the file could not be opened: nothing is kept for the disk
    Cache cache;
    // Changes not yet on disk: a wipe, and per changed key its newest value (or none for a deletion),
    // each key once, in the order they were first changed. A save takes them whole as its batch, which
    // begins a new round.
    bool clearPending = false;
    ChangeList pending;
    uint32_t round = 1;
    ChangeList spare;  // the room of a small batch written, for a later round's changes
    bool hasPending() const { return clearPending || !pending.empty(); }
    bool isPending(const Value& value) const { return value.pendingRound == round && value.pendingAt != 0; }
    void nextRound() {
        if (++round != 0) return;
        // After 2^32 rounds: the old marks could be taken for new ones.
        cache.clearPendingMarks();
        round = 1;
    }
    void dropPending() {
        clearPending = false;
        pending.clear();
        nextRound();
        cache.dropDeleted();
    }
};

Store& prefsStore() {
    static Store* s = new Store;  // never destroyed: a writer thread may still save at exit
    return *s;
}

const bool kPrefsReset = onReset([] { Prefs::close(); });

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "text_value TEXT, int_value INTEGER)";

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    // The text must outlive the next run().
    void bindText(int index, std::string_view text) {
        sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    void bindInt(int index, int value) { sqlite3_bind_int(stmt_, index, value); }
    void bindNull(int index) { sqlite3_bind_null(stmt_, index); }
    // Runs a statement that returns no rows.
    bool run() {
        int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool execute(sqlite3* db, const char* sql) {
    Statement st(db, sql);
    return st && st.run();
}

// Texts longer than this are left in the file when it is read at open, as large texts once written.
constexpr int kLargeTextBytes = 1 << 20;

// Reads the whole table; false when the file is not a readable store.
bool readAll(sqlite3* db, Cache& rows) {
    Statement st(db, "SELECT key, kind, text_value, int_value FROM prefs");
    if (!st) return false;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        std::string key(k ? k : "", sqlite3_column_bytes(st.get(), 0));
        Value v;
        if (sqlite3_column_int(st.get(), 1) == kText) {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 2));
            const int bytes = sqlite3_column_bytes(st.get(), 2);
            v.kind = kText;
            if (bytes > kLargeTextBytes) {
                v.large = v.onDisk = true;
            } else {
                v.text = std::make_shared<std::string>(t ? t : "", bytes);
            }
        } else {
            sqlite3_int64 n = sqlite3_column_int64(st.get(), 3);
            if (n < INT_MIN || n > INT_MAX) continue;  // not written by us
            v.number = static_cast<int>(n);
        }
        auto [entry, added] = rows.try_emplace(key);
        if (added) entry->second = std::move(v);
    }
    return rc == SQLITE_DONE;
}

// SQLite found the file damaged, or not a database at all.
bool damaged(sqlite3* db) {
    int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_OK;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// The structure check of every table and index: "ok", or what it found wrong (empty when it could not run).
std::string quickCheck(sqlite3* db) {
    Statement st(db, "PRAGMA quick_check(1)");
    if (!st || sqlite3_step(st.get()) != SQLITE_ROW) return {};
    auto* first = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    return first && *first ? first : "damaged";
}

// Opens the store at path and reads it whole. On failure the connection is closed, error holds
// SQLite's reason and isDamaged tells whether the file itself is bad.
sqlite3* load(const std::string& path, Cache& rows, std::string& error,
              bool& isDamaged) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    isDamaged = false;
    if (rc == SQLITE_OK && execute(db, "PRAGMA synchronous = FULL") && execute(db, kCreateTable) &&
        readAll(db, rows)) {
        std::string check = quickCheck(db);
        if (check == "ok") return db;
        isDamaged = !check.empty();
        error = isDamaged ? check : sqlite3_errmsg(db);
    } else {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    isDamaged = isDamaged || damaged(db);
    sqlite3_close(db);
    rows.clear();
    return nullptr;
}

// Renames the damaged store and what SQLite keeps beside it (a journal would otherwise be played into
// the fresh file) to the same names with ".bad". False when the store itself could not be moved.
bool moveAside(const std::string& path, std::string& error) {
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path side = path + suffix;
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, path + ".bad" + suffix, ec);
    }
    std::filesystem::rename(path, path + ".bad", ec);
    if (ec) error = ec.message();
    return !ec;
}

// Moves a damaged store aside and opens a fresh one in its place; null when that fails. line receives
// the one line to log.
sqlite3* startFresh(const std::string& path, const std::string& reason, std::string& line) {
    line = "Prefs: " + path + " is damaged (" + reason + ")";
    std::string error;
    sqlite3* db = nullptr;
    if (moveAside(path, error)) {
        line += "; moved aside as prefs.sqlite.bad";
        Cache rows;
        bool isDamaged = false;
        db = load(path, rows, error, isDamaged);
        if (db) line += ", a fresh store started";
    } else {
        error = "cannot move it aside: " + error;
    }
    if (!db) line += ": " + error + "; preferences are kept in memory only";
    return db;
}

// Opens the file and loads the cache, unless already loaded. A damaged file is moved aside and a fresh
// store started. Returns the error text to log (after the mutexes are released), empty when all went
// well. Called with fileMutex held.
std::string openLocked(Store& s) {
    {
        std::lock_guard state(s.stateMutex);
        if (s.loaded) return {};
    }
    s.path = (DataDir::get() / "prefs.sqlite").string();
    Cache rows;
    std::string error, reason;
    bool isDamaged = false;
    sqlite3* db = load(s.path, rows, reason, isDamaged);
    if (!db && isDamaged)
        db = startFresh(s.path, reason, error);
    else if (!db)
        error = "Prefs: cannot open " + s.path + ": " + reason + "; preferences are kept in memory only";
    s.db = db;
    std::lock_guard state(s.stateMutex);
    s.cache = std::move(rows);
    s.clearPending = false;
    s.pending.clear();
    s.memoryOnly = db == nullptr;
    s.loaded = true;
    return error;
}

void ensureOpen() {
    auto& s = prefsStore();
    std::string error;
    {
        std::lock_guard file(s.fileMutex);
        error = openLocked(s);
    }
    if (!error.empty()) writeLog(LogKind::Error, error);
}

// Runs f on the loaded store with stateMutex held.
template <class F>
auto withStore(F&& f) {
    auto& s = prefsStore();
    for (;;) {
        {
            std::lock_guard state(s.stateMutex);
            if (s.loaded) return f(s);
        }
        ensureOpen();  // loads, or falls back to memory; a close from another thread may undo it
    }
}

struct Listeners {
    std::mutex mutex;
    std::atomic<bool> any{false};
    int next = 1;
    std::map<int, Prefs::WriteListener> byId;
};
Listeners& listeners() {
    static Listeners l;
    return l;
}

// Tells the write listeners; called without the store's mutexes, so that a listener may use the store.
void written(std::string_view key) {
    auto& l = listeners();
    if (!l.any) return;
    std::vector<Prefs::WriteListener> calls;
    {
        std::lock_guard lock(l.mutex);
        for (auto& [id, fn] : l.byId) calls.push_back(fn);
    }
    const std::string text(key);
    for (auto& fn : calls) fn(text);
}

// Puts the entry at place, as it now stands, among the changes for the disk: in its own place when it is
// there already. Called with stateMutex held, after every change of the entry.
void markUnsaved(Store& s, uint32_t place) {
    if (s.memoryOnly) return;
    auto& [key, value] = s.cache.at(place);
    std::optional<Value> now;
    if (s.cache.holdsValue(place)) now = value;
    if (s.isPending(value)) {
        s.pending[value.pendingAt - 1].value = std::move(now);
        return;
    }
    if (s.pending.empty() && s.pending.capacity() < s.spare.capacity()) s.pending.swap(s.spare);
    value.pendingAt = static_cast<uint32_t>(s.pending.size() + 1);
    value.pendingRound = s.round;
    s.pending.add(key, std::move(now));
}

// Drops the entries of deleted keys once no pending change names them and they are many.
void dropDeletedWhenIdle(Store& s) {
    if (s.pending.empty() && s.cache.deletedCount() > 1024 + s.cache.size()) s.cache.dropDeleted();
}

// hash is KeyIndex::hashOf(key).
void put(Store& s, std::string_view key, size_t hash, std::optional<Value> value) {
    if (!value) {
        const uint32_t place = s.cache.erase(key);
        if (place == KeyIndex::npos) return;
        markUnsaved(s, place);
        dropDeletedWhenIdle(s);
        return;
    }
    auto [it, added] = s.cache.try_emplace(key, hash);
    const uint32_t pendingAt = it->second.pendingAt, pendingRound = it->second.pendingRound;
    it->second = std::move(*value);
    it->second.pendingAt = pendingAt;
    it->second.pendingRound = pendingRound;
    markUnsaved(s, it.place());
}

void put(Store& s, const std::string& key, std::optional<Value> value) {
    put(s, key, KeyIndex::hashOf(key), std::move(value));
}

// Stores a text value, over the cached one's string when nothing but the cache and its pending change
// holds it (a batch being written holds its own reference), so that rewriting a value makes no
// allocation. The same text again while its change is pending changes nothing. hash is KeyIndex::hashOf(key).
void putText(Store& s, std::string_view key, size_t hash, std::string&& text) {
    auto cached = s.cache.find(key, hash);
    if (cached != s.cache.end() && cached->second.kind == kText && cached->second.text && !cached->second.large) {
        auto& shared = cached->second.text;
        const bool pending = s.isPending(cached->second);
        if (shared.use_count() == (pending ? 2 : 1)) {
            // Pairs with the release of a writer thread that dropped its reference just now.
            std::atomic_thread_fence(std::memory_order_acquire);
            if (pending && *shared == text) return;
            *shared = std::move(text);
            markUnsaved(s, cached.place());
            return;
        }
    }
    put(s, key, hash, Value{kText, 0, std::make_shared<std::string>(std::move(text))});
}

// The changes not yet on disk as a batch; the store then holds none. Called with stateMutex held, which
// every write waits for: the changes are handed over whole, without a copy.
Changes takePending(Store& s) {
    Changes batch;
    batch.clearAll = std::exchange(s.clearPending, false);
    batch.keys.swap(s.pending);
    s.nextRound();
    dropDeletedWhenIdle(s);
    return batch;
}

// Keeps the room of a small batch written for a later round, so that the changes between the saves of
// a steady run do not grow it again; its keys and values go without the store's locks.
void giveBack(Store& s, Changes& written) {
    constexpr size_t kSpareRoom = 4096;
    written.keys.clear();
    if (written.keys.capacity() > kSpareRoom) return;
    std::lock_guard state(s.stateMutex);
    if (written.keys.capacity() > s.spare.capacity()) s.spare.swap(written.keys);
}

// Writes the changes in one transaction; returns the error text, empty on success. isDamaged, when
// given, tells whether the failure came from a damaged file.
std::string writeChanges(sqlite3* db, const Changes& changes, bool* isDamaged = nullptr) {
    bool ok = execute(db, "BEGIN IMMEDIATE");
    if (ok && changes.clearAll) ok = execute(db, "DELETE FROM prefs");
    if (ok && !changes.keys.empty()) {
        Statement upsert(
            db, "INSERT OR REPLACE INTO prefs (key, kind, text_value, int_value) VALUES (?1, ?2, ?3, ?4)");
        Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
        ok = upsert && remove;
        for (auto it = changes.keys.begin(); ok && it != changes.keys.end(); ++it) {
            const std::string_view key = changes.keys.key(*it);
            const std::optional<Value>& value = it->value;
            if (!value) {
                remove.bindText(1, key);
                ok = remove.run();
                continue;
            }
            upsert.bindText(1, key);
            upsert.bindInt(2, value->kind);
            if (value->kind == kText) {
                upsert.bindText(3, *value->text);
                upsert.bindNull(4);
            } else {
                upsert.bindNull(3);
                upsert.bindInt(4, value->number);
            }
            ok = upsert.run();
        }
    }
    if (ok) ok = execute(db, "COMMIT");
    if (ok) return {};
    std::string error = sqlite3_errmsg(db);
    if (isDamaged) *isDamaged = damaged(db);
    if (!sqlite3_get_autocommit(db)) execute(db, "ROLLBACK");
    return error;
}

// Puts back a batch that could not be written, under the changes made since it was taken: the cache
// holds the newest value of each key, so its keys are marked as changed again.
void restore(Store& s, const Changes& failed) {
    if (s.clearPending) return;  // a later wipe supersedes the whole batch
    s.clearPending = failed.clearAll;
    for (const auto& change : failed.keys) markUnsaved(s, s.cache.entryOf(failed.keys.key(change)));
}

// The text of a large entry as the file holds it; none when the file has no text under the key. `scan`
// reads the rows without the key index (of a file found damaged). Called with fileMutex held.
std::optional<std::string> readStoredText(sqlite3* db, const std::string& key, bool scan = false) {
    if (!db) return std::nullopt;
    Statement st(db, scan ? "SELECT text_value FROM prefs NOT INDEXED WHERE key = ?1 AND kind = 1"
                          : "SELECT text_value FROM prefs WHERE key = ?1 AND kind = 1");
    if (!st) return std::nullopt;
    st.bindText(1, key);
    std::optional<std::string> text;
    if (sqlite3_step(st.get()) == SQLITE_ROW) {
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        text.emplace(t ? t : "", sqlite3_column_bytes(st.get(), 0));
    }
    return text;
}

// The places of a batch's large texts.
std::vector<size_t> largeTextsOf(const Changes& batch) {
    std::vector<size_t> places;
    for (size_t i = 0; i < batch.keys.size(); ++i)
        if (const auto& value = batch.keys[i].value; value && value->large && value->kind == kText)
            places.push_back(i);
    return places;
}

// After a batch reached the disk: its large texts (at places) that nothing changed since are no longer
// held. Called with stateMutex held.
void dropWrittenLargeTexts(Store& s, const Changes& written, const std::vector<size_t>& places) {
    for (const size_t place : places) {
        const std::string_view key = written.keys.key(written.keys[place]);
        const std::optional<Value>& value = written.keys[place].value;
        auto it = s.cache.find(key);
        if (it == s.cache.end() || s.isPending(it->second) || it->second.text != value->text) continue;
        it->second.text.reset();
        it->second.onDisk = true;
    }
}

// Before the file is replaced: the large texts not held are read back from it; those it cannot give are
// dropped from the cache. Called with both mutexes held.
void holdLargeTexts(Store& s) {
    for (auto it = s.cache.begin(); it != s.cache.end();) {
        if (!it->second.onDisk) {
            ++it;
            continue;
        }
        if (auto text = readStoredText(s.db, it->first, true)) {
            it->second.text = std::make_shared<std::string>(std::move(*text));
            it->second.onDisk = false;
            ++it;
        } else {
            s.cache.erase(it->first);  // keeps the entry's place: the walk goes on from it
            ++it;
        }
    }
}

}  // namespace

void Prefs::SetString(const std::string& key, std::string value) {
    withStore([&](Store& s) { putText(s, key, KeyIndex::hashOf(key), std::move(value)); });
    written(key);
}

void Prefs::SetLargeString(const std::string& key, std::string value) {
    withStore([&](Store& s) {
        Value v{kText, 0, std::make_shared<std::string>(std::move(value))};
        v.large = true;
        put(s, key, std::move(v));
    });
    written(key);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    bool onDisk = false;
    std::string held = withStore([&](Store& s) {
        auto it = s.cache.find(key);
        if (it == s.cache.end() || it->second.kind != kText) return defaultValue;
        if (it->second.onDisk) {
            onDisk = true;
            return std::string();
        }
        return *it->second.text;
    });
    if (!onDisk) return held;
    // A large text not held: read from the file, the cache's state checked again under both locks.
    auto& s = prefsStore();
    std::unique_lock file(s.fileMutex);
    std::unique_lock state(s.stateMutex);
    if (!s.loaded) {
        state.unlock();
        file.unlock();
        return GetString(key, defaultValue);  // closed meanwhile: read as after a reopen
    }
    auto it = s.cache.find(key);
    if (it == s.cache.end() || it->second.kind != kText) return defaultValue;
    if (!it->second.onDisk) return *it->second.text;
    return readStoredText(s.db, key).value_or(defaultValue);
}

void Prefs::SetInt(const std::string& key, int value) {
    withStore([&](Store& s) { put(s, key, Value{kInt, value, nullptr}); });
    written(key);
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return withStore([&](Store& s) {
        auto it = s.cache.find(key);
        return it != s.cache.end() && it->second.kind == kInt ? it->second.number : defaultValue;
    });
}

bool Prefs::HasKey(const std::string& key) {
    return withStore([&](Store& s) { return s.cache.count(key) > 0; });
}

void Prefs::DeleteKey(const std::string& key) {
    withStore([&](Store& s) {
        if (s.cache.count(key)) put(s, key, std::nullopt);
    });
    written(key);
}

void Prefs::reserve(size_t count) {
    withStore([&](Store& s) {
        s.cache.reserve(count);
        if (!s.memoryOnly) s.pending.reserve(s.pending.size() + count);
    });
}

void Prefs::prefetch(std::span<const Write> writes) {
    withStore([&](Store& s) {
        for (const Write& w : writes) s.cache.prefetch(w.hash);
    });
}

void Prefs::SetAll(std::span<const Write> writes) {
    withStore([&](Store& s) {
        for (const Write& w : writes) s.cache.prefetch(w.hash);
        for (const Write& w : writes) {
            if (w.isText)
                putText(s, w.key, w.hash, std::string(w.text));
            else
                put(s, w.key, w.hash, Value{kInt, w.number, nullptr});
        }
    });
    for (const Write& w : writes) written(w.key);
}

void Prefs::DeleteAll() {
    withStore([&](Store& s) {
        s.cache.clear();
        s.pending.clear();
        s.clearPending = !s.memoryOnly;
    });
}

bool Prefs::Save() {
    auto& s = prefsStore();
    std::string openError, writeError, path;
    bool ok = true, logWrite = false;
    {
        std::lock_guard file(s.fileMutex);
        openError = openLocked(s);
        path = s.path;
        Changes batch;
        {
            std::lock_guard state(s.stateMutex);
            if (s.memoryOnly) ok = false;
            batch = takePending(s);
        }
        if (ok && !batch.empty()) {
            // The main thread may go on reading and writing the cache meanwhile.
            bool isDamaged = false;
            writeError = writeChanges(s.db, batch, &isDamaged);
            if (isDamaged) {
                // The cache holds every value, so the fresh store gets all of it.
                {
                    std::lock_guard state(s.stateMutex);
                    holdLargeTexts(s);
                }
                sqlite3_close(s.db);
                s.db = startFresh(path, writeError, openError);
                Changes all;
                {
                    std::lock_guard state(s.stateMutex);
                    s.memoryOnly = s.db == nullptr;
                    if (s.db)
                        for (auto& [key, value] : s.cache) all.keys.add(key, value);
                    else
                        s.dropPending();
                }
                writeError = s.db ? writeChanges(s.db, all) : "";
                if (!s.db) batch = {};
                ok = s.db != nullptr;
            }
            ok = ok && writeError.empty();
            const std::vector<size_t> large = ok && !isDamaged ? largeTextsOf(batch) : std::vector<size_t>();
            {
                std::lock_guard state(s.stateMutex);
                dropWrittenLargeTexts(s, batch, large);
                if (!ok && s.db) {
                    restore(s, batch);
                    logWrite = !s.failing;
                }
                s.failing = !ok;
            }
            giveBack(s, batch);
        }
    }
    // Logged without the mutexes: a log listener may save again.
    if (!openError.empty()) writeLog(LogKind::Error, openError);
    if (logWrite) writeLog(LogKind::Error, "Prefs: cannot save " + path + ": " + writeError);
    return ok;
}

int Prefs::addWriteListener(WriteListener listener) {
    auto& l = listeners();
    std::lock_guard lock(l.mutex);
    const int id = l.next++;
    l.byId.emplace(id, std::move(listener));
    l.any = true;
    return id;
}

void Prefs::removeWriteListener(int id) {
    auto& l = listeners();
    std::lock_guard lock(l.mutex);
    l.byId.erase(id);
    l.any = !l.byId.empty();
}

namespace {

// The thread of saveSoon: started by the first request, ended by close.
struct Flusher {
    std::mutex mutex;
    std::condition_variable wake;
    bool wanted = false;
    bool stopping = false;
    std::thread thread;
};

Flusher& flusher() {
    static Flusher* f = new Flusher;  // never destroyed, as the store
    return *f;
}

void flushWhenAsked() {
    Flusher& f = flusher();
    std::unique_lock lock(f.mutex);
    for (;;) {
        f.wake.wait(lock, [&] { return f.wanted || f.stopping; });
        if (!f.wanted) return;
        f.wanted = false;
        lock.unlock();
        Prefs::Save();
        lock.lock();
    }
}

// Ends the thread once the saves asked of it are done.
void stopFlusher() {
    Flusher& f = flusher();
    std::thread ending;
    {
        std::lock_guard lock(f.mutex);
        f.stopping = true;
        ending = std::move(f.thread);
    }
    f.wake.notify_all();
    if (ending.joinable()) ending.join();
    std::lock_guard lock(f.mutex);
    f.stopping = false;
}

}  // namespace

void Prefs::saveSoon() {
    Flusher& f = flusher();
    {
        std::lock_guard lock(f.mutex);
        f.wanted = true;
        if (!f.thread.joinable()) {
            try {
                f.thread = std::thread(flushWhenAsked);
            } catch (const std::system_error&) {
                f.wanted = false;
            }
        }
        if (f.wanted) {
            f.wake.notify_all();
            return;
        }
    }
    Save();  // no thread to spare: at once
}

void Prefs::close() {
    stopFlusher();
    auto& s = prefsStore();
    std::string error, path;
    {
        std::lock_guard file(s.fileMutex);
        std::lock_guard state(s.stateMutex);
        if (s.db) {
            if (s.hasPending()) error = writeChanges(s.db, takePending(s));
            sqlite3_close(s.db);
            s.db = nullptr;
        }
        path = s.path;
        s.cache.clear();
        s.clearPending = false;
        s.pending.clear();
        s.spare = ChangeList();
        s.loaded = false;
        s.memoryOnly = false;
        s.failing = false;
    }
    if (!error.empty()) writeLog(LogKind::Error, "Prefs: cannot save " + path + " at close: " + error);
}

}  // namespace platform
