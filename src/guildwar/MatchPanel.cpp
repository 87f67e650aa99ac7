// The tournament bracket panel, its guild places and its sub-tab buttons.
#include "guildwar/MatchPanel.h"

#include <algorithm>
#include <vector>

#include "core/foundation/Log.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "guildwar/WarDataSet.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

constexpr const char* kMatchPanelTag = "MatchPanel";
const platform::ui::Color kLineWinColor{1, 1, 1, 1};

void matchSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void matchFont(Text* text) {
    if (text) Locale::setFontByLocale(text);
}

// Returns null when the layout lacks the object, so callers test each slot. Otherwise the
// component is reused or added, and initialised at once because MatchPanel::initLocale reads its
// textName before any Build.
MatchGuildSlot* matchSlotAt(platform::GameObject* root, const std::string& path) {
    auto* obj = requireObject(root, path);
    if (!obj) return nullptr;
    auto* slot = obj->getComponent<MatchGuildSlot>();
    if (!slot) slot = obj->addComponent<MatchGuildSlot>();
    slot->initUI();
    return slot;
}

// The line a place of a bracket half lights: places 0-1, 2-3, 4-5, 6-7 share one.
platform::ui::Image* matchLineOf(MatchPanel::Bracket& bracket, int place) {
    // Integer division pairs the places: place 5 gives 5 / 2 = 2, the third line. The clamp keeps
    // the index within 0 to 3 for any place passed in.
    return bracket.lines[static_cast<size_t>(std::clamp(place, 0, 7) / 2)];
}

void matchLineColor(platform::ui::Image* line, const platform::ui::Color& color) {
    if (line) line->color = color;
}

}  // namespace

// MatchGuildSlot

void MatchGuildSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textName = requireElement<Text>(root, "Text_Name");
    imgEmblem = requireElement<platform::ui::Image>(root, "DeptEmblem/Emblem/Sample");
    objMagi = requireObject(root, "DeptEmblem/Emblem/Group/Image_Magi");
    objMecha = requireObject(root, "DeptEmblem/Emblem/Group/Image_Mecha");
    objDefeat = requireObject(root, "DeptNameFrame_Defeat");
    objWin = requireObject(root, "DeptNameFrame_Win");
    objEmblem = requireObject(root, "DeptEmblem");
    onInit = true;
}

// Fills the place and takes away an earlier win frame, since the same slot is reused for other
// leagues and tabs. setWin therefore has to come after Build.
void MatchGuildSlot::Build(const TournyGuild& guild) {
    initUI();
    setShown(objWin, false);
    setShown(objEmblem, true);
    // The name is escaped because the text element reads markup; a guild name containing tags
    // would otherwise change how it is drawn.
    matchSet(textName, RichText::escape(guild.name));
    if (imgEmblem) imgEmblem->sprite = GuildDataSet::getEmblemSprite(guild.emblem);
    // Exactly "Meca" selects the mecha emblem frame; every other legion value falls to the magi
    // one.
    const bool meca = guild.legion == "Meca";
    setShown(objMecha, meca);
    setShown(objMagi, !meca);
}

// The old sprite stays in imgEmblem but is hidden along with its parent objEmblem, which the next
// Build shows again.
void MatchGuildSlot::Clear() {
    initUI();
    matchSet(textName, "");
    setShown(objEmblem, false);
    setShown(objWin, false);
}

// Does not look up the elements itself; it relies on an earlier initUI, which Build and Clear both
// run.
void MatchGuildSlot::setWin() { setShown(objWin, true); }

// MatchTabBtnSlot

void MatchTabBtnSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    btn_.bind(root, "Background", [this] { onClickThis(); });
    objCheck = requireObject(root, "Background/Checkmark");
    textLabel = requireElement<Text>(root, "Label");
    onInit = true;
}

// Can be called again at any time: MatchPanel::initLocale does so on each run, replacing both the
// label and the routine, while the button stays bound once.
void MatchTabBtnSlot::BuildMain(const std::string& name, std::function<void()> onClick) {
    initUI();
    matchSet(textLabel, name);
    callback = std::move(onClick);
}

// Changes only the look of the tab. MatchPanel::BuildMain keeps a single tab lit by calling off on
// all of them first.
void MatchTabBtnSlot::on() {
    setShown(objCheck, true);
    if (textLabel) textLabel->color = ZUtil::tourselectColor;
}

void MatchTabBtnSlot::off() {
    setShown(objCheck, false);
    if (textLabel) textLabel->color = ZUtil::tourNoselectColor;
}

void MatchTabBtnSlot::onClickThis() {
    SoundControl::playEffectBtn(1);
    if (callback) {
        auto run = callback;  // the routine may set the tab's callback again
        run();
    }
}

void MatchTabBtnSlot::onDestroy() { btn_.release(); }

