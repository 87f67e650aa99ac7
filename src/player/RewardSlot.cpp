// The reward portrait's parts, clearing and builds.
#include "player/RewardSlot.h"

#include <cmath>
#include <map>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "core/foundation/NameRegistry.h"
#include "platform/ui/Find.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::GameObject;
using platform::ui::Image;
using platform::ui::Text;
using Kind = Reward::Type;

// Layout size per sprite pixel: a sprite of 100 by 60 is laid out at 190 by 114.
constexpr float kIconScale = 1.9f;
// Side given to every dmon egg icon whatever its sprite measures; equal to an 80-pixel sprite at
// kIconScale (80 * 1.9 = 152).
constexpr float kEggIconSize = 152;

void show(GameObject* go, bool on) { RewardSlot::showPart(go, on); }

void show(platform::Component* c, bool on) { RewardSlot::showPart(c, on); }

// These names must match the strings passed to buildRecord; checkBuilders compares the
// registrations with this list, so a new build needs its entry here too.
constexpr std::string_view kRewardSlotBuilders[] = {"guardian", "soul_stone", "equipment", "invention"};

NameRegistry<RewardSlot::Builder>& builders() {
    // Created at first use, because contents register from namespace-scope initialisers in other
    // source files, whose order relative to this one is not fixed.
    static NameRegistry<RewardSlot::Builder> registry("reward slot build");
    return registry;
}

// The content's build of a reward's record; a build nobody registered is logged once.
bool buildRecord(std::string_view name, RewardSlot& slot, const Reward& reward) {
    const RewardSlot::Builder* build = builders().find(name);
    if (!build) {
        // Remembers the names already reported: emplace yields true only for a name's first
        // insertion, so a list of many slots does not repeat the warning.
        static std::map<std::string, bool, std::less<>> logged;
        if (logged.emplace(std::string(name), true).second) Log::w("[RewardSlot]", "no build for", name);
        return false;
    }
    // The builds below ignore a false result, so an unknown record leaves the slot as clear and
    // the earlier steps made it.
    return (*build)(slot, reward);
}

// Both ends are included and the test relies on the numeric order of the enumeration: a kind
// inserted between two bounds is routed with that group.
bool typeBetween(Kind t, Kind first, Kind last) {
    return static_cast<int>(t) >= static_cast<int>(first) && static_cast<int>(t) <= static_cast<int>(last);
}

// The count truncated toward zero, held within the int range.
int truncatedCount(double v) {
    // NaN and out-of-range values must be caught before the cast, which is undefined for them. So
    // 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

std::string shortText(double v) {
    return ZUtil::getSimplifiedBigDouble(BigDouble(v), 0, 2);
}

}  // namespace

// May be called again for the same node: the existing component is reused, and init returns at
// once when it is already bound.
RewardSlot* RewardSlot::attachTo(platform::GameObject* node) {
    if (!node) return nullptr;
    auto* slot = node->getComponent<RewardSlot>();
    if (!slot) slot = node->addComponent<RewardSlot>();
    slot->init();
    return slot;
}

void RewardSlot::init() {
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    bgImg = requireElement<Image>(root, "Portrait/bg");
    iconImg = requireElement<Image>(root, "Portrait/bg/icon");
    // Stays null when the icon is missing, so every use of the rectangle tests it first.
    iconRect = iconImg ? platform::ui::rectOf(iconImg->gameObject()) : nullptr;
    goldBGObj = platform::ui::findElement(root, "Portrait/bg/GoldBG").get();
    if (!goldBGObj) platform::ui::detail::warnMissing(root, "Portrait/bg/GoldBG", false);
    if (auto figure = platform::ui::findElement(root, "Portrait/bg/Guardians")) {
        guardianSd = figure->getComponent<platform::SkeletonAnimation>();
        if (!guardianSd) guardianSd = figure->addComponent<platform::SkeletonAnimation>();
    } else {
        platform::ui::detail::warnMissing(root, "Portrait/bg/Guardians", false);
    }
    frameImg = requireElement<Image>(root, "Portrait/frame");
    soulstoneObj = platform::ui::findElement(root, "Portrait/soulstone").get();
    if (!soulstoneObj) platform::ui::detail::warnMissing(root, "Portrait/soulstone", false);
    countText = requireElement<Text>(root, "Portrait/Text");
    rewardWordText = requireElement<Text>(root, "Portrait/Text_name");
    rewardTextObj = rewardWordText ? rewardWordText->gameObject() : nullptr;
    // Set even when some parts were not found: they are not searched for again, and the builds
    // pass over null parts instead.
    onInit = true;
    initLocale();
}

