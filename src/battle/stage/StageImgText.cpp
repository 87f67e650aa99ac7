// Floating status texts: the kind's picture from the stage UI atlas, placed and started by the pool.
#include "battle/stage/StageImgText.h"

#include "core/config/Setting.h"
#include "platform/Effects.h"
#include "platform/ui/Layout.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"

namespace game {

// Shows a floating text as either a picture or a typed string, on one reusable object. The
// constructor builds the layout and adds the renderers its elements lack. playText() and
// playDmgText() each undo what the other left switched on, then start() places the object,
// restarts its animation and sets the end time that update() waits for. The picture's atlas is
// chosen by Setting::isChina at each lookup.
const std::string& StageImgText::STAGE_TXT_ATLAS() {
    return Setting::isChina ? STAGE_TXT_ATLAS_CN : STAGE_TXT_ATLAS_GLOBAL;
}

const std::map<StageImgText::TXT_TYPE, std::string>& StageImgText::imgTxtKeyDict() {
    static const std::map<TXT_TYPE, std::string> dict = {
        {TXT_TYPE::MISS, "ui_dmg_text_miss"},
        {TXT_TYPE::CRITICAL, "ui_dmg_text_critical"},
        {TXT_TYPE::MAG_IMMUNE, "ui_dmg_text_magical_immune"},
        {TXT_TYPE::MAG_RESIST, "ui_dmg_text_magical_resist"},
        {TXT_TYPE::PHY_IMMUNE, "ui_dmg_text_physical_immune"},
        {TXT_TYPE::PHY_RESIST, "ui_dmg_text_physical_resist"},
        {TXT_TYPE::POWER_UP, "ui_dmg_text_power_up"},
        {TXT_TYPE::SLOW_IMMUNE, "ui_dmg_text_slow_immune"},
        {TXT_TYPE::STUN_IMMUNE, "ui_dmg_text_stun_immune"},
        {TXT_TYPE::KNOCKBACK_IMMUNE, "ui_dmg_text_knockback_immune"},
    };
    return dict;
}

StageImgText::StageImgText(platform::GameObject* parent) {
    duration = TEXT_DURATION;
    auto layout = ResourceManager::getStagePrefab("StageImgTextObject");
    // Without the layout go stays null; a text played then still runs its time and ends, but shows
    // nothing.
    if (!layout) return;
    go = layout->instantiate(parent);
    if (!go) return;
    if (!parent && GameMain::instance) GameMain::instance->attachToInstantTransform(go.get());
    go->setActive(false);
    // The base was constructed without an object, so the original scale has to be taken here.
    org_scale = go->scale;
    if (auto body = go->find("body")) {
        objAnim = body->getComponent<platform::Animator>();
        if (!objAnim) objAnim = body->addComponent<platform::Animator>();
    }
    if (auto img = go->find("body/img")) {
        imgSpr = img->getComponent<platform::SpriteRenderer>();
        if (!imgSpr) imgSpr = img->addComponent<platform::SpriteRenderer>();
    }
    if (auto txt = go->find("body/img/dmg_text")) {
        dmgTxt = txt->getComponent<platform::TextMesh>();
        if (!dmgTxt) dmgTxt = txt->addComponent<platform::TextMesh>();
    }
}

void StageImgText::start(const platform::Vec3& pos) {
    start_pos = pos;
    if (go) {
        go->setWorldPosition(pos);
        go->setActive(true);
    }
    // On a reused object the animation has already played, so each start triggers it again.
    if (objAnim) objAnim->setTrigger("default");
    is_active = true;
    // A text started at game time 12 ends at the first update() at 12.75 or later.
    end_time = GameMain::game_time + TEXT_DURATION;
}

void StageImgText::playText(TXT_TYPE type, const platform::Vec3& pos) {
    if (dmgTxt && dmgTxt->gameObject()) dmgTxt->gameObject()->setActive(false);
    if (imgSpr) {
        imgSpr->enabled = true;
        auto it = imgTxtKeyDict().find(type);
        if (it != imgTxtKeyDict().end()) imgSpr->sprite = ResourceManager::getSpriteFromAtlas(STAGE_TXT_ATLAS(), it->second);
    }
    start(pos);
}

void StageImgText::playDmgText(const std::string& str, const platform::Vec3& pos) {
    if (dmgTxt) {
        dmgTxt->text = str;
        if (dmgTxt->gameObject()) dmgTxt->gameObject()->setActive(true);
    }
    // Switches off the renderer alone: dmg_text is a child of this image object, so deactivating
    // the object would hide the string too.
    if (imgSpr) imgSpr->enabled = false;
    start(pos);
}

void StageImgText::update() {
    if (is_active && end_time <= GameMain::game_time) setEnd();
}

}  // namespace game
