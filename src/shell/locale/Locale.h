// Localisation: the interface language, the table from text key to text, placeholders, fonts and logos.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/config/Language.h"
#include "platform/Font.h"

namespace platform::ui {
class Text;
}

namespace game {

struct EquipmentModel;
struct PassiveSkillModel;
struct PromotionEffectModel;
struct ActiveSkillModel;
class UnitStatInfo;
struct GuideQuestModel;
enum class CutsceneType;
struct DmonBasicOptionModel;
struct DmonSpecialOptionModel;
enum class DmonMissionType;

class Locale {
public:
    static inline const std::string DELIMITER_LOCALE_LINE = "\r\n";
    static inline const std::string DELIMITER_LOCALE_SE = "||";
    static inline const std::string otherFont = "NotoSansJP-Bold";

    static std::unordered_map<std::string, std::string> codeDict;
    static std::map<std::string, std::shared_ptr<platform::Font>> avilableFontDict;
    static const std::map<Language, std::string>& localeFont();
    static const std::map<Language, std::string>& localeLogo();

    // Language choice, stored under "device_lang".
    static Language getCurLocaleLang();
    static void setCurLocaleLang(Language language);
    static std::string getCurLangName();

    // Fonts and logos.
    static void initFont(const std::vector<std::shared_ptr<platform::Font>>& fontList);
    static std::shared_ptr<platform::Font> getFont(Language language);
    // Sets the text's font to the font of the current language (no font when the font list lacks it).
    static void setFontByLocale(platform::ui::Text* text);
    // The same for the language of a value name, read case-insensitively (Korean when it is none).
    static void setFontByLocale(platform::ui::Text* text, const std::string& localeKey);
    static std::string getLogoSpriteName(Language language);

    // Texts. get/getDefault/getValueDataDefault give the key itself when it is missing; getOther and
    // getValue give none.
    static std::string get(const std::string& key);
    static std::optional<std::string> getOther(const std::string& key);
    static std::optional<std::string> getValue(const std::string& key,
                                               const std::vector<std::optional<std::string>>* params);
    static std::optional<std::string> getValue(const std::string& key, const std::vector<std::string>& params);
    static std::string getDefault(const std::string& key, const std::string& defaultValue);
    static std::string getValueDataDefault(const std::string& key, const std::string& defaultValue,
                                           const std::vector<std::string>& params);
    static std::string replacecrnl(const std::string& data);

    // Parses a whole text file over the table, then ends the "title" lock.
    static void localeDataProc(const std::optional<std::string>& text);
    // Loads the base text file "locale/" + localeName + ".txt" and ends the "title" lock in any case.
    static void initBaseLocale(const std::string& localeName);
    // Refills the table after a language change: the gateway's texts when it takes over loading, else the
    // base texts of the current language. The caller holds the "title" lock and waits for it to end.
    static void reloadLocale();
    static void init() {}

    static void reset();

    // ---- composed texts (LocaleNames.cpp)
    // Rich-text colour tags around values and sentences; each is closed by COLOR_END.
    static inline const std::string COLOR_VALUE = "<color=#fdfcb7>";
    static inline const std::string COLOR_BONUS = "<color=#E619FF>";
    static inline const std::string COLOR_ACTIVE_VALUE = "<color=#ffffff>";
    static inline const std::string COLOR_OWNED = "<color=#55CE20>";
    static inline const std::string COLOR_INACTIVE = "<color=#808080ff>";
    static inline const std::string COLOR_END = "</color>";

    // A 32-bit float in the shortest decimal form that reads back the same, with the device
    // culture's decimal separator.
    static std::string floatText(float value);

    // Names keyed by a prefix and a number. "Raw" ones keep the stored line breaks.
    static std::string getGuardianName(const std::string& type);  // empty when the type has no id
    static std::string getGuardianRankName(int rank);             // raw
    static std::string getMinerName(int idx);                     // raw, idx from 0
    static std::string getResearchName(int idx);                  // raw
    static std::string getResearchDesc(int idx, float value);     // raw, {0} = value
    static std::string getEquipSetName(int setId);                // raw
    static std::string getPvPRankName(int rank);
    static std::string getDmonGradeName(int phase);
    static std::string getDmonName(int idx);
    static std::string getDmonEggName(int eggID);
    static std::string getDmonDifficulty(int difficulty);
    static std::string getHeroSkinName(int skinIdx);
    static std::string getDayOfWeek(int dayOfWeek);  // Sunday 0
    static std::string getActiveName(const ActiveSkillModel& skillModel);
    static std::string getPassiveName(const PassiveSkillModel& passiveModel);
    // These three answer the key itself, not its text.
    static std::string getDmonBasicOptionKey(const DmonBasicOptionModel& dbom);
    static std::string getDmonSpecialOptionKey(const DmonSpecialOptionModel& dsom);
    static std::string getDmonMissionKey(DmonMissionType missionType);

    // Type names to keys.
    static std::string getGroupName(const std::string& group);
    static std::string getEquipName(const EquipmentModel& equipModel);
    static std::string getDungeonName(const std::string& dungeonName);
    static std::string getStatText(const std::string& stat);
    static std::string getPromoteCondition(const PromotionEffectModel& pModel);
    static std::string getEffectTarget(const std::string& target, bool skipFormat);
    static std::string getPromotionApplyTarget(const std::string& target);
    static std::string getPromotionTarget(const std::string& target);
    static std::string getCutsceneTitle(CutsceneType type);

    // Selection-ticket texts: the ticket's own text, else the kind's general text.
    static std::string getPickableSoulstoneTicketText(int pickableId);
    static std::string getPickableTranStoneTicketText(int pickableId);
    static std::string getPickableGuardianTicketText(int pickableId);
    static std::string getPickableEquipmentTicketText(int pickableId);
    static std::string getPickableGuardianClothesTicketText(int pickableId);
    static std::string getPickableDmonFragmentTicketText(int pickableId);
    static std::string getPickableDmonTicket(int pickableId);
    static std::string getPickableGuardianRankTicketText(int pickableId);

    // Descriptions with coloured values.
    static std::string getEquipEffectDesc(const std::string& effectType, const std::string& prefix,
                                          const std::string& value, const std::string& target);
    static std::string getPassiveDesc(const PassiveSkillModel& passiveModel, int level, float effInc);
    static std::string getActiveDesc(const ActiveSkillModel& skillModel, UnitStatInfo& guardian_stat_info);
    static std::string getGuideQuestText(const GuideQuestModel& qModel);
    static std::string getPromoteEffectText(const PromotionEffectModel& pModel, bool isActive, bool isPossession);

private:
    // The stored text without line-break conversion, or the key when missing.
    static std::string getRaw(const std::string& key);
    static std::string fill(std::string text, const std::vector<std::optional<std::string>>& params);
};

}  // namespace game
