// The dmon ranking popup, its rows and the popup of another player's dmons.
#include "dmons/DmonRankingPopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/util/RichText.h"
#include "dmons/DMonLogic.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonSlot.h"
#include "platform/ui/Find.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows the dmon ranking as a scrolling list of pooled rows, and a second popup with the dmons of
// the player whose row was pressed. Both popups take their list from DmonDataSet at build time, so
// it has to be filled before they open. The scroll list borrows cells through GetSlot and hands
// them back through ReturnSlot, and a pooled object's active flag marks it as taken. A press on a
// row runs DMonLogic::rankingTeam, whose callback loads the second popup with the player's name.
const bool kDmonRankingPopupRegistered = UIRegistry::add<DmonRankingPopup>("DmonRankingPopup");
const bool kDmonUserPopupRegistered = UIRegistry::add<DmonUserPopup>("DmonUserPopup");

// Phases shown, by group: Maturity 6, Adult 5, Rookie 4, Teen 3.
constexpr const char* kRankingGroups[] = {"Maturity", "Adult", "Rookie", "Teen"};
// Parallel to kRankingGroups by index, as are amounts_, labels_ and the counts in buildInfo: index
// 1 is the Adult column and phase 5 in each of them. Reordering one means reordering them all.
constexpr int kRankingPhases[] = {6, 5, 4, 3};

// Takes the first inactive object and activates it at once, so the next call cannot hand out the
// same one. With none free the pool grows by one, so its starting size is no upper limit. The
// result is null without a list, its content or the template.
template <class Slot>
ISlotUI* rankingPoolSlot(std::vector<std::shared_ptr<platform::GameObject>>& pool, RecycleScrollList* list,
                         const char* templateName) {
    for (auto& obj : pool) {
        if (obj->activeSelf()) continue;
        obj->setActive(true);
        return obj->getComponent<Slot>();
    }
    if (!list || !list->content) return nullptr;
    auto layout = PrefabManager::getInstancePrefab(templateName);
    if (!layout) return nullptr;
    auto obj = layout->instantiate(list->content->gameObject());
    pool.push_back(obj);
    return obj->addComponent<Slot>();
}

// Fills the pool ahead of use. Each object is left inactive, since rankingPoolSlot would take an
// active one for a cell in use.
template <class Slot>
void rankingFillPool(std::vector<std::shared_ptr<platform::GameObject>>& pool, RecycleScrollList* list,
                     const char* templateName, int count) {
    if (!list || !list->content) return;
    auto layout = PrefabManager::getInstancePrefab(templateName);
    if (!layout) return;
    for (int i = 0; i < count; ++i) {
        auto obj = layout->instantiate(list->content->gameObject());
        obj->addComponent<Slot>();
        obj->setActive(false);
        pool.push_back(obj);
    }
}

RecycleScrollList* rankingList(platform::GameObject* root) {
    auto node = root->find("PopUp/loop_scroll");
    return node ? RecycleScrollList::attachTo(node.get()) : nullptr;
}

}  // namespace

// ---- row

UIParam DmonRankingSlot::makeParam(std::shared_ptr<DmonRanking> ranking) {
    auto p = newParam();
    (*p)["ranking"] = std::move(ranking);
    return p;
}

platform::ui::RectTransform* DmonRankingSlot::rectTransform() const {
    return gameObject()->getComponent<platform::ui::RectTransform>();
}

void DmonRankingSlot::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::Text;
    auto* root = gameObject();
    // The nodes are named from 1 and the array counts from 0, so index 0 holds Rank/Icon/1. A
    // missing medal stays null, and clear and buildInfo test for that.
    for (size_t i = 0; i < rankIconObjArr_.size(); ++i)
        if (auto o = root->find("Rank/Icon/" + std::to_string(i + 1))) rankIconObjArr_[i] = o.get();
    rankText_ = requireElement<Text>(root, "Rank/Text");
    nicknameText_ = requireElement<Text>(root, "Nickname");
    for (size_t i = 0; i < amounts_.size(); ++i) {
        amounts_[i] = requireElement<Text>(root, std::string(kRankingGroups[i]) + "/Amount");
        labels_[i] = requireElement<Text>(root, std::string(kRankingGroups[i]) + "/Text");
    }
    dmonBtn_.bind(root, "Btn_demon", [this] { onClickDmonBtn(); });
    // Set before reloadLocale, which calls init itself: with the flag still false the two would
    // call each other without end.
    onInit = true;
    reloadLocale();
}

