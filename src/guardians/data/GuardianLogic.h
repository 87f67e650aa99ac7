// The guardian operations the server decides: reinforcement and its reset, transcendence, promotion,
// deployment, the story deck choice, transforce and its reset, the transtone exchange and the soul
// dust page with soul-stone assembly and disassembly.
#pragma once

#include <functional>
#include <string>

#include "platform/Json.h"

namespace game {

class GuardianLogic {
public:
    using Callback = std::function<void()>;
    // Gets whether the deployment was a join and the guardian it targeted.
    using DeployCallback = std::function<void(bool isJoin, const std::string& guardianType)>;

    // The guardian of the latest request that names one, and whether the latest deployment was a
    // join. Each reply works with the values of its own request.
    static inline std::string lastTargetGuardian;
    static inline bool lastIsJoin = false;

    // Every request goes to the main server with the central failure handling; a failed request
    // or a reply without its response object changes nothing and runs no continuation. Each
    // request keeps its own continuation and guardian.

    // "guardian/GuardianReinforce" under the delayed spinner.
    static void guardianReinforce(const std::string& guardianType, int amount);
    static void guardianReinforceReset(const std::string& guardianType);
    static void guardianTranscend(const std::string& guardian_type, Callback cb);
    // promote_type 2 with the four ingredient types, 1 (a promotion ticket) with four empty texts;
    // under the delayed spinner.
    static void guardianPromote(const std::string& target, int type, Callback cb, const std::string& ingrd1,
                                const std::string& ingrd2, const std::string& ingrd3, const std::string& ingrd4);
    // Requests counted from their send to their reply or failure, so that a screen can ignore a second
    // tap while one is under way.
    enum class Group { deploy = 0, souldust = 1, party = 2 };
    static inline int inFlight[3] = {0, 0, 0};
    static bool isInFlight(Group group) { return inFlight[static_cast<int>(group)] > 0; }

    // The target is joinGuardian for a join, exitGuardian for a removal. Counted under deploy. failCb,
    // when given, runs when the request fails or its reply lacks the response object (the central
    // handling still runs).
    static void guardianDeploy(int curDeck, const std::string& joinGuardian, const std::string& exitGuardian,
                               DeployCallback cb, bool isJoin, Callback failCb = {});
    // Counted under party; failCb as for guardianDeploy.
    static void changeParty(int party, Callback cb, Callback failCb = {});
    static void guardianTransforce(const std::string& guardian_type, Callback cb);
    static void guardianTransforceReset(const std::string& guardian_type, Callback cb);
    static void transtoneChange(const std::string& source, const std::string& target, int amount, Callback cb);
    static void souldustPage(Callback cb);
    // Both counted under souldust.
    static void soulstoneAssemble(const std::string& guardian_type, Callback cb);
    static void soulstoneDisassemble(const std::string& guardian_type, int count, Callback cb);

    static void reset();
};

}  // namespace game
