// The DNA shop: a fully evolved dmon's fragments for a Patch, Publi or Cheat egg.
//
// layout elements (required): dim, Popup/btn_close (buttons); Popup/Dmon/DemonIdle (the idle picture's node);
// Popup/Dmon/Phase (image); Popup/Dmon/Fragment, Popup/Description (texts); Popup/List/<row> for Patch,
// Publi, Cheat, each with Name, Description (texts) and btn_buy (button) with Text and Price (texts)
#pragma once

#include <array>
#include <memory>

#include "dmons/DmonOptionModels.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

struct Dmon;
class DmonIdle;

class DmonDNAShopPopup : public UI {
  public:
    static constexpr std::array<const char*, 3> kRows{"Patch", "Publi", "Cheat"};  // egg positions 1 to 3

    // {"dmon": the paying dmon}.
    static UIParam makeParam(std::shared_ptr<Dmon> dmon);

    std::shared_ptr<Dmon> dmon;
    std::shared_ptr<const DmonEggModel> eggModel;
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    // The paying dmon's picture, phase icon and fragments.
    void buildDmonInfo();
    // A row's egg at position 1 to 3: the confirmation, whose yes sends the exchange.
    void onClickBuy(int position);
    // The paying dmon's new record and fragments, fragment_changed, then the hatch result.
    void afterBuyEgg();
    void onClickClose();

  private:
    void init();
    PopupButton dim_, close_;
    std::array<PopupButton, 3> buy_;
    std::array<platform::ui::Text*, 3> names_{}, descriptions_{}, buyTexts_{}, prices_{};
    platform::ui::Text *fragment_ = nullptr, *description_ = nullptr;
    platform::ui::Image* phase_ = nullptr;
    DmonIdle* idle_ = nullptr;
};

}  // namespace game
