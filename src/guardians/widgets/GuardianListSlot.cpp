// The list tile's parts, its list build and tap.
#include "guardians/widgets/GuardianListSlot.h"

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "guardians/data/GuardianModel.h"
#include "platform/ui/Find.h"
#include "shell/assets/SDManager.h"

namespace game {

using platform::ui::setShown;

// Finds the tile's parts once, then fills the tile from keyed parameters on each build. build
// stores the guardian, tab, ban group and callback, and buildCommonRaid draws from them. The
// figure is kept between builds while the guardian type stays the same. Taps go through the
// virtual OnPointerClick, so a derived row can filter them before the click action runs.
void GuardianListSlot::init() {
    if (onInit) return;
    auto* root = gameObject();
    portraitObj = platform::ui::requireObject(root, "Portrait");
    bindParts(root);
    tap_.bind(root, "ButtonArea", [this] { OnPointerClick(); });
    onInit = true;
    initLocale();
}

// init ends with initLocale, so both branches apply the locale exactly once.
void GuardianListSlot::reloadLocale() {
    if (onInit)
        initLocale();
    else
        init();
}

void GuardianListSlot::setPortraitActive(bool flag) { setShown(portraitObj, flag); }

void GuardianListSlot::buildSoulstoneRewardCount(int count) {
    if (count < 1) {
        setShown(soulstoneObj, false);
        return;
    }
    setShown(soulstoneObj, true);
    if (soulstoneText) soulstoneText->text = Util::digit(count);
}

UIParam GuardianListSlot::makeParam(std::shared_ptr<Guardian> guardian, bool promotedSd, bool promotedFrame,
                                    int curTab, ClickCb callback, int banGroup) {
    auto p = newParam();
    (*p)["guardian"] = std::move(guardian);
    (*p)["promotedSd"] = promotedSd;
    (*p)["promotedFrame"] = promotedFrame;
    (*p)["curTab"] = curTab;
    (*p)["banGroup"] = banGroup;
    (*p)["callback"] = std::move(callback);
    return p;
}

void GuardianListSlot::build(const UIParam& param) {
    init();
    clear();
    guardianInfo = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    curTab = paramOr<int>(param, "curTab", 0);
    banGroup = paramOr<int>(param, "banGroup", 0);
    clickCb = paramOr<ClickCb>(param, "callback", nullptr);
    buildCommonRaid(paramOr<bool>(param, "promotedSd", false), paramOr<bool>(param, "promotedFrame", false), banGroup);
}

void GuardianListSlot::buildCommonRaid(bool promotedSd, bool promotedFrame, int banGroup) {
    if (!guardianInfo) return;
    auto model = guardianInfo->model();
    if (!model) {
        Log::w("[GuardianListSlot] no definition of", guardianInfo->guardian_type);
        return;
    }
    // With promotedFrame the frame follows the guardian's own grade, otherwise the base grade of
    // its model.
    drawGrade(promotedFrame ? guardianInfo->grade : model->grade);
    // Building a skeleton again is avoided when a list reuses the tile for the same type. The type
    // alone is compared, so a changed promotedSd does not rebuild the figure by itself.
    if (prevGuardianType.empty() || prevGuardianType != guardianInfo->guardian_type) {
        if (promotedSd)
            SDManager::buildGuardianSD(guardianSd, *guardianInfo, SDManager::ANIM_IDLE, true, true, true);
        else
            SDManager::buildGuardianModelSD(guardianSd, *model, SDManager::ANIM_IDLE, true, true, true);
        prevGuardianType = guardianInfo->guardian_type;
    }
    showGroupIcon(model->group);
    buildPromote();
    // Tab 1 lists the deck members, which get the remove button and perhaps the ban lock; on other
    // tabs the tile offers add and no lock is considered.
    if (curTab != 1) {
        buildAddRemoveBtn(true);
        return;
    }
    static const char* const kGroups[] = {"", "Patch", "Publi", "Cheat"};
    // The range test must come before the lookup, since it keeps banGroup inside kGroups. For
    // example, banGroup 2 locks a guardian whose model group is "Publi"; 0 locks none.
    if (banGroup >= 1 && banGroup <= 3 && model->group == kGroups[banGroup]) buildOnlyLockObj();
    buildAddRemoveBtn(false);
}

platform::ui::RectTransform* GuardianListSlot::rectTransform() const {
    // Looked up on the first call and cached, which is why thisRect_ is mutable in a const method.
    if (!thisRect_) thisRect_ = platform::ui::rectOf(gameObject());
    return thisRect_;
}

void GuardianListSlot::OnPointerClick() { onClickThis(); }

void GuardianListSlot::onDestroy() { tap_.release(); }

}  // namespace game
