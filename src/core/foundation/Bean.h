// Base of every record filled from a JSON object, with the per-class table of its plain fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/foundation/BeanRows.h"
#include "platform/Json.h"

namespace game {

using platform::Json;

// A record class names its plain fields once, by JSON key and member, on first use:
//
//   PlayerPassSeason() {
//       static const bool kInit = Bean::initBean<PlayerPassSeason>({
//           {"start_at", &PlayerPassSeason::start_at}, {"pass_season_id", &PlayerPassSeason::pass_season_id}});
//   }
//
// (or from a namespace-scope `static const bool` in the record's own .cpp when that file also
// holds its setdata override). Members of type int32_t, std::optional<std::string> or
// std::string, int64_t, float and bool are filled by the base setdata; everything else is
// read by the record's own setdata override. Registration and reading are main-thread only.
//
// A field the record cannot do without is registered as required,
// {"health", &EnemyStatDataModel::health, Bean::required}: a list row that lacks it (or holds
// null) is refused by makeBeanList.
class Bean {
public:
    struct Field {
        enum class Type { Int = 0, String = 1, Long = 2, Float = 3, Bool = 4 };
        // Reads the value as `type` (throwing platform::JsonError as the view's conversions do) and
        // stores it into this field's member of a record of the class.
        using Store = void (*)(const Field& field, Bean& record, const platform::json::Value& value);
        // The kind and place of this field's member in `record`, a record of the class.
        using Place = platform::json::Value::FieldSlot (*)(const Field& field, const Bean& record);

        std::string name;  // the JSON key, spelled like the field
        Type type;
        Store field = nullptr;
        Place place = nullptr;
        bool required = false;  // a list row without it is refused
        alignas(8) unsigned char member[16] = {};  // the member pointer `field` stores through
    };

    enum class Need { optional, required };
    static constexpr Need required = Need::required;

    // One entry of a registration: a key and the member of T (own or inherited) that receives it.
    template <class T>
    struct Binding {
        template <class C, class M>
            requires std::is_base_of_v<C, T>
        Binding(std::string_view key, M C::*member, Need need = Need::optional);

        std::string name;
        std::optional<Field::Type> type;  // none for a member type that is not a plain kind
        Field::Store store = nullptr;
        Field::Place place = nullptr;
        bool required = false;
        alignas(8) unsigned char member[16] = {};
    };

    using Registry = std::unordered_map<std::type_index, std::vector<Field>>;

    Bean() = default;
    Bean(const Bean&) = default;
    Bean& operator=(const Bean&) = default;
    Bean(Bean&&) = default;
    Bean& operator=(Bean&&) = default;
    virtual ~Bean() = default;

    // Fills the registered fields of this record's exact class from a JSON object (read in place
    // from a Document, or from a tree), in registration order; a missing key leaves its field
    // unchanged, and a value that is not an object fills nothing. Throws platform::JsonError at the
    // first value that cannot be converted (fields before it keep their new values). A record with
    // keys of its own overrides this, calls fillPlain for its plain fields, then reads its keys.
    virtual void setdata(const platform::json::Value& json) { fillPlain(json); }

    // Registers T's fields; the first registration of a class wins. A member of another type is
    // left out with an error line. Returns true when this call registered T.
    template <class T>
    static bool initBean(std::initializer_list<Binding<T>> names);
    // No name array at all: registers nothing, so a later registration of T still counts.
    template <class T>
    static bool initBean(std::nullopt_t) {
        return false;
    }

    // A new T filled through its setdata. A json that is not an object gives a T with its
    // initial values (and a warning line).
    template <class T>
    static std::shared_ptr<T> makeBean(const Json& json);
    // One T per element, in order. An element without a required field of T is left out (one
    // error line per list, counted by refusedRows). Throws platform::JsonError when an element
    // is not an object; a json that is not an array gives an empty list (and a warning line).
    template <class T>
    static std::vector<std::shared_ptr<T>> makeBeanList(const Json& array);
    // The same from a view, e.g. a list of a Document read in place.
    template <class T>
    static std::shared_ptr<T> makeBean(const platform::json::Value& json);
    template <class T>
    static std::vector<std::shared_ptr<T>> makeBeanList(const platform::json::Value& array);

    // The first required field of the exact class `type` that `json` lacks or holds as null; none
    // when every required field is there (or the class has none).
    static std::optional<std::string> missingRequired(const std::type_info& type,
                                                      const platform::json::Value& json);
    // Whether the exact class `type` registered any required field.
    static bool hasRequired(const std::type_info& type);
    // Rows left out by makeBeanList for a missing required field since the process started; only
    // grows, so a caller compares it before and after a read.
    static uint64_t refusedRows() { return refused_rows_; }
    // Counts rows a loader left out by a check of its own among them.
    static void countRefused(uint64_t count) { refused_rows_ += count; }

