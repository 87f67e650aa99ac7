// The guardian filter popup: its parts and texts, the drawing of its controls from the criteria, the
// control handlers and the three buttons.
#include "guardians/ui/GuardianFilterUI.h"

#include <algorithm>
#include <string>

#include "core/foundation/Log.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Edits the opening screen's filter criteria directly through a borrowed pointer, with no copy in
// between. init binds the controls and hooks each toggle once, build stores the pointer, and
// afterActivate draws the controls from the criteria. From then on a toggle change writes to the
// criteria and, for most groups, redraws its group from them. Confirm notifies the screen, while
// the dim and back reset the criteria. The screen's filter object must stay alive while the popup
// uses it.
const bool kGuardianFilterUIRegistered = UIRegistry::add<GuardianFilterUI>("GuardianFilterUI");

using platform::ui::Toggle;
using filter_choices::draw;
using filter_choices::holds;

// Ranks 7 down to 1: the toggle's name and its label's.
const char* const kRankNames[] = {"President", "Director", "GeneralMngr", "Manager", "AssistantMngr", "Staff",
                                  "Intern"};

// Makes the list agree with a toggle: the value is in it once when on and absent when off.
// Repeating the same state changes nothing, so a repeated toggle event adds no duplicate.
template <class T>
void addOrRemove(std::optional<std::vector<T>>& list, T value, bool on) {
    // The list is created even when switching off, so after any call it exists, possibly empty;
    // holds answers false for an empty list just as for an absent one.
    if (!list) list.emplace();
    auto it = std::find(list->begin(), list->end(), value);
    if (on && it == list->end()) list->push_back(value);
    if (!on && it != list->end()) list->erase(it);
}

}  // namespace

UIParam GuardianFilterUI::makeParam(IGuardianFilter* filter) {
    auto p = newParam();
    (*p)["i_guardian_filter"] = filter;
    return p;
}

// Ties one toggle to one value of one criteria list. The list is given as a member pointer, so the
// same code serves groups, damage kinds, ranges and ranks; redraw may be null.
template <class T>
void GuardianFilterUI::hookList(Toggle* toggle, std::optional<std::vector<T>> IGuardianFilter::*list, T value,
                                void (GuardianFilterUI::*redraw)()) {
    // The criteria pointer is read when the toggle changes, not when the hook is made, so hooks
    // added once in init work for whichever screen opens the popup later.
    hooks_.add(toggle, [this, list, value, redraw](bool on) {
        if (!iGuardianFilter) return;
        addOrRemove(iGuardianFilter->*list, value, on);
        // The redraw settles instead of looping, because draw leaves a toggle alone once it
        // already shows what the criteria hold.
        if (redraw) (this->*redraw)();
    });
}

