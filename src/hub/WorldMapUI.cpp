// The world map hub.
#include "hub/WorldMapUI.h"

#include <cmath>

#include "arena/ArenaLogic.h"
#include "arena/TowerLogic.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "dmons/DMonLogic.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DungeonLogic.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "dungeons/LimitedDungeonLogic.h"
#include "guardians/souldust/DelCorporationLogic.h"
#include "hub/QuestLogic.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionLogic.h"
#include "island/PirateLogic.h"
#include "market/MarketDataSet.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "raid/GuildRaidLogic.h"
#include "recruit/GuardianClothesLogic.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using CT = ContentOpenModel::ContentType;
using Key = Updater::CallbackKey;
using platform::ui::RectTransform;
// Runs the world map: its buttons, locks and event marks, the hero or ship placed by stage, the
// scroll view and the clouds. init looks up the nodes and points once; build then places the hero,
// applies the flags made by makeParam and opens waiting popups. Stage changes reach placeFor over
// the Updater bus, and placeFor sets currentMoveObj, which the scroll methods centre on. Drags
// start a delayed glide back to it. unlinkCallback stops the routines and afterActivate starts the
// clouds again.
constexpr const char* kWorldMapUITag = "[WorldMapUI]";
constexpr const char* kContent = "WorldmapScroll/Viewport/Content/";
constexpr float kFade = 0.3f;
const bool kWorldMapUIRegistered = UIRegistry::add<WorldMapUI>("WorldMapUI");

// A content type without a row counts as open.
bool locked(CT type) {
    auto row = PlayerDataSet::getContentOpenModel(type);
    return row && row->isLock();
}

double clamp01(double f) { return f < 0 ? 0 : f > 1 ? 1 : f; }

void belowOpen(UI::Type type) {
    // The screen is loaded from the fade's callback, not right away.
    UIManager::belowFadeOutIn([type] { UIManager::load(type); }, kFade);
}

// The quest button's continuation, made once.
const std::function<void()>& openQuest() {
    // The function captures nothing, so it stays valid after the map is gone and can be handed to
    // each quest page request.
    static const std::function<void()> open = [] { UIManager::load(UI::Type::quest); };
    return open;
}

}  // namespace

// Packs the flags under the names that build reads back. A key spelled differently in the two
// places would silently read as false.
UIParam WorldMapUI::makeParam(bool isQuestAval, bool isQuestEvent, bool isDungeonEvent, bool isTowerEvent,
                              bool isPvpEvent, bool isLimitedDungeon) {
    auto p = newParam();
    (*p)["is_quest_aval"] = isQuestAval;
    (*p)["is_quest_event"] = isQuestEvent;
    (*p)["is_dungeon_event"] = isDungeonEvent;
    (*p)["is_tower_event"] = isTowerEvent;
    (*p)["is_pvp_event"] = isPvpEvent;
    (*p)["is_limited_dungeon"] = isLimitedDungeon;
    return p;
}

// Logs a missing element and returns null, so callers test the result and the rest of the map
// still works.
platform::GameObject* WorldMapUI::node(const std::string& path) {
    auto found = platform::ui::findElement(gameObject(), path);
    if (!found) Log::e(kWorldMapUITag, "missing element", path);
    return found.get();
}

void WorldMapUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    title = platform::ui::requireElement<platform::ui::Text>(root, "Title/Text");
    mapScroll = platform::ui::requireElement<platform::ui::ScrollRect>(root, "WorldmapScroll");
    if (mapScroll && mapScroll->gameObject()) mapScrollObj = mapScroll->gameObject()->shared_from_this();
    content = platform::ui::requireElement<RectTransform>(root, "WorldmapScroll/Viewport/Content");
    hero = platform::ui::requireElement<RectTransform>(root, std::string(kContent) + "Hero");
    ship = platform::ui::requireElement<RectTransform>(root, std::string(kContent) + "Ship");
    if (auto* h = node(std::string(kContent) + "Hero")) {
        heroSD = h->getComponent<platform::SkeletonAnimation>();
        // The layout may come without the skeleton component; then it is added here, so that
        // buildHeroSD has a target.
        if (!heroSD) heroSD = h->addComponent<platform::SkeletonAnimation>();
    }
    worldmapObj1 = node(std::string(kContent) + "Worldmap/World1");
    worldmapObj2 = node(std::string(kContent) + "Worldmap/World2");
    bridgeObj = node(std::string(kContent) + "Worldmap/Bridges");
    cloudParent = content ? content->gameObject() : nullptr;
    // The raid icon is hidden but keeps its entry in the button table below, which holds the later
    // indexes in place.
    if (auto* o = node("Raid/icon")) o->setActive(false);
    if (auto* o = node("Raid/Time")) o->setActive(false);

    // The position in this table is the index that onClick switches on. An entry added in the
    // middle shifts every later case, so new ones belong at the end together with a new case.
    buttons = {{"Grid/Quest/icon", "QUEST", std::nullopt},
               {"Grid/EquipShop/icon", "EQUIPMENT_STORE", std::nullopt},
               {"TreasureIsland/icon", "TREASURE_ISLAND_MAIN_TITLE", CT::PIRATE},
               {"Raid/icon", "GUILD_RAID", std::nullopt},
               {"Dungeon/icon", "ENTRY_DAY_OF_WEEK_DUNGEON", CT::DUNGEON},
               {"Pyramid/icon", "PYRAMID", CT::PYRAMID},
               {"PvP/icon", "PVP", CT::PVP},
               {"DemonWorld/btn", "DEMONWORLD_TITLE", CT::DMON_WORLD},
               {"Continue/btn", "CONTINUE_SECRET_RESEARCH_ISLAND", CT::CONTINUE},
               {"LimitedDungeon/icon", "LIMITED_DUNGEON_TITLE", std::nullopt},
               {"Grid/Del/icon", "DEL_CORP", std::nullopt},
               {"HueAgency/btn", "HUE_AGENCY_TITLE", CT::HUE_AGENCY}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto& b = buttons[i];
        // The index is captured by value, as the loop variable is gone by the time of a click.
        b.btn.bind(root, b.node, [this, i] { onClick(i); });
        b.text = platform::ui::requireElement<platform::ui::Text>(root, std::string(b.node) + "/Text");
    }
    // Gives a lock icon to the buttons with one of these types. HUE_AGENCY is not listed, so that
    // button can be locked and tinted but gets no icon from here.
    const std::pair<CT, const char*> locks[] = {{CT::DUNGEON, "Dungeon/lock"},       {CT::PVP, "PvP/lock"},
                                                {CT::PYRAMID, "Pyramid/lock"},       {CT::DMON_WORLD, "DemonWorld/lock"},
                                                {CT::PIRATE, "TreasureIsland/lock"}, {CT::CONTINUE, "Continue/lock"}};
    for (auto [type, path] : locks)
        for (auto& b : buttons)
            if (b.lock == type) b.lockObj = node(path);

    auto point = [this](const std::string& name) {
        std::string path = kContent;
        path.append("Worldmap/Points/").append(name);
        auto* r = platform::ui::requireElement<RectTransform>(gameObject(), path);
        return r ? r->anchoredPosition : Vec2{};
    };
    // The keys are the stage divided by 100, so key 7 is "Point700". 4 is left out because stages
    // 350 to 499 go by ship, and 11 to 16 because stages 1000 to 1699 use the mechagic points.
    for (int k : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 17, 18, 19})
        dragonSwordPointDic[k] = point("Point" + std::to_string(k * 100));
    for (int k = 10; k <= 17; ++k) mechagicPointDic[k] = point("MechaPoint" + std::to_string(k * 100));
    point350 = point("Point350");
    shipPoint350 = point("ShipPoint350");
    shipPoint400 = point("ShipPoint400");
    shipPoint470 = point("ShipPoint470");
    shipPoint500 = point("ShipPoint500");

    if (mapScroll) {
        // The listener ids are kept because onDestroy needs them to remove the listeners.
        beginListener = mapScroll->onBeginDrag.addListener([this] { beginScroll(); });
        endListener = mapScroll->onEndDrag.addListener([this] { endScroll(); });
    }
    // The factory captures layout by value, which keeps the template alive as long as the pool may
    // create clouds.
    if (auto layout = PrefabManager::getInstancePrefab("world_map_cloud"); layout && cloudParent)
        cloudPool = std::make_unique<ObjectPool<WorldmapCloudUI, CloudUI>>(
            [layout](platform::GameObject* parent) { return layout->instantiate(parent); }, *cloudParent, 10);
    else
        Log::e(kWorldMapUITag, "no cloud template world_map_cloud");
    cloudList.clear();
    onInit = true;
    reloadLocale();
}

