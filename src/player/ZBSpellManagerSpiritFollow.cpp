/*
 * Names the spell manager's serialized fields and launches the spirit effect for a selected
 * special pawn. CreateSpiritFollow checks the selection first, then clones the effect, places it
 * at the camera's eye and hands it the pawn. From there the clone's own Update moves it and
 * destroys it.
 */
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Instantiate.h"
#include "presentation/camera/ZBCameraController.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "player/ZBSpellManager.h"
#include "player/ZBSpiritFollow.h"
#include "player/ZBSpellsParticlesController.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBAudioDefinition.h"

void ZBSpellManager::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, vfxFollowSpecialPawn);
    ZB_FIELD(v, powerOffset);
    ZB_FIELD(v, refSpellSize);
    ZB_FIELD(v, spellsCastIdleParticles);
    ZB_FIELD(v, spellsCastIdleParticlesController);
    ZB_FIELD(v, transformationCastIdleParticles);
    ZB_FIELD(v, transformationCastIdleParticlesController);
    ZB_FIELD(v, spellPawnAudio);
    ZB_FIELD(v, audiosBurst);
}

void ZBSpellManager::CreateSpiritFollow() {
    const ZBSpiritFollow* source = vfxFollowSpecialPawn.Get();
    const ZBPawnManager* pawns = Pawns();
    if (!source || !pawns) return;
    ZBPawn* first = nullptr;
    for (const engine::Ref<ZBPawn>& ref : pawns->customSelectedPawns) {
        ZBPawn* pawn = ref.Get();
        if (!pawn) continue;
        // A basic pawn anywhere in the selection cancels the effect, so the loop runs on after the
        // first match: special then basic makes nothing, while null, A, B (both special) follows
        // A.
        if (pawn->IsBasicPawn()) return;
        if (!first) first = pawn;
    }
    if (!first) return;
    const ZBGameManager* gm = root_.Get();
    ZBCameraController* camera = gm ? gm->gameCamera.Get() : nullptr;
    ZBSpiritFollow* spirit = engine::Instantiate(*source);
    if (!spirit) return;
    // From the eye, not the rig's pivot on the board.
    if (engine::Camera* eye = camera ? camera->GetCamera() : nullptr) spirit->transform()->SetPosition(eye->transform()->position());
    spirit->transform()->SetRotation(engine::Quaternion::identity);
    // Needed for the clone to end: its Update returns early while it has no pawn.
    spirit->InitFollow(first);
}
