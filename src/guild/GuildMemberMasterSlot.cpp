// The member row of the guild settings popup.
#include "guild/GuildMemberMasterSlot.h"

#include <utility>

#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "core/util/RichText.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/YesNoPopup.h"

namespace game {
namespace {

using platform::ui::Text;
using Key = Updater::CallbackKey;

// Shows one guild member in the settings popup and offers the actions that the viewer's grade
// allows on that member. Build stores the member, writes the texts through this null-tolerant
// setter, and picks the buttons with shownButtons. A press on one of them asks a yes/no question;
// only yes sends the GuildLogic request, and its callback runs guild_setting_member_refresh so
// that the linked list can rebuild. Disbanding the guild differs: it passes no callback. The
// question and request lambdas hold no pointer to the row, so they work even if it is rebuilt or
// destroyed meanwhile.
void memberMasterSlotSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// The yes/no question; yes runs `yes`.
void memberMasterSlotAsk(const std::string& text, std::function<void()> yes) {
    // The action is moved into the popup's own lambda, so it lives as long as the question does.
    UIManager::load(UI::Type::yes_no_popup,
                    YesNoPopup::makeParam(
                        text, [yes = std::move(yes)](const ObjectArray*) { yes(); }, nullptr, nullptr, nullptr));
}

std::string memberMasterSlotQuestion(const char* key, const std::string& name) {
    // The name is escaped, so markup typed by a player cannot alter the look of the question.
    return Locale::getValueDataDefault(key, "", {RichText::escape(name)});
}

void memberMasterSlotRefresh() {
    Updater::runCallback(Key::guild_setting_member_refresh);
}

}  // namespace

void GuildMemberMasterSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::requireObject;
    textName = requireElement<Text>(root, "Text_name");
    textLevel = requireElement<Text>(root, "Text_level");
    textGrade = requireElement<Text>(root, "Text_grade");
    textLogin = requireElement<Text>(root, "Text_login");
    textContribution = requireElement<Text>(root, "Text_contribution");
    textLocaleBreak = requireElement<Text>(root, "btn_Break/Text");
    // The order is master, deputy, member, because Build reads the icon of grade g at index 3 - g:
    // grade 3 is at 0 and grade 1 at 2.
    objGrade = {requireObject(root, "Grade/icon_master"), requireObject(root, "Grade/icon_deputy"),
                requireObject(root, "Grade/icon_member")};
    btn_[kBreak].bind(root, "btn_Break", [this] { onClickBreak(); });
    btn_[kGradeUp].bind(root, "btn_GradeUp", [this] { onClickGradeUp(); });
    btn_[kGradeDown].bind(root, "btn_GradeDown", [this] { onClickGradeDown(); });
    btn_[kExile].bind(root, "btn_Exile", [this] { onClickExile(); });
    btn_[kDelegate].bind(root, "btn_Delegate", [this] { onClickDelegate(); });
    onInit = true;
    initLocale();
}

void GuildMemberMasterSlot::initLocale() {
    for (Text* t : {textName, textLevel, textGrade, textLogin, textContribution, textLocaleBreak})
        if (t) Locale::setFontByLocale(t);
    memberMasterSlotSet(textLocaleBreak, Locale::get("GUILD_BREAK_BTN_NAME"));
}

// Grades are 3 for the master, 2 for the deputy and 1 for a plain member. A deputy may exile
// members; the master may promote or exile members, and demote deputies or hand over the role to
// them. The break button belongs to the row of grade 3, seen by a viewer of grade 3.
std::array<bool, GuildMemberMasterSlot::kBtnCount> GuildMemberMasterSlot::shownButtons(int viewerGrade,
                                                                                     int memberGrade) {
    // Starts with every button off, so a pair not listed below shows none, such as a deputy
    // looking at another deputy.
    std::array<bool, kBtnCount> shown{};
    if (viewerGrade == 2 && memberGrade == 1) {
        shown[kExile] = true;
    } else if (viewerGrade == 3 && memberGrade == 1) {
        shown[kGradeUp] = shown[kExile] = true;
    } else if (viewerGrade == 3 && memberGrade == 2) {
        shown[kGradeDown] = shown[kDelegate] = true;
    } else if (viewerGrade == 3 && memberGrade == 3) {
        shown[kBreak] = true;
    }
    return shown;
}

