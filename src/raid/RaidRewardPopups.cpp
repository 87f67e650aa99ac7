// The raid's honour coin and season reward information popups.
#include "raid/RaidRewardPopups.h"

#include <string>

#include "platform/ui/Find.h"
#include "raid/GuildbossDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Two information popups, registered by name and filled from state that GuildbossDataSet already
// holds. In both, build() calls init(), which binds the layout elements once and finishes with the
// fixed labels, and then writes the values. A locale change reruns only initLocale(), which gives
// the amount and count texts a new font but leaves their strings until the next build(). The
// confirm button and the back action both end in UIManager::unload.
const bool kRaidRankHonorCoinPopupRegistered = UIRegistry::add<RaidRankHonorCoinPopup>("RaidRankHonorCoinPopup");
const bool kRaidRewardGetPopupRegistered = UIRegistry::add<RaidRewardGetPopup>("RaidRewardGetPopup");

// A null text is skipped, so an element missing from the layout costs only its own label.
void raidRewardSetText(platform::ui::Text* text, const std::string& value) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = value;
}

}  // namespace

// ---- honour coins

void RaidRankHonorCoinPopup::init() {
    // build() calls this every time; the guard keeps the elements and the button callback from
    // being bound again.
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::Text;
    textTitle = requireElement<Text>(root, "PopUp/Title/Text");
    textGuide = requireElement<Text>(root, "PopUp/Text");
    const char* rows[] = {"PopUp/Gold", "PopUp/Silver", "PopUp/Bronze"};
    for (size_t i = 0; i < 3; ++i) {
        textRank[i] = requireElement<Text>(root, std::string(rows[i]) + "/Rank");
        textAmount[i] = requireElement<Text>(root, std::string(rows[i]) + "/Text");
    }
    textConfirm = requireElement<Text>(root, "PopUp/btn_ok/Text");
    confirmBtn.bind(root, "PopUp/btn_ok", [this] { onClickExit(); });
    onInit = true;
    initLocale();
}

void RaidRankHonorCoinPopup::initLocale() {
    raidRewardSetText(textTitle, Locale::get("GUILD_RAID_GET_COIN"));
    raidRewardSetText(textGuide, Locale::get("GUILD_RAID_RANK_REWARD_DESCRIPT"));
    // The index starts at 0 and the rank at 1, so the rows ask for "1", "2" and "3".
    for (size_t i = 0; i < 3; ++i)
        raidRewardSetText(textRank[i], Locale::getValueDataDefault("RANK", "", {std::to_string(i + 1)}));
    // The amounts are data written by build(), so only their font is set here.
    for (auto* t : textAmount)
        if (t) Locale::setFontByLocale(t);
    raidRewardSetText(textConfirm, Locale::get("GUILD_RAID_OK"));
}

void RaidRankHonorCoinPopup::build(const UIParam&) {
    init();
    const auto boss = GuildbossDataSet::guildbossMain;
    if (!boss) return;
    const auto row = GuildbossDataSet::getCurFloorModel(boss->floor);
    if (!row) return;
    // These point into the row's own strings, in the same gold, silver, bronze order as
    // textAmount.
    const std::string* amounts[] = {&row->honor_rank1, &row->honor_rank2, &row->honor_rank3};
    for (size_t i = 0; i < 3; ++i)
        if (textAmount[i]) textAmount[i]->text = *amounts[i];
}

void RaidRankHonorCoinPopup::reloadLocale() {
    // Before init() no text is bound, and init() applies the locale itself.
    if (onInit) initLocale();
}

bool RaidRankHonorCoinPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

// The bound callback captures this, so it is released with the popup.
void RaidRankHonorCoinPopup::onDestroy() { confirmBtn.release(); }

void RaidRankHonorCoinPopup::onClickExit() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

// ---- season reward information

void RaidRewardGetPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::Text;
    textDesc = requireElement<Text>(root, "PopUp/Text");
    textCount = requireElement<Text>(root, "PopUp/Text_Count");
    textConfirm = requireElement<Text>(root, "PopUp/btn_ok/Text");
    confirmBtn.bind(root, "PopUp/btn_ok", [this] { onClickClose(); });
    onInit = true;
    initLocale();
}

void RaidRewardGetPopup::initLocale() {
    raidRewardSetText(textDesc, Locale::get("GUILD_RAID_REWARD_INFO_DESCRIPT"));
    if (textCount) Locale::setFontByLocale(textCount);
    raidRewardSetText(textConfirm, Locale::get("GUILD_RAID_OK"));
}

void RaidRewardGetPopup::build(const UIParam&) {
    init();
    // The count is the only value written here, so without its text nothing is left to do.
    if (!textCount) return;
    const auto prev = GuildbossDataSet::prevPlayerGuildBoss;
    const auto& constants = GuildbossDataSet::guildboss_const_model;
    // A previous count of 7 against a minimum of 10 passes "7" and "10"; without a record or
    // constants both are "0".
    textCount->text = Locale::getValueDataDefault(
        "GUILD_RAID_PREV_SEASON_REWARD_COUNT", "",
        {prev ? std::to_string(prev->count) : "0", std::to_string(constants ? constants->reward_min_count : 0)});
}

void RaidRewardGetPopup::reloadLocale() {
    if (onInit) initLocale();
}

bool RaidRewardGetPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

void RaidRewardGetPopup::onDestroy() { confirmBtn.release(); }

void RaidRewardGetPopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

}  // namespace game
