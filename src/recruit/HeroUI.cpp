// The hero screen and the level guide popup.
#include "recruit/HeroUI.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "equipment/EquipmentDataSet.h"
#include "equipment/EquipmentDetailUI.h"
#include "equipment/EquipmentLogic.h"
#include "equipment/EquipmentSlot.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/GridLayoutGroup.h"
#include "player/PlayerDataSet.h"
#include "player/StoryLogic.h"
#include "recruit/HeroDataSet.h"
#include "recruit/RebirthUI.h"
#include "shell/assets/SDManager.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;
// Shows the hero with the worn equipment and lists the pieces of one type at a time. build fills
// the resources, the figure and the equipment places; afterActivate then selects the tab and the
// deck, and the deck's selection builds the list. openUIState tells the toggle handlers why they
// run: 0 for a player's tap, 1 to skip list and request, 2 to build the list without a request.
// Rows are pooled by position in curSlotDict, and typeToIdxMap leads from a piece's name to its
// row. HeroLevelGuideUI separately computes the bonuses for the player's level.
constexpr std::array<const char*, 6> kHeroUIParts = {"Weapon", "Helmet", "Armor", "Boots", "Accessory1", "Accessory2"};

const bool kHeroUIRegistered = UIRegistry::add<HeroUI>("HeroUI");
const bool kHeroLevelGuideUIRegistered = UIRegistry::add<HeroLevelGuideUI>("HeroLevelGuideUI");

void writeHeroText(Text* text, const std::string& value) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = value;
}

std::string heroShortText(const BigDouble& value) { return ZUtil::getSimplifiedBigDouble(value, 0, 2); }

// Returns a reference so that buildNew can read the flag and tabChanged can clear it in
// EquipmentDataSet itself. An unknown menu gets a dummy that is set back to false on each request,
// so a value written to it earlier is not read later.
bool& newFlagOf(int menu) {
    static bool none = false;
    switch (menu) {
        case 1: return EquipmentDataSet::isNewWeapon;
        case 2: return EquipmentDataSet::isNewHelmet;
        case 3: return EquipmentDataSet::isNewArmor;
        case 4: return EquipmentDataSet::isNewBoots;
        case 5: return EquipmentDataSet::isNewAcc1;
        case 6: return EquipmentDataSet::isNewAcc2;
        default: none = false; return none;
    }
}

// Menus count from 1 and follow the order of kHeroUIParts: "Helmet" is at index 1 and gives 2. 0
// means no such type, which callers test as false. Reordering the array would also need the
// switches in newFlagOf, placeOf and init changed.
int menuOfType(const std::string& type) {
    for (size_t i = 0; i < kHeroUIParts.size(); ++i)
        if (type == kHeroUIParts[i]) return static_cast<int>(i) + 1;
    return 0;
}

// Re-selects a toggle of a group that never switches all off: its handler runs as selected either way.
void reselect(platform::ui::Toggle* toggle, const std::function<void(bool)>& handler) {
    if (!toggle) return;
    // A toggle that is already on would see no change from setIsOn(true), so its handler is called
    // directly; otherwise the change itself brings the handler in.
    if (toggle->isOn())
        handler(true);
    else
        toggle->setIsOn(true);
}

}  // namespace

// The reverse of menuOfType: 5 gives "Accessory1", and a number outside 1 to 6 gives an empty
// string instead of reading past the array.
std::string HeroUI::menuTypeName(int menu) { return menu >= 1 && menu <= 6 ? kHeroUIParts[menu - 1] : ""; }

EquipListSlot* HeroUI::placeOf(int menu) const {
    switch (menu) {
        case 1: return weaponSlot;
        case 2: return helmetSlot;
        case 3: return armorSlot;
        case 4: return bootsSlot;
        case 5: return acc1Slot;
        case 6: return acc2Slot;
        default: return nullptr;
    }
}

