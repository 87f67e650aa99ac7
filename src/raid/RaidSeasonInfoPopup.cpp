// The raid season popup, its four tab panels and their rows.
#include "raid/RaidSeasonInfoPopup.h"

#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceTexts.h"
#include "raid/GuildRaidLogic.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidSeasonEndPopup.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

// A season popup with four tabs. changeMainTab() stores the tab number, BuildMain() shows the
// matching content and calls Build() on its panel, and the panel fills its rows from
// GuildbossDataSet. The reward panel draws at once from the data held, while the ranking and
// member panels send a request first and draw in its callback. Rows are created on demand, kept in
// a map under their position counted from 1, and hidden and reused on later builds. Request
// callbacks check a weak handle before they touch the panel.
constexpr const char* kRaidSeasonInfoPopupTag = "RaidSeasonInfoPopup";
const bool kRaidSeasonInfoPopupRegistered = UIRegistry::add<RaidSeasonInfoPopup>("RaidSeasonInfoPopup");

// The order matters: seasonShowMedal() uses rank - 1 as the index into the medals bound from these
// paths.
constexpr const char* kSeasonMedalPaths[3] = {"Rank/icon_medal_gold", "Rank/icon_medal_silver",
                                              "Rank/icon_medal_bronze"};

void seasonBindMedals(platform::GameObject* root, std::array<platform::GameObject*, 3>& medals) {
    for (size_t i = 0; i < medals.size(); ++i) medals[i] = requireObject(root, kSeasonMedalPaths[i]);
}

// seasonShowMedal() only switches a medal on, so a reused row has to hide all three first or it
// could show two.
void seasonHideMedals(const std::array<platform::GameObject*, 3>& medals) {
    for (auto* m : medals) setShown(m, false);
}

// Ranks 1 to 3 show their medal and no text; true when one did.
bool seasonShowMedal(const std::array<platform::GameObject*, 3>& medals, int rank) {
    // The check also guards the index: rank 3 becomes index 2, while -1, 0 and 4 return false and
    // leave the rank to the caller's text.
    if (rank < 1 || rank > 3) return false;
    setShown(medals[static_cast<size_t>(rank - 1)], true);
    return true;
}

