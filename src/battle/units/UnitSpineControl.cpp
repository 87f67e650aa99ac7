// The unit skeleton: loading with skin fallbacks, mixing, playing, events, bones, facing and speed.
#include "battle/units/UnitSpineControl.h"

#include <algorithm>
#include <cmath>

#include "core/foundation/Log.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"

namespace game {

// Drives a skeleton figure in two stages: setSkeleton builds it with a usable skin, measures it
// and hides it, and load shows it and starts its animation state. Between the two animState is
// null, so playAnim does nothing. Animation events travel from the listener added in load through
// triggerHandler and the trigger tables to the virtual hit and fire handlers. Scale is stored
// first and reaches the skeleton through setSkeleton or setDir.
const std::map<UnitSpineControl::BONE_PART, std::string>& UnitSpineControl::boneKeyDict() {
    static const std::map<BONE_PART, std::string> dict = {
        {BONE_PART::ROOT, ROOT_BONE},           {BONE_PART::CENTER, CENTER_BONE},
        {BONE_PART::HEAD, HEAD_BONE},           {BONE_PART::BODY, BODY_BONE},
        {BONE_PART::ARM_LEFT, ARM_LEFT_BONE},   {BONE_PART::ARM_LEFT_HAND, ARM_LEFT_HAND_BONE},
        {BONE_PART::ARM_RIGHT, ARM_RIGHT_BONE}, {BONE_PART::ARM_RIGHT_HAND, ARM_RIGHT_HAND_BONE},
        {BONE_PART::WEAPON, WEAPON_BONE},       {BONE_PART::FIRE, FIRE_BONE},
    };
    return dict;
}

// playAnim and load look names up here, so changing an entry swaps the animation played.
// initAnimMix and has_skill_anim use fixed names and don't follow such a change.
UnitSpineControl::UnitSpineControl()
    : aniDict{{AniType::idle, "idle"},
              {AniType::move, "move"},
              {AniType::attack, "attack"},
              {AniType::stiffen, "damage"},
              {AniType::skill, "skill"}} {}

// An empty key never counts as a repeat and goes through the whole set-up again.
void UnitSpineControl::setSkeleton(const std::string& key, const std::string& skin_name) {
    if (!key.empty() && key == sd_key && skin_name == skin_key) return;
    platform::GameObject* go = gameObject();
    if (!go) {
        Log::e("[UnitSpineControl]", "skeleton set on a figure without a scene object", key);
        return;
    }
    sd_key = key;
    skin_key = skin_name;
    sa = go->getComponent<platform::SkeletonAnimation>();
    if (!sa) sa = go->addComponent<platform::SkeletonAnimation>();
    // The old state belongs to the skeleton being replaced. Clearing it keeps playAnim idle and
    // stops load from removing a listener from it.
    animState = nullptr;
    is_loaded = false;
    sa->skeletonDataAsset = ResourceManager::getUnitSpine(key + "_SkeletonData");
    // The first initialize uses "default" because the requested skin hasn't been checked against
    // the data yet; the second one applies the skin that was found.
    sa->initialSkinName = "default";
    sa->initialize();

    const platform::SkeletonDataPtr& data = sa->skeletonDataAsset;
    auto has = [&](const std::string& skin) { return data && data->hasSkin(skin); };
    // The order lets a request fall two steps, from awaken_02 through awaken_01 to normal.
    // skin_key then holds the skin reached, and if even that is missing the figure wears
    // "default".
    if (skin_key == SKIN_AWAKEN_02 && !has(SKIN_AWAKEN_02)) skin_key = SKIN_AWAKEN_01;
    if (skin_key == SKIN_AWAKEN_01 && !has(SKIN_AWAKEN_01)) skin_key = SKIN_NORMAL;
    sa->initialSkinName = has(skin_key) ? skin_key : "default";
    sa->initialize();

    initAnimMix();
    initTrigger();

    go->setName(sd_key + "_" + skin_key);
    has_skill_anim = hasAnimation("skill");

    go->setActive(false);
    // The scale must be set before the bounds are read, or they would describe another size. A
    // width of 2 gives bound_x -1, so the box is centred on the figure and rises from its base
    // line.
    sa->scaleX = cur_unit_scale.first;
    sa->scaleY = cur_unit_scale.second;
    const platform::SkeletonBounds b = sa->worldBounds();
    bound_width = static_cast<float>(b.width);
    bound_height = static_cast<float>(b.height);
    bound_x = -bound_width * 0.5f;
    bound_y = 0;
    initBone();
}

// Only stores the ratio and cancels any skill enlargement. The bounds are measured in setSkeleton,
// so they keep the old size until the skeleton is set again.
void UnitSpineControl::setSpineSize(float ratio) {
    cur_unit_scale = {ratio, ratio};
    using_skill_scale = 1.0f;
}

void UnitSpineControl::load() {
    platform::GameObject* go = gameObject();
    if (!go || !sa) {
        Log::e("[UnitSpineControl]", "load before a skeleton was set", sd_key);
        return;
    }
    go->setActive(true);
    // On a repeated load the earlier listener is taken off first, so that it doesn't stay
    // registered beside the new one.
    if (animState && listener_id_) animState->removeListener(listener_id_);
    sa->initialize();
    animState = sa->animationState();
    is_loaded = false;
    if (!animState) return;
    // The mixes are set again for the state that was just fetched.
    initAnimMix();
    listener_id_ = animState->addEventListener(
        [this](platform::TrackEntry& entry, const platform::SkeletonEventData& e) {
            triggerHandler(entry, e);
        });
    animState->setAnimation(0, aniDict[AniType::idle], true);
    is_loaded = true;
}

bool UnitSpineControl::hasAnimation(const std::string& key) const {
    return sa && sa->skeletonDataAsset && sa->skeletonDataAsset->findAnimation(key) != nullptr;
}

void UnitSpineControl::playAnim(AniType type, bool loop, float anim_spd) {
    if (!animState) return;
    const std::string& name = aniDict[type];
    if (!hasAnimation(name)) {
        Log::e(std::string(gameObject() ? gameObject()->name() : "") + " has not animation key :: " + name);
        return;
    }
    platform::TrackEntryPtr current = animState->getCurrent(0);
    // A request for the animation already on the track is dropped, so calling this every frame
    // doesn't restart it. A changed anim_spd is dropped along with it.
    if (current && current->animationName() == name) return;
    const float speed = std::max(MIN_ATK_SPD, anim_spd);
    if (loop) {
        if (auto entry = animState->setAnimation(0, name, true)) entry->timeScale = speed;
        return;
    }
    const std::string previous = current ? current->animationName() : std::string();
    auto entry = animState->setAnimation(0, name, false);
    if (!entry) return;
    entry->timeScale = speed;
    // The animation that was replaced is queued behind the one-shot as a loop, delayed by the
    // length of the one-shot. On an empty track nothing is queued.
    if (!previous.empty()) animState->addAnimation(0, previous, true, entry->animationEnd());
}

// Mix times run from the first name to the second: leaving an attack cuts at once, entering one
// blends over 0.1. All three animations must exist, otherwise no mix is set.
void UnitSpineControl::initAnimMix() {
    platform::AnimationState* state = sa ? sa->animationState() : nullptr;
    if (!state || !hasAnimation("attack") || !hasAnimation("idle") || !hasAnimation("move")) return;
    state->setMix("attack", "idle", 0.0f);
    state->setMix("attack", "move", 0.0f);
    state->setMix("move", "attack", 0.1f);
    state->setMix("idle", "attack", 0.1f);
}

void UnitSpineControl::initBone() {
    boneDict.clear();
    if (!sa || !sa->skeletonDataAsset) return;
    for (const auto& [part, name] : boneKeyDict())
        if (sa->skeletonDataAsset->findBone(name)) boneDict[part] = name;
}

// Starts from empty tables, so actions registered before setSkeleton are lost. The lambdas call
// virtual methods, so a subclass's handlers run.
void UnitSpineControl::initTrigger() {
    triggerDict.clear();
    triggerDict["hit"] = [this] { handle_atk_hit(); };
    triggerDict["fire"] = [this] { handle_atk_fire(); };
    triggerIntDict.clear();
    triggerStrDict.clear();
}

// The second test in each lookup skips an empty std::function, which would throw when called.
void UnitSpineControl::triggerHandler(platform::TrackEntry&, const platform::SkeletonEventData& e) {
    // Events carry no integer or string of their own here: 0 and "" are passed on.
    if (auto it = triggerDict.find(e.name); it != triggerDict.end() && it->second) it->second();
    if (auto it = triggerIntDict.find(e.name); it != triggerIntDict.end() && it->second) it->second(0);
    if (auto it = triggerStrDict.find(e.name); it != triggerStrDict.end() && it->second)
        it->second(std::string());
}

// A fixed offset wins over any bone: a figure at (3, 1) with offset (0, 2) answers (3, 3) for
// every part. The z is the figure's own in all cases, so a bone can't change the depth.
platform::Vec3 UnitSpineControl::getBonePos(BONE_PART part) const {
    platform::GameObject* go = gameObject();
    const platform::Vec3 at = go ? go->worldPosition() : platform::Vec3{};
    if (fixed_bone_offset) return {at.x + fixed_bone_offset->x, at.y + fixed_bone_offset->y, at.z};
    auto it = boneDict.find(part);
    if (it == boneDict.end() || !sa) return at;
    auto p = sa->boneWorldPosition(it->second);
    if (!p) return at;
    return {p->x, p->y, at.z};
}

// The sign of dir mirrors the figure and its size also multiplies the width. With skill scale 1.5,
// unit scale 0.8 and dir -1, scaleX is -1.2 and scaleY 1.2.
void UnitSpineControl::setDir(int dir) {
    if (!sa) return;
    sa->scaleX = using_skill_scale * cur_unit_scale.first * static_cast<float>(dir);
    sa->scaleY = using_skill_scale * cur_unit_scale.second;
}

void UnitSpineControl::adjustGameSpd() {
    const float spd = GameMain::gameSpd();
    if (last_game_spd == spd) return;
    if (sa) sa->timeScale = spd;
    last_game_spd = spd;
}

}  // namespace game
