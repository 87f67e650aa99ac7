// The reward portrait on its real layout: mail, tower and daily looks by kind, counts, icons and their
// sizes, guardians and soul stones, clearing between rewards; and the reward's mail count and icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/Setting.h"
#include "equipment/EquipmentDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/SpriteAtlas.h"
#include "shell/assets/ResourceManager.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/AssetCatalog.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "player/Reward.h"
#include "player/RewardSlot.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

using namespace game;
using platform::GameObject;
using testing_support::isShown;
using testing_support::textOf;
using Kind = Reward::Type;

namespace {

// Sets the kind and count only. Kinds that need a guardian_type, equipment_type or pickable_id get
// it from the test afterwards. For some kinds the count carries an id, as with random_box 1003 or
// invention 101.
Reward reward(Kind kind, float count) {
    Reward r;
    r.reward_type = kind;
    r.count = count;
    return r;
}

// Registers a UI sprite of the given size under its name.
void addSprite(const std::string& name, int w = 40, int h = 40) {
    // PrefabManager::spriteDict is reached through a pointer, so PrefabManager::initAtlas runs
    // before the first call, in SetUp or at the top of the test. A second call with the same name
    // replaces the sprite, which lets a test choose its own size.
    auto s = std::make_shared<platform::Sprite>();
    s->name = name;
    s->width = w;
    s->height = h;
    (*PrefabManager::spriteDict)[name] = s;
}

// Maps a null sprite to "(none)", so a missing picture shows up as a readable mismatch instead of
// a null dereference.
std::string spriteName(const std::shared_ptr<platform::Sprite>& s) {
    return s ? s->name : "(none)";
}

// Builds a fresh slot from the real layout for each test. The locale, sprite and model tables it
// fills are static, so they are not part of the fixture's own state.
struct RewardSlotTest : testing::Test {
    std::shared_ptr<GameObject> root;
    RewardSlot* slot = nullptr;

    void SetUp() override {
        // Comes before the instantiate call so that the layout is looked up under the game's
        // assets.
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        root = platform::ui::Layout::instantiate("ui/Common/RewardSlot");
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null slot.
        ASSERT_TRUE(root);
        PrefabManager::initAtlas();
        // Fixes the separator that the grouped diamond count relies on: 12345 has to read
        // "12,345".
        Setting::cultureInfo.groupSeparator = ',';
        // Written again for every test, because CaptionFollowsTheLanguage overwrites this shared
        // entry.
        Locale::codeDict["REWARD"] = "Reward";
        slot = root->addComponent<RewardSlot>();
        slot->init();
    }

    // The order matters: clear() also empties rewardInfo, so the reward is assigned after it and
    // before the build that reads it. The member pointer lets one helper drive each look whose
    // build method takes no arguments.
    void show(const Reward& r, void (RewardSlot::*build)()) {
        slot->clear();
        slot->rewardInfo = r;
        (slot->*build)();
    }
    // Same sequence as show(), kept apart because buildMailSlot takes a flag and so does not fit
    // that pointer type.
    void showMail(const Reward& r, bool isBeforePick) {
        slot->clear();
        slot->rewardInfo = r;
        slot->buildMailSlot(isBeforePick);
    }
    bool shown(const char* part) const { return isShown(root, std::string("Portrait/") + part); }
    std::string count() const { return textOf(root, "Portrait/Text"); }
    std::string icon() const { return spriteName(slot->iconImg->sprite); }

    // The reward's guardian_type is the key into this table, and the grade found there picks the
    // frame and background, for example grade 4 gives "ui_grade_frame_4" and "ui_grade_slot_4".
    static void addGuardian(const std::string& type, int grade) {
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = type;
        m->grade = grade;
        GuardianDataSet::guardian_model_dict[type] = m;
    }
};

}  // namespace

