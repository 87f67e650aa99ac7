// The transforce screen, its undo popup and its result popup.
#include "guardians/ui/GuardianTransforceUI.h"

#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/platform/PluginControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianEffectModels.h"
#include "guardians/data/GuardianLogic.h"
#include "guardians/data/GuardianModel.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/LocaleFont.h"
#include "platform/ui/Find.h"

namespace game {
namespace {

using platform::ui::requireObject;

// Moves a guardian one transforce step up or back and shows the outcome, reading step values and
// prices from the rows of its grade. The main screen and the undo popup each own a TransforceBox,
// which draw() clears and then fills from the held guardian. A confirmed action raises sending_,
// goes through GuardianLogic and comes back in afterTransforce() or afterReset(), which lower it
// again. The main screen then loads the result popup, whose OK calls back into exitUI(). The undo
// popup stays open after a step back and has the main screen refresh when it is left.
constexpr const char* kGuardianTransforceUITag = "[GuardianTransforceUI]";
// Runs during static initialisation. The chain stops at the first add that returns false, so a
// later screen is registered only when those before it were.
const bool kGuardianTransforceUIRegistered =
    UIRegistry::add<GuardianTransforceUI>("GuardianTransforceUI") &&
    UIRegistry::add<GuardianTransforceResetUI>("GuardianTransforceResetUI") &&
    UIRegistry::add<GuardianTransforceResultUI>("GuardianTransforceResultUI");

const char* const kTransforce = "guardian/GuardianTransforce";
const char* const kTransforceReset = "guardian/GuardianTransforceReset";
// Steps run from 0 to 5, so there are six icons per side. A higher value needs a larger icons_
// array and more icon nodes in both layouts.
constexpr int kMaxStep = 5;
// A step cost from this on is the end of the line.
constexpr int kMaxCost = 1000000;

// A row carries the bonus held at its step and the price of leaving it upwards: row 2 has the
// bonus of step 2 and the cost of going from 2 to 3. The result can be null, and callers test it.
std::shared_ptr<const TransforceModel> rowOf(const Guardian& g, int step) {
    return GuardianDataSet::GetTransforceModel(g.grade, step);
}

// Empty when the guardian has no model; an empty group then matches none of the three names
// compared elsewhere.
std::string groupOf(const Guardian& g) {
    const auto model = g.model();
    return model ? model->group : std::string();
}

// The match is case-sensitive. No player or another group gives 0, which here means "nothing to
// show" as well as "none owned".
int transtonesOf(const std::string& group) {
    const auto& p = PlayerDataSet::player;
    if (!p) return 0;
    if (group == "Patch") return p->patch_transtone;
    if (group == "Publi") return p->publi_transtone;
    if (group == "Cheat") return p->cheat_transtone;
    return 0;
}

// A null row gives an empty string, so callers can pass a lookup result unchecked.
std::string percent(const TransforceModel* r) { return r ? std::to_string(r->transforce_team_buff) + "%" : ""; }

}  // namespace

// ---- shared box

void TransforceBox::bind(platform::GameObject* root) {
    using platform::ui::requireElement;
    using platform::ui::Text;
    const std::string f = "PopUp/frame/";
    desc = requireElement<Text>(root, f + "Text");
    effectTitle = requireElement<Text>(root, f + "AwakeningEffectsFrame/title_frame/Text");
    resourceTitle = requireElement<Text>(root, f + "ResourcesFrame/title_frame/Text");
    noLabel = requireElement<Text>(root, f + "btn/btn_no/Text");
    yesLabel = requireElement<Text>(root, f + "btn/btn_yes/Text");
    // The order Patch, Publi, Cheat is the index order of stones_ and groups_. buildResourceBar()
    // and showGroup() count on it, so change them together.
    const char* stones[3] = {"PatchStone", "PubliStone", "CheatStone"};
    for (int i = 0; i < 3; ++i)
        stones_[i] = requireElement<Text>(root, f + "ResourceBar/Resource/" + stones[i] + "/Text");
    // Side 0 is the state before and side 1 the state after, as drawSide() expects.
    const char* sides[2] = {"Before", "After"};
    for (int s = 0; s < 2; ++s) {
        const std::string side = f + "AwakeningEffectsFrame/" + sides[s] + "/";
        for (int i = 0; i <= kMaxStep; ++i)
            icons_[s][i] = requireObject(root, side + "frame/icon/" + std::to_string(i));
        // The order attack, health, skill is fixed here; drawSide() writes the texts by these
        // indexes.
        sides_[s] = {requireElement<Text>(root, side + "Text_Dmg"), requireElement<Text>(root, side + "Text_Life"),
                     requireElement<Text>(root, side + "Text")};
    }
    soulStone = requireElement<Text>(root, f + "ResourcesFrame/Resource/SoulStone/Text");
    groupStone = requireElement<Text>(root, f + "ResourcesFrame/Resource/GroupStone/Text");
    const char* groups[3] = {"patch", "publi", "cheat"};
    for (int i = 0; i < 3; ++i) groups_[i] = requireObject(root, f + "ResourcesFrame/Resource/GroupStone/" + groups[i]);
}

// Must run before drawSide() and showGroup(), which only switch icons on. Without it a redraw
// after going from step 2 to 3 would leave the old icons lit beside the new ones.
void TransforceBox::clear() {
    for (auto& side : icons_)
        for (auto* o : side)
            if (o) o->setActive(false);
    for (auto* o : groups_)
        if (o) o->setActive(false);
    buildResourceBar();
}

void TransforceBox::buildResourceBar() {
    for (int i = 0; i < 3; ++i)
        if (stones_[i]) stones_[i]->text = Util::digit(transtonesOf(i == 0 ? "Patch" : i == 1 ? "Publi" : "Cheat"));
}

// Attack and health show the same figure, as the row has one team buff for both. A step outside 0
// to 5 lights no icon, and a null row empties the three texts while the icon is still lit.
void TransforceBox::drawSide(int side, const TransforceModel* r, int step) {
    if (step >= 0 && step <= kMaxStep && icons_[side][step]) icons_[side][step]->setActive(true);
    auto& t = sides_[side];
    if (t[0]) t[0]->text = percent(r);
    if (t[1]) t[1]->text = percent(r);
    if (t[2]) t[2]->text = r ? Locale::get("SKILL_PASSIVE") + " Lv.+" + std::to_string(r->passive_level_incre) : "";
}

void TransforceBox::showGroup(const Guardian& g) {
    const std::string group = groupOf(g);
    // Any other group gives -1 and leaves the three icons hidden.
    const int idx = group == "Patch" ? 0 : group == "Publi" ? 1 : group == "Cheat" ? 2 : -1;
    if (idx >= 0 && groups_[idx]) groups_[idx]->setActive(true);
}

// ---- transforce screen

UIParam GuardianTransforceUI::makeParam(std::shared_ptr<Guardian> model) {
    auto p = newParam();
    (*p)["guardian"] = std::move(model);
    return p;
}

void GuardianTransforceUI::init() {
    // Binding happens once per object; a later build() goes straight on to its data.
    if (onInit) return;
    auto* root = gameObject();
    box_.bind(root);
    level_ = platform::ui::requireElement<platform::ui::Text>(root, "PopUp/frame/Text_AwakeningLevel");
    box_.no.bind(root, "PopUp/frame/btn/btn_no", [this] { exitUI(); });
    box_.yes.bind(root, "PopUp/frame/btn/btn_yes", [this] { onClickTransforce(); });
    reset_.bind(root, "PopUp/frame/btn_AwakeningLevelReset", [this] { onClickReset(); });
    change_.bind(root, "PopUp/frame/btn_AwakeningStoneChange", [this] { onClickTranstoneChange(); });
    onInit = true;
    initLocale();
}

void GuardianTransforceUI::initLocale() {
    setLocaleText(box_.desc, "TRANSFORCE_INFO");
    setLocaleText(box_.effectTitle, "TRANSFORCE_TITLE");
    setLocaleText(box_.resourceTitle, "ALLY_TRANSCEND_RESOURCE_TITLE");
    setLocaleText(box_.noLabel, "DIALOGUE_NO");
    setLocaleText(box_.yesLabel, "TRANSFORCE");
}

void GuardianTransforceUI::build(const UIParam& param) {
    init();
    guardianInfo = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    // A request mark left from an earlier showing would keep onClickTransforce() returning early,
    // so each build starts without one.
    sending_.end();
    draw();
}

// Needed after an undo, because the screen holds its own guardian pointer. If the data set has no
// such guardian, the held one is kept and drawn again.
void GuardianTransforceUI::refresh() {
    if (guardianInfo)
        if (auto g = GuardianDataSet::getGuardian(guardianInfo->guardian_type)) guardianInfo = g;
    draw();
}

void GuardianTransforceUI::draw() {
    // Cleared before the null test, so that opening without a guardian shows no icons of the
    // previous one.
    box_.clear();
    if (!guardianInfo) {
        Log::w(kGuardianTransforceUITag, "opened without a guardian");
        return;
    }
    const int f = guardianInfo->transforce;
    const auto before = rowOf(*guardianInfo, f);
    // The step to preview: 2 gives 3, while 5 stays 5 and both sides then show the same row.
    const int n = f < kMaxStep ? f + 1 : f;
    auto after = rowOf(*guardianInfo, n);
    if (!before)
        Log::w(kGuardianTransforceUITag, "no transforce row for grade", guardianInfo->grade, "step", f);
    box_.drawSide(0, before.get(), f);
    // Past the last row the after side stays on the current step.
    if (after)
        box_.drawSide(1, after.get(), n);
    else
        box_.drawSide(1, before.get(), f);
    // The price comes from the row of the current step. A missing row or a cost of 1000000 or more
    // counts as closed, and both prices then show the maximum text.
    const bool open = before && before->soul_stone_cost < kMaxCost;
    if (box_.soulStone) box_.soulStone->text = open ? Util::digit(before->soul_stone_cost) : Locale::get("MAX_ENG");
    if (box_.groupStone) box_.groupStone->text = open ? Util::digit(before->transtone_cost) : Locale::get("MAX_ENG");
    box_.showGroup(*guardianInfo);
    if (level_)
        level_->text = Locale::getValue("TRANSFORCE_CURRENT", std::vector<std::string>{std::to_string(guardianInfo->transcendence)})
                           .value_or("");
}

// The checks run in order and the first that fails picks the toast, so a guardian at the end of
// the line hears that before any shortage of stones. Nothing is sent until they have all passed.
void GuardianTransforceUI::onClickTransforce() {
    if (!guardianInfo || sending_.busy()) return;
    const auto& g = *guardianInfo;
    const auto r = rowOf(g, g.transforce);
    const auto toast = [](const std::string& key) { UIManager::playToast(Locale::get(key)); };
    if (!r || r->soul_stone_cost >= kMaxCost) return toast("MAX_TRANSFORCE_REACHED");
    // The transforce step may not pass the transcendence step: at 3 and 3 the tap is refused, at 2
    // and 3 it goes on.
    if (g.transforce >= g.transcendence) return toast("REQUIRE_HIGHER_TRANSCENDENCE");
    if (g.soul_stone < r->soul_stone_cost) return toast("NOT_ENOUGH_SOULSTONE");
    const std::string group = groupOf(g);
    // Transtones are checked just for the three known groups. For another group transtonesOf()
    // gives 0, which would otherwise refuse any positive cost with a toast key built from that
    // name.
    if ((group == "Patch" || group == "Publi" || group == "Cheat") && transtonesOf(group) < r->transtone_cost) {
        std::string upper = group;
        // "Patch" becomes "PATCH", for the key NOT_ENOUGH_PATCH_TRANSTONE. The cast to unsigned
        // char is needed because toupper is undefined for negative char values.
        for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return toast("NOT_ENOUGH_" + upper + "_TRANSTONE");
    }
    // Marked before the call, so that a second tap meets busy() and the end() in the callback
    // always follows this begin().
    sending_.begin(kTransforce);
    GuardianLogic::guardianTransforce(g.guardian_type, [this] { afterTransforce(); });
}

void GuardianTransforceUI::afterTransforce() {
    sending_.end();
    // guardianInfo is passed on without a refresh: the popup takes its "before" side from it and
    // its "after" side from the data set. Refreshing first would make the two sides equal.
    UIManager::load(Type::guardian_transforce_result,
                    GuardianTransforceResultUI::makeParam(guardianInfo, [this] { exitUI(); }));
    PluginControl::tracking("guardian_transforce");
}

void GuardianTransforceUI::onClickReset() {
    if (!guardianInfo) return;
    // At step 0 there is nothing to take back, so the popup is not opened.
    if (guardianInfo->transforce < 1) {
        UIManager::playToast(Locale::get("CANNOT_TRANSFORCE_UNDO"));
        return;
    }
    UIManager::load(Type::guardian_transforce_reset, GuardianTransforceResetUI::makeParam(guardianInfo));
}

void GuardianTransforceUI::onClickTranstoneChange() { UIManager::load(Type::transtone_change); }

void GuardianTransforceUI::exitUI() { UIManager::unload(Type::guardian_transforce, true); }

void GuardianTransforceUI::onDestroy() {
    for (auto* b : {&box_.no, &box_.yes, &reset_, &change_}) b->release();
    sending_.end();
}

// ---- undo popup

UIParam GuardianTransforceResetUI::makeParam(std::shared_ptr<Guardian> guardian) {
    auto p = newParam();
    (*p)["guardian"] = std::move(guardian);
    return p;
}

void GuardianTransforceResetUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    box_.bind(root);
    // The left button goes through onClickExit() and not straight to unload, so that the
    // transforce screen is refreshed on the way out.
    box_.no.bind(root, "PopUp/frame/btn/btn_no", [this] { onClickExit(); });
    box_.yes.bind(root, "PopUp/frame/btn/btn_yes", [this] { onClickReset(); });
    onInit = true;
    initLocale();
}