// The guard matters beyond saving work: a second pass would add the tab, deck and scroll listeners
// again, and one tap would then be handled twice.
void HeroUI::init() {
    if (onInit_) return;
    auto* root = gameObject();
    title_ = requireElement<Text>(root, "PopUp/txt_title");
    cash_ = requireElement<Text>(root, "Resource/txt_cash");
    gem_ = requireElement<Text>(root, "Resource/txt_dragon_gem");
    flask_ = requireElement<Text>(root, "Resource/txt_flask");
    gold_ = requireElement<Text>(root, "Resource/txt_gold");
    if (auto* hero = requireObject(root, "Hero/hero")) {
        heroSD_ = hero->getComponent<platform::SkeletonAnimation>();
        if (!heroSD_) heroSD_ = hero->addComponent<platform::SkeletonAnimation>();
    }
    level_ = requireElement<Text>(root, "Hero/txt_level");
    level2_ = requireElement<Text>(root, "Hero/txt_level2");
    name_ = requireElement<Text>(root, "Hero/txt_name");
    rebirthText_ = requireElement<Text>(root, "Hero/btn_rebirth/Text");
    rebirthGem_ = requireElement<Text>(root, "Hero/btn_rebirth/txt_gem");
    rebirthWelfare_ = requireElement<Text>(root, "Hero/btn_rebirth/txt_welfare");
    eventMark_ = requireObject(root, "Hero/btn_rebirth/event_mark");
    eventText_ = requireElement<Text>(root, "Hero/btn_rebirth/event_mark/Text");
    rebirthTutorialObj = requireObject(root, "Hero/btn_rebirth/tutorial_mark");
    infoTutorialObj = requireObject(root, "Hero/btn_level_info/tutorial_mark");
    skinTutorialObj = requireObject(root, "Hero/btn_skin/tutorial_mark");
    // m is the menu number, from 1, while the member arrays count from 0, hence m - 1 throughout.
    // The listener captures m by value, so each tab keeps its own number after the loop has moved
    // on.
    for (int m = 1; m <= 6; ++m) {
        const std::string place = std::string("Equip/") + kHeroUIParts[m - 1];
        auto* slot = EquipListSlot::makeUnder(requireObject(root, place + "/slot"));
        switch (m) {
            case 1: weaponSlot = slot; break;
            case 2: helmetSlot = slot; break;
            case 3: armorSlot = slot; break;
            case 4: bootsSlot = slot; break;
            case 5: acc1Slot = slot; break;
            default: acc2Slot = slot; break;
        }
        anis_[m - 1] = requireElement<platform::Animator>(root, place + "/Ani");
        emptyTexts_[m - 1] = requireElement<Text>(root, place + "/txt_empty");
        const std::string tab = "Tabs/tab_" + std::to_string(m);
        tabs_[m - 1] = requireElement<platform::ui::Toggle>(root, tab);
        tabOn_[m - 1] = requireObject(root, tab + "/on");
        tabOff_[m - 1] = requireObject(root, tab + "/off");
        tabNew_[m - 1] = requireObject(root, tab + "/new");
        if (tabs_[m - 1]) tabs_[m - 1]->onValueChanged.addListener([this, m](bool on) { tabChanged(m, on); });
    }
    for (int d = 1; d <= 3; ++d) {
        const std::string deck = "Decks/deck_" + std::to_string(d);
        decks_[d - 1] = requireElement<platform::ui::Toggle>(root, deck);
        deckTexts_[d - 1] = requireElement<Text>(root, deck + "/Text");
        if (decks_[d - 1]) decks_[d - 1]->onValueChanged.addListener([this, d](bool on) { deckChanged(d, on); });
    }
    scroll_ = requireElement<platform::ui::ScrollRect>(root, "List");
    if (scroll_) scroll_->onValueChanged.addListener([this](platform::ui::Vec2 p) { listScrolled(p); });
    content_ = requireObject(root, "List/Viewport/Content");
    emptyList_ = requireElement<Text>(root, "List/txt_empty");
    close_.bind(root, "PopUp/btn_close", [this] { onClickClose(); });
    info_.bind(root, "Hero/btn_level_info", [] { UIManager::load(UI::Type::hero_level_guide); });
    skin_.bind(root, "Hero/btn_skin", [] { UIManager::load(UI::Type::hero_skin); });
    rebirth_.bind(root, "Hero/btn_rebirth", [this] { onClickRebirth(); });
    // The marker has its own button, so its handler runs the rebirth click itself before hiding
    // the marker and reporting to the tutorial.
    rebirthTutorial_.bind(root, "Hero/btn_rebirth/tutorial_mark/btn_tutorial", [this] {
        onClickRebirth();
        setShown(rebirthTutorialObj, false);
        Updater::runCallback(Key::tutorial_message);
    });
    infoTutorial_.bind(root, "Hero/btn_level_info/tutorial_mark/btn_tutorial", [this] {
        setShown(infoTutorialObj, false);
        Updater::runCallback(Key::tutorial_message);
    });
    skinTutorial_.bind(root, "Hero/btn_skin/tutorial_mark/btn_tutorial", [this] {
        setShown(skinTutorialObj, false);
        Updater::runCallback(Key::tutorial_message);
    });
    // Set before initLocale, once the parts are found; reloadLocale does nothing until then.
    onInit_ = true;
    initLocale();
}

