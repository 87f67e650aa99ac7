// The kinds of owned records and how a large login is made of the sample.
#include "support/LargeLogin.h"

#include <cstdio>

namespace testing_support {
namespace {

using nlohmann::json;

// Pads the number to five digits, so 42 gives "Bulk00042". The 16 bytes hold "Bulk", any int and
// the terminator, so a number above 99999 grows longer but is not cut.
std::string bulkName(int i) {
    char type[16];
    std::snprintf(type, sizeof type, "Bulk%05d", i);
    return type;
}

}  // namespace

// The values are matched to OwnedKind's fields by position, so a field added or moved there must
// be followed in every kind here.
const OwnedKind& guardianKind() {
    static const OwnedKind kind{"guardians", "guardian_data", "guardian_list", "guardian_type", true, "guardian",
                                "guardian_model_set", "guardian_model_list", "guardian_type", 0,
                                [](json& r, int i) {
                                    // Spreads the levels over 1 to 200: record 1 gets 2, record
                                    // 199 gets 200 and record 200 starts again at 1.
                                    r["level"] = 1 + i % 200;
                                    // Every record is a copy of the same one, so party membership
                                    // is set on each: the first five stand in party one and none
                                    // in the other two.
                                    r["party_one"] = i <= 5;
                                    r["party_two"] = false;
                                    r["party_three"] = false;
                                    r["invention1"] = 0;
                                },
                                [](json& row, json& set, int i) {
                                    // The row's id and the idx of its guardian_id_model entry must
                                    // be the same number, 1001 for the first row, since both stand
                                    // for one guardian type.
                                    row["id"] = 1000 + i;
                                    set["guardian_id_model"].push_back(
                                        {{"guardian_type", bulkName(i)}, {"idx", 1000 + i}});
                                }};
    return kind;
}

const OwnedKind& equipmentKind() {
    static const OwnedKind kind{"equipment", "equipment_data", "equipment_list", "equipment_name", true,
                                "equipment", "equipment_model_set", "equipment_model_list", "equipment_name", 0,
                                [](json& r, int) {
                                    // Clears the decks, as each copy would otherwise keep the deck
                                    // values of the sample's first record.
                                    r["deck_one"] = 0;
                                    r["deck_two"] = 0;
                                    r["deck_three"] = 0;
                                },
                                {}};
    return kind;
}

const OwnedKind& inventionKind() {
    // Keys are plain numbers from 1. The null table set makes addOwnedRows return at once, so
    // these records get no rows of their own.
    static const OwnedKind kind{"inventions", "invention_data", "invention_list", "id", false, nullptr, nullptr,
                                nullptr, nullptr, 1, [](json& r, int) { r["guardian"] = "None"; }, {}};
    return kind;
}

const OwnedKind& dmonKind() {
    // Needs no record shaping; only the row gets a number of its own, idx 1001 for the first.
    static const OwnedKind kind{"dmons", "dmon_data", "dmon_list", "dmon_type", true, "dmon", "dmon_model_set",
                                "dmon_model_list", "dmon_type", 0, {},
                                [](json& row, json&, int i) { row["idx"] = 1000 + i; }};
    return kind;
}

const OwnedKind& clothesKind() {
    // The record names its row by clothes_id while the row calls the same number id. Keys run from
    // 200000, so record 3 has 200002.
    static const OwnedKind kind{"clothes", "guardian_clothes_data", "guardian_clothes_list", "clothes_id", false,
                                "guardian_clothes", "guardian_clothes_model_set", "guardian_clothes_model_list",
                                "id", 200'000, {}, {}};
    return kind;
}

const OwnedKind& minerKind() {
    // Records count from 1 but index counts from 0, so worker "Bulk00001" has index 0.
    static const OwnedKind kind{"miners", "mine_data", "mine_worker_list", "worker_type", true, "command_center",
                                "command_center_model_set", "mine_model_list", "worker_type", 0,
                                [](json& r, int i) { r["index"] = i - 1; }, {}};
    return kind;
}

const OwnedKind& pieceKind() {
    static const OwnedKind kind{"pieces", "dispatch_data", "player_piece_list", "piece_id", false, "dispatch",
                                "dispatch_model_set", "dispatch_piece_list", "id", 1000, {}, {}};
    return kind;
}

// Holds addresses of the function-local statics, which live until the program ends, so the
// pointers stay valid for any caller.
const std::vector<const OwnedKind*>& ownedKinds() {
    static const std::vector<const OwnedKind*> kinds = {&guardianKind(), &equipmentKind(), &inventionKind(),
                                                         &dmonKind(),     &clothesKind(),   &minerKind(),
                                                         &pieceKind()};
    return kinds;
}

json ownedKey(const OwnedKind& kind, int i) {
    // With numberBase 1000, i = 1 gives 1000 and i = 5 gives 1004. Records and rows both take
    // their key from here, which is what makes record i find row i.
    return kind.textKey ? json(bulkName(i)) : json(kind.numberBase + i - 1);
}

void addOwnedRows(json& tables, const OwnedKind& kind, int rows) {
    if (!kind.tableSet) return;
    json& set = tables[kind.tableObject];
    // This reference outlives the members that shapeRow may add to the set, because a json object
    // keeps its members in a std::map by default.
    json& list = set[kind.tableList];
    // A copy, not a reference: push_back below may move the list's elements. at(0) throws when the
    // list has no row to copy.
    const json row = list.at(0);
    for (int i = 1; i <= rows; ++i) {
        json made = row;
        made[kind.rowKey] = ownedKey(kind, i);
        // Runs after the key is set, so it sees the finished key; an empty function is skipped.
        if (kind.shapeRow) kind.shapeRow(made, set, i);
        list.push_back(std::move(made));
    }
}

void setOwnedRecords(json& login, const OwnedKind& kind, int owned) {
    json& list = login["login_data"]["game_data"][kind.object][kind.list];
    // The template must be copied out before the next line empties the list. With owned = 0 the
    // list is left an empty array.
    const json record = list.at(0);
    list = json::array();
    for (int i = 1; i <= owned; ++i) {
        json made = record;
        made[kind.key] = ownedKey(kind, i);
        if (kind.shape) kind.shape(made, i);
        list.push_back(std::move(made));
    }
}

}  // namespace testing_support
