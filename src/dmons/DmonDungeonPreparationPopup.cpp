// The dmon dungeon preparation popup and its mission line.
#include "dmons/DmonDungeonPreparationPopup.h"

#include <cmath>
#include <cstdio>

#include "battle/BattlePartyManager.h"
#include "battle/ui/BattleTitleUI.h"
#include "battle/ui/BattleUI.h"
#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonDeckPopup.h"
#include "dmons/DmonDungeonLogic.h"
#include "dmons/DmonDungeonResultPopup.h"
#include "dmons/DmonDungeonUI.h"
#include "dmons/DmonIdle.h"
#include "dmons/DmonOptionModels.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "guardians/widgets/GuardianListSlot.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows one dungeon floor with its reward, bans, party, missions and entries, and leads the player
// into the battle and back. refreshUI takes the floor row and runs the build steps. The enter
// button checks party, tickets, entries and cash, then startBattle sends the request; after the
// reply a fade leads to battleStart, which swaps the popups for the battle screens. Leaving or a
// failed end report leads to returnToDungeon, while a finished battle opens the result popup. ddm
// is the floor shared by all these steps.
const bool kDmonDungeonPreparationPopupRegistered =
    UIRegistry::add<DmonDungeonPreparationPopup>("DmonDungeonPreparationPopup");
constexpr const char* kDmonDungeonPreparationPopupTag = "[DmonDungeonPreparationPopup]";

using Limit = ZUtil::EntryLimitType;

// The ban icon of each entry limit that has one.
constexpr std::pair<Limit, const char*> kDmonPreparationBanIcons[] = {
    {Limit::patch, "patch"}, {Limit::publi, "publi"}, {Limit::cheat, "cheat"}, {Limit::star3, "3star"},
    {Limit::star4, "4star"}, {Limit::star5, "5star"}, {Limit::a, "ap"},        {Limit::p, "ad"},
};

std::string preparationText(const char* key, const std::vector<std::string>& values) {
    // A key without a text gives an empty line instead of an error.
    return Locale::getValue(key, values).value_or("");
}

// A whole count without decimals, else the shortest text of the number.
std::string plainNumber(double value) {
    // The bound keeps the cast within long long. 3.0 gives "3" and 2.5 gives "2.5"; 1e15 and
    // above, as well as infinity and NaN, go to %g, which keeps six significant digits, so 1e15
    // gives "1e+15".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

// The floor dmon's name; "NODATA_DEMON" for a floor without one.
std::string floorDmonName(const DmonDungeonModel& ddm) {
    if (ddm.dmon_type == "None") return Locale::get("NODATA_DEMON");
    if (auto model = DmonDataSet::getDmonModel(ddm.dmon_type)) return Locale::getDmonName(model->idx);
    // An unknown type is logged and shown as an empty name, while "None" is a regular case with
    // its own text.
    Log::w(kDmonDungeonPreparationPopupTag, "no dmon row for", ddm.dmon_type);
    return "";
}

bool missionFlag(const PlayerDmonStage* pds, int k) {
    // No stage record means that nothing has been cleared. k counts from 1, and a number other
    // than 1 or 2 reads mission3.
    if (!pds) return false;
    return k == 1 ? pds->mission1 : k == 2 ? pds->mission2 : pds->mission3;
}

}  // namespace

// ---- mission line

UIParam DmonMissionSlot::makeParam(bool isClear, std::shared_ptr<const DmonDungeonMissionModel> ddmm) {
    auto p = newParam();
    (*p)["is_clear"] = isClear;
    (*p)["dmon_dungeon_mission_model"] = std::move(ddmm);
    return p;
}

void DmonMissionSlot::init() {
    // init is reached from the popup, from build and from buildInfo; the flag makes the later
    // calls cheap and harmless.
    if (onInit) return;
    auto* root = gameObject();
    starOn = platform::ui::requireObject(root, "Star_on");
    starOff = platform::ui::requireObject(root, "Star_off");
    text = platform::ui::requireElement<platform::ui::Text>(root, "Text");
    text2 = platform::ui::getText(root, "Text2");
    onInit = true;
    reloadLocale();
}

