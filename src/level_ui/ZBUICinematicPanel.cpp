/*
 * Steps through a list of pictures, with currentItem as the place in it. Each pointer press seen
 * by Tick opens the next item, and an index outside the list closes the panel instead.
 */
#include "level_ui/ZBUICinematicPanel.h"

#include "engine/serialize/Register.h"
#include "menus/ZBUIButton.h"
#include "player/ZBSimpleInputManager.h"

ZB_REGISTER_COMPONENT(ZBUICinematicPanel);

void ZBUICinematicPanel::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, state);
    ZB_FIELD(v, cinematics);
    ZB_FIELD(v, nextObjectButton);
}

void ZBUICinematicPanel::Awake() { instance = this; }

void ZBUICinematicPanel::OnDestroy() {
    // Only the registered panel clears the pointer, so destroying an older one does not drop its
    // successor.
    if (instance == this) instance = nullptr;
}

void ZBUICinematicPanel::OpenCinematicUi(int32_t numItem) {
    // With three pictures, item 3 ends here: currentItem stays 2 and picture 2 stays on.
    if (numItem < 0 || static_cast<size_t>(numItem) >= cinematics.size()) {
        isOpen = false;
        return;
    }
    auto show = [this](size_t index, bool on) {
        if (index < cinematics.size() && cinematics[index]) cinematics[index]->SetActive(on);
    };
    // Hiding comes before showing, so opening the current item again leaves it visible.
    show(static_cast<size_t>(currentItem), false);
    if (currentItem >= 2) show(0, false);
    currentItem = numItem;
    gameObject()->SetActive(true);
    cinematic = cinematics[static_cast<size_t>(numItem)];
    show(static_cast<size_t>(numItem), true);
    isOpen = true;
}

void ZBUICinematicPanel::Tick() {
    if (!isOpen) return;
    const ZBSimpleInputManager* input = ZBSimpleInputManager::Instance();
    if (input && input->justPressed()) OpenCinematicUi(currentItem + 1);
}
