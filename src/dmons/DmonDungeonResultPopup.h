// The dmon dungeon result popup: the won floor's reward and missions with their stars animated, or the
// missions of a lost battle; confirm returns to the dungeon screen, retry and next floor go through the
// preparation popup.
// layout elements (under "Result/"): Win, Win/Dmon (DmonIdle), Win/Genome (+Count), Win/EggCount,
// Win/Mission1..3, Lose, Lose/Mission1..3, Btn_ok, Btn_retry (+Ticket), Btn_next (+Ticket); captions.
#pragma once

#include <memory>
#include <string>

#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class Animator;
}

namespace game {

struct DmonDungeonModel;
struct PlayerDmonStage;
class DmonMissionSlot;
class DmonIdle;

class DmonDungeonResultPopup : public UI {
  public:
    bool onInit = false;
    bool isClear = false;
    std::shared_ptr<const DmonDungeonModel> ddm;
    std::shared_ptr<PlayerDmonStage> pds;

    // "is_clear" (the server's verdict), "dmon_dungeon_model" (the played floor).
    static UIParam makeParam(bool isClear, std::shared_ptr<const DmonDungeonModel> ddm);

    void build(const UIParam& param) override;
    void afterActivate() override;
    void reloadLocale() override;
    void onDestroy() override;

    void onClickConfirm();
    void onClickRetry();
    void onClickNext();

    // The animation state last played by the popup and by each win mission line (tests read them).
    std::string popupAniState() const;
    std::string missionAniState(int k) const;
};

}  // namespace game
