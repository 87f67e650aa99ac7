// The client executable: with --auto-play a headless player enters the game and the run ends with a
// short summary (Client.h).
#include <iostream>
#include <string>
#include <vector>

#include "Client.h"
#include "platform/HeapPages.h"

int main(int argc, char** argv) {
    platform::useLargeHeapPages(argv);
    return game::runClient(std::vector<std::string>(argv + 1, argv + argc), std::cout);
}
