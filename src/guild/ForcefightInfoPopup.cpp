// The member's guild information popup, its level and participation panels.
#include "guild/ForcefightInfoPopup.h"

#include <algorithm>
#include <string>

#include "core/foundation/Bean.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildGearText.h"
#include "guild/GuildLogic.h"
#include "guild/GuildWelfarePanel.h"
#include "player/ContentOpenModel.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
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

namespace json = platform::json;
using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

// Fills one of four tab areas of a popup at a time. build stores the requested tab in curTab, and
// BuildMain shows and fills that area; a toggle gets there through changeMainTab. afterActivate
// then switches the matching toggle on, which has no further effect because curTab already holds
// that number. The level panel draws from GuildDataSet at once, while the participation panel
// waits for a reply and first checks that its object still exists. Both keep their row objects in
// slotDict and refill them on later builds.
constexpr const char* kForcefightInfoPopupTag = "ForcefightInfoPopup";
const bool kForcefightInfoPopupRegistered = UIRegistry::add<ForcefightInfoPopup>("ForcefightInfoPopup");

// Does nothing for an element that was not found, so callers pass their pointers unchecked.
void forcefightSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// For texts whose wording depends on the language alone; they are written again when initLocale
// runs after a language change.
void forcefightFixed(Text* text, const char* key) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = Locale::get(key);
}

// Sets the font alone, for texts that hold data such as a level or an amount, which a locale key
// would overwrite.
void forcefightFonts(std::initializer_list<Text*> texts) {
    for (auto* t : texts)
        if (t) Locale::setFontByLocale(t);
}

// Emblem, name, level and legion marks of the own guild.
void forcefightGuildHeader(platform::ui::Image* emblem, Text* name, Text* level,
                           const std::array<platform::GameObject*, 2>& legion) {
    const auto guild = GuildDataSet::getCurGuild();
    if (!guild) {
        Log::w(kForcefightInfoPopupTag, "no guild held");
        return;
    }
    if (emblem) emblem->sprite = GuildDataSet::getEmblemSprite(guild->emblem);
    // Escaped so that markup characters in a guild name are shown as typed and not read as
    // formatting.
    forcefightSet(name, RichText::escape(guild->name));
    forcefightSet(level, "Lv." + std::to_string(guild->level));
    // Exactly one mark is shown: a value other than "Meca", an empty one included, shows the
    // first.
    const bool meca = guild->legion == "Meca";
    setShown(legion[0], !meca);
    setShown(legion[1], meca);
}

// A new row object under content from the template, with its component bound; null without either.
template <class Row>
Row* forcefightNewRow(platform::GameObject* content, const char* templateName) {
    return PrefabManager::newRow<Row>(templateName, content, kForcefightInfoPopupTag);
}

template <class Row>
void forcefightHideRows(const std::map<int, Row*>& dict) {
    // Rows are hidden and kept for the next fill. Hiding all of them first covers a list that has
    // become shorter: with five rows and a new list of three, rows 3 and 4 stay hidden.
    for (const auto& [i, row] : dict) setShown(row->gameObject(), false);
}

// A weak handle lets a late reply learn whether the object still exists without keeping it alive.
// A component without an object gives an empty handle, which counts as gone.
std::weak_ptr<platform::GameObject> forcefightHandle(platform::Component* c) {
    return c->gameObject() ? c->gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

}  // namespace

// ---- level panel

