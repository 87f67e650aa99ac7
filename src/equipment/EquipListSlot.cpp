// The small equipment icon slot.
#include "equipment/EquipListSlot.h"

#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "equipment/EquipmentDataSet.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::setShown;
// Shows one piece of equipment as a small icon with its marks, and reports taps by equipment name.
// RewardSelectEquipParts holds the template's elements and turns them on and off; EquipListSlot
// adds the record, the tap callback and the blocked and selected states. init must run before any
// build method, as makeUnder does. The build methods mostly switch parts on, so a slot that is
// reused needs clear first.
constexpr const char* kEquipListSlotTag = "[EquipListSlot]";

}  // namespace

void RewardSelectEquipParts::bind(platform::GameObject* root, std::function<void()> onTap) {
    using platform::ui::requireElement;
    selectedLabel = requireElement<platform::ui::Text>(root, "Item/Text_selected");
    // The label's object is kept apart from its text, so it can be hidden in one loop with the
    // other marks.
    selectedLabelObj = selectedLabel ? selectedLabel->gameObject() : nullptr;
    item = platform::ui::requireObject(root, "Item");
    icon = requireElement<platform::ui::Image>(root, "Item/bg/Sample");
    iconRect = icon ? platform::ui::rectOf(icon->gameObject()) : nullptr;
    for (int g = 1; g <= 9; ++g) {
        // Grades count from 1 and the arrays from 0: grade 1 is at index 0, grade 9 at index 8.
        gradeBg[g - 1] = platform::ui::requireObject(root, "Item/bg/" + std::to_string(g));
        gradeStar[g - 1] = platform::ui::requireObject(root, "Item/Star/icon_grade_" + std::to_string(g));
    }
    countText = requireElement<platform::ui::Text>(root, "Item/Text");
    noItem = platform::ui::requireObject(root, "Item/NoItem");
    disabled = platform::ui::requireObject(root, "Item/Disabled");
    equipped = platform::ui::requireObject(root, "Item/Icon_equip");
    frameSelect = platform::ui::requireObject(root, "Item/Frame_select");
    needCount = requireElement<platform::ui::Text>(root, "need_count");
    button.bind(root, "Item/ButtonArea", std::move(onTap));
}

void RewardSelectEquipParts::initLocale() {
    for (auto* t : {selectedLabel, countText, needCount}) Locale::setFontByLocale(t);
    if (selectedLabel) selectedLabel->text = Locale::get("SELECTED");
}

void RewardSelectEquipParts::clear() {
    if (icon) icon->sprite = nullptr;
    if (iconRect) iconRect->rotationZ = 0;
    // Hiding the item object blanks the slot as a whole; showIcon, buildNoItemObj and buildGrade
    // turn it on again.
    setShown(item, false);
    setShown(countText, false);
    for (auto* go : gradeBg) setShown(go, false);
    for (auto* go : gradeStar) setShown(go, false);
    for (auto* go : {noItem, disabled, equipped, frameSelect, selectedLabelObj}) setShown(go, false);
    setShown(needCount, false);
}

void RewardSelectEquipParts::showGrade(int grade) {
    // Guards the array index: grade 0 would read index -1 and grade 10 index 9, both outside the
    // nine elements.
    if (grade < 1 || grade > 9) return;
    setShown(gradeBg[grade - 1], true);
    setShown(gradeStar[grade - 1], true);
}

void RewardSelectEquipParts::showSelected(bool flag) {
    setShown(frameSelect, flag);
    setShown(selectedLabelObj, flag);
}

float equipIconRotation(const std::string& equipmentType) { return equipmentType == "Weapon" ? 45.f : 0.f; }

EquipListSlot* EquipListSlot::makeUnder(platform::GameObject* parent) {
    if (!parent) return nullptr;
    auto layout = PrefabManager::getInstancePrefab("equip_list_slot");
    auto obj = layout ? layout->instantiate(parent) : nullptr;
    if (!obj) {
        Log::w(kEquipListSlotTag, "the slot template equip_list_slot is missing");
        return nullptr;
    }
    obj->scale = {1, 1, 1};
    auto* slot = obj->getComponent<EquipListSlot>();
    if (!slot) slot = obj->addComponent<EquipListSlot>();
    // Done before the slot is handed out, so the caller can build it at once.
    slot->init();
    return slot;
}

