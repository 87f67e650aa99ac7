// The recruit tab screen.
#include "recruit/RecruitUI.h"

#include <algorithm>
#include <vector>

#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/platform/AdsPlugIn.h"
#include "core/platform/PluginControl.h"
#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/screens/GuardianModelDetailUI.h"
#include "guardians/ui/GuardianFigure.h"
#include "market/CashDataSet.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "recruit/RecruitDataSet.h"
#include "recruit/RecruitFigure.h"
#include "recruit/RecruitLogic.h"
#include "recruit/RecruitResultUI.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/data/DataManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::Text;
using Key = Updater::CallbackKey;
// Runs the recruit tab: two candidates side by side, the ticket count, the event banner, the
// automatic refresh switch and the ad button. build draws the screen from the state RecruitDataSet
// holds; clicks send requests through RecruitLogic, whose handlers store the reply before calling
// back here to redraw. Three timers drive the changing texts: one for the next ticket, one for the
// event and one for the ads. A recruit outcome is shown by RecruitResultUI, which gets a kind from
// 1 to 4 chosen in recruitCallback. Slots count from 1, while sides_ is indexed from 0.
constexpr const char* kRecruitUITag = "[RecruitUI]";
const char* const kRecruitUIGroups[3] = {"Patch", "Publi", "Cheat"};

const bool kRecruitUIRegistered = UIRegistry::add<RecruitUI>("RecruitUI");

// Refers to the data set's own pointer, so each call sees the state stored by the latest reply, or
// null when none is held.
const std::shared_ptr<Recruit>& recruitHeldState() { return RecruitDataSet::recruit; }

// Any slot but 1 means the second candidate. Without a state the type is empty.
std::string recruitCandidateType(int slot) {
    const auto& r = recruitHeldState();
    if (!r) return "";
    return slot == 1 ? r->guardian_one_type : r->guardian_two_type;
}

// An unknown candidate has grade 0, which neither reaches the warning threshold of 5 nor lights
// the five star effect.
int recruitCandidateGrade(int slot) {
    const auto model = GuardianDataSet::getModel(recruitCandidateType(slot));
    return model ? model->grade : 0;
}

bool recruitAutoOn() { return DataManager::GetInt(RecruitDataSet::AUTO_RECRUIT, 0) != 0; }
int recruitAutoGrade() {
    return DataManager::GetInt(RecruitDataSet::AUTO_RECRUIT_GRADE, RecruitDataSet::AUTO_RECRUIT_DEFAULT_GRADE);
}

std::string recruitValueOf(const std::string& key, std::vector<std::string> values) {
    return Locale::getValue(key, values).value_or("");
}

}  // namespace

float RecruitUI::bannerOffset(int count, int place) {
    // Rows are the number of featured guardians, columns the place: two guardians give place 3 the
    // offset 125, and a lone one gets 240 wherever it stands. Values outside 1 to 3 also give 240,
    // which keeps the index inside the table.
    static const float kOffsets[3][3] = {{240, 240, 240}, {345, 135, 125}, {380, 240, 100}};
    if (count < 1 || count > 3 || place < 1 || place > 3) return 240;
    return kOffsets[count - 1][place - 1];
}

// Binds one half of the screen. slot is captured by value in the three click handlers, so both
// sides share the same code and each reports its own candidate.
void RecruitUI::bindSide(Side& side, const std::string& path, int slot) {
    auto* root = gameObject();
    side.name = requireElement<Text>(root, path + "/text_name");
    for (int g = 1; g <= 5; ++g) side.grades[g - 1] = requireObject(root, path + "/grade/" + std::to_string(g));
    for (int i = 0; i < 3; ++i) side.groups[i] = requireObject(root, path + "/group/" + kRecruitUIGroups[i]);
    side.special = requireObject(root, path + "/btn_special");
    side.specialText = requireElement<Text>(root, path + "/btn_special/Text");
    side.costText = requireElement<Text>(root, path + "/btn_special/text_cost");
    side.recruit = requireObject(root, path + "/btn_recruit");
    side.recruitText = requireElement<Text>(root, path + "/btn_recruit/Text");
    side.countText = requireElement<Text>(root, path + "/btn_recruit/text_count");
    side.failed = requireObject(root, path + "/failed");
    side.failedText = requireElement<Text>(root, path + "/failed/Text");
    side.failedCount = requireElement<Text>(root, path + "/failed/text_count");
    side.success = requireObject(root, path + "/success");
    side.successText = requireElement<Text>(root, path + "/success/Text");
    side.effect = requireObject(root, path + "/five_star_effect");
    side.hero = bindFigure(root, path + "/hero");
    side.infoBtn.bind(root, path + "/btn_info", [this, slot] { onClickInfo(slot); });
    side.specialBtn.bind(root, path + "/btn_special", [this, slot] { onClickRecruitSpecial(slot); });
    side.recruitBtn.bind(root, path + "/btn_recruit", [this, slot] { onClickRecruit(slot); });
}

