/*
 * Supplies pawns with their behaviour tree and blends their surroundings into a steering velocity.
 * Loading checks the custom node list and empties it on any fault; SharedTree then builds one tree
 * on first demand, from that list or from the default, and keeps it until the asset is loaded or
 * validated again. GetBoidVelocity is separate from the tree building: it sums the blackboard's
 * neighbours into one vector per rule, then lets the rules claim shares of a common budget in list
 * order. Building a custom tree relies on the check, because children are looked up among nodes
 * already built.
 */
#include "ai/ZBAICaveman.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "ai/ZBBT.h"
#include "ai/ZBBTTask_GetForwardPath.h"
#include "ai/ZBBTTree.h"
#include "ai/ZBBTTask_GetNavPath.h"
#include "ai/ZBBTTask_WalkGrid.h"
#include "ai/ZBBTTasksCombat.h"
#include "ai/ZBBTTasksWalking.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "core/ZBDebug.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "engine/debug/DebugGui.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_ASSET(ZBAICaveman);

namespace {

const ZBDebug logger = ZBDebug::New("ZBAICaveman");

// A type read from data can hold any integer. The test is a plain range, so Selector and WalkGrid2
// must stay the lowest and highest values; a type added after WalkGrid2 would be refused until the
// bound moves.
bool IsKnownType(ZBBTNodeType type) {
    const auto n = static_cast<int32_t>(type);
    return n >= static_cast<int32_t>(ZBBTNodeType::Selector) && n <= static_cast<int32_t>(ZBBTNodeType::WalkGrid2);
}

// Only these two types use inNodeIndices; CreateNode ignores the list for the leaves.
bool IsComposite(ZBBTNodeType type) { return type == ZBBTNodeType::Selector || type == ZBBTNodeType::Sequence; }

// The cone of a rule is measured from the navigation direction or from the pawn's own.
float ConeValue(const ZBBoidRules& rule, const engine::Vector3& u, const engine::Vector3& navDir,
                const engine::Vector3& pawnDir) {
    // With u of unit length this is a cosine. If the chosen direction is zero, as for a pawn
    // standing still, the result is 0, and the neighbour passes only when the rule's angleDot is 0
    // or less.
    return engine::Vector3::Dot(u, rule.fromNavForward ? navDir : pawnDir);
}

// While a custom tree is being built, nodes already has its full length, so the index of a later
// node is in range but still reads null.
std::vector<ZBBTNodePtr> Children(const std::vector<int32_t>& indices, const std::vector<ZBBTNodePtr>& nodes) {
    std::vector<ZBBTNodePtr> children;
    children.reserve(indices.size());
    // An index of a later (not yet built) or missing node leaves an empty slot.
    for (const int32_t k : indices)
        children.push_back(k >= 0 && static_cast<size_t>(k) < nodes.size() ? nodes[static_cast<size_t>(k)] : nullptr);
    return children;
}

// The leaves a custom tree may name; composites are built by CreateNode itself.
ZBBTNodePtr NewTask(ZBBTNodeType type) {
    switch (type) {
        case ZBBTNodeType::FindCurrentTile: return std::make_shared<ZBBTTask_FindCurrentTile>();
        case ZBBTNodeType::CheckNextTileFree: return std::make_shared<ZBBTTask_CheckNextTileFree>();
        case ZBBTNodeType::WalkToNextTile: return std::make_shared<ZBBTTask_WalkToNextTile>();
        case ZBBTNodeType::UpdateGoal: return ZBBT::UpdateGoal();
        case ZBBTNodeType::GetNavPath: {
            auto task = std::make_shared<ZBBTTask_GetNavPath>();
            task->resampleGrid = true;  // the tile search, not the navigation mesh
            return task;
        }
        case ZBBTNodeType::WalkGrid: {
            auto task = std::make_shared<ZBBTTask_WalkGrid>();
            task->useNextVelocity = false;
            task->useNavMeshPath = true;
            return task;
        }
        case ZBBTNodeType::GetForwardPath: return std::make_shared<ZBBTTask_GetForwardPath>();
        case ZBBTNodeType::WaitOnTheSide: return std::make_shared<ZBBTTask_WaitOnTheSide>();
        case ZBBTNodeType::WalkGrid2: return std::make_shared<ZBBTTask_WalkGrid2>();
        case ZBBTNodeType::Selector:
        case ZBBTNodeType::Sequence: break;
    }
    // The two composites end here, as does a value that no case names.
    return nullptr;
}

// Every call makes new nodes; no node stands in two places, so each has its own run state.
ZBBTNodePtr DefaultTree(ZBAICaveman* preset) {
    using B = ZBBT;
    // The tree here fights at close range: TargetNeighbor leads the sequence, and further nodes of
    // the same kind accompany the walk and the attack, so the target is looked for again in those
    // phases too.
    ZBBTNodePtr fight = B::Sequence({
        B::TargetNeighbor(),
        B::Parallel(std::make_shared<ZBBTTask_LineUpForAttack>(),
                    B::Sequence({B::TargetNeighbor(), B::Selector({B::Climb(), B::Walk(false, false, false)})})),
        B::Parallel(B::TargetNeighbor(), B::Attack()),
    });
    // Three ways to travel, listed in order of preference: shield cover, the navigation path, then
    // the straight path. Each puts jumping and climbing ahead of walking, and the walks differ in
    // their flags.
    ZBBTNodePtr travel = B::Sequence({
        B::UpdateGoal(),
        B::Selector({
            B::Parallel(std::make_shared<ZBBTTask_GetShieldCoverPosition>(),
                        B::Selector({B::Jump(), B::Climb(), B::Walk(true, true, false)})),
            B::Sequence({B::GetNavPath(), B::Selector({B::Jump(), B::Climb(), B::Walk(true, false, true)})}),
            B::Sequence({B::GetStraightPath(), B::Selector({B::Jump(), B::Climb(), B::Walk(true, false, false)})}),
        }),
    });
    // Order is priority here: fighting comes before travelling, and the plain jump, wandering and
    // waiting are left as fallbacks.
    ZBBTNodePtr selectorA =
        B::Selector({fight, travel, std::make_shared<ZBBTask_Jump>(), B::Wander(preset), B::WaitRand()});
    return B::Selector({B::Parallel(selectorA, B::GetNeighbors())});
}

}  // namespace

