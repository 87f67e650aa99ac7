// The headless player of unattended runs.
#include "AutoPlayer.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <sstream>
#include <string_view>

#include "arena/ArenaDataSet.h"
#include "arena/TowerDataSet.h"
#include "player/ContentOpenModel.h"
#include "player/ResourceBarUI.h"
#include "shell/locale/Locale.h"
#include "battle/UnitManager.h"
#include "battle/units/HeroObject.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "core/foundation/Scene.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "platform/Engine.h"
#include "platform/ui/Find.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Toggle.h"
#include "platform/TextEscape.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "dmons/DmonAquaFarmPopup.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DungeonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "guildwar/ForceFightMainUI.h"
#include "guildwar/ForcefightHistoryPopup.h"
#include "guildwar/WarDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/HqUI.h"
#include "headquarters/scene/MineManager.h"
#include "hub/MainUI.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDungeonDataSet.h"

#include "guardians/ui/GuardianUI.h"
#include "player/GoldboxManager.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "player/StoryLogic.h"
#include "raid/GuildbossDataSet.h"
#include "raid/GuildRaidLogic.h"
#include "raid/RaidBattleFrameUI.h"
#include "raid/RaidEditDeckPopup.h"
#include "shell/ui/CommLoading.h"
#include "guardians/widgets/BattleDeckSlot.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/RecruitDataSet.h"
#include "recruit/HeroDataSet.h"
#include "recruit/HeroUI.h"
#include "settings/SettingAccountPopup.h"
#include "shell/data/ModelControl.h"
#include "shell/game/GameMain.h"
#include "shell/title/PersonalDataPopupUI.h"
#include "shell/title/TitleMain.h"
#include "shell/ui/UIManager.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using platform::ui::Root;

// A text as a player reads it: drawn without its rich-text tags, with its control characters escaped.
std::string readable(std::string_view text, bool richText = true) {
    // Tags go first and escaping comes second, so a line break or other control character left in
    // the text cannot split a line of the summary. With richText false the tags stay in, since
    // such an element draws them as plain characters.
    return platform::escapeControlChars(richText ? platform::ui::stripTags(text) : std::string(text));
}

// A text element's text as shown, or "?" without the element.
std::string readable(const platform::ui::Text* t) {
    return t ? readable(t->text, t->richText) : std::string("?");
}

// Frame time in the game scene the contents wait at most for the first story stage won.
constexpr double kStoryFirstSeconds = 30;

// Takes null, so the result of a lookup can go straight in. activeInHierarchy also asks for active
// parents, so an element that is on inside a hidden panel counts as not shown.
bool shown(platform::GameObject* go) { return go && go->activeInHierarchy(); }

// True when the button was found and took the click. The step methods move on only on true, so a
// missing or refusing button is tried again on a later step instead of being counted as pressed.
bool press(Root root, std::string_view path) {
    auto* b = platform::ui::getElement<platform::ui::Button>(root, path);
    return b && b->click();
}

// The root of a screen that is open now, or null.
platform::GameObject* openScreen(UI::Type type) {
    // Gives the screen's outer object, while openView gives the object its layout component sits
    // on. Paths are looked up from whichever root is handed out, so the two are not
    // interchangeable for a given path.
    auto* d = UIManager::data(type);
    return d && d->obj && d->obj->activeInHierarchy() ? d->obj.get() : nullptr;
}

// The root of a screen's own layout while it is open, or null.
platform::GameObject* openView(UI::Type type) {
    // Besides the active object this also needs d->ui, so a screen without its layout component
    // counts as not open and the callers wait for it.
    auto* d = UIManager::data(type);
    return d && d->ui && d->obj && d->obj->activeInHierarchy() ? d->ui->gameObject() : nullptr;
}

}  // namespace

// Meant to be called again and again: a call looks at what is on screen, presses what it can and
// returns without blocking. Waiting is done by returning early, and progress is kept in the member
// flags and step values between calls.
void AutoPlayer::step() {
    // Set on the first call, before anything can reach onGameScene, which dereferences it. The
    // steady clock keeps the measured span free of changes to the system time.
    if (!startedAt_) startedAt_ = std::chrono::steady_clock::now();
    if (inGame_) {
        // Runs ahead of the story wait below, so the popups are cleared even while the contents
        // are still held back.
        closeDailyPopups();
        // The story first: the contents wait for a won stage (or a while, for a player who wins none).
        if (UnitManager::stagesCleared == 0 &&
            platform::FrameLoop::unscaledTime() - gameSceneAt_ < kStoryFirstSeconds)
            return;
        // The calls form a chain and the state, not their order here, decides who acts: the hero
        // visit lets the raid page be asked, its answer opens the guild visit, then come raid,
        // arena, tower and war. Until its predecessor has finished, a method returns at once. With
        // no stage won and the scene entered at frame time 12, the chain starts at 42.
        visitHero();
        askRaidPage();
        visitGuildTab();
        playRaid();
        playArena();
        playTower();
        playWar();
        return;
    }
    // onGameScene sets inGame_, so this branch is taken once and the title handling below is not
    // reached again afterwards.
    if (GameMain::instance && Scene::isExistGameScene()) {
        onGameScene();
        return;
    }
    TitleMain* title = TitleMain::instance();
    if (!title) return;

    // Both clicks must be taken for agreed_ to be set. If btn_agree refuses, btn_ok is not
    // pressed, and the pair is tried again from the start on the next step.
    if (title->agreementUI && shown(title->agreementUI->gameObject()) && !agreed_) {
        Root popup{title->agreementUI->gameObject()};
        agreed_ = press(popup, "btn_agree") && press(popup, "btn_ok");
        Log::i("[AutoPlayer]", "agreement", agreed_ ? "accepted" : "refused");
    }
    // The touch area is pressed once the title has an onCheckClick; before that the step passes by
    // without using up touched_.
    if (title->onCheckClick && !touched_) {
        touched_ = press(Root{title->gameObject()}, "TitleScene/Panel/TouchArea");
        Log::i("[AutoPlayer]", "touch to start", touched_ ? "pressed" : "not accepted");
    }
    // Picks the first slot of the list. An empty list or a slot without a button leaves picked_
    // false, so a list that fills later is still served by a following step.
    if (openScreen(UI::Type::setting_account) && !picked_) {
        auto* popup = dynamic_cast<SettingAccountPopup*>(UIManager::getUI(UI::Type::setting_account));
        auto* slot = popup && !popup->slots.empty() ? popup->slots.front()->getComponent<platform::ui::Button>() : nullptr;
        picked_ = slot && slot->click();
        Log::i("[AutoPlayer]", "account", picked_ ? "first picked" : "no slot");
    }
    // Emptied before typing, so every try starts from a blank field. If Btn_OK refuses the click,
    // named_ stays false and the next step types a name with a newly drawn number.
    if (auto* nickname = openScreen(UI::Type::account_make); nickname && !named_) {
        auto* field = platform::ui::getElement<platform::ui::InputField>(Root{nickname}, "Nickname/InputField");
        if (field && field->canBeUsed()) {
            field->setText("");
            field->type("Guest" + std::to_string(platform::Random::range(1000, 9999)));
            named_ = press(Root{nickname}, "Nickname/Btn_OK");
            Log::i("[AutoPlayer]", "nickname", field->text());
        }
    }
}

// Keeps two clocks: gameSceneAt_ is frame time and is compared with kStoryFirstSeconds, while
// gameAt_ is wall time in seconds since the first step and is only reported. They must not be
// mixed in one subtraction.
void AutoPlayer::onGameScene() {
    inGame_ = true;
    gameSceneAt_ = platform::FrameLoop::unscaledTime();
    gameAt_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - *startedAt_).count();
    Log::i("[AutoPlayer]", "game scene");
}

