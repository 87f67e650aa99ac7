// The deck popups that bind their own layouts.
#include "dungeons/OwnLayoutDeckPopup.h"

#include <vector>

#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {

// Connects a deck popup's own close, dim and filter buttons, and switches its lists between party
// and stand-by. bindOwnButtons also hands the close and filter buttons to the base's pointers.
// Opening and each tab change set isParty first and then call the content's setInfo, which may
// read it. Closing unloads by ownType_, from the buttons and from onBack alike.
void OwnLayoutDeckPopup::bindOwnButtons(platform::GameObject* root, const std::string& prefix) {
    closeBtn_.bind(root, prefix + "PopUP/close_icon", [this] { onClickCloseBtn(); });
    closeBtn = closeBtn_.button;
    dimBtn_.bind(root, prefix + "dim", [this] { onClickCloseBtn(); });
    filterBtn_.bind(root, prefix + "PopUP/frame/Tab/Btn_filter", [this] { onClickFilter(); });
    filterBtn = filterBtn_.button;
}

std::string OwnLayoutDeckPopup::joinedText(const std::string& guardianType) {
    // A missing text gives an empty string.
    return Locale::getValue("PARTY_SUCCESS_PARTICIPATE", std::vector<std::string>{Locale::getGuardianName(guardianType)})
        .value_or("");
}

void OwnLayoutDeckPopup::afterActivate() {
    isParty = true;
    setInfo(false);
}

void OwnLayoutDeckPopup::changeParty(bool selected) {
    isParty = selected;
    setInfo(false);
}

void OwnLayoutDeckPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(ownType_, false);
}

bool OwnLayoutDeckPopup::onBack() {
    UIManager::unload(ownType_, false);
    return true;
}

void OwnLayoutDeckPopup::onDestroy() {
    // The base cleans up its own parts; the three buttons bound here are released separately.
    BattleDeckPopup::onDestroy();
    closeBtn_.release();
    dimBtn_.release();
    filterBtn_.release();
}

}  // namespace game
