// The mailbox popup.
#include "hub/mail/MailUI.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "hub/mail/MailLogic.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/data/DataManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Runs the mailbox popup over the mails held by MailDataSet. build() binds the layout once through
// init(), fills the currency texts and hands one parameter set per mail to the scroll list, with
// this popup as the source of row slots through GetSlot() and ReturnSlot(). A sort tap or a mail
// event goes through buildList() again, which reads the mails afresh in the saved order instead of
// patching rows. update() only drives the two arrow buttons, from the list's drag state.
const bool kMailUIRegistered = UIRegistry::add<MailUI>("MailUI");
// Slots made up front. This is no upper limit, since GetSlot() adds another when all are in use.
constexpr int kPoolSize = 10;

// Kinds that only a single claim takes.
bool singleClaimOnly(Reward::Type t) {
    using T = Reward::Type;
    // The number serves the default branch: a kind without a case label is tested by range, both
    // ends included, so 50 and 66 give true while an unlabelled 67 gives false.
    const int k = static_cast<int>(t);
    switch (t) {
        case T::four_star_recruit: case T::four_five_star_recruit: case T::five_star_recruit:
        case T::five_star_equipment: case T::six_star_equipment: case T::seven_star_equipment:
        case T::eight_star_equipment: case T::nine_star_equipment: case T::equipment: case T::guardian:
        case T::random_box: case T::dmon: case T::dmon_egg: case T::guildboss_box: case T::invention:
            return true;
        default:
            return k >= 50 && k <= 66;
    }
}

}  // namespace

// With nothing saved the default 0 reads as false, which is the remaining-time order.
bool MailUI::isSortDate() { return DataManager::GetInt(SORT_KEY, 0) != 0; }

void MailUI::setSortDate(bool sortDate) {
    DataManager::SetInt(SORT_KEY, sortDate ? 1 : 0);
    DataManager::Save();
}

void MailUI::init() {
    if (onInit_) return;
    using namespace platform::ui;
    auto* root = gameObject();
    empty_ = requireElement<Text>(root, "PopUP/frame/text");
    desc_ = requireElement<Text>(root, "PopUP/frame/Text_mail");
    recvAll_.bind(root, "PopUP/frame/Btn_green", [this] { onClickRecvAll(); });
    recvAllText_ = requireElement<Text>(root, "PopUP/frame/Btn_green/Text");
    diamond_ = requireElement<Text>(root, "PopUP/frame/ResourceBar/Diamond/Text");
    gem_ = requireElement<Text>(root, "PopUP/frame/ResourceBar/Dragonston/Text");
    gold_ = requireElement<Text>(root, "PopUP/frame/ResourceBar/Gold/Text");
    // list_ is still null at this point and is set further down, so the handler looks it up when
    // tapped and does nothing if the list was missing.
    up_.bind(root, "PopUP/frame/Btn_up", [this] { if (list_) list_->setVerticalNormalizedPosition(0); });
    down_.bind(root, "PopUP/frame/Btn_down", [this] { if (list_) list_->setVerticalNormalizedPosition(1); });
    close_.bind(root, "PopUP/close_icon", [this] { exitUI(); });
    sort_.bind(root, "PopUP/frame/Tab/Btn_Switch", [this] { onClickSort(); });
    sortText_ = requireElement<Text>(root, "PopUP/frame/Tab/Btn_Switch/Text");
    sortTitle_ = requireElement<Text>(root, "PopUP/frame/Tab/Text_Info");
    if (auto node = root->find("PopUP/frame/frame_Questlist/loop_scroll")) {
        list_ = RecycleScrollList::attachTo(node.get());
    } else {
        Log::w("[UI] UI-PopUp-Postbox:", "PopUP/frame/frame_Questlist/loop_scroll", "missing");
    }
    // Slots start inactive because that is how GetSlot() recognises a free one. If the prefab is
    // not available the pool stays empty and GetSlot() asks for it again.
    if (list_ && list_->content) {
        if (auto layout = PrefabManager::getInstancePrefab("mail_slot")) {
            for (int i = 0; i < kPoolSize; ++i) {
                auto obj = layout->instantiate(list_->content->gameObject());
                obj->addComponent<MailSlot>();
                obj->setActive(false);
                pool_.push_back(obj);
            }
        }
    }
    onInit_ = true;
    reloadLocale();
}

