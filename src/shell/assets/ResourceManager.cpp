// The resource store's preload, look-ups, first-use loads and icon names.
#include "shell/assets/ResourceManager.h"

#include <algorithm>
#include <cctype>

#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "core/foundation/StopWatchUtil.h"
#include "platform/AssetCatalog.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::Asset;
using platform::AssetKind;
using platform::ui::Layout;

// Keeps the game's loaded assets in dictionaries by name and answers look-ups from them. preload
// runs the rows of a step table in order: each row empties its dictionary, loads one catalog label
// while the gauge is redrawn every frame, and files the results through its add function. The
// China rows then run over the filled dictionaries. Look-ups differ on a miss: skeletons fall back
// to the first one loaded, while the others give null, some with an error line. Skill-effect
// layouts and atlas sprites are fetched on first use and kept, and icon getters build a sprite
// name and ask PrefabManager or an atlas for it.
const bool kResourceManagerReset = platform::onReset([] { ResourceManager::reset(); });

// Each key is paired with the default text passed to Locale::getDefault. The first pair serves
// steps 0 and 1, the second steps 2 and 3 and the China rows, the third steps 4 and 5.
const char* const kLoading1 = "TITLE_STAGE_PREFAB_LOADING_1";
const char* const kLoading1Text = "용사님 오실 길 닦는 중...";
const char* const kLoading2 = "TITLE_STAGE_PREFAB_LOADING_2";
const char* const kLoading2Text = "수호대 복장 점검 중...";
const char* const kLoading3 = "TITLE_STAGE_PREFAB_LOADING_3";
const char* const kLoading3Text = "특수 효과 장치 안전 점검 중...";

// The gauge while a label loads.
struct Gauge {
    // Either pointer may be null; that part of the gauge is then left out.
    platform::ui::Slider* slider = nullptr;
    platform::ui::Text* text = nullptr;

    void show(int step, float fraction, const std::string& key, const std::string& defaultText) const {
        // The bar and the text share this value, and the percentage is cut, not rounded: at step 0
        // a fraction of 0.5 gives 0.083, shown as 8%.
        float v = ResourceManager::gaugeValue(fraction, step);
        if (slider) slider->setValue(v);
        if (text)
            text->text = Locale::getDefault(key, defaultText) + " (" +
                         std::to_string(static_cast<int>(v * 100)) + "%)";
    }
    void showText(const std::string& key, const std::string& defaultText) const {
        if (text) text->text = Locale::getDefault(key, defaultText);
    }
};

// One label load of the preload. step is the gauge step (0 to 5), or -1 for a step that shows only its
// text. clear (when set) makes the step's dictionary anew before the load; add takes each asset of a
// succeeded load, in result order.
struct LabelStep {
    int step;
    AssetKind kind;
    const char* label;
    const char* key;
    const char* defaultText;
    const char* watchKey;  // check point on the stopwatch "load"; null for none
    // Null in the China rows, which add to dictionaries the main steps have filled; preload does
    // not call it for them.
    void (*clear)();
    void (*add)(const Asset&);
};

// The development stopwatch "load", when one is registered.
StopWatchUtil* loadWatch() {
    // Uses find, because the index operator would add an empty entry to the dictionary.
    auto it = StopWatchUtil::watchDict.find("load");
    return it == StopWatchUtil::watchDict.end() ? nullptr : it->second.get();
}

// Both arguments are taken by value, so the coroutine has its own copies while it is suspended
// between frames.
platform::Routine runLabelStep(Gauge gauge, LabelStep s) {
    if (auto* watch = loadWatch(); watch && s.watchKey) watch->checkStart(s.watchKey);
    auto handle = platform::AssetCatalog::loadAssets(s.kind, s.label);
    // Polled once a frame to keep the gauge moving. A load that is already done skips the loop and
    // draws nothing.
    while (!handle->isDone()) {
        if (s.step >= 0)
            gauge.show(s.step, handle->percentComplete(), s.key, s.defaultText);
        else
            gauge.showText(s.key, s.defaultText);
        co_await platform::nextFrame();
    }
    // A failed load adds nothing and does not stop the preload: the step's dictionary stays as
    // clear left it, and the next step runs.
    if (handle->status() == platform::LoadStatus::Succeeded)
        for (auto& asset : handle->result())
            if (asset) s.add(*asset);
    // Looked up again instead of reusing the first pointer, since frames have passed and the
    // stopwatch may no longer be registered.
    if (auto* watch = loadWatch(); watch && s.watchKey) watch->checkEnd(s.watchKey);
}

