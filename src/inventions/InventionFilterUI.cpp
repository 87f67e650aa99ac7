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
using filter_choices::holds;

// Edits the filter choices of an IInventionFilter owner: groups, grades, stats and a search text.
// Each toggle writes into the owner's lists at once, so the popup keeps no copy of its own and
// confirming only tells the owner to go ahead. Clearing, the dim and the back action reset the
// owner through setBase; clearing then redraws, the others close. The owner is a plain pointer
// taken from the parameters, so it must live as long as the popup can use it.
const bool kInventionFilterUIRegistered = UIRegistry::add<InventionFilterUI>("InventionFilterUI");

const std::pair<Invention::Bookmark, const char*> kInventionFilterGroups[] = {
    {Invention::Bookmark::Patch, "icon_Patch_selected"},
    {Invention::Bookmark::Publi, "icon_Publi_selected"},
    {Invention::Bookmark::Cheat, "icon_Cheat_selected"},
    {Invention::Bookmark::Stage, "icon_Stage_selected"},
    {Invention::Bookmark::ForceFight, "icon_ForceFight_selected"}};
// Matched by position with InventionFilterAssistant::statNames(): entry i is the toggle for stat
// i. A new or reordered stat needs the same change here, and there must be at least as many nodes
// as stats.
const char* const kInventionFilterStatNodes[] = {"icon_inc_damage_selected",        "icon_inc_health_selected",
                                                 "icon_inc_guardian_level_selected", "icon_inc_damage_reduce_selected",
                                                 "icon_inc_speed_selected",          "icon_inc_skill_chance_selected"};

template <class T>
void filterRemove(std::optional<std::vector<T>>& list, const T& value) {
    // No list means nothing to remove. The erase below takes out every equal value, duplicates
    // included.
    if (!list) return;
    list->erase(std::remove(list->begin(), list->end(), value), list->end());
}

// A grade or stat toggle: off, or a value already held, removes it; otherwise it is added.
template <class T>
void filterFlip(std::optional<std::vector<T>>& list, const T& value, bool on) {
    // The list is created even for an off toggle, and removing its last value leaves it empty, not
    // absent. From {6, 5}, switching on 4 gives {6, 5, 4}; a further "on" for 5 gives {6, 4}.
    if (!list) list.emplace();
    if (!on || holds(list, value)) filterRemove(list, value);
    else list->push_back(value);
}

}  // namespace

UIParam InventionFilterUI::makeParam(IInventionFilter* filterOwner) {
    // Stored as IInventionFilter*, the very type build asks for when it reads it back.
    auto p = newParam();
    (*p)["i_invention_filter"] = filterOwner;
    return p;
}

void InventionFilterUI::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    const std::string sel = "Frame/Selection/";
    for (const auto& [group, node] : kInventionFilterGroups)
        groupToggles[group] = requireElement<Toggle>(root, sel + "Frame_group/GridGroup/" + node);
    // The node name carries the grade: grade 6 is "6star", down to "1star".
    for (int grade = 6; grade >= 1; --grade)
        gradeToggles[grade] = requireElement<Toggle>(root, sel + "Frame_Promote/GridGroup/" + std::to_string(grade) + "star");
    const auto& stats = InventionFilterAssistant::statNames();
    for (size_t i = 0; i < stats.size(); ++i)
        statToggles[stats[i]] =
            requireElement<Toggle>(root, sel + "Frame_OptionStat/GridGroup/" + kInventionFilterStatNodes[i]);
    frame_.bind(
        root, [this] { onClickClear(); }, [this] { onClickConfirm(); },
        [this] {
            // The sound belongs to the dim click alone; onBack shares onClickDim and stays silent.
            SoundControl::playEffectBtn(1);
            onClickDim();
        },
        [this](const std::string& text) {
            if (owner) owner->selectedSearchStr = text;
        });

    // The init capture copies the key into each handler, so it does not depend on the loop's
    // binding. Groups follow the toggle's state: a repeated "on" adds nothing and "off" removes,
    // unlike the flipping of grades and stats below.
    for (auto& [group, toggle] : groupToggles)
        hooks_.add(toggle, [this, g = group](bool on) {
            if (!owner) return;
            if (!owner->selectedGroupList) owner->selectedGroupList.emplace();
            if (on && !holds(owner->selectedGroupList, g)) owner->selectedGroupList->push_back(g);
            if (!on) filterRemove(owner->selectedGroupList, g);
        });
    for (auto& [grade, toggle] : gradeToggles)
        hooks_.add(toggle, [this, v = grade](bool on) {
            if (!owner) return;
            filterFlip(owner->rankList, v, on);
            // Redraws from the list, because a flip may have removed the value although the toggle
            // reported on.
            buildGrades();
        });
    for (auto& [stat, toggle] : statToggles)
        hooks_.add(toggle, [this, v = stat](bool on) {
            if (!owner) return;
            filterFlip(owner->optionStatList, v, on);
            buildStats();
        });
    // Has to precede initLocale, which does nothing until it is set.
    onInit = true;
    initLocale();
}

void InventionFilterUI::initLocale() {
    if (!onInit) return;
    frame_.applyFont();
    if (frame_.title) frame_.title->text = Locale::get("INVENTION_FILTER_TITLE");
    if (frame_.clearText) frame_.clearText->text = Locale::get("GUARDIAN_FILTER_INIT");
    if (frame_.confirmText) frame_.confirmText->text = Locale::get("GUILD_RAID_OK");
    if (frame_.searchGuide) frame_.searchGuide->text = Locale::get("SEARCH");
    if (frame_.searchBtnText) frame_.searchBtnText->text = Locale::get("GUILD_RAID_OK");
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
    for (auto& [group, toggle] : groupToggles) filter_choices::draw(toggle, holds(owner->selectedGroupList, group));
}

void InventionFilterUI::buildGrades() {
    if (!owner) return;
    // Also runs inside a grade toggle's own handler. Drawing must therefore not fire that handler
    // again: an "on" for a held grade would flip it back out of the list. The same goes for
    // buildStats.
    for (auto& [grade, toggle] : gradeToggles) filter_choices::draw(toggle, holds(owner->rankList, grade));
}

void InventionFilterUI::buildStats() {
    if (!owner) return;
    for (auto& [stat, toggle] : statToggles) filter_choices::draw(toggle, holds(owner->optionStatList, stat));
}

void InventionFilterUI::buildSearch() {
    if (owner) frame_.showSearch(owner->selectedSearchStr);
}

void InventionFilterUI::onClickClear() {
    SoundControl::playEffectBtn(1);
    if (!owner) return;
    // Resets the owner but leaves the popup open, so everything must be redrawn from the reset
    // lists.
    InventionFilterAssistant::setBase(*owner);
    buildAll();
}

void InventionFilterUI::onClickConfirm() {
    SoundControl::playEffectBtn(1);
    // The choices are already in the owner; it is told before the popup unloads.
    if (owner) owner->completeInventionFilter();
    UIManager::unload(UI::Type::invention_filter);
}

void InventionFilterUI::onClickDim() {
    // Drops the choices made so far without calling completeInventionFilter. No redraw is needed,
    // as the popup closes.
    if (owner) InventionFilterAssistant::setBase(*owner);
    UIManager::unload(UI::Type::invention_filter);
}

bool InventionFilterUI::onBack() {
    onClickDim();
    return true;
}

void InventionFilterUI::onDestroy() {
    // The toggle handlers capture this, so they are let go together with the popup.
    hooks_.release();
    frame_.release();
}

}  // namespace game
