// Selecting pawns for a spell, turning a pawn into another, its birth, and the tap-to-push.
#include "ai/ZBPawnAI.h"
#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugGui.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "level_objects/ZBLevelContext.h"
#include "presentation/animation/ZBAnimController.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBSpawner.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBSpellManager.h"

#include <algorithm>
#include "profile/ZBSpells.h"
#include "presentation/camera/ZBCamShakeTrigger.h"

// Carries a pawn spell from target picking to the end of the new pawn's birth, and also handles
// taps on pawns. The thread between the steps is pawnIndexToInstance: SelectCharacter or the debug
// panel sets it, and both CreatePawn overloads refuse to work while it is negative and reset it
// once a pawn exists. CreatePawn leaves the newborn hidden and frozen, then starts BirthRoutine,
// which shows and releases it. StopBirthProcess is the short way to that same end state when the
// pawn is already on its way to a waypoint.
void ExplosionBirthParticlesData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnType);
    ZB_FIELD(v, explosionBirthParticles);
}

namespace {

// Height is ignored and no root is taken, so callers must compare the result with a squared
// radius. Points (0, 5, 0) and (3, 0, 4) give 9 + 16 = 25, which is a distance of 5.
float HorizontalSqrDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Only X and Z are frozen, so the vertical axis is left as it was. A pawn without a body is
// skipped.
void LockHorizontalMovement(ZBPawn& pawn, bool locked) {
    if (ZBPhysicBody* body = pawn.physicBody.Get()) {
        body->SetFreezeXPosition(locked);
        body->SetFreezeZPosition(locked);
    }
}

void SetVisualShown(const ZBPawn& pawn, bool shown) {
    if (engine::GameObject* visual = ZBPlayerManager::PawnVisual(&pawn)) visual->SetActive(shown);
}

void StopIfPlaying(engine::ParticleSystem* particles) {
    if (particles && particles->isPlaying()) particles->Stop();
}

}  // namespace

// --- Selection -------------------------------------------------------------------------------

bool ZBPlayerManager::IsPawnValidTarget(const ZBPawn* pawn) const {
    // The null test comes first, so callers may pass an empty handle's result straight in. A pawn
    // that has no spawner is refused too, because the permission to receive spells lives on the
    // spawner.
    if (!pawn || pawn->teamIdx != 0 || !pawn->pawnActive || pawn->IsDead()) return false;
    const ZBSpawner* spawner = pawn->comesFromSpawner.Get();
    return spawner && spawner->canChildPawnsReceiveSpells;
}

// Fills the caller's span and returns how many entries were written; entries past that count are
// left untouched. When the span is too short, the pawns that come first in the manager's order are
// kept, not the nearest ones.
int ZBPlayerManager::SelectPawns(std::span<ZBPawn*> pawns, const engine::Vector3& selectionCenter,
                                 float selectionRadius, bool includeSpecialUnits) {
    const ZBPawnManager* manager = Pawns();
    if (!manager) return 0;
    size_t written = 0;
    for (int i = 0; i < manager->numPawns && written < pawns.size(); ++i) {
        ZBPawn* pawn = manager->pawns[static_cast<size_t>(i)].Get();
        // IsPawnValidTarget must stay on the left: it rejects null before IsBasicPawn is called on
        // the pointer.
        if (!IsPawnValidTarget(pawn) || (!includeSpecialUnits && !pawn->IsBasicPawn())) continue;
        // A pawn counts as soon as its own circle overlaps the selection circle. With a pawn
        // radius of 0.5 and a selection radius of 2, reach is 2.5, so a pawn 2.4 away is taken
        // (5.76 < 6.25) and one exactly 2.5 away is not.
        const float reach = pawn->radius + selectionRadius;
        if (HorizontalSqrDistance(pawn->transform()->position(), selectionCenter) < reach * reach)
            pawns[written++] = pawn;
    }
    return static_cast<int>(written);
}

int ZBPlayerManager::SelectPawns(std::span<ZBPawn*> pawns, const engine::Vector3& selectionCenter,
                                 float selectionRadius) {
    return SelectPawns(pawns, selectionCenter, selectionRadius, true);
}

