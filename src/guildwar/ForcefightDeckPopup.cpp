// The guild war party popup.
#include "guildwar/ForcefightDeckPopup.h"

#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "guardians/ui/GuardianFilterUI.h"
#include "guardians/ui/GuardianListUI.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

// Static initialization adds the popup to UIRegistry under its name, so no explicit registration
// call is needed here.
const bool kForcefightDeckPopupRegistered = UIRegistry::add<ForcefightDeckPopup>("ForcefightDeckPopup");
constexpr const char* kForcefightDeckPopupTag = "ForcefightDeckPopup";
// Used for both adding and removing the Updater callback; the two calls have to pass the same key,
// owner and name to meet.
constexpr const char* kForcefightDeckWarInfoOp = "ForcefightDeckPopup.warInfo";
const std::string kDeckFrame = "PopUp/frame/";
// Indexed by Row, like kDeckRowKeys, textAtk, objCheck and the values in BuildMain: "Dmg" sits at
// 3 and is the TOTAL row. Reordering one array alone would put figures beside the wrong label.
constexpr const char* kDeckRows[4] = {"Patch", "Publi", "Cheat", "Dmg"};
constexpr const char* kDeckRowKeys[4] = {"FORCEFIGHT_DECK_PATCH", "FORCEFIGHT_DECK_PUBLI", "FORCEFIGHT_DECK_CHEAT",
                                         "FORCEFIGHT_DECK_TOTAL"};

// Accepts a null text, so an element that was not bound costs its own value and not the whole
// paint.
void deckSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void deckPaint(Text* text, const platform::ui::Color& color) {
    if (text) text->color = color;
}

}  // namespace

ForcefightDeckPopup::ForcefightDeckPopup()
    : noColor(ZUtil::hexToColor("A88C71")), selectColor(ZUtil::hexToColor("FAD725")) {}

// The deploy, war information and picker callbacks lock this weak handle before they use the
// captured this, because a reply can arrive after the popup is destroyed. Being weak, it does not
// keep the object alive.
std::weak_ptr<platform::GameObject> ForcefightDeckPopup::handle() const {
    return gameObject()->weak_from_this();
}

std::array<bool, 4> ForcefightDeckPopup::marksOf(const Figures& f) {
    std::array<bool, 4> marks{};
    marks[TOTAL] = f.total >= 1;
    // The comparisons are strict, so a tie for first place marks no group: 500, 300, 200 marks
    // PATCH, while 500, 500, 200 marks none of the three. The total's mark does not depend on this
    // choice.
    if (f.patch > f.publi && f.patch > f.cheat)
        marks[PATCH] = true;
    else if (f.publi > f.patch && f.publi > f.cheat)
        marks[PUBLI] = true;
    else if (f.cheat > f.patch && f.cheat > f.publi)
        marks[CHEAT] = true;
    return marks;
}

ForcefightDeckPopup::Figures ForcefightDeckPopup::currentFigures() {
    Figures f;
    if (const auto& info = WarDataSet::warInfo) {
        f.patch = info->patch_atk;
        f.publi = info->publi_atk;
        f.cheat = info->cheat_atk;
        f.total = info->none_atk;
    }
    // A total of 0 covers both absent war information and a record without a total. The group
    // values read above are then dropped as well, so the four figures never mix two sources.
    if (f.total != 0) return f;
    const auto dict = StatManager::getWarAttackDict(StatManager::BattleMode::force_fight, 1);
    if (!dict) {
        Log::w(kForcefightDeckPopupTag, "no war attack figures of the party");
        return Figures{};
    }
    // A group without an entry counts as 0. The entry under UnitGroup::None is the total over the
    // groups, matching none_atk above.
    auto of = [&dict](UnitGroup g) -> int64_t {
        const int32_t* v = dict->find(g);
        return v ? *v : 0;
    };
    return Figures{of(UnitGroup::Patch), of(UnitGroup::Publi), of(UnitGroup::Cheat), of(UnitGroup::None)};
}