// Runs again on a change of language through reloadLocale. The caption is fetched anew, while the
// count keeps its string and only gets its font.
void RewardSlot::initLocale() {
    Locale::setFontByLocale(countText);
    Locale::setFontByLocale(rewardWordText);
    if (rewardWordText) rewardWordText->text = Locale::get("REWARD");
}

// Must run between two rewards, since the builds do not undo each other. The background's sprite,
// the icon's size and the count's string survive it, so a build that depends on them has to set
// them itself.
void RewardSlot::clear() {
    rewardInfo.reset();
    if (iconImg) iconImg->sprite = nullptr;
    // Undoes the 45 degree turn that a weapon's icon gets, which would otherwise carry over to the
    // next reward.
    if (iconRect) iconRect->rotationZ = 0;
    show(soulstoneObj, false);
    show(frameImg, false);
    show(iconImg, false);
    show(countText, false);
    show(goldBGObj, false);
    show(rewardTextObj, false);
    show(guardianSd, false);
}

// Changes the string only; a count hidden by clear stays hidden until buildCountText shows it.
void RewardSlot::setCountText(const std::string& count) {
    if (countText) countText->text = count;
}

platform::ui::RectTransform* RewardSlot::rectTransform() {
    // Kept after the first successful look-up; a null result is looked up again on the next call.
    if (!thisRect_) thisRect_ = platform::ui::rectOf(gameObject());
    return thisRect_;
}

// ---- builds

void RewardSlot::buildMailSlot(bool isBeforePick) {
    // Kinds that name a record go to the content's registered build, the others to the common
    // slot. A guardian ticket, for example, shows its own icon before the pick and the guardian's
    // figure after it.
    if (!rewardInfo) return;
    const Reward& r = *rewardInfo;
    const Kind t = r.reward_type;
    auto asGuardian = [&] { buildRecord("guardian", *this, r); };
    auto asInvention = [&] {
        buildRecord("invention", *this, r);
        // Empties the string as well, since for an invention the count is a model id and not an
        // amount.
        setCountText("");
    };

    if (typeBetween(t, Kind::five_star_equipment, Kind::equipment)) {
        // Plain equipment already names its item, so it has no state before the pick and goes to
        // the record build either way.
        if (isBeforePick && t != Kind::equipment) {
            buildCommonSlot(true, true);
        } else {
            buildRecord("equipment", *this, r);
        }
    } else if (t == Kind::soul_stone) {
        buildRecord("soul_stone", *this, r);
    } else if (t == Kind::pickable_guardian_ticket || t == Kind::pickable_guardian_rank_ticket) {
        if (isBeforePick)
            buildCommonSlot(true, true);
        else
            asGuardian();
    } else if (t == Kind::guardian) {
        asGuardian();
    } else if (typeBetween(t, Kind::three_six_invention, Kind::six_six_invention)) {
        if (isBeforePick) {
            buildCommonSlot(true, true);
            // Has to follow buildCommonSlot, whose count step has just written a number.
            setCountText("");
        } else {
            asInvention();
        }
    } else if (t == Kind::invention) {
        asInvention();
    } else {
        buildCommonSlot(isBeforePick, true);
    }
}

void RewardSlot::buildCreedReward() {
    if (!rewardInfo) return;
    if (rewardInfo->reward_type == Kind::soul_stone) {
        // The marker is combined with the guardian build here, not the soul_stone build that the
        // mail look uses.
        show(soulstoneObj, true);
        buildRecord("guardian", *this, *rewardInfo);
    } else {
        buildBaseIconImg(false);
        show(goldBGObj, true);
        if (bgImg) bgImg->sprite = PrefabManager::getSprite("ui_slot_pyramid_reward");
    }
    // With a count of 1 the text is left alone and so stays hidden from clear; a count of 5 is
    // written and shown.
    if (rewardInfo->count > 1) buildCountText(false);
}

