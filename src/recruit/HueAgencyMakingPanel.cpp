// The draw tab of the clothes agency.
#include "recruit/HueAgencyMakingPanel.h"

#include <string>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/platform/AdsPlugIn.h"
#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/GuardianClothesLogic.h"
#include "recruit/HueAgencyMakingResultPopup.h"
#include "recruit/HueAgencyProbabilityPopup.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;
using DS = GuardianClothesDataSet;
using Gacha = GuardianClothesLogic::GachaType;
// Shows one draw at a time, an event's or the base one, and starts draws paid by an ad, by tickets
// or by a five star ticket. build fills _gachaList with the event ids followed by 0 for the base
// draw, the arrows move _currentGacha through it, and buildInfo redraws from that position. The
// counts live in a record shared through the data set; each draw button checks its count before a
// request goes out, and afterGacha opens the result and refreshes the buttons. When no ad draw is
// left, a timer counts down to adv_refresh_at and then gives one back.
constexpr const char* kHueAgencyMakingPanelTag = "[HueAgencyMakingPanel]";
// Registration and removal must name the listener identically, so both use this constant.
constexpr const char* kHueAgencyMakingPanelListener = "HueAgencyMakingPanel.buildUpper";

// Creates a record when none exists, so callers need no null test. They fetch the reference anew
// in each method and don't store it, because it would dangle once the shared record is replaced.
PlayerGuardianClothes& hueAgencyTickets() {
    if (!DS::playerGuardianClothes) DS::playerGuardianClothes = std::make_shared<PlayerGuardianClothes>();
    return *DS::playerGuardianClothes;
}

}  // namespace

void HueAgencyMakingPanel::init() {
    if (_onInit) return;
    _onInit = true;
    auto* root = gameObject();
    _descText = requireElement<Text>(root, "Text_Desc");
    _ticketCountText = requireElement<Text>(root, "Ticket/Text");
    _addTicketBtn.bind(root, "Ticket/btn_Add", [this] { onClickAddTicketBtn(); });
    _infoBtn.bind(root, "btn_Info", [this] { onClickInfoBtn(); });
    _baseTitleText = requireElement<Text>(root, "Base/Title");
    // Node names count from 1 and the array from 0, so index 0 is Slots/Slot1. A place that is not
    // found stays null and is skipped later.
    for (int i = 0; i < kPlaces; ++i) {
        auto* place = platform::ui::requireObject(root, "Slots/Slot" + std::to_string(i + 1));
        if (!place) continue;
        auto* slot = place->getComponent<GuardianClothesBaseSlot>();
        if (!slot) slot = place->addComponent<GuardianClothesBaseSlot>();
        slot->init();
        _slotArr[i] = slot;
    }
    _leftBtn.bind(root, "btn_Left", [this] { onClickLeftBtn(); });
    _rightBtn.bind(root, "btn_Right", [this] { onClickRightBtn(); });
    _advBtn.bind(root, "btn_Adv", [this] { onClickAdvBtn(); });
    _advBtnText = requireElement<Text>(root, "btn_Adv/Text");
    _advDimObj = platform::ui::requireObject(root, "btn_Adv/Dim");
    _makingBtn.bind(root, "btn_One", [this] { onClickMakingOneBtn(); });
    _makingBtnText = requireElement<Text>(root, "btn_One/Text");
    _makingMultiBtn.bind(root, "btn_Multi", [this] { onClickMakingMultiBtn(); });
    _makingMultiBtnText = requireElement<Text>(root, "btn_Multi/Text");
    _makingFiveStarBtn.bind(root, "btn_FiveStar", [this] { onClickMakingFiveStarBtn(); });
    _makingFiveStarBtnText = requireElement<Text>(root, "btn_FiveStar/Text");
    _makingFiveStarBtnTicketCountText = requireElement<Text>(root, "btn_FiveStar/Badge/Text");
    _baseMakingObj = platform::ui::requireObject(root, "Base");
    _eventMakingObj = platform::ui::requireObject(root, "Event");
    _eventSecondLineObj = platform::ui::requireObject(root, "Event/Row2");
    _eventTitleText = requireElement<Text>(root, "Event/Title");
    _eventTimeText = requireElement<Text>(root, "Event/Time");
    for (int i = 0; i < kPlaces; ++i) {
        // The numbering runs on across the rows: index 2 gives Event/Row1/SD3 and index 3 gives
        // Event/Row2/SD4.
        const std::string path = std::string(i < 3 ? "Event/Row1/SD" : "Event/Row2/SD") + std::to_string(i + 1);
        auto* node = platform::ui::requireObject(root, path);
        if (!node) continue;
        auto* sd = node->getComponent<platform::SkeletonAnimation>();
        _eventSDList[i] = sd ? sd : node->addComponent<platform::SkeletonAnimation>();
    }
    // Runs after the bindings as well as the text lookups, because it asks the ad button whether
    // it is interactable.
    initLocale();
    _advTicketTimer.setTickCallback([this] { tickAdvTicketTimer(); });
    _advTicketTimer.setCompleteCallback([this] { completeAdvTicketTimer(); });
}