void HeroUI::initLocale() {
    writeHeroText(title_, Locale::get("ALLY_NAME_1"));
    writeHeroText(rebirthText_, Locale::get("REBIRTH"));
    for (int m = 1; m <= 6; ++m) writeHeroText(emptyTexts_[m - 1], Locale::get("HERO_TAB_" + std::to_string(m)));
    writeHeroText(emptyList_, Locale::get("NO_ANY_EQUIPMENT"));
}

void HeroUI::reloadLocale() {
    if (!onInit_) return;
    initLocale();
    // Goes through the whole pool, hidden rows included, so a row shown again later already has
    // the new language.
    for (auto& [idx, row] : curSlotDict) row->reloadLocale();
    for (int m = 1; m <= 6; ++m)
        if (auto* place = placeOf(m)) place->reloadLocale();
}

// init comes first because the other steps write into the parts it finds. The equipment list is
// not built here but in afterActivate. The marks of new pieces are drawn before a tab is selected,
// so the selected tab can then clear its own.
void HeroUI::build(const UIParam&) {
    init();
    buildNew();
    buildResource();
    buildHero();
    buildHeroEquip();
    gameObject()->setActive(true);
}

void HeroUI::afterActivate() {
    // With state 1 the tab handler sets curMenu and the tab's look but leaves the list alone. The
    // deck handler below, under state 2, then builds the list for that menu, so opening the screen
    // builds it once and sends no deck request.
    openUIState = 1;
    if (curMenu >= 1 && curMenu <= 6) {
        const int menu = curMenu;
        reselect(tabs_[menu - 1], [this, menu](bool on) { tabChanged(menu, on); });
    }
    openUIState = 2;
    const auto player = PlayerDataSet::player;
    const int deck = player ? player->current_equipment_deck : 0;
    if (deck >= 1 && deck <= 3) reselect(decks_[deck - 1], [this, deck](bool on) { deckChanged(deck, on); });
    // Back to 0 before load_hero runs, so that toggles changed from here on count as the player's
    // own.
    openUIState = 0;
    Updater::runCallback(Key::load_hero);
}

void HeroUI::buildNew() {
    for (int m = 1; m <= 6; ++m) setShown(tabNew_[m - 1], newFlagOf(m));
}

// Writes all four resources, not only cash, and is also the handler of resource_change_cash.
// Without a player the old texts stay.
void HeroUI::buildResource() {
    const auto player = PlayerDataSet::player;
    if (!player) return;
    writeHeroText(cash_, Util::digit(player->cash));
    writeHeroText(gem_, heroShortText(player->dragon_gem));
    writeHeroText(flask_, heroShortText(player->flask()));
    writeHeroText(gold_, heroShortText(player->gold()));
}

