// Layout files on arbitrary input: reading, template expansion (from the real catalog) and building the tree.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/AssetCatalog.h"
#include "platform/ui/Layout.h"
#include "GamePaths.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::init();
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto layout = platform::ui::Layout::fromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (layout) layout->instantiate();
    return 0;
}
