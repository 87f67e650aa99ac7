// Mail requests.
#include "hub/mail/MailLogic.h"

#include <any>

#include "core/config/Language.h"
#include "core/foundation/Log.h"
#include "core/foundation/ObjectArray.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/platform/PluginControl.h"
#include "core/util/ZUtil.h"
#include "dmons/DmonDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/mail/MailDataSet.h"
#include "market/StampUI.h"
#include "platform/Json.h"
#include "platform/Reset.h"
#include "player/GetRewardPopup.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"
#include "recruit/GuardianTicketUI.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
// Sends the mail requests and applies their replies to the mailbox, the player's data and the
// screen. A claim reply is worked through in a fixed order: update the store, look up the guardian
// it names, apply the reward, raise the Updater event, then present the reward. RecvMail and
// MailPickable share afterRecvMail for this, while the other requests have their own handlers. One
// flag is shared between calls: it lets a single selection-ticket claim run at a time.
constexpr const char* kMailLogicTag = "MailLogic";
// A selection-ticket claim was sent and neither answered nor failed yet.
bool pickableInFlight = false;
// Without this, a claim pending at the reset could keep the flag set and block later claims.
const bool kMailLogicReset = platform::onReset([] { pickableInFlight = false; });
using Key = Updater::CallbackKey;

// The (type, id) that names a mail on the event bus.
struct MailId {
    // Held by value, so a reply handler can still name its mail after the row, the popup or the
    // stored mail is gone.
    std::string type;
    int64_t id = 0;
    // Listeners get the type at index 0 and the id at index 1; MailSlot builds its mail_expired
    // argument in the same order.
    ObjectArray array() const { return ObjectArray{type, id}; }
};

std::string language() { return languageName(Locale::getCurLocaleLang()); }

void applyRewardResult(const json::Value& body) {
    if (const json::Value rr = body.find("reward_result"); rr.isObject()) RewardResult::setdata(rr);
}

// The guardian that a reward result names, before the result is applied.
std::shared_ptr<Guardian> guardianOf(const json::Value& body) {
    return GuardianDataSet::getGuardianFromRewardJson(body.find("reward_result"));
}

// Empty when the reply has no reward object, so callers skip the presentation.
std::optional<Reward> rewardOf(const json::Value& body) {
    const json::Value r = body.find("reward");
    return r.isObject() ? Reward::fromJson(r) : std::nullopt;
}

// An empty body: the reply lacked its object.
void afterRecvMail(const json::Value& body, const MailId& mail) {
    ZUtil::saveLastSentTime();
    // Without a body the outcome is unknown: the mail stays in the store and no event is raised,
    // so an open detail popup stays open too.
    if (!body.present()) return;
    const std::string result = json::getText(body, "result").value_or("");
    // The mail leaves the store only when the server took it or it expired; on any other result it
    // stays claimable.
    if (result == "success" || result == "expired") MailDataSet::deleteMail(mail.type, mail.id);
    // Must come before applyRewardResult: procMailReward judges by is_has_ally whether the
    // guardian is new, and needs the state from before the reward.
    auto prev = guardianOf(body);
    // The dmon_egg case of procMailReward opens its screen without a parameter, so the reward data
    // is handed to DmonDataSet here, ahead of it.
    DmonDataSet::setBuyEggDmonFromRewardJson(body.find("reward_result"));
    applyRewardResult(body);
    if (result == "success") {
        // Raised before the reward is presented, so that the detail popup is told to close before
        // a reward screen is loaded.
        Updater::runParamCallback(Key::mail_recv, mail.array());
        if (auto r = rewardOf(body)) MailLogic::procMailReward(*r, prev);
    } else if (result == "expired") {
        UIManager::playToast(Locale::get("MAIL_EXPIRED"));
        Updater::runParamCallback(Key::mail_expired, mail.array());
    } else if (result == "sfgg_parse_error") {
        UIManager::playToast(Locale::get("SFGG_PARSE_ERROR"));
    }
}

}  // namespace