void HeroUI::buildHero() {
    const auto player = PlayerDataSet::player;
    if (!player) return;
    if (heroSD_) SDManager::buildPlayerHeroSD(heroSD_);
    const std::string level = "Lv." + Util::digit(player->level);
    writeHeroText(level_, level);
    writeHeroText(level2_, level);
    writeHeroText(name_, player->name);
    // The event covers hero levels up to and including gemEventLevel: with 5, a hero at level 5
    // still sees the mark and at level 6 no longer does.
    const bool event = HeroDataSet::gemEventLevel >= player->level;
    if (event) writeHeroText(eventText_, "x" + std::to_string(HeroDataSet::gemEventMultiplier));
    setShown(eventMark_, event);
    stageChangeCb();
}

// The part of buildHero that depends on more than the player's level and skin. It is split off so
// that stage_change_10 can refresh the two rebirth gains without dressing the figure again.
void HeroUI::stageChangeCb() {
    writeHeroText(rebirthGem_, heroShortText(HeroDataSet::getRebirthDragonGem()));
    writeHeroText(rebirthWelfare_, heroShortText(RebirthUI::rebirthWelfarePoint()));
}

void HeroUI::buildHeroEquip() {
    // All six places are emptied first, since the deck names only the pieces it holds; a place the
    // new deck leaves free would otherwise keep the old piece.
    for (int m = 1; m <= 6; ++m) {
        if (auto* place = placeOf(m)) {
            place->clear();
            setShown(place->parts.item, false);
        }
        setShown(emptyTexts_[m - 1], true);
    }
    const auto player = PlayerDataSet::player;
    if (!player) return;
    for (const auto& piece : EquipmentDataSet::getEquipmentDeck(player->current_equipment_deck)) {
        const auto row = piece->model();
        // A piece without a model, or with a type outside kHeroUIParts, gives 0 and is skipped, so
        // its place keeps the empty text.
        const int menu = row ? menuOfType(row->equipment_type) : 0;
        if (!menu) continue;
        auto* place = placeOf(menu);
        if (!place) continue;
        place->clear();
        place->buildEquip(piece, false);
        place->setClickCb([this](const std::string& name) { slotClickCb(name); });
        setShown(emptyTexts_[menu - 1], false);
    }
}

void HeroUI::buildSlot() {
    ++listBuilds;
    typeToIdxMap.clear();
    // The pool is only hidden, not destroyed. After a long tab, one with 4 pieces reuses the rows
    // at positions 1 to 4 and leaves the others inactive.
    for (auto& [idx, row] : curSlotDict) row->gameObject()->setActive(false);
    listPieces_ = EquipmentDataSet::getEquipmentType(menuTypeName(curMenu));
    // The count restarts before anything is shown: showMoreRows continues from it, and
    // fitListContent takes 0 as an empty list and sets the height to 0.
    listShown_ = 0;
    if (listPieces_.empty()) {
        fitListContent();
        setShown(emptyList_, true);
        return;
    }
    setShown(emptyList_, false);
    showMoreRows();
    if (scroll_) scroll_->setVerticalNormalizedPosition(1);
}

void HeroUI::showMoreRows() {
    // Adds one page at most and stops at the end of the list. With 3 pieces left and a larger
    // page, end is the list's size and 3 rows are added.
    const size_t end = std::min(listPieces_.size(), listShown_ + kRowsPerPage);
    while (listShown_ < end) {
        const auto& listed = listPieces_[listShown_];
        // The piece as the data set holds it now; a later page may come after a reply replaced it.
        const auto current = EquipmentDataSet::getEquipment(listed->equipment_name);
        const auto& piece = current ? current : listed;
        // Positions count from 1, so the first piece, shown while listShown_ is 0, gets row 1. The
        // position is also the pool's key, so a row already made there is reused.
        const int pos = static_cast<int>(listShown_ + 1);
        auto it = curSlotDict.find(pos);
        if (it == curSlotDict.end()) {
            auto* row = EquipmentSlot::makeUnder(content_);
            // listShown_ has not moved yet, so it counts only rows that really exist, and the next
            // call tries this same piece again.
            if (!row) break;
            it = curSlotDict.emplace(pos, row).first;
        }
        ++listShown_;
        EquipmentSlot* row = it->second;
        // A reused row may still hold a piece of another tab, so it is cleared before it takes the
        // new one.
        row->clear();
        row->gameObject()->setActive(true);
        row->setInfo(piece, pos, nullptr);
        row->buildHeroSlot();
        // Lets afterReinforce and afterTranscend find the row by name; buildSlot empties the map,
        // so it covers only pieces shown since the last build.
        typeToIdxMap[piece->equipment_name] = pos;
    }
    fitListContent();
}

