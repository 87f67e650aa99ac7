// Reading the rows of one static table set: the set object and its lists of records.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/foundation/Bean.h"
#include "core/foundation/Log.h"

namespace game {

// The object named set_key of a table set document; none (with an error line) when it is missing.
inline const Json* tableSet(const Json& json, std::string_view set_key) {
    const Json* set = platform::json::find(json, set_key);
    if (!set || !set->is_object()) {
        Log::e("TableSet", "the table set has no object", std::string(set_key));
        return nullptr;
    }
    return set;
}

// The records of the list named key; empty when the set lacks it. Throws platform::JsonError for an
// element that cannot be read, so that the loader leaves its tables as they were.
template <class T>
std::vector<std::shared_ptr<T>> tableList(const Json& set, std::string_view key) {
    const Json* list = platform::json::find(set, key);
    if (!list) return {};
    return Bean::makeBeanList<T>(*list);
}

// The same on a view of a table set document: the set's object, empty (with an error line) when it
// is missing or not an object.
inline platform::json::Value tableSet(const platform::json::Value& json, std::string_view set_key) {
    const platform::json::Value set = json.find(set_key);
    if (!set.isObject()) {
        Log::e("TableSet", "the table set has no object", std::string(set_key));
        return {};
    }
    return set;
}

template <class T>
std::vector<std::shared_ptr<T>> tableList(const platform::json::Value& set, std::string_view key) {
    const platform::json::Value list = set.find(key);
    if (!list.present()) return {};
    return Bean::makeBeanList<T>(list);
}

// Puts row under key in dict (a std::map or a FlatMap) unless the key holds a row already: then false, and
// the first row stays. Rows mostly come in key order, so the end of the map is tried first and a row in order
// is put without a search; any other row is put as emplace puts it.
template <class Map, class Key, class Row>
bool placeInOrder(Map& dict, Key&& key, Row&& row) {
    const size_t before = dict.size();
    dict.emplace_hint(dict.end(), std::forward<Key>(key), std::forward<Row>(row));
    return dict.size() != before;
}

// placeInOrder for rows put one after another into one map: each is first tried right after the row put
// before it, so rows in key order are put without a search wherever they fall among the keys held (a run
// of keys that sorts before the map's last one, say). Nothing else may put into or erase from the map
// while it is used.
template <class Map>
class InOrderPlacer {
  public:
    explicit InOrderPlacer(Map& dict) : dict_(dict), next_(startOf(dict)) {}

    // As placeInOrder(dict, key, row).
    template <class Key, class Row>
    bool place(Key&& key, Row&& row) {
        const size_t before = dict_.size();
        const auto at = dict_.emplace_hint(hint(), std::forward<Key>(key), std::forward<Row>(row));
        if constexpr (kSlots)
            next_ = static_cast<size_t>(at - dict_.begin()) + 1;
        else
            next_ = std::next(at);
        return dict_.size() != before;
    }

  private:
    // A map kept as one array (a FlatMap) moves its entries as it grows: the place after the last row
    // put is kept as a count.
    static constexpr bool kSlots = std::random_access_iterator<typename Map::iterator>;
    using Next = std::conditional_t<kSlots, size_t, typename Map::iterator>;
    static Next startOf(Map& dict) {
        if constexpr (kSlots)
            return dict.size();
        else
            return dict.end();
    }
    typename Map::const_iterator hint() const {
        if constexpr (kSlots)
            return dict_.cbegin() + static_cast<std::ptrdiff_t>(next_);
        else
            return next_;
    }

    Map& dict_;
    Next next_;
};

// The rows without those for which why gives a reason (a text; nullptr for a row that is kept), each
// left out with one line naming the list, the row's place and the reason, and counted by
// Bean::refusedRows; the kept ones keep their order.
template <class T, class Why>
std::vector<std::shared_ptr<T>> acceptedRows(std::vector<std::shared_ptr<T>> rows, const char* tag,
                                             std::string_view list, Why why) {
    std::vector<std::shared_ptr<T>> kept;
    kept.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (const char* reason = why(*rows[i])) {
            Log::w(tag, "row refused", std::string(list), i, reason);
            continue;
        }
        kept.push_back(std::move(rows[i]));
    }
    Bean::countRefused(rows.size() - kept.size());
    return kept;
}

}  // namespace game
