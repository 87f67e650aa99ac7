// The promotion screen (normal promotion for four ingredient guardians and dragon gems, special
// promotion for tickets) and its result popup.
//
// layout elements of "Guardian/UI-GuardianPromote" (all required): GuardianPromote/frame_subject/Text,
// GuardianPromote/Text, GuardianPromote/Resource/ResourceFrame/frame_subject/Text (texts);
// GuardianPromote/Guardian (figure); per slot S of ResourceGuardianList/{FixedResource1, FixedResource2,
// SelectResource1, SelectResource2}: S/Text, S/SoulStone/Text (texts), S/mask/Guardian (figure),
// S/mask/background/{3,4,5} and S/mask/frame/{3,4,5}; SelectResource1/mask and SelectResource2/mask
// (buttons); GuardianPromote/btn/btn_SpecialPromote and btn_NormalPromote (buttons) with Text and
// Resource/Text (texts); GuardianPromote/close_icon (button)
//
// layout elements of "Guardian/UI-PromoteResult" (all required): Result/Title/Text, Result/Text,
// Result/btn_Confirm/Text, Result/Promote_Skill/Text (texts); Result/btn_Confirm (button);
// Result/BeforeGuardian/Sample, Result/AfterGuardian/Sample (figures); Result/icon_Star/{5,6,7};
// Result/GuardianStat/Stat_Before/Dmg/icon/{phy,mag}; Result/GuardianStat/Stat_Before/Dmg/Text,
// Stat_Before/Life/Text, Stat_After/Text_Dmg, Stat_After/Text_Life (texts)
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/BigDouble.h"
#include "guardians/data/Guardian.h"
#include "guardians/ui/GuardianFigure.h"
#include "platform/Skeleton.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class PromotionModel;

class GuardianPromoteUI : public UI {
public:
    using GuardianPtr = std::shared_ptr<Guardian>;
    using GuardianList = std::vector<GuardianPtr>;

    GuardianPtr guardianInfo;  // as given at opening: keeps the rank before promotion
    GuardianPtr fixed1Info, fixed2Info;
    GuardianPtr selected1Info, selected2Info;
    BigDouble lastAtk, lastHp;
    bool onInit = false;

    // Key "guardian".
    static UIParam makeParam(GuardianPtr guardian);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    // Closes like the close button; handled.
    bool onBack() override;
    void onDestroy() override;

    // Closes this screen without its whole layer (the detail screen shows again).
    void exitUI();
    // The ingredients present, in the order fixed 1, fixed 2, chosen 1, chosen 2.
    GuardianList getSelectedList() const;
    // The guardians the picker of a chosen slot offers as unable: every placed ingredient and the
    // guardian being promoted.
    GuardianList getUnableList() const;
    // The picker's answers for chosen slot 1 and 2; the promoted guardian itself is refused.
    void guardianSelectCallback1(const std::string& guardianType);
    void guardianSelectCallback2(const std::string& guardianType);

    void onClickSelect1() { openPicker(1); }
    void onClickSelect2() { openPicker(2); }
    void onClickNormalPromote();
    void onClickSpecialPromote();
    void onConfirmSpecialPromote();
    void onAfterPromote();

private:
    struct Slot {
        platform::ui::Text* title = nullptr;
        platform::ui::Text* count = nullptr;
        platform::SkeletonAnimation* model = nullptr;
        std::array<platform::GameObject*, 3> background{};  // grades 3, 4, 5
        std::array<platform::GameObject*, 3> frame{};
    };
    void init();
    void initLocale();
    std::shared_ptr<const PromotionModel> promotionRow() const;
    void buildSelectedSlot(int which);
    void openPicker(int which);
    void selectIngredient(int which, const std::string& guardianType);
    // Takes lastAtk and lastHp; false (with the toast) when the stat information is missing.
    bool takeStats();

    platform::ui::Text *title_ = nullptr, *desc_ = nullptr, *frameTitle_ = nullptr;
    platform::ui::Text *specialLabel_ = nullptr, *specialCost_ = nullptr;
    platform::ui::Text *normalLabel_ = nullptr, *normalCost_ = nullptr;
    platform::SkeletonAnimation* model_ = nullptr;
    std::array<Slot, 4> slots_;  // fixed 1, fixed 2, chosen 1, chosen 2
    PopupButton select1_, select2_, special_, normal_, close_;
};

class GuardianPromoteResultUI : public UI {
public:
    using GuardianPtr = std::shared_ptr<Guardian>;
    using Callback = std::function<void()>;

    GuardianPtr prevInfo;
    Callback okCb;
    bool onInit = false;

    // Keys "ok_callback", "prev_guardian", "prev_atk", "prev_hp".
    static UIParam makeParam(GuardianPtr guardian, Callback cb, const BigDouble& prevAtk, const BigDouble& prevHp);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    // Handled, and nothing happens: the popup closes only through OK.
    bool onBack() override { return true; }
    void onDestroy() override;

    // Runs the OK action, then closes the popup without its whole layer.
    void onClickOk();

private:
    void init();
    void initLocale();

    platform::ui::Text *title_ = nullptr, *okLabel_ = nullptr, *rankText_ = nullptr, *effect_ = nullptr;
    platform::ui::Text *beforeAtk_ = nullptr, *beforeHp_ = nullptr, *afterAtk_ = nullptr, *afterHp_ = nullptr;
    platform::SkeletonAnimation *before_ = nullptr, *after_ = nullptr;
    std::array<platform::GameObject*, 3> stars_{};  // grades 5, 6, 7
    platform::GameObject *phy_ = nullptr, *mag_ = nullptr;
    PopupButton ok_;
};

}  // namespace game
