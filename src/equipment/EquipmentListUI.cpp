// The equipment pick list.
#include "equipment/EquipmentListUI.h"

#include "core/foundation/Log.h"
#include "equipment/EquipmentDataSet.h"
#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Fills a popup with one slot for each owned piece of a grade and part, and hands the picked name
// to whoever opened it. The opener packs its request with makeParam, and build unpacks it, hides
// the old slots and shows those that match. Slots stay in curSlotDict between builds and are
// reused by equipment name. Both a pick and the exit button unload the popup, but only a pick
// calls the callback.
constexpr const char* kEquipmentListUITag = "[EquipmentListUI]";
const bool kEquipmentListUIRegistered = UIRegistry::add<EquipmentListUI>("EquipmentListUI");

}  // namespace

// build reads these keys back by name and type, so a change to a key or a value type here must be
// made there too.
UIParam EquipmentListUI::makeParam(const std::string& title, EquipListType type, ObjectArray param, SelectCb cb,
                                   EquipmentList unableList, int needCount) {
    auto p = newParam();
    (*p)["title"] = title;
    (*p)["type"] = type;
    (*p)["param"] = std::move(param);
    (*p)["cb"] = std::move(cb);
    (*p)["unable_equip_list"] = std::move(unableList);
    (*p)["need_count"] = needCount;
    return p;
}

void EquipmentListUI::init() {
    // build may run again on the same popup; the guard keeps the elements from being looked up and
    // the button from being bound twice.
    if (onInit_) return;
    auto* root = gameObject();
    title_ = platform::ui::requireElement<platform::ui::Text>(root, "PopUp/Title");
    scroll_ = platform::ui::requireElement<platform::ui::ScrollRect>(root, "PopUp/Scroll");
    content_ = platform::ui::requireObject(root, "PopUp/Scroll/Viewport/Content");
    close_.bind(root, "PopUp/btn_Exit", [this] { onClickExit(); });
    onInit_ = true;
    Locale::setFontByLocale(title_);
}

void EquipmentListUI::reloadLocale() {
    if (!onInit_) return;
    Locale::setFontByLocale(title_);
    for (auto& [name, slot] : curSlotDict) slot->reloadLocale();
}

void EquipmentListUI::build(const UIParam& param) {
    init();
    if (title_) title_->text = paramOr<std::string>(param, "title", "");
    selectCb = paramOr<SelectCb>(param, "cb", nullptr);
    // Slots of an earlier build are only hidden, since the next fill may show them again. Any
    // early return below therefore leaves an empty list.
    for (auto& [name, slot] : curSlotDict) slot->gameObject()->setActive(false);
    const auto* type = paramOf<EquipListType>(param, "type");
    if (!type || *type != EquipListType::transcend) return;
    const auto* arr = paramOf<ObjectArray>(param, "param");
    // The pointer form of any_cast gives null for a wrong type instead of throwing. The match is
    // exact: a part passed as a char pointer is not a std::string and ends in the warning below.
    const int* grade = arr && arr->size() > 1 ? std::any_cast<int>(&(*arr)[0]) : nullptr;
    const std::string* part = arr && arr->size() > 1 ? std::any_cast<std::string>(&(*arr)[1]) : nullptr;
    if (!grade || !part) {
        Log::w(kEquipmentListUITag, "opened without a grade and a part");
        return;
    }
    buildTranscendIngredient(*grade, *part, paramOr<EquipmentList>(param, "unable_equip_list", {}),
                             paramOr<int>(param, "need_count", 0));
}

void EquipmentListUI::buildTranscendIngredient(int grade, const std::string& type, const EquipmentList& unableList,
                                               int needCount) {
    for (const auto& record : EquipmentDataSet::getEquipmentGradeType(grade, type)) {
        auto it = curSlotDict.find(record->equipment_name);
        // A slot is made only the first time a name turns up; later builds find it in the
        // dictionary.
        if (it == curSlotDict.end()) {
            auto* slot = EquipListSlot::makeUnder(content_);
            if (!slot) return;
            it = curSlotDict.emplace(record->equipment_name, slot).first;
        }
        EquipListSlot* slot = it->second;
        slot->clear();
        slot->setClickCb([this](const std::string& name) { selectSlotCb(name); });
        slot->gameObject()->setActive(true);
        slot->buildEquipTranscend(record, needCount);
        // Matched by name, not by pointer, so a different record object of the same piece still
        // counts. Null entries are skipped.
        for (const auto& unable : unableList)
            if (unable && unable->equipment_name == record->equipment_name) slot->setSelected(true);
    }
    if (scroll_) scroll_->setVerticalNormalizedPosition(1);
}

void EquipmentListUI::selectSlotCb(const std::string& name) {
    // Runs a copy, because the callback could replace selectCb, for instance by building this list
    // again, and would destroy the function while it is running.
    const auto cb = selectCb;
    if (cb) cb(name);
    UIManager::unload(UI::Type::equip_list, false);
}

void EquipmentListUI::onClickExit() { UIManager::unload(UI::Type::equip_list, false); }

void EquipmentListUI::onDestroy() { close_.release(); }

}  // namespace game
