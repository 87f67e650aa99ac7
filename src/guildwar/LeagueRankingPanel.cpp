// The league rankings' tabs and rows, shared by the guild popups' ranking tabs.
#include "guildwar/LeagueRankingPanel.h"

#include <memory>
#include <string>

#include "guildwar/WarDataSet.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "shell/assets/PooledRow.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using platform::ui::Text;

// A fixed text with the UI language's font.
void leagueRankingFixed(Text* text, const char* key) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = Locale::get(key);
}

}  // namespace

void LeagueRankingPanel::initUI() {
    // BuildMain calls this on every showing, so the guard keeps the buttons from being bound
    // again.
    if (onInit) return;
    auto* root = gameObject();
    const char* buttons[4] = {"Btn_ForcefightRanking/btn_makina", "Btn_ForcefightRanking/btn_trato",
                              "Btn_ForcefightRanking/btn_fehrsto", "Btn_ForcefightRanking/btn_muto"};
    for (size_t i = 0; i < subTab_.size(); ++i) {
        // The array counts from 0 but leagues from 1: index 2, btn_fehrsto, asks for league 3. k
        // is captured by value, so each button keeps its own league.
        const int k = static_cast<int>(i) + 1;
        subTab_[i].bind(root, buttons[i], [this, k] { onClickSubTab(k); });
        btnSubTab[i] = subTab_[i].button;
        textLocaleSubTab[i] = requireElement<Text>(root, std::string(buttons[i]) + "/Text");
    }
    trContent = platform::ui::requireObject(root, "frame_List/ScrollView/Viewport/Content");
    textEmpty = requireElement<Text>(root, "frame_List/DeptInfo_0");
    initOwnUI(root);
    onInit = true;
    // Comes after initOwnUI because initLocale also runs initOwnLocale, which needs the derived
    // panel's elements already looked up.
    initLocale();
}

void LeagueRankingPanel::initLocale() {
    const char* leagues[4] = {"FORCEFIGHT_LEAGUE_1", "FORCEFIGHT_LEAGUE_2", "FORCEFIGHT_LEAGUE_3",
                              "FORCEFIGHT_LEAGUE_4"};
    for (size_t i = 0; i < textLocaleSubTab.size(); ++i) leagueRankingFixed(textLocaleSubTab[i], leagues[i]);
    leagueRankingFixed(textEmpty, "FORCEFIGHT_RANKING_EMPTY");
    initOwnLocale();
    // Rows made earlier are kept for reuse, so a language change has to reach them too, hidden
    // ones included.
    for (auto& [i, row] : slotDict) row->initLocale();
}

void LeagueRankingPanel::BuildMain() {
    initUI();
    // showRows only switches rows on. After a list of 10, a list of 3 reuses rows 0 to 2, and rows
    // 3 to 9 stay hidden only because of this loop.
    for (const auto& [i, row] : slotDict) setShown(row->gameObject(), false);
    setShown(textEmpty, false);
    // The reply can arrive after the panel's object is gone. The weak pointer is tested before
    // this is touched, so a late reply is then dropped.
    std::weak_ptr<platform::GameObject> self = gameObject()->weak_from_this();
    requestLeague(curTab, [self, this](int league) {
        if (self.lock()) afterCall(league);
    });
}

void LeagueRankingPanel::afterCall(int league) {
    showRows(league);
}

void LeagueRankingPanel::showRows(int league) {
    const auto list = WarDataSet::getWarRankList(league);
    if (!list || list->empty()) {
        setShown(textEmpty, true);
        return;
    }
    int i = 0;
    for (const auto& entry : *list) {
        // Rows are looked up by position and created under trContent when the position has none
        // yet. A null row ends the loop, as the later rows need the same layout.
        auto* row = pooledRow(slotDict, i++, "war_ranking_slot", trContent, rowTag());
        if (!row) return;
        row->Build(entry);
        setShown(row->gameObject(), true);
    }
}

void LeagueRankingPanel::onClickSubTab(int k) {
    SoundControl::playEffectBtn(1);
    // The shown league's button gives its sound but sends no new request.
    if (k == curTab) return;
    curTab = k;
    BuildMain();
}

void LeagueRankingPanel::onDestroy() {
    for (auto& b : subTab_) b.release();
}

}  // namespace game
