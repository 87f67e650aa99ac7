// The war screen's battle panel: the log request loop, the fighters and queues of each battle, the
// versus, HP and winner sequence, and the own member's reorder arrows.
#include "guildwar/ForcefightBattleUIPanel.h"

#include <any>
#include <cmath>
#include <cstdio>

#include "battle/replay/ContentBattleMain.h"
#include "core/foundation/Log.h"
#include "core/foundation/ObjectArray.h"
#include "core/foundation/Updater.h"
#include "core/net/Request.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guildwar/ForcefightBattleManager.h"
#include "guildwar/ForcefightPvpUI.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/Effects.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/ui/UI.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::GameObject;
using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;
namespace json = platform::json;

constexpr const char* kBattlePanelTag = "ForcefightBattleUIPanel";
// The prefixes end in a slash because element names are appended to them directly.
constexpr const char* kBattlePanelUI = "ForceFight_BattleUI/";
constexpr const char* kBattlePanelVfx = "ForceFight_stateVFX/";
constexpr const char* kBattlePanelDeck = "ForceDeck/DeptMemberList_All/";
// The order is tied to the group numbers: index 0 is the icon of group 1, index 2 that of group 3,
// as battlePanelGroup counts them.
constexpr const char* kBattlePanelGroups[3] = {"Patch", "Publi", "Cheat"};
constexpr const char* kBattlePanelVsAni = "BattleState_VSinfo";
constexpr const char* kBattlePanelVictoryAni = "BattleState_victory";
constexpr const char* kBattlePanelChallengerAni = "BattleState_Challenger";
constexpr const char* kBattlePanelCriticalAni = "Critical_VFX";

// Null is accepted here and in battlePanelFill, so a layout element that was not found costs its
// own display and does not stop the building of the rest.
void battlePanelSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void battlePanelFill(platform::ui::Image* image, float fill) {
    if (image) image->setFillAmount(fill);
}

// At least two digits.
std::string battlePanelTwoDigits(size_t n) {
    // The largest 64-bit size_t has 20 digits, so 24 bytes hold it with its terminator.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02zu", n);
    return buf;
}

// The side's queue from the entry of playerId to its end; empty when he is not in it.
WarList<WarOrderUser> battlePanelFrom(const WarList<WarOrderUser>& queue, int64_t playerId) {
    auto out = std::make_shared<std::vector<std::shared_ptr<WarOrderUser>>>();
    if (!queue) return out;
    // Once the player is met, everyone after him is kept too. A queue of players 11, 12, 13 asked
    // from 12 gives 12, 13. The result is a list even when the queue is null, so callers can store
    // it as it is.
    bool found = false;
    for (const auto& user : *queue) {
        if (!user) continue;
        if (!found && user->player_id == playerId) found = true;
        if (found) out->push_back(user);
    }
    return out;
}

size_t battlePanelCount(const WarList<WarOrderUser>& list) { return list ? list->size() : 0; }

// Shows the icon of group 1 to 3, none for any other.
void battlePanelGroup(const std::array<GameObject*, 3>& icons, int group) {
    for (int i = 0; i < 3; ++i) setShown(icons[i], group == i + 1);
}

int64_t battlePanelPlayerId() { return PlayerDataSet::player ? PlayerDataSet::player->id : 0; }

// The returned reference points into the log, so the log must outlive its use. Any round other
// than 1 or 2 reads the third lists, and battleDamage therefore checks for 1 to 3 before asking.
const std::vector<std::string>& battlePanelDefeated(const WarBattleLog& log, int round, int guild) {
    switch (round) {
        case 1: return guild == 1 ? log.round1_defeat_guardians1 : log.round1_defeat_guardians2;
        case 2: return guild == 1 ? log.round2_defeat_guardians1 : log.round2_defeat_guardians2;
        default: return guild == 1 ? log.round3_defeat_guardians1 : log.round3_defeat_guardians2;
    }
}

// The round number a damage event carries.
int battlePanelRound(const ObjectArray* a) {
    // An any_cast matches the exact stored type, hence one attempt per number type; the replay
    // sends an int. The fallback 0 lies outside rounds 1 to 3, so battleDamage moves no HP and
    // fells nobody for it.
    if (!a || a->empty()) return 0;
    const std::any& v = a->front();
    if (const auto* i = std::any_cast<int>(&v)) return *i;
    if (const auto* l = std::any_cast<int64_t>(&v)) return static_cast<int>(*l);
    if (const auto* d = std::any_cast<double>(&v)) return static_cast<int>(*d);
    if (const auto* f = std::any_cast<float>(&v)) return static_cast<int>(*f);
    return 0;
}

}  // namespace

// Server replies can arrive after the panel is gone. Their callbacks hold a weak reference to this
// flag and touch the panel only while it exists and is true.
ForcefightBattleUIPanel::ForcefightBattleUIPanel() : alive_(std::make_shared<bool>(true)) {}

// The flag falls first, so that a reply arriving from here on is dropped.
ForcefightBattleUIPanel::~ForcefightBattleUIPanel() {
    *alive_ = false;
    unlinkEvent();
}

ForcefightBattleManager* ForcefightBattleUIPanel::replay() const {
    auto* main = ContentBattleMain::instance;
    // The cast is not checked at run time, so the forcefight slot has to hold a
    // ForcefightBattleManager. The result is null without a battle root or with an empty slot,
    // which callers test for.
    return main ? static_cast<ForcefightBattleManager*>(main->forcefight) : nullptr;
}

