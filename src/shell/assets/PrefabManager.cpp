// The layout loader's passes, the slot-template table and the UI sprite set.
#include "shell/assets/PrefabManager.h"

#include <functional>
#include <vector>

#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "platform/AssetCatalog.h"
#include "platform/Reset.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::Layout;

// Loads UI layouts in two passes and hands out slot templates and UI sprites. loadTitleUI empties
// the screen manager's layout dictionary and loads the title rows side by side; load then walks
// the whole screen table and loads the missing first-load rows one at a time. Each pass lowers its
// own lock at the end, which is how the waiting side learns that it is done. Slot templates take a
// separate path: a short name is turned into a layout key, loaded on demand and kept until reset.
// All of this state is static, and reset returns it to its starting values.
const bool kPrefabManagerReset = platform::onReset([] { PrefabManager::reset(); });

// Starts loading the layout of a key through the catalog; done gets the layout (null when the file is
// missing or not a valid layout) in the frame the load completes.
void startLayoutLoad(const std::string& key, std::function<void(PrefabManager::LayoutPtr)> done) {
    // The callback owns copies of the key and of done, because it may run after this function has
    // returned.
    auto handle = platform::AssetCatalog::loadAsset(platform::AssetKind::Layout, Layout::assetKey(key));
    handle->onCompleted([key, done = std::move(done)](platform::AssetHandle& h) {
        PrefabManager::LayoutPtr layout;
        // A load without a result leaves layout null, and done is still called, so the waiting
        // passes can go on after a failure.
        if (h.result()) layout = Layout::fromJson(h.result()->data, key);
        done(std::move(layout));
    });
}

}  // namespace

