// The notice banner list popup and its rows.
#include "hub/BannerListPopup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/platform/OpenUrlManager.h"
#include "core/time/TimeControl.h"
#include "platform/Clock.h"
#include "platform/Http.h"
#include "platform/ui/Button.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

constexpr const char* kBannerListPopupTag = "[BannerListPopup]";
// Registration happens during static initialization, as a side effect of setting this constant.
const bool kBannerListPopupRegistered = UIRegistry::add<BannerListPopup>("BannerListPopup");
// The row template's own layout, the one the popup's template row is made from.
constexpr const char* kRowLayout = "ui/Main/EventNoticeSlot";

// rfind with position 0 tests the prefix alone. The comparison is case-sensitive, so a scheme in
// capitals is turned down.
bool isWebLink(const std::string& link) {
    return link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0;
}

// Every byte but the unreserved ones as %XX, so that the key stays one path segment.
std::string encodeSegment(const std::string& text) {
    // The key "a/b c" becomes "a%2Fb%20c". Multi-byte characters are encoded byte by byte.
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Four bytes hold the percent sign, two hex digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

// ---- row

std::string BannerSlot::pictureUrl(const std::string& key) {
    if (key.empty()) return {};
    const std::string& base = Setting::bannerUrl;
    if (!isWebLink(base) || !platform::Http::validUrl(base)) {
        Log::w(kBannerListPopupTag, "banner address is no absolute http(s) URL");
        return {};
    }
    std::string url = base;
    // The base has passed the prefix test, so it is not empty and back() is valid. The slash is
    // added only if missing, which allows the setting with or without it.
    if (url.back() != '/') url += '/';
    return url + encodeSegment(key);
}

// Runs once per row, so the button is bound a single time. The tap handler reads selectBanner and
// callbackThis when tapped, which lets Build give the row another banner without binding again.
void BannerSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textEndData = platform::ui::requireElement<platform::ui::Text>(root, "time/text");
    imgMain = platform::ui::requireElement<platform::ui::Image>(root, "banner");
    btnThis.bind(root, "banner", [this] {
        SoundControl::playEffectBtn(1);
        if (callbackThis) callbackThis(selectBanner.get());
    });
    onInit = true;
}

void BannerSlot::Build(std::shared_ptr<BannerBean> bannerOne, Callback callback) {
    initUI();
    selectBanner = std::move(bannerOne);
    callbackThis = std::move(callback);
    // With a null banner the row keeps its earlier picture and text, and a tap passes null, which
    // onClickSlot ignores.
    if (!selectBanner) return;
    if (imgMain) {
        // A reused row would otherwise show the previous banner's picture while the new one loads.
        // It also stays off when there is no valid address.
        imgMain->enabled = false;
        const std::string url = pictureUrl(selectBanner->Key);
        if (!url.empty()) {
            // The image lives as long as its row; the handle shares the row's lifetime.
            std::shared_ptr<platform::ui::Image> image(imgMain->gameObject()->shared_from_this(), imgMain);
            SimpleRoutine::runDelayCallSetBanner(url, "", image);
        }
    }
    if (textEndData) {
        // EndAt counts UTC seconds, so the offset is added to show local time: an EndAt of 0 with
        // an offset of 32400 reads 1970 01 01 09:00.
        const std::string end = DateTime::fromUnixSeconds(static_cast<double>(selectBanner->EndAt) +
                                                              platform::Clock::utcOffsetSeconds(),
                                                          DateTime::Kind::Local)
                                    .format("yyyy MM dd HH:mm");
        textEndData->text =
            Locale::getValueDataDefault("EVENT_NOTICE_POPUP_UNTIL_TIME", "EVENT_NOTICE_POPUP_UNTIL_TIME", {end});
    }
}

// ---- popup

UIParam BannerListPopup::makeParam(BannerList bannerList) {
    auto p = newParam();
    (*p)["bannerList"] = std::move(bannerList);
    return p;
}

