// The clothes draw chance popup.
#include "recruit/HueAgencyProbabilityPopup.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/foundation/Util.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "recruit/ChanceText.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using platform::ui::Text;

// Fills a popup with draw chances in two parts: a summary of up to five grade rows and a scrolling
// list with one row per clothes id. build runs init once to find the elements, bind the buttons
// and create the row pool, then stores the event id, on which the list order and the summary title
// depend. Both parts read chance lists held by GuardianClothesDataSet and request nothing
// themselves, so the lists must be filled before build. List rows stay in _detailSlotDic between
// builds, so a rebuild reuses them.
const bool kHueAgencyProbabilityPopupRegistered =
    UIRegistry::add<HueAgencyProbabilityPopup>("HueAgencyProbabilityPopup");

// Clothes without a model count as grade 0, so they sort behind known clothes of a higher grade
// instead of failing the lookup.
int hueAgencyProbabilityGrade(int clothesId) {
    auto model = GuardianClothesDataSet::getGuardianClothesModel(clothesId);
    return model ? model->grade : 0;
}

}  // namespace

UIParam HueAgencyProbabilityPopup::makeParam(int eventId) {
    auto p = newParam();
    (*p)["event_id"] = eventId;
    return p;
}

// Runs once per popup: a second pass would bind the buttons again and replace the pool whose rows
// _detailSlotDic still points to.
void HueAgencyProbabilityPopup::init() {
    if (_onInit) return;
    _onInit = true;
    auto* root = gameObject();
    _summaryObj = platform::ui::requireObject(root, "PopUP/Summary");
    _summaryTitleText = requireElement<Text>(root, "PopUP/Summary/Title");
    _summaryGradeText = requireElement<Text>(root, "PopUP/Summary/Bar/Grade");
    _summaryProbText = requireElement<Text>(root, "PopUP/Summary/Bar/Prob");
    for (int i = 0; i < kSummaryRows; ++i) {
        // Slots count from 0 but the layout's rows from 1, so slot 0 takes "PopUP/Summary/Row1/"
        // and slot 4 takes Row5.
        const std::string row = "PopUP/Summary/Row" + std::to_string(i + 1) + "/";
        _gradeSlotArr[i]._gradeText = requireElement<Text>(root, row + "Grade");
        _gradeSlotArr[i]._normalText = requireElement<Text>(root, row + "Prob");
    }
    _detailObj = platform::ui::requireObject(root, "PopUP/Detail");
    _detailTitleText = requireElement<Text>(root, "PopUP/Detail/Title");
    _detailScroll = requireElement<platform::ui::ScrollRect>(root, "PopUP/Detail/Scroll");
    _detailContent = platform::ui::requireObject(root, "PopUP/Detail/Scroll/Viewport/Content");
    initLocale();
    _closeBtn.bind(root, "PopUP/close_icon", [this] { onClickCloseBtn(); });
    _dimBtn.bind(root, "dim", [this] { onClickCloseBtn(); });
    if (_detailContent) {
        // The prefab is looked up once and captured by the pool's factory. Without it the factory
        // still hands the pool an object, an empty "missing_slot".
        auto layout = PrefabManager::getInstancePrefab("guardian_chance_slot");
        _detailSlotPool = std::make_unique<ObjectPool<RecruitChanceSlot>>(
            [layout](platform::GameObject* p) {
                return layout ? layout->instantiate(p) : platform::GameObject::create("missing_slot");
            },
            *_detailContent, kDetailPoolSize);
    }
}

void HueAgencyProbabilityPopup::initLocale() {
    for (auto* t : {_summaryTitleText, _summaryGradeText, _summaryProbText, _detailTitleText})
        Locale::setFontByLocale(t);
    for (auto& s : _gradeSlotArr) {
        Locale::setFontByLocale(s._gradeText);
        Locale::setFontByLocale(s._normalText);
    }
    if (_summaryGradeText) _summaryGradeText->text = Locale::get("GRADE");
    if (_summaryProbText) _summaryProbText->text = Locale::get("RECRUIT_CHANCE_GUARDIAN_TAB");
    if (_detailTitleText) _detailTitleText->text = Locale::get("HUE_AGENCY_MAKING_DETAIL_PROBABILITY_TITLE");
}

