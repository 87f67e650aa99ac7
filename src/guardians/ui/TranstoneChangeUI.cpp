// The transtone exchange, its group popup and its confirmation popup.
#include "guardians/ui/TranstoneChangeUI.h"

#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianLogic.h"
#include "guardians/ui/GuardianTransforceUI.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/LocaleFont.h"
#include "platform/ui/Find.h"

namespace game {
namespace {

using platform::ui::requireObject;

// Lets the player turn transtones of one group into another through three cooperating screens. The
// exchange screen holds the two chosen groups and the amount; its stone buttons open the group
// popup, which hands the choice back through onSelectStone, and its change button opens the
// confirmation popup with those three values. That popup sends the request and, on the reply,
// calls the screen's onAfterChange, which locks the buttons, plays the effect and then redraws the
// counts. Groups travel as text and become array indexes through groupIndex.
const bool kTranstoneChangeUIRegistered =
    UIRegistry::add<TranstoneChangeUI>("TranstoneChangeUI") &&
    UIRegistry::add<TranstoneSelectUI>("TranstoneSelectUI") &&
    UIRegistry::add<TranstoneChangeConfirmUI>("TranstoneChangeConfirmUI");

const char* const kAnimState = "StoneChangeResult";
// The order is shared: an index picks the same group here, in kIcons, in heldOf's cases and in the
// toast keys, so a reorder must touch all of them.
const char* const kGroups[3] = {"Patch", "Publi", "Cheat"};
const char* const kIcons[3] = {"stone_patch", "stone_publi", "stone_cheat"};
constexpr int kRate = GuardianDataSet::TRANSTONE_CHANGE_RATE;

// 0 to 2 for the three groups, -1 for none or any other text.
int groupIndex(const std::string& group) {
    for (int i = 0; i < 3; ++i)
        if (group == kGroups[i]) return i;
    return -1;
}

int heldOf(const std::string& group) {
    const auto& p = PlayerDataSet::player;
    // Without a player the index is forced to -1, so the default case answers 0 and p is not
    // dereferenced.
    switch (p ? groupIndex(group) : -1) {
    case 0: return p->patch_transtone;
    case 1: return p->publi_transtone;
    case 2: return p->cheat_transtone;
    default: return 0;
    }
}

template <size_t N>
void hideAll(const std::array<platform::GameObject*, N>& objs) {
    for (auto* o : objs)
        if (o) o->setActive(false);
}

void show(platform::GameObject* o) {
    if (o) o->setActive(true);
}

}  // namespace

// ---- exchange screen

void TranstoneChangeUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::Text;
    // initLocale pairs its keys with these paths by position, so both lists must keep the same
    // order.
    const char* labels[6] = {"PopUp/Text", "PopUp/materialstone/subject/Text", "PopUp/resultstone/subject/Text",
                             "PopUp/resultstone/text", "PopUp/btn/btn_cancle/Text", "PopUp/btn/btn_change/Text"};
    for (int i = 0; i < 6; ++i) labels_[i] = requireElement<Text>(root, labels[i]);
    for (int i = 0; i < 3; ++i) bar_[i] = requireElement<Text>(root, std::string("PopUp/frame/Stone/") + kIcons[i] + "/Text");
    // Slot 0 holds the picture for no choice, so the groups sit one higher here than in kIcons:
    // Patch, index 0, is slot 1.
    sourceIcons_[0] = requireObject(root, "PopUp/materialstone/stone/non");
    targetIcons_[0] = requireObject(root, "PopUp/resultstone/stone/non");
    for (int i = 0; i < 3; ++i) {
        sourceIcons_[i + 1] = requireObject(root, std::string("PopUp/materialstone/stone/") + kIcons[i]);
        targetIcons_[i + 1] = requireObject(root, std::string("PopUp/resultstone/stone/") + kIcons[i]);
    }
    sourceAmount_ = requireElement<Text>(root, "PopUp/materialstone/stone_amount/Text");
    sourceHeld_ = requireElement<Text>(root, "PopUp/materialstone/stone_amount/Text_all");
    targetAmount_ = requireElement<Text>(root, "PopUp/resultstone/stone_amount/Text");
    vfx_ = requireObject(root, "PopUp/StoneChangeVFX");
    animator_ = platform::ui::requireElement<platform::Animator>(root, "PopUp/StoneChangeVFX");
    if (vfx_) {
        aniState_ = vfx_->getComponent<UIAniState>();
        if (!aniState_) aniState_ = vfx_->addComponent<UIAniState>();
    }
    cancel_.bind(root, "PopUp/btn/btn_cancle/button", [this] { exitUI(); });
    change_.bind(root, "PopUp/btn/btn_change/button", [this] { onClickChange(); });
    source_.bind(root, "PopUp/materialstone/stone/button", [this] { onClickSelect(1); });
    target_.bind(root, "PopUp/resultstone/stone/button", [this] { onClickSelect(2); });
    const int deltas[4] = {-50, -5, 5, 50};
    const char* names[4] = {"-50", "-5", "+5", "+50"};
    for (int i = 0; i < 4; ++i) {
        // The handler copies d, because deltas and i are gone by the time a button is pressed.
        const int d = deltas[i];
        steps_[i].bind(root, std::string("PopUp/materialstone/btn_amount/") + names[i] + "/btn", [this, d] { onClickStep(d); });
    }
    onInit = true;
    initLocale();
}

