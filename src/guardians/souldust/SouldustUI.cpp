// The soul dust exchange popup.
#include "guardians/souldust/SouldustUI.h"

#include <cmath>
#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianLogic.h"
#include "guardians/souldust/SouldustListUI.h"
#include "platform/ui/Find.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::GameObject;
using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
// Trades one guardian's soul stones for dust of its grade, and dust for its soul stones. build()
// binds the layout on first use, hides what depends on the grade, then fills both panels, the
// countdown and the slider. A click on either exchange checks the conditions locally, asks through
// a yes/no popup and hands the request to GuardianLogic. The continuation is refresh(), which
// reads the records again and passes the change on to SouldustListUI. guardianInfo is the state
// these steps share; the click handlers and refresh() do nothing while it is null.
constexpr const char* kSouldustUITag = "[SouldustUI]";
const std::string kDis = "PopUp/DisintegrateFrame/";
const std::string kAsm = "PopUp/SynthesizeFrame/";

const bool kSouldustUIRegistered = UIRegistry::add<SouldustUI>("SouldustUI");

// When the locale has no text for the key, the key itself is shown instead of an empty label.
std::string format(const std::string& key, const std::vector<std::string>& values) {
    return Locale::getValue(key, values).value_or(key);
}

// Accepts null because the element lookups in init() are stored without a check, so a label
// missing from the layout is passed over.
void setText(Text* t, const std::string& s) {
    if (t) t->text = s;
}

// A guardian without a model gets 0, which matches neither 4 nor 5 and so fails the grade tests
// further down.
int modelGrade(const Guardian& g) {
    auto m = g.model();
    return m ? m->grade : 0;
}

}  // namespace

UIParam SouldustUI::makeParam(std::shared_ptr<Guardian> guardian) {
    auto p = newParam();
    (*p)["guardian"] = std::move(guardian);
    return p;
}

// Any grade other than 4 and 5 hides both icons; clear() relies on this when it passes 0.
void SouldustUI::DustIcons::show(int grade) const {
    setShown(normal, grade == 4);
    setShown(shining, grade == 5);
}

// Both panels hold the same portrait subtree under different prefixes, so one routine binds
// either. For kDis the paths begin with "PopUp/DisintegrateFrame/GuardiansPortrait/". A missing
// figure object is logged and leaves figure null, while the other parts are still looked up.
SouldustUI::Portrait SouldustUI::bindPortrait(const std::string& panel) {
    auto* root = gameObject();
    const std::string p = panel + "GuardiansPortrait/";
    Portrait out;
    if (auto figure = platform::ui::findElement(root, p + "Portrait/bg/Guardians")) {
        out.figure = figure->getComponent<platform::SkeletonAnimation>();
        if (!out.figure) out.figure = figure->addComponent<platform::SkeletonAnimation>();
    } else {
        platform::ui::detail::warnMissing(root, p + "Portrait/bg/Guardians", false);
    }
    out.frame4 = requireObject(root, p + "Portrait/frame/4");
    out.frame5 = requireObject(root, p + "Portrait/frame/5");
    out.bg4 = requireObject(root, p + "Portrait/bg/4");
    out.bg5 = requireObject(root, p + "Portrait/bg/5");
    out.lock = requireObject(root, p + "Portrait/Lock");
    out.soulstoneText = requireElement<Text>(root, p + "soulstone/Text");
    out.patch = requireObject(root, p + "icon_group/patch");
    out.publi = requireObject(root, p + "icon_group/publi");
    out.cheat = requireObject(root, p + "icon_group/cheat");
    return out;
}

void SouldustUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    // Held weakly so that onDestroy() can tell whether the popup's object still exists without
    // keeping it alive itself.
    alive_ = root->weak_from_this();
    normalDustText = requireElement<Text>(root, "PopUp/frame/Powder/powder_normal/Text");
    shiningDustText = requireElement<Text>(root, "PopUp/frame/Powder/powder_shining/Text");
    closeBtn.bind(root, "PopUp/close_icon", [this] { exitUI(); });

    disTitleText = requireElement<Text>(root, kDis + "title_frame/Text");
    disassembleBtn.bind(root, kDis + "Btn_Disintegrate", [this] { onClickDisassemble(); });
    disBtnText = requireElement<Text>(root, kDis + "Btn_Disintegrate/Text");
    disPortrait_ = bindPortrait(kDis);
    disGuideText = requireElement<Text>(root, kDis + "Text");
    disDust_ = {requireObject(root, kDis + "Powder/Icon/icon_powder_Normal"),
                requireObject(root, kDis + "Powder/Icon/icon_powder_Shining")};
    slider_ = requireElement<platform::ui::Slider>(root, kDis + "Slider");
    // The listener captures this, so its id is kept for onDestroy() to remove it by.
    if (slider_)
        sliderListener_ = slider_->onValueChanged.addListener([this](float v) { onSliderChanged(v); });
    inputText = requireElement<Text>(root, kDis + "InputSoulstone/Text_AmountSoulstone");
    outputText = requireElement<Text>(root, kDis + "Output_Powder/Text_Amountpowder");
    outputDust_ = {requireObject(root, kDis + "Output_Powder/Icon/icon_powder_Normal"),
                   requireObject(root, kDis + "Output_Powder/Icon/icon_powder_Shining")};
    minusBtn.bind(root, kDis + "Btn_Minus", [this] { onClickMinus(); });
    plusBtn.bind(root, kDis + "Btn_Plus", [this] { onClickPlus(); });

    asmTitleText = requireElement<Text>(root, kAsm + "title_frame/Text");
    assembleBtn.bind(root, kAsm + "Btn_Synthesize", [this] { onClickAssemble(); });
    asmBtnText = requireElement<Text>(root, kAsm + "Btn_Synthesize/Text");
    asmPortrait_ = bindPortrait(kAsm);
    asmDustCountText = requireElement<Text>(root, kAsm + "Powder/Text");
    asmDust_ = {requireObject(root, kAsm + "Powder/Icon/icon_powder_Normal"),
                requireObject(root, kAsm + "Powder/Icon/icon_powder_Shining")};
    costText = requireElement<Text>(root, kAsm + "resource/text_amount");
    costDust_ = {requireObject(root, kAsm + "resource/Icon/icon_powder_Normal"),
                 requireObject(root, kAsm + "resource/Icon/icon_powder_Shining")};
    produceText = requireElement<Text>(root, kAsm + "SoulStone/Text");
    asmGuideText = requireElement<Text>(root, kAsm + "Text");
    dailyText = requireElement<Text>(root, kAsm + "DailyText");
    // The tick moves the countdown in the text. Once the period has ended getRefreshCount() gives
    // 0, so a rebuild on completion shows the full allowance again and drops the time.
    assembleTimer.setTickCallback([this] { buildAassembleText(); });
    assembleTimer.setCompleteCallback([this] { buildAassembleText(); });
    onInit = true;
    initLocale();
}

void SouldustUI::initLocale() {
    for (auto* t : {normalDustText, shiningDustText, disTitleText, disBtnText, disGuideText, inputText,
                    outputText, asmTitleText, asmBtnText, asmGuideText, dailyText, asmDustCountText, costText,
                    produceText, disPortrait_.soulstoneText, asmPortrait_.soulstoneText})
        Locale::setFontByLocale(t);
    setText(disTitleText, Locale::get("SOULSTONE_DISASSEMBLE_TITLE"));
    setText(disBtnText, Locale::get("SOULSTONE_DISASSEMBLE_TITLE"));
    setText(asmTitleText, Locale::get("SOULSTONE_ASSEMBLE_TITLE"));
    setText(asmBtnText, Locale::get("SOULSTONE_ASSEMBLE_TITLE"));
}

void SouldustUI::reloadLocale() {
    if (onInit)
        initLocale();
    else
        init();
}

// ---- build

