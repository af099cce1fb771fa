/*
 * Carries a spell from the drag of its card to its effect on pawns, and handles the choosing of
 * spelled or basic pawns. While a spell is held, Tick aims it and gathers the pawns under the
 * ring; the release only queues a command holding a slot and a point. ApplyCast later checks that
 * command, gathers the pawns again at the same point, changes them and lets ConsumeSpell do the
 * bookkeeping. Both halves share spellBeignCasted, pawnsToChange and numPawnsToChange, so the
 * order in which these are read and cleared matters. Per-spell state sits in parallel vectors
 * indexed by slot, which SetAvailableSpells must size first.
 */
#include <algorithm>
#include <span>

#include "core/ZBDebug.h"
#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "level/ZBGameManager.h"
#include "level/ZBLevelRules.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "menus/ZBUIButton.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "presentation/camera/ZBCameraCinematicTrigger.h"
#include "presentation/camera/ZBCameraController.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBAudioDefinition.h"
#include "presentation/audio/ZBSFXManager.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBSimpleInputManager.h"
#include "player/ZBRootReads.h"
#include "player/ZBSpellManager.h"
#include "profile/ZBSpells.h"
#include "profile/ZBPlayerProfile.h"

namespace {

// Built on the first call, so it does not depend on the order in which static objects of other
// files are initialised.
const ZBDebug& Log() {
    static const ZBDebug log = ZBDebug::New("ZBSpellManager");
    return log;
}

// A missing root reads the same as a missing player manager, so callers need a single null test.
ZBPlayerManager* PlayerManager(const ZBGameManager* gm) {
    return gm ? gm->playerManager.Get() : nullptr;
}

// What a cast did goes to the frame side as a step event; a manager without a root (a bare
// fixture) shows it at once.
void Report(ZBSpellManager& spells, ZBGameManager* gm, const ZBStepSpell& event) {
    if (gm)
        gm->StepEvents().spells.push_back(event);
    else
        spells.ReadSpellEvent(event);
}

// Matches by typeSpell and not by pointer, so two spell objects of the same type count as one.
// Null entries are skipped.
bool CarriesSpellType(const ZBPawn& pawn, ZBTypeSpells type) {
    const std::vector<ZBSpells*>& applied = pawn.getSpellsApplied();
    return std::any_of(applied.begin(), applied.end(), [type](const ZBSpells* s) { return s && s->typeSpell == type; });
}

}  // namespace

void ZBSpellManager::Init(ZBGameManager* root) {
    root_ = root;
    Restart();
}

// Sets the root without the Restart that Init performs, so the state already held stays as it is.
void ZBSpellManager::LinkRoot(ZBGameManager* root) { root_ = root; }

// A spell's position in this list is its slot, the index used by spellsUsed, lockedSpells,
// selectedSpells, pawnsBySpellApplied and the commands. Replacing the list therefore resets all of
// them together; a slot number kept from the earlier list may now mean another spell. Entries must
// not be null, since typeSpell is read from each one.
void ZBSpellManager::SetAvailableSpells(std::vector<ZBSpells*> spells) {
    availableSpells = std::move(spells);
    // Taken from the member, because the parameter has just been moved from.
    const size_t n = availableSpells.size();
    spellsUsed.assign(n, 0);
    lockedSpells.assign(n, false);
    selectedSpells.assign(n, false);
    // Unlike assign, resize keeps the entries that are already there, which is why the loop below
    // empties each pawn list itself.
    pawnsBySpellApplied.resize(n);
    selectedPawns_.clear();
    for (size_t i = 0; i < n; ++i) {
        pawnsBySpellApplied[i].spellType = availableSpells[i]->typeSpell;
        pawnsBySpellApplied[i].pawns.clear();
    }
}

// Compares pointers and returns the first match, or -1 for null and for a spell outside the list.
// Callers must test the sign before casting to size_t, where -1 would become a huge index.
int ZBSpellManager::SlotOf(const ZBSpells* spell) const {
    if (!spell) return -1;
    const auto it = std::find(availableSpells.begin(), availableSpells.end(), spell);
    return it == availableSpells.end() ? -1 : static_cast<int>(it - availableSpells.begin());
}