// Puts skeleton data under its own name; an invalid descriptor is logged by the reader and left out.
void addSkeleton(NamedDict<platform::SkeletonDataPtr>& dict, const Asset& asset) {
    if (auto data = platform::SkeletonData::fromAsset(asset)) dict.put(data->name, data);
}

// The layout key of an asset: its catalog key without the layout-file extension.
std::string layoutKey(const Asset& asset) {
    std::string key = asset.key;
    // Only a trailing extension is cut; a key that ends in anything else is kept whole.
    if (key.ends_with(Layout::kExtension)) key.resize(key.size() - Layout::kExtension.size());
    return key;
}

// The fallback of a skeleton dictionary: the first loaded entry, with an error line.
platform::SkeletonDataPtr firstSpine(const NamedDict<platform::SkeletonDataPtr>& dict,
                                     const std::string& key) {
    // An exact match returns before any logging. Otherwise, with "a" and "b" loaded in that order,
    // asking for "c" gives the data of "a", so a non-null result does not prove that the name
    // exists; checkValidSpine answers that.
    if (auto* found = dict.find(key)) return *found;
    if (dict.empty()) {
        Log::e(key + " is NOT EXIST. No skeleton data is loaded");
        return nullptr;
    }
    const std::string& first = dict.names().front();
    Log::e(key + " is NOT EXIST. Replaced with " + first);
    return *dict.find(first);
}

// The name with "{0}" replaced by the value.
std::string withValue(std::string name, const std::string& value) {
    auto pos = name.find("{0}");
    // Replaces the three characters of the first "{0}" only: "ui_icon_grade_{0}_big" with 4
    // becomes "ui_icon_grade_4_big". A name without the mark comes back unchanged.
    if (pos != std::string::npos) name.replace(pos, 3, value);
    return name;
}

std::string lower(std::string text) {
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF, which bytes above 127 can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

using RM = ResourceManager;

void addTexture(const Asset& a) {
    auto texture = platform::Texture::fromAsset(a);
    RM::loadedBg.put(texture->name, texture);
}

void addAtlas(const Asset& a) {
    // An atlas that cannot be read is skipped, so a later look-up of its name reports it as
    // missing.
    if (auto atlas = platform::SpriteAtlas::fromAsset(a)) RM::loadedAtlas.put(atlas->name, atlas);
}

void addStagePrefab(const Asset& a) {
    // Filed under the layout's own name, which is the key getStagePrefab has to be given.
    if (auto layout = Layout::fromJson(a.data, layoutKey(a)))
        RM::loadedStagePrefab.put(layout->name(), layout);
}

void addSound(const Asset& a) {
    if (auto clip = platform::AudioClip::fromAsset(a)) RM::loadedSound.put(clip->name, clip);
}

// China edition: replaces unit skeletons of names already loaded; others are ignored.
void replaceUnitSpine(const Asset& a) {
    auto data = platform::SkeletonData::fromAsset(a);
    // The check reads what the "sd" step loaded, so this row must run after that step.
    if (data && RM::loadedUnitSpine.contains(data->name)) RM::loadedUnitSpine.put(data->name, data);
}

// The step numbers rise with the row order, which keeps the gauge moving forward. A row added here
// also needs the division by six in gaugeValue changed.
const LabelStep kSteps[] = {
    {0, AssetKind::Texture, "bg", kLoading1, kLoading1Text, "load_bg", [] { RM::loadedBg = {}; }, addTexture},
    {1, AssetKind::SpriteAtlas, "atlas", kLoading1, kLoading1Text, "load_atlas", [] { RM::loadedAtlas = {}; },
     addAtlas},
    {2, AssetKind::SkeletonData, "sd", kLoading2, kLoading2Text, "load_unit_spine",
     [] { RM::loadedUnitSpine = {}; }, [](const Asset& a) { addSkeleton(RM::loadedUnitSpine, a); }},
    {3, AssetKind::Layout, "stage_prefab", kLoading2, kLoading2Text, "load_stage_prefab",
     [] { RM::loadedStagePrefab = {}; }, addStagePrefab},
    {4, AssetKind::SkeletonData, "fx_spine", kLoading3, kLoading3Text, "load_fx_spine",
     [] { RM::loadedFxSpine = {}; }, [](const Asset& a) { addSkeleton(RM::loadedFxSpine, a); }},
    // The skill-effect layouts loaded on demand are dropped before the sound step.
    {5, AssetKind::AudioClip, "sound", kLoading3, kLoading3Text, "load_sound",
     [] {
         RM::loadedInstantFx.clear();
         RM::loadedSound = {};
     },
     addSound},
};

// These rows use step -1, so the bar keeps its last position and only the text changes.
const LabelStep kChinaSteps[] = {
    {-1, AssetKind::SkeletonData, "sd_cn", kLoading2, kLoading2Text, nullptr, nullptr, replaceUnitSpine},
    {-1, AssetKind::SpriteAtlas, "atlas_cn", kLoading2, kLoading2Text, nullptr, nullptr, addAtlas},
};

}  // namespace

