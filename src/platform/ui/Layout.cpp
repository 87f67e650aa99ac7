// Reading layout files into descriptions of their nodes, templates merged in, and building node trees
// from those descriptions.
#include "platform/ui/Layout.h"

#include <algorithm>
#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/Effects.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform::ui {
namespace {

// Templates nest at most this deep, and node trees at most kMaxDepth levels.
constexpr int kMaxTemplateDepth = 16;
// The root counts as depth 0 and the tests use greater-than, so a node at depth 64 is still read
// and one at 65 is refused. The limit also bounds the recursion of LayoutReader::node and
// buildNode.
constexpr int kLayoutMaxDepth = 64;

void logError(const std::string& key, const std::string& what) {
    writeLog(LogKind::Error, "[Layout] " + key + ": " + what);
}

// Takes what follows the last '/' and drops the layout extension, so "shop/row" gives "row" with
// or without the extension. The result is the default name of a root node that gives none.
std::string nameOfKey(std::string_view key) {
    auto slash = key.rfind('/');
    std::string_view file = slash == std::string_view::npos ? key : key.substr(slash + 1);
    if (file.ends_with(Layout::kExtension)) file.remove_suffix(Layout::kExtension.size());
    return std::string(file);
}

// The first error of a reading or a build; later ones are dropped.
struct Errors {
    // Empty means no error, so a message passed to add must not be empty, or the failure would go
    // unnoticed by ok().
    std::string first;
    bool ok() const { return first.empty(); }
    void add(std::string what) {
        if (first.empty()) first = std::move(what);
    }
};

using json::Value;

// A number as the tree's own conversion gives it.
float floatOf(const Value& v) {
    return v.isInteger() ? v.toFloat() : static_cast<float>(v.toDouble());
}

// to = v when v is given.
template <class T, class U>
void setGiven(T& to, const std::optional<U>& v) {
    // An empty optional leaves the target as it was. That is how a component keeps its own
    // defaults, and a node its template's values, for properties the file does not give.
    if (v) to = *v;
}

// Reads the properties of one object, checking their types and reporting keys it was not asked for.
// A property given with a valid value lands in its optional; a missing one leaves it empty.
class Props {
public:
    // The object's fields are taken in one pass; a key read is looked up among them.
    Props(Value j, const std::string& where, Errors& errors) : where_(where), errors_(errors) {
        // Fields past the twelfth go to more_, so an object of any size is held; get and finish
        // must go through both stores.
        j.forEachField([this](std::string_view k, const Value& v) {
            if (count_ < small_.size()) small_[count_++] = {k, v};
            else more_.push_back({k, v});
        });
    }