// Starts or switches a drag, and with null ends it. A locked or spent spell is turned into null on
// the way, so a refused start also cancels whatever drag was under way. Returns true only when a
// spell is now held.
bool ZBSpellManager::TryToStartSpellCast(ZBSpells* spellToCast) {
    if (const int slot = SlotOf(spellToCast);
        slot >= 0 && static_cast<size_t>(slot) < lockedSpells.size() && lockedSpells[static_cast<size_t>(slot)]) {
        Log().Warn("Trying to\tuse\ta locked spell,\tcheck if theres\tan action flag locking this\tspell");
        spellToCast = nullptr;
    }
    // A spell whose casts this round are spent starts nothing, as its card is spent.
    if (spellToCast && CheckIfSpellWasApplied(spellToCast)) spellToCast = nullptr;
    // The managers are looked up on each call and may be missing; every use below tests for that.
    ZBGameManager* gm = root_.Get();
    ZBPawnManager* pawns = Pawns();
    ZBPlayerManager* player = PlayerManager(gm);
    if (!spellToCast) {
        HightlightPawnsBySpellBeingCasted(pawnsToChange, 0);
        if (player) player->SelectCharacter(false, ZBPawnType::Invalid);
        // The ring is hidden by scaling it to zero, not by deactivating it. Code that needs the
        // ring's size, as ConsumeSpell does, must read it before coming through here.
        if (engine::Transform* ring = refSpellSize.Get()) ring->SetLocalScale(engine::Vector3::zero);
        CheckToDisableSpellCastVFX();
        spellBeignCasted = nullptr;
        isDraggingSpell = false;
        if (gm) gm->ActiveLessSunLightIntensity(false);
        if (pawns) pawns->MoveSpellToPawns(false);
        return false;
    }
    // Only the first spell of a drag dims the light and moves the pawns' spell state. Going
    // straight from one card to another finds a spell already held and skips this; the null branch
    // above undoes it once.
    if (!spellBeignCasted) {
        if (gm) gm->ActiveLessSunLightIntensity(true);
        if (pawns) pawns->MoveSpellToPawns(true);
    }
    isDraggingSpell = true;
    spellBeignCasted = spellToCast;
    // Armed for the kind the release will make; a stat spell makes none.
    if (player && spellToCast->Type == SpellType::spawnSpecialPawn)
        player->SelectCharacter(true, spellToCast->pawnType);
    else if (player && spellToCast->Type == SpellType::changeStats)
        player->SelectCharacter(true, ZBPawnType::Invalid);
    return true;
}

// The flag set by ApplyCast is shifted here, so spellWasJustCorrectlyApplied is true for one tick
// per cast: the next Tick turns it on and the one after turns it off, unless another cast has
// landed.
void ZBSpellManager::Tick(float deltaTime) {
    spellWasJustCorrectlyApplied = spellWasCorrectlyAppliedFlag;
    spellWasCorrectlyAppliedFlag = false;
    if (spellBeignCasted) TickAimSpell(deltaTime);
    if (isActivatedCameraSpell) CheckActivatedCameraSpell();
}

