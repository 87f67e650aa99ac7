// The resource store (preload and its gauge, label dictionaries, look-ups with their fallbacks and error
// lines, first-use loads, icons) and the layout loader (title-use and first-load passes, slot templates,
// UI sprites).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "platform/AssetCatalog.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/Reward.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "GamePaths.h"

using namespace game;
using platform::AssetCatalog;
using platform::FrameLoop;
using platform::GameObject;
using platform::LogCapture;

namespace {

// Root of the fixture catalog. Tests of failing labels append "/broken" to it and so switch to a
// second, mostly unloadable catalog.
const std::string kResourceManagerRoot = std::string(GAME_TEST_DATA_DIR) + "/fixtures/resources";
using Names = std::vector<std::string>;

// Lines of the capture that hold text.
int linesWith(const LogCapture& log, const std::string& text) {
    // Counts lines, not occurrences: a line that holds the text twice still adds one. The tests
    // use this to tell "logged on every request" (2) from "logged once" (1).
    int n = 0;
    for (auto& line : log.lines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

class ResourceManagerTest : public testing::Test {
  protected:
    // Runs before every test of this fixture, so a test that moves the root elsewhere need not put
    // it back for the next one. The plain TEST cases below do not get this and set the root
    // themselves where they load something.
    void SetUp() override { AssetCatalog::setRoot(kResourceManagerRoot); }

    // Runs the preload to its end, calling each(frame) after every frame it is still running; returns
    // the frames it took.
    int preload(platform::ui::Slider* slider = nullptr, platform::ui::Text* text = nullptr,
                const std::function<void(int)>& each = {}) {
        // The host lives as long as this call, so the routine must be run to its end here.
        // Starting it already runs the first stretch up to its first wait; the count covers the
        // frames stepped after that.
        platform::RoutineHost host;
        host.startRoutine(ResourceManager::preload(slider, text));
        int frames = 0;
        // The limit of 100 keeps a preload that never ends from hanging the run: the caller then
        // gets 100 where it expects 6 or 8.
        while (host.runningRoutines() > 0 && frames < 100) {
            FrameLoop::step(1.0 / 60);
            ++frames;
            // The frame in which the routine ends gets no callback, so a preload of 6 frames
            // reports 1 to 5. The test of each itself is needed because calling an empty
            // std::function throws.
            if (each && host.runningRoutines() > 0) each(frames);
        }
        return frames;
    }
};

}  // namespace

// ---- preload

TEST_F(ResourceManagerTest, TheGaugeAdvancesOneSixthPerStepWithTheStepText) {
    // The rows are key||text, parted by a newline. Key 2 is left out on purpose, so that its steps
    // show what a missing translation looks like: the key itself.
    Locale::localeDataProc(
        std::string("TITLE_STAGE_PREFAB_LOADING_1||Road\nTITLE_STAGE_PREFAB_LOADING_3||Effects"));
    auto go = GameObject::create("gauge");
    auto* slider = go->addComponent<platform::ui::Slider>();
    auto* text = go->addComponent<platform::ui::Text>();
    Names texts;
    std::vector<float> values;
    // Driven by hand instead of through preload(), because the first sample has to be taken before
    // any frame has passed.
    platform::RoutineHost host;
    host.startRoutine(ResourceManager::preload(slider, text));
    // Sampling comes before the step, so entry k is what the player sees while step k is loading.
    // The limit of 20 ends the loop if the routine does not.
    while (host.runningRoutines() > 0 && texts.size() < 20) {
        texts.push_back(text->text);
        values.push_back(slider->value());
        FrameLoop::step(1.0 / 60);
    }
    // Two steps share one text: steps 0 and 1 use key 1, steps 2 and 3 key 2, steps 4 and 5 key 3.
    // The percent is cut, not rounded: step 5 gives 0.167 * 5 = 0.835, shown as 83%.
    EXPECT_EQ(texts, (Names{"Road (0%)", "Road (16%)", "TITLE_STAGE_PREFAB_LOADING_2 (33%)",
                            "TITLE_STAGE_PREFAB_LOADING_2 (50%)", "Effects (66%)", "Effects (83%)"}));
    // Must stop the test on a mismatch, since the loop below indexes six values.
    ASSERT_EQ(values.size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(values[k], 0.167f * static_cast<float>(k)) << k;
}

// The expected numbers fit (step + fraction) * 0.167, cut to a whole percent. Half of step 3 is
// 3.5 * 0.167 = 0.5845, shown as 58.
TEST(ResourceManagerGauge, StepShareAndFractionMakeThePercentShown) {
    struct Case {
        float fraction;
        int step;
        int percent;
    };
    // The end of step 0 and the start of step 1 both give 16, so the gauge does not jump between
    // steps. The end of step 5 is 6 * 0.167 = 1.002, and the cut brings that back to 100.
    const Case cases[] = {{0.5f, 0, 8}, {0, 0, 0},   {1, 0, 16},   {0, 1, 16},
                          {0, 5, 83},   {1, 5, 100}, {0.5f, 3, 58}};
    for (auto c : cases)
        EXPECT_EQ(static_cast<int>(ResourceManager::gaugeValue(c.fraction, c.step) * 100), c.percent)
            << c.fraction << " of step " << c.step;
}

TEST_F(ResourceManagerTest, EachLabelFillsItsDictionaryInResultOrderTheLaterOfOneNameWinning) {
    // Opened before the preload, because the lines about the broken fixture files are written
    // while it runs.
    LogCapture log;
    // Six steps, one frame each; files that fail to load add no frames.
    EXPECT_EQ(preload(), 6);

    // Two files are called stage_01, yet the name is listed once: a duplicate replaces the value
    // and adds no second entry.
    EXPECT_EQ(ResourceManager::loadedBg.names(), (Names{"stage_01", "stage_02"}));
    auto bg = ResourceManager::getBgSprite("stage_01");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->width, 8);  // bg/b/stage_01.png, listed after bg/a/stage_01.png
    EXPECT_EQ(bg->height, 4);
    EXPECT_DOUBLE_EQ(bg->pivotX, 0.5);
    EXPECT_DOUBLE_EQ(bg->pivotY, 0.5);
    // bg is still held here, so its address cannot be reused and the comparison really shows two
    // objects. Callers cannot recognise a background by its pointer.
    EXPECT_NE(ResourceManager::getBgSprite("stage_01"), bg) << "a new sprite on every call";

    // The order is that of the label's result, not the alphabet. The unreadable atlas gets no
    // entry at all, and the atlases around it still load.
    EXPECT_EQ(ResourceManager::loadedAtlas.names(),
              (Names{"shot_atlas", "creed_atlas", "invention_icon_atlas"}));
    EXPECT_TRUE(ResourceManager::getSpriteFromAtlas("shot_atlas", "bolt"));
    EXPECT_TRUE(log.contains("atlas/broken_atlas.json"));

    EXPECT_EQ(ResourceManager::loadedUnitSpine.names(), (Names{"zeta_SkeletonData", "alpha_SkeletonData"}));
    // The "later" skin marks the second of two skeletons with this name, so finding it proves
    // which of them was kept.
    EXPECT_TRUE(ResourceManager::getUnitSpine("alpha_SkeletonData")->hasSkin("later"));
    EXPECT_TRUE(log.contains("sd/broken_SkeletonData.json"));
    EXPECT_TRUE(ResourceManager::checkValidSpine("zeta_SkeletonData"));
    // checkValidSpine answers for the exact name. getUnitSpine cannot be used for that question,
    // since it hands back a replacement for an unknown name.
    EXPECT_FALSE(ResourceManager::checkValidSpine("broken_SkeletonData"));

    EXPECT_EQ(ResourceManager::loadedStagePrefab.names(), (Names{"shadow_obj", "HpBarObject"}));
    auto shadow = ResourceManager::getStagePrefab("shadow_obj");
    ASSERT_TRUE(shadow);
    // Being in the dictionary does not yet show that a layout is usable, so one is instantiated
    // and searched for its child.
    auto instance = shadow->instantiate();
    ASSERT_TRUE(instance);
    EXPECT_TRUE(instance->find("shadow"));

    EXPECT_EQ(ResourceManager::loadedFxSpine.names(), (Names{"fx_zap", "fx_boom"}));
    EXPECT_EQ(ResourceManager::loadedSound.names(), (Names{"Main", "btn_normal", "get_reward_1"}));
    EXPECT_DOUBLE_EQ(ResourceManager::getSound("get_reward_1")->length, 1.5);
}

TEST_F(ResourceManagerTest, AFailedLabelLeavesItsKindEmptyAndThePreloadGoesOnUnlogged) {
    AssetCatalog::setRoot(kResourceManagerRoot + "/broken");  // "bg" lists a missing file, only "sd" loads
    LogCapture log;
    // A label that fails still takes its frame, so the frame count and the gauge steps do not
    // depend on what loads.
    EXPECT_EQ(preload(), 6);
    EXPECT_TRUE(ResourceManager::loadedBg.empty());
    EXPECT_TRUE(ResourceManager::loadedAtlas.empty());
    // The one label that works lies between failing ones, which shows that a failure neither stops
    // the later steps nor clears what an earlier one stored.
    EXPECT_EQ(ResourceManager::loadedUnitSpine.names(), Names{"zeta_SkeletonData"});
    EXPECT_TRUE(ResourceManager::loadedSound.empty());
    // Limited to lines naming ResourceManager; what the catalog itself writes about the missing
    // file is not judged here.
    EXPECT_EQ(linesWith(log, "ResourceManager"), 0);
}

TEST_F(ResourceManagerTest, TheChinaEditionReplacesKnownSkeletonsAndAddsAtlasesWithTextOnly) {
    // Has to be set before the preload starts, as it decides whether the two extra labels are
    // loaded.
    Setting::isChina = true;
    Locale::localeDataProc(std::string("TITLE_STAGE_PREFAB_LOADING_2||Outfits"));
    auto go = GameObject::create("gauge");
    auto* slider = go->addComponent<platform::ui::Slider>();
    auto* text = go->addComponent<platform::ui::Text>();
    Names late;
    // Frames 1 to 5 belong to the six common steps. Frames 6 and 7 fall in the extra loads, and
    // frame 8 ends the routine without a callback, so two samples are collected.
    int frames = preload(slider, text, [&](int frame) {
        if (frame < 6) return;
        late.push_back(text->text);
        EXPECT_FLOAT_EQ(slider->value(), 0.167f * 5) << "the slider stays at the sound step";
    });
    EXPECT_EQ(frames, 8);
    // The extra loads show the text of key 2 again, this time without a percent.
    EXPECT_EQ(late, (Names{"Outfits", "Outfits"}));

    // The extra skeletons may replace a known name but not add one: alpha now has the "cn" skin
    // and keeps its place, while newbie is dropped.
    EXPECT_EQ(ResourceManager::loadedUnitSpine.names(), (Names{"zeta_SkeletonData", "alpha_SkeletonData"}));
    EXPECT_TRUE(ResourceManager::getUnitSpine("alpha_SkeletonData")->hasSkin("cn"));
    EXPECT_FALSE(ResourceManager::checkValidSpine("newbie_SkeletonData"));

    // Atlases are merged differently from skeletons: a known name is replaced where it stands, as
    // arrow_cn in shot_atlas shows, and an unknown one is appended.
    EXPECT_EQ(ResourceManager::loadedAtlas.names(),
              (Names{"shot_atlas", "creed_atlas", "invention_icon_atlas", "stage_ui_atlas_cn"}));
    EXPECT_TRUE(ResourceManager::getSpriteFromAtlas("shot_atlas", "arrow_cn"));
    EXPECT_TRUE(ResourceManager::getSpriteFromAtlas("stage_ui_atlas_cn", "stage_text_cn"));
}

// The counterpart of the test above: the "cn" skin and the "cn" atlas exist in the same fixture,
// so their absence here comes from the setting and not from the data.
TEST_F(ResourceManagerTest, OtherEditionsSkipTheChinaLabels) {
    EXPECT_EQ(preload(), 6);
    EXPECT_FALSE(ResourceManager::getUnitSpine("alpha_SkeletonData")->hasSkin("cn"));
    EXPECT_FALSE(ResourceManager::loadedAtlas.contains("stage_ui_atlas_cn"));
}

TEST_F(ResourceManagerTest, TitleSoundsServeUntilTheSoundStepReplacesTheDictionary) {
    // The lengths differ from those in the catalog (btn_normal is 0.1 here and 0.2 there), so a
    // look-up tells which source answered.
    auto mainClip = std::make_shared<platform::AudioClip>(platform::AudioClip{"Main", 60});
    auto clickClip = std::make_shared<platform::AudioClip>(platform::AudioClip{"btn_normal", 0.1});
    ResourceManager::addTitleSound("Main", mainClip);
    ResourceManager::addTitleSound("btn_normal", clickClip);
    // The second clip under "Main" is 5 long and must be ignored: the first registration wins
    // here, unlike in the label dictionaries, where the later one does.
    ResourceManager::addTitleSound("Main",
                                   std::make_shared<platform::AudioClip>(platform::AudioClip{"Main", 5}));
    EXPECT_EQ(ResourceManager::getSound("Main"), mainClip) << "an existing entry stays";

    std::vector<bool> clickDuringSteps;
    // The fifth value is false because the sound step empties the dictionary before its own load
    // has finished. For that one frame neither the title clip nor the catalog clip can be found.
    // Frame 6 ends the preload and gets no callback.
    preload(nullptr, nullptr,
            [&](int) { clickDuringSteps.push_back(ResourceManager::getSound("btn_normal") != nullptr); });
    // Frames 1 to 4 run steps 1 to 4; frame 5 runs the sound step.
    EXPECT_EQ(clickDuringSteps, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_DOUBLE_EQ(ResourceManager::getSound("btn_normal")->length, 0.2);
    EXPECT_NE(ResourceManager::getSound("Main"), mainClip);
}

TEST_F(ResourceManagerTest, APreloadDropsEffectLayoutsButKeepsAtlasSprites) {
    preload();
    auto fx = ResourceManager::getEffPrefab("fx_hit_1");
    // fx is held to the end of the test, so the later inequality cannot be fooled by a new layout
    // at a freed address.
    ASSERT_TRUE(fx);
    EXPECT_EQ(ResourceManager::getEffPrefab("fx_hit_1"), fx);
    auto bolt = ResourceManager::getSpriteFromAtlas("shot_atlas", "bolt");
    preload();
    auto again = ResourceManager::getEffPrefab("fx_hit_1");
    ASSERT_TRUE(again);
    EXPECT_NE(again, fx);
    // The sprite cache outlives the atlas dictionary it was filled from: after a second preload
    // the look-up still returns the object made from the earlier atlas.
    EXPECT_EQ(ResourceManager::getSpriteFromAtlas("shot_atlas", "bolt"), bolt);
}

// ---- look-ups

TEST_F(ResourceManagerTest, MissingSkeletonsGetTheFirstLoadedOneWithAnErrorLine) {
    preload();
    LogCapture log;
    // The replacement is simply the first entry of the dictionary, zeta in this fixture. Callers
    // therefore get a usable but wrong skeleton, and the log line is the sign of it.
    EXPECT_EQ(ResourceManager::getUnitSpine("nobody_SkeletonData")->name, "zeta_SkeletonData");
    EXPECT_TRUE(log.contains("nobody_SkeletonData is NOT EXIST. Replaced with zeta_SkeletonData"));
    EXPECT_EQ(ResourceManager::getFxSpine("fx_none")->name, "fx_zap");
    EXPECT_TRUE(log.contains("fx_none is NOT EXIST. Replaced with fx_zap"));

    // In this catalog the effect label fails, and the preload leaves that dictionary empty instead
    // of keeping the old entries. With no first entry to fall back on, the result is null.
    AssetCatalog::setRoot(kResourceManagerRoot + "/broken");
    preload();
    // The earlier line "fx_none is NOT EXIST. Replaced with fx_zap" contains the text looked for
    // below, so without clearing the check would pass on the old line.
    log.clear();
    EXPECT_EQ(ResourceManager::getFxSpine("fx_none"), nullptr);
    EXPECT_TRUE(log.contains("fx_none is NOT EXIST"));
}

TEST_F(ResourceManagerTest, MissingNamesYieldNothingWithTheirLinesOrSilently) {
    preload();
    // Opened after the preload, since the broken fixture files write lines of their own and the
    // log must start empty for the check below.
    LogCapture log;
    EXPECT_EQ(ResourceManager::getSound(""), nullptr);
    EXPECT_EQ(ResourceManager::getSound("no_such_sound"), nullptr);
    EXPECT_EQ(ResourceManager::getBgSprite("no_such_bg"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "sounds and backgrounds are not logged";

    EXPECT_EQ(ResourceManager::getStagePrefab("cc_display"), nullptr);
    EXPECT_TRUE(log.contains("====ResourceManager::[cc_display stage prefab is NOT EXIST"));
    EXPECT_EQ(ResourceManager::getSpriteFromAtlas("portal_atlas", "gate"), nullptr);
    EXPECT_TRUE(log.contains("ResourceManager::[portal_atlas.atlas is NOT EXIST"));
    EXPECT_TRUE(ResourceManager::getAllSpriteFromAtlas("portal_atlas").empty());
    // One line from each of the two calls: the single look-up and the whole-atlas look-up report a
    // missing atlas in the same words.
    EXPECT_EQ(linesWith(log, "ResourceManager::[portal_atlas.atlas is NOT EXIST"), 2);
}

TEST_F(ResourceManagerTest, AtlasSpritesAreCachedAndAMissingSpriteIsAskedForAgain) {
    preload();
    auto arrow = ResourceManager::getSpriteFromAtlas("shot_atlas", "arrow");
    ASSERT_TRUE(arrow);
    EXPECT_EQ(ResourceManager::getSpriteFromAtlas("shot_atlas", "arrow"), arrow);
    // Goes past the cache to the atlas object. Identity of repeated look-ups is thus the work of
    // getSpriteFromAtlas, not of the atlas.
    EXPECT_NE(ResourceManager::loadedAtlas.find("shot_atlas")->get()->getSprite("arrow"), arrow)
        << "the atlas itself makes a new sprite on each request";

    LogCapture log;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ResourceManager::getSpriteFromAtlas("shot_atlas", "nope"), nullptr);
    EXPECT_EQ(linesWith(log, "==================Sprite is NULL. CHECK THIS OUT :: shot_atlas - nope"), 2);
    // A failed look-up leaves no null in the cache. If it did, the second request would be
    // answered from there and the error line would appear once, not twice.
    EXPECT_FALSE(ResourceManager::spriteDict["shot_atlas"].count("nope"));
}

TEST_F(ResourceManagerTest, AllSpritesOfAnAtlasAreNewObjectsInDescriptorOrder) {
    preload();
    LogCapture log;
    auto sprites = ResourceManager::getAllSpriteFromAtlas("shot_atlas");
    EXPECT_TRUE(log.contains("getAllSpriteFromAtlas :: shot_atlas"));
    // Must hold before the elements are indexed.
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]->name, "arrow");
    EXPECT_EQ(sprites[2]->name, "big");
    EXPECT_EQ(sprites[2]->width, 64);
    EXPECT_EQ(sprites[2]->height, 32);
}

TEST_F(ResourceManagerTest, EffectLayoutsLoadOnFirstUseAndMissingOnesAreAskedForAgain) {
    LogCapture log;
    // No preload has run in this test: effect layouts are fetched by name on request and need no
    // label.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ResourceManager::getEffPrefab("fx_none"), nullptr);
    EXPECT_EQ(linesWith(log, "     ResourceManager::[fx_none eff prefab is NOT EXIST"), 2);
    // The name becomes fx_skill/fx_prefab/<name>.json. Two catalog lines for two calls show that
    // the failure is not remembered, in contrast to the slot templates of PrefabManager.
    EXPECT_EQ(linesWith(log, "[AssetCatalog] no asset fx_skill/fx_prefab/fx_none.json"), 2)
        << "asked each time";
    EXPECT_FALSE(ResourceManager::loadedInstantFx.count("fx_none"));

    auto fx = ResourceManager::getEffPrefab("fx_hit_1");
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->name(), "fx_hit_1");
}

TEST_F(ResourceManagerTest, SingleImagesLoadEachTimeAndMissingOnesAreLogged) {
    // The path is given without a file extension and needs no preload.
    auto a = ResourceManager::getSingleSpriteFromLoad("cutscene/bg/intro");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width, 6);
    EXPECT_EQ(a->height, 3);
    EXPECT_NE(ResourceManager::getSingleSpriteFromLoad("cutscene/bg/intro"), a) << "not cached";

