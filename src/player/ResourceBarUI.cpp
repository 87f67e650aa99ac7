// The resource bar: its slots, layouts, amount formats, listeners, drop animations and mileage popup.
#include "player/ResourceBarUI.h"

#include <string_view>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "platform/Camera.h"
#include "platform/Reset.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using T = Reward::Type;
using Key = Updater::CallbackKey;
using BarType = ResourceBarUI::ResourceBarType;
constexpr const char* kResourceBarUITag = "[ResourceBarUI]";
// Runs during static initialisation, so the class is registered under its layout name without an
// explicit call from start-up code.
const bool kResourceBarUIRegistered = UIRegistry::add<ResourceBarUI>("ResourceBarUI");
// resObjDict is static and outlives a bar; the reset hook drops its raw slot pointers so that none
// is used after the objects behind them are gone.
const bool kResourceBarUIReset = platform::onReset([] { ResourceBarUI::resObjDict.clear(); });

// One slot: its type, its path under the bar's root, and whether init gives it an animator for
// playAnim.
struct SlotRow {
    T type;
    const char* path;
    bool animated;
};
// The row order is the order slotTypes returns. The rows marked true are the types that
// playCashAnim, playFlaskAnim and playGoldAnim ask for; playAnim does nothing for a type whose row
// says false.
constexpr SlotRow kSlots[] = {
    {T::cash, "Resource/Diamond", true},        {T::force_coin, "Resource/ForceCoin", false},
    {T::dragon_gem, "Resource/DragonStone", false}, {T::honor_coin, "Resource/HonorCoin", false},
    {T::flask, "Resource/Plask", true},         {T::gold, "Resource/Gold", true},
    {T::feather, "Resource/Feather", false},    {T::glove, "Resource/Glove", false},
    {T::name_tag, "Resource/Nametag", false},   {T::slime, "Resource/Slime", false},
    {T::crystal, "Resource/Crystal", false},    {T::yellow_gem, "Resource/YellowStone", false},
    {T::material, "Resource/Material", false},  {T::gear, "Resource/Gear", false},
};

constexpr const char* kGetResource = "GetResource";

// The player's dungeon resources by name: feather, glove, name_tag, slime, crystal.
const std::pair<T, BigDouble Player::*> kDungeonFields[] = {
    {T::feather, &Player::feather}, {T::glove, &Player::glove},     {T::name_tag, &Player::name_tag},
    {T::slime, &Player::slime},     {T::crystal, &Player::crystal},
};

}  // namespace

// Null both when no bar is attached and when the attached object is of another class, so callers
// must test the result.
ResourceBarUI* ResourceBarUI::instance() { return dynamic_cast<ResourceBarUI*>(UIManager::resourceBar()); }

// Built from kSlots on the first call and kept, so the returned reference stays valid and a new
// slot row appears here by itself.
const std::vector<Reward::Type>& ResourceBarUI::slotTypes() {
    static const std::vector<Reward::Type> types = [] {
        std::vector<Reward::Type> out;
        for (const auto& row : kSlots) out.push_back(row.type);
        return out;
    }();
    return types;
}

// Runs once per bar: onInit is set even when the layout has no Resource element, so the search is
// not repeated. The maps then stay empty, and the methods that look a type up in them do nothing.
void ResourceBarUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    auto resource = platform::ui::findElement(root, "Resource");
    if (!resource) {
        Log::w(kResourceBarUITag, "layout without Resource: the bar shows nothing");
    } else {
        mileageObj = platform::ui::findElement(root, "Resource/Mileage").get();
        if (!mileageObj) Log::e(kResourceBarUITag, "missing element", "Resource/Mileage");
        mileageText = platform::ui::requireElement<platform::ui::Text>(root, "Resource/Mileage/text");
        if (mileageObj) mileageBtn.bind(root, "Resource/Mileage", [this] { onClickMileage(); });
        for (const auto& row : kSlots) {
            auto slot = platform::ui::findElement(root, row.path);
            if (!slot) {
                // A missing slot costs only itself. It gets no entry in any map, and the later
                // lookups treat an absent key as nothing to write, show or animate.
                Log::e(kResourceBarUITag, "missing element", row.path);
                continue;
            }
            resourceObjDic[row.type] = slot.get();
            // The key is stored whatever the search for the text gives, so readers check the
            // pointer as well as the key.
            resourceTextDic[row.type] = platform::ui::requireElement<platform::ui::Text>(slot, "text");
            if (row.animated) {
                auto* anim = slot->getComponent<platform::Animator>();
                resourceAnimDic[row.type] = anim ? anim : slot->addComponent<platform::Animator>();
            }
        }
    }
    // Published after the loop, so the static copy holds every slot found, and it replaces the
    // entries of an earlier bar.
    resObjDict = resourceObjDic;
    initLocale();
    linkListeners();
    onInit = true;
}