// Taken when asked, at the end of the run.
std::string AutoPlayer::summary() const {
    // Without a game scene there is nothing to report and the text is empty. Although const, the
    // method is not passive after this point: it loads several screens to read their texts, so
    // calling it in the middle of a run would disturb the steps.
    if (!inGame_) return "";
    std::ostringstream out;
    if (auto p = PlayerDataSet::player)
        out << "player: " << (p->name.empty() ? "(no name)" : readable(p->name)) << " (id " << p->id
            << ", level " << p->level << ")\n"
            << "stage: " << p->stage() << "\n"
            << "gold: " << ZUtil::getSimplifiedBigDouble(p->gold(), 0, 2) << ", flask: "
            << ZUtil::getSimplifiedBigDouble(p->flask(), 0, 2) << ", cash: " << p->cash << "\n";
    else
        out << "player: none\n";
    out << "tables: " << ModelControl::appliedSets << " sets loaded, " << ModelControl::totalGetModel
        << " of them downloaded\n";
    {
        using Mode = StatManager::BattleMode;
        // best starts at zero, so an empty deck or a missing stat list is reported as a highest
        // attack of 0.
        const auto party = StatManager::storyParty();
        BigDouble best = BigDouble::Zero;
        if (auto list = StatManager::getGuardianStatDict(party, Mode::story))
            for (const auto& unit : *list) best = BigDouble::Max(best, unit->getResultAttack(0));
        out << "stats: story deck " << party.size() << ", highest attack " << best.ToString() << ", flask_increase "
            << StatManager::getEndStat(Stat::flask_increase, Mode::story).ToString() << ", absent_time_spd_inc "
            << StatManager::getEndStat(Stat::absent_time_spd_inc, Mode::story).ToString() << "\n";
    }
    {
        // The fallbacks keep the line printable without data: highest level 0 when nothing is
        // owned, and deck 1 when there is no player.
        const auto owned = GuardianDataSet::getGuardianList();
        int highest = 0;
        for (const auto& g : owned) highest = std::max(highest, g->level());
        const int deck = PlayerDataSet::player ? PlayerDataSet::player->current_guardian_deck : 1;
        out << "guardians: " << owned.size() << " owned, party " << GuardianDataSet::getPartyList(deck, 1).size()
            << " of " << GuardianDataSet::getPartyCount() << " (deck " << deck << "), highest level " << highest
            << "\n";
    }
    {
        using State = Dispatch::DispatchState;
        // A dispatch in PROCESSING is split by the time left until reward_at: below 1 it counts as
        // finished, otherwise as running. So one whose time has run out shows as finished even
        // while its state still says PROCESSING. A state other than the three tested is not
        // counted.
        int open = 0, running = 0, finished = 0, collected = 0, pieces = 0;
        for (const auto& d : DispatchDataSet::getDispatchList()) {
            if (d->state == State::AVAILABLE) ++open;
            else if (d->state == State::DONE) ++collected;
            else if (d->state == State::PROCESSING) ++(TimeControl::getRemainTime(d->reward_at) < 1 ? finished : running);
        }
        // Adds up the counts, not the records: two kinds with 3 and 4 pieces give 7.
        for (const auto& p : DispatchDataSet::getPlayerPieceList()) pieces += p->count;
        out << "dispatch: " << open << " open, " << running << " running, " << finished << " finished, " << collected
            << " collected; " << pieces << " pieces owned; a finish waiting: "
            << (DispatchDataSet::isExistFinishDispatch() ? "yes" : "no") << "\n";
    }
    if (const auto& r = RecruitDataSet::recruit) {
        // An unknown type falls back to grade 0, and a grade without a recruit row to 0 attempts.
        // For a type "x" of grade 3 with 2 attempts left out of 5 it gives "x (grade 3, 2/5
        // attempts)"; when avail is false the attempts give way to "recruited".
        const auto candidate = [](const std::string& type, bool avail, int left) {
            const auto model = GuardianDataSet::getModel(type);
            const auto row = RecruitDataSet::getRecruitModel(model ? model->grade : 0);
            return type + " (grade " + std::to_string(model ? model->grade : 0) + ", " +
                   (avail ? std::to_string(left) + "/" + std::to_string(row ? row->normal_recruit_count : 0) + " attempts"
                          : std::string("recruited")) +
                   ")";
        };
        const int cap = RecruitDataSet::recruitConstModel ? RecruitDataSet::recruitConstModel->max_refresh : 0;
        out << "recruit: " << candidate(r->guardian_one_type, r->guardian_one_avail, r->guardian_one_counter) << ", "
            << candidate(r->guardian_two_type, r->guardian_two_avail, r->guardian_two_counter) << "; free refreshes "
            << r->getTicketCount() << "/" << cap << ", ad recruits " << r->adv_remain_count << " left\n";
    }
    if (auto p = PlayerDataSet::player)
        out << "hero: level " << p->level << ", skin " << p->skin << ", rebirths " << p->rebirth_count
            << ", a rebirth now gives " << ZUtil::getSimplifiedBigDouble(HeroDataSet::getRebirthDragonGem(), 0, 2)
            << " gems; equipment: " << EquipmentDataSet::equipment_dict.size() << " owned, "
            << EquipmentDataSet::getEquipmentDeck(p->current_equipment_deck).size() << " worn, highest reinforcement "
            << EquipmentDataSet::equipmentHighestReinforce << "\n";
    out << "hero screen: " << (heroLine_.empty() ? "not opened" : heroLine_) << "\n";
    // raidAsked_ is set when the request goes out and raidAnswered_ by its reply, so the two texts
    // tell a run that did not get as far as asking from one still waiting. The battle line is
    // printed only after a reply.
    if (!raidAnswered_) {
        out << "raid: " << (raidAsked_ ? "page not answered" : "page not asked") << "\n";
    } else {
        // Season, boss and own record can each be missing even after the page was answered, so
        // every one has its own fallback text or zero.
        const auto season = GuildbossDataSet::getCurSeason();
        const auto boss = GuildbossDataSet::getGuildbossMain();
        const auto own = GuildbossDataSet::getPlayerGuildBoss();
        out << "raid: season " << (season ? season->state_str + " (id " + std::to_string(season->id) + ")" : "none")
            << ", boss " << (boss ? "floor " + std::to_string(boss->floor) + ", HP " + std::to_string(boss->cur_hp) +
                                        "/" + std::to_string(boss->max_hp)
                                  : std::string("none"))
            << ", tickets " << (own ? own->ticket : 0) << ", party " << GuildbossDataSet::partyTypeList.size()
            << " (party " << (own ? own->current_party : 0) << ")\n";
        const auto& last = RaidBattleFrameUI::lastBattle;
        // Indexed by the numeric value of raidStep_, so the texts must stay in the order of the
        // RaidStep enumerators and a new step needs its text at the same place. Each text names
        // what that step was still waiting for: a run stuck in deckSent prints "deck change not
        // answered".
        static const char* const kSteps[] = {"lobby not shown", "deck not opened", "deck change not answered",
                                             "attack not started", "battle not left", "exit question not answered",
                                             "result not shown", "lobby not shown again", "done"};
        out << "raid battle: " << kSteps[static_cast<int>(raidStep_)] << "; damage "
            << ZUtil::getSimplifiedBigDouble(last.damage, 0, 2) << ", point " << last.point << ", time " << last.time
            << " s, boss HP after " << last.bossHpAfter << (last.failed ? " (end report failed)" : "")
            << ", story stage " << (storyResumed_ ? "resumed" : "not resumed") << "\n";
    }
    {
        const auto& arena = ArenaDataSet::player_arena;
        out << "arena: league " << (arena ? Locale::getPvPRankName(arena->league_id) : std::string("none")) << ", score "
            << (arena ? arena->score : 0) << ", credits " << (arena ? arena->credit_count : 0) << ", result "
            << arenaResult_ << "\n";
    }
    {
        // tower_bonus is a factor and is shown as the gain over 1: a factor of 1.25 gives (1.25 -
        // 1) * 100 = 25 percent. Without a tower record the bonus is given as 0.
        const auto& tower = TowerDataSet::player_tower;
        const int cap = TowerDataSet::tower_const_model ? TowerDataSet::tower_const_model->max_ticket : 0;
        out << "tower: floor " << (tower ? tower->floor : 0) << ", best floor " << (tower ? tower->best_floor : 0)
            << ", tickets " << (tower ? tower->ticket_count : 0) << "/" << cap << ", bonus "
            << (tower ? ZUtil::getSimplifiedBigDouble((tower->tower_bonus - BigDouble(1.0)) * BigDouble(100.0), 0, 2)
                      : std::string("0"))
            << "%, result " << towerResult_ << "\n";
    }
    {
        const auto owned = InventionDataSet::getInventionList();
        // The cast-free count from count_if is signed, while owned.size() is not; both are only
        // printed here.
        const auto worn = std::count_if(owned.begin(), owned.end(), [](const auto& i) { return i->isEquipped(); });
        const auto& res = InventionDataSet::player_invention;
        out << "inventions: " << owned.size() << " owned, " << worn << " worn, capacity "
            << (res ? std::to_string(res->currentInventory()) : "unknown") << ", material "
            << (res ? std::to_string(res->material) : "unknown") << "\n";
    }
    // The inventory as the research island's button opens it, without a guardian.
    UIManager::load(UI::Type::invention_list);
    // The popup is unloaded again once its text is read, so the summary does not leave it open
    // over the screens read further down.
    if (auto* inventory = UIManager::getUI(UI::Type::invention_list)) {
        auto* owned = platform::ui::getElement<platform::ui::Text>(inventory->gameObject(), "PopUp/frame/Owned/text");
        out << "invention inventory: owned " << (owned ? readable(owned) : "(no text)") << "\n";
        UIManager::unload(UI::Type::invention_list);
    }
    out << "invention dungeon: " << InventionDungeonDataSet::dungeon_model_dict.size() << " floors, "
        << InventionDungeonDataSet::penalty_model_dict.size() << " penalties\n";
    // The guardian tab as shown: the party tab's label and the first row's level. A first run has not
    // opened it yet (the main screen's tab does on a tap): it is opened here as that tap would.
    auto* guardianData = UIManager::data(UI::Type::guardian);
    // A tab that is already loaded is left as it is, so what the player had on it is what gets
    // read. Unlike the inventory above, the screen is not unloaded afterwards.
    if (guardianData && (!guardianData->ui || !guardianData->ui->isLoaded)) UIManager::load(UI::Type::guardian);
    if (auto* screen = guardianData ? dynamic_cast<GuardianUI*>(guardianData->ui) : nullptr) {
        // "none" stands both for a list without rows and for a first row whose level text is not
        // found.
        const auto slots = screen->shownSlots();
        std::string level = "none";
        if (!slots.empty())
            if (auto* t = platform::ui::requireElement<platform::ui::Text>(slots.front()->gameObject(),
                                                                           "Guardians/text_Level"))
                level = readable(t);
        out << "guardian screen: " << (screen->partyText ? readable(screen->partyText) : "") << ", first row "
            << level << "\n";
    }
    {
        // The list also holds dmons the player does not have; a phase above 0 is what marks one as
        // owned here.
        const auto dmons = DmonDataSet::getDmonList();
        const auto owned = std::count_if(dmons.begin(), dmons.end(), [](const auto& d) { return d->phase > 0; });
        const std::string main = PlayerDataSet::player ? PlayerDataSet::player->main_dmon : "";
        out << "dmons: " << owned << " owned of " << dmons.size() << " records, main dmon "
            << (main.empty() ? "none" : main);
        // The aqua farm's count line, opened as the dmon world's farm button does.
        UIManager::load(UI::Type::dmon_aqua_farm);
        if (auto* farm = dynamic_cast<DmonAquaFarmPopup*>(UIManager::getUI(UI::Type::dmon_aqua_farm))) {
            out << ", aqua farm \"" << readable(farm->countText()) << "\"";
            UIManager::unload(UI::Type::dmon_aqua_farm);
        }
        out << "\n";
    }
    {
        using Clothes = GuardianClothesDataSet;
        // The test for a total above 0 keeps out collections without clothes. For those, 0 owned
        // out of 0 would compare equal and count as complete.
        int complete = 0;
        for (int id : Clothes::getCollectionKeys())
            if (Clothes::getTotalCollectionClothesCount(id) > 0 &&
                Clothes::getHaveCollectionClothesCount(id) == Clothes::getTotalCollectionClothesCount(id))
                ++complete;
        const auto& tickets = Clothes::playerGuardianClothes;
        out << "clothes: " << Clothes::getHaveClothesCount() << " owned, " << complete << " of "
            << Clothes::getCollectionKeys().size() << " collections complete, tickets "
            << (tickets ? tickets->ticket_count : 0) << " (five-star " << (tickets ? tickets->five_star_ticket_count : 0)
            << ")\n";
    }
    out << "guild tab: " << (guildLine_.empty() ? "not opened" : guildLine_) << "\n";
    out << "guild war: " << (warLine_.empty() ? "not opened" : warLine_) << "\n";
    // The battle count means something only after the war screen was asked for, so this line is
    // left out otherwise. playWar treats state 10 as the war being over.
    if (warEntered_) {
        const auto& war = WarDataSet::warMain;
        out << "guild war battles: " << warBattles_ << " replayed, war state "
            << (war ? std::to_string(war->state) : std::string("none")) << "\n";
    }
    // guildRead_ is set however the visit ended, so an early end still prints these lines, with 0
    // chat lines or "not opened" where nothing was read. Chat and welfare rows get one output line
    // each because a row's own text may contain commas.
    if (guildRead_) {
        out << "guild chat: " << guildChat_.size() << " lines shown\n";
        for (const auto& line : guildChat_) out << "guild chat line: " << line << "\n";
        out << "guild members: " << (guildMembersLine_.empty() ? "not opened" : guildMembersLine_) << "\n";
        // Three outcomes: the popup was not reached, it was reached but its buff panel was not
        // showing, or it was open and its rows follow.
        if (!guildWelfareRead_) {
            out << "guild welfare: not opened\n";
        } else if (!guildWelfareOpen_) {
            out << "guild welfare: locked\n";
        } else {
            out << "guild welfare pool: " << guildWelfarePool_ << "\n";
            for (const auto& row : guildWelfare_) out << "guild welfare row: " << row << "\n";
        }
    }
    if (const auto guild = GuildDataSet::getCurGuild()) {
        // The comparison adds 1 for each welfare entry raised above level 0, so this counts raised
        // buffs and not their levels.
        int buffs = 0;
        for (const auto& w : GuildDataSet::getGuildWelfareList()) buffs += w->level > 0;
        out << "guild: " << readable(guild->name) << ", level " << guild->level << ", "
            << GuildDataSet::getMemberList().size() << " members, " << buffs << " buffs raised, chat server " << GuildDataSet::chatUrl.value_or("none") << "\n";
    } else {
        out << "guild: none\n";
    }
    out << "game scene after " << gameAt_ << " s of wall time\n";
    out << "progress: " << StoryLogic::reportsSent << " reports sent, " << StoryLogic::reportsAcknowledged
        << " acknowledged; offline grant: ";
    if (StoryLogic::absentGrants > 0)
        out << StoryLogic::absentGrants << " (last " << StoryLogic::lastAbsentStages << " stages)\n";
    else
        out << "none\n";
    {
        // Workers with level 0 are in the dictionary too and count as not hired, so the size below
        // is the total of miners and not the number working.
        int hired = 0;
        for (const auto& [type, m] : CommandCenterDataSet::mine_worker_dict) hired += m->level() > 0 ? 1 : 0;
        const auto& vault = CommandCenterDataSet::player_mine;
        out << "mine: " << hired << " of " << CommandCenterDataSet::mine_worker_dict.size() << " miners hired, "
            << ZUtil::getSimplifiedBigDouble(CommandCenterDataSet::getWorkforce(), 0, 2) << " gold per 5 s, "
            << ZUtil::getSimplifiedBigDouble(MineManager::goldAdded, 0, 2) << " gold added, vault "
            << (vault ? std::to_string(vault->getHarvestCount()) : std::string("none")) << " of "
            << CommandCenterDataSet::getHarvestMaxCount() << " ready\n";
    }
    // The headquarters screen as its tab opens it: workforce, vault count and the first miner row's level.
    UIManager::load(UI::Type::hq, HqUI::makeParam(1));
    // Lookups go from the screen's own object, and a text that is missing shows as "(no text)"
    // instead of dropping the whole line.
    if (auto* hq = dynamic_cast<HqUI*>(UIManager::getUI(UI::Type::hq))) {
        const auto text = [hq](const char* path) {
            auto* t = platform::ui::getElement<platform::ui::Text>(hq->gameObject(), path);
            return t ? readable(t) : std::string("(no text)");
        };
        // Rows without minerInfo are passed over and the loop stops at the first row that has it,
        // hired or not. A worker at level 0 prints "not hired" where others print "Lv." and the
        // level.
        std::string level = "none";
        for (auto* row : hq->mineRows())
            if (row->minerInfo) {
                level = row->minerInfo->worker_type + " " +
                        (row->minerInfo->level() > 0 ? "Lv." + Util::digit(row->minerInfo->level()) : "not hired");
                break;
            }
        out << "headquarters screen: workforce " << text("Content_Mine/gold_gauge/gold/Text") << ", vault "
            << text("Content_Mine/btn_gold_harvest/Text") << ", first miner row " << level << "\n";
    }
    out << "gold boxes shown: " << GoldboxManager::boxesShown << ", opened: " << GoldboxManager::prizesReceived
        << "\n";
    // Shows the count against the value to reach: 3 of 10 prints "(3/10)". The sub condition
    // brings its own leading space, so nothing extra appears when it is empty.
    if (const auto quest = StoryDataSet::curGuideQuest)
        out << "guide quest: " << quest->id << " " << guideQuestTypeName(quest->condition)
            << (quest->sub_condition.empty() ? "" : " " + quest->sub_condition) << " ("
            << StoryDataSet::curGuideQuestCount() << "/" << quest->value << ")"
            << (StoryDataSet::isGuideQuestRecvAval() ? ", claimable" : "") << "\n";
    else
        out << "guide quest: none\n";
    // Without a dungeon record the line is left out altogether; with a record but no constants the
    // ticket limit prints as 0.
    if (const auto dungeon = DungeonDataSet::player_dungeon) {
        const auto& c = DungeonDataSet::dungeon_const_model;
        out << "dungeon: level " << dungeon->level << ", tickets " << dungeon->ticket_count << "/"
            << (c ? c->max_ticket_count : 0) << ", best";
        for (const auto& setting : DungeonDataSet::getDungeonSettingList())
            out << " " << setting->dungeon_name << " " << DungeonDataSet::getDungeonCurrentFloor(*setting);
        out << "\n";
    }
    // The screen is described only after onInit is set; before that no main screen lines are
    // written.
    if (auto* main = dynamic_cast<MainUI*>(UIManager::getUI(UI::Type::main)); main && main->onInit) {
        // Split into lines before readable runs. The other way round, the line breaks would be
        // escaped and the whole description would end up on one line.
        std::istringstream lines(main->describe());
        for (std::string line; std::getline(lines, line);) out << "main screen " << readable(line) << "\n";
    }
    if (auto* bar = ResourceBarUI::instance()) {
        out << "resource bar:";
        // The first entry follows the colon after a blank and the later ones after a comma, as in
        // "resource bar: cash 5, dragon gems 2". A slot that is off is still named, as "(hidden)",
        // so the line has the same four entries each time.
        const char* sep = " ";
        for (auto [type, name] : {std::pair{Reward::Type::cash, "cash"}, {Reward::Type::dragon_gem, "dragon gems"},
                                  {Reward::Type::flask, "flask"}, {Reward::Type::gold, "gold"}}) {
            out << sep << name << " " << (bar->isSlotShown(type) ? bar->amountText(type) : "(hidden)");
            sep = ", ";
        }
        out << "\n";
    }
    out << "story battles: " << UnitManager::stagesCleared << " won, " << UnitManager::stagesLost
        << " lost, highest stage fought " << UnitManager::highestStage << ", flask gained "
        << ZUtil::getSimplifiedBigDouble(UnitManager::flaskGained, 0, 2);
    // The part about the lane is added only while a game and its unit manager exist; the battle
    // counters around it are static and are printed in either case.
    if (const UnitManager* units = GameMain::instance ? GameMain::instance->unitManager.get() : nullptr) {
        const auto& ally = units->allyParty.unitList;
        // The list may hold null entries, which count as neither hero nor crash. The guardians are
        // the rest of the list, so 6 entries with one hero print as "the hero and 5 guardians".
        const auto heroes = std::count_if(ally.begin(), ally.end(), [](const UnitObject* u) { return u && u->isHero(); });
        out << "; on the lane now: " << ally.size() << " player units (" << (heroes ? "the hero and " : "no hero, ")
            << ally.size() - static_cast<size_t>(heroes) << " guardians, " << units->allyParty.liveUnitCount()
            << " standing), " << units->enemyParty.unitList.size() << " enemy units ("
            << units->enemyParty.liveUnitCount() << " standing) after " << static_cast<int>(GameMain::stage_time)
            << " s of battle";
        // Printed only if the hero object exists and was also counted in the unit list above, so a
        // hero that is not on the lane gives no distance.
        if (const UnitObject* hero = units->allyParty.heroObj; hero && heroes) {
            // Multiplying by dir turns the offset into distance covered in the direction the hero
            // faces. With start 2, position 5 and dir 1 it is 3.0; with start 2, position -1 and
            // dir -1 it is also 3.0.
            const float ahead = (hero->pos_x - units->allyParty.start_pos) * static_cast<float>(hero->dir);
            out << ", the hero " << std::fixed << std::setprecision(1) << ahead << " past its start line";
            // Takes fixed notation off again for the rest of the stream. The precision of 1 stays,
            // so a floating value printed after this has to set its own.
            out.unsetf(std::ios::floatfield);
        }
    }
    out << "; the hero landed " << UnitManager::heroHits << " hits\n";
    return out.str();
}


