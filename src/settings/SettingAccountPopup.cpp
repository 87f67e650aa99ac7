// The account popup.
#include "settings/SettingAccountPopup.h"

#include <charconv>
#include <string>

#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "core/login/AccountControl.h"
#include "platform/ui/Find.h"
#include "player/Player.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Text;

constexpr const char* kSettingAccountPopupTag = "[SettingAccountPopup]";

const bool kSettingAccountPopupRegistered = UIRegistry::add<SettingAccountPopup>("SettingAccountPopup");

}  // namespace

UIParam SettingAccountPopup::makeParam(std::function<void()> selectCallback, bool isTitle) {
    auto p = newParam();
    (*p)["selectCallback"] = std::move(selectCallback);
    (*p)["isTitle"] = isTitle;
    return p;
}

// Cuts the text at each space and rereads it on every call, keeping order and duplicates: "12 x7
// 30" gives 12 and 30. An empty text gives an empty list.
std::vector<int> SettingAccountPopup::playerIds() {
    std::vector<int> ids;
    const std::string& text = Setting::player_ids;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        int id = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        const auto [ptr, ec] = std::from_chars(first, last, id);
        // Three cases are told apart here. Two spaces in a row make an empty part, which is
        // skipped silently. A number too large for int sets ec. A part such as "12a" parses as 12
        // but stops before its end, so comparing ptr with last is what rejects it.
        if (end > start && ec == std::errc() && ptr == last) {
            ids.push_back(id);
        } else if (end > start) {
            Log::w(kSettingAccountPopupTag, "player id is not a number", std::string(first, last));
        }
        // After the last part end equals the text's size, so start lands one past it and the loop
        // ends.
        start = end + 1;
    }
    return ids;
}

// Runs its body once per popup, however often build is called, so the buttons are bound and the
// slot layout is loaded a single time.
void SettingAccountPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    if (auto* list = platform::ui::requireElement<platform::ui::RectTransform>(root, "Popup/List"))
        slotParent = list->gameObject();
    create_.bind(root, "Popup/btn_create", [this] { onClickCreate(); });
    close_.bind(root, "Popup/btn_close", [this] { onClickClose(); });
    slotLayout_ = platform::ui::Layout::load(SLOT_LAYOUT);
    if (!slotLayout_) Log::e(kSettingAccountPopupTag, "no slot layout", SLOT_LAYOUT);
    onInit = true;
}

// Slots are reused between builds: the list grows to the number of ids and never shrinks. With
// three slots and two ids, the third slot is only hidden, and a later build with three ids shows
// it again.
void SettingAccountPopup::build(const UIParam& param) {
    init();
    selectCallback = paramOr<Callback>(param, "selectCallback", nullptr);
    isTitle = paramOr<bool>(param, "isTitle", false);

    slotIds_ = playerIds();
    if (slotParent && slotLayout_) {
        while (slots.size() < slotIds_.size()) {
            auto slot = slotLayout_->instantiate(slotParent);
            const size_t index = slots.size();
            if (auto* button = slot->getComponent<platform::ui::Button>()) {
                // The listener keeps the slot's index, not a player id, because a reused slot can
                // show another player after the next build. The id is looked up at the click, and
                // the range check covers a slot beyond the current ids.
                button->onClick.addListener([this, index] {
                    if (index < slotIds_.size()) onSelect(slotIds_[index]);
                });
            } else {
                Log::w(kSettingAccountPopupTag, "slot without a button");
            }
            slots.push_back(std::move(slot));
        }
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        const bool used = i < slotIds_.size();
        slots[i]->setActive(used);
        if (used) buildSlot(*slots[i], slotIds_[i]);
    }
}

void SettingAccountPopup::buildSlot(platform::GameObject& slot, int playerId) {
    Text* name = platform::ui::requireElement<Text>(slot, "Name");
    Text* level = platform::ui::requireElement<Text>(slot, "Level");
    applyLocaleFont({name, level});
    // Looked up with find, since operator[] would insert an entry for an unknown id. A record
    // holding a null pointer is treated like a missing one, and both texts are then emptied.
    auto it = Setting::player_dic.find(playerId);
    const Player* player = it != Setting::player_dic.end() ? it->second.get() : nullptr;
    if (name) {
        name->richText = false;  // a player's own name is never markup
        name->text = player ? player->name : std::string();
    }
    if (level) level->text = player ? std::to_string(player->level) : std::string();
}

void SettingAccountPopup::onSelect(int playerId) {
    // Set before the callback runs, so that the callback already sees the picked player as the
    // current one.
    Setting::player_id = playerId;
    Callback cb = selectCallback;  // the callback may open this popup again
    if (cb) cb();
    UIManager::unload(UI::Type::setting_account, false);
}

void SettingAccountPopup::onClickCreate() {
    // Counts the ids as they are in the setting now, not the slots on screen: two ids lead on to
    // the question, three are refused.
    if (static_cast<int>(playerIds().size()) >= MAX_ACCOUNT) {
        UIManager::playToast(Locale::get("HAVE_MAX_ACCOUNT"));
        return;
    }
    UIManager::loadYesNoPopup(Locale::getDefault("DIALOG_CREATE_ACCOUNT", "Create a new account?"),
                              [this, alive = std::weak_ptr<char>(alive_)](const ObjectArray*) {
                                  // The answer can come after this popup is gone. alive_ dies with
                                  // the popup, so an expired weak pointer means that no member may
                                  // be touched.
                                  if (alive.expired()) return;
                                  AccountControl::CreateAccount([this, alive](int newPlayerId) {
                                      // Checked again because the popup can also go while the
                                      // account is being created; the new player is then not
                                      // selected here.
                                      if (!alive.expired()) onSelect(newPlayerId);
                                  });
                              });
}

void SettingAccountPopup::onClickClose() {
    UIManager::unload(UI::Type::setting_account, false);
}

void SettingAccountPopup::onDestroy() {
    create_.release();
    close_.release();
}

}  // namespace game