void seasonSetText(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void seasonFonts(std::initializer_list<Text*> texts) {
    for (auto* t : texts)
        if (t) Locale::setFontByLocale(t);
}

// Row is the component to add and Base the type the map stores, which lets previous season rows
// share a map with the current season type. Without an object nothing is stored, so a later call
// for the same position tries again. The map holds plain pointers and relies on the row objects
// staying alive as long as the panel uses them.
template <class Row, class Base>
Row* seasonRowAt(std::map<int, Base*>& dict, const std::shared_ptr<platform::GameObject>& obj, int n) {
    if (!obj) return nullptr;
    auto* row = obj->addComponent<Row>();
    row->initUI();
    dict[n] = row;
    return row;
}

// A weak handle on a component's object: a reply arriving after the popup is gone builds nothing.
std::weak_ptr<platform::GameObject> seasonHandle(platform::Component* c) {
    // A component without an object yields an empty handle, whose lock() fails, so the reply is
    // dropped.
    return c->gameObject() ? c->gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

}  // namespace

// ---- reward row

void RaidSeasonRewardSlot::initUI() {
    // initUI() runs when the row is created and again from each Build(), so the binding must
    // happen only once.
    if (onInit) return;
    auto* root = gameObject();
    seasonBindMedals(root, objRankIcon);
    textRank = requireElement<Text>(root, "Rank/Text_Rank");
    textDiamond = requireElement<Text>(root, "Reward_Diamond/Text");
    textHonorCoin = requireElement<Text>(root, "Reward_HonorCoin/Text");
    onInit = true;
    initLocale();
}

void RaidSeasonRewardSlot::initLocale() {
    // All three texts hold row data, so a locale change affects only their fonts.
    seasonFonts({textRank, textDiamond, textHonorCoin});
}

// A reused row still carries its last reward. Build() writes either a medal or a rank text, so
// whatever it does not write has to be cleared here.
void RaidSeasonRewardSlot::ClearSlot() {
    seasonHideMedals(objRankIcon);
    for (auto* t : {textRank, textDiamond, textHonorCoin}) seasonSetText(t, "");
    rewardData.reset();
}

void RaidSeasonRewardSlot::Build(std::shared_ptr<const GuildbossSeasonRewardModel> row) {
    initUI();
    ClearSlot();
    rewardData = std::move(row);
    if (!rewardData) return;
    const std::string range =
        std::to_string(rewardData->rank_start) + "~" + std::to_string(rewardData->rank_end);
    // Type 1 treats the range as ranks: a start of 1 to 3 shows that medal, and 4 to 10 shows
    // "4~10". Other types treat it as percentages, so 11 to 20 shows "11~20%" and a start of 1
    // gets no medal.
    if (rewardData->type == 1) {
        if (!seasonShowMedal(objRankIcon, rewardData->rank_start)) seasonSetText(textRank, range);
    } else {
        seasonSetText(textRank, range + "%");
    }
    seasonSetText(textDiamond, rewardData->reward_dia);
    seasonSetText(textHonorCoin, rewardData->reward_honor);
}

// ---- guild ranking rows

void RaidSeasonRankingSlot::bindGuild() {
    // Binds the elements that the current and previous season rows have in common. The gauge is
    // bound separately, in the current season row's initUI().
    auto* root = gameObject();
    seasonBindMedals(root, objRankIcon);
    textRank = requireElement<Text>(root, "Rank/Text_Rank");
    imgEmblem = requireElement<platform::ui::Image>(root, "Embelm/Sample");
    objMagi = requireObject(root, "Embelm/icon_magi");
    objMeca = requireObject(root, "Embelm/icon_mecha");
    textName = requireElement<Text>(root, "Text_name");
    textLevel = requireElement<Text>(root, "Text_Level");
    textStage = requireElement<Text>(root, "Info/Text_stage");
    textBossHp = requireElement<Text>(root, "Info/Text_bossHP");
}

void RaidSeasonRankingSlot::initUI() {
    if (onInit) return;
    bindGuild();
    imgGauge = requireElement<platform::ui::Image>(gameObject(), "Info/Gauge/HP_mask");
    onInit = true;
    initLocale();
}

void RaidSeasonRankingSlot::initLocale() {
    seasonFonts({textRank, textName, textLevel, textStage, textBossHp});
}

// Both legion icons go off along with the medals, so a row without a view shows neither;
// buildGuild() turns one back on.
void RaidSeasonRankingSlot::ClearSlot() {
    seasonHideMedals(objRankIcon);
    setShown(objMagi, false);
    setShown(objMeca, false);
    for (auto* t : {textRank, textName, textLevel, textStage, textBossHp}) seasonSetText(t, "");
    rankData.reset();
}

// Fills the part common to both kinds of ranking row. The result tells the calling Build() whether
// there is a view; on false the row stays cleared and rankData must not be read.
bool RaidSeasonRankingSlot::buildGuild(std::shared_ptr<GuildbossRankView> view) {
    initUI();
    ClearSlot();
    rankData = std::move(view);
    if (!rankData) return false;
    // A rank of -1 means the guild has only a percentage: a percent_rank of 15 shows "15%".
    // Otherwise rank 2 switches on the silver medal inside the condition and writes no text, and
    // rank 12 shows "12".
    if (rankData->rank == -1)
        seasonSetText(textRank, std::to_string(rankData->percent_rank) + "%");
    else if (!seasonShowMedal(objRankIcon, rankData->rank))
        seasonSetText(textRank, std::to_string(rankData->rank));
    if (imgEmblem) imgEmblem->sprite = GuildDataSet::getEmblemSprite(rankData->guild_emblem);
    // The name is data rather than a locale string, so it is escaped before it goes into the text.
    seasonSetText(textName, RichText::escape(rankData->guild_name));
    seasonSetText(textLevel, "Lv." + std::to_string(rankData->guild_level));
    // Any legion other than "Magi", an empty one included, shows the mecha icon.
    const bool magi = rankData->guild_legion == "Magi";
    setShown(objMagi, magi);
    setShown(objMeca, !magi);
    return true;
}

void RaidSeasonRankingSlot::Build(std::shared_ptr<GuildbossRankView> view) {
    // The view is moved away here, so the code below reads rankData instead.
    if (!buildGuild(std::move(view))) return;
    // A boss without HP has no share left to show.
    const float r = rankData->max_hp > 0
                        ? static_cast<float>(rankData->cur_hp) / static_cast<float>(rankData->max_hp)
                        : 0.0f;
    seasonSetText(textStage, Locale::getValueDataDefault("GUILD_RAID_RANKING_SLOT_CURRENT_STAGE", "",
                                                         {std::to_string(rankData->floor)}));
    // The cast cuts the fraction off: 999 of 1000 HP shows 99, and 1 of 1000 shows 0 while the
    // gauge still gets 0.001.
    seasonSetText(textBossHp, Locale::getValueDataDefault("GUILD_RAID_RANKING_SLOT_BOSS_HP", "",
                                                          {std::to_string(static_cast<int>(r * 100.0f))}));
    // The gauge takes the share itself, not the percentage: half the HP is 0.5.
    if (imgGauge) imgGauge->setFillAmount(r);
}

void RaidSeasonPrevRankingSlot::initUI() {
    if (onInit) return;
    bindGuild();
    onInit = true;
    initLocale();
}

// The two info texts change roles here: textStage becomes a fixed label and textBossHp shows the
// floor number. The label is written only here, so a locale change reaches it at the next Build().
void RaidSeasonPrevRankingSlot::Build(std::shared_ptr<GuildbossRankView> view) {
    if (!buildGuild(std::move(view))) return;
    seasonSetText(textStage, Locale::get("GUILD_RAID_PREV_SEASON_STAGE"));
    seasonSetText(textBossHp, std::to_string(rankData->floor));
}

// ---- member row

void RaidSeasonMemberRankingSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textName = requireElement<Text>(root, "Text_name");
    seasonBindMedals(root, objRankIcon);
    textRank = requireElement<Text>(root, "Rank/Text_Rank");
    textPoint = requireElement<Text>(root, "Text_Point");
    onInit = true;
    initLocale();
}

