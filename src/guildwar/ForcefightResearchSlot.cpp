// The research and ranking rows of the guild war research screen.
#include "guildwar/ForcefightResearchSlot.h"

#include "core/foundation/Log.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guildwar/WarDataSet.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

// Draws the two kinds of row on the research screen. A research row takes the level and exp of its
// type from the own guild's war record, works out the gauge from the research table, and passes
// clicks to the callback given to Build. A ranking row shows one member's place, name, level and
// contributed exp. Both Build methods bind on first use, clear everything and then fill, so a
// reused row keeps nothing from its last content.
constexpr const char* kForcefightResearchSlotTag = "ForcefightResearchSlot";
// Display text only; the click passes on the research type and no cost.
constexpr const char* kResearchCost = "10";

void researchSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

// An unknown type yields level 0 and exp 0 instead of failing.
std::pair<int, int> ForcefightResearchSlot::levelOf(const GuildWar& w, int type) {
    switch (type) {
        case 1: return {w.research1_level, w.research1_exp};
        case 2: return {w.research2_level, w.research2_exp};
        case 3: return {w.research3_level, w.research3_exp};
        case 4: return {w.research4_level, w.research4_exp};
        default: return {0, 0};
    }
}

// The table's next_exp values are running totals, so the gauge subtracts the row below to show
// progress within the level. With 100 at level 1, 250 at level 2 and exp 160 at level 2, done is
// 60 and needed is 150: the text is "60/150" and the fill 0.4.
ForcefightResearchSlot::Progress ForcefightResearchSlot::progressOf(int type, int level, int exp) {
    Progress p;
    // Returns a copy of p with an empty gauge. isMax is left as it was, so a top level whose lower
    // rows are absent still gets the maximum label in Build.
    auto noRows = [&p, type, level] {
        Log::w(kForcefightResearchSlotTag, "research rows missing", type, level);
        p.text = "0/0";
        p.fill = 0;
        p.hasRows = false;
        return p;
    };
    const auto cur = WarDataSet::getRearchModelOne(type, level);
    if (!cur) return noRows();
    // A next_exp of -1 marks the highest level, which has no threshold of its own. The gauge then
    // shows the last completed span as full: with 250 one level below and 100 two below, the text
    // is "150/150".
    if (cur->next_exp == -1) {
        p.isMax = true;
        const auto below = WarDataSet::getRearchModelOne(type, level - 1);
        const auto below2 = WarDataSet::getRearchModelOne(type, level - 2);
        if (!below || !below2) return noRows();
        const int64_t span = static_cast<int64_t>(below->next_exp) - below2->next_exp;
        p.text = std::to_string(span) + "/" + std::to_string(span);
        p.fill = 1;
        return p;
    }
    // These starting values serve level 0, where exp counts from zero, and also a level whose
    // lower row is absent. The 64-bit type keeps the subtractions below from overflowing.
    int64_t done = exp, needed = cur->next_exp;
    p.increase = cur->value;
    if (level > 0) {
        if (const auto prev = WarDataSet::getRearchModelOne(type, level - 1)) {
            done = static_cast<int64_t>(exp) - prev->next_exp;
            needed = static_cast<int64_t>(cur->next_exp) - prev->next_exp;
            p.increase = cur->value - prev->value;
        }
    }
    p.text = std::to_string(done) + "/" + std::to_string(needed);
    // A span of zero or less gives an empty gauge instead of a division by zero.
    p.fill = needed > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(needed)) : 0.0f;
    return p;
}

void ForcefightResearchSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    // The object names count from 1, the array from 0.
    for (size_t i = 0; i < objIcon.size(); ++i)
        objIcon[i] = requireObject(root, "LabPortrait/LabMask/LabResearch/forcefight_research_" + std::to_string(i + 1));
    textName = requireElement<Text>(root, "test_name");
    textLevel = requireElement<Text>(root, "test_Level");
    textDesc = requireElement<Text>(root, "text");
    btn_.bind(root, "Btn/button", [this] { onClickResearch(); });
    textBtn = requireElement<Text>(root, "Btn/button/Text");
    textCost = requireElement<Text>(root, "Btn/button/FP/Text");
    imgGauge = requireElement<platform::ui::Image>(root, "Guage/background/mask");
    textGauge = requireElement<Text>(root, "Guage/background/Text");
    onInit = true;
    initLocale();
}

