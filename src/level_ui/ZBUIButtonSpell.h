#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizeStringEvent.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "menus/MenusFwd.h"
#include "core/ZBPawnType.h"

class ZBSpells;
class ZBSpellManager;

// One card of the spell bar: the spell it stands for, its look, and whether it may be used
// (active) or dragged now. The bar fills and polls it.
class ZBUIButtonSpell : public engine::Script,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler {
    ZB_TYPE(ZBUIButtonSpell, engine::Script)
public:
    bool initialized = false;
    engine::Ref<engine::ui::RectTransform> imgParent;  // the card's slot, shown and hidden with it
    engine::Ref<ZBUIButton> button;
    engine::Ref<engine::GameObject> cardSpellInfo;  // optional
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Image> imgFrame;
    engine::Ref<engine::ui::Image> imgBG;
    engine::Ref<engine::ui::Image> imaSelected;
    engine::Ref<engine::ui::Text> txtLabel;  // the spell's level
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::Animator> animator;        // triggers "NonUsed", "Selected", "Deselected"
    engine::Ref<engine::GameObject> energySlider;  // kept hidden
    engine::Ref<engine::ui::Image> checkGoal;      // the special pawn reached the goal
    engine::Ref<engine::ui::Image> lockState;      // shown on cards that are not the selected one

    bool draggable = false;
    bool dragging = false;
    engine::Ref<ZBSpellManager> spellManager;  // set by the bar; the level root's when not set
    bool active = false;
    engine::Vector3 startPosition;
    int idx = -1;  // the spell's index
    std::string description;
    std::string ImageRef;
    bool isEmpty = true;
    ZBSpells* mySpell = nullptr;
    engine::Ref<engine::loc::LocalizeStringEvent> nameTxtLocalizeStringEvent;
    bool lockDesactiveCard = false;  // keeps the card shown once its special pawn reached the goal

    // A card with no spell that the HUD's data gives a pawn kind stands for the spell that
    // creates that kind, and selects it by kind (docs/STAND-INS.md).
    ZBPawnType pawnType = ZBPawnType::Invalid;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void Fill(int spellIdx, ZBSpells* spell, bool isDraggable);
    virtual void FillEmpty(bool isDraggable);
    // The stand-in card: filled by its data's pawn kind, with no spell behind it.
    void FillStandIn(bool isDraggable);
    bool IsStandIn() const { return !mySpell && !isEmpty; }
    // The pawn kind the card selects: its spell's, or the stand-in's.
    ZBPawnType CardPawnType() const;
    virtual void SetBtnActive(bool isActive) { active = isActive; }
    void SetLockState(bool lock);
    void ButtonSelected(bool selected);
    bool isActive() const { return active; }

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

private:
    void SetBlocksRaycasts(bool blocks);
    void Trigger(const char* name);
};
