// The replies that must run no continuation and change nothing: a refusal, a server error, and a
// reply without the action's response object. Each names whether the request layer alerts.
#pragma once

#include <functional>
#include <vector>

#include "support/TestServer.h"

namespace testing_support {

struct ServerFault {
    const char* name;
    std::function<void(TestServer&, const char* action)> set;
    bool alerted;
};

inline const std::vector<ServerFault>& serverFaults() {
    static const std::vector<ServerFault> faults = {
        {"403", [](TestServer& s, const char* a) { s.setStatus(a, 403, R"({"message":"no"})"); }, true},
        {"500", [](TestServer& s, const char* a) { s.setStatus(a, 500); }, true},
        {"no response object",
         [](TestServer& s, const char* a) { s.setReply(a, nlohmann::json{{"other_response", nlohmann::json::object()}}); },
         false},
    };
    return faults;
}

}  // namespace testing_support
