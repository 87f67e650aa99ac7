// One offered guardian of the recycling popup and its hold buttons.
#include "guardians/ui/DelCorporationSlot.h"

#include <algorithm>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianModel.h"
#include "guardians/souldust/DelCorporationDataSet.h"
#include "guardians/ui/GuardianFigure.h"
#include "platform/ui/Find.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"

namespace game {

using platform::ui::requireObject;
// ---- hold button

void DelCorporationSlotButton::onPointerDown() {
    // Ends a repeat that is still going, so two presses without a release don't change the count
    // twice as fast. It also sets the step back to 0.
    stop();
    repeat_ = startRoutine(repeat());
    play("Pressed");
}

void DelCorporationSlotButton::onPointerUp() {
    stop();
    play("Normal");
}

// Also called by addValue() and minValue() from inside repeat() once a limit is reached, so it
// must work while the routine is running. Resetting count makes the next press start with a step
// of 1 again.
void DelCorporationSlotButton::stop() {
    if (repeat_) repeat_->stop();
    repeat_.reset();
    count = 0;
}

platform::Routine DelCorporationSlotButton::repeat() {
    while (slot) {
        // The step grows by 1 per repeat up to CHANGE_VALUE_MAX, so a long hold speeds up: changes
        // of 1, 2, 3 and 4 add up to 10, and ten repeats to 55.
        if (count < CHANGE_VALUE_MAX) ++count;
        if (slotType == SlotType::ADD)
            slot->addValue(count);
        else
            slot->minValue(count);
        co_await platform::waitSeconds(CHANGE_VALUE_DELAY_TIME);
    }
}

void DelCorporationSlotButton::play(const char* state) {
    // Looked up on first use and then kept. The animator is optional, so without one the button
    // works but shows no state.
    if (!btnAnim && gameObject()) btnAnim = gameObject()->getComponent<platform::Animator>();
    if (btnAnim) btnAnim->play(state, 0);
}

// ---- slot

void DelCorporationSlot::init() {
    // Both the popup's init() and build() call this, so the guard keeps the lookups to one pass.
    if (onInit_) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    sd_ = bindFigure(root, "grade/BG/GuardianSD");
    bg_ = requireElement<platform::ui::Image>(root, "grade/BG");
    frame_ = requireElement<platform::ui::Image>(root, "grade/BG/frame");
    dim_ = requireObject(root, "grade/BG/Dim");
    full_ = requireObject(root, "grade/effect_Full");
    countText_ = requireElement<platform::ui::Text>(root, "text_forchange");
    haveText_ = requireElement<platform::ui::Text>(root, "text_remain");
    const auto attach = [this, root](const char* path, DelCorporationSlotButton::SlotType type) {
        auto* node = requireObject(root, path);
        // The cast gives this return the same type as the one below, which the lambda's deduced
        // return type requires.
        if (!node) return static_cast<DelCorporationSlotButton*>(nullptr);
        auto* b = node->getComponent<DelCorporationSlotButton>();
        if (!b) b = node->addComponent<DelCorporationSlotButton>();
        b->slotType = type;
        b->slot = this;
        return b;
    };
    upBtn = attach("arrow_Up", DelCorporationSlotButton::SlotType::ADD);
    downBtn = attach("arrow_Down", DelCorporationSlotButton::SlotType::MINUS);
    for (auto* t : {countText_, haveText_})
        if (t) Locale::setFontByLocale(t);
    onInit_ = true;
}

void DelCorporationSlot::build(std::shared_ptr<DelCorporationData> data) {
    init();
    playerDelData = std::move(data);
    // Cleared before the check, so a position that has become empty doesn't keep the previous
    // figure.
    clearFigure(sd_);
    if (!isEmpty()) {
        const auto g = playerDelData->getGuardian();
        const auto model = playerDelData->getGuardianModel();
        showFigure(sd_);
        if (g)
            SDManager::buildGuardianSD(sd_, *g, SDManager::ANIM_IDLE, true, false, true);
        else if (model)
            SDManager::buildGuardianModelSD(sd_, *model, SDManager::ANIM_IDLE, true, false, true);
        const int grade = model ? model->grade : 0;
        if (bg_) bg_->sprite = ResourceManager::getGradeBGSprite(grade);
        if (frame_) frame_->sprite = ResourceManager::getGradeFrameSprite(grade);
    }
    // The chosen count isn't reset by a rebuild; reading it here clamps it to the new offer. With
    // 8 chosen and only 5 offered now, it becomes 5.
    buildCurrentCount();
    buildHaveCount();
}

int DelCorporationSlot::currentCount() {
    const int most = isEmpty() ? 0 : playerDelData->soulstoneCount;
    // The clamped value is written back, so callers may store a number outside the range and rely
    // on the next read. With 20 offered, a stored 23 reads as 20 and a stored -2 as 0.
    _currentCount = std::clamp(_currentCount, 0, most);
    return _currentCount;
}

void DelCorporationSlot::setCurrentCount(int n) {
    _currentCount = n;
    // Makes the popup redraw its gauge while it is linked. The slot's own texts are not redrawn,
    // so callers follow up with buildCurrentCount().
    Updater::runCallback(Updater::CallbackKey::update_del_corporation_count);
}

bool DelCorporationSlot::isFull() { return !isEmpty() && currentCount() == playerDelData->soulstoneCount; }

int DelCorporationSlot::heldSoulStones() const {
    const auto g = playerDelData ? playerDelData->getGuardian() : nullptr;
    // A guardian that isn't found counts as 0 soul stones held.
    return g ? g->soul_stone : 0;
}

bool DelCorporationSlot::noRunLeft() const {
    const auto& r = DelCorporationDataSet::playerDelCorporation;
    // Counts may change while a free or an ad run is left; a missing record counts as none.
    return !r || (r->left_count <= 0 && r->adv_remain_count <= 0);
}

void DelCorporationSlot::autoSelect() {
    if (isEmpty()) return;
    // With 20 offered, holding 12 puts in 12 and leaves the slot short of full, while holding 30
    // puts in 20 and fills it.
    setCurrentCount(std::min(playerDelData->soulstoneCount, heldSoulStones()));
    buildCurrentCount();
}

void DelCorporationSlot::addValue(int step) {
    if (isEmpty() || noRunLeft()) {
        if (upBtn) upBtn->stop();
        return;
    }
    if (currentCount() == playerDelData->soulstoneCount) {
        if (upBtn) upBtn->stop();
        return;
    }
    // May pass the offered count, and the next read brings it back. With 20 offered, 19 held, 18
    // chosen and a step of 5, this stores 23, reads 20, and the check against the held stones
    // below lowers it to 19 and ends the repeat.
    setCurrentCount(currentCount() + step);
    if (!playerDelData->getGuardian()) {
        setCurrentCount(0);
        if (upBtn) upBtn->stop();
    } else if (heldSoulStones() < currentCount()) {
        setCurrentCount(heldSoulStones());
        if (upBtn) upBtn->stop();
    }
    buildCurrentCount();
}

void DelCorporationSlot::minValue(int step) {
    if (isEmpty() || noRunLeft()) {
        if (downBtn) downBtn->stop();
        return;
    }
    if (currentCount() > 0) {
        // May go below 0, which the next read turns into 0: 3 minus a step of 5 shows as 0. The
        // repeat then stops on its next round.
        setCurrentCount(currentCount() - step);
        buildCurrentCount();
    } else if (downBtn) {
        downBtn->stop();
    }
}

void DelCorporationSlot::initCount() {
    setCurrentCount(0);
    buildCurrentCount();
    // The held count is read afresh, since a finished run may have changed it.
    buildHaveCount();
}

void DelCorporationSlot::buildCurrentCount() {
    // Both marks are switched off first, so at most one shows: dimmed at 0, the full effect at the
    // offered count. An empty slot reads 0 and is dimmed.
    if (dim_) dim_->setActive(false);
    if (full_) full_->setActive(false);
    const int n = currentCount();
    if (n == 0) {
        if (dim_) dim_->setActive(true);
    } else if (isFull()) {
        if (full_) full_->setActive(true);
    }
    if (countText_)
        countText_->text = isEmpty() ? "" : Util::digit(n) + "/" + Util::digit(playerDelData->soulstoneCount);
}

void DelCorporationSlot::buildHaveCount() {
    if (!haveText_) return;
    haveText_->text = isEmpty() ? ""
                                : Locale::getValue("DEL_CORP_HAVE_SOULSTONE",
                                                   std::vector<std::string>{Util::digit(heldSoulStones())})
                                      .value_or("");
}

}  // namespace game
