// The guild settings popup: settings, members and join-request tabs.
#include "guild/GuildSettingPopup.h"

#include <string>
#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildGearText.h"
#include "guild/GuildJoinSlot.h"
#include "guild/GuildLogic.h"
#include "guild/GuildMemberMasterSlot.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceTexts.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/InputTextPopup.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/YesNoPopup.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

// Shows the guild's settings, member list and join requests as three tabs of one popup. A build
// looks up the elements once, resets the working values and paints the tab held in curMainTab;
// afterActivate then brings the controls in line with those values. Edits on the settings tab stay
// in textIntro, choice and curReqType until the modification is confirmed, and coming back to that
// tab loads the guild's values again. The two list tabs reuse row objects by position, repainted
// by replies and Updater callbacks. Replies and dialog answers check a weak handle before they
// touch the popup.
constexpr const char* kGuildSettingPopupTag = "[GuildSettingPopup]";
// The initializer runs when the program's globals are set up, so the registration needs no call
// from elsewhere.
const bool kGuildSettingPopupRegistered = UIRegistry::add<GuildSettingPopup>("GuildSettingPopup");

// Index i belongs to tab i + 1, here and in kSettingPanelPaths, so the order of both arrays must
// match the values of curMainTab.
constexpr const char* kSettingTabPaths[3] = {"PopUp/TabMenu/Menu/Menu_Setting", "PopUp/TabMenu/Menu/Menu_Member",
                                             "PopUp/TabMenu/Menu/Menu_Request"};
constexpr const char* kSettingPanelPaths[3] = {"PopUp/Content_Setting", "PopUp/Content_Member",
                                               "PopUp/Content_Request"};

// Fixed captions: path under the popup, text key.
constexpr const char* kSettingLabels[][2] = {
    {"PopUp/TabMenu/Menu/Menu_Setting/Label", "GUILD_MANAGE_TITLE"},
    {"PopUp/TabMenu/Menu/Menu_Member/Label", "GUILD_MEMBERS_TITLE"},
    {"PopUp/TabMenu/Menu/Menu_Request/Label", "GUILD_REQUESTS_TITLE"},
    {"PopUp/Content_Setting/Intro/Text", "GUILD_TITLE_INTRODUCE"},
    {"PopUp/Content_Setting/btn_Modify/Text", "GUILD_MANAGE_CHANGE"},
    {"PopUp/Content_Setting/ReqType/Text", "GUILD_TITLE_REQUESTTYPE"},
    {"PopUp/Content_Setting/ReqType/btn_Receive/Label", "GUILD_MANAGE_RECEIVE_ON"},
    {"PopUp/Content_Setting/ReqType/btn_Refuse/Label", "GUILD_MANAGE_RECEIVE_OFF"},
    {"PopUp/Content_Member/Text_Member", "GUILD_MEMBER_TITLE"},
    {"PopUp/Content_Member/Text_Activity", "GUILD_MEMBER_ACTIVITY"},
    {"PopUp/Content_Request/Text_Request", "GUILD_REQUEST_TITLE"},
    {"PopUp/Content_Request/NoRequest/Text", "DIALOG_NO_REQUEST"},
    {"PopUp/Content_Request/btn_RemoveAll/Text", "GUILD_REQUESTS_REMOVE_ALL"},
};

// A weak handle on the popup: a reply arriving after it is gone builds nothing.
std::weak_ptr<platform::GameObject> settingHandle(platform::Component* c) {
    // Without a game object the handle is empty; lock() then fails and the callback does nothing.
    return c->gameObject() ? c->gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

// Gives current over maximum, such as "12/30", or an empty text while no guild is held. The member
// and request tabs share it.
std::string settingMemberCount() {
    const auto g = GuildDataSet::getCurGuild();
    return g ? std::to_string(g->cur_member) + "/" + std::to_string(g->max_member) : std::string();
}

// Opens a yes/no question and runs yes on the confirming answer; the array the popup passes along
// is dropped, so callers can hand in a plain lambda.
void settingAsk(const char* key, std::function<void()> yes) {
    UIManager::load(UI::Type::yes_no_popup,
                    YesNoPopup::makeParam(
                        Locale::get(key), [yes = std::move(yes)](const ObjectArray*) { yes(); }, nullptr, nullptr,
                        nullptr));
}

// A new row object under content, or null without content or template.
std::shared_ptr<platform::GameObject> settingRowObject(platform::GameObject* content, const char* templateName) {
    return PrefabManager::newRowObject(templateName, content, kGuildSettingPopupTag);
}

}  // namespace

