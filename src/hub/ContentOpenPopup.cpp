// The content-open popup.
#include "hub/ContentOpenPopup.h"

#include "core/foundation/Log.h"
#include "hub/direction/DirectionDataSet.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using CT = ContentOpenModel::ContentType;
// Walks the player through PlayerDataSet::contentOpenList, one entry per OK click. build resets
// the index and shows entry 0; each click then steps contentOpenIdx and redraws through showEntry
// until the last entry, where the popup unloads, empties the shared list and starts a tutorial.
// The list stays in PlayerDataSet and is read anew on every step, so the index is checked against
// its current size.
const bool kContentOpenPopupRegistered = UIRegistry::add<ContentOpenPopup>("ContentOpenPopup");

const char* typeName(CT t) {
    // Indexed by the enum value, so the order must match ContentType; the same names complete the
    // locale keys.
    static const char* const kNames[] = {"DUNGEON", "GUARDIAN", "PVP", "PYRAMID", "DMON_WORLD",
                                         "PIRATE", "CONTINUE", "BROKEN_WORLD", "GUILD_WELFARE", "HUE_AGENCY"};
    return kNames[static_cast<int>(t)];
}

std::string pattern(const char* prefix, const std::string& name) { return Locale::get(prefix + name); }

}  // namespace

void ContentOpenPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    title = platform::ui::requireElement<platform::ui::Text>(root, "PopUp/Text_title");
    name = platform::ui::requireElement<platform::ui::Text>(root, "PopUp/Text_name");
    desc = platform::ui::requireElement<platform::ui::Text>(root, "PopUp/Text_desc");
    okText = platform::ui::requireElement<platform::ui::Text>(root, "PopUp/btn_ok/Text");
    // GUILD_WELFARE and HUE_AGENCY have no icon here, so showEntry shows their texts with every
    // icon hidden.
    const std::pair<CT, const char*> icons[] = {
        {CT::DUNGEON, "dungeon"},       {CT::GUARDIAN, "guardian"}, {CT::PVP, "pvp"},
        {CT::PYRAMID, "pyramid"},       {CT::DMON_WORLD, "demonworld"}, {CT::PIRATE, "creed"},
        {CT::CONTINUE, "continue"},     {CT::BROKEN_WORLD, "brokenworld"}};
    for (auto [type, node] : icons) {
        auto obj = platform::ui::findElement(root, std::string("PopUp/Icon/") + node);
        if (obj) contentObjDic[type] = obj.get();
        else Log::w("[ContentOpenPopup] no icon", node);
    }
    okBtn.bind(root, "PopUp/btn_ok", [this] { onClickOk(); });
    // Set before reloadLocale; later builds return at the top and do not bind the button a second
    // time.
    onInit = true;
    reloadLocale();
}

void ContentOpenPopup::build(const UIParam&) {
    contentOpenIdx = 0;
    const auto& list = PlayerDataSet::contentOpenList;
    if (!list || list->empty()) return;
    init();
    showEntry(0);
}

void ContentOpenPopup::showEntry(int i) {
    const auto& list = PlayerDataSet::contentOpenList;
    if (!list || i < 0 || i >= static_cast<int>(list->size())) return;
    // Hides all icons first, or the previous entry's icon would stay beside the new one.
    for (auto& [type, obj] : contentObjDic) obj->setActive(false);
    const auto& row = (*list)[i];
    // An unknown type falls back to the row's raw text, which still forms the locale keys but
    // selects no icon.
    const std::string typeText = row->contentType ? typeName(*row->contentType) : row->type;
    if (row->contentType)
        if (auto it = contentObjDic.find(*row->contentType); it != contentObjDic.end()) it->second->setActive(true);
    if (title) title->text = pattern("CONTENT_OPEN_TITLE_", typeText);
    if (name) name->text = pattern("CONTENT_OPEN_NAME_", typeText);
    if (desc) desc->text = pattern("CONTENT_OPEN_DESC_", typeText);
    gameObject()->setActive(true);
}

void ContentOpenPopup::onClickOk() {
    SoundControl::playEffectBtn(1);
    const auto& list = PlayerDataSet::contentOpenList;
    const int count = list ? static_cast<int>(list->size()) : 0;
    // With three entries, clicks at index 0 and 1 advance and the click at 2 closes; a null or
    // empty list has count 0 and closes at once.
    if (contentOpenIdx < count - 1) {
        ++contentOpenIdx;
        showEntry(contentOpenIdx);
        return;
    }
    UIManager::unload(UI::Type::content_open);
    PlayerDataSet::setContentOpenListEmpty();
    DirectionDataSet::loadTutorial(TutorialType::HERO_INFO);
}

void ContentOpenPopup::reloadLocale() {
    for (auto* t : {title, name, desc, okText})
        if (t) Locale::setFontByLocale(t);
    if (okText) okText->text = Locale::get("GUILD_RAID_OK");
}

}  // namespace game
