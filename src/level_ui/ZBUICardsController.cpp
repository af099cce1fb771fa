/*
 * Keeps two flags, whether the cards show and whether the energy bar shows with them, and turns
 * them into a single animator trigger. Changes go through RefresthState, which clears the earlier
 * triggers and then picks the one that fits both flags; only the immediate hide sends its own.
 */
#include "level_ui/ZBUICardsController.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBUICardsController);

void ZBUICardsController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, animCards);
    ZB_FIELD(v, shouldShowBar);
}

void ZBUICardsController::ShowCards() {
    if (isShowingSpells) return;
    isShowingSpells = true;
    RefresthState();
}

void ZBUICardsController::HideCards(bool inmediate) {
    // This path does not look at isShowingSpells, so it also cuts short a hide that is still
    // animating.
    if (inmediate) {
        ResetTriggers();
        if (engine::Animator* anim = animCards.Get()) anim->SetTrigger("HideAllInmediate");
        isShowingSpells = false;
        return;
    }
    if (!isShowingSpells) return;
    isShowingSpells = false;
    RefresthState();
}

void ZBUICardsController::RefresthState() {
    // A trigger stays set until a transition uses it. Without the reset, a show followed at once
    // by a hide could leave both pending.
    ResetTriggers();
    engine::Animator* anim = animCards.Get();
    if (!anim || !gameObject()->activeInHierarchy()) return;
    if (!isShowingSpells)
        anim->SetTrigger("HideAll");
    else
        anim->SetTrigger(shouldShowBar ? "ShowCardsAndBar" : "ShowCardsOnly");
}

void ZBUICardsController::ResetTriggers() {
    engine::Animator* anim = animCards.Get();
    if (!anim || !gameObject()->activeInHierarchy()) return;
    for (const char* trigger : {"ShowCardsAndBar", "ShowCardsOnly", "HideAll", "HideAllInmediate"})
        anim->ResetTrigger(trigger);
}

void ZBUICardsController::SetEnergyBarEnable(bool enable) {
    if (enable == shouldShowBar) return;
    shouldShowBar = enable;
    // While the cards are hidden the new setting is only remembered, and the next ShowCards uses
    // it.
    if (isShowingSpells) RefresthState();
}

void ZBUICardsController::ActiveCardsPanel(bool enable) { gameObject()->SetActive(enable); }
