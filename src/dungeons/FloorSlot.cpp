// The shared parts of a floor row.
#include "dungeons/FloorSlot.h"

#include "core/foundation/Log.h"
#include "platform/ui/Find.h"
#include "player/MonsterPoolModel.h"
#include "player/StoryDataSet.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

// Finds the parts of a floor row, sets its fonts and fixed words, and shows what the player can do
// on that floor. init must run first, since the other methods work on the pointers it stores; a
// part that was not found stays null and is passed over when shown, hidden or given text.
// setFloorState picks the buttons from the floor number and the progress, and drawBoss takes the
// figure from the monster pool in StoryDataSet.
void setShownFloorPart(platform::GameObject* obj, bool shown) {
    if (obj) obj->setActive(shown);
}
void setShownFloorPart(platform::ui::Button* b, bool shown) {
    if (b) b->gameObject()->setActive(shown);
}

}  // namespace

platform::ui::RectTransform* FloorSlot::rectTransform() const {
    if (!thisRect) thisRect = platform::ui::rectOf(gameObject());
    return thisRect;
}

void FloorSlot::init() {
    using namespace platform::ui;
    auto* root = gameObject();
    if (auto* figure = requireObject(root, "FloorList/Frame_Guardian/Image")) {
        enemySD = figure->getComponent<platform::SkeletonAnimation>();
        // The layout object may come without the skeleton component; adding it here gives drawBoss
        // a figure to draw into.
        if (!enemySD) enemySD = figure->addComponent<platform::SkeletonAnimation>();
    }
    immuneObj = requireObject(root, "FloorList/Frame_Immune");
    // The order sets the meaning of the index: 0 is ap, 1 is ad.
    immuneIconArr = {requireObject(root, "FloorList/Frame_Immune/Icon/Icon_ap"),
                     requireObject(root, "FloorList/Frame_Immune/Icon/Icon_ad")};
    immuneValueText = requireElement<Text>(root, "FloorList/Frame_Immune/Text_per");
    immuneText = requireElement<Text>(root, "FloorList/Frame_Immune/Text_immune");
    enterBtn = requireElement<Button>(root, "FloorList/Btn_Enter");
    clearBtn = requireElement<Button>(root, "FloorList/Btn_Clear");
    enterClearBtn = requireElement<Button>(root, "FloorList/Btn_Enter_Clear");
    lockObj = requireObject(root, "FloorList/Btn_Lock");
    dungeonObj = requireObject(root, "FloorList/DungeonInfo");
    dungeonTitleText = requireElement<Text>(root, "FloorList/DungeonInfo/Text_Title");
    rewardImage = requireElement<Image>(root, "FloorList/DungeonInfo/Rewards/Icon");
    rewardText = requireElement<Text>(root, "FloorList/DungeonInfo/Rewards/Text");
    inventionObj = requireObject(root, "FloorList/InventionInfo");
    inventionTitleText = requireElement<Text>(root, "FloorList/InventionInfo/Text_Title");
    rewardWordText = requireElement<Text>(root, "FloorList/DungeonInfo/Text_Rewards");
    enterBtnText = requireElement<Text>(root, "FloorList/Btn_Enter/Text");
    clearBtnText = requireElement<Text>(root, "FloorList/Btn_Clear/Text");
    enterClearBtnText = requireElement<Text>(root, "FloorList/Btn_Enter_Clear/Text");
}

void FloorSlot::initLocale() {
    // Fonts go on before the words. The value, title and reward texts get a font but no words
    // here, as their content depends on the floor.
    for (auto* t : {immuneValueText, dungeonTitleText, rewardText, rewardWordText, enterBtnText, enterClearBtnText,
                    clearBtnText, immuneText})
        if (t) Locale::setFontByLocale(t);
    const std::pair<platform::ui::Text*, const char*> texts[] = {
        {rewardWordText, "DUNGEON_REWARD"}, {enterBtnText, "ENTRY"},   {enterClearBtnText, "ENTRY"},
        {clearBtnText, "DUNGEON_CLEAR"},    {immuneText, "IMMUNE_ENG"}};
    for (const auto& [t, key] : texts)
        if (t) t->text = Locale::get(key);
}

void FloorSlot::clear() {
    for (auto* o : {immuneObj, dungeonObj, inventionObj}) setShownFloorPart(o, false);
}

// With p = 5, floor 6 is next, floor 7 and above are locked, and floor 5 and below are cleared. A
// new player with p = 0 can enter floor 1.
FloorSlot::FloorState FloorSlot::floorStateOf(int f, int p) {
    if (f == p + 1) return FloorState::next;
    return f > p + 1 ? FloorState::locked : FloorState::cleared;
}

void FloorSlot::setFloorState(int f, int p) {
    // Everything is hidden first, because a row may still show the buttons of the floor it held
    // before.
    for (auto* b : {enterBtn, clearBtn, enterClearBtn}) setShownFloorPart(b, false);
    setShownFloorPart(lockObj, false);
    switch (floorStateOf(f, p)) {
        case FloorState::next: setShownFloorPart(enterBtn, true); break;
        case FloorState::locked: setShownFloorPart(lockObj, true); break;
        case FloorState::cleared:
            setShownFloorPart(clearBtn, true);
            setShownFloorPart(enterClearBtn, true);
            break;
    }
}

void FloorSlot::drawBoss(const std::string& monsterPoolId) { drawPoolBoss(enemySD, monsterPoolId); }

bool FloorSlot::drawPoolBoss(platform::SkeletonAnimation* sd, const std::string& monsterPoolId) {
    const auto it = StoryDataSet::monster_pool_model_dict.find(monsterPoolId);
    // A key stored with a null pool counts as missing too.
    if (it == StoryDataSet::monster_pool_model_dict.end() || !it->second) {
        Log::w("[FloorSlot]", "no monster pool", monsterPoolId, "for the boss figure");
        return false;
    }
    for (const auto& entry : it->second->pool_monster_info_list) {
        // Entries before the boss are passed over, and the break below stops at the first boss. A
        // pool without a boss still returns true, so the result tells that the pool exists, not
        // that a figure was drawn.
        if (!entry || !entry->is_boss) continue;
        SDManager::buildGuardianTypeSD(sd, entry->monster_type, entry->getSkinKey(), 1.0f, "idle", false, true, true);
        break;
    }
    return true;
}

}  // namespace game