void HueAgencyMakingPanel::initLocale() {
    for (auto* t : {_descText, _ticketCountText, _baseTitleText, _advBtnText, _makingBtnText, _makingMultiBtnText,
                    _makingFiveStarBtnText, _makingFiveStarBtnTicketCountText, _eventTitleText, _eventTimeText})
        Locale::setFontByLocale(t);
    if (_descText) _descText->text = Locale::get("HUE_AGENCY_MAKING_DESC");
    if (_makingBtnText) _makingBtnText->text = Locale::get("HUE_AGENCY_MAKING");
    if (_makingMultiBtnText) _makingMultiBtnText->text = Locale::get("HUE_AGENCY_MULTI_COMPOSE");
    if (_makingFiveStarBtnText) _makingFiveStarBtnText->text = Locale::get("HUE_AGENCY_FIVE_STAR_COMPOSE");
    if (_baseTitleText) _baseTitleText->text = Locale::get("HUE_AGENCY_MAKING_BASE_TITLE");
    if (_eventTitleText) _eventTitleText->text = Locale::get("HUE_AGENCY_MAKING_EVENT_TITLE");
    // While the button is disabled its text is the countdown, which a language change must not
    // overwrite with the label.
    if (_advBtnText && _advBtn.button && _advBtn.button->interactable)
        _advBtnText->text = Locale::get("HUE_AGENCY_ADV_COMPOSE");
}

void HueAgencyMakingPanel::build() {
    init();
    auto& tickets = hueAgencyTickets();
    // Gives the ad draw back if its refresh moment passed while no timer was running. This must
    // precede buildMakingBtn, which chooses the button's state by this count.
    if (TimeControl::getRemainTime(tickets.adv_refresh_at) < 1) tickets.adv_count = 1;
    // Clearing the list invalidates the old iterator, so _currentGacha is set again once the list
    // is complete. Events 7 and 9 give the list 7, 9, 0 and the panel opens on 7; without events
    // it opens on the base draw.
    _gachaList.clear();
    for (const auto& e : DS::gachaEventList)
        if (e) _gachaList.push_back(e->event_id);
    _gachaList.push_back(0);
    _currentGacha = _gachaList.begin();
    buildUpper();
    buildInfo();
    buildMakingBtn();
    setShown(gameObject(), true);
    // Repeated builds redraw everything but add the ticket listener only once until unload.
    if (_listening) return;
    _listening = true;
    Updater::addCallbackNoParam(Key::hue_agency_ticket_buy, this, kHueAgencyMakingPanelListener, [this] { buildUpper(); });
}

void HueAgencyMakingPanel::unload() {
    setShown(gameObject(), false);
    // Reset so that the next build registers the listener again.
    _listening = false;
    Updater::removeCallbackNoParam(Key::hue_agency_ticket_buy, this, kHueAgencyMakingPanelListener);
}

void HueAgencyMakingPanel::buildUpper() {
    // Also runs as the listener for bought tickets, so it touches nothing but the two counts and
    // leaves the shown draw alone.
    const auto& tickets = hueAgencyTickets();
    if (_ticketCountText) _ticketCountText->text = Util::digit(tickets.ticket_count);
    if (_makingFiveStarBtnTicketCountText)
        _makingFiveStarBtnTicketCountText->text = Util::digit(tickets.five_star_ticket_count);
}

void HueAgencyMakingPanel::buildInfo() {
    if (currentGacha() == 0)
        buildBaseGacha();
    else
        buildEventGacha();
    // An arrow is hidden where it would lead nowhere. With the list 7, 9, 0 the first entry shows
    // only the right arrow, the middle one both and the last only the left.
    const bool single = _gachaList.size() <= 1;
    const bool first = _currentGacha == _gachaList.begin();
    // The test against end comes first because std::next must not be applied to the end iterator.
    const bool last = _currentGacha != _gachaList.end() && std::next(_currentGacha) == _gachaList.end();
    if (_leftBtn.button) setShown(_leftBtn.button->gameObject(), !single && !first);
    if (_rightBtn.button) setShown(_rightBtn.button->gameObject(), !single && !last);
    buildUpper();
}

