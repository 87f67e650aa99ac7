// The legion, emblem and join-type choices of the guild creation and settings popups: the controls bound
// under one root, the working values, their marks and the click sound on a change.
//
// layout elements below the given root (each logged when missing):
// Legion/Text (text); Legion/Toggle_Magi, Legion/Toggle_Meca (toggles of one group, each with Label);
// Emblem/Text (text); Emblem/Grid/Emblem_1 .. Emblem_16 (toggles of one group, each with Icon, the image
// that shows the emblem); JoinType/Text (text); JoinType/btn_Immediate, JoinType/btn_Confirm (buttons,
// each with Label and Background/Checkmark, the mark object).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace platform::ui {
class Button;
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

class GuildChoiceControls {
  public:
    static constexpr int kEmblemCount = 16;

    int curLegeion = 1;   // 1 Magi, 2 Meca
    int curEmblem = 1;    // 1 to 16
    int curJoinType = 1;  // 1 instant, 2 approval

    std::array<platform::ui::Toggle*, 2> toggleLegion{};  // Magi, Meca
    std::array<platform::ui::Toggle*, kEmblemCount> toggleEmblem{};
    std::array<platform::ui::Button*, 2> btnJoinType{};  // instant, approval
    std::array<platform::GameObject*, 2> objJoinMark{};  // the two buttons' marks
    std::array<platform::ui::Text*, 7>
        textLocale{};  // legion, Magi, Meca, emblem, join type, instant, approval

    // Runs after a join-type change has taken the value and set the marks (the settings popup sets its
    // request option again there).
    std::function<void()> afterJoinTypeChange;

    // Binds and hooks the controls below root once, gives the emblem toggles their pictures and sets the
    // texts; later calls do nothing. False when root is null.
    bool bind(platform::GameObject* root);
    // The seven labels from the locale, with the current language's font.
    void initLocale();
    // All three values back to 1 (the controls are set by BuildToggle).
    void reset();
    // Turns on the legion toggle of curLegeion and the emblem toggle of curEmblem, and sets the join marks.
    void BuildToggle();
    // A new value: sound 3 and taken when it differs; an equal value does nothing. Numbers outside the
    // controls' range are taken like others.
    void changeLegion(int n);
    void changeEmblem(int n);
    void changeJoinType(int n);
    // The mark of the option not chosen shows, that of the chosen option hides.
    void setJoinMarks();
    // Removes the hooks while the controls exist; harmless twice.
    void release();

    // Shows the mark of the option that is not chosen (chosen 1 or 2) and hides the other; a null mark is
    // skipped. Shared with the settings popup's request option.
    static void setOptionMarks(platform::GameObject* first, platform::GameObject* second, int chosen);
    // 1 for "Magi", 2 for any other legion text.
    static int legionOf(const std::string& legion);

  private:
    struct Hook;
    std::shared_ptr<Hook> hook_;
    bool onInit_ = false;
};

}  // namespace game
