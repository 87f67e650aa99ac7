// The arena battle screen and its result popups on the booted game scene with the battle engine, against
// the local server's arena: the two decks, the names, the clock, the fallen stamps, the popups' texts,
// music and back key, and whole battles: won, lost and given up after the failed end reports, each back
// to the arena screen over the story stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "arena/ArenaDataSet.h"
#include "arena/ArenaLogic.h"
#include "arena/PvPBattleUI.h"
#include "arena/PvPResultPopup.h"
#include "battle/CombatLog.h"
#include "battle/UnitManager.h"
#include "battle/UnitParty.h"
#include "battle/StageUtil.h"
#include "battle/UnitStatInfo.h"
#include "battle/ui/BattleGuardianSlot.h"
#include "battle/ui/BattleTitleUI.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/time/TimeControl.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "market/CashDataSet.h"
#include "platform/AssetCatalog.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Http.h"
#include "platform/Skeleton.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "stats/StatManager.h"
#include "support/GameSceneDriver.h"
#include "support/ScreenCanvas.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using Mode = GameMain::GAME_MODE;
using Names = std::vector<std::string>;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// The server records requests under this action, so the same name serves to count the end reports,
// read their fields and make them fail.
constexpr const char* kEnd = "arena/ArenaEnd";
constexpr int kStory = 7;

// Gives a null json when the file cannot be read, which the model loads in SetUp then turn into a
// failed assertion.
json pvpData(const std::string& path) {
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return text ? json::parse(*text) : json();
}

// The tests work in two ways. Those of the screen and the popups fill the data sets by hand and
// load the screen without a battle, through arenaParty, opponent, record and openBattle. Those of
// whole battles go through startBattle, which sends the real requests to the local server, and
// then follow the end report, the popup and the way back.
class PvPBattleTest : public testing::Test {
  protected:
    void SetUp() override {
        // A frame lasts a quarter of a second, so the waits are counted in frames: half a second
        // is two of them.
        platform::FrameLoop::setFixedStep(0.25);
        // The story running before a battle draws from the battle generator too: seeded, its stages end and
        // start again at the same game times in every run (the seed outlives the process reset: TearDown
        // gives it back to the clock).
        StageUtil::setSeed(3);
        scene = std::make_unique<testing_support::GameSceneDriver>(kStory);
        // The skeletons and stage layouts the battle engine builds its lane from, as the title loads them.
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        {
            platform::RoutineHost host;
            // The preload runs to its end on a host of its own before the scene boots. Its steps
            // have zero length, so no frame time passes, and the loop ends as soon as no routine
            // is left, after 100 steps at the latest.
            host.startRoutine(ResourceManager::preload(nullptr, nullptr));
            for (int i = 0; i < 100 && host.runningRoutines() > 0; ++i) platform::FrameLoop::step(0);
        }
        SoundControl::init(nullptr);
        // Set before the boot, so that the units made from then on are the battle engine's own.
        UnitManager::factory = UnitManager::engineFactory;
        ASSERT_TRUE(scene->boot());
        canvas = testing_support::openScreenCanvas(scene->host, server.baseUrl());
        ASSERT_TRUE(canvas);
        platform::FrameLoop::setFixedStep(0.25);
        // The texts the tests compare with are given here, one key and text to a line, so the
        // expected strings do not depend on a language file. The {0} in POINT takes the score, and
        // the number after PVP_RANK_NAME_ is the league: league 4 shows as Silver.
        Locale::localeDataProc(std::string(
            "PVP_RESULT||Match result\nGUILD_RAID_OK||Confirm\nPOINT||{0} pts\nPVP_RANK_NAME_1||Bronze\n"
            "PVP_RANK_NAME_4||Silver\nDEAD||KO\n"));
        const json login = pvpData("auth/Login.json")["login_data"]["game_data"];
        // The model tables are loaded before the player and the guardians, whose records are then
        // set on top of them.
        ASSERT_TRUE(GuardianDataSet::initModel(pvpData("model/tables/guardian.json")));
        ASSERT_TRUE(ArenaDataSet::initModel(pvpData("model/tables/arena.json")));
        ASSERT_TRUE(CashDataSet::initModel(pvpData("model/tables/cash.json")));
        // The login's player, whom the start reply's player record replaces.
        PlayerDataSet::setPlayer(login["player"]);
        SimpleRoutine::init(&scene->host);
        GuardianDataSet::setGuardianList(login["guardian_data"]["guardian_list"], false);
        for (const auto& g : GuardianDataSet::getGuardianList()) StatManager::updateGuardian(g);
        StatManager::procAll();
        // The arena party is split from the guardians' flags, so this has to follow
        // setGuardianList.
        ArenaDataSet::setPartyList();
        TimeControl::updateVar = false;
        TimeControl::setServerTime(server::nowSeconds());
        // The pump updates the canvas on each frame by the fixed step. It holds its own reference
        // to the canvas, which therefore lives at least until the pump is removed in TearDown.
        pump = platform::FrameLoop::addPump([c = canvas] { c->updateTree(platform::FrameLoop::fixedStep()); });
    }
    void TearDown() override {
        StageUtil::setSeed(std::nullopt);
        // Removed before the fixture's members go away, so that no later frame updates this test's
        // canvas.
        platform::FrameLoop::removePump(pump);
        // The units made by unit() belong to no battle, so nothing else in the fixture destroys
        // them.
        for (auto& u : units) u->destroy();
    }

