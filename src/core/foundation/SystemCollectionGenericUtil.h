// Dictionary shortcuts: read with a default, write by setting or adding.
#pragma once

#include <utility>

namespace game {

template <class Map>
concept DictionaryLike = requires {
    typename Map::key_type;
    typename Map::mapped_type;
};

class SystemCollectionGenericUtil {
public:
    // The value under key, or value when dic lacks key; dic is not changed.
    template <DictionaryLike Map>
    static typename Map::mapped_type GetOrDefault(const Map& dic, const typename Map::key_type& key,
                                                  const typename Map::mapped_type& value) {
        auto it = dic.find(key);
        return it != dic.end() ? it->second : value;
    }

    // Replaces the value under key, or adds key with value.
    template <DictionaryLike Map>
    static void SetValue(Map& dic, const typename Map::key_type& key, typename Map::mapped_type value) {
        dic.insert_or_assign(key, std::move(value));
    }
};

}  // namespace game
