// The invention disassembly popup, its list slot and the grade choice popup.
#include "inventions/InventionDisassemblePopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDetailPopup.h"
#include "inventions/InventionLogic.h"
#include "inventions/SuccessResultPopup.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using Key = Updater::CallbackKey;
using Text = platform::ui::Text;

// The add call runs during static initialisation, and the bool exists only to give it a place to
// run. The string is the name the popup is registered under.
const bool kInventionDisassemblePopupRegistered =
    UIRegistry::add<InventionDisassemblePopup>("InventionDisassemblePopup");
const bool kInventionDisassembleSelectGradePopupRegistered =
    UIRegistry::add<InventionDisassembleSelectGradePopup>("InventionDisassembleSelectGradePopup");

// Fills the text of the key with one number. When the locale has no such text the key itself comes
// back, so the label shows the raw key instead of staying empty.
std::string disassembleFilled(const std::string& key, int value) {
    return Locale::getValue(key, {Util::digit(value)}).value_or(key);
}

}  // namespace

// ---- slot

UIParam InventionDisassembleSlot::makeParam(std::shared_ptr<Invention> invention, ClickCb cb, bool isSelected,
                                            int index) {
    // The four keys and their stored types must match what build reads with paramOr.
    auto p = newParam();
    (*p)["invention"] = std::move(invention);
    (*p)["cb"] = std::move(cb);
    (*p)["is_selected"] = isSelected;
    (*p)["index"] = index;
    return p;
}

// The callback, the selection flag and the index are taken before buildOwned, so they are set even
// when buildOwned returns false and the drawing below is left out.
void InventionDisassembleSlot::build(const UIParam& param) {
    init();
    clickCb = paramOr<ClickCb>(param, "cb", nullptr);
    isSelected = paramOr<bool>(param, "is_selected", false);
    idx = paramOr<int>(param, "index", 0);
    if (!buildOwned(param, "[InventionDisassembleSlot]")) return;
    setShown(gradeImage, false);
    setShown(lockIconObj, false);
    buildOptionCount();
    // The mark only mirrors the flag handed in. The slot never changes its own selection; the
    // popup does that and builds the slot again with a new param.
    setShown(selectObj, isSelected);
    gameObject()->setActive(true);
}

// Writes the changes left against the allowed total, for example "3/5" for a count of 3 and a
// constant of 5.
void InventionDisassembleSlot::buildOptionCount() {
    if (!optionCountText) return;
    setShown(optionCountText, true);
    auto grade = InventionDataSet::getInventionGrade(*invention);
    // Without a grade row, or with a grade that has no options, the text is emptied rather than
    // hidden. Clearing it matters because a reused slot would otherwise show the numbers of the
    // invention it held before.
    if (!grade || grade->option_count == 0) {
        optionCountText->text.clear();
        return;
    }
    const auto& constants = InventionDataSet::invention_const_model;
    // While the constants are not loaded the right side reads 0, as in "3/0". The colour depends
    // on the left number alone: white above zero, red at zero.
    optionCountText->text = Util::digit(invention->option_change_count) + "/" +
                            Util::digit(constants ? constants->option_change_count : 0);
    optionCountText->color = ZUtil::getColor(invention->option_change_count > 0 ? ZUtil::StrColorType::white
                                                                                : ZUtil::StrColorType::red);
}

void InventionDisassembleSlot::onClickThisBtn() {
    // A press already used up as a long press ends here, so it neither plays the click sound nor
    // changes the selection.
    if (consumeLongPress()) return;
    SoundControl::playEffectBtn(1);
    // The slot hands over itself, because the popup needs both its invention and its idx.
    if (clickCb) clickCb(this);
}

// ---- popup

UIParam InventionDisassemblePopup::makeParam(InventionList list) {
    auto p = newParam();
    (*p)["sorted_invention_list"] = std::move(list);
    return p;
}

// Binds the layout once; later calls return at the flag, so the buttons are not bound a second
// time when build runs again.
void InventionDisassemblePopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    const std::string f = "PopUp/frame/";
    counters_.bind(root, f, InventionCounters::Material | InventionCounters::Cash);
    list_.bind(root, f + "FrameScroll/LoopScroll", POOL_SIZE);
    disassemble_.bind(root, f + "Btn_decompose", [this] { onClickDisassembleBtn(); });
    disassembleText_ = requireElement<Text>(root, f + "Btn_decompose/Text");
    selectGrade_.bind(root, f + "Btn_SelectGrade", [this] { onClickSelectGradeBtn(); });
    selectGradeText_ = requireElement<Text>(root, f + "Btn_SelectGrade/Text");
    close_.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    dim_.bind(root, "dim", [this] { onClickCloseBtn(); });
    // The flag has to be set before initLocale, which returns at once while it is false and would
    // leave the labels unset.
    onInit_ = true;
    initLocale();
}