// Calls init first because the popup also reloads pooled rows that no build has reached yet. Fonts
// and phase labels change here; the rank text keeps its wording until the next build.
void DmonRankingSlot::reloadLocale() {
    init();
    for (auto* t : {rankText_, nicknameText_})
        if (t) Locale::setFontByLocale(t);
    for (size_t i = 0; i < labels_.size(); ++i) {
        for (auto* t : {amounts_[i], labels_[i]})
            if (t) Locale::setFontByLocale(t);
        if (labels_[i]) labels_[i]->text = Locale::getDmonGradeName(kRankingPhases[i]);
    }
}

// Rows are reused and buildInfo only switches elements on, so without this a row would keep the
// medal or rank text of the player it showed before.
void DmonRankingSlot::clear() {
    for (auto* o : rankIconObjArr_)
        if (o) o->setActive(false);
    if (rankText_) rankText_->gameObject()->setActive(false);
}

void DmonRankingSlot::build(const UIParam& param) {
    init();
    ranking = paramOr<std::shared_ptr<DmonRanking>>(param, "ranking", nullptr);
    clear();
    if (!ranking) {
        // A reply without the player's own row hides it.
        gameObject()->setActive(false);
        return;
    }
    buildInfo();
    gameObject()->setActive(true);
}

// Relies on build having checked ranking for null and having run clear. Rank 2 lights the medal at
// index 1, and rank 57 goes through the RANK text; rank 0 or 101 matches no branch, so medal and
// text stay hidden.
void DmonRankingSlot::buildInfo() {
    const int rank = ranking->rank;
    if (rank >= 1 && rank <= 3) {
        if (auto* o = rankIconObjArr_[static_cast<size_t>(rank - 1)]) o->setActive(true);
    } else if (rank == -1 && rankText_) {
        rankText_->text = std::to_string(ranking->percent_rank) + "%";
        rankText_->gameObject()->setActive(true);
    } else if (rank >= 4 && rank <= 100 && rankText_) {
        rankText_->text = Locale::getValue("RANK", std::vector<std::string>{Util::digit(rank)}).value_or("");
        rankText_->gameObject()->setActive(true);
    }
    if (nicknameText_) nicknameText_->text = ranking->player_name;
    // Highest phase first, to match the column order of kRankingGroups.
    const int counts[] = {ranking->phase6, ranking->phase5, ranking->phase4, ranking->phase3};
    for (size_t i = 0; i < amounts_.size(); ++i)
        if (amounts_[i]) amounts_[i]->text = Util::digit(counts[i]);
}

void DmonRankingSlot::onClickDmonBtn() {
    SoundControl::playEffectBtn(1);
    if (!ranking) return;
    // The callback captures a copy of the name and not this row, which may be showing another
    // player or be gone by the time it runs.
    const std::string name = ranking->player_name;
    DMonLogic::rankingTeam(name, [name] { UIManager::load(UI::Type::dmon_ranking_team, DmonUserPopup::makeParam(name)); });
}

// The button's callback captures this, so the binding is released along with the row.
void DmonRankingSlot::onDestroy() { dmonBtn_.release(); }

// ---- ranking popup

void DmonRankingPopup::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    dim_.bind(root, "dim", [this] { onClickCloseBtn(); });
    close_.bind(root, "PopUp/btn_close", [this] { onClickCloseBtn(); });
    title_ = requireElement<platform::ui::Text>(root, "PopUp/Title");
    noRankText_ = requireElement<platform::ui::Text>(root, "PopUp/NoRank/Text");
    if (auto o = root->find("PopUp/NoRank")) noRankObj_ = o.get();
    if (auto o = root->find("PopUp/MyInfo")) {
        // The layout may already carry the row component; one is added only when it does not.
        myInfo_ = o->getComponent<DmonRankingSlot>();
        if (!myInfo_) myInfo_ = o->addComponent<DmonRankingSlot>();
    }
    // The list comes before the pool, because the pooled rows are instantiated under its content
    // node.
    list_ = rankingList(root);
    rankingFillPool<DmonRankingSlot>(pool_, list_, "dmon_ranking_slot", kPoolSize);
    onInit = true;
    reloadLocale();
}

