// The small equipment icon slot: icon, grade frame and stars, and the count, need-count, equipped, not
// owned, no-item and selected marks. Serves the hero screen's worn places, the detail screen's set
// places, the pick list's entries and the reset screen's refund icon.
//
// layout elements: the "equip_list_slot" template (see RewardSelectEquipParts), all required.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "equipment/EquipmentModel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

// The parts of the "equip_list_slot" template, shared by this slot and the selection-ticket picker's
// equipment and invention rows.
struct RewardSelectEquipParts {
    platform::GameObject* item = nullptr;
    platform::ui::Image* icon = nullptr;
    platform::ui::RectTransform* iconRect = nullptr;
    std::array<platform::GameObject*, 9> gradeBg{};
    std::array<platform::GameObject*, 9> gradeStar{};
    platform::ui::Text* countText = nullptr;
    platform::GameObject *noItem = nullptr, *disabled = nullptr, *equipped = nullptr, *frameSelect = nullptr,
                         *selectedLabelObj = nullptr;
    platform::ui::Text* selectedLabel = nullptr;
    platform::ui::Text* needCount = nullptr;
    PopupButton button;

    void bind(platform::GameObject* root, std::function<void()> onTap);
    void initLocale();
    // Hides every part and removes the icon's sprite and turn.
    void clear();
    // Shows the background and stars of a grade 1 to 9 (none for any other grade).
    void showGrade(int grade);
    void showSelected(bool flag);
};

class EquipListSlot : public UI {
  public:
    using ClickCb = std::function<void(const std::string&)>;

    std::shared_ptr<Equipment> equipInfo;  // none for a set piece the player does not own
    ClickCb clickCb;                       // none: taps do nothing
    bool isBlocked = false, isSelected = false;  // either: taps are ignored

    // Makes the slot from the "equip_list_slot" template under parent and initialises it; none when the
    // template is missing (logged).
    static EquipListSlot* makeUnder(platform::GameObject* parent);

    void init();
    void initLocale();
    void reloadLocale() override;
    void clear();
    void setClickCb(ClickCb cb) { clickCb = std::move(cb); }

    // The record with "x" + count when printCount and the count is above 0.
    void buildEquip(const std::shared_ptr<Equipment>& equip, bool printCount);
    // The record with the have / need text.
    void buildEquipTranscend(const std::shared_ptr<Equipment>& equip, int needCount);
    // The record with "x" + count, always shown.
    void buildEquipTranscendReset(const std::shared_ptr<Equipment>& equip, int count);
    // The catalogue row; not owned: the disabled overlay; worn in the current deck: the equipped mark.
    void buildEquipSetInfo(const std::shared_ptr<const EquipmentModel>& model);
    void buildNoItemObj();
    void buildGrade(const EquipmentModel& model);

    // The equipped mark is shown.
    bool isEquipped() const;
    void setBlocked(bool flag) { isBlocked = flag; }
    void setSelected(bool flag);
    void onClickThis();
    void onDestroy() override;

    RewardSelectEquipParts parts;

  private:
    void showIcon(const std::shared_ptr<const EquipmentModel>& model);
    bool onInit_ = false;
};

// The icon's turn: 45 degrees for a "Weapon" (exact case), else none.
float equipIconRotation(const std::string& equipmentType);

}  // namespace game
