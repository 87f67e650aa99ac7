// The tutorial overlay.
#include "hub/direction/TutorialUI.h"

#include <array>
#include <regex>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/platform/PluginControl.h"
#include "hub/EtcLogic.h"
#include "hub/MainContinuations.h"
#include "hub/QuestLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "player/GetRewardPopup.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using D = DirectionDataSet;
// Plays a tutorial step by step as an overlay on the other screens. build loads the steps, and
// buildTutorial shows the next one on each tap or tutorial_message callback: spoken lines in its
// own dialogue box, messages together with a routine on the host screen. When the steps run out or
// the player skips, procTutorial reports the completion. The reply's continuation then starts the
// chained tutorial or shows the reward and closes. build must come before buildTutorial, because
// it sets the list and the index that buildTutorial reads.
const bool kTutorialUIRegistered = UIRegistry::add<TutorialUI>("TutorialUI");
constexpr const char* kTutorialUITag = "TutorialUI";
constexpr const char* kAtlas = "tutorial_atlas";
constexpr float kRollingSpeed = 0.05f;

// Asset names from the table take only these characters.
bool safeTutorialAsset(const std::string& name) {
    // Compiled once on first use. regex_match tests the whole name, so an empty name or one with a
    // dot or slash fails.
    static const std::regex kSafe("[A-Za-z0-9_-]+");
    return std::regex_match(name, kSafe);
}

void setSprite(platform::ui::Image* image, const std::string& name) {
    if (!image) return;
    if (!safeTutorialAsset(name)) {
        Log::w(kTutorialUITag, "picture name not allowed, skipped:", name);
        return;
    }
    // If the atlas has no such sprite, the previous picture stays.
    if (auto sprite = ResourceManager::getSpriteFromAtlas(kAtlas, name)) image->sprite = sprite;
}

// A null name means there is no event for that end of the tutorial.
struct StartEnd {
    TutorialType type;
    const char* start;
    const char* end;
};
const StartEnd kTracking[] = {
    {TutorialType::WORLD_MAP, "tutorial_world_scene_start", nullptr},
    {TutorialType::MINE, "tutorial_mine_scene_start", "tutorial_mine_done"},
    {TutorialType::LAB, "tutorial_lab_scene_start", "tutorial_lab_done"},
    {TutorialType::GUARDIAN, "tutorial_guardian_scene_start", "tutorial_guardian_done"},
    {TutorialType::RECRUITMENT, "tutorial_recruitment_scene_start", nullptr},
};

// Tutorials without a row in kTracking send nothing.
void track(TutorialType type, bool start) {
    for (auto& t : kTracking) {
        if (t.type != type) continue;
        const char* name = start ? t.start : t.end;
        if (name) PluginControl::trackingOnce(name);
    }
}

}  // namespace

// The keys must match those read in build, which falls back to NONE and false when one is missing.
UIParam TutorialUI::makeParam(TutorialType tutorialType, bool isReplay) {
    auto p = newParam();
    (*p)["tutorial_type"] = tutorialType;
    (*p)["is_replay"] = isReplay;
    return p;
}

