// The equipment reset popup: the reinforcement reset with its refunds (free without limit break, else
// priced in diamonds), the transcendence reset with the copies it returns, and the transcendence lock.
//
// layout elements, all required, under PopUp/: txt_title, txt_desc; Reinforce/txt_title, Reinforce/Item1
// and Item2 (nodes) each with Resource/<Feather, Glove, NameTag, Slime, Crystal> (nodes) and Text,
// Reinforce/Item3 (node) with Text, Reinforce/txt_empty, Reinforce/btn_reset (button) with Text;
// Transcend/txt_title, Transcend/slot (the refund slot's parent), Transcend/txt_empty, Transcend/btn_lock
// (button) with locked (node), Transcend/btn_reset (button) with Text and disabled (node); btn_close.
#pragma once

#include <array>
#include <memory>

#include "equipment/EquipListSlot.h"
#include "equipment/EquipmentModel.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class EquipmentResetUI : public UI {
  public:
    std::shared_ptr<Equipment> equipInfo;
    EquipListSlot* refundSlot = nullptr;

    static UIParam makeParam(std::shared_ptr<Equipment> equip);

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

    void clear();
    void buildTranscendLock();
    void buildReinforce();
    void buildTranscend();
    void onClickLock();
    void afterLock();
    void onClickReinforceReset();
    void onClickTranscendReset();
    void resetCb(const ObjectArray* args);
    void onClickExit();

  private:
    void init();
    void initLocale();
    bool onInit_ = false;
    platform::ui::Text *title_ = nullptr, *desc_ = nullptr, *reinforceTitle_ = nullptr, *transcendTitle_ = nullptr;
    std::array<platform::GameObject*, 3> items_{};
    std::array<platform::ui::Text*, 3> itemTexts_{};
    std::array<std::array<platform::GameObject*, 5>, 2> itemIcons_{};
    platform::ui::Text *reinforceEmpty_ = nullptr, *transcendEmpty_ = nullptr, *reinforceBtnText_ = nullptr,
                       *transcendBtnText_ = nullptr;
    platform::GameObject *locked_ = nullptr, *disabled_ = nullptr;
    PopupButton reinforceReset_, transcendReset_, lock_, close_;
};

}  // namespace game
