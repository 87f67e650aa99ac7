// The raid season popup: a resource header and four tabs, the season rewards with the claim of the
// previous season's reward, the guild ranking of the current season, the guild's member ranking and the
// guild ranking of the previous season.
//
// layout "DeptRaid/UI-DeptRaid_Season", elements (each logged when missing):
// PopUp/ResourceBar/Resource/<Diamond|HonorCoin|Plask|Gold>/text (texts);
// PopUp/TabMenu/Menu/<Menu_SeasonReward| Menu_SeasonRanking|Menu_DeptMemverRank|Menu_BeforeRank> (toggles,
// each with Label); PopUp/btn_exit (button); PopUp/Content_SeasonReward, Content_SeasonRanking,
// Content_DeptMemberRanking, Content_BeforeRanking (tab contents, each with List/Viewport/Content). The
// reward content: Text_Rank, Text_RewardDiamond, Text_HonorCoin, Text, Btn_ReceiveReward/Text, DeptRank/Text,
// DeptRank/Text_DeptRank (texts); Btn_ReceiveReward/button, DeptRank/btn_info (buttons). The two guild
// ranking contents: DeptRank (a row). Row templates: "guild_raid_season_reward_slot",
// "guild_raid_season_ranking_slot", "guild_raid_season_member_ranking_slot".
#pragma once

#include <array>
#include <map>
#include <memory>

#include "platform/Engine.h"
#include "platform/ui/Geometry.h"
#include "player/ResourceTexts.h"
#include "raid/GuildbossRecords.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Image;
class ScrollRect;
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

// One bracket of the season reward table.
class RaidSeasonRewardSlot : public platform::Component {
  public:
    std::array<platform::GameObject*, 3> objRankIcon{};  // gold, silver, bronze
    platform::ui::Text* textRank = nullptr;
    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textHonorCoin = nullptr;
    std::shared_ptr<const GuildbossSeasonRewardModel> rewardData;
    bool onInit = false;

    void initUI();
    void initLocale();
    void ClearSlot();
    // Type 1: ranks (the first three by medal); any other type: top percentages.
    void Build(std::shared_ptr<const GuildbossSeasonRewardModel> row);
};

// One guild of a season's ranking; also the row of the ranking board's raid tab. initUI once per row
// object, then Build with each view.
class RaidSeasonRankingSlot : public platform::Component {
  public:
    std::array<platform::GameObject*, 3> objRankIcon{};  // gold, silver, bronze
    platform::ui::Text* textRank = nullptr;
    platform::ui::Image* imgEmblem = nullptr;
    platform::GameObject* objMagi = nullptr;
    platform::GameObject* objMeca = nullptr;
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textStage = nullptr;
    platform::ui::Text* textBossHp = nullptr;
    platform::ui::Image* imgGauge = nullptr;
    std::shared_ptr<GuildbossRankView> rankData;
    bool onInit = false;

    virtual void initUI();
    void initLocale();
    // The boss's floor and HP left; a boss without HP (max_hp 0 or less) reads 0% with an empty gauge. A
    // null view leaves the row cleared.
    virtual void Build(std::shared_ptr<GuildbossRankView> view);
    void ClearSlot();

  protected:
    // Clears, stores the view and fills rank, emblem, name, level and legion; false for a null view.
    bool buildGuild(std::shared_ptr<GuildbossRankView> view);
    void bindGuild();
};

// One guild of the previous season: the floor reached instead of the boss's HP, no gauge.
class RaidSeasonPrevRankingSlot : public RaidSeasonRankingSlot {
  public:
    void initUI() override;
    void Build(std::shared_ptr<GuildbossRankView> view) override;
};

// One member of the own guild by damage dealt this season.
class RaidSeasonMemberRankingSlot : public platform::Component {
  public:
    platform::ui::Text* textName = nullptr;
    std::array<platform::GameObject*, 3> objRankIcon{};  // gold, silver, bronze
    platform::ui::Text* textRank = nullptr;
    platform::ui::Text* textPoint = nullptr;
    std::shared_ptr<PlayerGuildboss> selectData;
    bool onInit = false;

    void initUI();
    void initLocale();
    void Build(std::shared_ptr<PlayerGuildboss> record);
};