void MailUI::reloadLocale() {
    for (auto* t : {empty_, desc_, recvAllText_, sortText_, sortTitle_, diamond_, gem_, gold_})
        if (t) Locale::setFontByLocale(t);
    if (empty_) empty_->text = Locale::get("NO_POST");
    if (desc_) desc_->text = Locale::get("POST_BOX_DESCRPITION");
    if (recvAllText_) recvAllText_->text = Locale::get("RECEIVE_ALL_REWARD");
    if (sortTitle_) sortTitle_->text = Locale::get("MAIL_SORT_TITLE");
    if (sortText_) sortText_->text = Locale::get(isSortDate() ? "MAIL_SORT_DATE" : "MAIL_SORT_REMAIN_TIME");
    if (list_)
        for (auto* s : list_->getISlotList())
            if (auto* slot = dynamic_cast<MailSlot*>(s)) slot->reloadLocale();
}

void MailUI::build(const UIParam&) {
    init();
    buildResource();
    buildList(false);
    // Runs after buildList() so that slots the list has just taken get their fonts and texts too;
    // the call inside init() came before any row existed.
    reloadLocale();
}

void MailUI::buildResource() {
    auto& p = PlayerDataSet::player;
    if (!p) return;
    if (diamond_) diamond_->text = Util::digit(p->cash);
    if (gem_) gem_->text = ZUtil::getSimplifiedBigDouble(p->dragon_gem, 0, 2);
    if (gold_) gold_->text = ZUtil::getSimplifiedBigDouble(p->gold(), 0, 2);
}

void MailUI::setArrows(bool shown) {
    for (auto* b : {up_.button, down_.button})
        if (b) b->gameObject()->setActive(shown);
}

void MailUI::buildList(bool isRefresh) {
    setArrows(false);
    arrowHideLeft_ = -1;
    // Forgetting the drag state means that a list still being dragged during a rebuild counts as a
    // new drag in the next update(), which brings the arrows back.
    prevDragCheck_ = false;
    auto mails = MailDataSet::getMailList(isSortDate() ? MailDataSet::MailSortType::SendDate
                                                       : MailDataSet::MailSortType::RemainTime);
    if (empty_) empty_->gameObject()->setActive(mails.empty());
    ParamList items;
    items.reserve(mails.size());
    for (auto& m : mails) items.push_back(MailSlot::makeParam(m));
    if (!list_) return;
    // Only the build() branch gives the list this popup and the scroll settings, so opening uses
    // it; refresh() passes the new items alone.
    if (isRefresh) {
        list_->refresh(std::move(items));
    } else {
        list_->build(RecycleScrollList::makeParam(this, std::move(items), 0, false, 0, 5000, false));
    }
}

ISlotUI* MailUI::GetSlot() {
    // The active flag doubles as the in-use mark, so a slot must be activated here before it is
    // handed out, or the next call would return it again.
    for (auto& obj : pool_) {
        if (obj->activeSelf()) continue;
        obj->setActive(true);
        return obj->getComponent<MailSlot>();
    }
    if (!list_ || !list_->content) return nullptr;
    auto layout = PrefabManager::getInstancePrefab("mail_slot");
    if (!layout) return nullptr;
    auto obj = layout->instantiate(list_->content->gameObject());
    pool_.push_back(obj);
    return obj->addComponent<MailSlot>();
}

void MailUI::ReturnSlot(ISlotUI* slot) {
    auto* mail = dynamic_cast<MailSlot*>(slot);
    if (!mail) return;
    mail->clear();
    // Hiding the object is what returns it to the pool; it stays in pool_ and keeps its MailSlot
    // for the next GetSlot().
    mail->gameObject()->setActive(false);
}

