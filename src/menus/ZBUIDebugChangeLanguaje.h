#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ZBUIButton;
class ZBUISettingsMenu;

// One language of the picker: its button shows the language under its own name.
class ZBUIDebugLenguajeEntry : public engine::Script {
    ZB_TYPE(ZBUIDebugLenguajeEntry, engine::Script)
public:
    engine::Ref<ZBUIButton> button;
    engine::Ref<engine::ui::Text> txtTitle;
    // A font able to draw Japanese and Korean; empty keeps the label's own.
    std::string japanaseeKoreanFont;
    int index = 0;  // into the listed locales

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, button);
        ZB_FIELD(v, txtTitle);
        ZB_FIELD(v, japanaseeKoreanFont);
    }

    void Setup(int localeIndex);
    // The text the picker shows for a locale name ("Spanish (Spain) (es-ES)" is "Español");
    // a name it does not know shows unchanged.
    static std::string_view NativeName(std::string_view localeName);
};

// The language picker over the bundled string tables: one entry per listed locale; a tap
// selects that locale, refreshes the settings menu and closes the picker.
class ZBUIDebugChangeLanguaje : public engine::Script {
    ZB_TYPE(ZBUIDebugChangeLanguaje, engine::Script)
public:
    engine::Ref<ZBUIDebugLenguajeEntry> entryTemplate;
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<ZBUIButton> btnClose;
    std::vector<engine::Ref<ZBUIDebugLenguajeEntry>> entries;
    float entryHeight = 120.0f;  // each entry's step down the container
    bool active = false;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("template", entryTemplate);
        ZB_FIELD(v, container);
        ZB_FIELD(v, btnClose);
        ZB_FIELD(v, entryHeight);
    }

    void StartLoad(ZBUISettingsMenu* parent);
    void Refresh();
    void Tick();
    void Close();

private:
    engine::Ref<ZBUISettingsMenu> settingsMenu_;
};
