// The arena's information popup: the hall of fame, the own battle history, the league table and the
// battle-count rewards, one tab each. The two histories are asked again on every selection of their tab.
//
// layout "PvP/UI-PopUp-PvPInfo", elements (each logged when missing): PopUP/frame/Fame, PopUP/frame/Battle,
// PopUP/frame/League, PopUP/frame/Reward (panels, each with ScrollFrame/Loop Vertical Scroll Rect holding
// Viewport/Content); PopUP/frame/Tab/Tab_Menu/Fame, History, League, Reward (toggles, each with a Label
// text); PopUP/frame/ResourceBar_Grid/Honor/Text, PopUP/frame/ResourceBar_Grid/Diamond/Text (texts);
// PopUP/close_icon (button). Panel texts: Fame Desc_fame/Text, Battle Desc_Battle, League
// Desc_League/Text_left, Text_middle, Text_right.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "arena/ArenaDataSet.h"
#include "arena/PvpInfoPopupReward.h"
#include "core/foundation/ObjectPool.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

// A hall-of-fame row: the season, its winner with league and score, and the winner's team button.
// layout "PvP/PvPInfoFameSlot": Frame_rank/text_season, Frame_rank/text_number, text_nickname, text_rank,
// text_point (texts), Btn_team (button).
class PvPInfoFameSlot : public UI, public ISlotUI {
  public:
    std::shared_ptr<ArenaSeasonHistory> seasonHistory;  // none when the entry is no such record

    // {"season_history": history}.
    static UIParam makeParam(std::shared_ptr<ArenaSeasonHistory> history);
    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    void buildInfo();
    void onClickTeamBtn();
    // Opens the winner's team in the guardian picker.
    void afterTeam();

    platform::ui::Text* seasonText = nullptr;
    platform::ui::Text* seasonValueText = nullptr;
    platform::ui::Text* usernameText = nullptr;
    platform::ui::Text* rankText = nullptr;
    platform::ui::Text* pointText = nullptr;

  private:
    void init();
    void initLocale();
    bool onInit = false;
    PopupButton teamBtn_;
    mutable platform::ui::RectTransform* thisRect = nullptr;
};

// A battle-history row: attack or defence icon, opponent, result, score with its change, time ago.
// layout "PvP/PvPInfoBattleSlot": Attack, Defense (objects, each with a Text), text_nickname, text_result,
// text_point, text_time (texts).
class PvPInfoBattleSlot : public UI, public ISlotUI {
  public:
    std::shared_ptr<ArenaBattleHistory> battleHistory;

    // {"battle_history": history}.
    static UIParam makeParam(std::shared_ptr<ArenaBattleHistory> history);
    // The time passed since a server moment, as "DAY_AGO", "HOUR_AGO", "MINUTE_AGO" or "SECOND_AGO"
    // with the largest whole unit.
    static std::string timeAgo(int64_t battleTick);
    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    void reloadLocale() override;

    void clear();
    void buildIcon();
    void buildInfo();

    platform::GameObject* attackObj = nullptr;
    platform::GameObject* defenseObj = nullptr;
    platform::ui::Text* apponentNameText = nullptr;
    platform::ui::Text* resultText = nullptr;
    platform::ui::Text* pointText = nullptr;
    platform::ui::Text* timeText = nullptr;
    platform::ui::Text* attackText = nullptr;
    platform::ui::Text* defenseText = nullptr;

  private:
    void init();
    void initLocale();
    bool onInit = false;
    mutable platform::ui::RectTransform* thisRect = nullptr;
};

// A league row: its name, the points and rank range that hold it, and its three rewards.
// layout "PvP/PvPInfoLeagueSlot": Left/Text_grade, Left/Text_point1-1, Left/Text_point1-2, Left/Text_point2,
// Reward_trip/Text, Reward_season_dia/Text, Reward_season_honor/Text (texts).
class PvPInfoLeagueSlot : public UI, public ISlotUI {
  public:
    std::shared_ptr<const ArenaLeagueModel> leagueModel;

    // {"league_model": row}.
    static UIParam makeParam(std::shared_ptr<const ArenaLeagueModel> row);
    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    void reloadLocale() override;

    void clear();
    void buildInfo();

    platform::ui::Text* gradeText = nullptr;
    platform::ui::Text* point1_1 = nullptr;
    platform::ui::Text* point1_2 = nullptr;
    platform::ui::Text* point2 = nullptr;
    platform::ui::Text* worldRewardText = nullptr;
    platform::ui::Text* seasonRewardDiaText = nullptr;
    platform::ui::Text* seasonRewardHonorText = nullptr;