// ---- binding

void ForcefightBattleUIPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    const std::string ui = kBattlePanelUI;
    const std::string vfx = kBattlePanelVfx;
    const std::string deck = kBattlePanelDeck;
    objLoading = requireObject(root, "background");
    textLoading = requireElement<Text>(root, "background/dim/text_loading");
    objBattleUI = requireObject(root, "ForceFight_BattleUI");
    const char* suffix[2] = {"", "_Enemy"};
    // Index 0 is the left, own side and index 1 the right one, in all the paired arrays of the
    // panel. The info and HP elements differ by the "_Enemy" suffix, whereas the versus and deck
    // elements have separate names, chosen by s.
    for (int s = 0; s < 2; ++s) {
        const std::string sx = suffix[s];
        textDeptMember[s] = requireElement<Text>(root, ui + "Info/Text_DeptMember" + sx);
        textDeptDmg[s] = requireElement<Text>(root, ui + "Info/Text_DepDmg" + sx);
        textHp[s] = requireElement<Text>(root, ui + "HP_bar/DeptHP" + sx + "/Background/Text");
        imgHpGauge[s] = requireElement<platform::ui::Image>(root, ui + "HP_bar/DeptHP" + sx + "/Background/mask");
        const std::string info = ui + "DeptMemberInfo" + sx + "/";
        textName[s] = requireElement<Text>(root, info + "Text_name");
        textLv[s] = requireElement<Text>(root, info + "Text_Lv");
        objBuff[s] = requireObject(root, info + "icon_buff");
        const std::string vs = vfx + (s == 0 ? "VS_Info/DeptMemberInfo/" : "VS_Info/EnemyDeptMemberInfo/");
        objVsBuff[s] = requireObject(root, vs + "icon_buff");
        textVsName[s] = requireElement<Text>(root, vs + "Info/Member/Text");
        textVsDept[s] = requireElement<Text>(root, vs + "Info/Text_Dept");
        // The challenger element is bound twice: as an object to show or hide for each battle, and
        // as a text to localize once.
        objChallenger[s] = requireObject(root, vs + "Text");
        textChallengerMark[s] = requireElement<Text>(root, vs + "Text");
        for (int g = 0; g < 3; ++g) {
            objGroupIcon[s][g] = requireObject(root, info + "GroupIcon/" + kBattlePanelGroups[g]);
            objVsGroupIcon[s][g] = requireObject(root, vs + "Info/Member/Icon/" + kBattlePanelGroups[g]);
        }
        const std::string list = deck + (s == 0 ? "DeptInfo/" : "DeptInfo_Enemy/");
        textDeckName[s] = requireElement<Text>(root, list + "Text_name");
        objDeckMagi[s] = requireObject(root, list + "DeptGroup/icon_Megi");
        objDeckMeca[s] = requireObject(root, list + "DeptGroup/icon_Mecha");
        trMemberList[s] = requireObject(root, deck + (s == 0 ? "MemberList" : "EnemyMemberList"));
    }
    objArrow = requireObject(root, ui + "button_arrow");
    imgArrowFill[0] = requireElement<platform::ui::Image>(root, ui + "button_arrow/left/img_fill");
    imgArrowFill[1] = requireElement<platform::ui::Image>(root, ui + "button_arrow/right/img_fill");
    objLive = requireObject(root, ui + "Live");
    textLive = requireElement<Text>(root, ui + "Live/Text");
    objObserving = requireObject(root, ui + "observing");
    textObserving = requireElement<Text>(root, ui + "observing/Text");
    objCritical = requireObject(root, ui + "Critical_VFX");
    aniCritical = requireElement<platform::Animator>(root, ui + "Critical_VFX");
    objStateVfx = requireObject(root, "ForceFight_stateVFX");
    aniState = requireElement<platform::Animator>(root, "ForceFight_stateVFX");
    // The holder carries the callbacks that waitClip runs. It is added when the layout lacks it,
    // because without it no clip end would lead on to the replay or the next log request.
    if (objStateVfx) {
        aniStateHolder = objStateVfx->getComponent<UIAniState>();
        if (!aniStateHolder) aniStateHolder = objStateVfx->addComponent<UIAniState>();
    }
    textWinName = requireElement<Text>(root, vfx + "Challenger/Text_DeptMember");
    textWinDept = requireElement<Text>(root, vfx + "Challenger/Text_DeptName");
    textWinInfo = requireElement<Text>(root, vfx + "Challenger/Text_Victory");
    objDeck = requireObject(root, "ForceDeck");
    objDeckOpen = requireObject(root, deck + "bg_open");
    objDeckClose = requireObject(root, deck + "bg_close");

    // Below a top inset the block moves down and its arrows up by it.
    if (GameView::lastSafeY > 0 && GameView::lastSafeX >= 0) {
        if (auto* rect = platform::ui::rectOf(objBattleUI))
            rect->anchoredPosition = {0, rect->anchoredPosition.y - GameView::lastSafeY};
        // The arrows are inside the block, so their rise cancels its drop: with an inset of 40 the
        // block moves down by 40 and the arrows up by 40 within it, ending where they were. Both
        // get x 0.
        if (auto* rect = platform::ui::rectOf(objArrow))
            rect->anchoredPosition = {0, rect->anchoredPosition.y + GameView::lastSafeY};
    }
    btnLeft_.bind(root, ui + "button_arrow/left/button", [this] { onClickReadyLeft(); });
    btnRight_.bind(root, ui + "button_arrow/right/button", [this] { onClickReadyRight(); });
    btnOpen_.bind(root, deck + "bg_open/btn_open", [this] { onClickOpenSlots(); });
    btnClose_.bind(root, deck + "bg_close/btn_close", [this] { onClickCloseSlots(); });
    // Set after all the lookups and bindings, so later calls return early and neither shift the
    // block by the inset again nor bind the buttons twice.
    onInit = true;
    initLocale();
}

