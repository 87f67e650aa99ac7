// The guardian preview: one guardian type's definition at level 1 (grade, figure, kinds, base stats,
// skills), owned or not; for an owned guardian it joins the current story party or leaves it, and
// opens its wardrobe.
//
// layout elements (all required, under the screen): the texts, buttons and objects under "PopUp/":
// title/Text, owned/on/Text, owned/off/Text, hero_skill/Text_subject, dmg/main/Text_dmg,
// dmg/content/{attack_speed,move_speed,critical_rate,critical_dmg}/{text_subject,text_amount},
// life/main/Text_hp, life/content/{def,reg,dmg_reduce,dodge}/{text_subject,text_amount},
// join_btn/{off,join,quit}/Text, text_name, text_level, dmg/main/Text_amount, life/main/Text_amount,
// hero_skill/text_skillname, hero_skill/text_skillcontent (texts); close_icon, button_info,
// portrait/btn_GuardianClothes, join_btn/join, join_btn/quit (buttons); join_btn/off, owned/on,
// owned/off, portrait/grade/1..7, portrait/frame_grade1..7, icon/group/{patch,publi,cheat},
// icon/attack_type/{phy,mag}, icon/attack_range/{mili,ranged}, icon/move_type/{ground,sky},
// dmg/main/icon/{phy,mag} (objects); portrait/background/guardian (figure; a skeleton view is added
// when the node has none); hero_skill/SkillPortrait/ActiveSkill and
// hero_skill/SkillPortrait/PassiveSkill/slot1..5 (toggles of one group), each with Skill/sample
// (image), the passive slots also Skill/icon (image)
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "guardians/data/GuardianModel.h"
#include "platform/Skeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianModelDetailUI : public UI {
  public:
    static constexpr int GRADE_COUNT = 7;
    static constexpr int PASSIVE_COUNT = 5;

    // Keys "guardian_type" and "is_can_joinable".
    static UIParam makeParam(const std::string& guardianType, bool isCanJoinable);

    void build(const UIParam& param) override;
    // Selects the toggle of curTab so that its handler runs even when it was selected.
    void afterActivate() override;
    void reloadLocale() override;
    void onDestroy() override;

    void onClickExit();
    void onClickRankInfo();
    void onClickClothes();
    void onClickJoin();
    void onClickQuit();
    void onClickActive(bool isOn);
    void onClickPassive(int slot, bool isOn);
    // The picker's continuation on a full party: this guardian joins, exitGd leaves.
    void guardianSwap(const std::string& exitGd);
    void afterDeployChange(bool isJoin, const std::string& guardianType);

    std::shared_ptr<const GuardianModel> guardianInfo;
    bool isCanJoinable = false;
    int curTab = 0;  // 0 the active skill, 1 .. 5 the passive of that slot

  private:
    void init();
    void initLocale();
    void clear();
    void buildStats();
    void buildSkillIcons();
    void buildJoinBtn();
    // The skill texts of curTab; unchanged when that skill has no row.
    void buildSkillText();

    bool onInit = false;
    struct FixedText {
        platform::ui::Text* text;
        const char* key;
    };
    std::vector<FixedText> fixedTexts_;
    std::vector<platform::ui::Text*> allTexts_;
    platform::ui::Text *nameText = nullptr, *levelText = nullptr, *dmgText = nullptr, *hpText = nullptr,
                       *atkSpdText = nullptr, *movSpdText = nullptr, *criRateText = nullptr,
                       *criDmgText = nullptr, *defText = nullptr, *regText = nullptr,
                       *dmgReduceText = nullptr, *evadeText = nullptr, *skillNameText = nullptr,
                       *skillDescText = nullptr;
    PopupButton exitBtn, rankInfoBtn, clothesBtn, joinBtn, quitBtn;
    platform::GameObject* notHaveObj = nullptr;
    std::array<platform::GameObject*, GRADE_COUNT> gradeObj{}, gradeFrameObj{};
    platform::SkeletonAnimation* guardianSd = nullptr;
    platform::GameObject *ownedOnObj = nullptr, *ownedOffObj = nullptr;
    platform::GameObject *iconPatchObj = nullptr, *iconPubliObj = nullptr, *iconCheatObj = nullptr,
                         *iconPhyObj = nullptr, *iconMagObj = nullptr, *iconMiliObj = nullptr,
                         *iconRangedObj = nullptr, *iconGroundObj = nullptr, *iconSkyObj = nullptr,
                         *phyDmgIconObj = nullptr, *magDmgIconObj = nullptr;
    platform::ui::Toggle* activeToggle = nullptr;
    std::array<platform::ui::Toggle*, PASSIVE_COUNT> passiveToggleArr{};
    platform::ui::Image* activeIconImg = nullptr;
    std::array<platform::ui::Image*, PASSIVE_COUNT> passiveIconImg{}, passiveTargetImg{};
    // A toggle's listener, with its object to tell whether the toggle still exists.
    struct ToggleListener {
        platform::ui::Toggle* toggle;
        std::weak_ptr<platform::GameObject> obj;
        int id;
    };
    void listenToggle(platform::ui::Toggle* toggle, std::function<void(bool)> handler);
    std::vector<ToggleListener> toggleListeners_;
};

}  // namespace game
