// The guild war research screen.
#include "guildwar/ForcefightResearchUI.h"

#include <string>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceTexts.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

// Runs the guild war research screen, registered under its name with the UI registry: the resource
// bar, the contribution ranking and one row for each research type. build binds the elements once,
// and BuildMain redraws all three parts from the shared data sets. A click on a research or on
// refresh sends a request through WarLogic, whose completion calls BuildMain again. Rows are
// created on first need, kept in dictionaries and reused on later redraws. Callbacks carry a weak
// handle, so an answer arriving after the screen is gone does nothing.
const bool kForcefightResearchUIRegistered = UIRegistry::add<ForcefightResearchUI>("ForcefightResearchUI");
constexpr const char* kForcefightResearchUITag = "ForcefightResearchUI";
// Tied to the cases of ForcefightResearchSlot::levelOf and its four icons: a fifth type would show
// level 0 and no icon.
constexpr int kResearchTypes = 4;

void researchUISet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

std::string researchShortNumber(int64_t value) {
    return ZUtil::getSimplifiedBigDouble(BigDouble(static_cast<double>(value)), 0, 2);
}

// A row made from a template under parent, with its component bound once; null without either.
template <class Row>
Row* researchRowFrom(const char* templateName, platform::GameObject* parent) {
    if (!parent) return nullptr;
    auto layout = PrefabManager::getInstancePrefab(templateName);
    if (!layout) {
        Log::w(kForcefightResearchUITag, "no row template", templateName);
        return nullptr;
    }
    // The new object is placed under parent; the caller stores the returned row and shows it after
    // filling it.
    auto obj = layout->instantiate(parent);
    if (!obj) return nullptr;
    auto* row = obj->template addComponent<Row>();
    // Binds at creation; the initUI call inside the row's Build then returns at once.
    row->initUI();
    return row;
}

}  // namespace

// Callbacks lock this handle before touching the captured this pointer, which does not keep the
// screen alive by itself.
std::weak_ptr<platform::GameObject> ForcefightResearchUI::handle() const {
    return gameObject()->weak_from_this();
}

void ForcefightResearchUI::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    const std::string f = "PopUP/frame/";
    textDiamond = requireElement<Text>(root, f + "ResourceBar/Diamond/Text");
    textForceCoin = requireElement<Text>(root, f + "ResourceBar/ForceCoin/Text");
    textFp = requireElement<Text>(root, f + "ResourceBar/FP/Text");
    textGold = requireElement<Text>(root, f + "ResourceBar/Gold/Text");
    // Diamond and gold are handed to resourceTexts, so BuildResource refreshes them with write()
    // and sets the other amounts itself.
    resourceTexts.addCash(textDiamond);
    resourceTexts.addGold(textGold);
    textSubject = requireElement<Text>(root, f + "ForceResearch/Text_subject");
    textFp2 = requireElement<Text>(root, f + "ForceResearch/ForceFightPoint/Text");
    refresh_.bind(root, f + "ForceResearch/btn_refresh", [this] { onClickRefresh(); });
    trResearch = requireObject(root, f + "ForceResearch/ScrollView/Viewport/Content");
    textRankingTitle = requireElement<Text>(root, f + "frame_inner/title_frame/Text");
    trRanking = requireObject(root, f + "frame_inner/ForceResearchRanking/Viewport/Content");
    close_.bind(root, "PopUP/close_icon", [this] { onClickClose(); });
    dim_.bind(root, "dim", [this] { onClickClose(); });
    onInit = true;
    initLocale();
}

void ForcefightResearchUI::initLocale() {
    applyLocaleFont({textDiamond, textForceCoin, textFp, textGold, textSubject, textFp2, textRankingTitle});
    researchUISet(textSubject, Locale::getDefault("FORCEFIGHT_RESEARCH_TITLE", ""));
    researchUISet(textRankingTitle, Locale::getDefault("FORCEFIGHT_RESEARCH_RANKING_TITLE", ""));
}

void ForcefightResearchUI::build(const UIParam& param) {
    (void)param;
    initUI();
    // Filled before it is activated, so the screen does not appear with old or empty content.
    BuildMain();
    gameObject()->setActive(true);
}