void RaidSeasonMemberRankingSlot::initLocale() {
    seasonFonts({textName, textRank, textPoint});
}

void RaidSeasonMemberRankingSlot::Build(std::shared_ptr<PlayerGuildboss> record) {
    initUI();
    // A reused row that goes from rank 4 to rank 2 would otherwise show "4" beside the silver
    // medal, as the rank text is written only when no medal is shown.
    seasonHideMedals(objRankIcon);
    seasonSetText(textRank, "");
    seasonSetText(textPoint, "");
    selectData = std::move(record);
    if (!selectData) return;
    if (!seasonShowMedal(objRankIcon, selectData->rank))
        seasonSetText(textRank, std::to_string(selectData->rank));
    seasonSetText(textName, RichText::escape(selectData->name));
    seasonSetText(textPoint, ZUtil::commaInt(selectData->total_damage));
}

// ---- panels

void RaidSeasonListPanel::bindList() {
    // The content object becomes the parent handed to newRowObject(), so this has to run before
    // the first row is requested.
    list = requireElement<platform::ui::ScrollRect>(gameObject(), "List");
    content = requireObject(gameObject(), "List/Viewport/Content");
}

std::shared_ptr<platform::GameObject> RaidSeasonListPanel::newRowObject(const char* templateName) const {
    return PrefabManager::newRowObject(templateName, content, kRaidSeasonInfoPopupTag);
}

void RaidSeasonRewardPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    bindList();
    textLocaleTab1 = requireElement<Text>(root, "Text_Rank");
    textLocaleTab2 = requireElement<Text>(root, "Text_RewardDiamond");
    textLocaleTab3 = requireElement<Text>(root, "Text_HonorCoin");
    btnRewardGet.bind(root, "Btn_ReceiveReward/button", [this] { onClickReward(); });
    // This is the image on the button's own object, kept so that Build() can grey it out.
    imgRewardGet = requireElement<platform::ui::Image>(root, "Btn_ReceiveReward/button");
    textLocaleRewardBtn = requireElement<Text>(root, "Btn_ReceiveReward/Text");
    textRewardGuide = requireElement<Text>(root, "DeptRank/Text");
    textGuildRanking = requireElement<Text>(root, "DeptRank/Text_DeptRank");
    btnInfo.bind(root, "DeptRank/btn_info", [this] { onClickInfo(); });
    textLocaleGuide1 = requireElement<Text>(root, "Text");
    onInit = true;
    initLocale();
}