// One step of aiming: pointer to screen point, screen point to ray, ray to ground point, then the
// ring and its pawns. The release is handled last, so it uses the aim of this same tick.
void ZBSpellManager::TickAimSpell(float /*deltaTime*/) {
    const ZBGameManager* gm = root_.Get();
    const ZBSimpleInputManager* input = gm ? gm->inputsManager.Get() : nullptr;
    ZBCameraController* rig = gm ? gm->gameCamera.Get() : nullptr;
    engine::Camera* cam = rig ? rig->GetCamera() : nullptr;
    // Stays false without input, without a camera or when the ray hits nothing. AimAt then selects
    // no pawns, and a release queues no cast.
    bool valid = false;
    engine::Vector3 point;
    if (input && cam) {
        // Shifted up the screen so the finger does not hide the ring.
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        // The shift is a share of the screen that grows with powerOffset but stays below one whole
        // screen. With powerOffset.y at 0.25 it is 1 - 1/1.25 = 0.2, so 200 pixels on a screen
        // 1000 high; with 0 there is no shift.
        lastAimPosition = engine::Vector2(input->pointerPosition.x + (1.0f - 1.0f / (1.0f + powerOffset.x)) * w,
                                          input->pointerPosition.y + (1.0f - 1.0f / (1.0f + powerOffset.y)) * h);
        // Casting during a run uses the grounds mask, and only if the manager or the level rules
        // allow it. In every other case the ray uses the mask configured on this object.
        const bool onGrounds = gm->gameState == ZBGameState::Running &&
                               (gm->allowSpellCastingDuringPlay || Rules().canApplySpellOnRun);
        // The ring goes where the finger is over the picture the player sees.
        const engine::Ray ray = engine::CameraView::Shown(*cam).ScreenPointToRay(lastAimPosition);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(ray.origin(), ray.direction(), hit, 1000.0f,
                                     onGrounds ? ZBLayer::GroundsMask : spellRaycastLayerMask,
                                     engine::QueryTriggerInteraction::Collide)) {
            // Compares the upward part of the surface normal, so steep surfaces and walls refuse
            // the aim. For a unit normal, a limit of 0.5 would accept slopes of less than 60
            // degrees.
            valid = hit.normal.y > offsetFromCenter;
            // A hint shown for this spell holds the ring wherever the finger is.
            point = HintedAimPoint(hit.point);
        }
    }
    // Must come before the release below, because ReleaseCast sends the aimPoint and relies on the
    // pawn count that this call leaves behind.
    AimAt(valid, point);
    ShowAimEffects(valid);
    if (input && input->justReleased()) ReleaseCast();
}

// Appends to the pawns already gathered. The span covers just the free tail of the array, so the
// player manager is told how much room is left.
void ZBSpellManager::SelectPawnsInRing(const engine::Vector3& point, float r, bool includeSpecialUnits) {
    ZBPlayerManager* player = PlayerManager(root_.Get());
    if (!player) return;
    const std::span<ZBPawn*> free(pawnsToChange.data() + numPawnsToChange, kMaxPawnsInCast - numPawnsToChange);
    numPawnsToChange += player->SelectPawns(free, point, r, includeSpecialUnits);
}

// Writes at the current count with no room test of its own; it relies on AimAt having set the
// count to zero just before.
void ZBSpellManager::SelectSingleBasicPawn(const engine::Vector3& point, float r) {
    ZBPlayerManager* player = PlayerManager(root_.Get());
    ZBPawn* pawn = player ? player->SelectSinglePawnNonSpecialUnit(point, r) : nullptr;
    if (pawn) pawnsToChange[static_cast<size_t>(numPawnsToChange++)] = pawn;
}

// Used by the drag and by ApplyCast alike, so a cast picks its pawns by the same rules the player
// saw while aiming. Each call gathers from scratch. An invalid aim leaves the ring where it last
// stood but drops all highlights.
void ZBSpellManager::AimAt(bool valid, const engine::Vector3& point) {
    numPawnsToChange = 0;
    aimValid = valid;
    aimPoint = point;
    const ZBSpells* spell = spellBeignCasted;
    if (valid && spell) {
        const float r = spell->GetEffectRadius();
        if (engine::Transform* ring = refSpellSize.Get()) {
            ring->SetPosition(point);
            // A zero radius still shows a ring.
            const float scale = r == 0.0f ? 1.0f : 2.0f * r;
            // Scale is a diameter while the spell holds a radius: radius 3 gives scale 6, radius 0
            // gives 1.
            ring->SetLocalScale(engine::Vector3(scale, scale, scale));
        }
        // Spells that make a special pawn pass over pawns that are already special; stat spells
        // take both sorts.
        if (spell->Type == SpellType::spawnSpecialPawn) {
            if (spell->multiTarget)
                SelectPawnsInRing(point, r, false);
            else
                SelectSingleBasicPawn(point, r);
        } else if (spell->Type == SpellType::changeStats) {
            SelectPawnsInRing(point, r, true);
        }
    }
    HightlightPawnsBySpellBeingCasted(pawnsToChange, numPawnsToChange);
}