void ZBBTNodeDef::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, type);
    ZB_FIELD(v, main);
    ZB_FIELD(v, inNodeIndices);
}

// nodes holds what has been built so far, indexed as in the asset's list, so children must come
// before their parent.
ZBBTNodePtr ZBBTNodeDef::CreateNode(const std::vector<ZBBTNodePtr>& nodes) const {
    switch (type) {
        case ZBBTNodeType::Selector: return ZBBT::Selector(Children(inNodeIndices, nodes));
        case ZBBTNodeType::Sequence: return ZBBT::Sequence(Children(inNodeIndices, nodes));
        case ZBBTNodeType::FindCurrentTile:
        case ZBBTNodeType::CheckNextTileFree:
        case ZBBTNodeType::WalkToNextTile:
        case ZBBTNodeType::UpdateGoal:
        case ZBBTNodeType::GetNavPath:
        case ZBBTNodeType::WalkGrid:
        case ZBBTNodeType::GetForwardPath:
        case ZBBTNodeType::WaitOnTheSide:
        case ZBBTNodeType::WalkGrid2: return NewTask(type);
    }
    // Reached only when type holds a value that none of the cases names; the caller then gets an
    // empty node.
    logger.Error("Unable to find node type");
    return nullptr;
}

void ZBAICaveman::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, statsValuesConections);
    ZB_FIELD(v, priorityTarget);
    ZB_FIELD(v, nodes);
    ZB_FIELD(v, useStraighPaths);
    ZB_FIELD(v, influences);
    ZB_FIELD(v, deadzone);
    ZB_FIELD(v, influencesWhenIdle);
    ZB_FIELD(v, drawCohesion);
    ZB_FIELD(v, drawSeparation);
    ZB_FIELD(v, drawAvoidance);
    ZB_FIELD(v, drawAlignment);
    ZB_FIELD(v, colorCohesion);
    ZB_FIELD(v, colorSeparation);
    ZB_FIELD(v, colorAvoidance);
    ZB_FIELD(v, colorAlignment);
    ZB_FIELD(v, drawBoidInfo);
}

void ZBAICaveman::OnLoaded() {
    // One fault discards the whole list. An empty list is what makes CreateTree choose the default
    // tree, so pawns still get a working shape.
    if (!ValidateCustomTree(resourceName().empty() ? name : resourceName())) nodes.clear();
    // The next SharedTree call builds from the freshly loaded nodes. Anyone still holding the old
    // shared pointer keeps the old tree alive.
    sharedTree_.reset();
    sharedTreeBuilt_ = false;
}

