// The guardian portrait tile of lists: grade background, frame and stars, the animated figure, the
// group icon, select and lock covers, party buttons and soul-stone marks, each switched on by a small
// builder (GuardianTile), plus its own list build.
//
// layout elements (below the tile, all required): those of GuardianTile; Portrait (the whole
// portrait); ButtonArea (button over the whole tile, the tap)
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "guardians/data/Guardian.h"
#include "guardians/widgets/GuardianTile.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianListSlot : public UI, public ISlotUI, public GuardianTile {
public:
    platform::GameObject* portraitObj = nullptr;
    std::string prevGuardianType;  // the type whose figure buildCommonRaid built last
    int curTab = 0;                // the owner's deck tab (1: the deck members)
    int banGroup = 0;              // 0 none, 1 Patch, 2 Publi, 3 Cheat

    // Finds the parts once and hooks the tile's button to the tap, then initLocale.
    void init();
    void reloadLocale() override;

    void setPortraitActive(bool flag);
    // A count below 1 hides the soul-stone mark; otherwise it shows the count digit-grouped.
    void buildSoulstoneRewardCount(int count);

    platform::ui::RectTransform* rectTransform() const override;
    // The tile's own list build: keys "guardian", "promotedSd", "promotedFrame", "curTab", "banGroup"
    // and "callback".
    static UIParam makeParam(std::shared_ptr<Guardian> guardian, bool promotedSd, bool promotedFrame, int curTab,
                             ClickCb callback, int banGroup);
    void build(const UIParam& param) override;
    // Grade and stars as buildCommon; the figure (by the guardian's promotion with promotedSd) rebuilt
    // only for a new guardian type; group icon and rank name; the add button off the deck tab, else
    // the remove button, behind the iconless lock when banGroup names the guardian's group.
    void buildCommonRaid(bool promotedSd, bool promotedFrame, int banGroup);

    // The tap (onClickThis).
    virtual void OnPointerClick();
    void onDestroy() override;

private:
    PopupButton tap_;
    mutable platform::ui::RectTransform* thisRect_ = nullptr;
};

}  // namespace game
