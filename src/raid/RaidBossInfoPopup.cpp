// The raid boss information popup and its reward name rows.
#include "raid/RaidBossInfoPopup.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/foundation/Log.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "raid/GuildbossDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

// Shows what a raid floor demands and offers: the banned group, the boss's passives, its immunity
// and the names in the reward box. build stores the floor number and BuildMain clears everything,
// then fills it from the floor's row, so an unknown floor leaves the popup blank. Reward rows are
// cloned from a hidden template on demand, kept in slotDict by position and reused. The static
// text builders need no popup instance, and the raid deck popup calls them too.
const bool kRaidBossInfoPopupRegistered = UIRegistry::add<RaidBossInfoPopup>("RaidBossInfoPopup");

// The order matters: BuildMain shows entry 0 for magic immunity and entry 1 for the other kind.
// The length must equal that of objImmuneIcon.
constexpr const char* kBossInfoImmuneIcons[9] = {"icon_ap",       "icon_ad",    "icon_air",
                                                 "icon_ground",   "icon_guardian", "icon_melee",
                                                 "icon_npc",      "icon_ranged", "icon_target"};

void bossInfoSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// Accepts a part only when all of it is a number: "12" gives 12, while "12a", " 12", an empty part
// or a value too large for int gives nothing.
std::optional<int> bossInfoInt(std::string_view part) {
    int v = 0;
    const auto* end = part.data() + part.size();
    const auto [p, ec] = std::from_chars(part.data(), end, v);
    if (ec != std::errc() || p != end || part.empty()) return std::nullopt;
    return v;
}

}  // namespace

// The text component sits on the row object itself, so no child path is searched.
void RaidRandomRewardNameSlot::initUI() {
    textName = gameObject()->getComponent<Text>();
    if (textName) Locale::setFontByLocale(textName);
}

void RaidRandomRewardNameSlot::Build(const std::string& name) { bossInfoSet(textName, name); }

UIParam RaidBossInfoPopup::makeParam(int floor) {
    auto p = newParam();
    (*p)["floor"] = floor;
    return p;
}

// The numbers follow the same order as objBanIcon, shifted by one: ban 1 goes with icon 0.
std::string RaidBossInfoPopup::banText(int ban) {
    switch (ban) {
        case 1: return Locale::get("GUILD_RAID_BAN_PATCH");
        case 2: return Locale::get("GUILD_RAID_BAN_PUBLI");
        case 3: return Locale::get("GUILD_RAID_BAN_CHEAT");
        default: return "";
    }
}

// Walks the comma-separated ids in boss_passive. Parts that are not numbers and ids without a
// passive row are skipped.
std::string RaidBossInfoPopup::passiveText(const GuildbossFloorModel& row) {
    std::string out;
    const std::string_view all = row.boss_passive;
    // For "3,x" the passes read "3" at 0 and "x" at 2. The last part has no comma, so its end is
    // clamped to the length 3, start becomes 4 and the loop ends. The <= admits a start equal to
    // the length, which substr allows and which yields an empty part.
    for (size_t start = 0; start <= all.size();) {
        const size_t comma = std::min(all.find(',', start), all.size());
        const auto id = bossInfoInt(all.substr(start, comma - start));
        start = comma + 1;
        const auto passive = id ? GuildbossDataSet::getBossPassiveModel(*id) : nullptr;
        // Must come before the line break is added, or a skipped id would leave an empty line.
        if (!passive) continue;
        if (out.size() >= 2) out += "\n";
        const std::string key = "GUILD_RAID_BOSS_SKILL_DESCRIPT_" + std::to_string(passive->type);
        switch (passive->type) {
            // Types 1 and 4 insert the value as stored, while types 2 and 3 have a text without a
            // value.
            case 1:
            case 4: out += Locale::getValueDataDefault(key, "", {floatText(passive->value)}); break;
            case 2:
            case 3: out += Locale::getDefault(key, ""); break;
            // The stored value is a fraction and is shown multiplied by 100: 0.25 is passed on as
            // 25.
            case 5: out += Locale::getValueDataDefault(key, "", {floatText(passive->value * 100.0f)}); break;
            default: break;
        }
    }
    return out;
}

// Only "A" counts as magic. Any other immune_type, an empty one included, gets the physical text.
// The flag is handed back so that the caller can pick the matching icon.
std::string RaidBossInfoPopup::immuneText(const GuildbossFloorModel& row, bool& magic) {
    magic = row.immune_type == "A";
    return Locale::getValueDataDefault(magic ? "GUILD_RAID_IMMUNE_MAGIC" : "GUILD_RAID_IMMUNE_PHY", "",
                                       {std::to_string(row.immune_rate)});
}