// Does nothing before init, which calls it again once the elements are bound. Pooled rows are
// reloaded whether in use or not, so a free row does not come back later with the old language.
void DmonRankingPopup::reloadLocale() {
    if (!onInit) return;
    for (auto* t : {title_, noRankText_})
        if (t) Locale::setFontByLocale(t);
    if (title_) title_->text = Locale::get("DEMONWORLD_RANKING");
    if (noRankText_) noRankText_->text = Locale::get("NO_RANKED_YET");
    if (myInfo_) myInfo_->reloadLocale();
    for (auto& obj : pool_)
        if (auto* slot = obj->getComponent<DmonRankingSlot>()) slot->reloadLocale();
}

// Ignores its parameter: the rows and the player's own row both come from DmonDataSet.
void DmonRankingPopup::build(const UIParam&) {
    init();
    buildSlot();
    buildMyInfo();
}

void DmonRankingPopup::buildSlot() {
    ParamList items;
    for (const auto& row : DmonDataSet::dmon_ranking_list) items.push_back(DmonRankingSlot::makeParam(row));
    // The notice stands for an empty ranking.
    if (noRankObj_) noRankObj_->setActive(items.empty());
    // Passing this makes the popup the list's source of cells, through GetSlot and ReturnSlot.
    if (list_) list_->build(RecycleScrollList::makeParam(this, std::move(items), 0, false, 0, 5000, false));
}

// A null record is passed on as it is, and the row then hides itself.
void DmonRankingPopup::buildMyInfo() {
    if (myInfo_) myInfo_->build(DmonRankingSlot::makeParam(DmonDataSet::user_dmon_ranking));
}

void DmonRankingPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::dmon_ranking, false);
}

ISlotUI* DmonRankingPopup::GetSlot() { return rankingPoolSlot<DmonRankingSlot>(pool_, list_, "dmon_ranking_slot"); }

// Deactivating the row is what frees it; the object stays in pool_ for the next GetSlot.
void DmonRankingPopup::ReturnSlot(ISlotUI* slot) {
    if (auto* row = dynamic_cast<DmonRankingSlot*>(slot)) row->gameObject()->setActive(false);
}

void DmonRankingPopup::onDestroy() {
    dim_.release();
    close_.release();
}

// ---- another player's dmons

UIParam DmonUserPopup::makeParam(const std::string& playerName) {
    auto p = newParam();
    (*p)["player_name"] = playerName;
    return p;
}

void DmonUserPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    dim_.bind(root, "dim", [this] { onClickCloseBtn(); });
    close_.bind(root, "PopUp/btn_close", [this] { onClickCloseBtn(); });
    title_ = platform::ui::requireElement<platform::ui::Text>(root, "PopUp/Title");
    // The font is set once here, since this class does not override reloadLocale; the title's
    // wording is written by build.
    if (title_) Locale::setFontByLocale(title_);
    list_ = rankingList(root);
    rankingFillPool<DmonSlot>(pool_, list_, "dmon_slot", kPoolSize);
    onInit = true;
}

void DmonUserPopup::build(const UIParam& param) {
    init();
    const std::string name = paramOr<std::string>(param, "player_name", "");
    // The name is the other player's own text: escaped before it enters the rich-text title.
    if (title_) title_->text = Locale::getValue("SOMEONE_DMON", std::vector<std::string>{RichText::escape(name)}).value_or("");
    buildSlot();
}

void DmonUserPopup::buildSlot() {
    if (!list_) return;
    // Cleared before the team is checked, so that a missing team does not leave the previous
    // player's cards on show.
    list_->clearCells();
    const auto& team = DmonDataSet::ranking_user_team_list;
    if (!team) return;
    ParamList items;
    // The flags turn the fragment count off, the click off and the phase name on, so pressing
    // another player's card does not open the information popup.
    for (const auto& d : *team) items.push_back(DmonSlot::makeParam(d, false, false, true));
    list_->build(RecycleScrollList::makeParam(this, std::move(items), 0, false, 0, 5000, false));
}

void DmonUserPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::dmon_ranking_team, false);
}

ISlotUI* DmonUserPopup::GetSlot() { return rankingPoolSlot<DmonSlot>(pool_, list_, "dmon_slot"); }

// Frees the card for rankingPoolSlot in the same way as the ranking rows.
void DmonUserPopup::ReturnSlot(ISlotUI* slot) {
    if (auto* card = dynamic_cast<DmonSlot*>(slot)) card->gameObject()->setActive(false);
}

void DmonUserPopup::onDestroy() {
    dim_.release();
    close_.release();
}

}  // namespace game
