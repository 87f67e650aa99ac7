// The join request row of the guild settings popup.
#include "guild/GuildJoinSlot.h"

#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "core/util/RichText.h"
#include "guardians/ui/GuardianListUI.h"
#include "guild/GuildLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::Text;

// Fills a row with one join request and sends the player's decision on it. Build stores the shared
// record, and the button handlers read the id or name from it, doing nothing while there is none.
// Accept and reject leave the row unchanged and, through their callback, run guild_req_refresh, so
// that its listeners can update the list. The deck button first requests the team and opens the
// picker from the callback.
constexpr const char* kGuildJoinSlotTag = "[GuildJoinSlot]";

void joinSlotSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// A free function without a pointer to the row, so it can still run after the row that sent the
// request is gone.
void joinSlotRefresh() {
    Updater::runCallback(Updater::CallbackKey::guild_req_refresh);
}

}  // namespace

void GuildJoinSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    textName = requireElement<Text>(root, "Text_name");
    textLevel = requireElement<Text>(root, "Text_level");
    textActivity = requireElement<Text>(root, "Text_activity");
    textLocaleAccept = requireElement<Text>(root, "btn_Accept/Text");
    textLocaleReject = requireElement<Text>(root, "btn_Reject/Text");
    btnAccept.bind(root, "btn_Accept", [this] { onClickAccept(); });
    btnReject.bind(root, "btn_Reject", [this] { onClickReject(); });
    btnDeck.bind(root, "btn_Deck", [this] { onClickDeck(); });
    onInit = true;
    initLocale();
}

void GuildJoinSlot::initLocale() {
    for (Text* t : {textName, textLevel, textActivity, textLocaleAccept, textLocaleReject})
        if (t) Locale::setFontByLocale(t);
    joinSlotSet(textLocaleAccept, Locale::get("GUILD_REQUEST_CONFIRMED"));
    joinSlotSet(textLocaleReject, Locale::get("GUILD_REQUEST_REJECT"));
}

// Negative values fall into the first case. The hour count is cut, not rounded: 7325 seconds gives
// 7325 / 3600 = 2. From 86400 seconds on the text carries no number.
std::string GuildJoinSlot::activityText(int64_t e) {
    if (e <= 59) return Locale::get("GUILD_ACTIVITY_RECENT");
    if (e <= 3599) return Locale::get("GUILD_ACTIVITY_INHOUR");
    if (e <= 86399) return Locale::getValueDataDefault("GUILD_ACTIVITY_HOUR", "", {std::to_string(e / 3600)});
    return Locale::get("GUILD_ACTIVITY_DAY");
}

// The record is replaced even by null, which disables the three buttons' actions; the texts then
// keep their previous content.
void GuildJoinSlot::Build(std::shared_ptr<GuildRequest> request) {
    initUI();
    requestOne = std::move(request);
    if (!requestOne) return;
    // Escaped so that markup characters in a player's name are shown as text.
    joinSlotSet(textName, RichText::escape(requestOne->player_name));
    joinSlotSet(textLevel, "Lv." + std::to_string(requestOne->player_level));
    // For a time in the past the remainder is negative, so it is negated to get the age: sent 7200
    // seconds ago, r is -7200 and activityText(7200) takes the hour case with 2.
    const int64_t r = TimeControl::getRemainTime(requestOne->send_at);
    joinSlotSet(textActivity, "/ " + activityText(-r));
    Log::i(kGuildJoinSlotTag, "remainTime  = ", r);
}

void GuildJoinSlot::onClickAccept() {
    if (!requestOne) return;
    SoundControl::playEffectBtn(1);
    GuildLogic::reqGuildReqAccept(requestOne->id, joinSlotRefresh);
}

void GuildJoinSlot::onClickReject() {
    if (!requestOne) return;
    SoundControl::playEffectBtn(1);
    GuildLogic::reqGuildReqReject(requestOne->id, joinSlotRefresh);
}

void GuildJoinSlot::openTeam(const std::string& playerName) {
    UIManager::load(UI::Type::guardian_list,
                    GuardianListUI::makeParam(
                        Locale::getValueDataDefault("SOMEONE_ALLY", "", {RichText::escape(playerName)}),
                        GuardianListUI::GuardianListType::team, 0, nullptr, nullptr, 0));
}

void GuildJoinSlot::onClickDeck() {
    if (!requestOne) return;
    SoundControl::playEffectBtn(1);
    // The name is copied because the row may show another request, or be destroyed, before the
    // callback runs. For the same reason openTeam is static and the callback captures no row.
    const std::string name = requestOne->player_name;
    GuildLogic::requestPlayerTeam(name, [name] { openTeam(name); });
}

// The button handlers capture this, so they are released together with the row.
void GuildJoinSlot::onDestroy() {
    btnAccept.release();
    btnReject.release();
    btnDeck.release();
}

}  // namespace game
