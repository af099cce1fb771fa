#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// The spell cards' panel: shows the cards, with or without the energy bar, or hides them,
// through its animator's triggers.
class ZBUICardsController : public engine::Script {
    ZB_TYPE(ZBUICardsController, engine::Script)
public:
    // Triggers "ShowCardsAndBar", "ShowCardsOnly", "HideAll", "HideAllInmediate".
    engine::Ref<engine::Animator> animCards;
    bool shouldShowBar = false;    // the energy bar shows with the cards
    bool isShowingSpells = false;  // conditions read it

    void Fields(engine::FieldVisitor& v) override;

    void ShowCards();
    void HideCards(bool inmediate);
    void RefresthState();
    void ResetTriggers();
    void SetEnergyBarEnable(bool enable);
    void ActiveCardsPanel(bool enable);
};
