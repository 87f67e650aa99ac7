// The guild choice controls shared by the creation and settings popups.
#include "guild/GuildChoiceControls.h"

#include <string>
#include <vector>

#include "guild/GuildDataSet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"

namespace game {

// The listeners added to the controls, removable while their objects exist.
struct GuildChoiceControls::Hook {
    // The raw toggle pointer may only be used after obj has locked, because the weak handle is
    // what tells whether the toggle's object still exists. The id is what addListener returned,
    // and removeListener needs it.
    struct ToggleHook {
        platform::ui::Toggle* toggle;
        std::weak_ptr<platform::GameObject> obj;
        int id;
    };
    struct ButtonHook {
        platform::ui::Button* button;
        std::weak_ptr<platform::GameObject> obj;
        int id;
    };
    std::vector<ToggleHook> toggles;
    std::vector<ButtonHook> buttons;
};

namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::Text;

// Row i belongs to textLocale[i]: bind reads the path in the first column, initLocale the locale
// key in the second. A reordered or added row therefore needs the same change in textLocale.
constexpr const char* kGuildChoiceControlsLabels[7][2] = {
    {"Legion/Text", "GUILD_TITLE_TEAM"},
    {"Legion/Toggle_Magi/Label", "GUILD_MAGICITY"},
    {"Legion/Toggle_Meca/Label", "GUILD_MECACITY"},
    {"Emblem/Text", "GUILD_TITLE_EMBLEM"},
    {"JoinType/Text", "GUILD_TITLE_REGISTERTYPE"},
    {"JoinType/btn_Immediate/Label", "GUILD_REGIST_IMMEDIATE"},
    {"JoinType/btn_Confirm/Label", "GUILD_REGIST_CONFIRM"}};

}  // namespace

// A null root returns before onInit_ is set, so a later call with a real root can still bind. A
// missing control is skipped and does not make the call fail.
bool GuildChoiceControls::bind(platform::GameObject* root) {
    if (!root) return false;
    if (onInit_) return true;
    hook_ = std::make_shared<Hook>();
    const char* legionPaths[2] = {"Legion/Toggle_Magi", "Legion/Toggle_Meca"};
    for (int i = 0; i < 2; ++i) {
        auto* t = requireElement<platform::ui::Toggle>(root, legionPaths[i]);
        toggleLegion[static_cast<size_t>(i)] = t;
        if (!t) continue;
        // The listener captures its own copy of n, counted from 1 like curLegeion: index 0 gives 1
        // and index 1 gives 2.
        const int n = i + 1;
        hook_->toggles.push_back(
            {t, t->gameObject()->weak_from_this(), t->onValueChanged.addListener([this, n](bool on) {
                 // A toggle that goes off reports too, with on false. Only the one that goes on
                 // carries the new value.
                 if (on) changeLegion(n);
             })});
    }
    for (int i = 0; i < kEmblemCount; ++i) {
        const std::string path = "Emblem/Grid/Emblem_" + std::to_string(i + 1);
        auto* t = requireElement<platform::ui::Toggle>(root, path);
        toggleEmblem[static_cast<size_t>(i)] = t;
        // Done before the null check of the toggle, so the picture is set even where the toggle
        // itself is missing. Emblem_1 gets sprite 1, Emblem_16 sprite 16.
        if (auto* icon = requireElement<platform::ui::Image>(root, path + "/Icon"))
            icon->sprite = GuildDataSet::getEmblemSprite(i + 1);
        if (!t) continue;
        const int n = i + 1;
        hook_->toggles.push_back(
            {t, t->gameObject()->weak_from_this(), t->onValueChanged.addListener([this, n](bool on) {
                 if (on) changeEmblem(n);
             })});
    }
    const char* joinPaths[2] = {"JoinType/btn_Immediate", "JoinType/btn_Confirm"};
    for (int i = 0; i < 2; ++i) {
        const std::string path = joinPaths[i];
        // The mark is looked up apart from the button, so setJoinMarks still has it when the
        // button is missing.
        objJoinMark[static_cast<size_t>(i)] = requireObject(root, path + "/Background/Checkmark");
        auto* b = requireElement<platform::ui::Button>(root, path);
        btnJoinType[static_cast<size_t>(i)] = b;
        if (!b) continue;
        const int n = i + 1;
        hook_->buttons.push_back(
            {b, b->gameObject()->weak_from_this(), b->onClick.addListener([this, n] { changeJoinType(n); })});
    }
    for (size_t i = 0; i < textLocale.size(); ++i)
        textLocale[i] = requireElement<Text>(root, kGuildChoiceControlsLabels[i][0]);
    onInit_ = true;
    initLocale();
    return true;
}

