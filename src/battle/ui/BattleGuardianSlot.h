// One guardian portrait of the battle HUD's rows (and of the arena's battle screen): grade background
// and frame, the idle figure, the damage counter, the empty cover, the barred shade and the death stamp.
//
// layout elements (all required, below the slot): BG (image) with BG/Guardians (figure; a skeleton view
// is added when the node has none), Frame (image), Star (image), Text_Damage (text), Disable, Ban,
// Death (animator) with Death/Text (text) and Death/Grade (image)
#pragma once

#include <memory>

#include "core/foundation/BigDouble.h"
#include "guardians/data/Guardian.h"
#include "platform/Effects.h"
#include "platform/Skeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/UI.h"

namespace game {

class BattleGuardianSlot : public UI {
public:
    static inline const std::string DEATH_ANI = "DeathStampAni";
    static inline const std::string DEATH_STILL = "DeathStamp_Black";

    platform::GameObject* disableObj = nullptr;
    platform::ui::Text* damageText = nullptr;
    platform::Animator* deathAnim = nullptr;
    platform::ui::Text* deathText = nullptr;
    platform::GameObject* banObj = nullptr;
    platform::ui::Image* bgImage = nullptr;
    platform::ui::Image* frameImage = nullptr;
    platform::ui::Image* starImage = nullptr;
    platform::ui::Image* deathGradeImage = nullptr;
    platform::SkeletonAnimation* guardianSd = nullptr;
    bool onInit = false;
    std::shared_ptr<Guardian> guardian;

    // Finds the parts once; the stamp reads "DEAD".
    void init();
    // Cleared, then the guardian's own grade on background and frame and its idle figure in its clothes.
    void buildInit(std::shared_ptr<Guardian> g);
    void buildBase(std::shared_ptr<Guardian> g, const BigDouble& damage);
    // The damage in short notation.
    void buildDamage(const BigDouble& damage);
    // Cleared, no guardian, the empty cover shown.
    void buildEmpty();
    void buildBan();
    // The stamp shown, and one frame later its animation played from the start.
    void buildDeath();
    // The stamp shown, and one frame later its still pose (a guardian that fell earlier).
    void buildAlreadyDeath();
    // The arena's portrait: buildInit, then the grade icon on the stars and on the stamp.
    void buildPvPBattle(std::shared_ptr<Guardian> g);
    void reloadLocale() override;
    void onDestroy() override { stopAllRoutines(); }

private:
    void clear();
    void playStampNextFrame(const std::string& state);
};

}  // namespace game
