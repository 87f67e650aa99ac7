// One owned invention in full, with reinforcement (one level or as far as the material pays), option
// re-roll, reset, bookmark, the option-pool list, and equip or unequip for one guardian; and the slot
// change popup opened when both of the guardian's slots are full.
//
// layout elements (required), below PopUp/frame: ResourceBar_Grid/{MicroChip,inventionFragment,Flake,
// Diamond}/Text (texts); InventionBigSlot (big slot with an Animator); GradeImage (image); NameText,
// CountText (texts); Info/Grid/Equip/text_name, text1 and Info/Grid/Random/text_name, text1 .. text3
// (texts), Info/Grid/Random/text_name/icon_info (button); BtnGrid/btn_change (button with Text and the
// node dim), BtnGrid/btn_reinforce (button with Text, Grid/1/Text, Grid/2/Text), BtnGrid/btn_reinforce/
// SubBtn/Btn_Max_alone (button with an Animator), BtnGrid/btn_equip, BtnGrid/btn_cancel, Btn_Reset
// (buttons with Text), Btn_Bookmark (button); PopUp/close_icon and dim (buttons)
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/time/RemainTimer.h"
#include "inventions/Invention.h"
#include "inventions/widgets/InventionInfoView.h"
#include "inventions/widgets/InventionPopupParts.h"
#include "inventions/widgets/InventionSlot.h"
#include "platform/Effects.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class Guardian;

class InventionDetailPopup : public UI {
  public:
    static constexpr int MULTI_BTN_HIDE_TIMER = 5;  // seconds the max sub-button stays up

    std::string guardianType;
    int64_t inventionId = 0;
    int multiReinforceBtnType = 0;  // 0 down, 2 up
    RemainTimer multiBtnHideTimer;

    // {"invention_id": id, "guardian_type": type}
    static UIParam makeParam(int64_t inventionId, const std::string& guardianType);
    // The levels one request buys from reinforcement r of m levels with material M: each step costs init
    // + (r + step) x incre; stops at the last level or where the material ends.
    static int affordableLevels(int reinforcement, int maxReinforce, int material, int initCost, int increment);
    // The slot an equip sends for the guardian: 1 or 2; 0 when both are full (the change popup decides);
    // -1 below the first slot's rank or without constants.
    static int equipSlotFor(const Guardian& guardian);
    // The guardian's slot that holds the invention; 0 when it wears it in neither.
    static int wornSlotOf(const Guardian& guardian, int64_t inventionId);
    // The equip button of both detail popups: refused with a toast below the first slot's rank, the slot
    // change popup when both slots are full, else the equip request, after whose reply the equip key runs
    // and the popup of type closes. Nothing without the guardian or the invention.
    static void equipOn(const std::shared_ptr<Guardian>& guardian, int64_t inventionId, UI::Type type);
    // The unequip button of both: the request for the slot that holds the invention, then as equipOn; a
    // guardian that does not wear it is logged under tag.
    static void unequipFrom(const std::shared_ptr<Guardian>& guardian, int64_t inventionId, UI::Type type,
                            const char* tag);

    void build(const UIParam& param) override;
    // Closes the popup opened for an invention that is not held.
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

    std::shared_ptr<Invention> invention() const;
    void buildInvention();
    void buildOptionCount();
    void buildBtn();
    // The cost of the next level; -1 (logged, cells empty) without the grade's cost row.
    int buildCost();
    void setMultiBtn(int type);
    void multiBtnHide() { setMultiBtn(0); }
    // True while a reinforcement or its reset awaits its reply.
    bool isWaitingReply() const { return waiting_; }

    void onClickReinforceBtn();
    void onClickReinforceMaxBtn();
    void onClickChangeOptionBtn();
    void onClickEquipBtn();
    void onClickUnequipBtn();
    void onClickResetBtn();
    void onClickBookmarkBtn();
    void onClickOptionListBtn();
    void onClickCloseBtn();

  private:
    void init();
    void initLocale();
    std::shared_ptr<Guardian> guardian() const;
    // The refusals both reinforce buttons share; true when the press may go on.
    bool reinforceAllowed(int& cost);
    void afterReinforce(bool max);
    void afterChangeOption();
    void buildMaterial();
    void buildFragment();
    void buildShard();
    void buildCash();
    void onInventionChange() { buildInvention(); }
    void onEquipChange() { buildBtn(); }
    void onResetChange();

    bool onInit_ = false;
    bool waiting_ = false;
    bool missing_ = false;
    InventionCounters counters_;
    InventionInfoView info_;
    platform::Animator* bigSlotAnimator_ = nullptr;
    platform::ui::Text *changeText_ = nullptr, *reinforceText_ = nullptr, *costText1_ = nullptr, *costText2_ = nullptr;
    platform::ui::Text *equipBtnText_ = nullptr, *unequipBtnText_ = nullptr, *resetText_ = nullptr;
    platform::GameObject *changeDim_ = nullptr, *reinforceObj_ = nullptr;
    platform::Animator* maxAnimator_ = nullptr;
    PopupButton optionList_, change_, reinforce_, max_, equip_, unequip_, reset_, bookmark_, close_, dim_;
};

class InventionChangePopup : public UI {
  public:
    int64_t inventionId1 = 0, inventionId2 = 0, equipInventionId = 0;
    std::string guardianType;

    static UIParam makeParam(int64_t inventionId1, int64_t inventionId2, int64_t equipInventionId,
                             const std::string& guardianType);
    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;
    void onClickSlotBtn(int slot);

  private:
    void init();
    void initLocale();
    bool onInit_ = false;
    InventionBigSlot* slots_[2] = {nullptr, nullptr};
    platform::ui::Text* btnTexts_[2] = {nullptr, nullptr};
    PopupButton left_, right_, close_, dim_;
};

}  // namespace game