// Once the daily popups are gone: the main screen's hero button, then, with the hero screen up, what it
// shows and its close button.
void AutoPlayer::visitHero() {
    // heroClosed_ ends the visit for good and is also what askRaidPage waits for, so the later
    // contents depend on this screen having been closed.
    if (heroClosed_) return;
    // These popups are closed by closeDailyPopups, one per step. Pressing behind an open one is
    // avoided by waiting until all three are gone.
    for (auto type : {UI::Type::daily_bonus, UI::Type::get_reward, UI::Type::banner_list})
        if (openView(type)) return;
    // The step ends after the press even when it was taken, which gives the hero screen until a
    // later step to open. A refused press leaves heroPressed_ false and is repeated.
    if (!heroPressed_) {
        auto* main = openView(UI::Type::main);
        if (main && press(Root{main}, "PlayWorldmap/Warrior_portrait/frame")) {
            heroPressed_ = true;
            Log::i("[AutoPlayer]", "hero screen asked for");
        }
        return;
    }
    auto* view = openView(UI::Type::hero);
    auto* hero = dynamic_cast<HeroUI*>(UIManager::getUI(UI::Type::hero));
    if (!view || !hero) return;
    auto text = [view](const char* path) {
        return readable(platform::ui::getElement<platform::ui::Text>(Root{view}, path));
    };
    // Assigned, not appended to, so if the close button refuses and the step runs again, the line
    // is built anew without doubled parts.
    heroLine_ = "levels " + text("Hero/txt_level") + " and " + text("Hero/txt_level2") + ", pieces at";
    bool any = false;
    // The places are numbered from 1 to 6, and the same number gives the place and its name. A
    // place without an item, or with its item switched off, holds no piece and is left out.
    for (int m = 1; m <= 6; ++m) {
        auto* place = hero->placeOf(m);
        if (place && place->parts.item && place->parts.item->activeSelf()) {
            heroLine_ += " " + HeroUI::menuTypeName(m);
            any = true;
        }
    }
    if (!any) heroLine_ += " none";
    // When the click is refused heroClosed_ stays false, so the next step reads the screen once
    // more and tries the button again.
    heroClosed_ = press(Root{view}, "PopUp/btn_close");
    Log::i("[AutoPlayer]", "hero screen", heroClosed_ ? "closed" : "did not close");
}

