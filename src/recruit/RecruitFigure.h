// Helpers the recruit screens share: a candidate's figure, grade marks and group text.
#pragma once

#include <array>
#include <string>

#include "guardians/data/GuardianModel.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"

namespace game {

// The figure of the held record of the type when there is one, else of the model; "idle" looping unless
// another animation is named. A type known to neither hides the figure.
void buildRecruitFigure(platform::SkeletonAnimation* sd, const std::string& type, const GuardianModel* model,
                        const std::string& anim, bool loop);
// Hides every mark, then shows the one of the grade (marks[0] is grade 1); a grade without a mark shows none.
template <size_t N>
void showRecruitGrade(const std::array<platform::GameObject*, N>& marks, int grade) {
    for (size_t i = 0; i < N; ++i)
        if (marks[i]) marks[i]->setActive(static_cast<int>(i) + 1 == grade);
}

}  // namespace game
