// The common guardian picker: a title, a close button and a recycling list of guardian tiles, filled by
// one of thirteen list types; a tap hands the tile's guardian type to the caller.
//
// layout elements (all required): PopUp/frame/text_content (text), PopUp/frame/frame_inner/loop_scroll
// (recycling list with Viewport/Content), PopUp/close_icon (button)
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "guardians/data/Guardian.h"
#include "guardians/widgets/BattleDeckSlot.h"
#include "guardians/widgets/GuardianIngredientSlot.h"
#include "guardians/widgets/GuardianTeamSlot.h"
#include "guardians/widgets/SettingCatalogueSlot.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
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
    static constexpr int GRADE_POOL_SIZE = 10, PARTY_POOL_SIZE = 10, TEAM_POOL_SIZE = 10, SWAP_POOL_SIZE = 5;

    SelectCb selectCb;
    platform::ui::Text* titleText = nullptr;
    RecycleScrollList* scrollRect = nullptr;
    std::unique_ptr<ObjectPool<GuardianIngredientSlot>> gradeSlotPool;
    std::unique_ptr<ObjectPool<SettingCatalogueSlot>> partySlotPool;
    std::unique_ptr<ObjectPool<GuardianTeamSlot>> teamSlotPool;
    std::unique_ptr<ObjectPool<BattleDeckSwapSlot>> swapSlotPool;
    // The size every tile of the current list takes (the list lays one tile after the other).
    platform::ui::Vec2 cellSize{122, 155};
    bool onInit = false;
    GuardianListType listType = GuardianListType::dungeon_party;

    // "param": the model grade (material), the story deck 1-3 (party), the island party (creed_party).
    // "unable_guardian_list": material, the guardians shown as selected; dispatch_deck, the guardians
    // shown (taps then do nothing). "need_soulstone": material, the soul stones one ingredient needs.
    static UIParam makeParam(const std::string& title, GuardianListType type, int param, SelectCb cb,
                             std::shared_ptr<GuardianList> unableList, int needSoulstone);
    // Opens the picker on the members of story deck `deck`, to choose the one a full party gives up.
    static void openPartyExchange(int deck, SelectCb cb);
    void build(const UIParam& param) override;
    // Closes the picker; handled.
    bool onBack() override;
    // The title's font; the texts of every tile on the list and of every tile waiting in a pool.
    void reloadLocale() override;
    void onDestroy() override;

    // Runs the callback with the type, then closes the picker.
    void selectSlotCb(const std::string& guardianType);
    // Runs the callback only.
    void selectSlotCbWithNoClose(const std::string& guardianType);
    void onClickExit();

    // A tile from the pool of the current type.
    ISlotUI* GetSlot() override;
    // The tile back to the pool of its exact class.
    void ReturnSlot(ISlotUI* slot) override;

    // The guardians a type offers, in its order: soul stones first among one grade for material, the
    // base order for the others; records without a definition left out.
    static GuardianList listOf(GuardianListType type, int param, const std::shared_ptr<GuardianList>& given);

private:
    void init();
    PopupButton exit_;
};

}  // namespace game
