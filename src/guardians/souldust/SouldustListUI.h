// The soul dust list: the dust held of grades 4 and 5 and every guardian of grade 4 and up, owned or
// not, with its soul stones; a tap opens the exchange popup for that guardian.
//
// layout elements (all required): PopUp/frame/title/Text, PopUp/frame/Text,
// PopUp/frame/Powder/powder_normal/Text, PopUp/frame/Powder/powder_shining/Text (texts);
// PopUp/close_icon (button); PopUp/frame_inner/loop_scroll (recycling list, with Viewport/Content)
#pragma once

#include <memory>
#include <string>

#include "core/foundation/ObjectPool.h"
#include "guardians/widgets/SettingCatalogueSlot.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class SouldustListUI : public UI, public ILoopScroll {
  public:
    static constexpr int POOL_SIZE = 10;
    static constexpr int MIN_GRADE = 4;

    // The parameters are not read.
    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    // The two dust counts, and the soul stones of the visible slots of that guardian type.
    void refresh(const std::string& guardianType);

    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    // Read by tests.
    RecycleScrollList* list() const { return list_; }
    const ParamList& paramList() const { return params_; }

  private:
    void init();
    void initLocale();
    void buildDust();
    void onClickSlot(const std::string& guardianType);

    bool onInit = false;
    platform::ui::Text *titleText = nullptr, *descText = nullptr, *normalDustText = nullptr,
                       *shiningDustText = nullptr;
    PopupButton closeBtn;
    RecycleScrollList* list_ = nullptr;
    std::unique_ptr<ObjectPool<SettingCatalogueSlot>> slotPool_;
    ParamList params_;
};

}  // namespace game
