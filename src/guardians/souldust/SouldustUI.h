// The soul dust exchange of one guardian: its soul stones into dust of its grade (disassembly, by a
// slider) and dust back into its soul stones (assembly, limited per period, closed by an exclusion
// until its date).
//
// layout elements (all required, under the popup): PopUp/frame/Powder/powder_normal/Text,
// PopUp/frame/Powder/powder_shining/Text (texts), PopUp/close_icon (button); under
// PopUp/DisintegrateFrame/: title_frame/Text, Btn_Disintegrate/Text, Text, GuardiansPortrait/soulstone/Text,
// InputSoulstone/Text_AmountSoulstone, Output_Powder/Text_Amountpowder (texts); Btn_Disintegrate,
// Btn_Minus, Btn_Plus (buttons); Slider (slider); Powder/Icon/icon_powder_{Normal,Shining},
// Output_Powder/Icon/icon_powder_{Normal,Shining} (objects); under PopUp/SynthesizeFrame/:
// title_frame/Text, Btn_Synthesize/Text, Text, DailyText, Powder/Text, resource/text_amount,
// SoulStone/Text, GuardiansPortrait/soulstone/Text (texts); Btn_Synthesize (button);
// Powder/Icon/icon_powder_{Normal,Shining}, resource/Icon/icon_powder_{Normal,Shining} (objects); both
// panels: GuardiansPortrait/Portrait/bg/Guardians (figure), GuardiansPortrait/Portrait/frame/{4,5},
// GuardiansPortrait/Portrait/bg/{4,5}, GuardiansPortrait/Portrait/Lock,
// GuardiansPortrait/icon_group/{patch,publi,cheat} (objects)
#pragma once

#include <array>
#include <memory>

#include "core/time/RemainTimer.h"
#include "guardians/data/Guardian.h"
#include "platform/Skeleton.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class SouldustUI : public UI {
  public:
    // Key "guardian".
    static UIParam makeParam(std::shared_ptr<Guardian> guardian);

    void build(const UIParam& param) override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    // The continuation of both requests: the record again, dust, period texts and countdown, soul
    // stones, and the list popup's counts.
    void refresh();
    void onClickDisassemble();
    void onClickAssemble();
    void onClickMinus();
    void onClickPlus();
    void exitUI();

    std::shared_ptr<Guardian> guardianInfo;
    RemainTimer assembleTimer;

    // Read by tests.
    platform::ui::Slider* slider() const { return slider_; }

  private:
    // One panel's portrait parts.
    struct Portrait {
        platform::SkeletonAnimation* figure = nullptr;
        platform::GameObject *frame4 = nullptr, *frame5 = nullptr, *bg4 = nullptr, *bg5 = nullptr,
                             *lock = nullptr, *patch = nullptr, *publi = nullptr, *cheat = nullptr;
        platform::ui::Text* soulstoneText = nullptr;
    };
    // A grade-4 and a grade-5 dust icon.
    struct DustIcons {
        platform::GameObject *normal = nullptr, *shining = nullptr;
        void show(int grade) const;
    };

    void init();
    void initLocale();
    void clear();
    void buildDust();
    void buildPortraits();
    void buildSoulstones();
    void buildAassembleText();
    void setTimer();
    void BuildDisassembleSlider();
    void onSliderChanged(float value);
    int sliderCount() const;
    Portrait bindPortrait(const std::string& panel);

    bool onInit = false;
    platform::ui::Text *normalDustText = nullptr, *shiningDustText = nullptr;
    platform::ui::Text *disTitleText = nullptr, *disBtnText = nullptr, *disGuideText = nullptr,
                       *inputText = nullptr, *outputText = nullptr;
    platform::ui::Text *asmTitleText = nullptr, *asmBtnText = nullptr, *asmGuideText = nullptr,
                       *dailyText = nullptr, *asmDustCountText = nullptr, *costText = nullptr,
                       *produceText = nullptr;
    PopupButton closeBtn, disassembleBtn, assembleBtn, minusBtn, plusBtn;
    platform::ui::Slider* slider_ = nullptr;
    int sliderListener_ = 0;
    std::weak_ptr<platform::GameObject> alive_;
    Portrait disPortrait_, asmPortrait_;
    DustIcons disDust_, outputDust_, asmDust_, costDust_;
};

}  // namespace game