    // The opponent of a start reply: these guardians of the sample login in its arena party, in this order.
    static void opponent(const std::string& name, const Names& party) {
        // The outer loop runs over the wanted types, so the list follows the order of party and
        // not that of the login. The records are copies whose flags are set here, so a guardian
        // the login has outside the arena party can still be fielded. A type the login lacks is
        // left out without a word.
        const json login = pvpData("auth/Login.json")["login_data"]["game_data"];
        json list = json::array();
        for (const auto& type : party)
            for (json g : login["guardian_data"]["guardian_list"])
                if (g["guardian_type"] == type) {
                    g["arena_party"] = true;
                    g["is_has_ally"] = true;
                    list.push_back(g);
                }
        ArenaDataSet::setArenaStart(9, json{{"target_name", name},
                                            {"skin", "normal"},
                                            {"main_dmon", "None"},
                                            {"guardian_data", {{"guardian_list", list}}}});
    }
    // Clears the flag of every guardian not named as well as setting it for the named ones, so no
    // member of an earlier party remains. The lists are built from the flags and have to be split
    // again afterwards.
    static void arenaParty(const Names& party) {
        for (const auto& g : GuardianDataSet::getGuardianList())
            g->arena_party = std::find(party.begin(), party.end(), g->guardian_type) != party.end();
        ArenaDataSet::setPartyList();
    }
    static void record(int score, int league) {
        ArenaDataSet::setPlayerArena(json{{"score", score}, {"league_id", league}, {"credit_count", 5}});
    }
    // Rounds to whole frames: 0.75 s is three frames of 0.25 s, while 0.6 s would be 2.4 and run
    // as two.
    static void runSeconds(double seconds) {
        platform::FrameLoop::runFrames(static_cast<int>(std::lround(seconds / platform::FrameLoop::fixedStep())));
    }
    // Loading the screen while it is already open builds it anew, which the tests use to stand for
    // the next battle.
    static PvPBattleUI* openBattle() {
        UIManager::load(Type::pvp_battle);
        return screenAs<PvPBattleUI>(Type::pvp_battle);
    }
    // The guardian each slot shows, "-" for an empty one.
    static Names deck(const PvPBattleUI::SlotArr& slots) {
        Names out;
        for (auto* s : slots) {
            if (!s) {
                out.push_back("<no slot>");
                continue;
            }
            // The disable object decides, not the guardian: a slot that is covered counts as empty
            // even if it still points to a guardian of an earlier deck.
            const bool empty = s->disableObj && s->disableObj->activeSelf();
            out.push_back(s->guardian && !empty ? s->guardian->guardian_type : "-");
        }
        return out;
    }
    // A lane unit of a party side for the damage record.
    UnitObject* unit(const std::string& type, UnitParty* party, bool dead,
                     UnitObject::UnitKind kind = UnitObject::UnitKind::unit) {
        auto go = platform::GameObject::create(type);
        auto* u = go->addComponent<UnitObject>();
        u->statInfo = std::make_shared<UnitStatInfo>(type, StatDict{}, false);
        u->party = party;
        u->is_dead = dead;
        u->unit_kind = kind;
        units.push_back(go);
        return u;
    }
    static std::string poseOf(platform::SkeletonAnimation* sd) {
        auto* state = sd ? sd->animationState() : nullptr;
        auto track = state ? state->getCurrent(0) : nullptr;
        return track ? track->animationName() : "<none>";
    }
    // Counts how often the death animation has played. Without a slot or an animation it gives -1
    // both before and after, so a check for one more play fails there as it should.
    static int stamps(BattleGuardianSlot* slot) {
        return slot && slot->deathAnim ? slot->deathAnim->playCount : -1;
    }

