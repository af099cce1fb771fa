#pragma once

#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBTargetVolume.h"

// The marker a special pawn is sent to. Only its owner pawn is taken in; on arrival the owner
// is cleared at once (so a pawn that stays inside is not handled again) and the marker fades.
class ZBGoalWayPoint : public engine::Script, public ZBIVolumeCallbacks {
    ZB_TYPE(ZBGoalWayPoint, engine::Script)
public:
    static constexpr float kFadeOutTime = 1.0f;  // seconds from arrival to hidden

    engine::Ref<engine::GameObject> mainGraphicObject;
    engine::Ref<ZBTargetsCollisionsController> collisions;
    engine::Ref<ZBPawn> ownerPawn;
    engine::Color mainMovArrowColor = engine::Color::white;
    engine::Color secondaryMovArrowColor = engine::Color::white;
    engine::Ref<engine::GameObject> graphicsMainObject;
    std::vector<engine::Ref<engine::GameObject>> particlesToColorize;
    // The start colour handed to the arrows; no particle renderer takes it (a stand-in).
    engine::Color arrowColor = engine::Color::white;
    engine::Ref<engine::GameObject> graphicsDisappearFx;
    engine::Ref<engine::GameObject> graphicsDisappearFxObjetive;
    bool isObjetive = false;
    bool isVisible = false;
    engine::EventList onSinglePawnEnter;
    std::vector<ZBPawn*> framePawns;  // scratch, refilled every step

    void Fields(engine::FieldVisitor& v) override;
    // Fills the overlap finder from the same object when it is missing.
    void Validate();

    void Init();
    void FixedTick(ZBStep& step);
    void SetVisible(bool visible);
    void UpdateArrowColor(bool isMainMovTarget);
    void DeactiveAfterTime(float time);

    void OnVolumePawnEnter(ZBPawn& pawn) override;
    void OnVolumePawnExit(ZBPawn& /*pawn*/) override {}

protected:
    void Awake() override { Validate(); }

private:
    engine::Routine FadeOut(float time);
};
