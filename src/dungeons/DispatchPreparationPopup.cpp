// The preparation popup of one expedition.
#include "dungeons/DispatchPreparationPopup.h"

#include "core/foundation/Updater.h"
#include "dungeons/DispatchDeckPopup.h"
#include "dungeons/DispatchLogic.h"
#include "dungeons/DispatchSlot.h"
#include "guardians/widgets/GuardianListSlot.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Prepares one expedition: shows its quest, conditions and eight party places, then sends the
// chosen party off. The party itself lives in DispatchDataSet, not in the popup; build() resets it
// for the quest, and the guardian and condition views are redrawn from it on
// dispatch_change_guardian. Starting sends the slot and the guardian types, and the reply raises
// dispatch_changed before the popup is unloaded. The three free functions for the condition
// indicators keep no state, so another popup can use them with its own map.
const bool kDispatchPreparationPopupRegistered =
    UIRegistry::add<DispatchPreparationPopup>("DispatchPreparationPopup");
using DispatchPrepKey = Updater::CallbackKey;
using platform::ui::Text;

}  // namespace

// Casts 1 to 17 to ConditionType and looks up the node named after each. A type whose node is
// missing gets no entry, so users of the map have to look types up with find().
std::map<ConditionType, DispatchConditionUI*> bindDispatchIndicators(platform::GameObject* root,
                                                                     const std::string& grid) {
    std::map<ConditionType, DispatchConditionUI*> dic;
    for (int v = 1; v <= 17; ++v) {
        const auto type = static_cast<ConditionType>(v);
        auto* obj = platform::ui::requireObject(root, grid + "/" + dispatchIndicatorName(type));
        if (!obj) continue;
        auto* ui = obj->getComponent<DispatchConditionUI>();
        // Reuses a component already on the node, so binding the same layout twice does not stack
        // a second one.
        if (!ui) ui = obj->addComponent<DispatchConditionUI>();
        ui->init(type);
        dic[type] = ui;
    }
    return dic;
}

// Resets the indicators for a quest. A null quest leaves them all hidden.
void initDispatchConditions(const std::map<ConditionType, DispatchConditionUI*>& dic,
                            const DispatchModel* dm) {
    // Hiding everything first clears indicators that belonged to the previously shown quest.
    for (auto& [type, ui] : dic) ui->gameObject()->setActive(false);
    if (!dm) return;
    for (int id : dm->restrictionArr) {
        auto drm = DispatchDataSet::getRestrictionModel(id);
        if (!drm) continue;  // logged by the data set
        auto it = dic.find(drm->condition_type);
        // Only restrictions with a bound indicator are set; one whose type is not in the map is
        // passed over.
        if (it != dic.end()) it->second->setBaseData(drm->count);
    }
}

// Takes each count from the size of the member list kept for its type: three guardians listed
// under a type give a currentCount of 3. Types without an indicator in dic are skipped.
void buildDispatchConditions(const std::map<ConditionType, DispatchConditionUI*>& dic) {
    for (const auto& [type, members] : DispatchDataSet::curPartyDic) {
        auto it = dic.find(type);
        if (it == dic.end()) continue;
        it->second->currentCount = static_cast<int>(members.size());
        it->second->buildConditionText();
    }
}

UIParam DispatchPreparationPopup::makeParam(const std::shared_ptr<Dispatch>& dispatch) {
    auto p = newParam();
    (*p)["dispatch"] = dispatch;
    return p;
}

