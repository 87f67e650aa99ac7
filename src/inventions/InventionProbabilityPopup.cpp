// The shard shop's chance popup.
#include "inventions/InventionProbabilityPopup.h"

#include "core/foundation/Util.h"
#include "inventions/Invention.h"
#include "inventions/InventionDataSet.h"
#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Lists the chance of each star grade for the shard shop's draws. init() builds a table that ties
// each text element to a weight field of the invention constants, and setTexts() walks the table
// to write titles and lines. A language reload repeats only setTexts(), as the table holds keys
// and field pointers rather than finished texts.
const bool kInventionProbabilityPopupRegistered =
    UIRegistry::add<InventionProbabilityPopup>("InventionProbabilityPopup");
using ICM = InventionConstModel;

}  // namespace

// Weights count hundredths of a percent: 1250 is shown as 12.5%. The division is done in float,
// because whole numbers would cut this to 12.
std::string InventionProbabilityPopup::chanceLine(int grade, int weight) {
    return Locale::get("RANK_" + std::to_string(grade)) + " : " +
           Util::digit(static_cast<float>(weight) / 100.0f) + "%";
}

void InventionProbabilityPopup::init() {
    if (onInit_) return;
    onInit_ = true;
    // The grade picks both the RANK_ name and the element, so grade 6 is bound to content/6/text
    // in its section. An entry must therefore match the layout.
    sections_ = {
        {"3to6",
         "INVENTION_SHARDSHOP_INFO_CHANCE_1",
         nullptr,
         {{6, &ICM::six_star_invention_pick_weight_three},
          {5, &ICM::five_star_invention_pick_weight_three},
          {4, &ICM::four_star_invention_pick_weight_three},
          {3, &ICM::three_star_invention_pick_weight_three}}},
        {"4to6",
         "INVENTION_SHARDSHOP_INFO_CHANCE_2",
         nullptr,
         {{6, &ICM::six_star_invention_pick_weight},
          {5, &ICM::five_star_invention_pick_weight},
          {4, &ICM::four_star_invention_pick_weight}}},
        {"5to6",
         "INVENTION_SHARDSHOP_INFO_CHANCE_3",
         nullptr,
         {{6, &ICM::six_star_invention_pick_weight_two}, {5, &ICM::five_star_invention_pick_weight_two}}},
    };
    auto* root = gameObject();
    // Goes by reference, because the elements found are stored back into the table.
    for (auto& s : sections_) {
        const std::string base = std::string("PopUp/") + s.name + "/";
        s.title = platform::ui::requireElement<platform::ui::Text>(root, base + "Text_subject");
        for (auto& l : s.lines)
            l.text = platform::ui::requireElement<platform::ui::Text>(
                root, base + "content/" + std::to_string(l.grade) + "/text");
    }
    dimBtn_.bind(root, "dim", [this] { onClickDim(); });
    setTexts();
}

void InventionProbabilityPopup::setTexts() {
    const auto& model = InventionDataSet::invention_const_model;
    for (auto& s : sections_) {
        if (s.title) {
            Locale::setFontByLocale(s.title);
            s.title->text = Locale::get(s.titleKey);
        }
        for (auto& l : s.lines) {
            if (!l.text) continue;
            Locale::setFontByLocale(l.text);
            // Without the constants the weight counts as 0, and the line still appears with a
            // chance of zero.
            l.text->text = chanceLine(l.grade, model ? (*model).*(l.weight) : 0);
        }
    }
}

void InventionProbabilityPopup::build(const UIParam&) {
    init();
    gameObject()->setActive(true);
}

void InventionProbabilityPopup::reloadLocale() {
    // Before init() there is no table to rewrite; the first build writes the texts itself.
    if (onInit_) setTexts();
}

void InventionProbabilityPopup::onClickDim() { UIManager::unload(UI::Type::invention_probability); }

void InventionProbabilityPopup::onDestroy() { dimBtn_.release(); }

}  // namespace game