void RaidSeasonRewardPanel::initLocale() {
    const std::pair<Text*, const char*> fixed[] = {{textLocaleTab1, "GUILD_RAID_RANKING"},
                                                   {textLocaleTab2, "GUILD_RAID_DIA_REWARD"},
                                                   {textLocaleTab3, "GUILD_RAID_COIN_REWARD"},
                                                   {textLocaleRewardBtn, "GUILD_RAID_GET_REWARD"},
                                                   {textLocaleGuide1, "GUILD_RAID_SEASON_REWARD_DESCRIPT"}};
    for (const auto& [text, key] : fixed) {
        if (!text) continue;
        Locale::setFontByLocale(text);
        text->text = Locale::get(key);
    }
    // These two carry counts and a rank, which Build() writes; only the font is set here.
    seasonFonts({textRewardGuide, textGuildRanking});
    // Hidden rows are included, so a row reused later already has the right font.
    for (auto& [n, row] : rewardSlotDict) row->initLocale();
}

void RaidSeasonRewardPanel::Build() {
    initUI();
    using DS = GuildbossDataSet;
    // The rank argument is "0" without a current rank, "30%" for rank -1 with a percent_rank of
    // 30, and "5" for rank 5.
    std::string rank = "0";
    if (const auto& cur = DS::curRank)
        rank = cur->rank == -1 ? std::to_string(cur->percent_rank) + "%" : std::to_string(cur->rank);
    seasonSetText(textGuildRanking, Locale::getValueDataDefault("GUILD_RAID_REWARD_RANKING", "", {rank}));
    const int minCount = DS::guildboss_const_model ? DS::guildboss_const_model->reward_min_count : 0;
    // This is the current season's count, for the guide text only; the button below depends on the
    // previous season's record.
    const int count = DS::playerGuildBoss ? DS::playerGuildBoss->count : 0;
    seasonSetText(textRewardGuide,
                  Locale::getValueDataDefault("GUILD_RAID_NEXT_SEASON_REWARD_COUNT", "",
                                              {std::to_string(count), std::to_string(minCount)}));
    // Without a previous season record the button stays enabled. With one, the reward must be
    // unclaimed and the count must reach the minimum: for a minimum of 10, a count of 10 enables
    // the button and 9 disables it.
    bool enabled = true;
    if (const auto& prev = DS::prevPlayerGuildBoss) {
        Log::i(kRaidSeasonInfoPopupTag, "prevPbg = ", prev->count);
        enabled = !prev->is_rewarded && prev->count >= minCount;
    }
    if (btnRewardGet.button) btnRewardGet.button->interactable = enabled;
    // The material is written in both cases, so a button greyed by an earlier Build() recovers
    // once it is enabled.
    if (imgRewardGet) imgRewardGet->material = enabled ? std::string() : PrefabManager::grayscaleMatetial;
    BuildList();
}

// Returns the row at position n, counted from 1, and creates it on first use. The result is null
// when no row object could be made.
RaidSeasonRewardSlot* RaidSeasonRewardPanel::slotAt(int n) {
    if (auto it = rewardSlotDict.find(n); it != rewardSlotDict.end()) return it->second;
    return seasonRowAt<RaidSeasonRewardSlot>(rewardSlotDict, newRowObject("guild_raid_season_reward_slot"),
                                             n);
}

void RaidSeasonRewardPanel::BuildList() {
    // If the list shrinks from 10 rows to 8, rows 9 and 10 stay hidden in the map, ready for a
    // longer list.
    for (auto& [n, row] : rewardSlotDict) setShown(row->gameObject(), false);
    const auto rows = GuildbossDataSet::getGuildbossSeasonRewardModelList();
    int n = 0;
    for (const auto& model : rows) {
        auto* row = slotAt(++n);
        // Without a row object the list ends here; the rows already filled stay visible.
        if (!row) break;
        row->Build(model);
        setShown(row->gameObject(), true);
    }
}

