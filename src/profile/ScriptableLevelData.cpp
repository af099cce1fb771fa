/*
 * Describes a level's saved fields and checks them on load, and records what happens in a round as
 * a hash chain to compare with the round before. ResetBlockChain opens a round, PushAndCheck and
 * Indent add blocks to it, and firstMismatch keeps the position of the first block that differs,
 * or -1.
 */
#include "profile/ScriptableLevelData.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "profile/ZBSpells.h"
#include "profile/ScriptableActiveLevels.h"

ZB_REGISTER_ASSET(ScriptableLevelData);

void ScriptableLevelData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, idx);
    ZB_FIELD(v, levelId);
    ZB_FIELD(v, sceneRef);
    ZB_FIELD(v, scenePath);
    ZB_FIELD(v, conditionToOpen);
    ZB_FIELD(v, difficult);
    ZB_FIELD(v, lvlName);
    ZB_FIELD(v, lvlNameLocalizeString);
    ZB_FIELD(v, puzzleSolutionData);
    ZB_FIELD(v, fullAnalyticsId);
    ZB_FIELD(v, isMainLevel);
    ZB_DECLARED_FIELD(v, assignedGameMode, ZBGameModeData);
    ZB_FIELD(v, cameraConfiguration);
    ZB_FIELD(v, introTime);
    ZB_FIELD(v, activeTimeAction);
    ZB_FIELD(v, maxDeadPlodlets);
    ZB_FIELD(v, maxActions);
    ZB_FIELD(v, amountDrain);
    ZB_FIELD(v, maxGems);
    ZB_FIELD(v, isFirstTimeRequiredSpell);
    ZB_FIELD(v, spellRequired);
    ZB_FIELD(v, unlockSpellByTutorial);
    ZB_FIELD(v, Hidden);
    ZB_FIELD(v, HidTopUI);
    ZB_FIELD(v, hiddenBoons);
    ZB_FIELD(v, hiddenUIScores);
    ZB_FIELD(v, triesBeforeShowHintHelp);
    ZB_FIELD(v, transitionIn);
}

void ScriptableLevelData::Validate(engine::ValidationContext& ctx) {
    conditionToOpen.Validate(ctx, "conditionToOpen");
    puzzleSolutionData.Validate(ctx, "puzzleSolutionData");
}

void ScriptableLevelData::OnLoaded() {
    if (!sceneRef.IsSet()) engine::Log::Warning("Level Data has no level reference: " + resourceName());
}

ScriptableLevelData* ScriptableLevelData::Get(std::string_view levelId) {
    const ScriptableActiveLevels* levels = ScriptableActiveLevels::Get();
    return levels ? levels->GetLevelData(levelId) : nullptr;
}

std::string ScriptableLevelData::ToString() const { return "idx: " + levelId + " + Name: " + lvlName; }

// Only one earlier round is kept, as the move overwrites prevChain. The moved-from chain has no
// content to rely on, so it is replaced by a fresh one before the next push.
void ScriptableLevelData::ResetBlockChain() {
    prevChain = std::move(currentChain);
    currentChain = HashChain();
    indent = 0;
    firstMismatch = -1;
}

void ScriptableLevelData::PushAndCheck(std::string_view id, int32_t inValue) {
    // Pushed before any early return: even after a mismatch the chain must be recorded in full, as
    // the next round is compared with it.
    currentChain.PushValue(id, inValue, indent);
    if (firstMismatch != -1) return;
    const int last = currentChain.Count() - 1;
    // A block past the end of the previous chain has nothing to differ from. With 3 earlier
    // blocks, a different second block sets firstMismatch to 1, while a fourth block after three
    // equal ones leaves it at -1. A round that stops early is not noted either.
    if (last >= prevChain.Count()) return;
    if (currentChain.HashAt(last) != prevChain.HashAt(last))
        firstMismatch = last;
}

// The change is recorded at the old indent. From 0, an amount of 1 is pushed at indent 0 and later
// blocks at 1; an amount of -1 is then pushed at indent 1 and brings the indent back to 0.
void ScriptableLevelData::Indent(std::string_view id, int32_t amount) {
    PushAndCheck(id, amount);
    indent += amount;
}
