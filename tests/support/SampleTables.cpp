// Sample table files and texts read in place and as a tree.
#include "support/SampleTables.h"

#include "GameServer.h"

namespace testing_support {

// A missing file is a non-fatal failure: the caller goes on with an empty text.
std::string sampleTableText(const std::string& set) {
    const std::string path = server::GameServer::defaultDataDir() + "/model/tables/" + set + ".json";
    auto text = server::readFile(path);
    if (!text) ADD_FAILURE() << "no sample table file " << path;
    return text.value_or("");
}

// doc_ is built from the member text_, as the parameter has been moved from by then; text_ must
// therefore stay declared before doc_.
BothWays::BothWays(std::string text) : text_(std::move(text)), doc_(text_) {
    auto tree = platform::json::parse(text_);
    treeOk_ = tree.has_value();
    if (tree) tree_ = std::move(*tree);
}

// Returning the new object directly needs no copy or move, so it works although copying is
// deleted.
BothWays BothWays::sampleTable(const std::string& set) {
    return BothWays(sampleTableText(set));
}

testing::AssertionResult BothWays::ok() const {
    if (!doc_.ok()) return testing::AssertionFailure() << "the document does not parse";
    // A document backed by a tree would make the comparison one of tree against tree, proving
    // nothing about reading in place.
    if (doc_.root().tree() != nullptr)
        return testing::AssertionFailure() << "the document is a tree, not read in place";
    if (!treeOk_) return testing::AssertionFailure() << "the tree does not parse";
    return testing::AssertionSuccess();
}

// Turns the result of ok into a non-fatal failure and a plain bool, which lets rowsEachWay return
// early.
bool BothWays::readsBothWays() const {
    const testing::AssertionResult read = ok();
    if (!read) ADD_FAILURE() << read.message();
    return static_cast<bool>(read);
}

bool BothWays::loadWay(bool loaded, const char* way) {
    if (!loaded) ADD_FAILURE() << "the load refused the " << way << " reading";
    return loaded;
}

}  // namespace testing_support
