// The guild tab's container screen.
#include "guild/DeptUI.h"

#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildListPanel.h"
#include "guild/GuildLogic.h"
#include "guild/GuildMainPanel.h"
#include "platform/ui/Find.h"
#include "player/ResourceBarUI.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::setShown;
using Key = Updater::CallbackKey;

// The constant exists for its initialiser, which registers the screen under "DeptUI" during static
// initialisation.
const bool kDeptUIRegistered = UIRegistry::add<DeptUI>("DeptUI");

}  // namespace

// The screen is the only owner of this flag, so a weak pointer to it expires together with the
// screen.
DeptUI::DeptUI() : alive_(std::make_shared<bool>(true)) {}

// The Updater entries hold a bare pointer to this screen and must not outlast it; linked_ skips
// their removal when they are already gone.
DeptUI::~DeptUI() { unlinkCallback(); }

void DeptUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    objInfo = platform::ui::requireObject(root, "DeptMain");
    objList = platform::ui::requireObject(root, "DeptList");
    if (objList) {
        // The panel is added in code to the object found in the layout. If that object is missing
        // the pointer stays null, which is why later uses test it.
        panelList = objList->addComponent<GuildListPanel>();
        panelList->initUI();
    }
    if (objInfo) {
        panelMain = objInfo->addComponent<GuildMainPanel>();
        panelMain->initUI();
    }
    onInit = true;
}

void DeptUI::build(const UIParam&) {
    init();
    std::weak_ptr<bool> alive = alive_;
    // The screen may be destroyed before the frame ends; the weak pointer then fails to lock and
    // BuildMain is skipped.
    SimpleRoutine::runEndFrame([alive, this] {
        if (alive.lock()) BuildMain();
    });
    if (auto* bar = ResourceBarUI::instance()) bar->buildGuild();
}

void DeptUI::afterActivate() { showRejoinNotice(); }

void DeptUI::linkCallback() {
    if (panelList) panelList->linkEvent();
    if (panelMain) {
        panelMain->linkEvent();
        panelMain->setCloseCallback([this] { close(); });
    }
    // Guards the three Updater entries alone, so a repeated call cannot register them twice. The
    // panels are linked again on each call.
    if (linked_) return;
    Updater::addCallbackNoParam(Key::create_guild_success, this, &DeptUI::BuildAfterMake);
    Updater::addCallbackNoParam(Key::guild_join_success, this, &DeptUI::BuildAfterJoinSuccess);
    Updater::addCallbackNoParam(Key::guild_break, this, &DeptUI::BuildAfterBreak);
    linked_ = true;
}

void DeptUI::unlinkCallback() {
    if (panelList) panelList->unlinkEvent();
    if (panelMain) {
        panelMain->unlinkEvent();
        panelMain->setCloseCallback(nullptr);
    }
    if (!linked_) return;
    // Each removal names the same key, object and method as its registration above; keep the two
    // lists in step.
    Updater::removeCallback(Key::create_guild_success, this, &DeptUI::BuildAfterMake);
    Updater::removeCallback(Key::guild_join_success, this, &DeptUI::BuildAfterJoinSuccess);
    Updater::removeCallback(Key::guild_break, this, &DeptUI::BuildAfterBreak);
    linked_ = false;
}

bool DeptUI::onBack() {
    close();
    return true;
}

void DeptUI::reloadLocale() {
    if (panelList) panelList->initLocale();
    if (panelMain) panelMain->initLocale();
}

void DeptUI::close() {
    UIManager::unload(UIType::guild_main, false);
    if (auto* bar = ResourceBarUI::instance()) bar->buildBase();
}

void DeptUI::ClearUI() {
    setShown(objInfo, false);
    setShown(objList, false);
}

void DeptUI::BuildMain() {
    // Hiding both first leaves one panel visible, also when the player moves from one to the
    // other.
    ClearUI();
    const auto member = GuildDataSet::curPlayerGuild;
    // A member record with guild_id 0 counts as having no guild.
    if (member && member->guild_id > 0) {
        setShown(objInfo, true);
        if (panelMain) panelMain->Build();
    } else {
        setShown(objList, true);
        if (panelList) panelList->Build();
    }
}

void DeptUI::BuildAfterMake() {
    BuildMain();
    UIManager::playToast(Locale::get("DIALOG_SIMPLE_CREATE_GUILD"));
}

void DeptUI::BuildAfterJoinSuccess() {
    BuildMain();
    // The panel has been switched by now; only the alert needs the guild, for its name.
    if (const auto guild = GuildDataSet::curGuild)
        UIManager::openAlertPopup(
            Locale::getValueDataDefault("DIALOG_REGIST_GUILD", "", {RichText::escape(guild->name)}));
}

// Shows the list only if curPlayerGuild has already been updated when the callback runs.
void DeptUI::BuildAfterBreak() { BuildMain(); }

void DeptUI::showRejoinNotice() {
    const auto member = GuildDataSet::curPlayerGuild;
    if (!member || member->exile_guild_id <= 0) return;
    // Without the guild info the delay counts as 0, so the lock ends at exit_at itself.
    const int64_t delay = GuildDataSet::guild_info_model ? GuildDataSet::guild_info_model->rejoin_delay : 0;
    // With exit_at 1000 and a delay of 3600 the lock ends at 4600.
    const int64_t left = TimeControl::getRemainTimeSe(member->exit_at + delay);
    const std::string time = left < 1 ? "0" : ZUtil::toTimeStr(left);
    UIManager::openAlertPopup(Locale::getValueDataDefault("DIALOG_GUILD_BANNED", "", {time}));
    // Sent without waiting for the alert to be closed, and also when the time left is "0".
    GuildLogic::reqGuildCheckExile();
}

}  // namespace game
