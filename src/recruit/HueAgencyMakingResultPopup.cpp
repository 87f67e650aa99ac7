// The clothes draw and composition result popup.
#include "recruit/HueAgencyMakingResultPopup.h"

#include <algorithm>
#include <string>

#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "market/StampUI.h"
#include "platform/Effects.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using platform::ui::Text;
// Shows the outcome of a clothes draw or a composition, reading the results from the static
// GuardianClothesDataSet and not from the popup parameter, which carries only the reward type.
// build() picks a path: a composition or a single draw fills the one-result layout and closes on
// confirm, while a larger draw reveals its results one at a time and ends in the list. The confirm
// button drives these steps by having its handler swapped as the popup moves on. The results must
// therefore be stored before open() is called and stay unchanged until the popup closes.
constexpr const char* kHueAgencyMakingResultPopupTag = "[HueAgencyMakingResultPopup]";

// The bool is kept only so that the registration runs during static initialization, before the
// popup is requested by type.
const bool kHueAgencyMakingResultPopupRegistered =
    UIRegistry::add<HueAgencyMakingResultPopup>("HueAgencyMakingResultPopup");

}  // namespace

UIParam HueAgencyMakingResultPopup::makeParam(RewardType rewardType) {
    auto p = newParam();
    (*p)["reward_type"] = rewardType;
    return p;
}

// Only a draw is checked for stored results; a composition always loads the popup, and
// buildAssemble() copes with a missing reward.
void HueAgencyMakingResultPopup::open(RewardType rewardType) {
    if (rewardType == RewardType::Gacha && GuardianClothesDataSet::gachaResultList.empty()) {
        Log::w(kHueAgencyMakingResultPopupTag, "a draw without a clothes id, no result shown");
        return;
    }
    UIManager::load(UI::Type::hue_agency_making_result, makeParam(rewardType));
}

// Caps the count so that an index below it is valid both in the result list and in the slot array:
// 3 results give 3, 12 give 10.
int HueAgencyMakingResultPopup::resultCount() const {
    return std::min(static_cast<int>(GuardianClothesDataSet::gachaResultList.size()), kListPlaces);
}

// Runs once per popup object. The guard matters beyond cost, because the safe area inset below is
// added to the current offsets and would grow with each further run.
void HueAgencyMakingResultPopup::init() {
    if (_isInit) return;
    _isInit = true;
    auto* root = gameObject();
    _animator = requireElement<platform::Animator>(root, "PopUp");
    _confirmBtn = requireElement<platform::ui::Button>(root, "PopUp/btn_confirm");
    _confirmBtnText = requireElement<Text>(root, "PopUp/btn_confirm/Text");
    _totalSkipBtn = requireElement<platform::ui::Button>(root, "PopUp/SkipPanel/btn_skip");
    _oneObj = platform::ui::requireObject(root, "PopUp/One");
    _multiObj = platform::ui::requireObject(root, "PopUp/Multi");
    // The figure component is taken from the node if the layout has one and added otherwise, so
    // the layout may supply a bare node.
    if (auto* sd = platform::ui::requireObject(root, "PopUp/One/SD")) {
        _oneResultSD = sd->getComponent<platform::SkeletonAnimation>();
        if (!_oneResultSD) _oneResultSD = sd->addComponent<platform::SkeletonAnimation>();
    }
    _oneResultTitleText = requireElement<Text>(root, "PopUp/One/Title");
    _oneResultNameText = requireElement<Text>(root, "PopUp/One/Name");
    _oneResultGradeImage = requireElement<platform::ui::Image>(root, "PopUp/One/Grade");
    _multiResultTitleText = requireElement<Text>(root, "PopUp/Multi/Title");
    // Both values act on the vertical offsets: the bottom edge moves up by lastSafeX and the top
    // edge down by lastSafeY. With offsets of 0 and values of 30 and 40, the offsets become 30 and
    // -40.
    if (auto* rect = platform::ui::getElement<platform::ui::RectTransform>(root, "PopUp/SkipPanel")) {
        rect->setOffsetMin({rect->offsetMin().x, rect->offsetMin().y + GameView::lastSafeX});
        rect->setOffsetMax({rect->offsetMax().x, rect->offsetMax().y - GameView::lastSafeY});
    }
    for (int i = 0; i < kListPlaces; ++i) {
        auto* place = platform::ui::requireObject(root, "PopUp/Multi/Slot" + std::to_string(i + 1));
        if (!place) continue;
        auto* slot = place->getComponent<GuardianClothesBaseSlot>();
        if (!slot) slot = place->addComponent<GuardianClothesBaseSlot>();
        slot->init();
        _multiResultSlotArr[i] = slot;
    }
    initLocale();
    // This binding handles the clicks, while _totalSkipBtn points to the same button and is used
    // only to show or hide it.
    _skipBtn.bind(root, "PopUp/SkipPanel/btn_skip", [this] { onClickTotalSkipBtn(); });
}

