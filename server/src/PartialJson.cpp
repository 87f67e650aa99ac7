// The members a handler needs of a large file, read by simdjson on demand: the rest of the file is skipped,
// and each member is made into a value of its own.
#include "PartialJson.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <simdjson.h>

#include "SharedJson.h"

namespace server {
namespace {

using nlohmann::json;
namespace od = simdjson::ondemand;

// The members to keep under one value: whole, or those of its children. A node has a few children, found by
// a plain walk that compares sizes first: the walk meets every member of every element on the way.
struct Node {
    struct Child;
    bool whole = false;
    std::vector<Child> children;  // keys, kEach for an array's elements
    const Node* each = nullptr;   // the kEach child, once the paths are in

    Node& add(const std::string& key);
    // Sets each on this node and below, once no child is added any more.
    void settle();
    const Node* child(std::string_view key) const;
    bool hasKeys() const;
};

struct Node::Child {
    std::string name;
    Node node;
};

Node& Node::add(const std::string& key) {
    for (auto& [name, node] : children)
        if (name == key) return node;
    children.push_back(Child{key, Node{}});
    return children.back().node;
}

void Node::settle() {
    each = nullptr;
    for (auto& [name, node] : children) {
        node.settle();
        if (name == kEach) each = &node;
    }
}

const Node* Node::child(std::string_view key) const {
    for (const auto& [name, node] : children)
        if (name.size() == key.size() && std::memcmp(name.data(), key.data(), key.size()) == 0) return &node;
    return nullptr;
}

bool Node::hasKeys() const { return children.size() > (each ? 1U : 0U); }

// A number's token as the parse reads it: short integers at once, any other through the parse itself, so
// that the kind (unsigned for a plain integer, signed for one with a sign) and the value are the same.
bool numberValue(std::string_view token, json& out) {
    while (!token.empty() && (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' || token.back() == '\t'))
        token.remove_suffix(1);
    const bool negative = token.starts_with('-');
    const std::string_view digits = token.substr(negative ? 1 : 0);
    if (!digits.empty() && digits.size() <= 18 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
        int64_t v = 0;
        if (std::from_chars(token.data(), token.data() + token.size(), v).ec != std::errc()) return false;
        out = negative ? json(v) : json(static_cast<uint64_t>(v));
        return true;
    }
    out = json::parse(token, nullptr, false);
    return !out.is_discarded();
}

// An object's or an array's text as it stands in the file.
template <class Container>
bool rawText(simdjson::simdjson_result<Container> found, std::string_view& text) {
    Container container;
    return !std::move(found).get(container) && !container.raw_json().get(text);
}

// The value whole, as the parse of the whole file holds it: an object or an array parsed alone from its text.
bool wholeValue(od::value value, json& out) {
    od::json_type type;
    if (value.type().get(type)) return false;
    switch (type) {
        case od::json_type::object:
        case od::json_type::array: {
            std::string_view text;
            const bool read = type == od::json_type::object ? rawText<od::object>(value.get_object(), text)
                                                            : rawText<od::array>(value.get_array(), text);
            if (!read) return false;
            out = json::parse(text, nullptr, false);
            return !out.is_discarded();
        }
        case od::json_type::string: {
            std::string_view text;
            if (value.get_string().get(text)) return false;
            out = std::string(text);
            return true;
        }
        case od::json_type::number:
            return numberValue(value.raw_json_token(), out);
        case od::json_type::boolean: {
            bool b = false;
            if (value.get_bool().get(b)) return false;
            out = b;
            return true;
        }
        case od::json_type::null: {
            bool isNull = false;
            if (value.is_null().get(isNull) || !isNull) return false;
            out = nullptr;
            return true;
        }
    }
    return false;
}

// A member's key: as it stands in the text when it holds no escape (most do), else unescaped.
bool fieldKey(od::field& field, std::string_view& key) {
    const char* start = field.key().raw();
    const char* at = start;
    while (*at != '"') {
        if (*at == '\\') return !field.unescaped_key().get(key);
        ++at;
    }
    key = std::string_view(start, static_cast<size_t>(at - start));
    return true;
}

bool fillObject(od::object obj, const Node& node, json& out);

// The elements of an array: objects and arrays with what node's children name, anything else whole.
bool fillArray(od::array arr, const Node& each, json& out) {
    for (auto element : arr) {
        od::value value;
        od::json_type type;
        if (std::move(element).get(value) || value.type().get(type)) return false;
        json made;
        if (!each.whole && type == od::json_type::object && each.hasKeys()) {
            od::object obj;
            made = json::object();
            if (value.get_object().get(obj) || !fillObject(obj, each, made)) return false;
        } else if (!each.whole && type == od::json_type::array && each.each) {
            od::array inner;
            made = json::array();
            if (value.get_array().get(inner) || !fillArray(inner, *each.each, made)) return false;
        } else if (!wholeValue(value, made)) {
            return false;
        }
        out.push_back(std::move(made));
    }
    return true;
}

// The members of obj that node names; a repeated key replaces what an earlier one gave, as in the parse.
bool fillObject(od::object obj, const Node& node, json& out) {
    for (auto member : obj) {
        od::field field;
        std::string_view key;
        if (std::move(member).get(field) || !fieldKey(field, key)) return false;
        const Node* next = node.child(key);
        if (!next) continue;
        const std::string name(key);
        od::value value = field.value();
        json made;
        if (next->whole) {
            if (!wholeValue(value, made)) return false;
            out[name] = std::move(made);
            continue;
        }
        od::json_type type;
        if (value.type().get(type)) return false;
        if (type == od::json_type::object && next->hasKeys()) {
            od::object inner;
            made = json::object();
            if (value.get_object().get(inner) || !fillObject(inner, *next, made)) return false;
        } else if (type == od::json_type::array && next->each) {
            od::array inner;
            made = json::array();
            if (value.get_array().get(inner) || !fillArray(inner, *next->each, made)) return false;
        } else {
            return false;  // not what the path passes through
        }
        out[name] = std::move(made);
    }
    return true;
}

bool startsObject(const std::string& bytes) {
    for (const char c : bytes) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        return c == '{';
    }
    return false;
}

}  // namespace

std::optional<json> readPartial(const FileContent& content, const std::vector<JsonPath>& paths) {
    // Only a file that the parse reads whole (known once per content): the values off the paths are skipped
    // unread.
    const std::string& bytes = content.bytes();
    if (!startsObject(bytes) || !content.isJson()) return std::nullopt;
    Node root;
    for (const JsonPath& path : paths) {
        Node* node = &root;
        for (const std::string& key : path) node = &node->add(key);
        node->whole = true;
    }
    root.settle();
    od::parser parser;
    od::document doc;
    simdjson::padded_string copy;
    // Read where it stands when the string has room for the padding (see readRest), else from a copy.
    const bool padded = bytes.capacity() >= bytes.size() + simdjson::SIMDJSON_PADDING;
    if (!padded) copy = simdjson::padded_string(bytes.data(), bytes.size());
    auto iterated = padded ? parser.iterate(bytes.data(), bytes.size(), bytes.capacity()) : parser.iterate(copy);
    od::object obj;
    if (std::move(iterated).get(doc) || doc.get_object().get(obj)) return std::nullopt;
    json out = json::object();
    if (!fillObject(obj, root, out)) return std::nullopt;
    return out;
}

std::shared_ptr<const json> readObjectPart(const std::string& path, const std::vector<JsonPath>& paths) {
    auto content = dataFiles().read(path);
    if (!content) return nullptr;
    if (auto part = readPartial(*content, paths)) return std::make_shared<const json>(std::move(*part));
    if (!content->json().is_object()) return nullptr;
    const json& whole = content->json();
    return std::shared_ptr<const json>(std::move(content), &whole);
}

}  // namespace server
