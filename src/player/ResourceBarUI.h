// The one resource bar on the below layer: fourteen resource slots and the mileage slot, shown in the
// layout of the content on screen, refreshed from the event bus while the bar is enabled.
//
// layout elements (ui/UI/UI-Resource_bar, under the canvas object "UI-Resource_bar"): Resource/Mileage
// (button) with Resource/Mileage/text (text); Resource/Diamond, ForceCoin, DragonStone, HonorCoin, Plask,
// Gold, Feather, Glove, Nametag, Slime, Crystal, YellowStone, Material, Gear (slots), each with "text"
// (text). The diamond, flask and gold slots get an animator when they have none.
#pragma once

#include <map>
#include <string>

#include "core/foundation/BigDouble.h"
#include "core/foundation/ObjectArray.h"
#include "core/foundation/Provided.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "player/Reward.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class Camera;
}

namespace game {

class ResourceBarUI : public UI {
public:
    enum class ResourceBarType {
        none = 0,
        worldmap = 1,
        dungeon = 2,
        invention_dungeon = 3,
        market = 4,
        guild = 5,
        broken_world = 6,
        pvp = 7,
    };

    platform::GameObject* mileageObj = nullptr;
    platform::ui::Text* mileageText = nullptr;
    PopupButton mileageBtn;
    std::map<Reward::Type, platform::GameObject*> resourceObjDic;
    std::map<Reward::Type, platform::ui::Text*> resourceTextDic;
    std::map<Reward::Type, platform::Animator*> resourceAnimDic;
    bool onInit = false;
    ResourceBarType resourceBarType = ResourceBarType::none;

    // The bar the screen manager attached; null before start-up.
    static ResourceBarUI* instance();
    // The fourteen slot types, in the order of the bar's layout.
    static const std::vector<Reward::Type>& slotTypes();

    // The one-time initialisation, then clear; the parameter is not read.
    void build(const UIParam& param) override;
    // The language's font on the mileage text and every amount text.
    void initLocale();
    void reloadLocale() override { initLocale(); }
    // Hides the mileage slot and the fourteen slots.
    void clear();
    // Writes one amount: cash, honor_coin and material as grouped integers, the others short.
    void setResourceValue(Reward::Type type, const BigDouble& value);

    // The layouts: each writes its values, and clears and shows its slots only when it is not the
    // layout shown already. buildBase does nothing before there is a player.
    void buildBase();
    void buildDungeon();
    void buildInventionDungeon();
    void buildMarket();
    void buildGuild();
    void buildCrackedHistory();
    void buildPvp();

    // One amount each, whatever the layout.
    void buildCash();
    void buildFlask();
    void buildGold();
    void buildDragonGem();
    void buildHonorCoin();
    void buildMaterial();
    void buildYellowGem();
    void buildPlayerGear();

    void playFlaskAnim();
    void playGoldAnim();
    void playCashAnim();
    void onClickMileage();
    void onMailRecv(const ObjectArray* param);

    // The world point of a slot (hidden ones too) through the game camera; (0, 0, 0) for a type the bar
    // has no slot for, or before the bar and the camera exist.
    static platform::Vec3 getResIconPos(Reward::Type type);

    // What the bar shows: the amount text of a slot ("" for none), whether a slot is shown.
    std::string amountText(Reward::Type type) const;
    bool isSlotShown(Reward::Type type) const;

    // Subscribed from the initialisation until destruction; each listener acts only while the bar's
    // object is enabled in the hierarchy.
    void onDestroy() override;

    // Copy of resourceObjDic made at initialisation, for getResIconPos.
    static inline std::map<Reward::Type, platform::GameObject*> resObjDict;

    // What the bar reads of the folders above it, each provided there: the camera that draws the
    // battle (battle/BattleResourceBar.cpp; none before it exists), the invention material
    // (inventions/InventionResourceBar.cpp) and the guild's welfare points, the bar's gear
    // (guild/GuildResourceBar.cpp).
    static inline Provided<const platform::Camera*()> worldCamera{"ResourceBarUI.worldCamera"};
    static inline Provided<BigDouble()> materialAmount{"ResourceBarUI.materialAmount"};
    static inline Provided<BigDouble()> gearAmount{"ResourceBarUI.gearAmount"};

private:
    void init();
    void show(std::initializer_list<Reward::Type> types, bool withMileage = false);
    bool enterLayout(ResourceBarType type);
    void playAnim(Reward::Type type);
    void linkListeners();
    void unlinkListeners();
    // The bar's object is enabled: its listeners act.
    bool listening() const;

    bool linked_ = false;
};

}  // namespace game
