/*
 * Drives one drag and drop through the real input and event system: a spell card is pressed, moved
 * over a boon and released, one frame for each. The state is checked twice, while the pointer is
 * still held and after the release, because the card changes how it takes raycasts only for the
 * length of the drag.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "level_ui/ZBUIButtonBoon.h"
#include "level_ui/ZBUIButtonSpell.h"
#include "menus/ZBUIButton.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::UiQuery;

// Anchors and pivot are all zero, so the position given is the box's own zero corner measured from
// the parent's. With sides of 200, the card at 100,100 and the boon at 600,400 do not overlap, and
// the press can land only on the card.
GameObject* Box(const char* name, GameObject* parent, const Vector2& at) {
    GameObject* go = UiQuery::CreateElement(name, parent);
    auto* rect = go->GetComponent<engine::ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = at;
    rect->sizeDelta = {200.0f, 200.0f};
    go->AddComponent<engine::ui::Image>();
    return go;
}

// Pointer input is in screen coordinates, so the point comes from the laid-out screen rect and not
// from anchoredPosition. The canvases must have been updated first.
Vector2 Centre(GameObject* go) {
    const engine::Rect r = UiQuery::ScreenRectOf(go);
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

class SpellCardDragTest : public zbtest::EngineFixture {};

// A card lets the pointer through while dragged, so what lies under it takes the drop.
TEST_F(SpellCardDragTest, ACardDroppedOnABoonIsHandedToItAndGoesBack) {
    GameObject* canvas = UiQuery::CreateScreenCanvas("HUD");
    GameObject* boonGo = Box("Boon", canvas, {600.0f, 400.0f});
    auto* boon = boonGo->AddComponent<ZBUIButtonBoon>();
    GameObject* cardGo = Box("Card", canvas, {100.0f, 100.0f});
    auto* card = cardGo->AddComponent<ZBUIButtonSpell>();
    card->button = cardGo->AddComponent<ZBUIButton>();
    card->canvasGroup = cardGo->AddComponent<engine::ui::CanvasGroup>();
    engine::ui::Canvas::ForceUpdateCanvases();
    card->Init();
    card->draggable = true;
    // Taken before the press, as the drag moves the card; the final check wants exactly this
    // position back.
    const engine::Vector3 start = cardGo->transform()->localPosition();

    const Vector2 from = Centre(cardGo);
    const Vector2 to = Centre(boonGo);
    engine::Input::BeginFrame();
    engine::Input::PointerDown(from);
    engine::ui::EventSystem::Process();
    engine::Input::BeginFrame();
    engine::Input::PointerMove(to);
    engine::ui::EventSystem::Process();
    EXPECT_TRUE(card->dragging);
    EXPECT_FALSE(card->canvasGroup->blocksRaycasts);
    engine::Input::BeginFrame();
    engine::Input::PointerUp(to);
    engine::ui::EventSystem::Process();

    EXPECT_EQ(boon->droppedItem.Get(), card);
    EXPECT_FALSE(card->dragging);
    EXPECT_TRUE(card->canvasGroup->blocksRaycasts);
    EXPECT_EQ(cardGo->transform()->localPosition(), start);
    EXPECT_FALSE(card->button->CheckIfClicked());  // a drag is no click
}

}  // namespace
