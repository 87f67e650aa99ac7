// The selection-ticket picker: rows by ticket kind, selection, detail panel and claim.
#include "hub/mail/RewardSelectUI.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <sstream>
#include <typeinfo>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "equipment/EquipmentModel.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/screens/GuardianModelDetailUI.h"
#include "hub/mail/MailLogic.h"
#include "inventions/InventionDataSet.h"
#include "platform/ui/Find.h"
#include "player/PickableDataSet.h"
#include "player/PickableGuardianRankTipPopup.h"
#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::setShown;
using platform::GameObject;
using platform::ui::Image;
using platform::ui::Text;
using Kind = Reward::Type;

constexpr const char* kRewardSelectUITag = "RewardSelectUI";
constexpr int kReturnSpeed = 2000;
// The initialiser does the work here: it registers the class during static initialisation, so the
// screen can be found by its name without being constructed first.
const bool kRewardSelectUIRegistered = UIRegistry::add<RewardSelectUI>("RewardSelectUI");

const std::string kValueColor = "<color=#FAD725>";
const std::string kColorEnd = "</color>";

// Accepts a string only when the whole of it is a decimal int. "12" gives 12, while "12a", "" and
// " 12" give nullopt, as does a number too large for int, which from_chars reports through ec.
std::optional<int> parseInt(const std::string& s) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Whole counts below 1e15 are printed without decimals, so 3.0 becomes "3", while 2.5 or 2e15 goes
// to Util::digit. The isfinite test and the bound come first because casting NaN, infinity or a
// huge double to long long is undefined.
std::string countLabel(double count) {
    if (std::isfinite(count) && count == std::floor(count) && std::fabs(count) < 1e15)
        return std::to_string(static_cast<long long>(count));
    return Util::digit(static_cast<float>(count));
}

std::string upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A float in its default text form put into a colour format with one "{0}".
std::string colored(const char* format, float value) {
    std::string s = format;
    if (auto pos = s.find("{0}"); pos != std::string::npos) s.replace(pos, 3, Locale::floatText(value));
    return s;
}

// An unlisted condition gives an empty string rather than no argument. Callers still pass it as
// the first argument, so the arguments after it keep their positions in the locale text.
std::string dmonConditionText(const std::string& conditionType) {
    if (conditionType == "Passive") return Locale::get("PROMOTION_CONDITION_3");
    if (conditionType == "Possession") return Locale::get("PROMOTION_CONDITION_7");
    return "";
}

// Refreshes slots that wait in a pool and are not in the list at the moment. Each pass takes one
// out and puts it back, so the count is read once up front; a loop on the live count might never
// reach zero. The pool pointer is null when init found no list content.
template <class Pool>
void reloadWaiting(Pool& pool) {
    if (!pool) return;
    for (int n = pool->queueCount(); n > 0; --n) {
        auto* slot = pool->GetObj();
        if (!slot) return;
        slot->reloadLocale();
        pool->ReturnObj(slot);
    }
}

}  // namespace

// Moves nothing itself: it records the state, the frame time at which it began and one more play.
// Playing the current state again therefore restarts its time. A name outside the three known
// states changes nothing.
void RewardSelectDetailAnimator::play(const std::string& state) {
    if (state != kSlide && state != kSlideIn && state != kOut) {
        Log::w("[RewardSelectDetailAnimator] no state", state);
        return;
    }
    state_ = state;
    startTime_ = platform::FrameLoop::time();
    ++plays_;
}

// The "mail" key must match the one build reads. The parameter shares ownership of the mail, so it
// stays alive between this call and the opening.
UIParam RewardSelectUI::makeParam(std::shared_ptr<Mail> mail) {
    auto p = newParam();
    (*p)["mail"] = std::move(mail);
    return p;
}

// A selection ticket carries its id in the reward's count, which is a double. It is rounded to the
// nearest whole number and clamped before the cast, because converting an out-of-range double to
// int is undefined: 7.0 gives 7 and 3e9 gives INT_MAX. NaN and both infinities also give INT_MAX.
int RewardSelectUI::ticketIdOf(const Reward& reward) {
    const double r = std::nearbyint(reward.count);
    if (!std::isfinite(r) || r >= 2147483647.0) return INT_MAX;
    if (r <= -2147483648.0) return INT_MIN;
    return static_cast<int>(r);
}

// ---- set-up

