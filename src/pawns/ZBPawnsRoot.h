#pragma once

#include <vector>

#include "core/ZBPawnType.h"
#include "engine/math/Vector3.h"

class ScriptableLevelData;
class ZBGameManager;
class ZBPawn;
class ZBPlayerProfile;
class ZBSpells;
class ZBStepLevel;
struct ZBPawnRules;
struct ZBStatOverride;
struct ZBTeamStats;

// The level root as its pawn manager and spawners see it: what they read of the round and
// what they ask of the player and the spell bar, so the pawns include neither the root nor
// the player's managers. The root implements it over its own managers (src/level/).
class iZBPawnsRoot {
public:
    virtual ~iZBPawnsRoot() = default;

    // The root itself, for the frame side's looks and sounds of its pawns.
    virtual ZBGameManager* Game() = 0;
    // The calls the step makes on its root.
    virtual ZBStepLevel& StepLevel() = 0;
    virtual const ZBPawnRules& PawnRules() const = 0;
    // The round's fixed time, for the AI's clocks at a restart.
    virtual float FixedRoundTime() const = 0;
    virtual const ScriptableLevelData* PlayedLevelData() const = 0;  // null without level data
    virtual std::vector<ZBTeamStats>* RoundTeamStats() = 0;           // null without stats
    virtual const std::vector<ZBStatOverride>& LevelStatOverrides() const = 0;
    virtual float PathPointRaise() const = 0;  // the height added to tile tops for path points
    virtual const ZBPlayerProfile* PlayerProfile() const = 0;  // null without one: the defaults

    // --- The player (nothing without a player manager) ---
    virtual bool HasPlayerManager() const = 0;
    virtual void ShowCantSendPawns(const engine::Vector3& at) = 0;
    // The way-point at hitPoint, as a tap on that spot sets it.
    virtual void SendPawnsTo(const engine::Vector3& hitPoint, float yOffset, const engine::Vector3& graphicsPosition) = 0;

    // --- The spell bar (nothing without a spell manager) ---
    virtual bool HasSpellManager() const = 0;
    virtual void ApplySpellInPawn(ZBPawn* pawn, ZBSpells* spell) = 0;
    virtual bool HasSelectedSpell() const = 0;
    // The special pawns the spell bar has selected; a re-used list, empty without spells.
    virtual const std::vector<ZBPawn*>& SelectedPawnsFromSpells() = 0;
    // A spawner streams the first pawn queued by the spell bar (taking it off the queue), or
    // a basic one.
    virtual ZBPawnType TakeQueuedSpecialPawn() = 0;
    // A spawner released a pawn of a kind a spell of the bar makes: that spell is consumed as
    // a cast of one pawn and returned, or null when the bar holds none for the kind.
    virtual ZBSpells* ConsumeSpellOfRelease(ZBPawn& pawn) = 0;
};
