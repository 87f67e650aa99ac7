// The aqua farm popup.
#include "dmons/DmonAquaFarmPopup.h"

#include <algorithm>
#include <cctype>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonSlot.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Lists the player's dmon records as cards, narrowed by group toggles and a search text. Nearly
// every input ends in buildSlot: it takes the sorted records from listedDmons, turns them into
// slot parameters for the recycling list and updates the count. The list is given this popup as
// its source of cards, which GetSlot lends from a pool and ReturnSlot takes back. build runs init
// first, since the widgets, listeners and pool are set up there once. The filter flags and
// isFragmentOn carry the choices from one rebuild to the next.
const bool kDmonAquaFarmPopupRegistered = UIRegistry::add<DmonAquaFarmPopup>("DmonAquaFarmPopup");

// Lower case without blanks.
std::string farmKey(const std::string& text) {
    std::string out;
    // The unsigned char matters: isspace and tolower are undefined for negative values, which the
    // bytes of non-ASCII text can be in a plain char. "Fire Bat" becomes "firebat", so spacing and
    // case don't affect a search.
    for (unsigned char c : text)
        if (!std::isspace(c)) out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

UnitGroup farmGroupOf(const Dmon& dmon) {
    // The group belongs to the guardian, so it takes two lookups: dmon type to model, then the
    // model's matching guardian. If either fails, getGroupType receives no group name.
    const auto model = DmonDataSet::getDmonModel(dmon.dmon_type);
    const auto guardian = model ? GuardianDataSet::getGuardianModel(model->matching_guardian) : nullptr;
    return ZUtil::getGroupType(guardian ? std::optional<std::string>(guardian->group) : std::nullopt);
}

}  // namespace

void DmonAquaFarmPopup::init() {
    // build calls this at each opening; without the guard the listeners and pool cards would be
    // added again.
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::Text;
    auto* root = gameObject();
    const std::string F = "PopUP/frame/";
    fragmentBtn_.bind(root, F + "Btn_genome", [this] { onClickfragmentBtn(); });
    fragmentOffBtn_.bind(root, F + "Btn_genome_off", [this] { onClickfragmentOffBtn(); });
    close_.bind(root, F + "btn_close", [this] { onClickCloseBtn(); });
    tutorialBtn_.bind(root, F + "Tutorial/frame", [this] { onClickTutorialBtn(); });
    // Looked up with find, so the pointer stays null when the node is absent, and each use tests
    // it.
    if (auto o = root->find(F + "Tutorial")) tutorialObj_ = o.get();
    title_ = requireElement<Text>(root, F + "Title");
    count_ = requireElement<Text>(root, F + "Count");
    input_ = requireElement<platform::ui::InputField>(root, F + "Search");
    guide_ = requireElement<Text>(root, F + "Search/Placeholder");
    inputText_ = requireElement<Text>(root, F + "Search/Text");
    searchLabel_ = requireElement<Text>(root, F + "Search/btn/Text");
    if (input_) input_->onEndEdit.addListener([this](const std::string& text) { onChatSend(text); });
    const std::pair<UnitGroup, const char*> toggles[] = {
        {UnitGroup::Patch, "Patch"}, {UnitGroup::Publi, "Publi"}, {UnitGroup::Cheat, "Cheat"}};
    for (const auto& [toggleGroup, name] : toggles) {
        const UnitGroup group = toggleGroup;  // a copy the listener can capture
        // Seeds the three groups the filter knows; listedDmons drops a record of any other group
        // while a filter is on.
        _isFilterDic[group] = false;
        auto* t = requireElement<platform::ui::Toggle>(root, F + "Filter/" + name);
        toggles_[group] = t;
        if (t) t->onValueChanged.addListener([this, group](bool on) { OnChangeFilterToggle(group, on); });
    }
    if (auto node = root->find(F + "loop_scroll")) list_ = RecycleScrollList::attachTo(node.get());
    if (list_ && list_->content)
        if (auto layout = PrefabManager::getInstancePrefab("dmon_slot"))
            for (int i = 0; i < kPoolSize; ++i) {
                auto obj = layout->instantiate(list_->content->gameObject());
                obj->addComponent<DmonSlot>();
                // Inactive means free: GetSlot lends the first card it finds in this state.
                obj->setActive(false);
                pool_.push_back(obj);
            }
    // Must come before reloadLocale, which returns at once while onInit is false and would leave
    // the texts unset.
    onInit = true;
    reloadLocale();
}

