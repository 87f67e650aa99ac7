// The treasure island's tables, page data and parties of the process.
#include "island/PirateDataSet.h"

#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianPartyLists.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

// Holds the island's data in process-wide statics, filled along two paths: the table loader keeps
// the pirate tables, while setPirateData stores a page reply and then rebuilds both parties from
// the guardian records. The reset hook empties all of it, and the party picker's entry reads
// whichever list its param selects at the time it is called.
constexpr const char* kPirateDataSetTag = "[PirateDataSet]";

const bool kPirateDataSetReset = platform::onReset([] { PirateDataSet::reset(); });

}  // namespace

bool PirateDataSet::initModel(const platform::json::Value& json) {
    const platform::json::Value set = json.find("pirate_model_set");
    if (!set.isObject()) {
        Log::e(kPirateDataSetTag, "the table set has no object \"pirate_model_set\"");
        return false;
    }
    pirateModelSet = set.toJson();
    return true;
}

void PirateDataSet::setPirateData(const platform::json::Value& response) {
    pirateData = response.toJson();
    // The parties come from the guardian records and not from this response, so those records must
    // already hold the island decks when this runs.
    refillParties();
}

void PirateDataSet::refillParties() {
    // Each list is assigned as a whole, so a deck changed later in the guardian records shows here
    // only after another refill.
    firstPartyList = GuardianDataSet::getIslandParty(1);
    secondPartyList = GuardianDataSet::getIslandParty(2);
}

void PirateDataSet::reset() {
    pirateModelSet = platform::Json();
    pirateData = platform::Json();
    firstPartyList.clear();
    secondPartyList.clear();
}

namespace {

const bool kPirateDataSetLoader = ModelControl::addLoader("pirate", PirateDataSet::initModel);

}  // namespace

namespace {
// The picker's param names the island's party: 1 the first, any other the second.
const bool kPirateDataSetPartyList = GuardianPartyLists::add(
    "creed_party", [](int party) { return party == 1 ? PirateDataSet::firstPartyList : PirateDataSet::secondPartyList; });
}  // namespace

}  // namespace game
