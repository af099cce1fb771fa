/*
 * Opens a panel for one map building, fades it in and keeps it over that building on the screen.
 * Open checks the island and then calls Show, or leaves a countdown in pendingDelay_ that Tick
 * finishes. Once shown, Tick runs Act and then Refresh, which the derived panels fill in, while
 * Follow places the panel in LateUpdate. Hide ends the cycle but keeps building_, so Building()
 * still answers afterwards.
 */
#include "world_map/ZBMapFloatingPanel.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBUIButton.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBMap3DItem.h"
#include "world_map/ZBMapPanelPlacement.h"

void ZBMapFloatingPanel::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, rectTransform);
    ZB_FIELD(v, container);
    ZB_FIELD(v, parentCanvas);
    ZB_FIELD(v, canvasGroup);
    ZB_FIELD(v, timeToShowPanel);
    ZB_FIELD(v, cam);
    ZB_FIELD(v, world);
    ZB_FIELD(v, tittleText);
    ZB_FIELD(v, screenOffset);
    ZB_FIELD(v, edgeMargin);
    ZB_FIELD(v, pointer);
}

// The checks come before any change, so a refused building leaves the current panel, its fade and
// its countdown untouched.
bool ZBMapFloatingPanel::Open(ZBMap3DItem* item, float delayToShow) {
    if (!item) return false;
    const ZB3DWorldMenuController* w = world.Get();
    const ZBMap3DController* map = w ? w->map3DController.Get() : nullptr;
    const int32_t island = item->biomeIndex;
    const ZBMap3DBiome* biome = map && island >= 0 && island < static_cast<int32_t>(map->instantiatedBiomes.size())
                                    ? map->instantiatedBiomes[static_cast<size_t>(island)].Get()
                                    : nullptr;
    if (!biome || !biome->isUnlock) return false;
    // A fade still running from the previous opening would go on raising the alpha that is set to
    // 0 below.
    showTween_.Kill();
    engine::ui::SetShown(container, false);
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    building_ = item;
    pendingDelay_ = -1.0f;
    if (delayToShow > 0.0f)
        pendingDelay_ = delayToShow;
    else
        Show();
    return true;
}

void ZBMapFloatingPanel::Show() {
    pendingDelay_ = -1.0f;
    // When OnShow refuses, the panel's object stays active with its content hidden, and Tick goes
    // on calling Act and Refresh.
    if (!building_ || !OnShow()) return;
    engine::ui::SetShown(container, true);
    // Clicks left over from before the panel showed are not the player's answer to it.
    Buttons([](ZBUIButton& b) { b.CheckIfClicked(); });
    // Filled and placed before the fade starts, so the first visible frame has this building's
    // data and position.
    Refresh();
    Follow();
    showTween_ = FadeInPanel(canvasGroup.Get(), timeToShowPanel);
}

void ZBMapFloatingPanel::Tick(float deltaTime) {
    if (!gameObject()->activeSelf()) return;
    if (pendingDelay_ >= 0.0f) {
        // A delay of 0.5 with 0.25 s frames leaves 0.25, then 0, and the second tick shows the
        // panel and goes on to Act.
        pendingDelay_ -= deltaTime;
        if (pendingDelay_ > 0.0f) {
            Buttons([](ZBUIButton& b) { b.CheckIfClicked(); });
            return;
        }
        Show();
    }
    if (!building_) return;
    Act();
    // Act may have closed the panel.
    if (gameObject()->activeSelf() && building_) Refresh();
}

// The caption and OnHide are handled even if the panel is already inactive, so OnHide must bear
// being called twice.
void ZBMapFloatingPanel::Hide() {
    pendingDelay_ = -1.0f;
    if (ZBMap3DItem* item = building_.Get()) item->ShowUIWithAlpha();
    OnHide();
    if (!gameObject()->activeSelf()) return;
    showTween_.Kill();
    gameObject()->SetActive(false);
    engine::ui::SetShown(container, false);
}

bool ZBMapFloatingPanel::IsShowing() const {
    const engine::GameObject* content = container.Get();
    return gameObject()->activeInHierarchy() && pendingDelay_ < 0.0f && (!content || content->activeSelf());
}

// Unlike IsShowing, also true while the panel is still waiting for its delay.
bool ZBMapFloatingPanel::IsShowingFor(const ZBMap3DItem* item) const {
    return item && building_.Get() == item && gameObject()->activeSelf();
}

void ZBMapFloatingPanel::Follow() {
    const ZBMap3DItem* item = building_.Get();
    engine::ui::RectTransform* rect = rectTransform.Get();
    const engine::Camera* lens = MapPanelLens(cam, world.Get());
    if (!item || !rect || !lens || !gameObject()->activeInHierarchy()) return;
    const engine::Vector3 p = lens->WorldToScreenPoint(item->transform()->position());
    ZBPanelScreenPlace place;
    if (!PlacePanelOver(*rect, parentCanvas.Get(), p, edgeMargin, place)) return;
    engine::Vector2 at = place.at + screenOffset;
    const float wanted = at.x;
    // std::clamp is undefined when the lower bound exceeds the upper, so a panel without room
    // between the margins keeps its wanted place.
    if (place.left <= place.right) at.x = std::clamp(at.x, place.left, place.right);
    rect->anchoredPosition = at;
    // The tip takes up what the clamp removed: wanted at 500 and held at 440, the tip moves 60 to
    // the right.
    if (engine::ui::RectTransform* tip = pointer.Get()) tip->anchoredPosition.x = wanted - at.x;
}

namespace ZBMapPanelParts {

void SetFill(const engine::Ref<engine::ui::RectTransform>& bar, float fill) {
    if (engine::ui::RectTransform* r = bar.Get()) r->anchorMax.x = std::clamp(fill, 0.0f, 1.0f);
}

bool Pressed(const engine::Ref<ZBUIButton>& button) {
    ZBUIButton* b = button.Get();
    // The click is read before visibility is tested, so one on a hidden button is used up instead
    // of firing later.
    return b && b->CheckIfClicked() && b->gameObject()->activeInHierarchy();
}

void SetTop(const engine::Ref<engine::GameObject>& section, float top) {
    engine::GameObject* o = section.Get();
    auto* rect = o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    // A top of 40 puts the edge 40 units below the upper anchor; the right edge keeps its offset.
    rect->SetOffsetMax({rect->offsetMax().x, -top});
}

}  // namespace ZBMapPanelParts