    // The value of key (the last one when the key repeats), marked as read.
    Value get(std::string_view key) {
        // Stays not present when no field matches, which the typed readers take as "not given" and
        // pass over without an error.
        Value out;
        auto look = [&](Field& f) {
            if (f.key == key) {
                // Each field with this key is marked, earlier repeats included, so finish does not
                // report a repeated key as unknown.
                f.read = true;
                out = f.value;
            }
        };
        for (size_t i = 0; i < count_; ++i) look(small_[i]);
        for (auto& f : more_) look(f);
        return out;
    }
    void number(const char* key, std::optional<float>& out) {
        if (Value v = get(key); v.present()) {
            if (v.isNumber())
                out = floatOf(v);
            else
                bad(key, "a number");
        }
    }
    void integer(const char* key, std::optional<int>& out) {
        if (Value v = get(key); v.present()) {
            // The range is tested on the double before the cast, so a number too large for an int
            // is reported instead of being cut down.
            if (v.isInteger() && v.toDouble() >= 0 && v.toDouble() <= INT32_MAX)
                out = static_cast<int>(v.toLong());
            else
                bad(key, "a whole number from 0");
        }
    }
    void nonNegative(const char* key, std::optional<float>& out) {
        if (Value v = get(key); v.present()) {
            if (v.isNumber() && v.toDouble() >= 0)
                out = floatOf(v);
            else
                bad(key, "a number from 0");
        }
    }
    // A number from 0, or a range [min, max] of them; out is the upper bound.
    void upperBound(const char* key, std::optional<float>& out) {
        Value v = get(key);
        if (!v.present()) return;
        auto ok = [](const Value& x) { return x.isNumber() && x.toDouble() >= 0; };
        // A plain number is its own upper bound: 3 gives 3, and the range [0.5, 2] gives 2. A
        // range whose first number is greater than its second falls through to the error.
        if (ok(v)) {
            out = floatOf(v);
            return;
        }
        if (v.isArray() && v.size() == 2) {
            Value lo = v.at(0), hi = v.at(1);
            if (ok(lo) && ok(hi) && lo.toDouble() <= hi.toDouble()) {
                out = floatOf(hi);
                return;
            }
        }
        bad(key, "a number from 0 or a range [min, max]");
    }
    // Any whole number (orders may be negative).
    void signedInteger(const char* key, std::optional<int>& out) {
        if (Value v = get(key); v.present()) {
            if (v.isInteger() && v.toDouble() >= INT32_MIN && v.toDouble() <= INT32_MAX)
                out = static_cast<int>(v.toLong());
            else
                bad(key, "a whole number");
        }
    }
    void flag(const char* key, std::optional<bool>& out) {
        if (Value v = get(key); v.present()) {
            if (v.isBool())
                out = v.toBool();
            else
                bad(key, "true or false");
        }
    }
    void text(const char* key, std::optional<std::string>& out) {
        if (Value v = get(key); v.present()) {
            if (auto s = v.string())
                out = std::string(*s);
            else
                bad(key, "a text");
        }
    }
    void vec2(const char* key, std::optional<Vec2>& out) {
        if (Value v = get(key); v.present()) {
            float xy[2];
            // numbers may have filled part of xy before it failed, so the pair is used only when
            // the count is 2.
            if (numbers(v, xy, 2, 2) == 2)
                out = Vec2{xy[0], xy[1]};
            else
                bad(key, "a pair of numbers [x, y]");
        }
    }
    void color(const char* key, std::optional<Color>& out) {
        Value v = get(key);
        if (!v.present()) return;
        // Alpha starts at 1 and is overwritten only by a fourth number, so [1, 0, 0] is opaque
        // red. The channels are not clamped here.
        float c[4] = {0, 0, 0, 1.0f};
        if (size_t n = numbers(v, c, 3, 4); n == 3 || n == 4) {
            out = Color{c[0], c[1], c[2], c[3]};
            return;
        }
        Color hex;
        // The colour is parsed into a local, so a text that fails leaves out untouched and ends in
        // the error below.
        if (auto s = v.string(); s && hexColor(*s, hex)) {
            out = hex;
            return;
        }
        bad(key, "[r, g, b(, a)] from 0 to 1 or \"#RRGGBB(AA)\"");
    }
    // A choice among names; out is the index of the name.
    void choice(const char* key, std::optional<int>& out, std::initializer_list<const char*> names) {
        Value v = get(key);
        if (!v.present()) return;
        if (auto s = v.string()) {
            // The index follows the order of names, and callers cast it to an enum. The list
            // passed in must therefore stand in the order of the enum's values, and a value added
            // to the enum needs its name at the same place.
            int i = 0;
            for (const char* n : names) {
                if (*s == n) {
                    out = i;
                    return;
                }
                ++i;
            }
        }
        std::string list;
        for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        bad(key, "one of " + list);
    }
    // Reports the keys of the object that nobody read.
    void finish() {
        // Must run after the last read of the object, since a key not asked for by then counts as
        // unknown. A misspelt optional property is thus an error and not a silent default.
        auto check = [this](const Field& f) {
            if (!f.read) errors_.add(where_ + ": unknown property \"" + std::string(f.key) + "\"");
        };
        for (size_t i = 0; i < count_; ++i) check(small_[i]);
        for (const auto& f : more_) check(f);
    }

private:
    void bad(const char* key, const std::string& kind) {
        errors_.add(where_ + ": \"" + key + "\" must be " + kind);
    }
    // The elements of an array of min to max numbers into out: their count, or 0 for anything else.
    static size_t numbers(const Value& v, float* out, size_t min, size_t max) {
        size_t n = 0;
        bool all = v.isArray();
        v.forEach([&](const Value& x) {
            // An element past max fails the first test and clears all, so five numbers for a
            // colour are refused and never written beyond the caller's array.
            if (n < max && x.isNumber()) out[n] = floatOf(x);
            else all = false;
            ++n;
        });
        // An empty or short list fails on min, and a value that is no array has all false from the
        // start. Callers can therefore read 0 as "not usable".
        return all && n >= min ? n : 0;
    }
    static bool hexColor(std::string_view s, Color& out) {
        // Seven characters are '#' with three pairs of digits, nine add a pair for alpha; the
        // three-digit short form is not accepted.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float c[4] = {1, 1, 1, 1};
        // i is the offset before each pair, so the digits are at i + 1 and i + 2 and the channel
        // is i / 2. In "#FF8000", i = 0 gives 255 / 255 = 1, i = 2 gives 128 / 255, about 0.502,
        // and i = 4 gives 0; alpha keeps its 1.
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
    struct Field {
        // A view and not a copy, so a Props must not outlive the owner of the key's text.
        std::string_view key;
        Value value;
        bool read = false;
    };
    // Held by reference: the caller's string must live as long as the Props, which is why callers
    // keep the place in a named string or a parameter.
    const std::string& where_;
    Errors& errors_;
    // The fields, without allocating for the usual few.
    std::array<Field, 12> small_{};
    size_t count_ = 0;
    std::vector<Field> more_;
};

}  // namespace

struct LayoutBuild;

// A node as it is built: its name, flag, rectangle and components, then its children in order.
struct LayoutNode {
    // Adds one component to a node being built; references to other nodes go to the build's links.
    struct Component {
        bool enabled = true;
        // Runs once for each tree built from the description, long after the JSON document is
        // gone. It must therefore own copies of the values it sets. It returns the new component
        // so that buildNode can set its enabled flag.
        std::function<platform::Component*(GameObject&, LayoutBuild&)> make;
    };
    std::string name;
    bool active = true;
    // Empty means not given: the template's value stands, or without one the default of
    // RectTransform.
    std::optional<Vec2> anchorMin, anchorMax, pivot, position, size;
    // Components and children are shared and const, so copying a node copies pointers and not the
    // subtree. Several layouts can hold the same parts of one template, and none may change them.
    std::vector<std::shared_ptr<const Component>> components;
    std::vector<std::shared_ptr<const LayoutNode>> children;
    // 0 for a leaf. A template is read once at depth 0 and then used at many depths, so its height
    // lets templateOf check the limit without walking it again.
    int height = 0;  // the levels of nodes below this one
};

namespace {

// ---- Templates

// Reads a layout file through the catalog; null (with the reason in errors) when it cannot.
AssetPtr readLayoutAsset(const std::string& key, Errors& errors) {
    auto handle = AssetCatalog::loadAsset(AssetKind::Layout, Layout::assetKey(key));
    // Waits for the load to end, so layouts and templates are read synchronously on the calling
    // thread.
    AssetPtr asset = handle->waitForCompletion();
    if (!asset) errors.add("no layout file " + Layout::assetKey(key));
    return asset;
}

// Templates already read, by key, with the text each was read from: a template that many layouts
// name (a list's row) is read and checked once while its file stays the same.
struct ReadTemplate {
    // The whole text is kept and compared, so a changed file is noticed without a version number
    // or a file time.
    std::string text;
    std::shared_ptr<const LayoutNode> root;
};

struct Templates {
    // Guards byKey. The trees themselves are const and held by shared pointers, so they are used
    // without the lock.
    std::mutex mutex;
    std::unordered_map<std::string, ReadTemplate> byKey;
};

Templates& templates() {
    static Templates* t = new Templates;  // a loader thread may still read it at exit
    return *t;
}

const bool kLayoutTemplatesReset = onReset([] {
    // Dropping the entries does not harm layouts already read: their descriptions hold their own
    // shared pointers to the template's parts.
    std::lock_guard lock(templates().mutex);
    templates().byKey.clear();
});

}  // namespace

// What one build collects for after its tree exists: the references between components and the grids to
// lay out.
struct LayoutBuild {
    // A component's reference to the node at a path from its own.
    struct Link {
        // A plain pointer into the tree under construction, valid because instantiate holds the
        // root until the links are bound.
        GameObject* from;
        const std::string* path;   // kept by the description
        const std::string* where;  // for the message
        std::function<bool(GameObject&)> bind;  // false when the target lacks the component
    };
    // Bound after the whole tree exists, since a path may lead to a sibling or a child that is
    // built later than the component naming it.
    std::vector<Link> links;
    std::vector<GridLayoutGroup*> grids;
};

namespace {

// ---- Reading

using NodePtr = std::shared_ptr<const LayoutNode>;
using ComponentPtr = std::shared_ptr<const LayoutNode::Component>;

// Reads nodes into their descriptions, merging the templates they name ("prefab"). stack holds the
// templates being read (a template that holds itself is an error).
class LayoutReader {
public:
    // Both references are shared with the readers of nested templates by way of this one object,
    // so a failure deep in a template stops the layout that names it.
    LayoutReader(std::vector<std::string>& stack, Errors& errors) : stack_(stack), errors_(errors) {}