void SouldustUI::build(const UIParam& param) {
    init();
    guardianInfo = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    // A later build() may bring another guardian, so whatever the previous one showed is hidden
    // first, even when no guardian was given.
    clear();
    if (!guardianInfo) {
        Log::w(kSouldustUITag, "opened without a guardian");
        // A countdown started by an earlier build() would otherwise go on running.
        assembleTimer.tickOff();
        return;
    }
    buildDust();
    const int grade = modelGrade(*guardianInfo);
    setText(asmGuideText,
            format("SOULTONE_ASSEMBLE_DESCRIPTION", {Locale::getGuardianName(guardianInfo->guardian_type)}));
    if (auto row = GuardianDataSet::getSouldustModel(grade)) {
        setText(costText, "-" + std::to_string(row->assemble_cost));
        setText(produceText, "+" + std::to_string(row->assemble_produce));
    }
    buildPortraits();
    buildSoulstones();
    buildAassembleText();
    setTimer();
    BuildDisassembleSlider();
}

// buildPortraits() shows the frame and background of the current grade but does not hide those of
// the other. Without this step a grade-5 guardian built after a grade-4 one would show both sets.
void SouldustUI::clear() {
    for (const Portrait* p : {&disPortrait_, &asmPortrait_})
        for (auto* go : {p->frame4, p->frame5, p->bg4, p->bg5, p->patch, p->publi, p->cheat, p->lock})
            setShown(go, false);
    for (const DustIcons* d : {&disDust_, &outputDust_, &asmDust_, &costDust_}) d->show(0);
}

void SouldustUI::buildDust() {
    auto dust = GuardianDataSet::getPlayerSouldust();
    setText(normalDustText, Util::digit(dust ? dust->souldust_4 : 0));
    setText(shiningDustText, Util::digit(dust ? dust->souldust_5 : 0));
}

void SouldustUI::buildPortraits() {
    auto model = guardianInfo->model();
    const int grade = model ? model->grade : 0;
    for (Portrait* p : {&disPortrait_, &asmPortrait_}) {
        // For a grade other than 4 or 5 no background is chosen: the frames stay hidden, as
        // clear() left them, and the figure keeps its parent.
        GameObject* bg = grade == 5 ? p->bg5 : grade == 4 ? p->bg4 : nullptr;
        if (bg) {
            setShown(grade == 5 ? p->frame5 : p->frame4, true);
            setShown(bg, true);
            // The figure hangs under the background of its grade, and moves to the other one when
            // a later build() brings a guardian of the other grade.
            if (p->figure) bg->attach(p->figure->gameObject()->shared_from_this());
        }
        if (model) {
            SDManager::buildGuardianModelSD(p->figure, *model, SDManager::ANIM_IDLE, true, true, true);
            setShown(p->patch, model->group == "Patch");
            setShown(p->publi, model->group == "Publi");
            setShown(p->cheat, model->group == "Cheat");
        }
        // The lock marks the same condition on which both exchanges refuse with NO_SUCH_GUARDIAN.
        setShown(p->lock, !guardianInfo->is_has_ally);
    }
}

void SouldustUI::buildSoulstones() {
    for (Portrait* p : {&disPortrait_, &asmPortrait_})
        setText(p->soulstoneText, Util::digit(guardianInfo->soul_stone));
}

// Runs from build(), from refresh() and from the timer callbacks, so it checks the guardian and
// grade itself. With a limit of 5 and 2 assemblies made, the line reads 3/5 with the remaining
// time beneath it. With none made, or once the period is over, it reads 5/5 and carries no time.
void SouldustUI::buildAassembleText() {
    if (!guardianInfo) return;
    const int grade = modelGrade(*guardianInfo);
    if (grade != 4 && grade != 5) return;
    auto dust = GuardianDataSet::getPlayerSouldust();
    const int n = dust ? dust->getRefreshCount(grade) : 0;
    auto row = GuardianDataSet::getSouldustModel(grade);
    const int limit = row ? row->assemble_limit : 0;
    setText(disGuideText,
            format("SOULSTONE_DISASSEMBLE_DESCRIPTION",
                   {Locale::get(grade == 5 ? "SOULSTONE_GOLDENDUST" : "SOULSTONE_SILVERDUST")}));
    setText(asmDustCountText, std::to_string(n));
    std::string line = Locale::get("SOULSTONE_ASSEMBLE_LIMIT") + " " + std::to_string(limit - n) + "/" +
                       std::to_string(limit);
    if (n >= 1 && dust) line += "\n" + TimeControl::getRemainTimeHourMinSecStr(dust->refresh_at);
    setText(dailyText, line);
    for (const DustIcons* d : {&disDust_, &outputDust_, &asmDust_, &costDust_}) d->show(grade);
}