void AutoPlayer::askRaidPage() {
    // Waits for the hero screen to be gone and lets the request go out a single time.
    if (!heroClosed_ || raidAsked_) return;
    // Set before the request, so no further step can send a second one while the reply is under
    // way. There is no repeat either: until the reply sets raidAnswered_, the guild visit and
    // everything behind it keep waiting.
    raidAsked_ = true;
    Log::i("[AutoPlayer]", "raid page asked for");
    // The reply handler holds this, so the player object has to live until the reply has come.
    GuildRaidLogic::reqGuildbossPage([this] { raidAnswered_ = true; });
}

void AutoPlayer::playRaid() {
    // Starts after the guild visit has ended, since that visit and the raid use the same guild
    // panel.
    if (!guildRead_ || raidStep_ == RaidStep::done) return;
    const double now = platform::FrameLoop::unscaledTime();
    // Step changes go through here so that raidStepAt_ is the time the step began; the waits below
    // are measured from it.
    auto next = [&](RaidStep s) {
        raidStep_ = s;
        raidStepAt_ = now;
    };
    // Nothing is pressed while the loading cover is up. The step's clock is not stopped, so time
    // under the cover counts towards the waits.
    if (UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeSelf()) return;
    const auto boss = GuildbossDataSet::getGuildbossMain();
    // The raid party's members of the boss floor's banned group.
    auto banned = [&boss](const std::vector<std::shared_ptr<Guardian>>& party) {
        // Without a boss or a row for its floor the result is empty, which the steps below take as
        // a party that may attack as it is.
        std::vector<std::string> out;
        const auto row = boss ? GuildbossDataSet::getCurFloorModel(boss->floor) : nullptr;
        for (const auto& g : party)
            if (row && ZUtil::checkBannedGuardian(*g, row->banGroup)) out.push_back(g->guardian_type);
        return out;
    };
    switch (raidStep_) {
        case RaidStep::lobby:
            // The guild panel's raid button asks the raid page and fades into the lobby; without the panel
            // the lobby is opened directly.
            if (!openView(UI::Type::guild_raid_main)) {
                // While the lobby is not up, raidStepAt_ serves as the time of the last try: 0
                // means none was made yet, and after that the button or the direct load is
                // repeated at most every 2 seconds.
                if (now - raidStepAt_ > 2 || raidStepAt_ == 0) {
                    auto* guild = openView(UI::Type::guild_main);
                    if (guild && shown(platform::ui::findElement(Root{guild}, "DeptMain").get())) {
                        if (press(Root{guild}, "DeptMain/Btn_icon/Btn_Raid")) Log::i("[AutoPlayer]", "guild raid button pressed");
                    } else {
                        UIManager::load(UI::Type::guild_raid_main);
                    }
                    raidStepAt_ = now;
                }
                return;
            }
            Log::i("[AutoPlayer]", "raid lobby shown");
            // A party without banned members skips the deck steps. Otherwise the deck popup is
            // opened, and a refused press keeps the step here for another try.
            if (banned(GuildbossDataSet::partyList()).empty()) {
                next(RaidStep::attack);
            } else if (press(Root{openView(UI::Type::guild_raid_main)}, "UI-DeptRaidMain/Btn/Btn_Deck/button")) {
                next(RaidStep::deck);
            }
            return;
        case RaidStep::deck: {
            // The popup must be open, of the expected class and have its scroll list before its
            // slots can be searched; until then the step waits.
            auto* deck = dynamic_cast<RaidEditDeckPopup*>(UIManager::getUI(UI::Type::guild_raid_deck));
            if (!openView(UI::Type::guild_raid_deck) || !deck || !deck->scroll) return;
            // One member is taken out per pass: the slot showing the first banned type is pressed,
            // then deckSent waits for the party to change. Slots are matched by guardian_type, so
            // an empty slot is passed over.
            const auto out = banned(deck->partyList);
            for (auto* s : deck->scroll->getISlotList())
                if (auto* r = dynamic_cast<BattleDeckSlot*>(s);
                    r && r->guardianInfo && !out.empty() && r->guardianInfo->guardian_type == out.front() &&
                    press(Root{r->gameObject()}, "ButtonArea")) {
                    Log::i("[AutoPlayer]", "raid deck: banned member left", out.front());
                    next(RaidStep::deckSent);
                    return;
                }
            return;
        }
        case RaidStep::deckSent: {
            auto* deck = dynamic_cast<RaidEditDeckPopup*>(UIManager::getUI(UI::Type::guild_raid_deck));
            if (!deck || !openView(UI::Type::guild_raid_deck)) return;
            // The popup's own party tells whether the change has arrived. With two banned members,
            // the first press leaves one in the list; after 2 seconds the step goes back to deck
            // for it, and only an empty result lets the popup be closed. A first press that had no
            // effect is repeated the same way.
            if (!banned(deck->partyList).empty()) {
                if (now - raidStepAt_ > 2) next(RaidStep::deck);  // the next banned member
                return;
            }
            if (press(Root{openView(UI::Type::guild_raid_deck)}, "close_icon")) next(RaidStep::attack);
            return;
        }
        case RaidStep::attack:
            // The half second after the step began gives the popup that was just closed time to
            // leave the lobby before the button is pressed.
            if (openView(UI::Type::guild_raid_main) && now - raidStepAt_ > 0.5 &&
                press(Root{openView(UI::Type::guild_raid_main)}, "UI-DeptRaidMain/Btn/Btn_Attack/button")) {
                Log::i("[AutoPlayer]", "raid attack pressed");
                next(RaidStep::battle);
            }
            return;
        case RaidStep::battle:
            // A few seconds of battle, then out through the exit question (the battle itself runs longer).
            if (auto* frame = openView(UI::Type::guild_raid_battle)) {
                if (now - raidStepAt_ > 4 && press(Root{frame}, "BattleInfo/btn_exit/button")) next(RaidStep::exitAsked);
            } else if (openView(UI::Type::guild_raid_battle_result)) {
                next(RaidStep::result);
            } else if (openView(UI::Type::guild_raid_main) && now - raidStepAt_ > 3) {
                next(RaidStep::attack);  // refused: try again
            }
            return;
        case RaidStep::exitAsked:
            if (auto* ask = openView(UI::Type::yes_no_popup); ask && press(Root{ask}, "PopUp/btn/btn_yes"))
                next(RaidStep::result);
            return;
        case RaidStep::result:
            if (auto* result = openView(UI::Type::guild_raid_battle_result);
                result && now - raidStepAt_ > 0.5 && press(Root{result}, "btn_Confirm")) {
                Log::i("[AutoPlayer]", "raid result confirmed");
                next(RaidStep::back);
            }
            return;
        case RaidStep::back:
            // The lobby alone is not enough: the game mode must be back on the story stage as
            // well. Then the story gets until 3 seconds after the result was confirmed to run
            // again, and storyResumed_ keeps the last answer for the summary. Reaching done
            // releases playArena.
            if (openView(UI::Type::guild_raid_main) && GameMain::instance &&
                GameMain::instance->game_mode == GameMain::GAME_MODE::STAGE) {
                storyResumed_ = GameMain::isRun;
                if (storyResumed_ || now - raidStepAt_ > 3) {
                    Log::i("[AutoPlayer]", "raid: back in the lobby, story stage", storyResumed_ ? "running" : "stopped");
                    next(RaidStep::done);
                }
            }
            return;
        case RaidStep::done: return;
    }
}

