// Reward values: reward objects and data codes, and each kind's display text before and after the
// pick with the catalogues present or not.
#include "player/Reward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/Setting.h"
#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDataSet.h"
#include "recruit/GuardianClothesDataSet.h"
#include "platform/SpriteAtlas.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using nlohmann::json;
using Kind = Reward::Type;

// Fills in just the kind and the count and leaves the other fields at the defaults of Reward, so a
// case sets guardian_type, dmon_type and the like itself when the text or icon depends on them.
Reward make(Kind kind, double count) {
    Reward r;
    r.reward_type = kind;
    r.count = count;
    return r;
}

// Shows how the part after the underscore is read. For the number kinds it is the count: BOX_3
// gives glove with count 3. For GUA it is the guardian's name and for DEG it is dropped, both with
// count 1. The number must be whole and run to the end of the code, so GOL_1.5 and GOL_5x give no
// reward, while a minus sign is accepted. The prefix is case-sensitive.
TEST(RewardCodeTest, DataCodesWellAndBadlyFormed) {
    Reward::initType();
    // In rows with valid false the last three fields are fillers: the loop moves on to the next
    // row before comparing them.
    struct Case {
        const char* code;
        bool valid;
        Kind kind;
        double count;
        const char* guardian;
    } cases[] = {
        {"GOL_100", true, Kind::gold, 100, ""},
        {"GUA_Sasquatch", true, Kind::guardian, 1, "Sasquatch"},
        {"DEG_whatever", true, Kind::dmon_egg, 1, ""},
        {"BOX_3", true, Kind::glove, 3, ""},
        {"UTS_30", true, Kind::publi_transtone, 30, ""},
        {"PET_7", true, Kind::pickable_equipment_ticket, 7, ""},
        {"RND_16777217", true, Kind::random_box, 16777217, ""},  // beyond 2^24, kept exact
        {"INV_1234567891", true, Kind::invention, 1234567891, ""},
        {"GOL_-5", true, Kind::gold, -5, ""},
        {"", false, Kind::none, 0, ""},
        {"GOL100", false, Kind::none, 0, ""},
        {"XYZ_5", false, Kind::none, 0, ""},
        {"GOL_", false, Kind::none, 0, ""},
        {"_5", false, Kind::none, 0, ""},
        {"GOL_1.5", false, Kind::none, 0, ""},
        {"GOL_abc", false, Kind::none, 0, ""},
        {"GOL_5x", false, Kind::none, 0, ""},
        {"gol_5", false, Kind::none, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto r = Reward::RewardOf(c.code);
        // A failed ASSERT leaves the test function at once, so r is not dereferenced when its
        // presence differs from what the row expects.
        ASSERT_EQ(r.has_value(), c.valid);
        if (!r) continue;
        EXPECT_EQ(r->reward_type, c.kind);
        EXPECT_EQ(r->count, c.count);
        EXPECT_EQ(r->guardian_type, c.guardian);
        // RewardOf leaves pickable_id at 0 even for PET_7, whereas fromJson copies a ticket's
        // count into it. getMsg copes with both by falling back to the count when the id is 0.
        EXPECT_EQ(r->pickable_id, 0);
    }
    // Every kind with a prefix reads back from its code.
    for (const auto& [kind, prefix] : Reward::rewardTypeMap()) {
        // The suffix of these two kinds is not a count, so the table above covers them instead.
        if (kind == Kind::guardian || kind == Kind::dmon_egg) continue;
        // Two kinds walked here that shared a prefix would fail for one of them, because a code
        // can read back as a single kind.
        const auto r = Reward::RewardOf(prefix + "_2");
        ASSERT_TRUE(r) << prefix;
        EXPECT_EQ(r->reward_type, kind) << prefix;
    }
    // Pins the size of the table: adding or removing a kind that has a prefix means changing this
    // number too.
    EXPECT_EQ(Reward::rewardTypeMap().size(), 71u);
}

TEST(RewardCodeTest, RewardObjectsOfUnknownKindOrLackingAKeyGiveNone) {
    // The count of a pickable ticket doubles as the id of what can be picked, so count 6 must also
    // arrive in pickable_id. The missing guardian_type is allowed and reads as an empty string.
    const auto ticket = Reward::fromJson(json{{"reward_type", "pickable_guardian_ticket"}, {"count", 6}, {"piece_id", 0}});
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->pickable_id, 6);
    EXPECT_EQ(ticket->guardian_type, "");
    const auto clothes = Reward::fromJson(json{{"reward_type", "clothes"}, {"count", 1}, {"piece_id", 0},
                                               {"clothes_id", 500101}, {"guardian_type", "Mars"}});
    ASSERT_TRUE(clothes);
    EXPECT_EQ(clothes->clothes_id, 500101);
    EXPECT_EQ(clothes->guardian_type, "Mars");
    // A float would turn 123456789 into 123456792, so the exact comparison below shows that the
    // count stays a double on its way from JSON.
    const auto big = Reward::fromJson(json{{"reward_type", "invention"}, {"count", 123456789}, {"piece_id", 0}});
    ASSERT_TRUE(big);
    EXPECT_EQ(big->count, 123456789.0);

    // Together with the good objects above, these rows draw the line between required and optional
    // keys: reward_type, count and piece_id must be there, clothes_id and guardian_type may be
    // absent. A kind name in the wrong case, a value of the wrong type and a JSON array in place
    // of an object are refused as well.
    const json bad[] = {
        {{"reward_type", "Gold"}, {"count", 1}, {"piece_id", 0}},
        {{"reward_type", 2}, {"count", 1}, {"piece_id", 0}},
        {{"count", 1}, {"piece_id", 0}},
        {{"reward_type", "gold"}, {"piece_id", 0}},
        {{"reward_type", "gold"}, {"count", 1}},
        {{"reward_type", "gold"}, {"count", "many"}, {"piece_id", 0}},
        json::array(),
    };
    for (const auto& obj : bad) EXPECT_FALSE(Reward::fromJson(obj)) << obj.dump();
    // A constructor cannot return an empty optional, so an unknown kind name ends up as Kind::none
    // here, while fromJson gives no reward for it.
    EXPECT_EQ(Reward("no_such_kind", 3).reward_type, Kind::none);
    EXPECT_EQ(Reward("flask", 3).reward_type, Kind::flask);
}