void GuardianTransforceResetUI::initLocale() {
    setLocaleText(box_.desc, "TRANSFORCE_UNDO_DESCRIPTION");
    setLocaleText(box_.effectTitle, "TRANSFORCE_UNDO");
    setLocaleText(box_.resourceTitle, "TRANSFORCE_UNDO_RESOURCE_TITLE");
    setLocaleText(box_.noLabel, "DIALOG_CANCEL");
    setLocaleText(box_.yesLabel, "TRANSFORCE_UNDO");
}

void GuardianTransforceResetUI::build(const UIParam& param) {
    init();
    guardianInfo = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    sending_.end();
    draw();
}

void GuardianTransforceResetUI::draw() {
    box_.clear();
    if (!guardianInfo) {
        Log::w(kGuardianTransforceUITag, "undo opened without a guardian");
        return;
    }
    const int f = guardianInfo->transforce;
    // The step after the undo, held at 0: 3 gives 2, and 0 stays 0.
    const int m = f > 0 ? f - 1 : 0;
    const auto before = rowOf(*guardianInfo, f);
    box_.drawSide(0, before.get(), f);
    box_.drawSide(1, rowOf(*guardianInfo, m).get(), m);
    // The refund is half of what the last step cost, and that price is in the row below the
    // current one. At step 3 it is read from row 2: a soul stone cost of 300 there shows 150.
    // Without such a row both refunds show 0.
    const auto last = rowOf(*guardianInfo, f - 1);
    if (box_.soulStone) box_.soulStone->text = Util::digit(last ? last->soul_stone_cost / 2 : 0);
    if (box_.groupStone) box_.groupStone->text = Util::digit(last ? last->transtone_cost / 2 : 0);
    box_.showGroup(*guardianInfo);
}

