// A mailbox row and the claim actions shared with the detail popup.
#include "hub/mail/MailSlot.h"

#include "core/foundation/Updater.h"
#include "core/platform/AdsPlugIn.h"
#include "core/platform/PluginControl.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "hub/mail/MailDataSet.h"
#include "hub/mail/MailDetailUI.h"
#include "hub/mail/MailLogic.h"
#include "platform/ui/Find.h"
#include "hub/mail/RewardSelectUI.h"
#include "player/RewardSlot.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {


// Draws one mailbox row and holds the claim path that the row and the detail popup share. build
// fills the row from its mail and leaves the reward area and buttons to buildRewardParts. A tap on
// the row goes through onClickThis, which checks expiry, has an unread mail marked on the server
// and opens the detail popup. Either action button ends in recv, which picks the advert, the
// selection screen, a direct claim or a confirmed deletion.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a value that itself contains the mark is not
    // expanded again and the loop ends.
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

}  // namespace

UIParam MailSlot::makeParam(std::shared_ptr<Mail> mail) {
    auto p = newParam();
    (*p)["mail"] = std::move(mail);
    return p;
}

// With content_value1 "3" and content_value2 "50", "Rank %v1 of %v2" becomes "Rank 3 of 50". A
// value the server left out is empty, so its mark simply disappears.
std::string MailSlot::fill(const std::string& text, const Mail& mail) {
    std::string s = text;
    replaceAll(s, "%v1", mail.content_value1);
    replaceAll(s, "%v2", mail.content_value2);
    replaceAll(s, "%v3", mail.content_value3);
    return s;
}

platform::ui::RectTransform* MailSlot::rectTransform() const {
    return gameObject()->getComponent<platform::ui::RectTransform>();
}

void MailSlot::init() {
    if (onInit_) return;
    using namespace platform::ui;
    auto* root = gameObject();
    recv_.bind(root, "Slot/btn_GetReward", [this] { onClickRecv(); });
    // The same action as the receive button: recv tells a claim from a deletion by whether the
    // mail has a reward.
    delete_.bind(root, "Slot/btn_Delete", [this] { onClickRecv(); });
    this_.bind(root, "Slot/btn_this", [this] { onClickThis(); });
    recvText_ = requireElement<Text>(root, "Slot/btn_GetReward/Text");
    deleteText_ = requireElement<Text>(root, "Slot/btn_Delete/Text");
    title_ = requireElement<Text>(root, "Slot/Grid/text/text_name");
    content_ = requireElement<Text>(root, "Slot/Grid/text/text_amount");
    date_ = requireElement<Text>(root, "Slot/text_date");
    rewardSlot_ = root->find("Slot/Grid/RewardSlot").get();
    reward_ = RewardSlot::attachTo(rewardSlot_);
    adSlot_ = root->find("Slot/Grid/AdSlot").get();
    onInit_ = true;
}

void MailSlot::reloadLocale() {
    // A locale change may come before the first build, so the elements are looked up here if
    // needed.
    init();
    for (auto* t : {recvText_, deleteText_, title_, content_, date_})
        if (t) Locale::setFontByLocale(t);
    if (recvText_) recvText_->text = Locale::get("RECEIVE_REWARD");
    if (deleteText_) deleteText_->text = Locale::get("DELETE");
    if (reward_) reward_->reloadLocale();
}

void MailSlot::build(const UIParam& param) {
    // Goes first because it runs init; the pointers used below are null until then.
    reloadLocale();
    mailInfo = paramOr<std::shared_ptr<Mail>>(param, "mail", nullptr);
    if (!mailInfo) return;
    const Mail& m = *mailInfo;
    if (date_) date_->text = TimeControl::getMailExpireTimeStr(TimeControl::getRemainTime(m.expire_at));
    const bool hasReward = m.reward.has_value();
    if (m.isAdv()) {
        if (title_) title_->text = Locale::get("MAIL_ADV_TITLE");
        std::string c = Locale::get("MAIL_ADV_CONTENT");
        replaceAll(c, "{0}", hasReward ? m.reward->getMsg(false) : "");
        if (content_) content_->text = c;
    } else {
        if (title_) title_->text = fill(m.title, m);
        if (content_) content_->text = fill(m.content, m);
    }
    buildRewardParts(m, rewardSlot_, reward_, adSlot_, recv_.button, delete_.button);
}