    // The node j at depth; a node without a name takes defaultName. A node naming a template ("prefab") is
    // the template's root, with the node's own name, active flag and rectangle properties over the
    // template's, and its components and children after the template's; its other keys are not read.
    // Null after an error.
    NodePtr node(const Value& j, const std::string& defaultName, int depth, const std::string& where) {
        // Stops work after the first failure; later errors would be dropped by Errors::add anyway.
        if (!errors_.ok()) return nullptr;
        if (!j.isObject()) {
            errors_.add(where + ": a node must be an object");
            return nullptr;
        }
        if (depth > kLayoutMaxDepth) {
            errors_.add(where + ": nodes nest deeper than " + std::to_string(kLayoutMaxDepth));
            return nullptr;
        }
        Props props(j, where, errors_);
        const Value prefab = props.get("prefab");
        std::shared_ptr<LayoutNode> out;
        if (prefab.present()) {
            NodePtr base = templateOf(prefab, depth, where);
            if (!base) return nullptr;
            // A shallow copy. The description from the template cache is const and shared, so this
            // node's own values go into the copy, while the lists start out with the template's
            // components and children.
            out = std::make_shared<LayoutNode>(*base);
        } else {
            out = std::make_shared<LayoutNode>();
            // Used only without a template, because a template's root brings its own name.
            // Children are read with an empty default, so a child must give a name or name a
            // template.
            out->name = defaultName;
        }
        std::optional<std::string> name;
        props.text("name", name);
        setGiven(out->name, name);
        // Also catches a name given as "", which would have replaced the template's name or the
        // default.
        if (out->name.empty()) errors_.add(where + ": a node needs a name");
        const std::string here = where + " (" + out->name + ")";
        std::optional<bool> active;
        props.flag("active", active);
        setGiven(out->active, active);
        // Each rectangle property is overwritten on its own: a node that gives just "position"
        // keeps the template's anchors, pivot and size.
        if (Value r = props.get("rect"); r.present()) rect(r, *out, here);
        if (Value cs = props.get("components"); cs.present()) components(cs, *out, here);
        if (Value ch = props.get("children"); ch.present()) {
            if (!ch.isArray()) errors_.add(here + ": \"children\" must be a list");
            // For a value that is no list the error is already recorded, so children returns false
            // and the node is dropped.
            if (!children(ch, *out, depth, where + "/" + out->name)) return nullptr;
        }
        // A node that names a template skips this check, so extra keys beside "prefab" are passed
        // over without an error.
        if (!prefab.present()) props.finish();
        // The readers above record errors without returning, so this is where a node with a bad
        // property is turned into null.
        if (!errors_.ok()) return nullptr;
        return out;
    }

private:
    // The template a node names at depth, checked for cycles and for the depth it reaches there.
    NodePtr templateOf(const Value& p, int depth, const std::string& where) {
        auto key = p.string();
        if (!key) {
            errors_.add(where + ": \"prefab\" must be a layout key");
            return nullptr;
        }
        const std::string k(*key);
        // The stack holds the layout's key and the templates now being read. If a names b and b
        // names a, the stack is {a, b} when a comes up again, and the error names a.
        if (std::find(stack_.begin(), stack_.end(), k) != stack_.end()) {
            errors_.add(where + ": template " + k + " holds itself");
            return nullptr;
        }
        // The stack starts with the layout's own key, so its size is one more than the number of
        // open templates. With 16 of them open the size is 17, and a further one is refused.
        if (static_cast<int>(stack_.size()) > kMaxTemplateDepth) {
            errors_.add(where + ": templates nest deeper than " + std::to_string(kMaxTemplateDepth));
            return nullptr;
        }
        NodePtr base = templateRoot(k);
        if (!base) return nullptr;
        // The template was checked as if its root were at depth 0, so the limit is tested again
        // for the place it is used. At depth 60 a template of height 4 reaches 64 and passes; one
        // of height 5 is refused.
        if (depth + base->height > kLayoutMaxDepth) {
            errors_.add(where + ": nodes nest deeper than " + std::to_string(kLayoutMaxDepth));
            return nullptr;
        }
        return base;
    }