void GuildSettingPopup::initUI() {
    // build comes through here on each opening, and a second pass would add the tab listeners and
    // button bindings again.
    if (onInit) return;
    auto* root = gameObject();
    hilightColor = ZUtil::hexToColor("FDFCB7");
    noselectColor = ZUtil::hexToColor("8B6B63");
    textDiamond = requireElement<Text>(root, "PopUp/ResourceBar/Resource/Diamond/text");
    textGear = requireElement<Text>(root, "PopUp/ResourceBar/Resource/Gear/text");
    textPlask = requireElement<Text>(root, "PopUp/ResourceBar/Resource/Plask/text");
    textGold = requireElement<Text>(root, "PopUp/ResourceBar/Resource/Gold/text");
    resourceTexts.addCash(textDiamond);
    addGuildGearText(resourceTexts, textGear, false);
    resourceTexts.addFlask(textPlask);
    resourceTexts.addGold(textGold);
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<size_t>(i);
        toggleMainTab[k] = requireElement<platform::ui::Toggle>(root, kSettingTabPaths[i]);
        textLocaleTab[k] = requireElement<Text>(root, std::string(kSettingTabPaths[i]) + "/Label");
        // The listener is called for a toggle going off as well, hence the test of on: moving from
        // tab 1 to tab 2 must lead to changeMainTab(2) alone. The returned id is kept because
        // onDestroy needs it to remove the listener.
        if (toggleMainTab[k])
            tabListener_[k] = toggleMainTab[k]->onValueChanged.addListener([this, i](bool on) {
                if (on) changeMainTab(i + 1);
            });
        objPanel[k] = requireObject(root, kSettingPanelPaths[i]);
    }
    btnExit.bind(root, "PopUp/btn_exit", [this] { onClickClose(); });

    const std::string set = "PopUp/Content_Setting/";
    textIntro = requireElement<Text>(root, set + "Intro/InputText/Text");
    btnIntroField.bind(root, set + "Intro/InputText", [this] { onClickInputIntro(); });
    btnIntroEnter.bind(root, set + "Intro/btn_Enter", [this] { onClickInputIntro(); });
    // The join type decides whether the receive and refuse backgrounds are shown, so a change
    // inside the choice controls has to repaint this popup's controls too.
    choice.afterJoinTypeChange = [this] { BuildToggle(); };
    choice.bind(requireObject(root, set + "Choice"));
    const char* reqPaths[2] = {"ReqType/btn_Receive", "ReqType/btn_Refuse"};
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(i);
        objReqBg[k] = requireObject(root, set + reqPaths[i] + "/Background");
        objReqMark[k] = requireObject(root, set + reqPaths[i] + "/Background/Checkmark");
        // Index 0 is receive and index 1 refuse, which become the values 1 and 2 of curReqType.
        btnReqType[k].bind(root, set + reqPaths[i], [this, i] { changeReqType(i + 1); });
    }
    btnModify.bind(root, set + "btn_Modify", [this] { onClickModify(); });

    textMemberCount = requireElement<Text>(root, "PopUp/Content_Member/MemberAmount/text_member");
    memberContent = requireObject(root, "PopUp/Content_Member/List/Viewport/Content");
    textReqMemberCount = requireElement<Text>(root, "PopUp/Content_Request/MemberAmount/text_member");
    reqContent = requireObject(root, "PopUp/Content_Request/List/Viewport/Content");
    objNoRequest = requireObject(root, "PopUp/Content_Request/NoRequest");
    btnRejectAll.bind(root, "PopUp/Content_Request/btn_RemoveAll", [this] { onClickRejectAll(); });
    // Set before initLocale, once the elements are looked up; reloadLocale and onDestroy take it
    // as the sign that there is something to work on.
    onInit = true;
    initLocale();
}

