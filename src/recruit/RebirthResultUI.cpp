// The rebirth result popup.
#include "recruit/RebirthResultUI.h"

#include "platform/Prefs.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SDManager.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/ReviewUI.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

// Shows the outcome of a rebirth from two ready-made texts, so it computes no gains itself. build
// finds the elements on first use, sets the hero's victory figure and writes both texts; the fixed
// labels come from initLocale, which reloadLocale runs again on a language change. The button and
// the back action both leave through onClickExit, which decides what follows the popup.
const bool kRebirthResultUIRegistered = UIRegistry::add<RebirthResultUI>("RebirthResultUI");

// Skips a missing element and sets the locale's font together with the text, so a language change
// refreshes both.
void writeResultText(Text* text, const std::string& value) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = value;
}

}  // namespace

UIParam RebirthResultUI::makeParam(const std::string& earnText, const std::string& earnWelfarePointText) {
    auto p = newParam();
    (*p)["earn_text"] = earnText;
    (*p)["earn_welfare_point_text"] = earnWelfarePointText;
    return p;
}

void RebirthResultUI::init() {
    if (onInit_) return;
    auto* root = gameObject();
    if (auto* hero = platform::ui::requireObject(root, "PopUp/hero")) {
        heroSD = hero->getComponent<platform::SkeletonAnimation>();
        // The figure's component is added when the layout's node has none. heroSD stays null only
        // if the node or the component cannot be had, and build checks for that.
        if (!heroSD) heroSD = hero->addComponent<platform::SkeletonAnimation>();
    }
    title_ = requireElement<Text>(root, "PopUp/txt_title");
    description_ = requireElement<Text>(root, "PopUp/txt_description");
    gainTitle_ = requireElement<Text>(root, "PopUp/txt_gain_title");
    gem_ = requireElement<Text>(root, "PopUp/txt_gem");
    welfare_ = requireElement<Text>(root, "PopUp/txt_welfare");
    ok_ = requireElement<Text>(root, "PopUp/btn_ok/Text");
    okBtn_.bind(root, "PopUp/btn_ok", [this] { onClickExit(); });
    onInit_ = true;
    initLocale();
}

void RebirthResultUI::initLocale() {
    writeResultText(title_, Locale::get("REBIRTH_SUCCESS"));
    writeResultText(description_, Locale::get("REBIRTH_RESULT_DESCRIPTION"));
    writeResultText(gainTitle_, Locale::get("DRAGON_GEM_GAIN_VALUE"));
    writeResultText(ok_, Locale::get("DIALOG_OK"));
}

void RebirthResultUI::reloadLocale() {
    // Before init the elements are not looked up yet, and init writes the labels itself.
    if (onInit_) initLocale();
}

void RebirthResultUI::build(const UIParam& param) {
    init();
    if (heroSD) SDManager::buildPlayerVictoryHeroSD(heroSD);
    writeResultText(gem_, paramOr<std::string>(param, "earn_text", ""));
    writeResultText(welfare_, paramOr<std::string>(param, "earn_welfare_point_text", ""));
}

void RebirthResultUI::onClickExit() {
    const auto player = PlayerDataSet::player;
    // The review flag is set only while kReviewDone is below 1, its default being 0, and from
    // level 3 on: a player at level 2 is not asked.
    if (platform::Prefs::GetInt(ReviewUI::kReviewDone, 0) < 1 && player && player->level > 2) GameMain::is_review = true;
    UIManager::unload(UI::Type::rebirth_result, true);
    // Comes after the unload, so the content popup is loaded once this layer has been closed. A
    // missing or empty list opens nothing.
    if (PlayerDataSet::contentOpenList && !PlayerDataSet::contentOpenList->empty())
        UIManager::load(UI::Type::content_open);
}

bool RebirthResultUI::onBack() {
    onClickExit();
    return true;
}

void RebirthResultUI::onDestroy() { okBtn_.release(); }

}  // namespace game