void ForcefightBattleUIPanel::initLocale() {
    battlePanelSet(textLive, Locale::get("FORCEFIGHT_LIVE_VIEW_MSG"));
    battlePanelSet(textObserving, Locale::get("FORCEFIGHT_WATCHING_VIEW_MSG"));
    for (auto* t : textChallengerMark) battlePanelSet(t, Locale::get("FORCEFIGHT_CHALLENGER_MSG"));
    battlePanelSet(textLoading, Locale::get("FORCEFIGHT_LOADING"));
    if (!gameObject()) return;
    std::vector<Text*> texts;
    platform::componentsInChildren(*gameObject(), texts);
    for (auto* t : texts) Locale::setFontByLocale(t);
}

void ForcefightBattleUIPanel::makeRows(std::map<int, ForcefightDeptMemberSlot*>& rows, GameObject* parent,
                                       bool right) {
    // Filled rows are kept on a repeated initBattle. Without the check a second set of 30 would be
    // added under the same parent.
    if (!rows.empty() || !objMemberSlot || !parent) return;
    // Each copy goes last under the parent: rows read 1 to 30 downwards.
    // Rows are made from their own layout: a copy of the template would lack its components.
    for (int key = 1; key <= ROW_COUNT; ++key) {
        auto* row = ForcefightDeptMemberSlot::make(parent);
        // If a row cannot be made, the earlier ones remain usable, since BuildGuardianDeploy skips
        // keys it does not find.
        if (!row) return;
        row->gameObject()->setName(objMemberSlot->name());
        row->setIdx(key);
        if (right) row->initRight();
        rows[key] = row;
    }
}

void ForcefightBattleUIPanel::initBattle() {
    // The rows need the list parents that initUI looks up, so it has to run first.
    initUI();
    setShown(objLoading, false);
    makeRows(memberSlot, trMemberList[0], false);
    makeRows(enemySlot, trMemberList[1], true);
    resetBattleState();
}

// No battle shown, lists collapsed, no request, no cooldown.
void ForcefightBattleUIPanel::resetBattleState() {
    dropRoutines();
    // Zero stands for no battle shown. Build then blanks the panel, and afterLogReply does not
    // mistake the first reply for a battle already played.
    battleAt = 0;
    isOpenDeck = false;
    isReqLoging = false;
    isReadyOrderAble = false;
    readyOrderCheckTime = 0;
    for (auto* fill : imgArrowFill) {
        battlePanelFill(fill, 1);
        if (fill) setShown(fill->gameObject(), false);
    }
}

void ForcefightBattleUIPanel::dropRoutines() {
    stopAllRoutines();
    // Raising both tokens outdates every clip wait and retry started so far; one that still
    // resumed would see a different number and do nothing.
    ++clipToken_;
    ++retryToken_;
}

void ForcefightBattleUIPanel::linkEvent() {
    // The flag keeps a second call from registering the callbacks again, which would run the
    // damage and end steps twice for one event.
    if (linked_) return;
    linked_ = true;
    Updater::addCallbackNoParam(Key::forcefight_battle_end, this, &ForcefightBattleUIPanel::battleEnd);
    Updater::addCallback(Key::forcefight_battle_damage, this, kBattlePanelTag,
                         [this](const ObjectArray* a) { battleDamage(battlePanelRound(a)); });
}

void ForcefightBattleUIPanel::unlinkEvent() {
    if (linked_) {
        linked_ = false;
        Updater::removeCallback(Key::forcefight_battle_end, this, &ForcefightBattleUIPanel::battleEnd);
        Updater::removeCallback(Key::forcefight_battle_damage, this, kBattlePanelTag);
    }
    // The records and the state are cleared even when no callbacks were linked, so the next Build
    // starts from an empty panel.
    warBattleLog.reset();
    warUserInfo.reset();
    battlePlayer1.reset();
    battlePlayer2.reset();
    resetBattleState();
}

void ForcefightBattleUIPanel::Build(int paramAlly, int paramWarId) {
    initUI();
    isAlly = paramAlly;
    warId = paramWarId;
    // A war id above 0 means watching another war; otherwise the own war is shown. The same test
    // later chooses the request, the guild records and whether the reorder arrows appear.
    isWatch = warId > 0;
    if (aniStateHolder) {
        // The first callback follows a winner clip and the second the versus clip. The bool passed
        // to waitClip relies on this assignment.
        aniStateHolder->setCallback([this] { endResultAni(); });
        aniStateHolder->setCallback2([this] { endVsAni(); });
    }
    // While a battle is on show its texts and gauges stay, so a repeated Build does not blank a
    // running fight.
    if (battleAt == 0) resetFirstLook();
}