float ResourceManager::gaugeValue(float fractionComplete, int step) {
    // Each of the six labels fills one sixth of the bar: a finished load at step 0 gives about
    // 0.167.
    return fractionComplete / 6 + STEP_RATIO * static_cast<float>(step);
}

platform::Routine ResourceManager::preload(platform::ui::Slider* gaugeSlider, platform::ui::Text* gaugeText) {
    Gauge gauge{gaugeSlider, gaugeText};
    for (const LabelStep& step : kSteps) {
        // Emptied just before its own load, so the dictionaries of later steps keep their old
        // content until their turn comes.
        step.clear();
        auto load = runLabelStep(gauge, step);
        co_await load;
    }
    // Checked after the main steps, because the extra rows change dictionaries those steps have to
    // fill first.
    if (!Setting::isChina) co_return;
    for (const LabelStep& step : kChinaSteps) {
        auto load = runLabelStep(gauge, step);
        co_await load;
    }
}

void ResourceManager::addTitleSound(const std::string& value, platform::AudioClipPtr clipOne) {
    // The first clip under a name stays. The sound step of preload begins with an empty
    // dictionary, so a clip that has to outlast it must be added afterwards.
    if (!loadedSound.contains(value)) loadedSound.put(value, std::move(clipOne));
}

platform::AudioClipPtr ResourceManager::getSound(const std::string& key) {
    // An empty key means no sound and gives null, as an unknown name does, in both cases without a
    // log line.
    if (key.empty()) return nullptr;
    auto* clip = loadedSound.find(key);
    return clip ? *clip : nullptr;
}

ResourceManager::SpritePtr ResourceManager::getBgSprite(const std::string& key) {
    auto* found = loadedBg.find(key);
    // Covers both an unknown name and an entry that holds null.
    if (!found || !*found) return nullptr;
    const platform::Texture& texture = **found;
    // A new sprite object is made on each call, so callers that ask for the same background do not
    // share one.
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->name = texture.name;
    sprite->width = texture.width;
    sprite->height = texture.height;
    sprite->pivotX = sprite->pivotY = 0.5;
    sprite->data = texture.data;
    return sprite;
}

platform::SkeletonDataPtr ResourceManager::getUnitSpine(const std::string& key) {
    return firstSpine(loadedUnitSpine, key);
}

bool ResourceManager::checkValidSpine(const std::string& key) {
    return loadedUnitSpine.contains(key);
}

platform::SkeletonDataPtr ResourceManager::getFxSpine(const std::string& key) {
    return firstSpine(loadedFxSpine, key);
}

