// The research island hub and its clouds.
#include "inventions/InventionUI.h"

#include <functional>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/platform/PluginControl.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DispatchPopup.h"
#include "inventions/InventionDungeonLogic.h"
#include "inventions/soulstation/SoulStationPopup.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "player/HubLinks.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Runs the research island hub: it binds the buttons, shows the badges, plays the island
// animation, drifts clouds and drives the tutorial highlights. build prepares the screen through
// init and refreshes the badges, which then follow the bus events registered in linkCallback.
// afterActivate starts a spawner routine that takes clouds from a pool, and returnCloud gives them
// back. unlinkCallback stops the routines but keeps the clouds in cloudList, so the next
// afterActivate can set them moving again.
const bool kInventionUIRegistered = UIRegistry::add<InventionUI>("InventionUI");
constexpr const char* kInventionUITag = "[InventionUI]";
// Shared by the way out to the world map and the way into the basement dungeon.
constexpr float kInventionUIFade = 0.3f;
// The step ids of the DIM10 pointers: the basement, the invention list.
constexpr int kInventionUIDungeonStep = 1814, kInventionUIInventionStep = 1812;
constexpr const char* kIslandSpine = "continue_island_SkeletonData";
using InventionUIKey = Updater::CallbackKey;

// False while the screen has no data or no object yet, and also while a parent of it is inactive,
// so it can be polled during loading.
bool inventionUIScreenShown(UI::Type type) {
    const auto* d = UIManager::data(type);
    return d && d->obj && d->obj->activeInHierarchy();
}

}  // namespace

// ---- hub

void InventionUI::init() {
    // build calls this at every opening; the flag keeps the look-ups, the bindings and the cloud
    // pool to the first one.
    if (onInit_) return;
    onInit_ = true;
    using platform::ui::requireObject;
    auto* root = gameObject();
    titleText_ = platform::ui::requireElement<platform::ui::Text>(root, "Title/Text");
    if (auto* island = requireObject(root, "Island")) {
        islandSD = island->getComponent<platform::SkeletonAnimation>();
        if (!islandSD) islandSD = island->addComponent<platform::SkeletonAnimation>();
    }
    cloudParent_ = requireObject(root, "Clouds");
    // Each entry is paired by index with the handlers array below, so a new button needs its entry
    // and its handler at the same position in both.
    buttons_ = {{"Buttons/Btn_soulstation", "SOULSTONE_STATION", {}, nullptr},
                {"Buttons/Btn_dispatch", "DISPATCH", {}, nullptr},
                {"Buttons/Btn_invention", "INVENTION_LABORATORY", {}, nullptr},
                {"Buttons/Btn_basement", "UNDERGROUND_RESEARCH", {}, nullptr},
                {"Buttons/Btn_piece", "PIECE_BAG", {}, nullptr}};
    const std::function<void()> handlers[] = {[this] { onClickSoulStation(); }, [this] { onClickDispatch(); },
                                              [this] { onClickInvention(); }, [this] { onClickBasement(); },
                                              [this] { onClickPieceBag(); }};
    for (size_t i = 0; i < buttons_.size(); ++i) {
        auto& b = buttons_[i];
        b.btn.bind(root, b.path, handlers[i]);
        b.text = platform::ui::requireElement<platform::ui::Text>(root, std::string(b.path) + "/Text");
    }
    dispatchBadge = requireObject(root, "Buttons/Btn_dispatch/icon_new");
    pieceBadge = requireObject(root, "Buttons/Btn_piece/icon_new");
    backBtn_.bind(root, "btn_back", [this] {
        SoundControl::playEffectBtn(1);
        back();
    });
    soulStationTutorialObj = requireObject(root, "Tutorial/SoulStation");
    inventionTutorialObj = requireObject(root, "Tutorial/Invention");
    basementTutorialObj = requireObject(root, "Tutorial/Basement");
    dispatchTutorialObj = requireObject(root, "Tutorial/Dispatch");
    // The highlights start hidden; the DIM routines bring them up when their tutorial step comes.
    for (auto* o : {soulStationTutorialObj, inventionTutorialObj, basementTutorialObj, dispatchTutorialObj})
        platform::ui::setShown(o, false);
    soulStationTutorialBtn_.bind(root, "Tutorial/SoulStation", [this] { onClickSoulStationTutorial(); });
    inventionTutorialBtn_.bind(root, "Tutorial/Invention", [this] { onClickInventionTutorial(); });
    basementTutorialBtn_.bind(root, "Tutorial/Basement", [this] { onClickBasementTutorial(); });
    dispatchTutorialBtn_.bind(root, "Tutorial/Dispatch", [this] { onClickDispatchTutorial(); });
    // Has to follow the look-ups above, because it writes into titleText_ and the texts held in
    // buttons_.
    reloadLocale();
    // The pool needs both the template and the parent node. Without either, cloudPool_ stays null,
    // buildCloud ends at once and the hub works without clouds.
    if (auto layout = PrefabManager::getInstancePrefab("creed_cloud"); layout && cloudParent_)
        cloudPool_ = std::make_unique<ObjectPool<InventionCloudUI, CloudUI>>(
            [layout](platform::GameObject* parent) { return layout->instantiate(parent); }, *cloudParent_,
            kCloudPoolSize);
    else
        Log::e(kInventionUITag, "no cloud template creed_cloud");
    cloudList.clear();
}