// MatchPanel

MatchPanel::MatchPanel() : lineNormalColor(ZUtil::hexToColor("935D3B")) {}

void MatchPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    // Fills one eight-guild bracket from its path. The layout counts places from 1, so slots[0] is
    // DeptInfo1 and slots[7] is DeptInfo8.
    const auto bindBracket = [root](Bracket& b, const std::string& path) {
        b.obj = requireObject(root, path);
        for (size_t i = 0; i < b.slots.size(); ++i)
            b.slots[i] = matchSlotAt(root, path + "/DeptInfo" + std::to_string(i + 1));
        // The order matters: matchLineOf picks by index, so line_left belongs to places 0-1,
        // line_left2 to 2-3, line_right to 4-5 and line_right2 to 6-7.
        const char* lineNames[4] = {"line_left", "line_left2", "line_right", "line_right2"};
        for (size_t i = 0; i < b.lines.size(); ++i)
            b.lines[i] = requireElement<platform::ui::Image>(root, path + "/" + lineNames[i]);
        b.plate = requireElement<platform::ui::Image>(root, path + "/WinnerName");
        b.plateName = requireElement<Text>(root, path + "/WinnerName/Text");
    };
    const auto bindFinal = [root](FinalBox& f, const std::string& path) {
        f.obj = requireObject(root, path);
        f.slots[0] = matchSlotAt(root, path + "/DeptInfo1");
        f.slots[1] = matchSlotAt(root, path + "/DeptInfo2");
        f.title = requireElement<Text>(root, path + "/Text");
        f.live = requireElement<Text>(root, path + "/Text_realtime");
    };
    objGroupView = requireObject(root, "Tournament");
    bindBracket(groupHalves[0], "Tournament/Tournament1");
    bindBracket(groupHalves[1], "Tournament/Tournament2");
    objTop8View = requireObject(root, "Tournament_Roundof8");
    bindBracket(top8, "Tournament_Roundof8/Tournament");
    objTop8Blank = requireObject(root, "Tournament_Roundof8/TournamentBlank");
    bindFinal(finalBox, "Tournament_Roundof8/Tournament_Final/league_Final");
    bindFinal(challengeCup, "Tournament_Roundof8/Tournament_Final/league_ChallengeCup");
    textGroupEmpty = requireElement<Text>(root, "Tournament/text_blank");
    textTop8Empty = requireElement<Text>(root, "Tournament_Roundof8/TournamentBlank/text_blank");
    textFinalEmpty = requireElement<Text>(root, "Tournament_Roundof8/Tournament_Final/text_blank");
    textLeague = requireElement<Text>(root, "League/Text");
    btnPrev_.bind(root, "League/Btn_prev", [this] { onClickPrev(); });
    btnNext_.bind(root, "League/Btn_next", [this] { onClickNext(); });
    for (size_t i = 0; i < tabs.size(); ++i) {
        auto* obj = requireObject(root, "ToggleGroup_Team/Toggle" + std::to_string(i + 1));
        // A missing toggle leaves a null entry in tabs, which the loops over tabs skip.
        if (!obj) continue;
        tabs[i] = obj->getComponent<MatchTabBtnSlot>();
        if (!tabs[i]) tabs[i] = obj->addComponent<MatchTabBtnSlot>();
        tabs[i]->initUI();
    }
    onInit = true;
    // Last, because it writes to the texts found above and gives the tabs their routines.
    initLocale();
}

// Besides fonts and fixed texts this connects the tab buttons: until it has run, a tab press plays
// its sound and does nothing more. The league text gets only its font here, as its wording depends
// on curLeague and is set in BuildMain.
void MatchPanel::initLocale() {
    for (auto* b : {&groupHalves[0], &groupHalves[1], &top8}) {
        matchFont(b->plateName);
        for (auto* s : b->slots)
            if (s) matchFont(s->textName);
    }
    for (auto* f : {&finalBox, &challengeCup}) {
        for (auto* s : f->slots)
            if (s) matchFont(s->textName);
        matchFont(f->title);
        matchFont(f->live);
        matchSet(f->live, Locale::get("TOURNAMENT_SCHEDULE_WATCH"));
    }
    matchSet(finalBox.title, Locale::get("TOURNAMENT_SEASON_ROUND7"));
    matchSet(challengeCup.title, Locale::get("TOURNAMENT_SEASON_ROUND8"));
    for (auto* t : {textGroupEmpty, textTop8Empty, textFinalEmpty}) {
        matchFont(t);
        matchSet(t, Locale::get("TOURNAMENT_MATCH_EMPTY"));
    }
    matchFont(textLeague);
    const char* labels[kTabCount] = {"TOURNAMENT_MATCH_GROUP1", "TOURNAMENT_MATCH_GROUP2", "TOURNAMENT_MATCH_GROUP3",
                                     "TOURNAMENT_MATCH_GROUP4", "TOURNAMENT_MATCH_TOP8"};
    // Runs parallel to labels, so entry i opens tab i + 1; both lists must keep the same order.
    void (MatchPanel::*routines[kTabCount])() = {&MatchPanel::onClickTab1, &MatchPanel::onClickTab2,
                                                  &MatchPanel::onClickTab3, &MatchPanel::onClickTab4,
                                                  &MatchPanel::onClickTab5};
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]) continue;
        matchFont(tabs[i]->textLabel);
        // The member pointer is copied into the lambda, since the routines array ends with this
        // method.
        tabs[i]->BuildMain(Locale::get(labels[i]), [this, r = routines[i]] { (this->*r)(); });
    }
}

