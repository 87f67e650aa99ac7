// The dmon dungeon star reward popup and its quest slot.
#include "dmons/DmonDungeonStarRewardPopup.h"

#include <sstream>
#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "dmons/DmonDungeonLogic.h"
#include "platform/ui/Find.h"
#include "player/GetRewardPopup.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceTexts.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Lists the star quests of one difficulty and lets the player claim their rewards. The popup's
// build writes the resources and the star total, then buildScroll gives each quest row a slot from
// a pool. A slot works out its own state from the player's quest record and collected stars, and
// rebuilds itself once a claim completes. Both classes guard init with onInit, and their
// reloadLocale does nothing until that flag is set, so init sets the flag before calling it.
constexpr const char* kDmonStarRewardTag = "[DmonDungeonStarRewardPopup]";
constexpr int kDmonStarSlotsMade = 8;
using Key = Updater::CallbackKey;

// Registration happens as a side effect of initialising this constant, which ties the popup's name
// to its class.
const bool kDmonDungeonStarRewardPopupRegistered =
    UIRegistry::add<DmonDungeonStarRewardPopup>("DmonDungeonStarRewardPopup");

// Without a player record the count is 0, so a quest that needs at least one star reads as locked.
int dmonStarsCollected(int difficulty) {
    const auto& record = DmonDataSet::player_dmon_dungeon;
    return record ? record->getStarCollect(difficulty) : 0;
}

// The count in its default decimal text: 100 for 100, 2.5 for 2.5.
std::string dmonStarRewardCount(double count) {
    // A stream's default format keeps six significant digits and drops trailing zeros, so whole
    // counts up to 999999 print as plain digits.
    std::ostringstream out;
    out << count;
    return out.str();
}

}  // namespace

// ---- slot

void DmonDungeonStarSlot::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::Text;
    auto* root = gameObject();
    questNameText = requireElement<Text>(root, "Name");
    rewardValueText = requireElement<Text>(root, "Reward/Value");
    const std::pair<Reward::Type, const char*> icons[] = {{Reward::Type::cash, "Icon_dia"},
                                                         {Reward::Type::four_five_star_recruit, "Icon_ticket45"},
                                                         {Reward::Type::five_star_recruit, "Icon_ticket5"},
                                                         {Reward::Type::promotion_ticket, "Icon_promotion"}};
    for (const auto& [type, name] : icons) {
        // A missing icon is only logged. Its type stays out of rewardIconDic, so the loops over
        // the map never meet a null pointer.
        if (auto o = root->find(std::string("Reward/") + name))
            rewardIconDic[type] = o.get();
        else
            Log::w(kDmonStarRewardTag, "slot without icon", name);
    }
    get_.bind(root, "btn_GetReward", [this] { onClickGetBtn(); });
    if (auto o = root->find("btn_Disabled")) disabledObj = o.get();
    if (auto o = root->find("btn_Finished")) finishedObj = o.get();
    // Each label is stored even when it is null, because reloadLocale pairs labels_ with its keys
    // by index; skipping one would shift the texts after it.
    for (const char* label : {"btn_GetReward/Text", "btn_Disabled/Text", "btn_Finished/Text"})
        labels_.push_back(requireElement<Text>(root, label));
    onInit = true;
    reloadLocale();
}

void DmonDungeonStarSlot::reloadLocale() {
    if (!onInit) return;
    const char* keys[] = {"OBTAIN_REWARD", "OBTAIN_REWARD", "COMPLETE"};
    for (size_t i = 0; i < labels_.size(); ++i)
        if (labels_[i]) {
            Locale::setFontByLocale(labels_[i]);
            labels_[i]->text = Locale::get(keys[i]);
        }
    // The name depends on the quest row, so it is written only once a row is set; build calls this
    // method again for that reason.
    if (questNameText && dqm)
        questNameText->text =
            Locale::getValue("DMON_QUEST_BODY", std::vector<std::string>{Util::digit(dqm->star_count)}).value_or("");
}