void RaidSeasonRewardPanel::onClickReward() {
    SoundControl::playEffectBtn(1);
    // Holding the old result lets the reply be recognised by pointer comparison. It also keeps
    // that object alive, so a new result cannot turn up at the same address and pass for the old
    // one.
    auto before = GuildbossDataSet::guildbossSeasonReward;
    // The popup may be closed before the reply comes, so the handle is checked before this is
    // used.
    GuildRaidLogic::reqGuildbossReceiveSeasonReward([self = seasonHandle(this), this, before] {
        if (self.lock()) afterGuildSeasonReward(before);
    });
}

void RaidSeasonRewardPanel::afterGuildSeasonReward(const std::shared_ptr<GuildbossSeasonReward>& before) {
    // A reply without its result leaves the last one in place: no end popup for it.
    const auto& result = GuildbossDataSet::guildbossSeasonReward;
    if (result && result != before)
        UIManager::load(UI::Type::guild_raid_season_reward, RaidSeasonEndPopup::makeParam(result));
    else
        Log::w(kRaidSeasonInfoPopupTag, "season reward reply without its result");
    // The panel is redrawn with or without a result, so the button and the counts follow the
    // records as they are after the reply.
    Build();
}

void RaidSeasonRewardPanel::onClickInfo() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::guild_raid_reward_info);
}

void RaidSeasonRewardPanel::onDestroy() {
    // Both callbacks capture this, so they are released before the panel goes away.
    btnRewardGet.release();
    btnInfo.release();
}

void RaidSeasonRankingPanel::initUI() {
    if (onInit) return;
    bindList();
    // The player's own guild has a fixed object in the layout instead of a list row. It gets the
    // same kind of slot component as the list, chosen by prev_.
    if (auto* fixed = requireObject(gameObject(), "DeptRank")) {
        myGuildInfo = prev_ ? fixed->addComponent<RaidSeasonPrevRankingSlot>()
                            : fixed->addComponent<RaidSeasonRankingSlot>();
        myGuildInfo->initUI();
    }
    onInit = true;
}

// The panel has no labels of its own to translate, so it only passes the call on to its slots.
void RaidSeasonRankingPanel::initLocale() {
    if (myGuildInfo) myGuildInfo->initLocale();
    for (auto& [n, row] : slotDict) row->initLocale();
}

// prev_ decides the type of a row when it is created, and a stored row is returned as it is. The
// flag therefore has to be settled before the first row or the own guild slot exists.
RaidSeasonRankingSlot* RaidSeasonRankingPanel::slotAt(int n) {
    if (auto it = slotDict.find(n); it != slotDict.end()) return it->second;
    auto obj = newRowObject("guild_raid_season_ranking_slot");
    if (prev_) return seasonRowAt<RaidSeasonPrevRankingSlot>(slotDict, obj, n);
    return seasonRowAt<RaidSeasonRankingSlot>(slotDict, obj, n);
}

void RaidSeasonRankingPanel::Build() {
    initUI();
    // The old rows go before the request is sent, so the list is empty while the reply is pending.
    for (auto& [n, row] : slotDict) setShown(row->gameObject(), false);
    // One callback serves both requests; BuildMain() picks the matching data through prev_.
    auto done = [self = seasonHandle(this), this] {
        if (self.lock()) BuildMain();
    };
    if (prev_)
        GuildRaidLogic::reqGuildbossRankingPagePrev(done);
    else
        GuildRaidLogic::reqGuildbossRankingPage(done);
}

void RaidSeasonRankingPanel::BuildMain() {
    const auto& own = prev_ ? GuildbossDataSet::prevRank : GuildbossDataSet::curRank;
    const auto& guilds = prev_ ? GuildbossDataSet::prevRankList : GuildbossDataSet::curRankList;
    if (myGuildInfo) {
        // Without an own rank the fixed line is hidden, and it comes back once a later reply has
        // one.
        setShown(myGuildInfo->gameObject(), own != nullptr);
        if (own) myGuildInfo->Build(own);
    }
    // Build() has already hidden the rows, so without a list the panel simply stays empty.
    if (!guilds) return;
    int n = 0;
    for (const auto& view : *guilds) {
        // The key is the position in the list, not the guild's rank, so guilds with equal ranks
        // still get separate rows.
        auto* row = slotAt(++n);
        if (!row) break;
        row->Build(view);
        setShown(row->gameObject(), true);
    }
}

void RaidSeasonMemberRankingPanel::initUI() {
    if (onInit) return;
    bindList();
    onInit = true;
}