void GuildSettingPopup::initLocale() {
    auto* root = gameObject();
    // An element that is missing from the layout is skipped, and the other captions are still
    // written.
    for (const auto& [path, key] : kSettingLabels)
        if (auto* t = requireElement<Text>(root, path)) {
            Locale::setFontByLocale(t);
            t->text = Locale::get(key);
        }
    // These texts get the font alone, because their content comes from the resource texts, the
    // guild or the player's input and not from a fixed key.
    for (Text* t : {textDiamond, textGear, textPlask, textGold, textIntro, textMemberCount, textReqMemberCount})
        if (t) Locale::setFontByLocale(t);
    choice.initLocale();
}

void GuildSettingPopup::reloadLocale() {
    if (!onInit) return;
    initLocale();
    // Rows hidden at the moment are reloaded as well, since a later build shows the same objects
    // again.
    for (auto& [n, row] : memberSlotDict) row->initLocale();
    for (auto& [n, row] : joinSlotDict) row->initLocale();
}

void GuildSettingPopup::build(const UIParam&) {
    initUI();
    // The working values go back to their defaults before BuildMain, so that edits left from the
    // last opening don't survive when the popup opens on another tab or without a guild.
    // curMainTab is left alone.
    choice.reset();
    curReqType = 1;
    BuildMain();
}

void GuildSettingPopup::afterActivate() {
    // Follows build, which has set the working values by then but has not yet put them on the
    // controls.
    BuildToggle();
}

void GuildSettingPopup::BuildMain() {
    resourceTexts.write();
    // The tab number is the index plus one: with curMainTab 2, index 1 gets the highlight colour
    // and the other two the plain one.
    for (int i = 0; i < 3; ++i)
        if (auto* t = textLocaleTab[static_cast<size_t>(i)]) t->color = i + 1 == curMainTab ? hilightColor : noselectColor;
    switch (curMainTab) {
        case 1: BuildSetting(); break;
        case 2: BuildMember(); break;
        case 3: BuildReq(); break;
        default: break;
    }
}

void GuildSettingPopup::BuildToggle() {
    choice.BuildToggle();
    // The backgrounds appear for join type 2 alone, the same condition under which changeReqType
    // accepts a click.
    for (auto* bg : objReqBg) setShown(bg, choice.curJoinType == 2);
    GuildChoiceControls::setOptionMarks(objReqMark[0], objReqMark[1], curReqType);
    // The range check keeps the index within 0 to 2. Turning on the current tab's toggle can't
    // start another build through its listener, because changeMainTab returns when the number is
    // unchanged.
    if (curMainTab >= 1 && curMainTab <= 3)
        if (auto* t = toggleMainTab[static_cast<size_t>(curMainTab - 1)]) t->setIsOn(true);
}

void GuildSettingPopup::changeMainTab(int n) {
    // Ends the call for the tab already shown, which also covers a listener call caused by
    // BuildToggle. For that to hold, curMainTab must be set before BuildToggle runs.
    if (n == curMainTab) return;
    SoundControl::playEffectBtn(3);
    curMainTab = n;
    BuildMain();
    // The settings controls follow the values just loaded from the guild.
    if (curMainTab == 1) BuildToggle();
}

void GuildSettingPopup::BuildSetting() {
    // The panels are switched before the guild is looked up, so the settings panel is shown even
    // when there are no values to load.
    for (int i = 0; i < 3; ++i) setShown(objPanel[static_cast<size_t>(i)], i == 0);
    const auto g = GuildDataSet::getCurGuild();
    if (!g) {
        Log::w(kGuildSettingPopupTag, "no guild held, settings not loaded");
        return;
    }
    // From here the guild's values replace the working ones, including an introduction typed but
    // not yet sent. The controls don't change until BuildToggle runs, which changeMainTab and
    // afterActivate see to.
    choice.curLegeion = GuildChoiceControls::legionOf(g->legion);
    if (textIntro) textIntro->text = g->intro;
    // The flags become option numbers: a public guild that takes no requests gives join type 1 and
    // request type 2.
    choice.curJoinType = g->is_public ? 1 : 2;
    curReqType = g->is_able_req ? 1 : 2;
    choice.curEmblem = g->emblem;
}

