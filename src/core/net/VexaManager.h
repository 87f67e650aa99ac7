// Service gateway client: the gateway's address and the client key of the build's edition.
#pragma once

#include <string>

namespace game {

class VexaManager {
public:
    static inline const std::string vexaCOUPONWEBKEY = "coupon_web_view";

    // The client key of the build: live or development, Korean edition or every other one.
    static std::string getvexaServiceKey();
    // The live gateway when the build is live, else the development one.
    static std::string getvexaServiceUrl();
};

}  // namespace game
