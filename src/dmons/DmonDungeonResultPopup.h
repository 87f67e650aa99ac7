// The dmon dungeon result popup: the won floor's reward and missions with their stars animated, or the
// missions of a lost battle; confirm returns to the dungeon screen, retry and next floor go through the
// preparation popup.
//
// layout elements (all required): Result (animation controller: DmonClearAni, DmonFailedAni) with
// Win/RewardCaption, Win/MissionCaption (texts), Win/Dmon (image), Win/Genome with Win/Genome/Count,
// Win/EggCount (text), Win/Mission1..3 (mission lines, each with its animation controller); Lose with
// Lose/MissionCaption and Lose/Mission1..3; Btn_ok (+Text), Btn_retry (+Text, +Ticket), Btn_next (+Text,
// +Ticket) (buttons)
#pragma once

#include <memory>
#include <string>

#include "platform/Routine.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class Animator;
namespace ui {
class Text;
}
}  // namespace platform

namespace game {

struct DmonDungeonModel;
struct PlayerDmonStage;
class DmonMissionSlot;
class DmonIdle;

class DmonDungeonResultPopup : public UI {
  public:
    static constexpr float kDmonDungeonResultFadeTime = 0.3f;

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

  private:
    void init();
    void initLocale();
    void buildWin();
    platform::Routine resumeMusic();

    platform::Animator* animator_ = nullptr;
    platform::GameObject *win_ = nullptr, *lose_ = nullptr, *genome_ = nullptr;
    platform::ui::Text *rewardCaption_ = nullptr, *winMissionCaption_ = nullptr,
                       *loseMissionCaption_ = nullptr;
    platform::ui::Text *genomeText_ = nullptr, *eggText_ = nullptr;
    platform::ui::Text *okText_ = nullptr, *retryText_ = nullptr, *nextText_ = nullptr;
    platform::ui::Text *retryTicket_ = nullptr, *nextTicket_ = nullptr;
    DmonIdle* dmonIdle_ = nullptr;
    DmonMissionSlot* winMissions_[3] = {nullptr, nullptr, nullptr};
    platform::Animator* winMissionAni_[3] = {nullptr, nullptr, nullptr};
    DmonMissionSlot* loseMissions_[3] = {nullptr, nullptr, nullptr};
    platform::GameObject* nextBtnObj_ = nullptr;
    PopupButton ok_, retry_, next_;
};

}  // namespace game
