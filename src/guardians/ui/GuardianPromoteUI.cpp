// The promotion screen and its result popup.
#include "guardians/ui/GuardianPromoteUI.h"


#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/platform/PluginControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianEffectModels.h"
#include "guardians/data/GuardianLogic.h"
#include "guardians/data/GuardianModel.h"
#include "guardians/screens/GuardianDetailUI.h"
#include "guardians/ui/GuardianListUI.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "stats/GuardianFigures.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Leads a guardian through promotion, from choosing ingredients to showing the result. build()
// takes the two fixed ingredients from the guardian's promotion row, and the player picks the
// other two in a picker whose answer returns through selectIngredient(). Either promote button
// tests its costs, stores the present attack and health with takeStats(), then calls
// GuardianLogic::guardianPromote with onAfterPromote() as callback. That opens the result popup,
// which sets the stored figures beside freshly read ones; its OK closes both screens. The stats
// must be stored before the promotion, because the same lookup supplies the figures shown as
// "after".
constexpr const char* kGuardianPromoteUITag = "[GuardianPromoteUI]";
// The && means the result popup is registered only if the first registration returns true.
const bool kGuardianPromoteUIRegistered = UIRegistry::add<GuardianPromoteUI>("GuardianPromoteUI") &&
                                          UIRegistry::add<GuardianPromoteResultUI>("GuardianPromoteResultUI");

const std::string kSlotRoot = "GuardianPromote/Resource/ResourceFrame/ResourceGuardianList/";
// Same order as slots_: indices 0 and 1 are the fixed slots, 2 and 3 the chosen ones. Other code
// relies on these positions, so reorder them together.
const char* const kSlotNames[4] = {"FixedResource1", "FixedResource2", "SelectResource1", "SelectResource2"};
const std::string kGuardianPromoteUIStatErrorKey = "STAT_INFORMATION_ERROR";

// An empty slot counts as 0 stones, so its text can still be built against the needed count.
int soulStones(const GuardianPromoteUI::GuardianPtr& g) { return g ? g->soul_stone : 0; }

// An index outside 0 to 2 matches nothing, so -1 hides all three objects.
void showOnly(const std::array<platform::GameObject*, 3>& objs, int idx) {
    for (int i = 0; i < 3; ++i)
        if (objs[i]) objs[i]->setActive(i == idx);
}

}  // namespace

// ---- promotion screen

UIParam GuardianPromoteUI::makeParam(GuardianPtr guardian) {
    auto p = newParam();
    (*p)["guardian"] = std::move(guardian);
    return p;
}

// Looks up the elements and binds the buttons once; later build() calls return at the flag and
// reuse the stored pointers.
void GuardianPromoteUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::Text;
    title_ = requireElement<Text>(root, "GuardianPromote/frame_subject/Text");
    desc_ = requireElement<Text>(root, "GuardianPromote/Text");
    frameTitle_ = requireElement<Text>(root, "GuardianPromote/Resource/ResourceFrame/frame_subject/Text");
    model_ = bindFigure(root, "GuardianPromote/Guardian");
    for (int i = 0; i < 4; ++i) {
        const std::string s = kSlotRoot + kSlotNames[i];
        auto& slot = slots_[i];
        slot.title = requireElement<Text>(root, s + "/Text");
        slot.count = requireElement<Text>(root, s + "/SoulStone/Text");
        slot.model = bindFigure(root, s + "/mask/Guardian");
        for (int g = 0; g < 3; ++g) {
            // The layout names its children by grade, so index 0, 1, 2 becomes "3", "4", "5"; a
            // grade's index is the grade minus 3.
            const std::string grade = std::to_string(g + 3);
            auto* bg = requireElement<platform::ui::RectTransform>(root, s + "/mask/background/" + grade);
            auto* fr = requireElement<platform::ui::RectTransform>(root, s + "/mask/frame/" + grade);
            slot.background[g] = bg ? bg->gameObject() : nullptr;
            slot.frame[g] = fr ? fr->gameObject() : nullptr;
        }
    }
    // Only the two chosen slots react to taps. The fixed ones are set by the promotion row and get
    // no button.
    select1_.bind(root, kSlotRoot + "SelectResource1/mask", [this] { onClickSelect1(); });
    select2_.bind(root, kSlotRoot + "SelectResource2/mask", [this] { onClickSelect2(); });
    const std::string btn = "GuardianPromote/btn/";
    special_.bind(root, btn + "btn_SpecialPromote", [this] { onClickSpecialPromote(); });
    normal_.bind(root, btn + "btn_NormalPromote", [this] { onClickNormalPromote(); });
    specialLabel_ = requireElement<Text>(root, btn + "btn_SpecialPromote/Text");
    specialCost_ = requireElement<Text>(root, btn + "btn_SpecialPromote/Resource/Text");
    normalLabel_ = requireElement<Text>(root, btn + "btn_NormalPromote/Text");
    normalCost_ = requireElement<Text>(root, btn + "btn_NormalPromote/Resource/Text");
    close_.bind(root, "GuardianPromote/close_icon", [this] { exitUI(); });
    onInit = true;
    // Comes last because it writes into the text elements found above; reloadLocale() calls it
    // again by itself.
    initLocale();
}

