/*
 * Gives special pawns a portrait that marks the screen edge and points at its pawn while that pawn
 * is out of view; a separate indicator moves a world marker onto one selected pawn. The
 * controller's Init clones the faces and hands them the camera and the level root. Its Tick first
 * binds pawns to free faces, then ticks the active faces, which project their pawn, place the
 * marker and forward clicks to the spell card and the camera. uiCam has to be set before the
 * controller's Init, which passes it to the canvas.
 */
#include "level_ui/ZBUIPawnsOverlay.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "level/ZBGameManager.h"
#include "core/ZBRoundState.h"
#include "level_ui/ZBUIButtonSpell.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "menus/ZBUIButton.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "player/ZBRootReads.h"
#include "player/ZBSpellManager.h"
#include "profile/ZBSpells.h"
#include "presentation/camera/ZBCameraController.h"

ZB_REGISTER_COMPONENT(ZBPawnOverlayFace);
ZB_REGISTER_COMPONENT(ZBUIPawnsOverlayController);
ZB_REGISTER_COMPONENT(ZBUISelectedPawnIndicator);
ZB_REGISTER_METHOD(ZBUISelectedPawnIndicator, SetPawnSelected);
ZB_REGISTER_METHOD(ZBUISelectedPawnIndicator, Tick);

namespace {

constexpr float kRadToDeg = 57.29578f;

// The last of the level's spells that makes this kind of pawn; null when none
// does.
ZBSpells* LastSpellForPawnType(const ZBSpellManager* spells, ZBPawnType type) {
    if (!spells) return nullptr;
    ZBSpells* found = nullptr;
    for (ZBSpells* spell : spells->availableSpells)
        if (spell && spell->pawnType == type) found = spell;
    return found;
}

}  // namespace

// --- ZBPawnOverlayFace
// -------------------------------------------------------------------

void ZBPawnOverlayFace::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, dynamicCanvas);
    ZB_FIELD(v, dynamicIndicator);
    ZB_FIELD(v, indicatorArrow);
    ZB_FIELD(v, pawnImage);
    ZB_FIELD(v, pawnMaskImage);
    ZB_FIELD(v, offsetLimitOffScreenPercentage);
    ZB_FIELD(v, yMinPlusOffset);
    ZB_FIELD(v, offsetLimitUpperScreenPercentage);
    ZB_FIELD(v, overlayButton);
    ZB_FIELD(v, canvasGroup);
    ZB_FIELD(v, anim);
}

void ZBPawnOverlayFace::Init(engine::Camera* camera, ZBCameraController* camController, ZBGameManager* root) {
    gameCam = camera;
    cameraController = camController;
    gameManager = root;
    engine::ui::Canvas::ForceUpdateCanvases();
    HideMarker();
    isShowing = false;
    // Turns the screen shares into a pixel box. With the default shares and a 1000 by 2000 screen,
    // x runs from 50 to 950 and y from 70 to 1600. The box is worked out only here, so a new
    // screen size needs another Init.
    const float p = offsetLimitOffScreenPercentage;
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    xMinOffset = (1.0f - p) * width;
    xMaxOffset = p * width;
    yMinOffset = (1.0f - (p + yMinPlusOffset)) * height;
    yMaxOffset = offsetLimitUpperScreenPercentage * height;
}

// Binds and paints only; whether the marker shows is settled by a later tick.
void ZBPawnOverlayFace::SetPawn(ZBPawn* target, const std::string& sprite, const engine::Color& maskColor,
                                ZBSpells* pawnSpell) {
    pawn = target;
    spell = pawnSpell;
    if (engine::ui::Image* portrait = pawnImage.Get()) portrait->spriteName = sprite;
    if (engine::ui::Image* frame = pawnMaskImage.Get()) frame->color = maskColor;
}

// For callers that have not checked the face's activity. The controller mostly does that check
// itself and calls TickActive directly.
void ZBPawnOverlayFace::Tick() {
    if (gameObject()->activeInHierarchy()) TickActive();
}

bool ZBPawnOverlayFace::TickActive() {
    ZBPawn* target = pawn.Get();
    // The trigger fires only if the marker was showing, but the marker is switched off either way,
    // at once. This differs from a pawn coming back into view, where the marker stays active.
    auto hide = [this] {
        if (isShowing) {
            isShowing = false;
            Trigger("Hide");
        }
        HideMarker();
    };
    if (target && !target->IsActiveAndAlive()) hide();
    const ZBGameManager* root = gameManager.Get();
    // Once the level has ended the marker is kept hidden and clicks are no longer read.
    if (root && root->gameState == ZBGameState::Ended) {
        hide();
        return false;
    }
    TickDynamicIndicator();

    ZBUIButton* button = overlayButton.Get();
    if (!button || !button->CheckIfClicked() || !target) return false;
    const ZBUIGameplay* hud = ZBRootReads::Hud(gameManager.Get());
    const ZBUISpellsCreation* bar = hud ? hud->SpellsSelector.Get() : nullptr;
    // The click is passed on to the card's own button, so no selection logic is repeated here. If
    // the HUD, bar, card or button is missing, the camera part below still runs.
    if (ZBUIButtonSpell* card = bar ? bar->GetBtnByPawnType(target->pawnType) : nullptr)
        if (ZBUIButton* cardButton = card->button.Get()) cardButton->OnClick();
    if (ZBCameraController* camera = cameraController.Get()) {
        camera->playerWantsFreeCamMovement = false;
        camera->StartFocusEspecialUnit(true);
    }
    // Reported even when no card or camera was found: the controller only needs to know that a
    // click was acted on.
    return true;
}

