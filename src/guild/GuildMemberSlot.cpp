// A member row of the member list popup.
#include "guild/GuildMemberSlot.h"

#include <string>

#include "core/foundation/Util.h"
#include "core/time/TimeControl.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guardians/ui/GuardianListUI.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

// Fills a member row from one membership record and handles its two buttons. Build binds the
// elements on its first call, keeps the record in selectPlayer, then sets the texts, the grade
// icon and which of the two buttons shows. The deck click asks GuildLogic for the member's team
// and opens the list popup from the reply callback. The exit click puts a question first and makes
// the request only from that popup's callback. Both callbacks can run after the row is gone, so
// they hold a weak handle to its object.
void memberSlotSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// Callbacks lock this handle before they touch `this`. Without a game object the handle is empty,
// so its lock fails and the callback does nothing.
std::weak_ptr<platform::GameObject> memberSlotHandle(platform::Component* c) {
    return c->gameObject() ? c->gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

}  // namespace

std::string GuildMemberSlot::lastLoginText(int32_t s) {
    // Widened before the sign change, so even the lowest 32-bit value negates without overflow.
    const int64_t e = -static_cast<int64_t>(s);
    auto counted = [](const char* key, int64_t n) {
        return Locale::getValueDataDefault(key, "", {std::to_string(n)});
    };
    // Each bound is one second short of the next unit, so a count is at least 1: s = -3700 fails
    // the minutes test and gives 3700 / 3600 = 1 hour. A log-in time still ahead (s above 0) reads
    // as recent.
    if (s >= -59) return Locale::getDefault("DIFTIME_RECENT", "");
    if (s >= -3599) return counted("DIFTIME_MINUTES", e / 60);
    if (s >= -86399) return counted("DIFTIME_HOURS", e / 3600);
    if (s >= -604799) return counted("DIFTIME_DAYS", e / 86400);
    return Locale::getDefault("DIFTIME_WEEK", "");
}

void GuildMemberSlot::initUI() {
    // Build calls this each time; the guard keeps the binding and the click hooks to once per row.
    if (onInit) return;
    auto* root = gameObject();
    objGrade[0] = requireObject(root, "icon/icon_Master");
    objGrade[1] = requireObject(root, "icon/icon_Manager");
    objGrade[2] = requireObject(root, "icon/icon_Member");
    textName = requireElement<Text>(root, "text_name");
    textLastLogin = requireElement<Text>(root, "text_LastLogin");
    textCont = requireElement<Text>(root, "text_ContributionAmount");
    textLevel = requireElement<Text>(root, "memberinfo/text_memberlevel");
    textGrade = requireElement<Text>(root, "memberinfo/text_membergrade");
    if (deckButton_.bind(root, "btn_MemberDeck", [this] { onClickDeck(); }))
        btnDeck = deckButton_.button->gameObject();
    if (exitButton_.bind(root, "btn_MemberLeave", [this] { onClickExit(); }))
        btnExit = exitButton_.button->gameObject();
    textLocaleExit = requireElement<Text>(root, "btn_MemberLeave/Text");
    pointText = requireElement<Text>(root, "text_money");
    onInit = true;
    initLocale();
}

void GuildMemberSlot::initLocale() {
    for (auto* t : {textName, textLastLogin, textCont, textLevel, textGrade, textLocaleExit, pointText})
        if (t) Locale::setFontByLocale(t);
    memberSlotSet(textLocaleExit, Locale::get("GUILD_EXIT"));
}

void GuildMemberSlot::Build(std::shared_ptr<PlayerGuild> member) {
    initUI();
    selectPlayer = std::move(member);
    // A null record leaves the texts and icons as they were, and the deck click then stops after
    // its sound.
    if (!selectPlayer) return;
    const auto& m = *selectPlayer;
    memberSlotSet(textName, RichText::escape(m.player_name));
    memberSlotSet(textLevel, Locale::getValueDataDefault("DISPATCH_LV_ENG", "", {Util::digit(m.player_level)}));
    memberSlotSet(textGrade, "/ " + m.getGradeName());
    memberSlotSet(textLastLogin, lastLoginText(static_cast<int32_t>(TimeControl::getRemainTime(m.login_at))));
    memberSlotSet(textCont, std::to_string(m.exp));
    // A grade outside 1 to 3 shows no icon, so a reused row keeps none of the last member's.
    for (size_t i = 0; i < objGrade.size(); ++i) setShown(objGrade[i], m.grade == 3 - static_cast<int>(i));
    // Without an own record no row counts as own, so the row shows the deck button.
    const auto own = GuildDataSet::getCurPlayerGuild();
    const bool isOwn = own && own->player_id == m.player_id;
    setShown(btnDeck, !isOwn);
    setShown(btnExit, isOwn);
    memberSlotSet(pointText, ZUtil::getSimplifiedBigDouble(m.welfare_point, 0, 2));
}

void GuildMemberSlot::onClickDeck() {
    SoundControl::playEffectBtn(1);
    if (!selectPlayer) return;
    // The request takes the name as stored; only the shown texts use the escaped form.
    GuildLogic::requestPlayerTeam(selectPlayer->player_name, [self = memberSlotHandle(this), this] {
        if (self.lock()) afterTeamList();
    });
}

void GuildMemberSlot::afterTeamList() {
    // Checked again because Build may have cleared the record while the request was under way.
    if (!selectPlayer) return;
    const std::string title =
        Locale::getValueDataDefault("SOMEONE_ALLY", "", {RichText::escape(selectPlayer->player_name)});
    UIManager::load(UI::Type::guardian_list,
                    GuardianListUI::makeParam(title, GuardianListUI::GuardianListType::team, 0, nullptr, nullptr, 0));
}

void GuildMemberSlot::onClickExit() {
    SoundControl::playEffectBtn(1);
    const auto own = GuildDataSet::getCurPlayerGuild();
    // A master (grade 3) gets a toast and never reaches the question.
    if (own && own->grade == 3) {
        UIManager::playToast(Locale::get("DIALOG_DONT_EXIT"));
        return;
    }
    UIManager::loadYesNoPopup(Locale::get("DIALOG_GUILD_EXIT"), [self = memberSlotHandle(this), this](const ObjectArray*) {
        if (self.lock()) onRealExit();
    });
}

void GuildMemberSlot::onRealExit() {
    GuildLogic::reqGuildExit();
}

void GuildMemberSlot::onDestroy() {
    deckButton_.release();
    exitButton_.release();
}

}  // namespace game