void TranstoneChangeUI::initLocale() {
    const char* keys[6] = {"TRANSTONE_CHANGE_GUIDE",       "TRANSTONE_CHANGE_SOURCE_TITLE",
                           "TRANSTONE_CHANGE_TARGET_TITLE", "TRANSTONE_CHANGE_TARGET_GUIDE",
                           "DIALOG_CANCEL",                "TRANSTONE_CHANGE"};
    for (int i = 0; i < 6; ++i) setLocaleText(labels_[i], keys[i]);
}

void TranstoneChangeUI::build(const UIParam&) {
    init();
    if (aniState_) aniState_->setCallback([this] { onChangeAnimEnd(); });
    sourceTranstone.clear();
    targetTranstone.clear();
    changeCount = curCount = 0;
    btnLock = false;
    if (vfx_) vfx_->setActive(false);
    hideAll(sourceIcons_);
    hideAll(targetIcons_);
    buildBar();
    buildCurStone();
    buildCount();
}

void TranstoneChangeUI::buildBar() {
    for (int i = 0; i < 3; ++i)
        if (bar_[i]) bar_[i]->text = Util::digit(heldOf(kGroups[i]));
}

void TranstoneChangeUI::buildCurStone() {
    // An empty group gives -1 + 1 = 0, the no-choice picture; Cheat gives 2 + 1 = 3. Nothing is
    // hidden here, so callers first hide the icons of a side that changes, or two would show at
    // once.
    show(sourceIcons_[groupIndex(sourceTranstone) + 1]);
    // Read afresh as the ceiling for onClickStep; with no source it is 0, so the amount cannot be
    // raised.
    curCount = heldOf(sourceTranstone);
    if (sourceHeld_) sourceHeld_->text = "/" + std::to_string(curCount);
    show(targetIcons_[groupIndex(targetTranstone) + 1]);
}

void TranstoneChangeUI::buildCount() {
    if (sourceAmount_) sourceAmount_->text = Util::digit(changeCount);
    // Integer division: an amount below one full kRate shows 0, and a remainder adds nothing to
    // the result.
    if (targetAmount_) targetAmount_->text = Util::digit(changeCount / kRate);
}

void TranstoneChangeUI::onSelectStone(int type, const std::string& group) {
    if (type == 1) {
        hideAll(sourceIcons_);
        // The old amount was measured against another group's stock, so it starts again at 0; a
        // new target keeps it.
        changeCount = curCount = 0;
        sourceTranstone = group;
    } else {
        hideAll(targetIcons_);
        targetTranstone = group;
    }
    buildCurStone();
    buildCount();
}

void TranstoneChangeUI::onClickSelect(int type) {
    if (btnLock) return;
    UIManager::load(Type::transtone_select, TranstoneSelectUI::makeParam(type, sourceTranstone, targetTranstone));
}

void TranstoneChangeUI::onClickStep(int delta) {
    if (btnLock) return;
    // Steps down stop at 0, while a step up that would pass the held amount is refused whole, not
    // cut to fit. With 7 held and 0 chosen, +5 gives 5, another +5 would need 10 and changes
    // nothing, and -50 returns to 0.
    if (delta < 0)
        changeCount = std::max(0, changeCount + delta);
    else if (curCount >= changeCount + delta)
        changeCount += delta;
    buildCount();
}

void TranstoneChangeUI::onClickChange() {
    if (btnLock) return;
    // Missing choices are reported before a zero amount: without a source the amount is 0 anyway,
    // and the second message would hide the real cause.
    if (sourceTranstone.empty() || targetTranstone.empty()) {
        UIManager::playToast(Locale::get("TRANSTONE_NOT_SELECTED"));
        return;
    }
    if (changeCount <= 0) {
        UIManager::playToast(Locale::get("ZERO_TRANSTONE"));
        return;
    }
    UIManager::load(Type::transtone_change_confirm,
                    TranstoneChangeConfirmUI::makeParam(changeCount, sourceTranstone, targetTranstone));
}