void DmonAquaFarmPopup::reloadLocale() {
    if (!onInit) return;
    // The count and the typed search text get only their font here; the count's words come from
    // buildDmonCount.
    for (auto* t : {title_, count_, guide_, inputText_, searchLabel_})
        if (t) Locale::setFontByLocale(t);
    if (title_) title_->text = Locale::get("DEMONWORLD_FARM");
    if (guide_) guide_->text = Locale::get("SEARCH");
    if (searchLabel_) searchLabel_->text = Locale::get("GUILD_RAID_OK");
}

void DmonAquaFarmPopup::build(const UIParam&) {
    init();
    // Comes before buildSlot, which reads these flags; otherwise the list would open with the
    // filter of the previous opening.
    FilterToggleInit();
    buildSlot(false, false);
    isFragmentOn = false;
    // The two buttons act as one switch: Btn_genome shows while the fragment counts are on and
    // turns them off, Btn_genome_off does the reverse. The popup opens with the counts off.
    if (fragmentBtn_.button) fragmentBtn_.button->gameObject()->setActive(false);
    if (fragmentOffBtn_.button) fragmentOffBtn_.button->gameObject()->setActive(true);
}

void DmonAquaFarmPopup::afterActivate() {
    // FilterToggleInit clears only the flags; this brings the visible toggles into line with them.
    for (auto& [group, t] : toggles_)
        if (t) t->setIsOn(false);
}

void DmonAquaFarmPopup::FilterToggleInit() {
    for (auto& [group, on] : _isFilterDic) on = false;
}

std::vector<std::shared_ptr<Dmon>> DmonAquaFarmPopup::listedDmons() const {
    // With several flags on, a record of any of those groups passes; with none on, the group test
    // is skipped.
    const bool filtered = std::any_of(_isFilterDic.begin(), _isFilterDic.end(), [](const auto& e) { return e.second; });
    std::vector<std::shared_ptr<Dmon>> list;
    for (const auto& d : DmonDataSet::getDmonList()) {
        if (filtered) {
            const auto it = _isFilterDic.find(farmGroupOf(*d));
            if (it == _isFilterDic.end() || !it->second) continue;
        }
        list.push_back(d);
    }
    // Phase decides first: phase 2 with 0 fragments comes before phase 1 with 50, and that before
    // phase 1 with 10. Being stable, the sort leaves full ties in the data set's order.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a->phase != b->phase) return a->phase > b->phase;
        return a->fragment > b->fragment;
    });
    // A search of nothing but blanks gives an empty key and so keeps the whole list, as does a
    // missing input field.
    const std::string key = farmKey(input_ ? input_->text() : "");
    if (key.empty()) return list;
    std::vector<std::shared_ptr<Dmon>> found;
    for (const auto& d : list) {
        const auto model = DmonDataSet::getDmonModel(d->dmon_type);
        const std::string guardian = model ? model->matching_guardian : "";
        // A match in any one of four texts is enough: the dmon type, its localized name, the
        // guardian's key or the guardian's localized name. Without a model only the type can
        // identify the dmon.
        for (const std::string& text : {d->dmon_type, model ? Locale::getDmonName(model->idx) : std::string(),
                                        guardian, Locale::getGuardianName(guardian)})
            if (farmKey(text).find(key) != std::string::npos) {
                found.push_back(d);
                // Stops at the first match, so a record whose type and name both contain the key
                // is listed once.
                break;
            }
    }
    return found;
}

void DmonAquaFarmPopup::buildSlot(bool fragmentOn, bool isRefresh) {
    // Remembered so that a later filter change, search or refresh keeps the same fragment display.
    isFragmentOn = fragmentOn;
    ParamList items;
    int owned = 0;
    for (const auto& d : listedDmons()) {
        items.push_back(DmonSlot::makeParam(d, fragmentOn, true, false));
        // Phase 0 marks a record that is listed but not counted as owned.
        if (d->phase > 0) ++owned;
    }
    if (list_) {
        if (isRefresh)
            list_->refresh(std::move(items));
        else
            list_->build(RecycleScrollList::makeParam(this, std::move(items), 0, false, 0, 5000, false));
    }
    buildDmonCount(owned, static_cast<int>(DmonDataSet::dmon_dict.size()));
}

void DmonAquaFarmPopup::buildDmonCount(int haveCount, int totalCount) {
    if (!count_) return;
    // With 5 owned of 40 the value passed in is "5/40"; if the locale has no such text, the line
    // is left empty.
    count_->text = Locale::getValue("TOTAL_HAS_DMON_COUNT",
                                    std::vector<std::string>{std::to_string(haveCount) + "/" + std::to_string(totalCount)})
                       .value_or("");
}

