// The previous arena season's result popup.
#include "arena/PvPNewSeasonPopup.h"

#include <string>
#include <utility>

#include "arena/ArenaDataSet.h"
#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

// Presents the outcome of the finished arena season. The UI registry creates the popup by its
// registered name; build then looks up the nodes once through init and fills them from
// ArenaDataSet. Fixed captions and fonts depend only on the language and are set apart from the
// season's values, so a language change can redo them alone. The pending result in ArenaDataSet is
// shared with PvPUI, which opens this popup while one is set, and confirming clears it.
const bool kPvPNewSeasonPopupRegistered = UIRegistry::add<PvPNewSeasonPopup>("PvPNewSeasonPopup");

constexpr std::pair<const char*, const char*> kPvPNewSeasonFixed[] = {
    {"PopUP/Frame/Grid/Text", "PVP_STARTED_NEW_SEASON"},
    {"PopUP/Frame/Result_frame/Text_previous/Text", "PVP_PRE_SEASON_LEAGUE"},
    {"PopUP/Frame/Result_frame/Text_current/Text", "PVP_STARTED_CUR_SEASON_LEAGUE"},
    {"PopUP/Frame/Result_title/Text", "PVP_SEASON_RESULT"},
    {"PopUP/Frame/Reward_title/Text", "OBTAIN_REWARD"},
    {"PopUP/Frame/Btn_Yellow/Text", "GUILD_RAID_OK"},
};

// A missing reward is shown as a count of 0, so the text never keeps a stale value.
std::string pvpRewardCount(const std::optional<Reward>& reward) {
    return ZUtil::getSimplifiedBigDouble(BigDouble(reward ? reward->count : 0), 0, 2);
}

}  // namespace

void PvPNewSeasonPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    textTitle = requireElement<Text>(root, "PopUP/Title/Text");
    textPrevLeague = requireElement<Text>(root, "PopUP/Frame/Result_frame/Text_previous/text_quantity");
    textCurLeague = requireElement<Text>(root, "PopUP/Frame/Result_frame/Text_current/text_quantity");
    textHonor = requireElement<Text>(root, "PopUP/Frame/Reward_frame/Reward_Honor/text");
    textDiamond = requireElement<Text>(root, "PopUP/Frame/Reward_frame/Reward_Diamond/text");
    confirm_.bind(root, "PopUP/Frame/Btn_Yellow", [this] { onClickConfirm(); });
    // Set before initLocale so that from here on reloadLocale is let through; before this point
    // the text pointers are still null.
    onInit = true;
    initLocale();
}

void PvPNewSeasonPopup::initLocale() {
    for (const auto& [path, key] : kPvPNewSeasonFixed)
        if (auto* text = requireElement<Text>(gameObject(), path)) {
            Locale::setFontByLocale(text);
            text->text = Locale::get(key);
        }
    // The value texts get only a font here, because their wording comes from build. A null entry
    // is an element the layout lacks.
    for (auto* text : {textTitle, textPrevLeague, textCurLeague, textHonor, textDiamond})
        if (text) Locale::setFontByLocale(text);
}

void PvPNewSeasonPopup::reloadLocale() {
    if (onInit) initLocale();
}

void PvPNewSeasonPopup::build(const UIParam&) {
    init();
    SoundControl::playEffect("get_reward_1");
    const auto result = ArenaDataSet::preseason_result;
    const auto& record = ArenaDataSet::player_arena;
    // Without a pending result the season and the former league both fall back to 0, and both
    // rewards to none.
    const int prev = result ? result->pre_season_league_id : 0;
    if (textTitle) textTitle->text = Locale::get("HALL_OF_FAME_SEASON") + " " + std::to_string(prev);
    if (textPrevLeague) textPrevLeague->text = Locale::getPvPRankName(prev);
    if (textCurLeague) textCurLeague->text = Locale::getPvPRankName(record ? record->league_id : 0);
    if (textHonor) textHonor->text = pvpRewardCount(result ? result->season_honor_coin_reward : std::nullopt);
    if (textDiamond) textDiamond->text = pvpRewardCount(result ? result->season_diamon_reward : std::nullopt);
}

void PvPNewSeasonPopup::onClickConfirm() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::pvp_new_season);
    // PvPUI::build loads this popup whenever preseason_result is set, so without the reset it
    // would open again at the next build.
    ArenaDataSet::preseason_result.reset();
}

}  // namespace game