void MailLogic::mailPage(Callback cb) {
    Comm::send("mail/MailPage", "mail_page_response", {"language", language()},
               [cb = std::move(cb)](const json::Value& body) {
                   // setMail only adds or replaces, so the store is emptied first; otherwise mails
                   // the server no longer lists would remain.
                   MailDataSet::deleteAllMail();
                   MailDataSet::setMailList(body.find("mail_list"));
                   if (cb) cb();
               });
}

void MailLogic::readMail(const std::string& type, int64_t mailId, Callback cb) {
    MailId mail{type, mailId};
    Comm::send("mail/ReadMail", "read_mail_response",
               {"language", language(), "type", type, "mail_id", std::to_string(mailId)},
               [cb = std::move(cb), mail](const json::Value& body) {
                   // Stored before cb runs, because the callback from MailSlot::onClickThis
                   // fetches the fresh copy with getMail. On "expired" the mail is taken out again
                   // below.
                   MailDataSet::setMail(body.find("mail"));
                   const std::string result = json::getText(body, "result").value_or("");
                   if (result == "success") {
                       if (cb) cb();
                   } else if (result == "expired") {
                       MailDataSet::deleteMail(mail.type, mail.id);
                       Updater::runParamCallback(Key::mail_expired, mail.array());
                       UIManager::playToast(Locale::get("MAIL_EXPIRED"));
                   } else if (result == "sfgg_parse_error") {
                       UIManager::playToast(Locale::get("SFGG_PARSE_ERROR"));
                   }
               });
}

// Serves deletion as well: MailSlot::recv sends this request for a mail without a reward once the
// player confirms. A reply that lacks its object reaches afterRecvMail through onMissing with an
// empty value, and the overlay ends only after the handler.
void MailLogic::recvMail(const std::string& type, int64_t mailId, const std::string& sfgg) {
    MailId mail{type, mailId};
    Comm::send("mail/RecvMail", "recv_mail_response",
               {"language", language(), "type", type, "mail_id", std::to_string(mailId), "sfggm", sfgg},
               [mail](const json::Value& body) { afterRecvMail(body, mail); },
               {.spinner = Comm::Spinner::delayed,
                .spinnerEnd = Comm::SpinnerEnd::after_handler,
                .onMissing = [mail] { afterRecvMail(json::Value(), mail); }});
}

bool MailLogic::pickableClaimInFlight() { return pickableInFlight; }

// Returns true only when the request was really sent. False means that an earlier claim is still
// open or that Comm::send declined; in both cases no claim of this call is pending.
bool MailLogic::recvPickableMail(const std::string& type, int64_t mailId, const std::string& sfgg,
                                 const std::string& select) {
    if (pickableInFlight) {
        Log::w(kMailLogicTag, "a selection-ticket claim is in flight; not sent:", type, mailId);
        return false;
    }
    MailId mail{type, mailId};
    // Set before the send: set afterwards, it could overwrite a clear made by a handler that ran
    // within the call.
    pickableInFlight = true;
    // Whatever the end, the next claim is free again; a failure still gets the central handling.
    const bool sent = Comm::send("mail/MailPickable", "recv_mail_response",
                                 {"language", language(), "type", type, "mail_id", std::to_string(mailId),
                                  "sfggm", sfgg, "select", select},
                                 [mail](const json::Value& body) {
                                     // Cleared before the reply is worked through, so that code
                                     // run by its events or screens may already start the next
                                     // claim.
                                     pickableInFlight = false;
                                     afterRecvMail(body, mail);
                                 },
                                 {.spinner = Comm::Spinner::delayed,
                                  .spinnerEnd = Comm::SpinnerEnd::after_handler,
                                  .onMissing =
                                      [mail] {
                                          pickableInFlight = false;
                                          afterRecvMail(json::Value(), mail);
                                      },
                                  .onFail = [] { pickableInFlight = false; }});
    // A request that was not sent must not hold the flag.
    if (!sent) pickableInFlight = false;
    return sent;
}