// init comes first because the badge and island steps use the nodes it finds. The badges are
// computed anew here since their bus callbacks are removed while the hub is unlinked.
// load_invention is announced last, when the hub is already active.
void InventionUI::build(const UIParam&) {
    init();
    buildDispatchBadge();
    buildPieceBadge();
    buildIsland();
    gameObject()->setActive(true);
    PluginControl::tracking("island_enter");
    Updater::runCallback(InventionUIKey::load_invention);
}

void InventionUI::buildIsland() {
    if (!islandSD) return;
    // The skeleton asset is fetched once and kept, while the skin, the scale and the looping idle
    // animation are set again at every build. If initialize fails, the scale and animation are
    // left alone.
    if (!islandSD->skeletonDataAsset) islandSD->skeletonDataAsset = ResourceManager::getUnitSpine(kIslandSpine);
    islandSD->initialSkinName = "normal";
    if (!islandSD->initialize()) {
        Log::w(kInventionUITag, "no island skeleton", kIslandSpine);
        return;
    }
    islandSD->scaleX = 2.5f;
    islandSD->scaleY = 2.5f;
    if (auto* state = islandSD->animationState()) state->setAnimation(0, "idle", true);
}

// Stops at the first piece that suffices. With a row count of 10, owning 10 lights the badge and
// owning 9 does not.
bool InventionUI::canAssembleSomePiece() {
    for (const auto& piece : DispatchDataSet::getPlayerPieceList()) {
        if (!piece) continue;
        const PieceModel* pm = DispatchDataSet::getPieceModel(piece->piece_id);
        if (!pm) {
            Log::w(kInventionUITag, "owned piece without a row", piece->piece_id);
            continue;
        }
        // The lower bound keeps a row with count 0 from making every owned piece of it look ready,
        // as any amount reaches 0.
        if (pm->piece_count >= 1 && piece->count >= pm->piece_count) return true;
    }
    return false;
}

void InventionUI::buildPieceBadge() { platform::ui::setShown(pieceBadge, canAssembleSomePiece()); }

void InventionUI::buildDispatchBadge() {
    platform::ui::setShown(dispatchBadge, DispatchDataSet::isExistFinishDispatch());
}

// ---- clouds

void InventionUI::afterActivate() {
    // Clouds still listed were stopped in mid-drift by unlinkCallback; they resume before the
    // spawner adds new ones.
    for (auto* cloud : cloudList) cloud->restartMove();
    startRoutine(buildCloud());
}

// One run spawns one cloud, waits a random 2 to 5 seconds and starts the next run, so a single
// start keeps the chain going. If the pool hands out no cloud, the chain ends until the next
// afterActivate.
platform::Routine InventionUI::buildCloud() {
    if (!cloudPool_) co_return;
    CloudUI* cloud = cloudPool_->GetObj();
    if (!cloud) co_return;
    // The cloud gets returnCloud as its callback, which is how it finds its way back to the pool.
    cloud->load([this](CloudUI* c) { returnCloud(c); }, {-750, -400}, {750, 400});
    co_await platform::endOfFrame();
    cloud->afterActivate();
    cloudList.push_back(cloud);
    co_await platform::waitSeconds(platform::Random::range(kMinCloudWait, kMaxCloudWait));
    startRoutine(buildCloud());
}

// Taken off the list before going back to the pool, so that restarting or stopping the listed
// clouds never touches a pooled one. The cast holds because buildCloud draws its clouds from this
// same pool of InventionCloudUI.
void InventionUI::returnCloud(CloudUI* cloud) {
    std::erase(cloudList, cloud);
    if (cloudPool_) cloudPool_->ReturnObj(static_cast<InventionCloudUI*>(cloud));
}

// ---- bus, back and texts

void InventionUI::linkCallback() {
    // Each registration needs its matching removal in unlinkCallback, with the same key and
    // method.
    Updater::addCallbackNoParam(InventionUIKey::dispatch_new_finished, this, &InventionUI::buildDispatchBadge);
    Updater::addCallbackNoParam(InventionUIKey::dispatch_changed, this, &InventionUI::buildDispatchBadge);
    Updater::addCallbackNoParam(InventionUIKey::piece_changed, this, &InventionUI::buildPieceBadge);
}

void InventionUI::unlinkCallback() {
    // Hidden: the spawner and every cloud stop where they are.
    stopAllRoutines();
    for (auto* cloud : cloudList) cloud->stopAllRoutines();
    Updater::removeCallback(InventionUIKey::dispatch_new_finished, this, &InventionUI::buildDispatchBadge);
    Updater::removeCallback(InventionUIKey::dispatch_changed, this, &InventionUI::buildDispatchBadge);
    Updater::removeCallback(InventionUIKey::piece_changed, this, &InventionUI::buildPieceBadge);
}