void RecruitUI::init() {
    // afterRefresh calls build again, so without this guard each refresh would bind the buttons
    // anew.
    if (onInit) return;
    auto* root = gameObject();
    ticketTitle_ = requireElement<Text>(root, "Ticket/Title");
    ticketAmount_ = requireElement<Text>(root, "Ticket/text_amount");
    ticketTime_ = requireElement<Text>(root, "Ticket/text_time");
    banner_ = requireObject(root, "Banner");
    bannerGuide_ = requireElement<Text>(root, "Banner/text_guide");
    bannerNames_ = requireElement<Text>(root, "Banner/text_names");
    bannerTime_ = requireElement<Text>(root, "Banner/text_time");
    for (int i = 0; i < 3; ++i) bannerFigures_[i] = bindFigure(root, "Banner/guardian" + std::to_string(i + 1));
    skipOff_ = requireObject(root, "btn_skip_off");
    skipOn_ = requireObject(root, "btn_skip_on");
    autoOn_ = requireObject(root, "btn_auto_on");
    autoOff_ = requireObject(root, "btn_auto_off");
    adDim_ = requireObject(root, "btn_ad/dim");
    adText_ = requireElement<Text>(root, "btn_ad/Text");
    guideRect_ = requireElement<platform::ui::RectTransform>(root, "btn_guide");
    adRect_ = requireElement<platform::ui::RectTransform>(root, "btn_ad");
    // Index 0 is the left side and slot 1; sides_[slot - 1] relies on this pairing throughout.
    bindSide(sides_[0], "Left", 1);
    bindSide(sides_[1], "Right", 2);
    // Each timer has a tick handler that redraws its text and a complete handler that moves on to
    // the next state. Setting them here starts nothing; setTime and setCount do that later.
    chargeTimer.setTickCallback([this] { buildTicketTimeText(); });
    chargeTimer.setCompleteCallback([this] { ticketTimerDone(); });
    eventTimer.setTickCallback([this] { buildEventTimeText(); });
    eventTimer.setCompleteCallback([this] { eventTimerDone(); });
    advTimer.setTickCallback([this] { tickAdvTimer(); });
    advTimer.setCompleteCallback([this] { completeAdvTimer(); });
    refreshBtn_.bind(root, "btn_refresh", [this] { onClickRefresh(); });
    guideBtn_.bind(root, "btn_guide", [] { UIManager::load(UI::Type::recruit_guide); });
    // The off button is the one shown while skipping is off, so a click on it turns skipping on;
    // skipOnBtn_ does the reverse. buildSkipBtn then swaps the two.
    skipOffBtn_.bind(root, "btn_skip_off", [this] {
        RecruitDataSet::setIsRecruitSkip(true);
        buildSkipBtn();
    });
    skipOnBtn_.bind(root, "btn_skip_on", [this] {
        RecruitDataSet::setIsRecruitSkip(false);
        buildSkipBtn();
    });
    autoOnBtn_.bind(root, "btn_auto_on", [this] {
        SoundControl::playEffectBtn(1);
        DataManager::SetInt(RecruitDataSet::AUTO_RECRUIT, 0);
        buildAutoBtn();
    });
    // Unlike the on button, this one opens the grade popup instead of setting the flag itself.
    // linkCallback registers buildAutoBtn for change_auto_recruit, which redraws the button.
    autoOffBtn_.bind(root, "btn_auto_off", [] {
        SoundControl::playEffectBtn(1);
        UIManager::load(UI::Type::auto_recruit_grade);
    });
    adBtn_.bind(root, "btn_ad", [this] { onClickAd(); });
    onInit = true;
    initLocale();
}