void GuardianPromoteUI::initLocale() {
    setLocaleText(title_, "PROMOTION");
    setLocaleText(desc_, "PROMOTION_DESCRIPTION");
    setLocaleText(frameTitle_, "PROMOTION_REQUIRED_INFORMATION_TITLE");
    for (int i = 0; i < 4; ++i)
        setLocaleText(slots_[i].title, i < 2 ? "FIXED_PROMOTION_GUARDIAN" : "SELECT_PROMOTION_GUARDIAN");
    setLocaleText(specialLabel_, "PROMOTION_USE_TICKET");
    setLocaleText(normalLabel_, "PROMOTION_USE_HONOR_TOKEN");
}

// Looked up anew on each call from the guardian's type and rank. Null means there is no guardian
// or no row for that rank, and callers treat the needed counts as 0 or refuse to go on.
std::shared_ptr<const PromotionModel> GuardianPromoteUI::promotionRow() const {
    if (!guardianInfo) return nullptr;
    return GuardianDataSet::getPromotionModel(guardianInfo->guardian_type, guardianInfo->rank);
}

void GuardianPromoteUI::build(const UIParam& param) {
    init();
    guardianInfo = paramOr<GuardianPtr>(param, "guardian", nullptr);
    // Without a guardian the screen stays open with its labels; the button handlers test
    // guardianInfo again for this case.
    if (!guardianInfo) {
        Log::w(kGuardianPromoteUITag, "opened without a guardian");
        return;
    }
    const auto row = promotionRow();
    if (!row)
        Log::w(kGuardianPromoteUITag, "no promotion row for", guardianInfo->guardian_type, "rank",
               guardianInfo->rank);
    // Without a row both fixed ingredients stay null, which makes onClickNormalPromote() refuse.
    // Special promotion does not use the row and can still go ahead.
    fixed1Info = row ? GuardianDataSet::getGuardian(row->ingredient_one) : nullptr;
    fixed2Info = row ? GuardianDataSet::getGuardian(row->ingredient_two) : nullptr;
    // Choices made for an earlier guardian must not carry over when build() runs again on the same
    // screen.
    selected1Info = selected2Info = nullptr;
    for (auto& slot : slots_) {
        showOnly(slot.background, -1);
        showOnly(slot.frame, -1);
    }

    clearFigure(model_);
    showFigure(model_);
    SDManager::buildGuardianSD(model_, *guardianInfo, SDManager::ANIM_IDLE, false, true, true);

    const auto model = guardianInfo->model();
    // A missing definition counts as grade 0 and takes the lower look. With grade 4, top is 1, so
    // slots 0 to 2 show grade 4 and slot 3 shows grade 3; with grade 5, top is 2 and they show 5
    // and 4.
    const int grade = model ? model->grade : 0;
    // Indices into grades 3, 4, 5: the second chosen slot wears one grade below the others.
    const int top = grade < 5 ? 1 : 2;
    for (int i = 0; i < 4; ++i) {
        showOnly(slots_[i].background, i == 3 ? top - 1 : top);
        showOnly(slots_[i].frame, i == 3 ? top - 1 : top);
    }

    const GuardianPtr fixed[2] = {fixed1Info, fixed2Info};
    const int need[2] = {row ? row->ingredient_one_count : 0, row ? row->ingredient_two_count : 0};
    for (int i = 0; i < 2; ++i) {
        // Cleared even when there is no ingredient, so that a figure from an earlier build does
        // not remain in an empty slot.
        clearFigure(slots_[i].model);
        if (fixed[i]) {
            showFigure(slots_[i].model);
            SDManager::buildGuardianSD(slots_[i].model, *fixed[i], SDManager::ANIM_IDLE, true, true, true);
        }
        if (slots_[i].count) slots_[i].count->text = ZUtil::checkCountEnableText(soulStones(fixed[i]), need[i]);
    }
    // Both choices were reset above, so these calls empty the figures and show 0 stones against
    // the needed counts.
    buildSelectedSlot(1);
    buildSelectedSlot(2);

    const auto& player = PlayerDataSet::player;
    // The cost goes by the grade in the guardian's record, while the slot look above goes by the
    // grade in its definition. A missing cost row shows as 0 here, but the promote handlers take
    // it as the highest rank reached.
    const auto cost = GuardianDataSet::getPromotionCostValueModel(guardianInfo->grade, guardianInfo->rank);
    if (specialCost_)
        specialCost_->text = Util::digit(player ? player->promotion_ticket : 0) + "/" +
                             Util::digit(cost ? cost->ticket_cost : 0);
    if (normalCost_) normalCost_->text = Util::digit(cost ? cost->dragon_gem_cost : 0);
}

