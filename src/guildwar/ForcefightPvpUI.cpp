// The guild war screen and its queue rows.
#include "guildwar/ForcefightPvpUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guildwar/ForcefightBattleUIPanel.h"
#include "guildwar/ForcefightGuildMainPanel.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/Effects.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

constexpr const char* kForcefightPvpUITag = "[ForcefightPvpUI]";
// Initializing this constant is what registers the screen under its name; nothing in the code
// below reads the bool itself.
const bool kForcefightPvpUIRegistered = UIRegistry::add<ForcefightPvpUI>("ForcefightPvpUI");

// A null text is skipped, so a layout element that was not found costs only its own content and
// the rest of the build goes on.
void pvpSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// The cooldown overlays use amount 1 for a cooldown that has just begun and fall towards 0.
// Resting overlays are hidden and set back to 1, so the next cooldown starts full.
void pvpFill(platform::ui::Image* fill, bool shown, float amount) {
    if (!fill) return;
    fill->setFillAmount(amount);
    setShown(fill->gameObject(), shown);
}

// Exactly one of the two icons is shown. With magiWhen true an empty or unknown legion gives the
// meca icon; with false the same input gives the magi icon.
void pvpLegion(platform::GameObject* magi, platform::GameObject* meca, const std::string& legion, bool magiWhen) {
    // magiWhen: the magi icon shows for "Magi" (true) or for anything but "Meca" (false).
    const bool isMagi = magiWhen ? legion == "Magi" : legion != "Meca";
    setShown(magi, isMagi);
    setShown(meca, !isMagi);
}

// Returns null only when the node itself is missing; a node without the component gets a new one,
// whose skeleton data BuildMain assigns later.
platform::SkeletonAnimation* pvpFigure(platform::GameObject* root, const std::string& path) {
    auto* obj = requireObject(root, path);
    if (!obj) return nullptr;
    auto* anim = obj->getComponent<platform::SkeletonAnimation>();
    return anim ? anim : obj->addComponent<platform::SkeletonAnimation>();
}

// Changes the height alone: the width is read back from the current sizeDelta.
void pvpHeightTo(platform::GameObject* obj, float height) {
    if (auto* rect = platform::ui::rectOf(obj)) rect->sizeDelta = {rect->sizeDelta.x, height};
}

}  // namespace

// ---- queue row

ForcefightDeptMemberSlot* ForcefightDeptMemberSlot::make(GameObject* parent) {
    auto obj = platform::ui::Layout::instantiate(kLayout, parent);
    if (!obj) {
        Log::w(kForcefightPvpUITag, "row layout missing", kLayout);
        return nullptr;
    }
    obj->setName("ForceFightDeptMemberSlot");
    auto* row = obj->getComponent<ForcefightDeptMemberSlot>();
    // The component is added only when the layout does not bring one, so a row never carries two.
    if (!row) row = obj->addComponent<ForcefightDeptMemberSlot>();
    // Binding comes before hiding, and the caller shows the row once it is filled.
    row->initUI();
    obj->setActive(false);
    return row;
}

void ForcefightDeptMemberSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    objPatch = requireObject(root, "Frame/Patch");
    objPubli = requireObject(root, "Frame/Publi");
    objCheat = requireObject(root, "Frame/Cheat");
    objEmpty = requireObject(root, "Frame/Empty");
    heroSd = pvpFigure(root, "Mask/Hero/SpineObj");
    textNumber = requireElement<Text>(root, "Text_number");
    textName = requireElement<Text>(root, "Text_name");
    objSelf = requireObject(root, "frame_Self");
    objIconOff = requireObject(root, "Icon/Off");
    objIconOn = requireObject(root, "Icon/On");
    objHead = requireObject(root, "image_head");
    objLock = requireObject(root, "icon_lock");
    // The handler holds a raw this, which is why onDestroy releases the button.
    button_.bind(root, "Button", [this] { OnClickSlot(); });
    // Member names are the players' own text: shown as written.
    if (textName) textName->richText = false;
    onInit = true;
    initLocale();
}

void ForcefightDeptMemberSlot::initLocale() {
    for (auto* t : {textNumber, textName})
        if (t) Locale::setFontByLocale(t);
}

void ForcefightDeptMemberSlot::onDestroy() { button_.release(); }

void ForcefightDeptMemberSlot::setIdx(int idx) {
    curIdx = idx;
    pvpSet(textNumber, std::to_string(idx));
}

// Taking the negative of the absolute value makes repeated calls harmless: 2 becomes -2 and stays
// -2. BuildMain reads this sign again when it resizes the figure.
void ForcefightDeptMemberSlot::initRight() {
    if (heroSd) heroSd->scaleX = -std::abs(heroSd->scaleX);
    if (objHead) objHead->scale = {-std::abs(objHead->scale.x), objHead->scale.y, objHead->scale.z};
}

