#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

class ZBMap3DItem;
class ZBUIButton;
class ZB3DWorldMenuController;

// What the statue's, chest's, barrier's and bridge's floating panels share: opened for one building on
// an open island, shown at once or after a delay with a fade in, kept over the building on the
// screen (whole on the screen near its sides, the pointer still at the building), and closed
// by the menu. A kind reads its building each frame in Refresh and acts on its buttons in Act.
class ZBMapFloatingPanel : public engine::Script {
    ZB_TYPE(ZBMapFloatingPanel, engine::Script)
public:
    engine::Ref<engine::ui::RectTransform> rectTransform;  // the panel's own; its anchors a point
    engine::Ref<engine::GameObject> container;             // the content, hidden until shown
    engine::Ref<engine::ui::Canvas> parentCanvas;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    float timeToShowPanel = 0.2f;  // seconds of the fade-in
    // The map's lens; taken from the map's camera (else the main camera) when missing.
    engine::Ref<engine::Camera> cam;
    engine::Ref<ZB3DWorldMenuController> world;
    engine::Ref<engine::ui::Text> tittleText;
    // Canvas units from the building's point on the screen to the panel's pivot.
    engine::Vector2 screenOffset{0.0f, 0.0f};
    float edgeMargin = 12.0f;
    engine::Ref<engine::ui::RectTransform> pointer;  // the tip that points at the building
    // The menu's not-enough-gems panel, for a skip the player cannot pay.
    std::function<void()> openNotEnoughGems;

    void Fields(engine::FieldVisitor& v) override;

    // Each frame while the panel's object is active: a show that waits counts down, then the
    // buttons act and the sections follow the building's state.
    void Tick(float deltaTime);
    // The building's caption comes back; the panel hides.
    void Hide();
    bool IsShowing() const;  // the content shows (not waiting for its delay)
    bool IsShowingFor(const ZBMap3DItem* item) const;
    // Keeps the panel at its building's point on the screen.
    void Follow();
    ZBMap3DItem* Building() const { return building_.Get(); }

protected:
    // Opens for the building after delayToShow seconds (at once for 0); false, leaving an open
    // panel as it is, for a building on an island still under its clouds.
    bool Open(ZBMap3DItem* item, float delayToShow);
    virtual void Refresh() {}
    // A kind's own steps as the content is about to show (its first refresh follows); false
    // keeps it hidden.
    virtual bool OnShow() { return true; }
    virtual void OnHide() {}
    virtual void Act() {}
    // The buttons whose clicks from before the show are dropped.
    virtual void Buttons(std::function<void(ZBUIButton&)> each) { (void)each; }
    void LateUpdate() override { Follow(); }

private:
    void Show();

    engine::Ref<ZBMap3DItem> building_;
    float pendingDelay_ = -1.0f;  // seconds until the show; negative when none waits
    engine::tween::TweenHandle showTween_;
};

namespace ZBMapPanelParts {
// A bar's fill is its right anchor, 0..1 of its track.
void SetFill(const engine::Ref<engine::ui::RectTransform>& bar, float fill);
// A click on a hidden button, or one left over from before it showed, is dropped.
bool Pressed(const engine::Ref<ZBUIButton>& button);
// Moves a section's top edge down by top canvas units.
void SetTop(const engine::Ref<engine::GameObject>& section, float top);
}  // namespace ZBMapPanelParts