void MailLogic::recvAllMail(const std::string& sfgg) {
    Comm::send("mail/RecvAllMail", "recv_all_mail_response", {"language", language(), "sfggm", sfgg},
               [](const json::Value& body) {
                   // The reply's mail_list replaces the whole store, so mails that could not be
                   // claimed stay visible only if the server lists them.
                   MailDataSet::deleteAllMail();
                   MailDataSet::setMailList(body.find("mail_list"));
                   applyRewardResult(body);
                   if (const json::Value list = body.find("reward_list"); list.isArray()) {
                       std::vector<Reward> rewards;
                       list.forEach([&rewards](const json::Value& o) {
                           // Entries that don't parse as a reward are left out of the toast; the
                           // player's data comes from reward_result, applied above.
                           if (auto r = Reward::fromJson(o)) rewards.push_back(*r);
                       });
                       UIManager::playMultiRewardToast(rewards, false);
                   }
                   // Null, as no single mail is meant: a mail_recv listener must cope without a
                   // type and id.
                   Updater::runParamCallback(Key::mail_recv, nullptr);
               });
}

void MailLogic::MailAdv() {
    // The request carries no mail id, so the handler uses this fixed pair. It has to match the
    // type and id under which the advert is stored, or deleteMail finds nothing to remove.
    const MailId mail{"adv", -1};
    Comm::send("mail/MailAdv", "mail_adv_response", {}, [mail](const json::Value& body) {
        MailDataSet::deleteMail(mail.type, mail.id);
        auto prev = guardianOf(body);
        applyRewardResult(body);
        Updater::runParamCallback(Key::mail_recv, mail.array());
        Updater::runCallback(Key::resource_change_interview_ticket);
        if (auto r = rewardOf(body)) procMailReward(*r, prev);
        if (const json::Value stamp = body.find("player_stamp"); stamp.isObject()) {
            // Stored before the stamp screen is loaded on the next line.
            PlayerDataSet::setPlayerStamp(stamp);
            UIManager::load(UI::Type::stamp, StampUI::makeParam(true));
        }
    });
}

// Only presents a reward that has already been applied. Recruit and group tickets open the ticket
// screen, guardians the reward popup and eggs the hatch result, each returning at once; the
// remaining kinds are split by number into popup or toast.
void MailLogic::procMailReward(const Reward& reward, const std::shared_ptr<Guardian>& prevGuardian) {
    using T = Reward::Type;
    const int kind = static_cast<int>(reward.reward_type);
    // The record taken before the reward was applied: not owned then, the guardian is new to the player.
    const bool newGuardian = prevGuardian && !prevGuardian->is_has_ally;
    switch (reward.reward_type) {
        case T::four_star_recruit: case T::four_five_star_recruit: case T::five_star_recruit:
        case T::pickable_group_ticket:
            if (prevGuardian)
                UIManager::load(UI::Type::recruit_ticket,
                                GuardianTicketUI::makeParam(reward.guardian_type,
                                                            GuardianTicketUI::ticketTypeOf(reward.reward_type),
                                                            newGuardian));
            // Tracked only for a guardian the player did not own before, so a duplicate sends no
            // event.
            if (newGuardian) PluginControl::tracking("guardian_acquire");
            return;
        case T::guardian: case T::pickable_guardian_ticket:
            UIManager::load(UI::Type::get_reward,
                            GetRewardPopup::makeParam(GetRewardPopup::GetRewardType::mail, reward, nullptr));
            if (newGuardian) PluginControl::tracking("guardian_acquire");
            return;
        case T::dmon_egg:
            UIManager::load(UI::Type::dmon_hatch_result);
            return;
        default:
            break;
    }
    // Both ends of each range are included: kind 25 opens the popup, kind 26 falls through to the
    // toast. Types handled in the switch never get here, whatever their number.
    const bool popup = (kind >= 20 && kind <= 25) || kind == 39 || kind == 48 || (kind >= 60 && kind <= 65);
    if (popup) {
        UIManager::load(UI::Type::get_reward,
                        GetRewardPopup::makeParam(GetRewardPopup::GetRewardType::mail, reward, nullptr));
        return;
    }
    std::string msg = Locale::get("OBTAINED_BY_POST");
    if (auto pos = msg.find("{0}"); pos != std::string::npos) msg.replace(pos, 3, reward.getMsg(false));
    UIManager::playToast(msg);
}

}  // namespace game
