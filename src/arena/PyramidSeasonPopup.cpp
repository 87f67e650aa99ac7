// The tower's previous-season popup and the season reward row.
#include "arena/PyramidSeasonPopup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

// Shows the pending result of the previous season and draws single brackets of the season reward
// table. open() loads the popup only while TowerDataSet::prevSeasonResult is set; build() fills
// the texts from it and notes in built_ whether there was one, and afterActivate() closes a popup
// that had none. The confirm button closes the popup and then clears the pending result. The
// reward row is independent of the popup: it receives a TowerSeasonRewardModel through
// makeParam(), keeps it in tsrm, and redraws from there when the language changes.
constexpr const char* kPyramidSeasonPopupTag = "PyramidSeasonPopup";
const bool kPyramidSeasonPopupRegistered = UIRegistry::add<PyramidSeasonPopup>("PyramidSeasonPopup");

void seasonPopupSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// A reward count as a whole number: truncated, within the int range.
int seasonPopupWhole(double count) {
    // NaN must go before the clamp, which would pass it through, and converting NaN to int is
    // undefined.
    if (!std::isfinite(count)) return 0;
    // The clamp works on doubles because a cast of an out-of-range double is undefined as well.
    // 12.9 gives 12, -3.7 gives -3 and 1e12 gives 2147483647.
    const double t = std::trunc(count);
    return static_cast<int>(std::clamp(t, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

// ---- season popup

void PyramidSeasonPopup::open() {
    if (!TowerDataSet::prevSeasonResult) return;
    UIManager::load(UI::Type::pyramid_season);
}

void PyramidSeasonPopup::init() {
    // Later builds of the same instance keep the elements already found and do not bind the
    // confirm button a second time.
    if (onInit) return;
    auto* root = gameObject();
    titleText = requireElement<Text>(root, "PopUP/Title/Text");
    rankingTitleText = requireElement<Text>(root, "PopUP/Frame/Result_title/Text");
    rankingText = requireElement<Text>(root, "PopUP/Frame/Result_frame/text_rank");
    scoreText = requireElement<Text>(root, "PopUP/Frame/Result_frame/text_point");
    rewardTitleText = requireElement<Text>(root, "PopUP/Frame/Reward_title/Text");
    rewardText = requireElement<Text>(root, "PopUP/Frame/Reward_frame/text");
    nextFloorText = requireElement<Text>(root, "PopUP/Frame/text");
    confirmBtn_.bind(root, "PopUP/Frame/Btn_Yellow", [this] { onClickConfirmBtn(); });
    confirmText = requireElement<Text>(root, "PopUP/Frame/Btn_Yellow/Text");
    dim_ = requireObject(root, "dim");
    onInit = true;
    initLocale();
}

void PyramidSeasonPopup::initLocale() {
    // All eight texts get the font, but only the four fixed ones get their wording here; the other
    // four carry numbers of the result and are written by build().
    for (auto* t : {titleText, rankingTitleText, rankingText, scoreText, rewardTitleText, rewardText,
                    nextFloorText, confirmText})
        if (t) Locale::setFontByLocale(t);
    seasonPopupSet(titleText, Locale::get("PYRAMID_SEASON_START_TITLE"));
    seasonPopupSet(rankingTitleText, Locale::get("PYRAMID_SEASON_RANKING_TITLE"));
    seasonPopupSet(rewardTitleText, Locale::get("PYRAMID_SEASON_RANKING_REWARD_TITLE"));
    seasonPopupSet(confirmText, Locale::get("PYRAMID_SEASON_CONFIRM"));
}

void PyramidSeasonPopup::build(const UIParam&) {
    const auto result = TowerDataSet::prevSeasonResult;
    // Set before the early return, so that a build without a result also overwrites the true left
    // by an earlier one; afterActivate() decides by it.
    built_ = result != nullptr;
    // Leaves before init(): on a first build without a result the elements stay null and the
    // confirm button unbound.
    if (!result) return;
    init();
    SoundControl::playEffect("get_reward_1");
    seasonPopupSet(rankingText, Locale::getValueDataDefault("PYRAMID_SEASON_RANKING", "", {result->ranking}));
    seasonPopupSet(scoreText, Locale::getValueDataDefault("PYRAMID_SEASON_SCORE", "", {Util::digit(result->score)}));
    // A result without its reward record received nothing.
    const int reward = result->reward ? seasonPopupWhole(result->reward->count) : 0;
    if (!result->reward) Log::w(kPyramidSeasonPopupTag, "previous season without a reward, shown as 0");
    seasonPopupSet(rewardText, Locale::getValueDataDefault("PYRAMID_SEASON_RANKING_REWARD", "", {Util::digit(reward)}));
    // Lets the listeners registered for the diamond count redraw; the popup itself adds nothing to
    // the balance.
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    // Read from the player's current record, not from the season result; without a record the text
    // says 0.
    const int floor = TowerDataSet::player_tower ? TowerDataSet::player_tower->floor : 0;
    seasonPopupSet(nextFloorText, Locale::getValueDataDefault("PYRAMID_SEASON_DESC", "", {Util::digit(floor)}));
}

void PyramidSeasonPopup::afterActivate() {
    // Nothing pending: the popup has nothing to tell and does not stay.
    if (built_) return;
    Log::i(kPyramidSeasonPopupTag, "no previous-season result to show");
    UIManager::unload(UI::Type::pyramid_season, false);
}

void PyramidSeasonPopup::onClickConfirmBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::pyramid_season, false);
    // A popup that goes away without this click leaves the result pending, and the next
    // PyramidUI::build() loads it again.
    TowerDataSet::setPrevSeasonEmpty();
}

void PyramidSeasonPopup::reloadLocale() {
    // A language change may arrive before the first build with a result, when there are no
    // elements yet; init() sets the texts itself later.
    if (onInit) initLocale();
}

void PyramidSeasonPopup::onDestroy() {
    // The bound handler captures this, so it has to be let go before the popup is gone.
    confirmBtn_.release();
}

// ---- season reward row

UIParam PyramidSeasonRewardSlot::makeParam(std::shared_ptr<const TowerSeasonRewardModel> tsrm) {
    // build() looks the model up by this key and by exactly this type, a shared pointer to a const
    // model; change both places together.
    auto p = newParam();
    (*p)["tower_season_reward_model"] = std::move(tsrm);
    return p;
}

platform::ui::RectTransform* PyramidSeasonRewardSlot::rectTransform() const {
    // Looked up on first use and kept, which is why thisRect_ is mutable. While there is no game
    // object the result is null and the next call tries again.
    if (!thisRect_ && gameObject()) thisRect_ = gameObject()->getComponent<platform::ui::RectTransform>();
    return thisRect_;
}

void PyramidSeasonRewardSlot::find() {
    auto* root = gameObject();
    // Index 0 is the element named 1, so the medal of rank r is rankIconArr[r - 1].
    for (size_t i = 0; i < rankIconArr.size(); ++i)
        rankIconArr[i] = requireObject(root, "Rank/Icon/" + std::to_string(i + 1));
    rankText = requireElement<Text>(root, "Rank/Text");
    diaText = requireElement<Text>(root, "dia/Text");
    onInit = true;
    setFonts();
}

void PyramidSeasonRewardSlot::setFonts() {
    for (auto* t : {rankText, diaText})
        if (t) Locale::setFontByLocale(t);
}

void PyramidSeasonRewardSlot::build(const UIParam& param) {
    find();
    const auto* row = paramOf<std::shared_ptr<const TowerSeasonRewardModel>>(param, "tower_season_reward_model");
    // A missing parameter clears tsrm, so a reused row cannot go on showing the bracket it held
    // before.
    tsrm = row ? *row : nullptr;
    fill();
    setShown(gameObject(), true);
}

void PyramidSeasonRewardSlot::fill() {
    // Rows are recycled: the medals and the rank text of the last bracket are hidden first, and
    // the branches below show just what this one needs.
    for (auto* icon : rankIconArr) setShown(icon, false);
    setShown(rankText, false);
    if (!tsrm) {
        seasonPopupSet(diaText, "");
        return;
    }
    using Type = TowerSeasonRewardModel::Type;
    const int lo = tsrm->min_value, hi = tsrm->max_value;
    // The lower bound alone picks the medal: min_value 2 shows rankIconArr[1], whatever max_value
    // is. The test for 1 to 3 also keeps the index inside the array. Percentage rows starting at 1
    // to 3 take the other branch.
    if (tsrm->type == Type::rank && lo >= 1 && lo <= 3) {
        setShown(rankIconArr[static_cast<size_t>(lo - 1)], true);
    } else {
        std::string text;
        if (tsrm->type == Type::rank) {
            // A rank row below 1 has no medal to show: its bounds are written out.
            if (lo < 1) Log::w(kPyramidSeasonPopupTag, "season reward rank row below 1", tsrm->id, lo);
            // Rank bounds 4 and 4 give the localized ranking text with 4, bounds 4 and 10 give
            // "4~10"; a percentage row with 1 and 10 gives "1~10%".
            text = lo == hi ? Locale::getValueDataDefault("PYRAMID_SEASON_RANKING", "", {Util::digit(lo)})
                            : Util::digit(lo) + "~" + Util::digit(hi);
        } else {
            text = Util::digit(lo) + "~" + Util::digit(hi) + "%";
        }
        seasonPopupSet(rankText, std::move(text));
        setShown(rankText, true);
    }
    seasonPopupSet(diaText, Util::digit(tsrm->reward));
}

// Fonts, and the texts again in the language now chosen.
void PyramidSeasonRewardSlot::reloadLocale() {
    // Before the first build there is neither an element to set nor a model to draw.
    if (!onInit) return;
    setFonts();
    fill();
}

}  // namespace game