void HueAgencyMakingResultPopup::initLocale() {
    for (auto* t : {_confirmBtnText, _oneResultTitleText, _oneResultNameText, _multiResultTitleText})
        Locale::setFontByLocale(t);
    if (_confirmBtnText) _confirmBtnText->text = Locale::get("GUILD_RAID_OK");
    if (_multiResultTitleText) _multiResultTitleText->text = Locale::get("HUE_AGENCY_MAKING_LIST_TITLE");
}

void HueAgencyMakingResultPopup::build(const UIParam& param) {
    UI::build(param);
    // The reveal restarts at the first result each time the popup is built.
    _multiRewardIdx = 0;
    init();
    _rewardType = paramOr<RewardType>(param, "reward_type", RewardType::Gacha);
    if (_rewardType == RewardType::Assemble) {
        buildAssemble();
        return;
    }
    const size_t count = GuardianClothesDataSet::gachaResultList.size();
    // open() already stops an empty draw, but build() can be reached without it. The confirm
    // handler is still bound here so that the popup can be closed.
    if (count == 0) {
        Log::w(kHueAgencyMakingResultPopupTag, "no drawn clothes to show");
        showLayout(true);
        setShown(_totalSkipBtn, false);
        bindConfirm(&HueAgencyMakingResultPopup::onClickConfirmBtn);
        return;
    }
    if (count > static_cast<size_t>(kListPlaces))
        Log::w(kHueAgencyMakingResultPopupTag, "more drawn clothes than list places, the first ten shown", count);
    if (count == 1)
        buildGachaOne();
    else
        buildGachaMulti();
}

// Replaces the confirm action. The old listeners go first, since otherwise one click would run
// both the previous step and the new one.
void HueAgencyMakingResultPopup::bindConfirm(void (HueAgencyMakingResultPopup::*handler)()) {
    if (!_confirmBtn) return;
    _confirmBtn->onClick.removeAllListeners();
    _confirmBtn->onClick.addListener([this, handler] { (this->*handler)(); });
}

void HueAgencyMakingResultPopup::showLayout(bool one) {
    setShown(_oneObj, one);
    setShown(_multiObj, !one);
}

// Shared by the single draw, the composition and each reveal step. Without a clothes row the name
// is emptied, the grade image hidden and the "New" flag cleared, so these do not carry over from
// the result shown before.
void HueAgencyMakingResultPopup::buildOneResult(const ClothesInfo& clothesInfo) {
    showLayout(true);
    const auto& model = clothesInfo.clothesModel;
    if (!model) Log::w(kHueAgencyMakingResultPopupTag, "a result without a clothes row", clothesInfo.clothesId);
    if (_oneResultNameText) _oneResultNameText->text = model ? model->getName() : "";
    auto guardianModel = model ? GuardianDataSet::getGuardianModel(model->guardian_type) : nullptr;
    if (_oneResultSD && guardianModel)
        SDManager::buildSkinGuardianSD(_oneResultSD, *guardianModel, clothesInfo.skeletonSkinName, "idle", false, true,
                                       true);
    if (_oneResultGradeImage) {
        setShown(_oneResultGradeImage, model != nullptr);
        if (model) {
            _oneResultGradeImage->sprite = ResourceManager::getGradeStarBigSprite(model->grade);
            // The size is taken after the sprite is assigned, so that it follows the new grade's
            // image.
            _oneResultGradeImage->setNativeSize();
        }
    }
    if (_animator)
        _animator->setBool("New", model && GuardianClothesDataSet::isNewClothes(model->id));
}

void HueAgencyMakingResultPopup::buildGachaOne() {
    setShown(_totalSkipBtn, false);
    buildOneResult(ClothesInfo::getClothesModelInfo(GuardianClothesDataSet::gachaResultList.front()));
    bindConfirm(&HueAgencyMakingResultPopup::onClickConfirmBtn);
    if (_oneResultTitleText) _oneResultTitleText->text = Locale::get("MAKING_SUCCESS");
}