// The countdown runs only while there is a count waiting to expire, which is also when the text
// shows a time. In every other case the timer is stopped, including one left over from the
// previous guardian.
void SouldustUI::setTimer() {
    const int grade = guardianInfo ? modelGrade(*guardianInfo) : 0;
    auto dust = GuardianDataSet::getPlayerSouldust();
    if ((grade == 4 || grade == 5) && dust && dust->getRefreshCount(grade) > 0)
        assembleTimer.setTime(dust->refresh_at);
    else
        assembleTimer.tickOff();
}

// Starts the choice again at 0, with the soul stones held as the maximum. The maximum is a copy,
// so it follows a change of soul_stone only when this is called again. Setting the value without
// notification does not reach the listener, hence the direct call that brings both amounts back to
// 0.
void SouldustUI::BuildDisassembleSlider() {
    if (!slider_) return;
    slider_->setMinValue(0);
    slider_->setMaxValue(static_cast<float>(guardianInfo ? guardianInfo->soul_stone : 0));
    slider_->setValueWithoutNotify(0);
    onSliderChanged(0);
}

// The slider can stand between whole numbers and is rounded down: 7.8 counts as 7, the same number
// onSliderChanged() displays.
int SouldustUI::sliderCount() const {
    return slider_ ? static_cast<int>(std::floor(slider_->value())) : 0;
}

// Both labels take the same number, because one soul stone is presented as one dust: a value of
// 7.8 shows 7 going in and 7 coming out.
void SouldustUI::onSliderChanged(float value) {
    const int n = static_cast<int>(std::floor(value));
    setText(inputText, "-" + Util::digit(n));
    setText(outputText, "+" + Util::digit(n));
}

void SouldustUI::onClickMinus() {
    // Goes through setValue(), which unlike setValueWithoutNotify() raises the change event, so
    // the two amounts follow without further work here.
    if (slider_ && slider_->value() > slider_->minValue()) slider_->setValue(slider_->value() - 1);
}

void SouldustUI::onClickPlus() {
    if (slider_ && slider_->value() < slider_->maxValue()) slider_->setValue(slider_->value() + 1);
}

// ---- the exchanges

void SouldustUI::onClickDisassemble() {
    if (!guardianInfo) return;
    // One soul dust request at a time: a click during another is dropped with a log line and no
    // toast.
    if (GuardianLogic::isInFlight(GuardianLogic::Group::souldust)) {
        Log::d(kSouldustUITag, "disassembly ignored: a soul dust request is under way");
        return;
    }
    const int n = sliderCount();
    const int grade = modelGrade(*guardianInfo);
    // The first condition that holds picks the message. The stones are compared with the count
    // once more because the slider's maximum dates from the last BuildDisassembleSlider() and the
    // record may have changed since.
    const char* refusal = !guardianInfo->is_has_ally                  ? "NO_SUCH_GUARDIAN"
                          : n == 0                                    ? "NOT_ENOUGH_SOULSTONE"
                          : !GuardianDataSet::getSouldustModel(grade) ? "INVALID_GUARDIAN_GRADE"
                          : guardianInfo->soul_stone < n              ? "NOT_ENOUGH_SOULSTONE"
                                                                      : nullptr;
    if (refusal) {
        UIManager::playToast(Locale::get(refusal));
        return;
    }
    const std::string type = guardianInfo->guardian_type;
    const std::string text = format("SOULSTONE_DISASSEMBLE_DIALOG",
                                    {Locale::getGuardianName(type), Util::digit(n), Util::digit(n)});
    UIManager::loadYesNoPopup(text, [this, type](const ObjectArray*) {
        // The order matters twice. The count is read for the request before the slider goes back
        // to 0 below; the other way round, 0 would be sent. In the continuation refresh() comes
        // first, so that the slider takes its new maximum from the updated guardian.
        GuardianLogic::soulstoneDisassemble(type, sliderCount(), [this] {
            refresh();
            BuildDisassembleSlider();
        });
        BuildDisassembleSlider();
    });
}