    // The start request sent from the arena screen's flight, and its switch into the battle. The waits
    // hold frame time while a request is in flight: the units' attack and stiffen times are points on the
    // game clock, and which frame each falls on (so the battle between even parties) depends on the clock
    // at the start, which then does not depend on how long the replies took.
    void startBattle(const std::string& country) {
        ASSERT_TRUE(testing_support::runUntilStill([] { return GameMain::isRun; }, 20));
        bool replied = false;
        ArenaLogic::arenaPage(nullptr);
        ASSERT_TRUE(settle("arena/ArenaPage", 1));
        ASSERT_TRUE(testing_support::runUntilStill([] { return GameMain::isRun; }, 20));
        // The challenger sequence holds the story before the start is sent. The battle between even
        // parties is decided by its draws and by the speed it runs at: the login's speed-up ends here,
        // and the draws start again from the seed.
        GameMain::isRun = false;
        if (PlayerDataSet::max_game_spd_data) PlayerDataSet::max_game_spd_data->end_game_time = 0;
        // This frame comes before the seed is set, so draws made in it do not shift the battle's
        // own.
        platform::FrameLoop::runFrames(1);
        StageUtil::setSeed(3);
        // The callback runs once the start reply is in and does the arena screen's part: it
        // switches the game to the battle, then swaps the main screen for the battle screen and
        // its title. The title's own action stops the game and reports the battle as not won.
        ASSERT_TRUE(ArenaLogic::arenaStart(false, country, false, [&replied] {
            replied = true;
            GameMain::instance->startPvp();
            UIManager::unload(Type::main);
            UIManager::load(Type::pvp_battle);
            UIManager::load(Type::battle_title,
                            BattleTitleUI::makeParam(Mode::PVP, "PVP", "Bronze", [] {
                                GameMain::isRun = false;
                                ArenaLogic::arenaEnd(false, nullptr);
                            }));
        }));
        ASSERT_TRUE(testing_support::runUntilStill([&replied] { return replied; }, 20));
        // Entering the battle stores the interrupted story stage in backupStage. A value above 0
        // shows that there is a stage to return to, and the battle tests expect it back at 0 once
        // the story has started again.
        story = GameMain::backupStage;
        ASSERT_GT(story, 0);
        ASSERT_EQ(GameMain::instance->game_mode, Mode::PVP);
        ASSERT_TRUE(screenShown(Type::pvp_battle));
    }
    // Both conditions are needed: the server may have received the request while its reply is
    // still on the way to the game.
    bool settle(const std::string& action, size_t count) {
        return testing_support::runUntilStill(
            [&] { return server.receivedFor(action).size() >= count && platform::Http::inFlight() == 0; }, 200.0);
    }
    std::string endField(const std::string& name) const {
        for (const auto& [k, v] : server.lastFields(kEnd))
            if (k == name) return v;
        return "<none>";
    }
    // Frames until the popups have given way to the main screen and the arena screen over the story stage.
    static bool backAtTheArena() {
        return testing_support::runUntil(
            [] {
                return screenShown(Type::main) && screenShown(Type::pvp) && !screenShown(Type::pvp_battle) &&
                       !screenShown(Type::battle_title) && GameMain::instance->game_mode == Mode::STAGE;
            },
            20);
    }

    // Declared first and so destroyed last: the server outlives the scene and the canvas that send
    // it requests.
    testing_support::TestServer server;
    std::unique_ptr<testing_support::GameSceneDriver> scene;
    std::shared_ptr<platform::GameObject> canvas;
    std::vector<std::shared_ptr<platform::GameObject>> units;
    int pump = 0;
    int story = 0;  // the stage the start remembered
};

// ---- the screen

