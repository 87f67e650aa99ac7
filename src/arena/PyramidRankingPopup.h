// The tower's season standings: three tabs (the season reward table, the running season's ranking, the
// previous season's ranking) over two recycled lists, with the player's own row; a row's team button shows
// that player's guardians. The popup sends no board request: the tower screen's ranking button does
// (open), and the popup reads what the reply left in RankingDataSet.
//
// layout "Pyramid/UI-PopUp-PyramidRanking", elements (each logged when missing):
// PopUP/frame/ResourceBar_Grid/Diamond/Text (text); PopUP/frame/Tab/Tab_Menu/reward, rank, previous
// (toggles of one group, each with Label); PopUP/frame/seasonreward and PopUP/frame/ranking (areas, each
// with "Loop Vertical Scroll Rect", its Viewport/Content); PopUP/frame/MyInfo (a ranking row);
// PopUP/close_icon, dim (buttons). Row templates "pyramid_ranking_slot" (Rank/Icon/1 to 3 medals, Rank/Text,
// text_nickname, text_rank, text_floor texts, Btn_team button) and "pyramid_season_reward_slot".
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/PyramidSeasonPopup.h"
#include "arena/TowerDataSet.h"
#include "core/foundation/ObjectPool.h"
#include "player/ResourceTexts.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

// One player's row of a tower ranking; also the popup's own row.
class PyramidRankingSlot : public UI, public ISlotUI {
  public:
    std::array<platform::GameObject*, 3> rankObjArr{};  // medals of places 1 to 3
    platform::ui::Text* rankText = nullptr;
    platform::ui::Text* nameText = nullptr;
    platform::ui::Text* scoreText = nullptr;
    platform::ui::Text* descText = nullptr;
    bool onInit = false;
    std::shared_ptr<TowerRankView> towerRank;  // none for the empty own row

    // {"tower_rank_view": record}.
    static UIParam makeParam(std::shared_ptr<TowerRankView> record);

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;
    platform::ui::RectTransform* rectTransform() const override;

    void init();
    // Hides the medals and the rank text.
    void clear();
    // The rank cell: a medal for 1 to 3, a percentage, "-" for 0, else the rank.
    void buildRank();
    // Name, score and the floor line.
    void buildInfo();
    // The own row without an entry: not ranked, the player's name and dashes.
    void buildEmptyMySlot();
    // Asks for the record's team; a row without record asks nothing.
    void onClickPartyBtn();
    // Opens the team picker on the team just fetched for playerName.
    void afterParty(const std::string& playerName);
    platform::ui::Button* partyButton() const { return partyBtn_.button; }

  private:
    // The texts again from what the row shows.
    void fill();
    PopupButton partyBtn_;
    bool showsEmpty_ = false;  // the own row's empty form
    mutable platform::ui::RectTransform* thisRect_ = nullptr;
};

class PyramidRankingPopup : public UI, public ILoopScroll {
  public:
    enum class Tab : int { reward = 1, ranking = 2, prevRanking = 3 };
    static constexpr int kPoolSize = 10;

    platform::ui::Text* cashValueText = nullptr;
    ResourceTexts resourceTexts;
    platform::ui::Toggle* rewardToggle = nullptr;
    platform::ui::Text* rewardToggleText = nullptr;
    platform::ui::Toggle* rankingToggle = nullptr;
    platform::ui::Text* rankingToggleText = nullptr;
    platform::ui::Toggle* prevRankingToggle = nullptr;
    platform::ui::Text* prevRankingToggleText = nullptr;
    platform::GameObject* rewardObj = nullptr;
    RecycleScrollList* rewardScroll = nullptr;
    platform::GameObject* rankingObj = nullptr;
    RecycleScrollList* rankingScroll = nullptr;
    PyramidRankingSlot* myRankingSlot = nullptr;
    bool onInit = false;
    std::unique_ptr<ObjectPool<PyramidRankingSlot>> rankSlotPool;
    std::unique_ptr<ObjectPool<PyramidSeasonRewardSlot>> rewardSlotPool;

    // Sends the tower board request and opens the popup on its reply (on the running season's ranking);
    // a failed request opens nothing.
    static void open();
    // {"tab": tab}; without it the popup opens on the running season's ranking.
    static UIParam makeParam(Tab tab);

    void build(const UIParam& param) override;
    void afterActivate() override;
    void linkCallback() override { resourceTexts.link(); }
    void unlinkCallback() override { resourceTexts.unlink(); }
    void reloadLocale() override;
    void onDestroy() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    void init();
    void initLocale();
    void buildReward();
    void buildRanking();
    void buildPrevRanking();
    void buildMyInfo(const std::shared_ptr<TowerRankView>& own);
    // Hides both areas.
    void clear();
    void onChangedRewardToggle(bool selected);
    void onChangedRankingToggle(bool selected);
    void onChangedPrevRankingToggle(bool selected);
    void onClickCloseBtn();
    // The tab whose toggle is on; none while no toggle is.
    std::optional<Tab> currentTab() const;

  private:
    platform::ui::Toggle* toggleOf(Tab tab) const;
    void buildRankingOf(const std::vector<std::shared_ptr<TowerRankView>>* list,
                        const std::shared_ptr<TowerRankView>& own);
    Tab openTab_ = Tab::ranking;
    PopupButton closeBtn_, dimBtn_;
    struct ToggleHook {
        platform::ui::Toggle* toggle;
        std::weak_ptr<platform::GameObject> obj;
        int id;
    };
    std::vector<ToggleHook> toggleHooks_;
};

}  // namespace game
