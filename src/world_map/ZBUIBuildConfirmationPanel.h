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

class ZBUIAnimController;
class ZBUIButton;
class ZBUiPanel;

// The map's build popup: a statue or a bridge for coins, with the missing coins offered for
// gems; or, without its build button, why a statue is still locked. The accept action does the
// paying itself (the building's rules take the coins), so the popup never pays twice: it only
// buys missing coins first, in the same call.
class ZBUIBuildConfirmationPanel : public engine::Script {
    ZB_TYPE(ZBUIBuildConfirmationPanel, engine::Script)
public:
    engine::Ref<ZBUiPanel> panelComp;
    engine::Ref<ZBUIButton> backButton;
    engine::Ref<ZBUIButton> buildButton;
    engine::Ref<engine::ui::Text> tittle;
    engine::Ref<engine::ui::Text> description;
    engine::Ref<ZBUIAnimController> zbUiAnimController;
    int32_t coinsCost = 0;
    int32_t missingGold = 0;
    int32_t gemsToSpend = 0;
    std::string analyticsBuildId;
    // While set, the back button does not close the panel.
    bool blockCloseByTutorial = false;
    // True when the build was paid and started.
    std::function<bool()> buildAction;
    // The menu's not-enough-gold offer (missing coins, gem price, accept) and not-enough-gems panel.
    std::function<void(int32_t, int32_t, std::function<void()>)> openNotEnoughGold;
    std::function<void()> openNotEnoughGems;

    void Fields(engine::FieldVisitor& v) override;

    void OpenPanelBuild(const std::string& analyticBuildId, const engine::loc::LocalizedString& tittleLoc,
                        const engine::loc::LocalizedString& descriptionLoc, std::function<bool()> acceptAction,
                        int32_t cost);
    void OpenPanelLock(const std::string& analyticBuildId, const engine::loc::LocalizedString& tittleLoc,
                       const std::string& descriptionString);
    // Missing coins, and their floor price in gems at the store's rate.
    void GetGoldCostInGems();
    void Tick(float deltaTime);
    // The not-enough-gold offer's accept: the missing coins for gems, then the build.
    void AcceptUpgradeWithGems();
    bool IsOpen() const;

private:
    void Show();
    void Close();
    // With the build button hidden, the back button stands alone in the middle.
    void CentreBackButton(bool centred);
    float backX_ = 0.0f;
    bool backPlaced_ = false;
};