void RaidSeasonMemberRankingPanel::initLocale() {
    for (auto& [n, row] : slotDict) row->initLocale();
}

RaidSeasonMemberRankingSlot* RaidSeasonMemberRankingPanel::slotAt(int n) {
    if (auto it = slotDict.find(n); it != slotDict.end()) return it->second;
    return seasonRowAt<RaidSeasonMemberRankingSlot>(slotDict,
                                                    newRowObject("guild_raid_season_member_ranking_slot"), n);
}

// Works like the ranking panel: hide the old rows, send the request, and draw in BuildMain() only
// if the panel still exists when the reply comes.
void RaidSeasonMemberRankingPanel::Build() {
    initUI();
    for (auto& [n, row] : slotDict) setShown(row->gameObject(), false);
    GuildRaidLogic::reqGuildbossMemberRanking([self = seasonHandle(this), this] {
        if (self.lock()) BuildMain();
    });
}

void RaidSeasonMemberRankingPanel::BuildMain() {
    const auto& members = GuildbossDataSet::playerGuildbossList;
    // Without a member list the rows hidden by Build() stay hidden.
    if (!members) return;
    int n = 0;
    for (const auto& member : *members) {
        auto* row = slotAt(++n);
        if (!row) break;
        row->Build(member);
        setShown(row->gameObject(), true);
    }
}

// ---- popup

void RaidSeasonInfoPopup::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    hilightColor = ZUtil::hexToColor("FDFCB7");
    noselectColor = ZUtil::hexToColor("8B6B63");
    textDiamond = requireElement<Text>(root, "PopUp/ResourceBar/Resource/Diamond/text");
    textHonorCoin = requireElement<Text>(root, "PopUp/ResourceBar/Resource/HonorCoin/text");
    textPlask = requireElement<Text>(root, "PopUp/ResourceBar/Resource/Plask/text");
    textGold = requireElement<Text>(root, "PopUp/ResourceBar/Resource/Gold/text");
    // The resource texts are handed over once; BuildMain() has their values written through
    // resourceTexts.
    resourceTexts.addCash(textDiamond);
    resourceTexts.addHonor(textHonorCoin);
    resourceTexts.addFlask(textPlask);
    resourceTexts.addGold(textGold);
    // tabs and contents run in parallel: index i ties together a toggle, its label and its
    // content, and stands for tab number i + 1. The paths must match the layout's element names
    // letter for letter, "DeptMemver" included.
    const char* tabs[4] = {"PopUp/TabMenu/Menu/Menu_SeasonReward", "PopUp/TabMenu/Menu/Menu_SeasonRanking",
                           "PopUp/TabMenu/Menu/Menu_DeptMemverRank", "PopUp/TabMenu/Menu/Menu_BeforeRank"};
    const char* contents[4] = {"PopUp/Content_SeasonReward", "PopUp/Content_SeasonRanking",
                               "PopUp/Content_DeptMemberRanking", "PopUp/Content_BeforeRanking"};
    for (int i = 0; i < 4; ++i) {
        toggleMainTab[i] = requireElement<platform::ui::Toggle>(root, tabs[i]);
        textLocaleTab[i] = requireElement<Text>(root, std::string(tabs[i]) + "/Label");
        if (toggleMainTab[i])
            toggleListener[i] = toggleMainTab[i]->onValueChanged.addListener([this, i](bool on) {
                // A toggle reports being switched off as well, so only the one switched on selects
                // its tab. Index 0 selects tab 1.
                if (on) changeMainTab(i + 1);
            });
        contentTab[i] = requireObject(root, contents[i]);
        // Every content starts hidden; BuildMain() then shows the one for curMainTab.
        setShown(contentTab[i], false);
    }
    btnExit.bind(root, "PopUp/btn_exit", [this] { onClickExit(); });
    // A panel exists only if its content was found, which is why the panel pointers are checked
    // wherever they are used.
    if (auto* c = contentTab[0]) rewardPanel = c->addComponent<RaidSeasonRewardPanel>();
    if (auto* c = contentTab[1]) rankingPanel = c->addComponent<RaidSeasonRankingPanel>();
    if (auto* c = contentTab[2]) memberPanel = c->addComponent<RaidSeasonMemberRankingPanel>();
    if (auto* c = contentTab[3]) prevPanel = c->addComponent<RaidPrevSeasonRankingPanel>();
    // Panels are bound up front rather than at their first Build(), so tabs that have not been
    // opened yet are ready for a locale change too.
    if (rewardPanel) rewardPanel->initUI();
    if (rankingPanel) rankingPanel->initUI();
    if (memberPanel) memberPanel->initUI();
    if (prevPanel) prevPanel->initUI();
    onInit = true;
    initLocale();
}