void RecruitUI::initLocale() {
    setLocaleText(ticketTitle_, "RECRUIT_TICKET");
    setLocaleText(bannerGuide_, "RECRUIT_EVENT_BANNER");
    for (auto& side : sides_) {
        setLocaleText(side.successText, "RECRUIT_SUCESS_PUBLIC_DEBT");
        setLocaleText(side.recruitText, "RECRUIT_PUBLIC_DEBT");
        setLocaleText(side.failedText, "RECRUIT_FAILED_PUBLIC_DEBT");
        if (side.failedCount) {
            Locale::setFontByLocale(side.failedCount);
            // The failed element is shown only when no free attempt is left, so its count is a
            // fixed text rather than one from the state.
            side.failedCount->text = recruitValueOf("RECRUIT_FREE_CHANCE", {" 0/3"});
        }
        setLocaleText(side.specialText, "RECRUIT_CONCESSION");
        for (auto* t : {side.name, side.costText, side.countText})
            if (t) Locale::setFontByLocale(t);
    }
    for (auto* t : {ticketAmount_, ticketTime_, bannerNames_, bannerTime_, adText_})
        if (t) Locale::setFontByLocale(t);
}

// initLocale covers the fixed texts. Names and attempt counts depend on the candidates, so they
// are redone here and only with a state.
void RecruitUI::reloadLocale() {
    initLocale();
    if (!recruitHeldState()) return;
    for (int slot = 1; slot <= 2; ++slot) {
        Side& side = sides_[slot - 1];
        if (side.countText) side.countText->text = freeChanceText(slot);
        if (side.name) side.name->text = Locale::getGuardianName(recruitCandidateType(slot));
    }
}

void RecruitUI::linkCallback() {
    Updater::addCallbackNoParam(Key::resource_change_interview_ticket, this, &RecruitUI::recvTicketCb);
    Updater::addCallbackNoParam(Key::change_auto_recruit, this, &RecruitUI::buildAutoBtn);
}

// Has to name the same key and method pairs as linkCallback.
void RecruitUI::unlinkCallback() {
    Updater::removeCallback(Key::resource_change_interview_ticket, this, &RecruitUI::recvTicketCb);
    Updater::removeCallback(Key::change_auto_recruit, this, &RecruitUI::buildAutoBtn);
}

void RecruitUI::build(const UIParam&) {
    init();
    // The effect belongs to a fresh refresh, so a plain build leaves it off.
    for (auto& side : sides_)
        if (side.effect) side.effect->setActive(false);
    // Without a state nothing below runs, so no timer is started from here either.
    if (!recruitHeldState()) {
        Log::w(kRecruitUITag, "no recruit state, screen left empty");
        return;
    }
    buildTicket();
    buildSkipBtn();
    buildguardian(1);
    buildguardian(2);
    buildTicketTimeText();
    const int64_t next = recruitHeldState()->getTicketUpdateAt();
    if (TimeControl::getRemainTime(next) > 0) chargeTimer.setTime(next);
    buildBanner();
    buildAutoBtn();
    buildAdBtn();
}

void RecruitUI::buildTicket() {
    if (!ticketAmount_ || !recruitHeldState()) return;
    const int max = RecruitDataSet::recruitConstModel ? RecruitDataSet::recruitConstModel->max_refresh : 0;
    ticketAmount_->text = std::to_string(recruitHeldState()->getTicketCount()) + "/" + std::to_string(max);
}

void RecruitUI::buildSkipBtn() {
    const bool skip = RecruitDataSet::getIsRecruitSkip();
    if (skipOn_) skipOn_->setActive(skip);
    if (skipOff_) skipOff_->setActive(!skip);
}