void TranstoneChangeUI::onAfterChange() {
    // Held until onChangeAnimEnd, so that steps, choices, another exchange and closing are ignored
    // while the effect runs, and the amount stays as the toast will report it.
    btnLock = true;
    if (vfx_) vfx_->setActive(true);
    // With no clip to wait for, the end step runs at once and releases the lock.
    if (!animator_) {
        onChangeAnimEnd();
        return;
    }
    animator_->rebind();
    animator_->play(kAnimState);
    startRoutine(playAnim());
}

platform::Routine TranstoneChangeUI::playAnim() {
    // The clip's end in frame time, at the animator's speed.
    const float speed = animator_->speed > 0 ? animator_->speed : 1.0f;
    // Length divided by speed gives the real duration: a 2 second clip at speed 2 waits 1 second.
    // A speed of zero or below counts as 1, which avoids a division by zero or a negative wait.
    co_await platform::waitSeconds(animator_->clipLength(kAnimState) / speed);
    if (aniState_) aniState_->runCallback();
}

void TranstoneChangeUI::onChangeAnimEnd() {
    // The held counts are redrawn here and not in onAfterChange, so the new figures appear once
    // the effect is over.
    buildBar();
    hideAll(sourceIcons_);
    hideAll(targetIcons_);
    buildCurStone();
    buildCount();
    if (vfx_) vfx_->setActive(false);
    const int i = groupIndex(targetTranstone);
    if (i >= 0) {
        const char* keys[3] = {"PATCH_TRANSTONE_COUNT", "PUBLI_TRANSTONE_COUNT", "CHEAT_TRANSTONE_COUNT"};
        // The group's count text is made first and then placed into the post message. changeCount
        // still holds the exchanged amount, and a missing text becomes an empty string.
        const std::string got =
            Locale::getValue(keys[i], std::vector<std::string>{std::to_string(changeCount / kRate)}).value_or("");
        UIManager::playToast(Locale::getValue("OBTAINED_BY_POST", std::vector<std::string>{got}).value_or(""));
    }
    btnLock = false;
}

void TranstoneChangeUI::exitUI() {
    // Cancel and back both come through here, so neither closes the screen during the effect.
    if (btnLock) return;
    UIManager::unload(Type::transtone_change, false);
}

bool TranstoneChangeUI::onBack() {
    exitUI();
    return true;
}

void TranstoneChangeUI::onDestroy() {
    for (auto* b : {&cancel_, &change_, &source_, &target_}) b->release();
    for (auto& b : steps_) b.release();
    // The callback captures this, so it must not outlive the screen; build sets it again.
    if (aniState_) aniState_->setCallback(nullptr);
}

// ---- group popup

UIParam TranstoneSelectUI::makeParam(int type, const std::string& source, const std::string& target) {
    // build reads these values by the same key names, so a key renamed here must be renamed there
    // too.
    auto p = newParam();
    (*p)["type"] = type;
    (*p)["source"] = source;
    (*p)["target"] = target;
    return p;
}

void TranstoneSelectUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    guide_ = platform::ui::requireElement<platform::ui::Text>(root, "PopUp/text_content");
    for (int i = 0; i < 3; ++i) {
        const std::string g = std::string("PopUp/stone/") + kIcons[i];
        locks_[i] = requireObject(root, g + "/lock");
        lockLabels_[i] = platform::ui::requireElement<platform::ui::Text>(root, g + "/lock/Text");
        selects_[i] = requireObject(root, g + "/select");
        const std::string group = kGroups[i];
        stones_[i].bind(root, g + "/frame", [this, group] { onClickStone(group); });
    }
    close_.bind(root, "PopUp/close_icon", [] { UIManager::unload(Type::transtone_select, false); });
    onInit = true;
    initLocale();
}

void TranstoneSelectUI::initLocale() {
    setLocaleText(guide_, "TRANSTONE_SELECT");
    for (auto* t : lockLabels_) setLocaleText(t, "TRANSTONE_SELECT_SOURCE");
}

