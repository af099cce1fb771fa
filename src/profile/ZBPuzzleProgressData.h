#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialize/FieldVisitor.h"
#include "profile/ZBConditionsGroup.h"
#include "profile/ProfileFwd.h"

namespace engine {
class ValidationContext;
}

// The system subjects a condition may name; the conditions own the enumerators.
enum class ZBConditionOtherObjects : int32_t;
inline constexpr ZBConditionOtherObjects kGameManagerSubject = static_cast<ZBConditionOtherObjects>(2);

// One step of a level's intended solution: it holds when any of its groups holds.
struct ZBPuzzleStep {
    std::string stepLabel;
    bool checkJustOnce = false;    // once done in a round, stays done
    bool doneAtLeastOnce = false;  // run time: a group held this round
    bool completedOnNextStepCompleted = false;
    std::vector<ZBConditionsGroup> conditions;
    std::vector<ZBConditionOtherObjects> conditionsToShow{kGameManagerSubject};

    void Fields(engine::FieldVisitor& v);

    // Round start: forgets what the round saw.
    void Init();
    bool Evaluate(const ZBEventContext& ctx);
    // Lets the objects that made the step true play their puzzle-step effect.
    void Highlight(const ZBEventContext& ctx);
    void OnValidate(ScriptableLevelData& data, int idx);
    void ForceNameReset(int idx);

    // Whether any group names a condition: a step without one can only be done by the next.
    bool NamesACondition() const;
};

// A level's puzzle solution, kept in its level data.
struct ZBPuzzleProgressData {
    int32_t lastStepAmounts = -1;  // steps seen by the last editor check
    std::vector<ZBPuzzleStep> steps;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, lastStepAmounts);
        ZB_FIELD(v, steps);
    }

    void Init();
    // One state per step, filled in place; highlights each step that turns done. Runs in the
    // fixed step, so its conditions read only the step (ZBEventContext::ForStep).
    void Evaluate(std::vector<bool>& stepStates, const ZBEventContext& ctx);
    // Editor check: labels new and unnamed steps, limits their conditions' subjects.
    void OnValidate(ScriptableLevelData& data);
    // Load check: a step must name a condition, and one the fixed step can read (the level's
    // own kinds). `field` is the record's path in its asset.
    void Validate(engine::ValidationContext& ctx, std::string_view field);
};
