// The square reward portrait embedded in other screens: icon or guardian figure on a background, grade
// frame, soul-stone marker, count and caption, built in the look of the owning screen.
//
// layout elements (all required, below the slot's object): Portrait/bg (image) with icon (image),
// GoldBG and Guardians (the guardian figure; a skeleton view is added when the node has none);
// Portrait/frame (image), Portrait/soulstone, Portrait/Text (text), Portrait/Text_name (text)
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Skeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Reward.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianModel;
struct EquipmentModel;
class InventionModel;

// The owner calls init once, then for each reward clear, sets rewardInfo and calls the build that fits
// its screen: the builds only show parts, never hide those of an earlier reward.
class RewardSlot : public UI {
public:
    std::optional<Reward> rewardInfo;
    platform::SkeletonAnimation* guardianSd = nullptr;
    platform::GameObject* soulstoneObj = nullptr;
    platform::ui::Image* bgImg = nullptr;
    platform::ui::Image* frameImg = nullptr;
    platform::ui::Image* iconImg = nullptr;
    platform::ui::RectTransform* iconRect = nullptr;
    platform::ui::Text* countText = nullptr;
    platform::GameObject* goldBGObj = nullptr;
    platform::GameObject* rewardTextObj = nullptr;
    platform::ui::Text* rewardWordText = nullptr;
    bool onInit = false;

    // The slot component of a node (added when it has none), bound; null for no node.
    static RewardSlot* attachTo(platform::GameObject* node);
    // Binds the parts once, then initLocale.
    void init();
    // Fonts of the count and the caption; the caption's text.
    void initLocale();
    void reloadLocale() override { initLocale(); }
    // Forgets the reward, removes the icon's sprite and hides every part but the background.
    void clear();
    void setInfo(const Reward& reward) { rewardInfo = reward; }
    void setCountText(const std::string& count);
    // The slot's own rectangle; null when the slot's node has none.
    platform::ui::RectTransform* rectTransform();

    // The mail look, by kind; with isBeforePick a ticket or lottery shows as itself.
    void buildMailSlot(bool isBeforePick);
    // The treasure-island look: a soul stone with its figure, anything else its icon on the golden
    // background; the count only above 1.
    void buildCreedReward();
    // The tower look: icon as after the pick, golden background, caption; the count unless it is 1.
    void buildPyramidReward();
    // The invention-success look: the icon over the golden background, no count.
    void buildMaterial();
    // The reward-popup look: icon as after the pick, count, golden background.
    void buildRewardPopup();
    // The daily-bonus look: icon as before the pick, count, golden background.
    void buildDailyPopup();

    // The steps of the builds.
    void buildBaseIconImg(bool isBeforePick);
    void buildCountText(bool isMail);
    void buildCommonSlot(bool isBeforePick, bool isMail);
    void buildGrade(int grade);
    // The steps that show a content's record, defined in the content's folder.
    void buildSoulStoneSlot(const GuardianModel& model, bool isMail);
    void buildCommonGuardianModel(const GuardianModel& model);
    // The equipment's icon at 80 by 80 (a weapon turned by 45 degrees) and its grade; no count.
    void buildEquipSlot(const EquipmentModel& model);
    // The invention's icon at 80 by 80 and its grade.
    void buildInventionSlot(const InventionModel& model);

    // The side of a model's icon in the mail look.
    static constexpr float MODEL_ICON_SIZE = 80;
    // Shows or hides a part; a missing part is passed over.
    static void showPart(platform::GameObject* part, bool on);
    static void showPart(platform::Component* part, bool on);

    // A content's build of the record a reward names ("guardian": the guardian's figure, "soul_stone":
    // the soul stone's, "equipment", "invention": the model's icon); false when the content does not
    // know the record, which leaves the slot as it was. Registered from a namespace-scope initialiser
    // of the content's own folder; true, as an initialiser.
    using Builder = std::function<bool(RewardSlot& slot, const Reward& reward)>;
    static bool addBuilder(std::string_view name, Builder build);
    static std::vector<std::string_view> builderNames();
    // The registration errors, each logged: a build registered twice or not on the list. Run at start-up.
    static std::vector<std::string> checkBuilders();

private:
    platform::ui::RectTransform* thisRect_ = nullptr;
};

}  // namespace game
