#include "events/ZBConditionsGroup.h"

#include <iterator>

#include "core/ZBUtils.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"

namespace {
constexpr float kNoValue = -1234567.0f;
}

void ZBCondition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, connectedLevel);
    ZB_FIELD(v, connectedChest);
    ZB_FIELD(v, chestCondition);
    ZB_FIELD(v, activeLevelIdx);
    ZB_FIELD(v, levelCondition);
    ZB_FIELD(v, operation);
    ZB_FIELD(v, value2);
    ZB_FIELD(v, inverse);
    ZB_FIELD(v, barrierData);
}

bool ZBCondition::Evaluate() {
    value1 = kNoValue;
    bool result = false;
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    if (const ScriptableLevelData* level = connectedLevel.Get()) {
        // Looking a level up never makes its record.
        const ZBPlayerLevelProgression* record = profile ? profile->GetLevelProgress(level->levelId, false) : nullptr;
        if (record) {
            switch (levelCondition) {
                case ZBConditionOptionsForLevels::unlocked:
                    result = record->unlocked;
                    break;
                case ZBConditionOptionsForLevels::completed:
                    result = record->completed;
                    break;
                case ZBConditionOptionsForLevels::stars:
                    value1 = static_cast<float>(record->stars);
                    break;
                case ZBConditionOptionsForLevels::completeInSecondPool:
                    result = record->completedInSecondPool;
                    break;
            }
        }
    } else if (const ZBChestInMapDefinition* chest = connectedChest.Get()) {
        if (profile && chestCondition == ZBConditionOptionsForEventChest::claimed)
            result = profile->GetChestInMapProgressCopy(*chest).claimed;
    }
    if (value1 != kNoValue) result = ZBUtils::Compare(operation, value1, value2);
    lastEvaluatedResult = inverse ? !result : result;
    return lastEvaluatedResult;
}

bool ZBConditionsGroup::Evaluate() {
    if (conditions.empty()) return false;
    for (ZBCondition& condition : conditions) {
        const bool held = condition.Evaluate();
        if (conditionType == ZBConditionType::And && !held) return false;
        if (conditionType == ZBConditionType::Or && held) return true;
    }
    return conditionType == ZBConditionType::And;
}

std::string ZBCondition::GetLabel() const {
    static constexpr const char* levelConditions[] = {"unlocked", "completed", "stars", "completeInSecondPool"};
    std::string label = inverse ? "NOT " : "";
    if (const ScriptableLevelData* level = connectedLevel.Get()) {
        const auto option = static_cast<size_t>(levelCondition);
        label += level->lvlName + " " + (option < std::size(levelConditions) ? levelConditions[option] : "?");
        if (levelCondition == ZBConditionOptionsForLevels::stars) label += " " + engine::FieldNumber(value2);
    } else if (const ZBChestInMapDefinition* chest = connectedChest.Get()) {
        label += chest->name + " claimed";
    } else {
        label += "(no subject)";
    }
    return label;
}

std::string ZBConditionsGroup::GetSummary() const {
    std::string summary;
    for (const ZBCondition& condition : conditions) {
        if (!summary.empty()) summary += conditionType == ZBConditionType::And ? " AND " : " OR ";
        summary += condition.GetLabel();
    }
    return summary;
}
