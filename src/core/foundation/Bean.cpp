// The registry of record fields and the generic reading that fills them.
#include "core/foundation/Bean.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "core/foundation/Log.h"

namespace game {
namespace {

// Not cleared by platform::resetAll: a class registers once per process (often from a
// function-local static), so clearing would leave it unregistered for the rest of the run.
Bean::Registry& registry() {
    static Bean::Registry r;
    return r;
}

}  // namespace

const Bean::Registry& Bean::dict() { return registry(); }

bool Bean::addClass(std::type_index type, std::vector<Field> fields) {
    return registry().emplace(type, std::move(fields)).second;
}

void Bean::setdata(const Json& json) {
    const Registry& reg = registry();
    const auto entry = reg.find(typeid(*this));
    if (entry == reg.end() || !json.is_object()) return;
    for (const Field& f : entry->second) {
        const auto it = json.find(f.name);
        if (it == json.end()) continue;
        const Json& v = *it;
        switch (f.type) {
            case Field::Type::Int:
                f.field(*this, Field::Value(std::in_place_index<0>, platform::json::toInt(v, f.name)));
                break;
            case Field::Type::String:
                f.field(*this, Field::Value(std::in_place_index<1>, platform::json::toText(v, f.name)));
                break;
            case Field::Type::Long:
                f.field(*this, Field::Value(std::in_place_index<2>, platform::json::toLong(v, f.name)));
                break;
            case Field::Type::Float:
                f.field(*this, Field::Value(std::in_place_index<3>, platform::json::toFloat(v, f.name)));
                break;
            case Field::Type::Bool:
                f.field(*this, Field::Value(std::in_place_index<4>, platform::json::toBool(v, f.name)));
                break;
        }
    }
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
