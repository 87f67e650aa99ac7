// The character model builders and their position tables.
#include "shell/assets/SDManager.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "core/foundation/Log.h"
#include "shell/assets/ResourceManager.h"

namespace game {
namespace {

using platform::SkeletonAnimation;
using platform::SkeletonDataPtr;

// The skeleton data of a name; a missing name gets the first loaded data, with an error line.
SkeletonDataPtr getUnitSpine(const std::string& key) {
    return ResourceManager::getUnitSpine(key);
}

// Takes its own copy, so the caller's type keeps its case for the position tables. The cast to
// unsigned char matters because std::tolower is undefined for negative char values.
std::string lowerKey(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Guard shared by the public builders: on null it logs the given builder name and returns false,
// and the caller then returns without touching the widget.
bool present(SkeletonAnimation* sd, const char* builder) {
    if (!sd) Log::w("[SDManager]", builder, "no skeleton widget");
    return sd != nullptr;
}

void setObjectActive(SkeletonAnimation* sd, bool on) {
    if (auto* go = sd->gameObject()) go->setActive(on);
}

// Data, then the first skin, re-initialised; then the wanted skin when the data has it, re-initialised.
void dress(SkeletonAnimation* sd, const std::string& dataName, const std::string& firstSkin,
           const std::string& skinName) {
    // May be null when no unit skeleton is loaded at all, which is why the skin check below tests
    // the pointer first.
    sd->skeletonDataAsset = getUnitSpine(dataName);
    sd->initialSkinName = firstSkin;
    sd->initialize();
    const bool has = sd->skeletonDataAsset && sd->skeletonDataAsset->hasSkin(skinName);
    // With firstSkin "normal" and skinName "awaken_01", data that has "awaken_01" wears it; data
    // without it, or null data, stays on "normal".
    sd->initialSkinName = has ? skinName : firstSkin;
    sd->initialize();
}

// Track 0 is the one track used here, so a later call replaces the animation set by an earlier
// one. Without an animation state the call does nothing.
void playOnTrack0(SkeletonAnimation* sd, const std::string& animName, bool isLoop) {
    if (auto* state = sd->animationState()) state->setAnimation(0, animName, isLoop);
}

// The views point at string literals, which live as long as the program, so rows must not be built
// from temporary strings.
struct PositionRow {
    std::vector<std::string_view> types;
    float x;  // the banner table's x is added to the offset
    float y;
};

// Fixed slot positions; every other type (0, -40).
const std::vector<PositionRow>& slotPositions() {
    static const std::vector<PositionRow> rows = {
        {{"Jeonseogoo", "Gogondo"}, -10, -40},
        {{"RedDrake", "ArchDemon"}, -10, -50},
        {{"Shark", "HungryBird", "DogLeader"}, -20, -40},
        {{"Sasquatch"}, -20, -70},
        {{"EQ", "Jigsaw", "ArcaneGolem", "Consecro", "CatchCrane", "Huntsman"}, 0, -50},
        {{"Oculy", "Fatality", "Bartender"}, 0, -65},
        {{"Jupiter", "Mars", "Venus", "Babyblackdragon", "AggroGuardian", "ModDemolisher", "Strength",
          "PunchSmash"},
         0, -80},
    };
    return rows;
}

// Banner positions; every other type (offset, -20).
const std::vector<PositionRow>& bannerPositions() {
    static const std::vector<PositionRow> rows = {
        {{"Jeonseogoo", "Gogondo"}, -10, -20},
        {{"RedDrake", "ArchDemon"}, -10, -70},
        {{"Shark", "HungryBird", "DogLeader"}, -20, -30},
        {{"EQ", "Jupiter", "Mars", "Jigsaw", "Venus", "ArcaneGolem", "Consecro", "CatchCrane", "Huntsman"}, 0, -70},
        {{"Oculy", "AggroGuardian", "Sasquatch", "Bartender", "Strength"}, 0, -90},
        {{"Babyblackdragon", "PunchSmash"}, 0, -110},
        {{"ModDemolisher"}, 0, -140},
    };
    return rows;
}

// Exact, case-sensitive match, first row wins: "RedDrake" is found, "reddrake" is not. The pointer
// refers to a function-local static table, so it stays valid after the call. Null means the caller
// applies its own default position.
const PositionRow* findRow(const std::vector<PositionRow>& rows, const std::string& type) {
    for (auto& row : rows)
        if (std::find(row.types.begin(), row.types.end(), type) != row.types.end()) return &row;
    return nullptr;
}

}  // namespace

// ---- guardians

bool SDManager::hasWidget(SkeletonAnimation* sd, const char* builder) { return present(sd, builder); }

void SDManager::buildGuardianTypeSD(SkeletonAnimation* guardianSD, const std::string& guardianType,
                                    const std::string& skinName, float size, const std::string& animName,
                                    bool forcedPos, bool isMove, bool isLoop) {
    // Each step below checks for null again because it can also be called alone; returning here
    // leaves one warning instead of one per step.
    if (!present(guardianSD, "buildGuardianTypeSD")) return;
    buildGuardianSDSkin(guardianSD, guardianType, skinName);
    buildGuardianSDScale(guardianSD, size);
    // Comes after the skin step, because that step re-initialises the widget twice and the
    // animation has to be set on the final state.
    buildGuardianSDAnim(guardianSD, animName, isLoop);
    buildGuardianSDTimeScale(guardianSD, isMove);
    // Without forcedPos the widget keeps whatever position it already had.
    if (forcedPos) GuardianSDforceReposition(guardianSD, guardianType);
}

void SDManager::buildGuardianSDSkin(SkeletonAnimation* guardianSD, const std::string& guardianType,
                                    const std::string& skinName) {
    if (!present(guardianSD, "buildGuardianSDSkin")) return;
    // Keeps the object hidden while data and skin are swapped. It is switched on again at the end
    // whatever its state was before, so a caller that wants it hidden must hide it after the
    // build.
    setObjectActive(guardianSD, false);
    // Type "RedDrake" asks for "reddrake_SkeletonData".
    dress(guardianSD, lowerKey(guardianType) + _SKELETON_DATA, SKIN_GUARDIAN_NORMAL, skinName);
    setObjectActive(guardianSD, true);
}

void SDManager::buildGuardianSDScale(SkeletonAnimation* guardianSD, float size) {
    if (!present(guardianSD, "buildGuardianSDScale")) return;
    guardianSD->scaleX = size;
    guardianSD->scaleY = size;
}

void SDManager::buildGuardianSDAnim(SkeletonAnimation* guardianSD, const std::string& animName, bool isLoop) {
    if (!present(guardianSD, "buildGuardianSDAnim")) return;
    playOnTrack0(guardianSD, animName, isLoop);
}

void SDManager::buildGuardianSDTimeScale(SkeletonAnimation* guardianSD, bool isMove) {
    if (!present(guardianSD, "buildGuardianSDTimeScale")) return;
    guardianSD->timeScale = isMove ? 1.0f : 0.0f;
}

void SDManager::GuardianSDforceReposition(SkeletonAnimation* guardianSd, const std::string& guardianType) {
    if (!present(guardianSd, "GuardianSDforceReposition")) return;
    const PositionRow* row = findRow(slotPositions(), guardianType);
    // Replaces the whole local position, with z set to 0: "Sasquatch" goes to (-20, -70, 0).
    guardianSd->setLocalPosition(row ? platform::Vec3{row->x, row->y, 0} : platform::Vec3{0, -40, 0});
}

void SDManager::GuardianSDforceRepositionBanner(SkeletonAnimation* guardianSd, const std::string& guardian_type,
                                                float RespositionOffset) {
    if (!present(guardianSd, "GuardianSDforceRepositionBanner")) return;
    const PositionRow* row = findRow(bannerPositions(), guardian_type);
    // The offset shifts x only. With offset 30, "RedDrake" lands at (20, -70), and a type outside
    // the table at (30, -20).
    const float x = RespositionOffset + (row ? row->x : 0.0f);
    guardianSd->setLocalPosition({x, row ? row->y : -20.0f, 0});
}

// ---- mine workers

void SDManager::buildMinerTypeSd(SkeletonAnimation* minerSd, const std::string& workerType) {
    if (!present(minerSd, "buildMinerSd")) return;
    setObjectActive(minerSd, false);
    minerSd->skeletonDataAsset = getUnitSpine(lowerKey(workerType) + _SKELETON_DATA);
    // A single initialise is enough here, since the skin is fixed and there is no wanted skin to
    // look up in the data first.
    minerSd->initialSkinName = SKIN_DEFAULT;
    minerSd->initialize();
    playOnTrack0(minerSd, ANIM_IDLE, true);
    minerSd->setLocalPosition({0, -70, 0});
    setObjectActive(minerSd, true);
}

// ---- the hero

void SDManager::buildHeroSD(SkeletonAnimation* heroSD, const std::string& skinName) {
    if (!present(heroSD, "buildHeroSD")) return;
    setObjectActive(heroSD, false);
    // Must precede the idle animation, as dressing re-initialises the widget.
    dress(heroSD, HERO_SPINE_NAME, SKIN_HERO_BASE, skinName);
    playOnTrack0(heroSD, ANIM_IDLE, true);
    setObjectActive(heroSD, true);
}

void SDManager::setHeroSDAnimation(SkeletonAnimation* heroSD, const std::string& animationName, bool isLoop) {
    if (!present(heroSD, "setHeroSDAnimation")) return;
    playOnTrack0(heroSD, animationName, isLoop);
}

void SDManager::buildPirateHeroSD(SkeletonAnimation* heroSD) { buildHeroSD(heroSD, SKIN_HERO_PIRATE); }

void SDManager::buildPirateVictoryHeroSD(SkeletonAnimation* heroSD) {
    buildPirateHeroSD(heroSD);
    // Replaces the looping "idle" that the build has just put on track 0, so it has to run after
    // the build.
    setHeroSDAnimation(heroSD, ANIM_HERO_VICTORY, false);
}

void SDManager::buildPirateDefeatHeroSD(SkeletonAnimation* heroSD) {
    buildPirateHeroSD(heroSD);
    setHeroSDAnimation(heroSD, ANIM_HERO_DEFEAT, false);
}

// The skin is read afresh on each build, so a widget already built keeps its old skin until it is
// built again. The read happens before the null check in buildHeroSD.
void SDManager::buildPlayerHeroSD(SkeletonAnimation* heroSD) { buildHeroSD(heroSD, playerSkin()); }

void SDManager::buildPlayerVictoryHeroSD(SkeletonAnimation* heroSD) {
    buildPlayerHeroSD(heroSD);
    setHeroSDAnimation(heroSD, ANIM_HERO_VICTORY, false);
}

void SDManager::buildPlayerDefeatHeroSD(SkeletonAnimation* heroSD) {
    buildPlayerHeroSD(heroSD);
    setHeroSDAnimation(heroSD, ANIM_HERO_DEFEAT, false);
}

void SDManager::buildInfoHeroSD(SkeletonAnimation* heroSD, const std::string& skinName) {
    buildHeroSD(heroSD, skinName);
}

}  // namespace game