void GuildSettingPopup::changeReqType(int n) {
    // Both checks come before the sound, so a click that changes nothing stays silent.
    if (choice.curJoinType == 1) return;
    if (n == curReqType) return;
    SoundControl::playEffectBtn(3);
    curReqType = n;
    BuildToggle();
}

void GuildSettingPopup::onClickInputIntro() {
    auto self = settingHandle(this);
    UIManager::load(UI::Type::input_text,
                    InputTextPopup::makeParam(3, Locale::get("TEXT_DEFAULT_GUILD_INTRO"), 200,
                                              [self, this](const std::string& text) {
                                                  // The typed text goes into the shown element and
                                                  // nowhere else; onClickModify reads it from there
                                                  // when the change is confirmed.
                                                  if (self.lock() && textIntro) textIntro->text = text;
                                              }));
}

void GuildSettingPopup::onClickModify() {
    SoundControl::playEffectBtn(1);
    auto self = settingHandle(this);
    // The values are read when the question is answered, not when the button is clicked. The
    // handle is checked twice because the popup can go away while the question is open and again
    // while the request is under way.
    settingAsk("DIALOG_GUILD_MODIFY", [self, this] {
        if (!self.lock()) return;
        GuildLogic::reqGuildMod(textIntro ? textIntro->text : std::string(), choice.curLegeion, choice.curEmblem,
                                choice.curJoinType, curReqType, [self, this] {
                                    if (self.lock()) callbackMod();
                                });
    });
}

void GuildSettingPopup::callbackMod() {
    UIManager::playToast(Locale::get("DIALOG_SIMPLE_GUILD_MODIFY"));
}

GuildMemberMasterSlot* GuildSettingPopup::memberSlotAt(int n) {
    // A row made once for a position is used again for whichever member holds that position later,
    // so its content must be rebuilt before it is shown.
    if (auto it = memberSlotDict.find(n); it != memberSlotDict.end()) return it->second;
    auto obj = settingRowObject(memberContent, "guild_member_slot");
    // Nothing is stored on failure, so a later build tries again.
    if (!obj) return nullptr;
    auto* row = obj->addComponent<GuildMemberMasterSlot>();
    row->initUI();
    memberSlotDict[n] = row;
    return row;
}

GuildJoinSlot* GuildSettingPopup::joinSlotAt(int n) {
    // Works like memberSlotAt, with its own map, list content and template.
    if (auto it = joinSlotDict.find(n); it != joinSlotDict.end()) return it->second;
    auto obj = settingRowObject(reqContent, "guild_application_slot");
    if (!obj) return nullptr;
    auto* row = obj->addComponent<GuildJoinSlot>();
    row->initUI();
    joinSlotDict[n] = row;
    return row;
}

void GuildSettingPopup::BuildMember() {
    for (int i = 0; i < 3; ++i) setShown(objPanel[static_cast<size_t>(i)], i == 1);
    // Hides the old rows first, as the new list may be shorter: after five members, a build with
    // three shows rows 1 to 3 and leaves 4 and 5 hidden.
    for (auto& [n, row] : memberSlotDict) setShown(row->gameObject(), false);
    if (textMemberCount) textMemberCount->text = settingMemberCount();
    const auto& members = GuildDataSet::getMemberList();
    const size_t cap = GuildDataSet::shownMemberCount(kGuildSettingPopupTag);
    int n = 0;
    for (const auto& member : members) {
        // Tested before n goes up, so a cap of 2 fills positions 1 and 2 and stops at the third
        // member.
        if (static_cast<size_t>(n) >= cap) break;
        auto* row = memberSlotAt(++n);
        // The next row would need the same content and template, so the loop ends instead of
        // trying for each member.
        if (!row) break;
        row->Build(member);
        setShown(row->gameObject(), true);
    }
}

