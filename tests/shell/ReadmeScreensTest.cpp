// The project README's list of what the client does not do, held against the source: the screens of the table
// that no code opens are the ones it names as never opened, and the screens it names as showing only their
// frame do open.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/ui/UIType.h"
#include "GamePaths.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

// Reads the client's sources as text, collects the screen types they open, and compares that set
// with the screens the README names. One path strips a source of comments and literals, finds its
// load calls and traces the first argument back to type names; the other gathers the code spans
// from one bullet of the README. The helpers pass around offsets into the stripped text, so they
// must all be given the same string. The scan matches characters and does not parse C++, which is
// why one test runs it on small samples of the forms it has to recognise or ignore.
bool readmeScreensWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The casts matter because isspace is undefined for negative char values, which bytes of non-ASCII
// text can be. Text of nothing but spaces ends with b equal to e and gives an empty string.
std::string readmeScreensTrim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Tells a plain name from an expression: "s" passes, while "T::gamma" fails on its colons and "win
// ? a : b" on its spaces. The empty string fails too, which keeps it out of the word search.
bool readmeScreensIdentifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!readmeScreensWordChar(c)) return false;
    return true;
}

// The code without its comments, its string and character literals left empty (a quote after a digit is a
// digit separator).
std::string readmeScreensCode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
            // The inner loop stops on the newline and the outer step moves past it, so it is
            // written here to keep the lines apart.
            out += '\n';
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            // Points at the closing slash, which the loop's own step then skips. A comment that is
            // not closed takes the rest of the text with it.
            i = end == std::string::npos ? s.size() : end + 1;
            out += ' ';
        } else if (s[i] == '"' ||
                   (s[i] == '\'' && !(i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))))) {
            const char quote = s[i];
            // A backslash skips the character after it, so an escaped quote does not end the
            // literal. The loop stops on the closing quote and the outer step passes it.
            for (++i; i < s.size() && s[i] != quote; ++i)
                if (s[i] == '\\') ++i;
            // The empty pair keeps the literal's place as an argument, while brackets, commas and
            // names inside it can no longer disturb the counting and searching.
            out += quote;
            out += quote;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The index after the bracket that closes the one at `open`.
size_t readmeScreensClose(const std::string& code, size_t open) {
    // The three kinds of bracket share one counter, which is enough for code that balances. In
    // "(a[1], b)" the depth runs 1, 2, 1, 0 and the result is 9, one past the last bracket.
    // Without a closing bracket the result is the length of the text.
    int depth = 0;
    for (size_t i = open; i < code.size(); ++i) {
        if (code[i] == '(' || code[i] == '[' || code[i] == '{') ++depth;
        if (code[i] == ')' || code[i] == ']' || code[i] == '}')
            if (--depth == 0) return i + 1;
    }
    return code.size();
}

// The first argument of the call whose opening bracket is at `open`.
std::string readmeScreensFirstArgument(const std::string& code, size_t open) {
    const size_t end = readmeScreensClose(code, open);
    int depth = 0;
    for (size_t i = open + 1; i + 1 < end; ++i) {
        const char c = code[i];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        // A comma counts only outside nested brackets: "(f(1, 2), x)" gives "f(1, 2)".
        if (c == ',' && depth == 0) return code.substr(open + 1, i - open - 1);
    }
    // A single argument runs up to the closing bracket: for "(x)" the end is 3, so one character
    // is taken. The condition keeps the length from wrapping below zero when the opening bracket
    // is the last character.
    return code.substr(open + 1, end > open + 1 ? end - open - 2 : 0);
}

// Every place where `word` stands as a whole word.
std::vector<size_t> readmeScreensWords(const std::string& code, const std::string& word) {
    std::vector<size_t> at;
    // The word must not be empty, since an empty one is found at every position; callers pass a
    // fixed word or a checked identifier. Looking for "load" passes over "unload" and
    // "reloadLocale", because a word character touches the match.
    for (size_t i = code.find(word); i != std::string::npos; i = code.find(word, i + 1)) {
        const bool before = i > 0 && readmeScreensWordChar(code[i - 1]);
        const bool after = i + word.size() < code.size() && readmeScreensWordChar(code[i + word.size()]);
        if (!before && !after) at.push_back(i);
    }
    return at;
}

// The qualified name that ends just before `end` ("UI::Type" before "::main"), without "game::".
std::string readmeScreensQualifierBefore(const std::string& code, size_t end) {
    size_t b = end;
    while (b > 0 && (readmeScreensWordChar(code[b - 1]) || code[b - 1] == ':')) --b;
    std::string q = code.substr(b, end - b);
    // The leading colons go first, so that "::game::UI::Type" is then recognised by its "game::"
    // and ends as "UI::Type".
    if (q.starts_with("::")) q.erase(0, 2);
    if (q.starts_with("game::")) q.erase(0, 6);
    return q;
}

// The names of the screen type a code fragment names, through one of the qualifiers of the screen type.
std::set<std::string> readmeScreensNamed(const std::string& code, const std::set<std::string>& qualifiers,
                                         const std::set<std::string>& types) {
    std::set<std::string> named;
    for (size_t i = code.find("::"); i != std::string::npos; i = code.find("::", i + 2)) {
        size_t e = i + 2;
        while (e < code.size() && readmeScreensWordChar(code[e])) ++e;
        const std::string name = code.substr(i + 2, e - i - 2);
        // The whole qualifier has to match, not just its last part: "UI::Type::alpha" counts,
        // "Reward::Type::alpha" does not. The earlier "::" in the same name yields "Type", which
        // is dropped unless a screen has that name.
        if (types.count(name) && qualifiers.count(readmeScreensQualifierBefore(code, i))) named.insert(name);
    }
    return named;
}

// The screen types a source opens: those named in the first argument of the screen manager's `load`,
// directly, through a variable the source assigns, or through a parameter of a function of the source whose
// calls name them.
std::set<std::string> readmeScreensOpened(const std::string& source, const std::set<std::string>& types) {
    const std::string code = readmeScreensCode(source);
    std::set<std::string> qualifiers = {"UI::Type", "UIType", "Type"};
    for (size_t at : readmeScreensWords(code, "using")) {
        const size_t eq = code.find('=', at);
        const size_t semi = code.find(';', at);
        // Passes over using lines that define no alias. In "using namespace game;" the next equals
        // sign, if there is one, lies behind the semicolon.
        if (eq == std::string::npos || semi == std::string::npos || eq > semi) continue;
        const std::string alias = readmeScreensTrim(code.substr(at + 5, eq - at - 5));
        std::string target = readmeScreensTrim(code.substr(eq + 1, semi - eq - 1));
        if (target.starts_with("game::")) target.erase(0, 6);
        // Only an alias of the screen type itself is added. For "using T = game::UI::Type;" the
        // prefix is removed above and T becomes a qualifier, so T::gamma is recognised from then
        // on.
        if (readmeScreensIdentifier(alias) && (target == "UI::Type" || target == "UIType"))
            qualifiers.insert(alias);
    }

    std::set<std::string> opened;
    auto add = [&](const std::set<std::string>& names) { opened.insert(names.begin(), names.end()); };
    for (size_t at : readmeScreensWords(code, "load")) {
        // 11 is the length of "UIManager::", and the first test keeps the subtraction from going
        // below the start of the text.
        const bool manager = at >= 11 && code.compare(at - 11, 11, "UIManager::") == 0;
        // A load reached through another class, an object or a pointer belongs to something else.
        // A bare load is accepted, because the manager's own functions call it without a
        // qualifier.
        if (!manager && at > 0 && (code[at - 1] == ':' || code[at - 1] == '.' || code[at - 1] == '>'))
            continue;
        size_t open = at + 4;
        while (open < code.size() && std::isspace(static_cast<unsigned char>(code[open]))) ++open;
        if (open >= code.size() || code[open] != '(') continue;
        const std::string first = readmeScreensFirstArgument(code, open);
        // Takes the names written in the argument itself; with a conditional there, both branches
        // count as opened.
        add(readmeScreensNamed(first, qualifiers, types));
        const std::string variable = readmeScreensTrim(first);
        // Only a plain name is traced further. Its uses are then searched in the whole source,
        // without regard to scope, so an equally named variable of another function is followed as
        // well.
        if (!readmeScreensIdentifier(variable)) continue;
        for (size_t v : readmeScreensWords(code, variable)) {
            size_t after = v + variable.size();
            while (after < code.size() && std::isspace(static_cast<unsigned char>(code[after]))) ++after;
            // A single equals sign is an assignment or an initialisation, a double one is a
            // comparison and is left out. From "s = win ? UI::Type::alpha : UI::Type::beta;" the
            // text up to the semicolon gives both names.
            if (after + 1 < code.size() && code[after] == '=' && code[after + 1] != '=') {
                add(readmeScreensNamed(code.substr(after, code.find(';', after) - after), qualifiers, types));
                continue;
            }
            // A parameter of the screen type: what the function's calls pass.
            size_t b = v;
            while (b > 0 && std::isspace(static_cast<unsigned char>(code[b - 1]))) --b;
            // In "UI::Type type" the text before the name is a known qualifier, so this is a
            // declaration. In "load(type)" a bracket stands there, the qualifier comes out empty
            // and the use is skipped.
            if (!qualifiers.count(readmeScreensQualifierBefore(code, b))) continue;
            int depth = 0;
            size_t paren = v;
            // Walks back to the bracket that opens the parameter list. A closing bracket on the
            // way raises the depth, so the pairs of earlier parameters are stepped over; reaching
            // the start of the text means there is no such list.
            while (paren > 0 && !(code[paren - 1] == '(' && depth == 0)) {
                if (code[paren - 1] == ')') ++depth;
                if (code[paren - 1] == '(') --depth;
                --paren;
            }
            if (paren == 0) continue;
            size_t nameEnd = paren - 1;
            while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(code[nameEnd - 1]))) --nameEnd;
            size_t nameBegin = nameEnd;
            while (nameBegin > 0 && readmeScreensWordChar(code[nameBegin - 1])) --nameBegin;
            const std::string function = code.substr(nameBegin, nameEnd - nameBegin);
            // A lambda's parameter list has a square bracket in front of it, which leaves the name
            // empty, and there are no calls to look up.
            if (!readmeScreensIdentifier(function)) continue;
            for (size_t call : readmeScreensWords(code, function)) {
                size_t callOpen = call + function.size();
                while (callOpen < code.size() && std::isspace(static_cast<unsigned char>(code[callOpen])))
                    ++callOpen;
                if (callOpen >= code.size() || code[callOpen] != '(') continue;
                // The whole argument list is searched, not just the position of the parameter. The
                // function's own declaration is among the matches too, but "UI::Type type" names
                // no screen and adds nothing.
                add(readmeScreensNamed(code.substr(callOpen, readmeScreensClose(code, callOpen) - callOpen),
                                       qualifiers, types));
            }
        }
    }
    return opened;
}