    // The root of the template named key, read once while its file stays the same.
    NodePtr templateRoot(const std::string& key) {
        const AssetPtr asset = readLayoutAsset(key, errors_);
        if (!asset) return nullptr;
        Templates& t = templates();
        {
            // The lock covers the look-up alone. Reading below can come back here for a nested
            // template, and locking the same std::mutex again on one thread would deadlock.
            std::lock_guard lock(t.mutex);
            auto it = t.byKey.find(key);
            if (it != t.byKey.end() && it->second.text == asset->data) return it->second.root;
        }
        json::Document doc(asset->data);
        if (!doc.ok()) {
            errors_.add(Layout::assetKey(key) + " is not JSON");
            return nullptr;
        }
        // Pushed before the nodes are read so that nested templates see this key, and popped
        // before the null check so that the stack is balanced after a failure too.
        stack_.push_back(key);
        NodePtr root = node(doc.root(), nameOfKey(key), 0, key);
        stack_.pop_back();
        if (!root) return nullptr;
        // Reached after a successful read, so a broken template is not kept and is reported again
        // next time. If two threads read the same key at once, the later entry replaces the
        // earlier, and users of the earlier tree keep it alive.
        std::lock_guard lock(t.mutex);
        t.byKey.insert_or_assign(key, ReadTemplate{asset->data, root});
        return root;
    }

    void rect(const Value& r, LayoutNode& out, const std::string& here) {
        if (!r.isObject()) {
            errors_.add(here + ": \"rect\" must be an object");
            return;
        }
        const std::string where = here + " rect";
        // The optionals passed below are the node's own, perhaps already filled by a template;
        // vec2 writes them only for a valid pair.
        Props rp(r, where, errors_);
        rp.vec2("anchorMin", out.anchorMin);
        rp.vec2("anchorMax", out.anchorMax);
        rp.vec2("pivot", out.pivot);
        rp.vec2("position", out.position);
        rp.vec2("size", out.size);
        rp.finish();
    }

    void components(const Value& cs, LayoutNode& out, const std::string& here) {
        if (!cs.isArray()) {
            errors_.add(here + ": \"components\" must be a list");
            return;
        }
        size_t i = 0;
        cs.forEach([&](const Value& c) {
            // forEach cannot be left early from here, so the elements after an error are passed
            // over.
            if (!errors_.ok()) return;
            // i is the place in this node's own list, so messages count from 0 even when the
            // template's components come first in out.
            if (auto made = component(c, here + " components[" + std::to_string(i) + "]"))
                out.components.push_back(std::move(made));
            ++i;
        });
    }

    // Appends the nodes of a list to out's children; false after an error.
    bool children(const Value& ch, LayoutNode& out, int depth, const std::string& where) {
        ch.forEach([&](const Value& c) {
            if (!errors_.ok()) return;
            if (auto child = node(c, "", depth + 1, where)) {
                // out may start with a template's height, hence the maximum: a template of height
                // 3 with an added child of height 1 stays at 3, since 1 + 1 is less.
                out.height = std::max(out.height, 1 + child->height);
                out.children.push_back(std::move(child));
            }
        });
        return errors_.ok();
    }