void DmonMissionSlot::build(const UIParam& param) {
    init();
    const auto mission =
        paramOr<std::shared_ptr<const DmonDungeonMissionModel>>(param, "dmon_dungeon_mission_model", nullptr);
    buildInfo(paramOr<bool>(param, "is_clear", false), mission.get());
}

void DmonMissionSlot::buildInfo(bool isClear, const DmonDungeonMissionModel* mission) {
    init();
    // A slot is used again for other floors, so both stars are switched off before the right one
    // is shown.
    platform::ui::setShown(starOn, false);
    platform::ui::setShown(starOff, false);
    std::string line;
    if (mission) {
        const std::string key = Locale::getDmonMissionKey(mission->mission_type);
        // For IncludingGuardians the value is a guardian type and is shown by its localized name;
        // for the other types the value goes into the text as it is.
        const std::string value = mission->mission_type == DmonMissionType::IncludingGuardians
                                      ? Locale::getGuardianName(mission->value)
                                      : mission->value;
        if (!key.empty()) line = preparationText(key.c_str(), {value});
    }
    // Also runs without a mission: the slot then shows its star beside an empty line.
    platform::ui::setShown(isClear ? starOn : starOff, true);
    if (text) {
        text->text = line;
        // The colours are given in 0 to 255 steps and divided to the 0 to 1 range: a cleared line
        // is pale yellow, an open one grey-blue.
        text->color = isClear ? platform::ui::Color{237 / 255.f, 236 / 255.f, 172 / 255.f, 1}
                              : platform::ui::Color{83 / 255.f, 127 / 255.f, 138 / 255.f, 1};
    }
    if (text2) text2->text = line;
    gameObject()->setActive(true);
}

void DmonMissionSlot::reloadLocale() {
    if (!onInit) return;
    applyLocaleFont({text, text2});
}

// ---- popup

UIParam DmonDungeonPreparationPopup::makeParam(std::shared_ptr<const DmonDungeonModel> ddm) {
    auto p = newParam();
    (*p)["dmon_dungeon_model"] = std::move(ddm);
    return p;
}

void DmonDungeonPreparationPopup::init() {
    // A second pass would append to banIcons_ again and rebind the buttons.
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::requireObject;
    using platform::ui::Text;
    auto* root = gameObject();
    dim_.bind(root, "dim", [this] { onClose(); });
    close_.bind(root, "Popup/close_icon", [this] { onClose(); });
    title_ = requireElement<Text>(root, "Popup/Title/Text");
    rewardCaption_ = requireElement<Text>(root, "Popup/Reward/Caption");
    dmonCaption_ = requireElement<Text>(root, "Popup/Reward/DmonCaption");
    dmonName_ = requireElement<Text>(root, "Popup/Reward/Name");
    countText_ = requireElement<Text>(root, "Popup/Reward/Count");
    eggIcon_ = requireObject(root, "Popup/Reward/Egg");
    genomeIcon_ = requireObject(root, "Popup/Reward/Genome");
    if (auto* pic = requireObject(root, "Popup/Reward/Dmon")) {
        // Uses the component already on the object and adds one only when there is none; the
        // guardian and mission slots below do the same.
        dmonIdle_ = pic->getComponent<DmonIdle>();
        if (!dmonIdle_) dmonIdle_ = pic->addComponent<DmonIdle>();
    }
    // Filled with nulls at full length so that slot i keeps its index even when another slot's
    // object is missing; the users skip the nulls.
    guardianSlots_.assign(kGuardianSlotCount, nullptr);
    for (int i = 0; i < kGuardianSlotCount; ++i) {
        auto* obj = requireObject(root, "Popup/Party/Grid/Slot" + std::to_string(i + 1));
        if (!obj) continue;
        auto* slot = obj->getComponent<GuardianListSlot>();
        if (!slot) slot = obj->addComponent<GuardianListSlot>();
        guardianSlots_[i] = slot;
    }
    banCaption_ = requireElement<Text>(root, "Popup/Party/Ban/Caption");
    tooltip_.bind(root, "Popup/Party/Ban/Btn_tooltip", [] {
        SoundControl::playEffectBtn(1);
        UIManager::load(UI::Type::dmon_dungeon_icon_info);
    });
    for (const auto& [limit, name] : kDmonPreparationBanIcons)
        if (auto* icon = requireObject(root, std::string("Popup/Party/Ban/Grid/") + name))
            banIcons_.emplace_back(static_cast<int>(limit), icon);
    missionCaption_ = requireElement<Text>(root, "Popup/Mission/Caption");
    for (int k = 0; k < 3; ++k) {
        auto* obj = requireObject(root, "Popup/Mission/Mission" + std::to_string(k + 1));
        if (!obj) continue;
        auto* slot = obj->getComponent<DmonMissionSlot>();
        if (!slot) slot = obj->addComponent<DmonMissionSlot>();
        // Binds the slot's parts now, so that its reloadLocale already works before the first
        // mission is shown.
        slot->init();
        missionSlots_[k] = slot;
    }
    deckBtn_.bind(root, "Popup/Btn_deck", [this] { openDeck(); });
    deckText_ = requireElement<Text>(root, "Popup/Btn_deck/Text");
    enterBtn_.bind(root, "Popup/Btn_enter", [this] {
        SoundControl::playEffectBtn(1);
        onClickEnterBtn();
    });
    enterText_ = requireElement<Text>(root, "Popup/Btn_enter/Text");
    ticketText_ = requireElement<Text>(root, "Popup/Btn_enter/Ticket");
    entriesText_ = requireElement<Text>(root, "Popup/Entries");
    // Set once all elements are bound; reloadLocale does nothing before that.
    onInit = true;
    initLocale();
}