// Ends the drag and changes no pawn itself: the effect waits in the queued command until ApplyCast
// runs. With no pawn under the ring nothing is queued and the spell is not spent.
void ZBSpellManager::ReleaseCast() {
    ZBSpells* spell = spellBeignCasted;
    ZBGameManager* gm = root_.Get();
    // Counted for every release, including one that casts nothing.
    if (gm) gm->worldGestures += 1;
    if (spell && numPawnsToChange >= 1 && gm) {
        ZBCommand cast;
        cast.kind = ZBCommandKind::Cast;
        cast.slot = SlotOf(spell);
        cast.x = aimPoint.x;
        cast.y = aimPoint.y;
        cast.z = aimPoint.z;
        // The command must be filled and queued before the drag is closed below, which clears
        // spellBeignCasted.
        if (cast.slot >= 0) gm->QueueCommand(cast);
    }
    numPawnsToChange = 0;
    TryToStartSpellCast(nullptr);
}

// Carries out a queued cast. The command names no pawns, so they are gathered anew at its point,
// and they may differ from those highlighted at the release if pawns have moved. Slot, lock and
// remaining uses are tested again for the same reason: they can change while the command waits.
void ZBSpellManager::ApplyCast(const ZBCommand& command) {
    if (command.slot < 0 || static_cast<size_t>(command.slot) >= availableSpells.size()) return;
    ZBSpells* spell = availableSpells[static_cast<size_t>(command.slot)];
    if (!spell || IsSpellLocked(spell) || CheckIfSpellWasApplied(spell)) return;
    spellBeignCasted = spell;
    AimAt(true, engine::Vector3(command.x, command.y, command.z));
    ZBPawnManager* pawns = Pawns();
    // With nobody under the ring the spell is not consumed and its use count stays put.
    if (numPawnsToChange >= 1) {
        spellWasCorrectlyAppliedFlag = true;
        if (spell->Type == SpellType::changeStats) {
            for (int i = 0; i < numPawnsToChange; ++i) ApplySpellInPawn(pawnsToChange[static_cast<size_t>(i)], spell);
            if (pawns) pawns->SetSpellWasApplied(true);
        } else if (spell->Type == SpellType::spawnSpecialPawn && pawns) {
            const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
            ZBPlayerManager* player = PlayerManager(root_.Get());
            for (int i = 0; i < numPawnsToChange; ++i) {
                // Each creation disarms the template, so it is armed again for every pawn.
                ZBPawn* created = nullptr;
                if (player) {
                    // The argument is the kind to be made, and CreatePawn follows at once so that
                    // nothing can disarm the template in between.
                    player->SelectCharacter(true, spell->pawnType);
                    created = player->CreatePawn(pawnsToChange[static_cast<size_t>(i)], spell);
                }
                // A pawn that cannot be turned keeps its place; the cast is still consumed.
                if (!created) continue;
                newPawn = created;
                // The new pawn takes the place of its source, so ConsumeSpell files the special
                // pawn under this spell and not the one it was made from.
                pawnsToChange[static_cast<size_t>(i)] = created;
                // Without a profile each cast counts as the first one. ConsumeSpell records the
                // first cast, so this test has to run before it.
                if (!useCinematicSpell || (profile && profile->inventory.CheckSpellCastedFirstTime(spell))) continue;
                if (engine::Transform* target = created->cinematicSpellTarget.Get()) {
                    ActivateCameraSpell(target);
                    if (hideOtherPawns) SetLayerInPawn(created, ZBLayer::SpellFocused);
                    const ZBGameManager* gm = root_.Get();
                    if (ZBCameraController* rig = gm ? gm->gameCamera.Get() : nullptr)
                        if (engine::Camera* eye = rig->GetCamera())
                            created->SetForwardDirVector(eye->transform()->position(), false);
                } else if (cameraCinematicSpell.Get()) {
                    // Only a level with a spell cinematic needs the pawn to say where to look.
                    Log().Warn("There is no target camera spell for special unit: " + PawnTypeName(spell->pawnType) +
                               " check object reference.");
                }
            }
        }
        // Takes the spell from spellBeignCasted and the number of pawns from numPawnsToChange, so
        // both may be cleared only afterwards.
        ConsumeSpell(pawnsToChange);
    }
    numPawnsToChange = 0;
    spellBeignCasted = nullptr;
    HightlightPawnsBySpellBeingCasted(pawnsToChange, 0);
    // A cast that found nobody under its ring by now leaves no ring behind either.
    if (engine::Transform* ring = refSpellSize.Get()) ring->SetLocalScale(engine::Vector3::zero);
}

