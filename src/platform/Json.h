// The JSON document reader: nlohmann/json with the typed conversions that records use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

using Json = nlohmann::json;

// A value that cannot be converted to the kind asked for.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json {

// Typed conversions. Numbers convert between the kinds (a fraction rounds to the nearest
// integer, ties to even), a bool counts as 1 or 0, and text holding a number converts to it
// (integer kinds take integer text only). Throw JsonError for an object, an array, a null,
// text that is not a number, or a value beyond the kind's range; `key` names the value in
// the message when given.
int32_t toInt(const Json& v, std::string_view key = {});
int64_t toLong(const Json& v, std::string_view key = {});
float toFloat(const Json& v, std::string_view key = {});
double toDouble(const Json& v, std::string_view key = {});
// A bool, a number (non-zero is true) or the text "true"/"false" in any letter case.
bool toBool(const Json& v, std::string_view key = {});
// Null gives no text; a number or a bool gives its text ("12", "1.5", "True").
std::optional<std::string> toText(const Json& v, std::string_view key = {});

// The room past a text's end (beyond its size, within its capacity) that lets Document read the text
// in place.
inline constexpr size_t kReadAhead = 64;

// Containers nested deeper than this many levels make a text unreadable.
inline constexpr int kMaxNesting = 512;

// Parses a document; nothing when the text is not JSON or nests containers deeper than
// kMaxNesting. Never throws.
std::optional<Json> parse(std::string_view text);

// For logs: the value as compact JSON, cut after `limit` characters (then ending in "..."); its
// cost is bounded by the limit, not by the value's size.
std::string excerpt(const Json& v, size_t limit = 300);
// The text cut after `limit` characters (then ending in "...").
std::string clip(std::string_view text, size_t limit = 300);

// The value under `key`, or nullptr when `obj` is not an object or lacks the key.
const Json* find(const Json& obj, std::string_view key);

// Lookups that never throw: the default when the key is missing or its value cannot be converted.
int32_t getInt(const Json& obj, std::string_view key, int32_t def);
int64_t getLong(const Json& obj, std::string_view key, int64_t def);
float getFloat(const Json& obj, std::string_view key, float def);
double getDouble(const Json& obj, std::string_view key, double def);
bool getBool(const Json& obj, std::string_view key, bool def);
// A null value gives no text (not the default).
std::optional<std::string> getText(const Json& obj, std::string_view key,
                                   std::optional<std::string> def = std::nullopt);

// A read-only view of one value of a parsed text: a node of a simdjson document held by a Document,
// or of a Json tree. Valid while its document (or tree) lives. An empty view stands for a missing
// value. Cheap to copy.
class Value {
  public:
    Value() = default;
    Value(const Json& tree) : tree_(&tree) {}  // NOLINT: a tree reads through the same calls
    // A braced list would make a tree that dies at the end of the call's expression, and a list of one
    // pair an array rather than an object: write the tree out (Json{...}).
    Value(std::initializer_list<Json>) = delete;

    bool present() const { return tree_ != nullptr || fast_; }
    bool isObject() const;
    bool isArray() const;
    bool isNull() const;
    bool isString() const;
    bool isNumber() const;
    // A number written without a fraction or an exponent that fits 64 bits (the tree's integer kinds).
    bool isInteger() const;
    bool isBool() const;
    // A text value's own characters, valid while its document lives; none for any other value.
    std::optional<std::string_view> string() const;
    // The tree node the view stands for, or nullptr for a node of a simdjson document.
    const Json* tree() const { return tree_; }
    // Elements of an array; 0 for any other value.
    size_t size() const;