void WorldMapUI::build(const UIParam& param) {
    init();
    buildHeroSD();
    buildWorldmap();
    // Needed although placeFor scrolls too: its ship branch returns before doing so, and without
    // this call the map would open away from the ship.
    setScrollPos();
    buildInventionEventObj();
    // A flag missing from the parameters reads as false, so a map opened without them shows no
    // marks.
    auto flag = [&param](const char* key) { return paramOr<bool>(param, key, false); };
    buildQuestMark(flag("is_quest_aval"));
    // The first four entries switch a marker on a button; the last one shows or hides the whole
    // limited dungeon entry.
    const std::pair<const char*, const char*> marks[] = {{"is_quest_event", "Grid/EventBottom"},
                                                         {"is_dungeon_event", "Dungeon/EventUpper"},
                                                         {"is_tower_event", "Pyramid/EventUpper"},
                                                         {"is_pvp_event", "PvP/EventUpper"},
                                                         {"is_limited_dungeon", "LimitedDungeon"}};
    for (auto [key, path] : marks)
        if (auto* o = node(path)) o->setActive(flag(key));
    buildLock();
    if (PlayerDataSet::contentOpenList && !PlayerDataSet::contentOpenList->empty()) UIManager::load(UI::Type::content_open);
    if (MarketDataSet::newbiePackageView) UIManager::load(UI::Type::newbie_package);
    // Raised after the map is fully built, so listeners meet it in its final state.
    Updater::runCallback(Key::load_worldmap);
}

void WorldMapUI::buildLock() {
    for (auto& b : buttons) {
        // Buttons without a content type have no lock state and keep their colour.
        if (!b.lock) continue;
        const bool isLocked = locked(*b.lock);
        if (b.lockObj) b.lockObj->setActive(isLocked);
        if (b.btn.button)
            if (auto* img = b.btn.button->gameObject()->getComponent<platform::ui::Image>())
                img->color = isLocked ? disabledColor : platform::ui::Color{1, 1, 1, 1};
    }
    // These two buttons have a dim overlay besides the tint, so it is switched with the same lock
    // test.
    for (auto [type, path] : {std::pair{CT::DMON_WORLD, "DemonWorld/btn/dim"}, std::pair{CT::CONTINUE, "Continue/btn/dim"}})
        if (auto* o = node(path)) o->setActive(locked(type));
}

void WorldMapUI::onClick(size_t index) {
    SoundControl::playEffectBtn(1);
    auto& b = buttons[index];
    if (b.lock) {
        // Asks for the row instead of calling locked, because a locked button explains itself with
        // the row's own message.
        auto row = PlayerDataSet::getContentOpenModel(*b.lock);
        if (row && row->isLock()) {
            UIManager::playToast(row->getMsg());
            return;
        }
    }
    // Most cases request a page first and open the screen from the reply. Those lambdas capture
    // nothing of the map, so a reply that arrives after it has closed does not touch it.
    switch (index) {
        case 0:
            // The quest screen opens on the page reply, without a fade.
            QuestLogic::questPage(openQuest());
            break;
        case 1: UIManager::load(UI::Type::equip_shop); break;
        case 2:
            // enterCreed is tested inside the fade, at the moment it is called; if it is unset,
            // the fade runs and nothing is entered.
            PirateLogic::page([] {
                UIManager::allFadeOutIn(
                    [] {
                        if (enterCreed) enterCreed();
                    },
                    kFade);
            });
            break;
        case 3:
            Log::d("Raid");
            GuildRaidLogic::reqGuildbossPage([] { UIManager::load(UI::Type::guild_raid_main); });
            break;
        case 4: DungeonLogic::dungeonPage([] { belowOpen(UI::Type::dungeon_main); }); break;
        case 5: TowerLogic::towerPage([] { belowOpen(UI::Type::pyramid); }); break;
        case 6: ArenaLogic::arenaPage([] { belowOpen(UI::Type::pvp); }); break;
        case 7: DMonLogic::dmonPage([] { belowOpen(UI::Type::dmon_world); }); break;
        case 8:
            InventionLogic::page([] {
                // A reply may arrive while the content is still closed, in which case the map
                // simply stays.
                if (InventionDataSet::isContentOpen) belowOpen(UI::Type::invention);
            });
            break;
        case 9:
            LimitedDungeonLogic::page(LimitedDungeonDataSet::onInit, [] { belowOpen(UI::Type::limited_dungeon); });
            break;
        case 10:
            // The recycling popup opens on the page reply.
            DelCorporationLogic::page([] { UIManager::load(UI::Type::del_corporation); });
            break;
        case 11: GuardianClothesLogic::page([] { UIManager::load(UI::Type::hue_agency); }); break;
        default: break;
    }
}

