// The dmon card of the aqua farm and of another player's dmon list.
//
// layout elements (required): Portrait/bg/frame1, Portrait/bg/frame2, Portrait/GroupIcon/patch,
// Portrait/GroupIcon/publi, Portrait/GroupIcon/cheat, Portrait/Lock, Star/icon_grade_1 to Star/icon_grade_7
// (nodes); Portrait/ButtonArea (button); Portrait/text_genome, Text (texts); Portrait/bg/DemonIdle (the idle
// picture's node)
#pragma once

#include <array>
#include <map>
#include <memory>

#include "core/foundation/UnitEnums.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

struct Dmon;
class DmonIdle;

class DmonSlot : public UI, public ISlotUI {
  public:
    // {"dmon", "fragment_on", "is_click_cb", "is_phase"}.
    static UIParam makeParam(std::shared_ptr<Dmon> dmon, bool isfragmentOn, bool isClickCb, bool isPhase);

    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    // Hides both backgrounds, the group icons, the stars and the lock.
    void clear();
    // Background by phase, the guardian's group icon, the phase's star or the lock, the idle picture.
    void buildInfo();
    void buildfragment(bool isfragmentOn);
    void buildPhase();
    // With is_click_cb: the click sound and the dmon information popup for the record.
    void onClickBtn();

    std::shared_ptr<Dmon> dmon;
    bool isClickCb = false;
    bool isPhase = false;
    DmonIdle* dmonIdle = nullptr;

  private:
    void init();
    bool onInit_ = false;
    std::array<platform::GameObject*, 2> bgObjArr_{};
    std::map<UnitGroup, platform::GameObject*> groupIconDic_;
    std::array<platform::GameObject*, 7> starObjArr_{};
    platform::GameObject* lockObj_ = nullptr;
    platform::ui::Text* fragmentText_ = nullptr;
    platform::ui::Text* phaseText_ = nullptr;
    PopupButton btn_;
};

}  // namespace game
