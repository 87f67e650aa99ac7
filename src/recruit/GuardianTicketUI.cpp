// The guardian ticket result popup.
#include "recruit/GuardianTicketUI.h"

#include <vector>

#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianFigure.h"
#include "player/Reward.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::Text;

// Shows what a guardian ticket produced, from the values that makeParam packs. Opening runs build,
// which looks up the guardian and fills picture, texts, grade mark and figure, and then
// afterActivate, which starts the animation. playResult depends on isNew and soulstoneCount, so
// build has to come first. Skipping plays the same animation from its end, and both the ok button
// and the dimmed background unload the popup.
const bool kGuardianTicketUIRegistered = UIRegistry::add<GuardianTicketUI>("GuardianTicketUI");

}  // namespace

UIParam GuardianTicketUI::makeParam(const std::string& guardianType, int ticketType, bool isNew) {
    auto p = newParam();
    (*p)["guardian_type"] = guardianType;
    (*p)["ticket_type"] = ticketType;
    (*p)["is_new"] = isNew;
    return p;
}

// These codes travel in "ticket_type", and build turns them back into the same reward types, so
// the two switches must change together. A four_five_star_recruit, for example, becomes 45 here
// and four_five_star_recruit again there.
int GuardianTicketUI::ticketTypeOf(RewardType type) {
    switch (type) {
        case RewardType::four_star_recruit: return 4;
        case RewardType::four_five_star_recruit: return 45;
        case RewardType::five_star_recruit: return 5;
        case RewardType::pickable_group_ticket: return 555;
        default: return 0;
    }
}

// build calls this every time, and onInit lets the lookups and button bindings happen only once.
// initLocale comes last because it writes to texts found above.
void GuardianTicketUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    anim_ = requireElement<platform::Animator>(root, "Result");
    ticket_ = requireElement<platform::ui::Image>(root, "Result/ticket");
    hero_ = bindFigure(root, "Result/hero");
    name_ = requireElement<Text>(root, "Result/text_name");
    group_ = requireElement<Text>(root, "Result/text_group");
    soulText_ = requireElement<Text>(root, "Result/SoulStone/Text");
    title_ = requireElement<Text>(root, "Result/Title/Text");
    desc_ = requireElement<Text>(root, "Result/Desc");
    ok_ = requireElement<Text>(root, "Result/btn_ok/Text");
    // The index is the grade minus 4, so "Result/grade/5" lands in grades_[1].
    for (int g = 4; g <= 6; ++g) grades_[g - 4] = requireObject(root, "Result/grade/" + std::to_string(g));
    newMark_ = requireObject(root, "Result/new");
    soulStone_ = requireObject(root, "Result/SoulStone");
    okBtn_.bind(root, "Result/btn_ok", [this] { onClickClose(); });
    dimBtn_.bind(root, "dim", [this] { onClickClose(); });
    skipBtn_.bind(root, "btn_skip", [this] { onClickSkip(); });
    onInit = true;
    initLocale();
}

void GuardianTicketUI::initLocale() {
    setLocaleText(title_, "RECRUITING_SUCCESS");
    setLocaleText(desc_, "RECRUITING_DUPLICATED_DETAIL_DESCRIPTION");
    setLocaleText(ok_, "DIALOG_OK");
    // These three get only a font here because their content depends on the guardian and is
    // written by build and playResult.
    for (auto* t : {name_, group_, soulText_})
        if (t) Locale::setFontByLocale(t);
}

void GuardianTicketUI::build(const UIParam& param) {
    init();
    const std::string type = paramOr<std::string>(param, "guardian_type", "");
    const auto guardian = GuardianDataSet::getGuardian(type);
    const auto model = GuardianDataSet::getGuardianModel(type);
    isNew = paramOr<bool>(param, "is_new", false);
    // All marks go off first, so building again for another grade leaves no earlier mark lit.
    for (auto* g : grades_)
        if (g) g->setActive(false);
    // Stays empty for an unknown code, 0 included, and the ticket image then keeps the sprite it
    // has.
    std::optional<RewardType> picture;
    switch (paramOr<int>(param, "ticket_type", 0)) {
        case 4: picture = RewardType::four_star_recruit; break;
        case 45: picture = RewardType::four_five_star_recruit; break;
        case 5: picture = RewardType::five_star_recruit; break;
        case 555: picture = RewardType::pickable_group_ticket; break;
        default: break;
    }
    if (picture && ticket_) ticket_->sprite = Reward::getSprite(*picture, false, 0, "");
    if (name_) name_->text = Locale::getGuardianName(type);
    if (group_) group_->text = model ? Locale::getGroupName(model->group) : "";
    const int grade = model ? model->grade : 0;
    // The amount named in the duplicate text: a grade 5 guardian gives 30, and a missing model
    // counts as grade 0 and gives 0.
    soulstoneCount = grade == 4 ? 20 : grade == 5 ? 30 : 0;
    // The range check keeps the index within 0 to 2.
    if (grade >= 4 && grade <= 6 && grades_[grade - 4]) grades_[grade - 4]->setActive(true);
    clearFigure(hero_);
    // The guardian is preferred and the bare model is the fallback; with neither, the figure stays
    // cleared.
    if (guardian) {
        showFigure(hero_);
        SDManager::buildGuardianSD(hero_, *guardian, SDManager::ANIM_IDLE, false, true, true);
    } else if (model) {
        showFigure(hero_);
        SDManager::buildGuardianModelSD(hero_, *model, SDManager::ANIM_IDLE, false, true, true);
    }
}

// Both the opening (0) and the skip (1) come through here, so they always choose the same clip.
// The soul stone text is written only for a duplicate, and it is empty if the locale lacks the
// key.
void GuardianTicketUI::playResult(float normalizedTime) {
    if (!anim_) return;
    anim_->rebind();
    if (!isNew && soulText_)
        soulText_->text = Locale::getValue("RECRUITING_DUPLICATED_DESCRIPTION",
                                           std::vector<std::string>{std::to_string(soulstoneCount)})
                              .value_or("");
    anim_->play(isNew ? kNewAni : kDuplicateAni, 0, normalizedTime);
}

void GuardianTicketUI::afterActivate() { playResult(0); }

void GuardianTicketUI::onClickSkip() { playResult(1); }

void GuardianTicketUI::onClickClose() { UIManager::unload(UI::Type::recruit_ticket, false); }

// The button handlers capture this, so they are released along with the popup.
void GuardianTicketUI::onDestroy() {
    okBtn_.release();
    skipBtn_.release();
    dimBtn_.release();
}

}  // namespace game
