// The resource store: what the title preloads from the asset catalog by label (backgrounds, atlases, unit
// and effect skeletons, stage objects, sounds), served by name for the rest of the process, plus the
// skill-effect layouts and single images loaded on first use and the icon sprites of rewards and grades.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/foundation/RewardType.h"
#include "platform/Audio.h"
#include "platform/Routine.h"
#include "platform/Skeleton.h"
#include "platform/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"

namespace platform::ui {
class Slider;
class Text;
}  // namespace platform::ui

namespace game {

// Name to value, remembering the order in which names were first added.
template <class T>
class NamedDict {
  public:
    // Adds the value under the name, or replaces the value of a present name (which keeps its place).
    void put(const std::string& name, T value) {
        auto [it, added] = values_.insert_or_assign(name, std::move(value));
        if (added) order_.push_back(name);
    }
    // The value of a name; null when absent.
    const T* find(const std::string& name) const {
        auto it = values_.find(name);
        return it == values_.end() ? nullptr : &it->second;
    }
    bool contains(const std::string& name) const { return values_.count(name) > 0; }
    // Names in the order first added.
    const std::vector<std::string>& names() const { return order_; }
    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }

  private:
    std::unordered_map<std::string, T> values_;
    std::vector<std::string> order_;
};

// Main thread only.
class ResourceManager {
  public:
    using LayoutPtr = std::shared_ptr<const platform::ui::Layout>;
    using SpritePtr = std::shared_ptr<platform::Sprite>;

    static inline const std::string FX_SKILL_PREFAB_PATH = "fx_skill/fx_prefab/";
    // The gauge share of one preload step.
    static constexpr float STEP_RATIO = 0.167f;

    // Label dictionaries, keyed by the asset's own name; each preload makes them anew.
    static inline NamedDict<platform::TexturePtr> loadedBg;              // "bg"
    static inline NamedDict<platform::SpriteAtlasPtr> loadedAtlas;       // "atlas" (+ "atlas_cn")
    static inline NamedDict<platform::SkeletonDataPtr> loadedUnitSpine;  // "sd" (+ "sd_cn")
    static inline NamedDict<LayoutPtr> loadedStagePrefab;                // "stage_prefab"
    static inline NamedDict<platform::SkeletonDataPtr> loadedFxSpine;    // "fx_spine"
    static inline NamedDict<platform::AudioClipPtr> loadedSound;         // "sound" + title sounds
    // Skill-effect layouts by effect key, loaded on demand; the preload drops them.
    static inline std::map<std::string, LayoutPtr> loadedInstantFx;
    // Sprites taken from atlases: atlas name to (sprite name to sprite). Kept across preloads.
    static inline std::map<std::string, std::map<std::string, SpritePtr>> spriteDict;

    // The title's preload, label by label, driving the gauge slider and text (either may be null).
    // The title runs it and waits for its end.
    static platform::Routine preload(platform::ui::Slider* gaugeSlider, platform::ui::Text* gaugeText);
    // The gauge value while step k (0 to 5) is fractionComplete (0 to 1) loaded.
    static float gaugeValue(float fractionComplete, int step);

    // Adds a built-in clip of the title under its name unless the name is present.
    static void addTitleSound(const std::string& value, platform::AudioClipPtr clipOne);
    // Null for an empty or unknown name, without a log.
    static platform::AudioClipPtr getSound(const std::string& key);
    // A new sprite over the whole background texture, pivot at the centre; null when not loaded.
    static SpritePtr getBgSprite(const std::string& key);
    // The unit skeleton data of a name; an unknown name gets the first loaded one, with an error line
    // (null when none is loaded).
    static platform::SkeletonDataPtr getUnitSpine(const std::string& key);
    static bool checkValidSpine(const std::string& key);
    // The same rule on the effect skeletons.
    static platform::SkeletonDataPtr getFxSpine(const std::string& key);
    // Null, with an error line, for an unknown name.
    static LayoutPtr getStagePrefab(const std::string& key);
    // The skill-effect layout of a key, loaded from FX_SKILL_PREFAB_PATH + key on first use (blocking);
    // null, with an error line, when the catalog has none (asked again next time).
    static LayoutPtr getEffPrefab(const std::string& key);
    // A sprite of a preloaded atlas, the same object on every call; null, with an error line, when the
    // atlas or the sprite is missing.
    static SpritePtr getSpriteFromAtlas(const std::string& atlasKey, const std::string& resKey);
    // The single image key + ".png" (blocking, not cached); null, with an error line, when missing.
    static SpritePtr getSingleSpriteFromLoad(const std::string& key);
    // Every sprite of an atlas, new objects; empty, with an error line, when the atlas is missing.
    static std::vector<SpritePtr> getAllSpriteFromAtlas(const std::string& atlasKey);

    // Icons from the UI sprite set (PrefabManager::getSprite).
    // The icon of a currency reward type; null for other types.
    static SpritePtr getResourceSprite(RewardType type);
    static SpritePtr getGradeBGSprite(int grade);
    static SpritePtr getGradeFrameSprite(int grade);
    static SpritePtr getGradeStarSprite(int grade);
    static SpritePtr getGradeStarBigSprite(int grade);
    // group: a faction name ("Patch", "Publi", "Cheat"), read in lower case.
    static SpritePtr getGroupIconSprite(const std::string& group);
    static SpritePtr getTransforceIconSprite(int transforce);
    // Icons from the atlases "invention_icon_atlas" and "creed_atlas".
    static SpritePtr getInventionSprite(int inventionId);
    static SpritePtr getInventionTypeSprite(const std::string& type);
    static SpritePtr getPirateRelicSprite(int relicId);

    static void reset();
};

}  // namespace game