void ForcefightBattleUIPanel::resetFirstLook() {
    setShown(objLoading, false);
    for (int s = 0; s < 2; ++s) {
        battlePanelSet(textDeptMember[s], "00/00");
        battlePanelSet(textDeptDmg[s], "0");
        battlePanelSet(textHp[s], "");
        battlePanelSet(textName[s], "");
        battlePanelSet(textLv[s], "");
        battlePanelFill(imgHpGauge[s], 1);
        for (auto* icon : objGroupIcon[s]) setShown(icon, false);
        setShown(objBuff[s], false);
    }
    setShown(objLive, false);
    setShown(objObserving, false);
    setShown(objCritical, false);
    setShown(objStateVfx, false);
    setShown(objDeck, false);
}

// ---- the log request loop

void ForcefightBattleUIPanel::sendLogReq(bool isForce) {
    if (isReqLoging) return;
    // An unforced call does nothing while the shown battle is still the war's current one, which
    // avoids clearing the units and replaying the same fight.
    if (!isForce && WarDataSet::warMain && battleAt == WarDataSet::warMain->battle_at) return;
    sendLogReqBase();
}

void ForcefightBattleUIPanel::sendLogReqBase() {
    if (isReqLoging) return;
    setShown(objLoading, true);
    // The units of the last battle go before the request is sent, under the loading cover, so the
    // old teams are not standing there when the next log arrives.
    if (auto* manager = replay()) manager->clearUnits();
    isReqLoging = true;
    std::weak_ptr<bool> alive = alive_;
    // The wrapper turns a member function into a reply handler that first locks the alive flag. It
    // captures the weak reference and not alive_ itself, because reading a member would already
    // touch a panel that may be gone.
    auto guard = [alive, this](void (ForcefightBattleUIPanel::*fn)(const Response&)) {
        return [alive, this, fn](const Response& res) {
            if (auto a = alive.lock(); a && *a) (this->*fn)(res);
        };
    };
    if (warId < 1)
        WarLogic::reqWarLog(guard(&ForcefightBattleUIPanel::afterWarLogSuccess),
                            guard(&ForcefightBattleUIPanel::afterWarLogFail));
    else
        WarLogic::reqWatchWarLog(warId, guard(&ForcefightBattleUIPanel::afterWatchWarLogSuccess),
                                 guard(&ForcefightBattleUIPanel::afterWatchWarLogFail));
}

// sendLogReqBase in 3 s, while the panel is shown; a newer retry or an unlink drops it.
void ForcefightBattleUIPanel::retryLater() {
    if (!linked_) return;
    const int token = ++retryToken_;
    // The panel and the token are passed as parameters because a coroutine keeps copies of its
    // parameters. Captures would live in the temporary lambda, which is gone before the wait is
    // over.
    startRoutine([](ForcefightBattleUIPanel* self, int tok) -> platform::Routine {
        co_await platform::waitSeconds(LOG_RETRY_TIME);
        if (self->retryToken_ == tok && self->linked_) self->sendLogReqBase();
    }(this, token));
}

void ForcefightBattleUIPanel::storeLog(const json::Value& body, bool watch) {
    // A watched war brings both guilds, which are stored separately, and no record of the own
    // player. The own war stores its guild and player records instead.
    if (watch) {
        WarDataSet::setAllyGuildWar(body);
        WarDataSet::setEnemyGuildWar(body);
        WarDataSet::setWarMain(body);
    } else {
        WarDataSet::setGuildWar(body);
        WarDataSet::setWarMain(body);
        WarDataSet::setWarPlayer(body);
    }
    // A key missing from the reply leaves the earlier record in place, so a reply without a log
    // does not erase the last one, which forcefight_end still hands over.
    if (const auto v = body.find("battle_player1"); v.present()) battlePlayer1 = Bean::makeBean<WarBattlePlayer>(v);
    if (const auto v = body.find("battle_player2"); v.present()) battlePlayer2 = Bean::makeBean<WarBattlePlayer>(v);
    if (const auto v = body.find("battle_log"); v.present()) warBattleLog = Bean::makeBean<WarBattleLog>(v);
    if (watch)
        warUserInfo.reset();
    else if (const auto v = body.find("war_user_info"); v.present())
        warUserInfo = Bean::makeBean<WarUserInfo>(v);
}

void ForcefightBattleUIPanel::afterWarLogSuccess(const Response& res) {
    afterLogReply(res, false);
}

void ForcefightBattleUIPanel::afterWatchWarLogSuccess(const Response& res) {
    afterLogReply(res, true);
}

