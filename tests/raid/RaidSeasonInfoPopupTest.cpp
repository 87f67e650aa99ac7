// The raid season popup over the local server: the reward tab's lines, rows and receive button, the claim
// opening the season end popup; both guild rankings with the own guild's row, the member ranking, the tab
// kept and the requests each tab sends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/foundation/Updater.h"
#include "platform/ui/Button.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidSeasonInfoPopup.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;

// Ordered by tab number: tab n is entry n - 1, and the popup's curMainTab counts from 1 in the
// same way. The spelling belongs to the path that is looked up and has to match the prefab.
constexpr const char* kSeasonTabs[4] = {
    "PopUp/TabMenu/Menu/Menu_SeasonReward", "PopUp/TabMenu/Menu/Menu_SeasonRanking",
    "PopUp/TabMenu/Menu/Menu_DeptMemverRank", "PopUp/TabMenu/Menu/Menu_BeforeRank"};
constexpr const char* kZwsp = "\xE2\x80\x8B";  // what RichText::escape puts after "<"

// One guild as the ranking replies carry it. Level 7 and floor 12 are the same for each, hence the
// Lv.7 and stage 12 in the expected rows. A rank of -1 together with a percent stands for a guild
// that is placed by percentage.
json seasonGuild(int rank, const char* name, const char* legion, int64_t maxHp, int64_t curHp,
                 int percent = 0) {
    return {{"rank", rank},           {"guild_name", name}, {"guild_level", 7},
            {"guild_legion", legion}, {"guild_emblem", 2},  {"floor", 12},
            {"max_hp", maxHp},        {"cur_hp", curHp},    {"percent_rank", percent}};
}

// A member row carries no rank: the popup has to derive it from the order by damage.
json seasonMember(int id, const char* name, int64_t damage) {
    return {{"player_id", id}, {"name", name}, {"total_damage", damage}};
}

