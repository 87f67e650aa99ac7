// The hero's companion dmon.
#include "battle/stage/StageDmonObject.h"

#include "battle/units/HeroObject.h"

#include "core/foundation/Log.h"
#include "core/foundation/NameRegistry.h"
#include "platform/Effects.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Turns a dmon type into two pictures and keeps them at the hero's side. A registered look maps
// the type to two sprite names, init() loads both from one atlas, and update() moves the object to
// the place the hero gives. The look has to be registered before init() runs, and bind() must have
// found the renderers for the pictures to show. Without a target update() does nothing.
constexpr const char* kDmonAtlas = "demon_atlas";

// Built on first use, so a registration made while another source file's statics are being
// initialised finds the registry ready.
NameRegistry<StageDmonObject::Look>& registeredLooks() {
    static NameRegistry<StageDmonObject::Look> registry("stage object look");
    return registry;
}

platform::SpriteRenderer* picture(platform::GameObject& go, const char* name) {
    auto found = go.find(name);
    auto* sprite = found ? found->getComponent<platform::SpriteRenderer>() : nullptr;
    if (!sprite) Log::e("[StageDmonObject]", "DmonObject has no sprite", name);
    return sprite;
}

}  // namespace

const std::vector<std::string_view>& StageDmonObject::lookNames() {
    static const std::vector<std::string_view> names = {"dmon"};
    return names;
}

bool StageDmonObject::addLook(std::string_view name, Look look) {
    return registeredLooks().add(name, std::move(look));
}

std::vector<std::string> StageDmonObject::checkLooks() {
    registeredLooks().warnUnregistered(lookNames(), "[StageDmonObject]");
    return registeredLooks().check(lookNames());
}

StageDmonObject* StageDmonObject::bind(platform::GameObject& go) {
    auto* dmon = go.getComponent<StageDmonObject>();
    if (!dmon) dmon = go.addComponent<StageDmonObject>();
    dmon->spr_01 = picture(go, "spr_01");
    dmon->spr_02 = picture(go, "spr_02");
    dmon->anim = go.getComponent<platform::Animator>();
    return dmon;
}

void StageDmonObject::init(const std::string& dmonType) {
    platform::GameObject* self = gameObject();
    auto show = [&](bool on) {
        if (self) self->setActive(on);
    };
    const Look* look = registeredLooks().find("dmon");
    if (!look || !*look) Log::e("[StageDmonObject]", "stage object look not registered", "dmon");
    // An unregistered look, an empty function and a type the player does not have all end as
    // nullopt here and share the hidden path.
    const auto names = look && *look ? (*look)(dmonType) : std::nullopt;
    if (!names) {
        show(false);
        return;
    }
    // Both sprites are fetched before either renderer is touched, so a failed second lookup can't
    // leave a new picture beside an old one.
    auto first = ResourceManager::getSpriteFromAtlas(kDmonAtlas, (*names)[0]);
    auto second = ResourceManager::getSpriteFromAtlas(kDmonAtlas, (*names)[1]);
    if (!first || !second) {
        Log::e("---------------Dmon type [" + dmonType + "] sprite resource is NULL. CHECK THIS OUT");
        show(false);
        return;
    }
    if (spr_01) spr_01->sprite = first;
    if (spr_02) spr_02->sprite = second;
    show(true);
}

void StageDmonObject::update(double) {
    if (!target) return;
    if (auto* self = gameObject()) self->setWorldPosition(target->getDmonPos());
    if (anim) anim->speed = GameMain::gameSpd();
}

}  // namespace game