void WorldMapUI::buildQuestMark(bool flag) {
    // Also called by QuestUI::afterQuestRecv after a claim, so the mark follows without a rebuild
    // of the map.
    if (auto mark = platform::ui::findElement(gameObject(), "Grid/Quest/icon/icon_new")) mark->setActive(flag);
}

void WorldMapUI::buildHeroSD() {
    if (heroSD) SDManager::buildPlayerHeroSD(heroSD);
}

void WorldMapUI::buildInventionEventObj() {
    if (auto* o = node("Continue/icon_new")) o->setActive(DispatchDataSet::isExistFinishDispatch());
}

void WorldMapUI::buildWorldmap() {
    auto player = PlayerDataSet::player;
    // Without a player the hero is placed as for stage 1.
    placeFor(player ? player->stage() : 1);
}

void WorldMapUI::place(RectTransform* obj, Vec2 from, Vec2 to, double factor) {
    if (!obj) return;
    // Clamped so that rounding in the factor cannot carry the object past its target. Factor 0.5
    // from (10, 0) to (30, 40) gives (20, 20).
    const double f = clamp01(factor);
    obj->anchoredPosition = {static_cast<float>(from.x + (to.x - from.x) * f),
                             static_cast<float>(from.y + (to.y - from.y) * f)};
}

void WorldMapUI::turnHero(Vec2 from, Vec2 to) {
    // The hero is mirrored when the next point lies to the left; with equal x he faces the default
    // way.
    if (heroSD) heroSD->scaleX = from.x > to.x ? -1.f : 1.f;
}

void WorldMapUI::placeFor(int stageIdx) {
    // The path repeats every 1900 stages: 1900 becomes 0 and 1950 becomes 50. The added 1900
    // covers negative input, since % keeps the sign in C++: -1 becomes 1899 instead of a negative
    // key.
    const int s = ((stageIdx % 1900) + 1900) % 1900;
    auto show = [](platform::GameObject* o, bool on) {
        if (o) o->setActive(on);
    };
    auto showRect = [](RectTransform* r, bool on) {
        if (r) r->gameObject()->setActive(on);
    };
    // A key without a point gives the origin, where operator[] would have added an entry.
    auto at = [](const std::map<int, Vec2>& dic, int key) {
        auto it = dic.find(key);
        return it == dic.end() ? Vec2{} : it->second;
    };
    // The share of the current hundred already covered: stage 1250 gives 0.5, stage 1200 gives 0.
    const double frac = s * 0.01 - std::floor(s * 0.01);
    // The second world. Ship and bridges belong to the first one and are hidden with it.
    if (s >= 1000 && s <= 1699) {
        show(worldmapObj2, true);
        show(worldmapObj1, false);
        showRect(ship, false);
        show(bridgeObj, false);
        showRect(hero, true);
        currentMoveObj = hero;
        // Stage 1250 runs from key 12 to key 13 and stands halfway. The last stage, 1699, heads
        // for key 17, which is why that point is loaded as well.
        const Vec2 from = at(mechagicPointDic, s / 100), to = at(mechagicPointDic, s / 100 + 1);
        place(hero, from, to, frac);
        // Only after place, because it centres on the position just written.
        setScrollPos();
        turnHero(from, to);
        return;
    }
    show(worldmapObj1, true);
    showRect(ship, true);
    show(bridgeObj, true);
    show(worldmapObj2, false);
    // The ship leg: the hero is hidden and the ship becomes the object that the scroll follows.
    if (s >= 350 && s <= 499) {
        showRect(hero, false);
        currentMoveObj = ship;
        // Three stretches, each factor about one over its length in stages: 50, 70 and 30. Stage
        // 375 gives 0.5, 435 gives 0.49 and 485 gives 0.495. The last stage of a stretch stays
        // just short of its end, and the next stretch starts exactly there.
        if (s <= 399) place(ship, shipPoint350, shipPoint400, (s - 350) * 0.02);
        else if (s <= 469) place(ship, shipPoint400, shipPoint470, (s - 400) * 0.014);
        else place(ship, shipPoint470, shipPoint500, (s - 470) * 0.033);
        shipRotationY = s <= 469 ? 180.f : 0.f;
        return;
    }
    showRect(hero, true);
    currentMoveObj = hero;
    Vec2 from, to;
    double f;
    // These fifty stages end at the point where the ship takes over, so they count at double pace:
    // stage 325 is halfway to point350.
    if (s >= 300 && s <= 349) {
        from = at(dragonSwordPointDic, 3);
        to = point350;
        f = (s - 300) * 0.02;
    } else {
        // Stage 750 stands halfway between keys 7 and 8; stage 1899 is nearly at key 19, the last
        // one loaded.
        from = at(dragonSwordPointDic, s / 100);
        to = at(dragonSwordPointDic, s / 100 + 1);
        f = frac;
    }
    place(hero, from, to, f);
    setScrollPos();
    turnHero(from, to);
}

