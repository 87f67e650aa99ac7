// The treasure island's parties of the process.
#include "island/PirateDataSet.h"

#include "platform/Reset.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] { PirateDataSet::reset(); });
}  // namespace

void PirateDataSet::reset() {
    firstPartyList.clear();
    secondPartyList.clear();
}

}  // namespace game
