// The deck guardian detail: its three listeners, shown again, and the invention pick call site.
#include "guardians/screens/GuardianDeckDetailUI.h"

#include "core/foundation/Updater.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Registers the deck detail screen by name and adds to the shared panels only what differs here:
// the callbacks it listens to, the refresh when it is shown again, and the popup behind its
// invention slots.
const bool kGuardianDeckDetailUIRegistered = UIRegistry::add<GuardianDeckDetailUI>("GuardianDeckDetailUI");
constexpr const char* kGuardianDeckDetailUITag = "[GuardianDeckDetailUI]";

using Key = Updater::CallbackKey;

}  // namespace

GuardianDeckDetailUI::GuardianDeckDetailUI()
    : GuardianDetailPanels(kGuardianDeckDetailUITag, "PopUp/portrait/guardian") {}

// The guardian is renewed first because the slots are built from it.
void GuardianDeckDetailUI::afterReactivate() {
    if (!guardianInfo) return;
    renewGuardianInfo();
    buildInvention();
}

// Equipping an invention and changing its options share one handler. Each pair added here needs
// its match in unlinkCallback.
void GuardianDeckDetailUI::linkCallback() {
    Updater::addCallback(Key::invention_equip, this, &GuardianDeckDetailUI::equipInventionLink);
    Updater::addCallback(Key::invention_option_change, this, &GuardianDeckDetailUI::equipInventionLink);
    Updater::addCallback(Key::banner_link_market, this, &GuardianDeckDetailUI::exitUIParam);
}

void GuardianDeckDetailUI::unlinkCallback() {
    Updater::removeCallback(Key::invention_equip, this, &GuardianDeckDetailUI::equipInventionLink);
    Updater::removeCallback(Key::invention_option_change, this, &GuardianDeckDetailUI::equipInventionLink);
    Updater::removeCallback(Key::banner_link_market, this, &GuardianDeckDetailUI::exitUIParam);
}

// The slot number is not used: both slots open the same popup for the guardian's type.
void GuardianDeckDetailUI::openInventionPopup(int) {
    if (guardianInfo) openInventionDeck(guardianInfo->guardian_type);
}

}  // namespace game
