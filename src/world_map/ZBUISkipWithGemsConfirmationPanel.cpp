/*
 * Asks for confirmation before spending gems, then runs a stored action. OpenPanel stores the
 * price and the action, and Tick polls the buttons while the popup is open, spending first and
 * running the action only after the spend succeeded.
 */
#include "world_map/ZBUISkipWithGemsConfirmationPanel.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIAnimController.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUiPanel.h"
#include "profile/ZBPlayerProfile.h"

ZB_REGISTER_COMPONENT(ZBUISkipWithGemsConfirmationPanel);

void ZBUISkipWithGemsConfirmationPanel::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, panelComp);
    ZB_FIELD(v, backButton);
    ZB_FIELD(v, confirmButton);
    ZB_FIELD(v, description);
    ZB_FIELD(v, zbUiAnimController);
    ZB_FIELD(v, descriptionLocalized);
}

bool ZBUISkipWithGemsConfirmationPanel::IsOpen() const { return gameObject()->activeSelf(); }

void ZBUISkipWithGemsConfirmationPanel::OpenPanel(int32_t gemsValue, std::function<void()> action) {
    confirmAction = std::move(action);
    gemsCost = gemsValue;
    if (engine::ui::Text* t = description.Get()) t->SetText(descriptionLocalized.GetLocalizedString(gemsValue));
    gameObject()->SetActive(true);
    // The results are dropped, so a click reported at this moment does not act on the popup that
    // is just opening.
    for (const engine::Ref<ZBUIButton>& b : {backButton, confirmButton})
        if (ZBUIButton* button = b.Get()) button->CheckIfClicked();
    if (ZBUIAnimController* anim = zbUiAnimController.Get()) anim->Appear();
    if (ZBUiPanel* panel = panelComp.Get()) panel->OpenPanel(false);
}

void ZBUISkipWithGemsConfirmationPanel::Close() {
    if (ZBUIAnimController* anim = zbUiAnimController.Get())
        anim->Disappear();
    else
        gameObject()->SetActive(false);
}

void ZBUISkipWithGemsConfirmationPanel::Tick(float deltaTime) {
    if (!IsOpen()) return;
    if (ZBUiPanel* panel = panelComp.Get()) panel->Tick(deltaTime);
    if (ZBUIButton* b = backButton.Get(); b && b->CheckIfClicked() && !blockCloseByTutorial) Close();
    ZBUIButton* confirm = confirmButton.Get();
    if (!confirm || !confirm->CheckIfClicked()) return;
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    // A missing profile is treated like too few gems. Holding exactly the price passes: with a
    // cost of 12, 12 gems go on to the spend and 11 open the other panel.
    if (!profile || profile->inventory.GetCurrencyAmount(CurrencyTypes::Gems) < gemsCost) {
        if (openNotEnoughGems) openNotEnoughGems();
        Close();
        return;
    }
    // A refused spend keeps the popup open and runs nothing.
    if (!profile->SpendIfHasCurrency(CurrencyTypes::Gems, gemsCost)) return;
    // The gems are already taken here, so the action must not charge for them again.
    if (confirmAction) confirmAction();
    Close();
}