// Finds the elements and binds the buttons once; later calls return at onInit_. Lookups that find
// nothing leave null pointers, which the build steps test before use.
void DispatchPreparationPopup::init() {
    if (onInit_) return;
    using platform::ui::requireElement;
    using platform::ui::requireObject;
    auto* root = gameObject();
    // The nodes are numbered from 1 and the array from 0, so gradeArr_[0] holds "1/on" and
    // gradeArr_[5] holds "6/on".
    for (int i = 0; i < 6; ++i)
        gradeArr_[i] = requireObject(root, "PopUp/frame/Topbar_Grid/" + std::to_string(i + 1) + "/on");
    titleText_ = requireElement<Text>(root, "PopUp/frame/Title/Text");
    rewardText_ = requireElement<Text>(root, "PopUp/frame/Reward/Text");
    itemImage_ = requireElement<platform::ui::Image>(root, "PopUp/frame/Reward/Item/ItemImage");
    itemCountText_ = requireElement<Text>(root, "PopUp/frame/Reward/Item/text");
    pieceObj_ = requireObject(root, "PopUp/frame/Reward/Item/Icon_piece");
    questTitleText_ = requireElement<Text>(root, "PopUp/frame/Condition/Text");
    guardianTitleText_ = requireElement<Text>(root, "PopUp/frame/Guardian/Text");
    conditionUIDic = bindDispatchIndicators(root, "PopUp/frame/Condition/Grid");
    for (int i = 0; i < 8; ++i) {
        auto* obj = requireObject(root, "PopUp/frame/Guardian/Grid/GuardianListSlot" + std::to_string(i + 1));
        // A missing place keeps its null entry instead of shifting the others, so index i still
        // stands for place i + 1.
        if (!obj) continue;
        auto* slot = obj->getComponent<GuardianListSlot>();
        if (!slot) slot = obj->addComponent<GuardianListSlot>();
        slot->init();
        guardianSlotList[i] = slot;
    }
    deckBtn_.bind(root, "PopUp/frame/Btn_deck", [this] { onClickDeckBtn(); });
    autoSetBtn_.bind(root, "PopUp/frame/Btn_auto", [this] { onClickAutoSetBtn(); });
    enterBtn_.bind(root, "PopUp/frame/Btn_ready", [this] { onClickEnterBtn(); });
    deckBtnText_ = requireElement<Text>(root, "PopUp/frame/Btn_deck/Text");
    autoSetBtnText_ = requireElement<Text>(root, "PopUp/frame/Btn_auto/Text");
    enterBtnText_ = requireElement<Text>(root, "PopUp/frame/Btn_ready/Text");
    tipBtn_.bind(root, "PopUp/frame/Condition/btn_tooltip", [this] { onClickTipBtn(); });
    closeBtn_.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    dimBtn_.bind(root, "dim", [this] { onClickCloseBtn(); });
    onInit_ = true;
    // Needs the text pointers found above. reloadLocale() calls the same function and does nothing
    // before the first build, as the pointers are still null then.
    initLocale();
}

void DispatchPreparationPopup::initLocale() {
    for (auto* t : {titleText_, rewardText_, itemCountText_, questTitleText_, guardianTitleText_,
                    deckBtnText_, autoSetBtnText_, enterBtnText_})
        if (t) Locale::setFontByLocale(t);
    if (rewardText_) rewardText_->text = Locale::get("DISPATCH_REWARD");
    if (questTitleText_) questTitleText_->text = Locale::get("DISPATCH_QUEST_CONDITION");
    if (guardianTitleText_) guardianTitleText_->text = Locale::get("DISPATCH_JOIN_GUARDIAN");
    if (deckBtnText_) deckBtnText_->text = Locale::get("DISPATCH_DECK");
    if (autoSetBtnText_) autoSetBtnText_->text = Locale::get("DISPATCH_AUTO_SET");
    if (enterBtnText_) enterBtnText_->text = Locale::get("DISPATCH_ENTER");
}

// Accepts a missing dispatch or quest: the party is then initialised with a null quest, the
// conditions stay hidden and the places are still set up empty.
void DispatchPreparationPopup::build(const UIParam& param) {
    init();
    dispatch = paramOr<std::shared_ptr<Dispatch>>(param, "dispatch", nullptr);
    dm = dispatch ? DispatchDataSet::questOf(*dispatch) : nullptr;
    // The party data is reset before anything is drawn, so choices made for another expedition are
    // not carried into this one.
    DispatchDataSet::initPartyData(dm);
    clear();
    // buildTitle() and buildReward() read dm without a check, so they may only run when a quest
    // was found.
    if (dm) {
        buildTitle();
        buildReward();
        initCondition();
    }
    initGuardians();
    gameObject()->setActive(true);
}

void DispatchPreparationPopup::clear() {
    for (auto& [type, ui] : conditionUIDic) ui->gameObject()->setActive(false);
}

// Star i + 1 is lit while i is below the grade: grade 4 lights stars 1 to 4 and turns 5 and 6 off.
// The loop sets both states, so stars from an earlier quest do not remain.
void DispatchPreparationPopup::buildTitle() {
    if (titleText_) titleText_->text = dm->name();
    for (int i = 0; i < 6; ++i)
        if (gradeArr_[i]) gradeArr_[i]->setActive(i < dm->grade);
}

