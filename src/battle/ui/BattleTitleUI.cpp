// The battle title bar: its parts, texts, banner, speed widget place and exit question.
#include "battle/ui/BattleTitleUI.h"

#include "battle/ui/BattleStartAniPopup.h"
#include "battle/ui/GameSpeedUI.h"
#include "core/foundation/Log.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Runs the title bar of a battle and the question asked before leaving it. build fills the texts,
// loads the start banner with the same title and stage, and moves the speed widget; unlinkCallback
// moves the widget back. The exit button, the back key and the polling in update all lead to
// onClickBackBtn, which asks first, and the confirmed answer reaches the caller's callback through
// onConfirmExit. The mode kept in uiType decides both the wording of that question and whether the
// title may contain markup.
const bool kBattleTitleUIRegistered = UIRegistry::add<BattleTitleUI>("BattleTitleUI");

using Mode = GameMain::GAME_MODE;

}  // namespace

UIParam BattleTitleUI::makeParam(GameMain::GAME_MODE type, const std::string& title, const std::string& stage,
                                 BackCb cb) {
    // The keys and value types here have to match what build reads; a missing entry falls back to
    // the default given there.
    auto p = newParam();
    (*p)["type"] = type;
    (*p)["title"] = title;
    (*p)["stage"] = stage;
    (*p)["back_cb"] = std::move(cb);
    return p;
}

void BattleTitleUI::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    if (auto* bar = requireElement<platform::ui::RectTransform>(root, "Bar")) UIManager::notch(bar);
    nameText = requireElement<platform::ui::Text>(root, "Bar/Text_Name");
    floorText = requireElement<platform::ui::Text>(root, "Bar/Text_Floor");
    back_.bind(root, "Bar/Btn_Back", [this] { onClickBackBtn(); });
    backBtn = back_.button;
    onInit = true;
    applyLocaleFont({nameText, floorText});
}

void BattleTitleUI::build(const UIParam& param) {
    init();
    uiType = paramOr<Mode>(param, "type", Mode::DUNGEON);
    backCb = paramOr<BackCb>(param, "back_cb", nullptr);
    const std::string title = paramOr<std::string>(param, "title", "");
    const std::string stage = paramOr<std::string>(param, "stage", "");
    // The limited dungeon's title is the server's entry name, never markup.
    const bool plainTitle = uiType == Mode::LIMITED_DUNGEON;
    if (nameText) {
        nameText->richText = !plainTitle;
        nameText->text = title;
    }
    if (floorText) floorText->text = stage;
    UIManager::load(UI::Type::battle_start_ani, BattleStartAniPopup::makeParam(title, stage, plainTitle));
    // The widget may not exist, in which case get returns null and the bar opens without moving
    // anything.
    if (auto* speed = GameSpeedUI::get()) speed->setBattlePos();
    gameObject()->setActive(true);
}

void BattleTitleUI::unlinkCallback() {
    if (auto* speed = GameSpeedUI::get()) speed->setBasePos();
}

// The keys are listed by hand because they do not all follow the mode's name: LIMITED_DUNGEON
// breaks the EXIT_ pattern. A new mode needs its own case, or its question appears without text.
std::string BattleTitleUI::exitTextKey(GameMain::GAME_MODE mode) {
    switch (mode) {
        case Mode::DUNGEON: return "EXIT_DUNGEON";
        case Mode::PYRAMID: return "EXIT_PYRAMID";
        case Mode::PVP: return "EXIT_PVP";
        case Mode::RAID: return "EXIT_RAID";
        case Mode::DMON_DUNGEON: return "EXIT_DMON_DUNGEON";
        case Mode::INVENTION_DUNGEON: return "EXIT_INVENTION_DUNGEON";
        case Mode::LIMITED_DUNGEON: return "LIMITED_DUNGEON_FIGHT_EXIT_DESC";
        default: return "";
    }
}

void BattleTitleUI::onClickBackBtn() {
    SoundControl::playEffectBtn(1);
    const std::string key = exitTextKey(uiType);
    // An empty key skips the locale lookup and passes an empty text, so the player can still
    // confirm and leave.
    UIManager::loadYesNoPopup(key.empty() ? std::string() : Locale::get(key),
                              [this](const ObjectArray*) { onConfirmExit(); });
}

void BattleTitleUI::onConfirmExit() {
    // A bar built without a callback accepts the confirmation and does nothing more.
    if (backCb) backCb();
}

bool BattleTitleUI::onBack() {
    onClickBackBtn();
    return true;
}

void BattleTitleUI::update(double) {
    if (!platform::Input::backKeyReleased()) return;
    // The screen manager gives the key to an open popup; asking again under it would stack questions.
    if (UIManager::isExistOpenedPopup() || UIManager::openedOn(UILayer::system_popup)) return;
    onClickBackBtn();
}

void BattleTitleUI::reloadLocale() {
    // Fonts are refreshed but the texts are not, since title and stage arrived as finished strings
    // with no key to look up again.
    if (onInit) applyLocaleFont({nameText, floorText});
}

}  // namespace game