// The spell is saved on the pawn even if it changes no stats.
void ZBSpellManager::ApplySpellInPawn(ZBPawn* pawn, ZBSpells* spell) {
    if (!pawn || !spell) return;
    pawn->SaveSpell(spell);
    // audiosBurst belongs to this manager and not to the spell, so when it is filled even a spell
    // with no stats and no particles goes through ChangePawnStats.
    if (!spell->statsToChange.empty() || !spell->particleInPawn.empty() || !audiosBurst.empty())
        pawn->ChangePawnStats(audiosBurst, spell->particleInPawn, spell->statsToChange, spell->attackMelee);
    // Its locomotion set, skin and sound are the frame side's.
    Report(*this, root_.Get(), ZBStepSpell::Of(ZBStepSpell::Kind::OnPawn, spell, pawn));
}

void ZBSpellManager::PlayerSpellAudioBirth(const ZBSpells* spell) {
    ZBAudioDefinition* sound = spell ? spell->spellAudioActive.Get() : nullptr;
    if (!sound) return;
    // Counts requests for a sound, including those made while no SFX manager exists.
    ++spellAudiosPlayed;
    // Through the pooled players: a cast sound outlives the drag that made it.
    if (ZBSFXManager* sfx = ZBSFXManager::GetInstance())
        sfx->PlaySFX(sound, transform()->position());
}

// Books a cast that has hit at least one pawn: quests, first-cast record, use count, hint, zone
// effect and the slot's pawn list. It then closes the drag and has the pawn manager gather its
// selection. Does nothing when no spell is held.
void ZBSpellManager::ConsumeSpell(const std::array<ZBPawn*, kMaxPawnsInCast>& appliedToPawns) {
    ZBSpells* spell = spellBeignCasted;
    if (!spell) return;
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet()) {
        if (profile->questInventory) profile->questInventory->RegisterSpellCast(*spell);
        if (spell->Type == SpellType::spawnSpecialPawn) profile->inventory.SetSpellCastedFirstTime(spell);
    }
    const int slot = SlotOf(spell);
    if (slot >= 0 && static_cast<size_t>(slot) < spellsUsed.size()) spellsUsed[static_cast<size_t>(slot)] += 1;
    UseHintOfCast(spell);
    lastSpellApplied = spell;
    // The landing event copies the ring's position and scale now, since the
    // TryToStartSpellCast(nullptr) further down shrinks the ring to zero.
    if (spell->particleZone.Get())
        if (const engine::Transform* ring = refSpellSize.Get())
            Report(*this, root_.Get(), ZBStepSpell::LandedOf(spell, ring->position(), ring->localScale().x));
    if (spell->Type == SpellType::spawnSpecialPawn) {
        if (slot >= 0 && static_cast<size_t>(slot) < pawnsBySpellApplied.size())
            for (int i = 0; i < numPawnsToChange; ++i) {
                ZBPawn* pawn = appliedToPawns[static_cast<size_t>(i)];
                std::vector<ZBPawn*>& list = pawnsBySpellApplied[static_cast<size_t>(slot)].pawns;
                // Keeps each pawn once per slot, so a second cast that touches a listed pawn does
                // not add it again.
                if (pawn && std::find(list.begin(), list.end(), pawn) == list.end()) list.push_back(pawn);
            }
    } else if (Rules().considerSpellsAsNormalPawns) {
        if (const ZBUIGameplay* hud = ZBRootReads::Hud(root_.Get()))
            if (ZBUISpellsCreation* bar = hud->SpellsSelector.Get()) bar->RefreshSpellsBtnsState();
    }
    // The held spell is cleared here, so the callback below already sees the drag as finished.
    TryToStartSpellCast(nullptr);
    if (spawnSpell) spawnSpell();
    if (ZBPawnManager* pawns = Pawns()) pawns->GatherSelectedPawnsFromSpells();
}

