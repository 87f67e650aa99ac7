// The soul-stone recycling popup, its result popup and its help popup.
#include "guardians/ui/DelCorporationPopup.h"

#include <any>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/platform/AdsPlugIn.h"
#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "guardians/souldust/DelCorporationDataSet.h"
#include "guardians/souldust/DelCorporationLogic.h"
#include "guardians/ui/GuardianFigure.h"
#include "market/StampUI.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/LocaleFont.h"
#include "platform/ui/Find.h"

namespace game {
namespace {

using platform::ui::requireObject;

// Runs once, when the program initialises its namespace constants, so UIManager can build each
// popup by name. The && chain stops at the first add that returns false, and the names after it
// are then not added.
const bool kDelCorporationPopupRegistered = UIRegistry::add<DelCorporationPopup>("DelCorporationPopup") &&
                         UIRegistry::add<DelCorporationResultPopup>("DelCorporationResultPopup") &&
                         UIRegistry::add<DelCorporationInfoPopup>("DelCorporationInfoPopup");
// Together with this and the key, the name that identifies the count callback. Adding and removing
// must both use it, or the old callback stays registered.
constexpr const char* kOp = "DelCorporationPopup.buildProbability";
// The order matters: index i here is also index i of the record's dataArr and of the five counts
// handed to DelCorporationLogic::proc.
const char* const kSlotPaths[5] = {"PopUp/frame/GridGroup/DelCorpSlot", "PopUp/frame/GridGroup/DelCorpSlot (1)",
                                   "PopUp/frame/GridGroup/DelCorpSlot (2)", "PopUp/frame/GridGroup/DelCorpSlot (3)",
                                   "PopUp/frame/GridGroup/DelCorpSlot (4)"};
const platform::ui::Color kGaugeRed{1.0f, 8834904e-8f, 0.0f, 1.0f};

// Returns a reference to the shared pointer itself, so each call sees the record held at that
// moment. It may be empty, and the three helpers below then answer 0, which the rest of the popup
// treats as no runs left.
const std::shared_ptr<PlayerDelCorporation>& record() { return DelCorporationDataSet::playerDelCorporation; }
int leftCount() { return record() ? record()->left_count : 0; }
int adLeft() { return record() ? record()->adv_remain_count : 0; }
int64_t refreshAt() { return record() ? record()->refresh_at : 0; }

std::string remainText() {
    return Locale::getValue("DEL_CORP_REMAIN_TIME", std::vector<std::string>{Util::digit(leftCount()),
                                                                             Util::digit(DelCorporationDataSet::dailyCount)})
        .value_or("");
}

}  // namespace

// ---- recycling popup

void DelCorporationPopup::init() {
    // build() calls this every time, also after a timer has reloaded the page. The guard keeps the
    // buttons and timer callbacks from being bound again.
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::Text;
    title_ = requireElement<Text>(root, "PopUp/frame/Title/Text");
    desc_ = requireElement<Text>(root, "PopUp/frame/text");
    chance_ = requireElement<Text>(root, "PopUp/frame/frame_recycle/gauge/text50per");
    period_ = requireElement<Text>(root, "PopUp/frame/frame_Daylimit/text");
    autoText_ = requireElement<Text>(root, "PopUp/frame/btn_auto/text");
    procText_ = requireElement<Text>(root, "PopUp/frame/btn_yes/text");
    adText_ = requireElement<Text>(root, "PopUp/frame/btn_ad/remain_time");
    gauge_ = requireElement<platform::ui::Slider>(root, "PopUp/frame/frame_recycle/gauge/gauge");
    fill_ = requireElement<platform::ui::Image>(root, "PopUp/frame/frame_recycle/gauge/gauge/Fill Area/Fill");
    procBtnObj_ = requireObject(root, "PopUp/frame/btn_yes");
    adBtnObj_ = requireObject(root, "PopUp/frame/btn_ad");
    adDim_ = requireObject(root, "PopUp/frame/btn_ad/dim");
    runAnim_ = requireElement<platform::Animator>(root, "PopUp/frame/frame_recycle");
    for (size_t i = 0; i < kSlotCount; ++i) {
        auto* node = requireObject(root, kSlotPaths[i]);
        if (!node) continue;
        // A slot component already on the node is reused, so a node never gets a second one from
        // here. A node that isn't found leaves a null entry in delCorpSlotArr, which every loop
        // over the array has to skip.
        auto* slot = node->getComponent<DelCorporationSlot>();
        if (!slot) slot = node->addComponent<DelCorporationSlot>();
        slot->init();
        delCorpSlotArr[i] = slot;
    }
    // Adds the click sound to handlers that don't play it themselves. The auto, run and ad
    // handlers start with their own playEffectBtn, so wrapping them too would sound twice.
    const auto clicked = [](auto fn) {
        return [fn] {
            SoundControl::playEffectBtn(1);
            fn();
        };
    };
    close_.bind(root, "PopUp/frame/close_icon", clicked([this] { onClickClose(); }));
    dim_.bind(root, "Dim", clicked([this] { onClickClose(); }));
    info_.bind(root, "PopUp/frame/frame_recycle/btn_info", clicked([this] { onClickInfo(); }));
    auto_.bind(root, "PopUp/frame/btn_auto", [this] { onClickAutoBtn(); });
    proc_.bind(root, "PopUp/frame/btn_yes", [this] { onClickProcBtn(); });
    ad_.bind(root, "PopUp/frame/btn_ad", [this] { onClickAdBtn(); });
    // Ticks only while no free run is left: the first line shows the runs left of the daily count,
    // the second the time until refreshAt().
    delTimer.setTickCallback([this] {
        if (period_) period_->text = remainText() + "\n" + TimeControl::getRemainTimeHourMinSecStr(refreshAt());
    });
    // When the wait is over, the page is requested again and the popup rebuilt from the new
    // record. delAdvTimer does the same, as both count down to the same refresh time.
    delTimer.setCompleteCallback([this] { requestPage(); });
    delAdvTimer.setTickCallback([this] {
        if (adText_) adText_->text = TimeControl::getRemainTimeHourMinSecStr(refreshAt());
    });
    delAdvTimer.setCompleteCallback([this] { requestPage(); });
    onInit = true;
    initLocale();
}

void DelCorporationPopup::initLocale() {
    setLocaleText(title_, "DEL_CORP");
    setLocaleText(desc_, "DEL_CORP_POPUP_DESC");
    setLocaleText(autoText_, "DEL_CORP_AUTO");
    setLocaleText(procText_, "DEL_CORP_PROC");
    // Only the font is set, because the text is a number or the completion message that
    // buildProbability() writes.
    if (chance_) Locale::setFontByLocale(chance_);
}

// The parameter is not used; everything comes from the shared record, which is why requestPage()
// can pass nullptr. The slots are built first because buildProbability() reads their counts, and
// building a slot does not raise the count callback.
void DelCorporationPopup::build(const UIParam&) {
    init();
    const auto& r = record();
    for (size_t i = 0; i < kSlotCount; ++i)
        if (delCorpSlotArr[i]) delCorpSlotArr[i]->build(r ? r->dataArr[i] : nullptr);
    buildProbability();
    buildDelTimer();
    buildBtn();
}

void DelCorporationPopup::linkCallback() {
    // Removed before it is added, so linking twice in a row still leaves one callback and one
    // gauge redraw per change.
    Updater::removeCallbackNoParam(Updater::CallbackKey::update_del_corporation_count, this, kOp);
    Updater::addCallbackNoParam(Updater::CallbackKey::update_del_corporation_count, this, kOp,
                                [this] { buildProbability(); });
}

void DelCorporationPopup::unlinkCallback() {
    // Removed before the slots are reset below, since each initCount() raises this callback and
    // would redraw the gauge of a popup that is going away.
    Updater::removeCallbackNoParam(Updater::CallbackKey::update_del_corporation_count, this, kOp);
    // Hidden or closed: the slots start empty next time, and a run's wait never keeps the cover.
    if (coverShown_) finishRun();
    for (auto* s : delCorpSlotArr)
        if (s) {
            // A button still held down would go on changing the count after the reset, so both
            // repeats stop before initCount().
            if (s->upBtn) s->upBtn->stop();
            if (s->downBtn) s->downBtn->stop();
            s->initCount();
        }
}

void DelCorporationPopup::requestPage() {
    // The popup is rebuilt only from the callback, once the page request reports back.
    DelCorporationLogic::page([this] { build(nullptr); });
}

bool DelCorporationPopup::checkExistFillSlot() {
    for (auto* s : delCorpSlotArr)
        if (s && s->isFull()) return true;
    return false;
}

// At least one slot must be full, otherwise the chance is 0 however much the others hold. After
// that each slot adds its filled share times 10, so five full slots give 50. One slot at 20/20 and
// one at 5/20 give 10 + 2.5 = 12.5, while two slots at 19/20 give 0.
float DelCorporationPopup::probability() {
    if (!checkExistFillSlot()) return 0;
    float chance = 0;
    // isEmpty() also rules out an offered count of 0, so the division below never has a zero
    // divisor.
    for (auto* s : delCorpSlotArr)
        if (s && !s->isEmpty())
            chance += static_cast<float>(s->currentCount()) / static_cast<float>(s->playerDelData->soulstoneCount) * 10.0f;
    return chance;
}

void DelCorporationPopup::buildProbability() {
    // Only free runs are looked at. With none left the gauge is drawn full and white with the
    // completion text, whatever the slots hold.
    if (leftCount() < 1) {
        if (gauge_) gauge_->setValue(gauge_->maxValue());
        if (chance_) chance_->text = Locale::get("DEL_CORP_COMPLETE");
        if (fill_) fill_->color = platform::ui::Color{1, 1, 1, 1};
        return;
    }
    const float chance = probability();
    if (gauge_) gauge_->setValue(chance);
    if (chance_) chance_->text = Util::digit(chance) + "%";
    if (fill_) fill_->color = kGaugeRed;
}

void DelCorporationPopup::buildDelTimer() {
    // With a free run left there is nothing to wait for: the countdown is switched off first so
    // that a late tick can't write over the plain count.
    if (leftCount() >= 1) {
        delTimer.tickOff();
        if (period_) period_->text = remainText();
        return;
    }
    delTimer.setTime(refreshAt());
    if (delTimer.getRemainCount() < 1) return;
    // Draws the first countdown text now instead of leaving the old one until the timer's next
    // tick.
    if (delTimer.tickCall) delTimer.tickCall();
}

void DelCorporationPopup::buildBtn() {
    // Switched off before the text is set, because its tick writes to the same adText_. It is
    // started again below only when no ad run is left.
    delAdvTimer.tickOff();
    if (adDim_) adDim_->setActive(false);
    if (adText_)
        adText_->text = adLeft() >= 1
                            ? Locale::getValue("DEL_CORP_MAKING_FREE_GACHA",
                                               std::vector<std::string>{std::to_string(adLeft()),
                                                                        std::to_string(DelCorporationDataSet::dailyAdvCount)})
                                  .value_or("")
                            : TimeControl::getRemainTimeHourMinSecStr(refreshAt());
    // Exactly one of the two buttons shows: the free run while leftCount() is at least 1, then the
    // ad run. With 0 free and 2 ad runs left, the ad button shows 2 and the daily ad count; with 0
    // and 0 it is dimmed and counts down.
    const bool free = leftCount() >= 1;
    if (procBtnObj_) procBtnObj_->setActive(free);
    if (adBtnObj_) adBtnObj_->setActive(!free);
    if (adLeft() < 1) {
        if (adDim_) adDim_->setActive(true);
        delAdvTimer.setTime(refreshAt());
    }
}

void DelCorporationPopup::onClickAutoBtn() {
    SoundControl::playEffectBtn(1);
    // Filling the slots is useful for either kind of run, so it is refused only when both are used
    // up. onClickProcBtn() looks at the free runs alone.
    if (leftCount() < 1 && adLeft() < 1) {
        UIManager::playToast(Locale::get("DEL_CORP_ALREADY_PROC"));
        return;
    }
    for (auto* s : delCorpSlotArr)
        if (s) s->autoSelect();
    buildProbability();
}

void DelCorporationPopup::onClickProcBtn() {
    SoundControl::playEffectBtn(1);
    if (leftCount() < 1) {
        UIManager::playToast(Locale::get("DEL_CORP_ALREADY_PROC"));
        return;
    }
    // The same rule as in probability(): without one full slot the chance would be 0, so the run
    // isn't offered for confirmation.
    if (!checkExistFillSlot()) {
        UIManager::playToast(Locale::get("DEL_CORP_INFO_2"));
        return;
    }
    UIManager::loadYesNoPopup(Locale::get("DEL_CORP_ASK_PROC"), [this](const ObjectArray*) {
        // The flag must be stored as a bool, since the confirm handler reads it with
        // any_cast<bool> and takes any other type as false.
        const ObjectArray args{std::any(false)};
        onClickProcPopupConfirmBtn(&args);
    });
}

void DelCorporationPopup::onClickAdBtn() {
    SoundControl::playEffectBtn(1);
    if (adLeft() < 1) return;
    // Checked before the ad starts, so the player doesn't watch one for a run that can't go ahead.
    // There is no yes/no question here; the ad's callback starts the run.
    if (!checkExistFillSlot()) {
        UIManager::playToast(Locale::get("DEL_CORP_INFO_2"));
        return;
    }
    AdsPlugIn::showAd(AdsInfo::AdType::ad_del, [this] {
        const ObjectArray args{std::any(true)};
        onClickProcPopupConfirmBtn(&args);
    });
}

void DelCorporationPopup::onClickProcPopupConfirmBtn(const ObjectArray* param) {
    bool isAd = false;
    if (param && !param->empty())
        if (const bool* b = std::any_cast<bool>(&(*param)[0])) isAd = *b;
    int counts[kSlotCount] = {};
    // A missing slot sends 0 and keeps its place, so the later counts still belong to the right
    // offers. currentCount() also clamps each value as it is read.
    for (size_t i = 0; i < kSlotCount; ++i) counts[i] = delCorpSlotArr[i] ? delCorpSlotArr[i]->currentCount() : 0;
    DelCorporationLogic::proc([this](bool stamped) { afterProc(stamped); }, counts[0], counts[1], counts[2],
                              counts[3], counts[4], isAd);
}

void DelCorporationPopup::afterProc(bool stamped) {
    if (runAnim_) {
        // finishRun() disables the animator after each run, so it has to be enabled again before
        // the clip can play.
        runAnim_->enabled = true;
        runAnim_->play(kRunClip);
    }
    UIManager::loadCoverScreen();
    // Records that one cover is up. Whoever unloads it clears the flag, which keeps load and
    // unload paired when the popup is hidden or destroyed during the wait.
    coverShown_ = true;
    if (runWait_) runWait_->stop();
    runWait_ = startRoutine(waitRun(stamped));
}

platform::Routine DelCorporationPopup::waitRun(bool stamped) {
    // Waits for the length of the clip, or for 0 seconds when there is no animator.
    co_await platform::waitSeconds(runAnim_ ? runAnim_->clipLength(kRunClip) : 0);
    // Loaded before finishRun() lifts the cover, so the popup isn't uncovered between the
    // animation and the result.
    UIManager::load(Type::del_corporation_result, DelCorporationResultPopup::makeParam(stamped));
    finishRun();
}

// Reached from waitRun() at the end of the clip or from unlinkCallback() when the popup is hidden
// earlier. A second call does no harm: the flag is false and runWait_ is empty by then.
void DelCorporationPopup::finishRun() {
    for (auto* s : delCorpSlotArr)
        if (s) s->initCount();
    buildProbability();
    buildDelTimer();
    buildBtn();
    if (coverShown_) UIManager::unloadCoverScreen();
    coverShown_ = false;
    if (runAnim_) runAnim_->enabled = false;
    // Stopping the wait last: this may run inside it.
    auto wait = std::move(runWait_);
    // From unlinkCallback() the wait is suspended, and stopping it keeps the result popup from
    // opening later. From waitRun() it is the running routine, which is left to end by itself.
    if (wait && !wait->running) wait->stop();
}

void DelCorporationPopup::onClickClose() { UIManager::unload(Type::del_corporation, false); }

void DelCorporationPopup::onClickInfo() { UIManager::load(Type::del_corporation_info); }

void DelCorporationPopup::onDestroy() {
    // The list holds pointers so that release() acts on the members and not on copies.
    for (auto* b : {&close_, &dim_, &info_, &auto_, &proc_, &ad_}) b->release();
    Updater::removeCallbackNoParam(Updater::CallbackKey::update_del_corporation_count, this, kOp);
    // UIManager holds the cover, so it has to be unloaded here if a run was still waiting.
    // finishRun() is not used because it would redraw slots and texts during destruction.
    if (coverShown_) UIManager::unloadCoverScreen();
    coverShown_ = false;
}

// ---- result popup

UIParam DelCorporationResultPopup::makeParam(bool isAd) {
    // waitRun() fills the flag with the value that proc's callback reported, not with the ad flag
    // that was sent.
    auto p = newParam();
    (*p)["is_ad"] = isAd;
    return p;
}

void DelCorporationResultPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::Text;
    headline_ = requireElement<Text>(root, "RecruitSuccess/HireSuccess/Text");
    okText_ = requireElement<Text>(root, "RecruitSuccess/btn_yes/Text");
    name_ = requireElement<Text>(root, "RecruitSuccess/text_name");
    group_ = requireElement<Text>(root, "RecruitSuccess/text_herogroup");
    soulStone_ = requireElement<Text>(root, "RecruitSuccess/SoulStone/soulstone_get/Text");
    grade_ = requireElement<platform::ui::Image>(root, "RecruitSuccess/grade");
    soulStoneBlock_ = requireObject(root, "RecruitSuccess/SoulStone");
    model_ = bindFigure(root, "RecruitSuccess/hero");
    ok_.bind(root, "RecruitSuccess/btn_yes", [this] { onClickOk(); });
    onInit = true;
    initLocale();
}

