// The dispatch level popup.
#include "dungeons/DispatchLevelPopup.h"

#include "core/foundation/Util.h"
#include "dungeons/DispatchDataSet.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Fills the level popup from the player's dispatch record and the level table. build binds once,
// then refreshes resources, experience and quest chances in turn before showing the popup. The
// experience part reads the row of the next level, while the chances and the slot count read the
// row of the current one. Missing records count as level 0 with no experience, and missing rows
// have their own display.
const bool kDispatchLevelPopupRegistered = UIRegistry::add<DispatchLevelPopup>("DispatchLevelPopup");
using platform::ui::Text;

// Falls back to the key itself when no text comes back, so a missing translation shows up as its
// key.
std::string levelValue(const char* key, const std::vector<std::string>& values) {
    return Locale::getValue(key, values).value_or(key);
}

}  // namespace

void DispatchLevelPopup::init() {
    if (_onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    _materialValueText = requireElement<Text>(root, "PopUp/frame/ResourceBar_Grid/MicroChip/Text");
    _shardValueText = requireElement<Text>(root, "PopUp/frame/ResourceBar_Grid/Flake/Text");
    _cashValueText = requireElement<Text>(root, "PopUp/frame/ResourceBar_Grid/Diamond/Text");
    _lvText = requireElement<Text>(root, "PopUp/frame/Text_level");
    _lvBarSlider = requireElement<platform::ui::Slider>(root, "PopUp/frame/Exp");
    _remainExpText = requireElement<Text>(root, "PopUp/frame/Text_exp");
    _infoTitleText = requireElement<Text>(root, "PopUp/frame/InfoTitle/text");
    _infoLevelText = requireElement<Text>(root, "PopUp/frame/Info/Level/1/text");
    _infoCountText = requireElement<Text>(root, "PopUp/frame/Info/Level/1/text_count");
    for (int g = 1; g <= 8; ++g) {
        const std::string path = "PopUp/frame/Info/Grade/" + std::to_string(g);
        // Grades run from 1 to 8 and the array from 0 to 7, so grade 3 is kept in _slotArr[2].
        // buildProb uses the same shift.
        _slotArr[g - 1] = {platform::ui::requireObject(root, path),
                           requireElement<Text>(root, path + "/ProbText")};
    }
    _closeBtn.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    _dimBtn.bind(root, "dim", [this] { onClickCloseBtn(); });
    _onInit = true;
    initLocale();
}

void DispatchLevelPopup::initLocale() {
    for (auto* t : {_materialValueText, _shardValueText, _cashValueText, _lvText, _remainExpText,
                    _infoTitleText, _infoLevelText, _infoCountText})
        if (t) Locale::setFontByLocale(t);
    for (auto& s : _slotArr)
        if (s._probText) Locale::setFontByLocale(s._probText);
    if (_infoTitleText) _infoTitleText->text = Locale::get("DISPATCH_LV_INFO_TITLE");
}

void DispatchLevelPopup::build(const UIParam&) {
    init();
    buildResource();
    buildExp();
    buildProb();
    gameObject()->setActive(true);
}

void DispatchLevelPopup::buildResource() {
    if (_materialValueText) _materialValueText->text = Util::digit(DispatchDataSet::inventionMaterial());
    if (_shardValueText) _shardValueText->text = Util::digit(DispatchDataSet::inventionShard());
    buildCash();
}

// Shows 0 while there is no player record.
void DispatchLevelPopup::buildCash() {
    if (_cashValueText)
        _cashValueText->text = Util::digit(PlayerDataSet::player ? PlayerDataSet::player->cash : 0);
}

void DispatchLevelPopup::buildExp() {
    const auto& pd = DispatchDataSet::playerDispatch;
    const int level = pd ? pd->level : 0;
    const int exp = pd ? pd->exp : 0;
    // The threshold for leaving a level is stored in the row of the level after it: at level 4 the
    // bar is measured against accum_exp of row 5. No such row means the top level.
    auto next = DispatchDataSet::getLevelModel(level + 1);
    if (next) {
        if (_remainExpText)
            _remainExpText->text =
                levelValue("DISPATCH_REMAIN_EXP", {Util::digit(exp), Util::digit(next->accum_exp)});
        // A next threshold of 0 or less reads as a full bar.
        const float value =
            next->accum_exp > 0 ? static_cast<float>(exp) / static_cast<float>(next->accum_exp) : 1.0f;
        // exp is divided by the whole threshold, without subtracting that of the current level:
        // 300 of 1200 sets the bar to 0.25.
        if (_lvBarSlider) _lvBarSlider->setValue(value);
    } else {
        if (_remainExpText) _remainExpText->text = Locale::get("MAXLEVEL_ENG");
        // At the top level there is nothing to divide by, so the slider is set to its own maximum.
        if (_lvBarSlider) _lvBarSlider->setValue(_lvBarSlider->maxValue());
    }
    if (_lvText) _lvText->text = levelValue("DISPATCH_LV_ENG", {std::to_string(level)});
}

// The weights need not add up to 100: a weight of 30 in a sum of 120 gives 25%. The casts keep the
// division from truncating to 0. The sum must not be 0, which buildProb checks before calling.
std::string DispatchLevelPopup::chanceText(int weight, int sum) {
    return Util::digit(static_cast<float>(weight) / static_cast<float>(sum) * 100.0f) + "%";
}

void DispatchLevelPopup::buildProb() {
    const int level = DispatchDataSet::playerDispatch ? DispatchDataSet::playerDispatch->level : 0;
    if (_infoLevelText) _infoLevelText->text = levelValue("DISPATCH_LV_ENG", {std::to_string(level)});
    auto row = DispatchDataSet::getLevelModel(level);
    // Without a row for the current level the count is empty and no chance is shown.
    if (_infoCountText)
        _infoCountText->text =
            row ? levelValue("DISPATCH_LV_INFO_COUNT", {std::to_string(row->dispatch_count)}) : "";
    // A sum of 0 stands both for a missing row and for a row whose weights are all 0; either way
    // every grade is hidden.
    const int sum = row ? row->totalProb() : 0;
    for (int g = 1; g <= 8; ++g) {
        auto& slot = _slotArr[g - 1];
        const int weight = row ? row->change(g) : 0;
        const bool shown = sum != 0 && weight != 0;
        // Set in both directions, so a grade hidden at one level comes back when the popup is
        // built again at a level that offers it.
        if (slot.obj) slot.obj->setActive(shown);
        if (shown && slot._probText) slot._probText->text = chanceText(weight, sum);
    }
}

void DispatchLevelPopup::onClickCloseBtn() {
    UIManager::unload(UI::Type::dispatch_level, false);
}

void DispatchLevelPopup::onDestroy() {
    _closeBtn.release();
    _dimBtn.release();
}

}  // namespace game
