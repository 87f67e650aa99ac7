// The detail popup of one mail.
#include "hub/mail/MailDetailUI.h"

#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "hub/mail/MailSlot.h"
#include "platform/ui/Find.h"
#include "player/RewardSlot.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows one mail in full and lets the player claim or delete it. build finds the elements once
// through init, then fills them from the mail in the parameter; the reward area and the choice of
// button come from MailSlot::buildRewardParts, shared with the list row. Both action buttons go to
// MailSlot::recv, and the popup does not close on the tap: it waits for the mail_recv or
// mail_expired event that follows the reply.
const bool kMailDetailUIRegistered = UIRegistry::add<MailDetailUI>("MailDetailUI");

}  // namespace

UIParam MailDetailUI::makeParam(std::shared_ptr<Mail> mail) {
    auto p = newParam();
    (*p)["mail"] = std::move(mail);
    return p;
}

void MailDetailUI::init() {
    // build calls init each time; the flag keeps the buttons from being bound and the RewardSlot
    // attached more than once.
    if (onInit_) return;
    using namespace platform::ui;
    auto* root = gameObject();
    // Receive and delete share one action, because recv decides by the mail's content. The false
    // marks the call as not from a row, which leaves out the row's advert tracking event.
    recv_.bind(root, "PopUP/Frame/Btn_Yellow", [this] { MailSlot::recv(mailInfo, false); });
    delete_.bind(root, "PopUP/Frame/Btn_gray", [this] { MailSlot::recv(mailInfo, false); });
    close_.bind(root, "PopUP/close_icon", [] { UIManager::unload(UI::Type::mail_detail, false); });
    title_ = requireElement<Text>(root, "PopUP/Frame/Text_title");
    date_ = requireElement<Text>(root, "PopUP/Frame/Text_date");
    content_ = requireElement<Text>(root, "PopUP/Frame/Text_tip");
    rewardSlot_ = root->find("PopUP/Frame/RewardSlot").get();
    reward_ = RewardSlot::attachTo(rewardSlot_);
    adSlot_ = root->find("PopUP/Frame/AdSlot").get();
    onInit_ = true;
    // Runs last, since it needs the text pointers found above.
    reloadLocale();
}

void MailDetailUI::reloadLocale() {
    // The pointers are null until init has run, so a locale change before that skips them.
    for (auto* t : {title_, date_, content_})
        if (t) Locale::setFontByLocale(t);
    if (auto* t = platform::ui::getText(gameObject(), "PopUP/Frame/Btn_Yellow/Text")) t->text = Locale::get("RECEIVE_REWARD");
    if (auto* t = platform::ui::getText(gameObject(), "PopUP/Frame/Btn_gray/Text")) t->text = Locale::get("DELETE");
}

void MailDetailUI::build(const UIParam& param) {
    init();
    mailInfo = paramOr<std::shared_ptr<Mail>>(param, "mail", nullptr);
    if (!mailInfo) return;
    const Mail& m = *mailInfo;
    // The popup shows the date of sending, while the row shows the time left.
    if (date_) date_->text = TimeControl::getTimeDateStr(m.send_at);
    const bool hasReward = m.reward.has_value();
    if (m.isAdv()) {
        if (title_) title_->text = Locale::get("MAIL_ADV_TITLE");
        std::string c = Locale::get("MAIL_ADV_CONTENT");
        // Replaces the first "{0}", 3 characters long, with the reward's message; without a reward
        // the mark is just removed.
        if (auto pos = c.find("{0}"); pos != std::string::npos) c.replace(pos, 3, hasReward ? m.reward->getMsg(false) : "");
        if (content_) content_->text = c;
    } else {
        if (title_) title_->text = MailSlot::fill(m.title, m);
        if (content_) content_->text = MailSlot::fill(m.content, m);
    }
    MailSlot::buildRewardParts(m, rewardSlot_, reward_, adSlot_, recv_.button, delete_.button);
}

// The argument is ignored: the event of any mail closes the popup, including the one from
// recvAllMail, which carries null instead of a type and id.
void MailDetailUI::onMailChange(const ObjectArray*) { UIManager::unload(UI::Type::mail_detail, false); }

void MailDetailUI::linkCallback() {
    Updater::addCallback(Updater::CallbackKey::mail_recv, this, &MailDetailUI::onMailChange);
    Updater::addCallback(Updater::CallbackKey::mail_expired, this, &MailDetailUI::onMailChange);
}

// Must mirror linkCallback key for key, as the registrations are made with this object's pointer.
void MailDetailUI::unlinkCallback() {
    Updater::removeCallback(Updater::CallbackKey::mail_recv, this, &MailDetailUI::onMailChange);
    Updater::removeCallback(Updater::CallbackKey::mail_expired, this, &MailDetailUI::onMailChange);
}

void MailDetailUI::onDestroy() {
    recv_.release();
    delete_.release();
    close_.release();
}

}  // namespace game
