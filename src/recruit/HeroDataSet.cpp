// The skin table, the dragon gem event and the rebirth's dragon gems.
#include "recruit/HeroDataSet.h"

#include <algorithm>
#include <array>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "shell/data/ModelControl.h"
#include "shell/game/GameMain.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Holds the hero's skins and the dragon gem event as static state and computes the gems of a
// rebirth from the event, the stage and the hero level. The state has two sources, hooked up by
// the static registrations at the end: the "hero" table fills skin_dict, and the login fills the
// two event values. A platform reset empties both.
constexpr const char* kHeroDataSetTag = "HeroDataSet";

// The position in this array is the SkinType value, so "Normal" at index 6 must match
// SkinType::Normal. A new skin needs its enum value and its name at the same place, and the array
// size raised.
constexpr std::array<std::string_view, 18> kHeroSkinNames = {
    "Aloha",  "Blossom", "Fighter",      "Halloween", "Magician", "MecaCity", "Normal", "Pharaoh",     "Pirate",
    "Shark",  "Sulbim",  "WinterPrince", "WorldCup",  "Choir",    "WinterFairy", "Rudolph", "Penguin", "Paperdoll"};

const bool kHeroDataSetReset = platform::onReset([] { HeroDataSet::reset(); });

}  // namespace

// A value outside the enum gives an empty view; a negative one becomes a huge size_t and fails the
// same check. The views point at literals and stay valid.
std::string_view HeroDataSet::skinName(SkinType type) {
    const auto i = static_cast<size_t>(type);
    return i < kHeroSkinNames.size() ? kHeroSkinNames[i] : std::string_view();
}

// Searches the array that skinName indexes, so the two are inverses: "Pirate" is found at index 8
// and becomes SkinType::Pirate.
std::optional<HeroDataSet::SkinType> HeroDataSet::skinOf(std::string_view name) {
    for (size_t i = 0; i < kHeroSkinNames.size(); ++i)
        if (kHeroSkinNames[i] == name) return static_cast<SkinType>(i);
    return std::nullopt;
}

// The static local registers the field names once, when the first row is constructed, and later
// rows reuse them.
SkinModel::SkinModel() {
    static const bool kInit =
        Bean::initBean<SkinModel>({{"hero_level", &SkinModel::hero_level}, {"idx", &SkinModel::idx}});
    (void)kInit;
}

void SkinModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    // Cleared first so that a row filled a second time cannot keep its former skin when the new
    // name is absent or unknown.
    skin_type.reset();
    // A value that is no skin name leaves the row without a skin; the table load skips it.
    if (const auto name = json.find("skin_type").string()) skin_type = HeroDataSet::skinOf(*name);
}

DragonGemEvent::DragonGemEvent() {
    static const bool kInit = Bean::initBean<DragonGemEvent>(
        {{"dragon_gem_event_level", &DragonGemEvent::dragon_gem_event_level},
         {"dragon_gem_event_multiplier", &DragonGemEvent::dragon_gem_event_multiplier},
         {"dragon_gem_event_start_time", &DragonGemEvent::dragon_gem_event_start_time},
         {"dragon_gem_event_end_time", &DragonGemEvent::dragon_gem_event_end_time}});
    (void)kInit;
}

bool HeroDataSet::initModel(const platform::json::Value& json) {
    const platform::json::Value set = tableSet(json, "hero_model_set");
    if (!set.present()) return false;
    const auto rows = tableList<SkinModel>(set, "skin_model_list");
    // Rows are gathered in a local table and moved into skin_dict only at the end, so a failure
    // while reading them leaves the loaded table untouched.
    decltype(skin_dict) dict;
    dict.reserve(rows.size());
    for (const auto& row : rows) {
        if (!row->skin_type) {
            Log::e(kHeroDataSetTag, "skin row names no skin, skipped", row->idx);
            continue;
        }
        // emplace does not overwrite, so the first row of a skin wins.
        if (!dict.emplace(*row->skin_type, row).second)
            Log::e(kHeroDataSetTag, "skin row repeats a skin, skipped", std::string(skinName(*row->skin_type)));
    }
    skin_dict = std::move(dict);
    return true;
}

void HeroDataSet::setDragonGemEvent(const platform::json::Value& json) {
    // A value that cannot be converted throws before its assignment, so it keeps its earlier
    // number, and the error ends here instead of reaching the login step.
    try {
        if (const platform::json::Value v = json.find("dragon_gem_event_level"); v.present())
            gemEventLevel = v.toInt("dragon_gem_event_level");
        if (const platform::json::Value v = json.find("dragon_gem_event_multiplier"); v.present())
            gemEventMultiplier = v.toInt("dragon_gem_event_multiplier");
    } catch (const platform::JsonError& e) {
        Log::e(kHeroDataSetTag, "unreadable dragon_gem_event, kept", e.what());
    }
}

std::vector<std::shared_ptr<const SkinModel>> HeroDataSet::getSkinList() {
    std::vector<std::shared_ptr<const SkinModel>> list;
    for (const auto& [type, row] : skin_dict) list.push_back(row);
    // Stable, so skins with equal hero_level keep the order they have in skin_dict.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->hero_level < b->hero_level; });
    return list;
}

// Without a player the hero level counts as 1.
BigDouble HeroDataSet::getRebirthDragonGem() {
    const auto player = PlayerDataSet::player;
    return getRebirthDragonGem(GameMain::cur_stage_idx(), player ? player->level : 1,
                               StatManager::getEndStat(Stat::inc_dragon_gem, StatManager::BattleMode::story));
}

// For stage 25, tens is 2, growth 1.5625 and step 1.4, which gives 50 x 1.5625 x 1.4 = 109.375. An
// incDragonGem of 0.5 raises that to about 164, and an event multiplier of 2 doubles it to about
// 328 while heroLevel is within gemEventLevel.
BigDouble HeroDataSet::getRebirthDragonGem(int stage, int heroLevel, const BigDouble& incDragonGem) {
    // Integer division: stages 20 to 29 all pay the same.
    const int tens = stage / 10;
    const BigDouble growth = BigDouble::Pow(BigDouble(1.25), static_cast<double>(tens));
    const BigDouble bonus = BigDouble::One + incDragonGem;
    const float step = 1.0f + 0.2f * static_cast<float>(tens);
    const int event = heroLevel <= gemEventLevel ? gemEventMultiplier : 1;
    return BigDouble(50.0) * growth * BigDouble(static_cast<double>(step)) * bonus *
           BigDouble(static_cast<double>(event));
}

void HeroDataSet::reset() {
    skin_dict.clear();
    // With the event level at 0, any hero of level 1 or more is above it and gets the factor 1, so
    // the zero multiplier below is not applied.
    gemEventLevel = 0;
    gemEventMultiplier = 0;
}

namespace {

const bool kHeroDataSetLoginSteps = GameLogin::addSteps({
    {"HeroDataSet.gemEventLevel/gemEventMultiplier",
     [](const platform::json::Value& v) {
         // Anything but an object is ignored, and the earlier event values stay.
         if (v.isObject()) HeroDataSet::setDragonGemEvent(v);
     }},
});
const bool kHeroDataSetLoader = ModelControl::addLoader("hero", HeroDataSet::initModel);

}  // namespace

}  // namespace game
