// The guild war's league ranking of the member's guild information popup.
#include "guildwar/ForcefightRankingPanel.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "guild/ForcefightInfoPopup.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

constexpr const char* kForcefightRankingPanelTag = "ForcefightInfoPopup";

const bool kForcefightRankingPanelAttached = ForcefightInfoPopup::attachRankingPanel.provide(
    [](platform::GameObject* area) -> GuildTabPanel* { return area->addComponent<ForcefightRankingPanel>(); });

void rankingPanelSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// A fixed text with the UI language's font.
void rankingPanelFixed(Text* text, const char* key) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = Locale::get(key);
}

void rankingPanelFonts(std::initializer_list<Text*> texts) {
    for (auto* t : texts)
        if (t) Locale::setFontByLocale(t);
}

}  // namespace

void ForcefightRankingPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    const char* tabs[4] = {"Btn_ForcefightRanking/btn_makina", "Btn_ForcefightRanking/btn_trato",
                           "Btn_ForcefightRanking/btn_fehrsto", "Btn_ForcefightRanking/btn_muto"};
    for (int i = 0; i < 4; ++i) {
        subTabs_[i].bind(root, tabs[i], [this, i] { onClickSubTab(i + 1); });
        textLocaleSubTab[i] = requireElement<Text>(root, std::string(tabs[i]) + "/Text");
    }
    trContent = requireObject(root, "frame_List/ScrollView/Viewport/Content");
    textEmpty = requireElement<Text>(root, "frame_List/DeptInfo_0");
    textRank = requireElement<Text>(root, "DeptRankingInfo/Text_ranking");
    imgEmblem = requireElement<platform::ui::Image>(root, "DeptRankingInfo/Embelm/Sample");
    objLegion[0] = requireObject(root, "DeptRankingInfo/Embelm/icon_magi");
    objLegion[1] = requireObject(root, "DeptRankingInfo/Embelm/icon_mecha");
    textName = requireElement<Text>(root, "DeptRankingInfo/Text_name");
    textLevel = requireElement<Text>(root, "DeptRankingInfo/Text_Level");
    textWinLose = requireElement<Text>(root, "DeptRankingInfo/Text_winningrate");
    textGrade = requireElement<Text>(root, "DeptRankingInfo/Text_DeptRankingGrade");
    textScore = requireElement<Text>(root, "DeptRankingInfo/Text_ForcefightScore");
    onInit = true;
    initLocale();
}

void ForcefightRankingPanel::initLocale() {
    const char* keys[4] = {"FORCEFIGHT_LEAGUE_1", "FORCEFIGHT_LEAGUE_2", "FORCEFIGHT_LEAGUE_3",
                           "FORCEFIGHT_LEAGUE_4"};
    for (size_t i = 0; i < textLocaleSubTab.size(); ++i) rankingPanelFixed(textLocaleSubTab[i], keys[i]);
    rankingPanelFixed(textEmpty, "FORCEFIGHT_RANKING_EMPTY");
    rankingPanelFonts({textRank, textName, textLevel, textWinLose, textGrade, textScore});
    for (auto& [i, row] : slotDict) row->initLocale();
}

void ForcefightRankingPanel::BuildMain() {
    initUI();
    for (const auto& [i, row] : slotDict) setShown(row->gameObject(), false);
    setShown(textEmpty, false);
    std::weak_ptr<platform::GameObject> self = gameObject()->weak_from_this();
    WarLogic::reqWarRanking(curTab, [self, this](int league) {
        if (self.lock()) afterCall(league);
    });
}

void ForcefightRankingPanel::afterCall(int league) {
    ForcefightInfoPopup::buildGuildHeader(imgEmblem, textName, textLevel, objLegion);
    if (const auto& own = WarDataSet::myRank) {
        rankingPanelSet(textWinLose, Locale::getValueDataDefault("FORCEFIGHT_WINLOSE_VIEW_MSG", "",
                                                               {std::to_string(own->win), std::to_string(own->lose)}));
        rankingPanelSet(textRank, Locale::getValueDataDefault("RANK", "", {std::to_string(own->rank)}));
        const auto grade = WarDataSet::getWarRankModel(own->grade);
        rankingPanelSet(textGrade, grade ? grade->getName() : "");
        rankingPanelSet(textScore, Locale::getValueDataDefault("POINT", "", {std::to_string(own->ladder)}));
    } else {
        rankingPanelSet(textWinLose, Locale::getValueDataDefault("FORCEFIGHT_WINLOSE_VIEW_MSG", "", {"0", "0"}));
        rankingPanelSet(textRank, Locale::get("UNRANK"));
        rankingPanelSet(textGrade, "");
        rankingPanelSet(textScore, Locale::getValueDataDefault("POINT", "", {"0"}));
    }
    const auto list = WarDataSet::getWarRankList(league);
    if (!list || list->empty()) {
        setShown(textEmpty, true);
        return;
    }
    int i = 0;
    for (const auto& entry : *list) {
        auto it = slotDict.find(i);
        ForcefightRankingSlot* row = it != slotDict.end()
                                         ? it->second
                                         : PrefabManager::newRow<ForcefightRankingSlot>("war_ranking_slot", trContent,
                                                                                        kForcefightRankingPanelTag);
        if (!row) return;
        slotDict[i] = row;
        row->Build(entry);
        setShown(row->gameObject(), true);
        ++i;
    }
}

void ForcefightRankingPanel::onClickSubTab(int k) {
    SoundControl::playEffectBtn(1);
    if (k == curTab) return;
    curTab = k;
    BuildMain();
}

void ForcefightRankingPanel::onDestroy() {
    for (auto& b : subTabs_) b.release();
}

}  // namespace game