void ForcefightDeckPopup::initUI() {
    // build calls this on every opening; a second pass would bind the buttons and add the toggle
    // listeners again.
    if (onInit) return;
    using platform::ui::Toggle;
    auto* root = gameObject();
    textTitle = requireElement<Text>(root, kDeckFrame + "title/Text");
    textGuide = requireElement<Text>(root, kDeckFrame + "Text");
    textInfoTitle = requireElement<Text>(root, kDeckFrame + "frame_inner/title_frame/Text");
    textInfoTitle2 = requireElement<Text>(root, kDeckFrame + "frame_inner/Text");
    for (size_t i = 0; i < 4; ++i) {
        const std::string row = kDeckFrame + "frame_inner/DmgInfo/" + kDeckRows[i];
        textAtkLabel[i] = requireElement<Text>(root, row + "/Text");
        textAtk[i] = requireElement<Text>(root, row + "/Text_dmg");
        objCheck[i] = requireObject(root, row + "/icon_check");
    }
    const std::string tab = kDeckFrame + "GuardiansParty/Tab/";
    togglePartyTab = requireElement<Toggle>(root, tab + "Toggle_party");
    toggleStandbyTab = requireElement<Toggle>(root, tab + "Toggle_standby");
    textPartyTab = requireElement<Text>(root, tab + "Toggle_party/Text_party");
    textPartyCount = requireElement<Text>(root, tab + "Toggle_party/Text_amount");
    textStandbyTab = requireElement<Text>(root, tab + "Toggle_standby/Text_party");
    textStandbyCount = requireElement<Text>(root, tab + "Toggle_standby/Text_amount");
    // Without the scroll node the popup still works as a display: BuildMain paints figures and
    // counts and stops before the rows.
    if (auto* node = requireObject(root, kDeckFrame + "GuardiansParty/loop_scroll"))
        scroll = RecycleScrollList::attachTo(node);
    if (scroll && scroll->content) {
        // The pool creates its slots under the scroll content, so it can only exist once the list
        // is attached. Without the template slotPool stays null and GetSlot hands out null.
        if (auto layout = PrefabManager::getInstancePrefab("guardian_list_slot"))
            slotPool = std::make_unique<ObjectPool<BattleDeckSlot>>(
                [layout](platform::GameObject* p) { return layout->instantiate(p); }, *scroll->content->gameObject(),
                POOL_SIZE);
        else
            Log::w(kForcefightDeckPopupTag, "no slot template guardian_list_slot");
    }
    close_.bind(root, "close_icon", [this] { onClickClose(); });
    dim_.bind(root, "dim", [this] { onClickClose(); });
    // Both listeners act on the "on" report alone, and changeTab ignores the tab already shown, so
    // setting a toggle from code does not redraw the list.
    if (togglePartyTab)
        partyListener_ = togglePartyTab->onValueChanged.addListener([this](bool on) { onClickPartyTab(on); });
    if (toggleStandbyTab)
        standbyListener_ = toggleStandbyTab->onValueChanged.addListener([this](bool on) { onClickStandbyTab(on); });
    filter_.bind(root, tab + "Btn_filter", [this] { onClickFilter(); });
    GuardianFilterAssistant::init(*this);
    // reloadLocale and onDestroy test this flag before they touch the bound elements.
    onInit = true;
    initLocale();
}

void ForcefightDeckPopup::initLocale() {
    applyLocaleFont({textTitle, textGuide, textInfoTitle, textInfoTitle2, textPartyTab, textPartyCount,
                     textStandbyTab, textStandbyCount});
    for (auto* t : textAtkLabel) applyLocaleFont(t);
    for (auto* t : textAtk) applyLocaleFont(t);
    deckSet(textTitle, Locale::getDefault("FORCEFIGHT_DECK", ""));
    deckSet(textGuide, Locale::getDefault("FORCEFIGHT_DECK_DESCRIPTION", ""));
    deckSet(textInfoTitle, Locale::getDefault("FORCEFIGHT_DECK_INFO_TITLE", ""));
    deckSet(textInfoTitle2, Locale::getDefault("FORCEFIGHT_DECK_INFO_TITLE", ""));
    for (size_t i = 0; i < 4; ++i) deckSet(textAtkLabel[i], Locale::getDefault(kDeckRowKeys[i], ""));
    deckSet(textPartyTab, Locale::getDefault("PARTY_TITLE", ""));
    deckSet(textStandbyTab, Locale::getDefault("WAITING_TITLE", ""));
}

