#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizeStringEvent.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"

class ZBGameMedal;
class ZBGeneralPoolManager;

// A pooled popup showing a medal's description at a point of the level for a while.
class ZBGameMedalsUi : public engine::Script {
    ZB_TYPE(ZBGameMedalsUi, engine::Script)
public:
    static constexpr std::string_view poolId = "MedalUi";

    engine::Ref<ZBGameMedal> assignedMedal;
    engine::Ref<engine::loc::LocalizeStringEvent> descriptionLocalize;
    float lifeTime = 1.5f;  // seconds

    void Fields(engine::FieldVisitor& v) override;

    // Each show runs its own timer: a popup shown again before its life ends goes back to
    // the pool when the first timer ends.
    // pools: the level's, whose "MedalUi" pool the popup goes back to.
    void Show(ZBGameMedal& medal, const engine::Vector3& position, ZBGeneralPoolManager& pools);
    // Back to the "MedalUi" pool it was shown from; hidden without one.
    void Recycle();

private:
    engine::Routine ShowRoutine();
    engine::Ref<ZBGeneralPoolManager> pools_;
};