std::string RecruitUI::freeChanceText(int slot) const {
    const auto& r = recruitHeldState();
    const int left = !r ? 0 : slot == 1 ? r->guardian_one_counter : r->guardian_two_counter;
    const auto row = RecruitDataSet::getRecruitModel(recruitCandidateGrade(slot));
    // A counter of 2 with a normal_recruit_count of 3 gives 2/3; a grade without a row shows 0 as
    // the total.
    return recruitValueOf("RECRUIT_FREE_CHANCE", {std::to_string(left) + "/" + std::to_string(row ? row->normal_recruit_count : 0)});
}

void RecruitUI::buildguardian(int slot) {
    for (int s = 1; s <= 2; ++s)
        if (sides_[s - 1].name) sides_[s - 1].name->text = Locale::getGuardianName(recruitCandidateType(s));
    Side& side = sides_[slot - 1];
    const std::string type = recruitCandidateType(slot);
    const auto model = GuardianDataSet::getModel(type);
    buildRecruitFigure(side.hero, type, model.get(), SDManager::ANIM_IDLE, true);
    showRecruitGrade(side.grades, model ? model->grade : 0);
    // At most one group mark is lit, since the three names differ; without a model none is.
    for (int i = 0; i < 3; ++i)
        if (side.groups[i]) side.groups[i]->setActive(model && model->group == kRecruitUIGroups[i]);
    applyRecruitBtn(slot);
}

void RecruitUI::applyRecruitBtn(int slot) {
    Side& side = sides_[slot - 1];
    // Everything is hidden first, so just the branch taken below decides what shows: recruited
    // shows success alone; available shows the diamond button plus either the free button, while
    // attempts are left, or the failed mark.
    for (auto* o : {side.special, side.recruit, side.failed, side.success})
        if (o) o->setActive(false);
    const auto& r = recruitHeldState();
    if (!r) return;
    const bool avail = slot == 1 ? r->guardian_one_avail : r->guardian_two_avail;
    const int left = slot == 1 ? r->guardian_one_counter : r->guardian_two_counter;
    if (!avail) {
        if (side.success) side.success->setActive(true);
        return;
    }
    if (side.special) side.special->setActive(true);
    if (side.costText) side.costText->text = Util::digit(RecruitDataSet::getRecruitCost(recruitCandidateGrade(slot)));
    if (left > 0) {
        if (side.recruit) side.recruit->setActive(true);
        if (side.countText) side.countText->text = freeChanceText(slot);
    } else if (side.failed) {
        side.failed->setActive(true);
    }
}

void RecruitUI::buildTicketTimeText() {
    if (!ticketTime_ || !recruitHeldState()) return;
    const int64_t next = recruitHeldState()->getTicketUpdateAt();
    // With less than 1 left there is no countdown to show. The text object itself is hidden and
    // shown, as the state may get a later time.
    if (TimeControl::getRemainTime(next) < 1) {
        ticketTime_->gameObject()->setActive(false);
        return;
    }
    ticketTime_->gameObject()->setActive(true);
    ticketTime_->text = TimeControl::getRemainTimeMinSecStr(next);
}

// The guide and ad buttons share one height, which depends on whether there is a featured
// guardian.
void RecruitUI::placeButtons(float y) {
    for (auto* rect : {guideRect_, adRect_})
        if (rect) rect->anchoredPosition.y = y;
}

void RecruitUI::buildBanner() {
    int count = 0;
    // Counted before drawing, because the offset of each figure depends on how many there are.
    for (int place = 1; place <= 3; ++place) count += RecruitDataSet::eventGuardian(place) ? 1 : 0;
    if (count == 0) {
        if (banner_) banner_->setActive(false);
        placeButtons(kButtonsY);
        eventTimer.tickOff();
        return;
    }
    std::string names;
    for (int place = 1; place <= 3; ++place) {
        const auto& model = RecruitDataSet::eventGuardian(place);
        auto* figure = bannerFigures_[place - 1];
        if (!model) {
            if (figure) figure->gameObject()->setActive(false);
            continue;
        }
        if (figure) {
            figure->gameObject()->setActive(true);
            // place keeps its own number even when an earlier place is empty: with places 1 and 3
            // filled, count is 2 and the offsets are 345 and 125.
            SDManager::buildBannerGuardianModelSD(figure, *model, bannerOffset(count, place));
        }
        // Joined by "," without a leading one when an earlier place is empty.
        if (!names.empty()) names += ",";
        names += Locale::getGuardianName(model->guardian_type);
    }
    if (bannerNames_) bannerNames_->text = names;
    buildEventTimeText();
    if (banner_) banner_->setActive(true);
    placeButtons(kButtonsBannerY);
    // The countdown is the time left plus kEventRecheckDelay; when it completes, eventTimerDone
    // asks the server for the featured event.
    eventTimer.setCount(static_cast<float>(TimeControl::getRemainTime(RecruitDataSet::recruitEventEndAt) + kEventRecheckDelay));
}