// The scroll list of a tab: rows by 1-based position, made from the template when first needed.
class RaidSeasonListPanel : public platform::Component {
  public:
    platform::ui::ScrollRect* list = nullptr;
    platform::GameObject* content = nullptr;

  protected:
    void bindList();
    // A new row object under the list, or null without the list or the template.
    std::shared_ptr<platform::GameObject> newRowObject(const char* templateName) const;
};

class RaidSeasonRewardPanel : public RaidSeasonListPanel {
  public:
    platform::ui::Text* textLocaleTab1 = nullptr;
    platform::ui::Text* textLocaleTab2 = nullptr;
    platform::ui::Text* textLocaleTab3 = nullptr;
    platform::ui::Image* imgRewardGet = nullptr;
    platform::ui::Text* textLocaleRewardBtn = nullptr;
    platform::ui::Text* textRewardGuide = nullptr;
    platform::ui::Text* textGuildRanking = nullptr;
    platform::ui::Text* textLocaleGuide1 = nullptr;
    std::map<int, RaidSeasonRewardSlot*> rewardSlotDict;
    bool onInit = false;

    void initUI();
    void initLocale();
    // Rank and participation lines, the receive button and the reward rows; sends nothing.
    void Build();
    void BuildList();
    void onClickReward();
    // Opens the season end popup for a new claim result, then builds the tab again.
    void afterGuildSeasonReward(const std::shared_ptr<GuildbossSeasonReward>& before);
    void onClickInfo();
    void onDestroy() override;
    platform::ui::Button* rewardButton() const { return btnRewardGet.button; }

  private:
    RaidSeasonRewardSlot* slotAt(int n);
    PopupButton btnRewardGet, btnInfo;
};

// The guild ranking of the current season (or, with prev, of the previous one) with the own guild's
// fixed row.
class RaidSeasonRankingPanel : public RaidSeasonListPanel {
  public:
    explicit RaidSeasonRankingPanel(bool prev = false) : prev_(prev) {}
    RaidSeasonRankingSlot* myGuildInfo = nullptr;
    std::map<int, RaidSeasonRankingSlot*> slotDict;
    bool onInit = false;

    void initUI();
    void initLocale();
    // Hides the rows and asks for the ranking; its reply fills them.
    void Build();
    void BuildMain();

  private:
    RaidSeasonRankingSlot* slotAt(int n);
    bool prev_;
};

class RaidPrevSeasonRankingPanel : public RaidSeasonRankingPanel {
  public:
    RaidPrevSeasonRankingPanel() : RaidSeasonRankingPanel(true) {}
};

class RaidSeasonMemberRankingPanel : public RaidSeasonListPanel {
  public:
    std::map<int, RaidSeasonMemberRankingSlot*> slotDict;
    bool onInit = false;

    void initUI();
    void initLocale();
    void Build();
    void BuildMain();

  private:
    RaidSeasonMemberRankingSlot* slotAt(int n);
};

class RaidSeasonInfoPopup : public UI {
  public:
    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textHonorCoin = nullptr;
    platform::ui::Text* textPlask = nullptr;
    platform::ui::Text* textGold = nullptr;
    ResourceTexts resourceTexts;
    std::array<platform::ui::Text*, 4> textLocaleTab{};  // the four tab labels
    std::array<platform::ui::Toggle*, 4> toggleMainTab{};
    std::array<platform::GameObject*, 4> contentTab{};
    RaidSeasonRewardPanel* rewardPanel = nullptr;
    RaidSeasonRankingPanel* rankingPanel = nullptr;
    RaidSeasonMemberRankingPanel* memberPanel = nullptr;
    RaidPrevSeasonRankingPanel* prevPanel = nullptr;
    bool onInit = false;
    platform::ui::Color hilightColor;
    platform::ui::Color noselectColor;
    int32_t curMainTab = 1;  // 1 to 4, kept while the popup lives

    void build(const UIParam& param) override;
    void afterActivate() override;
    void reload() override {}
    void linkCallback() override { resourceTexts.link(); }
    void unlinkCallback() override { resourceTexts.unlink(); }
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    // Header, tab colours, and the shown tab's panel built.
    void BuildMain();
    void BuildToggle();
    // Another tab: button sound 3 and the tab built; the tab shown already does nothing.
    void changeMainTab(int n);
    void onClickExit();

  private:
    PopupButton btnExit;
    std::array<int, 4> toggleListener{};
};

}  // namespace game
