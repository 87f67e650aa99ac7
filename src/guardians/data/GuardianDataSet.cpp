// Look-ups of the guardian definitions, growth rows and the player's guardian records.
#include "guardians/data/GuardianDataSet.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/foundation/Updater.h"
#include "core/login/GameLogin.h"
#include "core/login/LoginHandOver.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "guardians/data/PartyListScope.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "platform/Reset.h"
#include "shell/data/DataManager.h"
#include "shell/data/ModelControl.h"
#include "stats/StatManager.h"

namespace game {
namespace {

const bool kGuardianDataSetReset = platform::onReset([] { GuardianDataSet::reset(); });

// Bumped by every load of the definitions, which the base order reads.
uint64_t gDefinitionLoads = 0;
void definitionsLoaded() { ++gDefinitionLoads; }

template <class M, class K>
auto findIn(const M& dict, const K& key) -> typename M::mapped_type {
    auto it = dict.find(key);
    return it == dict.end() ? typename M::mapped_type{} : it->second;
}

template <class M, class K1, class K2>
auto findIn2(const M& dict, const K1& k1, const K2& k2) -> typename M::mapped_type::mapped_type {
    auto it = dict.find(k1);
    if (it == dict.end()) return {};
    return findIn(it->second, k2);
}

// Puts the row at dict[key] (or dict[key][key2]); false when that place holds a row already.
template <class Map, class Row, class Key, class... More>
bool placeRow(Map& dict, const std::shared_ptr<Row>& row, Key Row::*key, More Row::*... more) {
    if constexpr (sizeof...(More) == 0)
        return placeInOrder(dict, (*row).*key, row);
    else
        return placeRow(dict.try_emplace(dict.end(), (*row).*key)->second, row, more...);
}

// Replaces dict with the rows of one table under their key fields (one, or two for a nested
// dictionary); a key met twice keeps its first row and is logged with the table's name.
template <class Map, class Row, class... Keys>
void keyRows(Map& dict, const std::vector<std::shared_ptr<Row>>& rows, const char* table,
             Keys Row::*... keys) {
    dict.clear();
    if constexpr (sizeof...(Keys) == 1) {
        // One array put at once, sorted once when the rows come out of key order.
        std::vector<typename Map::value_type> slots;
        slots.reserve(rows.size());
        for (const auto& r : rows) slots.emplace_back((*r).*keys..., r);
        dict.placeAll(std::move(slots), [&](const auto& repeated) {
            Log::w("GuardianDataSet", "repeated key, first row kept", table, repeated.first);
        });
    } else {
        for (const auto& r : rows)
            if (!placeRow(dict, r, keys...))
                Log::w("GuardianDataSet", "repeated key pair, first row kept", table, (*r).*keys...);
    }
}

// The deck flags a snapshot keeps, one bit each; the story decks 1 to 3 first.
constexpr bool Guardian::*kDeckFlags[] = {
    &Guardian::party_one,          &Guardian::party_two,          &Guardian::party_three,
    &Guardian::war_party,          &Guardian::arena_party,        &Guardian::dmon_dungeon_party,
    &Guardian::dmon_dungeon_party_2, &Guardian::island_one,       &Guardian::island_two,
    &Guardian::dungeon_one,        &Guardian::dungeon_two,        &Guardian::tower_one,
    &Guardian::tower_two,          &Guardian::guildboss_party,    &Guardian::guildboss_party_2,
    &Guardian::invention_party1,   &Guardian::invention_party2,   &Guardian::limited_party1,
    &Guardian::limited_party2,     &Guardian::limited_party3,     &Guardian::limited_party4,
    &Guardian::limited_party5,     &Guardian::limited_party6,
};
static_assert(std::size(kDeckFlags) <= 32);

int deckFlagBit(bool Guardian::*flag) {
    for (size_t i = 0; i < std::size(kDeckFlags); ++i)
        if (kDeckFlags[i] == flag) return static_cast<int>(i);
    return -1;
}

// A walk over the held records reads a few fields of each: ask for those of a record some places
// ahead while the current one is read.
constexpr ptrdiff_t kPrefetchAhead = 8;

void prefetchRecord(const Guardian* g) {
    if (!g) return;
    __builtin_prefetch(&g->guardian_type);
    __builtin_prefetch(&g->is_has_ally);
    __builtin_prefetch(&g->is_new);
}

template <class It>
void prefetchAhead(It it, It end) {
    if (end - it > kPrefetchAhead) prefetchRecord((it + kPrefetchAhead)->second.get());
}

// While the records of a list are taken in one by one, asks for the memory the next ones use: each
// takes microseconds, a load from memory a tenth of one, so a place or two ahead is enough. The
// record itself two places ahead, the index slots of the tables its type goes into one place ahead.
template <class RecordAt>
class IntakeLookahead {
public:
    IntakeLookahead(size_t count, RecordAt at) : count_(count), at_(at) {
        if (const auto& player = PlayerDataSet::player) {
            const auto it = Player::guardian_sfg_processed_dict.find(player->id);
            if (it != Player::guardian_sfg_processed_dict.end()) processed_ = &it->second;
        }
    }
    void step(size_t i) {
        if (i + 2 < count_) {
            if (const Guardian* g = at_(i + 2)) {
                // From the shared count a made-shared record keeps just before it.
                const auto from = reinterpret_cast<uintptr_t>(g) - 16;
                for (uintptr_t line = 0; line < sizeof(Guardian) + 16; line += 64)
                    __builtin_prefetch(reinterpret_cast<const void*>(from + line));
            }
        }
        if (i + 1 < count_) {
            if (const Guardian* g = at_(i + 1)) {
                const std::string& type = g->guardian_type;
                if (processed_) processed_->prefetch(type);
                ZUtil::level_up_guardian_dict.prefetch(type);
                GuardianDataSet::guardian_model_dict.prefetch(type);
                StatManager::guardian_stat_data_dict.prefetch(type);
            }
        }
    }

private:
    size_t count_;
    RecordAt at_;
    const platform::KeySet* processed_ = nullptr;
};

// One element of a guardian list after the first pass: its record with its fields read, or why not.
struct ReadElement {
    GuardianDataSet::GuardianPtr record;  // none for an element that failed
    Guardian::ServerFields fields;
    bool notObject = false;
    std::string failure;       // why an object could not be read
    std::exception_ptr error;  // what the second pass throws at this element's turn
};

void readElement(const platform::json::Value& element, ReadElement& out) {
    if (!element.isObject()) {
        out.notObject = true;
        return;
    }
    try {
        out.record = std::make_shared<Guardian>();
    } catch (...) {
        out.error = std::current_exception();
        return;
    }
    try {
        out.fields = out.record->readFields(element);
    } catch (const std::exception& e) {
        out.record.reset();
        out.failure = e.what();
    } catch (...) {
        out.record.reset();
        out.error = std::current_exception();
    }
}

// The first pass over a guardian list: the elements read in order into places of their own. A long
// list is read on a thread of its own while the caller takes the elements read so far; a record's
// fields and its reading touch nothing but the record, the list's view and the reading thread's own
// caches (and write no log line), so the two threads share only the places, each handed over once it
// is ready. A short list is read whole at once.
class ListReader {
public:
    static constexpr size_t kBesideFrom = 1024;