    // The registry: record class to its fields in fill order. Lives for the whole process and
    // only grows; the test reset leaves it alone, since classes register once per process.
    static const Registry& dict();

    // The class's full name, e.g. "game::PlayerPassSeason".
    static std::string className(const std::type_info& type);

  protected:
    // Fills the registered plain fields of this record's exact class from a view (the base
    // reading of the view's setdata).
    void fillPlain(const platform::json::Value& json);

  private:
    struct Plan;
    static Plan* planOf(const std::type_info& type);
    static void gather(Plan& plan, const platform::json::Value& json);
    // The first required field the gathered row lacks or holds as null.
    static const Field* firstMissing(const Plan& plan);
    // Learns each field's kind and place from this record, of the plan's class, once.
    void placeFields(Plan& plan) const;
    void assignPlain(const Plan& plan);
    // fillPlain for a row of a list of a class read by fillPlain alone (`plan` its plan, none when
    // it registered nothing), unless it lacks a required field: that field, and the record is to be
    // dropped (it may hold some of the row's values).
    const Field* fillRow(Plan* plan, const platform::json::Value& json);

  private:
    template <class M>
    static constexpr std::optional<Field::Type> kindOf();
    template <class T, class M>
    static void storeInto(const Field& f, Bean& record, const platform::json::Value& v);
    template <class T, class M>
    static platform::json::Value::FieldSlot placeIn(const Field& f, const Bean& record);
    // The class declaring the reading of T.
    template <class C>
    static C* readerOf(void (C::*)(const platform::json::Value&));
    // Whether T reads its rows with Bean's own setdata alone.
    template <class T>
    static consteval bool plainOnly() {
        return std::is_same_v<decltype(readerOf(&T::setdata)), Bean*>;
    }
    template <class T>
    static constexpr bool kPlainOnly = plainOnly<T>();

    // The reading a record of class T takes for one view.
    template <class T>
    static void read(T& record, const platform::json::Value& json);

    static bool addClass(std::type_index type, std::vector<Field> fields);
    static void logUnsupported(const std::type_info& type, std::string_view name);
    static void logNotObject(const std::type_info& type);
    static void logNotArray(const std::type_info& type);
    [[noreturn]] static void throwNotObject(const std::type_info& type, size_t index);
    static void logRefused(const std::type_info& type, size_t count, size_t firstIndex, const std::string& field);

    static inline uint64_t refused_rows_ = 0;
};

template <class M>
constexpr std::optional<Bean::Field::Type> Bean::kindOf() {
    if constexpr (std::is_same_v<M, int32_t>) {
        return Field::Type::Int;
    } else if constexpr (std::is_same_v<M, std::optional<std::string>> || std::is_same_v<M, std::string>) {
        return Field::Type::String;
    } else if constexpr (std::is_same_v<M, int64_t> || std::is_same_v<M, long long>) {
        return Field::Type::Long;
    } else if constexpr (std::is_same_v<M, float>) {
        return Field::Type::Float;
    } else if constexpr (std::is_same_v<M, bool>) {
        return Field::Type::Bool;
    } else {
        return std::nullopt;
    }
}

template <class T>
template <class C, class M>
    requires std::is_base_of_v<C, T>
Bean::Binding<T>::Binding(std::string_view key, M C::*member, Need need)
    : name(key), required(need == Need::required) {
    if constexpr (constexpr auto kind = kindOf<M>(); kind.has_value()) {
        type = *kind;
        M T::*slot = member;
        static_assert(sizeof slot <= sizeof this->member);
        std::memcpy(this->member, &slot, sizeof slot);
        store = &Bean::storeInto<T, M>;
        place = &Bean::placeIn<T, M>;
    }
}

template <class T, class M>
platform::json::Value::FieldSlot Bean::placeIn(const Field& f, const Bean& record) {
    using Kind = platform::json::Value::FieldSlot::Kind;
    M T::*slot = nullptr;
    std::memcpy(&slot, f.member, sizeof slot);
    const M& target = static_cast<const T&>(record).*slot;
    Kind kind = Kind::Bool;
    if constexpr (std::is_same_v<M, int32_t>) {
        kind = Kind::Int;
    } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
        kind = Kind::OptionalText;
    } else if constexpr (std::is_same_v<M, std::string>) {
        kind = Kind::Text;
    } else if constexpr (std::is_same_v<M, int64_t> || std::is_same_v<M, long long>) {
        static_assert(sizeof(M) == sizeof(int64_t));
        kind = Kind::Long;
    } else if constexpr (std::is_same_v<M, float>) {
        kind = Kind::Float;
    }
    return {kind, reinterpret_cast<const char*>(&target) - reinterpret_cast<const char*>(&record)};
}