void SouldustUI::onClickAssemble() {
    if (!guardianInfo) return;
    if (GuardianLogic::isInFlight(GuardianLogic::Group::souldust)) {
        Log::d(kSouldustUITag, "assembly ignored: a soul dust request is under way");
        return;
    }
    const std::string type = guardianInfo->guardian_type;
    // An exclusion blocks the assembly only while its unlock time lies ahead; a time of 0 or one
    // already passed lets the click go on to the other checks.
    if (auto exclusion = GuardianDataSet::getGuardianExcludeModel(type);
        exclusion && exclusion->assemble_unlock_at > 0 &&
        TimeControl::getRemainTime(exclusion->assemble_unlock_at) > 0) {
        UIManager::playToast(format("CONTENT_OPEN_FROM_DATE", {exclusion->assemble_unlock_at_string}));
        return;
    }
    const int grade = modelGrade(*guardianInfo);
    auto row = GuardianDataSet::getSouldustModel(grade);
    auto dust = GuardianDataSet::getPlayerSouldust();
    // Any grade but 5 reads the grade-4 dust here; grades other than 4 and 5 are refused below
    // before this amount is compared.
    const int held = !dust ? 0 : grade == 5 ? dust->souldust_5 : dust->souldust_4;
    // The test for a missing row has to stand before the two that read it, since evaluation stops
    // at the first match. Without a dust record the limit test is passed over and held is 0, so
    // any positive cost is refused. With a cost of 30, holding 29 is refused and holding 30 goes
    // through.
    const char* refusal = !guardianInfo->is_has_ally           ? "NO_SUCH_GUARDIAN"
                          : !row || (grade != 4 && grade != 5) ? "INVALID_GUARDIAN_GRADE"
                          : dust && dust->getRefreshCount(grade) >= row->assemble_limit
                              ? "ASSEMBLE_LIMIT_REACHED"
                          : held < row->assemble_cost ? "NOT_ENOUGH_SOULDUST"
                                                      : nullptr;
    if (refusal) {
        UIManager::playToast(Locale::get(refusal));
        return;
    }
    // row can be read without a test from here on, as a missing one was refused above.
    const std::string text = format("SOULSTONE_ASSEMBLE_DIALOG",
                                    {std::to_string(row->assemble_cost), Locale::getGuardianName(type),
                                     std::to_string(row->assemble_produce), std::to_string(grade)});
    UIManager::loadYesNoPopup(text, [this, type](const ObjectArray*) {
        GuardianLogic::soulstoneAssemble(type, [this] { refresh(); });
        BuildDisassembleSlider();
    });
}

void SouldustUI::refresh() {
    if (!guardianInfo) return;
    // The data set may hold a different object for this type by now, so the guardian is looked up
    // again before the steps below read it. If the lookup finds nothing, the present record stays
    // in use.
    if (auto current = GuardianDataSet::getGuardian(guardianInfo->guardian_type)) guardianInfo = current;
    buildDust();
    buildAassembleText();
    setTimer();
    buildSoulstones();
    // The cast gives null when there is no list popup to update, and the step is then skipped.
    if (auto* list = dynamic_cast<SouldustListUI*>(UIManager::getUI(UI::Type::guardian_souldust_list)))
        list->refresh(guardianInfo->guardian_type);
}

// ---- closing

void SouldustUI::exitUI() {
    assembleTimer.tickOff();
    UIManager::unload(this);
}

bool SouldustUI::onBack() {
    // Leaves by the same path as the close icon, so the countdown is stopped either way.
    exitUI();
    return true;
}

void SouldustUI::onDestroy() {
    for (auto* b : {&closeBtn, &disassembleBtn, &assembleBtn, &minusBtn, &plusBtn}) b->release();
    // slider_ is a raw pointer into the popup's object tree, so it is touched only while that
    // object can still be locked.
    if (slider_ && alive_.lock()) slider_->onValueChanged.removeListener(sliderListener_);
    slider_ = nullptr;
    // Covers a popup destroyed without exitUI(); the timer's callbacks capture this and must not
    // fire afterwards.
    assembleTimer.tickOff();
}

}  // namespace game