void ResourceBarUI::build(const UIParam& param) {
    (void)param;
    // init must come first: clear works on the pointers that init stores.
    init();
    clear();
}

void ResourceBarUI::initLocale() {
    Locale::setFontByLocale(mileageText);
    for (auto& [type, text] : resourceTextDic) Locale::setFontByLocale(text);
}

// Only visibility changes. The texts stay, and setResourceValue goes on writing to hidden slots.
void ResourceBarUI::clear() {
    if (mileageObj) mileageObj->setActive(false);
    for (auto& [type, obj] : resourceObjDic) obj->setActive(false);
}

// A type without a slot or text is ignored, so the build methods can write an amount without
// checking the layout.
void ResourceBarUI::setResourceValue(Reward::Type type, const BigDouble& value) {
    auto it = resourceTextDic.find(type);
    if (it == resourceTextDic.end() || !it->second) return;
    if (type == T::cash || type == T::honor_coin || type == T::material)
        it->second->text = Util::digit(static_cast<int>(value));
    else
        it->second->text = ZUtil::getSimplifiedBigDouble(value, 0, 2);
}

// Clearing first removes what the previous layout leaves behind. Going from guild (cash, gear,
// flask, gold) to pvp (cash, honor_coin, flask, gold) hides gear and shows honor_coin. The mileage
// slot is hidden too unless withMileage is set, as buildMarket does.
void ResourceBarUI::show(std::initializer_list<Reward::Type> types, bool withMileage) {
    clear();
    if (withMileage && mileageObj) mileageObj->setActive(true);
    for (T type : types)
        if (auto it = resourceObjDic.find(type); it != resourceObjDic.end()) it->second->setActive(true);
}

// Records the layout and tells whether it changed, so call it once per build. With worldmap
// current, another buildBase rewrites the amounts but gets false here and leaves the slots'
// visibility alone. The initial none differs from each real layout, so the first build shows its
// slots.
bool ResourceBarUI::enterLayout(ResourceBarType type) {
    if (resourceBarType == type) return false;
    resourceBarType = type;
    return true;
}

void ResourceBarUI::buildBase() {
    // Leaves before enterLayout, so worldmap is not recorded as shown while there is no player; a
    // later call with a player still gets true and shows the slots.
    if (!PlayerDataSet::player) return;
    buildCash();
    buildDragonGem();
    buildFlask();
    buildGold();
    if (enterLayout(BarType::worldmap)) show({T::cash, T::dragon_gem, T::flask, T::gold});
}

void ResourceBarUI::buildDungeon() {
    // Only the amounts need a player; the layout is entered either way. Each table row pairs a
    // slot type with the Player member that holds its amount.
    if (const auto& p = PlayerDataSet::player)
        for (const auto& [type, field] : kDungeonFields) setResourceValue(type, (*p).*field);
    if (enterLayout(BarType::dungeon)) show({T::feather, T::glove, T::name_tag, T::slime, T::crystal});
}

void ResourceBarUI::buildInventionDungeon() {
    buildCash();
    buildMaterial();
    if (enterLayout(BarType::invention_dungeon)) show({T::cash, T::material});
}

