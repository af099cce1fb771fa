/*
 * Runs a table of small condition groups through Evaluate and compares each result with the
 * expected one. The conditions share one level that has no player record, so the inverse flag
 * alone decides whether a condition holds.
 */
#include "profile/ZBConditionsGroup.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "profile/ScriptableLevelData.h"

namespace {

// A level condition for a level the player has no record of: false, or true when inverted.
ZBCondition Unplayed(ScriptableLevelData& level, bool inverse) {
    ZBCondition c;
    c.connectedLevel = &level;
    c.inverse = inverse;
    return c;
}

TEST(ZBConditionsGroup, AndNeedsEveryConditionOrNeedsOneAndAnEmptyGroupHoldsNeither) {
    ScriptableLevelData level;
    level.levelId = "L";
    engine::LogCapture quiet;  // no player loaded
    const ZBCondition no = Unplayed(level, false), yes = Unplayed(level, true);
    // The empty And row is the easy one to break: a plain loop that looks for a failing condition
    // finds none and would return true, but an empty group must return false.
    const struct {
        ZBConditionType type;
        std::vector<ZBCondition> conditions;
        bool holds;
    } cases[] = {
        {ZBConditionType::And, {}, false},        {ZBConditionType::Or, {}, false},
        {ZBConditionType::And, {yes, yes}, true}, {ZBConditionType::And, {yes, no}, false},
        {ZBConditionType::Or, {no, yes}, true},   {ZBConditionType::Or, {no, no}, false},
    };
    for (const auto& c : cases) {
        ZBConditionsGroup group;
        group.conditionType = c.type;
        group.conditions = c.conditions;
        EXPECT_EQ(group.Evaluate(ZBEventContext::Current()), c.holds) << static_cast<int>(c.type) << " " << c.conditions.size();
    }
}

}  // namespace