// Compares the given pawns with those of the previous call, switches off the ones that dropped out
// and switches on the rest. A count of 0 clears every highlight, whatever the array still holds.
void ZBSpellManager::HightlightPawnsBySpellBeingCasted(const std::array<ZBPawn*, kMaxPawnsInCast>& pawns,
                                                       int numPawns) {
    for (int j = 0; j < numLastPawnsSelected; ++j) {
        ZBPawn* last = lastPawnSelected[static_cast<size_t>(j)];
        // The array is never wiped, only its count changes, so a pawn found at or past numPawns is
        // a leftover. When A, B, C shrinks to a count of 1, B is still found at index 1 and has to
        // be switched off.
        const auto at = std::find(pawns.begin(), pawns.end(), last);
        if (last && (at == pawns.end() || at - pawns.begin() >= numPawns)) last->HighlightPawn(false);
    }
    for (int i = 0; i < numPawns; ++i) {
        ZBPawn* pawn = pawns[static_cast<size_t>(i)];
        if (pawn) pawn->HighlightPawn(true);
        lastPawnSelected[static_cast<size_t>(i)] = pawn;
    }
    // Decided by the previous update's count, so the sound follows the ring one update late.
    if (ZBAudioController* sound = spellPawnAudio.Get()) {
        // Going from 0 pawns to 3, the first call sees 0 and starts nothing; the next one sees 3
        // and starts the sound.
        if (numLastPawnsSelected <= 0) {
            if (sound->IsPlaying()) sound->Stop();
        } else if (!sound->IsPlaying()) {
            sound->PlayRandomSound();
        }
    }
    numLastPawnsSelected = numPawns;
}

// Without a cinematic trigger in the level, or without a target, nothing changes and the camera
// keeps its mask.
void ZBSpellManager::ActivateCameraSpell(engine::Transform* target) {
    ZBCameraCinematicTrigger* trigger = cameraCinematicSpell.Get();
    if (!trigger || !target) return;
    isActivatedCameraSpell = true;
    ++cinematicsRequested;
    const ZBGameManager* gm = root_.Get();
    ZBCameraController* rig = gm ? gm->gameCamera.Get() : nullptr;
    if (engine::Camera* cam = rig ? rig->GetCamera() : nullptr; cam && hideOtherPawns) {
        previousSpellMask = cam->cullingMask;
        cam->cullingMask = spellFocusedMask;
    }
    // The target is set before the object is activated, so whatever runs on activation already
    // finds it.
    trigger->configs.currTarget = target;
    trigger->gameObject()->SetActive(true);
}

// Polled by Tick while a cinematic is on. A missing camera rig ends it too, so the flag cannot
// stay set with nothing left to watch.
void ZBSpellManager::CheckActivatedCameraSpell() {
    const ZBGameManager* gm = root_.Get();
    const ZBCameraController* rig = gm ? gm->gameCamera.Get() : nullptr;
    if (!rig || rig->cameraState == ZBCameraStates::Normal) DeactivateCameraSpell();
}