void RaidSeasonInfoPopup::initLocale() {
    const char* keys[4] = {"GUILD_RAID_SEASON_REWARD_TAB", "GUILD_RAID_SEASON_RANKING_TAB",
                           "GUILD_RAID_MEMBER_RANKING_TAB", "GUILD_RAID_PREV_SEASON_RANKING_TAB"};
    for (int i = 0; i < 4; ++i)
        if (auto* t = textLocaleTab[i]) {
            Locale::setFontByLocale(t);
            t->text = Locale::get(keys[i]);
        }
    // The resource values come from resourceTexts, so they need only a font here.
    seasonFonts({textDiamond, textHonorCoin, textPlask, textGold});
}

void RaidSeasonInfoPopup::build(const UIParam&) {
    initUI();
    BuildMain();
}

// build() has already drawn the current tab; this step only brings the toggle into line with it.
void RaidSeasonInfoPopup::afterActivate() {
    BuildToggle();
}

void RaidSeasonInfoPopup::BuildToggle() {
    // The tab number is used as an index after subtracting 1, so anything outside 1 to 4 must stop
    // here.
    if (curMainTab < 1 || curMainTab > 4) return;
    // If this fires the toggle's listener, changeMainTab() sees the number it already has and
    // returns, so the tab is not built twice and no sound plays.
    if (auto* t = toggleMainTab[static_cast<size_t>(curMainTab - 1)]) t->setIsOn(true);
}

void RaidSeasonInfoPopup::BuildMain() {
    // This runs on every tab change too, so the resource bar is refreshed each time.
    resourceTexts.write();
    for (int i = 0; i < 4; ++i) {
        // Only one index can match: with curMainTab at 3, index 2 is highlighted and shown and the
        // other three are dimmed and hidden.
        const bool shown = i + 1 == curMainTab;
        if (auto* t = textLocaleTab[i]) t->color = shown ? hilightColor : noselectColor;
        setShown(contentTab[i], shown);
    }
    // Only the visible tab's panel is built. The ranking and member panels send their request
    // again each time they are shown.
    switch (curMainTab) {
        case 1:
            if (rewardPanel) rewardPanel->Build();
            break;
        case 2:
            if (rankingPanel) rankingPanel->Build();
            break;
        case 3:
            if (memberPanel) memberPanel->Build();
            break;
        case 4:
            if (prevPanel) prevPanel->Build();
            break;
        default:
            break;
    }
}

void RaidSeasonInfoPopup::changeMainTab(int n) {
    // Selecting the open tab again does nothing, which saves a rebuild and its request.
    if (n == curMainTab) return;
    SoundControl::playEffectBtn(3);
    // The number must be stored before BuildMain(), which reads it to choose the content and the
    // panel.
    curMainTab = n;
    BuildMain();
}

bool RaidSeasonInfoPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

void RaidSeasonInfoPopup::onClickExit() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

void RaidSeasonInfoPopup::reloadLocale() {
    // Before initUI() nothing is bound, and initUI() applies the locale itself.
    if (!onInit) return;
    initLocale();
    // Hidden panels are updated as well. Strings that Build() composes, such as the reward guide,
    // change only when their tab is built again.
    if (rewardPanel) rewardPanel->initLocale();
    if (rankingPanel) rankingPanel->initLocale();
    if (memberPanel) memberPanel->initLocale();
    if (prevPanel) prevPanel->initLocale();
}

void RaidSeasonInfoPopup::onDestroy() {
    btnExit.release();
    // The listeners capture this, so they must be removed before the popup is gone. The null check
    // mirrors the one in initUI(): a missing toggle has no listener to remove.
    for (int i = 0; i < 4; ++i)
        if (auto* t = toggleMainTab[i]) t->onValueChanged.removeListener(toggleListener[i]);
}

}  // namespace game