// Goes through the entire list rather than stopping at the first fault, so one load logs every
// problem found. An empty list is valid.
bool ZBAICaveman::ValidateCustomTree(const std::string& assetName) const {
    bool valid = true;
    auto fault = [&](size_t i, const std::string& why) {
        logger.Error(assetName + ": nodes[" + std::to_string(i) + "]: " + why +
                     "; the custom tree is dropped and its pawns get the default tree");
        valid = false;
    };
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ZBBTNodeDef& def = nodes[i];
        if (!IsKnownType(def.type)) {
            fault(i, "unknown node type " + std::to_string(static_cast<int32_t>(def.type)));
            continue;
        }
        // Leaves need no further check, since their child indices are never read when the node is
        // created.
        if (!IsComposite(def.type)) continue;
        // A composite ticks nothing without children, and a child slot is only filled by a
        // node built before it: anything else would be an empty slot at run time.
        if (def.inNodeIndices.empty()) fault(i, "a selector or sequence without children");
        for (size_t c = 0; c < def.inNodeIndices.size(); ++c) {
            // A child must have a lower index than its parent, which also rules out cycles. Node 2
            // may name 0 or 1, while 2, 3 or -1 is a fault.
            const int32_t k = def.inNodeIndices[c];
            const std::string slot = "inNodeIndices[" + std::to_string(c) + "] = " + std::to_string(k);
            if (k < 0 || static_cast<size_t>(k) >= i)
                fault(i, slot + " is not an earlier node");
            else if (!IsKnownType(nodes[static_cast<size_t>(k)].type))
                fault(i, slot + " is a node of unknown type");
        }
    }
    return valid;
}

void ZBAICaveman::OnValidate() {
    // These three colours are set again on every call, so loaded values for them do not last;
    // colorAvoidance is left as it was.
    colorSeparation = engine::Color::red;
    colorCohesion = engine::Color::green;
    colorAlignment = engine::Color::blue;
    if (influences.empty())
        influences = {ZBBoidInfluenceType::Separation, ZBBoidInfluenceType::Navigation, ZBBoidInfluenceType::Alignment,
                      ZBBoidInfluenceType::Cohesion};
    // When this object is itself the default asset, each of its stats is already listed, and the
    // list of stats taken from the default ends up empty.
    RefreshDefaultStats(Get());
    // The tree's shape may have changed: pawns made from now on get a new one.
    sharedTree_.reset();
    // Must be cleared together with the tree, or SharedTree would go on returning the null pointer
    // left by the reset.
    sharedTreeBuilt_ = false;
}

ZBAICaveman* ZBAICaveman::Get() {
    // Loads on first use, and tries again on each later call for as long as instance is empty.
    if (!instance) instance = engine::Resources::Load<ZBAICaveman>(ASSET_PATH);
    return instance.Get();
}

// One tree serves every pawn that asks. The pawn passed in does not shape it, as neither the
// custom nor the default builder reads it.
std::shared_ptr<const ZBBTTree> ZBAICaveman::SharedTree(ZBPawn& pawn) {
    if (!sharedTreeBuilt_) {
        if (ZBBTNodePtr root = CreateTree(pawn)) sharedTree_ = ZBBTTree::Make(std::move(root));
        // Set even when no root came out, so a failed build is remembered as null and not repeated
        // on every call.
        sharedTreeBuilt_ = true;
    }
    return sharedTree_;
}

ZBBTNodePtr ZBAICaveman::CreateTree(ZBPawn& pawn) {
    if (!nodes.empty()) return CreateCustomTree(pawn);
    return DefaultTree(this);
}

ZBBTNodePtr ZBAICaveman::CreateCustomTree(ZBPawn& /*pawn*/) {
    if (nodes.empty()) return nullptr;
    // Sized up front so that a node's slot matches its index in the asset from the start.
    std::vector<ZBBTNodePtr> built(nodes.size());
    ZBBTNodePtr root;
    for (size_t i = 0; i < nodes.size(); ++i) {
        // List order matters. With two tasks at 0 and 1 and a main sequence at 2 naming both, the
        // third pass finds built[0] and built[1] filled and makes built[2] the root.
        built[i] = nodes[i].CreateNode(built);
        if (nodes[i].main) root = built[i];  // the last one marked wins
    }
    // Null when no node is marked main.
    return root;
}

