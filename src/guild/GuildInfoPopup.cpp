// The guild information popup and its level and participation panels.
#include "guild/GuildInfoPopup.h"

#include <string>
#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildGearText.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceTexts.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/ZorvToggleType.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

// Shows one of several tab areas in a popup, and keeps curTab, counted from 1, as the single
// record of which one. build binds the elements once, takes the tab from the parameter and fills
// its area through BuildMain; afterActivate then switches on the matching toggle. Later toggle
// events come back through changeMainTab, which calls BuildMain again only for a different tab.
// Each panel binds itself on first use and reuses its objects on later builds. Toggle and button
// handlers hold a raw pointer to the popup, so onDestroy has to unhook them.
constexpr const char* kGuildInfoPopupTag = "GuildInfoPopup";
// The constant exists for its initializer, which registers the popup class under its name during
// static initialization.
const bool kGuildInfoPopupRegistered = UIRegistry::add<GuildInfoPopup>("GuildInfoPopup");

// The order sets the tab numbers: index 0 is curTab 1 and index 2 is curTab 3. The label paths,
// the caption keys in initLocale and the listener's branches rely on the same order.
constexpr const char* kGuildInfoPopupTabs[3] = {"PopUP/frame/TabMenu/tab/Tab_DeptLevel",
                                                "PopUP/frame/TabMenu/tab/Tab_Participation",
                                                "PopUP/frame/TabMenu/tab/Tab_DeptRanking"};

// Sets a fixed text with the UI language's font.
void guildInfoPopupLocale(Text* text, const char* key) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = Locale::get(key);
}

void guildInfoPopupFont(Text* text) {
    if (text) Locale::setFontByLocale(text);
}

}  // namespace

// ---- level panel

void GuildInfoLevelPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textLocaleLevel = requireElement<Text>(root, "Text_deptmember");
    textLocaleBonus = requireElement<Text>(root, "Text_contribution");
    scrollView = requireElement<platform::ui::ScrollRect>(root, "frame_List/ScrollView");
    trContent = requireObject(root, "frame_List/ScrollView/Viewport/Content");
    onInit = true;
    initLocale();
}

// Also runs from reloadLocale, when rows may already exist. On the first call from initUI slotDict
// is still empty and only the headers are set.
void GuildInfoLevelPanel::initLocale() {
    guildInfoPopupLocale(textLocaleLevel, "GUILD_LEVEL_TITLE");
    guildInfoPopupLocale(textLocaleBonus, "GUILD_MEMBER_BONUS");
    for (auto& [i, row] : slotDict) row->initLocale();
}

// Rows are created on demand and kept under their index, so a rebuild reuses them. A row that
// could not be made is not stored, so the next build tries again; the caller must expect null.
GuildLevelSlot* GuildInfoLevelPanel::slotAt(int i) {
    if (auto it = slotDict.find(i); it != slotDict.end()) return it->second;
    auto* row = PrefabManager::newRow<GuildLevelSlot>("guild_level_slot", trContent, kGuildInfoPopupTag);
    if (row) slotDict[i] = row;
    return row;
}

void GuildInfoLevelPanel::BuildList() {
    initUI();
    // Hiding first covers a table that is now shorter: with 10 rows cached and 8 levels, rows 8
    // and 9 stay hidden.
    for (auto& [i, row] : slotDict) setShown(row->gameObject(), false);
    const auto& table = GuildDataSet::guildLevelModelList;
    for (size_t i = 0; i < table.size(); ++i) {
        auto* row = slotAt(static_cast<int>(i));
        // The list ends at the first row that cannot be made; the rows before it stay visible.
        if (!row) break;
        row->Build(table[i]);
        setShown(row->gameObject(), true);
    }
}

// ---- participation panel

void GuildParticipicationPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    // Paired by index with the keys in initLocale: Text_DeptMoney, at index 3, gets GUILD_GEAR.
    // Change both lists together.
    const char* headers[4] = {"Text_Deptmember", "Text_forcefight", "Text_DeptRaid", "Text_DeptMoney"};
    for (size_t i = 0; i < textLocaleHeader.size(); ++i)
        textLocaleHeader[i] = requireElement<Text>(root, headers[i]);
    textEmpty = requireElement<Text>(root, "DeptInfo_0");
    textGuide = requireElement<Text>(root, "Text");
    scrollView = requireElement<platform::ui::ScrollRect>(root, "frame_List/ScrollView");
    trContent = requireObject(root, "frame_List/ScrollView/Viewport/Content");
    onInit = true;
    initLocale();
}