void AutoPlayer::playWar() {
    // Last link of the chain: it waits for the tower, which itself waits for the arena and the
    // raid.
    if (towerStep_ != TowerStep::done || warStep_ == WarStep::done) return;
    const double now = platform::FrameLoop::unscaledTime();
    // The clock starts when the war's turn comes. Left at 0, the 30 second limit of the first step
    // would be measured from the start of the program and could be over at once.
    if (warStepAt_ == 0) warStepAt_ = now;
    auto next = [&](WarStep s) {
        warStep_ = s;
        warStepAt_ = now;
    };
    if (UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeSelf()) return;
    auto* lobby = openView(UI::Type::forcefight_main);
    switch (warStep_) {
        // The way to the lobby takes several steps, all inside this one state, so the 30 seconds
        // cover the whole way. That is why the pauses between presses use warLeftAt_ and
        // warPressedAt_: resetting warStepAt_ for them would push the limit out again and again.
        case WarStep::panel: {
            if (lobby) {
                next(WarStep::lobby);
                return;
            }
            if (now - warStepAt_ > 30) {
                warLine_ = "did not open";
                next(WarStep::done);
                return;
            }
            // The raid lobby's exit leads to the guild panel, whose war button asks for the war information.
            if (auto* raid = openView(UI::Type::guild_raid_main)) {
                press(Root{raid}, "UI-DeptRaidMain/btn_exit");
                return;
            }
            auto* guild = openView(UI::Type::guild_main);
            if (!guild) {
                // From the arena or the tower: back to the main screen, then its guild tab.
                if (now - warLeftAt_ < 1) return;
                warLeftAt_ = now;
                if (openView(UI::Type::pvp) || openView(UI::Type::pyramid)) {
                    UIManager::onPressBackButon();
                } else if (auto* main = openView(UI::Type::main)) {
                    if (auto* tab = platform::ui::getElement<platform::ui::Toggle>(Root{main}, "Category/tab_dept"))
                        tab->click();
                }
                return;
            }
            // The button is pressed only on the member panel and while the story battle is
            // running; otherwise the step waits within the 30 seconds.
            if (!shown(platform::ui::findElement(Root{guild}, "DeptMain").get()) || !GameMain::isRun) return;
            // The lobby follows the press with a delay, so the button is left alone for 3 seconds
            // before it is pressed again.
            if (now - warPressedAt_ < 3) return;
            warPressedAt_ = now;
            if (press(Root{guild}, "DeptMain/Btn_icon/Btn_ForceFight")) Log::i("[AutoPlayer]", "guild war button pressed");
            return;
        }
        // Passed through more than once. First it may lead to the war screen; back here,
        // warEntered_ blocks a second entry and the empty warHistory_ sends it to the history; on
        // the pass after that warHistory_ is filled and the exit is pressed. The lobby line is
        // read anew each time.
        case WarStep::lobby: {
            if (!lobby) return;
            auto* ui = dynamic_cast<ForceFightMainUI*>(UIManager::getUI(UI::Type::forcefight_main));
            // The lobby counts as drawn when one of its three areas is showing. After 10 seconds
            // it is read anyway and reported as "not drawn".
            const bool drawn = ui && (shown(ui->areaSeason.obj) || shown(ui->areaEnded.obj) || shown(ui->areaTourny.obj));
            if (!drawn && now - warStepAt_ < 10) return;
            // Indexed by curView(), so the texts must keep the order of that enumeration. The
            // index is used only when drawn is true, which also means that ui is not null.
            static const char* const kViews[] = {"season", "season ended", "tournament"};
            const auto& guild = WarDataSet::curGuildwar;
            // Built from scratch on each pass. warHistory_ carries its own leading comma, so it
            // adds nothing while it is still empty and its text joins the line on the pass after
            // the history was read.
            warLine_ = std::string(drawn ? kViews[static_cast<int>(ui->curView())] : "not drawn") + ", guild state " +
                       (guild ? std::to_string(guild->state) : std::string("none")) + ", tickets " +
                       (ui && ui->textTicket && !ui->textTicket->text.empty() ? readable(ui->textTicket)
                                                                               : std::string("none")) +
                       warHistory_;
            if (!warEntered_) Log::i("[AutoPlayer]", "guild war lobby read", warLine_);
            // A war under way: its battles are watched once on the war screen.
            if (!warEntered_) {
                // The first button that is showing and takes the click wins. If neither does, the
                // step goes on to the history within the same call.
                for (const char* path : {"Main/Btn_BattleStart", "Main/Btn_Join"}) {
                    if (!shown(platform::ui::findElement(Root{lobby}, path).get()) || !press(Root{lobby}, path)) continue;
                    Log::i("[AutoPlayer]", "guild war screen asked by", path);
                    warEntered_ = true;
                    // Counts each battle that reports its end on the war screen. The key, the
                    // owner and the name must be the same in the removal in the battle step, or
                    // the counter would stay registered.
                    Updater::addCallbackNoParam(Updater::CallbackKey::forcefight_battle_end, this, "AutoPlayer.warBattleEnd",
                                                [this] { ++warBattles_; });
                    next(WarStep::battle);
                    return;
                }
            }
            if (warHistory_.empty()) {
                if (press(Root{lobby}, "Main/Btn_menu/btn_History/button")) next(WarStep::history);
                return;
            }
            if (press(Root{lobby}, "Main/Btn_menu/btn_Exit/button")) next(WarStep::exit);
            return;
        }
        case WarStep::history: {
            // The history popup on its first tab: read once its list or its empty text has come, then closed.
            auto* popup = openView(UI::Type::forcefight_history);
            auto* ui = dynamic_cast<ForcefightHistoryPopup*>(UIManager::getUI(UI::Type::forcefight_history));
            const auto* panel = ui ? ui->historyPanel : nullptr;
            // Either a list or the visible text for an empty one means that the answer has
            // arrived.
            const bool listed =
                panel && (panel->historyList || (panel->textEmpty && shown(panel->textEmpty->gameObject())));
            // Waits up to 10 seconds. After that a popup or panel that is still missing gives "not
            // opened", while a popup that is there but has no list goes on below and gives "not
            // listed".
            if (!popup || !panel || (!listed && now - warStepAt_ < 10)) {
                if (now - warStepAt_ > 10) {
                    // Filled even on failure, because the lobby step opens the history as long as
                    // this text is empty and would otherwise come back here without end.
                    warHistory_ = ", history not opened";
                    next(WarStep::lobby);
                }
                return;
            }
            // With only the empty text showing there is no list, and the count is 0 wars.
            const size_t wars = panel->historyList ? panel->historyList->size() : 0;
            warHistory_ = listed ? ", history " + std::to_string(wars) + " wars listed" : ", history not listed";
            // Both texts begin with a comma and a blank; substr(2) cuts those two characters off
            // for the log.
            Log::i("[AutoPlayer]", "guild war history read", warHistory_.substr(2));
            if (press(Root{popup}, "PopUP/close_icon")) next(WarStep::lobby);
            return;
        }
        case WarStep::battle: {
            auto* war = openView(UI::Type::forcefight_battle);
            // A replay seen to its end, or the war over, or too long: the guild panel's exit.
            const auto& main = WarDataSet::warMain;
            // State 10 is the finished war. No further battle is to be expected then, so the wait
            // for a replay is dropped.
            const bool over = main && main->state == 10;
            // No war screen within 10 seconds: go on to back, which looks for the lobby.
            if (!war) {
                if (now - warStepAt_ > 10) next(WarStep::back);
                return;
            }
            // One battle seen to its end is enough. Without one, the step leaves when the war is
            // over or 40 seconds after it began.
            if (warBattles_ < 1 && !over && now - warStepAt_ < 40) return;
            Log::i("[AutoPlayer]", "guild war battles replayed", warBattles_);
            Updater::removeCallbackNoParam(Updater::CallbackKey::forcefight_battle_end, this, "AutoPlayer.warBattleEnd");
            if (press(Root{war}, "Main/Btn_icon/Btn_Exit")) next(WarStep::back);
            return;
        }
        // If the lobby does not return within 10 seconds the war part ends, and warLine_ keeps
        // what was read before the war screen was opened.
        case WarStep::back:
            // Back on the lobby: read again, then left by its exit.
            if (lobby) {
                next(WarStep::lobby);
            } else if (now - warStepAt_ > 10) {
                next(WarStep::done);
            }
            return;
        case WarStep::exit:
            // ", exited" is added only when the guild panel is seen with the lobby gone. Running
            // into the 10 seconds ends the war part too, but without that word in the summary.
            if (!lobby && openView(UI::Type::guild_main)) {
                warLine_ += ", exited";
                next(WarStep::done);
            } else if (now - warStepAt_ > 10) {
                next(WarStep::done);
            }
            return;
        case WarStep::done: return;
    }
}

