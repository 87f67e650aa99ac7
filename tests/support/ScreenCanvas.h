// The test canvas with the screen manager on it, every screen made from the real layouts, and the
// request layer pointed at a local server: the set-up of the tests that drive screens over HTTP.
#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Routine.h"

namespace testing_support {

// The test canvas with the screen manager started on it: no screen made yet, no request layer. Null (and a
// failed test) when the canvas layout cannot be made.
std::shared_ptr<platform::GameObject> openManagerCanvas(platform::RoutineHost& host);
// Null (and a failed test) when the canvas layout cannot be made.
std::shared_ptr<platform::GameObject> openScreenCanvas(platform::RoutineHost& host, const std::string& serverUrl);
// The same on the client's own canvas, whose widgets (the resource bar, the loading covers) have their
// real layouts.
std::shared_ptr<platform::GameObject> openClientCanvas(platform::RoutineHost& host, const std::string& serverUrl);

}  // namespace testing_support