    explicit ListReader(const platform::json::Value& array)
        : count_(array.size()), elements_(std::allocator<ReadElement>().allocate(count_)) {
        if (count_ < kBesideFrom) {
            readAll(array);
            return;
        }
        try {
            worker_ = std::thread([this, array] { readAll(array); });
        } catch (const std::system_error&) {
            readAll(array);  // no thread to be had: read here
        }
    }
    ~ListReader() {
        stop_.store(true, std::memory_order_relaxed);
        if (worker_.joinable()) worker_.join();
        std::destroy_n(elements_, ready_.load(std::memory_order_acquire));
        std::allocator<ReadElement>().deallocate(elements_, count_);
    }
    ListReader(const ListReader&) = delete;
    ListReader& operator=(const ListReader&) = delete;

    size_t count() const { return count_; }
    // Element i once it is read; none when the reading ended before it.
    ReadElement* wait(size_t i) {
        for (;;) {
            if (ready_.load(std::memory_order_acquire) > i) return elements_ + i;
            if (finished_.load(std::memory_order_acquire))
                return ready_.load(std::memory_order_acquire) > i ? elements_ + i : nullptr;
            std::this_thread::yield();
        }
    }
    // Element i when it is read already; none otherwise.
    const ReadElement* peek(size_t i) const {
        return i < ready_.load(std::memory_order_acquire) ? elements_ + i : nullptr;
    }

private:
    void readAll(const platform::json::Value& array) {
        size_t made = 0;
        array.forEach([&](const platform::json::Value& element) {
            if (made == count_ || stop_.load(std::memory_order_relaxed)) return;
            ReadElement& e = *std::construct_at(elements_ + made);
            try {
                readElement(element, e);
            } catch (...) {  // no room for the reason: thrown at the element's turn
                e.record.reset();
                e.error = std::current_exception();
            }
            ready_.store(++made, std::memory_order_release);
        });
        finished_.store(true, std::memory_order_release);
    }