// Short names do not follow from the paths ("guild_slot" is "ui/Dept/DeptListSlot"), so each
// template needs its row here. The look-up is exact and case-sensitive: "package_Item_slot" is
// found only with its capital I.
const std::map<std::string, std::string> PrefabManager::_prefab_data = {
    {"guardian_slot", "ui/Guardian/GuardianSlot"},
    {"guardian_list_slot", "ui/Guardian/GuardianListSlot"},
    {"mine_slot", "ui/HQ/MineSlot"},
    {"lab_slot", "ui/HQ/LabSlot"},
    {"floor_slot", "ui/Common/FloorSlot"},
    {"pyramid_slot", "ui/Pyramid/PyramidSlot"},
    {"pvp_info_battle_slot", "ui/PvP/PvPInfoBattleSlot"},
    {"pvp_info_fame_slot", "ui/PvP/PvPInfoFameSlot"},
    {"pvp_info_league_slot", "ui/PvP/PvPInfoLeagueSlot"},
    {"pvp_ranking_slot", "ui/PvP/PvPRankingSlot"},
    {"toast_message", "ui/Common/ToastMessageSlot"},
    {"toast_message_other", "ui/Common/ToastMessageOtherSlot"},
    {"urgent_message", "ui/Common/UI-UrgentNotice"},
    {"dmon_slot", "ui/DemonWorld/DmonSlot"},
    {"dmon_ranking_slot", "ui/DemonWorld/DmonRankingSlot"},
    {"dmon_dungeon_slot", "ui/DemonDungeon/DmonDungeonSlot"},
    {"dmon_dungeon_star_slot", "ui/DemonDungeon/DmonDungeonStarSlot"},
    {"equip_slot", "ui/Common/EquipSlot"},
    {"equip_list_slot", "ui/Common/EquipListSlot"},
    {"guild_slot", "ui/Dept/DeptListSlot"},
    {"stat_battle_slot", "ui/Common/StatBattleSlot"},
    {"stat_resource_slot", "ui/Common/StatResourceSlot"},
    {"guild_member_slot", "ui/Dept/DeptMemberSlot"},
    {"guild_application_slot", "ui/Dept/DeptApplicationSlot"},
    {"mail_slot", "ui/Mail/MailSlot"},
    {"daily_bonus_slot", "ui/Event/DailyBonusSlot"},
    {"setting_replay_slot", "ui/Setting/SettingReplaySlot"},
    {"guild_member_slot2", "ui/Dept/DeptMemberSlot2"},
    {"guild_raid_ranking_member_slot", "ui/DeptRaid/RankingMemberSlot"},
    {"guild_raid_season_reward_slot", "ui/DeptRaid/SeasonRewardSlot"},
    {"guild_raid_season_member_ranking_slot", "ui/DeptRaid/SeasonMemberRankingSlot"},
    {"guardian_team_slot", "ui/Common/GuardiansPortrait"},
    {"guild_raid_season_ranking_slot", "ui/DeptRaid/SeasonRankingSlot"},
    {"quest_slot", "ui/Common/QuestSlot"},
    {"market_bar", "ui/Market/MarketBar"},
    {"market_slot", "ui/Market/MarketSlot"},
    {"package_Item_slot", "ui/Market/PackageItemSlot"},
    {"equipment_shop_slot", "ui/Market/EquipmentShopSlot"},
    {"world_map_cloud", "ui/WorldMap/WorldmapCloud"},
    {"war_research_rank_slot", "ui/ForceFight/WarResearchRankSlot"},
    {"war_research_slot", "ui/ForceFight/WarResearchSlot"},
    {"guild_level_slot", "ui/Dept/DeptLevelSlot"},
    {"guild_participication", "ui/Dept/DeptParticipationSlot"},
    {"war_ranking_slot", "ui/Dept/DeptRankingSLot"},
    {"creed_cloud", "ui/Creed/CreedCloud"},
    {"tour_reward_slot", "ui/ForceFight/TourRewardSlot"},
    {"hero_skin_slot", "ui/Hero/HeroSkinSlot"},
    {"war_history_slot", "ui/ForceFight/WarHistorySlot"},
    {"war_fame_slot", "ui/ForceFight/WarFameSlot"},
    {"invention_list_slot", "ui/Invention/InventionListSlot"},
    {"dispatch_slot", "ui/Dispatch/DispatchSlot"},
    {"piece_slot", "ui/Dispatch/PieceSlot"},
    {"pvp_info_reward_slot", "ui/PvP/PvPInfoRewardSlot"},
    {"pyramid_ranking_slot", "ui/Pyramid/PyramidRankingSlot"},
    {"pyramid_season_reward_slot", "ui/Pyramid/PyramidSeasonRewardSlot"},
    {"league_reward_slot", "ui/ForceFight/LeagueRewardSlot"},
    {"tour_rank_slot", "ui/ForceFight/TourRankSlot"},
    {"reward_select_item_slot", "ui/Common/RewardSelectSlot"},
    {"event_quest_slot", "ui/Event/EventQuestSlot"},
    {"event_banner_slot", "ui/Event/EventBannerSlot"},
    {"limited_dungeon_floor_slot", "ui/LimitedDungeon/LimitedDungeonFloorSlot"},
    {"limited_dungeon_shop_slot", "ui/LimitedDungeon/LimitedDungeonShopSlot"},
    {"guardian_chance_slot", "ui/Recruit/GuardianProbabilitySlot"},
    {"equipment_chance_slot", "ui/Recruit/EquipmentProbabilitySlot"},
    {"guild_welfare_slot", "ui/Dept/DeptWelfareSlot"},
    {"guardian_clothes_slot", "ui/GuardianClothes/GuardianClothesSlot"},
    {"guardian_clothes_list_slot", "ui/GuardianClothes/GuardianClothesListSlot"},
    {"hue_agency_closet_slot", "ui/GuardianClothes/HueAgencyClosetSlot"},
    {"hue_agency_buff_slot", "ui/GuardianClothes/HueAgencyBuffSlot"},
    {"pass_slot", "ui/Pass/PassSlot"},
};