void GuildSettingPopup::refreshGuildMemberList() {
    BuildMember();
}

void GuildSettingPopup::BuildReq() {
    for (int i = 0; i < 3; ++i) setShown(objPanel[static_cast<size_t>(i)], i == 2);
    if (textReqMemberCount) textReqMemberCount->text = settingMemberCount();
    for (auto& [n, row] : joinSlotDict) setShown(row->gameObject(), false);
    auto self = settingHandle(this);
    // The rows stay hidden until the reply arrives, and onAfterCallList then fills them from the
    // data set.
    GuildLogic::reqGuildReqList([self, this] {
        if (self.lock()) onAfterCallList();
    });
}

void GuildSettingPopup::onAfterCallList() {
    // Shows rows but hides none, so callers must hide the old ones first, as BuildReq and
    // refreshReqList do. Otherwise rows past the end of a shorter list would stay visible.
    const auto requests = GuildDataSet::getRequestList();
    if (requests.empty()) {
        setShown(objNoRequest, true);
        return;
    }
    setShown(objNoRequest, false);
    int n = 0;
    for (const auto& request : requests) {
        auto* row = joinSlotAt(++n);
        if (!row) break;
        row->Build(request);
        setShown(row->gameObject(), true);
    }
}

void GuildSettingPopup::refreshReqList() {
    for (auto& [n, row] : joinSlotDict) setShown(row->gameObject(), false);
    onAfterCallList();
}

void GuildSettingPopup::onClickRejectAll() {
    SoundControl::playEffectBtn(1);
    auto self = settingHandle(this);
    settingAsk("DIALOG_GUILD_ALL_RESECT", [self, this] {
        // The request uses nothing of the popup, so the handle is checked when the reply comes,
        // before the rows are repainted from the data set.
        GuildLogic::reqGuildReqAllReject([self, this] {
            if (self.lock()) refreshReqList();
        });
    });
}

void GuildSettingPopup::linkCallback() {
    // Each registration here needs its counterpart in unlinkCallback with the same key and method.
    resourceTexts.link();
    Updater::addCallbackNoParam(Key::guild_req_refresh, this, &GuildSettingPopup::refreshReqList);
    Updater::addCallbackNoParam(Key::guild_setting_member_refresh, this, &GuildSettingPopup::refreshGuildMemberList);
    Updater::addCallbackNoParam(Key::guild_break, this, &GuildSettingPopup::onCallBreak);
}

void GuildSettingPopup::unlinkCallback() {
    resourceTexts.unlink();
    Updater::removeCallback(Key::guild_req_refresh, this, &GuildSettingPopup::refreshReqList);
    Updater::removeCallback(Key::guild_setting_member_refresh, this, &GuildSettingPopup::refreshGuildMemberList);
    Updater::removeCallback(Key::guild_break, this, &GuildSettingPopup::onCallBreak);
}

bool GuildSettingPopup::onBack() {
    UIManager::unload(this, false);
    // Leaves by the same unload as the exit button, without its sound.
    return true;
}

void GuildSettingPopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

void GuildSettingPopup::onCallBreak() {
    UIManager::unload(this, false);
}

void GuildSettingPopup::onDestroy() {
    // If initUI never ran, no button or toggle listener of this popup was bound and there is
    // nothing to undo.
    if (!onInit) return;
    for (auto* b : {&btnExit, &btnIntroField, &btnIntroEnter, &btnModify, &btnRejectAll, &btnReqType[0],
                    &btnReqType[1]})
        b->release();
    choice.release();
    // The ids in tabListener_ belong to the toggles at the same index, and a toggle missing from
    // the layout got no listener.
    for (int i = 0; i < 3; ++i)
        if (auto* t = toggleMainTab[static_cast<size_t>(i)]) t->onValueChanged.removeListener(tabListener_[static_cast<size_t>(i)]);
}

}  // namespace game
