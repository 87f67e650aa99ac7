// The wide equipment row: the hero list's form (info, equip or equipped, new mark once, tutorial mark)
// and the equipment store's form (base values, price in a dungeon resource, buy or bought).
//
// layout elements ("equip_slot"), all required: Item (node) with Item/Icon (image), Item/bg/1 .. 9,
// Item/Star/icon_grade_1 .. 9, Item/icon_equipped, Item/icon_new (nodes), Item/txt_count (text);
// txt_name, txt_level (texts); btn_info (button); Effect (scroll view) with Effect/Viewport/Content/txt_effect
// (text); btn_equip (button) with Text and tutorial_mark (node) holding btn_tutorial (button); btn_disabled
// (node) with Text; btn_buy (button) with Text, txt_cost (texts) and Resource/Feather, Glove, NameTag,
// Slime, Crystal (nodes).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/foundation/Provided.h"
#include "equipment/EquipmentModel.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class EquipmentSlot : public UI {
  public:
    std::shared_ptr<Equipment> equipInfo;  // store form: none when the player owns none of the offer
    std::shared_ptr<const EquipmentModel> equipModel;  // store form only
    int32_t index = 0;  // hero form: the 1-based list position; store form: the offer's product id
    platform::GameObject* tutorialObj = nullptr;
    std::string baseEffectStr, possessionEffectStr;

    // The hero screen's refresh after an equip, which the hero screen (recruit/) gives from its own folder.
    static inline constinit Provided<void(const std::string& equipmentType)> heroEquipped{
        "EquipmentSlot.heroEquipped"};

    // Makes a row from the "equip_slot" template under parent and initialises it; none without it (logged).
    static EquipmentSlot* makeUnder(platform::GameObject* parent);

    void init();
    void initLocale();
    void reloadLocale() override;
    void clear();
    void setInfo(std::shared_ptr<Equipment> equip, int idx, std::shared_ptr<const EquipmentModel> model);
    void buildHeroSlot();
    void buildShopSlot(bool isAvailable);
    void refreshEquipped();
    void refreshReinforce();
    void refreshTranscend();

    void onClickInfo();
    void onClickEquip();
    void afterEquip();
    void onClickBuy();
    void onConfirmBuy();
    void afterBuy();
    void onClickTutorialBtn();
    void onDestroy() override;

    // The resource's icon node index (Feather, Glove, NameTag, Slime, Crystal), or -1 for any other name.
    static int resourceIndex(const std::string& resource);

  private:
    void reread();
    void writeName();
    void writeEffects(bool baseValues);
    void writeLevel();
    void writeCount();
    std::shared_ptr<const EquipmentModel> rowOf() const;
    std::string costText() const;

    bool onInit_ = false;
    platform::GameObject* item_ = nullptr;
    platform::ui::Image* icon_ = nullptr;
    platform::ui::RectTransform* iconRect_ = nullptr;
    platform::ui::Text *name_ = nullptr, *level_ = nullptr, *effect_ = nullptr, *count_ = nullptr;
    platform::ui::Text *equipText_ = nullptr, *disabledText_ = nullptr, *buyText_ = nullptr, *cost_ = nullptr;
    platform::ui::ScrollRect* effectScroll_ = nullptr;
    platform::GameObject *equipped_ = nullptr, *new_ = nullptr, *disabled_ = nullptr;
    std::array<platform::GameObject*, 9> gradeBg_{}, gradeStar_{};
    std::array<platform::GameObject*, 5> resIcons_{};
    PopupButton info_, equip_, buy_, tutorial_;
};

}  // namespace game