void RecruitUI::buildEventTimeText() {
    if (TimeControl::getRemainTime(RecruitDataSet::recruitEventEndAt) < 0) {
        // Once the end has passed, a tick hides the banner without a reply from the server.
        if (banner_) banner_->setActive(false);
        return;
    }
    if (bannerTime_) bannerTime_->text = TimeControl::getRemainTimeHourMinSecStr(RecruitDataSet::recruitEventEndAt);
}

void RecruitUI::eventTimerDone() {
    // buildBanner closes the cycle: with a featured guardian it starts eventTimer again, without
    // one it stops it.
    RecruitLogic::checkRecruitEvent([this] { buildBanner(); });
}

void RecruitUI::buildAutoBtn() {
    const bool on = recruitAutoOn();
    if (autoOn_) autoOn_->setActive(on);
    if (autoOff_) autoOff_->setActive(!on);
}

void RecruitUI::setAdCountText() {
    if (!adText_ || !recruitHeldState()) return;
    const int daily = RecruitDataSet::recruitConstModel ? RecruitDataSet::recruitConstModel->daily_adv_count : 0;
    adText_->text = recruitValueOf("RECRUIT_MAKING_FREE_GACHA",
                            {std::to_string(recruitHeldState()->adv_remain_count), std::to_string(daily)});
}

void RecruitUI::buildAdBtn() {
    // Starts from a stopped timer and a lit button, so calling this after each change is enough to
    // move between the two states.
    advTimer.tickOff();
    if (adDim_) adDim_->setActive(false);
    const auto& r = recruitHeldState();
    if (!r) return;
    if (r->adv_remain_count < 1) {
        if (adText_) adText_->text = TimeControl::getRemainTimeHourMinSecStr(r->adv_refresh_at);
        if (adDim_) adDim_->setActive(true);
        advTimer.setTime(r->adv_refresh_at);
        return;
    }
    setAdCountText();
}

void RecruitUI::tickAdvTimer() {
    const auto& r = recruitHeldState();
    if (!r) return;
    if (TimeControl::getRemainTime(r->adv_refresh_at) >= 1) {
        if (adText_) adText_->text = TimeControl::getRemainTimeHourMinSecStr(r->adv_refresh_at);
    } else {
        setAdCountText();
    }
}

void RecruitUI::completeAdvTimer() {
    const auto& r = recruitHeldState();
    // The day's ads are restored in the held state without a request. This has to come before
    // buildAdBtn, which would otherwise still find a count below 1 and dim the button.
    if (r && RecruitDataSet::recruitConstModel) r->adv_remain_count = RecruitDataSet::recruitConstModel->daily_adv_count;
    advTimer.tickOff();
    setAdCountText();
    buildAdBtn();
}

void RecruitUI::ticketTimerDone() {
    buildTicket();
    buildTicketTimeText();
    if (!recruitHeldState()) return;
    const int64_t next = recruitHeldState()->getTicketUpdateAt();
    // A later ticket time starts the next countdown, so tickets are counted one after another;
    // without one the timer is not started again.
    if (TimeControl::getRemainTime(next) > 0) chargeTimer.setTime(next);
}

void RecruitUI::recvTicketCb() {
    // The ticket change may have moved or removed the next ticket time, so the running countdown
    // is dropped before that time is read again.
    chargeTimer.tickOff();
    buildTicket();
    buildTicketTimeText();
    if (!recruitHeldState()) return;
    const int64_t next = recruitHeldState()->getTicketUpdateAt();
    if (TimeControl::getRemainTime(next) > 0) chargeTimer.setTime(next);
}

