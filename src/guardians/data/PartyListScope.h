// One reading of the held guardians shared by the party lists of a stretch of code.
#pragma once

#include <string>
#include <vector>

#include "guardians/data/Guardian.h"

namespace game {

// While one is alive (they nest), GuardianDataSet's party lists and owned list are made from one copy
// of the held records' ownership, new mark, deck flags and base order, taken at the first list asked
// for and taken again once the held records change (a record added, replaced or dropped) or the
// definitions are loaded. A record edited in place is not seen while one is alive: hold one only over
// code that replaces records instead of editing them (the login hand-over, a battle's set-up, a list
// screen's slots).
class PartyListScope {
public:
    PartyListScope();
    ~PartyListScope();
    PartyListScope(const PartyListScope&) = delete;
    PartyListScope& operator=(const PartyListScope&) = delete;

    // Whether one is alive.
    static bool active();
    // Ends one held without an object (the login hand-over's bracket); after the last one the lists
    // read the records again.
    static void release();
};

// The types of the owned guardians in the base order (GuardianDataSet::getGuardianList), split by one
// of the record's deck flags: the flagged ones into members, the others into others; both are cleared
// first.
void splitOwnedTypes(bool Guardian::*flag, std::vector<std::string>& members, std::vector<std::string>& others);

}  // namespace game
