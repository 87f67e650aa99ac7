// The six mail requests and their reply handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "hub/mail/Mail.h"

namespace game {

class Guardian;

class MailLogic {
public:
    using Callback = std::function<void()>;

    // "mail/MailPage": replaces the store, then cb.
    static void mailPage(Callback cb);
    // "mail/ReadMail": stores the returned mail; cb on "success".
    static void readMail(const std::string& type, int64_t mailId, Callback cb);
    // "mail/RecvMail" under the overlay.
    static void recvMail(const std::string& type, int64_t mailId, const std::string& sfgg);
    // "mail/MailPickable" under the overlay; select is the picked item's identifier. Refused (false,
    // logged) while an earlier one has not been answered or failed.
    static bool recvPickableMail(const std::string& type, int64_t mailId, const std::string& sfgg,
                                 const std::string& select);
    static bool pickableClaimInFlight();
    static void recvAllMail(const std::string& sfgg);
    // "mail/MailAdv": the advert mail's reward.
    static void MailAdv();
    // Presents a claimed reward by its kind.
    static void procMailReward(const Reward& reward, const std::shared_ptr<Guardian>& prevGuardian);
};

}  // namespace game
