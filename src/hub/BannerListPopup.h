// The notice banner list popup: one row per banner, higher Order first, each with its end time; a tap
// opens the banner's web link.
//
// layout elements (all required): PopUP/close_icon (button); PopUP/bg/frame/Scroll (scroll view) with
// Viewport/Content holding the row template EventNoticeSlot (layout ui/Main/EventNoticeSlot, rows are
// made from it): time/text (text) and banner (image, button)
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hub/AttendRecords.h"
#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Image;
class Button;
class Layout;
}  // namespace platform::ui

namespace game {

using BannerList = std::vector<std::shared_ptr<BannerBean>>;

// One row of the list.
class BannerSlot : public platform::Component {
public:
    using Callback = std::function<void(const BannerBean* banner)>;

    platform::ui::Text* textEndData = nullptr;
    platform::ui::Image* imgMain = nullptr;
    PopupButton btnThis;
    bool onInit = false;
    std::shared_ptr<BannerBean> selectBanner;
    Callback callbackThis;

    void initUI();
    // Keeps the banner and the tap callback, starts the picture download (the image stays off
    // until it arrives) and writes the end time.
    void Build(std::shared_ptr<BannerBean> bannerOne, Callback callback);
    void onDestroy() override { btnThis.release(); }

    // The picture's address: Setting::bannerUrl followed by the key as one percent-encoded path
    // segment. Empty when the banner address is no absolute http(s) URL or the key is empty.
    static std::string pictureUrl(const std::string& key);
};

class BannerListPopup : public UI {
public:
    platform::GameObject* trContent = nullptr;
    platform::GameObject* objSlotMain = nullptr;
    BannerList bannerList;
    std::map<int, BannerSlot*> bannerDict;  // row position to its slot, made once and reused
    bool onInit = false;

    // Key "bannerList".
    static UIParam makeParam(BannerList bannerList);

    void build(const UIParam& param) override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    // Opens an http(s) link in the browser; any other link is logged and refused.
    void onClickSlot(const BannerBean* banner);

private:
    void init();
    void buildRows();
    PopupButton btnClose;
    std::vector<std::shared_ptr<platform::GameObject>> rows_;
    std::shared_ptr<const platform::ui::Layout> rowLayout_;
};

}  // namespace game
