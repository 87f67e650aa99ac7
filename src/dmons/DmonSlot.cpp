// The dmon card: background by phase, group icon, stars or lock, idle picture, fragments and phase name.
#include "dmons/DmonSlot.h"

#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonIdle.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

// Draws one dmon as a card that lists can reuse for another dmon. The first build binds the layout
// through init, and each build then reads its parameters, hides what the previous dmon had
// switched on and shows the parts that fit the new one. Missing nodes are logged and kept as null,
// so later steps test each pointer before using it. A press opens the information popup when the
// card was built as clickable.
platform::GameObject* dmonSlotNode(platform::GameObject* root, const std::string& path) {
    auto node = root->find(path);
    if (!node) Log::w("[DmonSlot]", "layout lacks", path);
    return node.get();
}

}  // namespace

// build reads these values back under the same keys, so a key has to change in both places. A flag
// left out counts as false.
UIParam DmonSlot::makeParam(std::shared_ptr<Dmon> dmon, bool isfragmentOn, bool isClickCb, bool isPhase) {
    auto p = newParam();
    (*p)["dmon"] = std::move(dmon);
    (*p)["fragment_on"] = isfragmentOn;
    (*p)["is_click_cb"] = isClickCb;
    (*p)["is_phase"] = isPhase;
    return p;
}

platform::ui::RectTransform* DmonSlot::rectTransform() const {
    return gameObject()->getComponent<platform::ui::RectTransform>();
}

void DmonSlot::init() {
    if (onInit_) return;
    auto* root = gameObject();
    bgObjArr_ = {dmonSlotNode(root, "Portrait/bg/frame1"), dmonSlotNode(root, "Portrait/bg/frame2")};
    groupIconDic_ = {{UnitGroup::Patch, dmonSlotNode(root, "Portrait/GroupIcon/patch")},
                     {UnitGroup::Publi, dmonSlotNode(root, "Portrait/GroupIcon/publi")},
                     {UnitGroup::Cheat, dmonSlotNode(root, "Portrait/GroupIcon/cheat")}};
    // Index 0 holds icon_grade_1, so the icon for phase 3 sits at index 2.
    for (size_t i = 0; i < starObjArr_.size(); ++i)
        starObjArr_[i] = dmonSlotNode(root, "Star/icon_grade_" + std::to_string(i + 1));
    lockObj_ = dmonSlotNode(root, "Portrait/Lock");
    fragmentText_ = platform::ui::requireElement<platform::ui::Text>(root, "Portrait/text_genome");
    phaseText_ = platform::ui::requireElement<platform::ui::Text>(root, "Text");
    if (auto* idle = dmonSlotNode(root, "Portrait/bg/DemonIdle")) {
        dmonIdle = idle->getComponent<DmonIdle>();
        if (!dmonIdle) dmonIdle = idle->addComponent<DmonIdle>();
    }
    btn_.bind(root, "Portrait/ButtonArea", [this] { onClickBtn(); });
    onInit_ = true;
}

void DmonSlot::build(const UIParam& param) {
    init();
    dmon = paramOr<std::shared_ptr<Dmon>>(param, "dmon", nullptr);
    const bool fragmentOn = paramOr<bool>(param, "fragment_on", false);
    isClickCb = paramOr<bool>(param, "is_click_cb", false);
    isPhase = paramOr<bool>(param, "is_phase", false);
    // Runs before the null check, so a card built without a dmon does not keep the old frame,
    // group icon, star or lock.
    clear();
    if (!dmon) {
        Log::w("[DmonSlot]", "built without a dmon");
        return;
    }
    buildInfo();
    buildfragment(fragmentOn);
    buildPhase();
    gameObject()->setActive(true);
}

// The fragment and phase texts are not hidden here, because their own build steps set them on or
// off each time.
void DmonSlot::clear() {
    auto hide = [](platform::GameObject* o) {
        if (o) o->setActive(false);
    };
    for (auto* o : bgObjArr_) hide(o);
    for (auto& [group, o] : groupIconDic_) hide(o);
    for (auto* o : starObjArr_) hide(o);
    hide(lockObj_);
}

void DmonSlot::buildInfo() {
    if (!dmon) return;
    // Phases up to 4 use the first frame, and 5 and above the second.
    if (auto* bg = bgObjArr_[dmon->phase < 5 ? 0 : 1]) bg->setActive(true);
    const auto model = DmonDataSet::getDmonModel(dmon->dmon_type);
    const auto guardian = model ? GuardianDataSet::getGuardianModel(model->matching_guardian) : nullptr;
    // The dmon's group is that of its matching guardian. When the model or the guardian is not
    // found, an empty optional goes in instead of a group name.
    const UnitGroup group = ZUtil::getGroupType(guardian ? std::optional<std::string>(guardian->group) : std::nullopt);
    // A group that maps to none shows no icon.
    if (auto it = groupIconDic_.find(group); it != groupIconDic_.end() && it->second) it->second->setActive(true);
    // Phase 0 shows the lock and no star. Otherwise a single grade icon is lit, not a row of them:
    // phase 3 lights index 2 alone. A phase beyond the array lights none, which keeps the index in
    // range.
    if (dmon->phase < 1) {
        if (lockObj_) lockObj_->setActive(true);
    } else if (dmon->phase <= static_cast<int>(starObjArr_.size())) {
        if (auto* star = starObjArr_[static_cast<size_t>(dmon->phase - 1)]) star->setActive(true);
    }
    if (dmonIdle) dmonIdle->setInfo(*dmon);
}

void DmonSlot::buildfragment(bool isfragmentOn) {
    if (!fragmentText_) return;
    if (isfragmentOn && dmon) fragmentText_->text = Util::digit(dmon->fragment);
    // Set in both cases, so a reused card also loses a count that its last build had shown.
    fragmentText_->gameObject()->setActive(isfragmentOn);
}

void DmonSlot::buildPhase() {
    if (!phaseText_) return;
    if (isPhase && dmon) phaseText_->text = Locale::getDmonGradeName(dmon->phase);
    phaseText_->gameObject()->setActive(isPhase);
}

void DmonSlot::onClickBtn() {
    // Tested before the sound, so a card that is not clickable stays silent.
    if (!isClickCb || !dmon) return;
    SoundControl::playEffectBtn(1);
    // The information popup's parameters: the record it shows.
    auto param = newParam();
    (*param)["dmon"] = dmon;
    // The popup receives the same shared record the card holds, not a copy of the dmon.
    UIManager::load(UI::Type::dmon_info, param);
}

}  // namespace game
