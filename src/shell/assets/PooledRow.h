// A list's rows kept by position and made from their slot template when first needed.
#pragma once

#include <map>
#include <string>

#include "shell/assets/PrefabManager.h"

namespace game {

// Row i of a pool: the one made before, else a new one (PrefabManager::newRow) kept in rows; null when it
// cannot be made.
template <class Row>
Row* pooledRow(std::map<int, Row*>& rows, int i, const std::string& name, platform::GameObject* parent,
               const char* tag) {
    if (auto it = rows.find(i); it != rows.end()) return it->second;
    auto* row = PrefabManager::newRow<Row>(name, parent, tag);
    if (row) rows[i] = row;
    return row;
}

}  // namespace game
