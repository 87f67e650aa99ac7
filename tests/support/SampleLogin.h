// The local server's sample login as the server would send it now, for tests that spoil one member of it.
#pragma once

#include <nlohmann/json.hpp>

namespace testing_support {

// The sample login file with its clock fields moved by as much as its "server_time" lies behind now, as
// the server's own login handler moves them, so the sample player was away as long as the file says.
nlohmann::json sampleLoginAsOfNow();

}  // namespace testing_support
