// The battle portrait: its parts, clearing and the builders of its looks.
#include "battle/ui/BattleGuardianSlot.h"

#include "battle/units/UnitEffects.h"
#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;

// Fills one portrait from a guardian and then lays extra looks over it: damage, barred shade, star
// grade or death stamp. Each full build goes through init and clear first, so a reused slot starts
// from the blank look, and the overlays are applied after that. Stamp animations run as a routine
// that waits one frame after the object is shown before rebinding and playing. The state name is
// taken by value because the coroutine outlives the caller's argument.
platform::Routine playLater(platform::Animator* anim, std::string state) {
    co_await platform::nextFrame();
    anim->rebind();
    anim->play(state, 0, 0);
}

}  // namespace

void BattleGuardianSlot::init() {
    if (onInit) return;
    auto* root = gameObject();
    disableObj = requireObject(root, "Disable");
    damageText = requireElement<platform::ui::Text>(root, "Text_Damage");
    deathAnim = requireElement<platform::Animator>(root, "Death");
    deathText = requireElement<platform::ui::Text>(root, "Death/Text");
    banObj = requireObject(root, "Ban");
    bgImage = requireElement<platform::ui::Image>(root, "BG");
    frameImage = requireElement<platform::ui::Image>(root, "Frame");
    starImage = requireElement<platform::ui::Image>(root, "Star");
    deathGradeImage = requireElement<platform::ui::Image>(root, "Death/Grade");
    if (auto figure = platform::ui::findElement(root, "BG/Guardians")) {
        guardianSd = figure->getComponent<platform::SkeletonAnimation>();
        if (!guardianSd) guardianSd = figure->addComponent<platform::SkeletonAnimation>();
    } else {
        platform::ui::detail::warnMissing(root, "BG/Guardians", false);
    }
    // Must precede reloadLocale, which returns at once while the flag is false and would leave the
    // stamp without font and text.
    onInit = true;
    reloadLocale();
}

void BattleGuardianSlot::reloadLocale() {
    if (!onInit) return;
    applyLocaleFont({damageText, deathText});
    if (deathText) deathText->text = Locale::get("DEAD");
}

void BattleGuardianSlot::clear() {
    // Stops a stamp still waiting for its frame, which would otherwise play on the portrait built
    // next.
    stopAllRoutines();
    setShown(starImage, false);
    if (bgImage) bgImage->sprite = ResourceManager::getGradeBGSprite(1);
    if (frameImage) frameImage->sprite = ResourceManager::getGradeFrameSprite(1);
    setShown(disableObj, false);
    if (deathAnim) setShown(deathAnim, false);
    if (guardianSd) setShown(guardianSd, false);
    if (damageText) damageText->text.clear();
    setShown(banObj, false);
}

void BattleGuardianSlot::buildInit(std::shared_ptr<Guardian> g) {
    init();
    guardian = std::move(g);
    clear();
    // A null guardian leaves the cleared look: grade 1 background and frame, no figure, no damage
    // text.
    if (!guardian) return;
    if (bgImage) bgImage->sprite = ResourceManager::getGradeBGSprite(guardian->grade);
    if (frameImage) frameImage->sprite = ResourceManager::getGradeFrameSprite(guardian->grade);
    auto model = guardian->model();
    // Without a definition the portrait keeps its grade colours but the figure stays hidden by
    // clear.
    if (!model) {
        Log::w("[BattleGuardianSlot] no definition of", guardian->guardian_type);
        return;
    }
    if (guardianSd) {
        setShown(guardianSd, true);
        SDManager::buildSkinGuardianSD(guardianSd, *model, guardianSkinName(*guardian),
                                       SDManager::ANIM_IDLE, true, true, true);
    }
}

void BattleGuardianSlot::buildBase(std::shared_ptr<Guardian> g, const BigDouble& damage) {
    // Comes before the damage because buildInit clears the damage text.
    buildInit(std::move(g));
    buildDamage(damage);
}

void BattleGuardianSlot::buildDamage(const BigDouble& damage) {
    if (damageText) damageText->text = ZUtil::getSimplifiedBigDouble(damage, 0, 2);
}

void BattleGuardianSlot::buildEmpty() {
    init();
    clear();
    guardian = nullptr;
    setShown(disableObj, true);
}

// Adds the shade to whatever is built; the next build or buildEmpty removes it through clear.
void BattleGuardianSlot::buildBan() { setShown(banObj, true); }

void BattleGuardianSlot::playStampNextFrame(const std::string& state) {
    if (!deathAnim) return;
    setShown(deathAnim, true);
    startRoutine(playLater(deathAnim, state));
}

void BattleGuardianSlot::buildDeath() {
    setShown(starImage, false);
    playStampNextFrame(DEATH_ANI);
}

void BattleGuardianSlot::buildAlreadyDeath() { playStampNextFrame(DEATH_STILL); }

void BattleGuardianSlot::buildPvPBattle(std::shared_ptr<Guardian> g) {
    buildInit(std::move(g));
    // The member is tested, since g was moved from in the line above. Without a guardian there is
    // no grade to show, so the stars stay hidden.
    if (!guardian) return;
    auto sprite = ResourceManager::getGradeStarSprite(guardian->grade);
    if (starImage) {
        starImage->sprite = sprite;
        setShown(starImage, true);
    }
    if (deathGradeImage) {
        deathGradeImage->sprite = sprite;
        deathGradeImage->enabled = true;
    }
}

}  // namespace game