void ForcefightResearchSlot::initLocale() {
    applyLocaleFont({textName, textLevel, textDesc, textBtn, textCost, textGauge});
}

void ForcefightResearchSlot::Clear() {
    for (auto* o : objIcon) setShown(o, false);
    for (auto* t : {textName, textLevel, textDesc, textBtn, textCost, textGauge}) researchSet(t, "");
    if (imgGauge) imgGauge->setFillAmount(0);
}

void ForcefightResearchSlot::Build(int type, ResearchCb callback) {
    initUI();
    Clear();
    curIdx = type;
    callbackResearch = std::move(callback);
    const std::string n = std::to_string(type);
    int level = 0, exp = 0;
    // Without an own war record the row is still built, at level 0 with exp 0.
    if (const auto& own = WarDataSet::curGuildwar) std::tie(level, exp) = levelOf(*own, type);
    const auto row = WarDataSet::getRearchModelOne(type, level);

    researchSet(textName, Locale::get("FORCEFIGHT_RESEARCH_TITLE_" + n));
    // Without a table row the description stays empty, as Clear left it.
    if (row)
        researchSet(textDesc, Locale::getValueDataDefault("FORCEFIGHT_RESEARCH_DESCRIPTION_" + n, "",
                                                          {std::to_string(row->value)}));
    // The range check protects the array index; another type shows no icon.
    if (type >= 1 && type <= 4) setShown(objIcon[static_cast<size_t>(type - 1)], true);
    researchSet(textLevel, "Lv." + std::to_string(level));
    researchSet(textCost, kResearchCost);

    const Progress p = progressOf(type, level, exp);
    researchSet(textGauge, p.text);
    if (imgGauge) imgGauge->setFillAmount(p.fill);
    // The maximum label takes precedence over hasRows. Below the maximum, absent table rows leave
    // the button text empty.
    if (p.isMax)
        researchSet(textBtn, Locale::getDefault("FORCEFIGHT_RESEARCH_LEVELUP_BTN_MAX_LEVEL", ""));
    else if (p.hasRows)
        researchSet(textBtn, Locale::getValueDataDefault("FORCEFIGHT_RESEARCH_LEVELUP_BTN_DESC", "",
                                                         {std::to_string(p.increase)}));
}

void ForcefightResearchSlot::onClickResearch() {
    SoundControl::playEffectBtn(1);
    if (callbackResearch) {
        // Called through a copy, because the callback can lead to a new Build of this row, which
        // replaces callbackResearch while it is still running.
        auto cb = callbackResearch;
        cb(curIdx);
    }
}

// The button's handler captures this, so it is released along with the row.
void ForcefightResearchSlot::onDestroy() { btn_.release(); }

// ---- ranking row

void ForcefightResearchRankingSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    objMedal = {requireObject(root, "Rank/icon_gold"), requireObject(root, "Rank/icon_silver"),
                requireObject(root, "Rank/icon_bronze")};
    textRank = requireElement<Text>(root, "Rank/Text");
    textName = requireElement<Text>(root, "Player/Text_name");
    textLevel = requireElement<Text>(root, "Player/Text_level");
    textScore = requireElement<Text>(root, "Text_Score");
    onInit = true;
    initLocale();
}

void ForcefightResearchRankingSlot::initLocale() { applyLocaleFont({textRank, textName, textLevel, textScore}); }

void ForcefightResearchRankingSlot::Clear() {
    for (auto* o : objMedal) setShown(o, false);
    for (auto* t : {textRank, textName, textLevel, textScore}) researchSet(t, "");
}

void ForcefightResearchRankingSlot::Build(std::shared_ptr<const WarResearchUserRank> rank) {
    initUI();
    Clear();
    curRank = std::move(rank);
    // A null rank ends here, with the row cleared and curRank empty.
    if (!curRank) return;
    // Places 1 to 3 show a medal and no text; any other place is written out, so the index stays
    // within the three medals.
    if (curRank->rank >= 1 && curRank->rank <= 3)
        setShown(objMedal[static_cast<size_t>(curRank->rank - 1)], true);
    else
        researchSet(textRank, Locale::getValueDataDefault("RANK", "", {std::to_string(curRank->rank)}));
    researchSet(textName, RichText::escape(curRank->player_name));
    researchSet(textLevel, "(Lv." + std::to_string(curRank->player_level) + ")");
    researchSet(textScore, ZUtil::commaInt(curRank->use_exp));
}

}  // namespace game