// Resets marks, name and member but leaves the figure and prevSkin alone, so that a following
// BuildMain with the same skin can keep the loaded figure. isBtnOn also stays; OnClickSlot checks
// selectUser as well, so a cleared row ignores taps.
void ForcefightDeptMemberSlot::Clear() {
    for (auto* obj : {objPatch, objPubli, objCheat, objEmpty, objSelf, objIconOff, objIconOn, objHead, objLock})
        setShown(obj, false);
    if (textNumber) setShown(textNumber->gameObject(), false);
    pvpSet(textName, "");
    selectUser.reset();
}

// Shows a member in the row. It does not touch the self and head marks, so the caller runs Clear
// first and sets the marks afterwards.
void ForcefightDeptMemberSlot::BuildMain(std::shared_ptr<WarOrderUser> user, bool btnOn) {
    if (!user) return;
    selectUser = std::move(user);
    isBtnOn = btnOn;
    if (textNumber) setShown(textNumber->gameObject(), false);
    // Exactly one frame is shown: groups 1, 2 and 3 have their own, and a value outside that
    // range, such as 0 or 4, falls back to the empty frame.
    const int group = selectUser->group;
    setShown(objPatch, group == 1);
    setShown(objPubli, group == 2);
    setShown(objCheat, group == 3);
    setShown(objEmpty, group < 1 || group > 3);
    pvpSet(textName, selectUser->name);
    // The two icons exclude each other: war_mode 0 shows On, war_mode 1 or more shows Off.
    setShown(objIconOff, selectUser->war_mode >= 1);
    setShown(objIconOn, selectUser->war_mode < 1);
    if (!heroSd) return;
    // Queue refreshes rebuild each filled row, so an unchanged skin keeps its figure and running
    // animation instead of loading again. The skeleton check forces a load when the skin matches
    // but no skeleton exists.
    if (prevSkin == selectUser->skin && heroSd->skeleton()) {
        setShown(heroSd->gameObject(), true);
        return;
    }
    // The figure stays hidden while its data, skin and animation are exchanged, and is shown again
    // at the end.
    setShown(heroSd->gameObject(), false);
    if (auto* state = heroSd->animationState()) state->clearTracks();
    heroSd->skeletonDataAsset = ResourceManager::getUnitSpine("hero_SkeletonData");
    heroSd->initialSkinName = selectUser->skin;
    if (!heroSd->initialize()) Log::w(kForcefightPvpUITag, "no hero figure", selectUser->skin);
    // The sign is taken before the scale is overwritten, so a row mirrored by initRight stays
    // mirrored: a scaleX of -1 becomes -2, and 1 becomes 2.
    const float mirror = heroSd->scaleX < 0 ? -1.0f : 1.0f;
    heroSd->scaleX = 2 * mirror;
    heroSd->scaleY = 2;
    if (auto* state = heroSd->animationState()) state->setAnimation(0, "idle", true);
    setShown(heroSd->gameObject(), true);
    prevSkin = selectUser->skin;
}

// Expects Clear to have run, since it only adds the number and the empty frame and hides the
// figure.
void ForcefightDeptMemberSlot::BuildMainBlank() {
    if (textNumber) setShown(textNumber->gameObject(), true);
    setShown(objEmpty, true);
    // Forgetting the skin makes the next BuildMain load the figure afresh. Otherwise a member with
    // the same skin would get back a figure whose idle track was cleared below.
    prevSkin.clear();
    if (!heroSd) return;
    setShown(heroSd->gameObject(), false);
    if (auto* state = heroSd->animationState()) state->clearTracks();
}

void ForcefightDeptMemberSlot::setMarkMe() { setShown(objSelf, true); }
void ForcefightDeptMemberSlot::setUnMarkMe() { setShown(objSelf, false); }
void ForcefightDeptMemberSlot::setMarkHead() { setShown(objHead, true); }

// 0 stands for a row without a member, which is why BuildGuardianDeploy ignores a selectedUserId
// of 0.
int32_t ForcefightDeptMemberSlot::getPlayerId() const { return selectUser ? selectUser->player_id : 0; }

// Moves the selection to this row. The old row loses its mark before this one gains it, so tapping
// the row already selected leaves it marked.
void ForcefightDeptMemberSlot::OnClickSlot() {
    if (!isBtnOn || !selectUser) return;
    // A tap selects also when nothing is selected yet.
    if (auto* prev = ForcefightPvpUI::selectedUserSlot) prev->setUnMarkMe();
    ForcefightPvpUI::setSelectedUser(this);
    setMarkMe();
}

// ---- screen: parameters and binding

UIParam ForcefightPvpUI::makeParam(bool watch, int id) {
    auto param = newParam();
    (*param)["isWatch"] = watch;
    (*param)["warId"] = id;
    return param;
}

// Passing null drops the row but keeps the last player id, so the same member can be found again
// after the queue is rebuilt.
void ForcefightPvpUI::setSelectedUser(ForcefightDeptMemberSlot* row) {
    selectedUserSlot = row;
    if (row) selectedUserId = row->getPlayerId();
}