// Fixture for tests that read display texts. SetUp fills the locale table with texts that are easy
// to recognise, and a test that needs named things calls catalogues() as well. Both write to
// static tables, so the entries outlast a single test; assigning the same keys again leaves the
// same content.
class RewardTextTest : public testing::Test {
protected:
    void SetUp() override {
        Reward::initType();
        // Needed for the grouped form of a count, such as 1,234,567 for the cash case.
        Setting::cultureInfo.groupSeparator = ',';
        // Each text repeats its own key around the placeholder, so a result like ITEM_FLASK(1.5K)
        // tells both which key was chosen and how the count was formatted. Keys left out here,
        // such as DUNGEON_RESOURCE_4, are expected to come back as the bare key.
        for (const char* key : {"ITEM_DIAMOND", "ITEM_FLASK", "PVP_TICKET_COUNT", "PUBLI_TRANSTONE_COUNT",
                                "ITEM_DEMON_RANDOM_BOX", "KOREAN_COUNT", "ITEM_SOUL_STONE_NAME", "PICKABLE_DMON_TICKET",
                                "ITEM_INVENTION_FRAGMENT"})
            Locale::codeDict[key] = std::string(key) + "({0})";
        Locale::codeDict["PICKABLE_DMON_FRAGMENT_REWARD"] = "FRAG({0},{1})";
        // Ticket id 7 has a text of its own and id 8 has none, which lets the cases tell the
        // specific text from the general PICKABLE_EQUIPMENT_TICKET.
        Locale::codeDict["PICKABLE_EQUIPMENT_TICKET_7"] = "Ticket seven";
        Locale::codeDict["ALLY_NAME_3"] = "Sassy";
        Locale::codeDict["DMON_NAME_4"] = "Jupi";
        Locale::codeDict["INVENTION_101"] = "Gadget";
        Locale::codeDict["GUARDIAN_CLOTHES_LOCALE_9"] = "Suit";
        Locale::codeDict["EQUIPMENT_WEAPON_2"] = "Blade";
    }

