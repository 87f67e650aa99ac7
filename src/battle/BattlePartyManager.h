// A content's party split once before its battle: who may fight, who is barred, and the allowed
// guardians' two damage kinds; and the record naming one guardian of a server-decided battle.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/ZUtil.h"

namespace game {

class Guardian;

class BattlePartyManager {
  public:
    using GuardianList = std::vector<std::shared_ptr<Guardian>>;

    // Every guardian of the party last split, in the order given.
    static inline GuardianList totalGuardianList;
    static inline GuardianList banGuardianList;
    static inline GuardianList noBanGuardianList;
    // Allowed guardians whose attack attribute is exactly "P", and exactly "A".
    static inline GuardianList pGuardianList;
    static inline GuardianList aGuardianList;
    static inline bool onInit = false;

    static void init();
    // Empties the five lists (they are never replaced, so held references stay valid).
    static void clear();
    // Bars every guardian that matches at least one limit; none or an empty array bars nobody.
    static void setPartyDataEntryLimit(const GuardianList& partyList, const ZUtil::EntryLimit& limitType);
    // Admits only guardians that match every condition; none or an empty array admits everyone.
    static void setPartyDataEntry(const GuardianList& partyList, const ZUtil::EntryLimit& limitType);

  private:
    static void split(const GuardianList& partyList, bool (*banned)(const Guardian&, const ZUtil::EntryLimit&),
                      const ZUtil::EntryLimit& limitType);
};

// One guardian of a battle the server decided: its type and the clothes it wears.
struct BattleGuardianInfo {
    std::string guardianType;
    int32_t clothesId = 0;

    BattleGuardianInfo() = default;
    explicit BattleGuardianInfo(std::string_view value) { setData(value); }

    // "type" or "type_clothes[_...]"; a text starting with the underscore is a type as a whole. A
    // clothes piece that is no decimal integer keeps the previous clothes id and is logged.
    void setData(std::string_view value);
};

}  // namespace game