void GuildParticipicationPanel::initLocale() {
    const char* keys[4] = {"GUILD_MEMBER_TITLE", "FORCEFIGHT_NAME", "GUILDRAID_NAME", "GUILD_GEAR"};
    for (size_t i = 0; i < textLocaleHeader.size(); ++i) guildInfoPopupLocale(textLocaleHeader[i], keys[i]);
    guildInfoPopupLocale(textEmpty, "GUILD_PARTICIPATE_EMPTY");
    guildInfoPopupLocale(textGuide, "GUILD_PARTICIPATE_DESC");
}

// Works without build having run initUI beforehand, since it calls it itself; without the message
// element there is nothing to show.
void GuildParticipicationPanel::Build() {
    initUI();
    if (!textEmpty) return;
    textEmpty->text = Locale::get("GUILD_PARTICIPATE_EMPTY");
    setShown(textEmpty, true);
}

// ---- popup

UIParam GuildInfoPopup::makeParam(int paramTab) {
    auto p = newParam();
    (*p)["paramTab"] = paramTab;
    return p;
}

// Runs its body once per popup, because a second pass would add the listeners and panel components
// again.
void GuildInfoPopup::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    for (size_t i = 0; i < toggleTab.size(); ++i) {
        auto* toggle = requireElement<platform::ui::Toggle>(root, kGuildInfoPopupTabs[i]);
        toggleTab[i] = toggle;
        textLocaleMainTab[i] = requireElement<Text>(root, std::string(kGuildInfoPopupTabs[i]) + "/Label");
        if (!toggle) continue;
        // Added only when the toggle object does not carry the component yet, so it is not
        // attached and initialized twice.
        if (!toggle->gameObject()->getComponent<ZorvToggleType2>())
            toggle->gameObject()->addComponent<ZorvToggleType2>()->init();
        // toggleTab holds a raw pointer that says nothing about the toggle's lifetime. This weak
        // handle lets onDestroy find out whether the object still exists.
        toggleObj_[i] = toggle->gameObject()->weak_from_this();
        // The index is captured by value, so each listener keeps its own tab; i = 1 leads to
        // changeMainTab(2).
        toggleListener_[i] = toggle->onValueChanged.addListener([this, i](bool on) {
            if (i == 0)
                onCLickGuildLevel(on);
            else if (i == 1)
                onCLickParticipication(on);
            else
                onCLickRanking(on);
        });
    }
    levelPanel = requireObject(root, "PopUP/frame/DeptLevel");
    paticipicationPanel = requireObject(root, "PopUP/frame/Participation");
    rankPanel = requireObject(root, "PopUP/frame/DeptRanking");
    // The panels are added in code to their area objects and bound at once, so their captions are
    // set before their tab is first opened. The initUI call inside their own build methods then
    // returns immediately.
    if (levelPanel) {
        guildInfoLevelPanel = levelPanel->addComponent<GuildInfoLevelPanel>();
        guildInfoLevelPanel->initUI();
    }
    if (paticipicationPanel) {
        guildParticipicationPanel = paticipicationPanel->addComponent<GuildParticipicationPanel>();
        guildParticipicationPanel->initUI();
    }
    if (rankPanel) {
        // The panel comes from a provider and may be null; later uses of guildRankingPanel test
        // for that.
        guildRankingPanel = attachRankingPanel(rankPanel);
        if (guildRankingPanel) guildRankingPanel->initUI();
    }
    textDiamond = requireElement<Text>(root, "PopUP/frame/ResourceBar/Diamond/Text");
    textGear = requireElement<Text>(root, "PopUP/frame/ResourceBar/Gear/Text");
    textPlask = requireElement<Text>(root, "PopUP/frame/ResourceBar/Plask/Text");
    textGold = requireElement<Text>(root, "PopUP/frame/ResourceBar/Gold/Text");
    // Each text is handed over with the resource it displays; BuildMain then has resourceTexts
    // write them, and linkCallback and unlinkCallback link and unlink the same object.
    resourceTexts.addCash(textDiamond);
    addGuildGearText(resourceTexts, textGear);
    resourceTexts.addFlask(textPlask);
    resourceTexts.addGold(textGold);
    close_.bind(root, "PopUP/close_icon", [this] { onClickClose(); });
    dim_.bind(root, "dim", [this] { onClickClose(); });
    onInit = true;
    initLocale();
}

