// The global ranking board: five tabs (hero level, guardians, arena, tower, department), a recycled list of
// player rows with the player's own row for the first four, and the guild raid ranking of the department
// tab; every row's team button shows that player's guardians.
//
// RankingPopup layout "PvP/UI-PopUp-PvPRanking", elements (each logged when missing): PopUP/Title/Text
// (text); PopUP/close_icon (button); PopUP/frame/PvP/Tab/Tab_Menu (toggle group) with the toggles Hero,
// Guardians, PvP, Pyramid, Dept, each with Label (text); PopUP/frame/PvP/FrameScroll/Loop Vertical Scroll
// Rect (recycling list with Viewport/Content); PopUP/frame/PvP/FrameScroll/NoRank (text); PopUP/frame/PvP/
// MyInfo (a ranking row); PopUP/frame/PvP/Content_BeforeRanking with List/Viewport/Content and
// PopUP/frame/PvP/DeptRank (a guild raid ranking row). Row template "pvp_ranking_slot": Rank/Icon/1 to 3
// (medals), Rank/Text, Nickname, text_point (texts), Btn_Team (button), Guardians/Text_grade/1 to 4 with
// Text_amount and Text_grade (texts), PvP with text_rank and text_point (texts). Raid rows:
// "guild_raid_season_ranking_slot".
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "arena/RankingDataSet.h"
#include "core/foundation/ObjectPool.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
class Toggle;
class ToggleGroup;
}  // namespace platform::ui

namespace game {

class RaidSeasonRankingSlot;

// One player's row of a board; also the popup's own row.
class RankingSlot : public UI, public ISlotUI {
  public:
    // The tab a row belongs to; also the "tab" of the board request.
    enum class PopupType : int { Hero = 1, guardians = 2, pvp = 3, pyramid = 4, department = 5 };

    std::array<platform::GameObject*, 3> rankObj{};  // medals of places 1 to 3
    platform::ui::Text* rankText = nullptr;
    platform::ui::Text* nicknameText = nullptr;
    platform::ui::Text* pointText = nullptr;  // the tower's floor
    platform::GameObject* guardianInfo = nullptr;
    std::array<platform::ui::Text*, 4> gradeAmountTextArr{};  // counts at guardian ranks 7, 6, 5, 4
    platform::GameObject* pvpInfo = nullptr;
    platform::ui::Text* pvpRankText = nullptr;
    platform::ui::Text* pvpPointText = nullptr;
    std::array<platform::ui::Text*, 4> gradeText{};  // column labels
    bool onInit = false;
    PopupType slotType = PopupType::Hero;
    std::string playerName;  // empty for a row without record
    std::shared_ptr<HeroLevelRankView> hRank;
    std::shared_ptr<GuardianCountRankView> gRank;
    std::shared_ptr<ArenaRankView> pRank;
    std::shared_ptr<TowerRankView> tRank;
    std::shared_ptr<RaidRankView> rRank;  // no board row carries one
    std::shared_ptr<GuildbossRankView> dRank;

    // {"type": the tab, "<tab>_rank": the record}; a null record makes the row's missing-record form.
    static UIParam makeHeroParam(std::shared_ptr<HeroLevelRankView> rank);
    static UIParam makeGuardianParam(std::shared_ptr<GuardianCountRankView> rank);
    static UIParam makePvPParam(std::shared_ptr<ArenaRankView> rank);
    static UIParam makePyramidParam(std::shared_ptr<TowerRankView> rank);
    static UIParam makeDeptParam(std::shared_ptr<GuildbossRankView> rank);

    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    // Fonts and the column labels again, and the row's texts from its record.
    void reloadLocale() override;
    void onDestroy() override;

