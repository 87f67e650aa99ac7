// The layout loader: the screen layouts of the title and of the first load (counted for the title's
// gauge) into the screen manager's layout dictionary, the reusable slot templates by short name, and the
// UI sprites and grayscale material that the UI scene hands over.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"

namespace game {

// Main thread only.
class PrefabManager {
  public:
    using LayoutPtr = std::shared_ptr<const platform::ui::Layout>;
    using SpritePtr = std::shared_ptr<platform::Sprite>;

    // Rows of the screen table and rows walked so far by the first-load pass; 0 before it starts.
    static inline int totalCount = 0;
    static inline int curCount = 0;
    // Short name to layout key ("ui/" + area folder + "/" + layout name) of the 70 slot templates.
    static const std::map<std::string, std::string> _prefab_data;
    // Short name to loaded template (null when its layout could not load); filled on first use.
    static inline std::map<std::string, LayoutPtr> _prefab_obj;
    // The material name that greys out an image; empty until the UI scene sets it.
    static inline std::string grayscaleMatetial;
    // UI sprite name to sprite; absent until initAtlas.
    static inline std::optional<std::map<std::string, SpritePtr>> spriteDict;

    // The title-use pass: loads the title-use rows' layouts at once into UIManager::prefab_dict (made
    // anew), waits for them all, then lowers "title_prefab". mb is not used.
    static platform::Routine loadTitleUI(platform::RoutineHost* mb);
    // Zeroes the counts and starts the first-load pass on mb: every row counted, each first-load row not
    // loaded yet loaded one after the other; then lowers "title".
    static void load(platform::RoutineHost* mb);
    // The slot template of a short name, loaded on first use (blocking) and kept, also when missing; null
    // when its layout is missing or the name is not one of the 70.
    static LayoutPtr getInstancePrefab(const std::string& name);
    // A new object of the slot template under parent; null without either (a missing template is
    // logged under tag).
    static std::shared_ptr<platform::GameObject> newRowObject(const std::string& name, platform::GameObject* parent,
                                                              const char* tag);
    // The same with the row component Row added and its initUI run.
    template <class Row>
    static Row* newRow(const std::string& name, platform::GameObject* parent, const char* tag) {
        auto obj = newRowObject(name, parent, tag);
        if (!obj) return nullptr;
        auto* row = obj->template addComponent<Row>();
        row->initUI();
        return row;
    }

    // Makes spriteDict anew, empty.
    static void initAtlas();
    // Null before initAtlas or for a name spriteDict lacks.
    static SpritePtr getSprite(const std::string& imgName);

    static void reset();

  private:
    static platform::Routine loadFirstUI();
};

}  // namespace game