void HueAgencyMakingResultPopup::buildAssemble() {
    setShown(_totalSkipBtn, false);
    // A missing reward becomes id 0, which goes through the same lookup as a real id.
    const int id = GuardianClothesDataSet::assembleReward ? GuardianClothesDataSet::assembleReward->clothes_id : 0;
    ClothesInfo look = ClothesInfo::getClothesModelInfo(id);
    look.clothesId = id;
    buildOneResult(look);
    bindConfirm(&HueAgencyMakingResultPopup::onClickConfirmBtn);
    if (_oneResultTitleText) _oneResultTitleText->text = Locale::get("COMPOSE_SUCCESS");
}

// Shows the result at _multiRewardIdx, which must be below resultCount(). It runs once from
// build() and again for each confirm that still has a result to reveal.
void HueAgencyMakingResultPopup::buildGachaMulti() {
    setShown(_totalSkipBtn, true);
    const int id = GuardianClothesDataSet::gachaResultList[static_cast<size_t>(_multiRewardIdx)];
    ClothesInfo look = ClothesInfo::getClothesModelInfo(id);
    look.clothesId = id;
    buildOneResult(look);
    // A second copy later in the same draw is not new.
    auto& fresh = GuardianClothesDataSet::newClothesList;
    // The removal has to follow buildOneResult(), which asks whether this id is new. For a draw of
    // ids 5, 5 the first reveal asks before 5 is removed, the second after.
    fresh.erase(std::remove(fresh.begin(), fresh.end(), id), fresh.end());
    bindConfirm(&HueAgencyMakingResultPopup::onClickGachaMultiConfirmBtn);
    if (_oneResultTitleText) _oneResultTitleText->text = Locale::get("MAKING_SUCCESS");
}

// Advances the reveal, or moves to the list after the last result. With 3 results the index goes
// 0, 1, 2 on the first two clicks; on the third, 2 + 1 reaches 3 and the list is built, after
// which confirm closes the popup.
void HueAgencyMakingResultPopup::onClickGachaMultiConfirmBtn() {
    if (_multiRewardIdx + 1 >= resultCount()) {
        buildMultiResult();
        bindConfirm(&HueAgencyMakingResultPopup::onClickConfirmBtn);
        if (_animator) _animator->setTrigger("GoList");
        return;
    }
    ++_multiRewardIdx;
    if (_animator) _animator->setTrigger("GoIdle");
    buildGachaMulti();
}

// Fills the list from the start of the draw whatever the reveal index is, so the last confirm and
// the skip button give the same list. With 3 results the first three slots are shown and the other
// seven hidden.
void HueAgencyMakingResultPopup::buildMultiResult() {
    setShown(_totalSkipBtn, false);
    showLayout(false);
    const int count = resultCount();
    for (int i = 0; i < kListPlaces; ++i) {
        auto* slot = _multiResultSlotArr[i];
        if (!slot) continue;
        setShown(slot->gameObject(), i < count);
        if (i >= count) continue;
        const int id = GuardianClothesDataSet::gachaResultList[static_cast<size_t>(i)];
        if (!GuardianClothesDataSet::getGuardianClothesModel(id))
            Log::w(kHueAgencyMakingResultPopupTag, "a listed result without a clothes row", id);
        slot->build(GuardianClothesBaseSlot::makeParam(ClothesInfo::getClothesModelInfo(id)));
    }
}

// Jumps to the list from any reveal step. Confirm must be rebound here, as it would otherwise
// still advance the reveal.
void HueAgencyMakingResultPopup::onClickTotalSkipBtn() {
    SoundControl::playEffectBtn(1);
    buildMultiResult();
    bindConfirm(&HueAgencyMakingResultPopup::onClickConfirmBtn);
    if (_animator) _animator->setTrigger("TotalSkip");
}

// After the unload only static state is touched, not members of this popup. The stamp flag is
// cleared here so that a later result does not open the card again.
void HueAgencyMakingResultPopup::onClickConfirmBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(this, false);
    if (GuardianClothesDataSet::isPlayerStamp) UIManager::load(UI::Type::stamp, StampUI::makeParam(true));
    GuardianClothesDataSet::isPlayerStamp = false;
}

void HueAgencyMakingResultPopup::onDestroy() {
    _skipBtn.release();
    // The confirm listener captures this popup, so it must not outlive it.
    if (_confirmBtn && _isInit) _confirmBtn->onClick.removeAllListeners();
}

}  // namespace game