void HeroUI::fitListContent() {
    // The content takes the height of the rows shown, so that the view scrolls over them to the end.
    auto* grid = content_ ? content_->getComponent<platform::ui::GridLayoutGroup>() : nullptr;
    auto* rect = content_ ? platform::ui::rectOf(content_) : nullptr;
    if (!grid || !rect) return;
    // The rows are laid out before the preferred height is read, because rows may just have been
    // added or hidden.
    grid->setLayout();
    rect->sizeDelta.y = listShown_ ? grid->preferredSize().y : 0;
}

void HeroUI::listScrolled(platform::ui::Vec2 position) {
    // y runs from 1 at the top to 0 at the bottom of the rows made so far.
    if (listShown_ >= listPieces_.size() || position.y > kMoreRowsAt) return;
    showMoreRows();
    // The view stays on the same rows, higher up the longer list: the list tells its new position.
    if (scroll_) scroll_->setVerticalNormalizedPosition(scroll_->verticalNormalizedPosition());
}

// Runs for the tab switched on and for the one switched off; the off call only swaps the two
// looks.
void HeroUI::tabChanged(int menu, bool on) {
    if (on) {
        // Clears the flag in the data set as well as the mark, so a later buildNew does not bring
        // the mark back for pieces already looked at.
        newFlagOf(menu) = false;
        setShown(tabNew_[menu - 1], false);
        curMenu = menu;
        // State 1 comes from afterActivate, where the deck handler builds the list right
        // afterwards.
        if (openUIState != 1) buildSlot();
    }
    setShown(tabOn_[menu - 1], on);
    setShown(tabOff_[menu - 1], !on);
}

// Only a tap in state 0 asks for a deck change. If changeDeck returns false, the toggle goes back
// at once; otherwise one of the two callbacks finishes the change later. State 1 and the off call
// reach only the text colour below.
void HeroUI::deckChanged(int deck, bool on) {
    if (on) {
        if (openUIState == 2)
            buildSlot();
        else if (openUIState == 0 &&
                 !EquipmentLogic::changeDeck(deck, [this] { afterChangeDeck(); }, [this] { restoreDeck(); }))
            restoreDeck();
    }
    if (auto* text = deckTexts_[deck - 1])
        text->color = on ? platform::ui::Color{1, 1, 1, 1}
                         : platform::ui::Color{224 / 255.f, 215 / 255.f, 111 / 255.f, 1};
}

void HeroUI::restoreDeck() {
    const auto player = PlayerDataSet::player;
    const int deck = player ? player->current_equipment_deck : 0;
    // Nothing is forced when the player's deck is outside 1 to 3, its toggle is missing, or it is
    // already on.
    if (deck < 1 || deck > 3 || !decks_[deck - 1] || decks_[deck - 1]->isOn()) return;
    // State 1 keeps deckChanged from taking this switch for a tap and sending another request; it
    // then only colours the text.
    openUIState = 1;
    decks_[deck - 1]->setIsOn(true);
    openUIState = 0;
}

void HeroUI::playChangeAni(int menu) {
    if (auto* ani = aniOf(menu)) {
        // Rebinding puts the animator back to its start, so a second change in quick succession
        // plays the animation from the beginning.
        ani->rebind();
        ani->play("EquipChangeAni");
    }
}

// An unknown type only skips the animation; places and rows are refreshed all the same. Hidden
// rows are left out, as showMoreRows fills them anew before they are shown again.
void HeroUI::afterEquip(const std::string& equipmentType) {
    if (const int menu = menuOfType(equipmentType)) playChangeAni(menu);
    buildHeroEquip();
    for (auto& [idx, row] : curSlotDict)
        if (row->gameObject()->activeSelf()) row->refreshEquipped();
}

