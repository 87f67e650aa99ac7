// The egg's hatching animation, then the hatch result.
//
// layout elements (required): Hatch (animator, its second clip the length of the wait); the egg nodes
// Hatch/Background/BG/Egg/Normal, Patch, Publi, Cheat
#pragma once

#include <array>
#include <memory>

#include "platform/Effects.h"
#include "platform/Routine.h"
#include "shell/ui/UI.h"

namespace game {

class DmonHatchAniPopup : public UI {
  public:
    // {"egg_id" (1 to 4), "is_ad" (the purchase's stamp flag)}.
    static UIParam makeParam(int eggID, bool isAd);

    int eggId = 0;
    bool isAd = false;
    bool onInit = false;

    void build(const UIParam& param) override;
    // Plays the egg's state from the start and waits for the second clip's length.
    void afterActivate() override;
    // The result at once; handled.
    bool onBack() override;

    // The animator state of an egg id: "NormalAni" to "CheatAni"; empty for another id.
    static const char* stateOf(int eggId);
    platform::Animator* animator() const { return animator_; }

  private:
    void init();
    void openResult();
    platform::Routine waitHatch(double seconds);
    platform::Animator* animator_ = nullptr;
    std::array<platform::GameObject*, 4> eggs_{};
    std::shared_ptr<platform::RoutineState> wait_;
};

}  // namespace game