    void init();
    void initLocale();
    void clear();
    void buildInfo(const UIParam& param);
    // Medal for 1 to 3; "{percent}%" for -1; "-" for 0; otherwise the place when percent is "-1", else
    // the percentage.
    void buildRank(int rank, const std::string& percent);
    // The rank cell of a rank given as text; text that is no whole number shows "-" (logged).
    void buildRankText(const std::string& rank, const std::string& percent);
    void buildHero();
    void buildGuardian();
    void buildPvP();
    void buildPyramid();
    // That player's guardians, then their list; a row without record asks nothing.
    void onClickTeamBtn();
    void afterTeamList();
    static void loadCatalogueInfoPopup(const std::string& guardianType);

  private:
    void fillInfo();
    void showRankText(const std::string& text);
    void missingRecord(const char* what);
    PopupButton teamBtn_;
};

// The department tab: the guild raid ranking of the current season with the own guild's row.
class PvpRaidRankingPanel : public platform::Component {
  public:
    platform::GameObject* objRanking = nullptr;
    platform::GameObject* screctList = nullptr;
    platform::GameObject* trContent = nullptr;
    RaidSeasonRankingSlot* myGuildInfo = nullptr;
    bool onInit = false;
    std::map<int, RaidSeasonRankingSlot*> slotDict;  // by 1-based position

    void initUI();
    void initLocale();
    // Hides the own guild's row and the list.
    void close();
    // Hides the rows made so far and asks for the ranking; the reply fills them.
    void Build();
    void BuildMain();
    void ClearSlot();

  private:
    RaidSeasonRankingSlot* slotAt(int n);
};

class RankingPopup : public UI, public ILoopScroll {
  public:
    using PopupType = RankingSlot::PopupType;
    static constexpr int POOL_SIZE = 10;

    platform::ui::ToggleGroup* toggleGroup = nullptr;
    platform::ui::Toggle* heroToggle = nullptr;
    platform::ui::Toggle* guardianToggle = nullptr;
    platform::ui::Toggle* pvpToggle = nullptr;
    platform::ui::Toggle* pyramidToggle = nullptr;
    platform::ui::Toggle* deptToggle = nullptr;
    RecycleScrollList* scrollRect = nullptr;
    platform::GameObject* noRankObj = nullptr;
    RankingSlot* myInfo = nullptr;
    platform::ui::Text* titleText = nullptr;
    std::array<platform::ui::Text*, 5> toggleText{};  // hero, guardians, arena, tower, department
    platform::ui::Text* noRankObjText = nullptr;
    bool onInit = false;
    std::unique_ptr<ObjectPool<RankingSlot>> slotPool;
    PopupType popupType = PopupType::Hero;
    PvpRaidRankingPanel* raidRankingPanel = nullptr;

    // {"type": type}
    static UIParam makeParam(PopupType type);
    // Selects the tab of "type" (hero when absent), which asks for its board; no tab can be switched off
    // while the popup is open.
    void build(const UIParam& param) override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    void init();
    void initLocale();
    // Switches the selected tab on; a tab already on is built again.
    void buildRanking();
    void onChangeHeroToggle(bool on);
    void onChangeGuardianToggle(bool on);
    void onChangePvPToggle(bool on);
    void onChangePyramidToggle(bool on);
    void onChangeDeptToggle(bool on);
    void buildHeroRanking();
    void buildGuardianRanking();
    void buildPvPRanking();
    void buildPyramidRanking();
    void buildDeptRanking();
    void prevRankOnOff(bool on);
    void afterHeroRanking();
    void afterGuardianRanking();
    void afterPvpRanking();
    void afterPyramidRanking();
    void onClickCloseBtn();
    // Every tab off, switching off allowed.
    void clear();
    platform::ui::Toggle* toggleOf(PopupType type) const;

  private:
    void onChangeToggle(bool on, PopupType type);
    void buildTab(PopupType type);
    void requestBoard(void (RankingPopup::*after)());
    void fillList(ParamList rows);
    PopupButton closeBtn_;
    std::array<int, 5> toggleListener_{};
};

}  // namespace game