TEST_F(RewardSlotTest, MailSlotShowsIconAndCountByKind) {
    for (auto name :
         {"ui_icon_item_gold", "ui_icon_item_randombox_postbox", "ui_icon_item_flask", "ui_icon_item_diamond",
          "ui_icon_item_equip_5", "ui_icon_item_invention_36", "ui_slot_quest_reward"})
        addSprite(name);
    // Visibility and text of the count are separate expectations because they can differ: the
    // invention lottery has its label shown with an empty text.
    struct Case {
        Reward reward;
        bool isBeforePick;
        std::string icon;
        bool countShown;
        std::string count;
    };
    // Gold is shortened, so 1500 reads "1.5K", while a flask count of 0 hides the label
    // altogether.
    const std::vector<Case> cases = {
        {reward(Kind::gold, 1500), true, "ui_icon_item_gold", true, "1.5K"},
        // A box's count is its id; it always reads 1.
        {reward(Kind::random_box, 1003), true, "ui_icon_item_randombox_postbox", true, "1"},
        {reward(Kind::flask, 0), true, "ui_icon_item_flask", false, ""},
        // Diamonds are grouped, not shortened, also in mail.
        {reward(Kind::cash, 12345), false, "ui_icon_item_diamond", true, "12,345"},
        // A lottery before the pick: its own icon and the mail count 1.
        {reward(Kind::five_star_equipment, 3), true, "ui_icon_item_equip_5", true, "1"},
        {reward(Kind::three_six_invention, 2), true, "ui_icon_item_invention_36", true, ""},
    };
    // One slot goes through all the cases in turn, so each case also depends on showMail clearing
    // what the case before it left.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reward.reward_type));
        showMail(c.reward, c.isBeforePick);
        EXPECT_TRUE(shown("bg/icon"));
        EXPECT_EQ(icon(), c.icon);
        EXPECT_EQ(spriteName(slot->bgImg->sprite), "ui_slot_quest_reward");
        EXPECT_EQ(shown("Text"), c.countShown);
        EXPECT_EQ(count(), c.count);
        EXPECT_FALSE(shown("bg/GoldBG"));
        EXPECT_FALSE(shown("frame"));
    }
}

TEST_F(RewardSlotTest, IconIsTheSpriteSizeEnlargedAndAnEggAFixedSize) {
    // The uneven 40 by 20 shows that both sides grow by the same factor: 40 * 1.9 = 76 and 20 *
    // 1.9 = 38.
    addSprite("ui_icon_item_gold", 40, 20);
    addSprite("DemonPatchEgg-Hatch_1", 30, 30);
    showMail(reward(Kind::gold, 5), false);
    EXPECT_FLOAT_EQ(slot->iconRect->size().x, 76);
    EXPECT_FLOAT_EQ(slot->iconRect->size().y, 38);

    Reward egg = reward(Kind::dmon_egg, 1);
    // The group becomes part of the sprite name, "Patch" giving "DemonPatchEgg-Hatch_1". Scaled
    // like the gold icon, its 30 by 30 would come to 57, so 152 can only be the fixed size.
    egg.guardian_type = "Patch";
    showMail(egg, false);
    EXPECT_EQ(icon(), "DemonPatchEgg-Hatch_1");
    EXPECT_FLOAT_EQ(slot->iconRect->size().x, 152);
    EXPECT_FLOAT_EQ(slot->iconRect->size().y, 152);
}

TEST_F(RewardSlotTest, GuardianShowsItsFigureAndGradeWithoutCountAndSoulStoneAddsMarkerAndCount) {
    addGuardian("jupiter", 4);
    addSprite("ui_grade_frame_4");
    addSprite("ui_grade_slot_4");

    Reward g = reward(Kind::guardian, 1);
    g.guardian_type = "jupiter";
    showMail(g, true);
    EXPECT_TRUE(shown("bg/Guardians"));
    EXPECT_TRUE(shown("frame"));
    EXPECT_EQ(spriteName(slot->frameImg->sprite), "ui_grade_frame_4");
    EXPECT_EQ(spriteName(slot->bgImg->sprite), "ui_grade_slot_4");
    // A guardian is drawn as a figure, so both the flat icon and the count stay hidden.
    EXPECT_FALSE(shown("Text"));
    EXPECT_FALSE(shown("bg/icon"));
    EXPECT_FALSE(shown("soulstone"));

    // Names the same guardian, so the figure comes back, now with the marker and a real count of
    // 3.
    Reward s = reward(Kind::soul_stone, 3);
    s.guardian_type = "jupiter";
    showMail(s, true);
    EXPECT_TRUE(shown("soulstone"));
    EXPECT_TRUE(shown("bg/Guardians"));
    EXPECT_EQ(count(), "3");

    // A guardian the table does not know shows nothing beyond the cleared slot.
    g.guardian_type = "nobody";
    // The soul stone just before had figure, frame, marker and count on show, so this also proves
    // that they were taken down.
    showMail(g, true);
    for (auto part : {"bg/Guardians", "frame", "soulstone", "Text", "bg/icon"})
        EXPECT_FALSE(shown(part)) << part;
}