void DelCorporationResultPopup::initLocale() {
    setLocaleText(okText_, "DIALOG_OK");
    for (auto* t : {name_, group_, soulStone_})
        if (t) Locale::setFontByLocale(t);
}

void DelCorporationResultPopup::build(const UIParam& param) {
    init();
    isAd = paramOr<bool>(param, "is_ad", false);
    if (headline_)
        headline_->text = Locale::get(DelCorporationDataSet::isGreatSuccess ? "DEL_CORP_GREAT_SUCCESS" : "DEL_CORP_SUCCESS");
    SoundControl::playRecruitSE(1);
    const auto& reward = DelCorporationDataSet::procReward;
    const std::string& type = reward.guardian_type;
    const auto g = GuardianDataSet::getGuardian(type);
    // Either lookup may find nothing. Without a model the group text is blank and the grade is 0.
    const auto model = GuardianDataSet::getModel(type);
    if (name_) name_->text = Locale::getGuardianName(type);
    if (group_) group_->text = model ? Locale::getGroupName(model->group) : "";
    if (grade_) {
        grade_->sprite = ResourceManager::getGradeStarBigSprite(model ? model->grade : 0);
        // Follows the sprite change, because the native size is taken from the sprite now set.
        grade_->setNativeSize();
    }
    if (soulStoneBlock_) soulStoneBlock_->setActive(true);
    if (soulStone_)
        soulStone_->text = Locale::getValue("RECRUITING_DUPLICATED_DESCRIPTION",
                                            std::vector<std::string>{Util::digit(static_cast<int>(reward.count))})
                               .value_or("");
    // Cleared first, so the figure of an earlier result doesn't remain when neither a guardian nor
    // a model is found. The guardian is preferred and the model is the fallback.
    clearFigure(model_);
    if (g) {
        showFigure(model_);
        SDManager::buildGuardianSD(model_, *g, SDManager::ANIM_IDLE, false, true, true);
    } else if (model) {
        showFigure(model_);
        SDManager::buildGuardianModelSD(model_, *model, SDManager::ANIM_IDLE, false, true, true);
    }
}