void MailUI::onClickSort() {
    setSortDate(!isSortDate());
    if (sortText_) sortText_->text = Locale::get(isSortDate() ? "MAIL_SORT_DATE" : "MAIL_SORT_REMAIN_TIME");
    buildList(true);
}

void MailUI::onClickRecvAll() {
    UIManager::loadYesNoPopup(Locale::get("POST_BOX_ALL_DESCRPITION"), [](const ObjectArray*) {
        // The mails are read when the popup calls back, not when the button was tapped, so
        // arrivals and expiries in between count. The lambda captures nothing and does not depend
        // on this popup still existing.
        for (auto& m : MailDataSet::getMailList(MailDataSet::MailSortType::None)) {
            // One qualifying mail is enough: with an isAdv() mail, a guardian reward and then a
            // reward outside singleClaimOnly(), the third sends a single request and ends the
            // scan. If none qualifies, the toast is shown instead.
            if (m->isAdv() || !m->reward || singleClaimOnly(m->reward->reward_type)) continue;
            MailLogic::recvAllMail(ZUtil::getSfggmParam());
            return;
        }
        UIManager::playToast(Locale::get("NO_RECEIVE_MAIL"));
    });
}

void MailUI::exitUI() {
    bool unread = false;
    // The flag is worked out again on closing, so it stays set as long as one mail is unread and
    // drops once all are read or the list is empty.
    for (auto& m : MailDataSet::getMailList(MailDataSet::MailSortType::None)) unread = unread || !m->is_read;
    MailDataSet::new_mail_exist(unread);
    arrowHideLeft_ = -1;
    UIManager::unload(UI::Type::mail, false);
}

bool MailUI::onBack() {
    // Goes through exitUI() so that the unread flag is updated on this path as well as on the
    // close icon.
    exitUI();
    return true;
}

void MailUI::mailRecvCb(const ObjectArray* param) {
    buildResource();
    // A missing or empty parameter leads to the full build, a filled one to a refresh of the
    // items.
    buildList(param != nullptr && !param->empty());
}

void MailUI::linkCallback() {
    Updater::addCallback(Updater::CallbackKey::mail_recv, this, &MailUI::mailRecvCb);
    Updater::addCallback(Updater::CallbackKey::mail_expired, this, &MailUI::mailRecvCb);
}

void MailUI::unlinkCallback() {
    // Must mirror linkCallback() key for key, or a mail event could still call into a popup that
    // is gone.
    Updater::removeCallback(Updater::CallbackKey::mail_recv, this, &MailUI::mailRecvCb);
    Updater::removeCallback(Updater::CallbackKey::mail_expired, this, &MailUI::mailRecvCb);
}

void MailUI::update(double dt) {
    if (!onInit_ || !list_) return;
    const bool drag = list_->dragging();
    // Acts only on the change of state: a drag start cancels a running countdown and shows the
    // arrows, a release starts the countdown.
    if (drag && !prevDragCheck_) {
        arrowHideLeft_ = -1;
        setArrows(true);
    } else if (!drag && prevDragCheck_) {
        arrowHideLeft_ = ARROW_HIDE_TIMER;
    }
    prevDragCheck_ = drag;
    // A negative value means no countdown. With dt 0.5 the 3 seconds reach 0 on the sixth frame,
    // counting the release frame, and the arrows go on the seventh, when the value first drops
    // below 0.
    if (arrowHideLeft_ >= 0) {
        arrowHideLeft_ -= dt;
        if (arrowHideLeft_ < 0) setArrows(false);
    }
}

void MailUI::onDestroy() {
    // The bound handlers capture this, so they are released before the popup goes away.
    for (auto* b : {&recvAll_, &up_, &down_, &close_, &sort_}) b->release();
}

}  // namespace game
