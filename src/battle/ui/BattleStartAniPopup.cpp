// The stage-start banner: bar heights fixed at the first set-up, the texts, the play and the close.
#include "battle/ui/BattleStartAniPopup.h"

#include "platform/ui/Find.h"
#include "shell/start/GameView.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows a short banner with a title and a stage text and unloads itself after one run of its
// animation. makeParam packs the texts, build writes them into the elements that init looked up,
// and afterActivate starts the animation and the routine that closes the popup. The bar heights
// are read once in init, so later changes to the safe area do not reach an instance already set
// up.
const bool kBattleStartAniPopupRegistered = UIRegistry::add<BattleStartAniPopup>("BattleStartAniPopup");

}  // namespace

UIParam BattleStartAniPopup::makeParam(const std::string& title, const std::string& stage, bool plainTitle) {
    auto p = newParam();
    (*p)["title"] = title;
    (*p)["plain_title"] = plainTitle;
    (*p)["stage"] = stage;
    return p;
}

void BattleStartAniPopup::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    animator = requireElement<platform::Animator>(root, "Banner");
    topBar = requireElement<platform::ui::RectTransform>(root, "Banner/Bar_Top");
    bottomBar = requireElement<platform::ui::RectTransform>(root, "Banner/Bar_Bottom");
    nameText = requireElement<platform::ui::Text>(root, "Banner/Bar_Bottom/Text_Name");
    stageText = requireElement<platform::ui::Text>(root, "Banner/Bar_Bottom/Text_Stage");
    if (topBar) topBar->sizeDelta.y = GameView::lastSafeY;
    if (bottomBar) bottomBar->sizeDelta.y = UIManager::getBelowHeight() + 54;
    onInit = true;
    applyLocaleFont({nameText, stageText});
}

void BattleStartAniPopup::build(const UIParam& param) {
    init();
    if (nameText) {
        // Written on each build, so a plain title does not leave markup switched off for the next
        // one.
        nameText->richText = !paramOr<bool>(param, "plain_title", false);
        nameText->text = paramOr<std::string>(param, "title", "");
    }
    if (stageText) stageText->text = paramOr<std::string>(param, "stage", "");
}

void BattleStartAniPopup::afterActivate() {
    // Drops a close still pending from an earlier activation, which would otherwise cut this run
    // short.
    stopAllRoutines();
    double length = 0;
    if (animator) {
        animator->rebind();
        animator->play(ANI_STATE, 0, 0);
        // The wait comes from the first clip, not from the state being played, so the two have to
        // stay matched. With no animator or no clips the length stays 0 and the banner closes
        // after a zero wait.
        if (!animator->clips.empty()) length = animator->clips.front().length;
    }
    gameObject()->setActive(true);
    startRoutine(playAndClose(length));
}

platform::Routine BattleStartAniPopup::playAndClose(double seconds) {
    co_await platform::waitSeconds(seconds);
    UIManager::unload(UI::Type::battle_start_ani, true);
}

void BattleStartAniPopup::reloadLocale() {
    if (onInit) applyLocaleFont({nameText, stageText});
}

}  // namespace game