void AutoPlayer::playArena() {
    // Waits for the raid to be done, and its own done in turn lets playTower begin.
    if (raidStep_ != RaidStep::done || arenaStep_ == ArenaStep::done) return;
    const double now = platform::FrameLoop::unscaledTime();
    // Each change of step also replaces arenaResult_, so the summary shows the last thing that
    // happened, for instance "challenged Enemy3_spain" when the run ended while waiting for the
    // battle.
    auto next = [&](ArenaStep s, std::string result) {
        arenaStep_ = s;
        arenaStepAt_ = now;
        arenaResult_ = std::move(result);
        Log::i("[AutoPlayer]", "arena:", arenaResult_);
    };
    if (UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeSelf()) return;
    // 0 means the arena's turn has just begun. The clock starts here, so the first wait does not
    // count the time spent on the raid.
    if (arenaStepAt_ == 0) arenaStepAt_ = now;
    switch (arenaStep_) {
        case ArenaStep::map: {
            auto* main = openView(UI::Type::main);
            auto* tab = main ? platform::ui::getElement<platform::ui::Toggle>(Root{main}, "Category/tab_worldmap") : nullptr;
            // An open world map is taken as it is and the tab is not clicked. If neither works,
            // one screen is left per second, first the raid lobby and then whatever the back
            // button closes, until the tab can be used. This step has no time limit.
            if (openView(UI::Type::worldmap) || (tab && tab->click())) {
                next(ArenaStep::icon, "world map opened");
            } else if (now - arenaStepAt_ > 1) {
                // The raid lobby and the guild screen hold the main screen's tabs: leave them first.
                if (auto* lobby = openView(UI::Type::guild_raid_main))
                    press(Root{lobby}, "UI-DeptRaidMain/btn_exit");
                else
                    UIManager::onPressBackButon();
                arenaStepAt_ = now;
            }
            return;
        }
        case ArenaStep::icon: {
            auto* map = openView(UI::Type::worldmap);
            if (!map) return;
            // A locked arena still gets its icon pressed, but the press is not waited for: the
            // part ends with the lock's message as its result and the tower follows.
            const auto lock = PlayerDataSet::getContentOpenModel(ContentOpenModel::ContentType::PVP);
            if (lock && lock->isLock()) {
                press(Root{map}, "PvP/icon");
                next(ArenaStep::done, "locked (" + lock->getMsg() + ")");
                return;
            }
            if (press(Root{map}, "PvP/icon")) next(ArenaStep::screen, "arena button pressed");
            return;
        }
        case ArenaStep::screen: {
            auto* arena = openView(UI::Type::pvp);
            if (!arena) {
                if (now - arenaStepAt_ > 10) next(ArenaStep::done, "arena screen not shown");
                return;
            }
            // Tried in this order; a country whose button is missing or refuses the click is
            // passed over and the first one that accepts is challenged.
            for (const char* slot : {"Enemy1_us", "Enemy2_uk", "Enemy3_spain", "Enemy4_russia", "Enemy5_china",
                                     "Enemy6_korea", "Enemy7_japan", "Enemy8_mexico"})
                if (press(Root{arena}, std::string("EnemySelect/EnemySlot/") + slot + "/select")) {
                    next(ArenaStep::challenged, std::string("challenged ") + slot);
                    return;
                }
            // The 5 seconds run from the press on the world map, not from the moment the arena
            // appears. A screen that took longer to open gets the one round of tries above before
            // the part ends.
            if (now - arenaStepAt_ > 5) next(ArenaStep::done, "no open country");
            return;
        }
        case ArenaStep::challenged:
            if (openView(UI::Type::pvp_battle)) next(ArenaStep::battle, "battle started");
            else if (now - arenaStepAt_ > 10) next(ArenaStep::done, "battle not started");
            return;
        case ArenaStep::battle:
            // Looked at before the exit button, so a battle decided within the first 4 seconds is
            // reported as won or lost and not as given up.
            if (openView(UI::Type::pvp_win) || openView(UI::Type::pvp_lose)) {
                next(ArenaStep::back, openView(UI::Type::pvp_win) ? "won" : "lost");
                return;
            }
            if (auto* title = openView(UI::Type::battle_title);
                title && now - arenaStepAt_ > 4 && press(Root{title}, "Bar/Btn_Back"))
                next(ArenaStep::exitAsked, "exit asked");
            return;
        case ArenaStep::exitAsked:
            if (auto* ask = openView(UI::Type::yes_no_popup); ask && press(Root{ask}, "PopUp/btn/btn_yes"))
                next(ArenaStep::back, "given up");
            return;
        case ArenaStep::back:
            // The arena must be showing without the battle and the game must be back on the story
            // stage. The ending is added to the earlier result, as in "given up, back at the
            // arena".
            if (openView(UI::Type::pvp) && !openView(UI::Type::pvp_battle) && GameMain::instance &&
                GameMain::instance->game_mode == GameMain::GAME_MODE::STAGE)
                next(ArenaStep::done, arenaResult_ + ", back at the arena");
            return;
        case ArenaStep::done: return;
    }
}

