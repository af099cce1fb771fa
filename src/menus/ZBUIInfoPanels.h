#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIAnimController.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUiPanel.h"
#include "profile/ProfileFwd.h"

class ZBPlayerProfile;

// The small modal panels of the main menu. Each is ticked by the menu every frame and does
// nothing while its object is inactive; each closes itself through its own buttons.

// Pays a coin cost and runs an action on accept.
class ZBUIGenericInfoPanel : public engine::Script {
    ZB_TYPE(ZBUIGenericInfoPanel, engine::Script)
public:
    engine::Ref<ZBUiPanel> panelComp;
    engine::Ref<ZBUIButton> backButton;
    engine::Ref<ZBUIButton> acceptButton;
    engine::Ref<engine::ui::Text> tittle;
    engine::Ref<engine::ui::Text> description;
    int coinsCost = 0;
    std::function<void()> confirmAction;
    ZBPlayerProfile* player = nullptr;  // the current profile when opened
    engine::loc::LocalizedString tittleLocalized;

    void Fields(engine::FieldVisitor& v) override;

    // The description's {0} takes the cost.
    void OpenPanel(std::function<void()> acceptAction, const engine::loc::LocalizedString& descriptionLocalized,
                   int cost);
    // The given title (empty when it names nothing); the cost stays as it was.
    void OpenPanel(std::function<void()> acceptAction, const engine::loc::LocalizedString& descriptionLocalized,
                   const engine::loc::LocalizedString& titleLocalized);
    void Tick(float deltaTime);

private:
    void Open(std::function<void()> acceptAction, const engine::loc::LocalizedString& descriptionLocalized,
              const std::string& title);
};

// Says gems are missing; the action button leads to the store's gems.
class ZBUINotEnoughGems : public engine::Script {
    ZB_TYPE(ZBUINotEnoughGems, engine::Script)
public:
    engine::Ref<ZBUiPanel> panelComp;
    engine::Ref<ZBUIButton> missingGemsCloseButton;
    engine::Ref<ZBUIButton> missingGemsActionButton;
    std::function<void()> acceptAction;
    engine::Ref<ZBUIAnimController> zbUiAnimController;
    // Set by the main menu: opens the store at its gems and closes the quest window.
    std::function<void()> openGemsStore;
    std::function<void()> closeQuestWindow;

    void Fields(engine::FieldVisitor& v) override;

    void OpenPanel(std::function<void()> action);
    void Tick(float deltaTime);
};

// Says gold is missing and offers it for gems.
class ZBUINotEnoughGoldPanel : public engine::Script {
    ZB_TYPE(ZBUINotEnoughGoldPanel, engine::Script)
public:
    engine::Ref<ZBUiPanel> panelComp;
    engine::Ref<engine::ui::Text> missingGoldAmountTxt;
    engine::Ref<engine::ui::Text> gemsCostAmountInButtonTxt;
    engine::Ref<ZBUIButton> missingGoldCloseButton;
    engine::Ref<ZBUIButton> missingGoldActionButton;
    std::function<void()> acceptAction;
    engine::Ref<ZBUIAnimController> zbUiAnimController;

    void Fields(engine::FieldVisitor& v) override;

    void OpenPanel(int missingGold, int gemsPrice, std::function<void()> action);
    void Tick(float deltaTime);
};
