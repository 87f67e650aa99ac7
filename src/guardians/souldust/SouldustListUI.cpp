// The soul dust list popup.
#include "guardians/souldust/SouldustListUI.h"

#include <set>

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "guardians/souldust/SouldustUI.h"
#include "platform/Reset.h"
#include "platform/ui/Find.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::GameObject;
using platform::ui::requireElement;
using platform::ui::Text;
// Fills a recycling list with the guardians of the higher grades and shows the dust held above it.
// build() turns the records of GuardianDataSet into params_, and the list then asks this object
// for slots through GetSlot() and hands them back through ReturnSlot(), both served by slotPool_.
// A tap loads SouldustUI, which calls refresh() here after an exchange, so the affected slots
// change without a rebuild. The layout is bound once, by whichever of build() and reloadLocale()
// comes first.
constexpr const char* kSouldustListUITag = "[SouldustListUI]";

const bool kSouldustListUIRegistered = UIRegistry::add<SouldustListUI>("SouldustListUI");

// Types already reported as listed without a definition.
std::set<std::string> gUndefinedLogged;
// Until a platform reset each undefined type is logged once, however often the popup is built.
const bool kSouldustListUIReset = platform::onReset([] { gUndefinedLogged.clear(); });

}  // namespace

void SouldustListUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    titleText = requireElement<Text>(root, "PopUp/frame/title/Text");
    descText = requireElement<Text>(root, "PopUp/frame/Text");
    normalDustText = requireElement<Text>(root, "PopUp/frame/Powder/powder_normal/Text");
    shiningDustText = requireElement<Text>(root, "PopUp/frame/Powder/powder_shining/Text");
    closeBtn.bind(root, "PopUp/close_icon", [this] { UIManager::unload(this); });
    if (auto node = root->find("PopUp/frame_inner/loop_scroll")) {
        list_ = RecycleScrollList::attachTo(node.get());
    } else {
        platform::ui::detail::warnMissing(root, "PopUp/frame_inner/loop_scroll", false);
    }
    // The pool is built on the list's content object, so without a list there is no pool either,
    // and GetSlot() then returns null.
    if (list_ && list_->content) {
        auto layout = PrefabManager::getInstancePrefab("guardian_list_slot");
        slotPool_ = std::make_unique<ObjectPool<SettingCatalogueSlot>>(
            [layout](GameObject* p) {
                return layout ? layout->instantiate(p) : GameObject::create("missing_slot");
            },
            *list_->content->gameObject(), POOL_SIZE);
    }
    onInit = true;
    initLocale();
}

void SouldustListUI::initLocale() {
    for (auto* t : {titleText, descText, normalDustText, shiningDustText}) Locale::setFontByLocale(t);
    if (titleText) titleText->text = Locale::get("SOULSTONE_TITLE");
    if (descText) descText->text = Locale::get("SOULSTONE_DESCRIPTION");
}

void SouldustListUI::reloadLocale() {
    // init() itself ends with initLocale(), so a popup that was not yet bound needs nothing more
    // here.
    if (!onInit) {
        init();
        return;
    }
    initLocale();
    if (list_)
        for (auto* s : list_->getISlotList())
            if (auto* ui = dynamic_cast<UI*>(s)) ui->reloadLocale();
    // Idle slots are not in the list's slot collection, so each is taken from the pool, given the
    // new locale and put back. The count is read once, before the loop: every slot returns to the
    // queue, so a loop that waited for an empty queue would not end.
    if (slotPool_)
        for (int n = slotPool_->queueCount(); n > 0; --n) {
            auto* slot = slotPool_->GetObj();
            if (!slot) break;
            slot->reloadLocale();
            slotPool_->ReturnObj(slot);
        }
}

void SouldustListUI::buildDust() {
    auto dust = GuardianDataSet::getPlayerSouldust();
    if (normalDustText) normalDustText->text = Util::digit(dust ? dust->souldust_4 : 0);
    if (shiningDustText) shiningDustText->text = Util::digit(dust ? dust->souldust_5 : 0);
}

void SouldustListUI::build(const UIParam&) {
    init();
    buildDust();
    // The list is emptied while the old parameters still stand. params_ is then filled from
    // nothing, so that a second build() does not append to the first.
    if (list_) list_->clearCells();
    params_.clear();
    GuardianDataSet::GuardianList defined;
    for (const auto& g : GuardianDataSet::getAllGuardian()) {
        // The sort works by grade, which comes from the model, so guardians without one are kept
        // out of it. insert() reports true just for a type not seen before, which limits the log
        // to one line per type.
        if (g->model()) {
            defined.push_back(g);
        } else if (gUndefinedLogged.insert(g->guardian_type).second) {
            Log::w(kSouldustListUITag, "left out: no definition of", g->guardian_type);
        }
    }
    auto cb = [this](const std::string& type) { onClickSlot(type); };
    for (const auto& g : GuardianSortingSystem::moreGradeModelSort(defined, MIN_GRADE))
        params_.push_back(SettingCatalogueSlot::makeParam(g, true, cb, false));
    if (list_) list_->build(RecycleScrollList::makeParam(this, params_, 0, false, 0, 5000, false));
}

void SouldustListUI::onClickSlot(const std::string& guardianType) {
    auto guardian = GuardianDataSet::getGuardian(guardianType);
    if (!guardian) return;
    UIManager::load(UI::Type::guardian_souldust, SouldustUI::makeParam(guardian));
}

void SouldustListUI::refresh(const std::string& guardianType) {
    buildDust();
    if (!list_) return;
    for (auto* s : list_->getISlotList())
        if (auto* slot = dynamic_cast<GuardianListSlot*>(s))
            if (slot->guardianInfo && slot->guardianInfo->guardian_type == guardianType)
                slot->refreshSoulstone();
}

ISlotUI* SouldustListUI::GetSlot() {
    return slotPool_ ? slotPool_->GetObj() : nullptr;
}

void SouldustListUI::ReturnSlot(ISlotUI* slot) {
    if (auto* s = dynamic_cast<SettingCatalogueSlot*>(slot); s && slotPool_) slotPool_->ReturnObj(s);
}

void SouldustListUI::onDestroy() {
    closeBtn.release();
}

}  // namespace game
