// The layout reader as it read the tree of each file before it kept a description per node: the
// reference the layout files' test compares the built trees with.
#include "platform/LayoutReference.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/Effects.h"
#include "platform/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace layout_reference {
namespace {

using namespace platform;
using namespace platform::ui;

// Templates nest at most this deep, and node trees at most kMaxDepth levels.
constexpr int kMaxTemplateDepth = 16;
// The root sits at depth 0 and the test in expand is a plain greater-than, so a node at depth 64
// is still accepted and one at 65 is refused. A template's root keeps the depth of the node it
// replaces, so the limit counts levels of the expanded tree, not of one file.
constexpr int kLayoutMaxDepth = 64;

// Cuts the key down to its last path part and drops the layout extension if it is there, so
// "menus/Main" gives "Main". With no slash the whole key is used. The result is the fallback name
// for the root of a file or template that doesn't name itself.
std::string nameOfKey(std::string_view key) {
    auto slash = key.rfind('/');
    std::string_view file = slash == std::string_view::npos ? key : key.substr(slash + 1);
    if (file.ends_with(platform::ui::Layout::kExtension)) file.remove_suffix(platform::ui::Layout::kExtension.size());
    return std::string(file);
}

// The first error of a build or an expansion; later ones are dropped.
struct Errors {
    // Empty means no error so far, so a message passed to add must not be empty or it would count
    // as success.
    std::string first;
    bool ok() const { return first.empty(); }
    void add(std::string what) {
        if (first.empty()) first = std::move(what);
    }
};

// Reads the properties of one object, checking their types and reporting keys it was not asked for.
class Props {
public:
    // Keeps references to the JSON object and to the error sink, so both must outlive this reader.
    // The where text is the prefix of each message it reports.
    Props(const Json& j, std::string where, Errors& errors)
        : j_(j), where_(std::move(where)), errors_(errors) {}