// Both log replies: the record stored, then the war's end, the same battle asked again, or the next battle.
void ForcefightBattleUIPanel::afterLogReply(const Response& res, bool watch) {
    const json::Value body = res.view().find(watch ? "watch_war_log_response" : "war_log_response");
    if (!body.isObject()) {
        isReqLoging = false;
        UIManager::endCommLoading();
        // No reply to read: the own war asks again rather than rest on the loading cover.
        if (!watch) retryLater();
        return;
    }
    try {
        storeLog(body, watch);
    } catch (const platform::JsonError& e) {
        Log::e(kBattlePanelTag, watch ? "tourny/WatchWarLog" : "war/WarLog", "reply not read", e.what());
    }
    // Cleared before the branches below, since both a retry and the end of the battle lead back to
    // sendLogReqBase, which refuses to send while a request is marked as pending.
    isReqLoging = false;
    UIManager::endCommLoading();
    const auto& war = WarDataSet::warMain;
    // State 10 ends the loop: the last log, which may be null, goes to the listeners, and neither
    // a retry nor a new battle follows.
    if (war && war->state == 10) {
        Updater::runParamCallback(Key::forcefight_end, ObjectArray{warBattleLog});
        return;
    }
    // If the battle shown has battle_at 500 and the reply says 500 again, the server has not moved
    // on, so the panel asks again later. The test for 0 lets the first battle through.
    if (battleAt != 0 && war && battleAt == war->battle_at) {
        retryLater();
        return;
    }
    if (warBattleLog) {
        // The build comes first because it hands the log to the replay and fills the versus texts,
        // both of which the clip started next depends on.
        BuildNewBattle();
        startRoutine(BattleProcess());
    } else {
        retryLater();
    }
}

void ForcefightBattleUIPanel::afterWarLogFail(const Response&) {
    isReqLoging = false;
    UIManager::endCommLoading();
    // Also before the first battle: the loading cover never stays.
    retryLater();
}

void ForcefightBattleUIPanel::afterWatchWarLogFail(const Response&) {
    isReqLoging = false;
    UIManager::endCommLoading();
    // A watched war is not asked for again after a failure. It is reported as ended, with the last
    // log received.
    Updater::runParamCallback(Key::forcefight_end, ObjectArray{warBattleLog});
}

// ---- a new battle

std::shared_ptr<WarBattlePlayer> ForcefightBattleUIPanel::getAllyBattlePlayer() const {
    // Guild 1 of the log stands on the left when isAlly is 1; any other value swaps the sides. The
    // enemy getter mirrors this test, so the two must change together.
    return isAlly == 1 ? battlePlayer1 : battlePlayer2;
}

std::shared_ptr<WarBattlePlayer> ForcefightBattleUIPanel::getEnemyBattlePlayer() const {
    return isAlly == 1 ? battlePlayer2 : battlePlayer1;
}

void ForcefightBattleUIPanel::BuildNewBattle() {
    const auto& war = WarDataSet::warMain;
    // The copied pointer keeps this log alive until the build is done, even if the member is
    // replaced meanwhile.
    const auto log = warBattleLog;
    if (!war || !log) return;
    setShown(objObserving, warId >= 1);
    setShown(objArrow, warId < 1);
    const auto& tourny = WarDataSet::tournyData;
    setShown(objLive, tourny && (tourny->is_watch || tourny->next_round == 0));
    setShown(objCritical, false);
    setShown(objLoading, false);

    const std::array<std::shared_ptr<GuildWar>, 2> guild = {WarDataSet::getAllyGuildwar(isWatch, isAlly),
                                                            WarDataSet::getEnemyGuildwar(isWatch, isAlly)};
    const auto ally = getAllyBattlePlayer();
    const auto enemy = getEnemyBattlePlayer();
    const std::array<std::shared_ptr<WarBattlePlayer>, 2> fighter = {ally, enemy};

    // The counters show who is left, starting with the current fighter: in a queue of 30 whose
    // 28th member fights, three remain and the text reads "03/30". Without a fighter the id -1 is
    // searched for, so that the list comes out empty.
    curAllyOrderUser = battlePanelFrom(war->getAllyOrderUser(isAlly), ally ? ally->player_id : -1);
    curEnemyOrderUser = battlePanelFrom(war->getEnemyOrderUser(isAlly), enemy ? enemy->player_id : -1);
    battlePanelSet(textDeptMember[0], battlePanelTwoDigits(battlePanelCount(curAllyOrderUser)) + "/30");
    battlePanelSet(textDeptMember[1], battlePanelTwoDigits(battlePanelCount(curEnemyOrderUser)) + "/30");
    for (int s = 0; s < 2; ++s) {
        const auto& g = guild[s];
        battlePanelSet(textDeckName[s], g ? RichText::escape(g->name) : "");
        // Any legion other than "Meca", and also a missing guild, shows the magi icon, so exactly
        // one of the two is chosen.
        const bool meca = g && g->legion == "Meca";
        setShown(objDeckMeca[s], meca);
        setShown(objDeckMagi[s], !meca);
    }
    BuildGuardianDeploy(curAllyOrderUser, curEnemyOrderUser);

    if (auto* manager = replay()) manager->setBattleSetting(*log);
    // From here on this battle counts as shown. sendLogReq and afterLogReply compare against this
    // value to tell a new battle from a repeated one.
    battleAt = war->battle_at;

    battlePanelSet(textDeptDmg[0], std::to_string(log->getAllyAtk(isAlly)));
    battlePanelSet(textDeptDmg[1], std::to_string(log->getEnemyAtk(isAlly)));
    battlePanelSet(textHp[0], ZUtil::commaInt(log->getAllyHp(isAlly)));
    battlePanelSet(textHp[1], ZUtil::commaInt(log->getEnemyHp(isAlly)));
    for (auto* gauge : imgHpGauge) battlePanelFill(gauge, 1);

    for (int s = 0; s < 2; ++s) {
        const auto& f = fighter[s];
        battlePanelSet(textName[s], f ? RichText::escape(f->name) : "");
        battlePanelSet(textLv[s], f ? "Lv." + std::to_string(f->level1) : "");
        // A missing fighter passes group 0, which hides all three icons and so clears those of the
        // battle before.
        battlePanelGroup(objGroupIcon[s], f ? f->group : 0);
        battlePanelGroup(objVsGroupIcon[s], f ? f->group : 0);
        battlePanelSet(textVsName[s], f ? RichText::escape(f->name) : "");
        battlePanelSet(textVsDept[s], guild[s] ? RichText::escape(guild[s]->name) : "");
    }

    // Group 1 beats 2, 2 beats 3, 3 beats 1.
    const int ga = ally ? ally->group : 0;
    const int ge = enemy ? enemy->group : 0;
    if (ga >= 1 && ga <= 3) {
        if (ge >= 1 && ge <= 3) {
            // Own group 1 against enemy group 2 marks the own side, 1 against 3 the enemy, and
            // equal groups neither.
            const bool allyWins = (ga == 1 && ge == 2) || (ga == 2 && ge == 3) || (ga == 3 && ge == 1);
            const bool enemyWins = (ge == 1 && ga == 2) || (ge == 2 && ga == 3) || (ge == 3 && ga == 1);
            setShown(objBuff[0], allyWins);
            setShown(objBuff[1], enemyWins);
        }
    } else {
        setShown(objBuff[0], false);
        setShown(objBuff[1], ge != 0);
    }
    // The versus screen copies the state of the panel's icons, so this has to come after they are
    // set.
    for (int s = 0; s < 2; ++s) setShown(objVsBuff[s], objBuff[s] && objBuff[s]->activeSelf());

    // Challenger marks by the fighters' kill streaks.
    const int a = ally ? ally->kill : 0;
    const int e = enemy ? enemy->kill : 0;
    auto marks = [this](bool left, bool right) {
        setShown(objChallenger[0], left);
        setShown(objChallenger[1], right);
    };
    if (a == 0) {
        if (e == 1)
            marks(false, false);
        else if (e >= 2)
            marks(true, false);
    } else if (a == 1) {
        if (e == 0)
            marks(false, false);
        else
            marks(false, true);
    } else if (a >= 2) {
        marks(false, true);
    } else if (e >= 1) {
        marks(true, false);
    }

    // The winning fighter and his guild are chosen by the same test, so the name and the guild on
    // the winner screen belong to one side.
    const auto winner = log->isAllyWin(isAlly) ? ally : enemy;
    const auto& winGuild = log->isAllyWin(isAlly) ? guild[0] : guild[1];
    const std::string winName = winner ? RichText::escape(winner->name) : "";
    // Without a localized line the bare name is shown, whereas the info text further down falls
    // back to an empty one.
    battlePanelSet(textWinName, Locale::getValue("FORCEFIGHT_WINNER_USER_NAME", std::vector<std::string>{winName})
                                    .value_or(winName));
    battlePanelSet(textWinDept, winGuild ? RichText::escape(winGuild->name) : "");
    const std::vector<std::string> info = {std::to_string(winner ? winner->kill : 0),
                                           std::to_string(winner ? winner->damage : 0)};
    battlePanelSet(textWinInfo, Locale::getValue("FORCEFIGHT_WINNER_USER_INFO", info).value_or(""));
}

