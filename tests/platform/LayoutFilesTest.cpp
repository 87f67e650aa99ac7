// Every layout file of the asset catalog and of the test fixtures builds the tree the reference reader builds:
// the same names, flags, rectangles, components and their values.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/Effects.h"
#include "platform/LayoutReference.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "platform/SpriteRenderer.h"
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
#include "GamePaths.h"

namespace {

using namespace platform;
using namespace platform::ui;

// One line per node and per component, with every value a layout sets, in tree order.
class TreeText {
public:
    // The whole walk runs in the constructor body, so the text is complete once the object exists.
    // By then root_ is bound and out_ is an empty string, both of which node and pathOf rely on.
    explicit TreeText(const GameObject& root) : root_(root) { node(root, 0); }
    // The reference points into this object. A caller that makes a temporary TreeText must copy
    // the text or finish with it in the same expression.
    const std::string& text() const { return out_; }

private:
    // Writes the object's own line, then its components, then its children, so a parent stands
    // above what it holds. Components come out in the fixed order of the checks below, not in the
    // order they were attached, and each type is asked for once per object. A component type
    // without a check here leaves no trace in the text, so a new one needs its own line to be
    // compared.
    void node(const GameObject& go, int depth) {
        // The indent carries the nesting: the same names hung under a different parent give a
        // different text.
        out_.append(static_cast<size_t>(depth) * 2, ' ');
        out_ += go.name() + (go.activeSelf() ? "" : " (inactive)");
        // An object without a RectTransform gets no rect part, so having one or not is compared as
        // well as its ten numbers.
        if (auto* r = go.getComponent<RectTransform>())
            out_ += " rect " + pair(r->anchorMin) + pair(r->anchorMax) + pair(r->pivot) + pair(r->anchoredPosition) +
                    pair(r->sizeDelta);
        out_ += "\n";
        // Parentheses matter here: this is the count-and-character constructor, giving 2 dashes at
        // depth 0 and 4 at depth 1.
        const std::string pad(static_cast<size_t>(depth) * 2 + 2, '-');
        // Takes the base Component pointer so that the enabled state is written in one place for
        // all types. A disabled component still gets its line, marked as such.
        auto line = [&](const char* type, const Component* c, const std::string& values) {
            if (c) out_ += pad + type + (c->enabled ? "" : " (disabled)") + values + "\n";
        };
        // The quotes make an empty text and leading or trailing spaces visible in a failed
        // comparison.
        if (auto* c = go.getComponent<Text>())
            line("Text", c, " \"" + c->text + "\" " + c->font.name + num(c->fontSize) + color(c->color) + flag(c->richText));
        // The sprite is written by name because the two trees are built separately and an address
        // would say nothing about equality. A missing sprite has its own wording, so it can't pass
        // for a sprite with an odd name.
        if (auto* c = go.getComponent<Image>())
            line("Image", c, (c->sprite ? " sprite " + c->sprite->name : " no sprite") + color(c->color) + num(c->fillAmount()));
        if (auto* c = go.getComponent<Button>()) line("Button", c, flag(c->interactable));
        if (auto* c = go.getComponent<Toggle>())
            line("Toggle", c, flag(c->interactable) + flag(c->isOn()) + " group " + pathOf(c->group()));
        // The count shows whether the toggles reached the group, which the path written on each
        // Toggle line can't tell from the group's side.
        if (auto* c = go.getComponent<ToggleGroup>())
            line("ToggleGroup", c, flag(c->allowSwitchOff) + " " + std::to_string(c->toggles().size()));
        if (auto* c = go.getComponent<Slider>())
            line("Slider", c,
                 flag(c->interactable) + num(c->minValue()) + num(c->maxValue()) + flag(c->wholeNumbers()) + num(c->value()));
        if (auto* c = go.getComponent<InputField>())
            line("InputField", c,
                 flag(c->interactable) + " " + std::to_string(c->characterLimit()) + " \"" + c->text() + "\" text " +
                     pathOf(c->textComponent.get()));
        // The constraint goes through int because std::to_string takes numbers, not scoped enums.
        // A failed comparison therefore shows the enumerator's number.
        if (auto* c = go.getComponent<GridLayoutGroup>())
            line("GridLayoutGroup", c,
                 pair(c->cellSize) + pair(c->spacing) + " " + std::to_string(static_cast<int>(c->constraint)) + " " +
                     std::to_string(c->constraintCount));
        if (auto* c = go.getComponent<ScrollRect>())
            line("ScrollRect", c,
                 " content " + pathOf(c->content.get()) + " viewport " + pathOf(c->viewport.get()) + flag(c->horizontal) +
                     flag(c->vertical) + " " + std::to_string(static_cast<int>(c->movementType)) + flag(c->inertia) +
                     num(c->decelerationRate));
        if (auto* c = go.getComponent<CanvasGroup>())
            line("CanvasGroup", c, num(c->alpha) + flag(c->interactable) + flag(c->blocksRaycasts));
        if (auto* c = go.getComponent<ParticleSystem>())
            line("ParticleSystem", c, num(c->duration) + num(c->startLifetimeMax) + num(c->simulationSpeed));
        if (auto* c = go.getComponent<Animator>()) {
            // Clips are joined in stored order, so two trees with the same clips in a different
            // order don't match.
            std::string clips;
            for (const auto& clip : c->clips) clips += " " + clip.name + num(clip.length) + " " + clip.trigger;
            line("Animator", c, num(c->speed) + clips);
        }
        if (auto* c = go.getComponent<SpriteRenderer>())
            line("SpriteRenderer", c,
                 (c->sprite ? " sprite " + c->sprite->name : " no sprite") + color(c->color) + " " +
                     std::to_string(static_cast<int>(c->drawMode)) + pair(c->size) + " " + std::to_string(c->sortingOrder));
        if (auto* c = go.getComponent<TextMesh>())
            line("TextMesh", c,
                 " \"" + c->text + "\" " + c->font.name + num(c->fontSize) + color(c->color) + " " +
                     std::to_string(c->sortingOrder));
        // No values are written for a Canvas; the line records that it is there and whether it is
        // enabled.
        if (auto* c = go.getComponent<Canvas>()) line("Canvas", c, "");
        if (auto* c = go.getComponent<CanvasScaler>())
            line("CanvasScaler", c, pair(c->referenceResolution) + num(c->matchWidthOrHeight));
        for (const auto& child : go.children()) node(*child, depth + 1);
    }
    static std::string num(float v) {
        char buf[32];
        // Nine significant digits are enough to tell any two different floats apart, so a
        // difference in the last bit still shows: 0.1f is written as 0.100000001. The leading
        // space keeps neighbours separate, as 1 and 23 would otherwise read like 12 and 3.
        std::snprintf(buf, sizeof buf, " %.9g", static_cast<double>(v));
        return buf;
    }
    static std::string pair(Vec2 v) { return num(v.x) + num(v.y); }
    static std::string color(const Color& c) { return num(c.r) + num(c.g) + num(c.b) + num(c.a); }
    static std::string flag(bool on) { return on ? " yes" : " no"; }
    // The names from the root down to the object holding c; "none" without one.
    std::string pathOf(const Component* c) const {
        if (!c) return "none";
        std::string path;
        // Climbs from the holder and puts each name in front, stopping before the root, whose own
        // name is left out. In the values layout below, the ScrollRect's content gives
        // "/scroll/Viewport/Content". A component on the root itself leaves the path empty and is
        // written as ".". An object outside the tree is followed up to its topmost parent.
        for (const GameObject* go = c->gameObject(); go && go != &root_; go = go->parent())
            path = "/" + go->name() + path;
        return path.empty() ? "." : path;
    }
    const GameObject& root_;
    std::string out_;
};

// The layout keys of the files under root/folder ("ui/Common/X" for root/ui/Common/X.json), in path order.
std::vector<std::string> layoutKeys(const std::filesystem::path& root, const char* folder) {
    std::vector<std::string> keys;
    // A folder that doesn't exist makes the iterator throw, which fails the test instead of giving
    // an empty list.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // The path is taken relative to root, not to folder, so the key keeps the folder's name in
        // front. generic_string gives forward slashes on every platform.
        std::string key = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
        keys.push_back(std::move(key));
    }
    // Directory iteration has no specified order; sorting makes each run go through the keys
    // alike.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Builds every key both ways, a fresh catalog state for each, and compares the trees; a key either way refuses
// is refused the other way too.
void expectSameTrees(const std::filesystem::path& root, const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        LogCapture log;  // the refusals' lines
        // Clears what the previous key left behind. The root is set again after each reset, so
        // neither build depends on a reset keeping it.
        platform::resetAll();
        AssetCatalog::setRoot(root.string());
        std::string error;
        // This tree is held across the second reset and turned into text after it, so it must stay
        // readable once resetAll has run.
        auto expected = layout_reference::build(key, &error);
        platform::resetAll();
        AssetCatalog::setRoot(root.string());
        auto layout = Layout::load(key);
        // When the reference refuses a key there is no tree to compare, and a null layout is the
        // expected result. EXPECT and continue let the remaining keys run.
        if (!expected) {
            EXPECT_EQ(layout, nullptr) << "the reference refused it: " << error;
            continue;
        }
        // The layout is dereferenced next, so a null one has to stop here. ASSERT returns from
        // this function: later keys are not compared, but the calling test carries on to its
        // clean-up.
        ASSERT_NE(layout, nullptr);
        // The first build (the checking one) and a later one.
        auto first = layout->instantiate();
        auto later = layout->instantiate();
        // Copied into a string of its own, since the temporary TreeText is gone at the end of this
        // line.
        const std::string want = TreeText(*expected).text();
        EXPECT_EQ(TreeText(*first).text(), want);
        EXPECT_EQ(TreeText(*later).text(), want);
    }
}

