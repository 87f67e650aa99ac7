// The battle engine's unit manager: the registered modes, the story's set-up, the frame step and the end
// reports.
#include "battle/units/BattleUnitManager.h"

#include <charconv>

#include "battle/BattlePartyManager.h"
#include "battle/MapManager.h"
#include "battle/StageUtil.h"
#include "battle/UnitStatInfo.h"
#include "battle/stage/PortalObject.h"
#include "battle/stage/ResqueJsgObject.h"
#include "battle/units/HeroObject.h"
#include "core/foundation/Log.h"
#include "core/foundation/NameRegistry.h"
#include "core/foundation/Updater.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/PartyListScope.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/StageInfoModel.h"
#include "player/StoryDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Runs a battle from set-up to end report around a registry of modes keyed by name. Each
// set...Stage, set...Unit or setRaidFloor call packs its arguments into a Start and goes through
// setUpMode, which lets the registered mode fill a Setup and then builds both parties from it in
// setUpParties. The parties borrow the heroes and portals that init spawned once, so init has to
// come before the first battle; reset hides those actors for reuse. While a battle runs, update
// steps both parties and starts the end sequence, and reportBattleEnd looks the mode up again by
// the same name.
constexpr const char* kBattleUnitManagerTag = "[UnitManager]";
using StatMode = StatManager::BattleMode;
using GuardianList = StatManager::GuardianList;
using ResultList = StatManager::ResultList;
using MonsterList = StatManager::MonsterList;

// The engine's manager is what the game scene root gets, also after a process-wide reset.
const bool kFactory = [] {
    UnitManager::engineFactory = [] { return std::make_unique<BattleUnitManager>(); };
    UnitManager::factory = UnitManager::engineFactory;
    return true;
}();

// The registry is a function-local static because addMode runs from initialisers of
// namespace-scope constants: it is built on first use, whichever source file registers first.
NameRegistry<BattleUnitManager::Mode>& registeredModes() {
    static NameRegistry<BattleUnitManager::Mode> registry("battle mode");
    return registry;
}

std::string playerSkin() {
    return PlayerDataSet::player ? PlayerDataSet::player->skin : "";
}
// "None" is the key HeroObject::setDmon takes as no companion, so a missing player simply hides
// it. The empty skin above likewise ends as the default one in heroSkinFor.
std::string playerDmon() {
    return PlayerDataSet::player ? PlayerDataSet::player->main_dmon : "None";
}

// The story stage: the current deck against the stage's monster pool; the stage's tables are the
// player's, so the engine sets it up itself.
void setUpStory(BattleUnitManager::Setup& s, const BattleUnitManager::Start& start) {
    const int stage = start.stage;
    const int deck = PlayerDataSet::player ? PlayerDataSet::player->current_guardian_deck : 0;
    s.guardians = BattleUnitManager::partyStats(GuardianDataSet::getPartyList(deck, 1), StatMode::story);
    s.monsters = StatManager::getStoryMonsterStatInfoList(stage);
    // Without a row the Setup defaults stay: no boss pool and an appear count of 0. The monsters
    // were fetched separately, so the battle can still be fought.
    if (auto row = StoryDataSet::getStageInfoModel(stage)) {
        s.isBossPool = StoryDataSet::checkBossStage(row->monster_pool_id);
        s.appearCount = row->init_monster_appear_count;
    } else {
        Log::w(kBattleUnitManagerTag, "setStageUnit: no stage row for", stage, "no boss pool, no wave pause");
    }
    if (s.monsters.empty()) {
        // Nothing to fight: without a portal the side never falls, so the stage is never won and
        // pays nothing; its timer ends it as lost.
        Log::e(kBattleUnitManagerTag, "setStageUnit: story stage", stage, "has no monsters, it cannot be won");
        s.enemyPortal = false;
    } else {
        // Set only when there are monsters; setUpParties hands the enemy party a stage coin budget
        // just for a value above 0.
        s.storyStage = stage;
    }
}

// The null reportEnd sends the story's end through UnitManager::reportBattleEnd.
const bool kBattleUnitManagerStory = BattleUnitManager::addMode("STAGE", {setUpStory, nullptr});

}  // namespace

