// The client's run, as its executable makes it: settings, the first scene, the frame loop for the run's
// length and, with the headless player, its summary.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace game {

// Runs the client with the executable's options (args without the program's name). The frame loop runs
// for --run-seconds on the wall clock, or with --fixed-step on frames of 1/60 s for that much game time,
// the clock standing still while a request is in flight. Usage and the headless player's summary go to
// out, the summary at its full length with control characters escaped; option errors go to standard
// error. Returns the exit status: 0, or 2 for options that do not parse.
int runClient(const std::vector<std::string>& args, std::ostream& out);

}  // namespace game
