// The local server's sample table files and other texts, read once in place and once as a tree, for
// the tests that compare what the two readings fill.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/Json.h"

namespace testing_support {

// The text of the sample table set `set` (the server's model/tables/<set>.json, read with its own
// reader); empty, and a test failure, when there is no such file.
std::string sampleTableText(const std::string& set);

// One text read both ways: a document read in place and a parsed tree.
class BothWays {
  public:
    explicit BothWays(std::string text);
    // The sample table set `set`, as sampleTableText gives it.
    static BothWays sampleTable(const std::string& set);

    BothWays(const BothWays&) = delete;
    BothWays& operator=(const BothWays&) = delete;

    // Success when the text parsed both ways and the document reads in place, with no tree behind it.
    testing::AssertionResult ok() const;
    platform::json::Value inPlace() const { return doc_.root(); }
    platform::json::Value tree() const { return platform::json::Value(tree_); }
    const platform::Json& json() const { return tree_; }

    // Runs check(view) with the document, then with the tree, each under a trace naming the way.
    template <class Check>
    void eachWay(Check&& check) const {
        for (const bool inPlace : {true, false}) {
            SCOPED_TRACE(inPlace ? "in place" : "tree");
            check(inPlace ? this->inPlace() : tree());
        }
    }

    // What rows() gives after load(view) took the document, and after `between()` and load(view) took
    // the tree. `ok` is false, with a failure saying why, when the text did not read both ways (then
    // nothing is loaded) or a load refused its view.
    template <class Load, class Rows, class Between>
    auto rowsEachWay(Load&& load, Rows&& rows, Between&& between) const {
        struct Read {
            bool ok = false;
            decltype(rows()) inPlace;
            decltype(rows()) fromTree;
        } read;
        if (!readsBothWays()) return read;
        read.ok = loadWay(load(inPlace()), "in place");
        read.inPlace = rows();
        between();
        read.ok = loadWay(load(tree()), "tree") && read.ok;
        read.fromTree = rows();
        return read;
    }
    template <class Load, class Rows>
    auto rowsEachWay(Load&& load, Rows&& rows) const {
        return rowsEachWay(load, rows, [] {});
    }

  private:
    bool readsBothWays() const;
    static bool loadWay(bool loaded, const char* way);

    std::string text_;
    platform::json::Document doc_;
    bool treeOk_ = false;
    platform::Json tree_;
};

}  // namespace testing_support
