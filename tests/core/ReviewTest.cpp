// The review prompt on its shipped layout through the screen manager, and the link check in front of the
// open-URL stand-in.
#include "shell/ui/ReviewUI.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/net/VexaManager.h"
#include "core/platform/OpenUrlManager.h"
#include "platform/AssetCatalog.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/WebLinks.h"
#include "platform/ui/Layout.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using platform::WebLinks;
using testing_support::press;
using testing_support::textOf;

// ---- links

struct LinkCase {
    // Handed to OpenURLInBrowser exactly as written, and expected unchanged in the record when the
    // link is accepted.
    const char* url;
    // The return value expected from the call; it also selects which log line and which record the
    // test looks for.
    bool opened;
};

// The URL with every character but letters and digits as '_', so that it can name the case.
void PrintTo(const LinkCase& c, std::ostream* os) {
    std::string name = c.url;
    // The cast to unsigned char below is needed because isalnum is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    *os << (name.empty() ? "empty" : name);
}

class OpenUrlTest : public testing::TestWithParam<LinkCase> {};

// An accepted link must return true, be recorded once and unaltered, and be logged with its URL. A
// refused one must return false, leave no record and log the refusal. Both branches compare the
// entire record, so it has to be empty when a case begins.
TEST_P(OpenUrlTest, OnlyWebAndStoreLinksAreOpened) {
    const auto& c = GetParam();
    // Must exist before the call, because the lines it catches are examined afterwards.
    platform::LogCapture log;
    EXPECT_EQ(OpenUrlManager::OpenURLInBrowser(c.url), c.opened);
    if (c.opened) {
        EXPECT_EQ(WebLinks::opened(), (std::vector<std::string>{c.url}));
        EXPECT_TRUE(log.contains(std::string("open url ") + c.url));
    } else {
        EXPECT_TRUE(WebLinks::opened().empty());
        EXPECT_TRUE(log.contains("link refused"));
    }
}

INSTANTIATE_TEST_SUITE_P(Links, OpenUrlTest,
                         testing::Values(LinkCase{"https://store.example.invalid/app?id=1", true},
                                         LinkCase{"http://example.invalid/terms", true},
                                         LinkCase{"HTTPS://Example.invalid", true},
                                         LinkCase{"market://details?id=com.example.game", true},
                                         LinkCase{"javascript:alert(1)", false},
                                         LinkCase{"file:///etc/passwd", false},
                                         LinkCase{"intent://scan#Intent;end", false},
                                         LinkCase{"ftp://example.invalid/", false},
                                         LinkCase{"", false},
                                         LinkCase{"https://", false},
                                         LinkCase{"https:///path", false},
                                         LinkCase{"http:example.invalid", false},
                                         LinkCase{" https://example.invalid", false},
                                         LinkCase{"https://example.invalid/a b", false},
                                         LinkCase{"https://example.invalid/\nx", false},
                                         LinkCase{"example.invalid/page", false}));

// ---- the prompt