    // The catalogues that name things: guardian Sasquatch (3), dmon Jupiter (4), invention 101,
    // clothes 500101 and the weapon "Sword01".
    static void catalogues() {
        // The numbers link to the locale keys set in SetUp: Sasquatch has id 3 and so takes
        // ALLY_NAME_3, "Sassy". In the same way dmon idx 4 leads to "Jupi" and invention 101 to
        // "Gadget".
        GuardianDataSet::guardianIdDict["Sasquatch"] = 3;
        auto dmon = std::make_shared<DmonModel>();
        dmon->dmon_type = "Jupiter";
        dmon->idx = 4;
        DmonDataSet::dmon_model_dict["Jupiter"] = dmon;
        auto inv = std::make_shared<InventionModel>();
        inv->id = 101;
        InventionDataSet::invention_model_dict[101] = inv;
        auto clothes = std::make_shared<GuardianClothesModel>();
        clothes->id = 500101;
        clothes->guardian_type = "Sasquatch";
        // The clothes text is looked up by locale_id, not by id: 9 leads to "Suit". The guardian's
        // name goes in front, giving "Sassy : Suit".
        clothes->locale_id = 9;
        GuardianClothesDataSet::_clothesModelDic[500101] = clothes;
        auto sword = std::make_shared<EquipmentModel>();
        sword->equipment_name = "Sword01";
        sword->equipment_type = "Weapon";
        // The equipment text depends on type and set, not on equipment_name: Weapon with set 2
        // leads to EQUIPMENT_WEAPON_2, "Blade".
        sword->set_id = 2;
        EquipmentDataSet::equipment_model_dict["Sword01"] = sword;
    }
};