void ForcefightDeckPopup::build(const UIParam& param) {
    (void)param;
    // Binding has to come first, since BuildMain writes through the element pointers. The object
    // is activated last, when its figures and rows are already in place.
    initUI();
    GuardianFilterAssistant::setBase(*this);
    BuildMain(true);
    gameObject()->setActive(true);
}

void ForcefightDeckPopup::afterActivate() { BuildToggle(); }

void ForcefightDeckPopup::BuildToggle() {
    // curTab survives between openings, so the toggle is brought in line with it here rather than
    // the other way round. Any value but 1 selects the waiting tab.
    auto* t = curTab == 1 ? togglePartyTab : toggleStandbyTab;
    if (t && !t->isOn()) t->setIsOn(true);
    paintTabs();
}

void ForcefightDeckPopup::paintTabs() {
    deckPaint(textPartyTab, curTab == 1 ? ZUtil::hilightColor : ZUtil::noselectColor);
    deckPaint(textStandbyTab, curTab == 2 ? ZUtil::hilightColor : ZUtil::noselectColor);
}

void ForcefightDeckPopup::BuildMain(bool isInit) {
    // Cleared before the empty check, so a full rebuild with no guardians leaves no rows of the
    // previous tab behind.
    if (isInit && scroll) scroll->clearCells();
    const auto all = GuardianDataSet::getGuardianList();
    if (all.empty()) {
        Log::i(kForcefightDeckPopupTag, "none gua");
        return;
    }
    GuardianDataSet::GuardianList party, standby;
    // Each guardian lands in exactly one list by its war_party flag; null entries are skipped and
    // count in neither.
    for (const auto& g : all) {
        if (!g) continue;
        (g->war_party ? party : standby).push_back(g);
    }

    const Figures f = currentFigures();
    const int64_t values[4] = {f.patch, f.publi, f.cheat, f.total};
    const auto marks = marksOf(f);
    for (size_t i = 0; i < 4; ++i) {
        deckSet(textAtk[i], ZUtil::commaInt(values[i]));
        const auto& color = marks[i] ? selectColor : noColor;
        deckPaint(textAtkLabel[i], color);
        deckPaint(textAtk[i], color);
        setShown(objCheck[i], marks[i]);
    }

    // Both counts are taken before filtering: with 12 waiting guardians and a filter that lets 4
    // through, the tab still reads "(12)" above 4 rows.
    deckSet(textPartyCount, "(" + std::to_string(party.size()) + "/" + std::to_string(MAX_DEPLOY) + ")");
    deckSet(textStandbyCount, "(" + std::to_string(standby.size()) + ")");
    paintTabs();

    const bool isParty = curTab == 1;
    // The filter and sort settings of this popup apply to the waiting list alone; deployed
    // guardians keep the order of the guardian list and are not hidden by a filter.
    const auto shown = isParty ? party : GuardianSortingSystem::selectSort(standby, this);
    ParamList params;
    params.reserve(shown.size());
    for (const auto& g : shown)
        params.push_back(BattleDeckSlot::makeParam(
            g, isParty, [this](const std::string& t) { onCallClickSlot(t); }, false));
    // Checked this late so that figures, marks and counts are drawn even when the list could not
    // be attached.
    if (!scroll) return;
    // A tab or filter change swaps the whole set of rows and builds anew; after a deploy or a war
    // information reply the list is refreshed, keeping the one already built.
    if (isInit)
        scroll->build(RecycleScrollList::makeParam(this, std::move(params), 0, false, 0, 5000, false));
    else
        scroll->refresh(std::move(params));
}