void RaidBossInfoPopup::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textTitle = requireElement<Text>(root, "PopUp/Title/Text");
    textDesc = requireElement<Text>(root, "PopUp/Text_Desc");
    textHeader = requireElement<Text>(root, "PopUp/Info/Title");
    const char* bans[3] = {"icon_patch", "icon_publi", "icon_cheat"};
    for (size_t i = 0; i < 3; ++i) objBanIcon[i] = requireObject(root, std::string("PopUp/Info/Ban/") + bans[i]);
    textBan = requireElement<Text>(root, "PopUp/Info/Ban/Text");
    for (size_t i = 0; i < 9; ++i)
        objImmuneIcon[i] = requireObject(root, std::string("PopUp/Info/Immune/") + kBossInfoImmuneIcons[i]);
    textImmune = requireElement<Text>(root, "PopUp/Info/Immune/Text");
    textRewardTitle = requireElement<Text>(root, "PopUp/Reward/Title");
    textRewardGuide = requireElement<Text>(root, "PopUp/Reward/Text_Guide");
    objTemplate = requireObject(root, "PopUp/Reward/Template");
    // The template serves only as the source for clones, so it stays hidden. slotAt's rows are
    // made visible one by one.
    setShown(objTemplate, false);
    trContent = requireObject(root, "PopUp/Reward/List/Viewport/Content");
    textOk = requireElement<Text>(root, "PopUp/btn_ok/Text");
    okBtn.bind(root, "PopUp/btn_ok", [this] { onClickOK(); });
    onInit = true;
    initLocale();
}

void RaidBossInfoPopup::initLocale() {
    for (auto* t : {textTitle, textDesc, textHeader, textBan, textImmune, textRewardTitle, textRewardGuide, textOk})
        if (t) Locale::setFontByLocale(t);
    bossInfoSet(textTitle, Locale::get("GUILD_RAID_BOSS_INFO_TITLE"));
    bossInfoSet(textHeader, "[" + Locale::get("GUILD_RAID_NO_ENTRY_GROUP") + "]");
    bossInfoSet(textRewardTitle, Locale::get("GUILD_RAID_STAGE_REWARD"));
    bossInfoSet(textRewardGuide, Locale::get("GUILD_RAID_STAGE_REWARD_DESCRIPT"));
    bossInfoSet(textOk, Locale::get("GUILD_RAID_OK"));
}

void RaidBossInfoPopup::build(const UIParam& param) {
    initUI();
    floor = paramOr<int>(param, "floor", 0);
    BuildMain();
}

void RaidBossInfoPopup::Clear() {
    for (auto* o : objImmuneIcon) setShown(o, false);
    for (auto* o : objBanIcon) setShown(o, false);
    bossInfoSet(textDesc, "");
    bossInfoSet(textImmune, "");
    bossInfoSet(textBan, "");
    ClearSlot();
}

// Rows are hidden, not destroyed, so that slotAt can hand them out again.
void RaidBossInfoPopup::ClearSlot() {
    for (auto& [p, row] : slotDict) setShown(row->gameObject(), false);
}

// Clear has to run first, because the steps below only show icons and rows and never hide the ones
// from an earlier floor.
void RaidBossInfoPopup::BuildMain() {
    Clear();
    const auto row = GuildbossDataSet::getCurFloorModel(floor);
    if (!row) return;
    const int ban = row->banGroupNumber();
    // The range check guards the three-entry icon array. Any other number leaves the icons hidden
    // and the ban text empty.
    if (ban >= 1 && ban <= 3) {
        setShown(objBanIcon[static_cast<size_t>(ban - 1)], true);
        bossInfoSet(textBan, banText(ban));
    }
    bossInfoSet(textDesc, passiveText(*row));
    bool magic = false;
    bossInfoSet(textImmune, immuneText(*row, magic));
    setShown(objImmuneIcon[magic ? 0 : 1], true);
    const auto box = row->rewardBoxId();
    // A floor without a box, or a box without a list, ends here with the boss details shown and no
    // reward rows.
    const auto* list = box ? GuildbossDataSet::getGuildbossRandomRewardModelList(*box) : nullptr;
    if (!list || list->empty()) return;
    int p = 0;
    for (const auto& reward : *list) {
        // Positions start at 1. After a floor with five rewards, one with three reuses rows 1 to
        // 3, and rows 4 and 5 stay hidden from Clear.
        auto* slot = slotAt(++p);
        if (!slot) break;
        // A null reward still takes its position, as a row with empty text.
        slot->Build(reward ? reward->getName() : "");
        setShown(slot->gameObject(), true);
    }
}

// Returns the row at a position, cloning it the first time. Null means that the template or the
// content object is missing or cloning failed, and BuildMain then stops filling the list.
RaidRandomRewardNameSlot* RaidBossInfoPopup::slotAt(int p) {
    if (auto it = slotDict.find(p); it != slotDict.end()) return it->second;
    if (!objTemplate || !trContent) return nullptr;
    auto obj = objTemplate->clone(trContent);
    if (!obj) return nullptr;
    auto* slot = obj->addComponent<RaidRandomRewardNameSlot>();
    slot->initUI();
    slotDict[p] = slot;
    return slot;
}

bool RaidBossInfoPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

void RaidBossInfoPopup::reloadLocale() {
    if (onInit) initLocale();
}

void RaidBossInfoPopup::onDestroy() {
    // The button is bound in initUI, so there is nothing to release if that never ran.
    if (onInit) okBtn.release();
}

void RaidBossInfoPopup::onClickOK() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

}  // namespace game
