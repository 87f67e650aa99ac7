// The raid battle result popup and its guardian rows.
#include "raid/RaidBattleResultPopup.h"

#include <string>

#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "recruit/ClothesInfo.h"
#include "shell/assets/SDManager.h"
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

// Fills a popup with one raid battle's figures and ranks up to three guardians by damage. The
// values travel in the parameter map packed by makeParam and unpacked by build, which shows a row
// for each record with damage, or the blank notice when there is none. Elements are looked up once
// and may be null, so the text, font and row code checks each pointer before using it. Confirm
// button and back key share one closing path: fade, unload, then run the stored callback once.
constexpr const char* kRaidBattleResultPopupTag = "[RaidBattleResultPopup]";
// Initialised before the popup can be asked for by name. The constant exists for the call's side
// effect, and its value is not read here.
const bool kRaidBattleResultPopupRegistered = UIRegistry::add<RaidBattleResultPopup>("RaidBattleResultPopup");

void resultText(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void resultFonts(std::initializer_list<Text*> texts) {
    for (auto* t : texts)
        if (t) Locale::setFontByLocale(t);
}

}  // namespace

// ---- row

void RaidBattleResultGuardianSlot::initUI() {
    // Reached both from the popup's initUI and from Build, so the second call must leave the found
    // elements alone.
    if (onInit) return;
    auto* root = gameObject();
    // Uses findElement, not requireElement, because the object is wanted even when it carries no
    // skeleton component yet. The component is then added, and only a missing object is logged.
    if (auto figure = platform::ui::findElement(root, "Hero/Sample")) {
        spineSD = figure->getComponent<platform::SkeletonAnimation>();
        if (!spineSD) spineSD = figure->addComponent<platform::SkeletonAnimation>();
    } else {
        platform::ui::detail::warnMissing(root, "Hero/Sample", false);
    }
    textRank = requireElement<Text>(root, "Text_Rank");
    textName = requireElement<Text>(root, "Text_name");
    textDPS = requireElement<Text>(root, "Text_DPS");
    imgMedal = requireObject(root, "medal");
    onInit = true;
    resultFonts({textRank, textName, textDPS});
}

void RaidBattleResultGuardianSlot::Build(int rank, std::shared_ptr<RaidBattleDamageView> record) {
    initUI();
    data = std::move(record);
    if (!data) return;
    // The rank number is inserted into the localized RANK text. Without such an entry the bare key
    // is shown.
    resultText(textRank, Locale::getValue("RANK", std::vector<std::string>{std::to_string(rank)}).value_or("RANK"));
    Log::i(std::string("data.guardian_type = ") + data->guardian_type);
    auto guardian = GuardianDataSet::getGuardian(data->guardian_type);
    // An owned guardian supplies its own model. Otherwise the model is looked up by type, so the
    // name can still be shown even though the figure is not built.
    auto model = guardian ? guardian->model() : GuardianDataSet::getGuardianModel(data->guardian_type);
    // The owned guardian itself is needed here, not just the model, because the clothes skin is
    // worked out from it.
    if (guardian && model && spineSD)
        SDManager::buildSkinGuardianSD(spineSD, *model, ClothesInfo::getCurrentClothesSkeletonSkinName(*guardian),
                                       SDManager::ANIM_IDLE, true, true, true);
    else
        Log::w(kRaidBattleResultPopupTag, "no owned guardian of", data->guardian_type);
    resultText(textDPS, ZUtil::getSimplifiedBigDouble(data->damage, 0, 2));
    resultText(textName, model ? model->getName() : data->guardian_type);
}

// ---- popup

UIParam RaidBattleResultPopup::makeParam(int64_t point, int32_t time, const BigDouble& damage,
                                         RaidDamageViewList damageList, Callback callback) {
    // The keys and value types must match what build reads back. A key renamed on one side only
    // makes build fall back to its default, for example 0 points.
    auto p = newParam();
    (*p)["point"] = point;
    (*p)["time"] = time;
    (*p)["damage"] = damage;
    (*p)["damageList"] = std::move(damageList);
    (*p)["callback"] = std::move(callback);
    return p;
}