void ResourceBarUI::buildMarket() {
    // The mileage comes from PlayerDataSet itself, not from the player record, so it is written
    // even without a player.
    if (mileageText) mileageText->text = Util::digit(PlayerDataSet::player_mileage);
    buildCash();
    buildGold();
    if (enterLayout(BarType::market)) show({T::cash, T::gold}, true);
}

void ResourceBarUI::buildGuild() {
    buildCash();
    buildPlayerGear();
    buildFlask();
    buildGold();
    if (enterLayout(BarType::guild)) show({T::cash, T::gear, T::flask, T::gold});
}

void ResourceBarUI::buildCrackedHistory() {
    buildCash();
    buildFlask();
    buildGold();
    buildYellowGem();
    if (enterLayout(BarType::broken_world)) show({T::cash, T::flask, T::gold, T::yellow_gem});
}

void ResourceBarUI::buildPvp() {
    buildCash();
    buildHonorCoin();
    buildFlask();
    buildGold();
    if (enterLayout(BarType::pvp)) show({T::cash, T::honor_coin, T::flask, T::gold});
}

void ResourceBarUI::buildCash() {
    if (const auto& p = PlayerDataSet::player) setResourceValue(T::cash, p->cash);
}

void ResourceBarUI::buildFlask() {
    if (const auto& p = PlayerDataSet::player) setResourceValue(T::flask, p->flask());
}

void ResourceBarUI::buildGold() {
    if (const auto& p = PlayerDataSet::player) setResourceValue(T::gold, p->gold());
}

void ResourceBarUI::buildDragonGem() {
    if (const auto& p = PlayerDataSet::player) setResourceValue(T::dragon_gem, p->dragon_gem);
}

void ResourceBarUI::buildHonorCoin() {
    if (const auto& p = PlayerDataSet::player) setResourceValue(T::honor_coin, p->honor_coin);
}

void ResourceBarUI::buildMaterial() {
    // The amount comes from a provider registered elsewhere, not from the player record, hence no
    // player check; gear works the same way.
    setResourceValue(T::material, materialAmount());
}

void ResourceBarUI::buildYellowGem() {
    if (const auto& p = PlayerDataSet::player) setResourceValue(T::yellow_gem, p->yellow_gem);
}

void ResourceBarUI::buildPlayerGear() {
    setResourceValue(T::gear, gearAmount());
}

void ResourceBarUI::playAnim(Reward::Type type) {
    auto it = resourceAnimDic.find(type);
    if (it == resourceAnimDic.end() || !it->second) return;
    // Rebinding before play lets a drop that arrives during a running animation start it afresh.
    it->second->rebind();
    it->second->play(kGetResource, 0, 0);
}

void ResourceBarUI::playFlaskAnim() { playAnim(T::flask); }
void ResourceBarUI::playGoldAnim() { playAnim(T::gold); }
void ResourceBarUI::playCashAnim() { playAnim(T::cash); }

void ResourceBarUI::onClickMileage() {
    // The popup shows the current month's mileage, whereas the slot's own text shows
    // player_mileage.
    UIManager::loadResourcePopup(Locale::get("OWN_MONTHLY_MILEAGE"), T::mileage,
                                 std::to_string(PlayerDataSet::current_month_mileage));
}

void ResourceBarUI::onMailRecv(const ObjectArray* param) {
    (void)param;
    // Mail can change several amounts at once, so the current layout's build is run again. As that
    // layout is already recorded, enterLayout returns false and only the texts are rewritten.
    // Layouts not listed get their changes from the single-amount listeners.
    switch (resourceBarType) {
        case BarType::worldmap: buildBase(); break;
        case BarType::invention_dungeon: buildInventionDungeon(); break;
        case BarType::market: buildMarket(); break;
        case BarType::guild: buildGuild(); break;
        default: break;
    }
}

// Static, so callers need no bar: it reads resObjDict and turns the slot's screen point into a
// world point of the battle camera. The origin stands for failure, so a caller cannot tell it from
// a real point there.
platform::Vec3 ResourceBarUI::getResIconPos(Reward::Type type) {
    auto it = resObjDict.find(type);
    if (it == resObjDict.end() || !it->second) return {};
    const platform::Camera* cam = worldCamera();
    if (!cam) {
        Log::d(kResourceBarUITag, "no game camera: icon point at the origin", Reward::typeName(type));
        return {};
    }
    return cam->screenToWorld(platform::ui::screenPointOf(it->second));
}

