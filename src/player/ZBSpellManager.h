#pragma once

#include "core/ZBCommand.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "player/PlayerFwd.h"
#include "core/ZBPawnType.h"
#include "core/ZBTypeSpells.h"
#include "core/ZBStepEvents.h"

class ZBGameManager;
class ZBSpells;
class ZBSpellOptions;
struct ZBLevelRules;
class ZBSpiritFollow;
class ZBUIButton;
class ZBUISpellsCreation;
class ZBCameraCinematicTrigger;
class ZBAudioController;
class ZBAudioDefinition;
class ZBSpellsParticlesController;
namespace engine {
class GameObject;
class Transform;
}

// The pawns that carry one kind of spell.
struct ZBPawnsBySpellApplied {
    ZBTypeSpells spellType = ZBTypeSpells::None;
    std::vector<ZBPawn*> pawns;
};

// The level's spells: which the player may use this round, their use counts, locks and
// selections, the aimed press-and-release cast and what a cast leaves on its pawns.
class ZBSpellManager : public engine::Script {
    ZB_TYPE(ZBSpellManager, engine::Script)
public:
    // The kind of special pawn the player selected on the spell bar; Invalid: none.
    ZBPawnType spellPawnsSelected = ZBPawnType::Invalid;

    // What the spell bar reads: the level's usable spells (SetAvailableSpells).
    std::vector<ZBSpells*> availableSpells;  // in the spell bar's order
    std::vector<int> spellsUsed;             // per available spell
    std::vector<bool> selectedSpells;        // per available spell
    std::vector<bool> lockedSpells;          // per available spell: a script has locked it
    std::vector<ZBPawnsBySpellApplied> pawnsBySpellApplied;  // per available spell
    ZBSpells* spellBeignCasted = nullptr;
    engine::Ref<ZBUIButton> spellBtnSelected;
    std::function<void()> spawnSpell;  // after a restart and after every consumed spell
    engine::Ref<ZBSpiritFollow> vfxFollowSpecialPawn;  // a template

    void Fields(engine::FieldVisitor& v) override;

    // The root that made this manager: its round, rules, pawns, camera and HUD are read
    // through it from here on.
    void Init(ZBGameManager* root);
    // Only the root link Init makes: a test's dormant root, without the level's start.
    void LinkRoot(ZBGameManager* root);
    // Every round: the usable spells (owned, narrowed to the level's required ones) with fresh
    // counts, locks and selections; no special pawn kind selected and the basic pawns selected.
    void Restart();
    void Tick(float deltaTime);
    void GUIDebug();

    // The first selected slot's spell; null when none is selected.
    ZBSpells* GetSelectedSpell() const;
    ZBTypeSpells GetSelectedSpellType() const;
    bool IsCastingSpell() const { return spellBeignCasted != nullptr; }

    // --- Casting (ZBSpellManagerCast.cpp) ---
    static constexpr int kMaxPawnsInCast = 40;
    static constexpr float kZoneScale = 0.21f;  // zone effect scale per aim-ring scale

    bool isDraggingSpell = false;
    bool canChangePawnSelectionDuringEspecialPawnRun = false;
    ZBSpells* lastSpellApplied = nullptr;
    engine::Ref<engine::Transform> refSpellSize;  // the aim ring: position = aim point, scale = diameter
    bool spellWasCorrectlyAppliedFlag = false;
    bool spellWasJustCorrectlyApplied = false;  // true for the one tick after an applied cast
    engine::Vector2 powerOffset{0.0f, 50.0f};
    bool useCinematicSpell = true;
    bool hideOtherPawns = true;
    engine::Ref<ZBCameraCinematicTrigger> cameraCinematicSpell;
    int32_t spellFocusedMask = 0;
    int32_t previousSpellMask = -1;
    bool isActivatedCameraSpell = false;
    int spellAudiosPlayed = 0;                       // activation sounds started this level
    int cinematicsRequested = 0;                     // first-cast cinematics asked for this level
    float offsetFromCenter = 0.5f;  // a valid aim surface's normal has more upward component than this
    int32_t spellRaycastLayerMask = 1 << 23;  // SpellRayCast
    engine::Vector2 lastAimPosition;
    bool aimValid = false;
    engine::Vector3 aimPoint;
    engine::Ref<ZBPawn> newPawn;
    std::array<ZBPawn*, kMaxPawnsInCast> pawnsToChange{};
    int numPawnsToChange = 0;
    std::array<ZBPawn*, kMaxPawnsInCast> lastPawnSelected{};
    int numLastPawnsSelected = 0;
    std::vector<ZBSpells*> specialPawnQueue;  // spells whose special pawn a spawner still has to release

