// Builders that dress the animated character widgets of the screens: guardians, mine workers and the
// hero. They pick the skeleton data, the skin, scale, animation, time scale and position; no state.
#pragma once

#include <string>

#include "core/foundation/Provided.h"
#include "platform/Skeleton.h"

namespace game {

class Guardian;
class GuardianModel;
class MineWorker;
class PoolMonsterInfo;

// Every builder takes the screen's widget; a null widget is logged and skipped.
class SDManager {
public:
    static inline const std::string _SKELETON_DATA = "_SkeletonData";
    static inline const std::string HERO_SPINE_NAME = "hero_SkeletonData";
    static inline const std::string ANIM_IDLE = "idle";
    static inline const std::string ANIM_GUARDIAN_ATTACK = "attack";
    static inline const std::string ANIM_GUARDIAN_DAMAGE = "damage";
    static inline const std::string ANIM_HERO_VICTORY = "victory";
    static inline const std::string ANIM_HERO_DEFEAT = "damage";
    static inline const std::string SKIN_GUARDIAN_NORMAL = "normal";
    static inline const std::string SKIN_GUARDIAN_AWAKEN1 = "awaken_01";
    static inline const std::string SKIN_GUARDIAN_AWAKEN2 = "awaken_02";
    static inline const std::string SKIN_DEFAULT = "default";
    static inline const std::string SKIN_HERO_PIRATE = "Pirate";
    static inline const std::string SKIN_HERO_BASE = "Normal";

    // Guardian builders. forcedPos: move to the type's fixed position (and allow the large-unit 0.9
    // scale); isMove: run the animation (time scale 1) or freeze its first pose (0); isLoop: loop it.
    // These five and buildMinerSd read a content's records and are defined with that content
    // (guardians/widgets/GuardianSD.cpp, headquarters/MineWorker.cpp); they build through
    // buildGuardianTypeSD and buildMinerTypeSd.
    // An owned guardian: skin by its definition's grade and its rank.
    static void buildGuardianSD(platform::SkeletonAnimation* guardianSD, const Guardian& guardian,
                                const std::string& animName, bool forcedPos, bool isMove, bool isLoop);
    // A definition, in the skin "normal".
    static void buildGuardianModelSD(platform::SkeletonAnimation* guardianSD, const GuardianModel& guardianModel,
                                     const std::string& animName, bool forcedPos, bool isMove, bool isLoop);
    // The player's guardian of the definition's type when there is one, else the definition.
    static void buildGuardianModelPromotionSD(platform::SkeletonAnimation* guardianSD,
                                              const GuardianModel& guardianModel, const std::string& animName,
                                              bool forcedPos, bool isMove, bool isLoop);
    // A definition in a clothes skin; always scale 1.
    static void buildSkinGuardianSD(platform::SkeletonAnimation* guardianSD, const GuardianModel& guardianModel,
                                    const std::string& skinName, const std::string& animName, bool forcedPos,
                                    bool isMove, bool isLoop);
    // A definition on a banner: "normal", 0.9 for a large unit, "idle" looping, at the banner position
    // moved across by repositionOffset.
    static void buildBannerGuardianModelSD(platform::SkeletonAnimation* guardianSD,
                                           const GuardianModel& guardianModel, float repositionOffset);

    // A monster pool entry as a boss figure: its skin, 0.9 for a large unit, "idle" looping, at the
    // type's fixed position (defined with the battle records, battle/PoolMonsterSD.cpp).
    static void buildPoolMonsterBossGuardianSD(platform::SkeletonAnimation* guardianSD, const PoolMonsterInfo& pmi);

    // The guardian builders' common order: skin, scale, animation, time scale, then the type's fixed
    // position when forcedPos.
    static void buildGuardianTypeSD(platform::SkeletonAnimation* guardianSD, const std::string& guardianType,
                                    const std::string& skinName, float size, const std::string& animName,
                                    bool forcedPos, bool isMove, bool isLoop);
    // False, with a warning naming builder, for a null widget.
    static bool hasWidget(platform::SkeletonAnimation* sd, const char* builder);

    // The steps of the guardian builders.
    // Skeleton data of the type (lower case + "_SkeletonData"), wearing skinName, else "normal".
    static void buildGuardianSDSkin(platform::SkeletonAnimation* guardianSD, const std::string& guardianType,
                                    const std::string& skinName);
    // Local scale size x size.
    static void buildGuardianSDScale(platform::SkeletonAnimation* guardianSD, float size);
    // The animation on track 0.
    static void buildGuardianSDAnim(platform::SkeletonAnimation* guardianSD, const std::string& animName,
                                    bool isLoop);
    static void buildGuardianSDTimeScale(platform::SkeletonAnimation* guardianSD, bool isMove);
    // The fixed slot position of the type; (0, -40) for other types.
    static void GuardianSDforceReposition(platform::SkeletonAnimation* guardianSd, const std::string& guardianType);
    // The banner position of the type with x moved by RespositionOffset; (offset, -20) for other types.
    static void GuardianSDforceRepositionBanner(platform::SkeletonAnimation* guardianSd,
                                                const std::string& guardian_type, float RespositionOffset);

    // A mine worker: skeleton data of its worker type, skin "default", "idle" looping, at (0, -70).
    static void buildMinerSd(platform::SkeletonAnimation* minerSd, const MineWorker& miner);
    static void buildMinerTypeSd(platform::SkeletonAnimation* minerSd, const std::string& workerType);

    // The hero ("hero_SkeletonData") in skinName when the data has it, else "Normal"; "idle" looping.
    static void buildHeroSD(platform::SkeletonAnimation* heroSD, const std::string& skinName);
    static void setHeroSDAnimation(platform::SkeletonAnimation* heroSD, const std::string& animationName,
                                   bool isLoop);
    static void buildPirateHeroSD(platform::SkeletonAnimation* heroSD);
    // Then "victory" / "damage" played once.
    static void buildPirateVictoryHeroSD(platform::SkeletonAnimation* heroSD);
    static void buildPirateDefeatHeroSD(platform::SkeletonAnimation* heroSD);
    // The current player's hero skin, registered by the player content; empty without a player.
    static inline constinit Provided<std::string()> playerSkin{"SDManager.playerSkin"};
    // The hero in the current player's skin ("Normal" without a player).
    static void buildPlayerHeroSD(platform::SkeletonAnimation* heroSD);
    static void buildPlayerVictoryHeroSD(platform::SkeletonAnimation* heroSD);
    static void buildPlayerDefeatHeroSD(platform::SkeletonAnimation* heroSD);
    // The hero in the skin of that name.
    static void buildInfoHeroSD(platform::SkeletonAnimation* heroSD, const std::string& skinName);
};

}  // namespace game
