// The static tables: the list of table sets with their checksums, each set applied from the
// device's copy or downloaded, handed to its data set's loader and cached.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Json.h"
#include "platform/Routine.h"

namespace game {

// Main thread only; replies are handled on the frame loop.
class ModelControl {
public:
    // Replaces its data set's tables from the whole "model/Detail" reply (or its cached copy); false
    // when the reply is not of its set's shape, which leaves the set to be downloaded again.
    // It reads a view of the set's document, in place.
    using Loader = std::function<bool(const platform::json::Value& json)>;
    using Entry = std::pair<std::string, int64_t>;  // table-set key, listed checksum

    // Registers the loader of a table set, from a namespace-scope initialiser of the content's own
    // folder; true, for use as an initialiser. A set registered twice or not known is an error.
    static bool addLoader(std::string_view set, Loader loader);
    // The registration errors, each logged; run at start-up.
    static std::vector<std::string> checkLoaders();

    // Table-set key to loader, built at first use with every known key and the registered loaders.
    // A key without a loader holds an empty one: its set is cached but not applied (logged). Tests
    // may swap loaders until the next reset.
    static std::map<std::string, Loader>& modelInitializer();

    static inline std::optional<std::deque<Entry>> loadQueue;  // none before the first list reply
    static inline std::optional<Entry> currLoad;               // the set whose detail is in flight
    static inline int32_t totalGetModel = 0;                   // sets queued by the last list reply
    static inline bool isStartModelProcess = false;            // the list reply has been handled
    static inline int32_t appliedSets = 0;                     // sets of the last load handed to their loader
    // The last "model/List" reply was empty or unusable: the load has stopped without ending "title".
    static inline bool listFailed = false;
    // A downloaded set that neither it nor its earlier cached copy could be applied: the load has
    // stopped on it without ending "title".
    static inline std::optional<std::string> failedSet;

    // The load, run on the frame loop while the caller holds the Lock "title"; ends "title" when
    // every set is applied. A failed request gets the request layer's central handling and the
    // load keeps waiting; a list reply without a usable list sets listFailed and ends the load; a
    // set that cannot be applied sets failedSet and ends it.
    static platform::Routine load();
    // Queued sets already applied; 0 while no queue exists.
    static int32_t getCurModelCount();
    // Handles the "model/List" reply: applies the cached sets whose checksum is unchanged and
    // queues the others. A cached copy that is missing or cannot be applied is queued too, and one
    // its loader refuses is dropped from the cache. False when the reply has no array "model" with
    // a usable entry.
    static bool listLoaded(const platform::Json& json);
    // Handles the "model/Detail" reply of currLoad: applies it, caches it and moves to the next set.
    // `received` is the text the reply was read from, cached as it came; when empty, the JSON is
    // serialised for the cache. A set applied with refused rows is not cached; one that is not a JSON
    // object or that its loader refuses falls back to the earlier cached copy when that loads whole,
    // and otherwise sets failedSet.
    static void nextModel(const platform::json::Value& json, std::string_view received = {});
    // The same for a reply read into doc: the text doc keeps is moved to the cache rather than copied
    // (doc is then empty).
    static void nextModel(platform::json::Document& doc);

    static void reset();

private:
    // nextModel's work; the text cached is doc's own when it is given and keeps one.
    static void applyDetail(const platform::json::Value& json, std::string_view received,
                            platform::json::Document* doc);
};

}  // namespace game
