// The promotion rank information popup: a guardian definition's attributes and the promotion effects
// of its ranks 1 to 7, the ranks the player's guardian of that type has reached marked.
//
// layout elements (all required, under the popup): Popup/frame/attribute/Text_subject,
// Popup/frame/SpecialSkill/Text_subject (texts); dim (button); under Popup/frame/attribute/content/:
// group/icon/{patch,publi,cheat}, attack_type/icon/{phy,mag}, attack_range/icon/{mili,ranged},
// move_type/icon/{ground,sky} (objects) and group/text, attack_type/text, attack_range/text,
// move_type/text (texts); Popup/frame/attribute/attack_aval/text (text); Popup/frame/SpecialSkill
// (object) with content/1 .. content/7, each with text (text), text/icon_on and text/icon_off (objects)
#pragma once

#include <array>
#include <memory>

#include "guardians/data/GuardianModel.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianRankInfoUI : public UI {
  public:
    static constexpr int RANK_COUNT = 7;

    // Key "guardian_model".
    static UIParam makeParam(std::shared_ptr<const GuardianModel> model);

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    std::shared_ptr<const GuardianModel> guardianInfo;

  private:
    void init();
    void initLocale();
    // Every attribute icon, the effects block and each rank row with both its icons hidden.
    void clear();
    void buildIcon();
    void buildPromotionEffect();

    bool onInit = false;
    platform::ui::Text *attributeTitleText = nullptr, *skillTitleText = nullptr;
    PopupButton exitDim;
    platform::GameObject *iconPatchObj = nullptr, *iconPubliObj = nullptr, *iconCheatObj = nullptr;
    platform::GameObject *iconPhyObj = nullptr, *iconMagObj = nullptr;
    platform::GameObject *iconMiliObj = nullptr, *iconRangedObj = nullptr;
    platform::GameObject *iconGroundObj = nullptr, *iconSkyObj = nullptr;
    platform::ui::Text *groupText = nullptr, *atkTypeText = nullptr, *atkRangeText = nullptr,
                       *movTypeText = nullptr, *atkAvalText = nullptr;
    platform::GameObject* promoteEffectObj = nullptr;
    std::array<platform::GameObject*, RANK_COUNT> effectObj{}, effectIconOnObj{}, effectIconOffObj{};
    std::array<platform::ui::Text*, RANK_COUNT> effectText{};
};

}  // namespace game
