// The treasure island's two parties, as far as the guardian picker reads them.
#pragma once

#include <memory>
#include <vector>

namespace game {

class Guardian;

class PirateDataSet {
  public:
    static inline std::vector<std::shared_ptr<Guardian>> firstPartyList;
    static inline std::vector<std::shared_ptr<Guardian>> secondPartyList;

    static void reset();
};

}  // namespace game