void EquipListSlot::init() {
    // A second call would bind the button again.
    if (onInit_) return;
    parts.bind(gameObject(), [this] { onClickThis(); });
    onInit_ = true;
    initLocale();
}

void EquipListSlot::initLocale() { parts.initLocale(); }

void EquipListSlot::reloadLocale() {
    // init ends with initLocale, so either branch sets the fonts and texts once.
    if (onInit_)
        initLocale();
    else
        init();
}

void EquipListSlot::clear() {
    equipInfo = nullptr;
    // The callback goes too, so a slot that is cleared and filled again needs a new setClickCb
    // before taps do anything.
    clickCb = nullptr;
    isBlocked = false;
    isSelected = false;
    parts.clear();
}

void EquipListSlot::showIcon(const std::shared_ptr<const EquipmentModel>& model) {
    if (!model) {
        // Most callers set equipInfo beforehand, so the log can name the piece. The item object is
        // not turned on in this case.
        Log::w(kEquipListSlotTag, "a piece without a catalogue row:", equipInfo ? equipInfo->equipment_name : "");
        return;
    }
    setShown(parts.item, true);
    if (parts.icon) parts.icon->sprite = model->icon();
    if (parts.iconRect) parts.iconRect->rotationZ = equipIconRotation(model->equipment_type);
    parts.showGrade(model->equipment_grade);
}

void EquipListSlot::buildEquip(const std::shared_ptr<Equipment>& equip, bool printCount) {
    equipInfo = equip;
    // Passing null just logs: the name is empty without a record, or the record's own when its
    // catalogue row is missing.
    if (!equip || !equip->model()) return showIcon(nullptr);
    showIcon(equip->model());
    // A count of 3 reads "x3"; a count of 0 leaves the text as it was, hidden after a clear.
    if (printCount && equip->count > 0 && parts.countText) {
        parts.countText->text = "x" + std::to_string(equip->count);
        setShown(parts.countText, true);
    }
}

void EquipListSlot::buildEquipTranscend(const std::shared_ptr<Equipment>& equip, int needCount) {
    equipInfo = equip;
    if (!equip || !equip->model()) return showIcon(nullptr);
    showIcon(equip->model());
    if (parts.needCount) {
        // The owned number is the record's count, and the needed number comes from the caller.
        parts.needCount->text = ZUtil::checkCountEnableText(equip->count, needCount);
        setShown(parts.needCount, true);
    }
}

void EquipListSlot::buildEquipTranscendReset(const std::shared_ptr<Equipment>& equip, int count) {
    equipInfo = equip;
    if (!equip || !equip->model()) return showIcon(nullptr);
    showIcon(equip->model());
    if (parts.countText) {
        // The number is the caller's and not the record's count, so 0 is shown as "x0".
        parts.countText->text = "x" + std::to_string(count);
        setShown(parts.countText, true);
    }
}

void EquipListSlot::buildEquipSetInfo(const std::shared_ptr<const EquipmentModel>& model) {
    if (!model) return;
    showIcon(model);
    // Null for a piece the player does not own. The icon still comes from the catalogue row, but
    // onClickThis then has no name to report and ignores the tap.
    equipInfo = EquipmentDataSet::getEquipment(model->equipment_name);
    if (!equipInfo)
        setShown(parts.disabled, true);
    else if (equipInfo->isEquipped())
        setShown(parts.equipped, true);
}

void EquipListSlot::buildNoItemObj() {
    setShown(parts.item, true);
    setShown(parts.noItem, true);
}

void EquipListSlot::buildGrade(const EquipmentModel& model) {
    setShown(parts.item, true);
    parts.showGrade(model.equipment_grade);
}

// Reads the mark on screen and not the record, so the answer is as old as the last
// buildEquipSetInfo, and false after clear.
bool EquipListSlot::isEquipped() const { return parts.equipped && parts.equipped->activeSelf(); }

void EquipListSlot::setSelected(bool flag) {
    isSelected = flag;
    parts.showSelected(flag);
}

void EquipListSlot::onClickThis() {
    // A selected slot does not report a second tap until setSelected(false) or clear.
    if (isBlocked || isSelected) return;
    if (clickCb && equipInfo) clickCb(equipInfo->equipment_name);
}

void EquipListSlot::onDestroy() { parts.button.release(); }

}  // namespace game