// Returns the nearest basic pawn, measured to its centre: unlike SelectPawns, the pawn's own
// radius does not help it. On equal distances the strict comparison keeps the earlier pawn.
ZBPawn* ZBPlayerManager::SelectSinglePawnNonSpecialUnit(const engine::Vector3& selectionCenter, float selectionRadius) {
    const ZBPawnManager* manager = Pawns();
    if (!manager) return nullptr;
    ZBPawn* best = nullptr;
    // This is a squared distance, so it also caps the search at about 316 units, whatever radius
    // is asked for.
    float bestSq = 100000.0f;
    const float radiusSq = selectionRadius * selectionRadius;
    for (int i = 0; i < manager->numPawns; ++i) {
        ZBPawn* pawn = manager->pawns[static_cast<size_t>(i)].Get();
        if (!IsPawnValidTarget(pawn) || !pawn->IsBasicPawn()) continue;
        const float d = HorizontalSqrDistance(pawn->transform()->position(), selectionCenter);
        if (d < radiusSq && d < bestSq) {
            bestSq = d;
            best = pawn;
        }
    }
    return best;
}

// Translates a pawn type into its position in the template list, since that index is what the
// manager's creation calls take. If a type is listed twice, the first entry wins.
void ZBPlayerManager::SelectCharacter(bool instantiate, ZBPawnType pawnType) {
    isInstantiatingPawns = instantiate;
    if (!instantiate || pawnType == ZBPawnType::Invalid) {
        // Marks a cancelled choice, while -1 is left behind by a finished creation. Both
        // CreatePawn overloads only test for a negative value.
        pawnIndexToInstance = -2;
        return;
    }
    const ZBPawnManager* manager = Pawns();
    const ZBPawnTemplatesData* templates = manager ? manager->pawnTemplatesData.Get() : nullptr;
    if (!templates) return;
    for (size_t i = 0; i < templates->pawnTemplates.size(); ++i)
        if (templates->pawnTemplates[i].pawnType == pawnType) {
            pawnIndexToInstance = static_cast<int>(i);
            return;
        }
}

// --- Creation --------------------------------------------------------------------------------

engine::GameObject* ZBPlayerManager::PawnVisual(const ZBPawn* pawn) {
    if (!pawn) return nullptr;
    // The puppet known to the animation controller is preferred; the search by child name serves
    // pawns with no controller or no puppet set. The result can still be null, so callers have to
    // check it.
    if (const ZBPawnAnimation* anim = pawn->animController.Get())
        if (engine::GameObject* puppet = anim->puppet.Get()) return puppet;
    engine::Transform* child = pawn->transform()->Find("Puppet");
    return child ? child->gameObject() : nullptr;
}

// The creation particles are only moved here and are played later by PlayParticlesCreation. The
// thunder starts at once, and must do so before the birth routine begins, because the routine
// waits for as long as the thunder is playing.
void ZBPlayerManager::PlaceCreationEffects(const engine::Vector3& at) {
    if (engine::ParticleSystem* creation = pariclesCreation.Get()) creation->transform()->SetPosition(at);
    if (engine::GameObject* thunder = thunderCreation.Get()) {
        thunder->transform()->SetPosition(at);
        thunder->SetActive(true);
    }
    if (engine::ParticleSystem* particles = thunderParticles.Get()) particles->Play();
}

ZBPawn* ZBPlayerManager::CreatePawn(ZBPawn* currSelectedPawn, ZBSpells* spellsUsed) {
    // These refusals all come before PlaceCreationEffects, so a cast turned down here shows no
    // thunder and keeps the current selection.
    if (pawnIndexToInstance < 0 || !currSelectedPawn) return nullptr;
    if (currSelectedPawn->pawnType != ZBPawnType::PawnBasic && currSelectedPawn->pawnType != ZBPawnType::PawnSpear)
        return nullptr;
    if (currSelectedPawn->teamIdx != 0 && !canChangeHostiles) return nullptr;
    // The group's team-0 spawner decides, so a hostile pawn follows the player's camp.
    const ZBSpawner* from = currSelectedPawn->comesFromSpawner.Get();
    // A team 1 pawn whose spawner has group index 2 is judged by the team 0 spawner of group 2;
    // the flag on its own spawner is not read.
    ZBLevelContext* level = Level();
    const ZBSpawner* group =
        from && level ? level->GetSpawnerForTeamBySpellApplyIdx(0, from->spellsReceiveGroupIdx) : nullptr;
    if (!group || !group->canChildPawnsReceiveSpells) return nullptr;
    ZBPawnManager* manager = Pawns();
    if (!manager) return nullptr;

    // The position is read while the old pawn is still in place; once ReplacePawn has run, only
    // the new pawn is used.
    PlaceCreationEffects(currSelectedPawn->physicPosition());
    if (spellsUsed && spellsUsed->useCameraShake) StartCameraSpellShake(spellsUsed);
    ZBPawn* born = manager->ReplacePawn(currSelectedPawn, pawnIndexToInstance);
    if (!born) return nullptr;
    // Hiding and freezing must come before the birth starts, because the birth is what undoes
    // them. Done afterwards, they could override a release that had already happened.
    SetVisualShown(*born, false);
    LockHorizontalMovement(*born, true);
    if (spellsUsed) born->SaveSpell(spellsUsed);
    StartParticlesCreation(born, spellsUsed);
    // One selection pays for one pawn: a further creation needs a new choice.
    isInstantiatingPawns = false;
    pawnIndexToInstance = -1;
    if (spawnCharacter) spawnCharacter(born->pawnType);
    return born;
}