void HueAgencyProbabilityPopup::build(const UIParam& param) {
    UI::build(param);
    init();
    // Must be set before buildDetail, which reads it to choose the rows that go first. A param
    // without the key falls back to the base draw.
    _eventId = paramOr<int>(param, "event_id", 0);
    buildSummary();
    buildDetail();
    if (_summaryTitleText)
        _summaryTitleText->text =
            Locale::get(_eventId != 0 ? "HUE_AGENCY_MAKING_EVENT_TITLE" : "HUE_AGENCY_MAKING_BASE_TITLE");
}

void HueAgencyProbabilityPopup::buildSummary() {
    // The reply's grade rows in reverse order; the data set's list keeps its own order.
    auto rows = GuardianClothesDataSet::gradeChanceList;
    std::reverse(rows.begin(), rows.end());
    // Stops at the shorter of the reply and the five slots. With grades 1 to 5 in the reply, Row1
    // shows grade 5 and Row5 grade 1. A null entry still uses up its position, so that slot keeps
    // the text it had.
    for (size_t i = 0; i < rows.size() && i < _gradeSlotArr.size(); ++i) {
        if (!rows[i]) continue;
        auto& slot = _gradeSlotArr[i];
        if (slot._gradeText)
            slot._gradeText->text =
                Locale::getValue("GUARDIAN_GRADE", std::vector<std::string>{Util::digit(rows[i]->grade)}).value_or("");
        if (slot._normalText) slot._normalText->text = ChanceText::clothesGrade(rows[i]->chance);
    }
}

void HueAgencyProbabilityPopup::buildDetail() {
    // Null entries are dropped here because the sort and the loops below dereference each row
    // unchecked.
    std::vector<std::shared_ptr<GuardianClothesChance>> rows;
    for (const auto& r : GuardianClothesDataSet::clothesChanceList)
        if (r) rows.push_back(r);
    // Stays empty for the base draw or an unknown event, and then the sort below goes by grade
    // alone. Ids of 0 in the event are skipped.
    std::set<int> eventIds;
    if (_eventId != 0)
        if (auto event = GuardianClothesDataSet::getGachaEventView(_eventId))
            for (int id : event->clothes_id)
                if (id != 0) eventIds.insert(id);
    // Event clothes come first, then higher grades, and equal rows keep the reply's order. With
    // clothes 7 of grade 3 in the event, and 8 of grade 5 and 9 of grade 4 outside it, the list
    // reads 7, 8, 9.
    std::stable_sort(rows.begin(), rows.end(), [&eventIds](const auto& a, const auto& b) {
        const bool inA = eventIds.count(a->clothes_id) > 0, inB = eventIds.count(b->clothes_id) > 0;
        if (inA != inB) return inA;
        return hueAgencyProbabilityGrade(a->clothes_id) > hueAgencyProbabilityGrade(b->clothes_id);
    });
    // Rows of clothes the new list lacks go back to the pool.
    std::set<int> listed;
    for (const auto& r : rows) listed.insert(r->clothes_id);
    for (auto it = _detailSlotDic.begin(); it != _detailSlotDic.end();) {
        if (listed.count(it->first)) {
            ++it;
            continue;
        }
        // The slot goes back before its entry is erased, since the map holds the pointer needed to
        // return it. erase then yields the next valid iterator.
        if (_detailSlotPool) _detailSlotPool->ReturnObj(it->second);
        it = _detailSlotDic.erase(it);
    }
    for (const auto& r : rows) {
        RecruitChanceSlot* slot = nullptr;
        if (auto it = _detailSlotDic.find(r->clothes_id); it != _detailSlotDic.end()) {
            slot = it->second;
            // Kept rows move behind the ones placed before them, so the rows follow the list's order.
            if (_detailContent) _detailContent->attach(slot->gameObject()->shared_from_this());
        } else {
            // Without a pool or a free slot the list ends here, and the rows placed so far stay.
            if (!_detailSlotPool) break;
            slot = _detailSlotPool->GetObj();
            if (!slot) break;
            slot->init();
            // Recording the slot lets the next build find it again. It also means a clothes id
            // listed twice shares one slot, which is filled last with the later row's chance.
            _detailSlotDic[r->clothes_id] = slot;
        }
        slot->buildClothesSlot(r->clothes_id, r->chance);
    }
}

void HueAgencyProbabilityPopup::onClickCloseBtn() { UIManager::unload(this, false); }

// The button handlers capture this, so they are released when the popup is destroyed.
void HueAgencyProbabilityPopup::onDestroy() {
    _closeBtn.release();
    _dimBtn.release();
}

}  // namespace game
