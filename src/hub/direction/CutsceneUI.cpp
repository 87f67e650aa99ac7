// The cut-scene screen.
#include "hub/direction/CutsceneUI.h"

#include <regex>

#include "core/foundation/Log.h"
#include "hub/direction/DirectionDataSet.h"
#include "platform/ui/Find.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Runs during static initialisation, so the registry can know the screen by this name before
// anything opens it.
const bool kCutsceneUIRegistered = UIRegistry::add<CutsceneUI>("CutsceneUI");
constexpr const char* kCutsceneUITag = "CutsceneUI";

// Asset names come from the line table and are joined to a folder path, so only letters, digits,
// underscore and hyphen pass. regex_match tests the whole name: "bg_01" passes, while "../bg" and
// an empty name do not.
bool safeAssetName(const std::string& name) {
    static const std::regex kSafe("[A-Za-z0-9_-]+");
    return std::regex_match(name, kSafe);
}

// Reuses the component already on the text's object or adds one. A null text gives null, which is
// why later uses test the pointer.
RollingText* rollingOn(platform::ui::Text* text) {
    if (!text) return nullptr;
    auto* r = text->gameObject()->getComponent<RollingText>();
    return r ? r : text->gameObject()->addComponent<RollingText>();
}

}  // namespace

UIParam CutsceneUI::makeParam(CutsceneType cutsceneType, bool isReplay) {
    auto p = newParam();
    (*p)["cutscene_type"] = cutsceneType;
    (*p)["is_replay"] = isReplay;
    return p;
}

// Looks the elements up once per screen object; onInit turns later openings away, so the buttons
// are not bound twice.
void CutsceneUI::init() {
    if (onInit) return;
    using namespace platform::ui;
    auto* root = gameObject();
    auto find = [root](const char* path) -> platform::GameObject* {
        auto o = root->find(path);
        if (!o) Log::w("[UI] UI-Cutscene:", path, "missing");
        return o.get();
    };
    base_ = find("Cutscene1");
    dialogue_ = find("Cutscene1/script1");
    system_ = find("Cutscene2");
    intro_ = find("Intro");
    title_ = requireElement<Text>(root, "Cutscene1/Title/text");
    name_ = requireElement<Text>(root, "Cutscene1/script1/text_name");
    bg_ = requireElement<Image>(root, "Cutscene1/Frame/image");
    systemBg_ = requireElement<Image>(root, "Cutscene2/Frame/image");
    character_ = requireElement<Image>(root, "Cutscene1/script1/Guardian");
    introImage_ = requireElement<Image>(root, "Intro/image");
    dialogueText_ = rollingOn(requireElement<Text>(root, "Cutscene1/script1/text_script"));
    narration_ = rollingOn(requireElement<Text>(root, "Cutscene1/script2"));
    systemText_ = rollingOn(requireElement<Text>(root, "Cutscene2/text"));
    introText_ = rollingOn(requireElement<Text>(root, "Intro/image/text"));
    dim_.bind(root, "dim", [this] { onClickDim(); });
    skip_.bind(root, "btn_skip", [this] { onClickSkip(); });
    rollingSpeed = ROLLING_SPEED_BASE;
    onInit = true;
    // Has to follow the lookups, because it sets fonts through the pointers they fill.
    reloadLocale();
}

void CutsceneUI::reloadLocale() {
    for (auto* t : {title_, name_}) if (t) Locale::setFontByLocale(t);
    for (auto* r : {dialogueText_, narration_, systemText_, introText_})
        if (r && r->textUI) Locale::setFontByLocale(r->textUI);
}

// Resets the progress of the previous opening. An unknown type gives a null list, which becomes an
// empty one and is dealt with in afterActivate.
void CutsceneUI::build(const UIParam& param) {
    init();
    cutsceneType = paramOr<CutsceneType>(param, "cutscene_type", CutsceneType::None);
    isReplay = paramOr<bool>(param, "is_replay", false);
    currentIdx = 0;
    ended_ = false;
    const auto* lines = DirectionDataSet::getCutsceneList(cutsceneType);
    cutsceneModelList = lines ? *lines : DirectionDataSet::CutsceneList{};
    gameObject()->setActive(true);
}

void CutsceneUI::afterActivate() {
    if (cutsceneModelList.empty()) {
        // Nothing to show: the cut-scene counts as finished.
        Log::w(kCutsceneUITag, "cut-scene", static_cast<int>(cutsceneType),
               "has no lines; ended as finished");
        unloadCutsceneUI();
        return;
    }
    buildCutscene();
}

// The dialogue box and the narration text sit under Cutscene1 but keep their own active flags.
// They are switched off separately, or the last line's box would reappear as soon as Cutscene1 is
// shown again.
void CutsceneUI::hideAll() {
    for (auto* o : {base_, dialogue_, system_, intro_}) if (o) o->setActive(false);
    if (narration_) narration_->gameObject()->setActive(false);
}

void CutsceneUI::type(RollingText* rolling, const std::string& key) {
    // Set before startRolling, so a callback that fires at once still leaves the flag false.
    isRolling = true;
    activeRolling = rolling;
    if (rolling)
        rolling->startRolling(Locale::get(key), rollingSpeed, [this] {
            isRolling = false;
            activeRolling = nullptr;
        });
}