void ForcefightDeckPopup::onCallClickSlot(const std::string& guardianType) {
    // Forgets the guardian of an earlier swap that was never finished, so a late pick cannot
    // deploy it.
    paramGuardianType.clear();
    auto after = [self = handle(), this] {
        if (self.lock()) onCallAfterDeploy();
    };
    if (curTab == 1) {
        SoundControl::playEffectBtn(2);
        // The first argument names the guardian joining and the second the one leaving; an empty
        // string means nobody on that side. Here the clicked guardian is withdrawn.
        WarLogic::reqWarDeploy("", guardianType, after);
        return;
    }
    SoundControl::playEffectBtn(1);
    // Counted afresh from the data set at the click, not taken from the label, which shows the
    // state of the last BuildMain.
    int deployed = 0;
    for (const auto& g : GuardianDataSet::getGuardianList())
        if (g && g->war_party) ++deployed;
    // With MAX_DEPLOY - 1 deployed the click still fills the last place directly; at MAX_DEPLOY it
    // goes on to the picker.
    if (deployed < MAX_DEPLOY) {
        WarLogic::reqWarDeploy(guardianType, "", after);
        return;
    }
    // Has to be stored before the picker opens: afterSelectSwarGuardian gets only the leaving
    // guardian and reads the joining one from here.
    paramGuardianType = guardianType;
    UIManager::load(UI::Type::guardian_list,
                    GuardianListUI::makeParam(Locale::get("SELECT_CHANGE_ALLY"),
                                              GuardianListUI::GuardianListType::forcefight_party, 0,
                                              [self = handle(), this](const std::string& t) {
                                                  if (self.lock()) afterSelectSwarGuardian(t);
                                              },
                                              nullptr, 0));
}

void ForcefightDeckPopup::afterSelectSwarGuardian(const std::string& guardianType) {
    // An empty pick, or no remembered guardian, sends nothing; otherwise the request would turn
    // from a swap into a plain deploy or withdraw.
    if (guardianType.empty() || paramGuardianType.empty()) return;
    const std::string joining = paramGuardianType;
    WarLogic::reqWarDeploy(joining, guardianType, [self = handle(), this] {
        if (self.lock()) onCallAfterDeploy();
    });
}

void ForcefightDeckPopup::onCallAfterDeploy() { BuildMain(false); }

void ForcefightDeckPopup::warInfo() {
    WarLogic::reqWarInfo([self = handle(), this] {
        if (self.lock()) afterWarInfo();
    });
}

void ForcefightDeckPopup::afterWarInfo() { BuildMain(false); }

void ForcefightDeckPopup::changeTab(int tab) {
    // Stops the toggle report caused by BuildToggle, which would otherwise play the sound and
    // rebuild the list just built.
    if (tab == curTab) return;
    SoundControl::playEffectBtn(3);
    curTab = tab;
    BuildMain(true);
}

void ForcefightDeckPopup::onClickPartyTab(bool on) {
    if (on) changeTab(1);
}

void ForcefightDeckPopup::onClickStandbyTab(bool on) {
    if (on) changeTab(2);
}

void ForcefightDeckPopup::onClickFilter() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::guardian_filter, GuardianFilterUI::makeParam(this));
}

void ForcefightDeckPopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

bool ForcefightDeckPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

void ForcefightDeckPopup::completeGuardianFilter() { BuildMain(true); }

void ForcefightDeckPopup::linkCallback() {
    // The flag keeps repeated calls from registering the callback twice and lets unlinkCallback
    // run more than once, as onDestroy does regardless of earlier calls.
    if (linked_) return;
    Updater::addCallbackNoParam(Key::unload_invention_deck_popup, this, kForcefightDeckWarInfoOp, [this] { warInfo(); });
    linked_ = true;
}

void ForcefightDeckPopup::unlinkCallback() {
    if (!linked_) return;
    Updater::removeCallbackNoParam(Key::unload_invention_deck_popup, this, kForcefightDeckWarInfoOp);
    linked_ = false;
}

ISlotUI* ForcefightDeckPopup::GetSlot() { return slotPool ? slotPool->GetObj() : nullptr; }

void ForcefightDeckPopup::ReturnSlot(ISlotUI* slot) {
    // A slot of another type, or one returned without a pool, is ignored.
    if (auto* s = dynamic_cast<BattleDeckSlot*>(slot); s && slotPool) slotPool->ReturnObj(s);
}

void ForcefightDeckPopup::reloadLocale() {
    // Before initUI there is nothing to translate, and initUI applies the current language itself.
    if (!onInit) return;
    initLocale();
    if (slotPool) slotPool->reloadLocale();
}

void ForcefightDeckPopup::onDestroy() {
    // Runs ahead of the onInit test because linking does not depend on the layout being bound.
    unlinkCallback();
    if (!onInit) return;
    close_.release();
    dim_.release();
    filter_.release();
    // The toggles go with the popup's own tree; their listeners need no removal then.
}

}  // namespace game