TEST_F(PvPBattleTest, BothDecksShowTheirFirstTenGuardiansAndEmptySlotsUnderTheirNames) {
    arenaParty({"Sasquatch", "Fatality", "Mars"});
    // Twelve guardians for ten slots: Sasquatch is the eleventh and gets none. The markup in the
    // name is there for the check of the name's text below.
    opponent("Rival <b>of</b> Korea", {"Onyx", "Gale", "Quill", "Pebble", "Ember", "Frost", "Vale", "Nova", "Raven",
                                       "Warden", "Sasquatch", "Mars"});
    auto* f = openBattle();
    ASSERT_TRUE(f);
    // The party in its base order, highest grade first.
    EXPECT_EQ(deck(f->playerDeckSlotArr), (Names{"Mars", "Fatality", "Sasquatch", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(deck(f->enemyDeckSlotArr),
              (Names{"Onyx", "Gale", "Quill", "Pebble", "Ember", "Frost", "Vale", "Nova", "Raven", "Warden"}));
    EXPECT_EQ(f->enemySlotDic.count("Sasquatch"), 0u) << "the eleventh guardian has no slot";
    EXPECT_EQ(textOf(screenView(Type::pvp_battle), "PvPBattle/Deck_left/Frame_name/text"), "Sample");
    // A zero-width space, the three bytes E2 80 8B, follows each "<" so that the text is shown as
    // typed. The literal is split before "b>" because a hex escape takes in every hex digit after
    // it, and b is one. The slash in the second tag is not, so no split is needed there.
    EXPECT_EQ(textOf(screenView(Type::pvp_battle), "PvPBattle/Deck_right/Frame_name/text"),
              "Rival <\xE2\x80\x8B" "b>of<\xE2\x80\x8B/b> Korea")
        << "a player's name opens no markup";
    ASSERT_TRUE(f->playerDeckSlotArr[0] && f->playerDeckSlotArr[0]->starImage);
    EXPECT_TRUE(f->playerDeckSlotArr[0]->starImage->gameObject()->activeSelf()) << "grade stars";

    // A rebuild for the next battle forgets the fallen and the old deck.
    f->playerDieList.push_back("Mars");
    arenaParty({"Goblet"});
    f = openBattle();
    EXPECT_EQ(deck(f->playerDeckSlotArr), (Names{"Goblet", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_TRUE(f->playerDieList.empty());
    EXPECT_EQ(f->playerSlotDic.count("Mars"), 0u);
}

TEST_F(PvPBattleTest, WithoutAnOpponentItsDeckShowsEmpty) {
    arenaParty({"Sasquatch"});
    ArenaDataSet::target_data_view = nullptr;
    auto* f = openBattle();
    ASSERT_TRUE(f);
    // Ten entries of "-": a deck without an opponent still has all its slots, each shown as empty.
    EXPECT_EQ(deck(f->enemyDeckSlotArr), Names(10, "-"));
    EXPECT_EQ(textOf(screenView(Type::pvp_battle), "PvPBattle/Deck_right/Frame_name/text"), "");
}

TEST_F(PvPBattleTest, EachFallenGuardianIsStampedOnceOnItsOwnSide) {
    arenaParty({"Sasquatch", "Fatality", "Mars"});
    opponent("Rival", {"Mars", "Onyx"});
    auto* f = openBattle();
    ASSERT_TRUE(f);
    // The side of the party decides whose deck a fallen unit belongs to: left is the player's,
    // right the opponent's. Mars is in both decks, so the type alone could not tell them apart.
    UnitParty left(1, UnitParty::PartySide::LEFT), right(2, UnitParty::PartySide::RIGHT);
    auto* attacker = unit("Onyx", &right, false);
    BattleGuardianSlot* myMars = f->playerSlotDic.at("Mars");
    BattleGuardianSlot* theirMars = f->enemySlotDic.at("Mars");
    // The checks compare with these counts and not with zero, as building the screen may already
    // have played the animation.
    const int myBefore = stamps(myMars), theirBefore = stamps(theirMars);

    // The record reports the attacker (alive: nothing) and the fallen target.
    CombatLog::doDamage(attacker, unit("Mars", &left, true), BigDouble(50), false, false);
    platform::FrameLoop::runFrames(2);
    EXPECT_EQ(f->playerDieList, Names{"Mars"});
    EXPECT_TRUE(myMars->deathAnim->gameObject()->activeSelf());
    EXPECT_EQ(myMars->deathAnim->currentState, BattleGuardianSlot::DEATH_ANI);
    EXPECT_EQ(stamps(myMars), myBefore + 1);
    EXPECT_EQ(stamps(theirMars), theirBefore) << "the same type on the other side stands";

    // Reported again, by a later hit on the body and as a caster: stamped once.
    CombatLog::doDamage(attacker, unit("Mars", &left, true), BigDouble(5), false, false);
    // Here the fallen Mars is the one dealing the damage and there is no target, so the observer
    // has to cope with a null target.
    CombatLog::doDamage(unit("Mars", &left, true), nullptr, BigDouble(5), false, false);
    platform::FrameLoop::runFrames(2);
    EXPECT_EQ(stamps(myMars), myBefore + 1);
    EXPECT_EQ(f->playerDieList, Names{"Mars"});

    // Ignored: a fallen hero and portal, a living guardian, a type without a slot on its side.
    auto* fatality = f->playerSlotDic.at("Fatality");
    // None of the next four reports may change anything. The last is a fallen Onyx on the player's
    // side: Onyx has a slot in the opponent's deck alone, so it must not enter the player's list
    // of the fallen.
    const int fatalityBefore = stamps(fatality);
    CombatLog::doDamage(attacker, unit("Fatality", &left, true, UnitObject::UnitKind::hero), BigDouble(5), false, false);
    CombatLog::doDamage(attacker, unit("Fatality", &left, true, UnitObject::UnitKind::portal), BigDouble(5), false,
                        false);
    CombatLog::doDamage(unit("Fatality", &left, false), attacker, BigDouble(5), false, false);
    CombatLog::doDamage(attacker, unit("Onyx", &left, true), BigDouble(5), false, false);
    platform::FrameLoop::runFrames(2);
    EXPECT_EQ(stamps(fatality), fatalityBefore);
    EXPECT_EQ(f->playerDieList, Names{"Mars"});

    // The opponent's side, and a unit of no party counts as the opponent's.
    CombatLog::doDamage(unit("Sasquatch", &left, false), unit("Mars", &right, true), BigDouble(5), false, false);
    CombatLog::doDamage(attacker, unit("Onyx", nullptr, true), BigDouble(5), false, false);
    platform::FrameLoop::runFrames(2);
    EXPECT_EQ(stamps(theirMars), theirBefore + 1);
    // The list keeps the order in which the guardians fell, so it is compared unsorted.
    EXPECT_EQ(f->enemyDieList, (Names{"Mars", "Onyx"}));
}

TEST_F(PvPBattleTest, TheObserverAndTheGiveUpCloseHoldOnlyWhileTheScreenIsShown) {
    arenaParty({"Mars"});
    opponent("Rival", {"Onyx"});
    auto* f = openBattle();
    ASSERT_TRUE(f);
    EXPECT_TRUE(ArenaLogic::onEndGivenUp);
    UIManager::unload(Type::pvp_battle);
    // Unloading the screen must take its handler back, or a given-up end report would later act on
    // a screen that is no longer shown.
    EXPECT_FALSE(ArenaLogic::onEndGivenUp);
    UnitParty left(1, UnitParty::PartySide::LEFT);
    CombatLog::doDamage(unit("Onyx", nullptr, false), unit("Mars", &left, true), BigDouble(5), false, false);
    // The report above would have stamped Mars while the screen was shown. The list stays empty
    // because the observer left with the screen.
    EXPECT_TRUE(f->playerDieList.empty());
}

TEST_F(PvPBattleTest, ALanguageChangeReachesEveryStampText) {
    arenaParty({"Mars"});
    opponent("Rival", {"Onyx"});
    auto* f = openBattle();
    ASSERT_TRUE(f);
    Locale::localeDataProc(std::string("DEAD||Fallen\n"));
    // New locale data does not change texts already on the screen; they are set again by this
    // call.
    f->reloadLocale();
    // The nine empty slots of each deck are checked too, as any of them may hold a guardian in the
    // next battle.
    for (const auto* slots : {&f->playerDeckSlotArr, &f->enemyDeckSlotArr})
        for (auto* slot : *slots) EXPECT_EQ(slot->deathText->text, "Fallen");
}

TEST_F(PvPBattleTest, TheClockShowsWholeSecondsLeftNeverBelowZero) {
    arenaParty({"Mars"});
    auto* f = openBattle();
    ASSERT_TRUE(f);
    // openBattle shows the screen without starting a battle, so the mode is set by hand here.
    GameMain::instance->game_mode = Mode::PVP;
    // Fractions are cut off and not rounded: 75.6 s left shows 01:15 and 0.4 s shows 00:00. Time
    // already overrun shows 00:00 too.
    const struct {
        double left;
        const char* shown;
    } cases[] = {{90, "01:30"}, {75.6, "01:15"}, {59.99, "00:59"}, {0.4, "00:00"}, {0, "00:00"}, {-2.5, "00:00"}};
    for (const auto& c : cases) {
        // The end is a point on the game clock, so the time left is added to the current game
        // time. The update by 0 then refreshes the text without letting any time pass.
        GameMain::instance->stage_end_at = GameMain::game_time + c.left;
        f->update(0);
        EXPECT_EQ(textOf(screenView(Type::pvp_battle), "PvPBattle/Time/Text"), c.shown) << c.left;
    }
}

// ---- the popups

TEST_F(PvPBattleTest, TheWinShowsTheScoreChangeInTheBattleAndTheLossThePointsAlone) {
    // The win popup adds the difference when the score did not drop, so 1500 to 1520 shows (+20)
    // and an unchanged score (+0). After a drop, or without a remembered score, it shows the
    // points alone. The lose popup does so with a known start score as well.
    const struct {
        Type popup;
        std::optional<int> before;
        int after;
        const char* point;
    } cases[] = {
        {Type::pvp_win, 1500, 1520, "1520 pts <color=\"#15B4E8\">(+20)</color>"},
        {Type::pvp_win, 1500, 1530, "1530 pts <color=\"#15B4E8\">(+30)</color>"},
        {Type::pvp_win, 1530, 1530, "1530 pts <color=\"#15B4E8\">(+0)</color>"},
        {Type::pvp_win, 1500, 1490, "1490 pts"},
        {Type::pvp_win, std::nullopt, 1520, "1520 pts"},
        {Type::pvp_lose, 1500, 1480, "1480 pts"},
    };
    for (const auto& c : cases) {
        // This value is normally taken when the battle screen opens. No battle runs here, so each
        // case sets it before the popup is loaded.
        PvPBattleUI::startScore = c.before;
        record(c.after, 4);
        UIManager::load(c.popup);
        const char* base = c.popup == Type::pvp_win ? "Win/" : "Lose/";
        auto* v = screenView(c.popup);
        ASSERT_TRUE(screenShown(c.popup));
        EXPECT_EQ(textOf(v, std::string(base) + "Frame_result/text_point"), c.point) << c.after;
        EXPECT_EQ(textOf(v, std::string(base) + "Frame_result/text_grade"), "Silver");
        EXPECT_EQ(textOf(v, std::string(base) + "Title/text"), "Match result");
        EXPECT_EQ(textOf(v, std::string(base) + "Btn_ok/text"), "Confirm");
        UIManager::unload(c.popup);
    }
}

TEST_F(PvPBattleTest, TheBattleScreenRemembersTheScoreItStartedWith) {
    record(1210, 1);
    arenaParty({"Mars"});
    openBattle();
    EXPECT_EQ(PvPBattleUI::startScore, 1210);
    // Opening the battle without a record must clear the 1210 remembered before; otherwise the win
    // popup would work out a change from an older battle's score.
    ArenaDataSet::player_arena = nullptr;
    openBattle();
    EXPECT_EQ(PvPBattleUI::startScore, std::nullopt);
}

TEST_F(PvPBattleTest, APopupPausesTheMusicForItsSoundIgnoresTheBackKeyAndPosesTheHero) {
    for (Type popup : {Type::pvp_win, Type::pvp_lose}) {
        // The music has to be playing first, or the check that the popup pauses it would pass
        // without the popup doing anything.
        SoundControl::playBgm("PvP");
        platform::AudioSource* bgm = SoundControl::instance->asBgm;
        record(1000, 1);
        UIManager::load(popup);
        auto* p = screenAs<PvPResultPopup>(popup);
        ASSERT_TRUE(p);
        EXPECT_EQ(poseOf(p->heroSD), popup == Type::pvp_win ? SDManager::ANIM_HERO_VICTORY
                                                                      : SDManager::ANIM_HERO_DEFEAT);
        EXPECT_FALSE(bgm->isPlaying());
        const double sound = SoundControl::getEffectTime();
        EXPECT_GT(sound, 0) << (popup == Type::pvp_win ? "result_clear" : "result_fail");
        UIManager::onPressBackButon();
        EXPECT_TRUE(screenShown(popup)) << "the back key does nothing";
        // Waits out the popup's sound plus two frames, after which the music must have resumed
        // while the popup is still open.
        runSeconds(sound + 0.5);
        EXPECT_TRUE(bgm->isPlaying());
        UIManager::unload(popup);
    }
}

// ---- whole battles against the local server

TEST_F(PvPBattleTest, AWonBattleOpensTheWinPopupASecondAfterTheEndReplyAndConfirmLeadsBack) {
    // An assertion that fails inside startBattle ends just that helper. This wrapper ends the test
    // too, before it reads a battle screen that may not be there.
    ASSERT_NO_FATAL_FAILURE(startBattle("Korea"));
    auto* f = screenAs<PvPBattleUI>(Type::pvp_battle);
    EXPECT_EQ(deck(f->playerDeckSlotArr),
              (Names{"Mars", "Fatality", "Sasquatch", "Goblet", "Thorn", "-", "-", "-", "-", "-"}));
    // The server's rival fields the same party, in the order of its reply.
    EXPECT_EQ(deck(f->enemyDeckSlotArr),
              (Names{"Fatality", "Goblet", "Mars", "Sasquatch", "Thorn", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(textOf(screenView(Type::pvp_battle), "PvPBattle/Deck_right/Frame_name/text"), "Rival of Korea");
    EXPECT_EQ(textOf(screenView(Type::pvp_battle), "PvPBattle/Time/Text"), "01:30");
    EXPECT_EQ(PvPBattleUI::startScore, 1000);

    // Fought to its end by the engine; the 90 s limit counts as a win.
    ASSERT_TRUE(testing_support::runUntil([this] { return server.receivedFor(kEnd).size() == 1; }, 120));
    EXPECT_FALSE(GameMain::isRun);
    // Who wins is left open at first, so that the popup's delay is checked for whichever popup is
    // due. The assertion that the battle was won follows after that.
    const bool won = endField("is_win") == "True";
    ASSERT_TRUE(settle(kEnd, 1));
    EXPECT_EQ(endField("battle_id"), "1");
    EXPECT_FALSE(screenShown(won ? Type::pvp_win : Type::pvp_lose)) << "not before a second";
    // Two frames, then three: the popup is still absent after 0.5 s and present after 1.25 s, so
    // it opens between the two, around the one-second delay.
    runSeconds(0.5);
    EXPECT_FALSE(screenShown(won ? Type::pvp_win : Type::pvp_lose));
    runSeconds(0.75);
    ASSERT_TRUE(screenShown(won ? Type::pvp_win : Type::pvp_lose));
    ASSERT_TRUE(won) << "the mirror party holds to the limit or wins";
    // The battle began at 1000 points, so 1030 shows as a change of 30.
    EXPECT_EQ(textOf(screenView(Type::pvp_win), "Win/Frame_result/text_point"),
              "1030 pts <color=\"#15B4E8\">(+30)</color>")
        << "the server's change";
    EXPECT_GT(f->enemyDieList.size() + f->playerDieList.size(), 0u) << "guardians fell on the way";

    ASSERT_TRUE(press(screenView(Type::pvp_win), "Win/Btn_ok"));
    ASSERT_TRUE(backAtTheArena());
    EXPECT_FALSE(screenShown(Type::pvp_win));
    EXPECT_TRUE(ArenaDataSet::getPlayerArena()->isCountryCleared(PlayerArena::Country::Korea));
    // The battle ran with id 1, as its end report shows. Back at the arena the id is 0 again, so
    // no battle is left open.
    EXPECT_EQ(ArenaDataSet::battle_id, 0);
    EXPECT_EQ(GameMain::backupStage, 0) << "the remembered stage " << story << " started again";
    EXPECT_TRUE(testing_support::runUntil([] { return GameMain::isRun; }, 20)) << "the story runs again";
}

TEST_F(PvPBattleTest, AnOpponentPastTheArenaDeckFightsWithItsFirstTenAndTheRestStandsBy) {
    // The start reply puts 15 of the opponent's guardians in its arena party.
    const json login = pvpData("auth/Login.json")["login_data"]["game_data"];
    json list = json::array();
    Names sent;
    // Each guardian is copied before its flags are set, and the loop stops at 15, five more than
    // the deck holds. The sent list keeps their order, from which the expected first ten are
    // taken.
    for (json g : login["guardian_data"]["guardian_list"]) {
        if (list.size() == 15) break;
        g["arena_party"] = true;
        g["is_has_ally"] = true;
        sent.push_back(g["guardian_type"]);
        list.push_back(g);
    }
    // Replaces the server's own start reply, so this opponent goes through the same reading as a
    // real one.
    server.setReply("arena/ArenaStart", {{"arena_start_response",
                                          {{"battle_id", 9},
                                           {"target_data_view",
                                            {{"target_name", "Crowd"},
                                             {"skin", "normal"},
                                             {"main_dmon", "None"},
                                             {"guardian_data", {{"guardian_list", list}}}}}}}});
    // Opened before the battle starts, so that a line written while the reply is read is caught as
    // well.
    platform::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(startBattle("Korea"));
    const Names firstTen(sent.begin(), sent.begin() + 10);
    Names party;
    for (const auto& g : ArenaDataSet::target_data_view->getArenaPartyList())
        party.push_back(g->guardian_type);
    EXPECT_EQ(party, firstTen);
    EXPECT_EQ(ArenaDataSet::target_data_view->guardian_list.size(), 15u) << "the rest stand by";
    EXPECT_EQ(deck(screenAs<PvPBattleUI>(Type::pvp_battle)->enemyDeckSlotArr), firstTen);
    // The opponent's guardians the battle made: on the lane and waiting to enter.
    const UnitParty& enemy = GameMain::instance->unitManager->enemyParty;
    Names fighting;
    // The lane's list may also hold units of another kind, such as a hero, so it is filtered by
    // kind. Guardians not yet on the lane wait in one of the two entry queues below and count as
    // fighting too.
    for (const UnitObject* u : enemy.unitList)
        if (u->unit_kind == UnitObject::UnitKind::unit) fighting.push_back(u->unit_type());
    for (const auto* queue : {&enemy.unitEntry, &enemy.priorityEntry})
        for (const UnitObject* u : *queue) fighting.push_back(u->unit_type());
    // Sorted on both sides, because the lane and the queues together do not keep the order of the
    // party.
    std::sort(fighting.begin(), fighting.end());
    Names expected = firstTen;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(fighting, expected);
    size_t lines = 0;
    for (const auto& line : log.lines())
        if (line.find("arena party holds") != std::string::npos) {
            ++lines;
            // The field between the tabs is the number of guardians beyond the deck: 15 sent less
            // 10 fielded leaves 5. The count below makes sure this is logged once and not once per
            // guardian.
            EXPECT_NE(line.find("\t5\t"), std::string::npos) << line;
        }
    EXPECT_EQ(lines, 1u);
}

TEST_F(PvPBattleTest, ALostBattleOpensTheLosePopupWithTheScoreAfterTheLoss) {
    ASSERT_NO_FATAL_FAILURE(startBattle("Spain"));
    runSeconds(3);
    // Starts the defeat directly after three seconds of fighting, so the result does not depend on
    // how the units fare.
    GameMain::instance->unitManager->startDefeatSequence();
    ASSERT_TRUE(settle(kEnd, 1));
    EXPECT_EQ(endField("is_win"), "False");
    // The wait of 3 s leaves room for the second that passes between the end reply and the popup.
    ASSERT_TRUE(testing_support::runUntil([] { return screenShown(Type::pvp_lose); }, 3));
    EXPECT_EQ(textOf(screenView(Type::pvp_lose), "Lose/Frame_result/text_point"), "980 pts");
    ASSERT_TRUE(press(screenView(Type::pvp_lose), "Lose/Btn_ok"));
    ASSERT_TRUE(backAtTheArena());
    EXPECT_FALSE(ArenaDataSet::getPlayerArena()->isCountryCleared(PlayerArena::Country::Spain));
    EXPECT_EQ(GameMain::backupStage, 0) << "the remembered stage " << story << " started again";
}

TEST_F(PvPBattleTest, AnEndReportFailingSixTimesClosesTheBattleAsAGiveUp) {
    ASSERT_NO_FATAL_FAILURE(startBattle("Japan"));
    // Set after the battle has started, so the start succeeds and just the end reports fail.
    server.setStatus(kEnd, 500);
    runSeconds(2);
    GameMain::instance->unitManager->startClearSequence();
    ASSERT_TRUE(settle(kEnd, 1));
    // Five resends, 3 s apart, with the same battle and result.
    ASSERT_TRUE(testing_support::runUntil([this] { return server.receivedFor(kEnd).size() == 6; }, 20));
    EXPECT_EQ(endField("battle_id"), "1");
    // The last resend still reports a win, yet no popup follows, because the server never
    // confirmed the result.
    EXPECT_EQ(endField("is_win"), "True");
    ASSERT_TRUE(backAtTheArena());
    EXPECT_FALSE(screenShown(Type::pvp_win));
    EXPECT_FALSE(screenShown(Type::pvp_lose));
    EXPECT_EQ(GameMain::backupStage, 0) << "the remembered stage " << story << " started again";
    // Ten seconds cover three more of the 3 s pauses, so a seventh report or a late popup would
    // show up here.
    runSeconds(10);
    EXPECT_EQ(server.receivedFor(kEnd).size(), 6u) << "nothing more is sent";
    EXPECT_FALSE(screenShown(Type::pvp_win));
}

}  // namespace
}  // namespace game