// Undoes ActivateCameraSpell under the same hideOtherPawns condition; changing that setting in
// mid-cinematic would leave the mask or the pawn's layer unrestored.
void ZBSpellManager::DeactivateCameraSpell() {
    isActivatedCameraSpell = false;
    const ZBGameManager* gm = root_.Get();
    ZBCameraController* rig = gm ? gm->gameCamera.Get() : nullptr;
    if (engine::Camera* cam = rig ? rig->GetCamera() : nullptr; cam && hideOtherPawns)
        cam->cullingMask = previousSpellMask;
    if (hideOtherPawns) SetLayerInPawn(newPawn.Get(), ZBLayer::PawnPuppet);
    if (spellBtnSelected.Get()) StartRoutine(SetSelectedSpellButton());
}

// Waits frame by frame until the interface is active again, then marks the pending button. A
// missing interface counts as shown, otherwise the routine would wait forever. The button is read
// after the wait, since the reference may have changed by then.
engine::Routine ZBSpellManager::SetSelectedSpellButton() {
    const auto interfaceShown = [this] {
        const ZBGameManager* gm = root_.Get();
        const ZBUIGame* ui = gm ? gm->uiGame.Get() : nullptr;
        return !ui || ui->gameObject()->activeInHierarchy();
    };
    while (!interfaceShown()) co_await engine::NextFrame{};
    if (ZBUIButton* button = spellBtnSelected.Get()) button->SetSelected(true);
    spellBtnSelected = nullptr;
}

// Drops pawns that are null, dead, inactive or no longer carry the slot's spell type. The slots
// themselves stay, so slot numbers remain valid.
void ZBSpellManager::CleanNonValidPawnsPerSpellLists() {
    for (ZBPawnsBySpellApplied& slot : pawnsBySpellApplied) {
        const ZBTypeSpells type = slot.spellType;
        std::erase_if(slot.pawns,
                      [type](const ZBPawn* p) { return !p || !p->IsActiveAndAlive() || !CarriesSpellType(*p, type); });
    }
}

// The same spell may be queued several times, one entry per request; spells that make no pawn are
// left out.
void ZBSpellManager::AddSpecialPawnInQueue(ZBSpells* spell) {
    if (spell && spell->pawnType != ZBPawnType::Invalid) specialPawnQueue.push_back(spell);
}

// Takes out only the first match: removing A from A, B, A leaves B, A.
void ZBSpellManager::RemoveSpecialPawnInQueue(const ZBSpells* spell) {
    const auto it = std::find(specialPawnQueue.begin(), specialPawnQueue.end(), spell);
    if (it != specialPawnQueue.end()) specialPawnQueue.erase(it);
}

ZBSpells* ZBSpellManager::GetAvailableSpellFromPawnType(ZBPawnType inPawnType) const {
    for (ZBSpells* spell : availableSpells)
        if (spell && spell->pawnType == inPawnType) return spell;
    return nullptr;
}

// Finds the first slot that has been cast at least once and makes another kind of pawn, then
// chooses it as a command would, so the refusals of ChooseRefusal apply here too.
void ZBSpellManager::SelectNextSpellAvailable(ZBPawnType inPawnType, ZBUISpellsCreation* bar) {
    ZBSpells* next = nullptr;
    for (size_t i = 0; i < availableSpells.size() && !next; ++i)
        if (ZBSpells* spell = availableSpells[i];
            spell && spell->pawnType != inPawnType && i < spellsUsed.size() && spellsUsed[i] > 0)
            next = spell;
    if (!next || !bar) return;
    const ZBUIButtonSpell* card = bar->GetBtnBySpellType(next);
    ZBUIButton* button = card ? card->button.Get() : nullptr;
    // A card that is already selected is left alone, so the choice is neither repeated nor counted
    // twice.
    if (!button || button->isSelected) return;
    ZBCommand choose;
    choose.kind = ZBCommandKind::Choose;
    choose.choose = ZBChooseTarget::Spell;
    choose.slot = SlotOf(next);
    ApplyChoose(choose);
}