void DmonDungeonPreparationPopup::initLocale() {
    applyLocaleFont({title_, rewardCaption_, dmonCaption_, dmonName_, countText_, banCaption_,
                     missionCaption_, deckText_, enterText_, ticketText_, entriesText_});
    if (rewardCaption_) rewardCaption_->text = Locale::get("REWARD");
    if (dmonCaption_) dmonCaption_->text = Locale::get("DMON_GET_REWARD");
    if (banCaption_) banCaption_->text = Locale::get("DMON_BLOCK_RULE");
    if (missionCaption_) missionCaption_->text = Locale::get("DMON_MISSION");
    if (deckText_) deckText_->text = Locale::get("GUILD_RAID_DECK_BUTTON_TITLE");
    if (enterText_) enterText_->text = Locale::get("ENTRY");
}

void DmonDungeonPreparationPopup::reloadLocale() {
    if (!onInit) return;
    initLocale();
    for (auto* slot : missionSlots_)
        if (slot) slot->reloadLocale();
    for (auto* slot : guardianSlots_)
        if (slot) slot->reloadLocale();
    // The floor title and the dmon's name depend on the language, so they are written again;
    // buildFloor needs a floor row, hence the test.
    if (ddm) buildFloor();
}

void DmonDungeonPreparationPopup::build(const UIParam& param) {
    init();
    refreshUI(paramOr<std::shared_ptr<const DmonDungeonModel>>(param, "dmon_dungeon_model", nullptr));
    gameObject()->setActive(true);
}

void DmonDungeonPreparationPopup::refreshUI(std::shared_ptr<const DmonDungeonModel> model) {
    init();
    ddm = std::move(model);
    // Without a row the old stage record is dropped and nothing is drawn. buildFloor,
    // buildMissions and buildBottom use ddm without a test and rely on this return.
    if (!ddm) {
        Log::w(kDmonDungeonPreparationPopupTag, "opened without a floor row");
        pds.reset();
        return;
    }
    pds = DmonDataSet::getPlayerDmonStage(*ddm);
    // The build steps below only switch icons on, so those of the previous floor are hidden here
    // first.
    platform::ui::setShown(eggIcon_, false);
    platform::ui::setShown(genomeIcon_, false);
    for (auto& [limit, icon] : banIcons_) platform::ui::setShown(icon, false);
    buildFloor();
    buildParty();
    buildMissions();
    buildBottom();
}