ForcefightInfoLevelPanel::Exp ForcefightInfoLevelPanel::expOf(int level, int exp) {
    // Turns total experience into progress within the level, since next_exp holds running totals
    // and not spans. Suppose levels 1, 2 and 3 have next_exp 100, 300 and -1. Level 2 with 150
    // experience begins at 100, so it has 50 of 200: the text is "50/200" and the fill 0.25.
    auto row = [](int n) { return GuildDataSet::getGuildLevelModel(n); };
    auto ratio = [](int64_t a, int64_t b) {
        // Two neighbouring rows with equal or falling thresholds give a span of 0 or less; the
        // division is skipped and the fill is 0.
        if (b <= 0) {
            Log::w(kForcefightInfoPopupTag, "an experience span of", b, ": the gauge stays empty");
            return 0.0f;
        }
        return static_cast<float>(static_cast<double>(a) / static_cast<double>(b));
    };
    auto joined = [](int64_t a, int64_t b) { return std::to_string(a) + "/" + std::to_string(b); };
    // The result whenever a needed level row is missing, so the header still has a text and an
    // empty gauge to show.
    const Exp none{"0/0", 0};
    const auto cur = row(level);
    if (!cur) {
        Log::w(kForcefightInfoPopupTag, "no level row", level);
        return none;
    }
    // The threshold at which a level begins: 0 for level 1.
    auto start = [&](int n) -> std::optional<int64_t> {
        // Level n begins at the next_exp of row n - 1: with the numbers above, start(2) is 100 and
        // start(3) is 300. An empty optional means a missing row and keeps that case apart from a
        // real start of 0.
        if (n <= 1) return 0;
        const auto prev = row(n - 1);
        if (!prev) return std::nullopt;
        return prev->next_exp;
    };
    // -1 marks the top level, which has no threshold ahead. The gauge is drawn full with the span
    // of the level below: level 3 of the example gives 300 - 100, so "200/200" and a fill of 1,
    // whatever exp holds.
    if (cur->next_exp == -1) {
        const auto from = start(level - 1), to = start(level);
        if (!from || !to) {
            Log::w(kForcefightInfoPopupTag, "the level rows below the top level", level, "are missing");
            return none;
        }
        const int64_t w = *to - *from;
        return {joined(w, w), 1};
    }
    const auto p = start(level);
    if (!p) {
        Log::w(kForcefightInfoPopupTag, "no level row", level - 1);
        return none;
    }
    // Both values are widened to 64 bits before the subtraction, so the differences cannot
    // overflow an int.
    const int64_t have = static_cast<int64_t>(exp) - *p, span = static_cast<int64_t>(cur->next_exp) - *p;
    return {joined(have, span), ratio(have, span)};
}

void ForcefightInfoLevelPanel::initUI() {
    // Called by the popup's init and again by each Build; the flag lets the element search run
    // once.
    if (onInit) return;
    auto* root = gameObject();
    textLocaleTitle1 = requireElement<Text>(root, "Text_deptmember");
    textLocaleTitle2 = requireElement<Text>(root, "Text_contribution");
    imgEmblem = requireElement<platform::ui::Image>(root, "Info/Embelm/Sample");
    objLegion[0] = requireObject(root, "Info/Embelm/icon_magi");
    objLegion[1] = requireObject(root, "Info/Embelm/icon_mecha");
    textLevel = requireElement<Text>(root, "Info/text_level");
    textName = requireElement<Text>(root, "Info/text_name");
    textExp = requireElement<Text>(root, "Info/text_expamount");
    imgGauge = requireElement<platform::ui::Image>(root, "Info/gauge_DeptEXP/background/mask");
    trContent = requireObject(root, "frame_List/ScrollView/Viewport/Content");
    onInit = true;
    initLocale();
}

void ForcefightInfoLevelPanel::initLocale() {
    forcefightFixed(textLocaleTitle1, "GUILD_LEVEL_TITLE");
    forcefightFixed(textLocaleTitle2, "GUILD_MEMBER_BONUS");
    forcefightFonts({textLevel, textName, textExp});
    // Hidden rows are included, because a later BuildList may show them again.
    for (auto& [i, row] : slotDict) row->initLocale();
}

void ForcefightInfoLevelPanel::Build() {
    initUI();
    BuildHeader();
    BuildList();
}

void ForcefightInfoLevelPanel::BuildHeader() {
    forcefightGuildHeader(imgEmblem, textName, textLevel, objLegion);
    const auto guild = GuildDataSet::getCurGuild();
    // forcefightGuildHeader has already logged this case, and without a guild there is no level or
    // experience to compute from.
    if (!guild) return;
    const Exp e = expOf(guild->level, guild->exp);
    forcefightSet(textExp, e.text);
    if (imgGauge) imgGauge->setFillAmount(e.fill);
}

