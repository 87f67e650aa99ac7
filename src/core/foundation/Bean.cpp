// The registry of record fields and the generic reading that fills them.
#include "core/foundation/Bean.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/foundation/Log.h"
#include "platform/JsonScratch.h"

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

}  // namespace

const Bean::Registry& Bean::dict() { return registry(); }

bool Bean::addClass(std::type_index type, std::vector<Field> fields) {
    if (registry().contains(type)) return false;
    for (size_t i = 0; i < fields.size(); ++i)
        for (size_t j = i + 1; j < fields.size(); ++j)
            if (fields[i].name == fields[j].name) repeatedNames().insert(type);
    return registry().emplace(type, std::move(fields)).second;
}

// How one class reads its plain fields from a view, per thread: its fields, their names and the key
// order of the last row read.
struct Bean::Plan {
    const std::vector<Field>* fields = nullptr;
    bool repeatedName = false;  // two members under one key: each is looked up by name
    std::vector<std::string> names;
    platform::json::Value::KeyOrder order;
    std::vector<platform::json::Value> found;  // the values of the row being read, by field
    bool onePass = false;                        // rows are filled from one walk over their keys
    uint64_t requiredMask = 0;                   // the required fields by position, when onePass
    std::vector<platform::json::Value::FieldSlot> slots;  // when onePass: each field's kind and place, from the first record
};

Bean::Plan* Bean::planOf(const std::type_info& type) {
    // Rows of one class come one after another: the last class is checked first.
    thread_local const std::type_info* lastType = nullptr;
    thread_local Plan* lastPlan = nullptr;
    if (lastType == &type) return lastPlan;
    thread_local std::unordered_map<std::type_index, Plan> plans;
    auto plan = plans.find(type);
    if (plan == plans.end()) {
        const auto entry = registry().find(type);
        if (entry == registry().end()) return nullptr;  // not kept: the class may register later
        Plan made{&entry->second, repeatedNames().contains(type), {}, {}, {}, false, 0, {}};
        for (const Field& f : entry->second) made.names.push_back(f.name);
        made.onePass = !made.repeatedName && entry->second.size() <= 64;
        if (made.onePass)
            for (size_t i = 0; i < entry->second.size(); ++i)
                if (entry->second[i].required) made.requiredMask |= uint64_t{1} << i;
        plan = plans.emplace(type, std::move(made)).first;
    }
    lastType = &type;
    lastPlan = &plan->second;
    return lastPlan;
}

void Bean::gather(Plan& plan, const platform::json::Value& json) {
    const std::vector<Field>& fields = *plan.fields;
    plan.found.assign(fields.size(), platform::json::Value());
    if (plan.repeatedName) {
        for (size_t i = 0; i < fields.size(); ++i) plan.found[i] = json.find(fields[i].name);
    } else {
        json.findFields(plan.names, plan.found, plan.order);
    }
}

void Bean::assignPlain(const Plan& plan) {
    const std::vector<Field>& fields = *plan.fields;
    for (size_t i = 0; i < fields.size(); ++i)
        if (plan.found[i].present()) fields[i].field(fields[i], *this, plan.found[i]);
}

void Bean::placeFields(Plan& plan) const {
    // Every record of the class has its members at the same places.
    const std::vector<Field>& fields = *plan.fields;
    if (plan.slots.size() == fields.size()) return;
    plan.slots.clear();
    for (const Field& f : fields) plan.slots.push_back(f.place(f, *this));
}

void Bean::fillPlain(const platform::json::Value& json) {
    if (!json.isObject()) return;
    Plan* plan = planOf(typeid(*this));
    if (!plan) return;
    if (plan->onePass) {
        placeFields(*plan);
        json.fillFieldsInOrder(plan->names, plan->order, plan->slots, this);
        return;
    }
    gather(*plan, json);
    assignPlain(*plan);
}

const Bean::Field* Bean::firstMissing(const Plan& plan) {
    const std::vector<Field>& fields = *plan.fields;
    for (size_t i = 0; i < fields.size(); ++i) {
        const platform::json::Value& v = plan.found[i];
        if (fields[i].required && (!v.present() || v.isNull())) return &fields[i];
    }
    return nullptr;
}

const Bean::Field* Bean::fillRow(Plan* plan, const platform::json::Value& json) {
    if (!plan) return nullptr;
    if (plan->onePass) {
        if (plan->slots.size() != plan->fields->size()) placeFields(*plan);
        const std::vector<Field>& fields = *plan->fields;
        try {
            // The fields whose last value is not null.
            const uint64_t held = json.fillFields(plan->names, plan->order, plan->slots, this);
            if ((held & plan->requiredMask) == plan->requiredMask) return nullptr;
            for (size_t i = 0; i < fields.size(); ++i)
                if (fields[i].required && !(held >> i & 1)) return &fields[i];
            return nullptr;
        } catch (const platform::JsonError&) {
            // Read again in field order below: the row may still lack a required field (then it is
            // refused), and the failure that reaches the caller is that of the first field.
        }
    }
    gather(*plan, json);
    if (const Field* missing = firstMissing(*plan)) return missing;
    assignPlain(*plan);
    return nullptr;
}

std::optional<std::string> Bean::missingRequired(const std::type_info& type,
                                                 const platform::json::Value& json) {
    if (!json.isObject()) return std::nullopt;
    Plan* plan = planOf(type);
    if (!plan) return std::nullopt;
    gather(*plan, json);
    if (const Field* missing = firstMissing(*plan)) return missing->name;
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

RowBlock* RowBlock::open(size_t rows) {
    alive_.fetch_add(1, std::memory_order_relaxed);
    return new RowBlock(rows);
}

RowBlock::~RowBlock() {
    if (mapped_)
        platform::json::freeWrittenPages(room_, size_);
    else if (room_)
        ::operator delete(room_, std::align_val_t(align_));
    alive_.fetch_sub(1, std::memory_order_relaxed);
}

void RowBlock::close() {
    const uint64_t open = kOpen - made_;
    if (live_.fetch_sub(open, std::memory_order_acq_rel) == open) delete this;
}

void RowBlock::release() {
    if (live_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void* RowBlock::take(size_t bytes, size_t align) {
    if (!room_) {
        // Sized by the first row: the rows of a list are all of one size.
        const size_t stride = (bytes + align - 1) / align * align;
        if (rows_ == 0 || stride == 0 || rows_ > SIZE_MAX / stride) return nullptr;
        align_ = std::max(align, alignof(std::max_align_t));
        size_ = rows_ * stride;
        // Every row is written as the list is made: a block of a few hundred kilobytes is mapped with its
        // pages made at once, a larger one is advised to take large pages.
        if (size_ >= kMappedRows && size_ < kLargePagedRows && align_ <= kPageBytes) {
            room_ = static_cast<char*>(platform::json::mapWrittenPages(size_));
            mapped_ = room_ != nullptr;
        }
        if (!room_) room_ = static_cast<char*>(::operator new(size_, std::align_val_t(align_), std::nothrow));
        if (!room_) {
            rows_ = 0;
            size_ = 0;
            return nullptr;
        }
        if (!mapped_) platform::json::adviseLargePages(room_, size_);
    }
    const size_t at = (used_ + align - 1) / align * align;
    if (at > size_ || bytes > size_ - at) return nullptr;
    used_ = at + bytes;
    ++made_;
    return room_ + at;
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
