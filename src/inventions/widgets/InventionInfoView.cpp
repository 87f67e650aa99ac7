// The invention detail popups' information block.
#include "inventions/widgets/InventionInfoView.h"

#include <memory>

#include "inventions/Invention.h"
#include "inventions/widgets/InventionPopupParts.h"
#include "inventions/widgets/InventionSlot.h"
#include "platform/ui/Find.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

}  // namespace

// Looks up the elements of an invention's detail block under one path prefix and fills them from
// an invention. Binding comes first, because initLocale and showTexts write through the pointers
// stored here. The prefix is joined to the names as it stands: "PopUp/frame/" gives
// "PopUp/frame/NameText". The big slot and the count text are bound here, but showTexts leaves
// both alone.
void InventionInfoView::bind(platform::GameObject* root, const std::string& frame) {
    if (auto* node = platform::ui::requireObject(root, frame + "InventionBigSlot")) {
        bigSlot = node->getComponent<InventionBigSlot>();
        if (!bigSlot) bigSlot = node->addComponent<InventionBigSlot>();
        bigSlot->init();
    }
    gradeImage = requireElement<platform::ui::Image>(root, frame + "GradeImage");
    nameText = requireElement<Text>(root, frame + "NameText");
    countText = requireElement<Text>(root, frame + "CountText");
    equipTitle = requireElement<Text>(root, frame + "Info/Grid/Equip/text_name");
    equipText = requireElement<Text>(root, frame + "Info/Grid/Equip/text1");
    randomTitle = requireElement<Text>(root, frame + "Info/Grid/Random/text_name");
    // The array counts from 0 and the layout names from 1, so optionTexts[0] is bound to "text1"
    // and optionTexts[2] to "text3".
    for (int i = 0; i < 3; ++i)
        optionTexts[i] = requireElement<Text>(root, frame + "Info/Grid/Random/text" + std::to_string(i + 1));
}

void InventionInfoView::initLocale() {
    applyLocaleFont({nameText, countText, equipTitle, equipText, randomTitle, optionTexts[0], optionTexts[1],
                     optionTexts[2]});
    invention_ui::setText(equipTitle, Locale::get("INVENTION_EQUIP_EFFECT"));
    invention_ui::setText(randomTitle, Locale::get("INVENTION_RANDOM_EFFECT"));
}

void InventionInfoView::showTexts(const Invention& inv) {
    auto model = inv.model();
    // Without a model the stars stay as they were. The native size is taken after the new sprite
    // is set, since it follows from that sprite.
    if (gradeImage && model) {
        gradeImage->sprite = ResourceManager::getGradeStarBigSprite(model->grade);
        gradeImage->setNativeSize();
    }
    invention_ui::setText(nameText, "<color=#FDFCB7><size=24>Lv." + std::to_string(inv.level()) + "</size></color> " +
                              (model ? model->getName() : std::string()));
    invention_ui::setText(equipText, inv.getInventionEffectValueStr());
    const std::shared_ptr<const InventionOptionModel> options[] = {inv.getOptionModel1(), inv.getOptionModel2(),
                                                                   inv.getOptionModel3()};
    // An option id of 0 means no option. Its text is still written, as an empty string, so a line
    // from the invention shown before does not remain; the same happens when an id has no model.
    const int ids[] = {inv.option1, inv.option2, inv.option3};
    for (int i = 0; i < 3; ++i)
        invention_ui::setText(optionTexts[i], ids[i] != 0 && options[i] ? options[i]->getOptionStr() : std::string());
}

}  // namespace game