// Runs the popup on a small model with three reward rows, one for each way a range is written.
// Raid state, player and locale are static, so the tests put their state there before opening the
// popup and then read the result from its view.
class RaidSeasonInfoPopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The tests write straight into the static raid state, so it is cleared before the model
        // is loaded and nothing of an earlier test is read as a rank or record.
        GuildbossDataSet::reset();
        Locale::localeDataProc(
            std::string("RANK||{0}th\nGUILD_RAID_REWARD_RANKING||rank {0}\n"
                        "GUILD_RAID_NEXT_SEASON_REWARD_COUNT||{0}/{1}\n"
                        "GUILD_RAID_RANKING_SLOT_CURRENT_STAGE||stage {0}\n"
                        "GUILD_RAID_RANKING_SLOT_BOSS_HP||hp {0}%\nGUILD_RAID_PREV_SEASON_STAGE||Stage\n"
                        "GUILD_RAID_SEASON_REWARD_TAB||Rewards\n"));
        // Group 1 covers rank 1 alone and shows a medal, group 2 a span of ranks written 4~10, and
        // group 3 has type 2, whose span is in percent and is written 1~10%. The amounts differ in
        // each row, so a mixed-up row shows at once.
        ASSERT_TRUE(GuildbossDataSet::initModel(json{{"guildboss_model_set",
                                                      {{"guildboss_const_model", {{"reward_min_count", 5}}},
                                                       {"guildboss_season_reward_model_list",
                                                        {{{"group", 1},
                                                          {"type", 1},
                                                          {"rank_start", 1},
                                                          {"rank_end", 1},
                                                          {"reward_dia", "3000"},
                                                          {"reward_honor", "1500"}},
                                                         {{"group", 2},
                                                          {"type", 1},
                                                          {"rank_start", 4},
                                                          {"rank_end", 10},
                                                          {"reward_dia", "2500"},
                                                          {"reward_honor", "1200"}},
                                                         {{"group", 3},
                                                          {"type", 2},
                                                          {"rank_start", 1},
                                                          {"rank_end", 10},
                                                          {"reward_dia", "900"},
                                                          {"reward_honor", "400"}}}}}}}));
        PlayerDataSet::player = std::make_shared<Player>();
        PlayerDataSet::player->cash = 1234567;
        PlayerDataSet::player->honor_coin = 2500;
        // The material name is a global that other tests share. It gets a known value here, so a
        // greyed button can be told by name, and TearDown puts the old one back.
        savedGray = PrefabManager::grayscaleMatetial;
        PrefabManager::grayscaleMatetial = "UI_Grayscale";
    }
    void TearDown() override { PrefabManager::grayscaleMatetial = savedGray; }

    void open() {
        UIManager::load(Type::guild_raid_season);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::guild_raid_season));
    }
    // Closing does not clear the view: the tests go on reading its texts afterwards, and a later
    // open() shows the same popup again.
    void close() {
        UIManager::unload(Type::guild_raid_season, false);
        ASSERT_TRUE(settle());
    }
    static platform::GameObject* view() { return screenView(Type::guild_raid_season); }
    static RaidSeasonInfoPopup* popup() { return screenAs<RaidSeasonInfoPopup>(Type::guild_raid_season); }
    // Takes the tab number from 1 to 4 and clicks its toggle as a player would. Settling
    // afterwards lets the request of the tab finish, so the rows can be read right away.
    void tab(int n) {
        ASSERT_TRUE(clickToggle(view(), kSeasonTabs[n - 1]));
        ASSERT_TRUE(settle());
    }
    // The shown rows of a tab's list, each read by fn.
    template <class Fn>
    static V rows(const char* content, Fn fn) {
        V out;
        auto list =
            platform::ui::findElement(view(), std::string("PopUp/") + content + "/List/Viewport/Content");
        // A list that is not found reads like one without shown rows, so an expected row list
        // fails on comparison and not on a null pointer.
        if (!list) return out;
        // Rows left over from a longer list stay among the children but are inactive, so counting
        // all children would report rows the player does not see.
        for (const auto& row : list->children())
            if (row->activeSelf()) out.push_back(fn(row.get()));
        return out;
    }
    // Medal name or rank text of a row.
    static std::string rankOf(platform::GameObject* row) {
        // The medal name is joined with the rank text, not returned alone. A medal row is expected
        // to have an empty text, so one that still showed its number would read gold1 and fail
        // against gold.
        for (const char* medal : {"gold", "silver", "bronze"})
            if (isShown(row, std::string("Rank/icon_medal_") + medal))
                return medal + textOf(row, "Rank/Text_Rank");
        return textOf(row, "Rank/Text_Rank");
    }
    // Puts the whole row into one string, so a single comparison covers rank, name, level, legion
    // icon, stage and boss HP. The legion is read from the icon that is shown, with a dash when
    // neither is.
    static std::string guildRow(platform::GameObject* row) {
        const char* legion = isShown(row, "Embelm/icon_magi")    ? "magi"
                             : isShown(row, "Embelm/icon_mecha") ? "meca"
                                                                 : "-";
        return rankOf(row) + "|" + textOf(row, "Text_name") + "|" + textOf(row, "Text_Level") + "|" + legion +
               "|" + textOf(row, "Info/Text_stage") + "|" + textOf(row, "Info/Text_bossHP");
    }
    // -1 marks a row without a gauge image, which keeps it apart from an empty gauge at 0.
    static float gaugeOf(platform::GameObject* row) {
        auto* image = platform::ui::getImage(row, "Info/Gauge/HP_mask");
        return image ? image->fillAmount() : -1.0f;
    }
    // The number adds up over the test, so the expected values are totals and not requests since
    // the last check.
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }

    std::string savedGray;
};