void AutoPlayer::playTower() {
    // Waits for the arena, and its done is what playWar waits for.
    if (arenaStep_ != ArenaStep::done || towerStep_ == TowerStep::done) return;
    const double now = platform::FrameLoop::unscaledTime();
    auto next = [&](TowerStep s, std::string result) {
        towerStep_ = s;
        towerStepAt_ = now;
        towerResult_ = std::move(result);
        Log::i("[AutoPlayer]", "tower:", towerResult_);
    };
    if (UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeSelf()) return;
    if (towerStepAt_ == 0) towerStepAt_ = now;
    switch (towerStep_) {
        // The arena may still lie over the world map and is then left by its back button after
        // half a second. Each press restarts the clock, so the 10 second limit counts from the
        // last press.
        case TowerStep::map:
            if (openView(UI::Type::worldmap)) {
                next(TowerStep::icon, "world map opened");
            } else if (auto* arena = openView(UI::Type::pvp); arena && now - towerStepAt_ > 0.5) {
                press(Root{arena}, "Top/Btn_Back");
                towerStepAt_ = now;
            } else if (now - towerStepAt_ > 10) {
                next(TowerStep::done, "world map not shown");
            }
            return;
        case TowerStep::icon: {
            auto* map = openView(UI::Type::worldmap);
            if (!map) return;
            // As in the arena, a locked tower ends the part with the lock's message after a press
            // on its icon.
            const auto lock = PlayerDataSet::getContentOpenModel(ContentOpenModel::ContentType::PYRAMID);
            if (lock && lock->isLock()) {
                press(Root{map}, "Pyramid/icon");
                next(TowerStep::done, "locked (" + lock->getMsg() + ")");
                return;
            }
            if (press(Root{map}, "Pyramid/icon")) next(TowerStep::screen, "tower button pressed");
            return;
        }
        case TowerStep::screen: {
            auto* tower = openView(UI::Type::pyramid);
            if (!tower) {
                if (now - towerStepAt_ > 10) next(TowerStep::done, "tower screen not shown");
                return;
            }
            // The story battle must run before a start is taken.
            if (!GameMain::isRun) return;
            // The 5 seconds count from the press on the world map and go on while the story is not
            // running. If the story starts later than that, the button gets a single try before
            // the part ends.
            if (press(Root{tower}, "FloorInfo/BtnGrid/Btn_Yellow")) next(TowerStep::tried, "floor tried");
            else if (now - towerStepAt_ > 5) next(TowerStep::done, "no try button");
            return;
        }
        case TowerStep::tried:
            // The battle title alone is not taken as proof; the mode must be PYRAMID too, which
            // tells the tower's battle from the story.
            if (openView(UI::Type::battle_title) && GameMain::instance &&
                GameMain::instance->game_mode == GameMain::GAME_MODE::PYRAMID)
                next(TowerStep::battle, "battle started");
            else if (now - towerStepAt_ > 5) next(TowerStep::done, "battle not started");
            return;
        case TowerStep::battle:
            // Won and lost have different confirm buttons, so is_win picks the path. While the
            // result is up the step stays in this branch, and a refused click is repeated on the
            // next step.
            if (auto* result = openView(UI::Type::battle_result)) {
                const bool won = TowerDataSet::is_win;
                if (press(Root{result}, won ? "Clear/Btns_Pyramid/Btn_Confirm" : "Failed/Btns/Btn_Confirm"))
                    next(TowerStep::back, won ? "won" : "lost");
                return;
            }
            if (auto* title = openView(UI::Type::battle_title);
                title && now - towerStepAt_ > 6 && press(Root{title}, "Bar/Btn_Back"))
                next(TowerStep::exitAsked, "exit asked");
            return;
        case TowerStep::exitAsked:
            // The battle may be gone before the question is answered. The tower screen showing
            // without the battle title is then taken as the same ending, so the step does not wait
            // for a popup that will not come.
            if (auto* ask = openView(UI::Type::yes_no_popup); ask && press(Root{ask}, "PopUp/btn/btn_yes"))
                next(TowerStep::back, "given up");
            else if (openView(UI::Type::pyramid) && !openView(UI::Type::battle_title))
                next(TowerStep::back, "given up");
            return;
        case TowerStep::back:
            // Both outcomes end the part and keep the battle's result at the front. They differ in
            // the added words, so the summary shows whether the tower screen came back within 10
            // seconds.
            if (openView(UI::Type::pyramid) && !openView(UI::Type::battle_title) && GameMain::instance &&
                GameMain::instance->game_mode == GameMain::GAME_MODE::STAGE)
                next(TowerStep::done, towerResult_ + ", back at the tower");
            else if (now - towerStepAt_ > 10)
                next(TowerStep::done, towerResult_ + ", tower screen not shown again");
            return;
        case TowerStep::done: return;
    }
}