// `which` is 1 or 2 and maps to slots_[2] or slots_[3]; ingredient three of the row belongs to the
// first, ingredient four to the second.
void GuardianPromoteUI::buildSelectedSlot(int which) {
    auto& slot = slots_[which + 1];
    const GuardianPtr& chosen = which == 1 ? selected1Info : selected2Info;
    const auto row = promotionRow();
    const int need = row ? (which == 1 ? row->ingredient_three_count : row->ingredient_four_count) : 0;
    clearFigure(slot.model);
    if (chosen) {
        showFigure(slot.model);
        SDManager::buildGuardianSD(slot.model, *chosen, SDManager::ANIM_IDLE, true, true, true);
    }
    if (slot.count) slot.count->text = ZUtil::checkCountEnableText(soulStones(chosen), need);
}

GuardianPromoteUI::GuardianList GuardianPromoteUI::getSelectedList() const {
    GuardianList out;
    for (const auto& g : {fixed1Info, fixed2Info, selected1Info, selected2Info})
        if (g) out.push_back(g);
    return out;
}

// The comparison is by type, not by pointer, so a guardian that is also one of its own ingredients
// is listed once.
GuardianPromoteUI::GuardianList GuardianPromoteUI::getUnableList() const {
    auto out = getSelectedList();
    if (guardianInfo) {
        bool present = false;
        for (const auto& g : out) present = present || g->guardian_type == guardianInfo->guardian_type;
        if (!present) out.push_back(guardianInfo);
    }
    return out;
}

// Needs the promotion row for the count of stones, so without a guardian or a row it shows a toast
// and opens nothing.
void GuardianPromoteUI::openPicker(int which) {
    const auto row = promotionRow();
    if (!guardianInfo || !row) {
        UIManager::playToast(Locale::get("DIALOG_NO_SELECTED_REQUIRED_GUARDIAN"));
        return;
    }
    const int n = which == 1 ? row->ingredient_three_count : row->ingredient_four_count;
    const auto model = guardianInfo->model();
    // The second slot takes ingredients one grade lower, matching its frame: for a grade 5
    // guardian, slot 1 offers grade 5 and slot 2 offers grade 4.
    const int grade = (model ? model->grade : 0) - (which == 1 ? 0 : 1);
    // The needed count is put into the title; if the text is missing, the title is left empty.
    const std::string title =
        Locale::getValue("PROMOTION_SELECT_ALLY", std::vector<std::string>{std::to_string(n)}).value_or("");
    // The callback holds a plain pointer to this screen, so the screen has to outlive the picker
    // that runs it.
    auto answer = [this, which](const std::string& type) {
        if (which == 1)
            guardianSelectCallback1(type);
        else
            guardianSelectCallback2(type);
    };
    // The promoted guardian is offered as already selected too, so it cannot be picked.
    UIManager::load(UI::Type::guardian_list,
                    GuardianListUI::makeParam(title, GuardianListUI::GuardianListType::material, grade,
                                              std::move(answer), std::make_shared<GuardianList>(getUnableList()), n));
}

void GuardianPromoteUI::guardianSelectCallback1(const std::string& guardianType) { selectIngredient(1, guardianType); }
void GuardianPromoteUI::guardianSelectCallback2(const std::string& guardianType) { selectIngredient(2, guardianType); }

