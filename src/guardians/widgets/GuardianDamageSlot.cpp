// The damage ranking row: its parts and its fill.
#include "guardians/widgets/GuardianDamageSlot.h"

#include <string>
#include <vector>

#include "core/util/ZUtil.h"
#include "guardians/widgets/GuardianLook.h"
#include "platform/ui/Find.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"

namespace game {

// Fills one row of the damage ranking from a guardian, a rank counted from 0 and a damage value.
// build finds the parts on first use, keeps the three values in fields, and sets the medal, texts,
// background and figure from them. Because the values are kept, reloadLocale can write the texts
// again without new parameters.
UIParam GuardianDamageSlot::makeParam(std::shared_ptr<Guardian> g, int rank, const BigDouble& damage) {
    auto p = newParam();
    (*p)["guardian"] = std::move(g);
    (*p)["rank"] = rank;
    (*p)["damage"] = damage;
    return p;
}

void GuardianDamageSlot::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    // The objects are named from 1 and the array counts from 0, so medalObjs[0] holds Medal1.
    for (int i = 0; i < 3; ++i) medalObjs[i] = platform::ui::requireObject(root, "Medal" + std::to_string(i + 1));
    rankText = requireElement<platform::ui::Text>(root, "Text_Rank");
    nameText = requireElement<platform::ui::Text>(root, "Text_Name");
    damageText = requireElement<platform::ui::Text>(root, "Text_Damage");
    bgImage = requireElement<platform::ui::Image>(root, "Portrait/BG");
    // The figure object may lack a skeleton component, in which case one is added here. If the
    // object itself is absent, guardianSd stays null after the warning and build skips the figure.
    if (auto figure = platform::ui::findElement(root, "Portrait/BG/Guardians")) {
        guardianSd = figure->getComponent<platform::SkeletonAnimation>();
        if (!guardianSd) guardianSd = figure->addComponent<platform::SkeletonAnimation>();
    } else {
        platform::ui::detail::warnMissing(root, "Portrait/BG/Guardians", false);
    }
    onInit = true;
    applyLocaleFont({rankText, nameText, damageText});
}

void GuardianDamageSlot::build(const UIParam& param) {
    init();
    guardian = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    rank = paramOr<int>(param, "rank", 0);
    damage = paramOr<BigDouble>(param, "damage", BigDouble::Zero);
    // At most one medal shows: rank 1 lights medalObjs[1], which is Medal2, while rank 3 or higher
    // matches no index and hides all three.
    for (int i = 0; i < 3; ++i) platform::ui::setShown(medalObjs[i], i == rank);
    writeTexts();
    if (guardian) {
        if (bgImage) bgImage->sprite = ResourceManager::getGradeBGSprite(guardian->grade);
        // The figure needs both a model and a skeleton; without either, the row still shows its
        // texts and background.
        if (auto model = guardian->model(); model && guardianSd)
            SDManager::buildSkinGuardianSD(guardianSd, *model,
                                           GuardianLook::wornSkin(*guardian),
                                           SDManager::ANIM_IDLE, true, true, true);
    }
    gameObject()->setActive(true);
}

// Works only from the kept fields, so build must set them first. Rank 0 is written as 1, a missing
// "RANK" entry gives an empty text, and no guardian gives an empty name.
void GuardianDamageSlot::writeTexts() {
    if (rankText)
        rankText->text = Locale::getValue("RANK", std::vector<std::string>{std::to_string(rank + 1)}).value_or("");
    if (nameText) nameText->text = guardian ? Locale::getGuardianName(guardian->guardian_type) : std::string();
    if (damageText) damageText->text = ZUtil::getSimplifiedBigDouble(damage, 0, 2);
}

void GuardianDamageSlot::reloadLocale() {
    // Before init there are no labels to update; the first build will apply the font and write the
    // texts itself.
    if (!onInit) return;
    applyLocaleFont({rankText, nameText, damageText});
    writeTexts();
}

}  // namespace game