void ZBSpellManager::ChooseReleased(const ZBSpells* spell) {
    ZBCommand choose;
    choose.kind = ZBCommandKind::Choose;
    choose.choose = ZBChooseTarget::Spell;
    choose.slot = SlotOf(spell);
    if (choose.slot >= 0) ApplyChoose(choose);
}

// Tells why a choice would be refused and changes nothing, so it can be asked without applying the
// choice. ApplyChoose asks it first.
ZBTapRefusal ZBSpellManager::ChooseRefusal(const ZBCommand& c) const {
    if (c.kind != ZBCommandKind::Choose) return ZBTapRefusal::NoTarget;
    const ZBPawnManager* pawns = Pawns();
    switch (c.choose) {
        case ZBChooseTarget::Spell: {
            if (c.slot < 0 || static_cast<size_t>(c.slot) >= availableSpells.size() || !availableSpells[static_cast<size_t>(c.slot)])
                return ZBTapRefusal::NoTarget;
            // The selected special pawn keeps its spell while it walks, unless the level allows a change.
            if (pawns && !canChangePawnSelectionDuringEspecialPawnRun)
                if (const ZBPawn* moving = pawns->GetFirstEspecialPawnSelected();
                    moving && moving->movement && moving->movement->isMoving)
                    return ZBTapRefusal::PawnIsWalking;
            const size_t i = static_cast<size_t>(c.slot);
            // Only special pawn casts fill these lists in ConsumeSpell, so a slot with no listed
            // pawn has nothing to select.
            if (i >= pawnsBySpellApplied.size() || pawnsBySpellApplied[i].pawns.empty()) return ZBTapRefusal::CardHasNoPawns;
            return ZBTapRefusal::None;
        }
        case ZBChooseTarget::Kind:
            return c.pawnKind == ZBPawnType::Invalid ? ZBTapRefusal::NoTarget : ZBTapRefusal::None;
        case ZBChooseTarget::Basics: return ZBTapRefusal::None;
        case ZBChooseTarget::None: break;
    }
    return ZBTapRefusal::NoTarget;
}

void ZBSpellManager::ApplyChoose(const ZBCommand& c) {
    if (ChooseRefusal(c) != ZBTapRefusal::None) return;
    ZBPawnManager* pawns = Pawns();
    switch (c.choose) {
        case ZBChooseTarget::Spell:
            // The slot needs no range test here, as ChooseRefusal has already made it. If no
            // selection comes of it, the choice ends without being counted.
            if (!SetSpellPawnsSelected(availableSpells[static_cast<size_t>(c.slot)], true)) return;
            if (pawns) pawns->selectedBasicPawns = false;
            break;
        case ZBChooseTarget::Kind:
            SetSpellPawnsSelected(c.pawnKind);
            if (pawns) pawns->selectedBasicPawns = false;
            break;
        case ZBChooseTarget::Basics: {
            if (pawns) {
                // Only spelled pawns are left: choosing the basic ones picks none.
                pawns->selectedBasicPawns = true;
                const size_t plain = pawns->GetBasicPawnsWithNoSpellsSelection(true).size();
                const size_t others = pawns->GetNoBasicPawns().size();
                // With 2 pawns of other kinds and 0 plain ones the flag ends false; with 1 plain
                // pawn, or with no others at all, it stays true.
                pawns->selectedBasicPawns = !(others > 0 && plain == 0);
            }
            SetSpellPawnsSelected(nullptr, false);
            break;
        }
        case ZBChooseTarget::None: return;
    }
    if (pawns) {
        // Runs after the flag and the spell selection are settled, so that the gathering works
        // from the new choice.
        pawns->GatherSelectedPawnsFromSpells();
        if (c.choose != ZBChooseTarget::Basics) pawns->OnPawnSelectionChanged();
    }
    ++choicesApplied;
    lastChoice = c.choose;
}

// appliedSpell is filled on every call and may name a much earlier cast; only a true result says
// that it landed just now.
bool ZBSpellManager::CheckIfSpellWasJustApplied(ZBSpells*& appliedSpell) const {
    appliedSpell = lastSpellApplied;
    return spellWasJustCorrectlyApplied;
}