// Creates a pawn at a point instead of replacing one, so there is no target to check for type,
// team or spawner. The spell is mandatory here, while the other overload accepts null.
ZBPawn* ZBPlayerManager::CreatePawn(const engine::Vector3& spawnPosition, ZBSpells* spellsUsed) {
    if (!spellsUsed) return nullptr;
    ZBPawnManager* manager = Pawns();
    if (!manager || pawnIndexToInstance < 0) return nullptr;
    PlaceCreationEffects(spawnPosition);
    if (spellsUsed->useCameraShake) StartCameraSpellShake(spellsUsed);
    ZBPawn* born = manager->CreateSpecialPawn(spawnPosition, pawnIndexToInstance, spellsUsed);
    if (!born) return nullptr;
    SetVisualShown(*born, false);
    LockHorizontalMovement(*born, true);
    // The pawn registry hands a new special pawn to the spell manager, which may have applied it.
    const std::vector<ZBSpells*>& applied = born->getSpellsApplied();
    if (std::find(applied.begin(), applied.end(), spellsUsed) == applied.end()) born->SaveSpell(spellsUsed);
    StartParticlesCreation(born, spellsUsed);
    isInstantiatingPawns = false;
    pawnIndexToInstance = -1;
    return born;
}

// A spell overrides only the values it sets above zero. What is written stays in the trigger, so a
// spell with a zero duration shakes for whatever duration the trigger already holds.
void ZBPlayerManager::StartCameraSpellShake(const ZBSpells* inSpellUsed) {
    ZBCamShakeTrigger* shake = camShakeTrigger.Get();
    if (!shake) return;
    if (inSpellUsed) {
        if (inSpellUsed->shakeDuration > 0.0f) shake->duration = inSpellUsed->shakeDuration;
        if (inSpellUsed->shakeMagnitude > 0.0f) shake->magnitude = inSpellUsed->shakeMagnitude;
        if (inSpellUsed->shakeDelayTime > 0.0f) shake->delay = inSpellUsed->shakeDelayTime;
    }
    shake->StartShake();
}

void ZBPlayerManager::StartParticlesCreation(ZBPawn* pawn, ZBSpells* inSpellsUsed) {
    if (!pawn) return;
    // Finished births are dropped only when a new one starts, so the list may hold ended routines
    // in between.
    std::erase_if(births_, [](const auto& birth) { return !birth.first.IsRunning(); });
    births_.emplace_back(StartRoutine(BirthRoutine(engine::Ref<ZBPawn>(pawn), inSpellsUsed)), pawn);
}

// True only when the pawn owns the waypoint, the waypoint is visible, and the AI goal equals its
// position exactly. The comparison has no tolerance, so a goal even slightly off the waypoint does
// not count.
bool ZBPlayerManager::EnsurePawnMoveToWaypoint(const ZBPawn* pawn) const {
    const ZBPawnManager* manager = Pawns();
    if (!pawn || !manager) return false;
    const ZBGoalWayPoint* wayPoint = manager->GetFirstAvailableWaypointFor(pawn);
    if (!wayPoint || wayPoint->ownerPawn.Get() != pawn || !wayPoint->isVisible) return false;
    const ZBPawnAI* ai = pawn->ai2.Get();
    if (!ai) return false;
    const engine::Vector3 goal = ai->GetGoalPosition();
    const engine::Vector3 at = wayPoint->transform()->position();
    return goal.x == at.x && goal.y == at.y && goal.z == at.z;
}

