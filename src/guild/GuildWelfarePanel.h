// The welfare tab of the member's guild information popup: the guild's pool, the reset of all buffs (the
// master only, paid in diamonds), the information button and one row per welfare table row.
//
// elements under the tab's object (each logged when missing): frame_refresh/GearInfo/text,
// frame_refresh/btn_refresh/Text (texts); frame_refresh/btn_refresh, frame_refresh/GearInfo/icon_info
// (buttons); frame_refresh/frame_BuffSlot/ScrollView (scroll view) with Viewport/Content. Row template
// "guild_welfare_slot".
#pragma once

#include <map>
#include <memory>

#include "core/foundation/ObjectPool.h"
#include "guild/GuildWelfareSlot.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class ScrollRect;
class Text;
}  // namespace platform::ui

namespace game {

class GuildWelfarePanel : public UI {
  public:
    static constexpr int POOL_SIZE = 10;
    static constexpr float ROW_HEIGHT = 138;

    platform::ui::Text* pointValueText = nullptr;
    platform::ui::Text* resetBtnText = nullptr;
    platform::ui::ScrollRect* scroll = nullptr;
    std::map<int, GuildWelfareSlot*> slotDic;  // by welfare id
    bool onInit = false;
    std::unique_ptr<ObjectPool<GuildWelfareSlot>> slotPool;

    // Once: widgets, the pool and one row per welfare table row, in table order.
    void init();
    void initLocale();
    // Pool text and every row, the list at its top; shows the panel. Not a screen: the popup calls it.
    using UI::build;
    void build();
    void buildPoint();
    void buildScroll();
    void refreshWelfare();
    void reloadLocale() override;
    void onClickInfoBtn();
    void onClickResetBtn();
    void onClickResetConfirmBtn();
    void afterWelfareReset();
    void onDestroy() override;

  private:
    bool listening() const;
    PopupButton resetBtn_, infoBtn_;
    bool linked_ = false;
};

}  // namespace game