    // Notes the key as read even when the object lacks it, then returns its value or null. The
    // typed readers below go through here, which is how finish knows the accepted keys. They leave
    // out untouched when the key is absent or has the wrong type, so the caller's preset value
    // serves as the default.
    const Json* get(const char* key) {
        // A key may be asked for twice, as "sprite" is by a get and then a text, and is recorded
        // once. The first 16 distinct keys go into the fixed array, later ones into the vector.
        if (std::find(used_.begin(), used_.begin() + usedCount_, std::string_view(key)) == used_.begin() + usedCount_) {
            if (usedCount_ < used_.size()) used_[usedCount_++] = key;
            else usedMore_.emplace_back(key);
        }
        // The pointer refers into the JSON object itself, so it is good as long as that object is
        // neither changed nor destroyed.
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    void number(const char* key, float& out) {
        if (auto* v = get(key)) {
            if (v->is_number())
                out = v->get<float>();
            else
                bad(key, "a number");
        }
    }
    void integer(const char* key, int& out) {
        if (auto* v = get(key)) {
            // The range is tested on the 64-bit value before the narrowing to int, so 3000000000
            // is reported instead of wrapping to a negative number. A number written with a
            // fraction, such as 2.0, isn't an integer here and is refused too.
            if (v->is_number_integer() && v->get<int64_t>() >= 0 && v->get<int64_t>() <= INT32_MAX)
                out = v->get<int>();
            else
                bad(key, "a whole number from 0");
        }
    }
    void nonNegative(const char* key, float& out) {
        if (auto* v = get(key)) {
            if (v->is_number() && v->get<double>() >= 0)
                out = v->get<float>();
            else
                bad(key, "a number from 0");
        }
    }
    // A number from 0, or a range [min, max] of them; out is the upper bound.
    void upperBound(const char* key, float& out) {
        // A plain 3 gives 3 and [0.5, 2] gives 2. [2, 0.5] is refused because the bounds are out
        // of order, and so is a list of any other length or with a negative bound.
        auto* v = get(key);
        if (!v) return;
        auto ok = [](const Json& x) { return x.is_number() && x.get<double>() >= 0; };
        if (ok(*v)) {
            out = v->get<float>();
        } else if (v->is_array() && v->size() == 2 && ok((*v)[0]) && ok((*v)[1]) &&
                   (*v)[0].get<double>() <= (*v)[1].get<double>()) {
            out = (*v)[1].get<float>();
        } else {
            bad(key, "a number from 0 or a range [min, max]");
        }
    }
    // Any whole number (orders may be negative).
    void signedInteger(const char* key, int& out) {
        if (auto* v = get(key)) {
            if (v->is_number_integer() && v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX)
                out = v->get<int>();
            else
                bad(key, "a whole number");
        }
    }
    void flag(const char* key, bool& out) {
        if (auto* v = get(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                bad(key, "true or false");
        }
    }
    void text(const char* key, std::string& out) {
        if (auto* v = get(key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                bad(key, "a text");
        }
    }
    void vec2(const char* key, Vec2& out) {
        if (auto* v = get(key)) {
            if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
                out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
            else
                bad(key, "a pair of numbers [x, y]");
        }
    }
    void color(const char* key, Color& out) {
        auto* v = get(key);
        if (!v) return;
        // Three numbers give an opaque color because alpha falls back to 1. The components are
        // taken as written, without clamping to the range that the message names.
        if (v->is_array() && (v->size() == 3 || v->size() == 4) &&
            std::all_of(v->begin(), v->end(), [](const Json& c) { return c.is_number(); })) {
            out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                   v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
            return;
        }
        // hexColor writes out only when the whole text is valid, so a bad text leaves the preset
        // color in place and falls through to the error.
        if (v->is_string() && hexColor(v->get<std::string>(), out)) return;
        bad(key, "[r, g, b(, a)] from 0 to 1 or \"#RRGGBB(AA)\"");
    }
    // A choice among names; out is the index of the name.
    template <class E>
    void choice(const char* key, E& out, std::initializer_list<const char*> names) {
        auto* v = get(key);
        if (!v) return;
        if (v->is_string()) {
            int i = 0;
            // The position in the list becomes the enum value, so the names must be given in the
            // order of the enumerators, counted from 0. With {"Unrestricted", "Elastic",
            // "Clamped"}, "Elastic" gives 1. Matching is exact, including case.
            for (const char* n : names) {
                if (v->get<std::string>() == n) {
                    out = static_cast<E>(i);
                    return;
                }
                ++i;
            }
        }
        // Reached for a value that isn't a string as well as for an unknown name. The message
        // lists the accepted names, joined by commas.
        std::string list;
        for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        bad(key, "one of " + list);
    }
    // Reports the keys of the object that nobody read.
    void finish() {
        // Call this after the last read of the object, since a key read later would be reported as
        // unknown. It checks this object's own keys, and nested objects need a Props of their own.
        for (auto& [k, v] : j_.items()) {
            const bool read = std::find(used_.begin(), used_.begin() + usedCount_, std::string_view(k)) !=
                                  used_.begin() + usedCount_ ||
                              std::find(usedMore_.begin(), usedMore_.end(), std::string_view(k)) != usedMore_.end();
            if (!read) errors_.add(where_ + ": unknown property \"" + k + "\"");
        }
    }

private:
    void bad(const char* key, const std::string& kind) {
        errors_.add(where_ + ": \"" + key + "\" must be " + kind);
    }
    // Takes '#' and 6 or 8 hex digits in either case. "#FF8000" gives 1, 128/255 (about 0.502), 0,
    // and alpha stays at its preset 1.
    static bool hexColor(const std::string& s, Color& out) {
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float c[4] = {1, 1, 1, 1};
        // i points at the character before each digit pair: 0, 2, 4 and, with alpha, 6. The digits
        // are therefore at i + 1 and i + 2, and i / 2 is the channel they fill.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int v = 0;
            for (size_t k = i + 1; k <= i + 2; ++k) {
                char ch = s[k];
                int d = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
                if (d < 0) return false;
                v = v * 16 + d;
            }
            c[i / 2] = v / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    const Json& j_;
    // Owned copy, because callers pass temporaries built from the path and an index.
    std::string where_;
    Errors& errors_;
    // The keys read, without allocating for the usual few (keys are literals).
    std::array<std::string_view, 16> used_{};
    size_t usedCount_ = 0;
    std::vector<std::string_view> usedMore_;
};

// ---- Templates

// Reads a layout file through the catalog; null (with the reason in errors) when it cannot.
AssetPtr readLayoutAsset(const std::string& key, Errors& errors) {
    // Starts the load and then blocks until it has finished, so the caller gets either the asset
    // or a recorded error.
    auto handle = AssetCatalog::loadAsset(AssetKind::Layout, platform::ui::Layout::assetKey(key));
    AssetPtr asset = handle->waitForCompletion();
    if (!asset) errors.add("no layout file " + platform::ui::Layout::assetKey(key));
    return asset;
}

std::optional<Json> parseLayoutFile(const std::string& key, const Asset& asset, Errors& errors) {
    auto doc = json::parse(asset.data);
    if (!doc) errors.add(platform::ui::Layout::assetKey(key) + " is not JSON");
    return doc;
}

// Reads a layout file's JSON through the catalog; nothing (with the reason in errors) when it cannot.
std::optional<Json> readLayoutFile(const std::string& key, Errors& errors) {
    const AssetPtr asset = readLayoutAsset(key, errors);
    if (!asset) return std::nullopt;
    return parseLayoutFile(key, *asset, errors);
}

// Declared ahead because expandedTemplate and expand call each other: a template's file may itself
// name templates.
Json expand(Json node, std::vector<std::string>& stack, int depth, const std::string& where, Errors& errors);

// The template named key expanded, for a node at depth; nothing (with the reason in errors) when it cannot.
std::optional<Json> expandedTemplate(const std::string& key, std::vector<std::string>& stack, int depth,
                                     Errors& errors) {
    auto doc = readLayoutFile(key, errors);
    if (!doc) return std::nullopt;
    // The key stays on the stack just while its own file is expanded, which is what lets expand
    // detect a template that holds itself, directly or through others. The pop comes before the
    // error test so that pushes and pops stay paired on failure as well.
    stack.push_back(key);
    // Passes the template key as the location, so an error inside the template names the
    // template's file and not the node that uses it. The depth is passed unchanged because the
    // template's root takes that node's place.
    Json base = expand(std::move(*doc), stack, depth, key, errors);
    stack.pop_back();
    if (!errors.ok()) return std::nullopt;
    return base;
}

// Replaces each node that names a template ("prefab") by the template's root, with the node's own name,
// active flag and rectangle properties over the template's, and its components and children after the
// template's. stack holds the templates being expanded (a template that holds itself is an error).
// Takes the node over: its parts move into the result instead of being copied.
Json expand(Json node, std::vector<std::string>& stack, int depth, const std::string& where,
            Errors& errors) {
    // After the first error the recursion unwinds with empty values. Callers must test errors
    // before they use a result.
    if (!errors.ok()) return {};
    if (!node.is_object()) {
        errors.add(where + ": a node must be an object");
        return {};
    }
    if (depth > kLayoutMaxDepth) {
        errors.add(where + ": nodes nest deeper than " + std::to_string(kLayoutMaxDepth));
        return {};
    }
    if (auto p = node.find("prefab"); p != node.end()) {
        if (!p->is_string()) {
            errors.add(where + ": \"prefab\" must be a layout key");
            return {};
        }
        std::string key = p->get<std::string>();
        // build puts the root file's key on the stack first, so a layout that names itself is
        // caught at its first use, just like a cycle through several templates.
        if (std::find(stack.begin(), stack.end(), key) != stack.end()) {
            errors.add(where + ": template " + key + " holds itself");
            return {};
        }
        // The stack also holds the root file's key. Sixteen templates nested in one another
        // therefore fit, and the seventeenth finds 17 entries on the stack and is refused.
        if (static_cast<int>(stack.size()) > kMaxTemplateDepth) {
            errors.add(where + ": templates nest deeper than " + std::to_string(kMaxTemplateDepth));
            return {};
        }
        auto expanded = expandedTemplate(key, stack, depth, errors);
        if (!expanded) return {};
        Json base = std::move(*expanded);
        // The fallback name goes in before the node's own name is copied over it. The order of
        // preference is thus the node's name, then the template's, then the file name of the key.
        if (!base.contains("name")) base["name"] = nameOfKey(key);
        for (const char* k : {"name", "active"})
            if (auto own = node.find(k); own != node.end()) base[k] = std::move(*own);
        // The rectangle is merged property by property. A template with a size and a pivot, used
        // by a node that gives just a size, keeps its pivot and takes the new size.
        if (auto r = node.find("rect"); r != node.end()) {
            if (!r->is_object()) {
                errors.add(where + ": \"rect\" must be an object");
                return {};
            }
            if (!base.contains("rect")) base["rect"] = Json::object();
            Json& rect = base["rect"];
            for (auto& [k, v] : r->items()) rect[k] = std::move(v);
        }
        for (const char* k : {"components", "children"}) {
            auto own = node.find(k);
            if (own == node.end()) continue;
            if (!own->is_array()) {
                errors.add(where + ": \"" + std::string(k) + "\" must be a list");
                return {};
            }
            // Gives the template an empty list when it has none, so that the node's entries can be
            // appended in the same way in both cases.
            if (!base.contains(k)) base[k] = Json::array();
            if (!base[k].is_array()) {
                errors.add(key + ": \"" + std::string(k) + "\" must be a list");
                return {};
            }
            Json& list = base[k];
            // Appending keeps the template's entries first: a template with [Image] and a node
            // with [Text] give [Image, Text]. Children follow the same order, and resolve picks
            // the first child of a given name, so a template's child wins over an own child of the
            // same name.
            for (auto& v : *own) list.push_back(std::move(v));
        }
        // The merged object has no "prefab" left. From here a node that came from a template and a
        // plain node are handled alike.
        node = std::move(base);
    }
    // Expands the node's own children, and passes through the template's again, which are already
    // expanded. The template's key is off the stack by now, so a child added by the user of a
    // template may name that same template without counting as a cycle. A "children" that isn't a
    // list is left as it is for Builder::node to report.
    if (auto c = node.find("children"); c != node.end() && c->is_array()) {
        for (size_t i = 0; i < c->size(); ++i) {
            (*c)[i] = expand(std::move((*c)[i]), stack, depth + 1,
                             where + "/children[" + std::to_string(i) + "]", errors);
            // The child was moved out of the list before the call, so after a failure the node is
            // incomplete and is dropped.
            if (!errors.ok()) return {};
        }
    }
    return node;
}

// ---- Building

// The scene object at path from `from`: parts separated by '/', ".." the parent, "." or "" itself.
GameObject* resolve(GameObject* from, std::string_view path) {
    // From a node Toggle, "../Group" goes to the parent and then to its child Group. Going above
    // the root or naming a child that doesn't exist makes cur null, which ends the loop and
    // returns null.
    GameObject* cur = from;
    while (cur && !path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        if (part == "..") {
            cur = cur->parent();
        } else if (!part.empty() && part != ".") {
            GameObject* next = nullptr;
            // Looks at direct children, and the first match wins when several share the name.
            for (auto& c : cur->children())
                if (c->name() == part) {
                    next = c.get();
                    break;
                }
            cur = next;
        }
        // Without a further slash this was the last part. Otherwise the part and its slash are cut
        // off, and a trailing slash leaves an empty path that ends the loop.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur;
}

// A reference from a component to another node, kept until the tree is complete, because its
// target may be a later sibling or a parent that isn't attached yet. from is a plain pointer and
// bind holds a pointer to the component, so the tree must still be alive when link runs.
struct Link {
    GameObject* from;
    std::string path;
    std::string where;
    std::function<bool(GameObject&)> bind;  // false when the target lacks the component
};

// Builds scene objects from an expanded tree in two passes: node creates objects and components
// and collects references, then link binds them. The caller must keep the root between the two and
// lays out the grids last.
class Builder {
public:
    explicit Builder(Errors& errors) : errors_(errors) {}

    // Creates the object, its rectangle and its components, then builds and attaches the children
    // by recursion. Returns null once any error is recorded, so a returned object has a complete
    // subtree whose references aren't bound yet.
    std::shared_ptr<GameObject> node(const Json& j, const std::string& defaultName,
                                     const std::string& where) {
        if (!errors_.ok()) return nullptr;
        if (!j.is_object()) {
            errors_.add(where + ": a node must be an object");
            return nullptr;
        }
        Props props(j, where, errors_);
        std::string name = defaultName;
        props.text("name", name);
        if (name.empty()) errors_.add(where + ": a node needs a name");
        auto go = GameObject::create(name);
        std::string here = where + " (" + name + ")";
        bool active = true;
        props.flag("active", active);
        go->setActive(active);

        // Each node gets a RectTransform, even without a "rect". The readers below write straight
        // into its fields, so properties that are left out keep the component's defaults.
        auto* rt = go->addComponent<RectTransform>();
        if (auto* r = props.get("rect")) {
            if (r->is_object()) {
                Props rp(*r, here + " rect", errors_);
                rp.vec2("anchorMin", rt->anchorMin);
                rp.vec2("anchorMax", rt->anchorMax);
                rp.vec2("pivot", rt->pivot);
                rp.vec2("position", rt->anchoredPosition);
                rp.vec2("size", rt->sizeDelta);
                rp.finish();
            } else {
                errors_.add(here + ": \"rect\" must be an object");
            }
        }
        if (auto* cs = props.get("components")) {
            if (!cs->is_array()) errors_.add(here + ": \"components\" must be a list");
            // The list test is part of the loop condition, so a value that isn't a list is
            // reported once and then skipped.
            for (size_t i = 0; cs->is_array() && i < cs->size(); ++i)
                component(*go, (*cs)[i], here + " components[" + std::to_string(i) + "]");
        }
        if (auto* ch = props.get("children")) {
            if (!ch->is_array()) errors_.add(here + ": \"children\" must be a list");
            for (size_t i = 0; ch->is_array() && i < ch->size(); ++i) {
                // Children get no fallback name, so a child without "name" is an error, while the
                // root is given its file's name by build.
                auto child = node((*ch)[i], "", where + "/" + name);
                if (!child) return nullptr;
                go->attach(child);
            }
        }
        props.get("prefab");  // templates are expanded before building
        props.finish();
        if (!errors_.ok()) return nullptr;
        return go;
    }

    // Binds the references between components once the whole tree exists.
    void link() {
        for (auto& l : links_) {
            // Tested before each link, so binding stops at the first reference that fails.
            if (!errors_.ok()) return;
            GameObject* target = resolve(l.from, l.path);
            if (!target)
                errors_.add(l.where + ": no node at \"" + l.path + "\"");
            else if (!l.bind(*target))
                errors_.add(l.where + ": the node at \"" + l.path + "\" lacks the component referred to");
        }
    }

private:
    // Reads the path under key and queues bind to be run on the object found there. A missing key
    // queues nothing, so the reference is optional.
    void ref(GameObject& from, Props& p, const char* key, const std::string& where,
             std::function<bool(GameObject&)> bind) {
        std::string path;
        // Tells a missing key from an empty path, which is a valid reference to the node itself.
        bool given = p.get(key) != nullptr;
        p.text(key, path);
        // A value of the wrong type has just recorded an error, so it queues no link.
        if (given && errors_.ok()) links_.push_back({&from, path, where + " " + key, std::move(bind)});
    }

    // Adds the component named by "type" to the object and fills it from the remaining properties.
    // Absent ones keep the component's own defaults unless a local below sets another.
    void component(GameObject& go, const Json& j, const std::string& where) {
        if (!j.is_object()) {
            errors_.add(where + ": a component must be an object");
            return;
        }
        Props p(j, where, errors_);
        std::string type;
        p.text("type", type);
        bool enabled = true;
        p.flag("enabled", enabled);
        Component* made = nullptr;
        if (type == "Text") {
            auto* c = go.addComponent<Text>();
            p.text("text", c->text);
            p.text("font", c->font.name);
            p.number("fontSize", c->fontSize);
            p.color("color", c->color);
            p.flag("richText", c->richText);
            made = c;
        } else if (type == "Image") {
            auto* c = go.addComponent<Image>();
            std::string sprite;
            // The sprite object is made just when the key is given, and it carries nothing but the
            // name. Without the key the component keeps the sprite it was created with.
            if (p.get("sprite")) {
                p.text("sprite", sprite);
                c->sprite = std::make_shared<Sprite>();
                c->sprite->name = sprite;
            }
            p.color("color", c->color);
            float fill = 1;
            p.number("fillAmount", fill);
            c->setFillAmount(fill);
            made = c;
        } else if (type == "Button") {
            auto* c = go.addComponent<Button>();
            p.flag("interactable", c->interactable);
            made = c;
        } else if (type == "Toggle") {
            auto* c = go.addComponent<Toggle>();
            p.flag("interactable", c->interactable);
            bool on = false;
            p.flag("isOn", on);
            c->setIsOnWithoutNotify(on);
            // Runs in link, when the group's node exists. A target without a ToggleGroup returns
            // false, which link turns into an error.
            ref(go, p, "group", where, [c](GameObject& t) {
                auto* g = t.getComponent<ToggleGroup>();
                c->setGroup(g);
                return g != nullptr;
            });
            made = c;
        } else if (type == "ToggleGroup") {
            auto* c = go.addComponent<ToggleGroup>();
            p.flag("allowSwitchOff", c->allowSwitchOff);
            made = c;
        } else if (type == "Slider") {
            auto* c = go.addComponent<Slider>();
            p.flag("interactable", c->interactable);
            // Starts from the component's own values, so that passing them all through the setters
            // changes nothing for keys that are absent.
            float lo = c->minValue(), hi = c->maxValue(), value = c->value();
            bool whole = false;
            p.number("minValue", lo);
            p.number("maxValue", hi);
            p.flag("wholeNumbers", whole);
            p.number("value", value);
            // The bounds and the whole-number mode are set before the value, so the value arrives
            // when the final range is in force.
            c->setMinValue(lo);
            c->setMaxValue(hi);
            c->setWholeNumbers(whole);
            c->setValueWithoutNotify(value);
            made = c;
        } else if (type == "InputField") {
            auto* c = go.addComponent<InputField>();
            p.flag("interactable", c->interactable);
            int limit = 0;
            std::string text;
            p.integer("characterLimit", limit);
            p.text("text", text);
            // The limit goes in before the text, so the text is set with the limit already in
            // place.
            c->setCharacterLimit(limit);
            c->setTextWithoutNotify(text);
            ref(go, p, "textComponent", where, [c](GameObject& t) {
                auto* tc = t.getComponent<Text>();
                c->textComponent = tc;
                // Shows the field's text in the label at once. This replaces any text the label's
                // own component was given in the layout.
                if (tc) tc->text = c->text();
                return tc != nullptr;
            });
            made = c;
        } else if (type == "GridLayoutGroup") {
            auto* c = go.addComponent<GridLayoutGroup>();
            p.vec2("cellSize", c->cellSize);
            p.vec2("spacing", c->spacing);
            p.choice("constraint", c->constraint, {"Flexible", "FixedColumnCount", "FixedRowCount"});
            p.integer("constraintCount", c->constraintCount);
            // Remembered for build, which arranges the grids after all children exist and the
            // references are bound.
            grids_.push_back(c);
            made = c;
        } else if (type == "ScrollRect") {
            auto* c = go.addComponent<ScrollRect>();
            // Both bindings return true without a test because node gives each object it builds a
            // RectTransform.
            ref(go, p, "content", where, [c](GameObject& t) {
                c->content = rectOf(&t);
                return true;
            });
            ref(go, p, "viewport", where, [c](GameObject& t) {
                c->viewport = rectOf(&t);
                return true;
            });
            p.flag("horizontal", c->horizontal);
            p.flag("vertical", c->vertical);
            p.choice("movementType", c->movementType, {"Unrestricted", "Elastic", "Clamped"});
            p.flag("inertia", c->inertia);
            p.number("decelerationRate", c->decelerationRate);
            made = c;
        } else if (type == "CanvasGroup") {
            auto* c = go.addComponent<CanvasGroup>();
            p.number("alpha", c->alpha);
            p.flag("interactable", c->interactable);
            p.flag("blocksRaycasts", c->blocksRaycasts);
            made = c;
        } else if (type == "ParticleSystem") {
            auto* c = go.addComponent<ParticleSystem>();
            p.nonNegative("duration", c->duration);
            // Just the upper bound of the lifetime is kept, so 2 and [1, 2] have the same effect
            // here.
            p.upperBound("startLifetime", c->startLifetimeMax);
            p.nonNegative("simulationSpeed", c->simulationSpeed);
            made = c;
        } else if (type == "Animator") {
            auto* c = go.addComponent<Animator>();
            p.nonNegative("speed", c->speed);
            if (auto* list = p.get("clips")) animatorClips(*list, where, c->clips);
            made = c;
        } else if (type == "SpriteRenderer") {
            auto* c = go.addComponent<SpriteRenderer>();
            if (p.get("sprite")) {
                std::string sprite;
                p.text("sprite", sprite);
                c->sprite = std::make_shared<Sprite>();
                c->sprite->name = sprite;
            }
            p.color("color", c->color);
            p.choice("drawMode", c->drawMode, {"Simple", "Tiled"});
            p.vec2("size", c->size);
            p.signedInteger("sortingOrder", c->sortingOrder);
            made = c;
        } else if (type == "TextMesh") {
            auto* c = go.addComponent<TextMesh>();
            p.text("text", c->text);
            p.text("font", c->font.name);
            p.nonNegative("fontSize", c->fontSize);
            p.color("color", c->color);
            p.signedInteger("sortingOrder", c->sortingOrder);
            made = c;
        } else if (type == "Canvas") {
            made = go.addComponent<Canvas>();
        } else if (type == "CanvasScaler") {
            auto* c = go.addComponent<CanvasScaler>();
            p.vec2("referenceResolution", c->referenceResolution);
            p.number("matchWidthOrHeight", c->matchWidthOrHeight);
            made = c;
        } else {
            errors_.add(where + ": unknown component type \"" + type + "\"");
            // Leaves before the lines below, because made is still null for an unknown type.
            return;
        }
        made->enabled = enabled;
        // Runs after the branch has read its keys, so a property of another type is reported, such
        // as "fontSize" on an Image.
        p.finish();
    }

    // Clips of an animation controller: [{"name": ..., "length": ..., "trigger": ...}], names unique.
    void animatorClips(const Json& list, const std::string& where, std::vector<AnimationClip>& out) {
        // Appends the clips to out in list order. A clip without a name or with one already in out
        // is an error, while length and trigger may be left out and keep the defaults of
        // AnimationClip.
        if (!list.is_array()) {
            errors_.add(where + ": \"clips\" must be a list");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string here = where + " clips[" + std::to_string(i) + "]";
            if (!list[i].is_object()) {
                errors_.add(here + ": a clip must be an object");
                return;
            }
            Props cp(list[i], here, errors_);
            AnimationClip clip;
            cp.text("name", clip.name);
            cp.nonNegative("length", clip.length);
            cp.text("trigger", clip.trigger);
            cp.finish();
            if (clip.name.empty()) errors_.add(here + ": a clip needs a name");
            // Compares with the clips already in out, before this one is added, so a clip isn't
            // matched against itself.
            for (const auto& c : out)
                if (c.name == clip.name) errors_.add(here + ": clip \"" + clip.name + "\" twice");
            out.push_back(std::move(clip));
        }
    }

public:
    // Plain pointers owned by their objects, so they are good while the tree lives. Public because
    // build reads them after link.
    std::vector<GridLayoutGroup*> grids_;

private:
    Errors& errors_;
    std::vector<Link> links_;
};

}  // namespace

// Reads the file, expands its templates, builds the tree and binds its references, each step
// running just when the one before succeeded. On failure returns null and, if error isn't null,
// stores the first message there. On success error is left untouched.
std::shared_ptr<platform::GameObject> build(const std::string& key, std::string* error) {
    using namespace platform;
    Errors errors;
    std::shared_ptr<GameObject> root;
    if (auto doc = readLayoutFile(key, errors)) {
        // Seeded with the file's own key so that a template naming this layout again counts as a
        // cycle.
        std::vector<std::string> stack{key};
        Json expanded = expand(std::move(*doc), stack, 0, key, errors);
        if (errors.ok()) {
            Builder builder(errors);
            root = builder.node(expanded, nameOfKey(key), key);
            if (root) builder.link();
            // Grids are arranged last, and only for a tree without errors, since their children
            // are attached after the grid component itself is created.
            if (errors.ok())
                for (auto* g : builder.grids_) g->setLayout();
        }
    }
    if (!errors.ok()) {
        if (error) *error = errors.first;
        // root is set here when link failed after a complete build. When node failed it returned
        // null and there is no root to destroy.
        if (root) root->destroy();
        return nullptr;
    }
    return root;
}

}  // namespace layout_reference