TEST(LayoutFilesTest, EveryCatalogLayoutBuildsTheReferenceTree) {
    const std::filesystem::path root = GAME_ASSETS_DIR;
    std::vector<std::string> keys;
    for (const char* folder : {"ui", "stage", "fx_skill/fx_prefab"}) {
        auto more = layoutKeys(root, folder);
        keys.insert(keys.end(), more.begin(), more.end());
    }
    // With an empty or nearly empty list the comparison would pass without checking much, so a
    // wrong assets directory is caught here.
    ASSERT_GT(keys.size(), 200u);
    expectSameTrees(root, keys);
    platform::resetAll();
}

TEST(LayoutFilesTest, EveryFixtureLayoutBuildsTheReferenceTree) {
    const std::filesystem::path root = std::string(GAME_TEST_DATA_DIR) + "/fixtures";
    // The root is the fixtures directory and not its ui folder, so the keys begin with "ui/" as
    // the catalog's do.
    expectSameTrees(root, layoutKeys(root, "ui"));
    platform::resetAll();
}

// Layouts that use what the catalog's files use little: template uses with every override, templates in
// templates, references into and out of templates, repeated keys, number forms, defaults, and refusals.
TEST(LayoutFilesTest, TemplateUsesAndValueFormsBuildTheReferenceTree) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path root = fs::temp_directory_path() / ("layout-files-" + std::to_string(getpid()));
    fs::create_directories(root / "ui" / "t");
    struct File {
        const char* name;
        const char* text;
    };
    // The entries lean on one another: uses takes row, named_row and toggle_row, and named_row
    // itself takes row. The ".." in toggle_row leads out of the template to whatever parent uses
    // it. Under "group" in uses it meets a ToggleGroup, while in bad_reference the parent has none
    // and the load must fail. An unknown key is ignored on a template use ("colour"), whereas
    // "size" on the Text in bad_template makes uses_bad a refusal.
    const File files[] = {
        {"row", R"({"rect": {"size": [300, 40], "pivot": [0, 1]}, "components": [{"type": "Image", "sprite": "bar"}],
                    "children": [{"name": "label", "components": [{"type": "Text", "text": "row", "fontSize": 20}]}]})"},
        {"named_row", R"({"name": "own", "active": false, "children": [{"prefab": "ui/t/row", "name": "inner"}]})"},
        {"toggle_row", R"({"name": "opt", "components": [{"type": "Toggle", "group": ".."}]})"},
        {"uses", R"({"children": [
            {"prefab": "ui/t/row"},
            {"prefab": "ui/t/row", "name": "second", "active": false, "rect": {"position": [5, -6]},
             "components": [{"type": "Button", "interactable": false}],
             "children": [{"name": "extra", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}}],
             "colour": "ignored on a template use"},
            {"prefab": "ui/t/named_row"},
            {"prefab": "ui/t/named_row", "name": "renamed", "active": true},
            {"name": "group", "components": [{"type": "ToggleGroup", "allowSwitchOff": true}],
             "children": [{"prefab": "ui/t/toggle_row"}, {"prefab": "ui/t/toggle_row", "name": "opt2",
                           "components": [{"type": "CanvasGroup", "alpha": 0.5, "enabled": false}]},
                          {"name": "opt3", "components": [{"type": "Toggle", "group": "..", "isOn": true,
                                                           "interactable": false}]}]}]})"},
        {"values", R"({"name": "v", "name": "values", "components": [
            {"type": "Text", "text": "a", "text": "b", "fontSize": 12, "color": [1, 0, 0], "richText": false,
             "font": "Bold"},
            {"type": "Image", "color": "#10203040", "fillAmount": 0.25},
            {"type": "Slider", "value": 0.75},
            {"type": "CanvasScaler", "referenceResolution": [1080, 1920.5], "matchWidthOrHeight": 1},
            {"type": "Canvas", "enabled": false}],
          "children": [
            {"name": "s2", "components": [{"type": "Slider", "minValue": 2, "maxValue": 10, "wholeNumbers": true,
                                           "value": 4.6, "interactable": false}]},
            {"name": "field", "components": [{"type": "InputField", "characterLimit": 4, "text": "abcdef",
                                              "textComponent": "Text"}],
             "children": [{"name": "Text", "components": [{"type": "Text", "text": "placeholder"}]}]},
            {"name": "scroll", "components": [{"type": "ScrollRect", "content": "Viewport/Content",
                                               "viewport": "Viewport", "horizontal": false,
                                               "movementType": "Clamped", "inertia": false,
                                               "decelerationRate": 0.5}],
             "children": [{"name": "Viewport", "children": [{"name": "Content", "rect": {"size": [330, 0]},
               "components": [{"type": "GridLayoutGroup", "cellSize": [100, 50], "spacing": [10, 5],
                               "constraint": "FixedColumnCount", "constraintCount": 3}],
               "children": [{"name": "c1"}, {"name": "c2", "active": false}, {"name": "c3"}, {"name": "c4"}]}]}]},
            {"name": "fx", "components": [
              {"type": "ParticleSystem", "duration": 1, "startLifetime": [0.5, 2], "simulationSpeed": 1.5},
              {"type": "Animator", "speed": 2, "clips": [{"name": "Show", "length": 1.5, "trigger": "go"},
                                                         {"name": "Hide", "length": 0}]},
              {"type": "SpriteRenderer", "sprite": "tile", "drawMode": "Tiled", "size": [3, 4],
               "sortingOrder": -2, "color": "#FFFFFF"},
              {"type": "TextMesh", "text": "7", "fontSize": 0, "sortingOrder": 5, "color": [0, 0, 1, 0.5]}]}]})"},
        {"bad_template", R"({"children": [{"name": "x", "components": [{"type": "Text", "size": 3}]}]})"},
        {"uses_bad", R"({"children": [{"prefab": "ui/t/bad_template"}]})"},
        {"prefab_number", R"({"children": [{"prefab": 3}]})"},
        {"use_bad_rect", R"({"children": [{"prefab": "ui/t/row", "rect": [1, 2]}]})"},
        {"use_nameless", R"({"children": [{"prefab": "ui/t/row", "name": ""}]})"},
        {"bad_reference", R"({"children": [{"prefab": "ui/t/toggle_row"}]})"},
    };
    std::vector<std::string> keys;
    for (const auto& f : files) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything loads it. All files are written before the first comparison because a layout
        // may name any other as its template.
        std::ofstream(root / "ui" / "t" / (std::string(f.name) + ".json")) << f.text;
        keys.push_back(std::string("ui/t/") + f.name);
    }
    expectSameTrees(root, keys);
    platform::resetAll();
    AssetCatalog::setRoot(root.string());
    LogCapture log;
    // The refusals are refusals, not two empty trees alike.
    for (const char* key : {"ui/t/uses_bad", "ui/t/prefab_number", "ui/t/use_bad_rect", "ui/t/use_nameless",
                            "ui/t/bad_reference"})
        EXPECT_EQ(Layout::load(key), nullptr) << key;
    // If both readers refused these two, expectSameTrees would accept that and compare no trees;
    // here they have to load.
    EXPECT_NE(Layout::load("ui/t/uses"), nullptr);
    EXPECT_NE(Layout::load("ui/t/values"), nullptr);
    platform::resetAll();
    // Reached even when a comparison above fails, because the ASSERT inside expectSameTrees leaves
    // that helper and not this test.
    fs::remove_all(root);
}

}  // namespace
