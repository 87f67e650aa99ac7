// An event banner row and its link.
#include "hub/EventBannerSlot.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/platform/OpenUrlManager.h"
#include "core/platform/PluginControl.h"
#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::Text;
using Key = Updater::CallbackKey;
constexpr const char* kEventBannerSlotTag = "[EventBannerSlot]";

// A missing element is logged and comes back as null, so the row still works without it; clear and
// buildSlot test these pointers before use for that reason.
platform::GameObject* bannerNode(platform::GameObject* root, std::string_view path) {
    auto found = platform::ui::findElement(root, path);
    if (!found) Log::e(kEventBannerSlotTag, "missing element", std::string(path));
    return found.get();
}

// Empty parts are kept, so n separators always give n + 1 parts: "market:1::3" yields "market",
// "1", "" and "3". Even an empty text yields one empty part, which is why onClickLink may call
// front() on the result unchecked.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// One to nine decimal digits.
bool isDecimal(const std::string& s) {
    // Nine digits at most keep the value at or below 999999999, which fits a 32-bit int. The
    // unsigned char parameter matters because isdigit is undefined for negative char values.
    return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

bool EventBannerSlot::isWebLink(const std::string& link) {
    const auto colon = link.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = link.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https";
}

std::optional<std::array<std::string, 3>> EventBannerSlot::marketParts(const std::string& link) {
    const auto parts = split(link, ':');
    // "market:1:2:3" gives the four parts needed. "market:1:2" gives three and is refused here;
    // "market:1:2:" gives four, but its empty last part fails isDecimal.
    if (parts.size() != 4 || parts[0] != "market") return std::nullopt;
    for (size_t i = 1; i < 4; ++i)
        if (!isDecimal(parts[i])) return std::nullopt;
    return std::array<std::string, 3>{parts[1], parts[2], parts[3]};
}

void EventBannerSlot::init() {
    if (onInit) return;
    auto* root = gameObject();
    nameText = platform::ui::requireElement<Text>(root, "text_name");
    descText = platform::ui::requireElement<Text>(root, "text_desc");
    // The layout counts icons from 1 and the array from 0, so icons[0] holds "icon/1"; buildSlot
    // applies the same shift.
    for (size_t i = 0; i < icons.size(); ++i) icons[i] = bannerNode(root, "icon/" + std::to_string(i + 1));
    deco = bannerNode(root, "deco");
    linkBtn.bind(root, "deco/ButtonArea", [this] { onClickLink(); });
    onInit = true;
    initLocale();
}

void EventBannerSlot::initLocale() {
    Locale::setFontByLocale(nameText);
    Locale::setFontByLocale(descText);
}

void EventBannerSlot::reloadLocale() {
    if (onInit) initLocale();
    else init();
}

// Dropping the record also turns buildSlot and onClickLink into no-ops until setInfo supplies
// another one. The two texts keep their old content.
void EventBannerSlot::clear() {
    bannerInfo.reset();
    if (deco) deco->setActive(false);
    for (auto* icon : icons)
        if (icon) icon->setActive(false);
}

// This only switches parts on, never off. A reused row therefore needs clear, then setInfo, then
// buildSlot; with setInfo before clear the new record would be lost.
void EventBannerSlot::buildSlot() {
    if (!bannerInfo) return;
    const EventBannerView& b = *bannerInfo;
    if (nameText) nameText->text = b.title;
    if (descText) descText->text = b.desc;
    // The match is on text, not on a number: "3" shows icons[2], while "03", "7" or an empty image
    // shows no icon.
    for (size_t i = 0; i < icons.size(); ++i)
        if (icons[i] && b.image == std::to_string(i + 1)) icons[i]->setActive(true);
    if (deco && !b.link.empty()) deco->setActive(true);
}

void EventBannerSlot::onClickLink() {
    if (!bannerInfo || bannerInfo->link.empty()) return;
    const std::string& link = bannerInfo->link;
    if (bannerInfo->is_url) {
        // Only web pages leave the game.
        if (isWebLink(link)) OpenUrlManager::OpenURLInBrowser(link);
        else
            Log::w(kEventBannerSlotTag, "banner link is no http or https address, not opened");
    } else {
        // Only the part before the first colon picks the target, and letter case counts: "hq" and
        // "hq:5" both raise banner_link_hq, "HQ" raises nothing.
        const std::string kind = split(link, ':').front();
        if (kind == "hq") {
            Updater::runCallback(Key::banner_link_hq);
        } else if (kind == "worldmap") {
            Updater::runCallback(Key::banner_link_worldmap);
        } else if (kind == "market") {
            if (auto parts = marketParts(link)) {
                const ObjectArray param = {(*parts)[0], (*parts)[1], (*parts)[2]};
                Updater::runParamCallback(Key::banner_link_market, param);
            } else {
                Log::w(kEventBannerSlotTag, "market link without three decimal integers, nothing opened",
                       link);
            }
        }
    }
    // Reached for each click on a row with a non-empty link, whichever branch ran above.
    PluginControl::tracking("event_ongoing_link");
}

void EventBannerSlot::onDestroy() { linkBtn.release(); }

}  // namespace game