void DmonDungeonStarSlot::build(std::shared_ptr<const DmonQuestModel> row) {
    init();
    // A slot is reused for other rows, so all icons and all three state objects go off before the
    // new row chooses its own. A null row leaves them off.
    for (auto& [type, icon] : rewardIconDic) icon->setActive(false);
    if (get_.button) get_.button->gameObject()->setActive(false);
    if (disabledObj) disabledObj->setActive(false);
    if (finishedObj) finishedObj->setActive(false);
    // The row has to be stored before reloadLocale runs, since the quest name is made from dqm.
    dqm = std::move(row);
    if (!dqm) return;
    reloadLocale();
    // A reward type that has no icon in the map shows only its value.
    if (auto it = rewardIconDic.find(dqm->reward.reward_type); it != rewardIconDic.end()) it->second->setActive(true);
    if (rewardValueText) rewardValueText->text = dmonStarRewardCount(dqm->reward.count);
    // The claim record is tested first, so a claimed quest shows as finished whatever the star
    // count. Otherwise, for a quest of 30 stars, 29 collected shows the disabled object and 30
    // shows the claim button.
    if (DmonDataSet::getPlayerDmonQuest(dqm->difficulty, dqm->star_count)) {
        if (finishedObj) finishedObj->setActive(true);
    } else if (dmonStarsCollected(dqm->difficulty) < dqm->star_count) {
        if (disabledObj) disabledObj->setActive(true);
    } else if (get_.button) {
        get_.button->gameObject()->setActive(true);
    }
}

void DmonDungeonStarSlot::onClickGetBtn() {
    SoundControl::playEffectBtn(1);
    if (!dqm) return;
    DmonDungeonLogic::dmonQuestComplete(dqm->difficulty, dqm->star_count, [this] { afterDmonQuestComplete(); });
}

void DmonDungeonStarSlot::afterDmonQuestComplete() {
    // This copy keeps the row for the reward popup independently of dqm, which build reassigns.
    // The rebuild reads the quest record again, so the slot's state follows the stored claim.
    const auto row = dqm;
    build(row);
    if (row)
        UIManager::load(UI::Type::get_reward,
                        GetRewardPopup::makeParam(GetRewardPopup::GetRewardType::pyramid, row->reward, nullptr));
}

void DmonDungeonStarSlot::onDestroy() { get_.release(); }

// ---- popup

UIParam DmonDungeonStarRewardPopup::makeParam(int difficulty) {
    auto p = newParam();
    (*p)["difficulty"] = difficulty;
    return p;
}

void DmonDungeonStarRewardPopup::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::Text;
    auto* root = gameObject();
    // The dim area, the close button and onBack share one handler, so closing plays the same sound
    // and unloads the same way in each case.
    dim_.bind(root, "dim", [this] { onClickCloseBtn(); });
    close_.bind(root, "Popup/btn_close", [this] { onClickCloseBtn(); });
    const std::pair<Reward::Type, const char*> resources[] = {{Reward::Type::cash, "Cash"},
                                                             {Reward::Type::dragon_gem, "DragonGem"},
                                                             {Reward::Type::flask, "Flask"},
                                                             {Reward::Type::gold, "Gold"}};
    for (const auto& [type, name] : resources)
        resourceTextDic[type] = requireElement<Text>(root, std::string("Popup/Resource/") + name + "/Text");
    // The text pointers are taken from resourceTextDic, so the loop above must have filled it
    // first.
    resourceTexts.addCash(resourceTextDic[Reward::Type::cash]);
    resourceTexts.add(Key::resource_change_dragon_gem, resourceTextDic[Reward::Type::dragon_gem],
                      ResourceTexts::dragonGem());
    resourceTexts.addFlask(resourceTextDic[Reward::Type::flask]);
    resourceTexts.addGold(resourceTextDic[Reward::Type::gold]);
    starText = requireElement<Text>(root, "Popup/Star/Text");
    descriptionText = requireElement<Text>(root, "Popup/Description");
    if (auto c = root->find("Popup/Scroll/Viewport/Content"))
        content_ = c.get();
    else
        Log::e(kDmonStarRewardTag, "no Popup/Scroll/Viewport/Content: no slots");
    if (content_)
        if (auto layout = PrefabManager::getInstancePrefab("dmon_dungeon_star_slot"))
            for (int i = 0; i < kDmonStarSlotsMade; ++i) {
                auto obj = layout->instantiate(content_);
                // The pooled copies are made ahead of use and switched off, because takeSlot reads
                // an inactive object as a free one.
                obj->addComponent<DmonDungeonStarSlot>();
                obj->setActive(false);
                slotPool_.push_back(obj);
            }
    onInit = true;
    reloadLocale();
}

