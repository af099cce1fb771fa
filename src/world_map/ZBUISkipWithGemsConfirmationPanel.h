#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine::ui {
class Text;
}
class ZBUIAnimController;
class ZBUIButton;
class ZBUiPanel;

// A popup that asks before gems are spent on an action ("Spend 12 gems?"). Its confirm spends
// them and runs the action; without the gems it opens the not-enough-gems panel instead.
class ZBUISkipWithGemsConfirmationPanel : public engine::Script {
    ZB_TYPE(ZBUISkipWithGemsConfirmationPanel, engine::Script)
public:
    engine::Ref<ZBUiPanel> panelComp;
    engine::Ref<ZBUIButton> backButton;
    engine::Ref<ZBUIButton> confirmButton;
    engine::Ref<engine::ui::Text> description;
    engine::Ref<ZBUIAnimController> zbUiAnimController;
    engine::loc::LocalizedString descriptionLocalized{"Map", "SKIP_CONFIRM"};
    int32_t gemsCost = 0;
    std::function<void()> confirmAction;
    // While set, the back button does not close the popup.
    bool blockCloseByTutorial = false;
    std::function<void()> openNotEnoughGems;

    void Fields(engine::FieldVisitor& v) override;

    void OpenPanel(int32_t gemsValue, std::function<void()> action);
    void Tick(float deltaTime);
    bool IsOpen() const;

private:
    void Close();
};