const std::vector<std::string_view>& BattleUnitManager::modeNames() {
    // These texts are the lookup keys: modeName and the set-up calls below repeat them literally,
    // so a renamed mode has to change in all three places and in its registration.
    static const std::vector<std::string_view> names = {"STAGE",        "DUNGEON",           "PYRAMID",
                                                        "PVP",          "RAID",              "DMON_DUNGEON",
                                                        "INVENTION_DUNGEON", "LIMITED_DUNGEON"};
    return names;
}

std::string_view BattleUnitManager::modeName(GameMain::GAME_MODE mode) {
    using GM = GameMain::GAME_MODE;
    switch (mode) {
        case GM::STAGE: return "STAGE";
        case GM::DUNGEON: return "DUNGEON";
        case GM::PYRAMID: return "PYRAMID";
        case GM::PVP: return "PVP";
        case GM::RAID: return "RAID";
        case GM::DMON_DUNGEON: return "DMON_DUNGEON";
        case GM::INVENTION_DUNGEON: return "INVENTION_DUNGEON";
        case GM::LIMITED_DUNGEON: return "LIMITED_DUNGEON";
        // The empty name marks a mode outside the list; reportBattleEnd then skips the lookup and
        // logs no error.
        default: return "";
    }
}

bool BattleUnitManager::addMode(std::string_view name, Mode mode) {
    return registeredModes().add(name, std::move(mode));
}

std::vector<std::string> BattleUnitManager::checkModes() {
    registeredModes().warnUnregistered(modeNames(), kBattleUnitManagerTag);
    return registeredModes().check(modeNames());
}

ResultList BattleUnitManager::partyStats(const GuardianList& guardians, StatMode mode) {
    auto list = StatManager::getGuardianStatDict(guardians, mode);
    if (!list) {
        Log::w(kBattleUnitManagerTag, "no stat summary: the party fights without guardians");
        return {};
    }
    return *list;
}

// Matching is by guardian type, so one ban removes all entries of that type: types A, B, A with A
// banned leave B. Matches are collected first and erased afterwards, as erasing inside the loop
// would invalidate its iterators. Null entries in list are never collected and stay.
void BattleUnitManager::minusBanned(ResultList& list) {
    std::vector<std::shared_ptr<GuardianStatInfo>> drop;
    for (const auto& banned : BattlePartyManager::banGuardianList) {
        if (!banned) continue;
        for (const auto& e : list)
            if (e && e->unit_type == banned->guardian_type) drop.push_back(e);
    }
    std::erase_if(list, [&](const auto& e) { return std::find(drop.begin(), drop.end(), e) != drop.end(); });
}

int BattleUnitManager::parseAppearCount(const std::string& text, const std::string& what) {
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, n);
    // The whole text has to be the number: "3" gives 3, while "3x" stops before its end, " 3" and
    // "" do not parse and an overflowing number reports an error, all giving 0. A negative number
    // passes as it is.
    if (ec != std::errc() || p != end) {
        Log::w(kBattleUnitManagerTag, what, "init_monster_appear_count is not an integer:", text,
               "no wave pause");
        return 0;
    }
    return n;
}

// Read at the moment of the call, so the map needs its background row before setUpParties places
// the enemy portal.
std::string BattleUnitManager::bgPortalKey() {
    if (MapManager::instance && MapManager::instance->bgModel)
        return MapManager::instance->bgModel->portal_key;
    Log::w(kBattleUnitManagerTag, "no background row: the portal has no picture");
    return "";
}

HeroObject* BattleUnitManager::spawnHero(const std::string& name) {
    platform::GameObject* go = main ? main->spawnUnitObject(name) : nullptr;
    if (!go) return nullptr;
    auto* hero = go->addComponent<HeroObject>();
    hero->init();
    // The companion is parented to the hero's own object, so it is made after the component
    // exists. The hero then stays hidden until its party lets it enter.
    hero->initDmon();
    go->setActive(false);
    return hero;
}

