// The transcendence choice popup (transtones, transcendence and transforce steps, the ways into
// transcendence and transforce), the transcendence result popup and the help popup.
//
// layout elements of "Guardian/UI-PopUp-AwakeningSelect" (all required): PopUp/frame/Text,
// PopUp/frame/Awakening/Title/text, PopUp/frame/Enhance/Title/text (texts); PopUp/frame/Btn_awakening,
// PopUp/frame/Btn_Enhance, PopUp/frame/info, dim (buttons) and the labels Btn_awakening/text,
// Btn_Enhance/text; PopUp/frame/Btn_awakening_max with its text; PopUp/frame/ResourceBar_Grid/{Patch,
// Publi,Cheat}/Text; PopUp/frame/Awakening/Grid/text1, text2; PopUp/frame/Enhance/Grid/text1 to text3
//
// layout elements of "Guardian/UI-TranscendResult" (all required): those of GrowthResultPanel,
// Result/Guardian_Name/Text_Awakening (text), Result/GuardianStat/Stat/Stat_Before/Dmg/icon/{phy,mag}
//
// layout elements of "Guardian/UI-PopUp-AwakeningSelectTooltip" (all required): PopUP/Frame/Text_subject1
// to 3, PopUP/Frame/Text_{1,2,3,5,6}/Text (texts); dim (button)
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/foundation/BigDouble.h"
#include "guardians/data/Guardian.h"
#include "guardians/ui/GrowthResultPanel.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianTranSelectUI : public UI {
public:
    std::shared_ptr<Guardian> guardianInfo;
    BigDouble lastAtk, lastHp;
    bool onInit = false;

    // Key "guardian".
    static UIParam makeParam(std::shared_ptr<Guardian> guardian);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void onClickTranscendence();
    void onConfirmTranscendence(const ObjectArray* param);
    void onAfterTranscend();
    void onClickTransforce();
    void onClickGuide();
    void onClickClose();

private:
    void init();
    void initLocale();

    platform::ui::Text *title_ = nullptr, *tranTitle_ = nullptr, *forceTitle_ = nullptr;
    platform::ui::Text *tranLabel_ = nullptr, *maxLabel_ = nullptr, *forceLabel_ = nullptr;
    std::array<platform::ui::Text*, 3> stones_{};  // Patch, Publi, Cheat
    platform::ui::Text *tranStep_ = nullptr, *tranBonus_ = nullptr;
    platform::ui::Text *forceStep_ = nullptr, *forceBuff_ = nullptr, *forceSkill_ = nullptr;
    platform::GameObject* maxMark_ = nullptr;
    PopupButton transcend_, transforce_, guide_, dim_;
};

class GuardianTranscendResultUI : public UI {
public:
    bool onInit = false;

    // Keys "guardian_type", "prev_atk", "prev_hp".
    static UIParam makeParam(const std::string& guardian, const BigDouble& prevAtk, const BigDouble& prevHp);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    // Closes with the whole layer: the choice popup waiting under it goes too.
    void onClickOk();

private:
    void init();
    void initLocale();

    GrowthResultPanel panel_;
    platform::ui::Text* step_ = nullptr;
    platform::GameObject *phy_ = nullptr, *mag_ = nullptr;
};

class TranselectGuideUI : public UI {
public:
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

private:
    void init();
    void initLocale();

    std::array<platform::ui::Text*, 8> texts_{};
    PopupButton dim_;
};

}  // namespace game