void GuardianFilterUI::init() {
    // build calls this on every opening; a second pass would hook each control twice.
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    const std::string sel = "Frame/Selection/";
    patchToggle = requireElement<Toggle>(root, sel + "Frame_group/GridGroup/icon_Patch_selected");
    publiToggle = requireElement<Toggle>(root, sel + "Frame_group/GridGroup/icon_Publi_selected");
    cheatToggle = requireElement<Toggle>(root, sel + "Frame_group/GridGroup/icon_Cheat_selected");
    physicalToggle = requireElement<Toggle>(root, sel + "Frame_Type/GridGroup/icon_P_selected");
    abilityToggle = requireElement<Toggle>(root, sel + "Frame_Type/GridGroup/icon_A_selected");
    meleeToggle = requireElement<Toggle>(root, sel + "Frame_Position/GridGroup/icon_Melee_selected");
    rangeToggle = requireElement<Toggle>(root, sel + "Frame_Position/GridGroup/icon_Ranged_selected");
    for (int i = 0; i < 7; ++i) {
        const std::string path = sel + "Frame_Promote/GridGroup/Btn_" + kRankNames[i];
        // The names run from the highest rank down: i = 0 is President with rank 7, and i = 6 is
        // Intern with rank 1. rankTexts keeps the order of the names, while the map is keyed by
        // rank.
        _rankToggleDic[7 - i] = requireElement<Toggle>(root, path);
        rankTexts[i] = requireElement<platform::ui::Text>(root, path + "/Text_" + kRankNames[i]);
    }
    inventionToggle = requireElement<Toggle>(root, "Frame/InventionEquippedOnOff/icon_Off");
    viewInventionText = requireElement<platform::ui::Text>(root, "Frame/InventionEquippedOnOff/Text");
    frame_.bind(
        root, [this] { onClickClear(); }, [this] { onClickConfirm(); }, [this] { onClickDim(); },
        [this](const std::string& text) {
            if (iGuardianFilter) iGuardianFilter->selectedSearchStr = text;
        });
    inputChat = frame_.search;

    hookList(patchToggle, &IGuardianFilter::selectedGroupList, UnitGroup::Patch, nullptr);
    hookList(publiToggle, &IGuardianFilter::selectedGroupList, UnitGroup::Publi, nullptr);
    hookList(cheatToggle, &IGuardianFilter::selectedGroupList, UnitGroup::Cheat, nullptr);
    hookList(physicalToggle, &IGuardianFilter::selectedAttackDamageTypeList, AttackDamageType::Physical,
             &GuardianFilterUI::buildTypes);
    hookList(abilityToggle, &IGuardianFilter::selectedAttackDamageTypeList, AttackDamageType::AbilityPower,
             &GuardianFilterUI::buildTypes);
    hookList(meleeToggle, &IGuardianFilter::selectedRangeTypeList, StatData::RangeType::melee,
             &GuardianFilterUI::buildRanges);
    hookList(rangeToggle, &IGuardianFilter::selectedRangeTypeList, StatData::RangeType::range,
             &GuardianFilterUI::buildRanges);
    // The map entries must already be filled here; each rank is copied into its hook, so the hook
    // does not depend on the loop variable.
    for (auto& [rank, toggle] : _rankToggleDic)
        hookList(toggle, &IGuardianFilter::rankList, rank, &GuardianFilterUI::buildRanks);
    hooks_.add(inventionToggle, [this](bool on) {
        if (!iGuardianFilter) return;
        iGuardianFilter->selectedEquipInvention = on;
        buildInvention();
    });
    // The search listener is already attached by frame_.bind, so the field is emptied without
    // notifying.
    if (inputChat) inputChat->setTextWithoutNotify("");
    // Set before initLocale, which returns at once while the flag is false.
    onInit = true;
    initLocale();
}

void GuardianFilterUI::initLocale() {
    if (!onInit) return;
    struct Label {
        platform::ui::Text* text;
        std::string value;
    };
    std::vector<Label> labels = {
        {frame_.title, Locale::get("GUARDIAN_FILTER_TITLE")},
        {viewInventionText, Locale::get("GUARDIAN_FILTER_ONLY_INVENTION")},
        {frame_.clearText, Locale::get("GUARDIAN_FILTER_INIT")},
        {frame_.confirmText, Locale::get("GUILD_RAID_OK")},
        {frame_.searchGuide, Locale::getDefault("SEARCH", "SEARCH")},
        {frame_.searchBtnText, Locale::getDefault("GUILD_RAID_OK", "GUILD_RAID_OK")},
    };
    // Follows the order of rankTexts: i = 0 takes PROMOTION_GRADE_7 and i = 6 takes
    // PROMOTION_GRADE_1.
    for (int i = 0; i < 7; ++i) labels.push_back({rankTexts[i], Locale::get("PROMOTION_GRADE_" + std::to_string(7 - i))});
    for (auto& l : labels) {
        applyLocaleFont(l.text);
        if (l.text) l.text->text = l.value;
    }
    // Only the font changes here, since this text shows what the user typed and must survive a
    // language change.
    applyLocaleFont(frame_.searchInput);
}