TEST_F(RaidSeasonInfoPopupTest, TheRewardTabReadsTheRankTheCountAndTheButtonFromTheRaidState) {
    const char* kC = "PopUp/Content_SeasonReward/";
    // A player's raid record. The same shape serves the previous season, which decides the receive
    // button, and the current one, which gives the count line.
    auto prev = [](int count, bool rewarded) {
        auto p = std::make_shared<PlayerGuildboss>();
        p->count = count;
        p->is_rewarded = rewarded;
        return p;
    };
    // A rank of -1 hands over to the percent: -1 with 15 is shown as rank 15%, while 4 with 0 is
    // shown as rank 4.
    auto rank = [](int r, int percent) {
        auto v = std::make_shared<GuildbossRankView>();
        v->rank = r;
        v->percent_rank = percent;
        return v;
    };
    // The button needs at least reward_min_count battles in the previous record, 5 here, and no
    // reward taken yet. So 5 enables it, 4 does not, and 9 with the reward taken does not either.
    // Without a previous record it stays enabled.
    const struct {
        const char* name;
        std::shared_ptr<GuildbossRankView> cur;
        std::shared_ptr<PlayerGuildboss> prevRecord;
        const char* rankLine;
        bool enabled;
    } cases[] = {
        {"no rank, no previous record", nullptr, nullptr, "rank 0", true},
        {"rank 4, enough battles", rank(4, 0), prev(5, false), "rank 4", true},
        {"by percent, too few battles", rank(-1, 15), prev(4, false), "rank 15%", false},
        {"already rewarded", rank(2, 0), prev(9, true), "rank 2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three are set before open(), because the popup takes its lines and the button state
        // from them when it is shown.
        GuildbossDataSet::curRank = c.cur;
        GuildbossDataSet::prevPlayerGuildBoss = c.prevRecord;
        // The current season's record is the same in each case. Its 3 battles give the 3/5 line
        // and have no say in the button, which the second case shows by being enabled all the
        // same.
        GuildbossDataSet::playerGuildBoss = prev(3, false);
        open();
        EXPECT_EQ(textOf(view(), std::string(kC) + "DeptRank/Text_DeptRank"), c.rankLine);
        EXPECT_EQ(textOf(view(), std::string(kC) + "DeptRank/Text"), "3/5");
        auto* button = platform::ui::getButton(view(), std::string(kC) + "Btn_ReceiveReward/button");
        auto* image = platform::ui::getImage(view(), std::string(kC) + "Btn_ReceiveReward/button");
        ASSERT_TRUE(button && image);
        EXPECT_EQ(button->interactable, c.enabled);
        // A disabled button must look disabled as well: the grey material goes with interactable
        // being off, and an empty name means the normal look.
        EXPECT_EQ(image->material, c.enabled ? "" : "UI_Grayscale");
        EXPECT_EQ(rows("Content_SeasonReward",
                       [](platform::GameObject* r) {
                           return rankOf(r) + "|" + textOf(r, "Reward_Diamond/Text") + "|" +
                                  textOf(r, "Reward_HonorCoin/Text");
                       }),
                  (V{"gold|3000|1500", "4~10|2500|1200", "1~10%|900|400"}));
        close();
    }
    // The popup is closed by now; these texts are what its last opening left in the view. Both
    // amounts are grouped by thousands.
    EXPECT_EQ(textOf(view(), "PopUp/ResourceBar/Resource/Diamond/text"), "1,234,567");
    EXPECT_EQ(textOf(view(), "PopUp/ResourceBar/Resource/HonorCoin/text"), "2,500");
    EXPECT_EQ(textOf(view(), std::string(kSeasonTabs[0]) + "/Label"), "Rewards");
    EXPECT_EQ(server.received().size(), 0u) << "the reward tab sends nothing";

    const std::string honor = "PopUp/ResourceBar/Resource/HonorCoin/text";
    // The new amount is announced while the popup is closed. Had it stayed registered with the
    // Updater, the text would now read 40.
    PlayerDataSet::player->honor_coin = 40;
    Updater::runCallback(Updater::CallbackKey::resource_change_honor);
    EXPECT_EQ(textOf(view(), honor), "2,500") << "a closed popup follows nothing";
    open();
    PlayerDataSet::player->honor_coin = 12000;
    // Both amounts change but only the honour key is run, so the diamond text has to keep its old
    // value. That ties each text to the key of its own resource.
    PlayerDataSet::player->cash = 7;
    Updater::runCallback(Updater::CallbackKey::resource_change_honor);
    EXPECT_EQ(textOf(view(), honor), "12,000");
    EXPECT_EQ(textOf(view(), "PopUp/ResourceBar/Resource/Diamond/text"), "1,234,567") << "only its own key";
}

TEST_F(RaidSeasonInfoPopupTest, AClaimOpensTheSeasonEndPopupAndThenTheButtonIsDisabled) {
    const char* kAction = "guildboss/GuildbossReceiveSeasonReward";
    const char* kButton = "PopUp/Content_SeasonReward/Btn_ReceiveReward/button";
    // The claim's reply brings a previous record that is already rewarded, which disables the
    // button, and a result for the season end popup. The other two bring neither, so the record
    // with 6 battles still allows a claim. They run after the successful one on purpose: a result
    // kept from it would wrongly open the end popup again.
    const struct {
        const char* name;
        int status;  // 200: the reply below
        json reply;
        bool endPopup;
        bool enabledAfter;
    } cases[] = {
        {"the claim",
         200,
         {{"guildboss_receive_season_reward_response",
           {{"prev_player_guildboss", {{"count", 6}, {"is_rewarded", true}}},
            {"guildboss_season_reward", {{"rank", 3}, {"group", 2}}}}}},
         true,
         false},
        {"a reply without its result opens no popup for the last one",
         200,
         {{"guildboss_receive_season_reward_response", json::object()}},
         false,
         true},
        {"refused", 403, {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an unclaimed record above the minimum of 5. Otherwise the record
        // from the first claim would leave the button disabled for the cases after it.
        GuildbossDataSet::prevPlayerGuildBoss = std::make_shared<PlayerGuildboss>();
        GuildbossDataSet::prevPlayerGuildBoss->count = 6;
        if (c.status == 200)
            server.setReply(kAction, c.reply);
        else
            server.setStatus(kAction, c.status, R"({"message":"no"})");
        open();
        ASSERT_TRUE(press(view(), kButton));
        ASSERT_TRUE(settle());
        EXPECT_EQ(screenShown(Type::guild_raid_season_reward), c.endPopup);
        // Group 2 in the reply picks the 2500 diamonds from the model; the reply itself carries no
        // amounts. The popup is then unloaded, so the next case does not find it still shown.
        if (c.endPopup) {
            auto* end = screenView(Type::guild_raid_season_reward);
            EXPECT_EQ(textOf(end, "PopUP/Rank/glow/Text"), "3th");
            EXPECT_EQ(textOf(end, "PopUP/Info/reward/Diamond/Text"), "2500");
            UIManager::unload(Type::guild_raid_season_reward, false);
            ASSERT_TRUE(settle());
        }
        // The button is read without reopening the season popup, so its state must have been
        // brought up to date by the reply itself.
        auto* button = platform::ui::getButton(view(), kButton);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->interactable, c.enabledAfter);
        EXPECT_EQ(testing_support::elementOf<platform::ui::Image>(view(), kButton).material,
                  c.enabledAfter ? "" : "UI_Grayscale");
        close();
        server.clearReply(kAction);
    }
    // One request for each press, the refused one included: a failure is not sent a second time.
    EXPECT_EQ(sent(kAction), 3u);
}

TEST_F(RaidSeasonInfoPopupTest, TheGuildRankingsShowTheOwnGuildRowAndAskAtEachShowing) {
    const char* kAction = "guildboss/GuildbossRankingPage";
    const std::string own = "PopUp/Content_SeasonRanking/DeptRank";
    // The reply can be set after opening, because the popup starts on the reward tab and that one
    // sends nothing.
    open();
    // This reply has no guildboss_rank, so the own guild's row has nothing to show. The four
    // guilds cover a partly beaten boss, one at 0 HP, one with a maximum of 0 and one with a
    // negative maximum.
    server.setReply(
        kAction, {{"guildboss_ranking_page_response",
                   {{"guildboss_rank_list",
                     {seasonGuild(1, "Star <Forge>", "Magi", 3, 2), seasonGuild(2, "Iron", "Meca", 90, 0),
                      seasonGuild(-1, "Late", "Meca", 0, 0, 15), seasonGuild(12, "Far", "Magi", -5, 3)}}}}});
    tab(2);
    EXPECT_FALSE(isShown(view(), own)) << "no own rank yet";
    // Guild names are player input shown in a rich text field. The zero-width space after the
    // bracket keeps part of a name from being read as a tag.
    const std::string escaped = std::string("Star <") + kZwsp + "Forge>";
    // 2 of 3 HP is 66.67 percent and is shown as 66, so the value is cut and not rounded. A
    // maximum of 0 or below gives 0 percent in place of a division. Ranks 1 and 2 become medals,
    // and rank -1 shows its percent.
    EXPECT_EQ(rows("Content_SeasonRanking", guildRow),
              (V{"gold|" + escaped + "|Lv.7|magi|stage 12|hp 66%", "silver|Iron|Lv.7|meca|stage 12|hp 0%",
                 "15%|Late|Lv.7|meca|stage 12|hp 0%", "12|Far|Lv.7|magi|stage 12|hp 0%"}));
    // The gauge takes the exact fraction, 2/3, and not the whole percent of the text beside it,
    // which would give 0.66.
    const auto gauges =
        rows("Content_SeasonRanking", [](platform::GameObject* r) { return std::to_string(gaugeOf(r)); });
    EXPECT_EQ(gauges, (V{"0.666667", "0.000000", "0.000000", "0.000000"}))
        << "a boss without HP leaves the gauge empty";

    // A shorter list than before, so three of the four rows must disappear. The own guild comes
    // from guildboss_rank and need not be in the list: it is seventh while the list holds one
    // guild.
    server.setReply(kAction, {{"guildboss_ranking_page_response",
                               {{"guildboss_rank_list", {seasonGuild(1, "Iron", "Meca", 90, 45)}},
                                {"guildboss_rank", seasonGuild(7, "Mine", "Magi", 100, 100)}}}});
    // The tab has to be left first, because choosing the one already shown asks for nothing. Tab 3
    // uses another action and does not add to the count below.
    tab(3);
    tab(2);
    EXPECT_TRUE(isShown(view(), own)) << "a later reply with the own rank";
    EXPECT_EQ(guildRow(platform::ui::findElement(view(), own).get()), "7|Mine|Lv.7|magi|stage 12|hp 100%");
    EXPECT_EQ(rows("Content_SeasonRanking", guildRow), (V{"gold|Iron|Lv.7|meca|stage 12|hp 50%"}))
        << "rows beyond the list stay hidden";
    EXPECT_EQ(sent(kAction), 2u);
    // Called directly, to check that the popup itself ignores a change to its current tab and does
    // not leave that to the toggle.
    popup()->changeMainTab(2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kAction), 2u) << "the tab shown already sends nothing";

    // The failed request empties the list although the last good reply had a guild in it, whereas
    // the own row is left as it was.
    server.setStatus(kAction, 500, "");
    tab(1);
    tab(2);
    EXPECT_TRUE(rows("Content_SeasonRanking", guildRow).empty()) << "a failed request shows no rows";
    EXPECT_TRUE(isShown(view(), own)) << "and the own row keeps its last state";
    server.clearReply(kAction);

    const char* kPrev = "guildboss/GuildbossRankingPagePrev";
    // The previous season has its own action, but its reply comes under the same response key as
    // the current one.
    server.setReply(kPrev,
                    {{"guildboss_ranking_page_response",
                      {{"guildboss_rank_list",
                        {seasonGuild(1, "Old <b>", "Magi", 3, 1), seasonGuild(5, "Dust", "Meca", 0, 0)}},
                       {"guildboss_rank", seasonGuild(-1, "Mine", "Magi", 0, 0, 40)}}}});
    tab(4);
    // These rows use the same two text fields differently: the stage field holds the plain label
    // and the boss HP field holds the floor, hence Stage and 12 where the current season has stage
    // 12 and a percentage.
    EXPECT_EQ(rows("Content_BeforeRanking", guildRow),
              (V{std::string("gold|Old <") + kZwsp + "b>|Lv.7|magi|Stage|12", "5|Dust|Lv.7|meca|Stage|12"}));
    // The first guild has 1 of 3 HP left and the second none, so a gauge computed as in the
    // current season would not be full in either row.
    EXPECT_EQ(
        rows("Content_BeforeRanking", [](platform::GameObject* r) { return std::to_string(gaugeOf(r)); }),
        (V{"1.000000", "1.000000"}))
        << "the previous season's rows leave the template's gauge";
    // The own row follows the same rules as the list: rank -1 gives way to the percent, and the
    // floor stands in the HP field.
    EXPECT_EQ(guildRow(platform::ui::findElement(view(), "PopUp/Content_BeforeRanking/DeptRank").get()),
              "40%|Mine|Lv.7|magi|Stage|12");
    EXPECT_FALSE(isShown(view(), "PopUp/Content_SeasonRanking")) << "one tab shown at a time";
    EXPECT_EQ(sent(kPrev), 1u);
}

TEST_F(RaidSeasonInfoPopupTest, TheMemberRankingListsByDamageThenIdAndTheTabIsKeptOnReopening) {
    const char* kAction = "guildboss/GuildbossMemberRanking";
    // Sent out of order on purpose. Nine and Four have equal damage, so the lower id comes first
    // although it is last in the reply. Bo, with no damage, is still listed, in fourth place and
    // therefore with a number in place of a medal.
    server.setReply(kAction, {{"guildboss_member_ranking_response",
                               {{"player_guildboss_list",
                                 {seasonMember(9, "Nine", 3000), seasonMember(2, "<b>Bo</b>", 0),
                                  seasonMember(7, "Top", 1234567), seasonMember(4, "Four", 3000)}}}}});
    open();
    tab(3);
    auto member = [](platform::GameObject* r) {
        return rankOf(r) + "|" + textOf(r, "Text_name") + "|" + textOf(r, "Text_Point");
    };
    // Both brackets of the name are escaped, the opening and the closing tag, so the markup is
    // shown as text and not applied.
    const V expected{"gold|Top|1,234,567", "silver|Four|3,000", "bronze|Nine|3,000",
                     std::string("4|<") + kZwsp + "b>Bo<" + kZwsp + "/b>|0"};
    EXPECT_EQ(rows("Content_DeptMemberRanking", member), expected);
    close();
    open();
    // The chosen tab outlives the closing, so the popup comes back on the member ranking and not
    // on the rewards.
    EXPECT_EQ(popup()->curMainTab, 3);
    EXPECT_TRUE(isShown(view(), "PopUp/Content_DeptMemberRanking"));
    EXPECT_FALSE(isShown(view(), "PopUp/Content_SeasonReward"));
    // One request came from choosing the tab and one from the reopening: a kept tab still loads
    // its data anew.
    EXPECT_EQ(sent(kAction), 2u) << "reopening asks again";
    EXPECT_EQ(rows("Content_DeptMemberRanking", member), expected);
    // The label colours must follow the kept tab too. Color holds parts from 0 to 1, hence the
    // division of the byte values by 255.
    const auto* on = platform::ui::getText(view(), std::string(kSeasonTabs[2]) + "/Label");
    const auto* off = platform::ui::getText(view(), std::string(kSeasonTabs[0]) + "/Label");
    ASSERT_TRUE(on && off);
    EXPECT_EQ(on->color, (platform::ui::Color{0xFD / 255.0f, 0xFC / 255.0f, 0xB7 / 255.0f, 1.0f}));
    EXPECT_EQ(off->color, (platform::ui::Color{0x8B / 255.0f, 0x6B / 255.0f, 0x63 / 255.0f, 1.0f}));
}

}  // namespace
}  // namespace game
