// The guild founding popup.
#include "guild/GuildCreatePopup.h"

#include <string>
#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guild/GuildLogic.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceTexts.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/InputTextPopup.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/YesNoPopup.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;
using Key = Updater::CallbackKey;

constexpr const char* kGuildCreatePopupTag = "GuildCreatePopup";
// The constant exists for its initializer: it registers the popup class under its name during
// static initialization, without a call from elsewhere.
const bool kGuildCreatePopupRegistered = UIRegistry::add<GuildCreatePopup>("GuildCreatePopup");

// Callbacks handed to other popups or to a request can outlive this popup. They keep this weak
// handle and lock it before touching this. Without a game object the handle is empty, the lock
// fails and the callback does nothing.
std::weak_ptr<platform::GameObject> guildCreatePopupHandle(platform::Component* c) {
    return c->gameObject() ? c->gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

}  // namespace

// Runs its body once, although build calls it each time. The bindings and resource texts would
// otherwise be added again at every opening.
void GuildCreatePopup::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textLocaleName = requireElement<Text>(root, "PopUP/frame/Name/Text");
    textName = requireElement<Text>(root, "PopUP/frame/Name/InputText/Text");
    textLocaleIntro = requireElement<Text>(root, "PopUP/frame/Intro/Text");
    textIntro = requireElement<Text>(root, "PopUP/frame/Intro/InputText/Text");
    textLocaleCreate = requireElement<Text>(root, "PopUP/frame/btn_Create/Text");
    textPrice = requireElement<Text>(root, "PopUP/frame/btn_Create/Price");
    textDiamond = requireElement<Text>(root, "PopUP/frame/ResourceBar/Diamond/Text");
    textHonor = requireElement<Text>(root, "PopUP/frame/ResourceBar/HonorCoin/Text");
    textFlask = requireElement<Text>(root, "PopUP/frame/ResourceBar/Plask/Text");
    textGold = requireElement<Text>(root, "PopUP/frame/ResourceBar/Gold/Text");
    resourceTexts.addCash(textDiamond);
    resourceTexts.addHonor(textHonor);
    resourceTexts.addFlask(textFlask);
    resourceTexts.addGold(textGold);
    // The player's own texts show as written.
    for (auto* t : {textName, textIntro})
        if (t) t->richText = false;
    // The paths inside choice are relative to this object. If it is missing, choice stays unbound
    // and the rest of the popup is still set up.
    choice.bind(platform::ui::requireObject(root, "PopUP/frame/Choice"));
    // The text field and the enter button beside it lead to the same handler, for the name here
    // and for the introduction below.
    nameField_.bind(root, "PopUP/frame/Name/InputText", [this] { onClickInputName(); });
    nameEnter_.bind(root, "PopUP/frame/Name/btn_Enter", [this] { onClickInputName(); });
    introField_.bind(root, "PopUP/frame/Intro/InputText", [this] { onClickInputIntro(); });
    introEnter_.bind(root, "PopUP/frame/Intro/btn_Enter", [this] { onClickInputIntro(); });
    create_.bind(root, "PopUP/frame/btn_Create", [this] { onClickCreate(); });
    close_.bind(root, "PopUP/close_icon", [this] { onClickClose(); });
    onInit = true;
    initLocale();
}

// The three fixed labels get both font and text. The entered texts, the price and the resource
// amounts get only the font, as their content is written elsewhere and must survive a language
// change.
void GuildCreatePopup::initLocale() {
    const std::pair<Text*, const char*> fixed[] = {{textLocaleCreate, "GUILD_TITLE_CREATE"},
                                                   {textLocaleName, "GUILD_TITLE_NAME"},
                                                   {textLocaleIntro, "GUILD_TITLE_INTRODUCE"}};
    for (const auto& [text, key] : fixed) {
        if (!text) continue;
        Locale::setFontByLocale(text);
        text->text = Locale::get(key);
    }
    for (auto* t : {textName, textIntro, textPrice, textDiamond, textHonor, textFlask, textGold})
        if (t) Locale::setFontByLocale(t);
    choice.initLocale();
}