ResourceManager::LayoutPtr ResourceManager::getStagePrefab(const std::string& key) {
    // No replacement is offered here, unlike for skeletons, so callers must handle null.
    if (auto* layout = loadedStagePrefab.find(key)) return *layout;
    Log::e("====ResourceManager::[" + key + " stage prefab is NOT EXIST");
    return nullptr;
}

ResourceManager::LayoutPtr ResourceManager::getEffPrefab(const std::string& key) {
    if (auto it = loadedInstantFx.find(key); it != loadedInstantFx.end()) return it->second;
    // Loaded on the first request for this key; later requests are answered from loadedInstantFx
    // until the preload's sound step or reset empties it.
    auto layout = Layout::load(FX_SKILL_PREFAB_PATH + key);
    if (!layout) {
        Log::e("     ResourceManager::[" + key + " eff prefab is NOT EXIST");
        return nullptr;
    }
    // Only a layout that loaded is kept, so a missing one is tried and logged again on the next
    // call.
    loadedInstantFx[key] = layout;
    return layout;
}

ResourceManager::SpritePtr ResourceManager::getSpriteFromAtlas(const std::string& atlasKey,
                                                               const std::string& resKey) {
    // The atlas is checked before the kept sprites, so a sprite is handed out only while its atlas
    // is loaded.
    auto* atlas = loadedAtlas.find(atlasKey);
    if (!atlas || !*atlas) {
        Log::e("ResourceManager::[" + atlasKey + ".atlas is NOT EXIST");
        return nullptr;
    }
    // Sprites are kept per atlas, so the same sprite name in two atlases stays apart. The index
    // operator creates the inner map on first use.
    auto& sprites = spriteDict[atlasKey];
    if (auto it = sprites.find(resKey); it != sprites.end()) return it->second;
    auto sprite = (*atlas)->getSprite(resKey);
    if (!sprite) {
        Log::e("==================Sprite is NULL. CHECK THIS OUT :: " + atlasKey + " - " + resKey);
        return nullptr;
    }
    // Misses are not stored, so each further request for a missing sprite asks the atlas and logs
    // again.
    sprites[resKey] = sprite;
    return sprite;
}

ResourceManager::SpritePtr ResourceManager::getSingleSpriteFromLoad(const std::string& key) {
    // The key is given without its extension. Nothing is kept, so each call loads the picture and
    // builds a sprite anew.
    auto handle = platform::AssetCatalog::loadAsset(AssetKind::Sprite, key + ".png");
    // Blocks until the load has ended, so the caller gets its sprite in the same call.
    const auto& asset = handle->waitForCompletion();
    if (!asset || asset->data.empty()) {
        Log::e(key + " NOT EXIST in Resources. CHECK THIS OUT");
        return nullptr;
    }
    return platform::Sprite::fromPicture(asset->data, asset->name);
}

std::vector<ResourceManager::SpritePtr> ResourceManager::getAllSpriteFromAtlas(const std::string& atlasKey) {
    platform::writeLog(platform::LogKind::Message, "getAllSpriteFromAtlas :: " + atlasKey);
    auto* atlas = loadedAtlas.find(atlasKey);
    if (!atlas || !*atlas) {
        Log::e("ResourceManager::[" + atlasKey + ".atlas is NOT EXIST");
        return {};
    }
    // Asks the atlas directly; the sprites kept by getSpriteFromAtlas are neither used nor added
    // to.
    return (*atlas)->getSprites();
}