void GuardianFilterUI::build(const UIParam& param) {
    init();
    // Replaced on every opening, so a missing parameter gives null rather than the previous
    // screen's filter; the handlers check for that and the popup can still be closed.
    iGuardianFilter = paramOr<IGuardianFilter*>(param, "i_guardian_filter", nullptr);
    if (!iGuardianFilter) Log::w("[GuardianFilterUI] opened without a screen to filter");
    gameObject()->setActive(true);
}

void GuardianFilterUI::buildGroups() {
    if (!iGuardianFilter) return;
    draw(patchToggle, holds(iGuardianFilter->selectedGroupList, UnitGroup::Patch));
    draw(publiToggle, holds(iGuardianFilter->selectedGroupList, UnitGroup::Publi));
    draw(cheatToggle, holds(iGuardianFilter->selectedGroupList, UnitGroup::Cheat));
}

void GuardianFilterUI::buildTypes() {
    if (!iGuardianFilter) return;
    draw(physicalToggle, holds(iGuardianFilter->selectedAttackDamageTypeList, AttackDamageType::Physical));
    draw(abilityToggle, holds(iGuardianFilter->selectedAttackDamageTypeList, AttackDamageType::AbilityPower));
}

void GuardianFilterUI::buildRanges() {
    if (!iGuardianFilter) return;
    draw(meleeToggle, holds(iGuardianFilter->selectedRangeTypeList, StatData::RangeType::melee));
    draw(rangeToggle, holds(iGuardianFilter->selectedRangeTypeList, StatData::RangeType::range));
}

void GuardianFilterUI::buildRanks() {
    if (!iGuardianFilter) return;
    // Walks the ranks in ascending key order, 1 to 7; a toggle missing from the layout is null and
    // draw skips it.
    for (auto& [rank, toggle] : _rankToggleDic) draw(toggle, holds(iGuardianFilter->rankList, rank));
}

void GuardianFilterUI::buildInvention() {
    if (iGuardianFilter) draw(inventionToggle, iGuardianFilter->selectedEquipInvention);
}

// Brings every control in line with the criteria, after activation and after a clear. Controls
// that already match are left alone.
void GuardianFilterUI::buildAll() {
    if (!iGuardianFilter) return;
    buildGroups();
    buildTypes();
    buildRanges();
    buildRanks();
    buildInvention();
    frame_.showSearch(iGuardianFilter->selectedSearchStr);
}

void GuardianFilterUI::onClickClear() {
    SoundControl::playEffectBtn(1);
    if (!iGuardianFilter) return;
    // Resets the screen's own criteria in place, so the controls have to be drawn again
    // afterwards; the popup stays open.
    GuardianFilterAssistant::setBase(*iGuardianFilter);
    buildAll();
}

void GuardianFilterUI::onClickConfirm() {
    SoundControl::playEffectBtn(1);
    // The criteria were already updated as the controls changed, so the screen only has to be
    // told, and this happens before the popup is unloaded.
    if (iGuardianFilter) iGuardianFilter->completeGuardianFilter();
    UIManager::unload(UI::Type::guardian_filter, false);
}

void GuardianFilterUI::onClickDim() {
    // Leaving this way resets the criteria instead of keeping the edits, and
    // completeGuardianFilter is not called from here.
    if (iGuardianFilter) GuardianFilterAssistant::setBase(*iGuardianFilter);
    UIManager::unload(UI::Type::guardian_filter, false);
}

bool GuardianFilterUI::onBack() {
    onClickDim();
    return true;
}

void GuardianFilterUI::onDestroy() {
    // Without init no listener was added, so there is nothing to release.
    if (!onInit) return;
    // Controls destroyed already took their listeners with them.
    hooks_.release();
    frame_.release();
}

}  // namespace game
