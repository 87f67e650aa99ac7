// Returns a reinforced invention to reinforcement 0 and shows the material that comes back; the
// transcendence half of the layout stays inert.
//
// layout elements (required), below PopUp: Title, Description (texts), close_icon (button);
// PowerSlot/Title, PowerSlot/text_noItem (texts), PowerSlot/Invention_fragment and PowerSlot/Material
// (nodes with Text and the icons Icon_feather, Icon_glove, Icon_nametag, Icon_slime, Icon_crystal),
// PowerSlot/Btn_power (button with Text); TranscendenceSlot/Title, TranscendenceSlot/text_noItem (texts),
// TranscendenceSlot/EquipListSlot (node that holds the equipment slot), TranscendenceSlot/Tran_lock_off/
// Tran_lock_on (nodes), TranscendenceSlot/Tran_lock_off (button), TranscendenceSlot/Btn_transcendence
// (button with Text and the node disabled)
#pragma once

#include <memory>
#include <vector>

#include "inventions/Invention.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class EquipListSlot;

class InventionResetUI : public UI {
  public:
    std::shared_ptr<Invention> invention;

    // {"invention": the record}
    static UIParam makeParam(std::shared_ptr<Invention> invention);
    // The material paid for reinforcements 0 .. r - 1: r x init + incre x r(r - 1)/2.
    static int64_t refundOf(int reinforcement, int initCost, int increment);

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;
    void onClickResetBtn();

  private:
    void init();
    void initLocale();
    void clear();
    void onReset();

    bool onInit_ = false;
    bool waiting_ = false;
    platform::ui::Text *titleText_ = nullptr, *descText_ = nullptr, *powerTitle_ = nullptr, *powerEmpty_ = nullptr;
    platform::ui::Text *fragmentText_ = nullptr, *materialText_ = nullptr, *resetText_ = nullptr;
    platform::ui::Text *tranTitle_ = nullptr, *tranEmpty_ = nullptr, *tranBtnText_ = nullptr;
    platform::GameObject *fragmentCell_ = nullptr, *materialCell_ = nullptr;
    platform::GameObject *equipSlot_ = nullptr, *lockOn_ = nullptr;
    EquipListSlot* equipListSlot_ = nullptr;  // inert: emptied and hidden at every build
    std::vector<platform::GameObject*> icons_;
    PopupButton reset_, close_;
};

}  // namespace game