// Exactly one of the two buttons is shown. The advert gets the ad mark and the receive button,
// even without a reward; an ordinary mail with a reward gets the reward and the receive button;
// one without gets neither mark nor reward, just the delete button. Null elements are skipped.
void MailSlot::buildRewardParts(const Mail& m, platform::GameObject* rewardSlot, RewardSlot* reward,
                                platform::GameObject* adSlot, platform::ui::Button* recvBtn,
                                platform::ui::Button* deleteBtn) {
    const bool hasReward = m.reward.has_value();
    if (adSlot) adSlot->setActive(m.isAdv());
    if (rewardSlot) rewardSlot->setActive(!m.isAdv() && hasReward);
    if (reward && !m.isAdv() && hasReward) {
        // The same RewardSlot is filled again for each mail, so the previous reward is cleared
        // first.
        reward->clear();
        reward->setInfo(*m.reward);
        reward->buildMailSlot(true);  // tickets shown before their pick
    }
    const bool canRecv = m.isAdv() || hasReward;
    if (recvBtn) recvBtn->gameObject()->setActive(canRecv);
    if (deleteBtn) deleteBtn->gameObject()->setActive(!canRecv);
}

void MailSlot::onClickThis() {
    // A copy of the pointer: listeners of the event below may clear or rebuild this row, and the
    // mail must outlive that.
    auto mail = mailInfo;
    if (!mail) return;
    // Decided by the client's clock helper without a request. With no time left the mail is
    // dropped from the store and the event raised, as on an "expired" reply.
    if (TimeControl::getRemainTime(mail->expire_at) <= 0) {
        MailDataSet::deleteMail(mail->type, mail->id);
        Updater::runParamCallback(Updater::CallbackKey::mail_expired, ObjectArray{mail->type, mail->id});
        UIManager::playToast(Locale::get("MAIL_EXPIRED"));
        return;
    }
    // The advert is never reported as read; it opens directly, like a mail already read.
    if (!mail->is_read && !mail->isAdv()) {
        // Captures the mail and not the row, which may show another mail or be gone when the reply
        // arrives.
        MailLogic::readMail(mail->type, mail->id, [mail] {
            // The reply stored a fresh copy; open that one.
            auto stored = MailDataSet::getMail(mail->type, mail->id);
            auto shown = stored ? stored : mail;
            // The row still holds the old object while the store may hold a new one. Both are
            // marked, or the next tap on this row would send ReadMail again.
            mail->is_read = true;
            shown->is_read = true;
            UIManager::load(UI::Type::mail_detail, MailDetailUI::makeParam(shown));
        });
        return;
    }
    UIManager::load(UI::Type::mail_detail, MailDetailUI::makeParam(mail));
}

void MailSlot::onClickRecv() { recv(mailInfo, true); }

void MailSlot::recv(const std::shared_ptr<Mail>& mail, bool isRow) {
    if (!mail) return;
    // Tested before the reward, since an advert may carry one too but is claimed by watching the
    // ad; MailAdv is sent from the ad's callback.
    if (mail->isAdv()) {
        AdsPlugIn::showAd(AdsInfo::AdType::ad_mail, [isRow] {
            if (isRow) PluginControl::tracking("ad_mail");
            MailLogic::MailAdv();
        });
        return;
    }
    // Nothing is claimed yet: the player first picks an item on the selection screen.
    if (mail->reward && mail->reward->isPickable()) {
        UIManager::load(UI::Type::reward_select, RewardSelectUI::makeParam(mail));
        return;
    }
    if (mail->reward) {
        MailLogic::recvMail(mail->type, mail->id, ZUtil::getSfggmParam());
        return;
    }
    // Copied out so that the answer to the popup depends neither on the row nor on the mail
    // object.
    const std::string type = mail->type;
    const int64_t id = mail->id;
    UIManager::loadYesNoPopup(Locale::get("MAIL_ASK_DELETE"), [type, id](const ObjectArray*) {
        // Deletion uses the claim request; afterRecvMail then removes the mail from the store once
        // the server answers "success" or "expired".
        MailLogic::recvMail(type, id, ZUtil::getSfggmParam());
    });
}

void MailSlot::onDestroy() {
    recv_.release();
    delete_.release();
    this_.release();
}

}  // namespace game