// Can run again at any time, since it only rewrites fonts and texts. Before bind each entry is
// null and nothing happens.
void GuildChoiceControls::initLocale() {
    for (size_t i = 0; i < textLocale.size(); ++i)
        if (auto* t = textLocale[i]) {
            Locale::setFontByLocale(t);
            t->text = Locale::get(kGuildChoiceControlsLabels[i][1]);
        }
}

void GuildChoiceControls::reset() {
    curLegeion = 1;
    curEmblem = 1;
    curJoinType = 1;
}

// Carries the values to the controls, the opposite direction of the listeners. If setIsOn reports
// a change, the change method receives the value already held and returns without a sound. The
// range checks guard the array index: emblem 16 reads index 15, while 0 or 17 leaves the toggles
// as they are.
void GuildChoiceControls::BuildToggle() {
    if (curLegeion >= 1 && curLegeion <= 2)
        if (auto* t = toggleLegion[static_cast<size_t>(curLegeion - 1)]) t->setIsOn(true);
    if (curEmblem >= 1 && curEmblem <= kEmblemCount)
        if (auto* t = toggleEmblem[static_cast<size_t>(curEmblem - 1)]) t->setIsOn(true);
    setJoinMarks();
}

void GuildChoiceControls::changeLegion(int n) {
    if (n == curLegeion) return;
    SoundControl::playEffectBtn(3);
    curLegeion = n;
}

void GuildChoiceControls::changeEmblem(int n) {
    if (n == curEmblem) return;
    SoundControl::playEffectBtn(3);
    curEmblem = n;
}

// The order matters to afterJoinTypeChange: it runs last, so it already sees the new curJoinType
// and the updated marks. It may be empty, hence the test before the call.
void GuildChoiceControls::changeJoinType(int n) {
    if (n == curJoinType) return;
    SoundControl::playEffectBtn(3);
    curJoinType = n;
    setJoinMarks();
    if (afterJoinTypeChange) afterJoinTypeChange();
}

void GuildChoiceControls::setJoinMarks() {
    setOptionMarks(objJoinMark[0], objJoinMark[1], curJoinType);
}

// Each listener captures this, so it must be gone before these controls are destroyed. A control
// whose object no longer exists is skipped, as its pointer must not be touched. Resetting hook_
// makes a second call return at the first line.
void GuildChoiceControls::release() {
    if (!hook_) return;
    for (auto& h : hook_->toggles)
        if (h.obj.lock()) h.toggle->onValueChanged.removeListener(h.id);
    for (auto& h : hook_->buttons)
        if (h.obj.lock()) h.button->onClick.removeListener(h.id);
    hook_.reset();
}

void GuildChoiceControls::setOptionMarks(platform::GameObject* first, platform::GameObject* second,
                                         int chosen) {
    // With chosen 1 the first mark hides and the second shows. Any other value, not just 2, shows
    // the first and hides the second.
    platform::ui::setShown(first, chosen != 1);
    platform::ui::setShown(second, chosen == 1);
}

// The comparison is exact and case-sensitive, so "magi" gives 2.
int GuildChoiceControls::legionOf(const std::string& legion) {
    return legion == "Magi" ? 1 : 2;
}

}  // namespace game