void DmonAquaFarmPopup::onClickfragmentOffBtn() {
    SoundControl::playEffectBtn(1);
    if (fragmentBtn_.button) fragmentBtn_.button->gameObject()->setActive(true);
    if (fragmentOffBtn_.button) fragmentOffBtn_.button->gameObject()->setActive(false);
    // Refreshes in place, as only the cards' content changes and not which records are listed.
    buildSlot(true, true);
}

void DmonAquaFarmPopup::onClickfragmentBtn() {
    SoundControl::playEffectBtn(1);
    if (fragmentBtn_.button) fragmentBtn_.button->gameObject()->setActive(false);
    if (fragmentOffBtn_.button) fragmentOffBtn_.button->gameObject()->setActive(true);
    buildSlot(false, true);
}

void DmonAquaFarmPopup::OnChangeFilterToggle(UnitGroup group, bool isOn) {
    // Recorded even when no rebuild follows, so the next one sees the current flags.
    _isFilterDic[group] = isOn;
    const bool anyOn = std::any_of(toggles_.begin(), toggles_.end(), [](const auto& e) { return e.second && e.second->isOn(); });
    // Turning one toggle off while another is on rebuilds nothing, so moving from Patch to Publi
    // doesn't first list every group. The event that turns a toggle on rebuilds, and so does the
    // one that turns the last off.
    if (isOn || !anyOn) buildSlot(isFragmentOn, false);
}

// The argument isn't needed: listedDmons reads the text from the input field itself.
void DmonAquaFarmPopup::onChatSend(const std::string&) { buildSlot(isFragmentOn, false); }

void DmonAquaFarmPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::dmon_aqua_farm, false);
}

void DmonAquaFarmPopup::onClickTutorialBtn() {
    onClickCloseBtn();
    if (tutorialObj_) tutorialObj_->setActive(false);
    Updater::runCallback(Updater::CallbackKey::tutorial_message);
}

void DmonAquaFarmPopup::linkCallback() {
    // The lambda holds this popup, so the entry must not outlive it; unlinkCallback has to pass
    // the same key, owner and name to remove it.
    Updater::addCallbackNoParam(Updater::CallbackKey::close_dmon_info, this, "DmonAquaFarmPopup.refresh",
                                [this] { refresh(); });
}

void DmonAquaFarmPopup::unlinkCallback() {
    Updater::removeCallbackNoParam(Updater::CallbackKey::close_dmon_info, this, "DmonAquaFarmPopup.refresh");
}

ISlotUI* DmonAquaFarmPopup::GetSlot() {
    for (auto& obj : pool_) {
        if (obj->activeSelf()) continue;
        // Activated before it is handed out, so the next call can't lend the same card twice.
        obj->setActive(true);
        return obj->getComponent<DmonSlot>();
    }
    if (!list_ || !list_->content) return nullptr;
    auto layout = PrefabManager::getInstancePrefab("dmon_slot");
    if (!layout) return nullptr;
    // With each pooled card in use the pool grows by one. The new card isn't deactivated, so it
    // counts as lent from the start, and it joins the pool for later reuse.
    auto obj = layout->instantiate(list_->content->gameObject());
    pool_.push_back(obj);
    return obj->addComponent<DmonSlot>();
}

void DmonAquaFarmPopup::ReturnSlot(ISlotUI* slot) {
    // Deactivating is all it takes to give a card back, since it never leaves pool_. A null or a
    // slot of another type is ignored.
    if (auto* card = dynamic_cast<DmonSlot*>(slot)) card->gameObject()->setActive(false);
}

bool DmonAquaFarmPopup::startTutorialRoutine(const std::string& routine, int stepId) {
    // False tells the caller that this popup has no routine of that name.
    if (routine != "DIM_DEFAULT") return false;
    startRoutine(DIM_DEFAULT(stepId));
    return true;
}

platform::Routine DmonAquaFarmPopup::DIM_DEFAULT(int) {
    // The tutorial object is shown one frame after the routine starts, not within the call that
    // starts it.
    co_await platform::nextFrame();
    if (tutorialObj_) TutorialHost::activeTutorialObj(tutorialObj_);
}

void DmonAquaFarmPopup::onDestroy() {
    for (auto* b : {&fragmentBtn_, &fragmentOffBtn_, &close_, &tutorialBtn_}) b->release();
}

}  // namespace game