// Each opening starts at league 1 but keeps the tab last chosen. With no schedule list, or an
// empty one, maxLeague keeps its earlier value.
void MatchPanel::Build() {
    initUI();
    curLeague = 1;
    const auto& list = WarDataSet::tourMatchScheduleList;
    if (list && !list->empty()) maxLeague = static_cast<int>(list->size());
    BuildMain();
}

// Redraws everything for the current curLeague and curTab. The tab, previous and next handlers
// change one of these two and then call this, so no handler draws by itself.
void MatchPanel::BuildMain() {
    initUI();
    matchSet(textLeague, Locale::getValueDataDefault("TOURNAMENT_MATCH_LEAGUE", "", {std::to_string(curLeague)}));
    for (auto* t : tabs)
        if (t) t->off();
    // The range is tested before the cast, as a curTab of 0 would turn into a huge index.
    if (curTab >= 1 && curTab <= kTabCount && tabs[static_cast<size_t>(curTab - 1)])
        tabs[static_cast<size_t>(curTab - 1)]->on();
    setShown(objGroupView, false);
    setShown(objTop8View, false);
    // Tabs 1 to 4 share the group view and differ only in which places BuildMatch64 picks; tab 5
    // has a view of its own.
    if (curTab == 5) {
        setShown(objTop8View, true);
        BuildMatch8();
    } else {
        setShown(objGroupView, true);
        BuildMatch64();
    }
}

// Brings a bracket back to its state before any result. Results are only ever added on top, so
// without this the lines and winner of the league shown before would remain.
void MatchPanel::resetBracket(Bracket& bracket) {
    for (auto* s : bracket.slots)
        if (s) s->Clear();
    for (auto* line : bracket.lines) matchLineColor(line, lineNormalColor);
    matchSet(bracket.plateName, "");
    // Only the plate's image is switched off, which is why its name is emptied separately above.
    if (bracket.plate) bracket.plate->enabled = false;
}

// Starts from the empty state with its message and replaces it once the league has a guild list.
// Drawing then takes two passes: the first places guilds and finds how many battles were fought,
// the second marks results.
void MatchPanel::BuildMatch64() {
    for (auto& half : groupHalves) {
        setShown(half.obj, false);
        resetBracket(half);
    }
    setShown(textGroupEmpty, true);

    const auto s = WarDataSet::getTourSchedule(curLeague);
    if (!s || !s->guildList) return;
    for (auto& half : groupHalves) setShown(half.obj, true);
    setShown(textGroupEmpty, false);

    struct Placed {
        const TournyGuild* guild;
        int place;  // 0 to 15 on this tab
    };
    // With 16 places to a tab, tab 3 starts at 32. A guild with placementId1 45 gets p = 13, so
    // half 13 / 8 = 1 and slot 13 % 8 = 5, shown at DeptInfo6.
    const int first = kGroupPlaces * (curTab - 1);
    std::vector<Placed> placed;
    int battleCount = 0;
    for (const auto& guild : *s->guildList) {
        if (!guild) continue;
        const int p = guild->placementId1 - first;
        // Guilds of the other three groups are in the same list, so a place outside this tab is
        // normal and skipped without a log.
        if (p < 0 || p >= kGroupPlaces) continue;
        auto* slot = groupHalves[static_cast<size_t>(p / 8)].slots[static_cast<size_t>(p % 8)];
        if (slot) slot->Build(*guild);
        placed.push_back({guild.get(), p});
        // The highest count among this tab's guilds stands for the progress of the whole group, so
        // one guild that has fought further is enough to raise it.
        battleCount = std::max(battleCount, guild->getFirstRoundBattleCount());
    }
    // Before the first battle the guilds are shown in their places with no frame, line or winner.
    if (battleCount < 1) return;
    // A separate pass, because battleCount is final only after every guild has been seen. The
    // guild pointers lead into the schedule's list and are not kept beyond this call.
    for (const auto& [guild, p] : placed) {
        auto& half = groupHalves[static_cast<size_t>(p / 8)];
        const int q = p % 8;
        // The marks build up by stage: the first win frames the guild's place, the second lights
        // the line it shares with its neighbour, and the winner's name needs a count of at least 3
        // as well as the winner flag.
        if (guild->isFirstBattleWin() && half.slots[static_cast<size_t>(q)]) half.slots[static_cast<size_t>(q)]->setWin();
        if (guild->isFirstBattleWin2()) matchLineColor(matchLineOf(half, q), kLineWinColor);
        if (battleCount >= 3 && guild->group_winner1) {
            if (half.plate) half.plate->enabled = true;
            matchSet(half.plateName, RichText::escape(guild->name));
        }
    }
}