void ForcefightBattleUIPanel::BuildGuardianDeploy(const WarList<WarOrderUser>& allyUser,
                                                  const WarList<WarOrderUser>& enemyUser) {
    for (auto* rows : {&memberSlot, &enemySlot})
        for (auto& [key, row] : *rows) setShown(row->gameObject(), false);
    setShown(objDeck, true);
    // The arrow blocks are worked out anew on each build, because a reorder or a new battle
    // changes the member's place in the queue.
    isBlockMoveLeft = false;
    isBlockMoveRight = false;
    setShown(objDeckOpen, !isOpenDeck);
    setShown(objDeckClose, isOpenDeck);
    const int64_t me = battlePanelPlayerId();
    for (int side = 0; side < 2; ++side) {
        const auto& users = side == 0 ? allyUser : enemyUser;
        auto& rows = side == 0 ? memberSlot : enemySlot;
        for (int i = 0; i < ROW_COUNT; ++i) {
            const auto it = rows.find(i + 1);
            if (it == rows.end()) continue;
            auto* row = it->second;
            // Cleared before the collapsed check, so a row that stays hidden keeps nothing of its
            // former member when the list is opened later.
            row->Clear();
            if (i >= ROW_COUNT_CLOSED && !isOpenDeck) continue;
            setShown(row->gameObject(), true);
            // Queues shorter than the list get blank rows: with 12 members left, the shown rows
            // from 13 on are empty.
            const auto user = i < static_cast<int>(battlePanelCount(users)) ? (*users)[i] : nullptr;
            if (!user) {
                row->BuildMainBlank();
                continue;
            }
            row->BuildMain(user, false);
            // The queue starts at the current fighter, so the first two rows are he and the next
            // in line. If the own member is one of them, both arrows are blocked.
            if (i < 2) row->setMarkHead();
            if (side == 0 && user->player_id == me) {
                row->setMarkMe();
                if (i < 2) {
                    isBlockMoveLeft = true;
                    isBlockMoveRight = true;
                }
            }
        }
    }
    // The last member cannot move left. This looks at the queue and not at the rows, so it also
    // holds while the collapsed list hides him.
    if (battlePanelCount(allyUser) > 0 && allyUser->back() && allyUser->back()->player_id == me)
        isBlockMoveLeft = true;
}

