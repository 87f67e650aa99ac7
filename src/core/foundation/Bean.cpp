// The registry of record fields and the generic reading that fills them.
#include "core/foundation/Bean.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/foundation/Log.h"

namespace game {
namespace {

// Not cleared by platform::resetAll: a class registers once per process (often from a
// function-local static), so clearing would leave it unregistered for the rest of the run.
Bean::Registry& registry() {
    static Bean::Registry r;
    return r;
}

// Classes that registered two members under one key.
std::unordered_set<std::type_index>& repeatedNames() {
    static std::unordered_set<std::type_index> r;
    return r;
}

// Classes that read a tree of their own.
std::unordered_set<std::type_index>& treeReaders() {
    static std::unordered_set<std::type_index> r;
    return r;
}

}  // namespace

const Bean::Registry& Bean::dict() { return registry(); }

bool Bean::addClass(std::type_index type, std::vector<Field> fields, bool readsTree) {
    if (registry().contains(type)) return false;
    if (readsTree) treeReaders().insert(type);
    for (size_t i = 0; i < fields.size(); ++i)
        for (size_t j = i + 1; j < fields.size(); ++j)
            if (fields[i].name == fields[j].name) repeatedNames().insert(type);
    return registry().emplace(type, std::move(fields)).second;
}

void Bean::setdata(const Json& json) { fillPlain(platform::json::Value(json)); }

void Bean::setdata(const platform::json::Value& json) {
    if (const Json* tree = json.tree()) {
        setdata(*tree);
    } else if (registry().contains(typeid(*this)) && !treeReaders().contains(typeid(*this))) {
        fillPlain(json);
    } else if (json.isObject()) {
        setdata(json.toJson());  // the class's own reading takes a tree
    }
}

void Bean::fillPlain(const platform::json::Value& json) {
    if (!json.isObject()) return;
    // The class's fields and the keys of the last row it read, per thread.
    struct Plan {
        const std::vector<Field>* fields = nullptr;
        bool repeatedName = false;                      // two members under one key
        std::vector<std::pair<std::string, int>> keys;  // each key and the field it fills (-1: none)
    };
    thread_local std::unordered_map<std::type_index, Plan> plans;
    auto plan = plans.find(typeid(*this));
    if (plan == plans.end()) {
        const auto entry = registry().find(typeid(*this));
        if (entry == registry().end()) return;
        plan = plans.emplace(typeid(*this), Plan{&entry->second, repeatedNames().contains(typeid(*this)), {}})
                   .first;
    }
    const std::vector<Field>& fields = *plan->second.fields;
    auto& keys = plan->second.keys;
    // One pass over the row: each key to the field of that name (the last value of a repeated key).
    // Rows of one table keep their keys in one order, so the last row's keys mostly match as they stand.
    thread_local std::vector<platform::json::Value> found;
    found.assign(fields.size(), platform::json::Value());
    size_t at = 0;
    json.forEachField([&](std::string_view key, platform::json::Value value) {
        int index = -1;
        if (at < keys.size() && keys[at].first == key) {
            index = keys[at].second;
        } else {
            for (size_t i = 0; i < fields.size(); ++i) {
                if (fields[i].name == key) {
                    index = static_cast<int>(i);
                    break;
                }
            }
            if (at < keys.size()) {
                keys[at] = {std::string(key), index};
            } else {
                keys.emplace_back(std::string(key), index);
            }
        }
        if (index >= 0) found[static_cast<size_t>(index)] = value;
        ++at;
    });
    const bool repeatedName = plan->second.repeatedName;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        const platform::json::Value v = repeatedName ? json.find(f.name) : found[i];
        if (!v.present()) continue;
        switch (f.type) {
            case Field::Type::Int:
                f.field(*this, Field::Value(std::in_place_index<0>, v.toInt(f.name)));
                break;
            case Field::Type::String:
                f.field(*this, Field::Value(std::in_place_index<1>, v.toText(f.name)));
                break;
            case Field::Type::Long:
                f.field(*this, Field::Value(std::in_place_index<2>, v.toLong(f.name)));
                break;
            case Field::Type::Float:
                f.field(*this, Field::Value(std::in_place_index<3>, v.toFloat(f.name)));
                break;
            case Field::Type::Bool:
                f.field(*this, Field::Value(std::in_place_index<4>, v.toBool(f.name)));
                break;
        }
    }
}

std::optional<std::string> Bean::missingRequired(const std::type_info& type,
                                                 const platform::json::Value& json) {
    if (const Json* tree = json.tree()) return missingRequired(type, *tree);
    const Registry& reg = registry();
    const auto entry = reg.find(type);
    if (entry == reg.end()) return std::nullopt;
    for (const Field& f : entry->second) {
        if (!f.required) continue;
        const platform::json::Value v = json.find(f.name);
        if (!v.present() || v.isNull()) return f.name;
    }
    return std::nullopt;
}

std::optional<std::string> Bean::missingRequired(const std::type_info& type, const Json& json) {
    const Registry& reg = registry();
    const auto entry = reg.find(type);
    if (entry == reg.end()) return std::nullopt;
    for (const Field& f : entry->second) {
        if (!f.required) continue;
        const auto it = json.find(f.name);
        if (it == json.end() || it->is_null()) return f.name;
    }
    return std::nullopt;
}

bool Bean::hasRequired(const std::type_info& type) {
    const auto entry = registry().find(type);
    if (entry == registry().end()) return false;
    return std::any_of(entry->second.begin(), entry->second.end(), [](const Field& f) { return f.required; });
}

std::string Bean::className(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void Bean::logUnsupported(const std::type_info& type, std::string_view name) {
    Log::e("[Bean Init Error]", className(type), name);
}

void Bean::logNotObject(const std::type_info& type) { Log::w("[Bean] not a JSON object", className(type)); }

void Bean::logNotArray(const std::type_info& type) { Log::w("[Bean] not a JSON array", className(type)); }

void Bean::logRefused(const std::type_info& type, size_t count, size_t firstIndex, const std::string& field) {
    refused_rows_ += count;
    Log::e("[Bean] rows refused for a missing required field", className(type), count, "first: element",
           firstIndex, "without", field);
}

void Bean::throwNotObject(const std::type_info& type, size_t index) {
    throw platform::JsonError("element " + std::to_string(index) + " of a " + className(type) +
                              " list is not a JSON object");
}

}  // namespace game