// Uses the same drawing as the board rows, so a reward looks alike in both places.
void DispatchPreparationPopup::buildReward() {
    DispatchSlot::showReward(dm->reward, itemImage_, itemCountText_, pieceObj_);
}

void DispatchPreparationPopup::initCondition() {
    initDispatchConditions(conditionUIDic, dm.get());
}

// Sets every place to no guardian without reading the party, to match the party reset in build().
// A click on a place opens the deck popup, like the deck button.
void DispatchPreparationPopup::initGuardians() {
    for (auto* slot : guardianSlotList) {
        if (!slot) continue;
        slot->clear();
        slot->setInfo(nullptr);
        slot->buildPreparation();
        slot->setClickCb([this](const std::string&) { onClickDeckBtn(); });
        slot->gameObject()->setActive(true);
    }
}

// Fills the places in party order and empties the rest. With a party of three, places 1 to 3 get
// guardians and 4 to 8 get nullptr.
void DispatchPreparationPopup::buildGuardians() {
    const auto party = DispatchDataSet::partyList();
    for (size_t i = 0; i < guardianSlotList.size(); ++i) {
        auto* slot = guardianSlotList[i];
        if (!slot) continue;
        // clear() comes before setInfo() so the place starts blank; the click callback is then set
        // again on every pass.
        slot->clear();
        slot->setInfo(i < party.size() ? party[i] : nullptr);
        slot->buildPreparation();
        slot->setClickCb([this](const std::string&) { onClickDeckBtn(); });
    }
}

void DispatchPreparationPopup::buildCondition() {
    buildDispatchConditions(conditionUIDic);
}

// Two handlers share one key, so a single change of the party redraws both the places and the
// condition counts.
void DispatchPreparationPopup::linkCallback() {
    Updater::addCallbackNoParam(DispatchPrepKey::dispatch_change_guardian, this,
                                &DispatchPreparationPopup::buildGuardians);
    Updater::addCallbackNoParam(DispatchPrepKey::dispatch_change_guardian, this,
                                &DispatchPreparationPopup::buildCondition);
}

void DispatchPreparationPopup::unlinkCallback() {
    Updater::removeCallback(DispatchPrepKey::dispatch_change_guardian, this,
                            &DispatchPreparationPopup::buildGuardians);
    Updater::removeCallback(DispatchPrepKey::dispatch_change_guardian, this,
                            &DispatchPreparationPopup::buildCondition);
}

// Hands over only the slot record; the party is not passed along because it is shared through
// DispatchDataSet.
void DispatchPreparationPopup::onClickDeckBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::dispatch_deck, DispatchDeckPopup::makeParam(dispatch));
}

// The direct redraw happens only when autoSelect() returns false; on true the handler leaves at
// once.
void DispatchPreparationPopup::onClickAutoSetBtn() {
    SoundControl::playEffectBtn(1);
    if (DispatchDataSet::autoSelect()) return;
    buildGuardians();
    buildCondition();
}

// Sends the party as a list of guardian_type strings in party order, together with the slot
// number. Without a dispatch nothing is sent.
void DispatchPreparationPopup::onClickEnterBtn() {
    SoundControl::playEffectBtn(1);
    if (!dispatch) return;
    std::vector<std::string> types;
    for (const auto& g : DispatchDataSet::partyList()) types.push_back(g->guardian_type);
    // The popup outlives the request (screens are made once), so the continuation may use it.
    DispatchLogic::dispatchStart(dispatch->slot, types, [this] { afterStart(); });
}

// Raises dispatch_changed first, so the board lists the slot under its new state, and then closes
// this popup.
void DispatchPreparationPopup::afterStart() {
    Updater::runCallback(DispatchPrepKey::dispatch_changed);
    UIManager::unload(UI::Type::dispatch_preparation, false);
}

void DispatchPreparationPopup::onClickTipBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::dispatch_icon_info);
}

void DispatchPreparationPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::dispatch_preparation, false);
}

void DispatchPreparationPopup::onDestroy() {
    // Iterates over addresses so that release() acts on the member buttons themselves and not on
    // copies.
    for (auto* b : {&deckBtn_, &autoSetBtn_, &enterBtn_, &tipBtn_, &closeBtn_, &dimBtn_}) b->release();
}

}  // namespace game