void RewardSlot::buildMaterial() {
    if (!rewardInfo || !iconImg) return;
    // Unlike buildBaseIconImg, this leaves the icon's rectangle at its present size.
    iconImg->sprite = rewardInfo->getSprite(false);
    show(iconImg, true);
    show(goldBGObj, true);
}

void RewardSlot::buildRewardPopup() {
    if (!rewardInfo) return;
    buildBaseIconImg(false);
    buildCountText(false);
    show(goldBGObj, true);
}

void RewardSlot::buildPyramidReward() {
    if (!rewardInfo) return;
    buildBaseIconImg(false);
    show(goldBGObj, true);
    show(rewardTextObj, true);
    // A count of 0 also gets here, and buildCountText then empties and hides the text.
    if (rewardInfo->count != 1) buildCountText(false);
    if (bgImg) {
        bgImg->sprite = PrefabManager::getSprite("ui_slot_pyramid_reward");
        show(bgImg, true);
    }
}

void RewardSlot::buildDailyPopup() {
    if (!rewardInfo) return;
    buildBaseIconImg(true);
    buildCountText(false);
    show(goldBGObj, true);
}

// ---- steps

void RewardSlot::buildBaseIconImg(bool isBeforePick) {
    if (!rewardInfo || !iconImg) return;
    auto sprite = rewardInfo->getSprite(isBeforePick);
    // Without a sprite the size stays as it was, except for an egg, whose size does not depend on
    // the sprite.
    if (iconRect) {
        if (rewardInfo->reward_type == Kind::dmon_egg)
            iconRect->setSize({kEggIconSize, kEggIconSize});
        else if (sprite)
            iconRect->setSize({sprite->width * kIconScale, sprite->height * kIconScale});
    }
    // The sprite is moved away here, so its width and height have to be read before.
    iconImg->sprite = std::move(sprite);
    show(iconImg, true);
}

void RewardSlot::buildCountText(bool isMail) {
    if (!rewardInfo || !countText) return;
    const Reward& r = *rewardInfo;
    // For boxes the count is an id, so a fixed 1 is shown. This test comes before the one for
    // zero, so a box with id 0 still shows 1.
    if (r.reward_type == Kind::random_box || r.reward_type == Kind::demon_random_box) {
        countText->text = "1";
    } else if (r.count <= 0) {
        countText->text = "";
        show(countText, false);
        return;
    } else if (r.reward_type == Kind::cash) {
        // Cash skips the shortened form and is passed on as a whole number: 1234.7 becomes 1234.
        countText->text = Util::digit(truncatedCount(r.count));
    } else {
        // In mail a single thing shows 1 even though its count field may hold an id, such as that
        // of a ticket.
        countText->text = shortText(isMail ? r.mail_count() : r.count);
    }
    show(countText, true);
}

void RewardSlot::buildCommonSlot(bool isBeforePick, bool isMail) {
    buildBaseIconImg(isBeforePick);
    // Replaces a grade background left by an earlier reward, which clear does not remove.
    if (bgImg) bgImg->sprite = PrefabManager::getSprite("ui_slot_quest_reward");
    buildCountText(isMail);
}

void RewardSlot::buildGrade(int grade) {
    if (bgImg) bgImg->sprite = ResourceManager::getGradeBGSprite(grade);
    if (frameImg) {
        frameImg->sprite = ResourceManager::getGradeFrameSprite(grade);
        // Needed because clear hides the frame.
        show(frameImg, true);
    }
}

void RewardSlot::showPart(GameObject* part, bool on) {
    if (part) part->setActive(on);
}

void RewardSlot::showPart(platform::Component* part, bool on) {
    // Switches the component's whole node, so everything below that node goes with it.
    if (part) showPart(part->gameObject(), on);
}

bool RewardSlot::addBuilder(std::string_view name, Builder build) {
    return builders().add(name, std::move(build));
}

std::vector<std::string_view> RewardSlot::builderNames() {
    return {std::begin(kRewardSlotBuilders), std::end(kRewardSlotBuilders)};
}

std::vector<std::string> RewardSlot::checkBuilders() {
    return builders().check(builderNames());
}

}  // namespace game
