/*
 * Fills and moves small interface widgets: a cost bar, a spend popup and a draggable pawn card.
 * They write straight into the parts bound to them and skip a text, image or rect that is not
 * bound. The bar and the popup keep no state between calls, while the pawn card holds its
 * selected, active and dragging flags and the position it returns to after a drag. Its Init
 * therefore has to run before the first drag, which goes from OnBeginDrag through OnDrag to
 * OnEndDrag.
 */
#include "level_ui/ZBUISpellWidgets.h"

#include <algorithm>
#include <string>

#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/serialize/Register.h"

#include "menus/ZBUIButton.h"
#include "profile/ZBCurrencyDefinition.h"

ZB_REGISTER_COMPONENT(ZBUISpellCostIndicator);
ZB_REGISTER_COMPONENT(ZBUISpellSpendMana);
ZB_REGISTER_COMPONENT(ZBUIButtonPawn);
ZB_REGISTER_COMPONENT(ZBUICardInfo);
ZB_REGISTER_COMPONENT(ZBUISpawnController);

void ZBUISpellCostIndicator::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, rectCurrentAmount);
    ZB_FIELD(v, rectNextAmount);
    ZB_FIELD(v, txtAmount);
    ZB_FIELD(v, txtConsumed);
    ZB_FIELD(v, currency);
    ZB_FIELD(v, imgIcon);
}

void ZBUISpellCostIndicator::SetValues(int current, int next, int maxAmount) {
    if (engine::ui::Text* amount = txtAmount.Get()) amount->SetText(std::to_string(current));
    if (engine::ui::Text* consumed = txtConsumed.Get()) {
        if (next == current) {
            consumed->SetText("");
        } else {
            // The text is the signed change: 50 going to 30 shows "-20" in yellow, 10 going to -5
            // shows "-15" in red. The color depends on next alone, not on the size of the spend.
            consumed->SetText(std::to_string(next - current));
            consumed->color = next < 0 ? engine::Color::red : engine::Color::yellow;
        }
    }
    const float max = static_cast<float>(maxAmount);
    // Both bars are set as a share of maxAmount, so 50 of 200 passes 0.25.
    ZBUtils::SetRightAnchor(rectCurrentAmount.Get(), static_cast<float>(current) / max);
    ZBUtils::SetRightAnchor(rectNextAmount.Get(), static_cast<float>(next) / max);
}

void ZBUISpellSpendMana::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, currencyIcon);
    ZB_FIELD(v, currencyText);
    ZB_FIELD(v, rectTransform);
}

void ZBUISpellSpendMana::Activate(float x, float y, int amount, CurrencyTypes currency) {
    if (currency == CurrencyTypes::NONE) return;
    if (engine::ui::Image* icon = currencyIcon.Get())
        if (const ZBCurrencyDefinition* definition = ZBCurrencyDefinition::FromCurrencyType(currency))
            icon->spriteName = definition->iconSecondary;
    if (engine::ui::Text* text = currencyText.Get()) text->SetText(std::to_string(amount));
    if (engine::ui::RectTransform* rect = rectTransform.Get()) {
        // Pixels become anchor fractions, so x = 960 on a 1920 pixel wide screen gives 0.5. The
        // lower bound of 1 keeps a zero screen size from dividing by zero.
        const engine::Vector2 at{x / static_cast<float>(std::max(engine::Screen::width(), 1)),
                                 y / static_cast<float>(std::max(engine::Screen::height(), 1))};
        // Equal anchors pin the popup to one point instead of stretching it over its parent.
        rect->anchorMin = at;
        rect->anchorMax = at;
    }
    gameObject()->SetActive(true);
}

// The drag, active and selected flags, startPosition and droppedItem are not visited: they are
// run-time state.
void ZBUIButtonPawn::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, button);
    ZB_FIELD(v, background);
    ZB_FIELD(v, backgroundSelected);
    ZB_FIELD(v, imgIcon);
    ZB_FIELD(v, imgFrame);
    ZB_FIELD(v, imgMana);
    ZB_FIELD(v, txtLabel);
    ZB_FIELD(v, valueTxtLabel);
    ZB_FIELD(v, matGrayscale);
    ZB_FIELD(v, canvasGroup);
    ZB_FIELD(v, rectTransform);
    ZB_FIELD(v, pawnType);
    ZB_FIELD(v, draggable);
}

void ZBUIButtonPawn::Init() {
    if (ZBUIButton* b = button.Get()) b->Init();
    startPosition = transform()->localPosition();
}

void ZBUIButtonPawn::Fill(ZBPawnType type, const std::string& name, int manaCost, const std::string& sprite) {
    pawnType = type;
    if (engine::ui::Image* icon = imgIcon.Get()) icon->spriteName = sprite;
    if (engine::ui::Text* label = txtLabel.Get()) label->SetText(name);
    if (engine::ui::Text* value = valueTxtLabel.Get()) value->SetText(manaCost >= 0 ? std::to_string(manaCost) : "");
}

bool ZBUIButtonPawn::Select(bool isSelected) {
    selected = isSelected;
    if (engine::ui::Image* frame = imgFrame.Get()) frame->spriteName = selected ? backgroundSelected : background;
    return selected;
}

// An empty material takes the grayscale off again. Only the look and the flag change here; clicks
// and dragging are not blocked.
void ZBUIButtonPawn::SetBtnActive(bool isActive) {
    active = isActive;
    const engine::Ref<engine::Material> material = active ? engine::Ref<engine::Material>{} : matGrayscale;
    for (engine::Ref<engine::ui::Image>* image : {&imgIcon, &imgFrame, &imgMana})
        if (engine::ui::Image* i = image->Get()) i->material = material;
}

void ZBUIButtonPawn::OnBeginDrag(engine::ui::PointerEventData& /*e*/) {
    if (!draggable) return;
    dragging = true;
    // The dragged card lies under the pointer, so it must stop catching raycasts or the card
    // beneath would not receive the drop.
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = false;
}

void ZBUIButtonPawn::OnDrag(engine::ui::PointerEventData& e) {
    if (!dragging) return;
    // A screen canvas's world positions are screen pixels.
    const engine::Vector3 at = transform()->position();
    transform()->SetPosition({e.position.x, e.position.y, at.z});
}

void ZBUIButtonPawn::OnEndDrag(engine::ui::PointerEventData& /*e*/) {
    dragging = false;
    // Runs even when OnBeginDrag refused the drag; the card then just goes back to the place Init
    // recorded.
    transform()->SetLocalPosition(startPosition);
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = true;
}

void ZBUIButtonPawn::OnDrop(engine::ui::PointerEventData& e) {
    engine::GameObject* dragged = e.pointerDrag;
    // Only another pawn card counts as a drop; anything else leaves droppedItem as it was.
    ZBUIButtonPawn* card = dragged ? dragged->GetComponent<ZBUIButtonPawn>() : nullptr;
    if (!card) return;
    droppedItem = card;
    engine::Log::Info("OnDrop", this);
}
