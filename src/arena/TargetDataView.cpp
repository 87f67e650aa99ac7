// Reading an arena opponent's snapshot and its arena party.
#include "arena/TargetDataView.h"

#include <type_traits>

#include "core/foundation/Log.h"
#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentModel.h"
#include "guardians/data/Guardian.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/Invention.h"

namespace game {
namespace {

namespace json = platform::json;

// Each element of sub_key's array list_key as a record read by Bean's plain field reading.
template <class T>
std::vector<std::shared_ptr<T>> readList(const json::Value& json, const char* sub_key, const char* list_key) {
    std::vector<std::shared_ptr<T>> list;
    // A reply without sub_key gives an empty list silently. When sub_key is there but holds no
    // usable array, the list is also empty and a warning names both keys.
    const json::Value sub = json.find(sub_key);
    const json::Value array = sub.isObject() ? sub.find(list_key) : json::Value();
    if (!array.isArray()) {
        if (sub.present() || array.present()) Log::w("TargetDataView", "no array, read as empty", sub_key, list_key);
        return list;
    }
    array.forEach([&](const json::Value& element) {
        if (!element.isObject()) {
            Log::e("TargetDataView", "entry is not an object", list_key);
            return;
        }
        auto record = std::make_shared<T>();
        // The try stands inside the loop so that one element that throws JsonError costs only
        // itself, and the elements after it are still read.
        try {
            if constexpr (std::is_same_v<T, Guardian>) {
                record->setOtherPlayerData(element);  // its level and awaken held in memory
            } else if constexpr (std::is_same_v<T, Equipment>) {
                // no stat refresh for another player's piece
                record->setEquipmentData(element);
            } else {
                // The qualified name turns off virtual dispatch, so an override of setdata in T is
                // not run.
                record->Bean::setdata(element);  // the base's plain reading, not the record's own
            }
        } catch (const platform::JsonError& e) {
            Log::e("TargetDataView", "entry not read", list_key, e.what());
            return;
        }
        list.push_back(std::move(record));
    });
    return list;
}

}  // namespace

TargetDataView::TargetDataView() {
    // The static local makes initBean run once, at the first construction. The lists and contents
    // are not in this table, so setdata has to fill them itself.
    static const bool kInit =
        Bean::initBean<TargetDataView>({{"target_name", &TargetDataView::target_name},
                                        {"skin", &TargetDataView::skin},
                                        {"current_guardian_deck", &TargetDataView::current_guardian_deck},
                                        {"current_equipment_deck", &TargetDataView::current_equipment_deck},
                                        {"main_dmon", &TargetDataView::main_dmon}});
    (void)kInit;
}

void TargetDataView::setdata(const json::Value& json) {
    fillPlain(json);
    guardian_list = readList<Guardian>(json, "guardian_data", "guardian_list");
    // Counts in reply order. With 12 owned guardians flagged for the arena party, the first 10
    // keep the flag, the last two lose it and past ends at 2. The flag is cleared on the record
    // itself, so getArenaPartyList needs no limit of its own.
    size_t inParty = 0, past = 0;
    for (const auto& g : guardian_list) {
        if (!g->is_has_ally || !g->arena_party) continue;
        if (inParty < static_cast<size_t>(MAX_ARENA_PARTY)) {
            ++inParty;
        } else {
            g->arena_party = false;
            ++past;
        }
    }
    if (past > 0)
        Log::w("TargetDataView", "the opponent's arena party holds", MAX_ARENA_PARTY, "guardians:", past,
               "past them stand by");
    player_research_list = readList<PlayerResearch>(json, "research_data", "player_research_list");
    equipment_list = readList<Equipment>(json, "equipment_data", "equipment_list");
    dmon_list = readList<Dmon>(json, "dmon_data", "dmon_list");
    invention_list = readList<Invention>(json, "invention_data", "invention_list");
    // The text of the tree form, so that one snapshot gives one text however it was read.
    if (!json.isObject()) {
        // Clears the text of an earlier reading, which would otherwise stay paired with the new
        // lists.
        contents.clear();
    } else if (const Json* tree = json.tree()) {
        // An indent of -1 writes the text on one line, and the replace handler puts a substitute
        // character for invalid UTF-8 where the default would throw. Both branches need the same
        // arguments, or one snapshot could give two texts and miss the cache.
        contents = tree->dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
        contents = json.toJson().dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

std::vector<std::shared_ptr<Guardian>> TargetDataView::getArenaPartyList() const {
    std::vector<std::shared_ptr<Guardian>> list;
    // The new list shares its records with guardian_list, so a change made through it shows in the
    // snapshot too.
    for (const auto& g : guardian_list)
        if (g && g->is_has_ally && g->arena_party) list.push_back(g);
    return list;
}

std::shared_ptr<Guardian> TargetDataView::getGuardian(const std::string& guardian_type) const {
    // If a type stands twice in the snapshot, the earlier record is the one returned.
    for (const auto& g : guardian_list)
        if (g && g->guardian_type == guardian_type) return g;
    return nullptr;
}

}  // namespace game
