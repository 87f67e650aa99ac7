// The headquarters screen: the scene picture above, one recycling list below, and three tabs: the mine
// (level-up-all row and miner rows, vault button, income gauge), the lab and the workroom (research rows).
//
// layout elements (required): Tab/menu/{mine,lab,lab2}_toggle (toggles of one group) with Label (texts);
// Tab/menu/lab2_toggle/Disabled (node); Tab/menu/lab_toggle/Tutorial (node) with frame (button);
// Content_Mine, Content_Lab (nodes) each with mask/RawImage (node); Content_Mine/btn_gold_harvest (button)
// with Text (text) and GoldHarvest_VFX (node); Content_Mine/gold_gauge/gold/Text, .../Gauge/Text (texts),
// .../Gauge/bar (image); loop_scroll (recycling list); scroll_arrow_top, scroll_arrow_bottom (buttons)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "core/time/RemainTimer.h"
#include "headquarters/LabSlot.h"
#include "headquarters/MineLevelUpAllSlot.h"
#include "platform/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/TutorialHost.h"
#include "shell/ui/UI.h"

namespace game {

class DragCheck;

// A picture showing a camera's render texture (none: empty).
class HqSceneImage : public platform::Component {
  public:
    std::shared_ptr<platform::RenderTexture> texture;
};

class HqUI : public UI, public ILoopScroll, public TutorialHost {
  public:
    static constexpr float MULTI_BTN_HIDE_TIMER = 5;
    static constexpr float ARROW_HIDE_TIMER = 3;
    static constexpr int POOL_SIZE = 10;
    static constexpr int LAB2_HERO_LEVEL = 20;

    // {"tab": 1 mine, 2 lab, 3 lab2}.
    static UIParam makeParam(int tab);

    void build(const UIParam& param) override;
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void update(double dt) override;
    void onDestroy() override;

    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;
    bool startTutorialRoutine(const std::string& routine, int stepId) override;

    // Stops the arrow and multi-level hide countdowns only (the main screen's headquarters tab was left).
    void offTimers();
    // The vault button from the vault record, and its countdown to the next box.
    void buildHarvest();
    // Tutorial steps: the first row's marker (206 miner, 307 research), or the lab tab's marker.
    platform::Routine DIM2(int scriptId);
    platform::Routine DIM3(int scriptId);

    void mineTabChanged(bool selected);
    void labTabChanged(bool selected);
    void lab2TabChanged(bool selected);
    void onClickHarvest();
    void onClickArrowUp();
    void onClickArrowDown();
    void onClickLabTutorialBtn();

    void updateMinerLevelupEnable(const ObjectArray* param);
    void minerTranscendCallback(const ObjectArray* param);
    void updateResearchEnable(const ObjectArray* param);
    void refreshGuageTimer();
    void updateSlots();
    void updateAllSlots();
    void multiBtnHide();
    void hideArrow();

    // The rows the list shows now, first to last.
    std::vector<MineLevelUpAllSlot*> mineRows() const;
    std::vector<LabSlot*> labRows() const;
    RecycleScrollList* list() const { return scrollRect; }
    platform::GameObject* labTutorial() const { return labTutorialObj; }

    int curMenu = 1;
    bool isBuild = false;
    bool onInit = false;
    float fiveSecTick = 0;
    bool prevDragCheck = false;
    RemainTimer multiBtnHideTimer;
    RemainTimer harvestTimer;
    RemainTimer arrowHideTimer;
    std::unique_ptr<ObjectPool<MineLevelUpAllSlot>> mineSlotPool;
    std::unique_ptr<ObjectPool<LabSlot>> labSlotPool;

  private:
    void init();
    void initLocale();
    void initHideTimer();
    void buildMenuTab();
    void buildMineTab();
    void buildMine();
    void buildMineSlot();
    void buildLabTab(int tab);
    void buildLabSlot(int tab);
    void setTimer();
    void setArrows(bool shown);
    void colourTabs(int selected);
    void setWorkforceText();
    bool heroBelowLab2() const;
    // The scene root's rooms; logged and skipped without a root.
    void loadRoom(int tab);

    platform::ui::Text* mineTabText = nullptr;
    platform::ui::Text* labTabText = nullptr;
    platform::ui::Text* lab2TabText = nullptr;
    platform::ui::Toggle* mineTabToggle = nullptr;
    platform::ui::Toggle* labTabToggle = nullptr;
    platform::ui::Toggle* lab2TabToggle = nullptr;
    platform::GameObject* lab2LockObj = nullptr;
    platform::GameObject* labTutorialObj = nullptr;
    PopupButton labTutorialBtn;
    platform::GameObject* mineTopObj = nullptr;
    platform::GameObject* labTopObj = nullptr;
    HqSceneImage* mineRawImage = nullptr;
    HqSceneImage* labRawImage = nullptr;
    PopupButton mineHarvestBtn;
    platform::ui::Text* mineHarvestCountText = nullptr;
    platform::GameObject* mineHarvestEffectObj = nullptr;
    platform::ui::Text* mineWorkforceText = nullptr;
    platform::ui::Text* mineTimerText = nullptr;
    platform::ui::Image* mineGuageImg = nullptr;
    RecycleScrollList* scrollRect = nullptr;
    DragCheck* scrollDragChecker = nullptr;
    PopupButton arrowUp, arrowDown;
    int toggleListeners_[3] = {0, 0, 0};
    bool linked_ = false;
};

}  // namespace game
