// The equipment detail popup: one owned piece in full (level, name, step, count, grade, both effects,
// the set with its six places and three bonus lines), the player's dungeon resources and yellow gems,
// the next step's cost, reinforcement by one, five or all steps, limit break, and the openers of the
// transcendence and reset screens.
//
// layout elements, all required, under PopUp/: txt_set_title; btn_reset, btn_transcend (buttons) with
// Text; Resource/txt_feather, txt_glove, txt_name_tag, txt_slime, txt_crystal, txt_yellow_gem; Item/Icon
// (image), Item/txt_count, Item/Ani (animator, "EquipItemAni"), Item/bg/1 .. 9, Item/Star/icon_grade_1 .. 9;
// txt_name, txt_desc, txt_set_name; Set/Weapon .. Set/Accessory2 (the places' parents); Set/line_1 .. 3,
// each with on (node) and Text; btn_reinforce (button) with Text; Cost1 with Resource/<five> and Text;
// Cost2 (node) with Resource/<five> and Text; CostGem (node) with Text; SubBtn (animator) with btn_x5,
// btn_max, btn_x5_2, btn_max_2 (buttons); btn_close (button).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/time/RemainTimer.h"
#include "equipment/EquipListSlot.h"
#include "equipment/EquipmentModel.h"
#include "platform/Effects.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class EquipmentDetailUI : public UI {
  public:
    std::shared_ptr<Equipment> equipInfo;
    std::string baseEffectStr, possessionEffectStr;
    int multiReinforceBtnType = 0;  // 0 none, 1 the x5 choice, 2 the max choice, 3 both
    RemainTimer multiBtnHideTimer;
    std::array<EquipListSlot*, 6> setSlots{};

    static UIParam makeParam(std::shared_ptr<Equipment> equip);

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

    void clear();
    void buildResource();
    void buildEquip();
    void buildEquipDesc();
    void buildCostIcon();
    void buildCost();
    void buildSet();

    void afterReinforce(const ObjectArray* args);
    // Also called directly by the transcendence screen after the last step, without arguments.
    void afterTranscend(const ObjectArray* args);
    void afterLock(const ObjectArray* args);
    void setMultiBtn(int type);
    void multiBtnHide() { setMultiBtn(0); }

    void onClickReinforce();
    void onClickReinforce5();
    void onClickReinforceMax();
    void onClickReset();
    void onClickTranscend();
    void onClickExit();

  private:
    void init();
    void initLocale();
    void reread();
    void writeLimitbreakCost();
    void writeMaxCost();

    bool onInit_ = false;
    platform::ui::Text *setTitle_ = nullptr, *resetText_ = nullptr, *transcendText_ = nullptr;
    std::array<platform::ui::Text*, 6> resources_{};
    platform::ui::Image* icon_ = nullptr;
    platform::ui::RectTransform* iconRect_ = nullptr;
    platform::ui::Text *count_ = nullptr, *name_ = nullptr, *desc_ = nullptr, *setName_ = nullptr;
    platform::Animator *itemAni_ = nullptr, *subBtnAni_ = nullptr;
    std::array<platform::GameObject*, 9> gradeBg_{}, gradeStar_{};
    std::array<platform::GameObject*, 3> lineObj_{}, lineOn_{};
    std::array<platform::ui::Text*, 3> lineText_{};
    platform::ui::Text *reinforceText_ = nullptr, *cost1_ = nullptr, *cost2_ = nullptr, *gemCost_ = nullptr;
    platform::GameObject *cost2Obj_ = nullptr, *gemObj_ = nullptr;
    std::array<platform::GameObject*, 5> cost1Icons_{}, cost2Icons_{};
    PopupButton reinforce_, reset_, transcend_, close_, x5_, max_, x5b_, maxb_;
};

}  // namespace game