// Refuses every type already placed, including the one now in this same slot, so one guardian
// cannot fill two slots. The number of soul stones is not tested here; onClickNormalPromote() does
// that.
void GuardianPromoteUI::selectIngredient(int which, const std::string& guardianType) {
    for (const auto& g : getUnableList())
        if (g->guardian_type == guardianType) {
            Log::w(kGuardianPromoteUITag, "refused as an ingredient:", guardianType);
            return;
        }
    auto picked = GuardianDataSet::getGuardian(guardianType);
    // The earlier choice stays in place when the picked type has no record.
    if (!picked) {
        Log::w(kGuardianPromoteUITag, "no guardian record of", guardianType);
        return;
    }
    (which == 1 ? selected1Info : selected2Info) = std::move(picked);
    buildSelectedSlot(which);
}

// Uses guardianInfo without a test, so callers must check it first. On failure lastAtk and lastHp
// keep their old values.
bool GuardianPromoteUI::takeStats() {
    auto stat = GuardianFigures::of(guardianInfo->guardian_type);
    if (!stat) {
        UIManager::playToast(Locale::get(kGuardianPromoteUIStatErrorKey));
        return false;
    }
    // The result popup also passes 0 for its "after" attack, so both numbers are the same kind of
    // figure; change the two together.
    lastAtk = stat->getResultAttack(0);
    lastHp = stat->getResultHealth();
    return true;
}

// The order of the tests decides which toast the player sees: ingredients first, then the rank
// limit, then dragon gems.
void GuardianPromoteUI::onClickNormalPromote() {
    if (!guardianInfo) return;
    const auto row = promotionRow();
    const auto cost = GuardianDataSet::getPromotionCostValueModel(guardianInfo->grade, guardianInfo->rank);
    // Settles that the row and all four ingredients exist before the stone counts are read through
    // them.
    bool ready = row && fixed1Info && fixed2Info && selected1Info && selected2Info;
    // Each ingredient is compared with its own count, and an exact match is enough: 10 stones for
    // a need of 10 passes.
    if (ready)
        ready = fixed1Info->soul_stone >= row->ingredient_one_count &&
                fixed2Info->soul_stone >= row->ingredient_two_count &&
                selected1Info->soul_stone >= row->ingredient_three_count &&
                selected2Info->soul_stone >= row->ingredient_four_count;
    if (!ready) {
        UIManager::playToast(Locale::get("DIALOG_NO_SELECTED_REQUIRED_GUARDIAN"));
        return;
    }
    // No cost row for this grade and rank means that the guardian cannot be promoted further.
    if (!cost) {
        UIManager::playToast(Locale::get("DIALOG_PROMOTION_MAX_ALREADY"));
        return;
    }
    const auto& player = PlayerDataSet::player;
    // A missing player is treated as having too few gems. The gem balance is a BigDouble, so the
    // cost is converted before the comparison.
    if (!player || player->dragon_gem < BigDouble(static_cast<double>(cost->dragon_gem_cost))) {
        UIManager::playToast(Locale::get("DIALOG_NOT_ENOUGH_HONOR_TOKEN"));
        return;
    }
    // Last step before the request: if the figures cannot be read, nothing is sent, as the result
    // popup would have no "before" values.
    if (!takeStats()) return;
    // The second argument is 2 for this way and 1 for the ticket way. The ingredient types follow
    // in slot order, the two fixed ones first.
    GuardianLogic::guardianPromote(guardianInfo->guardian_type, 2, [this] { onAfterPromote(); },
                                   fixed1Info->guardian_type, fixed2Info->guardian_type,
                                   selected1Info->guardian_type, selected2Info->guardian_type);
}

// Asks for confirmation without testing anything; the rank limit and the tickets are tested once
// the player has agreed.
void GuardianPromoteUI::onClickSpecialPromote() {
    UIManager::loadYesNoPopup(Locale::get("DIALOG_PROMOTION_DESCRIPTION"),
                              [this](const ObjectArray*) { onConfirmSpecialPromote(); });
}

