/*
 * Runs a two-state grenade thrower on top of its host. The state and the current target live in
 * the host, while the throw timer lives here. Idle searches until a pawn is found; Attack advances
 * the timer, throws when it is due, and searches again to keep, change or lose the target.
 */
#include "ai/ZBGranadierAI.h"

#include <string>

#include "core/ZBDebug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBGranade.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBGranadierAI);

void ZBGranadierAI::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, granade);
    ZB_FIELD(v, point);
    ZB_FIELD(v, distanceToAttack);
    ZB_FIELD(v, speedAttack);
    ZB_FIELD(v, damage);
}

// Zero passes for both fields: a speedAttack of 0 means a throw in every attack step with a
// positive deltaTime.
void ZBGranadierAI::Validate(engine::ValidationContext& ctx) {
    if (distanceToAttack < 0.0f) {
        ctx.Reject("distanceToAttack", "must not be negative, got " + std::to_string(distanceToAttack));
        ctx.Restore("distanceToAttack", distanceToAttack);
    }
    if (speedAttack < 0.0f) {
        ctx.Reject("speedAttack", "must not be negative, got " + std::to_string(speedAttack));
        ctx.Restore("speedAttack", speedAttack);
    }
}

// Must run before IUpdate has any effect, since a null ownerAi makes that return at once.
void ZBGranadierAI::InitAI(ZBBaseAI* baseAI) {
    ownerAi = baseAI;
    if (ownerAi) ownerAi->state = StateAI::Idle;
}

void ZBGranadierAI::IUpdate(float deltaTime) {
    if (!ownerAi) return;
    switch (ownerAi->state) {
        case StateAI::Attack:
            AttackState(deltaTime);
            break;
        case StateAI::Idle:
            IdleState();
            break;
    }
}

void ZBGranadierAI::IdleState() {
    // A target found here is first attacked in the next step.
    ownerAi->currTargetAttack = ownerAi->FindTarget(distanceToAttack);
    if (ownerAi->currTargetAttack) ownerAi->state = StateAI::Attack;
}

void ZBGranadierAI::AttackState(float deltaTime) {
    const ZBPawn* target = ownerAi->currTargetAttack.Get();
    if (!target) return;
    // Time counts in Attack only and is kept through Idle. The comparison is strict and the
    // surplus is dropped: with speedAttack 2 and steps of 0.5, the fifth step reaches 2.5, throws,
    // and restarts from 0.
    timeAttack += deltaTime;
    // The throw goes before the search, so a grenade due in the step the target leaves is still thrown.
    if (timeAttack > speedAttack) {
        Throw(*target);
        timeAttack = 0.0f;
    }
    // Searched afresh each step, so the target can change to another pawn that the query lists
    // first.
    ownerAi->currTargetAttack = ownerAi->FindTarget(distanceToAttack);
    if (!ownerAi->currTargetAttack) ownerAi->state = StateAI::Idle;
}

void ZBGranadierAI::Throw(const ZBPawn& target) {
    const ZBGranade* model = granade.Get();
    if (!model) {
        // Static, so the logger is built once, on the first failed throw.
        static const ZBDebug debug = ZBDebug::New<ZBGranadierAI>();
        debug.Error("no grenade template to throw", this);
        return;
    }
    const engine::Transform* from = point ? point.Get() : transform();
    engine::GameObject* copy = engine::Instantiate(*model->gameObject(), from->position(), from->rotation());
    if (!copy) return;
    // Activated explicitly, so a template kept inactive still gives a live grenade.
    copy->SetActive(true);
    // Finds the component in the copy that corresponds to model in the template, so the template
    // itself is never initialised as a thrown grenade.
    auto* thrown = dynamic_cast<ZBGranade*>(engine::MatchingComponent(*model->gameObject(), *model, *copy));
    if (thrown) thrown->InitGranade(GetComponent<ZBPawn>(), target.physicPosition(), 0.0f, damage);
}

void ZBGranadierAI::DrawDebug() const {
    engine::DebugDraw::WireSphere(transform()->position(), distanceToAttack, engine::Color::red);
    if (ownerAi)
        if (const ZBPawn* target = ownerAi->currTargetAttack.Get())
            engine::DebugDraw::WireSphere(target->physicPosition(), 0.4f, engine::Color::black);
}
