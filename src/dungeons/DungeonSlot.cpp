// A dungeon card: title, resource, figure, weekdays, banned group, lock and the tap's refusals.
#include "dungeons/DungeonSlot.h"

#include <charconv>
#include <string>
#include <vector>

#include "battle/BattlePartyManager.h"
#include "core/foundation/Log.h"
#include "core/net/CommUi.h"
#include "core/util/ZUtil.h"
#include "dungeons/DungeonFloorUI.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/ContentOpenModel.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

// Fills one dungeon card and decides whether a tap on it may open the floor list. setInfo stores
// the setting and the weekday, then draws the title, resource icon, figure, open days, banned
// group and lock. buildDays also works out canEnter, which the tap reads later. The dungeon named
// by kCrackedHistory follows other rules: its lock comes from the BROKEN_WORLD content condition,
// and neither the weekday nor the party is tested.
constexpr const char* kDungeonSlotTag = "[DungeonSlot]";

std::shared_ptr<ContentOpenModel> brokenWorld() {
    return PlayerDataSet::getContentOpenModel(ContentOpenModel::ContentType::BROKEN_WORLD);
}
// Without a model the content counts as open. A true result therefore also means that
// brokenWorld() gave a model, which onClickThis relies on when it reads the message.
bool brokenWorldLocked() {
    const auto open = brokenWorld();
    return open && open->isLock();
}

// The weekday numbers of an enter_day text, in its order; parts that are no number are left out.
std::vector<int> weekdaysOf(const std::string& enterDay) {
    std::vector<int> out;
    size_t from = 0;
    // The bound includes the end of the text so that the last part is read too; from then becomes
    // size + 1 and the loop ends. An empty text makes one pass with an empty part and gives no
    // days.
    while (from <= enterDay.size()) {
        size_t to = enterDay.find(',', from);
        if (to == std::string::npos) to = enterDay.size();
        const char* first = enterDay.data() + from;
        const char* last = enterDay.data() + to;
        while (first < last && *first == ' ') ++first;
        int day = 0;
        // from_chars does not skip spaces, hence the loop before it. "1, 3,x" gives 1 and 3 and
        // logs the x; empty parts are dropped silently, and characters after a number are ignored,
        // so "5 " still gives 5.
        const auto [ptr, ec] = std::from_chars(first, last, day);
        if (ec == std::errc() && first != last) out.push_back(day);
        else if (first != last) Log::w(kDungeonSlotTag, "weekday not a number in", enterDay);
        (void)ptr;
        from = to + 1;
    }
    return out;
}

}  // namespace

const char* DungeonSlot::figureOf(const std::string& dungeon) {
    static const std::pair<const char*, const char*> kFigures[] = {{"HungryBird", "HungryBird"},
                                                                   {"FightersFury", "Ananta"},
                                                                   {"GuardiansGameRoom", "CatchCrane"},
                                                                   {"DragonGuest", "CementGolem"},
                                                                   {"LastFantasy", "Aththoth"}};
    for (const auto& [name, figure] : kFigures)
        if (dungeon == name) return figure;
    // An unlisted dungeon gets an empty name, which setInfo turns into a card without a figure.
    return "";
}

void DungeonSlot::init() {
    // setInfo runs this each time; without the flag each refill would add another click listener,
    // and one tap would act several times.
    if (onInit) return;
    using namespace platform::ui;
    auto* root = gameObject();
    crackedHistoryObj = requireObject(root, "Frame_Slot/Frame_Slot_BrokenWorld");
    if (auto* figure = requireObject(root, "Frame_Slot/GuardianSD")) {
        guardianSD = figure->getComponent<platform::SkeletonAnimation>();
        if (!guardianSD) guardianSD = figure->addComponent<platform::SkeletonAnimation>();
    }
    const std::pair<RewardType, const char*> icons[] = {
        {RewardType::feather, "Icon_feather"},       {RewardType::glove, "Icon_glove"},
        {RewardType::name_tag, "Icon_nametag"},      {RewardType::slime, "Icon_slime"},
        {RewardType::crystal, "Icon_crystal"},       {RewardType::yellow_gem, "Icon_yellowstone"},
        {RewardType::random_box, "Icon_gotcha"}};
    // An icon missing from the layout is stored as null under its type, so users of the map have
    // to test the pointer as well as the key.
    for (const auto& [type, name] : icons)
        resourceObjDic[type] = requireObject(root, std::string("Frame_Slot/Frame_Resource/Icon_Resource/") + name);
    frameDayText = requireElement<Text>(root, "Frame_Slot/Frame_day/Text");
    dayText = requireElement<Text>(root, "Frame_Slot/Text_day");
    for (const auto& [group, name] : {std::pair{UnitGroup::Patch, "Patch"}, std::pair{UnitGroup::Publi, "Publi"},
                                      std::pair{UnitGroup::Cheat, "Cheat"}})
        banObjDic[group] = requireObject(root, std::string("Frame_Slot/Grid_Group/Icon_") + name + "/CanEnter");
    disabledObj = requireObject(root, "Frame_Slot/disabled");
    titleText = requireElement<Text>(root, "Frame_Title/Text");
    thisBtn = requireElement<Button>(root, "Frame_Slot");
    for (auto* t : {frameDayText, dayText, titleText})
        if (t) Locale::setFontByLocale(t);
    if (frameDayText) frameDayText->text = Locale::get("CAN_ENTRY_DAY_OF_WEEK");
    if (thisBtn) listener_ = thisBtn->onClick.addListener([this] { onClickThis(); });
    onInit = true;
}

void DungeonSlot::onDestroy() {
    // listener_ holds a real registration only after init has run, so a card that was never filled
    // has nothing to remove.
    if (onInit && thisBtn) thisBtn->onClick.removeListener(listener_);
}

