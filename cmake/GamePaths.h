#pragma once

// Folders of the source tree that the programs read from: the client's assets, the local server's data and
// the tests' fixtures. They are defined in one source that CMake writes into the build tree, so that no other
// unit holds the checkout's path and a compiled unit serves any checkout.
namespace game::paths {
extern const char* const kAssetsDir;
extern const char* const kServerDataDir;
extern const char* const kTestDataDir;
// The local server's program of this build tree (only the benchmarks that start it link its definition).
extern const char* const kServerProgram;
}  // namespace game::paths

#define GAME_ASSETS_DIR (::game::paths::kAssetsDir)
#define GAME_SERVER_DATA_DIR (::game::paths::kServerDataDir)
#define GAME_TEST_DATA_DIR (::game::paths::kTestDataDir)
#define GAME_SERVER_PROGRAM (::game::paths::kServerProgram)