void ForcefightInfoLevelPanel::BuildList() {
    // Row i stands for entry i of the model list. A second Build finds its rows in slotDict and
    // makes new ones only for indexes not seen before.
    forcefightHideRows(slotDict);
    const auto& rows = GuildDataSet::guildLevelModelList;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int n = static_cast<int>(i);
        auto it = slotDict.find(n);
        GuildLevelSlot* row = it != slotDict.end() ? it->second
                                                   : forcefightNewRow<GuildLevelSlot>(trContent, "guild_level_slot");
        // Later entries need the same template and content and would fail in the same way, so the
        // loop ends here.
        if (!row) break;
        slotDict[n] = row;
        row->Build(rows[i]);
        // Shown only after it is filled, because a reused row holds its earlier data until Build
        // has run.
        setShown(row->gameObject(), true);
    }
}

// ---- participation panel

void ForcefightParticipicationPanel::sortCounters(std::vector<std::shared_ptr<DailyGuildContentCounter>>& list) {
    // A member of grade 3 at level 10 comes before one of grade 2 at level 90; the level decides
    // only between equal grades.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a->grade != b->grade) return a->grade > b->grade;
        return a->player_level > b->player_level;
    });
}

void ForcefightParticipicationPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    // The order matches the keys in initLocale by index, so the two arrays must be changed
    // together.
    const char* titles[4] = {"Text_Deptmember", "Text_forcefight", "Text_DeptRaid", "Text_DeptMoney"};
    for (size_t i = 0; i < textLocaleTitle.size(); ++i) textLocaleTitle[i] = requireElement<Text>(root, titles[i]);
    textEmpty = requireElement<Text>(root, "DeptInfo_0");
    textGuide = requireElement<Text>(root, "Text");
    trContent = requireObject(root, "frame_List/ScrollView/Viewport/Content");
    onInit = true;
    initLocale();
}

void ForcefightParticipicationPanel::initLocale() {
    const char* keys[4] = {"GUILD_MEMBER_TITLE", "FORCEFIGHT_NAME", "GUILDRAID_NAME", "GUILD_GEAR"};
    for (size_t i = 0; i < textLocaleTitle.size(); ++i) forcefightFixed(textLocaleTitle[i], keys[i]);
    forcefightFixed(textEmpty, "GUILD_PARTICIPATE_EMPTY");
    forcefightFixed(textGuide, "GUILD_PARTICIPATE_DESC");
    for (auto& [i, row] : slotDict) row->initLocale();
}

void ForcefightParticipicationPanel::hideRows() {
    forcefightHideRows(slotDict);
}

void ForcefightParticipicationPanel::Build() {
    initUI();
    // The old counts are dropped at once, but the old rows stay on screen until the reply is
    // handled.
    guildCountList.reset();
    setShown(textEmpty, false);
    // The reply may come after the panel is gone, so the captured this is used only while the
    // handle can be locked. Every path of the reply has to end the loading display: the other
    // branch does it directly, AfterGuildContentParticipation does it in both of its own.
    GuildLogic::reqGuildContentParticipation([self = forcefightHandle(this), this](const json::Value* response) {
        if (self.lock())
            AfterGuildContentParticipation(response);
        else
            UIManager::endCommLoading();
    });
}

void ForcefightParticipicationPanel::AfterGuildContentParticipation(const json::Value* response) {
    // Without a reply object, rows of an earlier showing are hidden too, so old counts are not
    // taken for today's.
    if (!response) {
        UIManager::endCommLoading();
        hideRows();
        setShown(textEmpty, true);
        return;
    }
    // From here on the optional holds a list, perhaps an empty one. A reply without the array
    // therefore ends in the same empty text, by way of BuildList.
    guildCountList.emplace();
    if (const json::Value list = response->find("guild_content_participation_list"); list.present())
        *guildCountList = Bean::makeBeanList<DailyGuildContentCounter>(list);
    // Has to come before BuildList, which gives each row its place by list index.
    sortCounters(*guildCountList);
    UIManager::endCommLoading();
    BuildList();
}

