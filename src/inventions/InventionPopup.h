// The invention inventory: the unworn inventions through the filter, one guardian's two slots, the
// workshop material and diamonds, the owned count, the expansion, unequip-all and the bookmark groups.
//
// layout elements (required), below PopUp: frame/ResourceBar_Grid/{MicroChip,Diamond}/Text (texts),
// frame/FrameScroll/LoopScroll (recycling list), frame/BG/InventionBigSlot, frame/BG/InventionBigSlot2
// (equip slots), frame/Panel/Btn_compose, frame/Panel/Btn_decompose, frame/Panel/Btn_UnEquipAll,
// frame/Owned/btn (buttons, the three panel ones with "text"), frame/Owned/text (text),
// frame/Filter/Bookmark{Patch,Publi,Cheat,Stage,ForceFight} (toggles), close_icon, Btn_filter,
// tutorial with frame/Button (buttons); dim (button) at the root
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "inventions/IInventionFilter.h"
#include "inventions/widgets/InventionSlot.h"
#include "inventions/widgets/InventionPopupParts.h"
#include "platform/Routine.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/TutorialHost.h"
#include "shell/ui/UI.h"

namespace game {

class Guardian;

class InventionPopup : public UI, public IInventionFilter, public ILoopScroll, public TutorialHost {
  public:
    static constexpr int POOL_SIZE = 10;
    using InventionList = std::vector<std::shared_ptr<Invention>>;

    std::string guardianType;
    InventionList inventionList;          // every owned invention, copied at build and after changes
    InventionList selectedInventionList;  // the list last shown
    Invention::Bookmark _currentBookmark = Invention::Bookmark::None;

    // {"guardian_type": type}
    static UIParam makeParam(const std::string& guardianType);

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;
    // Rebuilds the list from the start with the current choices.
    void completeInventionFilter() override { buildScroll(false); }
    bool startTutorialRoutine(const std::string& routine, int stepId) override;
    platform::Routine DIM_DEFAULT(int scriptId);

    // The filtered list, restricted to the bookmark group that is on; refresh keeps the scroll.
    void buildScroll(bool refresh);
    void buildSelected();
    void buildOwnedText();
    void buildCash();
    void buildMaterial();
    // The price of one expansion; -1 when the cash table has no row for the key.
    static int expandCost();

    void onClickExpandBtn();
    void onClickAssembleBtn();
    void onClickDisassembleBtn();
    void onClickUnEquipAllBtn();
    void onClickFilterBtn();
    void onClickCloseBtn();
    void onClickTutorialBtn();
    void onChangeBookmark(Invention::Bookmark group, bool on);

  private:
    void init();
    void initLocale();
    std::shared_ptr<Guardian> guardian() const;
    void openDetail(int64_t inventionId);
    void unEquipAll();
    void afterUnEquipAll();
    void afterExpand();
    // Listener bodies.
    void onCashChange();
    void onMaterialChange();
    void onInventoryChange();
    void onEquipChange();
    void onInventionRefresh();
    // The workshop popups take the list shown here before their own listeners run.
    void handToWorkshop();

    bool onInit_ = false;
    InventionCounters counters_;
    platform::ui::Text* ownedText_ = nullptr;
    platform::ui::Text *assembleText_ = nullptr, *disassembleText_ = nullptr, *unEquipAllText_ = nullptr;
    platform::GameObject* unEquipAllObj_ = nullptr;
    platform::GameObject* tutorialObj_ = nullptr;
    InventionSlotList<InventionListSlot> list_;
    InventionEquipPair slots_;
    std::map<Invention::Bookmark, platform::ui::Toggle*> bookmarkToggles_;
    struct ToggleHook {
        platform::ui::Toggle* toggle;
        std::weak_ptr<platform::GameObject> obj;
        int id;
    };
    std::vector<ToggleHook> toggleHooks_;
    PopupButton dim_, close_, expand_, assemble_, disassemble_, unEquipAll_, filter_, tutorial_;
};

}  // namespace game