// A file that cannot be opened gives an empty string and no error. For the README this surfaces
// later as a bullet count of 0.
std::string readmeScreensRead(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

const fs::path& readmeScreensSourceRoot() {
    static const fs::path root = fs::path(GAME_TEST_DATA_DIR).parent_path();
    return root;
}

std::set<std::string> readmeScreensTypes() {
    std::set<std::string> types;
    // The names from the screen table are compared with the enumerators spelled in the sources, so
    // the two spellings have to agree.
    for (const auto& row : screenTableRows()) types.insert(uiTypeName(row.type));
    return types;
}

// The screen types the client's code opens. The headless player (src/app/) is left out: it opens some screens
// itself where a player would press through the menus.
const std::set<std::string>& readmeScreensOpenedInSource() {
    // A function-local static, so the source tree is walked once and the tests that need the
    // result share it.
    static const std::set<std::string> opened = [] {
        const auto types = readmeScreensTypes();
        const fs::path src = readmeScreensSourceRoot() / "src";
        std::set<std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(src)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // Compares just the first folder below src: src/app/x.cpp is skipped, while a folder
            // called app further down is still scanned.
            if (entry.path().lexically_relative(src).begin()->string() == "app") continue;
            // Each file is scanned alone. Aliases, variables and functions are resolved only
            // within the file that contains the load, so a screen type handed over from another
            // file is not seen.
            const auto found = readmeScreensOpened(readmeScreensRead(entry.path()), types);
            out.insert(found.begin(), found.end());
        }
        return out;
    }();
    return opened;
}

