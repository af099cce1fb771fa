#pragma once

#include <vector>

#include "core/ZBTileTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBConditionOptions.h"
#include "core/ZBStepLevel.h"

class ZBAudioController;

// A fence that a special pawn turns by quarter turns; each side's push point shows only while
// the turn it stands for is allowed. The turn runs on the frame clock.
class ZBFenceRotate : public engine::Script {
    ZB_TYPE(ZBFenceRotate, engine::Script)
public:
    static constexpr float kDefaultTimeRotation = 0.5f;
    static constexpr float kDefaultRotationDelay = 0.25f;

    float timeRotation = kDefaultTimeRotation;    // seconds a turn takes
    float rotationDelay = kDefaultRotationDelay;  // seconds from the push to the start of the turn
    bool isRotating = false;
    engine::AnimationCurve rotationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<ZBAudioController> fenceRotateAudio;
    engine::RoutineHandle rutineActive;
    ZBFilterTypes dirsFilterType = ZBFilterTypes::NONE;
    std::vector<ZBTileDir> dirsForFilter;
    engine::Ref<engine::GameObject> leftMovePOI;
    engine::Ref<engine::GameObject> rightMovePOI;

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    void Validate(engine::ValidationContext& ctx) override;

    // Level load: the facing every round starts from is the one the fence was placed with.
    void Init();
    // Round start: a turned fence goes back, or a restarted round would start with the way open.
    void Restart();
    void CheckPoisShouldBeActive();
    bool CanRotateToDir(ZBTileDir dir) const;
    // A push while a turn is waiting or running is ignored, as is one the filter forbids.
    void StartRutineRotateTarget(bool rotateRight);
    void PlayFenceRotateSound();

    // The board direction the fence faces now.
    ZBTileDir FacingDir() const;

private:
    engine::Routine RutineRotateTarget(float targetAngle, float time);

    engine::Quaternion placedRotation_;
    bool placed_ = false;
};