  private:
    void init();
    void initLocale();
    bool onInit = false;
    mutable platform::ui::RectTransform* thisRect = nullptr;
};

// One tab's list of rows, fed from a pool of ten rows made from the row template.
template <class Row>
class PvPInfoPanel : public UI, public ILoopScroll {
  public:
    static constexpr int kPoolSize = 10;

    // The parameters are not read: binds once, fills the list, shows the panel.
    void build(const UIParam& param) override;
    void reloadLocale() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;
    // Hides the panel.
    void unLoad();
    // Binds the list, the texts and the pool; a second call does nothing.
    void init();
    void buildSlot();
    // The rows the list shows, first to last.
    std::vector<Row*> shownRows() const;

    RecycleScrollList* scrollRect = nullptr;
    std::unique_ptr<ObjectPool<Row>> slotPool;

  protected:
    virtual const char* templateName() const = 0;
    virtual ParamList rowParams() const = 0;
    virtual void bindTexts() = 0;
    virtual void initLocale() = 0;
    bool onInit = false;
};

// The hall of fame, newest season first.
class PvPInfoPopupFame : public PvPInfoPanel<PvPInfoFameSlot> {
  public:
    platform::ui::Text* descText = nullptr;

  protected:
    const char* templateName() const override { return "pvp_info_fame_slot"; }
    // The reply's seasons in reverse, from a copy: the data set keeps the reply's order.
    ParamList rowParams() const override;
    void bindTexts() override;
    void initLocale() override;
};

class PvPInfoPopupBattle : public PvPInfoPanel<PvPInfoBattleSlot> {
  public:
    platform::ui::Text* descText = nullptr;

  protected:
    const char* templateName() const override { return "pvp_info_battle_slot"; }
    ParamList rowParams() const override;
    void bindTexts() override;
    void initLocale() override;
};

class PvPInfoPopupLeague : public PvPInfoPanel<PvPInfoLeagueSlot> {
  public:
    platform::ui::Text* leftDescText = nullptr;
    platform::ui::Text* middleDescText = nullptr;
    platform::ui::Text* rightDescText = nullptr;

  protected:
    const char* templateName() const override { return "pvp_info_league_slot"; }
    ParamList rowParams() const override;
    void bindTexts() override;
    void initLocale() override;
};

class PvPInfoPopup : public UI {
  public:
    enum class InfoPopupType { fame = 0, battle = 1, league = 2, reward = 3 };

    // {"info_popup_type": type}.
    static UIParam makeParam(InfoPopupType type);

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    // The back key closes the popup; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void init();
    void buildResource();
    void onChangeFameToggle(bool isOn);
    void onChangeBattleToggle(bool isOn);
    void onChangeLeagueToggle(bool isOn);
    void onChangeRewardToggle(bool isOn);
    void afterSeasonHistory();
    void afterBattleHistory();
    // A history request failed: the tabs work again.
    void afterFailHistory();
    void onClickCloseBtn();
    // Switches the four tabs off.
    void clear();

    PvPInfoPopupFame* fame = nullptr;
    PvPInfoPopupBattle* battle = nullptr;
    PvPInfoPopupLeague* league = nullptr;
    PvpInfoPopupReward* reward = nullptr;
    platform::ui::Toggle* fameToggle = nullptr;
    platform::ui::Toggle* battleToggle = nullptr;
    platform::ui::Toggle* leagueToggle = nullptr;
    platform::ui::Toggle* rewardToggle = nullptr;
    platform::ui::Text* honorText = nullptr;
    platform::ui::Text* diaText = nullptr;
    platform::ui::Text* frameText = nullptr;
    platform::ui::Text* historyText = nullptr;
    platform::ui::Text* leagueText = nullptr;
    platform::ui::Text* rewardToggleText = nullptr;
    bool onInit = false;
    bool isLoading = false;  // a history request of this popup is outstanding

  private:
    void initLocale();
    std::weak_ptr<platform::GameObject> handle() const;
    PopupButton closeBtn_;
    struct ToggleHook {
        platform::ui::Toggle* toggle;
        std::weak_ptr<platform::GameObject> obj;
        int id;
    };
    std::vector<ToggleHook> toggleHooks_;
};

}  // namespace game
