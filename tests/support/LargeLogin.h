// Large accounts made of the local server's sample data: one kind of owned record multiplied in the
// sample login ("Bulk00001" ... or numbers), each with a table row of its own where the kind's records
// name rows. Shared by the large-login benchmarks and the tests that read such logins.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// One kind of owned record: where its list stands in the login's "game_data", the key that tells its
// records apart and, when each record names a row of its own, the table list that defines it.
struct OwnedKind {
    const char* name;      // "guardians", "equipment", ...
    const char* object;    // the member of "game_data"
    const char* list;      // its list of records
    const char* key;       // the record's key: "Bulk00001" ... as text, numberBase ... as a number
    bool textKey;
    const char* tableSet;  // the table set (model/tables/<set>.json); nullptr: the sample's rows serve
    const char* tableObject;
    const char* tableList;
    const char* rowKey;    // the row's member that the record's key names
    int numberBase;
    // Shapes record number i (from 1), a copy of the sample's first record; may be empty.
    std::function<void(nlohmann::json& record, int i)> shape;
    // Shapes row number i beyond its key (a copy of the first row) and the set it joins; may be empty.
    std::function<void(nlohmann::json& row, nlohmann::json& set, int i)> shapeRow;
};

const OwnedKind& guardianKind();
const OwnedKind& equipmentKind();
const OwnedKind& inventionKind();
const OwnedKind& dmonKind();
const OwnedKind& clothesKind();
const OwnedKind& minerKind();
const OwnedKind& pieceKind();
// Guardians, equipment, inventions, dmons, clothes, miners, dispatch pieces.
const std::vector<const OwnedKind*>& ownedKinds();

// The key of record (and row) number i of the kind: "Bulk00042" or numberBase + i - 1.
nlohmann::json ownedKey(const OwnedKind& kind, int i);
// Adds `rows` rows of the kind to its table set document (nothing for a kind without rows of its own).
void addOwnedRows(nlohmann::json& tables, const OwnedKind& kind, int rows);
// Replaces the kind's list in a login document by `owned` records made of its first record.
void setOwnedRecords(nlohmann::json& login, const OwnedKind& kind, int owned);

}  // namespace testing_support