void ForcefightResearchUI::BuildMain() {
    BuildResource();
    BuildRankList();
    BuildResearchList();
}

void ForcefightResearchUI::BuildResource() {
    resourceTexts.write();
    const auto& wp = WarDataSet::warPlayer;
    // Without a war player the points show as 0. Both point texts take the same string, so the bar
    // and the research frame agree.
    const std::string fp = researchShortNumber(wp ? wp->force_point : 0);
    researchUISet(textFp, fp);
    researchUISet(textFp2, fp);
    // Without a player the coin text keeps what it showed.
    if (const auto& p = PlayerDataSet::player) researchUISet(textForceCoin, Util::digit(p->force_coin));
}

void ForcefightResearchUI::BuildRankList() {
    // Every row is hidden first and only the filled ones are shown again. After five entries, a
    // list of three shows rows 0 to 2 again and leaves 3 and 4 hidden; a null or empty list leaves
    // all hidden.
    for (auto& [p, row] : rankDict) setShown(row->gameObject(), false);
    const auto& list = WarDataSet::researchRankList;
    if (!list || list->empty()) return;
    int p = 0;
    for (const auto& entry : *list) {
        ForcefightResearchRankingSlot* row = nullptr;
        // The key is the position in the list, not the member, so a row may show another member
        // after a refresh.
        if (auto it = rankDict.find(p); it != rankDict.end()) {
            row = it->second;
        } else {
            row = researchRowFrom<ForcefightResearchRankingSlot>("war_research_rank_slot", trRanking);
            // The next entries need the same template and parent, so the loop ends here instead of
            // logging for each one.
            if (!row) return;
            rankDict[p] = row;
        }
        row->Build(entry);
        setShown(row->gameObject(), true);
        ++p;
    }
}

void ForcefightResearchUI::BuildResearchList() {
    for (auto& [t, slot] : researchDict) setShown(slot->gameObject(), false);
    for (int type = 1; type <= kResearchTypes; ++type) {
        ForcefightResearchSlot* slot = nullptr;
        if (auto it = researchDict.find(type); it != researchDict.end()) {
            slot = it->second;
        } else {
            slot = researchRowFrom<ForcefightResearchSlot>("war_research_slot", trResearch);
            if (!slot) return;
            researchDict[type] = slot;
        }
        // Each redraw gives the row a new callback, which may happen while the old one is running;
        // the row calls a copy for that reason.
        slot->Build(type, [self = handle(), this](int t) {
            if (self.lock()) onCallResearchOne(t);
        });
        setShown(slot->gameObject(), true);
    }
}

void ForcefightResearchUI::onCallResearchOne(int type) {
    // The answer redraws the whole screen, so points, ranking and research levels are all read
    // again from the data sets.
    WarLogic::reqWarResearch(type, [self = handle(), this] {
        if (self.lock()) onCallAfterReq();
    });
}

void ForcefightResearchUI::onClickRefresh() {
    SoundControl::playEffectBtn(1);
    // Requests the ranking only, yet the redraw afterwards covers every part.
    WarLogic::reqWarResearchRank([self = handle(), this] {
        if (self.lock()) onCallAfterReq();
    });
}

void ForcefightResearchUI::onCallAfterReq() { BuildMain(); }

void ForcefightResearchUI::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

bool ForcefightResearchUI::onBack() {
    UIManager::unload(this, false);
    return true;
}

void ForcefightResearchUI::reloadLocale() {
    // Before binding there are no elements to update; initUI calls initLocale itself.
    if (!onInit) return;
    initLocale();
    // The rows get their fonts again here, while their texts are written by Build.
    for (auto& [t, slot] : researchDict) slot->initLocale();
    for (auto& [p, row] : rankDict) row->initLocale();
}

void ForcefightResearchUI::onDestroy() {
    unlinkCallback();
    // The buttons are bound in initUI, so a screen that was never bound has none to release.
    if (!onInit) return;
    close_.release();
    dim_.release();
    refresh_.release();
}

}  // namespace game
