// Typed conversions of JSON values and the non-throwing parse and lookups.
#include "platform/Json.h"
#include "platform/JsonScratch.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include <malloc.h>
#include <sys/mman.h>

namespace platform::json {
namespace {

// Blocks of a megabyte and more (reply texts, documents, the readers' buffers) are mapped on their own
// and handed back to the system when freed. The allocator's own threshold would rise to the size of the
// first such block freed, and later ones, taken from the heap, would stay resident after their free.
constexpr int kMappedBlockBytes = 1 << 20;
const bool kLargeBlocksMapped = mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes) == 1;

constexpr uintptr_t kLargePageBytes = uintptr_t{2} << 20;

std::string_view trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Drops a leading '+' when a number follows it (from_chars takes only '-').
std::string_view dropPlus(std::string_view s) {
    if (s.size() > 1 && s[0] == '+' && (isDigit(s[1]) || s[1] == '.')) return s.substr(1);
    return s;
}

bool parseIntegerText(std::string_view text, int64_t& out) {
    const std::string_view s = dropPlus(trim(text));
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseFloatText(std::string_view text, double& out) {
    const std::string_view s = dropPlus(trim(text));
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Nearest integer, ties to even.
double roundEven(double v) {
    if (std::fabs(v - std::trunc(v)) == 0.5) return 2.0 * std::round(v / 2.0);
    return std::round(v);
}

bool readInteger(const Json& v, int64_t lo, int64_t hi, int64_t& out) {
    switch (v.type()) {
        case Json::value_t::number_integer:
            out = v.get<int64_t>();
            break;
        case Json::value_t::number_unsigned: {
            const auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(hi)) return false;
            out = static_cast<int64_t>(u);
            return true;
        }
        case Json::value_t::number_float: {
            const double r = roundEven(v.get<double>());
            // 2^63 is exact as a double; every int64 lies in [-2^63, 2^63).
            if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return false;
            out = static_cast<int64_t>(r);
            break;
        }
        case Json::value_t::boolean:
            out = v.get<bool>() ? 1 : 0;
            return true;
        case Json::value_t::string:
            if (!parseIntegerText(v.get_ref<const std::string&>(), out)) return false;
            break;
        default:
            return false;
    }
    return out >= lo && out <= hi;
}

template <class F>
bool readFloating(const Json& v, F& out) {
    switch (v.type()) {
        case Json::value_t::number_integer:
            out = static_cast<F>(v.get<int64_t>());
            return true;
        case Json::value_t::number_unsigned:
            out = static_cast<F>(v.get<uint64_t>());
            return true;
        case Json::value_t::boolean:
            out = v.get<bool>() ? F(1) : F(0);
            return true;
        case Json::value_t::number_float:
        case Json::value_t::string: {
            double d = 0;
            if (v.is_string()) {
                if (!parseFloatText(v.get_ref<const std::string&>(), d)) return false;
            } else {
                d = v.get<double>();
            }
            out = static_cast<F>(d);
            return !(std::isfinite(d) && std::isinf(out));  // beyond the kind's range
        }
        default:
            return false;
    }
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

bool readBool(const Json& v, bool& out) {
    switch (v.type()) {
        case Json::value_t::boolean:
            out = v.get<bool>();
            return true;
        case Json::value_t::number_integer:
            out = v.get<int64_t>() != 0;
            return true;
        case Json::value_t::number_unsigned:
            out = v.get<uint64_t>() != 0;
            return true;
        case Json::value_t::number_float:
            out = v.get<double>() != 0.0;
            return true;
        case Json::value_t::string: {
            const std::string_view s = trim(v.get_ref<const std::string&>());
            if (equalsNoCase(s, "true")) out = true;
            else if (equalsNoCase(s, "false")) out = false;
            else return false;
            return true;
        }
        default:
            return false;
    }
}

std::string doubleText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// False when the value has no text form; a null gives no text.
bool readText(const Json& v, std::optional<std::string>& out) {
    switch (v.type()) {
        case Json::value_t::null:
            out.reset();
            return true;
        case Json::value_t::string:
            out = v.get_ref<const std::string&>();
            return true;
        case Json::value_t::boolean:
            out = v.get<bool>() ? "True" : "False";
            return true;
        case Json::value_t::number_integer:
            out = std::to_string(v.get<int64_t>());
            return true;
        case Json::value_t::number_unsigned:
            out = std::to_string(v.get<uint64_t>());
            return true;
        case Json::value_t::number_float:
            out = doubleText(v.get<double>());
            return true;
        default:
            return false;
    }
}

[[noreturn]] void fail(const Json& v, std::string_view key, std::string_view kind) {
    std::string shown = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    std::string msg;
    if (!key.empty()) {
        msg += "\"";
        msg += key;
        msg += "\": ";
    }
    msg += "cannot read ";
    msg += shown;
    msg += " as ";
    msg += kind;
    throw JsonError(msg);
}

// Containers nested deeper than this make a document unreadable: serialising or walking such a
// document would recurse once per level.
constexpr int kJsonMaxDepth = kMaxNesting;

// The fast reader (simdjson) builds the same document as nlohmann's parser, or leaves the text to
// it: any text the fast reader rejects (integers beyond 64 bits, a byte order mark among them),
// and any text holding an integer -0, which it reads as 0 where nlohmann gives a signed integer.
// Looks at the integers -0 whose sign stands in [from, to).
bool hasIntegerMinusZero(std::string_view text, size_t from, size_t to) {
    const char* const begin = text.data();
    for (const char* sign = begin + from;
         sign < begin + to && (sign = static_cast<const char*>(std::memchr(sign, '-', begin + to - sign)));
         ++sign) {
        const size_t at = static_cast<size_t>(sign - begin);
        if (at + 1 >= text.size() || text[at + 1] != '0') continue;
        const char next = at + 2 < text.size() ? text[at + 2] : ' ';
        if (!isDigit(next) && next != '.' && next != 'e' && next != 'E') return true;
    }
    return false;
}

bool hasIntegerMinusZero(std::string_view text) { return hasIntegerMinusZero(text, 0, text.size()); }

// `depth` is the nesting level of `e` when it is a container (the root's is 1); tooDeep is set and
// the build abandoned past kMaxDepth.
Json build(simdjson::dom::element e, int depth, bool& tooDeep) {
    using Type = simdjson::dom::element_type;
    switch (e.type()) {
        case Type::ARRAY: {
            if (depth > kJsonMaxDepth) {
                tooDeep = true;
                return Json();
            }
            Json out = Json::array();
            auto& items = out.get_ref<Json::array_t&>();
            const simdjson::dom::array array = e.get_array().value_unsafe();
            items.reserve(array.size());
            for (simdjson::dom::element item : array) {
                items.push_back(build(item, depth + 1, tooDeep));
                if (tooDeep) return Json();
            }
            return out;
        }
        case Type::OBJECT: {
            if (depth > kJsonMaxDepth) {
                tooDeep = true;
                return Json();
            }
            Json out = Json::object();
            auto& fields = out.get_ref<Json::object_t&>();
            const simdjson::dom::object object = e.get_object().value_unsafe();
            // A repeated key keeps its last value, as with nlohmann. Keys mostly come in order, so each
            // is first tried at the end.
            for (simdjson::dom::key_value_pair field : object) {
                fields.emplace_hint(fields.end(), std::string(field.key), Json())->second =
                    build(field.value, depth + 1, tooDeep);
                if (tooDeep) return Json();
            }
            return out;
        }
        case Type::INT64: {
            // nlohmann keeps every integer without a sign as unsigned.
            const int64_t v = e.get_int64().value_unsafe();
            return v >= 0 ? Json(static_cast<uint64_t>(v)) : Json(v);
        }
        case Type::UINT64: return Json(e.get_uint64().value_unsafe());
        case Type::DOUBLE: return Json(e.get_double().value_unsafe());
        case Type::STRING: return Json(std::string(e.get_string().value_unsafe()));
        case Type::BOOL: return Json(e.get_bool().value_unsafe());
        case Type::NULL_VALUE: return Json(nullptr);
    }
    return Json();
}

enum class Fast { parsed, refused, fallBack };

// A simdjson reader of `depth` levels ready for `text`. Texts up to kKeptReaderCapacity (replies,
// mostly) reuse `kept`, this thread's reader, grown in powers of two from 4 KB; larger ones (tables)
// take the scratch reader while a LargeTextScratch lives on the thread, else (and every text when
// `kept` is null) `own`, sized to the text, so no thread keeps their size past a burst of them.
// nullptr when the reader cannot be allocated.
constexpr size_t kKeptReaderCapacity = 64 * 1024;

// Whole large pages mapped for one buffer of a large text's read inside a scratch, asked to be backed by
// large pages from their first byte when the text is large enough: the buffer's first writes take a
// fault per 2 MB rather than one per 4 KB page (a megabyte of tape or marks otherwise takes some 250
// faults, each with its clearing). A block the allocator maps starts a few bytes into a page and gets
// large pages only past its first 2 MB boundary, where a read of a megabyte or two has mostly done its
// writing. Empty when no room was had.
class PageBlock {
  public:
    PageBlock() = default;
    // Advised as large pages only when `large`: a block mostly left unwritten, as for a text of a few
    // hundred kilobytes, would take the clearing of a whole large page for each few bytes written.
    PageBlock(size_t bytes, bool large) {
        const size_t size = (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
        // Mapped a large page longer, then cut to a start on a large page's boundary.
        void* const mapped = mmap(nullptr, size + kLargePageBytes, PROT_READ | PROT_WRITE,
                                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapped == MAP_FAILED) return;
        const auto from = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t start = (from + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
        if (start > from) (void)munmap(mapped, start - from);
        if (const uintptr_t tail = from + size + kLargePageBytes - (start + size); tail > 0)
            (void)munmap(reinterpret_cast<void*>(start + size), tail);
        data_ = reinterpret_cast<void*>(start);
        bytes_ = size;
        if (large) (void)madvise(data_, bytes_, MADV_HUGEPAGE);
    }
    PageBlock(PageBlock&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}
    PageBlock& operator=(PageBlock&& other) noexcept {
        if (this != &other) {
            free();
            data_ = std::exchange(other.data_, nullptr);
            bytes_ = std::exchange(other.bytes_, 0);
        }
        return *this;
    }
    ~PageBlock() { free(); }

    template <class T>
    T* as() const { return static_cast<T*>(data_); }
    size_t bytes() const { return bytes_; }

  private:
    void free() {
        if (data_) (void)munmap(data_, bytes_);
        data_ = nullptr;
        bytes_ = 0;
    }
    void* data_ = nullptr;
    size_t bytes_ = 0;
};

// Frees a document's buffers (never fails).
void emptyDocument(simdjson::dom::document& doc) {
    const simdjson::error_code freed = doc.allocate(0);
    (void)freed;
}

// A document's buffers for `capacity` bytes of text, fresh from allocate: its tape (8 bytes per byte of text,
// at least) and its strings (5/3).
void adviseDocument(simdjson::dom::document& doc, size_t capacity) {
    adviseLargePages(doc.tape.get(), capacity * 8);
    adviseLargePages(doc.string_buf.get(), capacity / 3 * 5);
}

// Texts from this size on are read into blocks advised as large pages; smaller ones write too little of
// a block's first large page to pay for its clearing.
constexpr size_t kLargePagedText = 512 * 1024;

// A simdjson document whose tape and strings may be blocks of large pages lent to it: the blocks are
// taken back before the document would free them as its own.
class ReadDocument {
  public:
    ReadDocument() = default;
    ReadDocument(const ReadDocument&) = delete;
    ReadDocument& operator=(const ReadDocument&) = delete;
    // Leaves `other` empty.
    ReadDocument& operator=(ReadDocument&& other) noexcept {
        if (this != &other) {
            clear();
            doc = std::move(other.doc);
            tape_ = std::move(other.tape_);
            strings_ = std::move(other.strings_);
            emptyDocument(other.doc);  // a moved-from document keeps its capacity
        }
        return *this;
    }
    ~ReadDocument() { clear(); }

    size_t capacity() const { return doc.capacity(); }
    // Buffers for `capacity` bytes of text, in blocks of large pages when `pages` (else the document's
    // own, advised); false when they cannot be had.
    bool allocate(size_t capacity, bool pages) {
        clear();
        if (doc.allocate(capacity) != simdjson::SUCCESS) return false;
        if (!pages) {
            adviseDocument(doc, capacity);
            return true;
        }
        // The sizes document::allocate gives its own.
        constexpr size_t kRound = 64;
        const size_t tapeWords = (capacity + 3 + kRound - 1) / kRound * kRound;
        const size_t stringBytes = (5 * capacity / 3 + simdjson::SIMDJSON_PADDING + kRound - 1) / kRound * kRound;
        const bool large = capacity >= kLargePagedText;
        PageBlock tape(tapeWords * sizeof(uint64_t), large), strings(stringBytes, large);
        if (!tape.as<void>() || !strings.as<void>()) {  // its own buffers, then
            adviseDocument(doc, capacity);
            return true;
        }
        doc.tape.reset(tape.as<uint64_t>());
        doc.string_buf.reset(strings.as<uint8_t>());
        tape_ = std::move(tape);
        strings_ = std::move(strings);
        return true;
    }
    // Frees the buffers.
    void clear() {
        if (tape_.as<void>()) {
            (void)doc.tape.release();
            (void)doc.string_buf.release();
        }
        emptyDocument(doc);
        tape_ = PageBlock();
        strings_ = PageBlock();
    }

    simdjson::dom::document doc;

  private:
    PageBlock tape_, strings_;  // lent to doc when mapped
};

// Texts read inside a scratch whose documents are larger than this leave no spare: the tape and strings
// of a table of tens of thousands of rows hold tens of megabytes, which would stay held to the scratch's
// end while later tables' records are made.
constexpr size_t kKeptSpareCapacity = 4 << 20;

// The scratch of large texts kept on this thread while a LargeTextScratch lives on it: the padded
// copy and the reader, both done with once a parse returns, and the tape and strings of the last large
// document freed (up to kKeptSpareCapacity), which the next one reads into: their pages are already the
// process's, where fresh ones take a fault and a clearing each. The copy, the reader's marks and the
// documents read inside the scratch are blocks of whole large pages (advised as such for large texts).
struct LargeScratch {
    // Past the thread's end no document hands its buffers over (one freed later, as a static at the
    // process's exit, frees its own).
    ~LargeScratch() {
        holders = 0;
        keepsAny = 0;
        dropReader();
    }

    // Frees the reader, taking its marks' block back first.
    void dropReader() {
        if (reader && marks.as<void>()) (void)reader->implementation->structural_indexes.release();
        marks = PageBlock();
        reader.reset();
    }

    // The buffers a text inside the scratch is read into: a quarter larger than it while a holder
    // keeps any spare.
    size_t room(size_t need) const { return keepsAny > 0 ? need + need / 4 : need; }

    int holders = 0;
    int keepsAny = 0;  // the holders among them that keep a spare of any size
    PageBlock copy;
    std::optional<simdjson::dom::parser> reader;
    PageBlock marks;  // the reader's structural indexes, lent to it when mapped
    ReadDocument spare;
};
thread_local LargeScratch tLargeScratch;

// The fast reader's buffers, fresh from allocate: the positions of the text's marks (4 bytes per byte of
// text, at least) and its own document's.
void adviseReader(simdjson::dom::parser& parser, size_t capacity) {
    if (parser.implementation) adviseLargePages(parser.implementation->structural_indexes.get(), capacity * 4);
    adviseDocument(parser.doc, capacity);
}

simdjson::dom::parser* readerFor(std::string_view text, size_t depth, simdjson::dom::parser* kept,
                                 std::optional<simdjson::dom::parser>& own) {
    const size_t need = std::max<size_t>(text.size(), 64);
    LargeScratch& scratch = tLargeScratch;
    if (kept && need > kKeptReaderCapacity && scratch.holders > 0) {
        if (scratch.reader && scratch.reader->capacity() >= need && scratch.reader->max_depth() == depth)
            return &*scratch.reader;
        // A fresh reader, whose marks are then a block of large pages (the ones it made, never written to
        // but for their first word, are freed).
        scratch.dropReader();
        simdjson::dom::parser& reader = scratch.reader.emplace();
        const size_t capacity = scratch.room(need);
        if (reader.allocate(capacity, depth) != simdjson::SUCCESS) {
            scratch.reader.reset();
            return nullptr;
        }
        constexpr size_t kRound = 64;
        // As set_capacity sizes them.
        PageBlock marks(((capacity + kRound - 1) / kRound * kRound + 2 + 7) * sizeof(uint32_t),
                        need >= kLargePagedText);
        if (marks.as<void>()) {
            marks.as<uint32_t>()[0] = 0;
            reader.implementation->structural_indexes.reset(marks.as<uint32_t>());
            scratch.marks = std::move(marks);
        } else {
            adviseReader(reader, capacity);
        }
        return &reader;
    }
    simdjson::dom::parser& parser = kept && need <= kKeptReaderCapacity ? *kept : own.emplace();
    if (parser.capacity() < need || parser.max_depth() != depth) {
        const size_t grown = std::min(std::bit_ceil(std::max<size_t>(need, 4096)), kKeptReaderCapacity);
        if (parser.allocate(&parser == kept ? grown : need, depth) != simdjson::SUCCESS) return nullptr;
        if (&parser != kept) adviseReader(parser, need);
    }
    return &parser;
}

Fast fastParse(std::string_view text, Json& out) {
    if (hasIntegerMinusZero(text)) return Fast::fallBack;
    // simdjson counts a scalar inside an object as a level of its own; the exact bound is kept by
    // build(), this one only stops the reader early on far deeper texts.
    constexpr size_t kReaderDepth = kJsonMaxDepth + 2;
    thread_local simdjson::dom::parser kept;
    std::optional<simdjson::dom::parser> own;
    simdjson::dom::parser* parser = readerFor(text, kReaderDepth, &kept, own);
    if (!parser) return Fast::fallBack;
    simdjson::dom::element root;
    const auto error = parser->parse(text.data(), text.size()).get(root);
    if (error == simdjson::DEPTH_ERROR) return Fast::refused;
    if (error != simdjson::SUCCESS) return Fast::fallBack;
    bool tooDeep = false;
    out = build(root, 1, tooDeep);
    return tooDeep ? Fast::refused : Fast::parsed;
}

// nlohmann's reader, refusing the text past kMaxDepth; its reader keeps no recursion of its own.
std::optional<Json> fullParse(std::string_view text) {
    bool tooDeep = false;
    // depth is the count of containers around the one that starts.
    auto limit = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kJsonMaxDepth) {
            tooDeep = true;
            return false;  // dropped, so nothing deeper is kept while the reader finishes
        }
        return true;
    };
    Json doc = Json::parse(text.begin(), text.end(), limit, false);
    if (tooDeep || doc.is_discarded()) return std::nullopt;
    return doc;
}

void appendExcerpt(const Json& v, std::string& out, size_t limit) {
    if (out.size() > limit) return;
    switch (v.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : v.items()) {
                if (out.size() > limit) return;
                if (!first) out += ',';
                first = false;
                out += Json(key.substr(0, limit)).dump(-1, ' ', false, Json::error_handler_t::replace);
                out += ':';
                appendExcerpt(value, out, limit);
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& item : v) {
                if (out.size() > limit) return;
                if (!first) out += ',';
                first = false;
                appendExcerpt(item, out, limit);
            }
            out += ']';
            return;
        }
        case Json::value_t::string: {
            const auto& s = v.get_ref<const std::string&>();
            const size_t room = limit - out.size() + 1;
            out += Json(s.size() > room ? s.substr(0, room) : s).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
        default:
            out += v.dump();
            return;
    }
}

// Readers of simdjson elements giving what the readers above give for the tree parse builds of them.
using Element = simdjson::dom::element;
using ElementType = simdjson::dom::element_type;

[[gnu::flatten]] bool readInteger(Element e, int64_t lo, int64_t hi, int64_t& out) {
    switch (e.type()) {
        case ElementType::INT64:
            out = e.get_int64().value_unsafe();
            break;
        case ElementType::UINT64: {
            const uint64_t u = e.get_uint64().value_unsafe();
            if (u > static_cast<uint64_t>(hi)) return false;
            out = static_cast<int64_t>(u);
            return true;
        }
        case ElementType::DOUBLE: {
            const double r = roundEven(e.get_double().value_unsafe());
            if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return false;
            out = static_cast<int64_t>(r);
            break;
        }
        case ElementType::BOOL:
            out = e.get_bool().value_unsafe() ? 1 : 0;
            return true;
        case ElementType::STRING:
            if (!parseIntegerText(e.get_string().value_unsafe(), out)) return false;
            break;
        default:
            return false;
    }
    return out >= lo && out <= hi;
}

template <class F>
[[gnu::flatten]] bool readFloating(Element e, F& out) {
    double d = 0;
    switch (e.type()) {
        case ElementType::INT64:
            out = static_cast<F>(e.get_int64().value_unsafe());
            return true;
        case ElementType::UINT64:
            out = static_cast<F>(e.get_uint64().value_unsafe());
            return true;
        case ElementType::BOOL:
            out = e.get_bool().value_unsafe() ? F(1) : F(0);
            return true;
        case ElementType::DOUBLE:
            d = e.get_double().value_unsafe();
            break;
        case ElementType::STRING:
            if (!parseFloatText(e.get_string().value_unsafe(), d)) return false;
            break;
        default:
            return false;
    }
    out = static_cast<F>(d);
    return !(std::isfinite(d) && std::isinf(out));
}

[[gnu::flatten]] bool readBool(Element e, bool& out) {
    switch (e.type()) {
        case ElementType::BOOL:
            out = e.get_bool().value_unsafe();
            return true;
        case ElementType::INT64:
            out = e.get_int64().value_unsafe() != 0;
            return true;
        case ElementType::UINT64:
            out = e.get_uint64().value_unsafe() != 0;
            return true;
        case ElementType::DOUBLE:
            out = e.get_double().value_unsafe() != 0.0;
            return true;
        case ElementType::STRING: {
            const std::string_view s = trim(e.get_string().value_unsafe());
            if (equalsNoCase(s, "true"))
                out = true;
            else if (equalsNoCase(s, "false"))
                out = false;
            else
                return false;
            return true;
        }
        default:
            return false;
    }
}

[[gnu::flatten]] bool readText(Element e, std::optional<std::string>& out) {
    switch (e.type()) {
        case ElementType::NULL_VALUE:
            out.reset();
            return true;
        case ElementType::STRING:
            out.emplace(e.get_string().value_unsafe());
            return true;
        case ElementType::BOOL:
            out = e.get_bool().value_unsafe() ? "True" : "False";
            return true;
        case ElementType::INT64:
            out = std::to_string(e.get_int64().value_unsafe());
            return true;
        case ElementType::UINT64:
            out = std::to_string(e.get_uint64().value_unsafe());
            return true;
        case ElementType::DOUBLE:
            out = doubleText(e.get_double().value_unsafe());
            return true;
        default:
            return false;
    }
}

// Whether containers nest deeper than kJsonMaxDepth; `depth` is that of `e` when it is a container.
bool nestsTooDeep(Element e, int depth) {
    switch (e.type()) {
        case ElementType::ARRAY:
            if (depth > kJsonMaxDepth) return true;
            {
                const simdjson::dom::array items = e.get_array().value_unsafe();
                for (Element item : items)
                    if (nestsTooDeep(item, depth + 1)) return true;
                return false;
            }
        case ElementType::OBJECT:
            if (depth > kJsonMaxDepth) return true;
            {
                const simdjson::dom::object fields = e.get_object().value_unsafe();
                for (simdjson::dom::key_value_pair field : fields)
                    if (nestsTooDeep(field.value, depth + 1)) return true;
                return false;
            }
        default:
            return false;
    }
}

constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kLongMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();

}  // namespace

int32_t toInt(const Json& v, std::string_view key) {
    int64_t out = 0;
    if (!readInteger(v, kIntMin, kIntMax, out)) fail(v, key, "Int");
    return static_cast<int32_t>(out);
}

int64_t toLong(const Json& v, std::string_view key) {
    int64_t out = 0;
    if (!readInteger(v, kLongMin, kLongMax, out)) fail(v, key, "Long");
    return out;
}

float toFloat(const Json& v, std::string_view key) {
    float out = 0;
    if (!readFloating(v, out)) fail(v, key, "Float");
    return out;
}

double toDouble(const Json& v, std::string_view key) {
    double out = 0;
    if (!readFloating(v, out)) fail(v, key, "Double");
    return out;
}

bool toBool(const Json& v, std::string_view key) {
    bool out = false;
    if (!readBool(v, out)) fail(v, key, "Bool");
    return out;
}

std::optional<std::string> toText(const Json& v, std::string_view key) {
    std::optional<std::string> out;
    if (!readText(v, out)) fail(v, key, "String");
    return out;
}

std::optional<Json> parse(std::string_view text) {
    try {
        Json doc;
        switch (fastParse(text, doc)) {
            case Fast::parsed: return doc;
            case Fast::refused: return std::nullopt;
            case Fast::fallBack: return fullParse(text);
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::string excerpt(const Json& v, size_t limit) { return excerpt(Value(v), limit); }

std::string clip(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit)) + "...";
}

const Json* find(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    const auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// The tree's lookups are the view's: a tree node reads through the same conversions.
int32_t getInt(const Json& obj, std::string_view key, int32_t def) { return getInt(Value(obj), key, def); }

int64_t getLong(const Json& obj, std::string_view key, int64_t def) { return getLong(Value(obj), key, def); }

float getFloat(const Json& obj, std::string_view key, float def) { return getFloat(Value(obj), key, def); }

double getDouble(const Json& obj, std::string_view key, double def) { return getDouble(Value(obj), key, def); }

bool getBool(const Json& obj, std::string_view key, bool def) { return getBool(Value(obj), key, def); }

std::optional<std::string> getText(const Json& obj, std::string_view key, std::optional<std::string> def) {
    return getText(Value(obj), key, std::move(def));
}

}  // namespace platform::json

namespace platform::json {

struct ValueAccess {
    static_assert(sizeof(simdjson::dom::element) == sizeof(Value::element_));
    static_assert(std::is_trivially_copyable_v<simdjson::dom::element>);

    // Written word by word into its place: a view built aside and copied whole would make the copy
    // wait for the two halves' stores.
    static void put(Value& v, simdjson::dom::element e) {
        const auto words = std::bit_cast<std::array<uint64_t, 2>>(e);
        v.tree_ = nullptr;
        v.fast_ = true;
        v.element_[0] = words[0];
        v.element_[1] = words[1];
    }
    static Value of(simdjson::dom::element e) {
        Value v;
        put(v, e);
        return v;
    }
    static simdjson::dom::element element(const Value& v) {
        simdjson::dom::element e;
        std::memcpy(&e, v.element_, sizeof e);
        return e;
    }
    static bool fast(const Value& v) { return v.fast_; }
};

bool Value::isObject() const {
    if (tree_) return tree_->is_object();
    return fast_ && ValueAccess::element(*this).type() == ElementType::OBJECT;
}

bool Value::isArray() const {
    if (tree_) return tree_->is_array();
    return fast_ && ValueAccess::element(*this).type() == ElementType::ARRAY;
}

bool Value::isNull() const {
    if (tree_) return tree_->is_null();
    return fast_ && ValueAccess::element(*this).type() == ElementType::NULL_VALUE;
}

bool Value::isString() const {
    if (tree_) return tree_->is_string();
    return fast_ && ValueAccess::element(*this).type() == ElementType::STRING;
}

bool Value::isNumber() const {
    if (tree_) return tree_->is_number();
    if (!fast_) return false;
    const ElementType t = ValueAccess::element(*this).type();
    return t == ElementType::INT64 || t == ElementType::UINT64 || t == ElementType::DOUBLE;
}

bool Value::isInteger() const {
    if (tree_) return tree_->is_number_integer();
    if (!fast_) return false;
    const ElementType t = ValueAccess::element(*this).type();
    return t == ElementType::INT64 || t == ElementType::UINT64;
}

bool Value::isBool() const {
    if (tree_) return tree_->is_boolean();
    return fast_ && ValueAccess::element(*this).type() == ElementType::BOOL;
}

std::optional<std::string_view> Value::string() const {
    if (tree_) {
        if (!tree_->is_string()) return std::nullopt;
        return std::string_view(tree_->get_ref<const std::string&>());
    }
    if (!fast_) return std::nullopt;
    const Element e = ValueAccess::element(*this);
    if (e.type() != ElementType::STRING) return std::nullopt;
    return e.get_string().value_unsafe();
}

Value Value::at(size_t index) const {
    if (tree_) return tree_->is_array() && index < tree_->size() ? Value((*tree_)[index]) : Value();
    if (!fast_) return {};
    const Element e = ValueAccess::element(*this);
    if (e.type() != ElementType::ARRAY) return {};
    size_t i = 0;
    const simdjson::dom::array items = e.get_array().value_unsafe();
    for (Element item : items)
        if (i++ == index) return ValueAccess::of(item);
    return {};
}

size_t Value::size() const {
    if (tree_) return tree_->is_array() ? tree_->size() : 0;
    if (!fast_) return 0;
    const Element e = ValueAccess::element(*this);
    return e.type() == ElementType::ARRAY ? e.get_array().value_unsafe().size() : 0;
}

Value Value::find(std::string_view key) const {
    if (tree_) {
        const Json* found = json::find(*tree_, key);
        return found ? Value(*found) : Value();
    }
    if (!fast_) return {};
    const Element e = ValueAccess::element(*this);
    if (e.type() != ElementType::OBJECT) return {};
    // A repeated key gives its last value, as the tree does.
    Value out;
    const simdjson::dom::object fields = e.get_object().value_unsafe();
    for (simdjson::dom::key_value_pair field : fields)
        if (field.key == key) out = ValueAccess::of(field.value);
    return out;
}

[[gnu::flatten]] void Value::eachElement(void (*f)(void*, Value), void* ctx) const {
    if (tree_) {
        if (tree_->is_array())
            for (const Json& item : *tree_) f(ctx, Value(item));
        return;
    }
    if (!fast_) return;
    const Element e = ValueAccess::element(*this);
    if (e.type() != ElementType::ARRAY) return;
    const simdjson::dom::array items = e.get_array().value_unsafe();
    for (Element item : items) f(ctx, ValueAccess::of(item));
}

void Value::eachField(void (*f)(void*, std::string_view, Value), void* ctx) const {
    if (tree_) {
        if (tree_->is_object())
            for (const auto& [key, value] : tree_->items()) f(ctx, key, Value(value));
        return;
    }
    if (!fast_) return;
    const Element e = ValueAccess::element(*this);
    if (e.type() != ElementType::OBJECT) return;
    const simdjson::dom::object fields = e.get_object().value_unsafe();
    for (simdjson::dom::key_value_pair field : fields) f(ctx, field.key, ValueAccess::of(field.value));
}

namespace {

// Whether the n bytes at a and b are the same. Keys are short: compared in a few loads, no call.
inline bool sameBytes(const char* a, const char* b, size_t n) {
    const auto load8 = [](const char* p) {
        uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    const auto load4 = [](const char* p) {
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (load8(a + i) != load8(b + i)) return false;
        return load8(a + n - 8) == load8(b + n - 8);
    }
    if (n >= 4) return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
    if (n == 0) return true;
    return a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1];
}

// The slot of `key` among `names` for the field at position `at` of an object, learning the order.
[[gnu::noinline]] int learnSlot(std::string_view key, size_t at, std::span<const std::string> names,
                                Value::KeyOrder& order) {
    auto& keys = order.keys;
    int index = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == key) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (at < keys.size()) {
        keys[at].first.assign(key);
        keys[at].second = index;
    } else {
        keys.emplace_back(std::string(key), index);
    }
    return index;
}

// The same, mostly answered by the key of the last object at this place.
inline int slotOf(std::string_view key, size_t at, std::span<const std::string> names, Value::KeyOrder& order) {
    const auto& keys = order.keys;
    if (at < keys.size()) {
        const std::string& last = keys[at].first;
        if (last.size() == key.size() && sameBytes(last.data(), key.data(), key.size())) return keys[at].second;
    }
    return learnSlot(key, at, names, order);
}

}  // namespace

[[gnu::flatten]] void Value::findFields(std::span<const std::string> names, std::span<Value> out, KeyOrder& order) const {
    size_t at = 0;
    if (tree_) {
        if (!tree_->is_object()) return;
        for (const auto& [key, value] : tree_->items())
            if (const int i = slotOf(key, at++, names, order); i >= 0) out[static_cast<size_t>(i)] = Value(value);
        return;
    }
    if (!fast_) return;
    const Element e = ValueAccess::element(*this);
    if (e.type() != ElementType::OBJECT) return;
    const simdjson::dom::object fields = e.get_object().value_unsafe();
    for (simdjson::dom::key_value_pair field : fields)
        if (const int i = slotOf(field.key, at++, names, order); i >= 0)
            ValueAccess::put(out[static_cast<size_t>(i)], field.value);
}

namespace {

using Slot = Value::FieldSlot;

// A value of any kind stored into its slot through the view's conversions.
[[gnu::noinline]] void storeConverted(const Slot& slot, char* record, const Value& v, std::string_view key) {
    char* const at = record + slot.offset;
    switch (slot.kind) {
        case Slot::Kind::Int: {
            const int32_t x = v.toInt(key);
            std::memcpy(at, &x, sizeof x);
            return;
        }
        case Slot::Kind::Long: {
            const int64_t x = v.toLong(key);
            std::memcpy(at, &x, sizeof x);
            return;
        }
        case Slot::Kind::Float: {
            const float x = v.toFloat(key);
            std::memcpy(at, &x, sizeof x);
            return;
        }
        case Slot::Kind::Bool: {
            const bool x = v.toBool(key);
            std::memcpy(at, &x, sizeof x);
            return;
        }
        case Slot::Kind::Text: {
            auto& target = *reinterpret_cast<std::string*>(at);
            if (const auto text = v.string())
                target.assign(*text);
            else
                target = v.toText(key).value_or(std::string());
            return;
        }
        case Slot::Kind::OptionalText: {
            auto& target = *reinterpret_cast<std::optional<std::string>*>(at);
            if (const auto text = v.string())
                target ? target->assign(*text) : target.emplace(*text);
            else
                target = v.toText(key);
            return;
        }
    }
}

// The place of an element in its document: simdjson's element is this pair.
struct TapePlace {
    const simdjson::dom::document* doc;
    size_t index;
};
static_assert(sizeof(TapePlace) == sizeof(Element) && std::is_trivially_copyable_v<TapePlace>);

constexpr uint64_t kTapePayload = 0x00FFFFFFFFFFFFFFULL;

// The value at `index` of the tape stored into its slot: the kinds a table mostly holds straight from the
// tape, any other through the conversions.
[[gnu::always_inline]] inline void storeFromTape(const Slot& slot, char* record, const simdjson::dom::document* doc, size_t index,
                          const uint64_t* tape, const uint8_t* strings, std::string_view key) {
    const uint64_t word = tape[index];
    const auto type = static_cast<char>(word >> 56);
    char* const at = record + slot.offset;
    switch (slot.kind) {
        case Slot::Kind::Int:
            if (type == 'l') {
                const auto x = std::bit_cast<int64_t>(tape[index + 1]);
                if (x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max()) {
                    const auto y = static_cast<int32_t>(x);
                    std::memcpy(at, &y, sizeof y);
                    return;
                }
            }
            break;
        case Slot::Kind::Long:
            if (type == 'l') {
                std::memcpy(at, &tape[index + 1], sizeof(int64_t));
                return;
            }
            break;
        case Slot::Kind::Float:
            if (type == 'd') {
                const auto d = std::bit_cast<double>(tape[index + 1]);
                const auto x = static_cast<float>(d);
                if (!(std::isfinite(d) && std::isinf(x))) {
                    std::memcpy(at, &x, sizeof x);
                    return;
                }
            } else if (type == 'l') {
                const auto x = static_cast<float>(std::bit_cast<int64_t>(tape[index + 1]));
                std::memcpy(at, &x, sizeof x);
                return;
            }
            break;
        case Slot::Kind::Bool:
            if (type == 't' || type == 'f') {
                const bool x = type == 't';
                std::memcpy(at, &x, sizeof x);
                return;
            }
            break;
        case Slot::Kind::Text:
        case Slot::Kind::OptionalText:
            if (type == '"') {
                const uint8_t* text = strings + (word & kTapePayload);
                uint32_t size = 0;
                std::memcpy(&size, text, sizeof size);
                const std::string_view chars(reinterpret_cast<const char*>(text + sizeof size), size);
                if (slot.kind == Slot::Kind::Text) {
                    reinterpret_cast<std::string*>(at)->assign(chars);
                } else {
                    auto& target = *reinterpret_cast<std::optional<std::string>*>(at);
                    target ? target->assign(chars) : target.emplace(chars);
                }
                return;
            }
            break;
    }
    storeConverted(slot, record, ValueAccess::of(std::bit_cast<Element>(TapePlace{doc, index})), key);
}

// The fields of an object whose keys are among names, in the object's order (a repeated key each time it
// stands): a tree node given to onTree(i, value), a value on the tape to onTape(i, doc, place, tape, strings) for
// the field of names[i]. Returns the bits i of the names whose last value is there and not null (0 for a value
// that is no object).
template <class OnTree, class OnTape>
[[gnu::always_inline]] inline uint64_t walkNamedFields(const Value& object, std::span<const std::string> names,
                                                       Value::KeyOrder& order, OnTree&& onTree, OnTape&& onTape) {
    uint64_t held = 0;
    size_t at = 0;
    if (const Json* tree = object.tree()) {
        if (!tree->is_object()) return 0;
        for (const auto& [key, value] : tree->items()) {
            if (const int i = slotOf(key, at++, names, order); i >= 0) {
                onTree(static_cast<size_t>(i), value);
                const uint64_t bit = uint64_t{1} << i;
                held = value.is_null() ? held & ~bit : held | bit;
            }
        }
        return held;
    }
    if (!ValueAccess::fast(object)) return 0;
    // The object's fields walked on the tape: a key's string, then its value, then the next key after the
    // value (after a container's closing mark, two words after a number, else one).
    const auto place = std::bit_cast<TapePlace>(ValueAccess::element(object));
    const uint64_t* const tape = place.doc->tape.get();
    const uint8_t* const strings = place.doc->string_buf.get();
    const uint64_t head = tape[place.index];
    if (static_cast<char>(head >> 56) != '{') return 0;
    const size_t end = static_cast<uint32_t>(head) - 1;  // the closing mark
    for (size_t k = place.index + 1; k < end;) {
        const uint8_t* keyText = strings + (tape[k] & kTapePayload);
        uint32_t keySize = 0;
        std::memcpy(&keySize, keyText, sizeof keySize);
        const std::string_view key(reinterpret_cast<const char*>(keyText + sizeof keySize), keySize);
        const size_t v = k + 1;
        const uint64_t word = tape[v];
        const auto type = static_cast<char>(word >> 56);
        k = type == '{' || type == '[' ? static_cast<uint32_t>(word)
            : type == 'l' || type == 'u' || type == 'd' ? v + 2
                                                         : v + 1;
        if (const int i = slotOf(key, at++, names, order); i >= 0) {
            onTape(static_cast<size_t>(i), place.doc, v, tape, strings);
            const uint64_t bit = uint64_t{1} << i;
            held = type == 'n' ? held & ~bit : held | bit;
        }
    }
    return held;
}

}  // namespace

uint64_t Value::fillFields(std::span<const std::string> names, KeyOrder& order,
                                            std::span<const FieldSlot> slots, void* record) const {
    char* const base = static_cast<char*>(record);
    return walkNamedFields(
        *this, names, order,
        [&](size_t i, const Json& value) { storeConverted(slots[i], base, Value(value), names[i]); },
        [&](size_t i, const simdjson::dom::document* doc, size_t v, const uint64_t* tape, const uint8_t* strings) {
            storeFromTape(slots[i], base, doc, v, tape, strings, names[i]);
        });
}

uint64_t Value::fillFieldsInOrder(std::span<const std::string> names, KeyOrder& order,
                                  std::span<const FieldSlot> slots, void* record) const {
    // Where each name's last value stands (a tree node, or a place on the tape), then the values stored
    // name by name.
    constexpr size_t kMaxNames = 64;
    if (names.size() > kMaxNames) return 0;
    char* const base = static_cast<char*>(record);
    uint64_t seen = 0;
    const Json* foundNode[kMaxNames];
    size_t foundPlace[kMaxNames];
    const simdjson::dom::document* doc = nullptr;
    const uint64_t* tape = nullptr;
    const uint8_t* strings = nullptr;
    const uint64_t held = walkNamedFields(
        *this, names, order,
        [&](size_t i, const Json& value) {
            foundNode[i] = &value;
            seen |= uint64_t{1} << i;
        },
        [&](size_t i, const simdjson::dom::document* d, size_t v, const uint64_t* t, const uint8_t* s) {
            foundPlace[i] = v;
            seen |= uint64_t{1} << i;
            doc = d;
            tape = t;
            strings = s;
        });
    for (uint64_t rest = seen; rest != 0; rest &= rest - 1) {
        const auto i = static_cast<size_t>(std::countr_zero(rest));
        if (tree_)
            storeConverted(slots[i], base, Value(*foundNode[i]), names[i]);
        else
            storeFromTape(slots[i], base, doc, foundPlace[i], tape, strings, names[i]);
    }
    return held;
}

Json Value::toJson() const {
    if (tree_) return *tree_;
    if (!fast_) return Json();
    bool tooDeep = false;  // a Document holds nothing too deep
    return build(ValueAccess::element(*this), 1, tooDeep);
}

struct Document::Impl {
    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    // A large document's buffers go to this thread's scratch while one lives, unless it keeps larger or
    // they are past kKeptSpareCapacity while no holder keeps any size.
    ~Impl() {
        LargeScratch& scratch = tLargeScratch;
        if (scratch.holders > 0 && doc.capacity() > kKeptReaderCapacity &&
            (doc.capacity() <= kKeptSpareCapacity || scratch.keepsAny > 0) &&
            scratch.spare.capacity() < doc.capacity())
            scratch.spare = std::move(doc);
    }

    ReadDocument doc;
    std::optional<Json> tree;
    std::string text;  // the text given by move, read in place where it has the room
};

static_assert(kReadAhead >= simdjson::SIMDJSON_PADDING);

Document::Document() = default;
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

namespace {

// A copy of `text` with the padding the fast reader reads past its end; nothing when the text holds
// an integer -0 or no room could be had. Copied and scanned in slices, so that the scan reads what is
// still in the nearest cache. Texts up to kKeptReaderCapacity go into this thread's buffer, larger
// ones into `own`.
const char* paddedCopy(std::string_view text, std::unique_ptr<char[]>& own) {
    thread_local std::unique_ptr<char[]> kept;
    thread_local size_t keptCapacity = 0;
    char* copy = nullptr;
    LargeScratch& scratch = tLargeScratch;
    if (text.size() > kKeptReaderCapacity && scratch.holders > 0) {
        if (scratch.copy.bytes() < text.size() + simdjson::SIMDJSON_PADDING) {
            scratch.copy = PageBlock();
            scratch.copy = PageBlock(text.size() + simdjson::SIMDJSON_PADDING, text.size() >= kLargePagedText);
        }
        copy = scratch.copy.as<char>();
    } else if (text.size() <= kKeptReaderCapacity) {
        if (!kept || keptCapacity < text.size()) {
            const size_t grown = std::min(std::bit_ceil(std::max<size_t>(text.size(), 4096)), kKeptReaderCapacity);
            kept.reset(new (std::nothrow) char[grown + simdjson::SIMDJSON_PADDING]);
            keptCapacity = kept ? grown : 0;
        }
        copy = kept.get();
    } else {
        own.reset(new (std::nothrow) char[text.size() + simdjson::SIMDJSON_PADDING]);
        adviseLargePages(own.get(), own ? text.size() : 0);
        copy = own.get();
    }
    if (!copy) return nullptr;
    constexpr size_t kSlice = 16 * 1024;
    for (size_t at = 0; at < text.size(); at += kSlice) {
        const size_t n = std::min(kSlice, text.size() - at);
        std::memcpy(copy + at, text.data() + at, n);
        if (hasIntegerMinusZero(text, at, at + n)) return nullptr;
    }
    std::memset(copy + text.size(), 0, simdjson::SIMDJSON_PADDING);
    return copy;
}

}  // namespace

void adviseLargePages(void* data, size_t bytes) {
    if (bytes < 2 * kLargePageBytes) return;
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (start + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
    const uintptr_t end = (start + bytes) & ~(kLargePageBytes - 1);
    if (end > first) (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void* mapWrittenPages(size_t bytes) {
    if (bytes == 0) return nullptr;
    void* const data =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    return data == MAP_FAILED ? nullptr : data;
}

void freeWrittenPages(void* data, size_t bytes) {
    if (data) (void)munmap(data, bytes);
}

size_t keptSpareCapacity() {
    return tLargeScratch.spare.capacity();
}

void releaseLargeTextReader() {
    if (tLargeScratch.holders > 0) tLargeScratch.dropReader();
}

LargeTextScratch::LargeTextScratch(Spare spare) : keepsAny_(spare == Spare::any) {
    ++tLargeScratch.holders;
    if (keepsAny_) ++tLargeScratch.keepsAny;
}

LargeTextScratch::~LargeTextScratch() {
    LargeScratch& scratch = tLargeScratch;
    if (keepsAny_ && scratch.keepsAny > 0 && --scratch.keepsAny == 0 &&
        scratch.spare.capacity() > kKeptSpareCapacity)
        scratch.spare.clear();
    if (--scratch.holders > 0) return;
    scratch.copy = PageBlock();
    scratch.dropReader();
    scratch.spare.clear();
}

Document::Document(std::string_view text) : impl_(std::make_unique<Impl>()) { read(text); }

Document::Document(const std::string& text) : impl_(std::make_unique<Impl>()) {
    // Past the text's end the reader looks at bytes it then leaves (after a string's closing quote), and at
    // the next one after a number or a literal ending the text, which a text ending in '}' or ']' has none of.
    const size_t last = text.find_last_not_of(" \t\n\r");
    const bool closed = last != std::string::npos && (text[last] == '}' || text[last] == ']');
    read(text, closed && text.capacity() - text.size() >= kReadAhead);
}

Document::Document(std::string&& text) : impl_(std::make_unique<Impl>()) {
    impl_->text = std::move(text);
    read(impl_->text);
}

std::string_view Document::text() const { return impl_ ? std::string_view(impl_->text) : std::string_view(); }

std::string Document::takeText() {
    std::string text = impl_ ? std::move(impl_->text) : std::string();
    impl_ = std::make_unique<Impl>();
    root_ = Value();
    return text;
}

void Document::releaseText() {
    if (impl_) std::string().swap(impl_->text);
}

void Document::read(std::string_view text, bool roomPast) {
    // Read in place where the fast reader builds what parse would; else parse's own tree. The kept
    // text with room past its end, and one with room given, is read where it stands, other texts from a
    // padded copy.
    std::unique_ptr<char[]> ownCopy;
    const bool keptText = text.data() == impl_->text.data() && !impl_->text.empty() &&
                          impl_->text.capacity() - impl_->text.size() >= kReadAhead;
    if (keptText) {
        // The room reads as zeros, whatever a longer text left there.
        impl_->text.append(kReadAhead, '\0');
        impl_->text.resize(text.size());
    }
    // A text read where it stands is looked at for an integer -0 after the read, while it is still in the
    // caches (a padded copy is looked at as it is copied).
    const bool inPlace = keptText || roomPast;
    const char* const copy = inPlace ? text.data() : paddedCopy(text, ownCopy);
    if (copy) {
        // A reader of depth kJsonMaxDepth takes every text that nests no deeper (an empty container
        // at the last level counts as no level of its own), and refuses some that do not nest
        // deeper: those are read again by a deeper reader of their own, whose result is walked for
        // the bound.
        constexpr size_t kFirstDepth = kJsonMaxDepth;
        constexpr size_t kSecondDepth = kJsonMaxDepth + 2;
        thread_local simdjson::dom::parser kept;
        for (const size_t depth : {kFirstDepth, kSecondDepth}) {
            std::optional<simdjson::dom::parser> own;
            simdjson::dom::parser* parser =
                readerFor(text, depth, depth == kFirstDepth ? &kept : nullptr, own);
            if (!parser) break;
            LargeScratch& scratch = tLargeScratch;
            const bool inScratch = text.size() > kKeptReaderCapacity && scratch.holders > 0;
            if (impl_->doc.capacity() < text.size() && inScratch) {
                // The spare when it holds the text, else given back before larger buffers are made.
                if (scratch.spare.capacity() >= text.size())
                    impl_->doc = std::move(scratch.spare);
                else
                    scratch.spare.clear();
            }
            // The document's tape and strings, made here rather than by the parse: blocks of large pages
            // inside a scratch, else advised while fresh.
            if (impl_->doc.capacity() < text.size() &&
                !impl_->doc.allocate(inScratch ? scratch.room(text.size()) : text.size(), inScratch))
                break;
            Element root;
            const auto error = parser->parse_into_document(impl_->doc.doc, copy, text.size(), false).get(root);
            if (error == simdjson::DEPTH_ERROR) {
                if (depth == kFirstDepth) continue;
                return;
            }
            if (error != simdjson::SUCCESS) break;
            if (inPlace && hasIntegerMinusZero(text)) break;
            if (depth == kFirstDepth || !nestsTooDeep(root, 1)) root_ = ValueAccess::of(root);
            return;
        }
    }
    try {
        impl_->tree = fullParse(text);
    } catch (const std::exception&) {
    }
    if (impl_->tree) root_ = Value(*impl_->tree);
}

namespace {

// Conversions of a view: a tree node by the tree's readers, an element by its own, an empty view as null.
template <class Out, class Read>
Out convert(const Value& v, std::string_view key, std::string_view kind, Read read) {
    Out out{};
    if (const Json* tree = v.tree()) {
        if (!read(*tree, out)) fail(*tree, key, kind);
        return out;
    }
    if (ValueAccess::fast(v)) {
        if (!read(ValueAccess::element(v), out)) fail(v.toJson(), key, kind);
        return out;
    }
    fail(Json(), key, kind);
}

}  // namespace

int32_t Value::toInt(std::string_view key) const {
    return static_cast<int32_t>(convert<int64_t>(
        *this, key, "Int", [](auto&& x, int64_t& out) { return readInteger(x, kIntMin, kIntMax, out); }));
}

int64_t Value::toLong(std::string_view key) const {
    return convert<int64_t>(*this, key, "Long",
                            [](auto&& x, int64_t& out) { return readInteger(x, kLongMin, kLongMax, out); });
}

float Value::toFloat(std::string_view key) const {
    return convert<float>(*this, key, "Float", [](auto&& x, float& out) { return readFloating(x, out); });
}

double Value::toDouble(std::string_view key) const {
    return convert<double>(*this, key, "Double", [](auto&& x, double& out) { return readFloating(x, out); });
}

bool Value::toBool(std::string_view key) const {
    return convert<bool>(*this, key, "Bool", [](auto&& x, bool& out) { return readBool(x, out); });
}

std::optional<std::string> Value::toText(std::string_view key) const {
    if (!present()) return std::nullopt;  // a missing value reads as a null
    return convert<std::optional<std::string>>(
        *this, key, "String", [](auto&& x, std::optional<std::string>& out) { return readText(x, out); });
}

namespace {

// A lookup on a view that never throws: the default when the value is missing or does not convert.
template <class Out, class Read>
Out lookup(const Value& obj, std::string_view key, Out def, Read read) {
    const Value v = obj.find(key);
    if (!v.present()) return def;
    Out out{};
    if (const Json* tree = v.tree()) return read(*tree, out) ? out : def;
    return read(ValueAccess::element(v), out) ? out : def;
}

}  // namespace

int32_t getInt(const Value& obj, std::string_view key, int32_t def) {
    return static_cast<int32_t>(lookup<int64_t>(obj, key, def, [](auto&& x, int64_t& out) {
        return readInteger(x, kIntMin, kIntMax, out);
    }));
}

int64_t getLong(const Value& obj, std::string_view key, int64_t def) {
    return lookup<int64_t>(obj, key, def,
                           [](auto&& x, int64_t& out) { return readInteger(x, kLongMin, kLongMax, out); });
}

float getFloat(const Value& obj, std::string_view key, float def) {
    return lookup<float>(obj, key, def, [](auto&& x, float& out) { return readFloating(x, out); });
}

double getDouble(const Value& obj, std::string_view key, double def) {
    return lookup<double>(obj, key, def, [](auto&& x, double& out) { return readFloating(x, out); });
}

bool getBool(const Value& obj, std::string_view key, bool def) {
    return lookup<bool>(obj, key, def, [](auto&& x, bool& out) { return readBool(x, out); });
}

std::optional<std::string> getText(const Value& obj, std::string_view key, std::optional<std::string> def) {
    return lookup<std::optional<std::string>>(
        obj, key, std::move(def), [](auto&& x, std::optional<std::string>& out) { return readText(x, out); });
}

namespace {

void appendExcerpt(const Value& v, std::string& out, size_t limit) {
    if (const Json* tree = v.tree()) return appendExcerpt(*tree, out, limit);
    if (out.size() > limit) return;
    bool first = true;
    if (v.isObject()) {
        out += '{';
        v.forEachField([&](std::string_view key, const Value& value) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            out += Json(std::string(key.substr(0, limit))).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ':';
            appendExcerpt(value, out, limit);
        });
        if (out.size() <= limit) out += '}';
    } else if (v.isArray()) {
        out += '[';
        v.forEach([&](const Value& item) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            appendExcerpt(item, out, limit);
        });
        if (out.size() <= limit) out += ']';
    } else if (const auto s = v.string()) {
        const size_t room = limit - out.size() + 1;
        out += Json(std::string(s->size() > room ? s->substr(0, room) : *s))
                   .dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
        out += v.toJson().dump();
    }
}

}  // namespace

int64_t wrappedInteger(const Value& v) {
    if (!v.isInteger()) return 0;
    return v.toDouble() < 9223372036854775808.0 ? v.toLong() : v.toJson().get<int64_t>();
}

std::string excerpt(const Value& v, size_t limit) {
    std::string out;
    appendExcerpt(v, out, limit);
    if (out.size() > limit) {
        out.resize(limit);
        out += "...";
    }
    return out;
}

}  // namespace platform::json