// initUI comes first because the later steps use the widgets it finds. The reset changes only the
// numbers in choice; the toggles and marks follow in afterActivate.
void GuildCreatePopup::build(const UIParam&) {
    initUI();
    choice.reset();
    BuildMain();
}

void GuildCreatePopup::BuildMain() {
    ClearUI();
    resourceTexts.write();
}

// The two text widgets are the only store of the entered name and introduction, and onRealMake
// reads them back. Clearing them here keeps an earlier entry out of a new opening.
void GuildCreatePopup::ClearUI() {
    if (textName) textName->text.clear();
    if (textIntro) textIntro->text.clear();
}

// Brings the controls in line with the values that build has reset to 1, so the first legion and
// the first emblem are turned on.
void GuildCreatePopup::afterActivate() {
    BuildToggle();
}

void GuildCreatePopup::BuildToggle() {
    choice.BuildToggle();
}

// The entry happens in a separate popup, and its callback writes the result into textName. The
// text is dropped when this popup has gone by then.
void GuildCreatePopup::onClickInputName() {
    UIManager::load(
        UI::Type::input_text,
        InputTextPopup::makeParam(3, Locale::get("TEXT_DEFAULT_GUILD_NAME"), 20,
                                  [self = guildCreatePopupHandle(this), this](const std::string& text) {
                                      if (self.lock() && textName) textName->text = text;
                                  }));
}

void GuildCreatePopup::onClickInputIntro() {
    UIManager::load(
        UI::Type::input_text,
        InputTextPopup::makeParam(3, Locale::get("TEXT_DEFAULT_GUILD_INTRO"), 200,
                                  [self = guildCreatePopupHandle(this), this](const std::string& text) {
                                      if (self.lock() && textIntro) textIntro->text = text;
                                  }));
}

// Sends nothing itself. The request goes out from onRealMake, which the question popup reaches
// through the first callback.
void GuildCreatePopup::onClickCreate() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::yes_no_popup,
                    YesNoPopup::makeParam(
                        Locale::get("DIALOG_CREATE_GUILD"),
                        [self = guildCreatePopupHandle(this), this](const ObjectArray* args) {
                            if (self.lock()) onRealMake(args);
                        },
                        nullptr, nullptr, nullptr));
}

// Name, introduction and choices are read when the question is answered, not when the create
// button was clicked. A missing text widget counts as an empty string.
void GuildCreatePopup::onRealMake(const ObjectArray*) {
    GuildLogic::reqGuildMake(textName ? textName->text : std::string(),
                             textIntro ? textIntro->text : std::string(), choice.curLegeion, choice.curEmblem,
                             choice.curJoinType, [self = guildCreatePopupHandle(this), this] {
                                 if (self.lock()) makeCallback();
                             });
}

// Reached through the callback given to reqGuildMake, and only while the popup's object exists.
// The create_guild_success callback runs before the unload, so the popup is still loaded when it
// starts.
void GuildCreatePopup::makeCallback() {
    Updater::runCallback(Key::create_guild_success);
    UIManager::unload(UI::Type::guild_create, false);
}

// The close icon asks first and leaves the popup open; onClose does the unloading.
void GuildCreatePopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::load(UI::Type::yes_no_popup,
                    YesNoPopup::makeParam(
                        Locale::get("GUILD_CREATE_CANCEL"),
                        [self = guildCreatePopupHandle(this), this](const ObjectArray* args) {
                            if (self.lock()) onClose(args);
                        },
                        nullptr, nullptr, nullptr));
}

void GuildCreatePopup::onClose(const ObjectArray*) {
    Log::i(kGuildCreatePopupTag, "");
    UIManager::unload(UI::Type::guild_create, false);
}

// Unlike the close icon, back unloads at once without the question, and the entered texts are not
// kept.
bool GuildCreatePopup::onBack() {
    UIManager::unload(UI::Type::guild_create, false);
    return true;
}

// The bindings call into this popup through this, so they are removed here, and choice takes off
// its own listeners in the same step.
void GuildCreatePopup::onDestroy() {
    for (auto* b : {&nameField_, &nameEnter_, &introField_, &introEnter_, &create_, &close_}) b->release();
    choice.release();
}

}  // namespace game