void GuildInfoPopup::initLocale() {
    const char* keys[3] = {"GUILD_LEVEL_TITLE", "GUILD_PARTICIPATE", "GUILD_RANKING"};
    for (size_t i = 0; i < textLocaleMainTab.size(); ++i) guildInfoPopupLocale(textLocaleMainTab[i], keys[i]);
    // The amounts get only a font here, as their content is written by resourceTexts.
    for (auto* t : {textDiamond, textGear, textPlask, textGold}) guildInfoPopupFont(t);
}

void GuildInfoPopup::build(const UIParam& param) {
    initUI();
    // Without a parameter, or without its key, the popup stays on the current tab, which is 1 for
    // a new popup.
    if (param) curTab = paramOr<int>(param, "paramTab", curTab);
    BuildMain();
}

void GuildInfoPopup::afterActivate() {
    BuildToggle();
}

// Turning the toggle on may call its listener, which ends in changeMainTab with n equal to curTab
// and returns there. Opening the popup this way neither plays the tab sound nor builds the area
// twice.
void GuildInfoPopup::BuildToggle() {
    // Must come before the index is computed: curTab 3 gives index 2, while 0 or 4 would reach
    // outside the array.
    if (curTab < 1 || curTab > 3) return;
    if (auto* t = toggleTab[static_cast<size_t>(curTab - 1)]) t->setIsOn(true);
}

void GuildInfoPopup::BuildMain() {
    // Written before the range check, so the resource bar is filled even when curTab names no tab.
    resourceTexts.write();
    if (curTab < 1 || curTab > 3) return;
    // Exactly one of the three comparisons holds here. Only the chosen area is built, so each tab
    // is filled anew when it is switched to.
    setShown(levelPanel, curTab == 1);
    setShown(paticipicationPanel, curTab == 2);
    setShown(rankPanel, curTab == 3);
    if (curTab == 1 && guildInfoLevelPanel) guildInfoLevelPanel->BuildList();
    if (curTab == 2 && guildParticipicationPanel) guildParticipicationPanel->Build();
    if (curTab == 3 && guildRankingPanel) guildRankingPanel->Build();
}

void GuildInfoPopup::changeMainTab(int n) {
    // Stops the events for the tab already shown, including the one BuildToggle may cause. curTab
    // must therefore be set before that toggle is switched on.
    if (n == curTab) return;
    SoundControl::playEffectBtn(3);
    curTab = n;
    BuildMain();
}

void GuildInfoPopup::onCLickGuildLevel(bool on) {
    // Listeners are also told when a toggle goes off; only the one going on selects a tab.
    if (on) changeMainTab(1);
}

void GuildInfoPopup::onCLickParticipication(bool on) {
    if (on) changeMainTab(2);
}

void GuildInfoPopup::onCLickRanking(bool on) {
    if (on) changeMainTab(3);
}

// Closes without the sound that onClickClose plays.
bool GuildInfoPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

void GuildInfoPopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

void GuildInfoPopup::reloadLocale() {
    // Before initUI no element is bound, and initUI will set the texts in the current language
    // itself.
    if (!onInit) return;
    initLocale();
    if (guildInfoLevelPanel) guildInfoLevelPanel->initLocale();
    if (guildParticipicationPanel) guildParticipicationPanel->initLocale();
    if (guildRankingPanel) guildRankingPanel->initLocale();
}

void GuildInfoPopup::onDestroy() {
    close_.release();
    dim_.release();
    for (size_t i = 0; i < toggleTab.size(); ++i)
        if (toggleTab[i] && toggleObj_[i].lock())
            toggleTab[i]->onValueChanged.removeListener(toggleListener_[i]);
}

}  // namespace game
