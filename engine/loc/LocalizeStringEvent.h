#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/TypeName.h"

namespace engine::ui {
class Text;
}

namespace engine::loc {

// Keeps a label showing a localised string: writes it when enabled, again
// whenever the locale changes or the string or its arguments are set, and stops
// listening when disabled or destroyed. The label is `target`, else the Text on
// the same object.
//
// Data: {"type": "LocalizeStringEvent", "stringReference": {"table": "Menus",
// "entry": "STARTING"},
//        "target": "statusLabel"}
class LocalizeStringEvent : public Script {
    ZB_TYPE(LocalizeStringEvent, Script)
public:
    LocalizedString stringReference;
    Ref<ui::Text> target;
    // Called with each text written, after the label (for owners that show it
    // elsewhere too).
    std::function<void(const std::string&)> onUpdateString;

    void Fields(FieldVisitor& v) override;

    // Each of these writes the label again when the component is active and
    // enabled.
    void SetStringReference(LocalizedString reference);
    void SetEntry(std::string table, std::string entry) { SetStringReference({std::move(table), std::move(entry)}); }
    void SetArguments(std::vector<FormatArg> arguments);
    // Looks the string up and writes it now. An empty reference leaves the label
    // as it is.
    void RefreshString();

    const std::vector<FormatArg>& arguments() const { return arguments_; }
    // The last text written, empty before the first.
    const std::string& lastText() const { return lastText_; }
    bool IsListening() const { return listener_ != 0; }

    ~LocalizeStringEvent() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopListening();
    ui::Text* Label() const;

    std::vector<FormatArg> arguments_;
    std::string lastText_;
    Localization::ListenerId listener_ = 0;
};

}  // namespace engine::loc
