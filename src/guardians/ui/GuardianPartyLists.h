// The contents' party lists that the guardian picker offers, by the name of the picker's list type
// ("dungeon_party"); each content registers its own from a namespace-scope initialiser in its folder.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Guardian;

class GuardianPartyLists {
public:
    using List = std::vector<std::shared_ptr<Guardian>>;
    // The members of the party, unsorted; `param` is the picker's (the island's party 1 or 2).
    using Fn = std::function<List(int param)>;

    // True, for use as an initialiser; a name registered twice is an error of check().
    static bool add(std::string_view name, Fn fn);
    // The registered list, or null.
    static const Fn* find(std::string_view name);
    // The list types whose lists contents register, in the order of the picker's types.
    static std::span<const std::string_view> names();
    // The registration errors, each logged: a name registered twice or not on the list. An unregistered
    // name is logged as a warning. Run at start-up.
    static std::vector<std::string> check();
};

}  // namespace game
