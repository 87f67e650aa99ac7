// The dmon world screen and the dmon tooltip popup.
#include "dmons/DmonWorldUI.h"

#include <algorithm>
#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "dmons/DMonLogic.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonLogic.h"
#include "dmons/DmonDungeonUI.h"
#include "dmons/DmonIdle.h"
#include "platform/Engine.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "player/HubLinks.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Runs the dmon world screen and its tooltip popup. Building the screen binds its parts once, then
// deals a random handful of owned dmons onto random spots, with a limited set of picture nodes
// that are reused each time. The buttons lead to the other dmon screens, and their tutorial twins
// do the same but also hide their highlight. For the hatchery and the farm, a routine then waits
// until the new screen is visible before it lets the tutorial go on.
constexpr double kDmonWorldFade = 0.3;
const bool kDmonWorldUIRegistered = UIRegistry::add<DmonWorldUI>("DmonWorldUI");
const bool kDmonTooltipPopupRegistered = UIRegistry::add<DmonTooltipPopup>("DmonTooltipPopup");

// A screen with no data or no object yet counts as not shown, so this can be polled while the
// screen is still loading.
bool dmonWorldScreenShown(UI::Type type) {
    const auto* d = UIManager::data(type);
    return d && d->obj && d->obj->activeInHierarchy();
}

}  // namespace

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid.
const std::array<platform::ui::Vec2, 10>& DmonWorldUI::placePositions() {
    static const std::array<platform::ui::Vec2, 10> kPositions{{{-217, 211},
                                                               {-88, 162},
                                                               {-321, 95},
                                                               {145, 248},
                                                               {160, 85},
                                                               {43, 28},
                                                               {-155.5f, -260},
                                                               {-128.5f, -37.5f},
                                                               {219.5f, -265.5f},
                                                               {91.5f, -306.5f}}};
    return kPositions;
}

// Position and content are set before the picture is activated, so it doesn't appear at its old
// spot or with the previous dmon. Without a picture the spot stays as it was.
void DmonWorldPlace::setDmon(DmonIdle* idle, const Dmon& dmon) {
    if (!idle) return;
    if (auto* rect = platform::ui::rectOf(idle->gameObject())) rect->anchoredPosition = placePos;
    idle->setInfo(dmon);
    idle->gameObject()->setActive(true);
    dmonIdle = idle;
}

// Forgetting the pointer matters as much as hiding: the same picture may stand on another spot
// after the next build, and a stale pointer here would hide it there.
void DmonWorldPlace::clear() {
    if (!dmonIdle) return;
    dmonIdle->gameObject()->setActive(false);
    dmonIdle = nullptr;
}

void DmonWorldUI::init() {
    // The guard keeps a second build from binding the buttons again and from appending the ten
    // spots to dmonPlaceArr twice.
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::Text;
    auto* root = gameObject();
    back_.bind(root, "Top/btn_back", [this] {
        SoundControl::playEffectBtn(1);
        back();
    });
    hatchery_.bind(root, "Buttons/btn_hatchery", [this] { onClickHatchery(); });
    farm_.bind(root, "Buttons/btn_farm", [this] { onClickFarm(); });
    dungeon_.bind(root, "Buttons/btn_dungeon", [this] { onClickDungeon(false); });
    ranking_.bind(root, "Buttons/btn_ranking", [this] { onClickRanking(); });
    hatcheryTutorial_.bind(root, "Buttons/btn_hatchery/tutorial/Button", [this] { onClickHatcheryTutorial(); });
    farmTutorial_.bind(root, "Buttons/btn_farm/tutorial/Button", [this] { onClickFarmTutorial(); });
    dungeonTutorial_.bind(root, "Buttons/btn_dungeon/tutorial/Button", [this] { onClickDungeon(true); });
    // Optional lookup: a missing node gives null, and the code that uses these pointers checks for
    // it.
    auto find = [root](const std::string& path) {
        auto o = root->find(path);
        return o ? o.get() : nullptr;
    };
    hatcheryTutorialObj_ = find("Buttons/btn_hatchery/tutorial");
    farmTutorialObj_ = find("Buttons/btn_farm/tutorial");
    dungeonTutorialObj_ = find("Buttons/btn_dungeon/tutorial");
    title_ = requireElement<Text>(root, "Top/Title");
    hatcheryText_ = requireElement<Text>(root, "Buttons/btn_hatchery/Text");
    farmText_ = requireElement<Text>(root, "Buttons/btn_farm/Text");
    dungeonText_ = requireElement<Text>(root, "Buttons/btn_dungeon/Text");
    rankingText_ = requireElement<Text>(root, "Buttons/btn_ranking/Text");
    for (int i = 0; i < kPictures; ++i)
        if (auto* o = find("Background/Dmons/Idle" + std::to_string(i + 1))) {
            // The node may already carry the component; one is added only if it doesn't. Array
            // index 0 belongs to Idle1.
            dmonIdleArr[static_cast<size_t>(i)] = o->getComponent<DmonIdle>();
            if (!dmonIdleArr[static_cast<size_t>(i)]) dmonIdleArr[static_cast<size_t>(i)] = o->addComponent<DmonIdle>();
            // Pictures stay hidden until a spot takes them.
            o->setActive(false);
        }
    for (const auto& pos : placePositions()) dmonPlaceArr.emplace_back(pos);
    // Must be set before reloadLocale, which returns at once while it is false and would leave the
    // labels without text.
    onInit = true;
    reloadLocale();
}