    LogCapture log;
    EXPECT_EQ(ResourceManager::getSingleSpriteFromLoad("cutscene/character/nobody"), nullptr);
    EXPECT_TRUE(log.contains("cutscene/character/nobody NOT EXIST in Resources. CHECK THIS OUT"));
}

// ---- icons

TEST_F(ResourceManagerTest, CurrencyGradeAndGroupIconsComeFromTheUiSprites) {
    // Without initAtlas there is no UI sprite dictionary yet, and the look-up has to answer null
    // instead of reading it.
    EXPECT_EQ(ResourceManager::getResourceSprite(Reward::Type::gold), nullptr)
        << "before the UI scene starts";

    const std::pair<Reward::Type, const char*> currencies[] = {
        {Reward::Type::mileage, "ui_icon_mileage_coin"},
        {Reward::Type::gold, "ui_icon_gold"},
        {Reward::Type::dragon_gem, "ui_icon_dragon_stone"},
        {Reward::Type::cash, "ui_icon_diamond"},
        {Reward::Type::feather, "ui_icon_resource_feather"},
        {Reward::Type::glove, "ui_icon_resource_glove"},
        {Reward::Type::name_tag, "ui_icon_resource_nametag"},
        {Reward::Type::slime, "ui_icon_resource_slime"},
        {Reward::Type::crystal, "ui_icon_resource_crystal"},
        {Reward::Type::yellow_gem, "ui_icon_yellow_stone"},
        {Reward::Type::honor_coin, "ui_icon_honor_coin"},
        {Reward::Type::soul_stone, "ui_icon_soul_stone"},
        {Reward::Type::force_coin, "ui_icon_forcecoin"},
        {Reward::Type::dmon_fragment, "ui_icon_genome"},
        {Reward::Type::material, "ui_icon_resource_microchip"},
        {Reward::Type::shard, "ui_icon_resource_soulflake"},
    };
    // Wrapped in functions because the getters take different arguments. "Patch" is expected as
    // "patch" in the sprite name, so the group name is put in lower case, while the invention type
    // "Weapon" in the next test keeps its capital.
    const std::pair<std::function<ResourceManager::SpritePtr()>, const char*> others[] = {
        {[] { return ResourceManager::getGradeBGSprite(3); }, "ui_grade_slot_3"},
        {[] { return ResourceManager::getGradeFrameSprite(10); }, "ui_grade_frame_10"},
        {[] { return ResourceManager::getGradeStarSprite(5); }, "ui_icon_grade_5"},
        {[] { return ResourceManager::getGradeStarBigSprite(5); }, "ui_icon_grade_5_big"},
        {[] { return ResourceManager::getGroupIconSprite("Patch"); }, "ui_icon_skill_passive_group_patch"},
        {[] { return ResourceManager::getTransforceIconSprite(2); }, "ui_icon_awakening_step_2"},
    };
    // Must come before the sprites are added: it creates the dictionary that add writes into, and
    // a later call would replace it with an empty one.
    PrefabManager::initAtlas();
    // Every sprite carries its own key as its name, so the checks below can tell which key a
    // getter asked for.
    auto add = [](const std::string& name) {
        auto s = std::make_shared<platform::Sprite>();
        s->name = name;
        (*PrefabManager::spriteDict)[name] = s;
    };
    for (auto& [type, name] : currencies) add(name);
    for (auto& [fn, name] : others) add(name);

    for (auto& [type, name] : currencies) {
        auto sprite = ResourceManager::getResourceSprite(type);
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->name, name);
    }
    // Reward types without an icon give null, not some default picture, so callers must be ready
    // for it.
    for (auto type :
         {Reward::Type::flask, Reward::Type::none, Reward::Type::piece, Reward::Type::dragon_coin})
        EXPECT_EQ(ResourceManager::getResourceSprite(type), nullptr) << static_cast<int>(type);
    for (auto& [fn, name] : others) {
        auto sprite = fn();
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->name, name);
    }
}