// The code spans of the bullet of the README's "What the client does not do" that holds `phrase`.
std::vector<std::string> readmeScreensSpans(const std::string& phrase) {
    std::istringstream in(readmeScreensRead(readmeScreensSourceRoot() / "README.md"));
    std::vector<std::string> bullets;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## ")) {
            // Every second-level heading sets the flag anew, so the next one ends the section.
            // Deeper headings start with "###" and do not match.
            inSection = line == "## What the client does not do";
            continue;
        }
        if (!inSection) continue;
        // Wrapped lines are joined to their bullet with one space, so a phrase broken over two
        // lines is still found. Text ahead of the first bullet is ignored.
        if (line.starts_with("- "))
            bullets.push_back(line);
        else if (!bullets.empty())
            bullets.back() += " " + readmeScreensTrim(line);
    }
    std::vector<std::string> spans;
    int holding = 0;
    for (const auto& bullet : bullets) {
        if (bullet.find(phrase) == std::string::npos) continue;
        ++holding;
        for (size_t b = bullet.find('`'); b != std::string::npos; b = bullet.find('`', b + 1)) {
            const size_t e = bullet.find('`', b + 1);
            if (e == std::string::npos) break;
            spans.push_back(bullet.substr(b + 1, e - b - 1));
            // Continues behind the closing backtick; otherwise it would be taken as the opening
            // one of the next pair and the text between two spans would be returned.
            b = e;
        }
    }
    // Exactly one bullet has to hold the phrase. If the README is reworded, the count becomes 0
    // and the test fails, instead of going on quietly with an empty list.
    EXPECT_EQ(holding, 1) << "bullets of the README's \"What the client does not do\" holding \"" << phrase
                          << "\"";
    return spans;
}

}  // namespace