std::string readShippedLayout() {
    // The slash operator binds tighter than +=, so ".json" is appended to the finished path
    // without a separator. A file that cannot be opened gives an empty string here, and the
    // failure shows up only in the callers.
    std::ifstream in(std::filesystem::path(GAME_ASSETS_DIR) / "ui" / ReviewUI::kLayout += ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The screen manager on the test canvas, with the prompt's shipped layout and its texts.
class ReviewUITest : public testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests can rely on the
    // canvas and the layout being there.
    void SetUp() override {
        // The root has to be set before the canvas is instantiated by its asset path. It points at
        // the test fixtures, whereas the prompt's own layout is read from the game's assets
        // directory.
        platform::AssetCatalog::setRoot((std::filesystem::path(GAME_TEST_DATA_DIR) / "fixtures").string());
        canvas = platform::ui::Layout::instantiate("ui/test/ui_canvas");
        ASSERT_TRUE(canvas);
        auto layout = platform::ui::Layout::fromJson(readShippedLayout(), "ui/" + std::string(ReviewUI::kLayout));
        ASSERT_TRUE(layout);
        // Registers the layout under the type that open() loads, so the tests run on the shipped
        // element names and not on a copy of them.
        UIManager::addPrefab(UIType::review, layout);
        // The manager gets plain pointers to the host and the canvas; both belong to the fixture,
        // which lives until the test is over.
        UIManager::init(&host, canvas.get());
        Locale::codeDict["REVIEW_TITLE"] = "Enjoying the game?";
        Locale::codeDict["REVIEW_DESCRIPTION"] = "Rate us";
        Locale::codeDict["REVIEW_NOW"] = "Rate now";
        Locale::codeDict["REVIEW_LATER"] = "Later";
    }

    // The returned pointer does not own the screen and is null if the type holds something other
    // than a ReviewUI. EXPECT is used because ASSERT cannot return from a function with a result,
    // hence the callers assert the pointer again. No frame runs between load and lookup, so the
    // screen must exist as soon as load returns.
    ReviewUI* open() {
        UIManager::load(UIType::review);
        auto* ui = dynamic_cast<ReviewUI*>(UIManager::getUI(UIType::review));
        EXPECT_TRUE(ui);
        return ui;
    }
    // Asks the layer for its opened screen, so it also notices a prompt that exists but is no
    // longer shown.
    static bool isOpen() { return UIManager::openedOn(UILayer::review_popup) != nullptr; }

    // Declared before the canvas and therefore destroyed after it.
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
};

TEST_F(ReviewUITest, OpensWithItsTextsInTheLanguagesFont) {
    Locale::setCurLocaleLang(Language::English);
    // The name comes from the locale's own table, so the font supplied below is the one that
    // English selects, whatever it is called.
    std::string fontName = Locale::localeFont().at(Language::English);
    Locale::initFont({std::make_shared<platform::Font>(platform::Font{fontName})});
    auto* ui = open();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(isOpen());

    auto* root = ui->gameObject();
    EXPECT_EQ(textOf(root, "PopUP/Frame/Text_upper"), "Enjoying the game?");
    EXPECT_EQ(textOf(root, "PopUP/Frame/Text_down"), "Rate us");
    EXPECT_EQ(textOf(root, "PopUP/Frame/Btn_Yellow/Text"), "Rate now");
    EXPECT_EQ(textOf(root, "PopUP/Frame/Btn_brown/Text"), "Later");
    // The component's fields are checked apart from the paths above: a label found by path could
    // still be unbound in the component and miss its font.
    for (auto* t : {ui->titleText, ui->descText, ui->yesBtnText, ui->noBtnText}) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->font.name, fontName);
    }

    // A changed dictionary entry must reach a prompt that is already open through reloadLocale,
    // without closing and reopening it.
    Locale::codeDict["REVIEW_TITLE"] = "Spiel gefällig?";
    ui->reloadLocale();
    EXPECT_EQ(textOf(root, "PopUP/Frame/Text_upper"), "Spiel gefällig?");
}