TEST_F(ResourceManagerTest, InventionAndRelicIconsComeFromTheirAtlases) {
    preload();
    EXPECT_EQ(ResourceManager::getInventionSprite(7)->name, "ui_invention_7");
    EXPECT_EQ(ResourceManager::getInventionTypeSprite("Weapon")->name, "ui_icon_invention_Weapon");
    EXPECT_EQ(ResourceManager::getPirateRelicSprite(3)->name, "ui_icon_relic_3");
    LogCapture log;
    // The number is simply put into the name and no range is checked beforehand; an unknown relic
    // shows up as a missing sprite of creed_atlas.
    EXPECT_EQ(ResourceManager::getPirateRelicSprite(4), nullptr);
    EXPECT_TRUE(log.contains("CHECK THIS OUT :: creed_atlas - ui_icon_relic_4"));
}

// ---- the layout loader

TEST(PrefabManagerTest, SeventySlotTemplatesMapToLayoutsInTheAreaFolders) {
    const Names names = {"guardian_slot",
                         "guardian_list_slot",
                         "mine_slot",
                         "lab_slot",
                         "floor_slot",
                         "pyramid_slot",
                         "pvp_info_battle_slot",
                         "pvp_info_fame_slot",
                         "pvp_info_league_slot",
                         "pvp_ranking_slot",
                         "toast_message",
                         "toast_message_other",
                         "urgent_message",
                         "dmon_slot",
                         "dmon_ranking_slot",
                         "dmon_dungeon_slot",
                         "dmon_dungeon_star_slot",
                         "equip_slot",
                         "equip_list_slot",
                         "guild_slot",
                         "stat_battle_slot",
                         "stat_resource_slot",
                         "guild_member_slot",
                         "guild_application_slot",
                         "mail_slot",
                         "daily_bonus_slot",
                         "setting_replay_slot",
                         "guild_member_slot2",
                         "guild_raid_ranking_member_slot",
                         "guild_raid_season_reward_slot",
                         "guild_raid_season_member_ranking_slot",
                         "guardian_team_slot",
                         "guild_raid_season_ranking_slot",
                         "quest_slot",
                         "market_bar",
                         "market_slot",
                         "package_Item_slot",
                         "equipment_shop_slot",
                         "world_map_cloud",
                         "war_research_rank_slot",
                         "war_research_slot",
                         "guild_level_slot",
                         "guild_participication",
                         "war_ranking_slot",
                         "creed_cloud",
                         "tour_reward_slot",
                         "hero_skin_slot",
                         "war_history_slot",
                         "war_fame_slot",
                         "invention_list_slot",
                         "dispatch_slot",
                         "piece_slot",
                         "pvp_info_reward_slot",
                         "pyramid_ranking_slot",
                         "pyramid_season_reward_slot",
                         "league_reward_slot",
                         "tour_rank_slot",
                         "reward_select_item_slot",
                         "event_quest_slot",
                         "event_banner_slot",
                         "limited_dungeon_floor_slot",
                         "limited_dungeon_shop_slot",
                         "guardian_chance_slot",
                         "equipment_chance_slot",
                         "guild_welfare_slot",
                         "guardian_clothes_slot",
                         "guardian_clothes_list_slot",
                         "hue_agency_closet_slot",
                         "hue_agency_buff_slot",
                         "pass_slot"};
    // The folders allowed directly under ui/. A template moved to a new area needs its folder
    // added here.
    const std::set<std::string> areas = {"Guardian",     "HQ",
                                         "Common",       "Pyramid",
                                         "PvP",          "DemonWorld",
                                         "DemonDungeon", "Dept",
                                         "DeptRaid",     "Setting",
                                         "Mail",         "WorldMap",
                                         "Market",       "ForceFight",
                                         "Creed",        "Hero",
                                         "Invention",    "Dispatch",
                                         "Event",        "LimitedDungeon",
                                         "Recruit",      "GuardianClothes",
                                         "Pass"};
    ASSERT_EQ(names.size(), 70u);
    // The same count as the list, together with every listed name being found below, means that
    // the table holds no further templates.
    EXPECT_EQ(PrefabManager::_prefab_data.size(), 70u);
    std::set<std::string> paths;
    for (auto& name : names) {
        auto it = PrefabManager::_prefab_data.find(name);
        ASSERT_NE(it, PrefabManager::_prefab_data.end()) << name;
        const std::string& path = it->second;
        ASSERT_TRUE(path.starts_with("ui/")) << path;
        // The search starts at 3, just after "ui/". For ui/Common/ToastMessageSlot the slash is at
        // 9, and substr(3, 6) gives Common.
        auto slash = path.find('/', 3);
        ASSERT_NE(slash, std::string::npos) << path;
        EXPECT_TRUE(areas.count(path.substr(3, slash - 3))) << path;
        // No second slash: layouts lie directly in their area folder.
        EXPECT_EQ(path.find('/', slash + 1), std::string::npos) << path;
        // insert reports false for a path seen before, so no two slots share a layout. A name
        // listed twice above would be caught here too, as it brings the same path again.
        EXPECT_TRUE(paths.insert(path).second) << path << " twice";
    }
    // Spot checks of full paths, many of which cannot be derived from the slot name: guild_slot,
    // for one, lies in the Dept folder, and guardian_team_slot in Common.
    const std::pair<const char*, const char*> telling[] = {
        {"toast_message_other", "ui/Common/ToastMessageOtherSlot"},
        {"urgent_message", "ui/Common/UI-UrgentNotice"},
        {"toast_message", "ui/Common/ToastMessageSlot"},
        {"guardian_list_slot", "ui/Guardian/GuardianListSlot"},
        {"guild_slot", "ui/Dept/DeptListSlot"},
        {"guild_raid_season_ranking_slot", "ui/DeptRaid/SeasonRankingSlot"},
        {"war_ranking_slot", "ui/Dept/DeptRankingSLot"},
        {"world_map_cloud", "ui/WorldMap/WorldmapCloud"},
        {"creed_cloud", "ui/Creed/CreedCloud"},
        {"guardian_team_slot", "ui/Common/GuardiansPortrait"},
    };
    for (auto [name, path] : telling) EXPECT_EQ(PrefabManager::_prefab_data.at(name), path) << name;
}