// The step id alone picks the screen, whatever the tutorial: 206 is DIM2_MINE_LEVEL_UP and gives
// hq. For an id not listed, buildMessage shows its text but starts no routine.
std::optional<UI::Type> TutorialUI::hostOf(int id) {
    using T = UI::Type;
    switch (id) {
        case D::DIM1_MINE: case D::DIM1_GUARDIAN: case D::DIM1_RECRUIT: return T::main;
        case D::DIM2_MINE_LEVEL_UP: case D::DIM3_LAB_TAB: case D::DIM2_LAB_LEVEL_UP: return T::hq;
        case D::DIM4_GUARDIAN_LEVEL_UP: case D::DIM4_REINFORCEMENT: case D::DIM4_CLICK_GUARDIAN: return T::guardian;
        case D::DIM6_REBIRTH: case D::DIM5_HERO_EQUIP: case D::DIM11_HERO_LEVEL_INFO: case D::DIM6_HERO_SKIN:
            return T::hero;
        case D::DIM7_REBIRTH: return T::rebirth;
        case D::DIM8_TRANSCENDENCE: case D::DIM8_PROMOTE: case D::DIM8_REINFORCE: case D::DIM8_ADMIN:
            return T::guardian_detail;
        case D::DIM9_DMON_HATCHERY: case D::DIM10_DMON_DUNGEON: case D::DIM9_DMON_FARM: return T::dmon_world;
        case D::DIM_DEFAULT_DMON_HATCHERY: return T::dmon_hatchery;
        case D::DIM12_DMON_DUNGEON: return T::dmon_dungeon;
        case D::DIM_DEFAULT_DMON_FARM: return T::dmon_aqua_farm;
        case D::DIM1_CREED_DECK: case D::DIM1_CREED_DEPART: return T::creed_main;
        case D::DIM_DEFAULT_CREED_DECK: return T::creed_deck;
        case D::DIM9_CREED_TIP: return T::creed;
        case D::DIM2_INVENTION_SOULSTATION: case D::DIM10_INVENTION_INVENTION: case D::DIM10_INVENTION_DUNGEON:
        case D::DIM4_INVENTION_DISPATCH:
            return T::invention;
        case D::DIM12_INVENTION_SOULSTATION: return T::soul_station;
        case D::DIM_DEFAULT_INVENTION_INVENTION: return T::invention_list;
        default: return std::nullopt;
    }
}

// Exact comparison against a fixed list: "DIM12" is accepted, "DIM13" and "dim1" are not.
bool TutorialUI::isHostRoutine(const std::string& name) {
    static const std::array<const char*, 13> kNames = {"DIM1", "DIM2", "DIM3", "DIM4",  "DIM5",  "DIM6",       "DIM7",
                                                      "DIM8", "DIM9", "DIM10", "DIM11", "DIM12", "DIM_DEFAULT"};
    for (auto* n : kNames)
        if (name == n) return true;
    return false;
}

// Runs its body once per overlay. A missing element leaves its pointer null instead of stopping
// the setup, which is why later code tests the pointers before use.
void TutorialUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    using namespace platform::ui;
    auto find = [root](const char* path) -> platform::GameObject* {
        auto o = root->find(path);
        if (!o) Log::w("[UI] UI-Tutorial:", path, "missing");
        return o.get();
    };
    scriptPanel_ = find("Tutorial1");
    messagePanel_ = find("Tutorial3");
    frame_ = find("Tutorial1/dialogue/frame");
    messageDim_ = find("Tutorial3/dim");
    messageDim2_ = find("Tutorial3/dim2");
    line_ = requireElement<Text>(root, "Tutorial1/dialogue/text");
    if (line_) {
        rolling_ = line_->gameObject()->getComponent<RollingText>();
        // The component is added only when the text object does not already carry one.
        if (!rolling_) rolling_ = line_->gameObject()->addComponent<RollingText>();
    }
    speaker_ = requireElement<Text>(root, "Tutorial1/dialogue/title/text");
    message_ = requireElement<Text>(root, "Tutorial3/text");
    leftIcon_ = requireElement<Image>(root, "Tutorial1/Patch/icon");
    rightIcon_ = requireElement<Image>(root, "Tutorial1/Publi/icon");
    dim_.bind(root, "Tutorial1/dim", [this] { onClickDim(); });
    skip_.bind(root, "btn_skip", [this] { onClickSkip(); });
    onInit = true;
    reloadLocale();
}

void TutorialUI::reloadLocale() {
    for (auto* t : {line_, speaker_, message_})
        if (t) Locale::setFontByLocale(t);
}