void HueAgencyMakingPanel::clearSlot() {
    for (auto* s : _slotArr)
        if (s) setShown(s->gameObject(), false);
}

void HueAgencyMakingPanel::buildBaseGacha() {
    if (_eventTimeText) _eventTimeText->text = "";
    clearSlot();
    setShown(_baseMakingObj, true);
    setShown(_eventMakingObj, false);
}

void HueAgencyMakingPanel::buildEventGacha() {
    clearSlot();
    auto event = DS::getGachaEventView(currentGacha());
    // All figures are hidden first, as the event shown before may have filled more places than
    // this one.
    for (auto* sd : _eventSDList)
        if (sd) setShown(sd->gameObject(), false);
    int place = 0;
    if (event) {
        for (int id : event->clothes_id) {
            // Zero ids and ids without a model use up no place: the ids 11, 0, 12 fill the first
            // two places if both have models.
            if (id == 0) continue;
            auto model = DS::getGuardianClothesModel(id);
            if (!model) continue;
            // Tested after the skips, so only clothes that would really be shown count towards the
            // limit.
            if (place >= kPlaces) {
                Log::w(kHueAgencyMakingPanelTag, "an event of more than six clothes, the rest left out", event->event_id);
                break;
            }
            const ClothesInfo look = ClothesInfo::getClothesModelInfo(model);
            auto* sd = _eventSDList[place];
            // Without a guardian model the figure stays hidden, yet the place still counts as used
            // below.
            if (auto guardian = GuardianDataSet::getGuardianModel(look.guardianType); sd && guardian) {
                SDManager::buildSkinGuardianSD(sd, *guardian, look.skeletonSkinName, "idle", false, true, true);
                setShown(sd->gameObject(), true);
            }
            ++place;
        }
    }
    setShown(_baseMakingObj, false);
    setShown(_eventMakingObj, true);
    // place is now the number of places used, so the second row appears from the fourth clothes
    // on.
    setShown(_eventSecondLineObj, place > 3);
    if (_eventTimeText)
        _eventTimeText->text = event ? Locale::get("HUE_AGENCY_MAKING_EVENT_DATE") + " " +
                                           TimeControl::getTimeToStrRaidSeasonTime(event->start_at) + " ~ " +
                                           TimeControl::getTimeToStrRaidSeasonTime(event->end_at)
                                     : "";
}

void HueAgencyMakingPanel::writeAdvText(const std::string& text) {
    if (_advBtnText) _advBtnText->text = text;
}

void HueAgencyMakingPanel::buildMakingBtn() {
    // Stops an earlier countdown first; only the branch without an ad draw starts it again.
    _advTicketTimer.tickOff();
    const auto& tickets = hueAgencyTickets();
    // Text, dim and interactable change together in both branches. initLocale relies on
    // interactable to tell the label from the countdown.
    if (tickets.adv_count < 1) {
        writeAdvText(TimeControl::getRemainTimeHourMinSecStr(tickets.adv_refresh_at));
        setShown(_advDimObj, true);
        if (_advBtn.button) _advBtn.button->interactable = false;
        _advTicketTimer.setTime(tickets.adv_refresh_at);
    } else {
        writeAdvText(Locale::get("HUE_AGENCY_ADV_COMPOSE"));
        setShown(_advDimObj, false);
        if (_advBtn.button) _advBtn.button->interactable = true;
    }
}

void HueAgencyMakingPanel::tickAdvTicketTimer() {
    const auto& tickets = hueAgencyTickets();
    // Under one second the label replaces the countdown. Only the text changes here; the button is
    // enabled when the timer completes.
    if (TimeControl::getRemainTime(tickets.adv_refresh_at) < 1)
        writeAdvText(Locale::get("HUE_AGENCY_ADV_COMPOSE"));
    else
        writeAdvText(TimeControl::getRemainTimeHourMinSecStr(tickets.adv_refresh_at));
}

void HueAgencyMakingPanel::completeAdvTicketTimer() {
    // The count is raised before buildMakingBtn, which would otherwise take the waiting branch
    // again and restart the timer on a moment already past.
    hueAgencyTickets().adv_count = 1;
    _advTicketTimer.tickOff();
    writeAdvText(Locale::get("HUE_AGENCY_ADV_COMPOSE"));
    buildMakingBtn();
}

