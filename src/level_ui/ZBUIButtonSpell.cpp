#include "level_ui/ZBUIButtonSpell.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

#include "level/ZBGameManager.h"
#include "menus/ZBUIButton.h"
#include "player/ZBSpellManager.h"
#include "profile/ZBSpells.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeProgress.h"

ZB_REGISTER_COMPONENT(ZBUIButtonSpell);

void ZBUIButtonSpell::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, imgParent);
    ZB_FIELD(v, button);
    ZB_FIELD(v, cardSpellInfo);
    ZB_FIELD(v, imgIcon);
    ZB_FIELD(v, imgFrame);
    ZB_FIELD(v, imgBG);
    ZB_FIELD(v, imaSelected);
    ZB_FIELD(v, txtLabel);
    ZB_FIELD(v, canvasGroup);
    ZB_FIELD(v, animator);
    ZB_FIELD(v, energySlider);
    ZB_FIELD(v, checkGoal);
    ZB_FIELD(v, lockState);
    ZB_FIELD(v, nameTxtLocalizeStringEvent);
    ZB_FIELD(v, isEmpty);
    ZB_FIELD(v, pawnType);
}

void ZBUIButtonSpell::Init() {
    if (ZBUIButton* b = button.Get()) b->Init();
    startPosition = transform()->localPosition();
    initialized = true;
    lockDesactiveCard = false;
}

namespace {

void Show(engine::Ref<engine::ui::Image>& image, bool shown) {
    if (engine::ui::Image* i = image.Get()) i->gameObject()->SetActive(shown);
}

void Tint(engine::Ref<engine::ui::Image>& image, const engine::Color& colour) {
    if (engine::ui::Image* i = image.Get()) i->color = colour;
}

}  // namespace

void ZBUIButtonSpell::Fill(int spellIdx, ZBSpells* spell, bool isDraggable) {
    // FillEmpty is virtual, so a derived card's own empty look is used here too.
    if (!spell) {
        FillEmpty(isDraggable);
        return;
    }
    // FillEmpty hides this object, so a card filled again after being empty has to show it.
    if (engine::GameObject* info = cardSpellInfo.Get()) info->SetActive(true);
    idx = spellIdx;
    mySpell = spell;
    if (engine::ui::Image* icon = imgIcon.Get()) icon->spriteName = spell->imageSpell;
    Tint(imgIcon, engine::Color::white);
    Tint(imgFrame, engine::Color::white);
    Tint(imgBG, spell->colorSpell);
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1.0f;
    // With no upgrade, or a null first one, the label reads 1; a currentLevel of 3 reads 4.
    // Without a profile the label keeps its earlier text.
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet()) {
        const std::vector<ZBUpgradeProgress*> upgrades = profile->GetUpgradesForGivenSpell(spell);
        // Shown from 1, as the collection shows it: a card at level 0 reads as no card does.
        const int level = upgrades.empty() || !upgrades.front() ? 1 : upgrades.front()->currentLevel + 1;
        if (engine::ui::Text* label = txtLabel.Get()) label->SetText(std::to_string(level));
    }
    if (engine::loc::LocalizeStringEvent* name = nameTxtLocalizeStringEvent.Get())
        name->SetStringReference(spell->locName);
    draggable = isDraggable;
    description = spell->locDescription.GetLocalizedString();
    isEmpty = false;
    ImageRef = spell->imageSpell;
    if (engine::GameObject* slider = energySlider.Get()) slider->SetActive(false);
    // The trigger is sent only while the card is active in the hierarchy; the rest of the fill
    // applies to a hidden card as well.
    if (gameObject()->activeInHierarchy()) Trigger("NonUsed");
    Show(imaSelected, false);
    Show(checkGoal, false);
}

void ZBUIButtonSpell::FillEmpty(bool isDraggable) {
    if (engine::GameObject* info = cardSpellInfo.Get()) info->SetActive(false);
    draggable = isDraggable;
    // Icon and frame are made fully transparent rather than deactivated, which is why Fill only
    // has to tint them white to bring them back.
    Tint(imgIcon, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    Tint(imgFrame, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    Tint(imgBG, engine::Color::white);
    description.clear();
    if (engine::ui::Text* label = txtLabel.Get()) label->SetText("");
    mySpell = nullptr;
    isEmpty = true;
    if (engine::GameObject* slider = energySlider.Get()) slider->SetActive(false);
    if (gameObject()->activeInHierarchy()) Trigger("NonUsed");
    Show(imaSelected, false);
}

// Clearing mySpell while isEmpty is false is the combination IsStandIn tests for. Icon, frame,
// background and label are not touched, so the card keeps the look it already had.
void ZBUIButtonSpell::FillStandIn(bool isDraggable) {
    mySpell = nullptr;
    isEmpty = false;
    draggable = isDraggable;
    if (engine::GameObject* slider = energySlider.Get()) slider->SetActive(false);
    Show(imaSelected, false);
    Show(checkGoal, false);
}

ZBPawnType ZBUIButtonSpell::CardPawnType() const {
    if (mySpell) return mySpell->PawnTypeOrBasic();
    return isEmpty ? ZBPawnType::Invalid : pawnType;
}

void ZBUIButtonSpell::SetLockState(bool lock) { Show(lockState, lock); }

void ZBUIButtonSpell::ButtonSelected(bool selected) { Trigger(selected ? "Selected" : "Deselected"); }

void ZBUIButtonSpell::Trigger(const char* name) {
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(name);
}

void ZBUIButtonSpell::SetBlocksRaycasts(bool blocks) {
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = blocks;
}

void ZBUIButtonSpell::OnBeginDrag(engine::ui::PointerEventData& /*e*/) {
    if (!draggable) return;
    // A card without a spell skips this block, so draggable alone lets it move.
    if (mySpell) {
        // A spell card is dragged out to aim its spell; the manager's own release check casts it.
        // The bar hands every card its spell manager.
        ZBSpellManager* manager = spellManager.Get();
        // The cast is tried last, so an inactive card never starts one. On refusal dragging stays
        // false, and the drag and end events that follow do nothing.
        if (!active || !manager || !manager->TryToStartSpellCast(mySpell)) return;
    }
    dragging = true;
    // So the drop lands on what lies under the card, not on the card itself.
    SetBlocksRaycasts(false);
}

void ZBUIButtonSpell::OnDrag(engine::ui::PointerEventData& e) {
    if (!dragging) return;
    // A screen canvas's world positions are screen pixels.
    const engine::Vector3 at = transform()->position();
    transform()->SetPosition({e.position.x, e.position.y, at.z});
}

void ZBUIButtonSpell::OnEndDrag(engine::ui::PointerEventData& /*e*/) {
    if (!dragging) return;
    dragging = false;
    // Unlike the boon button, the card does not take its position again when a drag begins; this
    // is the one saved by Init.
    transform()->SetLocalPosition(startPosition);
    SetBlocksRaycasts(true);
}