// Requests and routines outlive a frame and may finish after the screen is gone. Their callbacks
// lock this handle first and touch this only if the lock succeeds; without a game object the
// handle is empty and they do nothing.
std::weak_ptr<platform::GameObject> ForcefightPvpUI::handle() const {
    return gameObject() ? gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

void ForcefightPvpUI::initUI() {
    // Binding happens once per instance. A second pass would also apply the downward shift at the
    // end of this method again.
    if (onInit) return;
    auto* root = gameObject();
    objDeptReady = requireObject(root, "DeptReady");
    textReadyTime = requireElement<Text>(root, "DeptReady/Time/Text");
    auto info = [root](GuildInfo& g, const std::string& path) {
        g.name = requireElement<Text>(root, path + "/Text_name");
        g.grade = requireElement<Text>(root, path + "/Text");
        g.iconMagi = requireObject(root, path + "/DeptGroup/icon_Megi");
        g.iconMeca = requireObject(root, path + "/DeptGroup/icon_Mecha");
        if (g.name) g.name->richText = false;
    };
    info(allyInfo, "DeptReady/DeptInfo");
    info(enemyInfo, "DeptReady/DeptInfo_Enemy");
    textGuide = requireElement<Text>(root, "DeptReady/bottom_area/Text");
    imgRefreshFill = requireElement<platform::ui::Image>(root, "DeptReady/bottom_area/img_fill");
    objSlotList = requireObject(root, "DeptReady/SlotList");
    objSlotTemplate = requireObject(root, "DeptReady/SlotList/ForceFightDeptMemberSlot");
    // The template node only serves as a source handed to the battle panel; the queue's visible
    // rows come from makeSlot.
    if (objSlotTemplate) objSlotTemplate->setActive(false);
    imgLeftFill = requireElement<platform::ui::Image>(root, "DeptReady/SlotList/Btn_Arrow_left/img_fill");
    imgRightFill = requireElement<platform::ui::Image>(root, "DeptReady/SlotList/Btn_Arrow_right/img_fill");
    refresh_.bind(root, "DeptReady/bottom_area/btn_refresh", [this] { onClickRefresh(); });
    left_.bind(root, "DeptReady/SlotList/Btn_Arrow_left/button", [this] { onClickLeft(); });
    right_.bind(root, "DeptReady/SlotList/Btn_Arrow_right/button", [this] { onClickRight(); });

    objGuildPanel = requireObject(root, "Main");
    objBattlePanel = requireObject(root, "ForceFightBattle");
    if (objGuildPanel) {
        guildMainPanel = objGuildPanel->getComponent<ForcefightGuildMainPanel>();
        if (!guildMainPanel) guildMainPanel = objGuildPanel->addComponent<ForcefightGuildMainPanel>();
        guildMainPanel->initUI();
        guildMainPanel->setCloseCallback([this] { onClose(); });
        // Keeps the panel's original y. BuildBattleMain offsets from this value and not from the
        // current one, so repeated builds do not add up.
        if (auto* rect = platform::ui::rectOf(objGuildPanel)) guildMainPanelAnchoredPositionY = rect->anchoredPosition.y;
    }
    if (objBattlePanel) {
        // Raises the battle panel's lower edge by BELOW_HEIGHT, which leaves that strip to the
        // guild panel.
        if (auto* rect = platform::ui::rectOf(objBattlePanel)) rect->setOffsetMin({0, GameView::BELOW_HEIGHT});
        battlePanel = objBattlePanel->getComponent<ForcefightBattleUIPanel>();
        if (!battlePanel) battlePanel = objBattlePanel->addComponent<ForcefightBattleUIPanel>();
        battlePanel->initUI();
        battlePanel->setCloseCallback([this] { onClose(); });
        battlePanel->setMemberSlot(objSlotTemplate);
    }

    objStartEnd = requireObject(root, "ForceFight_Start_End");
    aniStartEnd = requireElement<platform::Animator>(root, "ForceFight_Start_End");
    if (objStartEnd) {
        // The relay carries both end callbacks: build sets them, and aniRoutine runs one of them
        // when a clip's time is over.
        aniRelay = objStartEnd->getComponent<UIAniState>();
        if (!aniRelay) aniRelay = objStartEnd->addComponent<UIAniState>();
    }
    textAllyName = requireElement<Text>(root, "ForceFight_Start_End/Info/Text_name");
    textEnemyName = requireElement<Text>(root, "ForceFight_Start_End/EnemyInfo/Text_name");
    allyIconMagi = requireObject(root, "ForceFight_Start_End/Info/Icon_Group/icon_magi");
    allyIconMeca = requireObject(root, "ForceFight_Start_End/Info/Icon_Group/icon_mecha");
    enemyIconMagi = requireObject(root, "ForceFight_Start_End/EnemyInfo/Icon_Group/icon_magi");
    enemyIconMeca = requireObject(root, "ForceFight_Start_End/EnemyInfo/Icon_Group/icon_mecha");
    textStart = requireElement<Text>(root, "ForceFight_Start_End/Forcefight/Text_Start");
    textEnd = requireElement<Text>(root, "ForceFight_Start_End/Forcefight/Text_End");
    objVictory = requireObject(root, "ForceFight_Start_End/VictoryDept");
    textWinnerName = requireElement<Text>(root, "ForceFight_Start_End/VictoryDept/Info/Text_name");
    textVictory = requireElement<Text>(root, "ForceFight_Start_End/VictoryDept/Info/Text_victory");
    glowMagi = requireObject(root, "ForceFight_Start_End/VictoryDept/glow_magi");
    glowMeca = requireObject(root, "ForceFight_Start_End/VictoryDept/glow_mecha");
    winIconMagi = requireObject(root, "ForceFight_Start_End/VictoryDept/Icon_Group/icon_magi");
    winIconMeca = requireObject(root, "ForceFight_Start_End/VictoryDept/Icon_Group/icon_mecha");
    // Guild names are shown as written, so markup inside a name must not be interpreted.
    for (auto* t : {textAllyName, textEnemyName, textWinnerName})
        if (t) t->richText = false;

    // A positive lastSafeX wins; lastSafeY counts only when lastSafeX is exactly 0. For example, X
    // 0 and Y 44 lower the listed elements by 44, X 30 and Y 44 by 30, and a negative X moves
    // nothing.
    float shift = 0;
    if (GameView::lastSafeX > 0)
        shift = GameView::lastSafeX;
    else if (GameView::lastSafeX == 0 && GameView::lastSafeY > 0)
        shift = GameView::lastSafeY;
    if (shift > 0)
        for (const char* path : {"DeptReady/Time", "DeptReady/DeptInfo", "DeptReady/DeptInfo_Enemy", "DeptReady/glow",
                                 "DeptReady/Image_Symbol", "DeptReady/SlotList"})
            if (auto* rect = platform::ui::rectOf(requireObject(root, path)))
                rect->anchoredPosition = {rect->anchoredPosition.x, rect->anchoredPosition.y - shift};
    onInit = true;
    // No rows exist yet at this point; each row sets its own fonts when makeSlot creates it.
    initLocale();
}

void ForcefightPvpUI::initLocale() {
    // Texts that never change with the war get both font and wording here. The second list gets
    // only the font, because the build methods fill in its content.
    const std::pair<Text*, const char*> fixed[] = {
        {textGuide, "FORCEFIGHT_READY_INFO"},
        {textVictory, "FORCEFIGHT_WIN_MSG"},
        {textStart, "FORCEFIGHT_START"},
        {textEnd, "FORCEFIGHT_END"},
    };
    for (const auto& [text, key] : fixed) {
        if (!text) continue;
        Locale::setFontByLocale(text);
        text->text = Locale::get(key);
    }
    for (auto* t : {textReadyTime, allyInfo.name, allyInfo.grade, enemyInfo.name, enemyInfo.grade, textAllyName,
                    textEnemyName, textWinnerName})
        if (t) Locale::setFontByLocale(t);
    for (auto& [key, row] : memberSlot) row->initLocale();
}

void ForcefightPvpUI::reloadLocale() {
    // A locale change can arrive before build has bound the elements; initUI then applies the
    // current locale itself.
    if (!onInit) return;
    initLocale();
    if (guildMainPanel) guildMainPanel->initLocale();
    if (battlePanel) battlePanel->initLocale();
}

void ForcefightPvpUI::onDestroy() {
    unlinkCallback();
    if (aniRelay) aniRelay->setCallback(nullptr);
    refresh_.release();
    left_.release();
    right_.release();
    // selectedUserSlot is static and outlives the screen, so it must not keep pointing at one of
    // these rows. Only a pointer to a row of this screen is cleared, and selectedUserId is kept.
    if (selectedUserSlot && memberSlot.size() > 0)
        for (auto& [key, row] : memberSlot)
            if (row == selectedUserSlot) selectedUserSlot = nullptr;
}

// ---- screen operations

void ForcefightPvpUI::build(const UIParam& param) {
    // Binding must come first: the resets and the build below work on the elements and panels it
    // finds.
    initUI();
    isWatch = paramOr<bool>(param, "isWatch", false);
    warId = paramOr<int>(param, "warId", 0);
    if (GameMain::instance)
        GameMain::instance->changeState(GameMain::GAME_MODE::FORCE_FIGHT);
    else
        GameMain::currentState = GameMain::GAME_MODE::FORCE_FIGHT;
    isViewStartAni = false;
    if (aniRelay) {
        aniRelay->setCallback([this] { onEndAni(); });
        aniRelay->setCallback2([this] { onEndBattle(); });
    }
    // Stops a wait left from an earlier showing, which would otherwise run its end callback in the
    // middle of the new one.
    if (aniRun_) aniRun_->stop();
    isReadyRefreshAble = false;
    readyRefreshCheckTime = 0;
    isReadyOrderAble = false;
    readyOrderCheckTime = 0;
    stateChangeResend = 0;
    pvpFill(imgRefreshFill, false, 1);
    pvpFill(imgLeftFill, false, 1);
    pvpFill(imgRightFill, false, 1);
    if (battlePanel) battlePanel->initBattle();
    // Only the row pointer is dropped. selectedUserId survives, so BuildGuardianDeploy can select
    // a row again from the new queue.
    selectedUserSlot = nullptr;
    // The rows must exist before BuildMain, which fills them through BuildGuardianDeploy.
    makeSlot();
    BuildMain();
}

void ForcefightPvpUI::linkCallback() {
    // linked_ keeps each handler registered once, however often linking is requested.
    if (linked_) return;
    if (guildMainPanel) guildMainPanel->linkEvent();
    if (battlePanel) battlePanel->linkEvent();
    Updater::addCallback(Key::forcefight_end, this, &ForcefightPvpUI::endForcefight);
    Updater::addCallbackNoParam(Key::forcefight_result_popup_close, this, &ForcefightPvpUI::onCallResultClose);
    linked_ = true;
}

void ForcefightPvpUI::unlinkCallback() {
    // onDestroy calls this as well, so a screen that has already been unlinked must pass through
    // without effect.
    if (!linked_) return;
    if (guildMainPanel) guildMainPanel->unlinkEvent();
    if (battlePanel) battlePanel->unlinkEvent();
    Updater::removeCallback(Key::forcefight_end, this, &ForcefightPvpUI::endForcefight);
    Updater::removeCallback(Key::forcefight_result_popup_close, this, &ForcefightPvpUI::onCallResultClose);
    linked_ = false;
}

void ForcefightPvpUI::closeToLobby() {
    // No member is touched after the unload, since the screen may no longer be usable from then
    // on.
    UIManager::unload(this, false);
    UIManager::load(UI::Type::forcefight_main);
}

bool ForcefightPvpUI::onBack() {
    closeToLobby();
    return true;
}

void ForcefightPvpUI::onClose() {
    SoundControl::playEffectBtn(1);
    closeToLobby();
}

void ForcefightPvpUI::onCallResultClose() { closeToLobby(); }

// ---- building

void ForcefightPvpUI::makeSlot() {
    // Rows are created once and reused by every later build.
    if (!memberSlot.empty() || !objSlotList) return;
    // Rows stand in the order 1 to 30 after the template.
    for (int key = 1; key <= kSlotCount; ++key) {
        auto* row = ForcefightDeptMemberSlot::make(objSlotList);
        // Rows made so far stay in the map; BuildGuardianDeploy skips the keys that are absent.
        if (!row) return;
        row->setIdx(key);
        memberSlot[key] = row;
    }
}

// Hides all three areas so that BuildMain has to show only the one that fits the state. The guild
// panel is not among them and remains visible.
void ForcefightPvpUI::Clear() {
    setShown(objDeptReady, false);
    setShown(objBattlePanel, false);
    setShown(objStartEnd, false);
    isAlly = 0;
}

// Rebuilds the screen from WarDataSet::warMain. It runs on opening, after each successful refresh
// or reorder, and when update sees the battle begin.
void ForcefightPvpUI::BuildMain() {
    Clear();
    // Set again only at the end of the ready branch. update reads it to switch to the battle once,
    // not on each frame.
    isDeployScreen = false;
    if (guildMainPanel) guildMainPanel->Build();
    const auto& war = WarDataSet::warMain;
    if (!war) return;
    // A watcher is not matched against either guild: side 1 is taken as the ally side, and the
    // battle view is shown whatever the state.
    if (isWatch) {
        isAlly = 1;
        BuildBattleMain();
        return;
    }
    // The side number picks the queue: 1 when the player's guild is guild1, otherwise 2.
    isAlly = war->guild1_id == PlayerDataSet::getGuildId() ? 1 : 2;
    switch (war->state) {
        case 0:
        case 1:
        case 2: {
            // The gap above the guild panel is lastSafeY when that is positive and lastSafeX is
            // not negative, else 50. With Y 44 the height is BELOW_HEIGHT - 44, with Y 0 it is
            // BELOW_HEIGHT - 50.
            const bool safeTop = GameView::lastSafeY > 0 && GameView::lastSafeX >= 0;
            pvpHeightTo(objGuildPanel, GameView::BELOW_HEIGHT - (safeTop ? GameView::lastSafeY : 50.0f));
            setShown(objDeptReady, true);
            BuildReadyTime();
            BuildDeployLegion();
            BuildGuardianDeploy();
            isDeployScreen = true;
            return;
        }
        case 3:
        case 7:
        case 10: BuildBattleMain(); return;
        default: return;
    }
}

void ForcefightPvpUI::BuildBattleMain() {
    pvpHeightTo(objGuildPanel, GameView::BELOW_HEIGHT - 138);
    // Only when both values are positive is the panel raised by lastSafeY and made shorter by the
    // same amount, which keeps its extent in line with the shift.
    if (GameView::lastSafeX > 0 && GameView::lastSafeY > 0) {
        if (auto* rect = platform::ui::rectOf(objGuildPanel))
            rect->anchoredPosition = {rect->anchoredPosition.x, guildMainPanelAnchoredPositionY + GameView::lastSafeY};
        pvpHeightTo(objGuildPanel, GameView::BELOW_HEIGHT - GameView::lastSafeY - 138);
    }
    setShown(objDeptReady, false);
    setShown(objBattlePanel, true);
    if (battlePanel) battlePanel->Build(isAlly, warId);
    // The start animation plays once per opening. Later rebuilds ask for the battle log directly;
    // on the first pass onEndAni asks for it after the clip.
    if (isViewStartAni) {
        if (battlePanel) battlePanel->sendLogReq(true);
        return;
    }
    // The animation starts at the end of the frame, after the panels have been built, and only if
    // the screen still exists.
    SimpleRoutine::runEndFrame([self = handle(), this] {
        if (self.lock()) onStartAni();
    });
}

void ForcefightPvpUI::BuildReadyTime() {
    const auto& war = WarDataSet::warMain;
    if (!war) return;
    // A start time already passed counts as 0. The remainder drops whole hours: 3725 seconds left
    // are shown as 125 seconds, that is 2 minutes 5 seconds.
    const int64_t left = std::max<int64_t>(0, TimeControl::getRemainTimeSe(war->start_at));
    pvpSet(textReadyTime, ZUtil::toTimeStrMin(left % 3600));
}

void ForcefightPvpUI::BuildDeployLegion() {
    auto fill = [](GuildInfo& g, const std::shared_ptr<GuildWar>& guild) {
        // A missing guild leaves the texts and icons as they were.
        if (!guild) return;
        pvpSet(g.name, guild->name);
        // A grade without a rank row is shown with the UNRANK wording in place of a grade name.
        const auto rankRow = WarDataSet::getWarRankModel(static_cast<int>(guild->grade));
        pvpSet(g.grade, Locale::getValueDataDefault(
                            "FORCEFIGHT_GUILD_GRADE_RANK_VIEW", "",
                            {rankRow ? rankRow->getGradeName() : Locale::get("UNRANK"), std::to_string(guild->rank),
                             std::to_string(guild->win), std::to_string(guild->lose)}));
        pvpLegion(g.iconMagi, g.iconMeca, guild->legion, true);
    };
    fill(allyInfo, WarDataSet::getAllyGuildwar(isWatch, isAlly));
    fill(enemyInfo, WarDataSet::getEnemyGuildwar(isWatch, isAlly));
}

void ForcefightPvpUI::BuildGuardianDeploy() {
    // All rows are hidden before the war is checked, so no old queue stays visible when there is
    // no war.
    for (auto& [key, row] : memberSlot) setShown(row->gameObject(), false);
    const auto& war = WarDataSet::warMain;
    if (!war) return;
    const auto& queue = isAlly == 1 ? war->guild1OrderList : war->guild2OrderList;
    // A null queue counts as empty and gives 30 numbered blank rows.
    const size_t count = queue ? queue->size() : 0;
    const int32_t me = PlayerDataSet::player ? static_cast<int32_t>(PlayerDataSet::player->id) : 0;
    for (int i = 0; i < kSlotCount; ++i) {
        auto it = memberSlot.find(i + 1);
        if (it == memberSlot.end()) continue;
        auto* row = it->second;
        row->Clear();
        // Queue index i goes to row i + 1. With 3 members, rows 1 to 3 show them and rows 4 to 30
        // are blank; a null entry also gives a blank row, and members after the 30th are not
        // shown.
        if (static_cast<size_t>(i) < count && (*queue)[i]) {
            const auto& member = (*queue)[i];
            row->BuildMain(member, true);
            // The player's own row is the default choice, taken only while no row is selected.
            if (member->player_id == me && !selectedUserSlot) {
                row->setMarkMe();
                setSelectedUser(row);
            }
            // After a reorder the selected member may stand in another row. Matching by player id
            // moves mark and pointer there; the old row lost its mark in Clear.
            if (selectedUserId != 0 && row->getPlayerId() == selectedUserId) {
                row->setMarkMe();
                setSelectedUser(row);
            }
            // The head mark belongs to the first place in the queue, and only when a member stands
            // there.
            if (i == 0) row->setMarkHead();
        } else {
            row->BuildMainBlank();
        }
        setShown(row->gameObject(), true);
    }
}

// ---- buttons

void ForcefightPvpUI::onClickLeft() {
    // Despite its name, isReadyOrderAble is true while the cooldown runs and blocks both arrows.
    // It is set before the request goes out, and update clears it after readyOrderRefreshTime,
    // whether or not a reply has come.
    if (isReadyOrderAble || !selectedUserSlot) return;
    SoundControl::playEffectBtn(1);
    isReadyOrderAble = true;
    readyOrderCheckTime = 0;
    WarLogic::reqWarReorderLast(selectedUserSlot->getPlayerId(), [self = handle(), this] {
        if (self.lock()) BuildMain();
    });
}

void ForcefightPvpUI::onClickRight() {
    if (isReadyOrderAble || !selectedUserSlot) return;
    SoundControl::playEffectBtn(1);
    isReadyOrderAble = true;
    readyOrderCheckTime = 0;
    // The left arrow asks for the last place, this one for the first. The new order appears only
    // when the reply rebuilds the screen.
    WarLogic::reqWarReorderFirst(selectedUserSlot->getPlayerId(), [self = handle(), this] {
        if (self.lock()) BuildMain();
    });
}

void ForcefightPvpUI::onClickRefresh() {
    // As with the arrows, true means that the cooldown is running. This one is separate, so a
    // refresh does not block reordering.
    if (isReadyRefreshAble) return;
    SoundControl::playEffectBtn(1);
    isReadyRefreshAble = true;
    readyRefreshCheckTime = 0;
    // Restarts the polling period too, so that an automatic refresh does not follow right after
    // the manual one.
    curCheckTime = 0;
    sendRefresh();
}

// ---- animations

platform::Routine ForcefightPvpUI::aniRoutine(std::string state, bool second) {
    // The clip's end in frame time, at the animator's speed.
    const float speed = aniStartEnd && aniStartEnd->speed > 0 ? aniStartEnd->speed : 1.0f;
    // Without an animator the length is 0 and the speed 1, so the end callback still comes and the
    // screen does not get stuck. A 3 second clip at speed 2 is waited for 1.5 seconds.
    const float length = aniStartEnd ? aniStartEnd->clipLength(state) : 0.0f;
    co_await platform::waitSeconds(length / speed);
    if (!aniRelay) co_return;
    if (second)
        aniRelay->runCallback2();
    else
        aniRelay->runCallback();
}

void ForcefightPvpUI::playAni(const char* state, bool second) {
    // The object is activated before the animator is rebound and played, as an animator on an
    // inactive object would not run.
    setShown(objStartEnd, true);
    if (aniStartEnd) {
        aniStartEnd->rebind();
        aniStartEnd->play(state);
    }
    // Only one wait may be pending. Otherwise the start clip's callback could hide the end
    // animation while it is playing.
    if (aniRun_) aniRun_->stop();
    aniRun_ = startRoutine(aniRoutine(state, second));
}

void ForcefightPvpUI::onStartAni() {
    const auto ally = WarDataSet::getAllyGuildwar(isWatch, isAlly);
    const auto enemy = WarDataSet::getEnemyGuildwar(isWatch, isAlly);
    pvpSet(textAllyName, ally ? ally->name : "");
    pvpSet(textEnemyName, enemy ? enemy->name : "");
    // A missing guild is passed as an empty legion, which shows the meca icon beside an empty
    // name.
    pvpLegion(allyIconMagi, allyIconMeca, ally ? ally->legion : "", true);
    pvpLegion(enemyIconMagi, enemyIconMeca, enemy ? enemy->legion : "", true);
    setShown(objVictory, false);
    // Set as the clip starts, so that a rebuild during the animation does not start it a second
    // time.
    isViewStartAni = true;
    playAni(kStartAni, false);
}

void ForcefightPvpUI::onEndAni() {
    setShown(objStartEnd, false);
    if (battlePanel) battlePanel->sendLogReq(true);
}

void ForcefightPvpUI::endForcefight(const ObjectArray* array) {
    const auto& war = WarDataSet::warMain;
    if (!war) return;
    // For a joined war in state 7 with tournament data, the end animation is skipped and the
    // result view is requested at once.
    if (WarDataSet::tournyData && war->isJoined() && war->state == 7) {
        WarLogic::reqWarResultView(war->war_id, nullptr);
        return;
    }
    // The winner comes from the battle log passed with the event. If there is none, a war in state
    // 10 supplies it through win, which is compared with the player's guild id.
    std::shared_ptr<WarBattleLog> log;
    if (array && !array->empty())
        if (const auto* held = std::any_cast<std::shared_ptr<WarBattleLog>>(&array->front())) log = *held;
    std::shared_ptr<GuildWar> winner;
    if (log) {
        winner = log->isAllyWin(isAlly) ? WarDataSet::getAllyGuildwar(isWatch, isAlly)
                                        : WarDataSet::getEnemyGuildwar(isWatch, isAlly);
    } else if (war->state == 10 && war->win >= 1) {
        winner = war->win == PlayerDataSet::getGuildId() ? WarDataSet::getAllyGuildwar(isWatch, isAlly)
                                                          : WarDataSet::getEnemyGuildwar(isWatch, isAlly);
    }
    // Without a known winner the end plays without the winner block.
    setShown(objVictory, winner != nullptr);
    if (winner) {
        // Any legion other than "Meca" gets the magi glow and icon, so exactly one pair is
        // visible.
        const bool meca = winner->legion == "Meca";
        setShown(glowMeca, meca);
        setShown(winIconMeca, meca);
        setShown(glowMagi, !meca);
        setShown(winIconMagi, !meca);
        pvpSet(textWinnerName, Locale::getValueDataDefault("FORCEFIGHT_WINNER_USER_NAME_ONLY", "", {winner->name}));
    }
    // Also set here, so that a rebuild after the end does not bring up the start animation.
    isViewStartAni = true;
    playAni(kEndAni, true);
}

void ForcefightPvpUI::onEndBattle() {
    setShown(objStartEnd, false);
    const auto& war = WarDataSet::warMain;
    // Watchers and players who did not join have no result to see and go straight to the lobby.
    // The others ask for the result view and leave when forcefight_result_popup_close arrives.
    if (isWatch || !war || !war->isJoined()) {
        onCallResultClose();
        return;
    }
    WarLogic::reqWarResultView(war->war_id, nullptr);
}

// ---- frame step

void ForcefightPvpUI::sendRefresh() {
    // A failed request changes nothing here; in state 1 the next poll tries again.
    WarLogic::reqWarDataRefresh([self = handle(), this] {
        if (self.lock()) BuildMain();
    });
}

platform::Routine ForcefightPvpUI::delayFree(float seconds) {
    // The owner is checked when this routine is started; the pause afterwards spaces out the extra
    // refreshes.
    co_await platform::waitSeconds(seconds);
    stateChangeResend = 0;
}

void ForcefightPvpUI::sendStateRefresh() {
    // A reply or a failure frees the next extra refresh 2 s later.
    auto free = [self = handle(), this] {
        if (self.lock()) startRoutine(delayFree(kStateResendDelay));
    };
    WarLogic::reqWarDataRefresh(
        [self = handle(), this, free] {
            if (!self.lock()) return;
            // The new data is built first, so the state is already up to date when the hold is
            // lifted 2 seconds later.
            BuildMain();
            free();
        },
        free);
}

void ForcefightPvpUI::update(double dt) {
    const auto& war = WarDataSet::warMain;
    if (!war) return;
    curCheckTime = platform::addFrameTime(curCheckTime, dt);
    // Watchers neither poll nor have cooldowns, so their screen changes only through events and
    // replies.
    if (isWatch) return;
    const int state = war->state;
    if (state == 3) {
        // Runs once on the change from ready to battle, because BuildMain clears isDeployScreen.
        if (isDeployScreen) BuildMain();
        return;
    }
    if (state < 0 || state > 2) return;
    if (state == 1) {
        BuildReadyTime();
        // The regular poll has priority. The extra refresh below is considered only in frames
        // where the 10 second period has not yet passed.
        if (curCheckTime > kCheckPeriod) {
            curCheckTime = 0;
            sendRefresh();
        } else if (TimeControl::getRemainTimeSe(war->start_at) <= -3 && stateChangeResend == 0) {
            // Reached when the start lies at least 3 seconds back and the state is still 1.
            // Restarting the period keeps the regular poll from doubling this request.
            curCheckTime = 0;
            // The value is only compared with 0 and is not counted down; delayFree resets it, so
            // one extra refresh is under way at a time.
            stateChangeResend = kStateResendHold;
            sendStateRefresh();
        }
    }
    // The cooldowns run through the whole ready phase.
    if (isReadyRefreshAble) {
        readyRefreshCheckTime = platform::addFrameTime(readyRefreshCheckTime, dt);
        if (readyRefreshCheckTime >= readyRefreshTime) {
            isReadyRefreshAble = false;
            pvpFill(imgRefreshFill, false, 1);
        } else {
            // The overlay shows the share of the cooldown still left: 6 of 15 seconds gone gives 1
            // - 6/15 = 0.6.
            pvpFill(imgRefreshFill, true, static_cast<float>(1 - readyRefreshCheckTime / readyRefreshTime));
        }
    } else {
        pvpFill(imgRefreshFill, false, 1);
    }
    // Both arrows share one timer, so their overlays shrink together: 2 of 5 seconds gone leaves
    // 0.6 on each.
    if (isReadyOrderAble) {
        readyOrderCheckTime = platform::addFrameTime(readyOrderCheckTime, dt);
        if (readyOrderCheckTime >= readyOrderRefreshTime) {
            isReadyOrderAble = false;
            readyOrderCheckTime = 0;
            pvpFill(imgLeftFill, false, 1);
            pvpFill(imgRightFill, false, 1);
        } else {
            const auto amount = static_cast<float>(1 - readyOrderCheckTime / readyOrderRefreshTime);
            pvpFill(imgLeftFill, true, amount);
            pvpFill(imgRightFill, true, amount);
        }
    } else {
        pvpFill(imgLeftFill, false, 1);
        pvpFill(imgRightFill, false, 1);
    }
}

}  // namespace game