// ---- versus, fight and winner

void ForcefightBattleUIPanel::playState(const std::string& state) {
    setShown(objStateVfx, true);
    if (!aniState) return;
    // The animator is reset before playing, so a clip that ran for the previous battle starts
    // again from its beginning.
    aniState->rebind();
    aniState->play(state);
}

// One battle runs as a chain: the versus clip ends in endVsAni, which starts the replay; its
// damage events reach battleDamage and its end event battleEnd; the winner clip ends in
// endResultAni, which requests the next log. This routine just sets off the first link, and the
// rest follows from callbacks.
platform::Routine ForcefightBattleUIPanel::BattleProcess() {
    setShown(objLoading, false);
    playState(kBattlePanelVsAni);
    startRoutine(waitClip(kBattlePanelVsAni, false));
    co_await platform::nextFrame();
}

// The clip's end runs the holder's first (winner clips) or second (versus) callback.
platform::Routine ForcefightBattleUIPanel::waitClip(std::string state, bool first) {
    // Each wait takes a new token, so if another clip starts before this one is over, only the
    // latest wait runs its callback.
    const int token = ++clipToken_;
    // A clip of 2 seconds at speed 2 is waited for 1 second. A speed of 0 or below counts as 1,
    // which avoids a division by zero, and without an animator the wait is 0, so the callback
    // still moves the battle on.
    const float speed = aniState && aniState->speed > 0 ? aniState->speed : 1.0f;
    const double length = aniState ? aniState->clipLength(state) / speed : 0.0;
    co_await platform::waitSeconds(length);
    if (token != clipToken_ || !aniStateHolder) co_return;
    if (first)
        aniStateHolder->runCallback();
    else
        aniStateHolder->runCallback2();
}

void ForcefightBattleUIPanel::endVsAni() {
    setShown(objStateVfx, false);
    if (auto* manager = replay()) manager->forcefightStart(isAlly);
}

std::array<ForcefightBattleUIPanel::HpMove, 2> ForcefightBattleUIPanel::hpMoveOf(const WarBattleLog& log,
                                                                                 int isAlly, int round) {
    const float hp[2] = {static_cast<float>(log.getAllyHp(isAlly)), static_cast<float>(log.getEnemyHp(isAlly))};
    const float result[2] = {static_cast<float>(log.getAllyResultHp(isAlly)),
                             static_cast<float>(log.getEnemyResultHp(isAlly))};
    // A log without rounds fights one.
    const int rounds = log.round < 1 ? 1 : log.round;
    std::array<HpMove, 2> out;
    for (int s = 0; s < 2; ++s) {
        // From 900 to 300 HP over 3 rounds the step is 200, so round 2 goes from 700 to 500. The
        // last round takes the log's result itself as target, so rounding in the step cannot leave
        // a remainder.
        const float step = (hp[s] - result[s]) / static_cast<float>(rounds);
        out[s].max = hp[s];
        out[s].target = round == rounds ? result[s] : hp[s] - step * static_cast<float>(round);
        out[s].start = hp[s] - step * static_cast<float>(round - 1);
    }
    return out;
}

void ForcefightBattleUIPanel::battleDamage(int round) {
    const auto log = warBattleLog;
    if (!log) return;
    // Other round numbers have no HP step and no list of fallen guardians here, so they are passed
    // over; the critical effect below does not depend on the round.
    if (round >= 1 && round <= 3) {
        startRoutine(BattleHpProcess(hpMoveOf(*log, isAlly, round)));
        if (auto* manager = replay()) {
            // Guild 1 stands on the left when isAlly is 1.
            manager->setDead(battlePanelDefeated(*log, round, 1), isAlly == 1);
            manager->setDead(battlePanelDefeated(*log, round, 2), isAlly != 1);
        }
    }
    if (log->is_critical) {
        // BattleHpProcess hides this effect again when its bars arrive. That routine waits at
        // least one frame before it ends, so showing the effect after starting it is in order.
        setShown(objCritical, true);
        if (aniCritical) {
            aniCritical->rebind();
            aniCritical->play(kBattlePanelCriticalAni);
        }
    }
}

platform::Routine ForcefightBattleUIPanel::BattleHpProcess(std::array<HpMove, 2> moves) {
    float p = 0;
    while (true) {
        p += HP_BAR_SPEED * static_cast<float>(platform::FrameLoop::deltaTime());
        for (int s = 0; s < 2; ++s) {
            const auto& m = moves[s];
            // Halfway from 700 to 500 this gives 600. The gauge divides by the HP at the start of
            // the battle, so with 900 it stands at two thirds and does not refill between rounds.
            const float shown = m.start - p * (m.start - m.target);
            battlePanelSet(textHp[s], ZUtil::commaInt(static_cast<int64_t>(shown)));
            // A side without HP gets an empty gauge instead of a division by zero.
            battlePanelFill(imgHpGauge[s], m.max > 0 ? shown / m.max : 0);
        }
        co_await platform::nextFrame();
        if (p >= 1) break;
    }
    // The last frame can carry p past 1 and the number past its target, so the text is finally set
    // to the target itself.
    for (int s = 0; s < 2; ++s) battlePanelSet(textHp[s], ZUtil::commaInt(static_cast<int64_t>(moves[s].target)));
    setShown(objCritical, false);
}