void DelCorporationResultPopup::onClickOk() {
    // Copied before the unload, which may destroy this popup; after it only the local value is
    // read.
    const bool stamp = isAd;
    UIManager::unload(Type::del_corporation_result, false);
    if (!stamp) return;
    UIManager::load(Type::stamp, StampUI::makeParam(true));
}

void DelCorporationResultPopup::onDestroy() { ok_.release(); }

// ---- help popup

void DelCorporationInfoPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    texts_[0] = platform::ui::requireElement<platform::ui::Text>(root, "Popup/List_1/Text_subject");
    // Entry 0 is the heading, so the index of a line is also its node name and the number in its
    // text key.
    for (int i = 1; i <= 5; ++i)
        texts_[i] = platform::ui::requireElement<platform::ui::Text>(
            root, "Popup/List_1/content/" + std::to_string(i) + "/text");
    dim_.bind(root, "dim", [] { UIManager::unload(Type::del_corporation_info, false); });
    onInit = true;
    initLocale();
}

void DelCorporationInfoPopup::initLocale() {
    setLocaleText(texts_[0], "DEL_CORP");
    // Key 2 of this series is also the toast shown when a run is tried without a full slot, so a
    // change to its wording appears in both places.
    for (int i = 1; i <= 5; ++i) setLocaleText(texts_[i], "DEL_CORP_INFO_" + std::to_string(i));
}

// The help has no data of its own; its texts are set by init() and again by reloadLocale().
void DelCorporationInfoPopup::build(const UIParam&) { init(); }

void DelCorporationInfoPopup::onDestroy() { dim_.release(); }

}  // namespace game
