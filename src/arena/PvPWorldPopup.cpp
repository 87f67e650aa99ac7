// The world-tour reward popup.
#include "arena/PvPWorldPopup.h"

#include <string>
#include <utility>

#include "arena/ArenaDataSet.h"
#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

// The constant exists for its initializer: it runs during static initialization and registers the
// class under its name, so nothing here has to call it.
const bool kPvPWorldPopupRegistered = UIRegistry::add<PvPWorldPopup>("PvPWorldPopup");

constexpr std::pair<const char*, const char*> kPvPWorldFixed[] = {
    {"World/Icon_ribbon/text", "PVP_ALL_CLEAR_TITLE"},
    {"World/Title_result/text", "OBTAIN_REWARD"},
    {"World/Text", "PVP_ALL_CLEAR_DESCRIPTION"},
    {"World/Btn_ok/text", "GUILD_RAID_OK"},
};

}  // namespace

void PvPWorldPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    textCount = requireElement<Text>(root, "World/Frame_result/text");
    ok_.bind(root, "World/Btn_ok", [this] { onClickOk(); });
    // Set before initLocale so that later calls of init or reloadLocale find the elements bound.
    onInit = true;
    initLocale();
}

void PvPWorldPopup::initLocale() {
    for (const auto& [path, key] : kPvPWorldFixed)
        if (auto* text = requireElement<Text>(gameObject(), path)) {
            Locale::setFontByLocale(text);
            text->text = Locale::get(key);
        }
    // Only the font changes here: the amount is written by build and does not depend on a locale
    // key.
    if (textCount) Locale::setFontByLocale(textCount);
}

void PvPWorldPopup::reloadLocale() {
    if (onInit) initLocale();
}

void PvPWorldPopup::build(const UIParam&) {
    init();
    SoundControl::playEffect("pvp_clear");
    const auto& reward = ArenaDataSet::world_reward;
    // Without a pending reward the popup still opens and shows the simplified form of 0.
    if (textCount) textCount->text = ZUtil::getSimplifiedBigDouble(BigDouble(reward ? reward->count : 0), 0, 2);
}

void PvPWorldPopup::onClickOk() {
    UIManager::unload(UI::Type::pvp_world);
    // In this class only the OK button drops the pending reward; building the popup just reads it.
    ArenaDataSet::world_reward.reset();
}

}  // namespace game
