// The treasure island's tables, its page data and its two parties.
#pragma once

#include <memory>
#include <vector>

#include "platform/Json.h"

namespace game {

class Guardian;

class PirateDataSet {
  public:
    // The table set "pirate_model_set", kept whole; replaced by each load.
    static inline platform::Json pirateModelSet;
    // The last page reply's "pirate_page_response"; null before the first page.
    static inline platform::Json pirateData;
    // The guardians of island decks 1 and 2.
    static inline std::vector<std::shared_ptr<Guardian>> firstPartyList;
    static inline std::vector<std::shared_ptr<Guardian>> secondPartyList;

    // Loader of the table set "pirate"; false, changing nothing, without an object "pirate_model_set".
    static bool initModel(const platform::json::Value& json);
    // Keeps the page reply's object as the island data and refills both parties.
    static void setPirateData(const platform::json::Value& response);
    // Both parties afresh from the guardian records' island decks.
    static void refillParties();

    static void reset();
};

}  // namespace game
