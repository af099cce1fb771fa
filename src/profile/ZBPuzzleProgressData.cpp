/*
 * Follows a level's solution as a row of steps, where a step is done once one of its condition
 * groups holds. Init clears the round's memory; Evaluate then updates one flag per step and
 * highlights a step whose own conditions turn the flag true. OnValidate prepares labels and
 * condition filters for the editor, and Validate rejects steps that the fixed step could not
 * judge.
 */
#include "profile/ZBPuzzleProgressData.h"

#include <algorithm>
#include <string>

#include "engine/serialize/Validation.h"

namespace {

// The editor offers a step's conditions only the subjects the step names.
void FilterSubjects(ZBCondition& condition, const std::vector<ZBConditionOtherObjects>& subjects) {
    // A condition that already has a filter keeps it; the step's subjects are imposed only where
    // there is none.
    if (!condition.useFilter) {
        condition.useFilter = true;
        condition.filterType = ZBFilterTypes::IncludeItems;
        condition.conditionTypesFilter = subjects;
    }
    if (!condition.CanShowConditionTypes(condition.otherConditionObjectSelected))
        condition.otherConditionObjectSelected = kGameManagerSubject;
}

}  // namespace

void ZBPuzzleStep::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, stepLabel);
    ZB_FIELD(v, checkJustOnce);
    ZB_FIELD(v, doneAtLeastOnce);
    ZB_FIELD(v, completedOnNextStepCompleted);
    ZB_FIELD(v, conditions);
    ZB_FIELD(v, conditionsToShow);
}

void ZBPuzzleStep::Init() {
    doneAtLeastOnce = false;
    for (ZBConditionsGroup& group : conditions) group.Restart();
}

bool ZBPuzzleStep::Evaluate(const ZBEventContext& ctx) {
    // With checkJustOnce the groups are not asked again after the first success. Without it the
    // step can become undone as soon as no group holds.
    if (checkJustOnce && doneAtLeastOnce) return true;
    for (ZBConditionsGroup& group : conditions) {
        // The first group that holds ends the search, so later groups are not evaluated in that
        // call.
        if (group.Evaluate(ctx)) {
            doneAtLeastOnce = true;
            return true;
        }
    }
    return false;
}

void ZBPuzzleStep::Highlight(const ZBEventContext& ctx) {
    for (ZBConditionsGroup& group : conditions) group.Highlight(ctx);
}

void ZBPuzzleStep::ForceNameReset(int idx) { stepLabel = "step: " + std::to_string(idx); }

void ZBPuzzleStep::OnValidate(ScriptableLevelData& /*data*/, int idx) {
    if (stepLabel.empty()) ForceNameReset(idx);
    for (ZBConditionsGroup& group : conditions)
        for (ZBCondition& condition : group.conditions) FilterSubjects(condition, conditionsToShow);
}

bool ZBPuzzleStep::NamesACondition() const {
    for (const ZBConditionsGroup& group : conditions)
        if (!group.conditions.empty()) return true;
    return false;
}

void ZBPuzzleProgressData::Init() {
    for (ZBPuzzleStep& step : steps) step.Init();
}

void ZBPuzzleProgressData::Evaluate(std::vector<bool>& stepStates, const ZBEventContext& ctx) {
    // Steps beyond the end of the state list are not evaluated in their own right, and states
    // beyond the last step keep their values.
    const size_t count = std::min(steps.size(), stepStates.size());
    for (size_t i = 0; i < count; ++i) {
        const bool was = stepStates[i];
        stepStates[i] = steps[i].Evaluate(ctx);
        // This must come before the next step is consulted. If step 0 fails but is completed by
        // step 1, its flag turns true without a highlight; step 1 is then evaluated again on its
        // own turn and highlighted there.
        if (!was && stepStates[i]) steps[i].Highlight(ctx);
        // Held up by the next step, the step is done but shows no effect of its own.
        if (!stepStates[i] && i + 1 < steps.size() && steps[i].completedOnNextStepCompleted)
            stepStates[i] = steps[i + 1].Evaluate(ctx);
    }
}

void ZBPuzzleProgressData::OnValidate(ScriptableLevelData& data) {
    const int count = static_cast<int>(steps.size());
    // -1 means no check has run yet: the count is recorded and existing labels are left alone.
    if (lastStepAmounts == -1) {
        lastStepAmounts = count;
    } else if (count != lastStepAmounts) {
        // Growing from two steps to four relabels indexes 2 and 3, even if they already carry a
        // label. Shrinking skips the loop and just records the smaller count.
        for (int i = std::max(lastStepAmounts, 0); i < count; ++i) steps[static_cast<size_t>(i)].ForceNameReset(i);
        lastStepAmounts = count;
    }
    for (int i = 0; i < count; ++i) steps[static_cast<size_t>(i)].OnValidate(data, i);
}

void ZBPuzzleProgressData::Validate(engine::ValidationContext& ctx, std::string_view field) {
    for (size_t i = 0; i < steps.size(); ++i) {
        // The full path reads like "steps[1].conditions[0].conditions[2]" after the field name:
        // first the group in the step, then the condition in the group.
        const std::string at = std::string(field) + ".steps[" + std::to_string(i) + "].conditions";
        if (!steps[i].NamesACondition()) ctx.Reject(at, "the step names no condition");
        for (size_t g = 0; g < steps[i].conditions.size(); ++g) {
            const std::string group = at + "[" + std::to_string(g) + "]";
            steps[i].conditions[g].Validate(ctx, group);
            const std::vector<ZBCondition>& list = steps[i].conditions[g].conditions;
            for (size_t c = 0; c < list.size(); ++c)
                if (!list[c].ReadableInStep())
                    ctx.Reject(group + ".conditions[" + std::to_string(c) + "]",
                               list[c].GetConditionLabel() +
                                   " is read outside the level, which the fixed step does not hand down");
        }
    }
}
