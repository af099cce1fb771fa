/*
 * Lists the available locales as entries under their native names and switches the game to the one
 * clicked. StartLoad remembers the settings menu, fills the list and shows it. Tick then polls the
 * close button and the entries; a pick sets the locale, refreshes that menu and closes the list.
 * Entries are kept between openings and tied to a locale by index alone.
 */
#include "menus/ZBUIDebugChangeLanguaje.h"

#include <array>
#include <utility>

#include "core/ZBDebug.h"
#include "engine/core/GameObject.h"
#include "engine/loc/Localization.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUISettingsMenu.h"

ZB_REGISTER_COMPONENT(ZBUIDebugLenguajeEntry);
ZB_REGISTER_COMPONENT(ZBUIDebugChangeLanguaje);

namespace {

// The first of each pair must equal the locale's name to the letter, as the lookup is an exact
// comparison. The size is set by hand, so a further row does not compile until it is raised.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kNativeNames{{
    {"English (en)", "English"},
    {"Spanish (es)", "Español americano"},
    {"French (fr)", "Français"},
    {"German (de)", "Deutsch"},
    {"Italian (it)", "Italiano"},
    {"Japanese (ja)", "日本語"},
    {"Korean (ko)", "한국어"},
    {"Polish (pl)", "Polski"},
    {"Portuguese (Brazil) (pt-BR)", "Português do Brasil"},
    {"Russian (ru)", "Русский"},
    {"Spanish (Spain) (es-ES)", "Español"},
    {"Turkish (tr)", "Türkçe"},
}};

}  // namespace

// "German (de)" gives "Deutsch", while a name not in the table comes back as it is. In that case
// the view points into the caller's string and must not outlive it; Setup copies it at once.
std::string_view ZBUIDebugLenguajeEntry::NativeName(std::string_view localeName) {
    for (const auto& [name, native] : kNativeNames)
        if (name == localeName) return native;
    return localeName;
}

void ZBUIDebugLenguajeEntry::Setup(int localeIndex) {
    // Stored even when it is out of range, which is why Tick checks it again before use.
    index = localeIndex;
    const std::vector<engine::loc::Locale>& locales = engine::loc::Localization::Locales();
    if (localeIndex < 0 || localeIndex >= static_cast<int>(locales.size())) return;
    const std::string& name = locales[static_cast<size_t>(localeIndex)].name;
    engine::ui::Text* label = txtTitle.Get();
    if (!label) return;
    if ((name == "Japanese (ja)" || name == "Korean (ko)") && !japanaseeKoreanFont.empty())
        label->font = japanaseeKoreanFont;
    label->text = std::string(NativeName(name));
}

void ZBUIDebugChangeLanguaje::StartLoad(ZBUISettingsMenu* parent) {
    settingsMenu_ = parent;
    Refresh();
    active = true;
}

void ZBUIDebugChangeLanguaje::Refresh() {
    const int count = static_cast<int>(engine::loc::Localization::Locales().size());
    const ZBUIDebugLenguajeEntry* original = entryTemplate.Get();
    engine::Transform* parent = container ? container->transform() : transform();
    // Existing entries stay; only the missing ones are made.
    while (static_cast<int>(entries.size()) < count) {
        if (!original) {
            ZBDebug::New("ZBUIDebugChangeLanguaje").Error(gameObject()->name + ": template: no entry to list the languages with");
            break;
        }
        ZBUIDebugLenguajeEntry* entry = engine::Instantiate(*original, parent);
        // Without this exit the list would not grow and the loop would never end.
        if (!entry) break;
        const int i = static_cast<int>(entries.size());
        entry->gameObject()->name = "Language " + std::to_string(i);
        // Places entries by their number: with an entryHeight of 60, the third one (i = 2) gets y
        // -120.
        if (engine::ui::RectTransform* rect = entry->GetComponent<engine::ui::RectTransform>())
            rect->anchoredPosition.y = -entryHeight * static_cast<float>(i);
        if (ZBUIButton* b = entry->button.Get()) b->Init();
        entries.emplace_back(entry);
    }
    // Bounded by both counts, since a missing template can leave fewer entries than locales.
    for (int i = 0; i < count && i < static_cast<int>(entries.size()); ++i)
        if (ZBUIDebugLenguajeEntry* entry = entries[static_cast<size_t>(i)].Get()) entry->Setup(i);
    gameObject()->SetActive(true);
}

void ZBUIDebugChangeLanguaje::Tick() {
    if (ZBUIButton* close = btnClose.Get(); close && close->CheckIfClicked()) {
        Close();
        return;
    }
    const std::vector<engine::loc::Locale>& locales = engine::loc::Localization::Locales();
    for (const engine::Ref<ZBUIDebugLenguajeEntry>& ref : entries) {
        ZBUIDebugLenguajeEntry* entry = ref.Get();
        ZBUIButton* b = entry ? entry->button.Get() : nullptr;
        if (!b || !b->CheckIfClicked()) continue;
        // Checked against the locales as they are now; an index that no longer fits closes the
        // list without changing the language.
        if (entry->index >= 0 && entry->index < static_cast<int>(locales.size()))
            engine::loc::Localization::SetSelectedLocale(locales[static_cast<size_t>(entry->index)].code);
        // Comes after the locale is set, so the menu refreshes under the new language. A null menu
        // is skipped.
        if (ZBUISettingsMenu* menu = settingsMenu_.Get()) menu->Refresh();
        Close();
        return;
    }
}

void ZBUIDebugChangeLanguaje::Close() {
    gameObject()->SetActive(false);
    active = false;
}
