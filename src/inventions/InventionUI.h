// The research island: the animated island with drifting clouds and the five buttons to the soul station,
// dispatch, the invention laboratory, the basement dungeon and the piece bag; badges on dispatch and the
// piece bag, the back button to the world map and four tutorial highlights.
//
// layout elements (required): Title/Text (text), Island (node: the island's skeleton), Clouds (node: the
// clouds' parent), Buttons/Btn_soulstation, Buttons/Btn_dispatch, Buttons/Btn_invention,
// Buttons/Btn_basement, Buttons/Btn_piece (buttons) each with Text (text), Buttons/Btn_dispatch/icon_new,
// Buttons/Btn_piece/icon_new (nodes), btn_back (button), Tutorial/SoulStation, Tutorial/Invention,
// Tutorial/Basement, Tutorial/Dispatch (buttons)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "platform/Routine.h"
#include "platform/Skeleton.h"
#include "platform/ui/Text.h"
#include "shell/ui/CloudUI.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/TutorialHost.h"
#include "shell/ui/UI.h"

namespace game {

// The island's cloud: the world map's drift, its picture mirrored while drifting right.
class InventionCloudUI : public WorldmapCloudUI {
  public:
    InventionCloudUI() { mirroredWhenRight = true; }
};

class InventionUI : public UI, public TutorialHost {
  public:
    static constexpr int kCloudPoolSize = 5;
    static constexpr double kMinCloudWait = 2.0, kMaxCloudWait = 5.0;  // seconds between two clouds

    platform::SkeletonAnimation* islandSD = nullptr;
    platform::GameObject *dispatchBadge = nullptr, *pieceBadge = nullptr;
    platform::GameObject *soulStationTutorialObj = nullptr, *inventionTutorialObj = nullptr,
                         *basementTutorialObj = nullptr, *dispatchTutorialObj = nullptr;
    std::vector<CloudUI*> cloudList;  // the clouds between their spawn and their return

    void build(const UIParam& param) override;
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;
    bool startTutorialRoutine(const std::string& routine, int stepId) override;

    void buildDispatchBadge();
    void buildPieceBadge();
    // True when some owned piece reaches the count of its row.
    static bool canAssembleSomePiece();
    void buildIsland();
    void back();

    void onClickSoulStation();
    void onClickDispatch();
    void onClickInvention();
    void onClickBasement();
    void onClickPieceBag();
    void onClickSoulStationTutorial();
    void onClickInventionTutorial();
    void onClickBasementTutorial();
    void onClickDispatchTutorial();

    platform::Routine buildCloud();
    void returnCloud(CloudUI* cloud);
    platform::Routine DIM2(int scriptId);
    platform::Routine DIM4(int scriptId);
    platform::Routine DIM10(int scriptId);

  private:
    struct Labelled {
        const char* path;
        const char* key;
        PopupButton btn;
        platform::ui::Text* text = nullptr;
    };
    void init();
    platform::Routine waitShownThenMessage(UI::Type type);

    bool onInit_ = false;
    platform::ui::Text* titleText_ = nullptr;
    std::vector<Labelled> buttons_;
    PopupButton backBtn_, soulStationTutorialBtn_, inventionTutorialBtn_, basementTutorialBtn_,
        dispatchTutorialBtn_;
    platform::GameObject* cloudParent_ = nullptr;
    std::unique_ptr<ObjectPool<InventionCloudUI, CloudUI>> cloudPool_;
};

}  // namespace game
