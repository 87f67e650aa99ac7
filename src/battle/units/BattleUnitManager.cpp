// The battle engine's unit manager: set-ups per mode, the frame step and the end reports.
#include "battle/units/BattleUnitManager.h"

#include <charconv>

#include "arena/ArenaDataSet.h"
#include "arena/ArenaLogic.h"
#include "arena/TowerLogic.h"
#include "arena/TowerDataSet.h"
#include "battle/BattlePartyManager.h"
#include "battle/MapManager.h"
#include "battle/StageInfoModel.h"
#include "battle/StageUtil.h"
#include "battle/UnitStatInfo.h"
#include "battle/stage/PortalObject.h"
#include "battle/stage/ResqueJsgObject.h"
#include "battle/units/HeroObject.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonLogic.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/DungeonLogic.h"
#include "dungeons/LimitedDungeonLogic.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "inventions/InventionDungeonLogic.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "raid/GuildbossDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/ui/UIManager.h"
#include "stats/StatManager.h"

namespace game {
namespace {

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

ResultList guardianStats(const GuardianList& guardians, StatMode mode) {
    auto list = StatManager::getGuardianStatDict(guardians, mode);
    if (!list) {
        Log::w(kBattleUnitManagerTag, "no stat summary: the party fights without guardians");
        return {};
    }
    return *list;
}

// The stat list without the guardians of BattlePartyManager::banGuardianList.
void minusBanned(ResultList& list) {
    std::vector<std::shared_ptr<GuardianStatInfo>> drop;
    for (const auto& banned : BattlePartyManager::banGuardianList) {
        if (!banned) continue;
        for (const auto& e : list)
            if (e && e->unit_type == banned->guardian_type) drop.push_back(e);
    }
    std::erase_if(list, [&](const auto& e) { return std::find(drop.begin(), drop.end(), e) != drop.end(); });
}

std::string playerSkin() {
    return PlayerDataSet::player ? PlayerDataSet::player->skin : "";
}
std::string playerDmon() {
    return PlayerDataSet::player ? PlayerDataSet::player->main_dmon : "None";
}

void logBossStats(UnitStatInfo& boss) {
    Log::i(kBattleUnitManagerTag, "boss stat info ---------------", boss.unit_type, "attack",
           boss.getResultAttack(0), "health", boss.getResultHealth(), "defense", boss.getResultDefense(),
           "attack_speed", boss.getResultAttackSpeed());
}

}  // namespace

struct BattleUnitManager::Setup {
    ResultList guardians;
    MonsterList monsters;
    bool isBossPool = false;
    int appearCount = 0;
    int storyStage = 0;  // story only: the flask budget's stage
    bool allyHero = true;
    bool enemyPortal = true;
};

int BattleUnitManager::parseAppearCount(const std::string& text, const std::string& what) {
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, n);
    if (ec != std::errc() || p != end) {
        Log::w(kBattleUnitManagerTag, what, "init_monster_appear_count is not an integer:", text,
               "no wave pause");
        return 0;
    }
    return n;
}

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
    hero->initDmon();
    go->setActive(false);
    return hero;
}

PortalObject* BattleUnitManager::spawnPortal(const std::string& name) {
    if (!main) return nullptr;
    platform::GameObject* go = nullptr;
    if (auto layout = ResourceManager::getStagePrefab("portal_prefab"))
        if (auto tree = layout->instantiate()) go = main->spawnUnitObject(*tree);
    if (!go) go = main->spawnUnitObject("portal_prefab");
    if (!go) return nullptr;
    go->setName(name);
    auto* portal = go->addComponent<PortalObject>();
    portal->init();
    go->setActive(false);
    return portal;
}

void BattleUnitManager::init(GameMain& root) {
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
    if (is_end_sequence) return;
    if (allyParty.checkPartyDefeat())
        startDefeatSequence();
    else if (enemyParty.checkPartyDefeat())
        startClearSequence();
}

void BattleUnitManager::setUpParties(const Setup& s) {
    const MapManager* map = MapManager::instance;
    allyParty = UnitParty(1, UnitParty::PartySide::LEFT);
    allyParty.setStartPos(map ? map->getPartyStartPos(1) : 0.0f);
    enemyParty = UnitParty(2, UnitParty::PartySide::RIGHT);
    enemyParty.setStartPos(map ? map->getPartyStartPos(-1) : 0.0f);

    allyParty.initParty(s.guardians);
    if (s.allyHero) {
        allyParty.setHero(heroObj, playerSkin());
        if (heroObj) heroObj->setDmon(playerDmon());
    }
    enemyParty.initParty(s.monsters, s.isBossPool);
    if (s.enemyPortal) enemyParty.setPortal(portalObj, bgPortalKey());
    allyParty.setOppoParty(&enemyParty);
    enemyParty.setOppoParty(&allyParty);
    if (s.storyStage > 0) enemyParty.setStageCoin(s.storyStage);
    enemyParty.init_appear_count = s.appearCount;
    allyParty.genHeroOrPortal();
    enemyParty.genHeroOrPortal();
}

