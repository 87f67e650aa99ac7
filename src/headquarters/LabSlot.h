// A research row of the lab tabs: icon, name, level and effect, and by the hero level and the research
// level the hero-level requirement, the unlock or level-up pair with its flask price, or MAX.
//
// layout elements (all required): LabPortrait/LabMask/LabResearch (image); text_name, text, text_Level
// (texts); Btn/HeroLevel, Btn/LevelMAX (nodes) with Text (texts); Btn/Lab_Research and Btn/LevelUP (nodes)
// each with on and disable (buttons) holding Text and price/Text (texts); LevelUP_VFX (animator);
// Btn/Tutorial (node) with frame (button)
#pragma once

#include <memory>
#include <string>

#include "core/foundation/BigDouble.h"
#include "platform/Effects.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

struct PlayerResearch;

class LabSlot : public UI, public ISlotUI {
  public:
    // {"research": the research type, "idx": the row's place in the list}.
    static UIParam makeParam(const std::string& researchType, int idx);
    // The level-up label's increment: decimals and unit by research type.
    static std::string effectIncrementText(const std::string& researchType, float increment);

    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    void clear();
    void buildSlot();
    void buildConst();
    void buildChangable();
    // After another research's upgrade: the shown pair follows the flask; curCost stays.
    void refreshLevelupEnable();
    void onClickUnlock();
    void onClickUnlockDisabled();
    void onClickLevlup();
    void onClickLevlupDisabled();
    // Completion of this row's request for researchType.
    void afterResearchUpgrade(const std::string& researchType);
    void onClickTutorialBtn();

    std::shared_ptr<PlayerResearch> researchInfo;
    int curIdx = 0;
    BigDouble curCost;  // flask price of the next step, as the last buildChangable computed it
    platform::GameObject* tutorialObj = nullptr;

  private:
    struct Pair {
        platform::GameObject* group = nullptr;
        PopupButton enableBtn, disableBtn;
        platform::ui::Text* enableText = nullptr;
        platform::ui::Text* disableText = nullptr;
        platform::ui::Text* enableCost = nullptr;
        platform::ui::Text* disableCost = nullptr;
        void show(bool enabled, const std::string& price);
        void hide();
    };
    void init();
    void initLocale();
    bool heroBelow() const;
    int level() const;

    bool onInit = false;
    platform::ui::Image* iconImg = nullptr;
    platform::ui::Text* nameText = nullptr;
    platform::ui::Text* descText = nullptr;
    platform::ui::Text* levelText = nullptr;
    platform::GameObject* heroLevelObj = nullptr;
    platform::ui::Text* heroLevelText = nullptr;
    platform::GameObject* maxLevelObj = nullptr;
    platform::ui::Text* maxLevelText = nullptr;
    Pair unlock_;
    Pair levelup_;
    platform::Animator* upgradeAnim = nullptr;
    PopupButton tutorialBtn;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