void GuardianTransforceResetUI::onClickReset() {
    if (!guardianInfo || sending_.busy()) return;
    if (guardianInfo->transforce < 1) {
        UIManager::playToast(Locale::get("CANNOT_TRANSFORCE_UNDO"));
        return;
    }
    // The request waits for the yes in a second popup. Time passes until then, so the guardian and
    // the sending mark are tested again inside the callback; begin() returning false drops a
    // repeated yes.
    UIManager::loadYesNoPopup(Locale::get("TRANSFORCE_UNDO_DESCRIPTION"), [this](const ObjectArray*) {
        if (!guardianInfo || !sending_.begin(kTransforceReset)) return;
        GuardianLogic::guardianTransforceReset(guardianInfo->guardian_type, [this] { afterReset(); });
    });
}

// The popup stays open and is redrawn from the fresh record, so a further step can be undone at
// once. The guardian must be fetched before draw(), or the old step would be shown again.
void GuardianTransforceResetUI::afterReset() {
    sending_.end();
    UIManager::playToast(Locale::get("TRANSFORCE_UNDO_COMPLETE"));
    if (guardianInfo)
        if (auto g = GuardianDataSet::getGuardian(guardianInfo->guardian_type)) guardianInfo = g;
    draw();
}

void GuardianTransforceResetUI::onClickExit() {
    // The cast gives null when the transforce screen is not there, and then the popup just closes.
    if (auto* screen = dynamic_cast<GuardianTransforceUI*>(UIManager::getUI(Type::guardian_transforce)))
        screen->refresh();
    UIManager::unload(Type::guardian_transforce_reset, false);
}

