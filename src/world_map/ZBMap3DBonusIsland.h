#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBCameraTweenConfigs.h"
#include "profile/ProfileFwd.h"
#include "profile/ScriptableLevelData.h"
#include "profile/catalogue/ZBMapBuildingData.h"

class ZBMap3DBiome;
class ZBMap3DLevel;

// A small island beside a main island with a short chain of side levels. It waits under the
// sea until its open condition holds at a map build, then rises and opens its first level.
// Its buttons are ordinary level buttons, laid out on it by the main island.
class ZBMap3DBonus_Island : public engine::Script {
    ZB_TYPE(ZBMap3DBonus_Island, engine::Script)
public:
    engine::Ref<ScriptableMap3DBonusIsland> bonusIslandData;
    engine::Ref<engine::Transform> cinematicCameraTargetTransform;
    std::vector<engine::Ref<ZBMap3DLevel>> levels3DBtns;  // one per visible level, chain order
    float startYPosition = -12.0f;  // local height while sunk
    float finalYPosition = 0.0f;    // and once risen
    float durationShowAnimation = 1.5f;
    engine::AnimationCurve showCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The map camera's shot of the risen island: it flies to cinematicCameraTargetTransform's
    // pose, holds, then comes down over the island's first level.
    ZBTweensConfig unlockCinematic = DefaultUnlockCinematic();

    // Set at every build.
    ZBMap3DBiome* currentBiome = nullptr;
    std::vector<engine::Ref<ScriptableLevelData>> optionalLevels;
    bool containLevels = false;
    bool onChain = false;   // laid by the island after its main chain, not placed in the template
    bool isRising = false;  // the wait and the rise run
    int rises = 0;          // how often the rise started
    bool needsUnlockCinematic = false;  // risen: the map shows it once its camera is free

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, bonusIslandData);
        ZB_FIELD(v, cinematicCameraTargetTransform);
        ZB_FIELD(v, levels3DBtns);
        ZB_FIELD(v, startYPosition);
        ZB_FIELD(v, finalYPosition);
        ZB_FIELD(v, durationShowAnimation);
        ZB_FIELD(v, showCurve);
        ZB_FIELD(v, unlockCinematic);
    }

    static ZBTweensConfig DefaultUnlockCinematic();

    // Every map build: raised at once when its first level is open, else sunk, rising when
    // its condition holds; then each visible level's button is built from the profile.
    void Init(ZBMap3DBiome& island, const std::vector<engine::Ref<ScriptableLevelData>>& levels,
              ZBPlayerProfile& profile, bool showPurpleStarWithPerfect);
    void Tick(float deltaTime);

    std::vector<ScriptableLevelData*> GetVisibleOptionalLevels() const;
    // The last level whose record is open, or null.
    ScriptableLevelData* GetLastUnlockLevel(ZBPlayerProfile& profile) const;
    // The button holding that level, or null.
    ZBMap3DLevel* GetButtonByLevelData(const ScriptableLevelData* level) const;

    // The condition holds (an empty group never does): remembered for the run, then the rise.
    bool CheckUnlockBonusIsland();
    // Opens the first level not yet open and plays its button's reveal; nothing when all are.
    void UnlockNextCurrentOptionalLevel(ZBPlayerProfile& profile);
    bool IsRaised() const;

private:
    engine::Routine ShowIsland();
    void SetHeight(float y);
    bool WasShownThisRun() const;

    bool showPurpleStarWithPerfect_ = false;
};
