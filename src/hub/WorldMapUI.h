// The world map hub: the hero (or the ship) at the place of the current stage, one button per content
// behind its unlock rule and page request, event marks, the scroll return after a drag and drifting
// clouds.
//
// layout elements (all required unless noted): Title/Text (text); WorldmapScroll (scroll view) with
// Viewport/Content holding Worldmap/World1, Worldmap/World2, Worldmap/Bridges, Worldmap/Points/<marker>,
// Hero and Ship; the buttons Grid/Quest/icon, Grid/EquipShop/icon, TreasureIsland/icon, Raid/icon,
// Dungeon/icon, Pyramid/icon, PvP/icon, DemonWorld/btn, Continue/btn, LimitedDungeon/icon, Grid/Del/icon,
// HueAgency/btn, each with a Text; Raid/Time; locks <content>/lock; dims DemonWorld/btn/dim,
// Continue/btn/dim; marks Grid/Quest/icon/icon_new, Grid/EventBottom, Dungeon/EventUpper,
// Pyramid/EventUpper, PvP/EventUpper, LimitedDungeon, Continue/icon_new
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "player/ContentOpenModel.h"
#include "platform/ui/Geometry.h"
#include "shell/ui/CloudUI.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class SkeletonAnimation;
struct RoutineState;
}  // namespace platform
namespace platform::ui {
class Button;
class ScrollRect;
class Text;
class RectTransform;
}  // namespace platform::ui

namespace game {

class WorldMapUI : public UI {
public:
    using Vec2 = platform::ui::Vec2;

    static constexpr float WAIT_RETURN_SCROLL_TIME = 3.0f;
    static constexpr platform::ui::Color disabledColor{0.3921f, 0.3921f, 0.3921f, 1};

    // Switches the game scene root to the treasure island mode (GameMain.changeState(CREED)); installed
    // at start-up by hub/HubScene.cpp.
    static inline std::function<void()> enterCreed;

    std::map<int, Vec2> dragonSwordPointDic;
    std::map<int, Vec2> mechagicPointDic;
    Vec2 point350, shipPoint350, shipPoint400, shipPoint470, shipPoint500;
    platform::ui::RectTransform* currentMoveObj = nullptr;
    bool isScrollDragged = false;
    std::unique_ptr<ObjectPool<WorldmapCloudUI, CloudUI>> cloudPool;
    std::vector<CloudUI*> cloudList;
    bool onInit = false;
    // The ship's turn about the vertical axis, in degrees.
    float shipRotationY = 0;

    // "is_quest_aval", "is_quest_event", "is_dungeon_event", "is_tower_event", "is_pvp_event",
    // "is_limited_dungeon".
    static UIParam makeParam(bool isQuestAval, bool isQuestEvent, bool isDungeonEvent, bool isTowerEvent,
                             bool isPvpEvent, bool isLimitedDungeon);

    void build(const UIParam& param) override;
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

    void buildQuestMark(bool flag);
    void buildHeroSD();
    // Places the hero or the ship for the stage index s (modulo 1900).
    void buildWorldmap();
    void placeFor(int stageIdx);
    void buildInventionEventObj();
    void setScrollPos();
    void returnCloud(CloudUI* cloud);
    void beginScroll();
    void endScroll();
    void buildChina() {}

    platform::ui::RectTransform* heroRect() const { return hero; }
    platform::ui::RectTransform* shipRect() const { return ship; }
    platform::ui::RectTransform* contentRect() const { return content; }
    platform::SkeletonAnimation* heroSkeleton() const { return heroSD; }
    bool waitingReturn() const;
    bool returning() const;

private:
    struct Button {
        Button(const char* n, const char* l, std::optional<ContentOpenModel::ContentType> k)
            : node(n), label(l), lock(k) {}
        const char* node;
        const char* label;
        std::optional<ContentOpenModel::ContentType> lock;
        PopupButton btn;
        platform::ui::Text* text = nullptr;
        platform::GameObject* lockObj = nullptr;
    };
    void init();
    void buildLock();
    void onClick(size_t index);
    void place(platform::ui::RectTransform* obj, Vec2 from, Vec2 to, double factor);
    void turnHero(Vec2 from, Vec2 to);
    platform::GameObject* node(const std::string& path);
    platform::Routine waitReturnScroll();
    platform::Routine returnScroll();
    platform::Routine buildNextCloud();
    platform::Routine buildCloud(int count);

    std::vector<Button> buttons;
    platform::ui::Text* title = nullptr;
    platform::ui::ScrollRect* mapScroll = nullptr;
    // Keeps the scroll view's object until this screen has taken its listeners off: a destroyed tree
    // frees its children before the screen's own onDestroy runs.
    std::shared_ptr<platform::GameObject> mapScrollObj;
    platform::ui::RectTransform* content = nullptr;
    platform::ui::RectTransform* hero = nullptr;
    platform::ui::RectTransform* ship = nullptr;
    platform::SkeletonAnimation* heroSD = nullptr;
    platform::GameObject* worldmapObj1 = nullptr;
    platform::GameObject* worldmapObj2 = nullptr;
    platform::GameObject* bridgeObj = nullptr;
    platform::GameObject* cloudParent = nullptr;
    std::shared_ptr<platform::RoutineState> waitRoutine, returnRoutine;
    int beginListener = 0, endListener = 0;
};

}  // namespace game