// Returns the velocity the pawn should take next, not a change to it. A first pass over the
// neighbours fills one sum per rule, and a second pass turns those sums into claims on the budget.
// It also writes pawnDirection to the blackboard.
engine::Vector3 ZBAICaveman::GetBoidVelocity(ZBPawnBlackboard& blackboard, const engine::Vector3& navDesiredVelocity,
                                             bool wander, bool gui) {
    using engine::Vector3;
    // Kept in a member because Report reads it; it stays as set until the next call.
    usingGui = gui;
    ZBPawn* self = blackboard.pawn;
    if (!self) return Vector3::zero;
    const ZBPawnAI* ai = &*self->ai2;
    const ZBBoidInfo& R = ai->boidInfo;
    const Vector3 v = self->movement->velocity;
    const Vector3 p = self->physicPosition();

    const Vector3 navDir = engine::NormalizedOrZero(blackboard.navDirection);
    const Vector3 pawnDir = engine::NormalizedOrZero(v);
    blackboard.pawnDirection = pawnDir;

    // One vector sum and one weight sum each for separation, alignment, cohesion and avoidance. A
    // weight sum still at zero later means that no neighbour counted for that rule.
    Vector3 S, A, C, D;
    float wS = 0.0f, wA = 0.0f, wC = 0.0f, wD = 0.0f;
    const bool drawLines = blackboard.debugBoid;

    // numNeighbors is held within the array, so a stale or negative count cannot read past its
    // ends.
    const int count = std::clamp(blackboard.numNeighbors, 0, static_cast<int>(blackboard.neighbors.size()));
    for (int i = 0; i < count; ++i) {
        const ZBTarget* target = blackboard.neighbors[static_cast<size_t>(i)].Get();
        if (!target) continue;

        if (target->targetType == ZBTargetType::Pawn) {
            const ZBPawn* other = target->pawn.Get();
            if (!other || other == self) continue;
            if (other->win && other->faction == self->faction) continue;
            if (!other->pawnActive) {
                Report("Pawn:{neighborPawn} skipped because is inactive");
                continue;
            }
            const ZBLifeController* life = &*other->lifeController;
            if (life->IsDead()) {
                Report("Pawn:{neighborPawn} skipped because is dead");
                continue;
            }
            // Catches a pawn whose life has run out but which IsDead does not yet report.
            if (life->currentLife < 1) {
                Report("Pawn:{neighborPawn} skipped because life<=0");
                continue;
            }
            const Vector3 otherPos = other->physicPosition();

            if (other->faction == self->faction) {
                const Vector3 d = otherPos - p;
                const float s = d.sqrMagnitude();
                // Compares squared distances, which saves the square root for pawns out of reach.
                // It also caps the three rules below: a longer range of their own has no effect
                // beyond this radius.
                if (s > R.excludeRadiusSq) {
                    Report("Pawn:{neighborPawn} skipped because early dist check");
                    continue;
                }
                // Two pawns on one point give no direction to steer by.
                if (s <= engine::kSmallestNormal) continue;
                if (Report("Pawn:{neighborPawn} passed all checks")) engine::DebugDraw::WireSphere(otherPos, 0.5f);
                const Vector3 u = d / std::sqrt(s);
                // The weight falls with the square of the distance: a friend 2 away counts 0.25,
                // one 1 away counts 1.
                const float w = 1.0f / s;
                if (s <= R.separation.rangeSq && ConeValue(R.separation, u, navDir, pawnDir) >= R.separation.angleDot) {
                    // Subtracted because u points at the neighbour and separation pushes away from
                    // it.
                    S -= u * w;
                    wS += w;
                    if (drawLines && drawSeparation) engine::DebugDraw::Line(p, otherPos, colorSeparation);
                }
                if (s <= R.alignment.rangeSq && ConeValue(R.alignment, u, navDir, pawnDir) >= R.alignment.angleDot) {
                    // Gathers a weighted mean of velocities. Speeds 2 at distance 1 and 4 at
                    // distance 2, in one direction, give (2 + 1) / 1.25 = 2.4, nearer to the
                    // closer pawn's.
                    A += other->movement->velocity * w;
                    wA += w;
                    if (drawLines && drawAlignment) engine::DebugDraw::Line(p, otherPos, colorAlignment);
                }
                if (s <= R.cohesion.rangeSq && ConeValue(R.cohesion, u, navDir, pawnDir) >= R.cohesion.angleDot) {
                    const bool knocked = other->IsKnocked();
                    // Only cohesion stops for knocked, waiting or spooked pawns; they still keep
                    // their distance and align.
                    if (!knocked && !self->waitingOnWayPointGoal && !other->waitingOnWayPointGoal &&
                        self->pawnState != ZBPawnsState::Spooked) {
                        const float L = other->ai2->leadership;
                        C += u * L * w;
                        // The weight uses the size of leadership because the value may be
                        // negative, which pushes others away. Without fabs, leaderships of 1 and
                        // -1 at equal distance would sum to a zero divisor.
                        wC += std::fabs(L) * w;
                        if (drawLines && drawCohesion) engine::DebugDraw::Line(p, otherPos, colorCohesion);
                    }
                }
                continue;
            }

            // Avoiding the other team takes both flags: the other pawn's and this pawn's own
            // shouldAvoidCombat.
            if (!other->shouldBeAvoidedFromOtherTeam || !ai->shouldAvoidCombat) {
                Report("Pawn:{neighborPawn} skipped because is from other team");
                continue;
            }
            // Steer by the point of the other body nearest to this pawn.
            const Vector3 q = otherPos + engine::NormalizedOrZero(p - otherPos) * other->radius;
            const Vector3 e = q - p;
            const float s = e.sqrMagnitude();
            if (s <= engine::kSmallestNormal) continue;
            const Vector3 u = e / std::sqrt(s);
            if (s <= R.avoidance.rangeSq && ConeValue(R.avoidance, u, navDir, pawnDir) >= R.avoidance.angleDot) {
                // The radius scales the push but not the weight, so it survives the later
                // division: a single pawn of radius 2 yields a vector of length 2 at any distance
                // in range.
                D -= u * other->radius * (1.0f / s);
                wD += 1.0f / s;
                if (drawLines && drawAvoidance) engine::DebugDraw::Line(p, otherPos, colorAvoidance);
            }
            continue;
        }

        if (target->targetType == ZBTargetType::PhysicHazzard) {
            const engine::GameObject* go = target->gameObject();
            const ZBPhysicsHazard* hazard = go ? go->GetComponent<ZBPhysicsHazard>() : nullptr;
            if (!hazard) continue;
            const bool stillAndHarmless =
                !hazard->isMoving && hazard->onlyApplyKnockbackWhenMoving && hazard->onlyDealDamageWhenMoving;
            // A moving hazard is considered unless it is frozzen or has avoidHazard set. A still
            // one is also skipped when both its knockback and its damage need motion.
            if (hazard->hazzardState == HazzardStates::frozzen || stillAndHarmless || hazard->avoidHazard) {
                Report("Hazard:{hazard} skipped because can't hurt");
                continue;
            }
            const Vector3 hazardPos = hazard->transform()->position();
            const Vector3 d = hazardPos - p;
            const float s = d.sqrMagnitude();
            // Distance is measured to the hazard's centre, so its radius extends the range: 3 with
            // a radius of 2 reaches 5.
            const float reach = R.avoidance.range + hazard->radius;
            if (s > reach * reach) {
                Report("Hazard:{hazard} skipped because is far");
                continue;
            }
            if (s <= engine::kSmallestNormal) continue;  // no direction to flee from
            // Scaled by the radius, not a unit vector: a bigger hazard pushes harder.
            const Vector3 u = d / std::sqrt(s) * hazard->radius;
            if (ConeValue(R.avoidance, u, navDir, pawnDir) < R.avoidance.angleDot) {
                Report("Hazard:{hazard} skipped because is far");
                continue;
            }
            // Hazards go into the same sums as pawns of the other team, so avoidance ends as one
            // average over both.
            D -= u / s;
            wD += 1.0f / s;
            if (drawLines && drawSeparation) engine::DebugDraw::Line(p, hazardPos, colorSeparation);
        }
    }

    // One budget shared by the rules in list order: the first ones may use it all.
    float pool = 1.0f;
    Vector3 a;
    auto claim = [&](const Vector3& x, float amount, const engine::Color& color) {
        // A rule at or below the deadzone leaves the budget untouched for those after it. With a
        // deadzone of 0 or more, this also keeps the division below from meeting a zero amount.
        if (amount <= deadzone) return;
        const float take = std::isnan(pool) ? amount : std::min(amount, pool);
        pool -= take;
        // The vector shrinks to the share granted. With amounts 0.7 and 0.6, the first is added
        // whole and leaves 0.3, so the second is added at half length. Once the pool is empty,
        // later rules add nothing.
        const Vector3 added = x * take / amount;
        a += added;
        if (drawBoidInfo) engine::DebugDraw::Ray(p, added, color);
    };
    // Only listed rules act, whatever was summed above, and their order decides who is cut short
    // when the budget runs out.
    for (const ZBBoidInfluenceType rule : wander ? influencesWhenIdle : influences) {
        switch (rule) {
            case ZBBoidInfluenceType::Separation:
                // Unlike the other sums, this one is not divided by its weight, so crowding builds
                // up: two friends at distance 1 on the same side push twice as hard as one.
                if (wS > 0.0f) claim(S * R.separation.strength, R.separation.influence * S.magnitude(), colorSeparation);
                break;
            case ZBBoidInfluenceType::Alignment:
                if (wA > 0.0f) {
                    const Vector3 m = A / wA;
                    claim(m * R.alignment.strength, R.alignment.influence * m.magnitude(), colorAlignment);
                }
                break;
            case ZBBoidInfluenceType::Cohesion:
                if (wC > 0.0f) {
                    const Vector3 m = C / wC;
                    claim(m * R.cohesion.strength, R.cohesion.influence * m.magnitude(), colorCohesion);
                }
                break;
            case ZBBoidInfluenceType::Navigation: {
                // The change needed to reach the wanted velocity. If this rule alone claims and
                // its amount fits the pool, the result is exactly navDesiredVelocity.
                const Vector3 e = navDesiredVelocity - v;
                claim(e, R.navInfluence * e.magnitude(), engine::Color::white);
                break;
            }
            case ZBBoidInfluenceType::Avoidance:
                if (wD > 0.0f) {
                    const Vector3 m = D / wD;
                    claim(m * R.avoidance.strength, R.avoidance.influence * m.magnitude(), colorAvoidance);
                }
                break;
        }
    }
    // Nothing claimed: stand still rather than keep drifting at the old velocity.
    if (pool == 1.0f) return Vector3::zero;
    // Neither a speed limit nor a time step is applied here.
    return v + a;
}