void TranstoneSelectUI::build(const UIParam& param) {
    init();
    selectType = paramOr<int>(param, "type", 1);
    sourceTranstone = paramOr<std::string>(param, "source", "");
    targetTranstone = paramOr<std::string>(param, "target", "");
    hideAll(locks_);
    hideAll(selects_);
    // The source group gets the lock and the target the selection mark, whichever side is being
    // chosen; an empty group gives -1 and marks nothing.
    if (const int s = groupIndex(sourceTranstone); s >= 0) show(locks_[s]);
    if (const int t = groupIndex(targetTranstone); t >= 0) show(selects_[t]);
}

void TranstoneSelectUI::onClickStone(const std::string& group) {
    // Neither group in use can be picked, so this popup cannot make source and target equal; such
    // a press leaves it open.
    if (group == sourceTranstone || group == targetTranstone) return;
    if (auto* screen = dynamic_cast<TranstoneChangeUI*>(UIManager::getUI(Type::transtone_change)))
        screen->onSelectStone(selectType, group);
    UIManager::unload(Type::transtone_select, false);
}

void TranstoneSelectUI::onDestroy() {
    for (auto& b : stones_) b.release();
    close_.release();
}

// ---- confirmation popup

UIParam TranstoneChangeConfirmUI::makeParam(int amount, const std::string& source, const std::string& target) {
    auto p = newParam();
    (*p)["amount"] = amount;
    (*p)["source"] = source;
    (*p)["target"] = target;
    return p;
}

void TranstoneChangeConfirmUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::Text;
    labels_ = {requireElement<Text>(root, "PopUp/text_content"), requireElement<Text>(root, "PopUp/btn/btn_cancle/Text"),
               requireElement<Text>(root, "PopUp/btn/btn_change/Text")};
    for (int i = 0; i < 3; ++i) {
        const std::string m = std::string("PopUp/materialstone/") + kIcons[i];
        const std::string r = std::string("PopUp/resultstone/") + kIcons[i];
        sourceIcons_[i] = requireObject(root, m);
        targetIcons_[i] = requireObject(root, r);
        sourceTexts_[i] = requireElement<Text>(root, m + "/Text");
        targetTexts_[i] = requireElement<Text>(root, r + "/Text");
    }
    cancel_.bind(root, "PopUp/btn/btn_cancle/button", [] { UIManager::unload(Type::transtone_change_confirm, false); });
    change_.bind(root, "PopUp/btn/btn_change/button", [this] { onClickChange(); });
    onInit = true;
    initLocale();
}

void TranstoneChangeConfirmUI::initLocale() {
    setLocaleText(labels_[0], "TRANSTONE_CHANGE_CONFIRM");
    setLocaleText(labels_[1], "DIALOG_CANCEL");
    setLocaleText(labels_[2], "TRANSTONE_CHANGE");
}

void TranstoneChangeConfirmUI::build(const UIParam& param) {
    init();
    // A popup built again starts with an open gate; end does nothing when no request was marked.
    sending_.end();
    hideAll(sourceIcons_);
    hideAll(targetIcons_);
    amount = paramOr<int>(param, "amount", 0);
    sourceTranstone = paramOr<std::string>(param, "source", "");
    targetTranstone = paramOr<std::string>(param, "target", "");
    if (const int s = groupIndex(sourceTranstone); s >= 0) {
        show(sourceIcons_[s]);
        if (sourceTexts_[s]) sourceTexts_[s]->text = Util::digit(amount);
    }
    if (const int t = groupIndex(targetTranstone); t >= 0) {
        show(targetIcons_[t]);
        if (targetTexts_[t]) targetTexts_[t]->text = Util::digit(amount / kRate);
    }
}

void TranstoneChangeConfirmUI::onClickChange() {
    // A second press before the reply stops here. The gate also reopens when a failed request's
    // uri ends with this text, so it must match the endpoint that transtoneChange calls.
    if (!sending_.begin("guardian/TranstoneChange")) return;
    GuardianLogic::transtoneChange(sourceTranstone, targetTranstone, amount, [this] { onAfterChange(); });
}

void TranstoneChangeConfirmUI::onAfterChange() {
    sending_.end();
    // Either screen may be absent, in which case the cast gives null and its refresh is skipped.
    if (auto* screen = dynamic_cast<TranstoneChangeUI*>(UIManager::getUI(Type::transtone_change))) screen->onAfterChange();
    if (auto* transforce = dynamic_cast<GuardianTransforceUI*>(UIManager::getUI(Type::guardian_transforce)))
        transforce->buildResourceBar();
    UIManager::unload(Type::transtone_change_confirm, false);
}

void TranstoneChangeConfirmUI::onDestroy() {
    cancel_.release();
    change_.release();
    // Also removes the failure listener, which captures the gate, if the popup goes while a
    // request is out.
    sending_.end();
}

}  // namespace game
