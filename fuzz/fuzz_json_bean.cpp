// The JSON adapter and record filling on arbitrary text: parse, the typed look-ups and Bean records.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "core/foundation/Bean.h"
#include "platform/Json.h"
#include "player/BattleBgModel.h"
#include "player/Player.h"

namespace {

// One member of every kind the field table fills.
class FuzzRecord : public game::Bean {
  public:
    FuzzRecord() {
        // A function-local static is initialised once, on the first construction. Later records
        // skip the registration, so the field table is not built again for each input.
        static const bool kInit = game::Bean::initBean<FuzzRecord>({{"i", &FuzzRecord::i},
                                                                    {"s", &FuzzRecord::s},
                                                                    {"o", &FuzzRecord::o},
                                                                    {"l", &FuzzRecord::l},
                                                                    {"f", &FuzzRecord::f},
                                                                    {"b", &FuzzRecord::b}});
        (void)kInit;
    }
    // The defaults give the plain members a defined value even when the document does not name
    // them.
    int32_t i = 0;
    std::string s;
    // Unlike s, this member can also hold no value at all.
    std::optional<std::string> o;
    int64_t l = 0;
    float f = 0;
    bool b = false;
};

// Offers the same document both as a single record and as a list, whatever its kind. The two calls
// have separate try blocks, so a JsonError from the first does not skip the second.
template <class T>
void fill(const platform::Json& doc) {
    try {
        game::Bean::makeBean<T>(doc);
    } catch (const platform::JsonError&) {
    }
    try {
        game::Bean::makeBeanList<T>(doc);
    } catch (const platform::JsonError&) {
    }
}

// Tries each conversion on one value. Each has its own try because a value that one refuses, such
// as a text for a number, must still reach the others.
void convert(const platform::Json& v) {
    try {
        platform::json::toInt(v, "k");
    } catch (const platform::JsonError&) {
    }
    try {
        platform::json::toLong(v);
    } catch (const platform::JsonError&) {
    }
    try {
        platform::json::toFloat(v);
    } catch (const platform::JsonError&) {
    }
    try {
        platform::json::toDouble(v);
    } catch (const platform::JsonError&) {
    }
    try {
        platform::json::toBool(v);
    } catch (const platform::JsonError&) {
    }
    try {
        platform::json::toText(v);
    } catch (const platform::JsonError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto doc = platform::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // Text that is not JSON ends here; what follows needs a parsed document.
    if (!doc) return 0;
    fill<FuzzRecord>(*doc);
    fill<game::Player>(*doc);
    fill<game::BattleBgModel>(*doc);
    // Converts the top-level value itself, which is the one conversion a bare scalar such as 12
    // gets.
    convert(*doc);
    if (doc->is_object()) {
        // The keys come from the document itself, so each look-up finds a member, of whatever kind
        // it happens to be. These look-ups stand outside any try: a JsonError from them would stop
        // the fuzzer, while convert swallows its own.
        for (auto& [key, value] : doc->items()) {
            convert(value);
            platform::json::getInt(*doc, key, 0);
            platform::json::getLong(*doc, key, 0);
            platform::json::getFloat(*doc, key, 0);
            platform::json::getDouble(*doc, key, 0);
            platform::json::getBool(*doc, key, false);
            platform::json::getText(*doc, key);
        }
    } else if (doc->is_array()) {
        // Goes one level deep: a nested array is converted as a value, but its elements are not
        // visited.
        for (auto& value : *doc) convert(value);
    }
    return 0;
}