void RaidBattleResultPopup::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textLocaleTitle = requireElement<Text>(root, "Result/Title/Text");
    textLocaleBattleTime = requireElement<Text>(root, "Result/BattleTime/Text");
    textBattleTime = requireElement<Text>(root, "Result/BattleTime/Text_time");
    textLocaleDamage = requireElement<Text>(root, "Result/Damage/Text");
    textDamage = requireElement<Text>(root, "Result/Damage/Text_dmg");
    textLocaleScore = requireElement<Text>(root, "Result/Score/Text");
    textScore = requireElement<Text>(root, "Result/Score/Text_score");
    textLocaleDmgRank = requireElement<Text>(root, "DPSRank/Text");
    // Index 0 belongs to Slot1, index 2 to Slot3. A missing object leaves a null entry, which
    // build tolerates.
    for (size_t i = 0; i < slotGuardian.size(); ++i) {
        auto* obj = requireObject(root, "MemberRankSlot/Slot" + std::to_string(i + 1));
        if (!obj) continue;
        auto* row = obj->getComponent<RaidBattleResultGuardianSlot>();
        if (!row) row = obj->addComponent<RaidBattleResultGuardianSlot>();
        row->initUI();
        slotGuardian[i] = row;
    }
    objBlank = requireObject(root, "MemberRankSlot/blank");
    textLocaleNoRank = requireElement<Text>(root, "MemberRankSlot/blank/Text");
    btnConfirm.bind(root, "btn_Confirm", [this] { onClickClose(); });
    textLocaleBtnConfirm = requireElement<Text>(root, "btn_Confirm/Text");
    onInit = true;
    initLocale();
}

// Runs again on a language change. The battle time, damage and score texts get only their font
// here, because their values come from build and must not be overwritten.
void RaidBattleResultPopup::initLocale() {
    resultFonts({textLocaleTitle, textLocaleBattleTime, textBattleTime, textLocaleDamage, textDamage,
                 textLocaleScore, textScore, textLocaleDmgRank, textLocaleNoRank, textLocaleBtnConfirm});
    resultText(textLocaleTitle, Locale::get("BATTLE_RESULT"));
    resultText(textLocaleBattleTime, Locale::get("GUILD_RAID_RESULT_BATTLE_TIME"));
    resultText(textLocaleDamage, Locale::get("GUILD_RAID_RESULT_CURRENT_DAMAGE"));
    resultText(textLocaleScore, Locale::get("GUILD_RAID_RESULT_POINT"));
    resultText(textLocaleDmgRank, Locale::get("DAMAGE_RANK"));
    resultText(textLocaleNoRank, Locale::get("NO_DEAL_ALLY"));
    resultText(textLocaleBtnConfirm, Locale::get("GUILD_RAID_OK"));
}

void RaidBattleResultPopup::reloadLocale() {
    if (onInit) initLocale();
}

void RaidBattleResultPopup::onDestroy() {
    if (onInit) btnConfirm.release();
}

void RaidBattleResultPopup::build(const UIParam& param) {
    initUI();
    resultText(textBattleTime, std::to_string(paramOr<int32_t>(param, "time", 0)));
    resultText(textDamage, ZUtil::getSimplifiedBigDouble(paramOr<BigDouble>(param, "damage", BigDouble::Zero), 0, 2));
    resultText(textScore, std::to_string(paramOr<int64_t>(param, "point", 0)));
    // All rows and the notice are hidden first, so whatever the loop below does not fill stays
    // hidden.
    for (auto* row : slotGuardian)
        if (row) setShown(row->gameObject(), false);
    setShown(objBlank, false);
    size_t filled = 0;
    if (const auto* list = paramOf<RaidDamageViewList>(param, "damageList")) {
        // The list is taken in the order given, without sorting, so the caller must pass the
        // greatest damage first. Null records and those without damage take no rank: damages of
        // 500, 300 and 0 fill ranks 1 and 2, and the third row stays hidden.
        for (const auto& record : *list) {
            if (filled >= slotGuardian.size()) break;
            if (!record || record->damage <= BigDouble::Zero) continue;
            if (auto* row = slotGuardian[filled]) {
                row->Build(static_cast<int>(filled) + 1, record);
                setShown(row->gameObject(), true);
            }
            // Counts even when the row object is missing, so the next record still gets its true
            // rank and the blank notice does not appear.
            ++filled;
        }
    }
    if (filled == 0) setShown(objBlank, true);
    callback = paramOr<Callback>(param, "callback", nullptr);
    SoundControl::playEffect("result_clear");
}

void RaidBattleResultPopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    // The fade finishes later, when the popup may already be gone. The weak handle lets the lambda
    // find that out before it touches any member.
    std::weak_ptr<platform::GameObject> handle =
        gameObject() ? gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
    UIManager::allFadeOutIn(
        [this, handle] {
            if (!handle.lock()) return;
            // The callback is moved to a local before unload, since the member may not outlive it.
            // Clearing the member keeps a second close request from running the continuation
            // again.
            Callback cont = callback;
            callback = nullptr;
            UIManager::unload(this, false);
            if (cont) cont();
        },
        0.3f);
}

// Takes the button's path instead of unloading directly, because the callback must also run when
// the player leaves with the back key.
bool RaidBattleResultPopup::onBack() {
    onClickClose();
    return true;
}

}  // namespace game