bool InventionUI::onBack() {
    back();
    return true;
}

void InventionUI::back() {
    HubLinks::openWorldMapAfterFade(kInventionUIFade);
}

void InventionUI::reloadLocale() {
    // Before init has run, titleText_ is null and buttons_ is empty, so a call at that time does
    // nothing.
    if (titleText_) {
        Locale::setFontByLocale(titleText_);
        titleText_->text = Locale::get("CONTINUE_SECRET_RESEARCH_ISLAND_TITLE");
    }
    for (auto& b : buttons_)
        if (b.text) {
            Locale::setFontByLocale(b.text);
            b.text->text = Locale::get(b.key);
        }
}

// ---- buttons

void InventionUI::onClickSoulStation() {
    SoundControl::playEffectBtn(1);
    SoulStationPopup::open();
}

void InventionUI::onClickDispatch() {
    SoundControl::playEffectBtn(1);
    DispatchPopup::open();
}

void InventionUI::onClickInvention() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::invention_list);
}

void InventionUI::onClickBasement() {
    SoundControl::playEffectBtn(1);
    // The dungeon screen is loaded inside two nested callbacks, first startPage's and then the
    // fade's. Neither captures this, so they do not depend on the hub still being there.
    InventionDungeonLogic::startPage([] {
        UIManager::belowFadeOutIn([] { UIManager::load(UI::Type::invention_dungeon); }, kInventionUIFade);
    });
}

void InventionUI::onClickPieceBag() { UIManager::load(UI::Type::piece_inven); }

// Holds the tutorial message back until the opened screen is really visible. The routine belongs
// to the hub, so stopAllRoutines in unlinkCallback ends it as well.
platform::Routine InventionUI::waitShownThenMessage(UI::Type type) {
    auto shown = platform::waitUntil([type] { return inventionUIScreenShown(type); });
    co_await shown;
    Updater::runCallback(InventionUIKey::tutorial_message);
}

// The highlight goes first, then the regular click handler opens the screen, and the message
// follows once that screen shows.
void InventionUI::onClickSoulStationTutorial() {
    platform::ui::setShown(soulStationTutorialObj, false);
    onClickSoulStation();
    startRoutine(waitShownThenMessage(UI::Type::soul_station));
}

void InventionUI::onClickInventionTutorial() {
    platform::ui::setShown(inventionTutorialObj, false);
    onClickInvention();
    startRoutine(waitShownThenMessage(UI::Type::invention_list));
}

// Opens no screen, so there is nothing to wait for and the message runs at once.
void InventionUI::onClickBasementTutorial() {
    platform::ui::setShown(basementTutorialObj, false);
    Updater::runCallback(InventionUIKey::tutorial_message);
}

void InventionUI::onClickDispatchTutorial() {
    platform::ui::setShown(dispatchTutorialObj, false);
    Updater::runCallback(InventionUIKey::tutorial_message);
}

// ---- tutorial

bool InventionUI::startTutorialRoutine(const std::string& routine, int stepId) {
    // An unknown routine name starts nothing and returns false. Only DIM10 makes use of the step
    // id.
    if (routine == "DIM2") startRoutine(DIM2(stepId));
    else if (routine == "DIM4") startRoutine(DIM4(stepId));
    else if (routine == "DIM10") startRoutine(DIM10(stepId));
    else return false;
    return true;
}

platform::Routine InventionUI::DIM2(int) {
    co_await platform::nextFrame();
    if (soulStationTutorialObj) TutorialHost::activeTutorialObj(soulStationTutorialObj);
}

platform::Routine InventionUI::DIM4(int) {
    co_await platform::nextFrame();
    if (dispatchTutorialObj) TutorialHost::activeTutorialObj(dispatchTutorialObj);
}

platform::Routine InventionUI::DIM10(int scriptId) {
    co_await platform::nextFrame();
    // Step 1814 picks the basement highlight and 1812 the invention one; any other id leaves obj
    // null and shows nothing.
    platform::GameObject* obj = nullptr;
    if (scriptId == kInventionUIDungeonStep) obj = basementTutorialObj;
    else if (scriptId == kInventionUIInventionStep) obj = inventionTutorialObj;
    if (obj) TutorialHost::activeTutorialObj(obj);
}

void InventionUI::onDestroy() {
    // The handlers bound in init capture this hub, so the five labelled buttons, the back button
    // and the four tutorial buttons are all released with it. A button added in init belongs here
    // too.
    for (auto& b : buttons_) b.btn.release();
    for (auto* b : {&backBtn_, &soulStationTutorialBtn_, &inventionTutorialBtn_, &basementTutorialBtn_,
                    &dispatchTutorialBtn_})
        b->release();
}

}  // namespace game