template <class T, class M>
void Bean::storeInto(const Field& f, Bean& record, const platform::json::Value& v) {
    M T::*slot = nullptr;
    std::memcpy(&slot, f.member, sizeof slot);
    M& target = static_cast<T&>(record).*slot;
    if constexpr (std::is_same_v<M, int32_t>) {
        target = v.toInt(f.name);
    } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
        // A text is copied straight into the member's own buffer; other kinds convert.
        if (const auto text = v.string())
            target ? target->assign(*text) : target.emplace(*text);
        else
            target = v.toText(f.name);
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (const auto text = v.string())
            target.assign(*text);
        else
            target = v.toText(f.name).value_or(std::string());
    } else if constexpr (std::is_same_v<M, int64_t> || std::is_same_v<M, long long>) {
        target = v.toLong(f.name);
    } else if constexpr (std::is_same_v<M, float>) {
        target = v.toFloat(f.name);
    } else {
        target = v.toBool(f.name);
    }
}

template <class T>
bool Bean::initBean(std::initializer_list<Binding<T>> names) {
    static_assert(std::is_base_of_v<Bean, T>, "a registered record derives from Bean");
    std::vector<Field> fields;
    fields.reserve(names.size());
    for (const Binding<T>& b : names) {
        if (!b.type) {
            logUnsupported(typeid(T), b.name);
            continue;
        }
        Field& f = fields.emplace_back();
        f.name = b.name;
        f.type = *b.type;
        f.field = b.store;
        f.place = b.place;
        f.required = b.required;
        std::memcpy(f.member, b.member, sizeof f.member);
    }
    return addClass(typeid(T), std::move(fields));
}

template <class T>
std::shared_ptr<T> Bean::makeBean(const Json& json) {
    return makeBean<T>(platform::json::Value(json));
}

template <class T>
std::vector<std::shared_ptr<T>> Bean::makeBeanList(const Json& array) {
    return makeBeanList<T>(platform::json::Value(array));
}

template <class T>
void Bean::read(T& record, const platform::json::Value& json) {
    Bean& bean = record;
    if constexpr (kPlainOnly<T>) {
        bean.fillPlain(json);
    } else {
        bean.setdata(json);
    }
}

template <class T>
std::shared_ptr<T> Bean::makeBean(const platform::json::Value& json) {
    static_assert(std::is_base_of_v<Bean, T>, "a record derives from Bean");
    auto record = std::make_shared<T>();
    if (json.isObject()) {
        read(*record, json);
    } else {
        logNotObject(typeid(T));
    }
    return record;
}

template <class T>
std::vector<std::shared_ptr<T>> Bean::makeBeanList(const platform::json::Value& array) {
    std::vector<std::shared_ptr<T>> list;
    if (!array.isArray()) {
        logNotArray(typeid(T));
        return list;
    }
    const size_t rows = array.size();
    list.reserve(rows);
    // The rows share one piece of memory; it goes with the last of them.
    struct Closing {
        RowBlock* block;
        ~Closing() { block->close(); }
    } const closing{RowBlock::open(rows)};
    size_t index = 0, refused = 0, firstRefused = 0;
    std::string firstMissing;
    auto refuse = [&](size_t i, const std::string& field) {
        if (refused++ == 0) firstRefused = i, firstMissing = field;
    };
    [[maybe_unused]] Plan* plan = nullptr;
    [[maybe_unused]] bool planned = false;
    array.forEach([&](platform::json::Value element) {
        const size_t i = index++;
        if (!element.isObject()) throwNotObject(typeid(T), i);
        // Registers T on its first construction.
        auto record = std::allocate_shared<T>(RowAllocator<T>(closing.block));
        if constexpr (kPlainOnly<T>) {
            if (!planned) plan = planOf(typeid(T)), planned = true;
            if (const Field* missing = static_cast<Bean&>(*record).fillRow(plan, element)) {
                refuse(i, missing->name);
                return;
            }
        } else {
            static const bool checked = hasRequired(typeid(T));
            if (const auto missing = checked ? missingRequired(typeid(T), element) : std::nullopt) {
                refuse(i, *missing);
                return;
            }
            read(*record, element);
        }
        list.push_back(std::move(record));
    });
    if (refused > 0) logRefused(typeid(T), refused, firstRefused, firstMissing);
    return list;
}

}  // namespace game