// Collects the default asset's stats that this preset does not list itself. With no default asset
// it returns before clearing, so the earlier result stays.
void ZBAICaveman::RefreshDefaultStats(ZBAICaveman* defaults) {
    if (!defaults) return;
    statsTakenFromDefault.clear();
    // Taken by reference because paramName is refreshed in the default asset's own entry, before
    // that entry is copied.
    for (ZBStatValueConection& c : defaults->statsValuesConections) {
        bool listed = false;
        // By asset identity, as designers link stats.
        for (const ZBStatValueConection& own : statsValuesConections)
            listed = listed || own.conectedStat.Get() == c.conectedStat.Get();
        // Two entries without a stat also match each other, since both pointers are null.
        if (listed) continue;
        if (const ZBStatsId* stat = c.conectedStat.Get()) c.paramName = stat->staticName;
        statsTakenFromDefault.push_back(c);
    }
}

bool ZBAICaveman::Report(std::string_view text) {
    if (!usingGui) return false;
    engine::DebugGui::Label(text);
    // The headless panel has no pointer to hover a label with.
    return false;
}

void ZBAICaveman::GUIDebug(ZBPawn& pawn) {
    using engine::DebugGui;
    DebugGui::Label("AICaveman");
    // These switches live on the asset, so a change made from one pawn's panel holds for every
    // pawn using this preset.
    drawDebug = DebugGui::Toggle(drawDebug, "Draw Debug");
    drawBoidInfo = DebugGui::Toggle(drawBoidInfo, "Boids info");
    const ZBPawnAI& ai = *pawn.ai2;
    // The blackboard's rows start with their own "Blackboard" label.
    if (ai.blackboard)
        ai.blackboard->GUIDebug();
    else
        DebugGui::Label("Blackboard");
}

// Draws whenever called; drawDebug is not tested here.
void ZBAICaveman::DrawDebug(ZBPawn& pawn) {
    engine::DebugDraw::WireSphere(pawn.physicPosition(), pawn.GetAttackDetectionRange(), engine::Color::yellow);
}
