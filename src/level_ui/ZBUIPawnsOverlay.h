#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelFwd.h"
#include "menus/MenusFwd.h"
#include "pawns/PawnsFwd.h"
#include "player/PlayerFwd.h"
#include "presentation/PresentationFwd.h"

namespace engine {
class Camera;
}
class ZBSpells;

// A special pawn's face on the interface: its portrait framed in its spell's
// colour, shown as an edge marker pointing at the pawn while the pawn is off
// screen. A tap selects the pawn's spell card and swings the camera to it.
class ZBPawnOverlayFace : public engine::Script {
    ZB_TYPE(ZBPawnOverlayFace, engine::Script)
public:
    engine::Ref<ZBPawn> pawn;  // once set, kept for the level scene
    engine::Ref<engine::ui::Canvas> dynamicCanvas;
    engine::Ref<engine::GameObject> dynamicIndicator;  // the edge marker
    engine::Ref<engine::ui::RectTransform> indicatorArrow;
    engine::Ref<engine::ui::Image> pawnImage;
    engine::Ref<engine::ui::Image> pawnMaskImage;
    float offsetLimitOffScreenPercentage = 0.95f;
    float yMinPlusOffset = 0.015f;
    float offsetLimitUpperScreenPercentage = 0.8f;
    bool isTargetVisible = false;
    engine::Ref<ZBUIButton> overlayButton;
    bool isShowing = false;  // the marker is shown
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::Animator> anim;  // triggers "Show" and "Hide"
    engine::Ref<ZBSpells> spell;
    engine::Ref<engine::Camera> gameCam;
    engine::Ref<ZBCameraController> cameraController;
    engine::Ref<ZBGameManager> gameManager;
    // The marker's clamping box in screen pixels, from the margins at Init.
    float xMinOffset = 0.0f;
    float xMaxOffset = 0.0f;
    float yMinOffset = 0.0f;
    float yMaxOffset = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    void Init(engine::Camera* camera, ZBCameraController* camController, ZBGameManager* root);
    void SetPawn(ZBPawn* target, const std::string& sprite, const engine::Color& maskColor, ZBSpells* pawnSpell);
    void Tick();
    // Tick for a face known to be active; true when a click on it was handled.
    bool TickActive();
    void TickDynamicIndicator();
    // Strictly inside the screen; depth is not looked at, so a point behind the
    // camera can count.
    static bool IsTargetVisible(const engine::Vector3& screenPosition);
    void RotatePointer();

private:
    void HideMarker();
    void Trigger(const char* name);
    engine::Vector3 PawnOnScreen() const;
};

// Hands faces to the special pawns in play (at most one face each, at most as
// many pawns as faces) and ticks them. The HUD makes it at its first Init; the
// interface root ticks it.
class ZBUIPawnsOverlayController : public engine::Script {
    ZB_TYPE(ZBUIPawnsOverlayController, engine::Script)
public:
    static constexpr int kFaceCount = 8;

    engine::Ref<ZBPawnOverlayFace> pawnFaceTemplate;
    std::vector<engine::Ref<ZBPawnOverlayFace>> pawnsOverlay;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::ui::Canvas> dynamicCanvas;
    engine::Ref<engine::Camera> gameCam;
    engine::Ref<engine::Camera> uiCam;
    engine::Ref<ZBGameManager> gameManager;
    engine::Ref<ZBPawnManager> pawnManager;
    engine::Ref<ZBSpellManager> spellManager;

    void Fields(engine::FieldVisitor& v) override;

    // root: the level root whose pawns, spells and camera the faces follow.
    void Init(ZBGameManager* root);
    void Tick();
    // Faces without a pawn keep their alpha.
    void TooglePawnsOverlay(bool active);

private:
    void AssignFace(ZBPawn& pawn);
};

// A world marker that follows one selected pawn; a target for scene bindings.
class ZBUISelectedPawnIndicator : public engine::Script {
    ZB_TYPE(ZBUISelectedPawnIndicator, engine::Script)
public:
    engine::Ref<engine::Transform> UIWorldIndicator;
    engine::Ref<ZBPawn> pawnSelected;

    void Fields(engine::FieldVisitor& v) override;

    void SetPawnSelected(ZBPawn* pawn);
    void Tick();
};