void DmonDungeonPreparationPopup::buildFloor() {
    // Needs ddm to be set; both callers, refreshUI and reloadLocale, see to that.
    if (title_) title_->text = preparationText("FLOOR", {Util::digit(ddm->stage)});
    if (dmonIdle_) dmonIdle_->setInfo(*ddm);
    if (dmonName_) dmonName_->text = floorDmonName(*ddm);
    const bool egg = ddm->reward.reward_type == RewardType::dmon_egg;
    platform::ui::setShown(egg ? eggIcon_ : genomeIcon_, true);
    // An egg reward is always shown as one, whatever count the row holds; other rewards show their
    // count.
    if (countText_) countText_->text = egg ? "1" : plainNumber(ddm->reward.count);
}

void DmonDungeonPreparationPopup::buildParty() {
    // The deck popup calls this directly when it closes, so it can't count on refreshUI's test.
    if (!ddm) return;
    const ZUtil::EntryLimit limits = ddm->entry_limit;
    const auto party = DmonDataSet::partyList();
    // Gives the party and the floor's limits to BattlePartyManager on each rebuild, so that an
    // edited deck reaches it too; onClickEnterBtn later reads that class's noBanGuardianList.
    BattlePartyManager::setPartyDataEntryLimit(party, limits);
    partyList = GuardianSortingSystem::entryLimitSort(party, limits);
    for (int i = 0; i < kGuardianSlotCount; ++i) {
        GuardianListSlot* slot = guardianSlots_[i];
        if (!slot) continue;
        slot->init();
        slot->clear();
        // Slots past the end of the party are filled with null and stay visible: with three
        // guardians, slots 0 to 2 get one and the rest are empty. A tap on either kind opens the
        // deck popup.
        const bool has = i < static_cast<int>(partyList.size());
        slot->setInfo(has ? partyList[i] : nullptr);
        slot->buildPreparation();
        // has is tested first, as partyList[i] would otherwise be read past its end.
        if (has && ZUtil::checkBannedGuardian(*partyList[i], limits)) slot->buildOnlyLockObj();
        slot->setClickCb([this](const std::string&) { openDeck(); });
        slot->gameObject()->setActive(true);
    }
    for (auto& [limit, icon] : banIcons_)
        for (Limit l : ddm->entry_limit)
            if (static_cast<int>(l) == limit) platform::ui::setShown(icon, true);
}

void DmonDungeonPreparationPopup::buildMissions() {
    for (int k = 1; k <= 3; ++k) {
        DmonMissionSlot* slot = missionSlots_[k - 1];
        if (!slot) continue;
        const size_t i = static_cast<size_t>(k - 1);
        // A floor may list fewer than three missions: with two ids, k = 3 gives i = 2, which is
        // not below 2, so the slot gets null and an empty line.
        auto mission = i < ddm->mission.size() ? DmonDataSet::getMissionModel(ddm->mission[i]) : nullptr;
        slot->build(DmonMissionSlot::makeParam(missionFlag(pds.get(), k), mission));
    }
}

void DmonDungeonPreparationPopup::buildBottom() {
    const auto& dungeon = DmonDataSet::player_dmon_dungeon;
    const auto& constants = DmonDataSet::dmonDungeonConstModel;
    // Written as owned over maximum: 2 tickets of 5 give "2/5". A missing record or constant row
    // counts as 0.
    if (ticketText_)
        ticketText_->text = std::to_string(dungeon ? dungeon->ticket_count : 0) + "/" +
                            std::to_string(constants ? constants->max_ticket : 0);
    if (entriesText_)
        entriesText_->text =
            preparationText("DMON_DUNGEON_LEFT_ENTRY",
                            {Util::digit(pds ? pds->entries_left : 0), Util::digit(ddm->stage == 1 ? 1 : 3)});
}

void DmonDungeonPreparationPopup::onClose() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::dmon_dungeon_preparation, true);
}

void DmonDungeonPreparationPopup::openDeck() {
    SoundControl::playEffectBtn(1);
    // The floor row goes along because the deck popup takes its bans from it.
    UIManager::load(UI::Type::dmon_dungeon_deck, DmonDungeonDeckPopup::makeParam(ddm));
}