TEST_F(RewardSlotTest, ClearHidesWhatAnEarlierRewardShowed) {
    addGuardian("mars", 3);
    Reward s = reward(Kind::soul_stone, 2);
    s.guardian_type = "mars";
    // Fills the parts that the flask below does not use, and the switch from the mail look to the
    // tower look must still hide them.
    showMail(s, true);
    addSprite("ui_icon_item_flask");
    show(reward(Kind::flask, 10), &RewardSlot::buildPyramidReward);
    EXPECT_FALSE(shown("soulstone"));
    EXPECT_FALSE(shown("bg/Guardians"));
    EXPECT_FALSE(shown("frame"));
    EXPECT_TRUE(shown("bg/icon"));

    slot->clear();
    EXPECT_FALSE(slot->rewardInfo.has_value());
    EXPECT_EQ(slot->iconImg->sprite, nullptr);
    for (auto part : {"bg/icon", "Text", "bg/GoldBG", "Text_name", "soulstone", "frame", "bg/Guardians"})
        EXPECT_FALSE(shown(part)) << part;
    // The background object is the one part that stays visible on a cleared slot.
    EXPECT_TRUE(shown("bg"));
}

TEST_F(RewardSlotTest, TowerLookHasGoldCaptionAndACountOnlyWhenNotOne) {
    addSprite("ui_slot_pyramid_reward");
    // The two values sit on either side of the rule: 1 hides the label, 3 shows it as "3".
    for (float n : {1.0f, 3.0f}) {
        SCOPED_TRACE(n);
        show(reward(Kind::honor_coin, n), &RewardSlot::buildPyramidReward);
        EXPECT_TRUE(shown("bg/GoldBG"));
        EXPECT_TRUE(shown("Text_name"));
        EXPECT_EQ(textOf(root, "Portrait/Text_name"), "Reward");
        EXPECT_EQ(spriteName(slot->bgImg->sprite), "ui_slot_pyramid_reward");
        EXPECT_EQ(shown("Text"), n != 1);
        if (n != 1) {
            EXPECT_EQ(count(), "3");
        }
    }
}

TEST_F(RewardSlotTest, DailyLookShowsTheTicketBeforeItsPickWithTheRealCount) {
    addSprite("ui_icon_item_equip_6");
    // No equipment_type is set, so nothing has been drawn yet and the ticket icon stands in. The
    // count reads 2 here, where mail would show 1 for a lottery.
    show(reward(Kind::six_star_equipment, 2), &RewardSlot::buildDailyPopup);
    EXPECT_EQ(icon(), "ui_icon_item_equip_6");
    EXPECT_EQ(count(), "2");
    EXPECT_TRUE(shown("bg/GoldBG"));
    // Unlike the tower look, this one has the gold background without the caption.
    EXPECT_FALSE(shown("Text_name"));
}