// Several may run at once, one per created pawn, sharing the one thunder and creation effect.
engine::Routine ZBPlayerManager::BirthRoutine(engine::Ref<ZBPawn> pawnRef, ZBSpells* spell) {
    ZBPawn* pawn = pawnRef.Get();
    if (!pawn) co_return;
    // Heading for a waypoint overrides the birth. The same test is repeated on each frame of both
    // waits below, so the pawn is released as soon as it becomes true.
    if (EnsurePawnMoveToWaypoint(pawn)) {
        StopBirthProcess(pawn);
        co_return;
    }
    const auto thunderPlaying = [this] {
        const engine::ParticleSystem* thunder = thunderParticles.Get();
        return thunder && thunder->isPlaying();
    };
    // With createPawnAfterThunder off, this wait is skipped and the pawn appears while the thunder
    // may still be playing.
    while (thunderPlaying() && createPawnAfterThunder) {
        // Checked on each frame, so a visual switched on by something else during the wait is
        // hidden again.
        if (engine::GameObject* visual = PawnVisual(pawn); visual && visual->activeSelf()) visual->SetActive(false);
        if (EnsurePawnMoveToWaypoint(pawn)) {
            StopBirthProcess(pawn);
            co_return;
        }
        co_await engine::NextFrame{};
        // The pawn may be gone after a suspension, so the raw pointer has to be fetched again from
        // the reference before any further use.
        if (!(pawn = pawnRef.Get())) co_return;
    }

    if (ZBSpellManager* spells = Spells()) spells->PlayerSpellAudioBirth(spell);
    if (createPawnAfterThunder)
        if (engine::GameObject* thunder = thunderCreation.Get()) thunder->SetActive(false);
    // A pawn that died under the thunder went back to its pool: it is not shown again.
    if (pawn->pawnActive) {
        pawn->gameObject()->SetActive(true);
        SetVisualShown(*pawn, true);
    }
    // Done outside the test above, so that a pawn no longer active does not keep its frozen axes.
    LockHorizontalMovement(*pawn, false);
    ZBAnimController* anim = ZBAnimController::Of(*pawn);
    if (anim) anim->PlayBirthAnimation();
    PlayParticlesCreation(pawn);

    // A pawn without an animation controller skips this wait and its birth ends at once.
    while (anim && anim->CheckAnimatorIsPlayingBirth()) {
        if (EnsurePawnMoveToWaypoint(pawn)) {
            StopBirthProcess(pawn);
            co_return;
        }
        co_await engine::NextFrame{};
        if (!(pawn = pawnRef.Get())) co_return;
    }
    // In this mode the thunder object stays on through the birth animation and is switched off
    // only here, or by StopBirthProcess.
    if (!createPawnAfterThunder)
        if (engine::GameObject* thunder = thunderCreation.Get()) thunder->SetActive(false);
}

// Can be called at any point of a birth, since each step sets a final state instead of toggling.
// The thunder is stopped before the null check, so it ends even when there is no pawn.
void ZBPlayerManager::StopBirthProcess(ZBPawn* pawn) {
    StopIfPlaying(thunderParticles.Get());
    if (engine::GameObject* thunder = thunderCreation.Get()) thunder->SetActive(false);
    if (!pawn) return;
    SetVisualShown(*pawn, true);
    LockHorizontalMovement(*pawn, false);
    StopIfPlaying(pariclesCreation.Get());
    if (ZBAnimController* anim = ZBAnimController::Of(*pawn)) anim->PlayMoveAnimation();
}

void ZBPlayerManager::PlayParticlesCreation(ZBPawn* inPawn) {
    if (!inPawn) return;
    for (const ExplosionBirthParticlesData& burst : birthExplosions) {
        if (burst.pawnType != inPawn->pawnType) continue;
        engine::ParticleSystem* particles = burst.explosionBirthParticles.Get();
        // Leaves the loop instead of the method, so a type whose entry has no particles still gets
        // the general creation effect.
        if (!particles) break;
        particles->transform()->SetPosition(inPawn->transform()->position());
        particles->gameObject()->SetActive(true);
        particles->Play();
        return;
    }
    if (engine::ParticleSystem* creation = pariclesCreation.Get()) creation->Play();
}

