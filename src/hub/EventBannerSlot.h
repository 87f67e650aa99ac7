// One banner row of the event screen: title, text, built-in icon and its link.
//
// layout elements (ui/Event/EventBannerSlot, all required): text_name, text_desc (texts), icon/1 to
// icon/6, deco, deco/ButtonArea (button)
#pragma once

#include <array>
#include <memory>
#include <string>

#include "hub/EventRecords.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class EventBannerSlot : public UI {
public:
    std::shared_ptr<const EventBannerView> bannerInfo;
    platform::ui::Text *nameText = nullptr, *descText = nullptr;
    std::array<platform::GameObject*, 6> icons{};
    platform::GameObject* deco = nullptr;
    PopupButton linkBtn;
    bool onInit = false;

    void init();
    void initLocale();
    // Forgets the banner and hides the decoration and the six icons.
    void clear();
    void setInfo(std::shared_ptr<const EventBannerView> view) { bannerInfo = std::move(view); }
    void buildSlot();
    // A web link opens in the browser when it is http or https; an in-game link raises its key.
    void onClickLink();
    void reloadLocale() override;
    void onDestroy() override;

    // An http or https address (any letter case of the scheme).
    static bool isWebLink(const std::string& link);
    // The three parts of a market link ("market:tab:sub:product") when each is a decimal integer.
    static std::optional<std::array<std::string, 3>> marketParts(const std::string& link);
};

}  // namespace game
