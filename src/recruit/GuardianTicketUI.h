// The guardian obtained from a guardian ticket: the ticket's picture, the guardian, and a new mark or
// the soul stones of a duplicate, played as an animation that the skip button ends at once.
//
// layout elements of "Guardian/UI-GuardianTicket" (all required): dim (button); Result (animator with the
// clips "NewGuardianTicketAni" and "GuardianTicketAni"), Result/ticket (image), Result/hero (figure),
// Result/text_name, Result/grade/4 to 6, Result/text_group, Result/new, Result/SoulStone with Text,
// Result/Title/Text, Result/Desc, Result/btn_ok (button) with Text; btn_skip (button)
#pragma once

#include <array>
#include <string>

#include "core/foundation/RewardType.h"
#include "platform/Effects.h"
#include "platform/Skeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianTicketUI : public UI {
  public:
    static constexpr const char* kNewAni = "NewGuardianTicketAni";
    static constexpr const char* kDuplicateAni = "GuardianTicketAni";

    bool isNew = false;
    int soulstoneCount = 0;
    bool onInit = false;

    // "ticket_type": 4, 45, 5 or 555 (ticketTypeOf).
    static UIParam makeParam(const std::string& guardianType, int ticketType, bool isNew);
    // The "ticket_type" of a guardian ticket reward; 0 for any other kind.
    static int ticketTypeOf(RewardType type);

    void build(const UIParam& param) override;
    void afterActivate() override;
    bool onBack() override { return true; }
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void onClickSkip();
    void onClickClose();

  private:
    void init();
    void initLocale();
    // Chooses the animation and plays it from normalizedTime (0 start, 1 end).
    void playResult(float normalizedTime);

    platform::Animator* anim_ = nullptr;
    platform::ui::Image* ticket_ = nullptr;
    platform::SkeletonAnimation* hero_ = nullptr;
    platform::ui::Text *name_ = nullptr, *group_ = nullptr, *soulText_ = nullptr, *title_ = nullptr,
                       *desc_ = nullptr, *ok_ = nullptr;
    std::array<platform::GameObject*, 3> grades_{};  // grades 4, 5, 6
    platform::GameObject *newMark_ = nullptr, *soulStone_ = nullptr;
    PopupButton okBtn_, skipBtn_, dimBtn_;
};

}  // namespace game