TEST(PrefabManagerTest, SlotTemplatesLoadOnceAlsoWhenMissing) {
    AssetCatalog::setRoot(kResourceManagerRoot);
    auto toast = PrefabManager::getInstancePrefab("toast_message_other");
    ASSERT_TRUE(toast);
    // The template itself is shared between callers; each use makes its own copy with
    // instantiate().
    EXPECT_EQ(PrefabManager::getInstancePrefab("toast_message_other"), toast);
    auto slot = toast->instantiate();
    EXPECT_TRUE(slot && slot->find("Text"));

    LogCapture log;
    EXPECT_EQ(PrefabManager::getInstancePrefab("equip_slot"), nullptr);
    EXPECT_TRUE(log.contains("ui/Common/EquipSlot"));
    // Cleared so that the next check sees the second request alone.
    log.clear();
    EXPECT_EQ(PrefabManager::getInstancePrefab("equip_slot"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "not loaded again";
    // The failed load is stored as an entry, which is why the second request stays silent. A
    // layout that becomes available later would not be picked up through this entry.
    EXPECT_TRUE(PrefabManager::_prefab_obj.count("equip_slot"));

    EXPECT_EQ(PrefabManager::getInstancePrefab("no_such_slot"), nullptr);
    EXPECT_TRUE(log.contains("no_such_slot"));
    // A name outside the table is treated differently from a missing file: it is logged but leaves
    // no entry.
    EXPECT_FALSE(PrefabManager::_prefab_obj.count("no_such_slot"));
}

TEST(PrefabManagerTest, UiSpritesExistOnlyAfterInitAtlas) {
    EXPECT_EQ(PrefabManager::getSprite("ui_icon_gold"), nullptr);
    PrefabManager::initAtlas();
    // initAtlas makes an empty dictionary and loads no sprites itself; they are put in from
    // outside.
    EXPECT_EQ(PrefabManager::getSprite("ui_icon_gold"), nullptr);
    auto gold = std::make_shared<platform::Sprite>();
    (*PrefabManager::spriteDict)["ui_icon_gold"] = gold;
    EXPECT_EQ(PrefabManager::getSprite("ui_icon_gold"), gold);
    PrefabManager::initAtlas();
    EXPECT_EQ(PrefabManager::getSprite("ui_icon_gold"), nullptr) << "made anew";
}

TEST(PrefabManagerTest, TitleUseLayoutsLoadTogetherIntoAFreshDictionary) {
    AssetCatalog::setRoot(kResourceManagerRoot);
    // Registered beforehand to show that the routine starts from an empty dictionary: this layout
    // is gone before any new one arrives.
    UIManager::addPrefab(UIType::main, platform::ui::Layout::fromJson("{}", "ui/test/main_new"));
    // The caller takes the lock and the routine releases it once the loads are done, so whoever
    // waits on it must have started it first.
    Lock::start("title_prefab");
    platform::RoutineHost host;
    // The host appears twice: it runs the outer routine and is also handed to it as an argument.
    // All the checks before the first frame see what the routine did up to its first wait.
    host.startRoutine(PrefabManager::loadTitleUI(&host));
    EXPECT_TRUE(UIManager::prefab_dict.empty());
    EXPECT_EQ(AssetCatalog::pendingLoads(), 6) << "all six at once";
    EXPECT_TRUE(Lock::onLock("title_prefab"));

    FrameLoop::step(1.0 / 60);
    // The lock opens although three of the six layouts are missing; a failed load must not leave
    // the title waiting.
    EXPECT_FALSE(Lock::onLock("title_prefab"));
    EXPECT_EQ(host.runningRoutines(), 0);
    std::set<UIType> loaded;
    for (auto& [type, layout] : UIManager::prefab_dict) loaded.insert(type);
    // The fixture has three of the six title-use layouts.
    EXPECT_EQ(loaded, (std::set<UIType>{UIType::setting_sound_slider, UIType::yes_no_popup, UIType::alert}));
    EXPECT_EQ(UIManager::prefab_dict.at(UIType::alert)->name(), "UI-Popup-Simple");
}

TEST(PrefabManagerTest, TheFirstLoadPassCountsEveryRowAndLoadsOneLayoutAtATime) {
    AssetCatalog::setRoot(kResourceManagerRoot);
    // Stands for a layout registered before the pass. Its identity is compared at the end to show
    // that it was neither loaded again nor replaced.
    auto worldmap = platform::ui::Layout::fromJson("{}", "ui/Main/WorldMapUI");
    UIManager::addPrefab(UIType::worldmap, worldmap);
    int toLoad = 0;
    // Counts the layouts that really need a load: first-load rows less the one registered above.
    // Rows whose file is missing count too, as trying them takes a frame as well.
    for (auto& row : screenTableRows()) toLoad += row.first_load && row.type != UIType::worldmap ? 1 : 0;

    // Odd starting values, so that the checks below show the pass resetting both counters.
    PrefabManager::totalCount = PrefabManager::curCount = 5;
    Lock::start("title");
    platform::RoutineHost host;
    PrefabManager::load(&host);
    // The total covers every row of the table, also those that are skipped, so that the progress
    // can reach it.
    EXPECT_EQ(PrefabManager::totalCount, kUITypeCount);
    // A row is counted when the pass comes to it, not when its layout has arrived.
    EXPECT_EQ(PrefabManager::curCount, 1) << "waits on the first row, main";

    int frames = 0, lastCount = PrefabManager::curCount;
    // The pass signals its end by opening the lock. The limit keeps the test from running forever
    // if it does not.
    while (Lock::onLock("title") && frames < 1000) {
        EXPECT_LE(AssetCatalog::pendingLoads(), 1);
        FrameLoop::step(1.0 / 60);
        ++frames;
        EXPECT_GE(PrefabManager::curCount, lastCount);
        lastCount = PrefabManager::curCount;
    }
    EXPECT_FALSE(Lock::onLock("title"));
    // One frame for each layout asked for. Rows that are skipped take no frame, so the counter can
    // rise by more than one between two frames.
    EXPECT_EQ(frames, toLoad);
    EXPECT_EQ(PrefabManager::curCount, PrefabManager::totalCount);
    EXPECT_EQ(UIManager::prefab_dict.at(UIType::worldmap), worldmap) << "a loaded row is skipped";
    ASSERT_TRUE(UIManager::prefab_dict.count(UIType::main));
    EXPECT_EQ(UIManager::prefab_dict.at(UIType::main)->name(), "main_new");
    EXPECT_FALSE(UIManager::prefab_dict.count(UIType::recruit)) << "a missing layout is not registered";
    EXPECT_FALSE(UIManager::prefab_dict.count(UIType::setting_sound_slider)) << "not a first-load row";
}

TEST(PrefabManagerTest, TheFirstLoadPassNeedsAHost) {
    LogCapture log;
    PrefabManager::load(nullptr);
    // The pass returns with a log line before setting the total, so a caller watching the counters
    // sees nothing started.
    EXPECT_EQ(PrefabManager::totalCount, 0);
    EXPECT_TRUE(log.contains("[PrefabManager]"));
}

// ---- the shipped catalog

TEST_F(ResourceManagerTest, TheShippedCatalogPreloadsCleanlyWithEveryAtlasInUse) {
    AssetCatalog::setRoot(GAME_ASSETS_DIR);
    LogCapture log;
    preload();
    // front() is evaluated only when the check fails, and then the log has a line; on an empty log
    // it must not be called.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    for (const char* atlas : {"equip_icon_atlas", "skill_icon_atlas", "creed_atlas", "tutorial_atlas",
                              "demon_atlas", "shot_atlas", "shop_icon_atlas", "invention_icon_atlas",
                              "research_icon_atlas", "portal_atlas", "stage_ui_atlas"})
        EXPECT_TRUE(ResourceManager::loadedAtlas.contains(atlas)) << atlas;
    EXPECT_TRUE(ResourceManager::getSound("Main"));
    EXPECT_TRUE(ResourceManager::getSound("btn_normal"));
    EXPECT_EQ(ResourceManager::getUnitSpine("coin_SkeletonData")->name, "coin_SkeletonData");
    EXPECT_EQ(ResourceManager::loadedUnitSpine.names().front(), "aggroguardian_SkeletonData");

    // A second preload in the same process, now with the extra labels. The empty-log check above
    // does not extend to it.
    Setting::isChina = true;
    preload();
    EXPECT_TRUE(ResourceManager::loadedAtlas.contains("stage_ui_atlas_cn"));
}