void DungeonSlot::setInfo(std::shared_ptr<const DungeonSettingModel> setting, int weekday) {
    init();
    // Setting and weekday are stored before any drawing, because buildTitle and buildDays read the
    // members. The shared pointer also keeps the setting alive until the tap.
    dungeonSetting = std::move(setting);
    now = weekday;
    // A null setting leaves the card looking as it did, and onClickThis ignores taps on it.
    if (!dungeonSetting) return;
    const std::string& name = dungeonSetting->dungeon_name;
    buildTitle();

    // Cards are refilled with other dungeons when the day changes, so the icons are all hidden
    // before the one that fits is shown. A type without an icon leaves them hidden.
    for (auto& [type, obj] : resourceObjDic)
        if (obj) obj->setActive(false);
    const auto shownIcon = resourceObjDic.find(ZUtil::getResourceType(dungeonSetting->resource_type));
    if (shownIcon != resourceObjDic.end() && shownIcon->second) shownIcon->second->setActive(true);
    const std::string figure = figureOf(name);
    // No figure name, or no guardian model for it, hides the figure object, so the one of an
    // earlier dungeon does not stay on the card.
    const auto model = figure.empty() ? nullptr : GuardianDataSet::getGuardianModel(figure);
    if (model && guardianSD) {
        SDManager::buildGuardianModelSD(guardianSD, *model, "idle", false, true, true);
        guardianSD->gameObject()->setActive(true);
    } else if (guardianSD) {
        guardianSD->gameObject()->setActive(false);
    }

    buildDays();

    for (auto& [group, obj] : banObjDic)
        if (obj) obj->setActive(false);
    const UnitGroup banned = ZUtil::getGroupType(dungeonSetting->disabled_group);
    if (banned != UnitGroup::None)
        if (auto* marker = banObjDic[banned]) marker->setActive(true);

    const bool advanced = name == DungeonDataSet::kCrackedHistory;
    // Must come after buildDays, which has just set the same object from the weekday. For this
    // dungeon the content lock replaces that result.
    if (advanced && disabledObj) disabledObj->setActive(brokenWorldLocked());
    if (crackedHistoryObj) crackedHistoryObj->setActive(advanced);
    gameObject()->setActive(true);
}

void DungeonSlot::buildTitle() {
    if (titleText && dungeonSetting) titleText->text = Locale::getDungeonName(dungeonSetting->dungeon_name);
}

void DungeonSlot::buildDays() {
    if (!dungeonSetting) return;
    std::string days;
    // Cleared before the loop, which can only turn it on. With enter_day "1,4" the text holds both
    // day names; canEnter becomes true when now is 4 and stays false when it is 2.
    canEnter = false;
    for (int day : weekdaysOf(dungeonSetting->enter_day)) {
        if (!days.empty()) days += ", ";
        days += Locale::getDayOfWeek(day);
        canEnter = canEnter || day == now;
    }
    if (dayText) dayText->text = days;
    if (disabledObj) disabledObj->setActive(!canEnter);
}

void DungeonSlot::reloadLocale() {
    for (auto* t : {frameDayText, dayText, titleText})
        if (t) Locale::setFontByLocale(t);
    if (frameDayText) frameDayText->text = Locale::get("CAN_ENTRY_DAY_OF_WEEK");
    buildTitle();
    buildDays();
}

// Only hides the card; the setting stays, and the next setInfo shows the card again.
void DungeonSlot::unLoad() { gameObject()->setActive(false); }

void DungeonSlot::onClickThis() {
    if (!dungeonSetting) return;
    const std::string& name = dungeonSetting->dungeon_name;
    // Runs before the refusals, so the party data gets this dungeon's limit even when the tap ends
    // in a toast or an alert. The test of noBanGuardianList below depends on this order.
    BattlePartyManager::setPartyDataEntryLimit(
        DungeonDataSet::partyList(), ZUtil::EntryLimit{{ZUtil::groupTypeToLimitType(dungeonSetting->disabled_group)}});
    SoundControl::playEffectBtn(1);
    if (name == DungeonDataSet::kCrackedHistory) {
        if (brokenWorldLocked()) {
            UIManager::playToast(brokenWorld()->getMsg());
            return;
        }
    } else {
        if (!canEnter) {
            // The alert reuses the day list already on the card, or an empty text when that
            // element is missing.
            UIManager::openAlertPopup(CommUi::fill(Locale::get("CANNOT_ENTRY_DUNGEON_REASON_DAY_OF_WEEK"),
                                                   {dayText ? dayText->text : ""}));
            return;
        }
        // The weekday is tested first, so a closed dungeon gives the day alert even if the party
        // has no guardian to send either.
        if (BattlePartyManager::noBanGuardianList.empty()) {
            const UnitGroup banned = ZUtil::getGroupType(dungeonSetting->disabled_group);
            // Collects the first two groups that are not banned: with Publi banned these are Patch
            // and Cheat, with none banned Patch and Publi. At most one of the three drops out, so
            // open[0] and open[1] exist.
            std::vector<std::string> open;
            for (const auto& [group, groupName] :
                 {std::pair{UnitGroup::Patch, "Patch"}, std::pair{UnitGroup::Publi, "Publi"},
                  std::pair{UnitGroup::Cheat, "Cheat"}})
                if (group != banned && open.size() < 2) open.push_back(Locale::getGroupName(groupName));
            UIManager::openAlertPopup(CommUi::fill(Locale::get("CANNOT_ENTRY_DUNGEON_REASON_NO_IN_PARTY"),
                                                   {Locale::getDungeonName(name), open[0], open[1]}));
            return;
        }
    }
    UIManager::load(UI::Type::dungeon_floorlist, DungeonFloorUI::makeParam(dungeonSetting));
}

}  // namespace game
