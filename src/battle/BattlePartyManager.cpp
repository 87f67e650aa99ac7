// Party splits by entry rules, and the guardian record of battle logs.
#include "battle/BattlePartyManager.h"

#include <charconv>

#include "core/foundation/Log.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianModel.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Sorts a party into static lists of barred and allowed guardians, and parses the text that names
// a guardian in a battle record. Both public set-up methods go through split and differ only in
// the test that bars a guardian. The lists are shared by the whole program and hold the last split
// only, so a new split or a reset empties them for every reader.
const bool kBattlePartyManagerReset = platform::onReset([] {
    BattlePartyManager::clear();
    // Has to come after clear(), which sets onInit to true through init().
    BattlePartyManager::onInit = false;
});

// Turns the admission test round so that split can treat it as a ban test.
bool notAdmitted(const Guardian& g, const ZUtil::EntryLimit& limit) { return !ZUtil::checkEntryGuardian(g, limit); }

}  // namespace

void BattlePartyManager::init() { onInit = true; }

void BattlePartyManager::clear() {
    init();
    totalGuardianList.clear();
    banGuardianList.clear();
    noBanGuardianList.clear();
    pGuardianList.clear();
    aGuardianList.clear();
}

void BattlePartyManager::split(const GuardianList& partyList,
                               bool (*banned)(const Guardian&, const ZUtil::EntryLimit&),
                               const ZUtil::EntryLimit& limitType) {
    // Runs before partyList is read, so partyList must not be one of this class's own lists: it
    // would be empty by the time the loop starts.
    clear();
    for (const auto& g : partyList) {
        if (!g) {
            Log::w("[BattlePartyManager]", "empty guardian in party: skipped");
            continue;
        }
        totalGuardianList.push_back(g);
        if (banned(*g, limitType)) {
            banGuardianList.push_back(g);
            continue;
        }
        noBanGuardianList.push_back(g);
        const auto model = g->model();
        // An allowed guardian without a model, or with an attribute other than "P" or "A", stays
        // in noBanGuardianList but joins neither damage list, so those two need not add up to it.
        if (!model) continue;
        if (model->attack_attribute == "P")
            pGuardianList.push_back(g);
        else if (model->attack_attribute == "A")
            aGuardianList.push_back(g);
    }
}

void BattlePartyManager::setPartyDataEntryLimit(const GuardianList& partyList, const ZUtil::EntryLimit& limitType) {
    split(partyList, &ZUtil::checkBannedGuardian, limitType);
}

void BattlePartyManager::setPartyDataEntry(const GuardianList& partyList, const ZUtil::EntryLimit& limitType) {
    split(partyList, &notAdmitted, limitType);
}

void BattleGuardianInfo::setData(std::string_view value) {
    const size_t first = value.find('_');
    if (first == std::string_view::npos || first == 0) {
        guardianType = std::string(value);
        return;
    }
    guardianType = std::string(value.substr(0, first));
    std::string_view rest = value.substr(first + 1);
    // Only the piece up to the next underscore counts: "abc_12_7" gives type "abc" and clothes 12.
    // With no second underscore, find returns npos and substr takes the whole rest.
    const std::string_view piece = rest.substr(0, rest.find('_'));
    int32_t id = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // The end check refuses pieces read only in part, such as "12x", and ec catches numbers too
    // large for int32_t. The type has already been replaced at this point.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) {
        Log::w("[BattleGuardianInfo]", "clothes piece is no integer: kept", "value", std::string(value), "clothes",
               clothesId);
        return;
    }
    clothesId = id;
}

}  // namespace game