// ---- scroll return

bool WorldMapUI::waitingReturn() const { return waitRoutine && !waitRoutine->finished && waitRoutine->alive; }
bool WorldMapUI::returning() const { return returnRoutine && !returnRoutine->finished && returnRoutine->alive; }

void WorldMapUI::setScrollPos() {
    // A wait or glide still running would move the content away from the place set below, so both
    // end first.
    if (waitRoutine) waitRoutine->stop();
    if (returnRoutine) returnRoutine->stop();
    waitRoutine.reset();
    returnRoutine.reset();
    // While the player drags, the content stays under the finger; endScroll later starts the way
    // back.
    if (isScrollDragged || !content || !currentMoveObj) return;
    const Vec2 p = currentMoveObj->anchoredPosition;
    // The content moves opposite to the object: with the hero at (120, -40) it goes to (-120, 40),
    // which brings him to the centre.
    content->anchoredPosition = {-p.x, -p.y};
}

void WorldMapUI::beginScroll() {
    // A new drag cancels the pending return of the one before.
    if (waitRoutine) waitRoutine->stop();
    waitRoutine.reset();
    isScrollDragged = true;
}

void WorldMapUI::endScroll() {
    // The old wait is stopped before a new one starts, so the delay counts from the last drag and
    // only one return can be pending.
    if (waitRoutine) waitRoutine->stop();
    waitRoutine = startRoutine(waitReturnScroll());
    isScrollDragged = false;
}

platform::Routine WorldMapUI::waitReturnScroll() {
    co_await platform::waitSeconds(WAIT_RETURN_SCROLL_TIME);
    // The routine drops its own handle before going on, so a later stop cannot reach back into the
    // one that is just ending.
    waitRoutine.reset();
    if (returnRoutine) returnRoutine->stop();
    returnRoutine = startRoutine(returnScroll());
}

platform::Routine WorldMapUI::returnScroll() {
    if (!content || !currentMoveObj) co_return;
    // Start and goal are fixed once. A stage change during the glide goes through setScrollPos,
    // which stops this routine and jumps to the new place.
    const Vec2 start = content->anchoredPosition;
    const Vec2 goal{-currentMoveObj->anchoredPosition.x, -currentMoveObj->anchoredPosition.y};
    double time = 0;
    while (time < 1) {
        // The factor 3 makes the glide last a third of a second: at 60 frames per second each
        // frame adds 0.05, so about 20 frames, whatever the distance.
        time += platform::FrameLoop::deltaTime() * 3;
        const double f = clamp01(time);
        content->anchoredPosition = {static_cast<float>(start.x + (goal.x - start.x) * f),
                                     static_cast<float>(start.y + (goal.y - start.y) * f)};
        co_await platform::nextFrame();
    }
    // setScrollPos stops this routine; let it do so from outside the routine's own frame.
    returnRoutine.reset();
    if (waitRoutine) waitRoutine->stop();
    waitRoutine.reset();
    // Ends exactly on the goal, unless a drag has begun meanwhile and the content belongs to the
    // player.
    if (!isScrollDragged) content->anchoredPosition = goal;
}