    // Works in two steps. The properties are read and checked now into optionals, and a closure
    // that sets them on a real component is stored in make. A new component type needs a branch
    // that reads all its keys before finish, captures them by value, and returns the component it
    // adds.
    ComponentPtr component(const Value& j, const std::string& where) {
        if (!j.isObject()) {
            errors_.add(where + ": a component must be an object");
            return nullptr;
        }
        Props p(j, where, errors_);
        std::optional<std::string> typeGiven;
        p.text("type", typeGiven);
        // A missing type becomes the empty text, which matches no branch and ends in the unknown
        // type error.
        const std::string type = typeGiven.value_or("");
        std::optional<bool> enabled;
        p.flag("enabled", enabled);
        auto out = std::make_shared<LayoutNode::Component>();
        out->enabled = enabled.value_or(true);
        // A reference's place in messages, kept with the description.
        auto refWhere = [&](const char* key) { return std::make_shared<const std::string>(where + " " + key); };
        if (type == "Text") {
            std::optional<std::string> text, font;
            std::optional<float> fontSize;
            std::optional<Color> color;
            std::optional<bool> richText;
            p.text("text", text);
            p.text("font", font);
            p.number("fontSize", fontSize);
            p.color("color", color);
            p.flag("richText", richText);
            // The optionals are captured by value, since they are locals of this reading and the
            // closure may run many times later.
            out->make = [=](GameObject& go, LayoutBuild&) {
                auto* c = go.addComponent<Text>();
                setGiven(c->text, text);
                setGiven(c->font.name, font);
                setGiven(c->fontSize, fontSize);
                setGiven(c->color, color);
                setGiven(c->richText, richText);
                return c;
            };
        } else if (type == "Image") {
            std::optional<std::string> sprite;
            std::optional<Color> color;
            std::optional<float> fill;
            p.text("sprite", sprite);
            p.color("color", color);
            p.number("fillAmount", fill);
            out->make = [=](GameObject& go, LayoutBuild&) {
                auto* c = go.addComponent<Image>();
                if (sprite) {
                    // Each build makes its own Sprite, so changing one instance's sprite does not
                    // reach another. Only the name is set here; size and data keep their defaults.
                    c->sprite = std::make_shared<Sprite>();
                    c->sprite->name = *sprite;
                }
                setGiven(c->color, color);
                // Goes through the setter, which clamps: 1.5 becomes 1, and a missing amount shows
                // the whole picture.
                c->setFillAmount(fill.value_or(1));
                return c;
            };
        } else if (type == "Button") {
            std::optional<bool> interactable;
            p.flag("interactable", interactable);
            out->make = [=](GameObject& go, LayoutBuild&) {
                auto* c = go.addComponent<Button>();
                setGiven(c->interactable, interactable);
                return c;
            };
        } else if (type == "Toggle") {
            std::optional<bool> interactable, on;
            std::optional<std::string> group;
            p.flag("interactable", interactable);
            p.flag("isOn", on);
            p.text("group", group);
            auto groupWhere = refWhere("group");
            out->make = [=](GameObject& go, LayoutBuild& b) {
                auto* c = go.addComponent<Toggle>();
                setGiven(c->interactable, interactable);
                c->setIsOnWithoutNotify(on.value_or(false));
                // The link points at the closure's own copy of the path. The closure lives in the
                // description, which the Layout holds, so the pointer stays valid while
                // instantiate binds the links.
                if (group)
                    b.links.push_back({&go, &*group, groupWhere.get(), [c](GameObject& t) {
                                           auto* g = t.getComponent<ToggleGroup>();
                                           // Runs before the result is known, so a missing group
                                           // passes null to setGroup; returning false then makes
                                           // instantiate give up the whole tree.
                                           c->setGroup(g);
                                           return g != nullptr;
                                       }});
                return c;
            };
        } else if (type == "ToggleGroup") {
            std::optional<bool> allowSwitchOff;
            p.flag("allowSwitchOff", allowSwitchOff);
            out->make = [=](GameObject& go, LayoutBuild&) {
                auto* c = go.addComponent<ToggleGroup>();
                setGiven(c->allowSwitchOff, allowSwitchOff);
                return c;
            };
        } else if (type == "Slider") {
            std::optional<bool> interactable, whole;
            std::optional<float> lo, hi, value;
            p.flag("interactable", interactable);
            p.number("minValue", lo);
            p.number("maxValue", hi);
            p.flag("wholeNumbers", whole);
            p.number("value", value);
            out->make = [=](GameObject& go, LayoutBuild&) {
                auto* c = go.addComponent<Slider>();
                setGiven(c->interactable, interactable);
                // All three are read before the first setter runs, so a missing property takes the
                // component's initial value and not one that a setter may have moved.
                const float min = lo.value_or(c->minValue()), max = hi.value_or(c->maxValue()),
                            v = value.value_or(c->value());
                c->setMinValue(min);
                c->setMaxValue(max);
                c->setWholeNumbers(whole.value_or(false));
                // Set last, when the range and the whole-number mode are in place, and without
                // telling listeners.
                c->setValueWithoutNotify(v);
                return c;
            };
        } else if (type == "InputField") {
            std::optional<bool> interactable;
            std::optional<int> limit;
            std::optional<std::string> text, textComponent;
            p.flag("interactable", interactable);
            p.integer("characterLimit", limit);
            p.text("text", text);
            p.text("textComponent", textComponent);
            auto textWhere = refWhere("textComponent");
            out->make = [=](GameObject& go, LayoutBuild& b) {
                auto* c = go.addComponent<InputField>();
                setGiven(c->interactable, interactable);
                // The limit comes before the text, because setTextWithoutNotify cuts to the limit
                // in force. On the still empty field this call changes nothing and so tells no
                // listener.
                c->setCharacterLimit(limit.value_or(0));
                c->setTextWithoutNotify(text.value_or(""));
                if (textComponent)
                    b.links.push_back({&go, &*textComponent, textWhere.get(), [c](GameObject& t) {
                                           auto* tc = t.getComponent<Text>();
                                           c->textComponent = tc;
                                           // The field's text was set before this reference
                                           // existed, so the text element is brought in line here;
                                           // later changes go through InputField::set.
                                           if (tc) tc->text = c->text();
                                           return tc != nullptr;
                                       }});
                return c;
            };
        } else if (type == "GridLayoutGroup") {
            std::optional<Vec2> cellSize, spacing;
            std::optional<int> constraint, count;
            p.vec2("cellSize", cellSize);
            p.vec2("spacing", spacing);
            // The names stand in the order of GridLayoutGroup::Constraint, because the index is
            // cast to it below.
            p.choice("constraint", constraint, {"Flexible", "FixedColumnCount", "FixedRowCount"});
            p.integer("constraintCount", count);
            out->make = [=](GameObject& go, LayoutBuild& b) {
                auto* c = go.addComponent<GridLayoutGroup>();
                setGiven(c->cellSize, cellSize);
                setGiven(c->spacing, spacing);
                if (constraint) c->constraint = static_cast<GridLayoutGroup::Constraint>(*constraint);
                setGiven(c->constraintCount, count);
                // The node has no children yet when its components are made, so the grid is
                // remembered and laid out once the tree is complete.
                b.grids.push_back(c);
                return c;
            };
        } else if (type == "ScrollRect") {
            std::optional<std::string> content, viewport;
            std::optional<bool> horizontal, vertical, inertia;
            std::optional<int> movementType;
            std::optional<float> deceleration;
            p.text("content", content);
            p.text("viewport", viewport);
            p.flag("horizontal", horizontal);
            p.flag("vertical", vertical);
            // The index is cast to ScrollRect::MovementType below, so this order must follow that
            // enum.
            p.choice("movementType", movementType, {"Unrestricted", "Elastic", "Clamped"});
            p.flag("inertia", inertia);
            p.number("decelerationRate", deceleration);
            auto contentWhere = refWhere("content");
            auto viewportWhere = refWhere("viewport");
            out->make = [=](GameObject& go, LayoutBuild& b) {
                auto* c = go.addComponent<ScrollRect>();
                if (content)
                    b.links.push_back({&go, &*content, contentWhere.get(), [c](GameObject& t) {
                                           // buildNode gives every node a RectTransform and the
                                           // path stays within the built tree, so a node that is
                                           // found has the rectangle and the bind returns true.
                                           c->content = rectOf(&t);
                                           return true;
                                       }});
                if (viewport)
                    b.links.push_back({&go, &*viewport, viewportWhere.get(), [c](GameObject& t) {
                                           c->viewport = rectOf(&t);
                                           return true;
                                       }});
                setGiven(c->horizontal, horizontal);
                setGiven(c->vertical, vertical);
                if (movementType) c->movementType = static_cast<ScrollRect::MovementType>(*movementType);
                setGiven(c->inertia, inertia);
                setGiven(c->decelerationRate, deceleration);
                return c;
            };
        } else if (type == "CanvasGroup") {
            std::optional<float> alpha;
            std::optional<bool> interactable, blocksRaycasts;
            p.number("alpha", alpha);
            p.flag("interactable", interactable);
            p.flag("blocksRaycasts", blocksRaycasts);
            out->make = [=](GameObject& go, LayoutBuild&) {
                auto* c = go.addComponent<CanvasGroup>();
                setGiven(c->alpha, alpha);
                setGiven(c->interactable, interactable);
                setGiven(c->blocksRaycasts, blocksRaycasts);
                return c;
            };
        } else if (type == "ParticleSystem") {
            std::optional<float> duration, lifetime, speed;
            p.nonNegative("duration", duration);
            // A range is reduced to its upper end, the longest lifetime, as startLifetimeMax is
            // the field it fills.
            p.upperBound("startLifetime", lifetime);
            p.nonNegative("simulationSpeed", speed);
            out->make = [=](GameObject& go, LayoutBuild&) {
                auto* c = go.addComponent<ParticleSystem>();
                setGiven(c->duration, duration);
                setGiven(c->startLifetimeMax, lifetime);
                setGiven(c->simulationSpeed, speed);
                return c;
            };
        } else if (type == "Animator") {
            std::optional<float> speed;
            p.nonNegative("speed", speed);
            std::optional<std::vector<AnimationClip>> clips;
            // An absent list leaves the component's own clips alone, while an empty one replaces
            // them with none.
            if (Value list = p.get("clips"); list.present()) clips = animatorClips(list, where);
            out->make = [=](GameObject& go, LayoutBuild&) {
                auto* c = go.addComponent<Animator>();
                setGiven(c->speed, speed);
                setGiven(c->clips, clips);
                return c;
            };
        } else if (type == "SpriteRenderer") {
            std::optional<std::string> sprite;
            std::optional<Color> color;
            std::optional<int> drawMode, sortingOrder;
            std::optional<Vec2> size;
            p.text("sprite", sprite);
            p.color("color", color);
            // Same order as SpriteRenderer::DrawMode, whose type the cast below takes from the
            // field itself.
            p.choice("drawMode", drawMode, {"Simple", "Tiled"});
            p.vec2("size", size);
            p.signedInteger("sortingOrder", sortingOrder);
            out->make = [=](GameObject& go, LayoutBuild&) {
                auto* c = go.addComponent<SpriteRenderer>();
                if (sprite) {
                    c->sprite = std::make_shared<Sprite>();
                    c->sprite->name = *sprite;
                }
                setGiven(c->color, color);
                if (drawMode) c->drawMode = static_cast<decltype(c->drawMode)>(*drawMode);
                setGiven(c->size, size);
                setGiven(c->sortingOrder, sortingOrder);
                return c;
            };
        } else if (type == "TextMesh") {
            std::optional<std::string> text, font;
            std::optional<float> fontSize;
            std::optional<Color> color;
            std::optional<int> sortingOrder;
            p.text("text", text);
            p.text("font", font);
            p.nonNegative("fontSize", fontSize);
            p.color("color", color);
            p.signedInteger("sortingOrder", sortingOrder);
            out->make = [=](GameObject& go, LayoutBuild&) {
                auto* c = go.addComponent<TextMesh>();
                setGiven(c->text, text);
                setGiven(c->font.name, font);
                setGiven(c->fontSize, fontSize);
                setGiven(c->color, color);
                setGiven(c->sortingOrder, sortingOrder);
                return c;
            };
        } else if (type == "Canvas") {
            // No property of its own is read, so anything but "type" and "enabled" is reported by
            // finish.
            out->make = [](GameObject& go, LayoutBuild&) { return go.addComponent<Canvas>(); };
        } else if (type == "CanvasScaler") {
            std::optional<Vec2> resolution;
            std::optional<float> match;
            p.vec2("referenceResolution", resolution);
            p.number("matchWidthOrHeight", match);
            out->make = [=](GameObject& go, LayoutBuild&) {
                auto* c = go.addComponent<CanvasScaler>();
                setGiven(c->referenceResolution, resolution);
                setGiven(c->matchWidthOrHeight, match);
                return c;
            };
        } else {
            errors_.add(where + ": unknown component type \"" + type + "\"");
            return nullptr;
        }
        // Shared by all the branches: a key that the chosen branch did not ask for is an error,
        // even if another type knows it.
        p.finish();
        if (!errors_.ok()) return nullptr;
        return out;
    }

