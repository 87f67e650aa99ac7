// The common guardian picker: a title, a close button and a recycling list of guardian tiles, filled by
// one of the list types; a tap hands the tile's guardian type to the caller. The content deck lists
// and the story party lists are built; the material and team lists come with their screens.
//
// layout elements (all required): PopUp/frame/text_content (text), PopUp/frame/frame_inner/loop_scroll
// (recycling list with Viewport/Content), PopUp/close_icon (button)
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/ui/BattleDeckSlot.h"
#include "core/foundation/ObjectPool.h"
#include "core/foundation/RecycleScrollList.h"
#include "guardians/data/Guardian.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianListUI : public UI, public ILoopScroll {
public:
    enum class GuardianListType : int {
        material = 0,
        party = 1,
        team = 2,
        dungeon_party = 3,
        pyramid_party = 4,
        pvp_party = 5,
        dmon_party = 6,
        creed_party = 7,
        invention_dungeon_party = 8,
        dispatch_deck = 9,
        raid_party = 10,
        forcefight_party = 11,
        guildboss_party = 12,
    };
    using SelectCb = std::function<void(const std::string&)>;
    using GuardianList = std::vector<std::shared_ptr<Guardian>>;
    static constexpr int SWAP_POOL_SIZE = 5;

    SelectCb selectCb;
    platform::ui::Text* titleText = nullptr;
    RecycleScrollList* scrollRect = nullptr;
    std::unique_ptr<ObjectPool<BattleDeckSwapSlot>> swapSlotPool;
    bool onInit = false;
    GuardianListType listType = GuardianListType::dungeon_party;

    static UIParam makeParam(const std::string& title, GuardianListType type, int param, SelectCb cb,
                             std::shared_ptr<GuardianList> unableList, bool needSoulstone);
    void build(const UIParam& param) override;
    // Closes the picker; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    // Runs the callback with the type, then closes the picker.
    void selectSlotCb(const std::string& guardianType);
    void onClickExit();

    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    // The guardians a content deck type offers, or none for the types not built here.
    // party: the owned members of story deck `param`.
    static std::optional<GuardianList> partyListOf(GuardianListType type, const std::shared_ptr<GuardianList>& given,
                                                   int param = 0);

private:
    void init();
    PopupButton exit_;
};

}  // namespace game
