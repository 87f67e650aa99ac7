// The soul station: three shop tabs (soulstone exchange, shard shop, invention shop) over six product
// slots, a resource bar, a refresh area with the free-refresh countdown, the chance button and a tutorial
// highlight. Always opens on the soulstone exchange.
//
// layout elements (required unless noted), below PopUP/frame: ResourceBar_Grid with
// {MicroChip,Flake,Diamond}/Text (texts); Tab/Tab_menu/{Soulstone,Flake,Invention} (toggles, each with
// Label); Desc_text (text); Refresh/Text_Renew, Refresh/Text_Time (texts), Refresh/Icon (button);
// icon_InfoProbability (button); Grid/SoulShopSlot, Grid/SoulShopSlot (1) .. (5) (slots). PopUP/close_icon
// (button), dim (button), PopUP/tutorial with frame/Button (highlight and its button).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/FSMSystem.h"
#include "inventions/soulstation/InventionShop.h"
#include "platform/Routine.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/TutorialHost.h"
#include "shell/ui/UI.h"

namespace game {

class SoulStationSlot;
class ZorvToggleType2;

class SoulStationPopup : public UI, public TutorialHost {
  public:
    static constexpr int SLOT_COUNT = 6;

    // The hub's soul-station button: sends the shop page and opens the popup when it arrives (a failed
    // page opens nothing).
    static void open();

    ShopType currentState = ShopType::init;  // the tab last asked for
    FSMSystem<ShopType> fsmSystem;
    std::function<void()> refreshCb;  // the refresh button's action, bound by the shown tab
    std::array<SoulStationSlot*, SLOT_COUNT> slotArr{};
    platform::GameObject* tutorialObj = nullptr;
    platform::ui::Text* explainText = nullptr;

    void build(const UIParam& param) override;
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

    // Sets currentState, then asks the tab machine for that key.
    void changeState(ShopType state);
    // "SOULSTATION_REFRESH_TIME" with the two counts; the refresh button runs cb.
    void setRefreshData(int remainCount, int maxCount, std::function<void()> cb);
    void setRefreshTime(const std::string& text);
    void buildMaterial();
    void buildShard();
    void buildCash();
    void unloadSoulStation(const ObjectArray* param);
    // The tutorial's routine: one frame, then the highlight.
    platform::Routine DIM12(int scriptId);
    bool startTutorialRoutine(const std::string& routine, int stepId) override;

    void onClickRefreshBtn();
    void onClickInfoBtn();
    void onClickCloseBtn();
    void onClickTutorialBtn();

  private:
    void init();
    void initLocale();
    void onToggle(ShopType type, bool isOn);

    bool onInit_ = false;
    platform::ui::Text *materialValueText_ = nullptr, *shardValueText_ = nullptr, *cashValueText_ = nullptr;
    platform::ui::RectTransform* resourceBarRect_ = nullptr;
    std::map<ShopType, platform::ui::Toggle*> toggleDic_;
    std::map<ShopType, platform::ui::Text*> toggleLabels_;
    platform::ui::Text *refreshCountText_ = nullptr, *refreshTimeText_ = nullptr;
    struct ToggleHook {
        platform::ui::Toggle* toggle;
        std::weak_ptr<platform::GameObject> obj;
        int id;
    };
    std::vector<ToggleHook> toggleHooks_;
    PopupButton refreshBtn_, infoBtn_, closeBtn_, dimBtn_, tutorialBtn_;
};

}  // namespace game