TEST(ReadmeScreensTest, TheScanSeesTheWaysAScreenIsOpened) {
    const std::set<std::string> types = {"alpha", "beta", "gamma"};
    struct Case {
        const char* what;
        const char* source;
        std::set<std::string> opened;
    };
    // The first seven samples must yield names and the last three must yield none. In the one with
    // 1'000, treating the quote as the start of a literal would swallow the rest of the source and
    // lose alpha.
    const Case cases[] = {
        {"direct, with parameters", "UIManager::load(UI::Type::alpha, P::makeParam(1, 2));", {"alpha"}},
        {"the manager's own call", "void UIManager::openAlert() { load(UIType::beta, nullptr); }", {"beta"}},
        {"through an alias", "using T = game::UI::Type;\nvoid f() { UIManager::load(T::gamma); }", {"gamma"}},
        {"through a variable",
         "const auto s = win ? UI::Type::alpha : UI::Type::beta;\nroot->delay([s] { UIManager::load(s); }, "
         "1);",
         {"alpha", "beta"}},
        {"through a parameter",
         "void open(UI::Type type) { fade([type] { UIManager::load(type); }); }\n"
         "void f() { if (a == 4) open(UI::Type::gamma); }",
         {"gamma"}},
        {"after a digit separator", "int n = 1'000;\nUIManager::load(Type::alpha);", {"alpha"}},
        {"the first argument only",
         "UIManager::load(UI::Type::alpha, P::makeParam([] { UIManager::unload(UI::Type::beta); }));",
         {"alpha"}},
        {"closing, looking up, naming",
         "UIManager::unload(UI::Type::alpha);\nUIManager::getUI(UI::Type::beta);\nreturn T::gamma;",
         {}},
        {"another enumeration, another load",
         "UIManager::load(Reward::Type::alpha);\nroot->load(UI::Type::beta);\nScene::load(UI::Type::gamma);",
         {}},
        {"comments and texts",
         "// UIManager::load(UI::Type::alpha)\n/* UIManager::load(UI::Type::beta) */\n"
         "const char* s = \"UIManager::load(UI::Type::gamma)\";",
         {}},
    };
    for (const auto& c : cases) EXPECT_EQ(readmeScreensOpened(c.source, types), c.opened) << c.what;
}

TEST(ReadmeScreensTest, TheScreensNothingOpensAreTheOnesTheReadmeNames) {
    const auto types = readmeScreensTypes();
    const auto& opened = readmeScreensOpenedInSource();
    // Guards against a scan that found nothing. With an empty set no README name could be
    // contradicted, and the failures would point at the README and not at the scan.
    ASSERT_TRUE(opened.count("main"));
    const auto spans = readmeScreensSpans("nothing opens");
    const std::set<std::string> named(spans.begin(), spans.end());
    // Checked in both directions: here each name in the README must be a screen that the code does
    // not open, and the loop after it requires each unopened screen to be named. A new screen
    // without a load call therefore needs a README entry.
    for (const auto& name : named) {
        EXPECT_TRUE(types.count(name)) << "`" << name << "` is no screen type";
        EXPECT_FALSE(opened.count(name))
            << "the README names `" << name << "` as never opened; the code opens it";
    }
    for (const auto& type : types) {
        if (!opened.count(type)) {
            EXPECT_TRUE(named.count(type)) << "nothing opens `" << type << "`; the README does not say so";
        }
    }
}

TEST(ReadmeScreensTest, TheScreensThatShowOnlyTheirFrameOpen) {
    const auto types = readmeScreensTypes();
    const auto& opened = readmeScreensOpenedInSource();
    const auto spans = readmeScreensSpans("only their frame");
    // With no spans the loop below would check nothing and pass.
    EXPECT_FALSE(spans.empty());
    // Every code span of the bullet is taken as a screen name, so the bullet may not put anything
    // else between backticks.
    for (const auto& name : spans) {
        EXPECT_TRUE(types.count(name)) << "`" << name << "` is no screen type";
        EXPECT_TRUE(opened.count(name)) << "the README names `" << name << "` as opened; nothing opens it";
    }
}