engine::Vector3 ZBPawnOverlayFace::PawnOnScreen() const {
    const engine::Camera* camera = gameCam.Get();
    const ZBPawn* target = pawn.Get();
    // Without a camera or a pawn the result is the zero vector. IsTargetVisible has strict bounds,
    // so it counts that point as off screen.
    if (!camera || !target) return {};
    return camera->WorldToScreenPoint(target->transform()->position());
}

void ZBPawnOverlayFace::TickDynamicIndicator() {
    const ZBPawn* target = pawn.Get();
    if (!target) return;
    // An inactive pawn hides the marker without the "Hide" trigger. Resetting isShowing lets the
    // marker be activated again if the pawn returns off screen.
    if (!target->gameObject()->activeInHierarchy()) {
        HideMarker();
        isShowing = false;
        return;
    }
    const engine::Vector3 onScreen = PawnOnScreen();
    isTargetVisible = IsTargetVisible(onScreen);
    if (!isTargetVisible) {
        // isShowing limits the activation and the trigger to once per appearance, while the
        // clamping and turning below run on each off-screen tick.
        if (!isShowing) {
            isShowing = true;
            if (engine::GameObject* marker = dynamicIndicator.Get()) marker->SetActive(true);
            Trigger("Show");
        }
        // With limits of 50 and 950, a pawn at x 1200 puts the marker at 950, and one at 400
        // leaves it at 400. An axis that is already inside the box is therefore not pushed to an
        // edge.
        const float x = std::fmin(std::fmax(onScreen.x, xMinOffset), xMaxOffset);
        const float y = std::fmin(std::fmax(onScreen.y, yMinOffset), yMaxOffset);
        // Aimed from where the marker was, before it moves this frame.
        RotatePointer();
        if (engine::GameObject* marker = dynamicIndicator.Get()) marker->transform()->SetPosition({x, y, 0.0f});
    } else if (isShowing) {
        // The marker stays active for its hide animation.
        isShowing = false;
        Trigger("Hide");
    }
}

bool ZBPawnOverlayFace::IsTargetVisible(const engine::Vector3& screenPosition) {
    return screenPosition.x > 0.0f && screenPosition.x < static_cast<float>(engine::Screen::width()) &&
           screenPosition.y > 0.0f && screenPosition.y < static_cast<float>(engine::Screen::height());
}

void ZBPawnOverlayFace::RotatePointer() {
    engine::ui::RectTransform* arrow = indicatorArrow.Get();
    const engine::GameObject* marker = dynamicIndicator.Get();
    if (!arrow || !marker) return;
    const engine::Vector3 d = (PawnOnScreen() - marker->transform()->position()).normalized();
    // The arrow's unrotated pose is the one for a pawn straight below: -90 + 90 = 0. A pawn
    // straight to the right gives 0 + 90 = 90, and one straight above 90 + 90 = 180. Depth plays
    // no part, as only x and y enter the angle.
    const float angle = std::atan2(d.y, d.x) * kRadToDeg + 90.0f;
    arrow->transform()->SetRotation(engine::Quaternion::Euler({0.0f, 0.0f, angle}));
}

void ZBPawnOverlayFace::HideMarker() {
    if (engine::GameObject* marker = dynamicIndicator.Get()) marker->SetActive(false);
}

void ZBPawnOverlayFace::Trigger(const char* name) {
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger(name);
}

// --- ZBUIPawnsOverlayController
// -------------------------------------------------------------

void ZBUIPawnsOverlayController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnFaceTemplate);
    ZB_FIELD(v, container);
    ZB_FIELD(v, dynamicCanvas);
}