// Finds the elements once. A missing content element or row layout is logged here and later makes
// buildRows stop before making rows.
void BannerListPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    auto content = platform::ui::findElement(root, "PopUP/bg/frame/Scroll/Viewport/Content");
    trContent = content.get();
    if (!trContent) Log::e(kBannerListPopupTag, "no row content");
    auto slot = platform::ui::findElement(root, "PopUP/bg/frame/Scroll/Viewport/Content/EventNoticeSlot");
    objSlotMain = slot.get();
    // The template row is only hidden, never filled; the visible rows are instantiated from
    // rowLayout_.
    if (objSlotMain) objSlotMain->setActive(false);
    else
        Log::e(kBannerListPopupTag, "no row template");
    rowLayout_ = platform::ui::Layout::load(kRowLayout);
    if (!rowLayout_) Log::e(kBannerListPopupTag, "no row layout", kRowLayout);
    btnClose.bind(root, "PopUP/close_icon", [] {
        SoundControl::playEffectBtn(2);
        UIManager::unload(UI::Type::banner_list);
    });
    onInit = true;
}

void BannerListPopup::build(const UIParam& param) {
    init();
    // Without the key the list becomes empty, which hides the rows of an earlier build.
    const BannerList* list = paramOf<BannerList>(param, "bannerList");
    bannerList = list ? *list : BannerList{};
    buildRows();
}

// Rows are kept by position and reused. After five banners, a list of three fills rows 0 to 2 and
// leaves rows 3 and 4 hidden for a later, longer list.
void BannerListPopup::buildRows() {
    for (auto& [pos, slot] : bannerDict) slot->gameObject()->setActive(false);
    if (bannerList.empty() || !trContent || !rowLayout_) return;
    // The stable sort keeps banners of equal Order in the order they came. The comparison
    // dereferences both entries, so the list must hold no null.
    std::stable_sort(bannerList.begin(), bannerList.end(),
                     [](const auto& a, const auto& b) { return a->Order > b->Order; });
    for (size_t k = 0; k < bannerList.size(); ++k) {
        const int pos = static_cast<int>(k);
        BannerSlot* slot = nullptr;
        if (auto it = bannerDict.find(pos); it != bannerDict.end()) {
            slot = it->second;
        } else {
            auto row = rowLayout_->instantiate(trContent);
            row->setName("EventNoticeSlot" + std::to_string(pos));
            slot = row->addComponent<BannerSlot>();
            slot->initUI();
            // rows_ shares ownership of the row objects, while bannerDict holds plain pointers to
            // their slots; the two must be changed together.
            rows_.push_back(row);
            bannerDict[pos] = slot;
        }
        // The slot is filled before it is activated, so a reused row does not reappear with its
        // old end time.
        slot->Build(bannerList[k], [this](const BannerBean* banner) { onClickSlot(banner); });
        slot->gameObject()->setActive(true);
    }
}

// The pointer belongs to the tapped slot's selectBanner and is used only during this call. An
// empty link is a normal banner without a target, so it returns without a warning.
void BannerListPopup::onClickSlot(const BannerBean* banner) {
    if (!banner) return;
    Log::i("click slot = " + banner->Link);
    if (banner->Link.empty()) return;
    if (!isWebLink(banner->Link)) {
        Log::w(kBannerListPopupTag, "link refused: not an http or https link");
        return;
    }
    OpenUrlManager::OpenURLInBrowser(banner->Link);
}

bool BannerListPopup::onBack() {
    UIManager::unload(UI::Type::banner_list);
    return true;
}

void BannerListPopup::reloadLocale() {
    // Covers hidden rows too, since a later build may show them again.
    for (auto& [pos, slot] : bannerDict) Locale::setFontByLocale(slot->textEndData);
}

void BannerListPopup::onDestroy() {
    // Releases just the popup's own button; each row releases its button in BannerSlot::onDestroy.
    btnClose.release();
}

}  // namespace game