// ---- entry

void DmonDungeonPreparationPopup::onClickEnterBtn() {
    if (!ddm) return;
    // Asks for a guardian that the floor doesn't ban, so a party made up of banned guardians alone
    // is turned away like an empty one.
    if (BattlePartyManager::noBanGuardianList.empty()) {
        UIManager::openAlertPopup(Locale::get("CANNOT_ENTRY_PYRAMID_REASON_NO_IN_PARTY"));
        return;
    }
    // Read again because the entries may have changed since the popup was drawn.
    pds = DmonDataSet::getPlayerDmonStage(*ddm);
    const auto dungeon = DmonDataSet::player_dmon_dungeon;
    if (!pds || !dungeon) return;
    // Tickets go first: with at least one, no cash is offered, and a floor without entries left
    // ends with a toast.
    if (dungeon->ticket_count > 0) {
        if (pds->entries_left < 1) {
            UIManager::playToast(Locale::get("NOT_ENOUGH_ENTRIES_LEFT"));
            return;
        }
        startBattle(false);
        return;
    }
    const int maxCash = DmonDataSet::dmonDungeonConstModel ? DmonDataSet::dmonDungeonConstModel->max_cash : 0;
    // Without tickets, cash_count is what remains of the paid starts. With 2 left of at most 3,
    // the dialog below is filled with 2 and 3; with 0 the player gets an alert and no dialog.
    if (dungeon->cash_count < 1) {
        UIManager::openAlertPopup(
            preparationText("CANNOT_ENTRY_DUNGEON_REASON_EXCESS_DIA_BUY_COUNT", {Util::digit(maxCash)}));
        return;
    }
    UIManager::loadYesNoCostPopup(preparationText("DIALOG_NOT_ENOUGH_DUNGEON_TICKET",
                                                  {Util::digit(dungeon->cash_count), Util::digit(maxCash)}),
                                  RewardType::cash, Util::digit(DmonDataSet::cash_cost), false,
                                  [this](const ObjectArray*) {
                                      // On the paid path the entries are checked only now, after
                                      // the answer to the dialog.
                                      if (!pds || pds->entries_left < 1) {
                                          UIManager::playToast(Locale::get("NOT_ENOUGH_ENTRIES_LEFT"));
                                          return;
                                      }
                                      const auto& player = PlayerDataSet::player;
                                      // Having exactly the price is enough: 50 cash pays a cost of
                                      // 50. PlayerDataSet is read at the answer, so a change made
                                      // while the dialog was open counts.
                                      if (player && player->cash >= DmonDataSet::cash_cost)
                                          startBattle(true);
                                      else
                                          UIManager::playToast(Locale::get("NOT_ENOUGH_DIAMOND_2"));
                                  });
}

void DmonDungeonPreparationPopup::startBattle(bool useCash) {
    // The row is held by the callback and put back into ddm there, so the battle uses the floor
    // that was requested even if the popup has been given another one while waiting. A refused
    // start has already shown its own toast, so the returned bool is not used.
    auto floor = ddm;
    DmonDungeonLogic::dmonDungeonStart(floor->difficulty, floor->stage, useCash, [this, floor] {
        ddm = floor;
        onAfterStart();
    });
}

void DmonDungeonPreparationPopup::onAfterStart() {
    // Installed once the start is accepted, so that a failed end report of this battle finds a way
    // back to the dungeon.
    DmonDungeonLogic::onEndFailed = [this] { onEndFailed(); };
    UIManager::allFadeOutIn([this] { battleStart(); }, kDmonDungeonPreparationFadeTime);
}