// Passed to changeDeck as its first callback. A deck can change every place, so all six animate,
// unlike the single one in afterEquip. The list is not rebuilt: its rows only update their
// equipped state, which keeps the scroll position.
void HeroUI::afterChangeDeck() {
    const auto player = PlayerDataSet::player;
    UIManager::playToast(Locale::getValueDataDefault("EQUIPMENT_CHANGE_DECK_MESSAGE", "",
                                                     {std::to_string(player ? player->current_equipment_deck : 0)}));
    buildHeroEquip();
    for (int m = 1; m <= 6; ++m) playChangeAni(m);
    for (auto& [idx, row] : curSlotDict)
        if (row->gameObject()->activeSelf()) row->refreshEquipped();
}

void HeroUI::onClickRebirth() {
    // Stage 49 is refused with a toast that names 50, and stage 50 goes on to the next check.
    if (GameMain::cur_stage_idx() < 50) {
        UIManager::playToast(Locale::getValueDataDefault("DIALOG_CANNOT_REBIRTH", "", {"50"}));
        return;
    }
    // The popup does not open while isRun is false; the player is asked to try again later.
    if (!GameMain::isRun) {
        UIManager::playToast(Locale::get("STAGE_CHANGING_TRY_LATER"));
        return;
    }
    UIManager::load(UI::Type::rebirth);
}

void HeroUI::onClickClose() {
    Updater::runCallback(Key::exit_hero);
    UIManager::unload(UI::Type::hero, false);
}

// Takes the same way out as the close button, so exit_hero is run here too.
bool HeroUI::onBack() {
    onClickClose();
    return true;
}

// Looks the piece up by name at the time of the tap, so the detail popup gets what the data set
// holds now; a name no longer found opens nothing.
void HeroUI::slotClickCb(const std::string& name) {
    if (auto equip = EquipmentDataSet::getEquipment(name))
        UIManager::load(UI::Type::equip_detail, EquipmentDetailUI::makeParam(equip));
}

void HeroUI::afterReinforce(const ObjectArray* args) {
    if (!args || args->empty()) return;
    // The pointer form of any_cast gives null for another type instead of throwing, so an argument
    // that is not a std::string is ignored.
    const auto* name = std::any_cast<std::string>(&(*args)[0]);
    if (!name) return;
    auto pos = typeToIdxMap.find(*name);
    // A piece of another tab, or one on a page not yet shown, has no entry and needs no update.
    if (pos == typeToIdxMap.end()) return;
    if (auto row = curSlotDict.find(pos->second); row != curSlotDict.end()) row->second->refreshReinforce();
}

void HeroUI::afterTranscend(const ObjectArray* args) {
    if (!args || args->empty()) return;
    const auto* names = std::any_cast<std::vector<std::string>>(&(*args)[0]);
    if (!names) return;
    // One event can carry several pieces, so a name without a row is passed over and the rest are
    // still refreshed.
    for (const auto& name : *names) {
        auto pos = typeToIdxMap.find(name);
        if (pos == typeToIdxMap.end()) continue;
        if (auto row = curSlotDict.find(pos->second); row != curSlotDict.end()) row->second->refreshTranscend();
    }
}

// Each pair of key and method here needs its counterpart in unlinkCallback, or Updater would keep
// calling a screen that is gone. The two equipment handlers take arguments and so use addCallback;
// the others use the form without parameters.
void HeroUI::linkCallback() {
    Updater::addCallbackNoParam(Key::resource_change_cash, this, &HeroUI::buildResource);
    Updater::addCallbackNoParam(Key::stage_change_10, this, &HeroUI::stageChangeCb);
    Updater::addCallback(Key::equip_reinforce, this, &HeroUI::afterReinforce);
    Updater::addCallback(Key::equip_transcend, this, &HeroUI::afterTranscend);
    Updater::addCallbackNoParam(Key::hero_skin_change, this, &HeroUI::buildHero);
}