// Resets the overlay for a first or a chained tutorial but shows no step yet; buildTutorial must
// follow. A tutorial without steps gets an empty list, on which buildTutorial closes.
void TutorialUI::build(const UIParam& param) {
    init();
    scriptIdx = 0;
    reportPending = false;
    tutorialType = paramOr<TutorialType>(param, "tutorial_type", TutorialType::NONE);
    isReplay = paramOr<bool>(param, "is_replay", false);
    const auto* steps = DirectionDataSet::getScriptList(tutorialType);
    // Copied rather than referenced, so reading the tables again during play cannot change or
    // invalidate the steps.
    scriptList = steps ? *steps : DirectionDataSet::ScriptList{};
    setSprite(leftIcon_, "patch_normal");
    setSprite(rightIcon_, "publi_normal");
    leftAnim.clear();
    rightAnim.clear();
    track(tutorialType, true);
    gameObject()->setActive(true);
}

void TutorialUI::linkCallback() {
    Updater::addCallbackNoParam(Updater::CallbackKey::tutorial_message, this, &TutorialUI::buildTutorial);
}

// Key, receiver and method must be the same as in linkCallback for the callback to be found.
void TutorialUI::unlinkCallback() {
    Updater::removeCallback(Updater::CallbackKey::tutorial_message, this, &TutorialUI::buildTutorial);
}

// scriptIdx is the next step to show and moves on after showing it. With three steps, three calls
// show 0, 1 and 2; the fourth finds 3 >= 3 and finishes.
void TutorialUI::buildTutorial() {
    // Closes without marking the tutorial seen or reporting it.
    if (scriptList.empty()) {
        close();
        return;
    }
    // A tutorial_message arriving while the report is out must not send another; only a tap does
    // that.
    if (reportPending) return;
    if (scriptIdx >= scriptList.size()) {
        // Playing a replay through to its end closes the overlay without a report.
        if (isReplay) {
            close();
        } else {
            procTutorial();
        }
        return;
    }
    scriptModel = scriptList[scriptIdx];
    if (scriptModel->script_type == TutorialScriptType::MESSAGE) {
        // Switched off first, so that buildMessage really turns the panel on again even when the
        // previous step was also a message.
        if (messagePanel_) messagePanel_->setActive(false);
        buildMessage(*scriptModel);
    } else if (scriptModel->script_type == TutorialScriptType::SCRIPT) {
        buildScript(*scriptModel);
    }
    ++scriptIdx;
}

void TutorialUI::buildScript(const TutorialScriptModel& step) {
    if (scriptPanel_) scriptPanel_->setActive(true);
    if (skip_.button) skip_.button->gameObject()->setActive(true);
    if (messagePanel_) messagePanel_->setActive(false);
    // Set before the rolling starts, because the completion callback clears it; in the reverse
    // order an immediate completion would be overwritten.
    isRolling = true;
    if (rolling_) rolling_->startRolling(Locale::get(step.script_key), kRollingSpeed, [this] { isRolling = false; });
    if (speaker_) speaker_->text = Locale::get(step.speaker);
    frameMirrored = false;
    // The speaker picks the side: ALLY_NAME_2 comes in on the left, ALLY_NAME_3 on the right with
    // the frame mirrored. For any other speaker the pictures and animation names stay as the
    // previous step left them.
    if (step.speaker == "ALLY_NAME_2") {
        setSprite(leftIcon_, step.image);
        leftAnim = "ButlerIn";
        rightAnim = "VIPOut";
    } else if (step.speaker == "ALLY_NAME_3") {
        leftAnim = "ButlerOut";
        setSprite(rightIcon_, step.image);
        rightAnim = "VIPIn";
        frameMirrored = true;
    }
    if (frame_) frame_->position.y = 0;  // faces forward; the mirror is kept in frameMirrored
}

