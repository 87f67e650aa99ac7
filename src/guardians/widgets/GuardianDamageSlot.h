// A damage ranking row: the medal of its rank, the rank text, the guardian's figure and name and its
// damage in short notation.
//
// layout elements (all required, below the row): Medal1, Medal2, Medal3 (one shown), Text_Rank,
// Text_Name, Text_Damage (texts), Portrait/BG (image) with Portrait/BG/Guardians (figure)
#pragma once

#include <array>
#include <memory>

#include "core/foundation/BigDouble.h"
#include "guardians/data/Guardian.h"
#include "platform/Skeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianDamageSlot : public UI {
public:
    std::array<platform::GameObject*, 3> medalObjs{};
    platform::ui::Text *rankText = nullptr, *nameText = nullptr, *damageText = nullptr;
    platform::ui::Image* bgImage = nullptr;
    platform::SkeletonAnimation* guardianSd = nullptr;
    bool onInit = false;
    std::shared_ptr<Guardian> guardian;
    int rank = 0;  // from 0
    BigDouble damage;

    static UIParam makeParam(std::shared_ptr<Guardian> g, int rank, const BigDouble& damage);
    // Shows the row: medal rank+1, "RANK" with rank+1, figure, name and damage.
    void build(const UIParam& param) override;
    void reloadLocale() override;

private:
    void init();
    void writeTexts();
};

}  // namespace game