void RecruitUI::offTimer() {
    chargeTimer.tickOff();
    eventTimer.tickOff();
}

void RecruitUI::onClickRecruit(int slot) {
    RecruitLogic::recruit(slot, 1, [this](int s, int t, bool ok, bool isNew) { recruitCallback(s, t, ok, isNew); });
}

void RecruitUI::onClickRecruitSpecial(int slot) {
    const int cost = RecruitDataSet::getRecruitCost(recruitCandidateGrade(slot));
    UIManager::loadYesNoCostPopup(recruitValueOf("DIALOG_RECRUIT_CONCESSION", {Locale::getGuardianName(recruitCandidateType(slot))}),
                                  RewardType::cash, std::to_string(cost), false,
                                  [this, slot](const ObjectArray*) { onConfirmRecruitSpecial(slot); });
}

void RecruitUI::onConfirmRecruitSpecial(int slot) {
    // The price is read again on confirm, since the state can change while the popup is open.
    const int cost = RecruitDataSet::getRecruitCost(recruitCandidateGrade(slot));
    // A negative price must stop here: no cash amount of 0 or more is below it, so the next check
    // would let the request through.
    if (cost < 0) {
        Log::w(kRecruitUITag, "no diamond price for the candidate's grade, not sent", recruitCandidateType(slot));
        return;
    }
    if (!PlayerDataSet::player || PlayerDataSet::player->cash < cost) {
        UIManager::loadCashBuyPopup();
        return;
    }
    RecruitLogic::recruit(slot, 2, [this](int s, int t, bool ok, bool isNew) { recruitCallback(s, t, ok, isNew); });
}

void RecruitUI::onClickInfo(int slot) {
    UIManager::load(UI::Type::guardian_model_detail, GuardianModelDetailUI::makeParam(recruitCandidateType(slot), false));
}

void RecruitUI::onClickRefresh() {
    const auto& r = recruitHeldState();
    if (!r) return;
    // With automatic refresh on, its own grade is the limit; otherwise 5. Only a candidate still
    // available counts, as refreshing would lose it: with the switch off, an available grade 5
    // asks first, while a recruited grade 5 beside an available grade 4 does not.
    const int threshold = recruitAutoOn() ? recruitAutoGrade() : 5;
    const int g1 = recruitCandidateGrade(1), g2 = recruitCandidateGrade(2);
    const bool warn = (r->guardian_one_avail && g1 >= threshold) || (r->guardian_two_avail && g2 >= threshold);
    if (!warn) {
        checkTicketAndProc();
        return;
    }
    // Names the higher grade of the two, recruited or not.
    UIManager::loadYesNoPopup(recruitValueOf("ALLY_REFRESH_WARNING_DESCRIPTION", {Util::digit(std::max(g1, g2))}),
                              [this](const ObjectArray*) { checkTicketAndProc(); });
}

void RecruitUI::checkTicketAndProc() {
    const auto& r = recruitHeldState();
    if (!r) return;
    if (r->getTicketCount() >= 1) {
        doRefresh(false);
        return;
    }
    const int cost = CashDataSet::getCashCost("RECRUIT_REFRESH");
    // Holds the paid refreshes left and the daily limit: a limit of 10 with 3 used would give 7
    // and 10.
    const std::string count = recruitValueOf(
        "RECRUIT_REFRESH_REMAIN_COUNT",
        {std::to_string(RecruitDataSet::MAX_DIA_REFRESH_COUNT - r->daily_cash_refresh_count),
         std::to_string(RecruitDataSet::MAX_DIA_REFRESH_COUNT)});
    UIManager::loadYesNoCostPopup(
        Locale::get("DIALOG_REFRESH_PURCHASE"), RewardType::cash, std::to_string(cost), count, false,
        [this](const ObjectArray*) {
            const int price = CashDataSet::getCashCost("RECRUIT_REFRESH");
            if (price < 0) {
                Log::w(kRecruitUITag, "no price for RECRUIT_REFRESH, refresh not sent");
                return;
            }
            if (!PlayerDataSet::player || PlayerDataSet::player->cash < price) {
                UIManager::loadCashBuyPopup();
                return;
            }
            doRefresh(true);
        },
        nullptr, nullptr, nullptr, false);
}

