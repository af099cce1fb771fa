#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Comparisions.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "profile/ProfileFwd.h"

enum class ZBConditionType : int32_t { And = 0, Or = 1 };

enum class ZBConditionOptionsForLevels : int32_t { unlocked = 0, completed = 1, stars = 2, completeInSecondPool = 3 };

enum class ZBConditionOptionsForEventChest : int32_t { claimed = 0 };

// One designer condition. Only the level and map-chest subjects answer so far; any other
// condition is false until the rest of the subjects exist.
struct ZBCondition {
    engine::Ref<ScriptableLevelData> connectedLevel;
    engine::Ref<ZBChestInMapDefinition> connectedChest;
    ZBConditionOptionsForEventChest chestCondition = ZBConditionOptionsForEventChest::claimed;
    int32_t activeLevelIdx = -1;
    ZBConditionOptionsForLevels levelCondition = ZBConditionOptionsForLevels::unlocked;
    Comparisions operation = Comparisions::Equals;
    float value2 = 0.0f;
    bool inverse = false;
    engine::Ref<ScriptableBarrierData> barrierData;

    float value1 = -1234567.0f;        // run time: the number compared with value2
    bool lastEvaluatedResult = false;  // run time

    void Fields(engine::FieldVisitor& v);
    bool Evaluate();
    // The editor's label of the condition ("Level1 completed").
    std::string GetLabel() const;
};

// Conditions joined by "and" or "or". An empty group holds in neither case.
struct ZBConditionsGroup {
    ZBConditionType conditionType = ZBConditionType::And;
    std::vector<ZBCondition> conditions;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, conditionType);
        ZB_FIELD(v, conditions);
    }
    bool Evaluate();
    // The conditions' labels joined by " AND " or " OR ".
    std::string GetSummary() const;
};
