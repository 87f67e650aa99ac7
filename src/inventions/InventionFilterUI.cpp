// The invention filter popup.
#include "inventions/InventionFilterUI.h"

#include <algorithm>

#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Toggle;

const bool kInventionFilterUIRegistered = UIRegistry::add<InventionFilterUI>("InventionFilterUI");

const std::pair<Invention::Bookmark, const char*> kInventionFilterGroups[] = {
    {Invention::Bookmark::Patch, "icon_Patch_selected"},
    {Invention::Bookmark::Publi, "icon_Publi_selected"},
    {Invention::Bookmark::Cheat, "icon_Cheat_selected"},
    {Invention::Bookmark::Stage, "icon_Stage_selected"},
    {Invention::Bookmark::ForceFight, "icon_ForceFight_selected"}};
const char* const kInventionFilterStatNodes[] = {"icon_inc_damage_selected",        "icon_inc_health_selected",
                                                 "icon_inc_guardian_level_selected", "icon_inc_damage_reduce_selected",
                                                 "icon_inc_speed_selected",          "icon_inc_skill_chance_selected"};

template <class T>
bool filterHolds(const std::optional<std::vector<T>>& list, const T& value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

template <class T>
void filterRemove(std::optional<std::vector<T>>& list, const T& value) {
    if (!list) return;
    list->erase(std::remove(list->begin(), list->end(), value), list->end());
}

// A grade or stat toggle: off, or a value already held, removes it; otherwise it is added.
template <class T>
void filterFlip(std::optional<std::vector<T>>& list, const T& value, bool on) {
    if (!list) list.emplace();
    if (!on || filterHolds(list, value)) filterRemove(list, value);
    else list->push_back(value);
}

void filterSetToggle(Toggle* t, bool on) {
    if (t && t->isOn() != on) t->setIsOn(on);
}

}  // namespace

UIParam InventionFilterUI::makeParam(IInventionFilter* filterOwner) {
    auto p = newParam();
    (*p)["i_invention_filter"] = filterOwner;
    return p;
}

void InventionFilterUI::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    const std::string sel = "Frame/Selection/";
    titleText = requireElement<platform::ui::Text>(root, "Frame/Text_Title");
    for (const auto& [group, node] : kInventionFilterGroups)
        groupToggles[group] = requireElement<Toggle>(root, sel + "Frame_group/GridGroup/" + node);
    for (int grade = 6; grade >= 1; --grade)
        gradeToggles[grade] = requireElement<Toggle>(root, sel + "Frame_Promote/GridGroup/" + std::to_string(grade) + "star");
    const auto& stats = InventionFilterAssistant::statNames();
    for (size_t i = 0; i < stats.size(); ++i)
        statToggles[stats[i]] =
            requireElement<Toggle>(root, sel + "Frame_OptionStat/GridGroup/" + kInventionFilterStatNodes[i]);
    clear_.bind(root, "Frame/Btn/Btn_Refresh", [this] { onClickClear(); });
    clearText = requireElement<platform::ui::Text>(root, "Frame/Btn/Btn_Refresh/Text");
    confirm_.bind(root, "Frame/Btn/Btn_Ok", [this] { onClickConfirm(); });
    confirmText = requireElement<platform::ui::Text>(root, "Frame/Btn/Btn_Ok/Text");
    dim_.bind(root, "dim", [this] {
        SoundControl::playEffectBtn(1);
        onClickDim();
    });
    searchField = requireElement<platform::ui::InputField>(root, "Frame/Input_Chat/FrameInput");
    searchGuide = requireElement<platform::ui::Text>(root, "Frame/Input_Chat/FrameInput/TextGuide");
    searchInput = requireElement<platform::ui::Text>(root, "Frame/Input_Chat/FrameInput/Text");
    searchBtnText = requireElement<platform::ui::Text>(root, "Frame/Input_Chat/FrameInput/button/Text");

    for (auto& [group, toggle] : groupToggles)
        hooks_.add(toggle, [this, g = group](bool on) {
            if (!owner) return;
            if (!owner->selectedGroupList) owner->selectedGroupList.emplace();
            if (on && !filterHolds(owner->selectedGroupList, g)) owner->selectedGroupList->push_back(g);
            if (!on) filterRemove(owner->selectedGroupList, g);
        });
    for (auto& [grade, toggle] : gradeToggles)
        hooks_.add(toggle, [this, v = grade](bool on) {
            if (!owner) return;
            filterFlip(owner->rankList, v, on);
            buildGrades();
        });
    for (auto& [stat, toggle] : statToggles)
        hooks_.add(toggle, [this, v = stat](bool on) {
            if (!owner) return;
            filterFlip(owner->optionStatList, v, on);
            buildStats();
        });
    if (searchField) {
        endEditId_ = searchField->onEndEdit.addListener([this](const std::string& text) {
            if (owner) owner->selectedSearchStr = text;
        });
        searchObj_ = searchField->gameObject()->weak_from_this();
    }
    onInit = true;
    initLocale();
}

void InventionFilterUI::initLocale() {
    if (!onInit) return;
    applyLocaleFont({titleText, clearText, confirmText, searchGuide, searchInput, searchBtnText});
    if (titleText) titleText->text = Locale::get("INVENTION_FILTER_TITLE");
    if (clearText) clearText->text = Locale::get("GUARDIAN_FILTER_INIT");
    if (confirmText) confirmText->text = Locale::get("GUILD_RAID_OK");
    if (searchGuide) searchGuide->text = Locale::get("SEARCH");
    if (searchBtnText) searchBtnText->text = Locale::get("GUILD_RAID_OK");
}

void InventionFilterUI::build(const UIParam& param) {
    init();
    owner = paramOr<IInventionFilter*>(param, "i_invention_filter", nullptr);
    gameObject()->setActive(true);
}

void InventionFilterUI::buildAll() {
    buildGroups();
    buildStats();
    buildGrades();
    buildSearch();
}

void InventionFilterUI::buildGroups() {
    if (!owner) return;
    for (auto& [group, toggle] : groupToggles) filterSetToggle(toggle, filterHolds(owner->selectedGroupList, group));
}

void InventionFilterUI::buildGrades() {
    if (!owner) return;
    for (auto& [grade, toggle] : gradeToggles) filterSetToggle(toggle, filterHolds(owner->rankList, grade));
}

void InventionFilterUI::buildStats() {
    if (!owner) return;
    for (auto& [stat, toggle] : statToggles) filterSetToggle(toggle, filterHolds(owner->optionStatList, stat));
}

void InventionFilterUI::buildSearch() {
    if (!owner || !searchField) return;
    if (searchField->text() != owner->selectedSearchStr) searchField->setText(owner->selectedSearchStr);
}

void InventionFilterUI::onClickClear() {
    SoundControl::playEffectBtn(1);
    if (!owner) return;
    InventionFilterAssistant::setBase(*owner);
    buildAll();
}

void InventionFilterUI::onClickConfirm() {
    SoundControl::playEffectBtn(1);
    if (owner) owner->completeInventionFilter();
    UIManager::unload(UI::Type::invention_filter);
}

void InventionFilterUI::onClickDim() {
    if (owner) InventionFilterAssistant::setBase(*owner);
    UIManager::unload(UI::Type::invention_filter);
}

bool InventionFilterUI::onBack() {
    onClickDim();
    return true;
}

void InventionFilterUI::onDestroy() {
    hooks_.release();
    if (searchField && searchObj_.lock()) searchField->onEndEdit.removeListener(endEditId_);
    for (auto* b : {&clear_, &confirm_, &dim_}) b->release();
}

}  // namespace game
