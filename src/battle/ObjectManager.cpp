// The battle pools' life cycle: effects, projectiles and floating texts made on first demand, ticked
// once per frame and returned when they have ended.
#include "battle/ObjectManager.h"

#include <algorithm>

#include "battle/ActiveSkillDataSet.h"
#include "battle/stage/StageShotBase.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "platform/Effects.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "platform/Skeleton.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Builds, rents, ticks and takes back the pooled effects, projectiles, floating texts and units of
// a battle. init() creates the pools from the key lists; the rent and set methods then take
// objects out, and update() moves them and returns those that have ended. The make actions enter
// particle systems, animators and skeleton animations in shared lists of raw pointers, through
// which game speed and the effect option reach them. The remove actions must take them out again
// before the object goes. Effect keys therefore have to be added before init() to get a pool.
constexpr int kInstantMake = 3;
constexpr int kInstantMax = 200;

template <class T>
void unregister(std::vector<T*>& list, T* item) {
    // Compares pointers without following them, and an item that is not in the list is no error.
    std::erase(list, item);
}

bool registered(const std::vector<platform::ParticleSystem*>& list, platform::ParticleSystem* p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

std::vector<platform::ParticleSystem*> particlesOf(const platform::GameObject& obj) {
    std::vector<platform::ParticleSystem*> out;
    platform::componentsInChildren(obj, out);
    return out;
}

// Some effect, projectile or text may be in use: set where one is taken, cleared by a pass of update()
// that leaves every pool with none in use. Frames with none skip the pass.
bool effectsInUse = false;

// The copy of a shot pool's objects in use that the frame's pass walks; grown where shots are rented, so
// that the pass itself allocates nothing.
std::vector<ObjectManager::CommonPtr> objectManagerShotPass;

ObjectManager::CommonPtr pickShot(RentalPool<ObjectManager::CommonPtr>& pool) {
    // Set before the pick, otherwise update() could skip its pass and the shot would not move.
    effectsInUse = true;
    auto obj = pool.pickObjectFromPool();
    objectManagerShotPass.reserve(pool.usingList.size());
    return obj;
}

bool effectOn() {
    // Without a game scene effects count as enabled.
    return !GameMain::instance || GameMain::instance->is_effect_on;
}

// Pools and lists have to go together: the lists point into pooled objects, and adjustGameSpd()
// would otherwise follow pointers to destroyed ones. The text queue is a single static pool, so it
// is emptied in place and loses its actions.
void dropEffectPools() {
    ObjectManager::scoInstantEffPoolDict.clear();
    ObjectManager::scoSpineFxPoolDict.clear();
    ObjectManager::shotEffPoolDict.clear();
    ObjectManager::scoImgTxtQueue.entryQueue.clear();
    ObjectManager::scoImgTxtQueue.usingQueue.clear();
    ObjectManager::scoImgTxtQueue.setRefillAction(nullptr, nullptr);
    ObjectManager::childParticleList.clear();
    ObjectManager::totalParticleSystemList.clear();
    ObjectManager::totalSpineAnimList.clear();
    ObjectManager::totalAnimatorList.clear();
    ObjectManager::effTemplateDict.clear();
    effectsInUse = false;
}

// Only forgets the units and does not destroy them. The actions are removed too, because the make
// action holds a raw pointer to the scene root.
void dropUnitPool() {
    ObjectManager::unitPool.entryQueue.clear();
    ObjectManager::unitPool.usingQueue.clear();
    ObjectManager::unitPool.setRefillAction(nullptr, nullptr);
}

// The pools and key lists are static and outlive a manager, so a reset also restores the key
// lists, which the destructor leaves filled for the next init().
const bool kObjectManagerReset = platform::onReset([] {
    ObjectManager::is_loaded = false;
    dropEffectPools();
    ObjectManager::shot_eff_keys.clear();
    ObjectManager::instant_eff_keys.clear();
    ObjectManager::common_eff_shot_list = {10000, 100851, 100852};
    dropUnitPool();
});

void addOnce(std::vector<std::string>& keys, const std::string& key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

}  // namespace

ObjectManager::~ObjectManager() {
    // The pooled units belong to the scene's unit layer, which goes with the scene.
    dropUnitPool();
    dropEffectPools();
    main_ = nullptr;
    is_loaded = false;
}

void ObjectManager::buildUnitPool(GameMain& main) {
    dropUnitPool();
    // The make action outlives this call and keeps the root as a plain pointer, so the pool must
    // be dropped before the scene root goes.
    GameMain* root = &main;
    unitPool.setRefillAction(
        [root] {
            platform::GameObject* go = root->spawnUnitObject("unit_obj");
            // A failed spawn adds no entry.
            if (!go) return;
            auto* unit = go->addComponent<UnitObject>();
            unit->init();
            unitPool.addEntryToPool(unit);
        },
        [](UnitObject* unit) {
            // The unit is a component, so it is its game object that gets destroyed.
            if (unit && unit->gameObject()) unit->gameObject()->destroy();
        });
}

void ObjectManager::init(GameMain& main) {
    // Must be set before the pools are built: without it the spawn helpers create free-standing
    // objects outside the scene's layers.
    main_ = &main;
    buildUnitPool(main);
    buildEffectPools();
    // Has to follow buildEffectPools(), which empties the list of child particles that this call
    // switches.
    setEffectEnable(main.is_effect_on);
    is_loaded = true;
}

void ObjectManager::update() {
    if (!is_loaded) return;
    // Sits before the early return below, so a speed change also reaches pooled objects while none
    // is playing.
    if (GameMain::gameSpd() != last_game_spd) {
        last_game_spd = GameMain::gameSpd();
        adjustGameSpd(last_game_spd);
    }
    if (!effectsInUse) return;
    // Taking an object during the pass sets it again.
    effectsInUse = false;
    // Objects of one pool share their play length: they end in the order they started.
    auto frontPass = [](auto& dict) {
        for (auto& [key, pool] : dict) {
            if (pool.usingQueue.empty()) continue;
            // Only the oldest object of a pool is updated, and at most one per pool is returned
            // each frame. If two have ended, the second goes back on the next pass. The local
            // pointer keeps the object alive while it is returned.
            auto obj = pool.usingQueue.front();
            if (obj) obj->update();
            // An empty entry is returned too, so it cannot block the queue behind it.
            if (!obj || !obj->is_active) pool.returnOneToPool();
            if (!pool.usingQueue.empty()) effectsInUse = true;
        }
    };
    frontPass(scoInstantEffPoolDict);
    frontPass(scoSpineFxPoolDict);
    // Projectiles rented by an action fly from the next frame: the pass walks a copy, in a list kept
    // from frame to frame and grown when they are rented.
    auto& inUse = objectManagerShotPass;
    for (auto& [key, pool] : shotEffPoolDict) {
        if (pool.usingList.empty()) continue;
        // Moved out of the shared list because an update may rent another shot, and pickShot()
        // then reserves on that list. Iterating the shared list itself would risk a reallocation
        // in the middle of the loop.
        auto pass = std::move(inUse);
        pass.assign(pool.usingList.begin(), pool.usingList.end());
        for (const auto& obj : pass) {
            if (obj) obj->update();
            // Shots may end in any order, so each one is checked. Returns are only noted here and
            // carried out after the loop by returnReserved().
            if (!obj || !obj->is_active) pool.reserveReturnToPool(obj);
        }
        pool.returnReserved();
        // Lets go of the objects but keeps the memory, which the next line hands back for the next
        // pool and frame.
        pass.clear();
        inUse = std::move(pass);
        if (!pool.usingList.empty()) effectsInUse = true;
    }
    // Same scheme as frontPass: the oldest text is updated and blocks those behind it until it
    // ends.
    if (!scoImgTxtQueue.usingQueue.empty()) {
        auto txt = scoImgTxtQueue.usingQueue.front();
        if (txt) txt->update();
        if (!txt || !txt->is_active) scoImgTxtQueue.returnOneToPool();
        if (!scoImgTxtQueue.usingQueue.empty()) effectsInUse = true;
    }
}

// Follows the raw pointers unchecked, which is why the remove actions must unregister a player
// before its object is destroyed.
void ObjectManager::adjustGameSpd(float spd) {
    for (auto* p : totalParticleSystemList) p->simulationSpeed = spd;
    for (auto* s : totalSpineAnimList) s->timeScale = spd;
    for (auto* a : totalAnimatorList) a->speed = spd;
}

UnitObject* ObjectManager::rentUnitObject() {
    return unitPool.pickObjectFromPool();
}

// The in-use flag is not touched here; the next update() finds the pools empty and clears it.
void ObjectManager::resetObjectPool() {
    resetEffectObject();
    resetSpineFxObject();
    resetShotEffObject();
    resetUnitObject();
    resetStageImgTxtObject();
}

void ObjectManager::resetShotEffObject() {
    for (auto& [key, pool] : shotEffPoolDict) {
        for (auto& obj : pool.usingList) {
            // The shot's effect object is switched off separately, before setEnd() runs on the
            // shot. Pool entries that are not a StageShotBase only get setEnd().
            if (auto* shot = dynamic_cast<StageShotBase*>(obj.get()); shot && shot->eff_obj)
                shot->eff_obj->setActive(false);
            if (obj) obj->setEnd();
        }
        pool.returnAllToPool();
    }
}

void ObjectManager::resetUnitObject() {
    // Units are reset while still listed as in use, since returnAllToPool() empties that list.
    for (UnitObject* unit : unitPool.usingQueue)
        if (unit) unit->reset();
    unitPool.returnAllToPool();
}

void ObjectManager::resetEffectObject() {
    for (auto& [key, pool] : scoInstantEffPoolDict) {
        for (auto& obj : pool.usingQueue)
            if (obj) obj->setEnd();
        pool.returnAllToPool();
    }
}

void ObjectManager::resetSpineFxObject() {
    for (auto& [key, pool] : scoSpineFxPoolDict) {
        for (auto& obj : pool.usingQueue)
            if (obj) obj->setEnd();
        pool.returnAllToPool();
    }
}

void ObjectManager::resetStageImgTxtObject() {
    for (auto& txt : scoImgTxtQueue.usingQueue)
        if (txt) txt->setEnd();
    scoImgTxtQueue.returnAllToPool();
}

// Reaches only the particle systems entered in childParticleList, which sit on direct children of
// an effect. Particles on the root, or below an instant effect whose root has an animator, keep
// playing.
void ObjectManager::setEffectEnable(bool on) {
    for (auto* p : childParticleList)
        if (p && p->gameObject()) p->gameObject()->setActive(on);
}

// ---- keys and spawning

std::shared_ptr<platform::GameObject> ObjectManager::effTemplate(const std::string& key) {
    // Each layout is instantiated once and kept as the source for copies. A failed load is not
    // stored, so a later call tries again.
    if (auto it = effTemplateDict.find(key); it != effTemplateDict.end()) return it->second;
    auto layout = ResourceManager::getEffPrefab(key);
    if (!layout) return nullptr;
    auto templ = layout->instantiate();
    effTemplateDict[key] = templ;
    return templ;
}

// Spawns under the scene's instant layer if possible, else creates a free-standing object that
// lives only as long as the caller holds the returned pointer.
std::shared_ptr<platform::GameObject> ObjectManager::spawnInstant(const std::string& name) {
    if (main_)
        if (auto* obj = main_->spawnInstantObject(name)) return obj->shared_from_this();
    return platform::GameObject::create(name);
}

std::shared_ptr<platform::GameObject> ObjectManager::spawnInstantCopy(const platform::GameObject& templ) {
    if (main_)
        if (auto* obj = main_->spawnInstantObject(templ)) return obj->shared_from_this();
    auto copy = templ.clone();
    copy->setActive(false);
    return copy;
}

std::shared_ptr<platform::GameObject> ObjectManager::spawnUnitCopy(const platform::GameObject& templ) {
    if (main_)
        if (auto* obj = main_->spawnUnitObject(templ)) return obj->shared_from_this();
    auto copy = templ.clone();
    copy->setActive(false);
    return copy;
}

void ObjectManager::addInstantPool(const std::string& key, int make_count, bool withRemove) {
    // A key that already has a pool keeps it, so one that appears in several key lists is built
    // once.
    auto [it, added] = scoInstantEffPoolDict.try_emplace(key, key, make_count, kInstantMax);
    if (!added) return;
    // The make action keeps the pool's address, so the entry must stay in the dictionary for as
    // long as the action can run.
    QueuingPool<CommonPtr>* pool = &it->second;
    auto make = [pool, key] {
        auto templ = effTemplate(key);
        // Without a template nothing is added, and setScoInstantEff() then returns null if the
        // pool has no object to give.
        if (!templ) return;
        auto copy = spawnInstantCopy(*templ);
        auto eff = std::make_shared<InstantEffObject>(copy);
        float length = 0;
        for (auto* p : particlesOf(*copy)) {
            if (registered(totalParticleSystemList, p)) continue;
            totalParticleSystemList.push_back(p);
            p->simulationSpeed = GameMain::gameSpd();
            length = std::max(length, p->playLength());
        }
        // The longest particle system decides: lengths of 0.8 and 1.5 give 1.5. An effect without
        // particles gets 0.
        eff->duration = length;
        // An animator on the root takes the place of the child list, so the effect option leaves
        // such an effect's children alone.
        if (auto* anim = copy->getComponent<platform::Animator>()) {
            totalAnimatorList.push_back(anim);
        } else {
            for (auto& child : copy->children())
                if (auto* p = child->getComponent<platform::ParticleSystem>()) {
                    childParticleList.push_back(p);
                    // Copies made after init() take the current option here, because
                    // setEffectEnable() only reached those that existed when it was called.
                    child->setActive(effectOn());
                }
        }
        pool->addEntryToPool(eff);
    };
    // Mirror of the make action: whatever that one enters in a list has to be taken out here, and
    // before uninit(), while the game object can still be searched.
    auto remove = [](CommonPtr obj) {
        if (!obj || !obj->go) return;
        for (auto* p : particlesOf(*obj->go)) unregister(totalParticleSystemList, p);
        if (auto* anim = obj->go->getComponent<platform::Animator>()) {
            unregister(totalAnimatorList, anim);
        } else {
            for (auto& child : obj->go->children())
                if (auto* p = child->getComponent<platform::ParticleSystem>()) unregister(childParticleList, p);
        }
        obj->uninit();
    };
    if (withRemove)
        pool->setRefillAction(make, remove);
    else
        pool->setRefillAction(make, nullptr);
}

void ObjectManager::buildEffectPools() {
    dropEffectPools();
    for (const auto& key : instantEffKeyList) addInstantPool(key, kInstantMake, true);
    for (const auto& key : instant_eff_keys) addInstantPool(key, kInstantMake, true);

    // A local copy, so the keys added at run time do not end up in the built-in list.
    std::vector<std::string> shotKeys = shotEffKeyList;
    for (const auto& key : shot_eff_keys) addOnce(shotKeys, key);
    for (const auto& key : shotKeys) {
        auto [it, added] = shotEffPoolDict.try_emplace(key, key, 1);
        if (!added) continue;
        RentalPool<CommonPtr>* pool = &it->second;
        pool->setRefillAction(
            [pool, key] {
                auto templ = effTemplate(key);
                if (!templ) return;
                auto copy = spawnUnitCopy(*templ);
                // A shot consists of two objects: its carrier in the instant layer and the visible
                // effect copy in the unit layer.
                auto shot = std::make_shared<ShotEffectObject>(spawnInstant("new_shot_object"), copy);
                for (auto* p : particlesOf(*copy))
                    if (!registered(totalParticleSystemList, p)) totalParticleSystemList.push_back(p);
                for (auto& child : copy->children())
                    if (auto* p = child->getComponent<platform::ParticleSystem>()) childParticleList.push_back(p);
                pool->addEntryToPool(shot);
            },
            [](CommonPtr obj) {
                auto* shot = dynamic_cast<StageShotBase*>(obj.get());
                if (shot && shot->eff_obj)
                    for (auto* p : particlesOf(*shot->eff_obj)) {
                        unregister(totalParticleSystemList, p);
                        unregister(childParticleList, p);
                    }
                if (obj) obj->uninit();
            });
    }
    // One pool serves all sprite projectiles: getEffectObject() does not look at res_key for them.
    // The skeleton projectiles below work the same way.
    auto [spr, sprAdded] = shotEffPoolDict.try_emplace(SPR_SHOT_DEFAULT_KEY, SPR_SHOT_DEFAULT_KEY, 2);
    RentalPool<CommonPtr>* sprPool = &spr->second;
    sprPool->setRefillAction(
        [sprPool] {
            sprPool->addEntryToPool(
                std::make_shared<ShotSpriteObject>(spawnInstant("new_shot_object"), spawnInstant("sprite_projectile")));
        },
        [](CommonPtr obj) {
            if (obj) obj->uninit();
        });
    auto [sk, skAdded] = shotEffPoolDict.try_emplace(SKELETON_SHOT_DEFAULT_KEY, SKELETON_SHOT_DEFAULT_KEY, 2);
    RentalPool<CommonPtr>* skPool = &sk->second;
    skPool->setRefillAction(
        [skPool] {
            skPool->addEntryToPool(std::make_shared<ShotSkeletonObject>(spawnInstant("new_skeleton_shot_object"),
                                                                        spawnInstant("skeleton_projectile")));
        },
        [](CommonPtr obj) {
            if (obj) obj->uninit();
        });

    for (const auto& key : spineFxKeyList) {
        auto [it, added] = scoSpineFxPoolDict.try_emplace(key, key, kInstantMake, kInstantMax);
        if (!added) continue;
        QueuingPool<CommonPtr>* pool = &it->second;
        pool->setRefillAction(
            [pool, key] {
                auto go = spawnInstant(key);
                auto* sa = go->addComponent<platform::SkeletonAnimation>();
                // The asset has to be assigned before initialize(), which builds the skeleton from
                // it.
                sa->skeletonDataAsset = ResourceManager::getFxSpine(key);
                sa->initialize();
                auto fx = std::make_shared<StageSpineFxObject>(go, "die");
                // Registered only if initialisation produced an animation state, so
                // adjustGameSpd() meets no null entry.
                if (fx->animState) totalSpineAnimList.push_back(fx->animState);
                pool->addEntryToPool(fx);
            },
            [](CommonPtr obj) {
                // Unregistered before uninit(), while the object still knows its animation state.
                if (auto* fx = dynamic_cast<StageSpineFxObject*>(obj.get()); fx && fx->animState)
                    unregister(totalSpineAnimList, fx->animState);
                if (obj) obj->uninit();
            });
    }

    scoImgTxtQueue.setRefillAction(
        [] {
            auto txt = std::make_shared<StageImgText>();
            if (txt->objAnim) totalAnimatorList.push_back(txt->objAnim);
            scoImgTxtQueue.addEntryToPool(txt);
        },
        [](std::shared_ptr<StageImgText> txt) {
            if (!txt) return;
            if (txt->objAnim) unregister(totalAnimatorList, txt->objAnim);
            txt->uninit();
        });
}

// Picks the pool by object type and resource type. Effect shots and bombs use res_key and get null
// if it has no pool. The pool stays the owner: once the object has ended, update() takes it back
// and it may be rented out again, so callers should not keep the pointer beyond that.
StageShotBase* ObjectManager::getEffectObject(const EffectObjectModel& model) {
    if (model.obj_type == "shot") {
        if (model.res_type == "sprite") return rentShotSprObject(SPR_SHOT_DEFAULT_KEY);
        if (model.res_type == "skeleton") return rentShotSkeletonObject(SKELETON_SHOT_DEFAULT_KEY);
        if (model.res_type == "fx") return rentShotEffObject(model.res_key);
        Log::e("ObjectManager::getEffectModel() - model id " + std::to_string(model.id) + " is null");
        return nullptr;
    }
    if (model.obj_type == "bomb" && (model.res_type == "fx" || model.res_type == "skeleton")) {
        auto it = shotEffPoolDict.find(model.res_key);
        // A lookup with find() and not [], so that an unknown key does not leave a pool without a
        // make action behind.
        if (it == shotEffPoolDict.end()) return nullptr;
        return dynamic_cast<StageShotBase*>(pickShot(it->second).get());
    }
    return nullptr;
}

namespace {
template <class T>
T* rentAs(const std::string& key) {
    auto it = ObjectManager::shotEffPoolDict.find(key);
    if (it == ObjectManager::shotEffPoolDict.end()) return nullptr;
    // The cast gives null both for an empty pick and for an object of another type, so callers
    // must check the result.
    return dynamic_cast<T*>(pickShot(it->second).get());
}
}  // namespace

ShotEffectObject* ObjectManager::rentShotEffObject(const std::string& key) {
    return rentAs<ShotEffectObject>(key);
}

ShotSpriteObject* ObjectManager::rentShotSprObject(const std::string& key) {
    return rentAs<ShotSpriteObject>(key);
}

ShotSkeletonObject* ObjectManager::rentShotSkeletonObject(const std::string& key) {
    return rentAs<ShotSkeletonObject>(key);
}

StageCommonObject* ObjectManager::setScoInstantEff(const std::string& key, const platform::Vec3& pos, float scale,
                                                   int dir, int flip_type) {
    auto it = scoInstantEffPoolDict.find(key);
    if (it == scoInstantEffPoolDict.end()) {
        Log::e(key + " :: Invalid Effect Key Called. Check this out!");
        return nullptr;
    }
    effectsInUse = true;
    auto obj = it->second.pickObjectFromPool();
    auto* eff = dynamic_cast<InstantEffObject*>(obj.get());
    if (!eff) return nullptr;
    // Position and scale are set before play(), so the effect does not start at the place of its
    // previous use.
    if (eff->go) eff->go->setWorldPosition(pos);
    eff->setScale(scale, dir, flip_type);
    eff->play();
    return eff;
}

StageCommonObject* ObjectManager::setScoSpineFx(const std::string& key, const platform::Vec3& pos, int dir,
                                                float scale) {
    auto it = scoSpineFxPoolDict.find(key);
    if (it == scoSpineFxPoolDict.end()) {
        Log::e(key + " :: Invalid Effect Key Called. Check this out!");
        return nullptr;
    }
    effectsInUse = true;
    auto obj = it->second.pickObjectFromPool();
    auto* fx = dynamic_cast<StageSpineFxObject*>(obj.get());
    if (!fx) return nullptr;
    if (fx->go) fx->go->setWorldPosition(pos);
    // Spine effects have no flip option of their own and pass 0.
    fx->setScale(scale, dir, 0);
    fx->play();
    return fx;
}

StageImgText* ObjectManager::setStageImgTxt(StageImgText::TXT_TYPE type, const platform::Vec3& pos) {
    effectsInUse = true;
    auto txt = scoImgTxtQueue.pickObjectFromPool();
    // Callers must expect null when the pool has no text to give.
    if (!txt) return nullptr;
    txt->playText(type, pos);
    return txt.get();
}

void ObjectManager::qaCheckEffObjectAndLoad(const std::string& key) {
    if (scoInstantEffPoolDict.count(key)) {
        Log::i(key + " already load object");
        return;
    }
    // Tested before the pool is made, so an invalid key leaves no empty pool. The template loaded
    // here is reused by the make action.
    if (!effTemplate(key)) {
        Log::e(key + " is INVALID EFECT OBJECT KEY. CHECK THIS OUT");
        return;
    }
    Log::w(key + " is not loaded. now loaded it");
    addInstantPool(key, 1, false);
}

// Unlike dropEffectPools(), this keeps the dictionary entries and their make actions, so the pools
// remain usable. Units are not included.
void ObjectManager::truncatePools() {
    for (auto& [key, pool] : scoInstantEffPoolDict) pool.truncatePool();
    for (auto& [key, pool] : shotEffPoolDict) pool.truncatePool();
    for (auto& [key, pool] : scoSpineFxPoolDict) pool.truncatePool();
    scoImgTxtQueue.truncatePool();
}

// Only records the key, once. Its pool is made by the next buildEffectPools(), so a key added
// during a running battle cannot be rented yet.
void ObjectManager::addShotEffKey(const std::string& key) { addOnce(shot_eff_keys, key); }

void ObjectManager::addInstantEffKey(const std::string& key) { addOnce(instant_eff_keys, key); }

}  // namespace game