void AutoPlayer::visitGuildTab() {
    // Needs the raid page's answer, and guildRead_ makes the visit a single one. That flag also
    // starts playRaid.
    if (!raidAnswered_ || guildRead_) return;
    const double now = platform::FrameLoop::unscaledTime();
    if (!guildTapped_) {
        for (auto type : {UI::Type::daily_bonus, UI::Type::get_reward, UI::Type::banner_list})
            if (openView(type)) return;
        auto* main = openView(UI::Type::main);
        auto* tab = main ? platform::ui::getElement<platform::ui::Toggle>(Root{main}, "Category/tab_dept") : nullptr;
        // A missing tab or a refused click leaves guildTapped_ false, so the tap is repeated on
        // the next step without a limit.
        if (!tab || !tab->click()) return;
        guildTapped_ = true;
        guildStepAt_ = now;
        Log::i("[AutoPlayer]", "guild tab tapped");
        return;
    }
    // Each step waits for what it asked for; one that waits too long ends the visit.
    const bool late = now - guildStepAt_ > 30;
    auto next = [this, now](GuildStep step) {
        guildStep_ = step;
        guildStepAt_ = now;
    };
    auto* view = openView(UI::Type::guild_main);
    // Inside this switch return means try again on the next step, while break ends the whole
    // visit, because it leads to guildRead_ below. A new case has to choose between the two with
    // that in mind.
    switch (guildStep_) {
        case GuildStep::panel: {
            // The panel is built at the end of its opening frame and the chat's first poll follows.
            if (!view) {
                if (!late) return;
                guildLine_ = "did not open";
                break;
            }
            auto* content =
                platform::ui::findElement(Root{view}, "DeptMain/Chat/MessageScrollView/Viewport/Content").get();
            // Children that are switched off do not count as chat rows, so a list holding only
            // such children still counts as empty and is waited for.
            const bool rows = content && std::any_of(content->children().begin(), content->children().end(),
                                                     [](const auto& row) { return row->activeSelf(); });
            // An empty chat is accepted after 10 seconds, so a guild without messages does not
            // hold up the run.
            if (!rows && now - guildStepAt_ < 10) return;
            readGuildTab();
            Log::i("[AutoPlayer]", "guild tab read");
            // Without the member panel there are no member or info buttons to press, so the visit
            // ends with what was read.
            if (!shown(platform::ui::findElement(Root{view}, "DeptMain").get())) break;
            if (openView(UI::Type::guild_attendance)) return;
            if (!press(Root{view}, "DeptMain/Btn_icon/Btn_Member")) break;
            next(GuildStep::members);
            return;
        }
        case GuildStep::members: {
            auto* members = openView(UI::Type::guild_member);
            if (!members) {
                if (late) break;
                return;
            }
            // The popup is read before it is closed, and the info popup is then opened from the
            // guild panel behind it. If that press is refused the visit ends and the welfare is
            // reported as not opened.
            readGuildMembers(members);
            press(Root{members}, "PopUP/close_icon");
            if (!view || !press(Root{view}, "DeptMain/DeptInfo/ButtonArea")) break;
            next(GuildStep::info);
            return;
        }
        case GuildStep::info: {
            auto* info = openView(UI::Type::forcefight_info);
            if (!info) {
                if (late) break;
                return;
            }
            // Its first tab is built and answered before the welfare tab is chosen.
            if (now - guildStepAt_ < 1) return;
            auto* tab = platform::ui::getElement<platform::ui::Toggle>(Root{info}, "PopUP/frame/TabMenu/tab/Tab_DeptBuff");
            // Ends the visit without reading the welfare. guildWelfareRead_ stays false, which the
            // summary prints as "not opened" and not as "locked".
            if (!tab || !tab->click()) {
                press(Root{info}, "PopUP/close_icon");
                break;
            }
            next(GuildStep::welfare);
            return;
        }
        case GuildStep::welfare: {
            auto* info = openView(UI::Type::forcefight_info);
            if (!info) break;
            // The rows follow the welfare reply.
            if (now - guildStepAt_ < 2) return;
            readGuildWelfare(info);
            press(Root{info}, "PopUP/close_icon");
            break;
        }
    }
    // Reached from every way out of the switch, successful or not, so that a guild screen that
    // fails cannot keep the raid and the contents after it from starting.
    guildRead_ = true;
    Log::i("[AutoPlayer]", "guild tab read through");
}

// Counts the rows that are switched on and does not look at the member data, so the number is what
// the popup lists. A missing list gives 0.
void AutoPlayer::readGuildMembers(platform::GameObject* popup) {
    auto* content =
        platform::ui::findElement(Root{popup}, "PopUP/frame/frame_memberlist/ScrollView/Viewport/Content").get();
    int listed = 0;
    if (content)
        for (const auto& row : content->children()) listed += row->activeSelf() ? 1 : 0;
    const auto own = GuildDataSet::curPlayerGuild;
    guildMembersLine_ =
        std::to_string(listed) + " listed, own grade " + (own ? readable(own->getGradeName()) : "none");
}

void AutoPlayer::readGuildWelfare(platform::GameObject* popup) {
    // Set before the panel is looked at, guildWelfareOpen_ only after it was found showing. The
    // difference between the two is what the summary reports as "locked".
    guildWelfareRead_ = true;
    auto* tab = platform::ui::findElement(Root{popup}, "PopUP/frame/DeptBuff").get();
    if (!shown(tab)) return;
    guildWelfareOpen_ = true;
    auto text = [](platform::GameObject* root, const char* path) {
        return readable(platform::ui::getElement<platform::ui::Text>(Root{root}, path));
    };
    guildWelfarePool_ = text(tab, "frame_refresh/GearInfo/text");
    auto* content = platform::ui::findElement(Root{tab}, "frame_refresh/frame_BuffSlot/ScrollView/Viewport/Content").get();
    if (!content) return;
    // Tried from top to bottom, and the first path whose node is switched on names the row's
    // state. A row where none is on is reported with "no button".
    const std::pair<const char*, const char*> states[] = {{"Btn/Dept_Research/on", "research"},
                                                          {"Btn/Dept_Research/disable", "research (not affordable)"},
                                                          {"Btn/LevelUP/on", "level up"},
                                                          {"Btn/LevelUP/disable", "level up (not affordable)"},
                                                          {"Btn/LevelMAX", "max"}};
    for (const auto& row : content->children()) {
        if (!row->activeSelf()) continue;
        std::string state = "no button";
        for (const auto& [path, name] : states) {
            auto node = platform::ui::findElement(Root{row.get()}, path);
            if (node && node->activeSelf()) {
                state = name;
                break;
            }
        }
        // Gives one line per row: name, level text and button state, for instance "A, Lv.2, level
        // up". A text that is missing shows as "?".
        guildWelfare_.push_back(text(row.get(), "text_name") + ", " + text(row.get(), "text_Level") + ", " + state);
    }
}

void AutoPlayer::readGuildTab() {
    auto* view = openView(UI::Type::guild_main);
    if (!view) return;
    auto text = [](platform::GameObject* root, const char* path) {
        return readable(platform::ui::getElement<platform::ui::Text>(Root{root}, path));
    };
    // The member panel is read in full; otherwise only the kind of panel is noted, the list of
    // guilds or none of the two.
    if (shown(platform::ui::findElement(Root{view}, "DeptMain").get())) {
        guildLine_ = "member panel, " + text(view, "DeptMain/DeptInfo/text_name") + ", " +
                     text(view, "DeptMain/DeptInfo/FrameLevel/Text") + ", notice \"" +
                     text(view, "DeptMain/Notice/frame/Text") + "\"";
    } else {
        guildLine_ = shown(platform::ui::findElement(Root{view}, "DeptList").get()) ? "list panel" : "no panel";
    }
    auto* content = platform::ui::findElement(Root{view}, "DeptMain/Chat/MessageScrollView/Viewport/Content").get();
    if (!content) return;
    // A long line shows broken into several; the summary joins it again.
    auto oneLine = [](platform::GameObject* root, const char* path) {
        auto* t = platform::ui::getElement<platform::ui::Text>(Root{root}, path);
        if (!t) return std::string("?");
        // Works on the raw text because readable escapes control characters and the breaks could
        // no longer be found afterwards. They are removed without a blank in their place: "ab",
        // break, "cd" becomes "abcd".
        std::string joined = t->text;
        joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
        return readable(joined, t->richText);
    };
    for (const auto& row : content->children()) {
        if (!row->activeSelf()) continue;
        // A row with the frame element is a message and gets its sender's name in front. A row
        // without it has one text of its own and is taken as that line alone.
        if (platform::ui::findElement(Root{row.get()}, "frame/Text_content"))
            guildChat_.push_back(text(row.get(), "frame/Name/Text_name") + ": " +
                                 oneLine(row.get(), "frame/Text_content"));
        else
            guildChat_.push_back(oneLine(row.get(), "Text"));
    }
}

// The attendance pages, today's reward, the banner list and the guild attendance, each closed by its own
// button.
void AutoPlayer::closeDailyPopups() {
    // At most one popup is handled per call. Each branch returns even when its button refused, so
    // the later ones wait until this one is gone; the visits also hold back while one of the first
    // three is open.
    if (auto* daily = openView(UI::Type::daily_bonus)) {
        if (press(Root{daily}, "DailyBonus/PopUP/close_icon")) Log::i("[AutoPlayer]", "attendance page closed");
        return;
    }
    if (auto* reward = openView(UI::Type::get_reward)) {
        if (press(Root{reward}, "PopUP/Btn_yellow")) Log::i("[AutoPlayer]", "daily reward confirmed");
        return;
    }
    if (auto* banners = openView(UI::Type::banner_list)) {
        if (press(Root{banners}, "PopUP/close_icon")) Log::i("[AutoPlayer]", "banner list closed");
        return;
    }
    // The guild tab's attendance of the day.
    if (auto* attendance = openView(UI::Type::guild_attendance))
        if (press(Root{attendance}, "PopUp/frame/btn/btn_ok")) Log::i("[AutoPlayer]", "guild attendance confirmed");
}


}  // namespace game
