// The miner transcendence popup.
#include "headquarters/MinerTranscendUI.h"

#include <string>
#include <utility>

#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/CommandCenterLogic.h"
#include "headquarters/MineWorker.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;
// Builds and runs the popup that confirms a miner's transcendence. makeParam packs the miner and
// the continuation, and build unpacks them, wires the elements once through init and fills in the
// name and both prices. A press on the yes button goes through onClickTranscend, which checks the
// prices and sends the request. The reply either reaches onAfterTransend, which runs the
// continuation and closes, or only clears sending_. The replies share alive_ with the popup, so
// one that arrives after onDestroy does nothing.
const bool kMinerTranscendUIRegistered = UIRegistry::add<MinerTranscendUI>("MinerTranscendUI");

}  // namespace

// The two keys must stay the same as the ones build reads; a key build cannot find falls back to
// nullptr there.
UIParam MinerTranscendUI::makeParam(std::shared_ptr<MineWorker> miner, Callback cb) {
    auto p = newParam();
    (*p)["miner"] = std::move(miner);
    (*p)["transcend_cb"] = std::move(cb);
    return p;
}

// The current tier selects the model column: a tier 0 miner pays transcend_honor_cost, a tier 1
// miner transcend_honor_cost_2. A miner without a model also yields 0.
int MinerTranscendUI::honorCost(const MineWorker& miner) {
    const auto model = miner.model();
    if (!model) return 0;
    switch (miner.tier()) {
        case 0: return model->transcend_honor_cost;
        case 1: return model->transcend_honor_cost_2;
        default: return 0;
    }
}

// Runs its body once per popup, however often build is called, so the buttons are bound a single
// time. The handlers capture this, which is why onDestroy releases both buttons.
void MinerTranscendUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    titleText = requireElement<Text>(root, "PopUp/frame/title/Text");
    resourceTitleText = requireElement<Text>(root, "PopUp/frame_inner/title_frame/Text");
    descText = requireElement<Text>(root, "PopUp/Text_sub");
    transcendText = requireElement<Text>(root, "PopUp/Text");
    goldText = requireElement<Text>(root, "PopUp/frame_inner/amount/Slot1/Text");
    honorCoinText = requireElement<Text>(root, "PopUp/frame_inner/amount/Slot2/Text");
    noBtnText = requireElement<Text>(root, "PopUp/btn/btn_no/Text");
    transcendBtnText = requireElement<Text>(root, "PopUp/btn/btn_yes/Text");
    noBtn.bind(root, "PopUp/btn/btn_no", [this] { onClickExit(); });
    transcendBtn.bind(root, "PopUp/btn/btn_yes", [this] { onClickTranscend(); });
    onInit = true;
    initLocale();
}

// Also reached through reloadLocale, so it may run again at any time after init. Texts that are
// still null are skipped.
void MinerTranscendUI::initLocale() {
    const std::pair<Text*, const char*> fixed[] = {
        {titleText, "MINER_TRANSCEND_TITLE"},         {resourceTitleText, "MINER_TRANSCEND_RESOURCE_TITLE"},
        {descText, "MINER_TRANSCEND_DESCRIPTION_2"}, {noBtnText, "DIALOGUE_NO"},
        {transcendBtnText, "TRANSCEND"},
    };
    for (const auto& [text, key] : fixed) {
        if (!text) continue;
        Locale::setFontByLocale(text);
        text->text = (Locale::get(key));
    }
    // These three get only the font, because their content depends on the miner and is written by
    // build.
    for (Text* text : {transcendText, goldText, honorCoinText})
        if (text) Locale::setFontByLocale(text);
}

void MinerTranscendUI::build(const UIParam& param) {
    init();
    minerInfo = paramOr<std::shared_ptr<MineWorker>>(param, "miner", nullptr);
    transcendCb = paramOr<Callback>(param, "transcend_cb", nullptr);
    // A popup built again must not inherit the lock of an earlier request, or its yes button would
    // stay dead.
    sending_ = false;
    if (!minerInfo) {
        Log::e("[MinerTranscendUI]", "opened without a miner");
        return;
    }
    if (transcendText)
        transcendText->text = (Locale::getValue("MINER_TRANSCEND_DESCRIPTION_1",
                                                std::vector<std::string>{Locale::getMinerName(minerInfo->index)})
                                   .value_or(""));
    if (goldText)
        goldText->text = (ZUtil::getSimplifiedBigDouble(CommandCenterDataSet::getMinerTrancendCost(*minerInfo), 0, 2));
    if (honorCoinText && minerInfo->tier() < 2) honorCoinText->text = (std::to_string(honorCost(*minerInfo)));
}

void MinerTranscendUI::onClickTranscend() {
    const auto& player = PlayerDataSet::player;
    if (!minerInfo || !player || sending_) return;
    // A balance equal to the price passes: with a price of 50, 49 coins give the toast and 50 go
    // on to the gold check. Nothing is deducted here.
    if (player->honor_coin < honorCost(*minerInfo)) {
        UIManager::playToast(Locale::get("DIALOG_NOT_ENOUGH_HONOR_COIN"));
        return;
    }
    if (player->gold() < CommandCenterDataSet::getMinerTrancendCost(*minerInfo)) {
        UIManager::playToast(Locale::get("DIALOG_NOT_ENOUGH_GOLD"));
        return;
    }
    // Set before the call, so a reply that came back during workerTranscend would still have the
    // last word on the flag.
    sending_ = true;
    // A refused request leaves the popup open and lets the next press through.
    CommandCenterLogic::workerTranscend(
        minerInfo->worker_type, [this, alive = alive_] { if (*alive) onAfterTransend(); },
        [this, alive = alive_] { if (*alive) sending_ = false; });
}

// Runs only for an accepted request. The continuation is called through a local copy, which stays
// valid even if transcendCb is reassigned while it runs.
void MinerTranscendUI::onAfterTransend() {
    sending_ = false;
    Callback cb = transcendCb;
    if (cb) cb();
    exitUI();
}

void MinerTranscendUI::onClickExit() { exitUI(); }

void MinerTranscendUI::exitUI() { UIManager::unload(this, false); }

// Turning alive_ false comes first; the pending replies hold their own copy of the pointer and
// test it before they touch this.
void MinerTranscendUI::onDestroy() {
    *alive_ = false;
    noBtn.release();
    transcendBtn.release();
}

}  // namespace game