platform::Routine PrefabManager::loadTitleUI(platform::RoutineHost* /*mb*/) {
    // The dictionary and its order list are emptied together, so that neither keeps entries of an
    // earlier run.
    UIManager::prefab_dict.clear();
    UIManager::prefab_order.clear();
    // Shared by the callbacks and the wait below. With three title rows it climbs to 3 and falls
    // by one for each finished load, failed ones included.
    auto pending = std::make_shared<int>(0);
    for (auto& entry : UIManager::table()) {
        const auto& row = entry.second;
        if (!row.is_title_use) continue;
        // Counted before the load starts, so the count cannot drop below zero even if a callback
        // runs at once.
        ++*pending;
        startLayoutLoad(Layout::keyOf(row.prefab), [type = entry.first, pending](LayoutPtr layout) {
            UIManager::addPrefab(type, std::move(layout));
            --*pending;
        });
    }
    // Without title rows the count is 0 and there is nothing to wait for.
    auto allLoaded = platform::waitWhile([pending] { return *pending > 0; });
    co_await allLoaded;
    // Lowered only after each title layout has been handed to addPrefab.
    Lock::end("title_prefab");
}

void PrefabManager::load(platform::RoutineHost* mb) {
    // Zeroed before the host check, so the gauge counts start over on each call, also on one that
    // ends in the error line.
    totalCount = 0;
    curCount = 0;
    if (!mb) {
        Log::e("[PrefabManager] load without a host");
        return;
    }
    mb->startRoutine(loadFirstUI());
}

platform::Routine PrefabManager::loadFirstUI() {
    struct Row {
        UIType type;
        std::string key;
        bool firstLoad;
    };
    // A copy: the walk spans frames.
    std::vector<Row> rows;
    // The key is worked out now, so later steps of the walk need nothing from the table.
    for (auto& [type, row] : UIManager::table())
        rows.push_back({type, Layout::keyOf(row.prefab), row.first_load});
    totalCount = static_cast<int>(rows.size());

    for (const Row& row : rows) {
        // Counts rows walked, not layouts loaded. With 3 rows of which only the last needs
        // loading, it runs through 1 and 2 without a pause and stands at 3 while that load is
        // still going.
        ++curCount;
        // Rows the title pass has put in the dictionary are not loaded a second time.
        if (UIManager::prefab_dict.count(row.type) || !row.firstLoad) continue;
        auto done = std::make_shared<bool>(false);
        startLayoutLoad(row.key, [type = row.type, done](LayoutPtr layout) {
            UIManager::addPrefab(type, std::move(layout));
            *done = true;
        });
        // Waits for this row before the next one starts, so at most one load of this pass is open
        // at a time.
        auto loaded = platform::waitUntil([done] { return *done; });
        co_await loaded;
    }
    Lock::end("title");
}

PrefabManager::LayoutPtr PrefabManager::getInstancePrefab(const std::string& name) {
    auto it = _prefab_obj.find(name);
    if (it == _prefab_obj.end()) {
        auto path = _prefab_data.find(name);
        if (path == _prefab_data.end()) {
            Log::e("[PrefabManager] no slot template named " + name);
            return nullptr;
        }
        // A null layout is stored as well, so a template that failed is not read again before
        // reset. An unknown name returns above and leaves no entry.
        it = _prefab_obj.emplace(name, Layout::load(path->second)).first;
    }
    return it->second;
}

std::shared_ptr<platform::GameObject> PrefabManager::newRowObject(const std::string& name,
                                                                 platform::GameObject* parent, const char* tag) {
    if (!parent) return nullptr;
    auto layout = getInstancePrefab(name);
    if (!layout) {
        // Names the caller's tag; for an unknown name it follows the error line that
        // getInstancePrefab has already written.
        Log::w(tag, "no row template", name);
        return nullptr;
    }
    // The template stays in the table unchanged, and each call makes another object from it.
    return layout->instantiate(parent);
}

void PrefabManager::initAtlas() {
    // An existing set is replaced by an empty one, so sprites have to be put in after this call.
    spriteDict.emplace();
}

PrefabManager::SpritePtr PrefabManager::getSprite(const std::string& imgName) {
    // Absent and empty sets look the same to the caller, and a missing name is not logged.
    if (!spriteDict) return nullptr;
    auto it = spriteDict->find(imgName);
    return it == spriteDict->end() ? nullptr : it->second;
}

void PrefabManager::reset() {
    totalCount = 0;
    curCount = 0;
    _prefab_obj.clear();
    grayscaleMatetial.clear();
    // Back to absent, not merely empty, as it was before initAtlas.
    spriteDict.reset();
}

}  // namespace game
