// The guild raid state of the process.
#include "raid/GuildbossDataSet.h"

#include "platform/Reset.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] { GuildbossDataSet::reset(); });
}  // namespace
}  // namespace game