// Turns the seconds since the last login into a rough text, rounding down: 150 gives 2 minutes,
// 7199 gives 1 hour and 604799 gives 6 days. From 604800 on, a full week, the text is fixed. A
// negative value, from a login time ahead of the clock, falls into the first case and reads as
// recent.
std::string GuildMemberMasterSlot::loginText(int64_t e) {
    if (e <= 59) return Locale::get("DIFTIME_RECENT");
    if (e <= 3599) return Locale::getValueDataDefault("DIFTIME_MINUTES", "", {std::to_string(e / 60)});
    if (e <= 86399) return Locale::getValueDataDefault("DIFTIME_HOURS", "", {std::to_string(e / 3600)});
    if (e <= 604799) return Locale::getValueDataDefault("DIFTIME_DAYS", "", {std::to_string(e / 86400)});
    return Locale::get("DIFTIME_WEEK");
}

void GuildMemberMasterSlot::Build(std::shared_ptr<PlayerGuild> member) {
    // Done here so that a newly created row is bound before its first fill; later calls return at
    // once.
    initUI();
    // Shared ownership keeps the record alive for the click handlers, whatever happens to the list
    // it came from.
    selectPlayer = std::move(member);
    if (!selectPlayer) return;
    const PlayerGuild& m = *selectPlayer;
    memberMasterSlotSet(textName, RichText::escape(m.player_name));
    memberMasterSlotSet(textLevel, "Lv." + std::to_string(m.player_level));
    memberMasterSlotSet(textGrade, "/ " + m.getGradeName());
    // The remaining time to a past moment is negative, so the sign is turned to get the seconds
    // elapsed.
    memberMasterSlotSet(textLogin, loginText(-TimeControl::getRemainTime(m.login_at)));
    memberMasterSlotSet(textContribution, std::to_string(m.exp));
    // A grade outside the three shows no icon.
    for (int g = 3; g >= 1; --g) platform::ui::setShown(objGrade[static_cast<size_t>(3 - g)], m.grade == g);
    const auto own = GuildDataSet::getCurPlayerGuild();
    // Without a record of the viewer's own the grade counts as 0, which matches no pair, so all
    // five buttons are hidden.
    const auto shown = shownButtons(own ? own->grade : 0, m.grade);
    // The same index is used for the bound buttons and for the result of shownButtons, so both
    // must follow the order of the button constants.
    for (int b = 0; b < kBtnCount; ++b)
        if (auto* button = btn_[static_cast<size_t>(b)].button)
            platform::ui::setShown(button->gameObject(), shown[static_cast<size_t>(b)]);
}

void GuildMemberMasterSlot::onClickGradeUp() {
    if (!selectPlayer) return;
    SoundControl::playEffectBtn(1);
    // The id is copied now, as the row may be given another member while the question is open. The
    // request then still concerns the member named in the question.
    const int id = selectPlayer->player_id;
    memberMasterSlotAsk(memberMasterSlotQuestion("DIALOG_MEMBER_UPGRADE", selectPlayer->player_name),
                        [id] { GuildLogic::reqGuildGradeUp(id, memberMasterSlotRefresh); });
}

void GuildMemberMasterSlot::onClickGradeDown() {
    if (!selectPlayer) return;
    SoundControl::playEffectBtn(1);
    // Copied for the same reason as in onClickGradeUp.
    const int id = selectPlayer->player_id;
    memberMasterSlotAsk(memberMasterSlotQuestion("DIALOG_MEMBER_DOWNGRADE", selectPlayer->player_name),
                        [id] { GuildLogic::reqGuildGradeDown(id, memberMasterSlotRefresh); });
}

void GuildMemberMasterSlot::onClickExile() {
    if (!selectPlayer) return;
    SoundControl::playEffectBtn(1);
    const int id = selectPlayer->player_id;
    // Unlike the other member actions, this question does not include the member's name.
    memberMasterSlotAsk(Locale::get("DIALOG_MEMBER_EXILE"),
                        [id] { GuildLogic::reqGuildExile(id, memberMasterSlotRefresh); });
}

void GuildMemberMasterSlot::onClickDelegate() {
    if (!selectPlayer) return;
    SoundControl::playEffectBtn(1);
    const int id = selectPlayer->player_id;
    memberMasterSlotAsk(memberMasterSlotQuestion("DIALOG_MEMBER_DELEGATE", selectPlayer->player_name), [id] {
        // A hand-over changes the viewer's own grade as well, so the guild information is
        // refreshed first and the member list after it.
        GuildLogic::reqGuildDelegate(id, [] {
            Updater::runCallback(Key::guild_info_update);
            memberMasterSlotRefresh();
        });
    });
}

void GuildMemberMasterSlot::onClickBreak() {
    SoundControl::playEffectBtn(1);
    // Concerns the whole guild, so no member is checked and no id is sent.
    memberMasterSlotAsk(Locale::get("DIALOG_GUILD_BREAK"), [] { GuildLogic::reqGuildBreak(); });
}

void GuildMemberMasterSlot::onDestroy() {
    // A row that was never built has no bound buttons to release.
    if (!onInit) return;
    for (auto& b : btn_) b.release();
}

}  // namespace game