// Needs neither the promotion row nor any ingredient, so tickets work with empty slots.
void GuardianPromoteUI::onConfirmSpecialPromote() {
    if (!guardianInfo) return;
    const auto cost = GuardianDataSet::getPromotionCostValueModel(guardianInfo->grade, guardianInfo->rank);
    if (!cost) {
        UIManager::playToast(Locale::get("DIALOG_PROMOTION_MAX_ALREADY"));
        return;
    }
    const auto& player = PlayerDataSet::player;
    if (!player || player->promotion_ticket < cost->ticket_cost) {
        UIManager::playToast(Locale::get("DIALOG_NOT_ENOUGH_PROMOTION_TICKET"));
        return;
    }
    if (!takeStats()) return;
    GuardianLogic::guardianPromote(guardianInfo->guardian_type, 1, [this] { onAfterPromote(); }, "", "", "", "");
}

// Runs as the callback of guardianPromote for both ways. The figures are looked up again because
// the popup reads them for its "after" side.
void GuardianPromoteUI::onAfterPromote() {
    if (!guardianInfo) return;
    if (!GuardianFigures::of(guardianInfo->guardian_type)) {
        UIManager::playToast(Locale::get(kGuardianPromoteUIStatErrorKey));
        return;
    }
    // guardianInfo still has the old rank, so it serves as the "before" side. The popup's OK runs
    // exitUI(), which closes this screen as well.
    UIManager::load(Type::guardian_promote_result,
                    GuardianPromoteResultUI::makeParam(guardianInfo, [this] { exitUI(); }, lastAtk, lastHp));
    // The event carries the rank reached, the old rank plus one: rank 3 sends
    // "guardian_promotion_4". Old ranks outside 1 to 6 send nothing.
    const int rank = guardianInfo->rank;
    if (rank >= 1 && rank <= 6) PluginControl::tracking("guardian_promotion_" + std::to_string(rank + 1));
}

void GuardianPromoteUI::exitUI() { UIManager::unload(Type::guardian_promote, false); }

bool GuardianPromoteUI::onBack() {
    exitUI();
    return true;
}

// Releases the same five buttons that init() bound; a button added there belongs in this list too.
void GuardianPromoteUI::onDestroy() {
    for (auto* b : {&select1_, &select2_, &special_, &normal_, &close_}) b->release();
}

// ---- result popup

UIParam GuardianPromoteResultUI::makeParam(GuardianPtr guardian, Callback cb, const BigDouble& prevAtk,
                                           const BigDouble& prevHp) {
    // These keys and value types must match what build() reads, since a value it cannot find is
    // replaced by a default.
    auto p = newParam();
    (*p)["ok_callback"] = std::move(cb);
    (*p)["prev_guardian"] = std::move(guardian);
    (*p)["prev_atk"] = prevAtk;
    (*p)["prev_hp"] = prevHp;
    return p;
}

void GuardianPromoteResultUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::Text;
    title_ = requireElement<Text>(root, "Result/Title/Text");
    okLabel_ = requireElement<Text>(root, "Result/btn_Confirm/Text");
    rankText_ = requireElement<Text>(root, "Result/Text");
    effect_ = requireElement<Text>(root, "Result/Promote_Skill/Text");
    beforeAtk_ = requireElement<Text>(root, "Result/GuardianStat/Stat_Before/Dmg/Text");
    beforeHp_ = requireElement<Text>(root, "Result/GuardianStat/Stat_Before/Life/Text");
    afterAtk_ = requireElement<Text>(root, "Result/GuardianStat/Stat_After/Text_Dmg");
    afterHp_ = requireElement<Text>(root, "Result/GuardianStat/Stat_After/Text_Life");
    before_ = bindFigure(root, "Result/BeforeGuardian/Sample");
    after_ = bindFigure(root, "Result/AfterGuardian/Sample");
    for (int i = 0; i < 3; ++i) {
        // The star icons are named 5 to 7, so index 0 is grade 5; build() subtracts 5 to match.
        auto* r = requireElement<platform::ui::RectTransform>(root, "Result/icon_Star/" + std::to_string(i + 5));
        stars_[i] = r ? r->gameObject() : nullptr;
    }
    auto* phy = requireElement<platform::ui::RectTransform>(root, "Result/GuardianStat/Stat_Before/Dmg/icon/phy");
    auto* mag = requireElement<platform::ui::RectTransform>(root, "Result/GuardianStat/Stat_Before/Dmg/icon/mag");
    phy_ = phy ? phy->gameObject() : nullptr;
    mag_ = mag ? mag->gameObject() : nullptr;
    ok_.bind(root, "Result/btn_Confirm", [this] { onClickOk(); });
    onInit = true;
    initLocale();
}

void GuardianPromoteResultUI::initLocale() {
    setLocaleText(title_, "PROMOTION_SUCCESS");
    setLocaleText(okLabel_, "DIALOG_OK");
}

