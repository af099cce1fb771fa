/*
 * Readies a pawn and puppet pair in Init, then turns frame times into fixed arm IK steps: Update
 * passes the frame's time to Tick, which calls FixedTick once for each whole step.
 */
#include "menus/AnimTest.h"

#include "core/ZBGlobals.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "pawns/ZBPawn.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/pawn_look/ZBBodyIK.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"

ZB_REGISTER_COMPONENT(AnimTest);

void AnimTest::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, _puppet);
    ZB_FIELD(v, _pawn);
    ZB_FIELD(v, testWithPawn);
    ZB_FIELD(v, hitDirection);
    ZB_FIELD(v, pushForceDirection);
    ZB_FIELD(v, pushForceMagnitude);
}

void AnimTest::Init() {
    ZBPawn* pawn = _pawn.Get();
    if (!pawn) return;
    // Null when the pawn's controller is of another type; both branches then skip the puppet
    // hand-over, and _puppet keeps the value it had.
    auto* looks = dynamic_cast<ZBAnimController*>(pawn->animController.Get());
    if (testWithPawn) {
        pawn->ResetPawn();
        if (looks) _puppet = looks->_puppet;
        return;
    }
    ZBPawnPuppet* puppet = _puppet.Get();
    if (!puppet) return;
    if (looks) looks->_puppet = puppet;
    puppet->SetOwner(pawn);
    puppet->Init();
}

void AnimTest::FixedTick() {
    ++steps_;
    if (ZBPawnPuppet* puppet = _puppet.Get())
        if (ArmsIKManager* arms = puppet->GetArmsIK()) arms->FixedTick();
}

void AnimTest::Update() { Tick(engine::Time::DeltaTime()); }

void AnimTest::Tick(float deltaTime) {
    const float step = ZBGlobals::timestep();
    accumulator_ += deltaTime;
    // With a step of 0.02, a frame of 0.05 runs two steps and leaves 0.01. The step must be above
    // zero or this loop never ends.
    while (accumulator_ >= step) {
        accumulator_ -= step;
        FixedTick();
    }
}