// --- Tap-to-push -----------------------------------------------------------------------------

void ZBPlayerManager::PushPawn(ZBPawn* pawnHitted) {
    if (!pawnHitted || pawnHitted->teamIdx != 0) return;
    // Only taps in a row on the same pawn add up; tapping another pawn starts again at 1.
    if (lastPawnTapped.Get() != pawnHitted) {
        lastPawnTapped = pawnHitted;
        tappedInRow = 1;
    } else {
        ++tappedInRow;
    }
    const int limit = pawnHitted->pawnType == ZBPawnType::PawnBomber ? maxTappedInRowToExplodeBomberPawn
                                                                     : maxTappedInRowToExplodeNormalPawn;
    // With a limit of 5, taps 1 to 4 push the pawn and the fifth bursts it.
    if (tappedInRow < limit) {
        engine::Vector3 away = pawnHitted->physicPosition() - CameraPosition();
        // Flattened before normalizing, so the push keeps its full strength however steeply the
        // camera looks down. An offset of (3, -8, 4) becomes (0.6, 0, 0.8), and a force of 10 then
        // gives (6, 0, 8).
        away.y = 0.0f;
        const engine::Vector3 push = away.normalized() * pawnTapPushForce;
        pawnHitted->movement->ApplyForce(push, pawnHitted->physicPosition(), engine::ForceMode::Impulse);
        if (ZBAnimController* anim = ZBAnimController::Of(*pawnHitted)) anim->pawnWasTapped = true;
        pawnHitted->Cry(ZBStepSound::Voice::Tap);
        return;
    }
    // The burst: the whole life at once, through any shield.
    pawnHitted->Cry(ZBStepSound::Voice::TapBurst);
    ZBLifeController* life = pawnHitted->lifeController.Get();
    if (!life) return;
    const engine::Vector3 from = transform()->position();
    life->ReceiveDamage(life->currentLife, from, from, pawnHitted->pawnType, nullptr, true, ZBDamageType::PlayerTap);
}

ZBPawn* ZBPlayerManager::GetPawnOverCursor(const engine::Vector2& screenPosition) {
    const engine::Camera* cam = ViewCamera();
    if (!cam) return nullptr;
    const engine::Ray ray = cam->ScreenPointToRay(screenPosition);
    engine::RaycastHit hit;
    // The mask limits the ray to the pawn layer, so objects on other layers do not block the pick.
    if (!engine::Physics::Raycast(ray.origin(), ray.direction(), hit, 1000.0f, ZBLayer::PawnMask)) return nullptr;
    return hit.collider ? hit.collider->gameObject()->GetComponent<ZBPawn>() : nullptr;
}

// --- Debug panel -----------------------------------------------------------------------------

void ZBPlayerManager::GUIDebugCreation() {
    engine::DebugGui::Label("Player Manager");
    canChangeHostiles = engine::DebugGui::Toggle(canChangeHostiles, "spells changes hostiles");
    spawningOptions = engine::DebugGui::Toggle(spawningOptions, "spawning options");
    if (!spawningOptions) return;
    const ZBPawnManager* manager = Pawns();
    const ZBPawnTemplatesData* templates = manager ? manager->pawnTemplatesData.Get() : nullptr;
    if (!templates) return;
    for (size_t i = 0; i < templates->pawnTemplates.size(); ++i) {
        const int entry = static_cast<int>(i);
        // Taken once, before the button can change the index, so that BeginHorizontal and
        // EndHorizontal stay paired on the frame of a click.
        const bool selected = entry == pawnIndexToInstance;
        if (selected) engine::DebugGui::BeginHorizontal();
        if (engine::DebugGui::Button("Spawn " + PawnTypeName(templates->pawnTemplates[i].pawnType))) {
            // Clicking the armed entry again cancels it, with the same -2 that SelectCharacter
            // uses.
            if (selected && isInstantiatingPawns) {
                isInstantiatingPawns = false;
                pawnIndexToInstance = -2;
            } else {
                isInstantiatingPawns = true;
                pawnIndexToInstance = entry;
            }
        }
        if (selected) {
            engine::DebugGui::Label("Selected");
            engine::DebugGui::EndHorizontal();
        }
    }
}
