#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine::ui {
class Text;
}
class ZBUIButton;
class ZBUiPanel;

// The popup after a statue's collection met the currency's maximum: the purse is full and the
// rest stays in the statue. The menu ticks it every frame.
class ZBMaxGoldPanel : public engine::Script {
    ZB_TYPE(ZBMaxGoldPanel, engine::Script)
public:
    engine::Ref<ZBUiPanel> panelComp;
    engine::Ref<ZBUIButton> backButton;
    engine::Ref<ZBUIButton> acceptButton;
    engine::Ref<engine::ui::Text> description;
    engine::loc::LocalizedString descriptionLocalized{"Map", "MAX_GOLD"};

    void Fields(engine::FieldVisitor& v) override;

    void OpenPanel();
    // Only while open: the panel's fade, and either button closes it.
    void Tick(float deltaTime);
    bool IsOpen() const;
};
