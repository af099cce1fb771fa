#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/serialize/TypeName.h"
#include "events/ZBAction.h"
#include "core/ZBPawnType.h"

class ZBSpells;

// Steps that reach into a level's play for a tutorial. Each acts on its first advance and
// finishes there.

// Holds (or frees) the start of the run: the tap still sends the pawns, but the run waits.
class ZBActionChangeBlockStartRoundState : public ZBAction {
    ZB_TYPE(ZBActionChangeBlockStartRoundState, ZBAction)
public:
    bool blockStartRound = false;
    bool changeBlockOnlyForSpawnerIndex = false;
    int32_t especificRunIndex = 0;  // read only with changeBlockOnlyForSpawnerIndex

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Blocking with exceptions leaves exactly the listed spells usable; unblocking frees them all.
class ZBActionChangeGameSpellsBlockState : public ZBAction {
    ZB_TYPE(ZBActionChangeGameSpellsBlockState, ZBAction)
public:
    bool blockState = false;
    std::vector<engine::Ref<ZBSpells>> exceptions;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Selects a special pawn as the player's two taps on it would.
class ZBActionForceDemigodSelection : public ZBAction {
    ZB_TYPE(ZBActionForceDemigodSelection, ZBAction)
public:
    ZBPawnType pawnType = ZBPawnType::Invalid;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Lets the first shrine of a unit kind release its unit, or holds it back.
class ZBActionToggleSpawnSpecialPawns : public ZBAction {
    ZB_TYPE(ZBActionToggleSpawnSpecialPawns, ZBAction)
public:
    ZBPawnType unitType = ZBPawnType::Invalid;
    bool active = false;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Writes the root's simulating flag: true lets the fixed steps run (the name reads backwards,
// and the sequence data relies on it).
class ZBActionSetGamePauseState : public ZBAction {
    ZB_TYPE(ZBActionSetGamePauseState, ZBAction)
public:
    bool paused = false;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};