void BattleUnitManager::setStageUnit(int stage) {
    Setup s;
    const int deck = PlayerDataSet::player ? PlayerDataSet::player->current_guardian_deck : 0;
    s.guardians = guardianStats(GuardianDataSet::getPartyList(deck, 1), StatMode::story);
    s.monsters = StatManager::getStoryMonsterStatInfoList(stage);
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
        s.storyStage = stage;
    }
    setUpParties(s);
}

void BattleUnitManager::setDungeonUnit(const std::string& dungeon, int stage) {
    Setup s;
    s.guardians = guardianStats(BattlePartyManager::totalGuardianList, StatMode::dungeon);
    minusBanned(s.guardians);
    s.monsters = StatManager::getDungeonMonsterStatInfoList(dungeon, stage);
    if (auto row = DungeonDataSet::getDungeonStageModel(dungeon, stage)) {
        s.isBossPool = StoryDataSet::checkBossStage(row->monster_pool_id);
        s.appearCount = row->init_monster_appear_count;
    } else {
        Log::w(kBattleUnitManagerTag, "setDungeonUnit: no stage row for", dungeon, stage,
               "no boss pool, no wave pause");
    }
    setUpParties(s);
}

void BattleUnitManager::setPyramidStage(int floor) {
    Setup s;
    s.guardians = guardianStats(BattlePartyManager::totalGuardianList, StatMode::tower);
    minusBanned(s.guardians);
    if (const auto tower = TowerDataSet::player_tower) {
        for (const auto& g : s.guardians) {
            if (!g) continue;
            g->clearCache();
            for (Stat stat : {Stat::attack, Stat::health})
                if (auto* v = g->stat_dict.find(stat)) *v = *v * tower->tower_bonus;
        }
    }
    s.monsters = StatManager::getTowerMonsterStatInfoList(floor);
    auto row = TowerDataSet::getTowerModel(floor);
    if (!row) row = TowerDataSet::getTowerModel(floor - 1);
    if (row) {
        s.isBossPool = StoryDataSet::checkBossStage(row->monster_pool_id);
        s.appearCount = row->init_monster_appear_count;
    } else {
        Log::w(kBattleUnitManagerTag, "setPyramidStage: no tower row for", floor, "nor", floor - 1,
               "no boss pool, no wave pause");
    }
    setUpParties(s);
}

void BattleUnitManager::setDmonDungeonStage(int difficulty, int stage) {
    Setup s;
    s.guardians = guardianStats(BattlePartyManager::totalGuardianList, StatMode::dmon_dungeon);
    minusBanned(s.guardians);
    const auto row = DmonDataSet::getDmonDungeonModel(difficulty, stage);
    s.monsters = StatManager::getDmonDungeonMonsterStatInfo(row.get());
    if (row) {
        s.isBossPool = StoryDataSet::checkBossStage(row->monster_pool_id);
        s.appearCount = parseAppearCount(row->init_monster_appear_count, "dmon dungeon");
    } else {
        Log::w(kBattleUnitManagerTag, "setDmonDungeonStage: no row for", difficulty, stage,
               "no boss pool, no wave pause");
    }
    setUpParties(s);
}

void BattleUnitManager::setInventionDungeonStage(int stage) {
    Setup s;
    s.guardians = guardianStats(BattlePartyManager::noBanGuardianList, StatMode::invention_dungeon);
    const auto row = InventionDungeonDataSet::getDungeonModel(stage);
    s.monsters = StatManager::getInventionDungeonMonsterStatInfo(row.get(), s.guardians);
    if (row) {
        s.isBossPool = StoryDataSet::checkBossStage(row->monster_pool_id);
        s.appearCount = parseAppearCount(row->init_monster_appear_count, "invention dungeon");
    } else {
        Log::w(kBattleUnitManagerTag, "setInventionDungeonStage: no row for", stage,
               "no boss pool, no wave pause");
    }
    setUpParties(s);
}

void BattleUnitManager::setLimitedDungeonStage(std::shared_ptr<const LimitedDungeonFloor> floor) {
    Setup s;
    s.guardians = guardianStats(BattlePartyManager::noBanGuardianList, StatMode::limited_dungeon);
    if (floor) {
        s.monsters = StatManager::getLimitedDungeonMonsterStatInfo(*floor, s.guardians);
        s.isBossPool = StoryDataSet::checkBossStage(floor->monster_pool_id);
        s.appearCount = parseAppearCount(floor->init_monster_appear_count, "limited dungeon");
    } else {
        Log::w(kBattleUnitManagerTag, "setLimitedDungeonStage: no floor row, no monsters");
    }
    setUpParties(s);
}

