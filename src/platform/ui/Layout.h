// Layouts: node trees described in JSON files under assets/ui/, instantiated into scene objects with UI
// components. The format is described in assets/ui/README.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Json.h"

namespace platform::ui {

// A node of a layout as read and checked once, templates merged in (Layout.cpp).
struct LayoutNode;

class Layout {
public:
    // A layout key is "ui/" and the layout's path ("ui/Common/UI-Popup-YesNo"); its file in the asset
    // catalog is the key with the layout-file extension ("ui/Common/UI-Popup-YesNo.json").
    static constexpr std::string_view kFolder = "ui/";
    static constexpr std::string_view kExtension = ".json";
    // "ui/" + path.
    static std::string keyOf(std::string_view path);
    // The catalog key of a layout key: the key with the extension added (a key that has it stays).
    static std::string assetKey(std::string_view key);

    // Reads a layout and the templates it names through the asset catalog, at once. Null, with an error
    // in the log, when a file is missing or not a valid layout.
    static std::shared_ptr<const Layout> load(const std::string& key);
    // A layout from JSON text (templates it names are read from the catalog); key names it in the log.
    static std::shared_ptr<const Layout> fromJson(std::string_view text, std::string key = "inline");
    // load(key) and then instantiate(parent); null when the layout cannot be loaded.
    static std::shared_ptr<GameObject> instantiate(const std::string& key, GameObject* parent = nullptr);

    // A new tree of the layout, attached as the last child of parent when given.
    std::shared_ptr<GameObject> instantiate(GameObject* parent = nullptr) const;

    const std::string& key() const { return key_; }
    // The last part of the key without extension; the default name of the root node.
    const std::string& name() const { return name_; }

private:
    Layout(std::string key, std::shared_ptr<const LayoutNode> root);
    static std::shared_ptr<const Layout> fromValue(json::Value doc, std::string key);
    std::string key_;
    std::string name_;
    std::shared_ptr<const LayoutNode> root_;
    // The tree built to check the layout, handed out by the first instantiate (main thread only).
    mutable std::shared_ptr<GameObject> checked_;
};

}  // namespace platform::ui