void RewardSelectUI::init() {
    // Both build and reloadLocale call init, so the guard keeps a second call from binding the
    // buttons again and replacing the pools.
    if (_onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    desc_ = requireElement<Text>(root, "PopUP/frame/text");
    exit_.bind(root, "PopUP/frame/btn_no", [this] { onClickExit(); });
    exitText_ = requireElement<Text>(root, "PopUP/frame/btn_no/text");
    confirm_.bind(root, "PopUP/frame/btn_yes", [this] { onClickConfirm(); });
    confirmText_ = requireElement<Text>(root, "PopUP/frame/btn_yes/text");
    title_ = requireElement<Text>(root, "PopUP/frame/Title/Text");
    tip_ = requireElement<platform::ui::Button>(root, "PopUP/frame/Btn_Tip");
    // The weak pointer lets onDestroy find out whether the button's object still exists before it
    // touches the raw tip_ pointer.
    if (tip_) tipObj_ = tip_->gameObject()->weak_from_this();
    if (auto node = root->find("PopUP/frame/scroll/loop_scroll")) {
        list_ = RecycleScrollList::attachTo(node.get());
    } else {
        Log::w("[UI] UI-PopUp-RewardSelect:", "PopUP/frame/scroll/loop_scroll", "missing");
    }
    if (auto* panel = requireElement<platform::ui::RectTransform>(root, "PopUP/frame/ItemDeatil")) {
        auto* obj = panel->gameObject();
        animator_ = obj->getComponent<RewardSelectDetailAnimator>();
        if (!animator_) animator_ = obj->addComponent<RewardSelectDetailAnimator>();
    }
    const std::string slot = "PopUP/frame/ItemDeatil/slot/";
    name_ = requireElement<Text>(root, slot + "text_name");
    gradeImage_ = requireElement<Image>(root, slot + "gradeimage");
    bg_ = requireElement<Image>(root, slot + "Reward_guardian/bg");
    frame_ = requireElement<Image>(root, slot + "Reward_guardian/frame");
    icon_ = requireElement<Image>(root, slot + "Reward_guardian/bg/Sample");
    iconRect_ = icon_ ? platform::ui::rectOf(icon_->gameObject()) : nullptr;
    count_ = requireElement<Text>(root, slot + "Reward_guardian/bg/text");
    if (auto figure = platform::ui::findElement(root, slot + "Reward_guardian/bg/Guardians")) {
        figure_ = figure->getComponent<platform::SkeletonAnimation>();
        if (!figure_) figure_ = figure->addComponent<platform::SkeletonAnimation>();
    } else {
        platform::ui::detail::warnMissing(root, slot + "Reward_guardian/bg/Guardians", false);
    }
    if (auto* block = requireElement<platform::ui::RectTransform>(root, slot + "Text_item")) detailBlock_ = block->gameObject();
    detailScroll_ = requireElement<platform::ui::ScrollRect>(root, slot + "Text_item/Scroll View");
    detail_ = requireElement<Text>(root, slot + "Text_item/Scroll View/Viewport/Content");
    cancel_.bind(root, slot + "btn_cancel", [this] { onClickCancelSelect(); });
    guardianDetail_.bind(root, slot + "Btn_guardian", [this] { onClickGuardianDetail(); });
    guardianBtnText_ = requireElement<Text>(root, slot + "Btn_guardian/text");

    // The pools create their slots under the list's content node. Without that node they stay
    // null, and GetSlot then returns null.
    if (list_ && list_->content) {
        GameObject& parent = *list_->content->gameObject();
        // The prefab is looked up once per pool and kept in the returned lambda, which
        // instantiates it for each new slot. If the prefab is absent, a bare object stands in, so
        // the pool still receives something to work with.
        auto maker = [](const char* name) {
            return [layout = PrefabManager::getInstancePrefab(name)](GameObject* p) -> std::shared_ptr<GameObject> {
                return layout ? layout->instantiate(p) : GameObject::create("missing_slot");
            };
        };
        // Several slot classes share one layout: guardian, clothes and rank slots all use
        // guardian_list_slot. The pools are told apart by slot class and not by prefab, which is
        // why ReturnSlot compares types.
        _guardianSlotPool = std::make_unique<ObjectPool<RewardSelectGuardianSlot>>(maker("guardian_list_slot"), parent, POOL_SIZE);
        _equipSlotPool = std::make_unique<ObjectPool<RewardSelectEquipmentSlot>>(maker("equip_list_slot"), parent, POOL_SIZE);
        _inventionSlotPool = std::make_unique<ObjectPool<RewardSelectInventionSlot>>(maker("equip_list_slot"), parent, POOL_SIZE);
        _dmonSlotPool = std::make_unique<ObjectPool<RewardSelectDemonSlot>>(maker("dmon_slot"), parent, POOL_SIZE);
        _itemSlotPool = std::make_unique<ObjectPool<RewardSelectItemSlot>>(maker("reward_select_item_slot"), parent, POOL_SIZE);
        _dmonFragmentSlotPool = std::make_unique<ObjectPool<RewardSelectDmonFragmentSlot>>(maker("dmon_slot"), parent, POOL_SIZE);
        _clothesSlotPool = std::make_unique<ObjectPool<RewardSelectClothesSlot>>(maker("guardian_list_slot"), parent, POOL_SIZE);
        _guardianRankSlotPool = std::make_unique<ObjectPool<RewardSelectGuardianRankSlot>>(maker("guardian_list_slot"), parent, POOL_SIZE);
    }
    _onInit = true;
    // Runs last because it writes into the text elements looked up above.
    initLocale();
}

void RewardSelectUI::initLocale() {
    for (auto* t : {desc_, exitText_, confirmText_, title_, name_, count_, detail_, guardianBtnText_})
        Locale::setFontByLocale(t);
    if (desc_) desc_->text = Locale::get("REWARD_SELECT_DESC");
    if (exitText_) exitText_->text = Locale::get("DIALOG_CANCEL");
    if (confirmText_) confirmText_->text = Locale::get("DIALOG_OK");
    if (guardianBtnText_) guardianBtnText_->text = Locale::get("COLLECTION_INFO");
    // These coloured prefixes are built once per locale load and reused by the equipment and
    // invention handlers, so they must be rebuilt whenever the language changes.
    _baseEffectStr = "<color=#7EFE00>" + Locale::get("WHEN_EQUIP") + kColorEnd;
    _possessionEffectStr = "<color=#14DBFF>" + Locale::get("WHEN_POSSESSION") + kColorEnd;
    _randomEffectStr = "<color=#14DBFF>" + Locale::get("INVENTION_RANDOM_EFFECT") + kColorEnd;
}

void RewardSelectUI::reloadLocale() {
    init();
    initLocale();
    // Without a ticket kind there is no list and no current pool to refresh. Otherwise the slots
    // now in the list are reloaded first and then those waiting in the pool, since a waiting slot
    // would otherwise come back later with text in the old language.
    if (!kind_) return;
    if (list_)
        for (auto* s : list_->getISlotList())
            if (auto* ui = dynamic_cast<UI*>(s)) ui->reloadLocale();
    withCurrentPool([](auto& pool) { reloadWaiting(pool); });
}

// ---- opening

void RewardSelectUI::build(const UIParam& param) {
    // The same screen object can be opened repeatedly, so everything the last opening left behind
    // is reset here before the new mail is examined: choice, panel, tip listener, kind and rows.
    init();
    _mailInfo = paramOr<std::shared_ptr<Mail>>(param, "mail", nullptr);
    _curSelected = -1;
    _lastParam.clear();
    // A panel left in view by the last opening leaves.
    if (animator_ && (animator_->currentState() == RewardSelectDetailAnimator::kSlide ||
                      animator_->currentState() == RewardSelectDetailAnimator::kOut))
        animator_->play(RewardSelectDetailAnimator::kSlideIn);
    if (tip_) {
        // buildList adds a listener that holds the ticket id. Without this removal, a second
        // opening would leave the old listener in place and one click would load two tips.
        tip_->onClick.removeAllListeners();
        tipListener_ = 0;
        setShown(tip_, false);
    }
    // Cleared before the ticket is checked, so the early return below leaves no kind from the
    // previous mail for GetSlot or reloadLocale to act on.
    kind_.reset();
    if (!_mailInfo || !_mailInfo->reward || !_mailInfo->reward->isPickable()) {
        Log::w(kRewardSelectUITag, "opened without a selection-ticket mail");
        if (list_) list_->clearCells();
        _typeToIdxMap.clear();
        _paramList.clear();
        return;
    }
    kind_ = _mailInfo->reward->reward_type;
    ticketId_ = ticketIdOf(*_mailInfo->reward);
    buildList();
}

// Needs kind_ and ticketId_ to be set, which build does just before the call. Each case adds the
// selectable rows first and the blank ones after them, then names the title.
void RewardSelectUI::buildList() {
    if (list_) list_->clearCells();
    _typeToIdxMap.clear();
    _paramList.clear();
    const int id = ticketId_;
    auto addRow = [this](std::shared_ptr<ParamDict> row, const std::string& key) {
        // The index is taken before the push, so it equals the row's position. emplace keeps the
        // first entry for a repeated key: with A, B, A the map holds A at 0 and B at 1, and a
        // click on the third row marks the first. A row with an empty key is displayed but cannot
        // be chosen.
        if (!key.empty()) _typeToIdxMap.emplace(key, static_cast<int>(_paramList.size()));
        _paramList.push_back(std::move(row));
    };
    // Blank rows carry no callback and get no entry in the map. As they follow the real rows, they
    // do not shift any recorded index.
    auto addBlanks = [this](int n, auto makeBlank) {
        for (int i = 0; i < n; ++i) _paramList.push_back(makeBlank());
    };
    // Turns a member handler into the callback a slot stores. It holds a plain this, so a row's
    // callback may only run while this screen exists.
    auto cb = [this](void (RewardSelectUI::*handler)(const std::string&)) -> SelectCb {
        return [this, handler](const std::string& key) { (this->*handler)(key); };
    };
    std::string titleKey;
    switch (*kind_) {
        case Kind::pickable_equipment_ticket:
            for (auto& e : PickableDataSet::getEquipmentList(id))
                addRow(RewardSelectEquipmentSlot::makeParam(e, cb(&RewardSelectUI::onClickEquipSlot), false),
                       e ? e->equipment_name : "");
            addBlanks(8, [] { return RewardSelectEquipmentSlot::makeParam(nullptr, nullptr, false); });
            titleKey = "REWARD_SELECT_TITLE_EQUIP";
            break;
        case Kind::pickable_guardian_ticket:
            for (auto& g : PickableDataSet::getGuardianList(id))
                addRow(RewardSelectGuardianSlot::makeParam(g, cb(&RewardSelectUI::onClickGuardianSlot), false, 0),
                       g ? g->guardian_type : "");
            addBlanks(8, [] { return RewardSelectGuardianSlot::makeParam(nullptr, nullptr, false, 0); });
            titleKey = "REWARD_SELECT_TITLE_GUARDIAN";
            break;
        case Kind::pickable_invention_ticket:
            for (auto& inv : PickableDataSet::getInventionList(id))
                addRow(RewardSelectInventionSlot::makeParam(inv, cb(&RewardSelectUI::onClickInventionSlot), false),
                       inv ? std::to_string(inv->id) : "");
            addBlanks(8, [] { return RewardSelectInventionSlot::makeParam(nullptr, nullptr, false); });
            titleKey = "REWARD_SELECT_TITLE_INVENTION";
            break;
        case Kind::pickable_soul_stone_ticket:
            // Uses the guardian slot and the guardian click handler. What differs is the last
            // argument, which carries the row's soul stone count where guardian tickets pass 0.
            for (auto& row : PickableDataSet::getSoulstonePickableList(id)) {
                if (!row) continue;
                addRow(RewardSelectGuardianSlot::makeParam(GuardianDataSet::getGuardian(row->guardian_type),
                                                           cb(&RewardSelectUI::onClickGuardianSlot), false,
                                                           row->soul_stone_count),
                       row->guardian_type);
            }
            addBlanks(8, [] { return RewardSelectGuardianSlot::makeParam(nullptr, nullptr, false, 0); });
            titleKey = "REWARD_SELECT_TITLE_SOULSTONE";
            break;
        case Kind::pickable_transtone_ticket:
            for (auto& code : PickableDataSet::getRewardList(id))
                addRow(RewardSelectItemSlot::makeParam(code, cb(&RewardSelectUI::onClickTranstone), false), code);
            addBlanks(8, [] { return RewardSelectItemSlot::makeParam("", nullptr, false); });
            titleKey = "REWARD_SELECT_TITLE_TRANSTONE";
            break;
        case Kind::pickable_dmon_ticket:
            for (auto& d : PickableDataSet::getDmonList(id))
                addRow(RewardSelectDemonSlot::makeParam(d, cb(&RewardSelectUI::onClickDmonSlot), false),
                       d ? d->dmon_type : "");
            addBlanks(8, [] { return RewardSelectDemonSlot::makeParam(nullptr, nullptr, false); });
            titleKey = "REWARD_SELECT_TITLE_DMON";
            break;
        case Kind::pickable_group_ticket:
            // The groups are fixed, so the ticket id plays no part here. Each name is also a
            // guardian type, whose guardian represents the group in the row.
            for (const char* group : {"Patch", "Publi", "Cheat"})
                addRow(RewardSelectGuardianSlot::makeParam(GuardianDataSet::getGuardian(group),
                                                           cb(&RewardSelectUI::onClickGroupSlot), false, 0),
                       group);
            titleKey = "REWARD_SELECT_TITLE_GROUP";
            break;
        case Kind::pickable_clothes_ticket:
            for (auto& c : PickableDataSet::getClothesList(id))
                addRow(RewardSelectClothesSlot::makeParam(c ? c->id : -1, false, cb(&RewardSelectUI::onClickClothesSlot)),
                       c ? std::to_string(c->id) : "");
            addBlanks(4, [] { return RewardSelectClothesSlot::makeParam(-1, false, nullptr); });
            titleKey = "REWARD_SELECT_TITLE_CLOTHES";
            break;
        case Kind::pickable_dmon_fragment_ticket:
            for (auto& row : PickableDataSet::getDmonFramgmentList(id)) {
                if (!row) continue;
                addRow(RewardSelectDmonFragmentSlot::makeParam(row, cb(&RewardSelectUI::onClickDmonSlot), false),
                       row->dmon_type);
            }
            addBlanks(4, [] { return RewardSelectDmonFragmentSlot::makeParam(nullptr, nullptr, false); });
            titleKey = "REWARD_SELECT_TITLE_DMON_FRAGMENT";
            break;
        case Kind::pickable_guardian_rank_ticket: {
            auto rows = PickableDataSet::getPGRList(id);
            // By guardian id; rows whose guardian has no id last; equal ids keep their table order.
            auto idOf = [](const std::shared_ptr<PickableGuardianRankTicketModel>& r) {
                if (!r) return INT_MAX;
                auto it = GuardianDataSet::guardianIdDict.find(r->guardian_type);
                return it == GuardianDataSet::guardianIdDict.end() ? INT_MAX : it->second;
            };
            std::stable_sort(rows.begin(), rows.end(), [&](auto& a, auto& b) { return idOf(a) < idOf(b); });
            for (auto& row : rows) {
                if (!row) continue;
                addRow(RewardSelectGuardianRankSlot::makeParam(row, false, cb(&RewardSelectUI::onClickGuardianRankSlot)),
                       row->guardian_type);
            }
            addBlanks(4, [] { return RewardSelectGuardianRankSlot::makeParam(nullptr, false, nullptr); });
            if (tip_) {
                // The id is captured by value, so the tip shows the table of the ticket that was
                // open when the listener was added.
                tipListener_ = tip_->onClick.addListener([this, id] { loadPickableGuardianRankTip(id); });
                setShown(tip_, true);
            }
            break;
        }
        default:
            // A kind without a picker is dropped again, so withCurrentPool selects nothing. The
            // list was already cleared above and stays empty.
            kind_.reset();
            return;
    }
    if (title_)
        title_->text = titleKey.empty() ? Locale::getPickableGuardianRankTicketText(id) : Locale::get(titleKey);
    if (list_)
        list_->build(RecycleScrollList::makeParam(this, ParamList(_paramList.begin(), _paramList.end()), 0, false, 0,
                                                  kReturnSpeed, false));
}

// ---- selection

void RewardSelectUI::refreshSelected(const std::string& key) {
    // The key must be the one given to addRow for that row, since the map leads from it to the
    // row's index. An unknown key leaves the marked row as it was.
    auto it = _typeToIdxMap.find(key);
    if (it == _typeToIdxMap.end()) {
        Log::w(kRewardSelectUITag, "no row for the choice", key);
        return;
    }
    const bool hadSelection = _curSelected >= 0;
    // The old mark is removed before the new one is set. With this order, clicking the chosen row
    // again ends with it still marked; the reverse order would unmark it.
    if (hadSelection && _curSelected < static_cast<int>(_paramList.size()))
        (*_paramList[_curSelected])["is_selected"] = false;
    _curSelected = it->second;
    (*_paramList[_curSelected])["is_selected"] = true;
    if (list_) {
        list_->refresh(ParamList(_paramList.begin(), _paramList.end()));
        // Passes the number of rows from the chosen one to the end, itself included: with 20 rows
        // and index 3 that is 17.
        list_->setResetScrollInfo(static_cast<int>(_paramList.size()) - _curSelected, true);
    }
    // The panel slides in for the first choice only. Going from one row to another changes its
    // contents while it stays in view.
    if (!hadSelection && animator_) animator_->play(RewardSelectDetailAnimator::kSlide);
}

void RewardSelectUI::onClickCancelSelect() {
    if (_curSelected < 0) return;
    // An empty _lastParam makes onClickConfirm, procConfirm and afterReactivate do nothing, so a
    // cancelled choice can be neither claimed nor shown again.
    _lastParam.clear();
    if (_curSelected < static_cast<int>(_paramList.size())) (*_paramList[_curSelected])["is_selected"] = false;
    _curSelected = -1;
    if (list_) {
        list_->refresh(ParamList(_paramList.begin(), _paramList.end()));
        list_->setResetScrollInfo(0, false);
    }
    if (animator_) animator_->play(RewardSelectDetailAnimator::kSlideIn);
}

// ---- the detail panel

void RewardSelectUI::resetIconRotation() {
    // The icon element is shared by several ticket kinds, and onClickEquipSlot tilts it for
    // weapons. Handlers reset it so the tilt does not carry over to the next picture.
    if (iconRect_) iconRect_->rotationZ = 0;
}

void RewardSelectUI::drawGrade(int grade, bool showStar) {
    if (bg_) bg_->sprite = ResourceManager::getGradeBGSprite(grade);
    if (frame_) frame_->sprite = ResourceManager::getGradeFrameSprite(grade);
    if (gradeImage_) {
        gradeImage_->sprite = ResourceManager::getGradeStarSprite(grade);
        // The size is adjusted after the sprite is assigned, because the native size comes from
        // the sprite itself.
        if (showStar) gradeImage_->setNativeSize();
    }
    setShown(gradeImage_, showStar);
}

// Each click handler states all five parts, since the panel is reused and a part left unset would
// still show what the previous handler put there.
void RewardSelectUI::showDetailParts(bool figure, bool icon, bool count, bool detail, bool guardianBtn) {
    setShown(figure_, figure);
    setShown(icon_, icon);
    setShown(count_, count);
    setShown(detailBlock_, detail);
    setShown(guardianDetail_.button, guardianBtn);
}

void RewardSelectUI::setDetailText(const std::string& text) {
    if (detail_) detail_->text = text;
    // Scrolls back to the top, so a new text does not open at the place where the last one was
    // left.
    if (detailScroll_) detailScroll_->setVerticalNormalizedPosition(1);
}

void RewardSelectUI::onClickGuardianSlot(const std::string& guardianType) {
    auto model = GuardianDataSet::getGuardianModel(guardianType);
    // The lookup comes before any drawing. An unknown type therefore leaves the panel, _lastParam
    // and the marked row untouched.
    if (!model) {
        Log::w(kRewardSelectUITag, "no guardian definition for", guardianType);
        return;
    }
    resetIconRotation();
    // _lastParam is what procConfirm sends as the choice and what onClickGuardianDetail opens, so
    // it has to name the item drawn in the panel.
    _lastParam = guardianType;
    drawGrade(model->grade, true);
    if (name_) name_->text = Locale::getGuardianName(guardianType);
    SDManager::buildGuardianModelSD(figure_, *model, SDManager::ANIM_IDLE, true, true, true);
    showDetailParts(true, false, false, false, true);
    refreshSelected(guardianType);
}

void RewardSelectUI::onClickEquipSlot(const std::string& equipType) {
    auto model = EquipmentDataSet::getEquipmentModel(equipType);
    if (!model) {
        Log::w(kRewardSelectUITag, "no equipment row for", equipType);
        return;
    }
    // Both outcomes assign the angle, 45 for a weapon and 0 for the rest, so this handler needs no
    // call to resetIconRotation.
    if (iconRect_) iconRect_->rotationZ = model->equipment_type == "Weapon" ? 45.f : 0.f;
    _lastParam = equipType;
    drawGrade(model->equipment_grade, true);
    if (name_) name_->text = Locale::getEquipName(*model);
    if (icon_) icon_->sprite = model->icon();
    auto effectLine = [](const EquipmentEffectModel& e, const std::string& prefix) {
        const std::string value =
            kValueColor + ZUtil::getSimplifiedBigDouble(BigDouble(static_cast<double>(e.effect_value)), 0, 2) + kColorEnd;
        return Locale::getEquipEffectDesc(e.effect_type, prefix, value, e.target_type);
    };
    std::string text;
    // Each effect has its own row and is skipped when that row is absent. The first is worded as
    // the effect while equipped, the second as the effect while possessed.
    if (auto first = EquipmentDataSet::getEquipmentEffectModel(model->effect_one_id)) text = effectLine(*first, _baseEffectStr);
    if (auto second = EquipmentDataSet::getEquipmentEffectModel(model->effect_two_id))
        text += "\n" + effectLine(*second, _possessionEffectStr);
    setDetailText(text);
    showDetailParts(false, true, false, true, false);
    refreshSelected(equipType);
}

void RewardSelectUI::onClickInventionSlot(const std::string& inventionIdStr) {
    auto id = parseInt(inventionIdStr);
    // Text that is not a number and an id without a row both end as a null model, so one check
    // covers the two cases.
    auto model = id ? InventionDataSet::getInventionModel(*id) : nullptr;
    if (!model) {
        Log::w(kRewardSelectUITag, "no invention row for", inventionIdStr);
        return;
    }
    resetIconRotation();
    _lastParam = inventionIdStr;
    drawGrade(model->grade, true);
    if (name_) name_->text = model->getName();
    if (icon_) icon_->sprite = ResourceManager::getInventionSprite(model->id);
    std::string text = model->getOption();
    if (auto grade = InventionDataSet::getInventionGrade(model->grade); grade && grade->option_count > 0) {
        const std::vector<std::string> args{kValueColor + std::to_string(grade->option_count) + kColorEnd};
        text += "\n" + _randomEffectStr + " " + Locale::getValue("INVENTION_RANDOM_OPTION_COUNT", args).value_or("");
    }
    setDetailText(text);
    showDetailParts(false, true, false, true, false);
    refreshSelected(inventionIdStr);
}

// Builds four lines: two basic options, the special option, then the third basic option. An option
// without a row gives an empty line, so the others keep their places. An unknown type gives an
// empty string.
std::string RewardSelectUI::dmonOptionText(const std::string& dmonType) {
    auto model = DmonDataSet::getDmonModel(dmonType);
    if (!model) return "";
    constexpr const char* kBasic = "<color=\"#FBFAB5\">{0}</color>";
    constexpr const char* kSpecial = "<color=\"#A74CB7\">{0}</color>";
    auto basic = [&](int id, bool withIncre) -> std::string {
        auto row = DmonDataSet::getDmonBasicOption(id);
        if (!row) return "";
        // The first two basic options are shown with one increment added, so a value of 10 with a
        // rate of 2 reads 12. The third is shown at its plain value.
        const float v = withIncre ? row->option_value + row->option_incre_rate : row->option_value;
        const std::vector<std::string> args{dmonConditionText(row->condition), colored(kBasic, v)};
        return Locale::getValue(Locale::getDmonBasicOptionKey(*row), args).value_or("") + " " +
               Locale::getPromotionApplyTarget(row->target);
    };
    auto special = [&]() -> std::string {
        auto guardian = GuardianDataSet::getGuardian(model->matching_guardian);
        if (!guardian) return "";
        // The special option depends on the rank of the matching guardian as well as on the option
        // id, so without that guardian the line stays empty.
        auto row = DmonDataSet::getDmonSpecialOption(model->special_option, guardian->rank);
        if (!row) return "";
        std::vector<std::string> args{dmonConditionText(row->condition)};
        // Arguments are matched by position. When the target is "Me", the guardian's name becomes
        // argument 1 and the two values move to 2 and 3; otherwise they are 1 and 2. The locale
        // text behind the key has to follow the same order. The name is escaped so that its
        // characters are not read as markup.
        if (row->target_1 == "Me") args.push_back(RichText::escape(Locale::getGuardianName(model->matching_guardian)));
        args.push_back(colored(kSpecial, row->option_value_1));
        args.push_back(colored(kSpecial, row->option_value_2));
        return Locale::getValue(Locale::getDmonSpecialOptionKey(*row), args).value_or("");
    };
    return basic(model->basic_option_1, true) + "\n" + basic(model->basic_option_2, true) + "\n" + special() + "\n" +
           basic(model->basic_option_3, false);
}

void RewardSelectUI::onClickDmonSlot(const std::string& dmonType) {
    resetIconRotation();
    _lastParam = dmonType;
    drawGrade(5, false);
    auto model = DmonDataSet::getDmonModel(dmonType);
    // A missing definition does not stop this handler, unlike the guardian one: the name and the
    // option text become empty and the row is still selected.
    if (name_) name_->text = model ? Locale::getDmonName(model->idx) : "";
    if (icon_) {
        auto held = DmonDataSet::getDmon(dmonType);
        // A dmon found by getDmon supplies its own sprite name. Otherwise a temporary one is built
        // from the type just to ask for the name.
        const std::string sprite = held ? held->dmonSpriteName(1) : Dmon(dmonType).dmonSpriteName(1);
        icon_->sprite = ResourceManager::getSpriteFromAtlas("demon_atlas", sprite);
    }
    setDetailText(dmonOptionText(dmonType));
    showDetailParts(false, true, false, true, false);
    refreshSelected(dmonType);
}

void RewardSelectUI::onClickGuardianRankSlot(const std::string& guardianTypeAndGrade) {
    // The key holds three fields separated by spaces: "Patch 4 7" reads as type Patch, grade 4,
    // rank 7. If any field is missing or not a number, the stream fails and the model stays null.
    std::istringstream in(guardianTypeAndGrade);
    std::string type;
    int grade = 0, rank = 0;
    in >> type >> grade >> rank;
    auto model = in ? GuardianDataSet::getModel(type) : nullptr;
    if (!model) {
        Log::w(kRewardSelectUITag, "rank row not understood:", guardianTypeAndGrade);
        return;
    }
    resetIconRotation();
    // Only the type goes on from here, because buildList registered the rank rows under
    // guardian_type and not under the three-part key.
    _lastParam = type;
    drawGrade(grade, true);
    if (name_) name_->text = Locale::getGuardianName(type);
    SDManager::buildSkinGuardianSD(figure_, *model, ClothesInfo::getGradeClothesInfo(type, rank).skeletonSkinName,
                                   SDManager::ANIM_IDLE, true, true, true);
    showDetailParts(true, false, false, false, true);
    refreshSelected(type);
}

void RewardSelectUI::onClickTranstone(const std::string& rewardStr) {
    // The reward code does three jobs: it is parsed here for the panel, sent as the choice, and
    // used as the row's key.
    auto reward = Reward::RewardOf(rewardStr);
    if (!reward) {
        Log::w(kRewardSelectUITag, "not a reward code:", rewardStr);
        return;
    }
    resetIconRotation();
    _lastParam = rewardStr;
    drawGrade(5, false);
    if (name_) name_->text = reward->getMsg(false);
    if (icon_) icon_->sprite = reward->getSprite(false);
    if (count_) count_->text = countLabel(reward->count);
    setDetailText(reward->getDesc(false));
    showDetailParts(false, true, true, true, false);
    refreshSelected(rewardStr);
}

void RewardSelectUI::onClickGroupSlot(const std::string& guardianType) {
    resetIconRotation();
    _lastParam = guardianType;
    auto model = GuardianDataSet::getGuardianModel(guardianType);
    // Without a definition the grade falls to 0 and the figure is hidden below, but the group's
    // title and description still appear.
    drawGrade(model ? model->grade : 0, true);
    // The locale keys end in capitals, so "Patch" leads to PICKABLE_GROUP_TITLE_PATCH and
    // PICKABLE_GROUP_DESC_PATCH.
    const std::string group = upper(guardianType);
    if (name_) name_->text = Locale::get("PICKABLE_GROUP_TITLE_" + group);
    if (model) SDManager::buildGuardianModelSD(figure_, *model, SDManager::ANIM_IDLE, true, true, true);
    setDetailText(Locale::get("PICKABLE_GROUP_DESC_" + group));
    showDetailParts(model != nullptr, false, false, true, false);
    refreshSelected(guardianType);
}

void RewardSelectUI::onClickClothesSlot(const std::string& clothesId) {
    auto id = parseInt(clothesId);
    auto clothes = id ? GuardianClothesDataSet::getGuardianClothesModel(*id) : nullptr;
    auto model = clothes ? GuardianDataSet::getModel(clothes->guardian_type) : nullptr;
    // One test is enough: the guardian is looked up only when the clothes row exists, so a
    // non-null model means clothes is non-null too.
    if (!model) {
        Log::w(kRewardSelectUITag, "no clothes or guardian row for", clothesId);
        return;
    }
    resetIconRotation();
    _lastParam = clothesId;
    drawGrade(clothes->grade, true);
    if (name_) name_->text = clothes->getName();
    SDManager::buildSkinGuardianSD(figure_, *model, clothes->getSkeletonSkinName(), SDManager::ANIM_IDLE, true, true,
                                   true);
    // The guardian button stays hidden because _lastParam holds a clothes id here, while
    // onClickGuardianDetail passes it on as a guardian type.
    showDetailParts(true, false, false, false, false);
    refreshSelected(clothesId);
}

void RewardSelectUI::onClickGuardianDetail() {
    UIManager::load(UI::Type::guardian_model_detail, GuardianModelDetailUI::makeParam(_lastParam, false));
}

void RewardSelectUI::afterReactivate() {
    // When the screen comes back with a choice still standing, the panel is put into its in-view
    // state. With no choice it is left alone.
    if (!_lastParam.empty() && animator_) animator_->play(RewardSelectDetailAnimator::kOut);
}

// ---- confirm and claim

void RewardSelectUI::onClickConfirm() {
    if (_curSelected < 0 || _lastParam.empty() || !_mailInfo || !_mailInfo->reward) return;
    const Reward& ticket = *_mailInfo->reward;
    // As ticketIdOf shows, count is the ticket's id, so this check applies to clothes ticket 1
    // alone. If the chosen clothes are already found by getGuardianClothes, a toast appears and no
    // confirmation is asked.
    if (ticket.reward_type == Kind::pickable_clothes_ticket && ticket.count == 1 &&
        _curSelected < static_cast<int>(_paramList.size())) {
        const int clothesId = paramOr<int>(_paramList[_curSelected], "clothes_id", -1);
        if (GuardianClothesDataSet::getGuardianClothes(clothesId)) {
            UIManager::playToast(Locale::get("ALREADY_COMPLETED"));
            return;
        }
    }
    UIManager::loadYesNoPopup(Locale::get("REWARD_SELECT_CONFIRM_GUIDE"),
                              [this](const ObjectArray* p) { procConfirm(p); });
}

void RewardSelectUI::procConfirm(const ObjectArray*) {
    // The popup answers later than the click that opened it, so the mail and the choice are tested
    // again here.
    if (!_mailInfo || _lastParam.empty()) return;
    // Checked before the snapshot is taken: taking it empties the queued level changes.
    if (MailLogic::pickableClaimInFlight()) {
        Log::w(kRewardSelectUITag, "a claim is in flight; the second one is not sent");
        return;
    }
    // The choice goes out in the form its handler stored: a type name, a decimal id or a reward
    // code, depending on the ticket kind. The screen is not closed here; exitUI does that when
    // mail_recv or mail_expired fires.
    MailLogic::recvPickableMail(_mailInfo->type, _mailInfo->id, ZUtil::getSfggmParam(), _lastParam);
}

void RewardSelectUI::onClickExit() { exitUI(nullptr); }

// The unused array parameter gives this the signature Updater callbacks need, so the exit button
// and both mail events share one way out.
void RewardSelectUI::exitUI(const ObjectArray*) { UIManager::unload(UI::Type::reward_select, false); }

void RewardSelectUI::loadPickableGuardianRankTip(int pickableId) {
    UIManager::load(UI::Type::pickable_guardian_rank_tip, PickableGuardianRankTipPopup::makeParam(pickableId));
}

void RewardSelectUI::linkCallback() {
    Updater::addCallback(Updater::CallbackKey::mail_recv, this, &RewardSelectUI::exitUI);
    Updater::addCallback(Updater::CallbackKey::mail_expired, this, &RewardSelectUI::exitUI);
}

void RewardSelectUI::unlinkCallback() {
    // Each removal repeats the key, object and method used in linkCallback, so a callback added
    // there needs its counterpart here.
    Updater::removeCallback(Updater::CallbackKey::mail_recv, this, &RewardSelectUI::exitUI);
    Updater::removeCallback(Updater::CallbackKey::mail_expired, this, &RewardSelectUI::exitUI);
}

// ---- list slots

template <class F>
void RewardSelectUI::withCurrentPool(F f) {
    // Picks the pool for the open ticket and hands it to f, which must be generic because each
    // pool has its own type. f receives the owning pointer itself, which may be null. Guardian,
    // soul stone and group tickets share one pool.
    if (!kind_) return;
    switch (*kind_) {
        case Kind::pickable_equipment_ticket: f(_equipSlotPool); break;
        case Kind::pickable_guardian_ticket:
        case Kind::pickable_soul_stone_ticket:
        case Kind::pickable_group_ticket: f(_guardianSlotPool); break;
        case Kind::pickable_invention_ticket: f(_inventionSlotPool); break;
        case Kind::pickable_transtone_ticket: f(_itemSlotPool); break;
        case Kind::pickable_dmon_ticket: f(_dmonSlotPool); break;
        case Kind::pickable_clothes_ticket: f(_clothesSlotPool); break;
        case Kind::pickable_dmon_fragment_ticket: f(_dmonFragmentSlotPool); break;
        case Kind::pickable_guardian_rank_ticket: f(_guardianRankSlotPool); break;
        default: break;
    }
}

ISlotUI* RewardSelectUI::GetSlot() {
    ISlotUI* slot = nullptr;
    withCurrentPool([&slot](auto& pool) {
        if (pool) slot = pool->GetObj();
    });
    return slot;
}

void RewardSelectUI::ReturnSlot(ISlotUI* slot) {
    if (!slot) return;
    auto* ui = dynamic_cast<UI*>(slot);
    if (!ui) return;
    // The slot's exact class decides where it goes, not kind_, because kind_ may already have been
    // reset or changed when a slot comes back. typeid also rejects a derived class, which a
    // dynamic_cast would accept.
    const std::type_info& t = typeid(*ui);
    auto back = [ui, &t](auto& pool) {
        using Slot = std::remove_pointer_t<decltype(pool->GetObj())>;
        if (t != typeid(Slot) || !pool) return false;
        pool->ReturnObj(static_cast<Slot*>(ui));
        return true;
    };
    // The chain stops at the first pool that takes the slot, so a slot is returned once at most.
    if (back(_guardianSlotPool) || back(_equipSlotPool) || back(_inventionSlotPool) || back(_dmonSlotPool) ||
        back(_itemSlotPool) || back(_clothesSlotPool) || back(_dmonFragmentSlotPool) || back(_guardianRankSlotPool))
        return;
    Log::w(kRewardSelectUITag, "a slot of another class is not taken back");
}

void RewardSelectUI::onDestroy() {
    // The buttons were bound to lambdas that hold this, so they are released before the screen
    // goes away.
    for (auto* b : {&exit_, &confirm_, &cancel_, &guardianDetail_}) b->release();
    // The tip button's object may be destroyed before this screen, so its listeners are touched
    // only if the weak pointer still locks.
    if (tip_ && tipObj_.lock()) tip_->onClick.removeAllListeners();
    tip_ = nullptr;
}

}  // namespace game