TEST_F(RewardSlotTest, EquipmentAndInventionsShowTheirCatalogueIconAndGrade) {
    // Builds an atlas from a small JSON text and registers it under its name. The nested braces
    // become a JSON object because each inner pair starts with a string.
    auto atlas = [](const char* name, std::vector<std::string> sprites) {
        nlohmann::json d = {{"name", name}, {"sprites", sprites}};
        ResourceManager::loadedAtlas.put(name, platform::SpriteAtlas::fromJson(d.dump(), name));
    };
    atlas("equip_icon_atlas", {"ui_icon_equip_sword01", "ui_icon_equip_helm01"});
    atlas("invention_icon_atlas", {"ui_invention_101"});
    addSprite("ui_grade_frame_6");
    addSprite("ui_grade_frame_3");
    // Models are keyed by equipment_name, and it is this name, not "Weapon" or "Helmet", that a
    // reward carries in its equipment_type. The icon name uses it in lower case: "Sword01" gives
    // "ui_icon_equip_sword01".
    auto equipment = [](const char* name, const char* type, int grade) {
        auto m = std::make_shared<EquipmentModel>();
        m->equipment_name = name;
        m->equipment_type = type;
        m->equipment_grade = grade;
        EquipmentDataSet::equipment_model_dict[name] = m;
    };
    equipment("Sword01", "Weapon", 6);
    equipment("Helm01", "Helmet", 3);
    auto inv = std::make_shared<InventionModel>();
    inv->id = 101;
    inv->grade = 6;
    InventionDataSet::invention_model_dict[101] = inv;

    Reward sword = reward(Kind::equipment, 1);
    sword.equipment_type = "Sword01";
    showMail(sword, true);
    EXPECT_EQ(icon(), "ui_icon_equip_sword01");
    // The weapon is tilted by 45 degrees. The helmet shown next in the same slot has to be back at
    // 0.
    EXPECT_FLOAT_EQ(slot->iconRect->rotationZ, 45);
    EXPECT_FLOAT_EQ(slot->iconRect->size().x, 80);
    EXPECT_EQ(spriteName(slot->frameImg->sprite), "ui_grade_frame_6");
    EXPECT_FALSE(shown("Text"));

    // A lottery drawn in the reward popup: the drawn item's icon and frame; after clear, upright.
    Reward helm = reward(Kind::five_star_equipment, 1);
    helm.equipment_type = "Helm01";
    showMail(helm, false);
    EXPECT_EQ(icon(), "ui_icon_equip_helm01");
    EXPECT_FLOAT_EQ(slot->iconRect->rotationZ, 0);
    EXPECT_EQ(spriteName(slot->frameImg->sprite), "ui_grade_frame_3");

    // For an invention the count is its id: 101 finds the model, whose grade 6 picks the frame,
    // and the count text stays empty so that the id is never read as an amount.
    showMail(reward(Kind::six_six_invention, 101), false);
    EXPECT_EQ(icon(), "ui_invention_101");
    EXPECT_FLOAT_EQ(slot->iconRect->size().y, 80);
    EXPECT_EQ(spriteName(slot->frameImg->sprite), "ui_grade_frame_6");
    EXPECT_EQ(count(), "");

    // An equipment the catalogue lacks shows nothing beyond what clear left.
    sword.equipment_type = "Ghost";
    showMail(sword, true);
    EXPECT_FALSE(shown("bg/icon"));
    EXPECT_FALSE(shown("frame"));
}

TEST_F(RewardSlotTest, TreasureIslandAndTowerShowACountOnlyAboveOne) {
    addSprite("ui_icon_item_gold");
    addSprite("ui_slot_pyramid_reward");
    // Both looks follow the same rules, so they share one loop; their build methods have the same
    // signature, which the list of member pointers needs.
    for (auto build : {&RewardSlot::buildCreedReward, &RewardSlot::buildPyramidReward}) {
        show(reward(Kind::gold, 1), build);
        EXPECT_FALSE(shown("Text"));
        EXPECT_TRUE(shown("bg/GoldBG"));
        EXPECT_EQ(spriteName(slot->bgImg->sprite), "ui_slot_pyramid_reward");
        show(reward(Kind::gold, 3), build);
        EXPECT_TRUE(shown("Text"));
        EXPECT_EQ(count(), "3");
    }
    show(reward(Kind::gold, 2500), &RewardSlot::buildRewardPopup);
    EXPECT_EQ(count(), "2.5K");
    EXPECT_TRUE(shown("bg/GoldBG"));
    // The same 2500 that the reward popup shows as "2.5K" is hidden in this look, which keeps only
    // the icon and the gold background.
    show(reward(Kind::gold, 2500), &RewardSlot::buildMaterial);
    EXPECT_EQ(icon(), "ui_icon_item_gold");
    EXPECT_FALSE(shown("Text"));
    EXPECT_TRUE(shown("bg/GoldBG"));
}

TEST_F(RewardSlotTest, CaptionFollowsTheLanguage) {
    Locale::codeDict["REWARD"] = "Belohnung";
    // The caption is refreshed from the locale table without any reward having been set or built.
    slot->reloadLocale();
    EXPECT_EQ(textOf(root, "Portrait/Text_name"), "Belohnung");
}

// ---- the reward's own rules