std::string ResourceBarUI::amountText(Reward::Type type) const {
    auto it = resourceTextDic.find(type);
    return it != resourceTextDic.end() && it->second ? it->second->text : std::string();
}

// Reads the slot's own flag, so it can be true while the bar itself is disabled; listening looks
// at the whole hierarchy instead.
bool ResourceBarUI::isSlotShown(Reward::Type type) const {
    auto it = resourceObjDic.find(type);
    return it != resourceObjDic.end() && it->second->activeSelf();
}

bool ResourceBarUI::listening() const { return gameObject() && gameObject()->activeInHierarchy(); }

namespace {

// key and op, together with the bar's pointer, identify a subscription: linkListeners and
// unlinkListeners must pass the same values.
struct Listener {
    Key key;
    const char* op;
    void (ResourceBarUI::*build)();
};
// Subscribing and removing both walk this table, so a new row needs no other change. The mail
// listener is kept apart because its callback takes a parameter.
const Listener kListeners[] = {
    {Key::resource_change_cash, "buildCash", &ResourceBarUI::buildCash},
    {Key::resource_change_flask, "buildFlask", &ResourceBarUI::buildFlask},
    {Key::resource_change_gold, "buildGold", &ResourceBarUI::buildGold},
    {Key::resource_change_dragon_gem, "buildDragonGem", &ResourceBarUI::buildDragonGem},
    {Key::resource_change_honor, "buildHonorCoin", &ResourceBarUI::buildHonorCoin},
    {Key::resource_change_dungeon_resource, "buildDungeon", &ResourceBarUI::buildDungeon},
    {Key::resource_change_material, "buildMaterial", &ResourceBarUI::buildMaterial},
    {Key::resource_change_yellow_gem, "buildYellowGem", &ResourceBarUI::buildYellowGem},
    {Key::resource_change_player_gear, "buildPlayerGear", &ResourceBarUI::buildPlayerGear},
    {Key::drop_item_flask, "playFlaskAnim", &ResourceBarUI::playFlaskAnim},
    {Key::drop_item_gold, "playGoldAnim", &ResourceBarUI::playGoldAnim},
    {Key::drop_item_cash, "playCashAnim", &ResourceBarUI::playCashAnim},
};
constexpr std::string_view kMailOp = "onMailRecv";

}  // namespace

void ResourceBarUI::linkListeners() {
    // Keeps a repeated call from subscribing the same methods twice.
    if (linked_) return;
    for (const auto& l : kListeners)
        Updater::addCallbackNoParam(l.key, this, l.op, [this, build = l.build] {
            // The subscription outlives a disabled bar, and events are dropped meanwhile. No
            // amount is queued: the layout methods rewrite their texts on each call, which brings
            // the bar up to date when its content is built again.
            if (listening()) (this->*build)();
        });
    Updater::addCallback(Key::mail_recv, this, kMailOp, [this](const ObjectArray* param) {
        if (listening()) onMailRecv(param);
    });
    linked_ = true;
}

// The callbacks capture this, so they have to be removed before the bar is destroyed. linked_
// makes a second call, or one before init, do nothing.
void ResourceBarUI::unlinkListeners() {
    if (!linked_) return;
    for (const auto& l : kListeners) Updater::removeCallbackNoParam(l.key, this, l.op);
    Updater::removeCallback(Key::mail_recv, this, kMailOp);
    linked_ = false;
}

// Listeners go first, so no event reaches a bar being taken down. The static map is cleared only
// while it still equals this bar's slots; if a newer bar has published its own, the maps differ
// and the new entries survive.
void ResourceBarUI::onDestroy() {
    unlinkListeners();
    if (onInit) mileageBtn.release();
    // The icon points are this bar's slots: they go with it.
    if (resObjDict == resourceObjDic) resObjDict.clear();
}

}  // namespace game