bool GuardianTransforceResetUI::onBack() {
    // The back key takes the same way as the button, so the screen underneath does not keep the
    // step it showed before the undo.
    onClickExit();
    return true;
}

void GuardianTransforceResetUI::onDestroy() {
    box_.no.release();
    box_.yes.release();
    sending_.end();
}

// ---- result popup

UIParam GuardianTransforceResultUI::makeParam(std::shared_ptr<Guardian> guardian, Callback cb) {
    auto p = newParam();
    (*p)["ok_callback"] = std::move(cb);
    (*p)["prev_guardian"] = std::move(guardian);
    return p;
}

void GuardianTransforceResultUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    panel_.bind(root, [this] { onClickOk(); });
    passive_ = platform::ui::requireElement<platform::ui::Text>(root, "Result/GuardianStat/Text");
    onInit = true;
    initLocale();
}

void GuardianTransforceResultUI::initLocale() {
    panel_.setTexts("TRANSFORCE_RESULT_TITLE", "TRANSFORCE_RESULT_BONUS_TITLE");
}

void GuardianTransforceResultUI::build(const UIParam& param) {
    init();
    // Without a callback in the param this is empty, and onClickOk() skips it.
    okCb = paramOr<Callback>(param, "ok_callback", nullptr);
    prevInfo = paramOr<std::shared_ptr<Guardian>>(param, "prev_guardian", nullptr);
    if (!prevInfo) {
        Log::w(kGuardianTransforceUITag, "result opened without the guardian");
        return;
    }
    // The held guardian gives the old step and the data set the new one: held at 2 and now at 3,
    // the left side reads row 2 and the right side row 3. If the data set has no record, the right
    // side stays empty.
    const auto cur = GuardianDataSet::getGuardian(prevInfo->guardian_type);
    panel_.showGuardian(prevInfo->guardian_type, cur.get());
    const auto before = rowOf(*prevInfo, prevInfo->transforce);
    const auto after = cur ? rowOf(*cur, cur->transforce) : nullptr;
    if (panel_.beforeAtk) panel_.beforeAtk->text = percent(before.get());
    if (panel_.beforeHp) panel_.beforeHp->text = percent(before.get());
    if (panel_.afterAtk) panel_.afterAtk->text = percent(after.get());
    if (panel_.afterHp) panel_.afterHp->text = percent(after.get());
    if (passive_)
        passive_->text = after ? Locale::getValue("ALLY_TRANSCEND_BONUS",
                                                  std::vector<std::string>{std::to_string(after->passive_level_incre)})
                                     .value_or("")
                               : "";
}

void GuardianTransforceResultUI::onClickOk() {
    // A copy is run, so the function object outlives the call even if the action takes this popup
    // down together with its okCb.
    Callback cb = okCb;
    if (cb) cb();
    UIManager::unload(Type::guardian_transforce_result, false);
}

bool GuardianTransforceResultUI::onBack() {
    onClickOk();
    return true;
}

void GuardianTransforceResultUI::onDestroy() { panel_.release(); }

}  // namespace game
