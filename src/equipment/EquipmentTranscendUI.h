// The equipment transcendence screen (the piece, its bonus now and after the step, the four material
// places with have / need counts and three pickers) and its result popup.
//
// layout elements of EquipmentTranscendUI, all required, under PopUp/: txt_title, txt_material_title,
// txt_desc (texts); Equip with Icon (image), frame_1 .. 5 (nodes), txt_count, txt_bonus (texts); Fixed,
// Select1, Select2, Select3, each with txt_name, Icon (image), frame_1 .. 5 (nodes), Text (text); the
// three Select places also with add (node) and btn (button); btn_transcend (button) with Text; btn_close.
// layout elements of EquipmentTranscendResultUI, all required, under PopUp/: txt_title, txt_bonus_title,
// Icon (image), frame_1 .. 5 (nodes), txt_step, txt_equip_effect, txt_possession_effect (texts), btn_ok
// (button) with Text.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "equipment/EquipmentModel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class EquipmentTranscendUI : public UI {
  public:
    std::shared_ptr<Equipment> equipInfo;
    std::shared_ptr<Equipment> select1Info, select2Info, select3Info;  // none: an empty place
    std::shared_ptr<const EquipmentTranscendenceModel> transcendModel;  // the next step's row

    static UIParam makeParam(std::shared_ptr<Equipment> equip);

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    bool onBack() override;
    void onDestroy() override;

    void clear();
    void onClickSelect1() { openPicker(1); }
    void onClickSelect2() { openPicker(2); }
    void onClickSelect3() { openPicker(3); }
    void afterSelect1(const std::string& name);
    void afterSelect2(const std::string& name);
    void afterSelect3(const std::string& name);
    void onClickTranscend();
    void transcendCb(const ObjectArray* args);
    void onClickExit();
    void refreshTranscend();
    // The piece itself, then the picks that are set, in place order.
    std::vector<std::shared_ptr<Equipment>> getSelectedList() const;

  private:
    struct Place {
        platform::ui::Text *name = nullptr, *text = nullptr;
        platform::ui::Image* icon = nullptr;
        std::array<platform::GameObject*, 5> frames{};
        platform::GameObject* add = nullptr;
        PopupButton btn;
    };
    void init();
    void initLocale();
    void showFrames();
    void buildEquip();
    void buildFixed();
    void buildSelected(int place);
    void openPicker(int place);
    int needOf(int place) const;

    bool onInit_ = false;
    platform::ui::Text *title_ = nullptr, *materialTitle_ = nullptr, *desc_ = nullptr, *btnText_ = nullptr;
    platform::ui::Image* icon_ = nullptr;
    std::array<platform::GameObject*, 5> frames_{};
    platform::ui::Text *count_ = nullptr, *bonus_ = nullptr;
    std::array<Place, 4> places_;  // fixed, select 1 to 3
    PopupButton transcend_, close_;
};

class EquipmentTranscendResultUI : public UI {
  public:
    std::shared_ptr<Equipment> equipInfo;
    std::string baseEffectStr, possessionEffectStr;

    static UIParam makeParam(std::shared_ptr<Equipment> equip);

    void build(const UIParam& param) override;
    void linkCallback() override {}
    void unlinkCallback() override {}
    // The back key leaves the popup open.
    bool onBack() override { return true; }
    void reloadLocale() override;
    void onDestroy() override;
    void onClickExit();

  private:
    void init();
    void initLocale();
    bool onInit_ = false;
    platform::ui::Text *title_ = nullptr, *bonusTitle_ = nullptr, *okText_ = nullptr, *step_ = nullptr,
                       *equipEffect_ = nullptr, *possessionEffect_ = nullptr;
    platform::ui::Image* icon_ = nullptr;
    std::array<platform::GameObject*, 5> frames_{};
    PopupButton ok_;
};

}  // namespace game