PortalObject* BattleUnitManager::spawnPortal(const std::string& name) {
    if (!main) return nullptr;
    platform::GameObject* go = nullptr;
    if (auto layout = ResourceManager::getStagePrefab("portal_prefab"))
        if (auto tree = layout->instantiate()) go = main->spawnUnitObject(*tree);
    // Fallback when the layout is missing or cannot be instantiated: a unit object made by name
    // still carries the portal component, so the battle keeps a portal that can fall.
    if (!go) go = main->spawnUnitObject("portal_prefab");
    if (!go) return nullptr;
    // Both portals come from the same layout, so the name given here is what tells their objects
    // apart.
    go->setName(name);
    auto* portal = go->addComponent<PortalObject>();
    portal->init();
    go->setActive(false);
    return portal;
}

void BattleUnitManager::init(GameMain& root) {
    // Has to come first: it stores the root as main, and spawnHero and spawnPortal return null
    // without it.
    UnitManager::init(root);
    if (platform::GameObject* go = root.spawnUnitObject("mr_jeonseo_9")) {
        resqueObj = go->addComponent<ResqueJsgObject>();
        resqueObj->init(JSG_SD_KEY);
    }
    heroObj = spawnHero("player_hero");
    portalObj = spawnPortal("portal_prefab");
    pvpEnemyHeroObj = spawnHero("enemy_hero");
    pvpPlayerPortalObj = spawnPortal("player_portal_object");
}

void BattleUnitManager::reset() {
    UnitManager::reset();
    // The casts bring heroes and portals to their common base so that one list can hold them. The
    // objects are only deactivated, since the next set-up uses the same pointers.
    for (UnitObject* u : {static_cast<UnitObject*>(heroObj), static_cast<UnitObject*>(pvpEnemyHeroObj),
                          static_cast<UnitObject*>(pvpPlayerPortalObj), static_cast<UnitObject*>(portalObj)})
        if (u && u->gameObject()) u->gameObject()->setActive(false);
    // The creature keeps what it carried off; the heroes belong on the unit layer.
    for (HeroObject* hero : {heroObj, pvpEnemyHeroObj}) {
        platform::GameObject* go = hero ? hero->gameObject() : nullptr;
        if (go && main && go->parent() != main->unit_transform) main->attachToUnitTransform(go);
    }
}

void BattleUnitManager::readyRescue(std::function<void()> endAction) {
    // With no rescue creature spawned, the base class handles the step and takes over endAction,
    // so the end sequence still has its continuation.
    if (!resqueObj) {
        UnitManager::readyRescue(std::move(endAction));
        return;
    }
    resqueObj->readyJeonseogoo(allyParty.heroObj, std::move(endAction));
}

void BattleUnitManager::update() {
    allyParty.genUnit();
    enemyParty.genUnit();
    allyParty.sortAll();
    enemyParty.sortAll();
    // Tested after spawning and sorting, so both go on while an end sequence plays, but no second
    // sequence can start on top of it.
    if (is_end_sequence) return;
    if (allyParty.checkPartyDefeat())
        startDefeatSequence();
    else if (enemyParty.checkPartyDefeat())
        startClearSequence();
}

// Builds both parties anew, so nothing set on them in an earlier battle survives. The order
// matters: the start line is set before the hero, whose own placing reads the party's start_pos,
// and units enter only at the very end.
void BattleUnitManager::setUpParties(const Setup& s) {
    const MapManager* map = MapManager::instance;
    allyParty = UnitParty(1, UnitParty::PartySide::LEFT);
    // The argument is the side's direction, 1 for the left and -1 for the right, unlike the party
    // numbers 1 and 2 above.
    allyParty.setStartPos(map ? map->getPartyStartPos(1) : 0.0f);
    enemyParty = UnitParty(2, UnitParty::PartySide::RIGHT);
    enemyParty.setStartPos(map ? map->getPartyStartPos(-1) : 0.0f);

    allyParty.initParty(s.guardians);
    if (s.allyHero) {
        allyParty.setHero(heroObj, playerSkin());
        if (heroObj) heroObj->setDmon(playerDmon());
    }
    // In a versus battle the enemy side is made of guardians and a hero instead of monsters. It
    // still gets portalObj below unless the mode cleared enemyPortal.
    if (s.versus) {
        allyParty.setPortal(pvpPlayerPortalObj, PVP_PLAYER_PORTAL_KEY);
        enemyParty.initParty(s.enemyGuardians);
        enemyParty.setHero(pvpEnemyHeroObj, s.enemySkin);
        if (pvpEnemyHeroObj) pvpEnemyHeroObj->setDmon(s.enemyDmon);
    } else {
        enemyParty.initParty(s.monsters, s.isBossPool);
    }
    if (s.enemyPortal) enemyParty.setPortal(portalObj, bgPortalKey());
    // Each side points at the other's member object, so these links hold as long as the manager
    // does.
    allyParty.setOppoParty(&enemyParty);
    enemyParty.setOppoParty(&allyParty);
    if (s.versus) {
        allyParty.setPartyType(UnitParty::PartyType::PLAYER);
        enemyParty.setPartyType(UnitParty::PartyType::PLAYER);
    }
    if (s.storyStage > 0) enemyParty.setStageCoin(s.storyStage);
    enemyParty.init_appear_count = s.appearCount;
    // Last, once both sides have their units, portals, opponents, party types and appear count.
    allyParty.genHeroOrPortal();
    enemyParty.genHeroOrPortal();
}