void DmonDungeonPreparationPopup::battleStart() {
    if (SoundControl::isPlayingNow(GameMain::BGM_DUNGEON)) SoundControl::playResume();
    // The battle is started in the scene before its title and battle screens are loaded below.
    if (GameMain::instance)
        GameMain::instance->startDmonDungeon(ddm->difficulty, ddm->stage);
    else
        Log::w(kDmonDungeonPreparationPopupTag, "no game scene for the dmon dungeon battle");
    // Removes a result popup that is still on screen, as when this battle was started from behind
    // an earlier one's result.
    if (UI* result = UIManager::getUI(UI::Type::dmon_dungeon_result);
        result && result->gameObject()->activeInHierarchy())
        UIManager::unload(UI::Type::dmon_dungeon_result, true);
    UIManager::unload(UI::Type::main, false);
    UIManager::unload(UI::Type::dmon_dungeon_preparation, false);
    const std::string title = preparationText("DMON_DUNGEON_NAME", {floorDmonName(*ddm)});
    // The callbacks given to the title and battle screens capture this, and so does onEndFailed.
    // The popup object therefore has to stay alive until the battle has ended, although it is
    // unloaded just above.
    UIManager::load(UI::Type::battle_title,
                    BattleTitleUI::makeParam(GameMain::GAME_MODE::DMON_DUNGEON, title,
                                             Locale::getDmonDifficulty(ddm->difficulty),
                                             [this] { onDmonDungeonBack(); }));
    UIManager::load(UI::Type::battle, BattleUI::makeParam(GameMain::GAME_MODE::DMON_DUNGEON,
                                                          [this](bool r) { afterDmonDungeonEnd(r); }));
}

// ---- leaving the battle

void DmonDungeonPreparationPopup::onDmonDungeonBack() {
    // Halts the battle before the report goes out, so that it can't run on while the reply is
    // awaited.
    GameMain::isRun = false;
    // Leaving is reported as a loss with no mission met. The way back begins with the reply, also
    // one without its object; if the request fails, onEndFailed takes the same way.
    DmonDungeonLogic::dmonDungeonEnd(DmonDataSet::battle_id, false, "", false, false, false, [this] {
        UIManager::allFadeOutIn([this] { returnToDungeon(); }, kDmonDungeonPreparationFadeTime);
    });
}

void DmonDungeonPreparationPopup::onEndFailed() {
    Log::w(kDmonDungeonPreparationPopupTag,
           "the dmon dungeon end was not answered; back to the dungeon screen");
    UIManager::allFadeOutIn([this] { returnToDungeon(); }, kDmonDungeonPreparationFadeTime);
}

void DmonDungeonPreparationPopup::returnToDungeon() {
    // Cleared first, because the battle is over and a later failure must not lead here again.
    DmonDungeonLogic::onEndFailed = nullptr;
    // A copy of its own keeps the floor row at hand through the unloads and loads below, which may
    // touch this popup.
    auto floor = ddm;
    UIManager::unload(UI::Type::dmon_dungeon_result, true);
    UIManager::unload(UI::Type::battle_title, false);
    UIManager::load(UI::Type::dmon_dungeon, DmonDungeonUI::makeParam(false, floor));
    UIManager::load(UI::Type::dmon_dungeon_preparation, makeParam(floor));
    UIManager::load(UI::Type::main);
    // The counterpart of saveCurStage, which afterDmonDungeonStart ran before the battle took the
    // scene.
    if (GameMain::instance) GameMain::instance->restoreCurStage();
}

void DmonDungeonPreparationPopup::afterDmonDungeonEnd(bool) {
    // The argument is ignored. The verdict comes from DmonDataSet::is_win, which dmonDungeonEnd
    // sets when it sends the report, and the handler is dropped because the end has been dealt
    // with.
    DmonDungeonLogic::onEndFailed = nullptr;
    UIManager::load(UI::Type::dmon_dungeon_result,
                    DmonDungeonResultPopup::makeParam(DmonDataSet::is_win, ddm));
}

void DmonDungeonPreparationPopup::onDestroy() {
    // The handler captures this popup, so it must not outlive it. This comes before the onInit
    // test and so runs even if the layout was never bound.
    if (DmonDungeonLogic::onEndFailed) DmonDungeonLogic::onEndFailed = nullptr;
    if (!onInit) return;
    for (PopupButton* b : {&dim_, &close_, &tooltip_, &deckBtn_, &enterBtn_}) b->release();
}

}  // namespace game