void InventionDisassemblePopup::initLocale() {
    // A locale change can arrive before the first build, when the text pointers are still null.
    if (!onInit_) return;
    counters_.applyFont();
    applyLocaleFont({disassembleText_, selectGradeText_});
    invention_ui::setText(disassembleText_, Locale::get("INVENTION_DISASSEMBLE"));
    invention_ui::setText(selectGradeText_, Locale::get("INVENTION_GRADE_SELECT"));
}

void InventionDisassemblePopup::reloadLocale() {
    initLocale();
    list_.reloadLocale(true);
}

// Each opening starts with an empty selection. The clear must come before buildScroll, since
// slotParam reads the selection for every row.
void InventionDisassemblePopup::build(const UIParam& param) {
    init();
    sortedInventionList = paramOr<InventionList>(param, "sorted_invention_list", {});
    selectedDic.clear();
    buildMaterial();
    buildCash();
    buildScroll(false);
    gameObject()->setActive(true);
}

void InventionDisassemblePopup::buildCash() { counters_.buildCash(); }

void InventionDisassemblePopup::buildMaterial() { counters_.buildMaterial(); }

// Takes a snapshot of one row: the selected flag is looked up now, so a later change of
// selectedDic shows only after the param is made again. The index must be inside
// sortedInventionList, as it is not checked here.
UIParam InventionDisassemblePopup::slotParam(size_t index) {
    const auto& invention = sortedInventionList[index];
    return InventionDisassembleSlot::makeParam(
        invention, [this](InventionDisassembleSlot* s) { onClickSlot(s); }, selectedDic.count(invention->id) > 0,
        static_cast<int>(index));
}

void InventionDisassemblePopup::buildScroll(bool refresh) {
    // paramList is rebuilt in the order of sortedInventionList, so one index means the same
    // invention in both. onClickSlot relies on this when it replaces a single entry.
    paramList.clear();
    paramList.reserve(sortedInventionList.size());
    for (size_t i = 0; i < sortedInventionList.size(); ++i) paramList.push_back(slotParam(i));
    list_.show(this, paramList, refresh);
}

// Toggles one invention in the selection and redraws the list with that entry replaced.
void InventionDisassemblePopup::onClickSlot(InventionDisassembleSlot* slot) {
    if (!slot || !slot->invention) return;
    auto invention = slot->invention;
    // A reinforced invention is refused with a toast before the selection is touched. selectGrade
    // applies the same rule silently, so neither way of choosing lets one in.
    if (invention->inven_reinforcement > 0) {
        UIManager::playToast(Locale::get("INVENTION_DISASSEMBLE_REJECT_REINFORCED"));
        return;
    }
    // erase returns the number of entries removed. A result of 1 means the invention was chosen
    // and is now dropped; 0 means it was not, so it is added.
    if (!selectedDic.erase(invention->id)) selectedDic[invention->id] = invention;
    // A negative idx turns into a huge size_t and fails the range check as well. In that case the
    // selection has changed but no row is redrawn.
    const auto index = static_cast<size_t>(slot->idx);
    if (index >= paramList.size() || index >= sortedInventionList.size()) return;
    paramList[index] = slotParam(index);
    list_.show(this, paramList, true);
}

// Replaces the selection instead of adding to it. With grade 3, inventions of grades 1 to 3 are
// chosen, and a grade 5 one tapped earlier is dropped.
void InventionDisassemblePopup::selectGrade(int grade) {
    selectedDic.clear();
    for (const auto& invention : sortedInventionList) {
        auto model = invention->model();
        // Bookmarked inventions are kept out of the bulk choice; a tap still chooses them.
        if (invention->inven_reinforcement <= 0 && model && model->grade <= grade &&
            invention->bookmark == Invention::Bookmark::None)
            selectedDic[invention->id] = invention;
    }
    // Any number of rows may have changed, so the whole param list is made again, unlike the
    // single entry after a tap.
    buildScroll(false);
}

