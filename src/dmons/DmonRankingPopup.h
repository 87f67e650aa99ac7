// The dmon ranking: the rows in server order with the player's own row apart, each row opening that
// player's dmons; and the popup of another player's dmons.
//
// DmonRankingPopup layout elements (required): dim, PopUp/btn_close (buttons); PopUp/Title (text);
// PopUp/NoRank with Text; PopUp/loop_scroll (the recycling list, with Viewport/Content); PopUp/MyInfo (a
// ranking row). DmonRankingSlot: Rank/Icon/1 to 3 (nodes), Rank/Text, Nickname (texts), Btn_demon (button),
// Maturity, Adult, Rookie, Teen with Amount and Text (texts). DmonUserPopup: dim, PopUp/btn_close (buttons),
// PopUp/Title (text), PopUp/loop_scroll (the recycling list).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

struct DmonRanking;

class DmonRankingSlot : public UI, public ISlotUI {
  public:
    // {"ranking": the row}.
    static UIParam makeParam(std::shared_ptr<DmonRanking> ranking);

    std::shared_ptr<DmonRanking> ranking;
    bool onInit = false;

    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;
    // Medal for 1 to 3, "{0}%" for -1, the rank text for 4 to 100, else neither; the name and the counts of
    // phases 6 to 3.
    void buildInfo();
    // That player's dmons, then their popup.
    void onClickDmonBtn();

  private:
    void init();
    void clear();
    std::array<platform::GameObject*, 3> rankIconObjArr_{};
    platform::ui::Text *rankText_ = nullptr, *nicknameText_ = nullptr;
    std::array<platform::ui::Text*, 4> amounts_{}, labels_{};  // Maturity, Adult, Rookie, Teen
    PopupButton dmonBtn_;
};

class DmonRankingPopup : public UI, public ILoopScroll {
  public:
    static constexpr int kPoolSize = 10;
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    void buildSlot();
    void buildMyInfo();
    void onClickCloseBtn();
    RecycleScrollList* list() const { return list_; }
    DmonRankingSlot* myInfo() const { return myInfo_; }

  private:
    void init();
    PopupButton dim_, close_;
    platform::ui::Text *title_ = nullptr, *noRankText_ = nullptr;
    platform::GameObject* noRankObj_ = nullptr;
    DmonRankingSlot* myInfo_ = nullptr;
    RecycleScrollList* list_ = nullptr;
    std::vector<std::shared_ptr<platform::GameObject>> pool_;
};

class DmonUserPopup : public UI, public ILoopScroll {
  public:
    static constexpr int kPoolSize = 10;
    // {"player_name"}.
    static UIParam makeParam(const std::string& playerName);
    bool onInit = false;

    void build(const UIParam& param) override;
    void onDestroy() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    void buildSlot();
    void onClickCloseBtn();
    RecycleScrollList* list() const { return list_; }

  private:
    void init();
    PopupButton dim_, close_;
    platform::ui::Text* title_ = nullptr;
    RecycleScrollList* list_ = nullptr;
    std::vector<std::shared_ptr<platform::GameObject>> pool_;
};

}  // namespace game