    const size_t count_;
    ReadElement* const elements_;
    std::atomic<size_t> ready_{0};  // elements_[0, ready_) are made and read
    std::atomic<bool> finished_{false};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

// The held records as a PartyListScope's lists read them: one walk over the dictionary, kept in
// arrays of their own, so that later lists touch no record. It holds the records, so a record it
// lists is never freed and its address never reused while it is kept; after the last scope it keeps
// holding them for the next one to take (a login's hand-over and a reset let them go).
struct PartySnapshot {
    uint64_t definitionLoads = 0;
    std::vector<GuardianDataSet::GuardianPtr> records;  // every held record, dictionary order
    std::vector<uint32_t> flags;                        // per record: bit i for kDeckFlags[i]
    std::vector<uint8_t> isNew;
    // Per record: its guardian_type, the dictionary's key when they are equal (the keys lie side by
    // side; a change of the dictionary makes the snapshot be taken again before they are read).
    std::vector<const std::string*> types;
    std::vector<uint32_t> owned;     // the owned records' places, dictionary order
    mutable std::vector<uint32_t> base;  // the owned records' places in the base order, once asked for
    mutable bool baseMade = false;

    // A deck's members as one walk over the snapshot gave them, with the counts it left: asked again
    // (a screen's slots each ask for the story party), they are given without another walk.
    struct Members {
        int slot = 0;
        bool bounded = false;
        GuardianDataSet::GuardianList list;
        int partyCount = 0, waitCount = 0;
        bool partyHasNew = false, waitHasNew = false;
    };
    mutable std::vector<Members> members;

    const Members* keptMembers(int slot, bool bounded) const {
        for (const Members& m : members)
            if (m.slot == slot && m.bounded == bounded) return &m;
        return nullptr;
    }

    bool matchesDictionary() const {
        const auto& dict = GuardianDataSet::guardian_dict;
        if (dict.size() != records.size()) return false;
        auto it = dict.begin();
        for (size_t i = 0; i < records.size(); ++i, ++it)
            if (it->second.get() != records[i].get()) return false;
        return true;
    }

    void take() {
        const auto& dict = GuardianDataSet::guardian_dict;
        definitionLoads = gDefinitionLoads;
        // The last snapshot's records are held until now: a place that holds the same record keeps
        // its reference (a held record is never freed, so an equal address is the same record).
        records.resize(dict.size());
        flags.clear();
        isNew.clear();
        types.clear();
        owned.clear();
        base.clear();
        baseMade = false;
        members.clear();
        flags.reserve(dict.size());
        isNew.reserve(dict.size());
        types.reserve(dict.size());
        owned.reserve(dict.size());
        for (auto it = dict.begin(); it != dict.end(); ++it) {
            prefetchAhead(it, dict.end());
            const auto& [key, g] = *it;
            uint32_t bits = 0;
            if (g) {
                for (size_t b = 0; b < std::size(kDeckFlags); ++b)
                    if ((*g).*kDeckFlags[b]) bits |= uint32_t{1} << b;
                if (g->is_has_ally) owned.push_back(static_cast<uint32_t>(flags.size()));
            }
            const size_t place = flags.size();
            flags.push_back(bits);
            isNew.push_back(g && g->is_new);
            types.push_back(!g || g->guardian_type == key ? &key : &g->guardian_type);
            if (records[place] != g) records[place] = g;
        }
    }

