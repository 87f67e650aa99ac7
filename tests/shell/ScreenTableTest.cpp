// The screen table: its rows, layers, flags and layouts, and a sweep in which every screen type opens on
// its layer, hides its predecessor, answers the back key and closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hub/direction/CutsceneUI.h"
#include "hub/direction/TutorialUI.h"
#include "platform/AssetCatalog.h"
#include "platform/LogSink.h"
#include "platform/ui/Layout.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/UIType.h"
#include "support/ScreenCanvas.h"
#include "GamePaths.h"

using namespace game;
using Type = UI::Type;

namespace {

// The table tests read screenTableRows() directly and pin its order, names, layers, flags and
// layout paths. Two tests also run UIManager on a canvas: one opens each row and watches the log,
// and the ScreenSweep suite takes one type per case through load, back key, close and reopen. The
// sweep builds on the table tests: it turns integers into types and uses the type names as case
// names, so gaps or duplicates in the table would upset it too. namesWhere collects in table
// order, and callers for whom that order does not matter pass the result through sorted.
std::vector<std::string> namesWhere(bool (*pred)(const UIData&)) {
    std::vector<std::string> out;
    for (auto& row : screenTableRows())
        if (pred(row)) out.push_back(uiTypeName(row.type));
    return out;
}

// Takes its argument by value, so a temporary from namesWhere or a braced list can be passed and
// the caller's own vector is left alone. Sorting both sides of a comparison makes it independent
// of the row order.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// The tests below find a row by casting its type to an index, as in
// rows[static_cast<int>(Type::alert)]. That works only while row i holds type i, which this test
// establishes. A type inserted in the middle without its row in the same place fails here first.
TEST(ScreenTableTest, OneRowPerTypeInDenseOrderWithNamesThatReadBack) {
    auto rows = screenTableRows();
    // A fatal check, because the loop indexes rows up to 215 and would run past the end of a
    // shorter table.
    ASSERT_EQ(rows.size(), 216u);
    std::set<std::string> names;
    for (int i = 0; i < 216; ++i) {
        EXPECT_EQ(static_cast<int>(rows[i].type), i);
        std::string name = uiTypeName(rows[i].type);
        // The name must lead back to the same type. Two types sharing a name could not both pass,
        // since uiTypeByName gives one answer per name.
        EXPECT_EQ(uiTypeByName(name), rows[i].type) << name;
        EXPECT_FALSE(rows[i].script.empty()) << name;
        names.insert(name);
    }
    // A set drops duplicates, so 216 entries for 216 rows means that all the names differ.
    EXPECT_EQ(names.size(), 216u);
    EXPECT_EQ(uiTypeName(Type::main), std::string("main"));
    EXPECT_EQ(uiTypeName(Type::banner_list), std::string("banner_list"));
    // The highest value is one less than the row count, since the types are numbered from 0.
    EXPECT_EQ(static_cast<int>(Type::banner_list), 215);
    // An unknown name yields an empty optional, so callers have to test the result before they use
    // it.
    EXPECT_EQ(uiTypeByName("nothing"), std::nullopt);
}

TEST(ScreenTableTest, LayersHoldTheirRows) {
    std::map<UILayer, int> count;
    // The index operator creates a missing count at zero. A layer without rows therefore gets no
    // entry at all, and a row on a layer absent from the expected map makes the two maps differ.
    for (auto& row : screenTableRows()) count[row.layer]++;
    // The counts add up to the 216 rows of the table: 6 + 21 + 77 + 55 + 26 + 14 + 7 + 2 + 1 + 5 +
    // 2. Moving a screen to another layer changes two of them, and adding one changes a count here
    // as well as the totals in the test above.
    const std::map<UILayer, int> expected = {
        {UILayer::frame, 6},        {UILayer::below, 21},         {UILayer::popup, 77},
        {UILayer::popup2, 55},      {UILayer::popup3, 26},        {UILayer::popup4, 14},
        {UILayer::popup5, 7},       {UILayer::popup6, 2},         {UILayer::review_popup, 1},
        {UILayer::system_popup, 5}, {UILayer::direction_popup, 2}};
    EXPECT_EQ(count, expected);

    struct Case {
        Type type;
        const char* script;
        UILayer layer;
    };
    // The totals alone would not notice two rows that swapped layers. These samples tie particular
    // types to their layer and to the class name under which the screen is looked up in
    // UIRegistry.
    for (auto c : {Case{Type::main, "MainUI", UILayer::frame},
                   Case{Type::guild_raid_battle, "RaidBattleFrameUI", UILayer::frame},
                   Case{Type::guild_main, "DeptUI", UILayer::below}, Case{Type::qa, "UIQA", UILayer::below},
                   Case{Type::dmon_info, "DmonInfoPopup", UILayer::popup2},
                   Case{Type::dmon_tooltip, "DmonTooltipPopup", UILayer::popup3},
                   Case{Type::clothes, "GuardianClothesPopup", UILayer::popup4},
                   Case{Type::newbie_package, "NewbiePackagePopup", UILayer::popup5},
                   Case{Type::invention_option_list, "InventionOptionListPopup", UILayer::popup6},
                   Case{Type::review, "ReviewUI", UILayer::review_popup},
                   Case{Type::alert, "AlertPopup", UILayer::system_popup},
                   Case{Type::cutscene, "CutsceneUI", UILayer::direction_popup},
                   Case{Type::setting_change_account, "SettingChinaChangeAccountPopup", UILayer::popup2}}) {
        auto row = screenTableRows()[static_cast<int>(c.type)];
        EXPECT_EQ(row.script, c.script) << uiTypeName(c.type);
        EXPECT_EQ(row.layer, c.layer) << uiTypeName(c.type);
    }
    // Walks the layers by number, which takes them to run from 0 to kUILayerCount - 1 without
    // gaps. A layer added without a name comes out as "unknown" and fails.
    for (int i = 0; i < kUILayerCount; ++i)
        EXPECT_NE(std::string(uiLayerName(static_cast<UILayer>(i))), "unknown");
    EXPECT_EQ(std::string(uiLayerName(UILayer::system_popup)), "system_popup");
}

TEST(ScreenTableTest, FlagsOfTheTellingRows) {
    // Compared as a sorted list, so the rows may move within the table, but setting or clearing
    // first_load on a row has to be matched here.
    EXPECT_EQ(sorted(namesWhere([](const UIData& r) { return r.first_load; })),
              sorted({"main", "worldmap", "recruit", "guardian", "hq", "battle", "pyramid", "pvp",
                      "dmon_dungeon", "pvp_world", "hero", "setting", "mail", "quest", "hue_agency",
                      "get_reward", "rebirth", "invention_dungeon_deck"}));
    // These are the rows with is_last_layer off. The sweep below shows what the flag decides for a
    // row on the below layer: with the flag on, the back key leaves the screen open and brings up
    // yes_no_popup. The rows listed here are exempt from that expectation.
    EXPECT_EQ(
        sorted(namesWhere([](const UIData& r) { return !r.is_last_layer; })),
        sorted({"dungeon_main", "dungeon_floorlist", "pyramid", "pvp", "pvp_battle", "creed", "invention",
                "invention_dungeon", "limited_dungeon", "limited_dungeon_floor", "guild_raid_main"}));
    // Not sorted, unlike the two lists above: the names must come in table order, so reordering
    // the types can break this check even when no flag changed.
    EXPECT_EQ(namesWhere([](const UIData& r) { return r.is_title_use; }),
              (std::vector<std::string>{"setting_sound_slider", "setting_language", "setting_server",
                                        "setting_account", "yes_no_popup", "alert"}));
    // The flag may be off only on the below layer. The eleven rows named above are therefore among
    // the 21 rows of that layer, and the other ten have it on.
    for (auto& row : screenTableRows()) {
        if (!row.is_last_layer) {
            EXPECT_EQ(row.layer, UILayer::below) << uiTypeName(row.type);
        }
    }
}

// A layout path does not identify a screen, since two types may open the same prefab with
// different classes or on different layers. The test fixes which paths are shared, so that an
// accidental reuse of a path shows up.
TEST(ScreenTableTest, ThreeLayoutsServeTwoRowsEachAndTheNamedPathsStand) {
    std::map<std::string, std::vector<std::string>> byLayout;
    for (auto& row : screenTableRows()) {
        // The sweep takes the part after the last slash as the name a screen logs under, so each
        // path is expected to have a folder in front.
        EXPECT_NE(row.prefab.find('/'), std::string::npos) << uiTypeName(row.type);
        // Rows are appended as they are read, which keeps the types under one path in table order.
        byLayout[row.prefab].push_back(uiTypeName(row.type));
    }
    std::map<std::string, std::vector<std::string>> shared;
    for (auto& [path, types] : byLayout)
        if (types.size() > 1) shared[path] = types;
    // Three pairs and nothing else: 216 rows use 213 different paths. The vectors compare in
    // order, which is why guardian_list_rank stands before guardian_list.
    EXPECT_EQ(shared, (std::map<std::string, std::vector<std::string>>{
                          {"Common/UI-Floorlist", {"dungeon_floorlist", "invention_dungeon"}},
                          {"Common/UI-PopUp-GuardianSlotList", {"guardian_list_rank", "guardian_list"}},
                          {"Common/UI-PopUp-SlotList", {"equip_list", "guardian_clothes_list"}}}));
    auto rows = screenTableRows();
    EXPECT_EQ(rows[static_cast<int>(Type::yes_no_popup)].prefab, "Common/UI-Popup-YesNo");
    EXPECT_EQ(rows[static_cast<int>(Type::alert)].prefab, "Common/UI-Popup-Simple");
    EXPECT_EQ(rows[static_cast<int>(Type::resource_popup)].prefab, "Common/UI-Popup-YesCost");
    EXPECT_EQ(rows[static_cast<int>(Type::main)].prefab, "test/main_new");
    // The two rows share a layout but sit on different layers, popup2 and popup4. Opening one
    // therefore does not take the other's place on its layer.
    EXPECT_EQ(rows[static_cast<int>(Type::guardian_list_rank)].layer, UILayer::popup2);
    EXPECT_EQ(rows[static_cast<int>(Type::guardian_list)].layer, UILayer::popup4);
    EXPECT_EQ(rows[static_cast<int>(Type::guardian_list)].script, "GuardianListUI");
}

// Every row whose screen names its layout path uses that path.
TEST(ScreenTableTest, RowsUseTheLayoutPathsTheirScreensName) {
    // The list is keyed by type name rather than by enumerator, so a renamed type fails at run
    // time in the loop below instead of at compile time. Letter case counts: the paths mix PopUp,
    // PopUP and Popup, and the comparison is exact.
    const std::vector<std::pair<std::string, std::string>> named = {
        {"auto_recruit_grade", "Recruit/UI-PopUp-Recruit_Filter"},
        {"battle", "Common/UI-Battle"},
        {"battle_deck", "Common/UI-PopUp-BattleDeck"},
        {"battle_result", "Common/UI-BattleResult"},
        {"battle_start_ani", "Common/UI-BattleStartAni"},
        {"battle_title", "Common/UI-BattleTitle"},
        {"battle_tooltip", "Common/UI-PopUp-BattleTooltip"},
        {"clear_result", "Common/UI-PopUp-ClearResult"},
        {"clothes", "GuardianClothes/UI-PopUp-Clothes"},
        {"clothes_transcend", "GuardianClothes/UI-PopUp-ClothesTranscend"},
        {"clothes_transcend_result", "GuardianClothes/UI-PopUp-ClothesTranscendResult"},
        {"cutscene", "Common/UI-Cutscene"},
        {"del_corporation", "DelCorp/UI-PopUp-DelCorp"},
        {"del_corporation_info", "DelCorp/UI-PopUp-DelCorpInfo"},
        {"del_corporation_result", "DelCorp/UI-PopUp-DelCorporationResult"},
        {"dispatch", "Dispatch/UI-PopUp-Dispatch"},
        {"dispatch_deck", "Dispatch/UI-PopUp-DispatchDeck"},
        {"dispatch_icon_info", "Dispatch/UI-PopUp-DispatchIconinfo"},
        {"dispatch_level", "Dispatch/UI-PopUp-DispatchLevel"},
        {"dispatch_preparation", "Dispatch/UI-PopUp-DispatchPreparation"},
        {"dmon_aqua_farm", "DemonWorld/UI-PopUp-DemonAquafarm"},
        {"dmon_dna_shop", "DemonWorld/UI-PopUp-DemonDNAShop"},
        {"dmon_dungeon", "DemonDungeon/UI-DemonDungeon"},
        {"dmon_dungeon_deck", "DemonDungeon/UI-PopUp-DemonDungeonDeck"},
        {"dmon_dungeon_icon_info", "DemonDungeon/UI-PopUp-DemonDungeonIconinfo"},
        {"dmon_dungeon_preparation", "DemonDungeon/UI-PopUp-DemonDungeonPreparation"},
        {"dmon_dungeon_result", "DemonDungeon/UI-DemonDungeonResult"},
        {"dmon_dungeon_star_reward", "DemonDungeon/UI-PopUp-DemonDungeonStarReward"},
        {"dmon_dungeon_tooltip", "DemonDungeon/UI-PopUp-DemonDungeonTooltip"},
        {"dmon_evolution", "DemonWorld/UI-DemonEvolution"},
        {"dmon_hatch_ani", "DemonWorld/UI-DemonHatchAni"},
        {"dmon_hatch_result", "DemonWorld/UI-PopUp-DemonHatchResult"},
        {"dmon_hatchery", "DemonWorld/UI-PopUp-DemonHatchery"},
        {"dmon_info", "DemonWorld/UI-PopUp-DemonInfo"},
        {"dmon_ranking", "DemonWorld/UI-PopUp-DemonRanking"},
        {"dmon_ranking_team", "DemonWorld/UI-PopUp-DemonUser"},
        {"dmon_tooltip", "DemonWorld/UI-PopUp-DemonTooltip"},
        {"dmon_world", "DemonWorld/UI-DemonWorld"},
        {"dungeon_floorlist", "Common/UI-Floorlist"},
        {"dungeon_main", "Dungeon/UI-DungeonMain"},
        {"equip_detail", "Hero/UI-PopUp-EquipmentInfo"},
        {"equip_list", "Common/UI-PopUp-SlotList"},
        {"equip_reset", "Hero/UI-PopUp-EquipmentReset"},
        {"equip_transcend", "Hero/UI-PopUp-EquipmentTranscend"},
        {"equip_transcend_result", "Hero/UI-PopUp-EquipmentTranscendResult"},
        {"fadeinout", "Common/UI-FadeInOut"},
        {"forcefight_battle", "ForceFight/UI-ForceFightPvP"},
        {"forcefight_battle_result", "ForceFight/UI-ForceFightResult"},
        {"forcefight_deck", "ForceFight/UI-PopUp-ForceFightDeck"},
        {"forcefight_history", "ForceFight/UI-PopUp-ForceHistory"},
        {"forcefight_info", "Dept/UI-PopUP-DeptInfo"},
        {"forcefight_league_change", "ForceFight/UI-ForceFightLeagueResult"},
        {"forcefight_main", "ForceFight/UI-ForceFight"},
        {"forcefight_research", "ForceFight/UI-PopUP-ForceResearch"},
        {"forcefight_reward", "ForceFight/UI-PopUp-SeasonReward"},
        {"guardian", "Guardian/UI-Guardians"},
        {"guardian_clothes_list", "Common/UI-PopUp-SlotList"},
        {"guardian_deck_detail", "Guardian/UI-PopUP-GuardiansDeckDetail"},
        {"guardian_detail", "Guardian/UI-PopUP-GuardiansDetail"},
        {"guardian_filter", "Common/UI-PopUp-Filter"},
        {"guardian_list", "Common/UI-PopUp-GuardianSlotList"},
        {"guardian_list_rank", "Common/UI-PopUp-GuardianSlotList"},
        {"guardian_model_detail", "Guardian/UI-Popup-guardianGuide"},
        {"guardian_promote", "Guardian/UI-GuardianPromote"},
        {"guardian_promote_result", "Guardian/UI-PromoteResult"},
        {"guardian_rank_info", "Guardian/UI-PopUP-GuardianRankInfo"},
        {"guardian_souldust", "Guardian/UI-PopUP-Souldust"},
        {"guardian_souldust_list", "Guardian/UI-PopUp-SouldustList"},
        {"guardian_transcend_result", "Guardian/UI-TranscendResult"},
        {"guardian_transelect", "Guardian/UI-PopUp-AwakeningSelect"},
        {"guardian_transforce", "Guardian/UI-PopUP-GuardianTransforce"},
        {"guardian_transforce_reset", "Guardian/UI-PopUP-GuardianTransforceReset"},
        {"guardian_transforce_result", "Guardian/UI-TransforceResult"},
        {"guild_attendance", "Common/UI-PopUp-DailyCheckReward"},
        {"guild_create", "Dept/UI-PopUP-DeptCreat"},
        {"guild_info_popup", "Dept/UI-PopUP-DeptInfoSe"},
        {"guild_main", "Dept/UI-Dept"},
        {"guild_member", "Dept/UI-PopUP-DeptMemberList"},
        {"guild_raid_battle", "DeptRaid/UI-DeptRaidBattle"},
        {"guild_raid_battle_result", "DeptRaid/UI-DeptRaidResult"},
        {"guild_raid_bossinfo", "DeptRaid/UI-DeptRaid_BossInfo"},
        {"guild_raid_deck", "DeptRaid/UI-PopUp-DeptRaidDeck"},
        {"guild_raid_main", "DeptRaid/UI-DeptRaid"},
        {"guild_raid_reward_honor", "DeptRaid/UI-Ranking_HonorCoin"},
        {"guild_raid_reward_info", "DeptRaid/UI-PopUp-ReceiveRewardInfo"},
        {"guild_raid_season", "DeptRaid/UI-DeptRaid_Season"},
        {"guild_raid_season_reward", "DeptRaid/UI-DeptRaidSeasonEnd"},
        {"guild_setting", "Dept/UI-PopUP-DeptSetting"},
        {"guild_welfare_info", "Dept/UI-Popup-DeptMoneyInfo"},
        {"harvest", "HQ/UI-PopUp-OpenVault"},
        {"hq", "HQ/UI-Hq"},
        {"hue_agency", "GuardianClothes/UI-PopUp-HueAgency"},
        {"hue_agency_buff", "GuardianClothes/UI-PopUp-HueAgencyBuff"},
        {"hue_agency_chance", "GuardianClothes/UI-PopUp-HueAgencyProbability"},
        {"hue_agency_clothes_info", "GuardianClothes/UI-PopUp-ClothesInfo"},
        {"hue_agency_compose_tip", "GuardianClothes/UI-PopUp-ClothesTooltip"},
        {"hue_agency_making_result", "GuardianClothes/UI-PopUp-HueAgencyMakingResult"},
        {"hue_agency_ticket_buy", "GuardianClothes/UI-PopUp-HueAgencyPurchase"},
        {"input_text", "Common/UI-PopUp-InputText"},
        {"invention", "Invention/UI-ContinueIsland"},
        {"invention_assemble", "Invention/UI-PopUp-InventionAssemble"},
        {"invention_assemble_failed", "Invention/UI-AssembleFailed"},
        {"invention_bookmark", "Invention/UI-PopUp-InventionBookmark"},
        {"invention_change", "Invention/UI-PopUp-InventionChange"},
        {"invention_deck", "Invention/UI-PopUp-InventionDeck"},
        {"invention_deck_detail", "Invention/UI-PopUp-InventionDeckDetail"},
        {"invention_detail", "Invention/UI-PopUp-InventionDetail"},
        {"invention_disassemble", "Invention/UI-PopUp-InventionDisAssemble"},
        {"invention_disassemble_select_grade", "Invention/UI-PopUp-InventionDisAssembleAll"},
        {"invention_dungeon", "Common/UI-Floorlist"},
        {"invention_dungeon_deck", "InventionDungeon/UI-PopUp-InventionDungeonDeck"},
        {"invention_dungeon_preperation", "InventionDungeon/UI-PopUp-InventionDungeonPreparation"},
        {"invention_dungeon_tooltip", "InventionDungeon/UI-PopUp-InventionDungeonTooltip"},
        {"invention_filter", "Invention/UI-PopUp-InventionFilter"},
        {"invention_list", "Invention/UI-PopUp-Invention"},
        {"invention_model_detail", "Invention/UI-PopUp-InventionModelDetail"},
        {"invention_option", "Invention/UI-PopUp-InventionOption"},
        {"invention_option_list", "Invention/UI-PopUp-InventionOptionList"},
        {"invention_probability", "Invention/UI-Popup-InventionProbability"},
        {"invention_reset", "Invention/UI-PopUp-InventionReset"},
        {"limited_dungeon", "LimitedDungeon/UI-LimitedDungeon"},
        {"limited_dungeon_deck", "LimitedDungeon/UI-PopUp-LimitedDungeon_Deck"},
        {"limited_dungeon_floor", "LimitedDungeon/UI-LimitedDungeon_Floorlist"},
        {"limited_dungeon_get_reward", "LimitedDungeon/UI-PopUP-LimitedDungeonGetReward"},
        {"limited_dungeon_info", "LimitedDungeon/UI-PopUp-LimitedDungeonInfo"},
        {"limited_dungeon_result", "LimitedDungeon/UI-LimitedDungeon_BattleResult"},
        {"mail", "Mail/UI-PopUp-Postbox"},
        {"mail_detail", "Mail/UI-PopUp-PostboxDetail"},
        {"miner_transcend", "HQ/UI-PopUp-MinerAwakening"},
        {"pickable_guardian_rank_tip", "Common/UI-PopUp-PickableGuardianRankTip"},
        {"piece_inven", "Dispatch/UI-PopUp-PieceInven"},
        {"pvp", "PvP/UI-PvP"},
        {"pvp_battle", "PvP/UI-PvPBattle"},
        {"pvp_info", "PvP/UI-PopUp-PvPInfo"},
        {"pvp_lose", "PvP/UI-PvPLose"},
        {"pvp_new_season", "PvP/UI-PopUp-PvPSeason"},
        {"pvp_win", "PvP/UI-PvPWin"},
        {"pvp_world", "PvP/UI-PvPWorld"},
        {"pyramid", "Pyramid/UI-Pyramid"},
        {"pyramid_ranking", "Pyramid/UI-PopUp-PyramidRanking"},
        {"pyramid_season", "Pyramid/UI-PopUp-PyramidSeason"},
        {"qa", "QA/UI-QA"},
        {"quest", "WorldMap/UI-PopUp-WorldmapQuest"},
        {"ranking", "PvP/UI-PopUp-PvPRanking"},
        {"recruit", "Recruit/UI-Recruit_new"},
        {"recruit_chance", "Recruit/UI-PopUp-GuardianRecruitProbabilityOnEvent"},
        {"recruit_guide", "Recruit/UI-Popup-RecruitProbability"},
        {"recruit_result", "Recruit/UI-PopUp-RecruitResult"},
        {"recruit_ticket", "Guardian/UI-GuardianTicket"},
        {"review", "Common/UI-PopUp-Review"},
        {"reward_select", "Common/UI-PopUp-RewardSelect"},
        {"soul_station", "Invention/UI-PopUp-SoulStationShop"},
        {"stamp", "Market/UI-PopUp-AdStamp"},
        {"success_result", "Invention/UI-SuccessResult"},
        {"tour_schedule", "ForceFight/UI-PopUp-Schedule"},
        {"tour_watch", "ForceFight/UI-PopUp-WatchaGame"},
        {"transelect_guide", "Guardian/UI-PopUp-AwakeningSelectTooltip"},
        {"transtone_change", "Guardian/UI-PopUp-StoneChange"},
        {"transtone_change_confirm", "Guardian/UI-PopUp-TranstoneChangeConfirm"},
        {"transtone_select", "Guardian/UI-PopUp-TranstoneSelect"},
        {"tutorial", "Common/UI-Tutorial"},
        {"yes_no_cost_popup", "Common/UI-Popup-YesNoCost"},
    };
    for (const auto& [type, path] : named) {
        const auto t = uiTypeByName(type);
        // Fatal, because the next line dereferences the optional. The message names the entry that
        // no longer matches a type.
        ASSERT_TRUE(t) << type;
        EXPECT_EQ(screenTableRows()[static_cast<int>(*t)].prefab, path) << type;
    }
}

// A row stores its class as plain text, so the compiler cannot notice a misspelt or unregistered
// one. The set asks for each class name once, however many rows use it.
TEST(ScreenTableTest, EveryClassOfTheTableIsRegistered) {
    std::set<std::string> scripts;
    for (auto& row : screenTableRows()) scripts.insert(row.script);
    for (auto& s : scripts) EXPECT_TRUE(UIRegistry::has(s)) << s << " is in the table but not registered";
}

// No type of the table opens as a plain screen: the error that names a type without its class is
// never logged over a sweep of every type.
TEST(ScreenTableTest, NoTypeOpensAsAPlainScreen) {
    // Declared before the canvas, so it is destroyed after it: locals go in reverse order, and the
    // host outlives the objects that were opened with it.
    platform::RoutineHost host;
    auto canvas = testing_support::openManagerCanvas(host);
    ASSERT_TRUE(canvas);

    std::vector<std::string> errors;
    // The lambda keeps a reference to the local errors vector, so the listener has to be removed
    // before that vector goes out of scope.
    const int listener = platform::addLogListener([&errors](platform::LogKind, const std::string& line) {
        if (line.find("opens as a plain screen") != std::string::npos) errors.push_back(line);
    });
    for (auto& row : screenTableRows()) {
        // No parameter is passed, so screens that need a record or a script may close themselves
        // at once. That does not matter here, since the test looks only for the plain screen line
        // in the log.
        UIManager::load(row.type);
        UIManager::unload(row.type, false);
    }
    platform::removeLogListener(listener);
    // front() is reached only when the check fails, because googletest evaluates the streamed
    // message on failure alone, and in that case the vector has at least one entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// ---- the sweep

namespace {

// Each case gets a fresh fixture and with it a new canvas and a new init of the manager, so no
// screen from one type is meant to reach the next. The parameter is the numeric value of the type.
struct ScreenSweep : testing::TestWithParam<int> {
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;

    void SetUp() override {
        // The canvas comes from the test fixtures and the screens from the shipped assets, so the
        // catalog root is set twice. The canvas has to be instantiated before the second call, and
        // no screen may open until after it.
        platform::AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures");
        canvas = platform::ui::Layout::instantiate("ui/test/ui_canvas");
        // A fatal failure in SetUp makes googletest skip the test body, so the sweep does not run
        // against a missing canvas.
        ASSERT_TRUE(canvas);
        // Registered screens open on their real layouts.
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        // The manager is handed raw pointers. The fixture holds the host and the shared pointer to
        // the canvas, which keeps both alive for the length of the case.
        UIManager::init(&host, canvas.get());
    }

    // True only when the screen has an object and that object and its parents are active. A closed
    // screen and a hidden one both read as not shown; openOn and hiddenOn tell them apart.
    static bool shown(Type t) {
        auto& obj = UIManager::data(t)->obj;
        return obj && obj->activeInHierarchy();
    }
    // Turns the manager's null for an empty layer into an empty optional, so a test can compare
    // the result directly with a type, with another optional or with nullopt.
    static std::optional<Type> openOn(UILayer layer) {
        auto* d = UIManager::openedOn(layer);
        return d ? std::optional<Type>(d->type) : std::nullopt;
    }
    // The screen set aside on a layer while another is open on top of it, or nothing when no
    // screen is waiting there.
    static std::optional<Type> hiddenOn(UILayer layer) {
        auto* d = UIManager::hiddenOn(layer);
        return d ? std::optional<Type>(d->type) : std::nullopt;
    }
    // Screens that close themselves when opened without the record they show.
    static bool closesWithoutRecord(Type t) {
        // These types take a short path through the sweep and are passed over when a predecessor
        // is chosen, because one that had closed itself would leave nothing to hide.
        return t == Type::invention_detail || t == Type::invention_deck_detail || t == Type::pyramid_season;
    }
    // What such a screen logs as it closes.
    static const char* closingLogOf(Type t) {
        // Meaningful only for the types that closesWithoutRecord accepts. The two invention
        // screens share one message, whose ID is 0 because the sweep opens them without a
        // parameter.
        return t == Type::pyramid_season ? "no previous-season result to show" : "Invention is null. Invention ID is 0";
    }
    // Another row of the same layer, opened first.
    static std::optional<Type> predecessorOf(const UIData& row) {
        // Takes the first match in table order, so most rows of a layer share one predecessor and
        // the first row itself gets the next suitable one.
        for (auto& other : screenTableRows())
            if (other.layer == row.layer && other.type != row.type && !closesWithoutRecord(other.type))
                return other.type;
        // A layer with a single usable row ends here: review is alone on review_popup, so its case
        // runs without a predecessor and skips the checks on hiding and restoring.
        return std::nullopt;
    }
};

// The tutorial and cut-scene screens close at once with nothing to play: they get one step or line.
UIParam openParam(Type type) {
    // The other screens get a null parameter, which is what sends the three self-closing ones down
    // their short path.
    if (type != Type::tutorial && type != Type::cutscene) return nullptr;
    // Loads one tutorial step and one cut-scene line together, whichever of the two was asked for.
    // The data set is shared, and each call sets it again before the load that needs it.
    DirectionDataSet::initModel(platform::Json{
        {"direction_model_set",
         {{"tutorial_script_model_list",
           {{{"id", 1}, {"tutorial_type", "1"}, {"script_key", "K"}, {"speaker", "S"}, {"script_type", "1"}}}},
          {"cutscene_model_list", {{{"episode_id", 1}, {"script_id", "K"}, {"speaker", "Narration"}, {"bg", "b"}}}}}}});
    return type == Type::tutorial ? TutorialUI::makeParam(TutorialType::WORLD_MAP, false)
                                  : CutsceneUI::makeParam(CutsceneType::HerbVillage1, false);
}

}  // namespace

TEST_P(ScreenSweep, OpensOnItsLayerHidesItsPredecessorAnswersBackAndCloses) {
    const Type type = static_cast<Type>(GetParam());
    // A copy, so the static columns stay at hand whatever happens to the live row. The object and
    // the ui pointer change as screens open and close, and are read afresh through UIManager::data
    // each time.
    const UIData row = *UIManager::data(type);
    const UILayer layer = row.layer;
    const bool registered = UIRegistry::has(row.script);
    const auto before = predecessorOf(row);

    if (before) UIManager::load(*before, openParam(*before));
    // The capture starts only after the predecessor has opened. Otherwise a binding message from
    // that screen could be mistaken for one from the screen under test.
    platform::LogCapture log;
    UIManager::load(type, openParam(type));

    // A screen that closed itself must leave the layer as it found it, with the predecessor open
    // and visible again, or the layer empty if there was none. With nothing left open to send a
    // back key to, the case ends here.
    if (closesWithoutRecord(type)) {
        EXPECT_FALSE(shown(type));
        EXPECT_EQ(openOn(layer), before);
        if (before) {
            EXPECT_TRUE(shown(*before));
        }
        EXPECT_TRUE(log.contains(closingLogOf(type)));
        return;
    }
    // This check and the next are fatal, because the lines after them dereference the object and
    // the ui of the opened screen.
    ASSERT_EQ(openOn(layer), type);
    ASSERT_TRUE(UIManager::data(type)->obj);
    // The object is named after the type and not after its layout: main opens test/main_new, yet
    // its object is called UI_main.
    EXPECT_EQ(UIManager::data(type)->obj->name(), "UI_" + std::string(uiTypeName(type)));
    EXPECT_EQ(UIManager::data(type)->obj->parent(), UIManager::layerObject(layer));
    EXPECT_EQ(UIManager::data(type)->ui->type, type);
    EXPECT_TRUE(shown(type));
    if (before) {
        // System popups stack instead of replacing each other. The earlier one stays visible and
        // is not recorded as hidden, while on the other layers it is hidden and remembered.
        if (layer == UILayer::system_popup) {
            EXPECT_TRUE(shown(*before));
            EXPECT_EQ(hiddenOn(layer), std::nullopt);
        } else {
            EXPECT_FALSE(shown(*before));
            EXPECT_EQ(hiddenOn(layer), *before);
        }
    }
    if (registered) {
        // Binding errors are logged under the last part of the layout path. For battle the path is
        // Common/UI-Battle, so the text looked for is "[UI] UI-Battle: ".
        EXPECT_FALSE(log.contains("[UI] " + row.prefab.substr(row.prefab.rfind('/') + 1) + ": "))
            << "an element of " << row.script << " did not bind";
    } else {
        // A row whose class is not registered still opens as a plain screen, but says so in the
        // log.
        EXPECT_TRUE(log.contains(row.script + " has no registered class"));
    }

    // The main screen opens its current tab on the below layer, which would take the back key.
    if (layer == UILayer::frame) UIManager::unload(UILayer::below);
    // What follows depends on the layer. The frame ignores the key, a last screen on the below
    // layer asks first, and an unregistered screen simply closes. Registered screens elsewhere
    // receive the key but are not checked here.
    UIManager::onPressBackButon();
    if (layer == UILayer::frame) {
        EXPECT_TRUE(shown(type));  // the frame layer never gets the back key
        EXPECT_EQ(openOn(UILayer::system_popup), std::nullopt);
    } else if (layer == UILayer::below && row.is_last_layer) {
        EXPECT_TRUE(shown(type));
        EXPECT_EQ(openOn(UILayer::system_popup), Type::yes_no_popup);
        // Closes the question again, so that it does not stay open on the system layer during the
        // rest of the case.
        UIManager::unload(Type::yes_no_popup, false);
    } else if (!registered) {
        // Closing by the back key also clears the layer's hidden record and does not bring the
        // predecessor back, unlike the unload further down.
        EXPECT_FALSE(shown(type));
        EXPECT_EQ(openOn(layer), std::nullopt);
        EXPECT_EQ(hiddenOn(layer), std::nullopt);
        // System popups are left out because their predecessor was never hidden in the first
        // place.
        if (before && layer != UILayer::system_popup) {
            EXPECT_FALSE(shown(*before));
        }
    }

    // A plain close shows the predecessor again.
    UIManager::unload(layer);
    // The back key leaves a different state behind in each branch. Removing both screens and
    // opening them again in the same order gives the last checks one common starting point.
    if (before) UIManager::unload(*before, true);
    if (before) UIManager::load(*before, openParam(*before));
    UIManager::load(type, openParam(type));
    UIManager::unload(type, false);
    EXPECT_FALSE(shown(type));
    if (before) {
        EXPECT_TRUE(shown(*before));
        // On the system layer nothing counts as open once the top popup is gone, even though the
        // predecessor is still visible. Elsewhere the predecessor becomes the open screen again.
        EXPECT_EQ(openOn(layer),
                  layer == UILayer::system_popup ? std::nullopt : std::optional<Type>(*before));
    } else {
        EXPECT_EQ(openOn(layer), std::nullopt);
    }
}

// Range leaves out its upper end, so the values run from 0 to kUITypeCount - 1, one case per type.
INSTANTIATE_TEST_SUITE_P(EveryType, ScreenSweep, testing::Range(0, kUITypeCount),
                         [](const testing::TestParamInfo<int>& info) {
                             // Cases are named after their type, which lets a single screen be run
                             // by filter. Googletest requires such names to be unique and to
                             // consist of letters, digits and underscores, so a type name has to
                             // keep to that.
                             return std::string(uiTypeName(static_cast<Type>(info.param)));
                         });