void DmonDungeonStarRewardPopup::build(const UIParam& param) {
    init();
    // A missing parameter falls back to difficulty 1. It must be set before the two build steps
    // below, which read it.
    difficulty = paramOr<int>(param, "difficulty", 1);
    buildResource();
    buildCollectStar();
    buildScroll();
}

void DmonDungeonStarRewardPopup::buildResource() {
    resourceTexts.write();
}

void DmonDungeonStarRewardPopup::buildCollectStar() {
    if (!starText) return;
    const auto floors = DmonDataSet::getDmonDungeonModelList(difficulty);
    // Three stars per floor: 10 floors give 30, so 12 collected stars read 12/30. A difficulty
    // without a floor list counts as 0.
    const int total = floors ? static_cast<int>(floors->size()) * 3 : 0;
    const std::string count = Util::digit(dmonStarsCollected(difficulty)) + "/" + Util::digit(total);
    // If the locale has no such text, the bare count is shown instead.
    starText->text = Locale::getValue("DMON_QUEST_COUNT", std::vector<std::string>{count}).value_or(count);
}

// Returns a slot that is switched on for use. The first inactive object in the pool is taken; with
// the eight prepared slots in use, a ninth row makes a new one, which joins the pool and serves
// later builds too. The result is null when the content node or the template is absent.
DmonDungeonStarSlot* DmonDungeonStarRewardPopup::takeSlot() {
    for (auto& obj : slotPool_)
        if (!obj->activeSelf()) {
            obj->setActive(true);
            return obj->getComponent<DmonDungeonStarSlot>();
        }
    if (!content_) return nullptr;
    auto layout = PrefabManager::getInstancePrefab("dmon_dungeon_star_slot");
    if (!layout) return nullptr;
    auto obj = layout->instantiate(content_);
    slotPool_.push_back(obj);
    return obj->addComponent<DmonDungeonStarSlot>();
}

void DmonDungeonStarRewardPopup::clearScroll() {
    // Switching a slot off is also what hands it back to the pool. slotList only borrows its
    // pointers; the objects are held by slotPool_.
    for (auto* slot : slotList) slot->gameObject()->setActive(false);
    slotList.clear();
}

void DmonDungeonStarRewardPopup::buildScroll() {
    // The old slots have to be returned before new ones are taken, or each rebuild would enlarge
    // the pool.
    clearScroll();
    const auto rows = DmonDataSet::getDmonQuestModelList(difficulty);
    if (!rows) {
        Log::w(kDmonStarRewardTag, "no star quest rows for difficulty", difficulty);
        return;
    }
    for (const auto& row : *rows) {
        auto* slot = takeSlot();
        // No slot now means none for the later rows either, so the loop ends and the rows already
        // placed stay.
        if (!slot) break;
        slot->build(row);
        slotList.push_back(slot);
    }
}

void DmonDungeonStarRewardPopup::reloadLocale() {
    if (!onInit) return;
    if (descriptionText) {
        Locale::setFontByLocale(descriptionText);
        descriptionText->text = Locale::get("DMON_QUEST_DESCRIPTION");
    }
    // The walk covers the whole pool, not just slotList; slots that have not been built yet return
    // at once from their own reloadLocale.
    for (auto& obj : slotPool_)
        if (auto* slot = obj->getComponent<DmonDungeonStarSlot>()) slot->reloadLocale();
}

void DmonDungeonStarRewardPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::dmon_dungeon_star_reward, false);
}

bool DmonDungeonStarRewardPopup::onBack() {
    onClickCloseBtn();
    return true;
}

void DmonDungeonStarRewardPopup::onDestroy() {
    dim_.release();
    close_.release();
}

}  // namespace game