void DmonWorldUI::reloadLocale() {
    if (!onInit) return;
    const std::pair<platform::ui::Text*, const char*> texts[] = {{title_, "DEMONWORLD_TITLE"},
                                                                 {hatcheryText_, "DEMONWORLD_HATCHERY"},
                                                                 {farmText_, "DEMONWORLD_FARM"},
                                                                 {dungeonText_, "DEMONWORLD_DUNGEON"},
                                                                 {rankingText_, "DEMONWORLD_RANKING"}};
    for (auto [t, key] : texts) {
        // A text that wasn't found is skipped, so the other labels are still set.
        if (!t) continue;
        Locale::setFontByLocale(t);
        t->text = Locale::get(key);
    }
}

// Runs on each opening: init does its work only the first time, while the dmons are dealt anew.
// The callback comes last, when the pictures already stand.
void DmonWorldUI::build(const UIParam&) {
    init();
    buildDmonIdles();
    Updater::runCallback(Updater::CallbackKey::load_dmon_world);
}

void DmonWorldUI::clearDmonIdles() {
    for (auto& place : dmonPlaceArr) place.clear();
}

void DmonWorldUI::buildDmonIdles() {
    // Pictures from the last deal are hidden first; otherwise, going from five dmons to three
    // would leave two old ones on screen.
    clearDmonIdles();
    // The upper bound is exclusive, so n is 3, 4 or 5 and never exceeds kPictures.
    const int n = platform::Random::range(3, 6);
    // A shuffle: each place and each dmon sorted by a key drawn once for it.
    std::vector<std::pair<double, DmonWorldPlace*>> places;
    // The pointers into dmonPlaceArr hold because nothing is added to it during the deal.
    for (auto& place : dmonPlaceArr) places.emplace_back(platform::Random::value(), &place);
    std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<double, std::shared_ptr<Dmon>>> dmons;
    for (const auto& d : DmonDataSet::getDmonList())
        if (d->phase > 0) dmons.emplace_back(platform::Random::value(), d);
    std::stable_sort(dmons.begin(), dmons.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The smallest of the three limits wins: with n = 4 and two owned dmons, two pictures are
    // shown. Index i pairs picture, spot and dmon, so none of them is used twice.
    for (size_t i = 0; i < dmons.size() && i < static_cast<size_t>(n) && i < places.size(); ++i)
        places[i].second->setDmon(dmonIdleArr[i], *dmons[i].second);
}

// Returning true reports the back key as handled.
bool DmonWorldUI::onBack() {
    back();
    return true;
}

void DmonWorldUI::back() {
    HubLinks::openWorldMapAfterFade(kDmonWorldFade);
}

void DmonWorldUI::onClickHatchery() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::dmon_hatchery);
}

void DmonWorldUI::onClickFarm() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::dmon_aqua_farm);
}

void DmonWorldUI::onClickDungeon(bool tutorial) {
    SoundControl::playEffectBtn(1);
    // The screen change waits in this callback until the dungeon logic runs it. The highlight is
    // hidden there too, so it stays up as long as the callback hasn't run.
    DmonDungeonLogic::dmonDungeonPage([this, tutorial] {
        UIManager::belowFadeOutIn(
            [tutorial] { UIManager::load(UI::Type::dmon_dungeon, DmonDungeonUI::makeParam(tutorial, nullptr)); },
            kDmonWorldFade);
        if (tutorial && dungeonTutorialObj_) dungeonTutorialObj_->setActive(false);
    });
}

