// The arena's win and lose popups.
#include "arena/PvPResultPopup.h"

#include <vector>

#include "arena/ArenaDataSet.h"
#include "arena/PvPBattleUI.h"
#include "core/foundation/Log.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

// Shows how an arena battle ended, with one implementation for both outcomes: isWin, fixed at
// construction, picks the node prefix, the hero pose, the sound and the popup type to unload.
// build fills the texts from the player's arena record, and afterActivate then pauses the music
// and starts a routine that resumes it. Confirming resumes the music at once and swaps the battle
// screens for the main and arena screens during a fade.
constexpr const char* kPvPResultPopupTag = "[PvPResultPopup]";
const bool kPvPWinPopupRegistered = UIRegistry::add<PvPWinPopup>("PvPWinPopup");
const bool kPvPLosePopupRegistered = UIRegistry::add<PvPLosePopup>("PvPLosePopup");

}  // namespace

void PvPResultPopup::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    const std::string base = isWin ? "Win/" : "Lose/";
    if (auto figure = platform::ui::findElement(root, base + "HeroSD")) {
        // The skeleton view is reused when the node already has one, so a second component is not
        // stacked on the same figure.
        heroSD = figure->getComponent<platform::SkeletonAnimation>();
        if (!heroSD) heroSD = figure->addComponent<platform::SkeletonAnimation>();
    } else {
        platform::ui::detail::warnMissing(root, base + "HeroSD", false);
    }
    gradeText = requireElement<Text>(root, base + "Frame_result/text_grade");
    pointText = requireElement<Text>(root, base + "Frame_result/text_point");
    titleText = requireElement<Text>(root, base + "Title/text");
    okText = requireElement<Text>(root, base + "Btn_ok/text");
    okBtn.bind(root, base + "Btn_ok", [this] { onClickConfirm(); });
    // Marks the nodes as bound: reloadLocale does nothing before this, and onDestroy releases the
    // button only after it.
    onInit = true;
    initLocale();
}

void PvPResultPopup::initLocale() {
    applyLocaleFont({gradeText, pointText, titleText, okText});
    if (titleText) titleText->text = Locale::get("PVP_RESULT");
    if (okText) okText->text = Locale::get("GUILD_RAID_OK");
}

void PvPResultPopup::reloadLocale() {
    if (onInit) initLocale();
}

void PvPResultPopup::onDestroy() {
    if (onInit) okBtn.release();
    // Ends a waiting resumeMusicAfter together with the popup; onClickConfirm has resumed the
    // music itself by then.
    stopAllRoutines();
}

std::string PvPResultPopup::pointTextOf(int score) const {
    const std::string points = Locale::getValueDataDefault("POINT", "", std::vector<std::string>{std::to_string(score)});
    if (!isWin) return points;
    // The gain needs the score stored when the battle began; without it the new score stands
    // alone.
    if (!PvPBattleUI::startScore) {
        Log::w(kPvPResultPopupTag, "no score from the battle's start: the change is not shown");
        return points;
    }
    // With a start score of 1200 and a new score of 1225, a win appends "(+25)"; an unchanged
    // score appends "(+0)", and a negative difference is left out.
    const int gain = score - *PvPBattleUI::startScore;
    if (gain < 0) return points;
    return points + " <color=\"" + GAIN_COLOR + "\">(+" + std::to_string(gain) + ")</color>";
}

void PvPResultPopup::build(const UIParam&) {
    initUI();
    if (heroSD) {
        if (isWin)
            SDManager::buildPlayerVictoryHeroSD(heroSD);
        else
            SDManager::buildPlayerDefeatHeroSD(heroSD);
    }
    const auto record = ArenaDataSet::getPlayerArena();
    if (!record) Log::w(kPvPResultPopupTag, "no arena record after the battle");
    // Without a record the league and score are blanked rather than left with the layout's own
    // text.
    if (gradeText) gradeText->text = record ? Locale::getPvPRankName(record->league_id) : "";
    if (pointText) pointText->text = record ? pointTextOf(record->score) : "";
    gameObject()->setActive(true);
}

void PvPResultPopup::afterActivate() {
    SoundControl::playEffect(isWin ? "result_clear" : "result_fail");
    SoundControl::pauseBGM();
    // Stops an earlier wait first, so repeated activation leaves a single pending resume, timed
    // from the latest sound.
    stopAllRoutines();
    startRoutine(resumeMusicAfter(SoundControl::getEffectTime()));
}

platform::Routine PvPResultPopup::resumeMusicAfter(double seconds) {
    co_await platform::waitSeconds(seconds);
    SoundControl::playResume();
}

void PvPResultPopup::onClickConfirm() {
    // The player may confirm before the result sound has ended, so the music does not wait for the
    // routine here.
    SoundControl::playResume();
    SoundControl::playEffectBtn(1);
    // Worked out now and captured by value, because the fade callback unloads this very popup and
    // must not read isWin from it.
    const UI::Type self = isWin ? UI::Type::pvp_win : UI::Type::pvp_lose;
    UIManager::allFadeOutIn(
        [self] {
            UIManager::unload(self);
            UIManager::unload(UI::Type::battle_title);
            // The battle screen is closed, not left hidden under the arena screen.
            UIManager::unload(UI::Type::pvp_battle, true);
            UIManager::load(UI::Type::main);
            UIManager::load(UI::Type::pvp);
            if (GameMain::instance) GameMain::instance->restoreCurStage();
        },
        kConfirmFadeTime);
}

}  // namespace game