// ---- clouds

void WorldMapUI::afterActivate() {
    // Clouds that unlinkCallback stopped go on from here, and the spawner is started anew because
    // it was stopped along with them.
    for (auto* cloud : cloudList) cloud->restartMove();
    startRoutine(buildNextCloud());
}

platform::Routine WorldMapUI::buildNextCloud() {
    // Has no end of its own; stopAllRoutines in unlinkCallback is what stops it.
    for (;;) {
        co_await platform::waitSeconds(platform::Random::range(3.0, 6.0));
        startRoutine(buildCloud(platform::Random::range(1, 3)));
    }
}

platform::Routine WorldMapUI::buildCloud(int count) {
    for (int i = 0; i < count; ++i) {
        // Tested again for each cloud, since the routine pauses between them.
        if (!cloudPool) co_return;
        CloudUI* cloud = cloudPool->GetObj();
        if (!cloud) co_return;
        cloud->load([this](CloudUI* c) { returnCloud(c); }, {-900, -950}, {900, 950});
        // The cloud is loaded in one step and set moving at the end of the frame; it joins
        // cloudList only then.
        co_await platform::endOfFrame();
        cloud->afterActivate();
        cloudList.push_back(cloud);
    }
}

void WorldMapUI::returnCloud(CloudUI* cloud) {
    // Taken off the list before it goes back to the pool, so that afterActivate and unlinkCallback
    // do not restart or stop a pooled cloud. The cast holds because the listed clouds come from
    // this pool, which makes WorldmapCloudUI objects.
    std::erase(cloudList, cloud);
    if (cloudPool) cloudPool->ReturnObj(static_cast<WorldmapCloudUI*>(cloud));
}

// ---- bus and texts

void WorldMapUI::linkCallback() {
    // Each entry here needs its twin in unlinkCallback with the same key and method, or the bus
    // would keep calling a hidden map.
    Updater::addCallbackNoParam(Key::stage_change, this, &WorldMapUI::buildWorldmap);
    Updater::addCallbackNoParam(Key::hero_skin_change, this, &WorldMapUI::buildHeroSD);
    Updater::addCallbackNoParam(Key::dispatch_new_finished, this, &WorldMapUI::buildInventionEventObj);
    Updater::addCallbackNoParam(Key::dispatch_changed, this, &WorldMapUI::buildInventionEventObj);
}

void WorldMapUI::unlinkCallback() {
    // Hidden: the spawner, the scroll return and every cloud stop where they are.
    stopAllRoutines();
    // The handles refer to routines that were just stopped, so they are dropped. The clouds run
    // routines of their own, which the call above does not cover.
    waitRoutine.reset();
    returnRoutine.reset();
    for (auto* cloud : cloudList) cloud->stopAllRoutines();
    Updater::removeCallback(Key::stage_change, this, &WorldMapUI::buildWorldmap);
    Updater::removeCallback(Key::hero_skin_change, this, &WorldMapUI::buildHeroSD);
    Updater::removeCallback(Key::dispatch_new_finished, this, &WorldMapUI::buildInventionEventObj);
    Updater::removeCallback(Key::dispatch_changed, this, &WorldMapUI::buildInventionEventObj);
}

void WorldMapUI::reloadLocale() {
    if (title) {
        Locale::setFontByLocale(title);
        title->text = Locale::get("WORLDMAP_TITLE_MAIN");
    }
    // The table holds locale keys, not texts, so the labels can be looked up again after each
    // language change.
    for (auto& b : buttons)
        if (b.text) {
            Locale::setFontByLocale(b.text);
            b.text->text = Locale::get(b.label);
        }
}

void WorldMapUI::onDestroy() {
    // The bound click handlers hold a bare this and must go before the screen does; the same is
    // true of the two drag listeners below.
    for (auto& b : buttons) b.btn.release();
    if (mapScroll) {
        mapScroll->onBeginDrag.removeListener(beginListener);
        mapScroll->onEndDrag.removeListener(endListener);
    }
    mapScroll = nullptr;
    mapScrollObj.reset();
}

}  // namespace game