void CutsceneUI::buildCutscene() {
    if (currentIdx >= cutsceneModelList.size()) return;
    // Holds a shared reference so the line stays alive while it is being shown.
    const std::shared_ptr<const CutsceneModel> model = cutsceneModelList[currentIdx];
    const CutsceneModel& line = *model;
    hideAll();
    // Both conditions are needed: an Intro line with another speaker falls through to the ordinary
    // layouts below.
    const bool intro = line.cutscene_type == CutsceneType::Intro && line.speaker == NARRATION;
    if (intro) {
        if (intro_) intro_->setActive(true);
        if (introImage_ && safeAssetName(line.bg)) {
            if (auto s = ResourceManager::getSingleSpriteFromLoad(BG_PATH + line.bg)) introImage_->sprite = s;
        } else if (!line.bg.empty()) {
            Log::w(kCutsceneUITag, "background name not allowed, skipped:", line.bg);
        }
        type(introText_, line.script_id);
    } else if (line.speaker == NARRATION) {
        if (base_) base_->setActive(true);
        if (narration_) narration_->gameObject()->setActive(true);
        if (title_) title_->text = Locale::getCutsceneTitle(cutsceneType);
        type(narration_, line.script_id);
        // Compared before buildBGImage replaces the sprite. A new background starts from
        // "DEFAULT", the same one keeps its current animation, and a line whose anim is not "None"
        // overrides either.
        if (!bg_ || !bg_->sprite || bg_->sprite->name != line.bg) bgAnim = "DEFAULT";
        buildBGImage(bg_, line.bg);
        if (line.anim != "None") bgAnim = line.anim;
    } else if (line.speaker == SYSTEM) {
        if (system_) system_->setActive(true);
        if (title_) title_->text = Locale::getCutsceneTitle(cutsceneType);
        type(systemText_, line.script_id);
        buildBGImage(systemBg_, line.bg);
    } else {
        if (base_) base_->setActive(true);
        if (dialogue_) dialogue_->setActive(true);
        if (title_) title_->text = Locale::getCutsceneTitle(cutsceneType);
        if (character_) {
            if (safeAssetName(line.speaker_image)) {
                if (auto s = ResourceManager::getSingleSpriteFromLoad(CHARACTER_PATH + line.speaker_image))
                    character_->sprite = s;
            } else if (!line.speaker_image.empty()) {
                Log::w(kCutsceneUITag, "character picture name not allowed, skipped:", line.speaker_image);
            }
        }
        type(dialogueText_, line.script_id);
        if (name_) name_->text = Locale::get(line.speaker);
        // A substring test, unlike the narration branch, so a sprite whose name merely adds a
        // suffix such as "_global" still counts as the same background.
        if (!bg_ || !bg_->sprite || bg_->sprite->name.find(line.bg) == std::string::npos) bgAnim = "DEFAULT";
        buildBGImage(bg_, line.bg);
        if (line.anim != "None") bgAnim = line.anim;
    }
    // From here on currentIdx names the next line. With three lines it is 3 once the last is
    // shown, so the next click on the finished text ends the scene.
    ++currentIdx;
}

void CutsceneUI::buildBGImage(platform::ui::Image* image, const std::string& name) {
    if (!image) return;
    if (!safeAssetName(name)) {
        if (!name.empty()) Log::w(kCutsceneUITag, "background name not allowed, skipped:", name);
        image->gameObject()->setActive(false);
        return;
    }
    ResourceManager::SpritePtr sprite;
    // Outside Korean, "bg01" is tried first as "cutscene/bg/bg01_global", then as
    // "cutscene/bg/bg01". If neither loads, the image is hidden.
    if (Locale::getCurLocaleLang() != Language::Korean)
        sprite = ResourceManager::getSingleSpriteFromLoad(std::string(BG_PATH) + name + "_global");
    if (!sprite) sprite = ResourceManager::getSingleSpriteFromLoad(std::string(BG_PATH) + name);
    if (sprite) image->sprite = sprite;
    image->gameObject()->setActive(sprite != nullptr);
}

// The first click during typing only completes the text; the next one moves on. The flags are
// cleared here too, so this does not depend on completion() calling back.
void CutsceneUI::onClickDim() {
    if (ended_) return;
    if (isRolling) {
        if (activeRolling) activeRolling->completion();
        isRolling = false;
        activeRolling = nullptr;
        return;
    }
    if (currentIdx < cutsceneModelList.size()) {
        buildCutscene();
    } else {
        unloadCutsceneUI();
    }
}

void CutsceneUI::onClickSkip() {
    UIManager::loadYesNoPopup(Locale::get("CUTSCENE_DIALOG_TITLE"), [this](const ObjectArray*) { unloadCutsceneUI(); });
}

void CutsceneUI::update(double) {
    if (!onInit) return;
    const bool down = platform::Input::pointerDown();
    // Speeds change only when the pointer goes down or up. Holding drops the value from 0.05 to
    // 0.01, and type() passes the current value to lines started meanwhile.
    if (down == pointerDown_) return;
    pointerDown_ = down;
    rollingSpeed = down ? ROLLING_SPEED_UP : ROLLING_SPEED_BASE;
    for (auto* r : {dialogueText_, narration_, systemText_, introText_})
        if (r) r->setSpeed(rollingSpeed);
}

void CutsceneUI::unloadCutsceneUI() {
    if (ended_) return;
    // Set first, so a second click or a late skip confirmation cannot count the scene twice.
    ended_ = true;
    Log::d(kCutsceneUITag, "unloadCutsceneUI");
    // Copied before the unload; the statements after it touch no member, so they hold even if the
    // unload frees this screen.
    const bool replay = isReplay;
    UIManager::unload(UI::Type::cutscene, false);
    if (!replay) DirectionDataSet::addPlayerCutscene();
    // Checked for replays as well, and after the progress has been counted.
    if (!DirectionDataSet::getPlayerTutorial(TutorialType::WORLD_MAP)) DirectionDataSet::loadStartTutorial();
}

void CutsceneUI::onDestroy() {
    // The handlers bound in init capture this, so they are released with the screen.
    dim_.release();
    skip_.release();
}

}  // namespace game
