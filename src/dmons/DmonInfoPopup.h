// The dmon information popup: picture, phase, fragments, the guardian it belongs to, the six option rows
// with those in force highlighted, and evolve, set main, exchange, tip, close and the dungeon jump.
//
// layout elements (required): Popup/Title/Text; Popup/Icon (button: the dungeon jump) with DemonIdle (the
// idle picture's node), Grade/icon_grade_1 to icon_grade_7 (nodes) and Fragment (text); Popup/Info/Name,
// Popup/Info/Someone (texts), Popup/Info/Guardian (the guardian's picture), Popup/Info/Group/patch, publi,
// cheat (nodes); Popup/Buttons/btn_evolve (button) with Text and Cost, Popup/Buttons/btn_main and
// Popup/Buttons/btn_exchange (buttons) with Text, Popup/Buttons/NoOwnEvolve, MainLabel, NoOwnMain (texts);
// Popup/btn_tip, Popup/btn_close (buttons); Popup/Skill/Title and, for the rows Baby, Toddler, Teen, Rookie,
// Adult, Full, Popup/Skill/<row>/Rank and Skill (texts)
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "core/foundation/UnitEnums.h"
#include "dmons/DmonOptionModels.h"
#include "platform/Skeleton.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

struct Dmon;
struct DmonDungeonModel;
class DmonIdle;

class DmonInfoPopup : public UI {
  public:
    static constexpr std::array<const char*, 6> kSkillRows{"Baby", "Toddler", "Teen", "Rookie", "Adult", "Full"};
    // Rank label and skill text colours of active and inactive rows.
    static constexpr platform::ui::Color kActiveRank{232 / 255.f, 199 / 255.f, 34 / 255.f, 1};
    static constexpr platform::ui::Color kActiveSkill{100 / 255.f, 75 / 255.f, 63 / 255.f, 1};
    static constexpr platform::ui::Color kInactiveRank{100 / 255.f, 64 / 255.f, 50 / 255.f, 1};
    static constexpr platform::ui::Color kInactiveSkill{83 / 255.f, 56 / 255.f, 45 / 255.f, 1};

    // {"dmon": the record to show}.
    static UIParam makeParam(std::shared_ptr<Dmon> dmon);

    std::shared_ptr<Dmon> dmon;
    std::shared_ptr<const DmonModel> dmonModel;
    std::shared_ptr<const DmonEvolveModel> dmonEvolveModel;
    bool onInit = false;

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    // Closes and refreshes the aqua farm; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    // The dungeon jump's floor: the easy floor's stage of the dmon, at the highest difficulty (3, then 2) with
    // a record of that stage, else difficulty 1; none when no easy floor names the dmon.
    static std::shared_ptr<const DmonDungeonModel> jumpFloor(const std::string& dmonType);
    // Whether skill row 1 to 6 is in force at a phase.
    static bool rowActive(int row, int phase);

    void onClickEvolve();
    void onClickSetMain();
    void onClickExchange();
    void onClickTip();
    void onClickClose();
    // The dmon dungeon at the dmon's floor: the highest difficulty with a record of its easy stage.
    void onClickIcon();

  private:
    void init();
    void clear();
    void fill();
    void buildInfo();
    void buildSkills();
    void afterEvolve();
    void afterSetMain();
    void setRow(int row, const std::string& text, bool active);
    std::string basicRowText(int optionId, bool increased, bool active) const;

    PopupButton icon_, evolve_, main_, exchange_, tip_, close_;
    DmonIdle* idle_ = nullptr;
    std::array<platform::GameObject*, 7> grades_{};
    std::map<UnitGroup, platform::GameObject*> groups_;
    platform::SkeletonAnimation* guardianSD_ = nullptr;
    platform::ui::Vec2 guardianBasePos_{};
    platform::ui::Text *title_ = nullptr, *fragment_ = nullptr, *name_ = nullptr, *someone_ = nullptr,
                       *evolveText_ = nullptr, *evolveCost_ = nullptr, *mainText_ = nullptr, *exchangeText_ = nullptr,
                       *noOwnEvolve_ = nullptr, *mainLabel_ = nullptr, *noOwnMain_ = nullptr, *skillTitle_ = nullptr;
    std::array<platform::ui::Text*, 6> ranks_{}, skills_{};
};

}  // namespace game