void ForcefightBattleUIPanel::battleEnd() {
    const auto log = warBattleLog;
    if (!log) return;
    const auto winner = log->isAllyWin(isAlly) ? getAllyBattlePlayer() : getEnemyBattlePlayer();
    // The challenger clip needs a winner with at least CHALLENGER_KILL kills. A missing winner
    // record falls back to the victory clip.
    const char* state = winner && winner->kill >= CHALLENGER_KILL ? kBattlePanelChallengerAni : kBattlePanelVictoryAni;
    playState(state);
    startRoutine(waitClip(state, true));
}

void ForcefightBattleUIPanel::endResultAni() {
    setShown(objStateVfx, false);
    // Forced, because the stored war may still name the battle just shown, and an unforced call
    // would then return without asking for the next one.
    sendLogReq(true);
}

// ---- buttons

void ForcefightBattleUIPanel::onClickClose() {
    SoundControl::playEffectBtn(2);
    if (closeCallback) {
        // The callback is copied before the call, so it stays valid while running even if closing
        // the panel replaces or clears the member.
        auto close = closeCallback;
        close();
    }
}

void ForcefightBattleUIPanel::onClickLeft() { SoundControl::playEffectBtn(1); }

void ForcefightBattleUIPanel::onClickRight() { SoundControl::playEffectBtn(1); }

void ForcefightBattleUIPanel::onClickReadyLeft() {
    // Despite its name the flag is true during the cooldown, so a tap in that time is ignored
    // without sound or message.
    if (isReadyOrderAble) return;
    if (isBlockMoveLeft) {
        UIManager::playToast(Locale::get("SERVER_not_order_state"));
        return;
    }
    SoundControl::playEffectBtn(1);
    // The cooldown starts before the request is sent, so a second tap cannot send another. It is
    // ended by update after the set time, not by the reply.
    isReadyOrderAble = true;
    readyOrderCheckTime = 0;
    std::weak_ptr<bool> alive = alive_;
    WarLogic::reqWarReorderLastBattle([alive, this] {
        if (auto a = alive.lock(); a && *a) onCallChangeOrderReady();
    });
}

void ForcefightBattleUIPanel::onClickReadyRight() {
    if (isReadyOrderAble) return;
    // This arrow stays open to the last member of the queue, for whom only the left one is
    // blocked.
    if (isBlockMoveRight) {
        UIManager::playToast(Locale::get("SERVER_not_order_state"));
        return;
    }
    SoundControl::playEffectBtn(1);
    isReadyOrderAble = true;
    readyOrderCheckTime = 0;
    std::weak_ptr<bool> alive = alive_;
    WarLogic::reqWarReorderThird([alive, this] {
        if (auto a = alive.lock(); a && *a) onCallChangeOrderReady();
    });
}

void ForcefightBattleUIPanel::onCallChangeOrderReady() {
    const auto& war = WarDataSet::warMain;
    if (!war) return;
    // The queues start at the war's current battle ids here and not at the fighters of the last
    // log, as the reorder reply brings no new fighter records. Just the lists are redrawn; the
    // running battle is left alone.
    curAllyOrderUser = battlePanelFrom(war->getAllyOrderUser(isAlly), war->getAllyBattleId(isAlly));
    curEnemyOrderUser = battlePanelFrom(war->getEnemyOrderUser(isAlly), war->getEnemyBattleId(isAlly));
    BuildGuardianDeploy(curAllyOrderUser, curEnemyOrderUser);
}

void ForcefightBattleUIPanel::onClickOpenSlots() {
    SoundControl::playEffectBtn(1);
    isOpenDeck = true;
    // The list is redrawn from the stored queues, without a request. This also swaps the open and
    // close buttons.
    BuildGuardianDeploy(curAllyOrderUser, curEnemyOrderUser);
}

void ForcefightBattleUIPanel::onClickCloseSlots() {
    SoundControl::playEffectBtn(1);
    isOpenDeck = false;
    BuildGuardianDeploy(curAllyOrderUser, curEnemyOrderUser);
}

void ForcefightBattleUIPanel::update(double dt) {
    if (isReadyOrderAble) {
        readyOrderCheckTime = platform::addFrameTime(readyOrderCheckTime, dt);
        if (readyOrderCheckTime < readyOrderRefreshTime) {
            for (auto* fill : imgArrowFill) {
                if (!fill) continue;
                setShown(fill->gameObject(), true);
                // The fill runs down from full to empty: 3 seconds into a cooldown of 10 it stands
                // at 0.7.
                fill->setFillAmount(static_cast<float>(1 - readyOrderCheckTime / readyOrderRefreshTime));
            }
            // Returning here keeps the fill on show, since the lines below reset and hide it on
            // every frame outside the cooldown.
            return;
        }
        isReadyOrderAble = false;
    }
    readyOrderCheckTime = 0;
    for (auto* fill : imgArrowFill) {
        battlePanelFill(fill, 1);
        if (fill) setShown(fill->gameObject(), false);
    }
}

void ForcefightBattleUIPanel::onDestroy() {
    unlinkEvent();
    // The button handlers capture the panel, so they are released along with it, after the events
    // are unlinked.
    for (auto* b : {&btnLeft_, &btnRight_, &btnOpen_, &btnClose_}) b->release();
}

}  // namespace game
