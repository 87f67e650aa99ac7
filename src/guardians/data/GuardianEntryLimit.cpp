// The entry-limit checks of ZUtil, which read a guardian's definition: faction, grade, attack
// attribute and reach.
#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "guardians/data/Guardian.h"

namespace game {
namespace {

// Whether one entry of an entry limit matches the guardian's definition.
bool matches(const GuardianModel& model, ZUtil::EntryLimitType entry) {
    using T = ZUtil::EntryLimitType;
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // new EntryLimitType here.
    switch (entry) {
        case T::patch:
            return ZUtil::getGroupType(model.group) == UnitGroup::Patch;
        case T::publi:
            return ZUtil::getGroupType(model.group) == UnitGroup::Publi;
        case T::cheat:
            return ZUtil::getGroupType(model.group) == UnitGroup::Cheat;
        case T::star3:
            return model.grade == 3;
        case T::star4:
            return model.grade == 4;
        case T::star5:
            return model.grade == 5;
        case T::a:
            return model.attack_attribute == "A";
        case T::p:
            return model.attack_attribute == "P";
        case T::melee:
            return model.isMeleeGuardian();
        case T::range:
            return !model.isMeleeGuardian();
        // Matching nobody has opposite effects in the two checks: in a ban list this entry does
        // nothing, while in an entry list it refuses every guardian.
        case T::none:
            return false;
    }
    return false;
}

}  // namespace

// One matching entry is enough: {star3, melee} bans all guardians of grade 3 and all melee ones. A
// guardian without a definition counts as not banned.
bool ZUtil::checkBannedGuardian(const Guardian& g, const EntryLimit& entry_limit) {
    if (!entry_limit || entry_limit->empty()) return false;
    const auto model = g.model();
    if (!model) {
        Log::w("ZUtil.checkBannedGuardian", "no definition", g.guardian_type);
        return false;
    }
    for (const EntryLimitType entry : *entry_limit)
        if (matches(*model, entry)) return true;
    return false;
}

// All entries must match at once: {star3, melee} admits only melee guardians of grade 3. A missing
// or empty limit admits everyone, but under a real limit a guardian without a definition is
// refused.
bool ZUtil::checkEntryGuardian(const Guardian& g, const EntryLimit& entry_limit) {
    if (!entry_limit || entry_limit->empty()) return true;
    const auto model = g.model();
    if (!model) {
        Log::w("ZUtil.checkEntryGuardian", "no definition", g.guardian_type);
        return false;
    }
    for (const EntryLimitType entry : *entry_limit)
        if (!matches(*model, entry)) return false;
    return true;
}

}  // namespace game