ResourceManager::SpritePtr ResourceManager::getResourceSprite(RewardType type) {
    // Icon names do not follow from the reward names (cash uses "ui_icon_diamond"), so each type
    // with an icon has its own case.
    const char* name = nullptr;
    switch (type) {
        case RewardType::mileage:
            name = "ui_icon_mileage_coin";
            break;
        case RewardType::gold:
            name = "ui_icon_gold";
            break;
        case RewardType::dragon_gem:
            name = "ui_icon_dragon_stone";
            break;
        case RewardType::cash:
            name = "ui_icon_diamond";
            break;
        case RewardType::feather:
            name = "ui_icon_resource_feather";
            break;
        case RewardType::glove:
            name = "ui_icon_resource_glove";
            break;
        case RewardType::name_tag:
            name = "ui_icon_resource_nametag";
            break;
        case RewardType::slime:
            name = "ui_icon_resource_slime";
            break;
        case RewardType::crystal:
            name = "ui_icon_resource_crystal";
            break;
        case RewardType::yellow_gem:
            name = "ui_icon_yellow_stone";
            break;
        case RewardType::honor_coin:
            name = "ui_icon_honor_coin";
            break;
        case RewardType::soul_stone:
            name = "ui_icon_soul_stone";
            break;
        case RewardType::force_coin:
            name = "ui_icon_forcecoin";
            break;
        case RewardType::dmon_fragment:
            name = "ui_icon_genome";
            break;
        case RewardType::material:
            name = "ui_icon_resource_microchip";
            break;
        case RewardType::shard:
            name = "ui_icon_resource_soulflake";
            break;
        default:
            // Types without a case give null and no log line, so name is set whenever the look-up
            // below is reached.
            return nullptr;
    }
    return PrefabManager::getSprite(name);
}

ResourceManager::SpritePtr ResourceManager::getGradeBGSprite(int grade) {
    // The grade is not range-checked: 3 asks for "ui_grade_slot_3", and a grade without a picture
    // gives null.
    return PrefabManager::getSprite(withValue("ui_grade_slot_{0}", std::to_string(grade)));
}

ResourceManager::SpritePtr ResourceManager::getGradeFrameSprite(int grade) {
    return PrefabManager::getSprite(withValue("ui_grade_frame_{0}", std::to_string(grade)));
}

ResourceManager::SpritePtr ResourceManager::getGradeStarSprite(int grade) {
    return PrefabManager::getSprite(withValue("ui_icon_grade_{0}", std::to_string(grade)));
}

ResourceManager::SpritePtr ResourceManager::getGradeStarBigSprite(int grade) {
    return PrefabManager::getSprite(withValue("ui_icon_grade_{0}_big", std::to_string(grade)));
}

ResourceManager::SpritePtr ResourceManager::getGroupIconSprite(const std::string& group) {
    // Lowercased to fit the sprite names, so "ATK" and "atk" both ask for
    // "ui_icon_skill_passive_group_atk".
    return PrefabManager::getSprite(withValue("ui_icon_skill_passive_group_{0}", lower(group)));
}

ResourceManager::SpritePtr ResourceManager::getTransforceIconSprite(int transforce) {
    return PrefabManager::getSprite(withValue("ui_icon_awakening_step_{0}", std::to_string(transforce)));
}

ResourceManager::SpritePtr ResourceManager::getInventionSprite(int inventionId) {
    // Comes from a preloaded atlas and not from the UI sprite set, so a missing picture is logged
    // here; id 12 asks for "ui_invention_12".
    return getSpriteFromAtlas("invention_icon_atlas",
                              withValue("ui_invention_{0}", std::to_string(inventionId)));
}

ResourceManager::SpritePtr ResourceManager::getInventionTypeSprite(const std::string& type) {
    // The type goes in as given, without lowercasing, so its case must match the sprite name.
    return getSpriteFromAtlas("invention_icon_atlas", withValue("ui_icon_invention_{0}", type));
}

ResourceManager::SpritePtr ResourceManager::getPirateRelicSprite(int relicId) {
    return getSpriteFromAtlas("creed_atlas", withValue("ui_icon_relic_{0}", std::to_string(relicId)));
}

void ResourceManager::reset() {
    // Drops the store's own references; an asset that someone else still holds through a shared
    // pointer lives on.
    loadedBg = {};
    loadedAtlas = {};
    loadedUnitSpine = {};
    loadedStagePrefab = {};
    loadedFxSpine = {};
    loadedSound = {};
    loadedInstantFx.clear();
    // Cleared along with the atlases, so that sprites of the old ones are not handed out after a
    // new preload.
    spriteDict.clear();
}

}  // namespace game