    const std::vector<uint32_t>& baseOrder() const {
        if (baseMade) return base;
        std::vector<const Guardian*> list;
        list.reserve(owned.size());
        for (const uint32_t i : owned) list.push_back(records[i].get());
        base.clear();
        base.reserve(owned.size());
        for (const uint32_t place : GuardianSortingSystem::basePlaces(list)) base.push_back(owned[place]);
        baseMade = true;
        return base;
    }
};

int gPartyScopes = 0;
PartySnapshot gSnapshot;
bool gSnapshotTaken = false;

// The snapshot of the held records while a PartyListScope is alive, taken again when they changed;
// none otherwise. Taking one costs about one walk over the records (those the last one held keep
// their references), and every later list of the scope is read from it.
const PartySnapshot* currentSnapshot() {
    if (gPartyScopes == 0) return nullptr;
    if (gSnapshotTaken && gSnapshot.definitionLoads == gDefinitionLoads && gSnapshot.matchesDictionary())
        return &gSnapshot;
    gSnapshotTaken = false;
    gSnapshot.take();
    gSnapshotTaken = true;
    return &gSnapshot;
}

// The records the last snapshot held are let go.
void dropPartySnapshot() {
    gSnapshot = PartySnapshot{};
    gSnapshotTaken = false;
}

}  // namespace

PartyListScope::PartyListScope() { ++gPartyScopes; }

PartyListScope::~PartyListScope() { release(); }

void PartyListScope::release() {
    if (gPartyScopes == 0 || --gPartyScopes > 0) return;
    // Read again by the next scope, which finds most records where they were: they stay held until
    // then, so that dropping and taking them again costs nothing.
    gSnapshot.members.clear();
    gSnapshotTaken = false;
}

bool PartyListScope::active() { return gPartyScopes > 0; }

std::shared_ptr<const GuardianModel> GuardianDataSet::getModel(const std::string& guardian_type) {
    const auto* row = guardian_model_dict.find(guardian_type);
    return row ? *row : nullptr;
}

std::shared_ptr<const TranscendenceModel> GuardianDataSet::getTranscendenceModel(int grade, int transcendence) {
    return findIn2(transcendence_model_dict, grade, transcendence);
}

std::shared_ptr<const TransforceModel> GuardianDataSet::GetTransforceModel(int grade, int transforce) {
    return findIn2(transforce_model_dict, grade, transforce);
}

std::shared_ptr<const PromotionModel> GuardianDataSet::getPromotionModel(const std::string& guardianType, int rank) {
    return findIn2(promotion_model_dict, guardianType, rank);
}

std::shared_ptr<const PromotionEffectModel> GuardianDataSet::getPromotionEffectModel(int id) {
    return findIn(promotion_effect_model_dict, id);
}

std::shared_ptr<const PromotionEffectModel> GuardianDataSet::getPromotionPossessionEffectModel(int id) {
    return findIn(promotion_possession_effect_model_dict, id);
}

std::shared_ptr<const PromotionCostValueModel> GuardianDataSet::getPromotionCostValueModel(int grade, int rank) {
    return findIn2(promotion_cost_value_model_dict, grade, rank);
}

std::shared_ptr<const ActiveSkillModel> GuardianDataSet::getActiveModel(const std::string& id) {
    if (id.empty() || id == "0") return nullptr;
    const auto it = active_skill_model_dict.find(id);
    return it == active_skill_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const PassiveSkillModel> GuardianDataSet::getPassiveModel(const std::string& guardianType, int seq) {
    return findIn2(passive_skill_model_dict, guardianType, seq);
}

std::shared_ptr<const SouldustModel> GuardianDataSet::getSouldustModel(int grade) {
    return findIn(souldust_model_dict, grade);
}

std::shared_ptr<const GuardianExcludeModel> GuardianDataSet::getGuardianExcludeModel(const std::string& guardianType) {
    return findIn(guardian_exclude_model_dict, guardianType);
}

// ---- loading

bool GuardianDataSet::initModel(const platform::json::Value& json) {
    const platform::json::Value set = tableSet(json, "guardian_model_set");
    if (!set.present()) return false;
    const platform::json::Value list = set.find("guardian_model_list");
    if (!list.isArray()) {
        Log::e("GuardianDataSet", "the table set has no array \"guardian_model_list\"");
        return false;
    }
    std::shared_ptr<const GuardianConstModel> constants;
    if (const platform::json::Value c = set.find("guardian_const_model"); c.present()) {
        constants = Bean::makeBean<GuardianConstModel>(c);
    } else {
        Log::e("GuardianDataSet", "the table set has no \"guardian_const_model\"");
    }
    auto models = Bean::makeBeanList<GuardianModel>(list);
    for (auto& m : models) m->setData();
    auto effects = tableList<PromotionEffectModel>(set, "promotion_effect_model_list");
    auto possession = tableList<PromotionEffectModel>(set, "promotion_possession_effect_model_list");
    auto reset13 = tableList<TransforceResetModel>(set, "transforce_reset_13_model_list");
    auto reset46 = tableList<TransforceResetModel>(set, "transforce_reset_46_model_list");
    auto skills = readSkillRows<ActiveSkillModel, std::string>(
        set, "active_skill_model_list", readSkillBeanRow<ActiveSkillModel>,
        [](const ActiveSkillModel& r) { return r.id; });
    auto dusts = tableList<SouldustModel>(set, "souldust_model_list");
    auto transcendences = tableList<TranscendenceModel>(set, "transcendence_model_list");
    auto promotions = tableList<PromotionModel>(set, "promotion_model_list");
    auto costs = tableList<PromotionCostValueModel>(set, "promotion_cost_value_model_list");
    auto transforces = tableList<TransforceModel>(set, "transforce_model_list");
    auto passives = tableList<PassiveSkillModel>(set, "passive_skill_model_list");
    auto ids = tableList<GuardianIdModel>(set, "guardian_id_model");
    const bool hasExcludes = set.contains("guardian_exclude_list");
    auto excludes = tableList<GuardianExcludeModel>(set, "guardian_exclude_list");

    guardian_const_model = std::move(constants);
    keyRows(guardian_model_dict, models, "guardian_model_list", &GuardianModel::guardian_type);
    keyRows(promotion_effect_model_dict, effects, "promotion_effect_model_list", &PromotionEffectModel::id);
    keyRows(promotion_possession_effect_model_dict, possession, "promotion_possession_effect_model_list",
            &PromotionEffectModel::id);
    keyRows(transforce_rest_1_3_model_dict, reset13, "transforce_reset_13_model_list",
            &TransforceResetModel::transforce_grade);
    keyRows(transforce_rest_4_6_model_dict, reset46, "transforce_reset_46_model_list",
            &TransforceResetModel::transforce_grade);
    active_skill_model_dict = std::move(skills);
    keyRows(souldust_model_dict, dusts, "souldust_model_list", &SouldustModel::grade);
    keyRows(transcendence_model_dict, transcendences, "transcendence_model_list",
            &TranscendenceModel::guardian_grade, &TranscendenceModel::transcendence);
    keyRows(promotion_model_dict, promotions, "promotion_model_list", &PromotionModel::guardian_type,
            &PromotionModel::rank);
    keyRows(promotion_cost_value_model_dict, costs, "promotion_cost_value_model_list",
            &PromotionCostValueModel::guardian_grade, &PromotionCostValueModel::current_rank);
    keyRows(transforce_model_dict, transforces, "transforce_model_list", &TransforceModel::guardian_grade,
            &TransforceModel::transforce_grade);
    keyRows(passive_skill_model_dict, passives, "passive_skill_model_list",
            &PassiveSkillModel::guardian_type, &PassiveSkillModel::passive_seq);
    guardianIdDict.clear();
    InOrderPlacer idPlacer(guardianIdDict);
    for (auto& r : ids) idPlacer.place(r->guardian_type, r->idx);  // the first row of a type wins
    if (hasExcludes)
        keyRows(guardian_exclude_model_dict, excludes, "guardian_exclude_list",
                &GuardianExcludeModel::guardian_type);
    // Records cache their definition row: let them look it up again.
    for (auto& [type, g] : guardian_dict) g->resetModel();
    definitionsLoaded();
    return true;
}

// ---- intake

void GuardianDataSet::setGuardianData(const platform::json::Value& json, bool isEarn) {
    if (const platform::json::Value list = json.find("guardian_list"); list.present()) setGuardianList(list, isEarn);
}

void GuardianDataSet::setGuardianList(const platform::json::Value& array, bool isEarn) {
    if (!array.isArray()) return;
    GuardianList list;
    list.reserve(array.size());
    // A first reading of the player's records marks each type as read; when it takes the server's levels
    // it adds a level and an awaken key each to the store, and queues each.
    if (const auto& player = PlayerDataSet::player; player && array.size() > 1) {
        auto& read = Player::guardian_sfg_processed_dict[player->id];
        read.reserve(read.size() + array.size());
        auto& sources = StatManager::guardian_stat_data_dict;
        sources.reserve(sources.size() + array.size());
        if (player->takesServerLevels()) {
            DataManager::reserve(2 * array.size());
            ZUtil::level_up_guardian_dict.reserve(ZUtil::level_up_guardian_dict.size() + array.size());
        }
    }
    // Two passes: every record's fields first, read in one sweep over the list (beside this thread for
    // a long list), then each record's reconciliation and stats in list order, with the tables the next
    // records go into asked for ahead. A failure of the first pass is logged (or thrown) at its record's
    // turn in the second, so the lines come in the order a reading record by record gives them.
    {
        // The records' level writes stamp the progress time once for the list, and once at its end.
        const Guardian::StampBatch stamps;
        ListReader reader(array);
        IntakeLookahead ahead(reader.count(), [&](size_t i) -> const Guardian* {
            const ReadElement* e = reader.peek(i);
            return e ? e->record.get() : nullptr;
        });
        for (size_t i = 0; i < reader.count(); ++i) {
            ReadElement* e = reader.wait(i);
            if (!e) break;
            ahead.step(i);
            if (e->error) std::rethrow_exception(e->error);
            if (e->notObject) {
                Log::e("GuardianDataSet", "guardian entry is not an object, skipped");
                continue;
            }
            if (!e->record) {
                Log::e("GuardianDataSet", "unreadable guardian skipped", e->failure);
                continue;
            }
            try {
                e->record->finishData(e->fields);
            } catch (const std::exception& ex) {
                Log::e("GuardianDataSet", "unreadable guardian skipped", ex.what());
                continue;
            }
            list.push_back(std::move(e->record));
        }
    }
    setGuardianList(list, isEarn);
}

void GuardianDataSet::setGuardianList(const GuardianList& list, bool isEarn) {
    guardian_dict.reserve(guardian_dict.size() + list.size());
    // The records were read a list ago: each is asked for two places ahead, its type's slot one ahead.
    for (size_t i = 0; i < list.size(); ++i) {
        if (i + 2 < list.size()) prefetchRecord(list[i + 2].get());
        if (i + 1 < list.size() && list[i + 1]) guardian_dict.prefetch(list[i + 1]->guardian_type);
        setGuardian(list[i], isEarn);
    }
}

bool GuardianDataSet::setGuardian(const platform::json::Value& json, bool isEarn) {
    if (!json.isObject()) return false;
    auto guardian = std::make_shared<Guardian>();
    try {
        guardian->setdata(json);
    } catch (const std::exception& e) {
        Log::e("GuardianDataSet", "unreadable guardian skipped", e.what());
        return false;
    }
    return setGuardian(guardian, isEarn);
}

bool GuardianDataSet::setGuardian(const GuardianPtr& record, bool isEarn) {
    if (!record) return false;
    if (record->guardian_type.empty()) {
        Log::e("GuardianDataSet", "guardian without a type skipped");
        return false;
    }
    GuardianPtr& slot = guardian_dict[record->guardian_type];
    const bool heldOwned = slot && slot->is_has_ally;
    slot = record;
    if (isEarn) {
        record->is_new = true;
        const int deck = PlayerDataSet::player ? PlayerDataSet::player->current_guardian_deck : 1;
        getPartyList(deck, 1);
        StoryDataSet::updateGuideQuestCount(GuideQuestType::guardian_count, "", false, curPartyCount + curWaitCount);
        Updater::runCallback(Updater::CallbackKey::guardian_earn);
    }
    guardianHighestReinforce = std::max(guardianHighestReinforce, record->reinforcement);
    guardianHighestLevel = std::max(guardianHighestLevel, record->level());
    return record->is_has_ally && !heldOwned;
}

void GuardianDataSet::setPlayerSouldust(const platform::json::Value& json) {
    if (!json.isObject()) return;
    try {
        playerSouldust = Bean::makeBean<PlayerSouldust>(json);
    } catch (const std::exception& e) {
        Log::e("GuardianDataSet", "unreadable soul dust record skipped", e.what());
    }
}

void GuardianDataSet::setExcludeGuardianList(const platform::json::Value& array) {
    if (!array.isArray()) return;
    std::vector<std::shared_ptr<RecruitExcludeGuardian>> list;
    array.forEach([&list](const platform::json::Value& element) {
        try {
            if (element.isObject()) list.push_back(Bean::makeBean<RecruitExcludeGuardian>(element));
        } catch (const std::exception& e) {
            Log::e("GuardianDataSet", "unreadable exclusion skipped", e.what());
        }
    });
    setExcludeGuardianList(list);
}

void GuardianDataSet::setExcludeGuardianList(const std::vector<std::shared_ptr<RecruitExcludeGuardian>>& list) {
    exclude_dict.clear();
    for (const auto& r : list)
        if (r) exclude_dict.emplace(r->guardian_type, r);
}

// ---- queries

GuardianDataSet::GuardianPtr GuardianDataSet::getGuardian(const std::string& type) {
    const GuardianPtr* g = guardian_dict.find(type);
    return g ? *g : nullptr;
}

GuardianDataSet::GuardianList GuardianDataSet::getAllGuardian() {
    GuardianList list;
    list.reserve(guardian_dict.size());
    for (const auto& [type, g] : guardian_dict)
        if (type != "Hero") list.push_back(g);
    return list;
}

GuardianDataSet::GuardianList GuardianDataSet::getGuardianList() {
    if (const PartySnapshot* snap = currentSnapshot()) {
        GuardianList list;
        list.reserve(snap->baseOrder().size());
        for (const uint32_t i : snap->baseOrder()) list.push_back(snap->records[i]);
        return list;
    }
    GuardianList list;
    for (const auto& [type, g] : guardian_dict)
        if (g->is_has_ally) list.push_back(g);
    return GuardianSortingSystem::baseSort(list);
}

void splitOwnedTypes(bool Guardian::*flag, std::vector<std::string>& members, std::vector<std::string>& others) {
    members.clear();
    others.clear();
    const int bit = deckFlagBit(flag);
    const PartySnapshot* snap = bit < 0 ? nullptr : currentSnapshot();
    if (!snap || bit < 0) {
        for (const auto& g : GuardianDataSet::getGuardianList()) ((*g).*flag ? members : others).push_back(g->guardian_type);
        return;
    }
    const uint32_t mask = uint32_t{1} << bit;
    for (const uint32_t i : snap->baseOrder()) (snap->flags[i] & mask ? members : others).push_back(*snap->types[i]);
}

GuardianDataSet::GuardianList GuardianDataSet::getGuardianList(const std::vector<std::string>& types) {
    GuardianList list;
    // A stand-by column names most owned guardians: past a few, repeats are found through a set.
    constexpr size_t kScanned = 32;
    std::unordered_set<const Guardian*> listed;
    for (const auto& type : types) {
        const GuardianPtr* g = guardian_dict.find(type);
        if (!g || !*g) continue;
        const bool repeated = types.size() <= kScanned ? std::find(list.begin(), list.end(), *g) != list.end()
                                                       : !listed.insert(g->get()).second;
        if (!repeated) list.push_back(*g);
    }
    return GuardianSortingSystem::baseSort(list);
}

GuardianDataSet::GuardianList GuardianDataSet::getOwnedGuardianList(const std::vector<std::string>& types) {
    auto list = getGuardianList(types);
    std::erase_if(list, [](const auto& g) { return !g || !g->is_has_ally; });
    return list;
}

GuardianDataSet::GuardianPtr GuardianDataSet::getGuardianFromRewardJson(const platform::json::Value& json) {
    const platform::json::Value list = json.find("guardian_list");
    if (!list.isArray() || list.size() == 0) return nullptr;
    const auto type = platform::json::getText(list.at(0), "guardian_type", "");
    return type ? getGuardian(*type) : nullptr;
}

namespace {

// The party size; while the story stats that decide it are being computed (they read the party
// themselves), the largest size a party can be given, so that a sound party is never cut.
int partyRoom() {
    static bool sizing = false;
    if (sizing) return GuardianDataSet::INIT_MAX_PARTY + GuardianDataSet::MAX_PARTY_EXPAND;
    sizing = true;
    const int room = GuardianDataSet::getPartyCount();
    sizing = false;
    return room;
}

}  // namespace

GuardianDataSet::GuardianList GuardianDataSet::getPartyList(int slot, int status) {
    const bool anyDeck = slot < 1 || slot > 3;
    const bool sorted = status == 1 || status == 2;
    // The story party in play never holds more than the party size: the flagged members of the
    // player's current deck past it, in dictionary order, count as waiting. The size is asked for only
    // when the deck could be over it: the first walk counts the members, and only a deck past its
    // size is walked again.
    const bool inPlay = PlayerDataSet::player && slot == PlayerDataSet::player->current_guardian_deck;
    const bool bounded = !anyDeck && inPlay && sorted;
    GuardianList list;
    int members = 0;
    const PartySnapshot* snap = currentSnapshot();
    // A deck's members (status 1) once walked over this snapshot.
    const bool keepsMembers = snap && !anyDeck && status == 1;
    if (keepsMembers) {
        if (const PartySnapshot::Members* kept = snap->keptMembers(slot, bounded)) {
            curPartyCount = kept->partyCount;
            curWaitCount = kept->waitCount;
            curPartyHasNew = kept->partyHasNew;
            curWaitHasNew = kept->waitHasNew;
            return kept->list;
        }
    }
    auto walk = [&](int room) {
        list.clear();
        curPartyCount = curWaitCount = 0;
        curPartyHasNew = curWaitHasNew = false;
        // One owned record with its flag for the slot and its new mark.
        auto visit = [&](const GuardianPtr& g, bool inSlot, bool isNew) {
            if (!sorted) {
                list.push_back(g);
                return;
            }
            const bool flagged = !anyDeck && inSlot;
            members += flagged;
            const bool in = anyDeck || (flagged && curPartyCount < room);
            if (in) {
                ++curPartyCount;
                curPartyHasNew = curPartyHasNew || isNew;
            } else {
                ++curWaitCount;
                curWaitHasNew = curWaitHasNew || isNew;
            }
            if ((status == 1) == in) list.push_back(g);
        };
        if (snap) {
            // The story decks 1 to 3 are the snapshot's first three flags.
            const uint32_t mask = anyDeck ? 0 : uint32_t{1} << (slot - 1);
            for (const uint32_t i : snap->owned) visit(snap->records[i], (snap->flags[i] & mask) != 0, snap->isNew[i]);
            return;
        }
        for (auto it = guardian_dict.begin(); it != guardian_dict.end(); ++it) {
            prefetchAhead(it, guardian_dict.end());
            const GuardianPtr& g = it->second;
            if (!g->is_has_ally) continue;
            visit(g, !anyDeck && g->inParty(slot), g->is_new);
        }
    };
    walk(std::numeric_limits<int>::max());
    if (bounded && members > INIT_MAX_PARTY) {
        const int room = partyRoom();
        if (members > room) {
            Log::w("GuardianDataSet", "deck", slot, "holds", members, "of", room, "members, the rest wait");
            walk(room);
        }
        // The deck past its size depends on the party size, which the stats decide: walked each time.
        return list;
    }
    if (keepsMembers)
        snap->members.push_back(
            {slot, bounded, list, curPartyCount, curWaitCount, curPartyHasNew, curWaitHasNew});
    return list;
}

int GuardianDataSet::getPartyCount() {
    const float extra = static_cast<float>(StatManager::getEndStat(Stat::inc_max_party, StatManager::BattleMode::story));
    return INIT_MAX_PARTY + static_cast<int>(std::nearbyint(extra));
}

GuardianDataSet::GuardianList GuardianDataSet::getWarParty() {
    GuardianList list;
    for (const auto& [type, g] : guardian_dict)
        if (g->is_has_ally && g->war_party) list.push_back(g);
    return list;
}

GuardianDataSet::GuardianList GuardianDataSet::getIslandParty(int deck) {
    GuardianList list;
    if (deck != 1 && deck != 2) return list;
    for (const auto& [type, g] : guardian_dict)
        if (g->is_has_ally && (deck == 1 ? g->island_one : g->island_two)) list.push_back(g);
    return list;
}

bool GuardianDataSet::hasDefinition(const Guardian& guardian) {
    if (getModel(guardian.guardian_type)) return true;
    if (undefinedTypesLogged.insert(guardian.guardian_type).second)
        Log::w("[GuardianDataSet] no definition of", guardian.guardian_type, ": left out of the lists");
    return false;
}

GuardianDataSet::GuardianList GuardianDataSet::withDefinition(const GuardianList& list) {
    GuardianList out;
    out.reserve(list.size());
    for (const auto& g : list)
        if (g && hasDefinition(*g)) out.push_back(g);
    return out;
}

void GuardianDataSet::reset() {
    undefinedTypesLogged.clear();
    guardian_const_model.reset();
    guardian_model_dict.clear();
    promotion_effect_model_dict.clear();
    promotion_possession_effect_model_dict.clear();
    transforce_rest_1_3_model_dict.clear();
    transforce_rest_4_6_model_dict.clear();
    active_skill_model_dict.clear();
    souldust_model_dict.clear();
    transcendence_model_dict.clear();
    promotion_model_dict.clear();
    promotion_cost_value_model_dict.clear();
    transforce_model_dict.clear();
    passive_skill_model_dict.clear();
    guardianIdDict.clear();
    guardian_exclude_model_dict.clear();
    guardian_dict.clear();
    dropPartySnapshot();
    exclude_dict.clear();
    playerSouldust.reset();
    curPartyCount = curWaitCount = 0;
    curPartyHasNew = curWaitHasNew = false;
    guardianHighestLevel = 0;
    guardianHighestReinforce = 0;
}

namespace {

// The login hand-over steps this data set receives.
const bool kGuardianDataSetLoginSteps = GameLogin::addSteps({
    {"GuardianDataSet.setGuardianData",
     [](const platform::json::Value& v) { GuardianDataSet::setGuardianData(v, false); }},
    {"GuardianDataSet.getPartyList",
     [](const platform::json::Value&) {
         GuardianDataSet::getPartyList(PlayerDataSet::player->current_guardian_deck, 1);
     }},
});
const bool kGuardianDataSetLoader = ModelControl::addLoader("guardian", GuardianDataSet::initModel);
// The hand-over's data sets split the same records by their decks: one snapshot serves them all.
// A login replaces every record: the ones a former snapshot held are let go first.
const bool kGuardianDataSetHandOver = login_hand_over::addBracket(
    [] {
        if (gPartyScopes == 0) dropPartySnapshot();
        ++gPartyScopes;
    },
    [] { PartyListScope::release(); });

}  // namespace

}  // namespace game