void ZBUIPawnsOverlayController::Init(ZBGameManager* root) {
    gameManager = root;
    pawnManager = root ? root->pawnManager.Get() : nullptr;
    spellManager = root ? root->spellManager.Get() : nullptr;
    ZBCameraController* camera = root ? root->gameCamera.Get() : nullptr;
    gameCam = camera ? camera->cam.Get() : nullptr;
    if (engine::ui::Canvas* canvas = dynamicCanvas.Get()) {
        canvas->worldCamera = uiCam;
        canvas->sortingLayerName = "UI";
        canvas->sortingOrder = 11;
    }
    pawnsOverlay.clear();
    const ZBPawnOverlayFace* prototype = pawnFaceTemplate.Get();
    // Without a template the list stays empty, and Tick has no faces to hand out.
    if (!prototype) return;
    for (int i = 0; i < kFaceCount; ++i) {
        // Clones go under this object when no container is set. A failed clone is skipped, so the
        // list can hold fewer than kFaceCount faces.
        ZBPawnOverlayFace* face = engine::Instantiate(*prototype, container ? container.Get() : transform());
        if (!face) continue;
        // Makes the face live even if the template itself is kept inactive.
        face->gameObject()->SetActive(true);
        face->Init(gameCam.Get(), camera, root);
        pawnsOverlay.emplace_back(face);
    }
}

// Scans from the front: the pawn's own face ends the search, and a free face takes the pawn. With
// eight faces all taken, a ninth pawn goes without and is tried again on the next Tick while it is
// in play.
void ZBUIPawnsOverlayController::AssignFace(ZBPawn& pawn) {
    for (const auto& ref : pawnsOverlay) {
        ZBPawnOverlayFace* face = ref.Get();
        if (!face) continue;
        if (face->pawn.Get() == &pawn && pawn.hasOverlaySetted) return;
        if (!face->pawn) {
            ZBSpells* spell = LastSpellForPawnType(spellManager.Get(), pawn.pawnType);
            // A pawn type that no spell makes gets an empty sprite name and a white frame.
            face->SetPawn(&pawn, spell ? spell->imageSpell : std::string(),
                          spell ? spell->colorSpell : engine::Color::white, spell);
            pawn.hasOverlaySetted = true;
            return;
        }
    }
}

void ZBUIPawnsOverlayController::Tick() {
    // Binding comes before the face loop, so a newly bound pawn can get its marker in the same
    // frame.
    if (const ZBPawnManager* pawns = pawnManager.Get()) {
        for (int i = 0; i < pawns->numPawns; ++i) {
            ZBPawn* pawn = pawns->GetPawnAt(i);
            if (pawn && !pawn->IsBasicPawn() && pawns->IsPawnInPlay(i)) AssignFace(*pawn);
        }
    }
    // The faces share their container: its activity is read once, not climbed for each face,
    // and read again after a click, whose card may change what is shown.
    const engine::GameObject* parent = nullptr;
    bool parentActive = false;
    for (const auto& ref : pawnsOverlay) {
        ZBPawnOverlayFace* face = ref.Get();
        if (!face) continue;
        const engine::GameObject* go = face->gameObject();
        const engine::GameObject* above = go->parentObject();
        // A face without a parent has nothing to share, so it does the full activity check itself.
        if (!above) {
            face->Tick();
            continue;
        }
        if (above != parent) {
            parent = above;
            parentActive = above->activeInHierarchy();
        }
        // The parent's activity and the face's own flag together amount to activeInHierarchy.
        // Setting parent to null makes the next face's comparison fail, which forces the fresh
        // read.
        if (parentActive && go->activeSelf() && face->TickActive()) parent = nullptr;
    }
}

// Only the alpha changes: the faces stay active and keep ticking, so their markers are up to date
// when shown again.
void ZBUIPawnsOverlayController::TooglePawnsOverlay(bool active) {
    for (const auto& ref : pawnsOverlay) {
        ZBPawnOverlayFace* face = ref.Get();
        if (!face || !face->pawn) continue;
        if (engine::ui::CanvasGroup* group = face->canvasGroup.Get()) group->alpha = active ? 1.0f : 0.0f;
    }
}

// --- ZBUISelectedPawnIndicator
// --------------------------------------------------------------

void ZBUISelectedPawnIndicator::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, UIWorldIndicator); }

// Null hides the marker and drops the held pawn; with none held, it changes nothing. The closing
// Tick moves the marker to a new pawn at once, without waiting for the next frame.
void ZBUISelectedPawnIndicator::SetPawnSelected(ZBPawn* pawn) {
    if (!pawn && pawnSelected) {
        if (engine::Transform* marker = UIWorldIndicator.Get()) marker->gameObject()->SetActive(false);
        pawnSelected.Reset();
    } else if (pawn != pawnSelected.Get()) {
        pawnSelected = pawn;
    }
    Tick();
}

void ZBUISelectedPawnIndicator::Tick() {
    const ZBPawn* pawn = pawnSelected.Get();
    engine::Transform* marker = UIWorldIndicator.Get();
    if (!pawn || !marker) return;
    // Also brings the marker back if something else switched it off while a pawn is selected.
    if (!marker->gameObject()->activeSelf()) marker->gameObject()->SetActive(true);
    // The visual body stands where the pawn's transform is.
    marker->SetPosition(pawn->transform()->position());
}
