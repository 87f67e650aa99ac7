// The grant path: applies a reply's "reward_result" object, member by member in a fixed order, to
// the data sets that own each record. The player keeps the ordered member names and applies its own
// members; every other content registers its members' functions from its own folder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/Updater.h"
#include "platform/Json.h"

namespace game {

class RewardResult {
public:
    // None (an empty view), or anything but an object, does nothing; absent members are skipped. A
    // member whose value cannot be read is logged and skipped; a member present without a registered
    // function is logged and skipped. Sends nothing and shows nothing.
    static void setdata(const platform::json::Value& json);
    static void setdata(const platform::Json* json) {
        if (json) setdata(platform::json::Value(*json));
    }

    // A content's function for a member: the member's value and the whole reward object.
    using MemberFn =
        std::function<void(const platform::json::Value& value, const platform::json::Value& whole)>;
    struct Member {
        std::string setter;                          // the receiving setter, for the log
        MemberFn apply;
        std::optional<Updater::CallbackKey> raises;  // the resource key raised once the member is applied
    };
    // Register from a namespace-scope initialiser of the content's own folder, by the member's key
    // ("guardian_list"); true, as an initialiser.
    static bool addMember(std::string_view name, Member member);
    // The member keys in the order they are applied (only those a content registers, when asked).
    static std::vector<std::string_view> memberNames(bool contentsOnly = false);
    // The registration errors, each logged: a member registered twice, a name not on the list or
    // applied by the player itself. Run at start-up.
    static std::vector<std::string> checkMembers();
};

}  // namespace game