TEST_F(ReviewUITest, YesOpensTheGatewaysStorePage) {
    struct Case {
        std::optional<std::string> updateUrl;  // absent: no provider record
        std::vector<std::string> opened;
    };
    // One link that passes the check, one that the check refuses, and no provider at all. The last
    // two expect an empty record, yet the press must still be handled.
    for (const Case& c : {Case{"market://details?id=com.example.idle", {"market://details?id=com.example.idle"}},
                          Case{"javascript:alert(1)", {}}, Case{std::nullopt, {}}}) {
        // Record and provider outlive a round. Without the two resets the third case would still
        // see the provider of the second, and the record would carry over links opened earlier.
        platform::WebLinks::reset();
        VexaManager::vexaProvider.reset();
        if (c.updateUrl) {
            VexaManager::vexaProvider = std::make_shared<VexaProvider>();
            VexaManager::vexaProvider->update_url = c.updateUrl;
        }
        auto* ui = open();
        ASSERT_TRUE(ui);
        EXPECT_TRUE(press(ui->gameObject(), "PopUP/Frame/Btn_Yellow"));
        EXPECT_EQ(WebLinks::opened(), c.opened) << c.updateUrl.value_or("(none)");
        // The prompt closes even when no page could be opened.
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(ReviewUITest, EveryAnswerEndsThePromptForGood) {
    enum class Answer { yes, no, back };
    for (Answer a : {Answer::yes, Answer::no, Answer::back}) {
        // Clearing the key in each round proves that the 1 read below was written by this answer
        // and not by the one before.
        platform::Prefs::DeleteKey(ReviewUI::kReviewDone);
        auto* ui = open();
        ASSERT_TRUE(ui);
        ASSERT_TRUE(isOpen());
        auto* root = ui->gameObject();
        switch (a) {
            case Answer::yes: EXPECT_TRUE(press(root, "PopUP/Frame/Btn_Yellow")); break;
            case Answer::no: EXPECT_TRUE(press(root, "PopUP/Frame/Btn_brown")); break;
            // Goes through the manager's back handling rather than a button, so the way from there
            // to the prompt is covered too.
            case Answer::back: UIManager::onPressBackButon(); break;
        }
        EXPECT_FALSE(isOpen()) << static_cast<int>(a);
        EXPECT_EQ(platform::Prefs::GetInt(ReviewUI::kReviewDone), 1) << static_cast<int>(a);
    }
    EXPECT_TRUE(platform::Prefs::HasKey(ReviewUI::kReviewDone));
}

TEST_F(ReviewUITest, ReopeningBindsTheButtonsOnce) {
    auto* ui = open();
    ASSERT_TRUE(ui);
    // The pointer is used again after this call, so unloading with false has to leave the object
    // alive.
    UIManager::unload(ui, false);
    open();
    // A further load while the prompt is already open; this must not bind the buttons again
    // either.
    open();
    ASSERT_TRUE(ui->yesBtn && ui->noBtn);
    // With two listeners a single press would run the answer twice.
    EXPECT_EQ(ui->yesBtn->onClick.listenerCount(), 1u);
    EXPECT_EQ(ui->noBtn->onClick.listenerCount(), 1u);
}

TEST(ReviewUIStandaloneTest, DestroyingTheSetUpPromptIsSafe) {
    // Built straight from the layout, without the screen manager, so the test decides the order of
    // destruction itself.
    auto root = platform::ui::Layout::fromJson(readShippedLayout(), "ui/review")->instantiate();
    auto* ui = root->addComponent<ReviewUI>();
    ui->build(nullptr);
    // Set once build has run. It confirms that the set-up took place, as otherwise there would be
    // no listeners to remove.
    ASSERT_TRUE(ui->onInit);
    // The buttons go first, then the screen removes its listeners from whatever is left.
    root->destroy();
    root.reset();
    // Nothing is left to compare; the test passes by getting here without a crash.
    SUCCEED();
}

// With only "PopUP" in the layout, build must get through without the buttons and labels and log
// the missing name. The back answer needs none of them, so it must still report the press as
// handled and store that the prompt is done.
TEST(ReviewUIStandaloneTest, ALayoutWithoutItsElementsNamesThemAndStillAnswers) {
    platform::LogCapture log;
    auto root = platform::ui::Layout::fromJson(R"({"children": [{"name": "PopUP"}]})", "ui/bare")->instantiate();
    auto* ui = root->addComponent<ReviewUI>();
    ui->build(nullptr);
    EXPECT_TRUE(log.contains("Btn_Yellow"));
    EXPECT_TRUE(ui->onBack());
    EXPECT_EQ(platform::Prefs::GetInt(ReviewUI::kReviewDone), 1);
    root->destroy();
}

}  // namespace
}  // namespace game
