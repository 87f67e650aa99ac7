// The season end popup.
#include "raid/RaidSeasonEndPopup.h"

#include <string>

#include "core/foundation/Log.h"
#include "platform/ui/Find.h"
#include "raid/GuildbossDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows the result of a claimed season reward. A caller wraps the reward with makeParam(), build()
// reads it back into getSeasonReward, and BuildMain() writes its rank and looks up the amounts by
// its group. init() binds the layout once and sets the fixed labels. A locale change rewrites
// those labels, while the rank keeps its string until the next build().
const bool kRaidSeasonEndPopupRegistered = UIRegistry::add<RaidSeasonEndPopup>("RaidSeasonEndPopup");

}  // namespace

UIParam RaidSeasonEndPopup::makeParam(std::shared_ptr<GuildbossSeasonReward> seasonReward) {
    // The key and the stored pointer type must stay in step with the paramOr call in build().
    auto p = newParam();
    (*p)["seasonReward"] = std::move(seasonReward);
    return p;
}

void RaidSeasonEndPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::Text;
    textLocaleTitle = requireElement<Text>(root, "PopUP/Title/Text");
    textLocaleGuide1 = requireElement<Text>(root, "PopUP/Text");
    textRank = requireElement<Text>(root, "PopUP/Rank/glow/Text");
    textLocaleGetRewardTitle = requireElement<Text>(root, "PopUP/Info/Title/Text");
    textDragonCoin = requireElement<Text>(root, "PopUP/Info/reward/DragonCoin/Text");
    textDiamond = requireElement<Text>(root, "PopUP/Info/reward/Diamond/Text");
    textLocaleConfirmBtn = requireElement<Text>(root, "PopUP/btn/Text");
    btnConfirm.bind(root, "PopUP/btn/button", [this] { onClickExit(); });
    onInit = true;
    initLocale();
}

void RaidSeasonEndPopup::initLocale() {
    // The pairs copy the current text pointers, so the table has to be built after init() has
    // bound them.
    const std::pair<platform::ui::Text*, const char*> fixed[] = {{textLocaleTitle, "RAID_SEASON_END"},
                                                                  {textLocaleGuide1, "RAID_SEASON_END_DESCRIPTION"},
                                                                  {textLocaleGetRewardTitle, "GUILD_RAID_REWARD_TITLE"},
                                                                  {textLocaleConfirmBtn, "GUILD_RAID_OK"}};
    for (const auto& [text, key] : fixed) {
        if (!text) continue;
        Locale::setFontByLocale(text);
        text->text = Locale::get(key);
    }
    // These three hold data from BuildMain(), so they get a font but no string.
    for (auto* text : {textRank, textDragonCoin, textDiamond})
        if (text) Locale::setFontByLocale(text);
}

void RaidSeasonEndPopup::build(const UIParam& param) {
    init();
    // This replaces the reward of an earlier build() even when the parameter has none; only the
    // texts then stay as they were.
    getSeasonReward = paramOr<std::shared_ptr<GuildbossSeasonReward>>(param, "seasonReward", nullptr);
    if (!getSeasonReward) return;
    SoundControl::playEffect("get_reward_1");
    BuildMain();
}

void RaidSeasonEndPopup::BuildMain() {
    if (!getSeasonReward) return;
    if (textRank) textRank->text = Locale::getValueDataDefault("RANK", "", {std::to_string(getSeasonReward->rank)});
    // The amounts follow the reward's group, not the rank written above.
    const auto row = GuildbossDataSet::getSeasonRewardModel(getSeasonReward->group);
    if (!row) Log::w("RaidSeasonEndPopup", "no season reward row for group", getSeasonReward->group);
    // Without a row an empty string is written, so amounts from an earlier build() do not remain
    // beside the new rank.
    if (textDiamond) textDiamond->text = row ? row->reward_dia : std::string();
    if (textDragonCoin) textDragonCoin->text = row ? row->reward_honor : std::string();
}

void RaidSeasonEndPopup::reloadLocale() {
    if (onInit) initLocale();
}

bool RaidSeasonEndPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

// The button callback captures this and must not outlive the popup.
void RaidSeasonEndPopup::onDestroy() { btnConfirm.release(); }

void RaidSeasonEndPopup::onClickExit() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

}  // namespace game