void InventionDisassemblePopup::onClickDisassembleBtn() {
    SoundControl::playEffectBtn(1);
    // With nothing chosen the button only plays its sound; no question is opened.
    if (selectedDic.empty()) return;
    // Adds up what each chosen invention earns by its grade row. Two that earn 10 and one that
    // earns 25 give 45; an invention without a grade row adds nothing to the shown sum.
    int sum = 0;
    for (const auto& [id, invention] : selectedDic)
        if (auto row = InventionDataSet::getInventionGrade(*invention)) sum += row->disassemble_earn;
    UIManager::loadYesNoCostPopup(Locale::get("INVENTION_DISASSEMBLE_POPUP"), RewardType::material, Util::digit(sum),
                                  false, [this](const ObjectArray*) {
                                      // The ids are gathered when the question is answered, from
                                      // the selection as it stands then, in ascending order
                                      // because selectedDic is a std::map.
                                      std::vector<int64_t> ids;
                                      for (const auto& [id, invention] : selectedDic) ids.push_back(id);
                                      InventionLogic::disassemble(ids, [this] { afterDisassemble(); });
                                  });
}

void InventionDisassemblePopup::afterDisassemble() {
    buildMaterial();
    // This key also reaches onListChange of this popup, which clears the selection and rebuilds
    // the rows. The result popup is loaded after that, so the list behind it is already redrawn.
    Updater::runCallback(Key::invention_disassemble);
    UIManager::load(UI::Type::success_result,
                    SuccessResultPopup::makeDisassembleParam(InventionDataSet::disassembledMaterial));
}

// The chosen grade does not come back from this call. The grade popup sends it through the
// Updater, and onSelectGrade receives it.
void InventionDisassemblePopup::onClickSelectGradeBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::invention_disassemble_select_grade);
}

void InventionDisassemblePopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::invention_disassemble);
}

void InventionDisassemblePopup::onSelectGrade(const ObjectArray* param) {
    if (!param || param->empty()) return;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a param
    // that does not hold exactly an int is ignored.
    const int* grade = std::any_cast<int>(&param->front());
    if (!grade) return;
    selectGrade(*grade);
}

// Follows a disassembly. selectedDic holds shared pointers, so without the clear the inventions
// just used up would stay chosen and count in the next sum.
void InventionDisassemblePopup::onListChange() {
    selectedDic.clear();
    buildScroll(false);
}

// Runs for each of the kRefreshKeys. It drops the selection like onListChange, but redraws with
// the refresh flag set.
void InventionDisassemblePopup::onInventionRefresh() {
    selectedDic.clear();
    buildScroll(true);
}

// Every key linked here needs its match in unlinkCallback with the same method, or the Updater
// would keep a callback to a popup that has been unlinked.
void InventionDisassemblePopup::linkCallback() {
    Updater::addCallbackNoParam(Key::resource_change_cash, this, &InventionDisassemblePopup::buildCash);
    Updater::addCallback(Key::invention_disassemble_select_grade, this, &InventionDisassemblePopup::onSelectGrade);
    Updater::addCallbackNoParam(Key::invention_disassemble, this, &InventionDisassemblePopup::onListChange);
    for (Key k : invention_ui::kRefreshKeys) Updater::addCallbackNoParam(k, this, &InventionDisassemblePopup::onInventionRefresh);
}

void InventionDisassemblePopup::unlinkCallback() {
    Updater::removeCallback(Key::resource_change_cash, this, &InventionDisassemblePopup::buildCash);
    Updater::removeCallback(Key::invention_disassemble_select_grade, this, &InventionDisassemblePopup::onSelectGrade);
    Updater::removeCallback(Key::invention_disassemble, this, &InventionDisassemblePopup::onListChange);
    for (Key k : invention_ui::kRefreshKeys) Updater::removeCallback(k, this, &InventionDisassemblePopup::onInventionRefresh);
}

// The scroll list asks the popup for slots and gives them back through these two methods; list_
// owns the handling of both.
ISlotUI* InventionDisassemblePopup::GetSlot() { return list_.get(); }

void InventionDisassemblePopup::ReturnSlot(ISlotUI* slot) { list_.giveBack(slot); }

void InventionDisassemblePopup::onDestroy() {
    for (auto* b : {&dim_, &close_, &disassemble_, &selectGrade_}) b->release();
}

// ---- grade choice

void InventionDisassembleSelectGradePopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    questionText_ = requireElement<Text>(root, "Popup/Frame/text_Dec");
    gradeText_ = requireElement<Text>(root, "Popup/SlideFrame/title_frame/Text_grade");
    slider_ = requireElement<platform::ui::Slider>(root, "Popup/SlideFrame/Slider");
    if (slider_) {
        // slider_ is a raw pointer, so a weak pointer to its object is kept beside it to tell in
        // onDestroy whether the slider still exists.
        sliderObj_ = slider_->gameObject()->weak_from_this();
        // The cast cuts off the fraction, so a slider at 2.7 means grade 2. The returned id is
        // stored because removing the listener needs it.
        sliderListener_ = slider_->onValueChanged.addListener([this](float v) {
            currentGrade = static_cast<int>(v);
            buildInfo();
        });
    }
    minus_.bind(root, "Popup/SlideFrame/Btn_Minus", [this] { onClickMinusBtn(); });
    plus_.bind(root, "Popup/SlideFrame/Btn_Plus", [this] { onClickPlusBtn(); });
    no_.bind(root, "Popup/btn_no", [this] { onClickNoBtn(); });
    noText_ = requireElement<Text>(root, "Popup/btn_no/Text");
    ok_.bind(root, "Popup/btn_ok", [this] { onClickOkBtn(); });
    okText_ = requireElement<Text>(root, "Popup/btn_ok/Text");
    onInit_ = true;
}

// Each opening starts again at grade 1, whatever was picked the last time.
void InventionDisassembleSelectGradePopup::build(const UIParam&) {
    init();
    currentGrade = 1;
    if (slider_) {
        slider_->setMinValue(1);
        // MaxGrade may be below 1, for instance 0; the upper end is then raised to 1 so that it
        // does not fall under the lower end.
        slider_->setMaxValue(static_cast<float>(std::max(1, InventionDataSet::MaxGrade)));
        // Set without notifying, so the listener does not run for this; buildInfo is called once
        // below instead.
        slider_->setValueWithoutNotify(1);
    }
    buildInfo();
    gameObject()->setActive(true);
}

// Both the question and the title contain the grade, so this runs after each change of
// currentGrade as well as on a locale change.
void InventionDisassembleSelectGradePopup::buildInfo() {
    applyLocaleFont({questionText_, gradeText_, noText_, okText_});
    invention_ui::setText(questionText_, disassembleFilled("INVENTION_GRADE_SELECT_ASK", currentGrade));
    invention_ui::setText(gradeText_, disassembleFilled("INVENTION_GRADE", currentGrade));
    invention_ui::setText(noText_, Locale::get("DIALOGUE_NO"));
    invention_ui::setText(okText_, Locale::get("DIALOGUE_OK"));
}

void InventionDisassembleSelectGradePopup::onClickMinusBtn() {
    SoundControl::playEffectBtn(1);
    // Grade 1 is the lower end, the same as the slider's minimum.
    if (currentGrade <= 1) return;
    --currentGrade;
    // The slider follows the button silently. A notification would run the listener and build the
    // texts twice.
    if (slider_) slider_->setValueWithoutNotify(static_cast<float>(currentGrade));
    buildInfo();
}

void InventionDisassembleSelectGradePopup::onClickPlusBtn() {
    SoundControl::playEffectBtn(1);
    // With a MaxGrade of 5 the button steps from 4 to 5 and then does nothing but play its sound.
    if (currentGrade >= InventionDataSet::MaxGrade) return;
    ++currentGrade;
    if (slider_) slider_->setValueWithoutNotify(static_cast<float>(currentGrade));
    buildInfo();
}

void InventionDisassembleSelectGradePopup::onClickOkBtn() {
    SoundControl::playEffectBtn(1);
    // currentGrade must travel as an int, since onSelectGrade casts to exactly that type. The
    // choice is sent before the popup unloads itself.
    Updater::runParamCallback(Key::invention_disassemble_select_grade, ObjectArray{currentGrade});
    UIManager::unload(UI::Type::invention_disassemble_select_grade);
}

// Closes without sending the key, so the selection in the disassembly popup stays as it was.
void InventionDisassembleSelectGradePopup::onClickNoBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::invention_disassemble_select_grade);
}

void InventionDisassembleSelectGradePopup::onDestroy() {
    // The weak pointer is tested before slider_ is used, because the slider's object may be
    // destroyed before this popup and the raw pointer would then dangle.
    if (slider_ && sliderObj_.lock()) slider_->onValueChanged.removeListener(sliderListener_);
    for (auto* b : {&minus_, &plus_, &no_, &ok_}) b->release();
}

}  // namespace game