    // --- What the player sees and hears of a cast (ZBSpellManagerLooks.cpp) ---
    // The aiming effects: one for stat spells, one for special-pawn spells; played while the
    // aim is valid.
    engine::Ref<engine::GameObject> spellsCastIdleParticles;
    engine::Ref<ZBSpellsParticlesController> spellsCastIdleParticlesController;
    engine::Ref<engine::GameObject> transformationCastIdleParticles;
    engine::Ref<ZBSpellsParticlesController> transformationCastIdleParticlesController;
    engine::Ref<ZBAudioController> spellPawnAudio;  // loops while pawns stand in the ring
    // Handed to every pawn a stat spell changes: its look sounds one of them.
    std::vector<engine::Ref<ZBAudioDefinition>> audiosBurst;
    // One zone effect per spell asset, made once and kept for the level; null for a spell
    // without a template.
    std::map<std::string, engine::Ref<engine::GameObject>> spellsParticles;

    // The aiming effect of the spell being cast while the aim is valid; both stop otherwise.
    void ShowAimEffects(bool valid);
    // Stops both aiming effects when either plays.
    void CheckToDisableSpellCastVFX();
    // The zone effects of this round's spells exist, hidden.
    void PrepareZoneEffects();
    // The frame side of a step's spell events: sounds, the pawn's locomotion and skin, the zone.
    void ReadSpellEvent(const ZBStepSpell& event);
    // A stat spell's look on one pawn: its locomotion set and, when the spell has one, its skin.
    void ShowSpellOnPawn(ZBPawn& pawn, const ZBSpells& spell);
    // The spell's zone effect left where the cast came down, a little above the ground.
    void LeaveZoneEffect(const ZBSpells& spell, const engine::Vector3& at, float ringScale);
    // Every mesh under the pawn's puppet moves to the layer (the first-cast cinematic draws
    // only its own layer).
    static void SetLayerInPawn(ZBPawn* pawn, int layer);

    // An orthographic interface camera: its half height in world units and its centre.
    struct InterfaceView {
        float orthographicSize = 5.0f;
        engine::Vector2 position;
    };
    // A world point as the game camera shows it, on the interface camera's plane (z 0).
    engine::Vector3 WorldPosToUI(const engine::Vector3& targetPos, const InterfaceView& ui) const;