void HeroUI::unlinkCallback() {
    Updater::removeCallback(Key::resource_change_cash, this, &HeroUI::buildResource);
    Updater::removeCallback(Key::stage_change_10, this, &HeroUI::stageChangeCb);
    Updater::removeCallback(Key::equip_reinforce, this, &HeroUI::afterReinforce);
    Updater::removeCallback(Key::equip_transcend, this, &HeroUI::afterTranscend);
    Updater::removeCallback(Key::hero_skin_change, this, &HeroUI::buildHero);
}

// False tells the caller that this screen has no routine of that name; true means one was started,
// not that a marker was shown.
bool HeroUI::startTutorialRoutine(const std::string& routine, int stepId) {
    if (routine == "DIM5")
        startRoutine(DIM5(stepId));
    else if (routine == "DIM6")
        startRoutine(DIM6(stepId));
    else if (routine == "DIM11")
        startRoutine(DIM11(stepId));
    else
        return false;
    return true;
}

// The list is checked one frame after the start, and an empty one ends the routine. Otherwise the
// marker of the first child of the content is shown, if that child is a row with a marker.
platform::Routine HeroUI::DIM5(int) {
    co_await platform::nextFrame();
    if (!content_ || content_->children().empty()) co_return;
    auto* first = content_->children().front()->getComponent<EquipmentSlot>();
    if (first && first->tutorialObj) TutorialHost::activeTutorialObj(first->tutorialObj);
}

// The script id picks the marker: 1508 the skin button's, 600 the rebirth button's; any other id
// shows none.
platform::Routine HeroUI::DIM6(int scriptId) {
    co_await platform::nextFrame();
    if (scriptId == 1508 && skinTutorialObj)
        TutorialHost::activeTutorialObj(skinTutorialObj);
    else if (scriptId == 600 && rebirthTutorialObj)
        TutorialHost::activeTutorialObj(rebirthTutorialObj);
}

platform::Routine HeroUI::DIM11(int) {
    co_await platform::nextFrame();
    if (infoTutorialObj) TutorialHost::activeTutorialObj(infoTutorialObj);
}

// Unlinks first, so no Updater event can reach the screen any more, then releases the buttons
// whose handlers may hold this.
void HeroUI::onDestroy() {
    unlinkCallback();
    for (PopupButton* b : {&close_, &info_, &skin_, &rebirth_, &rebirthTutorial_, &infoTutorial_, &skinTutorial_})
        b->release();
}

// ---- level guide

namespace {

// These names serve both as layout paths under "PopUp/" and as the keys of texts_, so initLocale
// and build must spell them in the same way.
constexpr std::array<const char*, 17> kHeroLevelGuideTexts = {
    "txt_title",         "txt_level",      "txt_next_stage",   "txt_bonus_title", "txt_gold_title",
    "txt_gold",          "txt_damage_title", "txt_damage",     "txt_gem_title",   "txt_gem",
    "txt_bonus_desc",    "txt_offline_title", "txt_max_stage_title", "txt_max_stage", "txt_speed_title",
    "txt_speed",         "txt_offline_desc"};

std::string heroPercentBonus(const BigDouble& value) { return "+" + heroShortText(value) + "%"; }

}  // namespace

// Level 1 gives 50; from level 2 on each level adds 100, so level 2 gives 100 and level 3 gives
// 200.
int HeroLevelGuideUI::nextStage(int level) { return level < 2 ? 50 : level * 100 - 100; }

// Grows by the factor 1.3 per level, and the base 100 is taken off so that only the gain is left:
// level 1 gives 0, level 2 gives 30, level 3 gives 169 - 100 = 69 percent.
std::string HeroLevelGuideUI::goldBonus(int level) {
    return heroPercentBonus(BigDouble(100) * BigDouble::Pow(BigDouble(1.3), level - 1) - BigDouble(100));
}

// Same scheme with the factor 1.5: level 3 gives 225 - 100 = 125 percent.
std::string HeroLevelGuideUI::damageBonus(int level) {
    return heroPercentBonus(BigDouble(100) * BigDouble::Pow(BigDouble(1.5), level - 1) - BigDouble(100));
}

