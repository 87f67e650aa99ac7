// The grant path: applies a reply's "reward_result" object, member by member in a fixed order, to
// the data sets that own each record.
#pragma once

#include "platform/Json.h"

namespace game {

class RewardResult {
public:
    // None (an empty view), or anything but an object, does nothing; absent members are skipped. A
    // member whose value cannot be read is logged and skipped. Sends nothing and shows nothing.
    static void setdata(const platform::json::Value& json);
    static void setdata(const platform::Json* json) {
        if (json) setdata(platform::json::Value(*json));
    }
};

}  // namespace game