void DmonWorldUI::onClickRanking() {
    SoundControl::playEffectBtn(1);
    // The ranking screen is loaded from the callback, not directly on the click.
    DMonLogic::rankingDmon([] { UIManager::load(UI::Type::dmon_ranking); });
}

// Uses the normal click path, so sound and loading match the plain button, then removes the
// highlight and starts waiting for the screen.
void DmonWorldUI::onClickHatcheryTutorial() {
    onClickHatchery();
    if (hatcheryTutorialObj_) hatcheryTutorialObj_->setActive(false);
    startRoutine(waitShown(UI::Type::dmon_hatchery));
}

void DmonWorldUI::onClickFarmTutorial() {
    onClickFarm();
    if (farmTutorialObj_) farmTutorialObj_->setActive(false);
    startRoutine(waitShown(UI::Type::dmon_aqua_farm));
}

// Resumes the tutorial only when the target screen is active in the hierarchy, since its next
// message may belong to that screen.
platform::Routine DmonWorldUI::waitShown(UI::Type type) {
    auto shown = platform::waitUntil([type] { return dmonWorldScreenShown(type); });
    co_await shown;
    Updater::runCallback(Updater::CallbackKey::tutorial_message);
}

// An unknown routine name returns false, which tells the caller that this screen did not start it.
bool DmonWorldUI::startTutorialRoutine(const std::string& routine, int stepId) {
    if (routine == "DIM9") {
        startRoutine(DIM9(stepId));
        return true;
    }
    if (routine == "DIM10") {
        startRoutine(DIM10(stepId));
        return true;
    }
    return false;
}

platform::Routine DmonWorldUI::DIM9(int scriptId) {
    // Waits one frame before the highlight is raised. Step 1410 selects the farm, step 1406 the
    // hatchery, and other steps highlight nothing.
    co_await platform::nextFrame();
    if (scriptId == 1410 && farmTutorialObj_)
        TutorialHost::activeTutorialObj(farmTutorialObj_);
    else if (scriptId == 1406 && hatcheryTutorialObj_)
        TutorialHost::activeTutorialObj(hatcheryTutorialObj_);
}

platform::Routine DmonWorldUI::DIM10(int) {
    co_await platform::nextFrame();
    if (dungeonTutorialObj_) TutorialHost::activeTutorialObj(dungeonTutorialObj_);
}

// The button handlers capture this, so they are released when the screen goes away. A button added
// to the class needs an entry in this list.
void DmonWorldUI::onDestroy() {
    for (auto* b : {&back_, &hatchery_, &farm_, &dungeon_, &ranking_, &hatcheryTutorial_, &farmTutorial_,
                    &dungeonTutorial_})
        b->release();
}

// ---- tooltip

void DmonTooltipPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    const char* sections[] = {"Type", "Evolution", "Representative"};
    // Titles and bodies share the index of the section name, so the order of sections also decides
    // which numbered text each one gets.
    for (size_t i = 0; i < titles_.size(); ++i) {
        titles_[i] = platform::ui::requireElement<platform::ui::Text>(root, std::string("Popup/") + sections[i] + "/Title");
        bodies_[i] = platform::ui::requireElement<platform::ui::Text>(root, std::string("Popup/") + sections[i] + "/Body");
    }
    dim_.bind(root, "dim", [] { UIManager::unload(UI::Type::dmon_tooltip, false); });
    onInit = true;
    reloadLocale();
}

void DmonTooltipPopup::reloadLocale() {
    if (!onInit) return;
    for (size_t i = 0; i < titles_.size(); ++i) {
        // Locale keys count from 1: index 0, the Type section, reads DMON_DETAIL_INFO_TITLE_1 and
        // DMON_DETAIL_INFO_1.
        const std::string n = std::to_string(i + 1);
        for (auto* t : {titles_[i], bodies_[i]})
            if (t) Locale::setFontByLocale(t);
        if (titles_[i]) titles_[i]->text = Locale::get("DMON_DETAIL_INFO_TITLE_" + n);
        if (bodies_[i]) bodies_[i]->text = Locale::get("DMON_DETAIL_INFO_" + n);
    }
}

void DmonTooltipPopup::build(const UIParam&) { init(); }

void DmonTooltipPopup::onDestroy() { dim_.release(); }

}  // namespace game
