// The selection-ticket picker: the choices of a mail's ticket in a recycling list, one marked at a
// time with its detail panel, claimed after a yes/no question through MailLogic::recvPickableMail. It
// closes when the mailbox reports the mail received or expired.
//
// layout elements (required): PopUP/frame/text, PopUP/frame/Title/Text (texts); PopUP/frame/btn_no,
// PopUP/frame/btn_yes, PopUP/frame/Btn_Tip (buttons) with PopUP/frame/btn_no/text,
// PopUP/frame/btn_yes/text (texts); PopUP/frame/scroll/loop_scroll (recycling list);
// PopUP/frame/ItemDeatil (detail panel; its animator is added here) and under
// PopUP/frame/ItemDeatil/slot/: text_name (text), gradeimage, Reward_guardian/bg, Reward_guardian/frame,
// Reward_guardian/bg/Sample (images), Reward_guardian/bg/text (text), Reward_guardian/bg/Guardians
// (figure), Text_item with Text_item/Scroll View (scroll view) and Text_item/Scroll View/Viewport/Content
// (text), btn_cancel, Btn_guardian (buttons) with Btn_guardian/text (text)
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/foundation/ObjectPool.h"
#include "hub/mail/Mail.h"
#include "platform/Skeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "hub/mail/RewardSelectSlots.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

// The detail panel's animator: the state playing and when it started (frame time).
class RewardSelectDetailAnimator : public platform::Component {
public:
    static constexpr const char* kSlide = "RewardSelect_Slide";       // the panel comes into view
    static constexpr const char* kSlideIn = "RewardSelect_Slide_In";  // the panel leaves
    static constexpr const char* kOut = "RewardSelect_Out";           // in view, without movement

    // Resets and plays a state from its start; an unknown state is logged and nothing changes.
    void play(const std::string& state);
    const std::string& currentState() const { return state_; }
    int playCount() const { return plays_; }

private:
    std::string state_;
    double startTime_ = 0;
    int plays_ = 0;
};

class RewardSelectUI : public UI, public ILoopScroll {
public:
    static constexpr int POOL_SIZE = 10;

    static UIParam makeParam(std::shared_ptr<Mail> mail);

    void build(const UIParam& param) override;
    void afterReactivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    void onClickCancelSelect();
    void onClickGuardianDetail();
    void onClickExit();
    void onClickConfirm();
    void onClickGuardianSlot(const std::string& guardianType);
    void onClickEquipSlot(const std::string& equipType);
    void onClickInventionSlot(const std::string& inventionIdStr);
    void onClickDmonSlot(const std::string& dmonType);
    void onClickGuardianRankSlot(const std::string& guardianTypeAndGrade);
    void onClickTranstone(const std::string& rewardStr);
    void onClickGroupSlot(const std::string& guardianType);
    void onClickClothesSlot(const std::string& clothesId);
    void procConfirm(const ObjectArray* param);
    void exitUI(const ObjectArray* param);
    void loadPickableGuardianRankTip(int pickableId);

    // The ticket id of a reward: its count rounded to the nearest whole number, a half to even.
    static int ticketIdOf(const Reward& reward);

    // Read by tests and the benchmark.
    int curSelected() const { return _curSelected; }
    const std::string& lastParam() const { return _lastParam; }
    const std::vector<std::shared_ptr<ParamDict>>& paramList() const { return _paramList; }
    RecycleScrollList* list() const { return list_; }
    RewardSelectDetailAnimator* detailAnimator() const { return animator_; }

private:
    void init();
    void initLocale();
    // The rows of the current ticket, then its blank rows, into the list.
    void buildList();
    void refreshSelected(const std::string& key);
    // The slot pool that serves the current ticket kind; null for any other kind.
    template <class F>
    void withCurrentPool(F f);
    // Detail panel steps.
    void resetIconRotation();
    void drawGrade(int grade, bool showStar);
    void showDetailParts(bool figure, bool icon, bool count, bool detail, bool guardianBtn);
    void setDetailText(const std::string& text);
    std::string dmonOptionText(const std::string& dmonType);

    std::shared_ptr<Mail> _mailInfo;
    std::optional<Reward::Type> kind_;
    int ticketId_ = 0;
    int _curSelected = -1;
    std::string _lastParam;
    std::map<std::string, int> _typeToIdxMap;
    std::vector<std::shared_ptr<ParamDict>> _paramList;  // one per row, blank rows last

    std::unique_ptr<ObjectPool<RewardSelectGuardianSlot>> _guardianSlotPool;
    std::unique_ptr<ObjectPool<RewardSelectEquipmentSlot>> _equipSlotPool;
    std::unique_ptr<ObjectPool<RewardSelectInventionSlot>> _inventionSlotPool;
    std::unique_ptr<ObjectPool<RewardSelectDemonSlot>> _dmonSlotPool;
    std::unique_ptr<ObjectPool<RewardSelectItemSlot>> _itemSlotPool;
    std::unique_ptr<ObjectPool<RewardSelectDmonFragmentSlot>> _dmonFragmentSlotPool;
    std::unique_ptr<ObjectPool<RewardSelectClothesSlot>> _clothesSlotPool;
    std::unique_ptr<ObjectPool<RewardSelectGuardianRankSlot>> _guardianRankSlotPool;

    std::string _baseEffectStr, _possessionEffectStr, _randomEffectStr;
    bool _onInit = false;

    platform::ui::Text *desc_ = nullptr, *exitText_ = nullptr, *confirmText_ = nullptr, *title_ = nullptr,
                       *name_ = nullptr, *count_ = nullptr, *detail_ = nullptr, *guardianBtnText_ = nullptr;
    PopupButton exit_, confirm_, cancel_, guardianDetail_;
    platform::ui::Button* tip_ = nullptr;
    int tipListener_ = 0;
    std::weak_ptr<platform::GameObject> tipObj_;
    RecycleScrollList* list_ = nullptr;
    RewardSelectDetailAnimator* animator_ = nullptr;
    platform::ui::Image *gradeImage_ = nullptr, *bg_ = nullptr, *frame_ = nullptr, *icon_ = nullptr;
    platform::ui::RectTransform* iconRect_ = nullptr;
    platform::SkeletonAnimation* figure_ = nullptr;
    platform::GameObject* detailBlock_ = nullptr;
    platform::ui::ScrollRect* detailScroll_ = nullptr;
};

}  // namespace game