void ForcefightParticipicationPanel::BuildList() {
    hideRows();
    if (!guildCountList || guildCountList->empty()) {
        setShown(textEmpty, true);
        return;
    }
    setShown(textEmpty, false);
    // Rows belong to places and not to members: after a new sort, row 0 may show someone else, so
    // each row in use is built again.
    for (size_t i = 0; i < guildCountList->size(); ++i) {
        const int n = static_cast<int>(i);
        auto it = slotDict.find(n);
        GuildParticipicationSlot* row =
            it != slotDict.end() ? it->second
                                 : forcefightNewRow<GuildParticipicationSlot>(trContent, "guild_participication");
        if (!row) break;
        slotDict[n] = row;
        row->Build((*guildCountList)[i]);
        setShown(row->gameObject(), true);
    }
}

// ---- popup

void ForcefightInfoPopup::buildGuildHeader(platform::ui::Image* emblem, Text* name, Text* level,
                                           const std::array<platform::GameObject*, 2>& legion) {
    // Shares the level panel's own helper, so both headers treat a missing guild and the legion
    // marks alike.
    forcefightGuildHeader(emblem, name, level, legion);
}

UIParam ForcefightInfoPopup::makeParam(int paramTab) {
    auto p = newParam();
    (*p)["paramTab"] = paramTab;
    return p;
}

void ForcefightInfoPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    const char* tabs[4] = {"PopUP/frame/TabMenu/tab/Tab_DeptLevel", "PopUP/frame/TabMenu/tab/Tab_Participation",
                           "PopUP/frame/TabMenu/tab/Tab_DeptRanking", "PopUP/frame/TabMenu/tab/Tab_DeptBuff"};
    for (int i = 0; i < 4; ++i) {
        toggleTab[i] = requireElement<platform::ui::Toggle>(root, tabs[i]);
        textLocaleMainTab[i] = requireElement<Text>(root, std::string(tabs[i]) + "/Label");
        if (auto* t = toggleTab[i]) {
            auto* go = t->gameObject();
            // Added only when absent, so a layout that already carries the component does not get
            // a second one.
            if (!go->getComponent<ZorvToggleType2>()) go->addComponent<ZorvToggleType2>()->init();
            // A toggle also reports being switched off, which is ignored; only the one switched on
            // changes the tab. Index 0 leads to tab 1. The returned id is kept for onDestroy.
            toggleListener_[i] = t->onValueChanged.addListener([this, i](bool on) {
                if (on) changeMainTab(i + 1);
            });
        }
    }
    levelPanelObj = requireObject(root, "PopUP/frame/DeptLevel");
    paticipicationPanelObj = requireObject(root, "PopUP/frame/Participation");
    rankPanelObj = requireObject(root, "PopUP/frame/DeptRanking");
    guildWelfarePanelObj = requireObject(root, "PopUP/frame/DeptBuff");
    // The panels are added to their areas at run time. A missing area leaves its panel pointer
    // null, which is why BuildMain and reloadLocale test each one.
    if (levelPanelObj) (levelPanel = levelPanelObj->addComponent<ForcefightInfoLevelPanel>())->initUI();
    if (paticipicationPanelObj)
        (paticipicationPanel = paticipicationPanelObj->addComponent<ForcefightParticipicationPanel>())->initUI();
    // The provider may return null; tab 3 then shows its area without a panel to fill it.
    if (rankPanelObj && (rankPanel = attachRankingPanel(rankPanelObj))) rankPanel->initUI();
    if (guildWelfarePanelObj) (guildWelfarePanel = guildWelfarePanelObj->addComponent<GuildWelfarePanel>())->init();
    textDiamond = requireElement<Text>(root, "PopUP/frame/ResourceBar/Diamond/Text");
    textGear = requireElement<Text>(root, "PopUP/frame/ResourceBar/Gear/Text");
    textPlask = requireElement<Text>(root, "PopUP/frame/ResourceBar/Plask/Text");
    textGold = requireElement<Text>(root, "PopUP/frame/ResourceBar/Gold/Text");
    // These registered texts are the ones that BuildMain fills through resourceTexts.write.
    resourceTexts.addCash(textDiamond);
    addGuildGearText(resourceTexts, textGear);
    resourceTexts.addFlask(textPlask);
    resourceTexts.addGold(textGold);
    btnClose_.bind(root, "PopUP/close_icon", [this] { onClickClose(); });
    dimBtn_.bind(root, "dim", [this] { onClickClose(); });
    onInit = true;
    initLocale();
}

