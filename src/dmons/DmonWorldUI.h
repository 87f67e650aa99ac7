// The dmon world: owned dmons idling on random spots, and the buttons to the hatchery, the aqua farm, the
// dmon dungeon and the ranking; its three tutorial highlights. Also the dmon tooltip popup.
//
// layout elements (required): Top/btn_back (button), Top/Title (text); Buttons/btn_hatchery, btn_farm,
// btn_dungeon, btn_ranking (buttons) with Text; the first three with tutorial/Button (their highlights);
// Background/Dmons/Idle1 to Idle5 (the idle pictures' nodes)
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/Routine.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/TutorialHost.h"
#include "shell/ui/UI.h"

namespace game {

struct Dmon;
class DmonIdle;

// One spot of the background where an idle dmon may stand.
class DmonWorldPlace {
  public:
    explicit DmonWorldPlace(platform::ui::Vec2 placePos) : placePos(placePos) {}
    // Moves the picture here, shows the dmon on it and keeps it.
    void setDmon(DmonIdle* dmonIdle, const Dmon& dmon);
    // Hides and forgets the picture standing here.
    void clear();
    bool isEmpty() const { return dmonIdle == nullptr; }

    platform::ui::Vec2 placePos;
    DmonIdle* dmonIdle = nullptr;
};

class DmonWorldUI : public UI, public TutorialHost {
  public:
    static constexpr int kPictures = 5;
    // The ten spots, in the units of the background's dmon layer.
    static const std::array<platform::ui::Vec2, 10>& placePositions();

    std::array<DmonIdle*, kPictures> dmonIdleArr{};
    std::vector<DmonWorldPlace> dmonPlaceArr;
    bool onInit = false;

    void build(const UIParam& param) override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;
    bool startTutorialRoutine(const std::string& routine, int stepId) override;

    // Three to five owned dmons (phase above 0) on distinct random spots.
    void buildDmonIdles();
    void clearDmonIdles();
    // The quest flags, then the world map below the menu.
    void back();
    platform::Routine DIM9(int scriptId);
    platform::Routine DIM10(int scriptId);

    void onClickHatchery();
    void onClickFarm();
    void onClickDungeon(bool tutorial);
    void onClickRanking();
    void onClickHatcheryTutorial();
    void onClickFarmTutorial();

  private:
    void init();
    platform::Routine waitShown(UI::Type type);
    PopupButton back_, hatchery_, farm_, dungeon_, ranking_, hatcheryTutorial_, farmTutorial_, dungeonTutorial_;
    platform::ui::Text *title_ = nullptr, *hatcheryText_ = nullptr, *farmText_ = nullptr, *dungeonText_ = nullptr,
                       *rankingText_ = nullptr;
    platform::GameObject *hatcheryTutorialObj_ = nullptr, *farmTutorialObj_ = nullptr, *dungeonTutorialObj_ = nullptr;
};

// The dmon help text.
//
// layout elements (required): dim (button); Popup/<section>/Title and Body (texts) for the sections Type,
// Evolution, Representative
class DmonTooltipPopup : public UI {
  public:
    bool onInit = false;
    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

  private:
    void init();
    PopupButton dim_;
    std::array<platform::ui::Text*, 3> titles_{}, bodies_{};
};

}  // namespace game