void RecruitUI::doRefresh(bool useDia) {
    if (recruitAutoOn())
        RecruitLogic::autoRecruitRefresh(useDia, recruitAutoGrade(), [this] { afterRefresh(); });
    else
        RecruitLogic::recruitRefresh(useDia, [this] { afterRefresh(); });
}

void RecruitUI::afterRefresh() {
    PluginControl::tracking("recruitment_interview");
    // build switches the effects off, so it has to run before they are set; grade 5 lights its
    // side, grade 4 does not.
    build(nullptr);
    for (int slot = 1; slot <= 2; ++slot)
        if (sides_[slot - 1].effect) sides_[slot - 1].effect->setActive(recruitCandidateGrade(slot) > 4);
    StoryDataSet::updateGuideQuestCount(GuideQuestType::recruit_refresh, "", true, 1);
}

void RecruitUI::recruitCallback(int slot, int type, bool success, bool isNew) {
    // Type, grade and attempts left are read from the state the reply has just stored, so left is
    // the count after this attempt.
    const auto model = GuardianDataSet::getModel(recruitCandidateType(slot));
    const int grade = model ? model->grade : 0;
    const auto& r = recruitHeldState();
    const int left = !r ? 0 : slot == 1 ? r->guardian_one_counter : r->guardian_two_counter;
    int kind = 0;
    if (type == 2) {
        if (grade == 5) PluginControl::tracking("recruitment_hire_dia_5");
        if (grade == 4) PluginControl::tracking("recruitment_hire_dia_4");
        const std::string& t = recruitCandidateType(slot);
        if (t == "Patch" || t == "Publi" || t == "Cheat") PluginControl::tracking("recruitment_hire_dia_chief");
        PluginControl::tracking(left < 1 ? "recruitment_hire_dia_no_free" : "recruitment_hire_dia_with_free");
        kind = 3;
        if (!success) {
            // Paid, yet the candidate is still available: show the failure rather than a success with nothing stored.
            Log::w(kRecruitUITag, "diamond recruit left the candidate available, failure shown", recruitCandidateType(slot));
            kind = 4;
        }
    } else {
        const bool skip = RecruitDataSet::getIsRecruitSkip();
        // Success gives 1 and failure 2, both with the attempt scene; with skipping on they become
        // 3 and 4, which show the result at once.
        kind = success ? (skip ? 3 : 1) : (skip ? 4 : 2);
        const auto row = RecruitDataSet::getRecruitModel(grade);
        // With a normal_recruit_count of 3 the test holds at left = 2, since 2 + 1 = 3, and no
        // longer at 1 or 0, so later attempts on the same candidate are not tracked.
        if (row && left + 1 == row->normal_recruit_count) {
            if (grade == 5) PluginControl::tracking("recruitment_hire_free_5");
            if (grade == 4) PluginControl::tracking("recruitment_hire_free_4");
        }
    }
    UIManager::load(UI::Type::recruit_result, RecruitResultUI::makeParam(kind, slot, isNew));
    applyRecruitBtn(slot);
}

void RecruitUI::onClickAd() {
    SoundControl::playEffectBtn(1);
    const auto& r = recruitHeldState();
    if (!r || r->adv_remain_count <= 0) return;
    // The reward request is sent from the ad's callback, and its reply leads to afterRewardAd.
    AdsPlugIn::showAd(AdsInfo::AdType::ad_recruit, [this] { RecruitLogic::RewardAd([this] { afterRewardAd(); }); });
}

void RecruitUI::afterRewardAd() {
    buildTicket();
    buildAdBtn();
}

void RecruitUI::onDestroy() {
    // Handlers bound in init refer to this screen, so the buttons are released when it is
    // destroyed.
    for (auto& side : sides_) {
        side.infoBtn.release();
        side.specialBtn.release();
        side.recruitBtn.release();
    }
    for (auto* b : {&refreshBtn_, &guideBtn_, &skipOffBtn_, &skipOnBtn_, &autoOnBtn_, &autoOffBtn_, &adBtn_}) b->release();
}

}  // namespace game
