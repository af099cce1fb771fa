#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "pawns/ZBTarget.h"

// The per-step contact finder of a target: one overlap query a step, split into the
// contacts that began, continue and ended. Until collision dispatch lands it finds none.
class ZBTargetsCollisionsController : public engine::Script {
    ZB_TYPE(ZBTargetsCollisionsController, engine::Script)
public:
    // Contacts that began this step, in query order.
    std::vector<engine::Ref<ZBTarget>> newContacts;

    void FixedTick(float /*deltaTime*/) {}
};