TEST(RewardTest, MailCountIsOneForSingleThings) {
    struct Case {
        Kind kind;
        float count;
        float expected;
    };
    // Kinds whose count is an id or a single thing come out as 1, such as invention 12. Amounts
    // pass through unchanged, including a fraction like 2.5 shards.
    for (auto c :
         {Case{Kind::gold, 1500, 1500}, Case{Kind::equipment, 7, 1}, Case{Kind::guardian, 1, 1},
          Case{Kind::random_box, 1003, 1}, Case{Kind::dmon_egg, 4, 1}, Case{Kind::invention, 12, 1},
          Case{Kind::pickable_guardian_rank_ticket, 2, 1}, Case{Kind::six_six_invention, 40, 1},
          Case{Kind::ads_remove, 1, 1}, Case{Kind::soul_stone, 30, 30}, Case{Kind::shard, 2.5f, 2.5f}}) {
        EXPECT_FLOAT_EQ(reward(c.kind, c.count).mail_count(), c.expected) << static_cast<int>(c.kind);
    }
}

TEST(RewardTest, IconByKindIdAndPick) {
    // This test has no fixture, so it prepares the sprite dictionary itself before addSprite
    // writes to it.
    PrefabManager::initAtlas();
    struct Case {
        Reward reward;
        bool isBeforePick;
        const char* expected;  // "(none)" for no sprite
    };
    // Puts the id in both the count and pickable_id, so the two agree. The id chooses the icon:
    // for a guardian ticket 3 and 6 have their own, while 9 gets the general one.
    auto ticket = [](Kind k, int id) {
        Reward r = reward(k, static_cast<float>(id));
        r.pickable_id = id;
        return r;
    };
    // A group with its own egg art gets it, as "Publi" does, and "Other" falls back to the
    // "DemonNomalEgg-Hatch_1" sprite.
    auto egg = [](const char* group) {
        Reward r = reward(Kind::dmon_egg, 1);
        r.guardian_type = group;
        return r;
    };
    Reward drawnEquipment = reward(Kind::seven_star_equipment, 1);
    drawnEquipment.equipment_type = "sword";
    const std::vector<Case> cases = {
        {ticket(Kind::pickable_guardian_ticket, 6), true, "ui_icon_item_2ndguardianpick_ticket"},
        {ticket(Kind::pickable_guardian_ticket, 3), false, "ui_icon_item_1stguardianpick_ticket"},
        {ticket(Kind::pickable_guardian_ticket, 9), true, "ui_icon_item_pickable_guardian"},
        {ticket(Kind::pickable_clothes_ticket, 3), true, "ui_icon_item_2ndgclothespick_ticket"},
        {ticket(Kind::pickable_guardian_rank_ticket, 1), true, "ui_icon_item_5rankguardianpick_ticket"},
        {ticket(Kind::pickable_guardian_rank_ticket, 2), true, "ui_icon_item_5rankdealerpick_ticket"},
        {reward(Kind::random_box, 1003), true, "ui_icon_item_randombox_postbox"},
        {reward(Kind::random_box, 5), true, "ui_icon_demon_reward_postbox"},
        {reward(Kind::demon_random_box, 1002), true, "ui_icon_demon_reward_postbox_gold"},
        {egg("Publi"), false, "DemonPubliEgg-Hatch_1"},
        {egg("Other"), false, "DemonNomalEgg-Hatch_1"},
        {reward(Kind::seven_star_equipment, 1), false, "ui_icon_item_equip_7"},
        {reward(Kind::four_six_invention, 0), false, "ui_icon_item_invention_46"},
        {reward(Kind::invention_fragment, 3), false, "icon_pointgem_quest"},
        {reward(Kind::feather, 3), false, "ui_icon_postbox_gift"},
        {reward(Kind::shard, 3), false, "ui_icon_resource_soulflake"},
        // A drawn equipment the catalogue does not know keeps the lottery icon.
        {drawnEquipment, false, "ui_icon_item_equip_7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Registers each expected sprite just before the lookup. Sprites of earlier rows stay in
        // the dictionary, so a wrong choice among them is reported by its name.
        if (std::string(c.expected) != "(none)") addSprite(c.expected);
        EXPECT_EQ(spriteName(c.reward.getSprite(c.isBeforePick)), c.expected);
    }
}