    // The round's slots for these spells: counts, locks, selections and pawn lists emptied.
    void SetAvailableSpells(std::vector<ZBSpells*> spells);
    // Starts a cast, or cancels the one in progress when spell is null, locked or spent.
    bool TryToStartSpellCast(ZBSpells* spellToCast);
    // The ray from the pointer, then AimAt; the release applies.
    void TickAimSpell(float deltaTime);
    // One aim update at a world point (valid: the ray hit an upward-facing surface).
    void AimAt(bool valid, const engine::Vector3& point);
    // The aim point for a ray hit: a shown hint point of the spell being cast takes it, wherever
    // the ray hit (ZBSpellManagerHints.cpp).
    engine::Vector3 HintedAimPoint(const engine::Vector3& rayHit) const;
    // A consumed cast uses up the first shown hint point of its spell.
    void UseHintOfCast(const ZBSpells* spell);
    // The finger lifts: a cast over at least one pawn becomes a command for the next step,
    // and the drag ends.
    void ReleaseCast();
    // A queued cast, at the start of a step: the slot's spell lands at the point, on the
    // pawns under its ring there and then.
    void ApplyCast(const ZBCommand& command);
    // Why a Choose would be refused now, None when it would take; changes nothing. The bar
    // asks on the frame side, the step again when it applies.
    ZBTapRefusal ChooseRefusal(const ZBCommand& command) const;
    // A queued Choose, at the start of a step: the pawns it picks become the selection.
    void ApplyChoose(const ZBCommand& command);
    // The choice of the spell a spawner just released a pawn of, when it can be chosen.
    void ChooseReleased(const ZBSpells* spell);
    // Counts the choices applied, and the last one's target: the bar redraws its cards when
    // the count moves.
    int choicesApplied = 0;
    ZBChooseTarget lastChoice = ZBChooseTarget::None;
    void ApplySpellInPawn(ZBPawn* pawn, ZBSpells* spell);
    // Finishes the cast of spellBeignCasted on the first numPawnsToChange pawns.
    void ConsumeSpell(const std::array<ZBPawn*, kMaxPawnsInCast>& appliedToPawns);
    void HightlightPawnsBySpellBeingCasted(const std::array<ZBPawn*, kMaxPawnsInCast>& pawns, int numPawns);
    void ActivateCameraSpell(engine::Transform* target);
    void DeactivateCameraSpell();
    void CheckActivatedCameraSpell();
    // After the cinematic: the bar's card is selected again once the level's interface shows.
    engine::Routine SetSelectedSpellButton();
    void PlayerSpellAudioBirth(const ZBSpells* spell);
    void CleanNonValidPawnsPerSpellLists();
    void AddSpecialPawnInQueue(ZBSpells* spell);
    void RemoveSpecialPawnInQueue(const ZBSpells* spell);
    ZBSpells* GetAvailableSpellFromPawnType(ZBPawnType inPawnType) const;
    // After a bomber of that kind died: the first slot whose spell makes another kind and has
    // been cast this round is chosen, unless its card is missing or already selected. Not a
    // command: the step's event that asks for it comes again in a replay.
    void SelectNextSpellAvailable(ZBPawnType inPawnType, ZBUISpellsCreation* bar);
    bool CheckIfSpellWasJustApplied(ZBSpells*& appliedSpell) const;
    int SlotOf(const ZBSpells* spell) const;

    // Unlocks every available spell, then gives those not in the exceptions the new state.
    void BlockSpells(const std::vector<engine::Ref<ZBSpells>>& exceptions, bool newBlockState);
    bool IsSpellLocked(const ZBSpells* spell) const;

    // Invalid clears the choice.
    void SetSpellPawnsSelected(ZBPawnType pawnType) { spellPawnsSelected = pawnType; }
    // False when the spell is not available, or, when selecting, while no pawn carries it;
    // clears the other spells' marks. Null clears every mark and answers false.
    bool SetSpellPawnsSelected(const ZBSpells* spell, bool setAsSelected);
    // The spell's use count has reached the level's per-type casting limit.
    bool CheckIfSpellWasApplied(const ZBSpells* spell) const;
    void OnGameEnded() {
        spellWasCorrectlyAppliedFlag = spellWasJustCorrectlyApplied = false;
        TryToStartSpellCast(nullptr);
    }
    // After a selection change: a copy of vfxFollowSpecialPawn leaves the camera for the first
    // selected special pawn (ZBSpellManagerSpiritFollow.cpp); nothing while a basic pawn is
    // selected, none is, or no template is set.
    void CreateSpiritFollow();
    // The active, alive special pawns of the selected kind, in registry order; a re-used buffer.
    const std::vector<ZBPawn*>& RefreshSelectedPawnsFromSpells();

private:
    ZBPawnManager* Pawns() const;
    const ZBLevelRules& Rules() const;
    // Team-0 pawns in play and alive within r of the point (flat distance), registry order.
    void SelectPawnsInRing(const engine::Vector3& point, float r, bool includeSpecialUnits);
    void SelectSingleBasicPawn(const engine::Vector3& point, float r);

    engine::Ref<ZBGameManager> root_;
    std::vector<ZBPawn*> selectedPawns_;
    engine::Ref<ZBSpellOptions> debugOptions_;
    bool debugOptionsLooked_ = false;
};
