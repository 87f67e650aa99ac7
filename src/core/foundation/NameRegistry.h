// Functions registered by name for a folder that keeps the list of names but knows none of the code
// behind them (a login hand-over step, a table-set loader). Contents register from namespace-scope
// initialisers in their own folders, so registrations live for the process and survive resets.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/Log.h"

namespace game {

template <class Fn>
class NameRegistry {
public:
    // `what` names the kind of function in the errors ("login step", "table loader").
    explicit NameRegistry(const char* what) : what_(what) {}

    // Registers fn under name. A second registration of a name is kept as an error for check() and
    // ignored. True, for use as an initialiser.
    bool add(std::string_view name, Fn fn) {
        if (!fns_.emplace(std::string(name), std::move(fn)).second) twice_.emplace_back(name);
        return true;
    }

    // The function registered under name, or null.
    const Fn* find(std::string_view name) const {
        auto it = fns_.find(name);
        return it == fns_.end() ? nullptr : &it->second;
    }

    // Logs a warning under tag for each listed name without a registration (a part the program was made
    // without): "<what> not registered".
    void warnUnregistered(std::span<const std::string_view> known, const char* tag) const {
        for (std::string_view name : known)
            if (!find(name)) Log::w(tag, std::string(what_) + " not registered", name);
    }

    // The registration errors against the names the caller knows: a name registered twice, a name
    // registered that is not on the list. Each is logged as an error; empty when all is well.
    std::vector<std::string> check(std::span<const std::string_view> known) const {
        std::vector<std::string> errors;
        for (const std::string& name : twice_) errors.push_back(std::string(what_) + " registered twice: " + name);
        for (const auto& [name, fn] : fns_) {
            bool listed = false;
            for (std::string_view k : known) listed = listed || k == name;
            if (!listed) errors.push_back(std::string(what_) + " registered but not on the list: " + name);
        }
        for (const std::string& error : errors) Log::e("NameRegistry", error);
        return errors;
    }

private:
    const char* what_;
    std::map<std::string, Fn, std::less<>> fns_;
    std::vector<std::string> twice_;
};

}  // namespace game