void GuardianPromoteResultUI::build(const UIParam& param) {
    init();
    SoundControl::playEffect("promotion");
    // Read before the guardian is tested, so OK still closes the promotion screen when the popup
    // was opened without a guardian.
    okCb = paramOr<Callback>(param, "ok_callback", nullptr);
    prevInfo = paramOr<GuardianPtr>(param, "prev_guardian", nullptr);
    if (!prevInfo) {
        Log::w(kGuardianPromoteUITag, "result opened without the guardian");
        return;
    }
    // The current record gives the "after" side, while prevInfo gives the "before" side. If it is
    // missing, the second figure stays empty and the rank text names the old rank twice.
    const auto cur = GuardianDataSet::getGuardian(prevInfo->guardian_type);
    const auto prevAtk = paramOr<BigDouble>(param, "prev_atk", BigDouble());
    const auto prevHp = paramOr<BigDouble>(param, "prev_hp", BigDouble());

    clearFigure(before_);
    showFigure(before_);
    SDManager::buildGuardianSD(before_, *prevInfo, SDManager::ANIM_IDLE, false, true, true);
    clearFigure(after_);
    if (cur) {
        showFigure(after_);
        SDManager::buildGuardianSD(after_, *cur, SDManager::ANIM_IDLE, false, true, true);
    }
    const int newRank = cur ? cur->rank : prevInfo->rank;
    if (rankText_)
        rankText_->text = Locale::getValue("PROMOTION_INFORMATION_DESCRIPTION",
                                           std::vector<std::string>{Locale::getGuardianRankName(prevInfo->rank),
                                                                    Locale::getGuardianRankName(newRank)})
                              .value_or("");
    // Grade 6, for example, shows the star at index 1. Any other grade, or a missing record,
    // leaves the icons as they are.
    const int grade = cur ? cur->grade : 0;
    if (grade >= 5 && grade <= 7) showOnly(stars_, grade - 5);

    const auto model = prevInfo->model();
    // Anything but "P", a missing definition included, shows the mag icon, so exactly one of the
    // two is on.
    const bool physical = model && model->attack_attribute == "P";
    if (phy_) phy_->setActive(physical);
    if (mag_) mag_->setActive(!physical);

    // Uses the row of the new rank. The text is replaced only if its effect is found; the
    // possession effect is optional and adds a second line.
    if (cur && effect_)
        if (auto row = GuardianDataSet::getPromotionModel(cur->guardian_type, cur->rank))
            if (auto e = GuardianDataSet::getPromotionEffectModel(row->effect_id)) {
                std::string text = Locale::getPromoteEffectText(*e, true, false);
                if (auto pe = GuardianDataSet::getPromotionPossessionEffectModel(row->possession_effect_id))
                    text += "\n" + Locale::getPromoteEffectText(*pe, true, true);
                effect_->text = text;
            }

    if (beforeAtk_) beforeAtk_->text = ZUtil::getSimplifiedBigDouble(prevAtk, 0, 2);
    if (beforeHp_) beforeHp_->text = ZUtil::getSimplifiedBigDouble(prevHp, 0, 2);
    // Read at this moment, after the promotion, to stand beside the stored values; "0" is shown if
    // no figures exist.
    auto stat = GuardianFigures::of(prevInfo->guardian_type);
    if (afterAtk_) afterAtk_->text = stat ? ZUtil::getSimplifiedBigDouble(stat->getResultAttack(0), 0, 2) : "0";
    if (afterHp_) afterHp_->text = stat ? ZUtil::getSimplifiedBigDouble(stat->getResultHealth(), 0, 2) : "0";

    // If the detail screen is open, its rank and invention parts still show the state before the
    // promotion, so they are rebuilt here. The cast gives null when that screen is absent.
    if (auto* detail = dynamic_cast<GuardianDetailUI*>(UIManager::getUI(Type::guardian_detail))) {
        detail->updateRank();
        detail->buildInvention();
    }
}

void GuardianPromoteResultUI::onClickOk() {
    // Runs a copy, so the function stays alive even if okCb changes during the call. The promotion
    // screen closes first, then this popup.
    Callback cb = okCb;
    if (cb) cb();
    UIManager::unload(Type::guardian_promote_result, false);
}

void GuardianPromoteResultUI::onDestroy() { ok_.release(); }

}  // namespace game