// Shows the round of eight and, below it, the final, each with its own empty message. The two
// lists are tested one after the other, so the bracket can be filled while the final is still
// empty.
void MatchPanel::BuildMatch8() {
    setShown(top8.obj, false);
    setShown(objTop8Blank, true);
    setShown(finalBox.obj, false);
    setShown(challengeCup.obj, false);
    setShown(textTop8Empty, true);
    setShown(textFinalEmpty, true);
    resetBracket(top8);
    for (auto* f : {&finalBox, &challengeCup})
        for (auto* slot : f->slots)
            if (slot) slot->Clear();

    const auto s = WarDataSet::getTourSchedule(curLeague);
    // Leaves the blank bracket and both empty messages showing, as set at the top.
    if (!s || !s->top8List) return;
    setShown(top8.obj, true);
    setShown(objTop8Blank, false);
    setShown(textTop8Empty, false);

    std::vector<const TournyGuild*> placed;
    int battleCount = 0;
    for (const auto& guild : *s->top8List) {
        if (!guild) continue;
        const int p = guild->placementId2;
        // Unlike in the group view, every guild of this list belongs on the one bracket, so a
        // place outside 0 to 7 is logged. Skipping it also keeps it out of placed.
        if (p < 0 || p > 7) {
            Log::w(kMatchPanelTag, "top-8 place out of range", p, RichText::escape(guild->name));
            continue;
        }
        if (auto* slot = top8.slots[static_cast<size_t>(p)]) slot->Build(*guild);
        placed.push_back(guild.get());
        battleCount = std::max(battleCount, guild->getSecondRoundBattleCount());
    }
    if (battleCount > 0) {
        for (const auto* guild : placed) {
            // Usable as an index without another check, because placed holds only guilds whose
            // place passed the range test.
            const auto p = static_cast<size_t>(guild->placementId2);
            if (guild->isSecondFirstBattleWin() && top8.slots[p]) top8.slots[p]->setWin();
            if (guild->isSecondFirstBattleWin2()) matchLineColor(matchLineOf(top8, guild->placementId2), kLineWinColor);
            if (battleCount >= 3 && guild->group_winner2) {
                if (top8.plate) top8.plate->enabled = true;
                matchSet(top8.plateName, RichText::escape(guild->name));
            }
        }
    }

    // Without finalists the bracket above stays as drawn, and textFinalEmpty remains visible.
    if (!s->top2List) return;
    setShown(challengeCup.obj, true);
    setShown(textFinalEmpty, false);
    // A final short of a guild shows the missing side empty.
    if (s->top2List->size() < 2) Log::w(kMatchPanelTag, "final with fewer than two guilds", s->top2List->size());
    // Bounded by both sizes: a list of one guild fills side 0 and leaves side 1 as Clear left it,
    // while guilds after the second are ignored.
    for (size_t i = 0; i < challengeCup.slots.size() && i < s->top2List->size(); ++i) {
        const auto& guild = (*s->top2List)[i];
        auto* slot = challengeCup.slots[i];
        if (!guild || !slot) continue;
        slot->Build(*guild);
        if (guild->group_winner2) slot->setWin();
    }
}

// Pressing the tab already shown is not filtered out; it draws the view again from the stored
// schedule. The league stays as chosen.
void MatchPanel::onClickTab(int tab) {
    SoundControl::playEffectBtn(1);
    curTab = tab;
    BuildMain();
}

void MatchPanel::onClickPrev() {
    SoundControl::playEffectBtn(1);
    // At league 1 the press gives only its sound. The limit keeps curLeague from reaching 0.
    if (curLeague > 1) {
        --curLeague;
        BuildMain();
    }
}

void MatchPanel::onClickNext() {
    SoundControl::playEffectBtn(1);
    // maxLeague is the schedule count taken in Build: with 3 schedules the button moves from 1 to
    // 2 to 3 and then only sounds.
    if (curLeague < maxLeague) {
        ++curLeague;
        BuildMain();
    }
}

// Releases the two buttons this panel bound itself; each tab releases its own in
// MatchTabBtnSlot::onDestroy.
void MatchPanel::onDestroy() {
    btnPrev_.release();
    btnNext_.release();
}

}  // namespace game