    // Clips of an animation controller: [{"name": ..., "length": ..., "trigger": ...}], names unique.
    std::vector<AnimationClip> animatorClips(const Value& list, const std::string& where) {
        std::vector<AnimationClip> out;
        if (!list.isArray()) {
            errors_.add(where + ": \"clips\" must be a list");
            return out;
        }
        size_t i = 0;
        list.forEach([&](const Value& item) {
            if (!errors_.ok()) return;
            // i advances for each item, so the message for the second clip reads clips[1].
            const std::string here = where + " clips[" + std::to_string(i++) + "]";
            if (!item.isObject()) {
                errors_.add(here + ": a clip must be an object");
                return;
            }
            Props cp(item, here, errors_);
            std::optional<std::string> name, trigger;
            std::optional<float> length;
            cp.text("name", name);
            cp.nonNegative("length", length);
            cp.text("trigger", trigger);
            cp.finish();
            AnimationClip clip;
            setGiven(clip.name, name);
            setGiven(clip.length, length);
            setGiven(clip.trigger, trigger);
            if (clip.name.empty()) errors_.add(here + ": a clip needs a name");
            // Compares with the clips accepted before this one, which is why the new clip is added
            // after the loop. A repeated name is still appended, but the recorded error makes
            // component drop the whole list.
            for (const auto& c : out)
                if (c.name == clip.name) errors_.add(here + ": clip \"" + clip.name + "\" twice");
            out.push_back(std::move(clip));
        });
        return out;
    }