void BattleUnitManager::setUpMode(std::string_view name, const Start& start) {
    // The set-up and the stats it asks for read the deck several times; no record changes meanwhile.
    const PartyListScope parties;
    // A fresh Setup for each battle: a mode writes only what differs from the defaults, which are
    // a player hero, an enemy portal and no versus.
    Setup s;
    const Mode* mode = registeredModes().find(name);
    if (mode && mode->setUp) {
        mode->setUp(s, start);
    } else {
        // Without its content the mode has nothing to fight and no portal to fall: its timer ends it.
        Log::e(kBattleUnitManagerTag, "battle mode not registered", name, "the battle fights nothing");
        s.enemyPortal = false;
    }
    setUpParties(s);
}

// This and the following calls differ only in the Start fields they fill. The others stay 0, empty
// or null, so a mode's set-up should read just the fields its own call sets.
void BattleUnitManager::setStageUnit(int stage) {
    Start start;
    start.stage = stage;
    setUpMode("STAGE", start);
}

void BattleUnitManager::setDungeonUnit(const std::string& dungeon, int stage) {
    Start start;
    start.stage = stage;
    start.dungeon = dungeon;
    setUpMode("DUNGEON", start);
}

void BattleUnitManager::setPyramidStage(int floor) {
    Start start;
    start.floor = floor;
    setUpMode("PYRAMID", start);
}

void BattleUnitManager::setDmonDungeonStage(int difficulty, int stage) {
    Start start;
    start.stage = stage;
    start.difficulty = difficulty;
    setUpMode("DMON_DUNGEON", start);
}

void BattleUnitManager::setInventionDungeonStage(int stage) {
    Start start;
    start.stage = stage;
    setUpMode("INVENTION_DUNGEON", start);
}

// The floor is handed on unchecked, so a null one reaches the mode's set-up.
void BattleUnitManager::setLimitedDungeonStage(std::shared_ptr<const LimitedDungeonFloor> floor) {
    Start start;
    start.limitedFloor = std::move(floor);
    setUpMode("LIMITED_DUNGEON", start);
}

void BattleUnitManager::setRaidFloor(int floor) {
    Start start;
    start.floor = floor;
    setUpMode("RAID", start);
}

// The Start is empty: the mode's set-up has to find the opponent by itself.
void BattleUnitManager::setPvpStage() {
    setUpMode("PVP", Start{});
}

void BattleUnitManager::reportBattleEnd(GameMain::GAME_MODE mode, bool isWin) {
    const std::string_view name = modeName(mode);
    const Mode* registered = name.empty() ? nullptr : registeredModes().find(name);
    // A mode registered without reportEnd is normal and goes quietly to the base class. A listed
    // mode with no registration goes there too, but is logged as an error.
    if (!registered || !registered->reportEnd) {
        if (!name.empty() && !registered) Log::e(kBattleUnitManagerTag, "battle mode not registered", name);
        UnitManager::reportBattleEnd(mode, isWin);
        return;
    }
    // The key is chosen now and captured by value, because the content may call raise long after
    // this method has returned. On this path nothing here raises the callback until it does.
    const auto key = isWin ? Updater::CallbackKey::battle_win : Updater::CallbackKey::battle_defeat;
    registered->reportEnd(main, isWin, [key] { Updater::runCallback(key); });
}

}  // namespace game
