// A limited dungeon entry card.
#include "dungeons/LimitedDungeonSlot.h"

#include <string>

#include "core/time/TimeControl.h"
#include "dungeons/LimitedDungeonDeckPopup.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {

// Fills one dungeon entry card from a parameter that carries the entry. makeParam stores the entry
// under "limited_dungeon_info", build takes it out again, and the later steps read the kept
// limitedDungeonInfo. init finds the parts once, and clear hides the group icons and the lock
// before the other steps switch on what applies. The event's end date in LimitedDungeonDataSet
// decides both the lock and whether a tap opens the deck popup.
UIParam LimitedDungeonSlot::makeParam(LimitedDungeonDataSet::InfoPtr ldi) {
    auto p = newParam();
    (*p)["limited_dungeon_info"] = std::move(ldi);
    return p;
}

void LimitedDungeonSlot::init() {
    if (onInit) return;
    using namespace platform::ui;
    auto* root = gameObject();
    titleText = requireElement<Text>(root, "Frame_Title/Text");
    // An entry's name comes from the server: shown as it stands, never read as markup.
    if (titleText) titleText->richText = false;
    if (auto* figure = requireObject(root, "Frame_Slot/GuardianSD")) {
        guardianSD = figure->getComponent<platform::SkeletonAnimation>();
        // A figure object that has no skeleton component yet gets one, so buildSlot has something
        // to put the guardian on.
        if (!guardianSD) guardianSD = figure->addComponent<platform::SkeletonAnimation>();
    }
    using L = ZUtil::EntryLimitType;
    entryObjDic[L::patch] = requireObject(root, "Frame_Slot/Grid_Group/Icon_Patch");
    entryObjDic[L::publi] = requireObject(root, "Frame_Slot/Grid_Group/Icon_Publi");
    entryObjDic[L::cheat] = requireObject(root, "Frame_Slot/Grid_Group/Icon_Cheat");
    lockObj = requireObject(root, "Frame_Slot/SlotLocked");
    lockObjText = requireElement<Text>(root, "Frame_Slot/SlotLocked/text_notice");
    enterBtn.bind(root, "Frame_Slot", [this] { onClickEnterBtn(); });
    onInit = true;
    initLocale();
}

void LimitedDungeonSlot::initLocale() {
    for (auto* t : {titleText, lockObjText})
        if (t) Locale::setFontByLocale(t);
    if (lockObjText) lockObjText->text = Locale::get("HONOR_TOKEN_EVENT_END");
}

void LimitedDungeonSlot::onDestroy() { enterBtn.release(); }

void LimitedDungeonSlot::build(const UIParam& param) {
    init();
    // Kept before the steps below, which read the member and not the parameter. With no entry the
    // title is empty and no group icon is shown.
    limitedDungeonInfo = paramOr<LimitedDungeonDataSet::InfoPtr>(param, "limited_dungeon_info", nullptr);
    clear();
    buildTitle();
    buildSlot();
    buildCanEnter();
    buildLock();
    gameObject()->setActive(true);
}

void LimitedDungeonSlot::clear() {
    for (auto& [limit, obj] : entryObjDic)
        if (obj) obj->setActive(false);
    if (lockObj) lockObj->setActive(false);
}

void LimitedDungeonSlot::buildTitle() {
    if (titleText) titleText->text = limitedDungeonInfo ? limitedDungeonInfo->getName() : std::string();
}

void LimitedDungeonSlot::buildSlot() {
    if (!limitedDungeonInfo || !guardianSD) return;
    if (const auto model = GuardianDataSet::getGuardianModel(limitedDungeonInfo->target_guardian))
        SDManager::buildGuardianModelSD(guardianSD, *model, "idle", false, true, true);
}

void LimitedDungeonSlot::buildCanEnter() {
    if (!limitedDungeonInfo) return;
    for (const auto limit : limitedDungeonInfo->enter_group_arr) {
        // find is used, not operator[], so a group without an icon is skipped and adds no empty
        // element to the map.
        const auto it = entryObjDic.find(limit);
        if (it != entryObjDic.end() && it->second) it->second->setActive(true);
    }
}

void LimitedDungeonSlot::buildLock() {
    const auto& event = LimitedDungeonDataSet::limitedDungeon;
    // clear has already hidden the lock, so this step just has to show it. A remaining time of 1
    // leaves the card open, 0 locks it.
    if (lockObj && TimeControl::getRemainTime(event ? event->dungeon_end_date : 0) < 1) lockObj->setActive(true);
}

void LimitedDungeonSlot::onClickEnterBtn() {
    SoundControl::playEffectBtn(1);
    const auto& event = LimitedDungeonDataSet::limitedDungeon;
    // Asked again at the tap, because the period can run out while the card stays on screen with
    // the lock state of its last build.
    if (!limitedDungeonInfo || TimeControl::getRemainTime(event ? event->dungeon_end_date : 0) <= 0) return;
    // The deck popup reads the entry under the same key.
    UIManager::load(UI::Type::limited_dungeon_deck, LimitedDungeonDeckPopup::makeParam(limitedDungeonInfo));
}

void LimitedDungeonSlot::reloadLocale() {
    if (!onInit) return;
    initLocale();
    buildTitle();
}

}  // namespace game
