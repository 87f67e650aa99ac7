// The outcome of one recruit attempt: optionally the 1.5 s attempt, then success (new mark or soul
// stones) or failure. The back key does nothing; the confirm buttons close it.
//
// layout elements of "Recruit/UI-PopUp-RecruitResult" (all required): Try, Try/Title/Text, Try/Paper/Text,
// Try/hero (figure); Success, Success/Title/Text, Success/Desc, Success/btn_ok (button) with Text,
// Success/hero (figure), Success/text_name, Success/grade/1 to 6, Success/text_group, Success/new,
// Success/SoulStone with Text; Fail, Fail/Title/Text, Fail/btn_ok (button) with Text, Fail/hero (figure),
// Fail/text_name, Fail/grade/1 to 6, Fail/text_group
#pragma once

#include <array>
#include <memory>

#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianModel.h"
#include "platform/Routine.h"
#include "platform/Skeleton.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class RecruitResultUI : public UI {
  public:
    // 1 attempt then success, 2 attempt then failure, 3 success at once, 4 failure at once.
    int resultType = 0;
    int slot = 0;
    bool isNew = false;
    std::shared_ptr<const GuardianModel> guardianModel;
    std::shared_ptr<Guardian> guardianInfo;
    bool onInit = false;

    static UIParam makeParam(int resultType, int slot, bool isNew);

    void build(const UIParam& param) override;
    void afterActivate() override;
    bool onBack() override { return true; }
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void buildTry(bool isSuccess);
    void buildSuccess(bool isSkip);
    void buildFailed(bool isSkip);
    void onClickExit();

  private:
    struct Part {
        platform::GameObject* root = nullptr;
        platform::ui::Text *title = nullptr, *name = nullptr, *group = nullptr, *ok = nullptr;
        platform::SkeletonAnimation* hero = nullptr;
        std::array<platform::GameObject*, 6> grades{};
        PopupButton okBtn;
    };
    void init();
    void initLocale();
    void bindPart(Part& part, const std::string& path);
    void fillPart(Part& part);
    platform::Routine waitTry(bool isSuccess);

    platform::GameObject* tryPart_ = nullptr;
    platform::ui::Text *tryTitle_ = nullptr, *tryPaper_ = nullptr, *desc_ = nullptr, *soulText_ = nullptr;
    platform::SkeletonAnimation* tryHero_ = nullptr;
    platform::GameObject *newMark_ = nullptr, *soulStone_ = nullptr;
    Part success_, fail_;
    std::shared_ptr<platform::RoutineState> wait_;
};

}  // namespace game