void ForcefightInfoPopup::initLocale() {
    const char* keys[4] = {"GUILD_LEVEL_TITLE", "GUILD_PARTICIPATE", "GUILD_RANKING", "GUILD_WELFARE"};
    for (int i = 0; i < 4; ++i) forcefightFixed(textLocaleMainTab[i], keys[i]);
    forcefightFonts({textDiamond, textGear, textPlask, textGold});
}

void ForcefightInfoPopup::build(const UIParam& param) {
    init();
    // curTab is its own fallback: a param without "paramTab" keeps the present tab, which is 1 in
    // a new popup.
    if (param) curTab = paramOr<int>(param, "paramTab", curTab);
    BuildMain();
}

void ForcefightInfoPopup::afterActivate() {
    // Brings the toggles in line with the tab that build has already filled; the listener this
    // sets off stops at the equality test in changeMainTab.
    BuildToggle();
}

void ForcefightInfoPopup::BuildToggle() {
    // curTab may come from a caller's param and is used as an index, so numbers outside 1 to 4 are
    // turned away. Tab 4 uses toggleTab[3].
    if (curTab < 1 || curTab > 4) return;
    if (auto* t = toggleTab[static_cast<size_t>(curTab - 1)]) t->setIsOn(true);
}

void ForcefightInfoPopup::showArea(int n) {
    const std::array<platform::GameObject*, 4> areas{levelPanelObj, paticipicationPanelObj, rankPanelObj,
                                                     guildWelfarePanelObj};
    for (int i = 0; i < 4; ++i) setShown(areas[i], i + 1 == n);
}

void ForcefightInfoPopup::BuildMain() {
    // Runs for every tab change as well as on opening, so the amounts are brought up to date each
    // time.
    resourceTexts.write();
    switch (curTab) {
        case 1:
            showArea(1);
            if (levelPanel) levelPanel->Build();
            break;
        case 2:
            showArea(2);
            if (paticipicationPanel) paticipicationPanel->Build();
            break;
        case 3:
            showArea(3);
            if (rankPanel) rankPanel->Build();
            break;
        case 4: {
            // While welfare is locked, a toast gives the reason and the areas stay as they were. A
            // null model counts as open.
            const auto open = PlayerDataSet::getContentOpenModel(ContentOpenModel::ContentType::GUILD_WELFARE);
            if (open && open->isLock()) {
                UIManager::playToast(open->getMsg());
                break;
            }
            showArea(4);
            if (guildWelfarePanel) guildWelfarePanel->build();
            break;
        }
        default:
            break;
    }
}

void ForcefightInfoPopup::changeMainTab(int n) {
    // Keeps the selected tab from being built twice, and from sounding, when BuildToggle switches
    // its toggle on.
    if (n == curTab) return;
    SoundControl::playEffectBtn(3);
    curTab = n;
    BuildMain();
}

bool ForcefightInfoPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

void ForcefightInfoPopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

void ForcefightInfoPopup::reloadLocale() {
    // Before init there are no elements to write to, and init sets the wording itself.
    if (!onInit) return;
    initLocale();
    if (levelPanel) levelPanel->initLocale();
    if (paticipicationPanel) paticipicationPanel->initLocale();
    if (rankPanel) rankPanel->initLocale();
    if (guildWelfarePanel) guildWelfarePanel->reloadLocale();
}

void ForcefightInfoPopup::onDestroy() {
    btnClose_.release();
    // The toggle listeners capture this, so they must not outlive the popup; each id belongs to
    // the toggle of the same index.
    dimBtn_.release();
    for (int i = 0; i < 4; ++i)
        if (auto* t = toggleTab[i]) t->onValueChanged.removeListener(toggleListener_[i]);
}

}  // namespace game