    // The value under `key` (the last one when the key repeats); empty when this is not an object
    // or lacks the key.
    Value find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key).present(); }
    // Element `index` of an array (walking to it); empty when there is none.
    Value at(size_t index) const;
    // Calls f(element) for each element of an array, in order; nothing for another value.
    template <class F>
    void forEach(F&& f) const {
        eachElement([](void* ctx, Value v) { (*static_cast<std::remove_reference_t<F>*>(ctx))(v); }, &f);
    }
    // Calls f(key, value) for each field of an object, in order (read in place, a repeated key
    // comes each time it stands); nothing for another value.
    template <class F>
    void forEachField(F&& f) const {
        eachField([](void* ctx, std::string_view k,
                     Value v) { (*static_cast<std::remove_reference_t<F>*>(ctx))(k, v); },
                  &f);
    }

    // The keys of the last object read by findFields with one list of names: objects of one table
    // mostly keep their keys in one order, so their keys are matched at once.
    struct KeyOrder {
        std::vector<std::pair<std::string, int>> keys;  // each key and the name it matched (-1: none)
    };
    // The values of `names` in this object, by one pass over its fields: out[i] for names[i], left
    // as it was when the key is missing (the last value when it repeats). Nothing for another value.
    // A name given twice gets only its first slot.
    void findFields(std::span<const std::string> names, std::span<Value> out, KeyOrder& order) const;
    // Where fillFields stores the value of one name: the kind it converts to, as toInt, toLong,
    // toFloat, toBool and toText convert (into an int32_t, int64_t, float, bool, std::string or
    // std::optional<std::string> member), and the member's place in bytes from the record's start.
    struct FieldSlot {
        enum class Kind : uint8_t { Int, Long, Float, Bool, Text, OptionalText };
        Kind kind = Kind::Int;
        std::ptrdiff_t offset = 0;
    };
    // For each field of this object whose key is names[i], in the object's order (a repeated key each
    // time it stands): its value converted to slots[i].kind, stored into the member at record +
    // slots[i].offset (a null stores "" into a Text and no text into an OptionalText). At most 64
    // names; a name given twice gets only its first slot. Returns the bits i of the names whose last
    // value is there and not null (0 for a value that is no object). Throws JsonError, naming
    // names[i], at the first value that does not convert; the fields before it keep their new values.
    uint64_t fillFields(std::span<const std::string> names, KeyOrder& order, std::span<const FieldSlot> slots,
                        void* record) const;
    // fillFields in the order of `names` rather than the object's: the last value of each name is
    // stored, name by name, so a failure names the first name in that order whose value does not
    // convert and only the names before it hold their new values. Returns the bits fillFields returns.
    uint64_t fillFieldsInOrder(std::span<const std::string> names, KeyOrder& order,
                               std::span<const FieldSlot> slots, void* record) const;

    // The value as a tree of its own (a copy); null for an empty view.
    Json toJson() const;

    // The conversions of json::toInt ... json::toText, with the same results and failures; an empty
    // view reads as a null.
    int32_t toInt(std::string_view key = {}) const;
    int64_t toLong(std::string_view key = {}) const;
    float toFloat(std::string_view key = {}) const;
    double toDouble(std::string_view key = {}) const;
    bool toBool(std::string_view key = {}) const;
    std::optional<std::string> toText(std::string_view key = {}) const;

  private:
    friend class Document;
    friend struct ValueAccess;
    void eachElement(void (*f)(void*, Value), void* ctx) const;
    void eachField(void (*f)(void*, std::string_view, Value), void* ctx) const;

    const Json* tree_ = nullptr;
    bool fast_ = false;
    uint64_t element_[2] = {};  // a simdjson element when fast_, copied word by word
};

// The lookups above on a view: the default when `obj` is not an object, lacks the key or its value
// cannot be converted; a null value gives no text.
int32_t getInt(const Value& obj, std::string_view key, int32_t def);
int64_t getLong(const Value& obj, std::string_view key, int64_t def);
float getFloat(const Value& obj, std::string_view key, float def);
double getDouble(const Value& obj, std::string_view key, double def);
bool getBool(const Value& obj, std::string_view key, bool def);
std::optional<std::string> getText(const Value& obj, std::string_view key,
                                   std::optional<std::string> def = std::nullopt);
// For logs, as excerpt above.
std::string excerpt(const Value& v, size_t limit = 300);
// An integer value (isInteger) as a tree's get<int64_t>() gives it: an unsigned one beyond int64's
// range wraps, as any integer wraps when cast to a narrower kind. 0 for a value that is no integer.
int64_t wrappedInteger(const Value& v);

// A parsed text, read in place by simdjson where it can (else kept as a Json tree, as parse gives
// it). Refuses what parse refuses.
class Document {
  public:
    Document();
    explicit Document(std::string_view text);
    // Keeps the text and reads it in place when it has kReadAhead bytes of room past its end (else as
    // the constructor above does); the same document as that constructor gives.
    explicit Document(std::string&& text);
    // Reads the text where it stands, without a copy, when the string has kReadAhead bytes of room past
    // its end and its last character but white space closes an object or an array; the same document
    // as the string_view constructor gives. Keeps no text.
    explicit Document(const std::string& text);
    explicit Document(const char* text) : Document(std::string_view(text)) {}
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // False when the text is not JSON or nests containers deeper than kMaxNesting.
    bool ok() const { return root_.present(); }
    // The whole document; empty when not ok.
    Value root() const { return root_; }
    // The text the document keeps (given by move), as given; empty when it keeps none.
    std::string_view text() const;
    // Hands the kept text back, leaving the document empty (not ok).
    std::string takeText();
    // Frees the kept text; the document reads on as before (it holds what it read).
    void releaseText();

  private:
    struct Impl;
    // `roomPast`: kReadAhead bytes past the text's end may be read, whatever they hold.
    void read(std::string_view text, bool roomPast = false);
    std::unique_ptr<Impl> impl_;
    Value root_;
};

}  // namespace json
}  // namespace platform
