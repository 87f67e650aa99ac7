// The guardian rank ticket's tip popup.
#include "player/PickableGuardianRankTipPopup.h"

#include <string>

#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Registers the popup with the UI registry, packs a ticket id into its open parameters and reads
// that id back in build to choose the localized title and explanation. Element lookup, fonts and
// the dim button's binding are done at the first build alone, while the texts are set again at
// every build, so an instance that is built again can show another id.
const bool kPickableGuardianRankTipPopupRegistered =
    UIRegistry::add<PickableGuardianRankTipPopup>("PickableGuardianRankTipPopup");

}  // namespace

UIParam PickableGuardianRankTipPopup::makeParam(int pickableId) {
    auto p = newParam();
    (*p)["pickable_id"] = pickableId;
    return p;
}

void PickableGuardianRankTipPopup::build(const UIParam& param) {
    UI::build(param);
    if (!_isInit) {
        using platform::ui::requireElement;
        auto* root = gameObject();
        _titleText = requireElement<platform::ui::Text>(root, "PopUP/Frame/Title/Text");
        _contentText = requireElement<platform::ui::Text>(root, "PopUP/Frame/Text_desc");
        Locale::setFontByLocale(_titleText);
        Locale::setFontByLocale(_contentText);
        _dimBtn.bind(root, "dim", [this] { onClickDimBtn(); });
        _isInit = true;
    }
    // Without a pickable_id the id is 0, so the locale keys asked for end in "_0".
    buildText(paramOr<int>(param, "pickable_id", 0));
    gameObject()->setActive(true);
}

void PickableGuardianRankTipPopup::buildText(int id) {
    const std::string n = std::to_string(id);
    if (_titleText) _titleText->text = Locale::get("PICKABLE_GUARDIAN_RANK_INFO_TITLE_" + n);
    if (_contentText) _contentText->text = Locale::get("PICKABLE_GUARDIAN_RANK_INFO_CONTENT_" + n);
}

void PickableGuardianRankTipPopup::onClickDimBtn() { UIManager::unload(UI::Type::pickable_guardian_rank_tip, false); }

}  // namespace game
