/*
 * Shows a popup and closes it when either of its two buttons is clicked. OpenPanel sets the text,
 * activates the object and discards old clicks before it starts the panel's opening; after that,
 * Tick must be called to advance the panel and read the clicks. The object's own active flag is
 * the open state.
 */
#include "world_map/ZBMaxGoldPanel.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUiPanel.h"

ZB_REGISTER_COMPONENT(ZBMaxGoldPanel);

void ZBMaxGoldPanel::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, panelComp);
    ZB_FIELD(v, backButton);
    ZB_FIELD(v, acceptButton);
    ZB_FIELD(v, description);
    ZB_FIELD(v, descriptionLocalized);
}

bool ZBMaxGoldPanel::IsOpen() const { return gameObject()->activeSelf(); }

void ZBMaxGoldPanel::OpenPanel() {
    if (engine::ui::Text* t = description.Get()) t->SetText(descriptionLocalized.GetLocalizedString());
    gameObject()->SetActive(true);
    // A click left over from before it opened does not close it.
    for (const engine::Ref<ZBUIButton>& b : {backButton, acceptButton})
        if (ZBUIButton* button = b.Get()) button->CheckIfClicked();
    if (ZBUiPanel* panel = panelComp.Get()) panel->OpenPanel(false);
}

void ZBMaxGoldPanel::Tick(float deltaTime) {
    if (!IsOpen()) return;
    ZBUiPanel* panel = panelComp.Get();
    if (panel) panel->Tick(deltaTime);
    bool close = false;
    // The call stands left of the || so both buttons are asked each time; swapped, a click on the
    // first would leave the second's unread.
    for (const engine::Ref<ZBUIButton>& b : {backButton, acceptButton})
        if (ZBUIButton* button = b.Get()) close = button->CheckIfClicked() || close;
    if (!close) return;
    if (panel)
        panel->ClosePanel(false);
    else
        gameObject()->SetActive(false);
}