// Linear, not compounded: each level above the first adds 10 points, so level 3 gives 1.2 * 100 -
// 100 = 20 percent.
std::string HeroLevelGuideUI::gemBonus(int level) {
    return heroPercentBonus((BigDouble(1) + BigDouble(0.1) * BigDouble(level - 1)) * BigDouble(100) - BigDouble(100));
}

void HeroLevelGuideUI::init() {
    if (onInit_) return;
    for (const char* name : kHeroLevelGuideTexts)
        texts_[name] = requireElement<Text>(gameObject(), std::string("PopUp/") + name);
    texts_["ok"] = requireElement<Text>(gameObject(), "PopUp/btn_ok/Text");
    ok_.bind(gameObject(), "PopUp/btn_ok", [] { UIManager::unload(UI::Type::hero_level_guide, false); });
    onInit_ = true;
    initLocale();
}

void HeroLevelGuideUI::initLocale() {
    writeHeroText(texts_["txt_title"], Locale::get("LEVEL_BONUS"));
    writeHeroText(texts_["txt_bonus_title"], Locale::get("LEVEL_BONUS_TITLE_MAIN"));
    writeHeroText(texts_["txt_gold_title"], Locale::get("HERO_GOLD_BONUS_TITLE"));
    writeHeroText(texts_["txt_damage_title"], Locale::get("HERO_DAMAGE_AND_HP_NONUS_TITLE"));
    writeHeroText(texts_["txt_gem_title"], Locale::get("HERO_HONOR_TOKEN_BONUS_TITLE"));
    writeHeroText(texts_["txt_bonus_desc"], Locale::get("HERO_LEVEL_BONUS_DESCRIPTION"));
    writeHeroText(texts_["txt_offline_title"], Locale::get("OVERTIME_TITLE_MAIN"));
    writeHeroText(texts_["txt_max_stage_title"], Locale::get("OVERTIME_MAXIMUM_STAGE"));
    writeHeroText(texts_["txt_speed_title"], Locale::get("PROGRESS_SPEED"));
    writeHeroText(texts_["txt_offline_desc"], Locale::get("OVERTIME_DESCRIPTION"));
    writeHeroText(texts_["ok"], Locale::get("DIALOG_OK"));
}

void HeroLevelGuideUI::reloadLocale() {
    if (onInit_) initLocale();
}

void HeroLevelGuideUI::build(const UIParam&) {
    init();
    const auto player = PlayerDataSet::player;
    // Without a player the guide shows level 1, with bonuses of 0 and next stage 50.
    const int level = player ? player->level : 1;
    writeHeroText(texts_["txt_level"], Locale::get("HERO_LEVEL") + " : " + Util::digit(level));
    writeHeroText(texts_["txt_next_stage"], Locale::get("HERO_LEVEL_NEXT_STAGE") + " : " + Util::digit(nextStage(level)));
    writeHeroText(texts_["txt_gold"], goldBonus(level));
    writeHeroText(texts_["txt_damage"], damageBonus(level));
    writeHeroText(texts_["txt_gem"], gemBonus(level));
    // A negative stage is shown as 0.
    writeHeroText(texts_["txt_max_stage"], Util::digit(std::max(0, StoryLogic::getAbsentMaxStage())));
    char speed[32];
    // %g drops trailing zeros, so 2.0 is written as "2" and 2.5 stays "2.5"; its short output fits
    // the 32 characters easily.
    std::snprintf(speed, sizeof speed, "%g", static_cast<double>(StoryLogic::getAbsentSpd()));
    writeHeroText(texts_["txt_speed"], std::string(speed) + " stage/m");
}

void HeroLevelGuideUI::onDestroy() { ok_.release(); }

namespace {
// Looks the screen up on each call instead of keeping a pointer, so equipping while the screen is
// not open does nothing: dynamic_cast gives null for null and for another type.
const bool kHeroUIEquipped = EquipmentSlot::heroEquipped.provide([](const std::string& equipmentType) {
    if (auto* hero = dynamic_cast<HeroUI*>(UIManager::getUI(UI::Type::hero))) hero->afterEquip(equipmentType);
});
}  // namespace

}  // namespace game