// The step's image field is not a picture here: when filled, it turns on both dims and names the
// routine to run on the host screen. The skip button is hidden for the length of the step.
void TutorialUI::buildMessage(const TutorialScriptModel& step) {
    if (skip_.button) skip_.button->gameObject()->setActive(false);
    if (message_) message_->text = step.script_key.empty() ? "" : Locale::get(step.script_key);
    if (scriptPanel_) scriptPanel_->setActive(false);
    if (messagePanel_) messagePanel_->setActive(true);
    messageAnim.clear();
    const bool dimmed = !step.image.empty();
    if (messageDim_) messageDim_->setActive(dimmed);
    if (messageDim2_) messageDim2_->setActive(dimmed);
    if (!dimmed) return;
    // Checked before the name is stored or passed on; a refused step still shows its text and
    // dims.
    if (!isHostRoutine(step.image)) {
        Log::w(kTutorialUITag, "step", step.id, "names no host routine:", step.image);
        return;
    }
    messageAnim = step.image;
    auto host = hostOf(step.id);
    if (!host) return;
    auto* hostTutorial = dynamic_cast<TutorialHost*>(UIManager::getUI(*host));
    // One warning covers three cases: the host screen is not there, it is not a TutorialHost, or
    // it refuses the routine. The message stays up in each.
    if (!hostTutorial || !hostTutorial->startTutorialRoutine(step.image, step.id))
        Log::w(kTutorialUITag, "step", step.id, "names a routine its host lacks:", uiTypeName(*host), step.image);
}

// The order of the tests gives a tap its meaning: resend a pending report, else finish the rolling
// text, else go to the next step.
void TutorialUI::onClickDim() {
    if (reportPending) {
        procTutorial();
        return;
    }
    if (isRolling) {
        if (rolling_) rolling_->completion();
        // Cleared here as well, so the next tap advances whether or not completion() runs the
        // callback.
        isRolling = false;
        return;
    }
    buildTutorial();
}

// Confirming the skip goes through the same report as finishing, so a skipped tutorial also counts
// as seen and its chain goes on.
void TutorialUI::onClickSkip() {
    UIManager::loadYesNoPopup(Locale::get("SKIP_TUTORIAL"), [this](const ObjectArray*) { procTutorial(); });
}

void TutorialUI::procTutorial() {
    // Marked before the reply arrives, so the triggers do not open the same tutorial again in the
    // meantime.
    DirectionDataSet::addPlayerTutorial(tutorialType, true);
    // Until the reply's continuation runs, the tap area shows and a tap sends the report again.
    reportPending = true;
    if (scriptPanel_) scriptPanel_->setActive(true);
    if (messagePanel_) messagePanel_->setActive(false);
    const TutorialType type = tutorialType;
    std::weak_ptr<platform::GameObject> self = gameObject()->weak_from_this();
    EtcLogic::procTutorial(type, [this, self, type] {
        // The expiry test must come first, since this is dangling once the overlay is gone. The
        // type test drops late duplicates: if two taps report MINE and the first reply moves on to
        // LAB, the second no longer matches.
        if (self.expired() || type != tutorialType) return;
        reportPending = false;
        track(type, false);
        auto row = DirectionDataSet::getTutorialModel(type);
        if (row && row->next_tutorial != TutorialType::NONE) {
            // The chained tutorial reuses this overlay and returns early, so the reward and the
            // closing below are reached only at the end of a chain.
            build(makeParam(row->next_tutorial, false));
            buildTutorial();
            return;
        }
        if (DirectionDataSet::reward) {
            UIManager::load(UI::Type::get_reward,
                            GetRewardPopup::makeParam(GetRewardPopup::GetRewardType::tutorial,
                                                      *DirectionDataSet::reward, nullptr));
            QuestLogic::eventPopupPage(MainContinuations::event());
            PluginControl::tracking("tutorial_complete");
            PluginControl::trackingOnce("first_tutorial_complete");
        }
        close();
    });
}

void TutorialUI::close() {
    if (scriptPanel_) scriptPanel_->setActive(false);
    if (messagePanel_) messagePanel_->setActive(false);
    UIManager::unload(UI::Type::tutorial, true);
}

void TutorialUI::onDestroy() {
    // Both bindings hold lambdas that capture this, so they are released before the overlay goes
    // away.
    dim_.release();
    skip_.release();
}

}  // namespace game