    std::vector<std::string>& stack_;
    Errors& errors_;
};

// ---- Building

// The scene object at path from `from`: parts separated by '/', ".." the parent, "." or "" itself.
GameObject* resolve(GameObject* from, std::string_view path) {
    GameObject* cur = from;
    while (cur && !path.empty()) {
        auto slash = path.find('/');
        // Without a slash the position is npos, and substr then takes the whole rest.
        auto part = path.substr(0, slash);
        if (part == "..") {
            cur = cur->parent();
        } else if (!part.empty() && part != ".") {
            GameObject* next = nullptr;
            // With several children of the same name the first in order is taken.
            for (auto& c : cur->children())
                if (c->name() == part) {
                    next = c.get();
                    break;
                }
            cur = next;
        }
        // The last part has been handled. Empty parts change nothing, so "a//b" and "a/b/" lead to
        // the same node as "a/b".
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur;
}

// Builds a node, then its components, then its children, and collects links and grids in that
// order. References are not bound yet when it returns; instantiate does that on the finished tree.
std::shared_ptr<GameObject> buildNode(const LayoutNode& n, LayoutBuild& b) {
    auto go = GameObject::create(n.name);
    go->setActive(n.active);
    // Added to every node before the components from the file, so these can count on a rectangle
    // beside them.
    auto* rt = go->addComponent<RectTransform>();
    setGiven(rt->anchorMin, n.anchorMin);
    setGiven(rt->anchorMax, n.anchorMax);
    setGiven(rt->pivot, n.pivot);
    setGiven(rt->anchoredPosition, n.position);
    setGiven(rt->sizeDelta, n.size);
    // make adds the component and returns it, and the flag is set afterwards, so a component
    // disabled in the file is made with all its properties.
    for (const auto& c : n.components) c->make(*go, b)->enabled = c->enabled;
    // Recursion ends at the leaves, and the reader has already limited how deep the description
    // goes.
    for (const auto& child : n.children) go->attach(buildNode(*child, b));
    return go;
}

}  // namespace

// Joins the folder and the path without adding the extension; assetKey does that when the file is
// loaded.
std::string Layout::keyOf(std::string_view path) {
    return std::string(kFolder) + std::string(path);
}

// Leaves a key alone that has the extension already, so applying it twice gives the same result as
// once.
std::string Layout::assetKey(std::string_view key) {
    if (key.ends_with(kExtension)) return std::string(key);
    return std::string(key) + std::string(kExtension);
}

// name_ is made from key_, as the parameter has been moved from by then. Members are initialised
// in the order of their declaration, so key_ must be declared before name_.
Layout::Layout(std::string key, std::shared_ptr<const LayoutNode> root)
    : key_(std::move(key)), name_(nameOfKey(key_)), root_(std::move(root)) {}

std::shared_ptr<const Layout> Layout::fromValue(json::Value doc, std::string key) {
    Errors errors;
    // Starts with the layout's own key, so a template that names this layout is found to be a
    // cycle.
    std::vector<std::string> stack{key};
    LayoutReader reader(stack, errors);
    auto root = reader.node(doc, nameOfKey(key), 0, key);
    if (!root) {
        // A null root comes with a recorded error, which is logged here with the key in front.
        logError(key, errors.first);
        return nullptr;
    }
    std::shared_ptr<const Layout> layout(new Layout(std::move(key), std::move(root)));
    // A layout is checked by building it once (its references); later builds of the same description
    // succeed. That tree is the first one handed out.
    auto checked = layout->instantiate();
    // instantiate has logged the broken reference already, and a layout that failed its check is
    // not handed out.
    if (!checked) return nullptr;
    layout->checked_ = std::move(checked);
    return layout;
}

std::shared_ptr<const Layout> Layout::fromJson(std::string_view text, std::string key) {
    json::Document doc(text);
    if (!doc.ok()) {
        logError(key, "not JSON");
        return nullptr;
    }
    // The document must stay alive until fromValue returns, because the Value refers to its root;
    // the description built from it keeps copies.
    return fromValue(doc.root(), std::move(key));
}

// Reads, parses and checks the file on each call, as only templates are cached here. A caller that
// builds many trees should keep the Layout and call instantiate on it.
std::shared_ptr<const Layout> Layout::load(const std::string& key) {
    Errors errors;
    const AssetPtr asset = readLayoutAsset(key, errors);
    if (!asset) {
        logError(key, errors.first);
        return nullptr;
    }
    json::Document doc(asset->data);
    if (!doc.ok()) {
        logError(key, assetKey(key) + " is not JSON");
        return nullptr;
    }
    return fromValue(doc.root(), key);
}

std::shared_ptr<GameObject> Layout::instantiate(const std::string& key, GameObject* parent) {
    auto layout = load(key);
    // load leaves its checked tree in the layout, and instantiate hands over that same tree, so
    // this path builds the nodes once.
    return layout ? layout->instantiate(parent) : nullptr;
}

std::shared_ptr<GameObject> Layout::instantiate(GameObject* parent) const {
    // Empty while fromValue checks the layout, so that call goes on to the real build. The first
    // caller afterwards gets the checked tree, and later ones a new tree each.
    if (checked_) {
        auto root = std::move(checked_);
        checked_.reset();
        if (parent) parent->attach(root);
        return root;
    }
    LayoutBuild b;
    auto root = buildNode(*root_, b);
    // Runs before the tree is attached to parent, so ".." ends at the layout's root and a
    // reference cannot depend on where the tree is placed.
    for (const auto& l : b.links) {
        GameObject* target = resolve(l.from, *l.path);
        std::string error;
        if (!target)
            error = *l.where + ": no node at \"" + *l.path + "\"";
        else if (!l.bind(*target))
            error = *l.where + ": the node at \"" + *l.path + "\" lacks the component referred to";
        if (!error.empty()) {
            logError(key_, error);
            // A tree with an unbound reference is given up as a whole, so callers get either a
            // fully linked tree or null.
            root->destroy();
            return nullptr;
        }
    }
    // buildNode records an outer grid before those nested in its children, so the outer one has
    // sized its cells when a nested Flexible grid reads its width.
    for (auto* g : b.grids) g->setLayout();
    if (parent) parent->attach(root);
    return root;
}

}  // namespace platform::ui