void BattleUnitManager::setRaidFloor(int floor) {
    Setup s;
    const GuardianList raidParty = GuildbossDataSet::getCurRaidGuardianList(floor);
    s.guardians = guardianStats(raidParty, StatMode::raid);
    const auto row = GuildbossDataSet::getCurFloorModel(floor);
    if (row)
        s.monsters = StatManager::getRaidMonsterStatInfoList(*row);
    else
        Log::w(kBattleUnitManagerTag, "setRaidFloor: no floor row for", floor);
    s.monsters = StageUtil::shuffleList(s.monsters);

    const auto boss = s.monsters.empty() ? nullptr : s.monsters.front();
    if (!boss) {
        Log::w(kBattleUnitManagerTag, "setRaidFloor: no raid boss for floor", floor,
               "its passives are skipped");
    } else {
        logBossStats(*boss);
        for (int id : row->boss_passive_id_list) {
            const auto passive = GuildbossDataSet::getBossPassiveModel(id);
            if (!passive) continue;
            if (passive->target == "Boss") {
                boss->addGbbp(boss.get(), *passive);
            } else {
                for (const auto& g : s.guardians)
                    if (g) g->addGbbp(boss.get(), *passive);
            }
        }
        logBossStats(*boss);
    }
    for (const auto& g : s.guardians)
        if (g) Log::i(kBattleUnitManagerTag, "Set Raid Floor Guardian Type : " + g->unit_type);
    s.enemyPortal = false;
    setUpParties(s);
}

void BattleUnitManager::setPvpStage() {
    const ResultList allies = guardianStats(ArenaDataSet::partyList(), StatMode::arena);
    const auto target = ArenaDataSet::target_data_view;
    ResultList enemies;
    if (!target) {
        Log::w(kBattleUnitManagerTag,
               "setPvpStage: no opponent snapshot: the opponent fights with hero and portal only");
    } else if (auto list = StatManager::getGuardianStatDict(target->getArenaPartyList(), *target)) {
        enemies = *list;
    }

    const MapManager* map = MapManager::instance;
    allyParty = UnitParty(1, UnitParty::PartySide::LEFT);
    allyParty.setStartPos(map ? map->getPartyStartPos(1) : 0.0f);
    enemyParty = UnitParty(2, UnitParty::PartySide::RIGHT);
    enemyParty.setStartPos(map ? map->getPartyStartPos(-1) : 0.0f);
    allyParty.initParty(allies);
    allyParty.setHero(heroObj, playerSkin());
    if (heroObj) heroObj->setDmon(playerDmon());
    allyParty.setPortal(pvpPlayerPortalObj, PVP_PLAYER_PORTAL_KEY);
    enemyParty.initParty(enemies);
    enemyParty.setHero(pvpEnemyHeroObj, target ? target->skin : "");
    if (pvpEnemyHeroObj) pvpEnemyHeroObj->setDmon(target ? target->main_dmon : "None");
    enemyParty.setPortal(portalObj, bgPortalKey());
    allyParty.setOppoParty(&enemyParty);
    enemyParty.setOppoParty(&allyParty);
    allyParty.setPartyType(UnitParty::PartyType::PLAYER);
    enemyParty.setPartyType(UnitParty::PartyType::PLAYER);
    allyParty.genHeroOrPortal();
    enemyParty.genHeroOrPortal();
}

void BattleUnitManager::reportBattleEnd(GameMain::GAME_MODE mode, bool isWin) {
    using GM = GameMain::GAME_MODE;
    const auto key = isWin ? Updater::CallbackKey::battle_win : Updater::CallbackKey::battle_defeat;
    const auto raise = [key] { Updater::runCallback(key); };
    switch (mode) {
        case GM::PVP: {
            GameMain* root = main;
            ArenaLogic::arenaEnd(isWin, [root, isWin] {
                const auto screen = isWin ? UI::Type::pvp_win : UI::Type::pvp_lose;
                if (root) root->delayAction([screen] { UIManager::load(screen); }, 1);
            });
            break;
        }
        case GM::DUNGEON:
            DungeonLogic::dungeonEnd(DungeonDataSet::battle_id, isWin, raise);
            break;
        case GM::PYRAMID:
            TowerLogic::towerEnd(isWin, "", ZUtil::getSfggmParam(), "", [raise] {
                ZUtil::saveLastSentTime();
                raise();
            });
            break;
        case GM::DMON_DUNGEON: {
            bool m[3] = {false, false, false};
            if (isWin) {
                const auto row = DmonDataSet::battleDmonDungeonModel;
                if (row && row->mission.size() < 3)
                    Log::w(kBattleUnitManagerTag, "dmon dungeon floor", row->difficulty, row->stage, "names",
                           row->mission.size(), "missions; the missing ones are not achieved");
                for (size_t i = 0; row && i < 3 && i < row->mission.size(); ++i)
                    if (auto mission = DmonDataSet::getMissionModel(row->mission[i]))
                        m[i] = mission->checkMissionComplete();
            }
            DmonDungeonLogic::dmonDungeonEnd(DmonDataSet::battle_id, isWin, "", m[0], m[1], m[2], raise);
            break;
        }
        case GM::INVENTION_DUNGEON:
            InventionDungeonLogic::end(InventionDungeonDataSet::battle_id, isWin, raise);
            break;
        case GM::LIMITED_DUNGEON:
            LimitedDungeonLogic::end(LimitedDungeonDataSet::battleId, isWin, raise);
            break;
        default:
            UnitManager::reportBattleEnd(mode, isWin);
            break;
    }
}

}  // namespace game