TEST_F(RewardTextTest, TextsOfEveryKindBeforeAndAfterThePick) {
    catalogues();
    struct Case {
        const char* what;
        Reward reward;
        // Passed to getMsg: true asks for the text shown before the pick or draw, false for the
        // text afterwards.
        bool before;
        const char* expected;
    };
    // Builds a reward and applies the setters to it from left to right. The small helpers below
    // return such setters, each holding its value until it is applied to r.
    auto with = [](Kind k, double count, auto&&... set) {
        Reward r = make(k, count);
        (set(r), ...);
        return r;
    };
    auto guardian = [](const char* t) { return [t](Reward& r) { r.guardian_type = t; }; };
    auto dmon = [](const char* t) { return [t](Reward& r) { r.dmon_type = t; }; };
    auto equip = [](const char* t) { return [t](Reward& r) { r.equipment_type = t; }; };
    auto clothesId = [](int id) { return [id](Reward& r) { r.clothes_id = id; }; };
    // For inventions and gachas the count is the invention id. 100.5 looks up 100, not 101, hence
    // the empty text instead of "Gadget". The kinds differ when a name is unknown: a drawn
    // equipment gives an empty text, while a gacha with unknown id 55 falls back to its general
    // key. Cash is grouped, flasks are shortened to 1.5K, and the fragment ticket keeps its
    // fraction, 12.5.
    const std::vector<Case> cases = {
        {"gold is silent", make(Kind::gold, 100), false, ""},
        {"cash grouped", make(Kind::cash, 1234567), false, "ITEM_DIAMOND(1,234,567)"},
        {"flask short", make(Kind::flask, 1500), false, "ITEM_FLASK(1.5K)"},
        {"pvp tickets plain", make(Kind::pvp_ticket, 5), false, "PVP_TICKET_COUNT(5)"},
        {"slime", make(Kind::slime, 3), false, "DUNGEON_RESOURCE_4"},
        {"piece", make(Kind::piece, 3), false, "REWARD"},
        {"kind outside the table", make(static_cast<Kind>(99), 1), false, "REWARD"},
        {"demon box", make(Kind::demon_random_box, 2), false, "ITEM_DEMON_RANDOM_BOX(2)"},
        {"invention fragment", make(Kind::invention_fragment, 2500), false, "ITEM_INVENTION_FRAGMENT(2.5K)"},
        {"guardian", with(Kind::guardian, 1, guardian("Sasquatch")), false, "Sassy"},
        {"soul stone", with(Kind::soul_stone, 30, guardian("Sasquatch")), false,
         "ITEM_SOUL_STONE_NAME(Sassy) KOREAN_COUNT(30)"},
        {"dmon", with(Kind::dmon, 1, dmon("Jupiter")), false, "Jupi"},
        {"unknown dmon", with(Kind::dmon, 1, dmon("Nobody")), false, ""},
        {"invention by rounded count", make(Kind::invention, 100.5), false, ""},
        {"invention", make(Kind::invention, 101), false, "Gadget"},
        {"clothes", with(Kind::clothes, 1, clothesId(500101)), false, "Sassy : Suit"},
        {"lottery before the pick", with(Kind::seven_star_equipment, 1, equip("Sword01")), true, "EQUIPMENT_LOTTERY_7"},
        {"lottery drawn", with(Kind::seven_star_equipment, 1, equip("Sword01")), false, "Blade"},
        {"lottery drawn unknown", with(Kind::seven_star_equipment, 1, equip("Nope")), false, ""},
        {"lottery without a draw", make(Kind::five_star_equipment, 1), false, "EQUIPMENT_LOTTERY_5"},
        {"equipment ticket before: own text", make(Kind::pickable_equipment_ticket, 7), true, "Ticket seven"},
        {"equipment ticket before: general", make(Kind::pickable_equipment_ticket, 8), true, "PICKABLE_EQUIPMENT_TICKET"},
        {"equipment ticket after", with(Kind::pickable_equipment_ticket, 7, equip("Sword01")), false, "Blade"},
        {"guardian ticket after, no pick", make(Kind::pickable_guardian_ticket, 3), false, "PICKABLE_GUARDIAN_TICKET"},
        {"guardian ticket after", with(Kind::pickable_guardian_ticket, 3, guardian("Sasquatch")), false, "Sassy"},
        {"invention ticket before", make(Kind::pickable_invention_ticket, 101), true, "PICKABLE_INVENTION_TICKET"},
        {"invention ticket after", make(Kind::pickable_invention_ticket, 101), false, "Gadget"},
        {"transtone ticket after, Publi", with(Kind::pickable_transtone_ticket, 30, guardian("Publi")), false,
         "PUBLI_TRANSTONE_COUNT(30)"},
        {"transtone ticket after, other group", with(Kind::pickable_transtone_ticket, 30, guardian("Other")), false, ""},
        {"dmon ticket after", with(Kind::pickable_dmon_ticket, 1, guardian("Patch"), dmon("Jupiter")), false,
         "PICKABLE_DMON_TICKET(Jupi)"},
        {"group ticket after", with(Kind::pickable_group_ticket, 1, guardian("Sasquatch")), false, "Sassy"},
        {"group ticket before", with(Kind::pickable_group_ticket, 1, guardian("Sasquatch")), true, "PICKABLE_GROUP_TICKET"},
        {"clothes ticket after", with(Kind::pickable_clothes_ticket, 3, guardian("Sasquatch"), clothesId(500101)), false,
         "Sassy : Suit"},
        {"fragment ticket after", with(Kind::pickable_dmon_fragment_ticket, 12.5, dmon("Jupiter")), false,
         "FRAG(Jupi,12.5)"},
        {"rank ticket after", with(Kind::pickable_guardian_rank_ticket, 1, guardian("Sasquatch")), false, "Sassy"},
        {"gacha before", make(Kind::four_six_invention, 101), true, "ITEM_INVENTION_GACHA_46"},
        {"gacha drawn", make(Kind::four_six_invention, 101), false, "Gadget"},
        {"gacha drawn unknown", make(Kind::four_six_invention, 55), false, "ITEM_INVENTION_GACHA_46"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.reward.getMsg(c.before), c.expected) << c.what;
}

TEST_F(RewardTextTest, TicketTextsTakeTheIdFromTheCountWithoutAPickableId) {
    const auto code = Reward::RewardOf("PET_7");
    ASSERT_TRUE(code);
    // Reading through a const reference compiles only if getMsg is const, so asking for a text is
    // no step that changes the reward.
    const Reward& fromCode = *code;
    EXPECT_EQ(fromCode.pickable_id, 0);
    EXPECT_EQ(fromCode.getMsg(true), "Ticket seven");
    // Count 8 alone would give the general text, so "Ticket seven" proves that a pickable_id other
    // than 0 wins over the count.
    Reward r = make(Kind::pickable_equipment_ticket, 8);
    r.pickable_id = 7;
    EXPECT_EQ(r.getMsg(true), "Ticket seven");
}

TEST_F(RewardTextTest, DescriptionsAndMailCounts) {
    EXPECT_EQ(make(Kind::soul_stone, 1).getDesc(true), "ITEM_SOUL_STONE_DESCRIPTION");
    EXPECT_EQ(make(Kind::publi_transtone, 1).getDesc(false), "ITEM_PUBLITRANSTONE_DESCRIPTION");
    EXPECT_EQ(make(Kind::gold, 1).getDesc(false), "");
    // A guardian counts as one mail item whatever its count says, 5 here, while gold passes its
    // count through.
    EXPECT_EQ(make(Kind::guardian, 5).mail_count(), 1);
    EXPECT_EQ(make(Kind::gold, 500).mail_count(), 500);
    EXPECT_EQ(make(Kind::gold, 16777217).mail_count(), 16777217);
    EXPECT_TRUE(make(Kind::pickable_equipment_ticket, 1).isPickable());
    EXPECT_TRUE(make(Kind::pickable_guardian_rank_ticket, 1).isPickable());
    // A gacha is drawn rather than chosen by the player, so it does not count as pickable although
    // its text also changes afterwards.
    EXPECT_FALSE(make(Kind::three_six_invention, 1).isPickable());
    EXPECT_EQ(Reward::makeTempReward("Diamond", 40).reward_type, Kind::cash);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(RewardTextTest, IconsFromTheCataloguesAndTheHeldDmon) {
    catalogues();
    // Registers an atlas under its name, built from a JSON description with a list of sprite
    // names, so that getSprite can find icons without image files.
    auto atlas = [](const char* name, std::vector<std::string> sprites) {
        nlohmann::json d = {{"name", name}, {"sprites", sprites}};
        ResourceManager::loadedAtlas.put(name, platform::SpriteAtlas::fromJson(d.dump(), name));
    };
    // The sprite name holds the equipment name in lower case: Sword01 becomes
    // ui_icon_equip_sword01.
    atlas("equip_icon_atlas", {"ui_icon_equip_sword01"});
    atlas("invention_icon_atlas", {"ui_invention_101"});
    atlas("demon_atlas", {"JupiterDemon-Idle_1", "JupiterADemon-Idle_1"});
    // Turns a null sprite into a printable word, so a missing icon can be compared like the
    // others.
    auto name = [](const std::shared_ptr<platform::Sprite>& s) { return s ? s->name : std::string("(none)"); };

    Reward drawn = make(Kind::seven_star_equipment, 1);
    drawn.equipment_type = "Sword01";
    EXPECT_EQ(name(drawn.getSprite(false)), "ui_icon_equip_sword01");
    Reward equipment = make(Kind::equipment, 1);
    equipment.equipment_type = "Sword01";
    EXPECT_EQ(name(equipment.getSprite(true)), "ui_icon_equip_sword01");
    equipment.equipment_type = "Nope";
    EXPECT_EQ(name(equipment.getSprite(true)), "(none)");
    // As with the texts, the count serves as the invention id and picks ui_invention_101, for a
    // plain invention and for a drawn gacha alike.
    EXPECT_EQ(name(make(Kind::invention, 101).getSprite(false)), "ui_invention_101");
    EXPECT_EQ(name(make(Kind::five_six_invention, 101).getSprite(false)), "ui_invention_101");

    Reward dmon = make(Kind::dmon, 1);
    dmon.dmon_type = "Jupiter";
    EXPECT_EQ(name(dmon.getSprite(false)), "JupiterDemon-Idle_1");  // not held: the type's plain frame
    auto held = std::make_shared<Dmon>();
    held->dmon_type = "Jupiter";
    held->phase = 5;
    // Must come after the check above: with Jupiter already in dmon_dict at phase 5, that check
    // would get the advanced frame as well.
    DmonDataSet::dmon_dict["Jupiter"] = held;
    EXPECT_EQ(name(dmon.getSprite(false)), "JupiterADemon-Idle_1");  // held from phase 5: advanced frame
}

}  // namespace
}  // namespace game