void HueAgencyMakingPanel::onClickAddTicketBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::hue_agency_ticket_buy);
}

void HueAgencyMakingPanel::onClickInfoBtn() {
    SoundControl::playEffectBtn(1);
    const int eventId = currentGacha();
    // The chance popup is not opened here but in afterChance, once the request calls back.
    GuardianClothesLogic::chance(eventId, [this] { afterChance(); });
}

void HueAgencyMakingPanel::afterChance() {
    UIManager::load(UI::Type::hue_agency_chance, HueAgencyProbabilityPopup::makeParam(currentGacha()));
}

void HueAgencyMakingPanel::onClickLeftBtn() {
    SoundControl::playEffectBtn(1);
    // Guards the decrement, since stepping back from the first entry is undefined; the hidden
    // arrow alone is not relied upon.
    if (_currentGacha == _gachaList.begin() || _currentGacha == _gachaList.end()) return;
    --_currentGacha;
    buildInfo();
}

void HueAgencyMakingPanel::onClickRightBtn() {
    SoundControl::playEffectBtn(1);
    // Stops at the last entry, so _currentGacha never reaches end, where currentGacha would have
    // no entry to read.
    if (_currentGacha == _gachaList.end() || std::next(_currentGacha) == _gachaList.end()) return;
    ++_currentGacha;
    buildInfo();
}

void HueAgencyMakingPanel::onClickAdvBtn() {
    SoundControl::playEffectBtn(1);
    // Checked before the ad starts, so the player does not watch one without a draw to gain. The
    // draw itself is requested only from the ad's callback.
    if (hueAgencyTickets().adv_count < 1) {
        UIManager::playToast(Locale::get("HUE_AGENCY_LACK_ADV_COUNT"));
        return;
    }
    AdsPlugIn::showAd(AdsInfo::AdType::ad_daily, [this] {
        GuardianClothesLogic::gacha(Gacha::Adv, currentGacha(), [this] { afterGacha(); });
    });
}

void HueAgencyMakingPanel::onClickMakingOneBtn() {
    SoundControl::playEffectBtn(1);
    if (hueAgencyTickets().ticket_count < 1) {
        UIManager::playToast(Locale::get("HUE_AGENCY_LACK_TICKET"));
        return;
    }
    GuardianClothesLogic::gacha(Gacha::Normal, currentGacha(), [this] { afterGacha(); });
}

void HueAgencyMakingPanel::onClickMakingMultiBtn() {
    SoundControl::playEffectBtn(1);
    // The multi draw needs ten tickets at once: with 9 the toast appears and no request is sent.
    if (hueAgencyTickets().ticket_count < 10) {
        UIManager::playToast(Locale::get("HUE_AGENCY_LACK_TICKET"));
        return;
    }
    GuardianClothesLogic::gacha(Gacha::Multi, currentGacha(), [this] { afterGacha(); });
}

void HueAgencyMakingPanel::onClickMakingFiveStarBtn() {
    SoundControl::playEffectBtn(1);
    if (hueAgencyTickets().five_star_ticket_count < 1) {
        UIManager::playToast(Locale::get("HUE_AGENCY_LACK_FIVE_STAR_TICKET"));
        return;
    }
    // Read before the question is asked, so the confirmed draw is the one that was on display when
    // the button was tapped.
    const int eventId = currentGacha();
    UIManager::loadYesNoPopup(Locale::get("HUE_AGENCY_FIVE_STAR_QUESTION"), [this, eventId](const ObjectArray*) {
        GuardianClothesLogic::fiveStarGacha(Gacha::FiveStar, eventId, [this] { afterGacha(); });
    });
}

void HueAgencyMakingPanel::afterGacha() {
    HueAgencyMakingResultPopup::open(HueAgencyMakingResultPopup::RewardType::Gacha);
    // All four kinds of draw end here, so both the ad button's state and the ticket counts are
    // redrawn, whichever of them the draw used up.
    buildMakingBtn();
    buildUpper();
}

void HueAgencyMakingPanel::onDestroy() {
    if (!_onInit) return;
    for (auto* b : {&_addTicketBtn, &_infoBtn, &_leftBtn, &_rightBtn, &_advBtn, &_makingBtn, &_makingMultiBtn,
                    &_makingFiveStarBtn})
        b->release();
    // unload runs only if the listener is still registered. The timer is stopped in either case,
    // because its callbacks hold this panel's pointer.
    if (_listening) unload();
    _advTicketTimer.tickOff();
}

}  // namespace game
