#include "ai/ZBBTTasksCombat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>
#include <memory>
#include <string>

#include "ai/ZBAISystem.h"
#include "ai/ZBBT.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBLayer.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugGui.h"
#include "engine/physics/Collider.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBPortal.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBPawnAttackRanged.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBShieldZone.h"
#include "pawns/ZBTarget.h"

using engine::Vector3;

namespace {

float AIClock(const ZBPawnBlackboard& bb) { return bb.aiSystem ? bb.aiSystem->time : 0.0f; }

bool RoundRunning(const ZBPawnBlackboard& bb) { return bb.step && bb.step->level && bb.step->Running(); }

bool IsActiveObject(const engine::Component* component) {
    const engine::GameObject* go = component ? component->gameObject() : nullptr;
    return go && go->activeInHierarchy();
}

// The blackboard's list: candidates past its room are not seen this step.
struct NeighborWriter {
    ZBPawnBlackboard& bb;
    float radiusSq;
    int count = 0;

    // Most candidates fall outside the radius: that test stays cheap and inline.
    void Add(ZBTarget* target, float distanceSq) {
        if (target && !(distanceSq >= radiusSq) && count < ZBPawnBlackboard::kMaxNeighbors) Push(target);
    }
    void Push(ZBTarget* target) {
        if (static_cast<size_t>(count) == bb.neighbors.size()) bb.neighbors.emplace_back();
        bb.neighbors[static_cast<size_t>(count++)] = target;
    }
};

// Pawns and targets by board cell, built once per AI pass. A query takes the entries of the
// cells its radius covers in list order, so the neighbour list is the one a walk over the
// whole lists would give.
class CellIndex {
public:
    static constexpr float kCell = ZBTilesUtils::cellSize;

    // Built in three calls, so that two indices can be filled in one walk: Start, Put for
    // each index that has a position (in any order), Finish.
    void Start(int count) {
        entries_.clear();
        far_.clear();
        positions_.resize(static_cast<size_t>(std::max(count, 0)));
        marks_.assign((static_cast<size_t>(std::max(count, 0)) + 63) / 64, 0);  // clear between queries
    }
    void Put(int i, const Vector3& p) {
        positions_[static_cast<size_t>(i)] = p;
        int64_t x = 0, z = 0;
        if (CellOf(p, x, z)) entries_.push_back({Pack(x, z), i});
        else far_.push_back(i);
    }
    void Finish() {
        std::sort(entries_.begin(), entries_.end());
        BuildDirectory();
    }

    // Where an index stood as the index was built: nothing moves in the AI pass, so it is where
    // it stands now, read from one flat list instead of its object.
    const Vector3& PositionAt(int i) const { return positions_[static_cast<size_t>(i)]; }

    // Indices that may lie within radius of centre, ascending.
    void Query(const Vector3& centre, float radius, std::vector<int>& out) {
        out.clear();
        int64_t x0 = 0, z0 = 0, x1 = 0, z1 = 0;
        if (!(radius < 1e6f) || !CellOf(centre - Vector3(radius, 0.0f, radius), x0, z0) ||
            !CellOf(centre + Vector3(radius, 0.0f, radius), x1, z1)) {
            for (const Entry& e : entries_) out.push_back(e.index);
            out.insert(out.end(), far_.begin(), far_.end());
            std::sort(out.begin(), out.end());
            return;
        }
        // Marked in a bit per index and read back in order: the cells' runs merge without a
        // sort. Only the words between the first and the last marked are read and cleared, so
        // a query costs its neighbourhood, not the crowd.
        size_t first = marks_.size(), last = 0;
        auto mark = [&](int i) {
            const size_t w = static_cast<size_t>(i) >> 6;
            marks_[w] |= uint64_t{1} << (static_cast<unsigned>(i) & 63u);
            first = std::min(first, w);
            last = std::max(last, w);
        };
        for (const int i : far_) mark(i);
        if (!directory_.empty()) {
            // Columns outside the occupied ones hold nothing.
            x0 = std::max(x0, minX_);
            x1 = std::min(x1, maxX_);
        }
        for (int64_t x = x0; x <= x1; ++x) {
            // A column's cells are one run of keys.
            const int64_t lastKey = Pack(x, z1);
            auto it = entries_.begin() + static_cast<std::ptrdiff_t>(FirstAtOrAfter(x, z0));
            for (; it != entries_.end() && it->key <= lastKey; ++it) mark(it->index);
        }
        for (size_t w = first; w <= last && w < marks_.size(); ++w) {
            for (uint64_t bits = marks_[w]; bits != 0; bits &= bits - 1)
                out.push_back(static_cast<int>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
            marks_[w] = 0;
        }
    }

private:
    struct Entry {
        int64_t key;
        int index;
        bool operator<(const Entry& o) const { return key != o.key ? key < o.key : index < o.index; }
    };

    // Where each cell's run starts, for every cell of the box the entries occupy, when the box
    // is small beside the crowd; else empty, and a query searches the sorted list. A search over
    // thousands of entries reads lines far apart at each of its steps: past a few hundred pawns
    // they were most of a query's cache misses.
    void BuildDirectory() {
        directory_.clear();
        if (entries_.empty()) return;
        minX_ = entries_.front().key >> 32;
        maxX_ = entries_.back().key >> 32;
        minZ_ = std::numeric_limits<int64_t>::max();
        int64_t maxZ = std::numeric_limits<int64_t>::min();
        for (const Entry& e : entries_) {
            const int64_t z = ZOf(e.key);
            minZ_ = std::min(minZ_, z);
            maxZ = std::max(maxZ, z);
        }
        const int64_t limit = 4 * static_cast<int64_t>(entries_.size()) + 4096;
        const int64_t columns = maxX_ - minX_ + 1;
        cellsZ_ = maxZ - minZ_ + 1;
        if (columns > limit || cellsZ_ > limit || columns * cellsZ_ > limit) return;
        directory_.resize(static_cast<size_t>(columns * cellsZ_) + 1);
        size_t e = 0;
        size_t cell = 0;
        for (int64_t x = minX_; x <= maxX_; ++x)
            for (int64_t z = minZ_; z <= maxZ; ++z) {
                const int64_t key = Pack(x, z);
                while (e < entries_.size() && entries_[e].key < key) ++e;
                directory_[cell++] = static_cast<uint32_t>(e);
            }
        directory_[cell] = static_cast<uint32_t>(entries_.size());
    }

    // The first entry of a key at or past cell (x, z): what a search of the sorted list gives.
    // With the directory, x is an occupied column.
    size_t FirstAtOrAfter(int64_t x, int64_t z) const {
        if (directory_.empty())
            return static_cast<size_t>(std::lower_bound(entries_.begin(), entries_.end(), Entry{Pack(x, z), -1}) -
                                       entries_.begin());
        // Above the box: the next column's first cell, or the end after the last column.
        const int64_t zIn = std::clamp(z, minZ_, minZ_ + cellsZ_);
        return directory_[static_cast<size_t>((x - minX_) * cellsZ_ + (zIn - minZ_))];
    }
    static int64_t ZOf(int64_t key) { return (key & 0xffffffffLL) - (int64_t{1} << 31); }
    // Ordered as (x, z): z is biased to unsigned so that negative cells sort below positive ones.
    static int64_t Pack(int64_t x, int64_t z) { return x * (int64_t{1} << 32) + (z + (int64_t{1} << 31)); }
    // False for points too far out (or not numbers) to bucket: those are always candidates.
    static bool CellOf(const Vector3& p, int64_t& x, int64_t& z) {
        if (!(std::fabs(p.x) < 1e7f) || !(std::fabs(p.z) < 1e7f)) return false;
        x = static_cast<int64_t>(std::floor(p.x / kCell));
        z = static_cast<int64_t>(std::floor(p.z / kCell));
        return true;
    }
    std::vector<Entry> entries_;
    std::vector<uint32_t> directory_;
    int64_t minX_ = 0, maxX_ = 0, minZ_ = 0, cellsZ_ = 0;
    std::vector<int> far_;
    std::vector<uint64_t> marks_;
    std::vector<Vector3> positions_;  // by index
};

struct NeighborCells {
    uint32_t serial = 0;
    bool built = false;
    CellIndex pawns;
    CellIndex targets;
    std::vector<int> scratch;
};

NeighborCells& Cells() {
    static NeighborCells cells;
    return cells;
}

}  // namespace

// --- Factory -------------------------------------------------------------------------------

ZBBTNodePtr ZBBT::GetNeighbors() { return std::make_shared<ZBBTTask_GetNeighbors>(); }
ZBBTNodePtr ZBBT::TargetNeighbor() { return std::make_shared<ZBBTTask_TargetNeighbor>(); }
ZBBTNodePtr ZBBT::Attack() { return std::make_shared<ZBBTTask_Attack>(); }
ZBBTNodePtr ZBBT::Wait(float time) {
    auto node = std::make_shared<ZBBTTask_Wait>();
    node->waitTime = time;
    return node;
}
ZBBTNodePtr ZBBT::WaitRand() { return std::make_shared<ZBBTTask_WaitRand>(); }

// --- Neighbours ----------------------------------------------------------------------------

ZBBTNodeState ZBBTTask_GetNeighbors::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    bb.canDodge = false;
    ZBPawn* pawn = bb.pawn;
    const ZBPawnAI* ai = pawn ? pawn->ai2.Get() : nullptr;
    if (!ai) {
        bb.numNeighbors = 0;
        nodeState = ZBBTNodeState::Failure;
        return nodeState;
    }
    float& radiusSq = DataIn(memory).radiusSq;
    radiusSq = std::max(ai->boidInfo.excludeRadiusSq, pawn->GetAttackDetectionRangeSq());
    const Vector3 position = pawn->physicPosition();
    NeighborWriter writer{bb, radiusSq};

    static const ZBLevelContext::List<ZBTarget> kNoTargets;
    static const ZBLevelContext::List<ZBPhysicsHazard> kNoHazards;
    static const ZBLevelContext::List<ZBPortal> kNoPortals;
    const ZBLevelContext* world = bb.step ? bb.step->world : nullptr;
    const ZBLevelContext::List<ZBTarget>& targets = world ? world->allZBTargets : kNoTargets;
    const ZBPawnManager* manager = bb.step ? bb.step->pawns : nullptr;
    const int pawnCount = manager ? std::min(manager->numPawns, static_cast<int>(manager->pawns.size())) : 0;
    auto addPawn = [&](int i) {
        const ZBPawn* other = manager->GetPawnAt(i);
        if (!other || other == pawn) return;
        const float distanceSq = (other->physicPosition() - position).sqrMagnitude();
        if (!(distanceSq >= radiusSq)) writer.Add(other->thisTarget.Get(), distanceSq);
    };
    auto addTarget = [&](int i) {
        ZBTarget* target = targets[static_cast<size_t>(i)].Get();
        if (!target) return;
        // Distance first: it turns most candidates away before their object is read.
        const float distanceSq = (target->GetPosition() - position).sqrMagnitude();
        if (distanceSq >= radiusSq || !IsActiveObject(target)) return;
        if (!ZBLayer::LayerContains(ZBLayer::PawnPosibleNeighbors, target->gameObject()->layer)) return;
        writer.Add(target, distanceSq);
    };
    const int targetCount = static_cast<int>(targets.size());

    // Inside the AI pass the cell index stands in for walking every pawn and target.
    NeighborCells& cells = Cells();
    const bool indexed = ZBAISystem::inStep;
    if (indexed && (!cells.built || cells.serial != ZBAISystem::stepSerial)) {
        // One walk over both lists: a pawn's target usually stands in the target list about
        // where its pawn stands in the pawn list, so the pawn a target's position is read from
        // was just read for the pawn index instead of long since evicted in a large crowd.
        cells.pawns.Start(pawnCount);
        cells.targets.Start(targetCount);
        for (int i = 0; i < std::max(pawnCount, targetCount); ++i) {
            if (i < pawnCount)
                if (const ZBPawn* other = manager->GetPawnAt(i)) cells.pawns.Put(i, other->physicPosition());
            if (i < targetCount)
                if (const ZBTarget* target = targets[static_cast<size_t>(i)].Get()) cells.targets.Put(i, target->GetPosition());
        }
        cells.pawns.Finish();
        cells.targets.Finish();
        cells.serial = ZBAISystem::stepSerial;
        cells.built = true;
    }
    const float radius = std::sqrt(radiusSq);

    if (indexed) {
        cells.pawns.Query(position, radius, cells.scratch);
        // The distance as addPawn takes it, before the pawn is read.
        for (int i : cells.scratch)
            if (i < pawnCount && !((cells.pawns.PositionAt(i) - position).sqrMagnitude() >= radiusSq)) addPawn(i);
    } else {
        for (int i = 0; i < pawnCount; ++i) addPawn(i);
    }

    for (const auto& ref : world ? world->physicsHazards : kNoHazards) {
        const ZBPhysicsHazard* hazard = ref.Get();
        if (!hazard) continue;
        // Measured to the hazard's sphere, so a large one is seen before its centre is near.
        const Vector3 centre = hazard->transform()->position();
        const Vector3 away = position - centre;
        const float length = away.magnitude();
        const Vector3 nearest = length > 0.0f ? centre + away / length * hazard->radius : centre;
        writer.Add(hazard->thisTarget.Get(), (nearest - position).sqrMagnitude());
    }

    // A standing lid is a target to break, measured from its portal.
    for (const auto& ref : world ? world->portals : kNoPortals) {
        const ZBPortal* portal = ref.Get();
        if (!portal || !portal->isEntrance || !portal->hasLid) continue;
        ZBTarget* lid = portal->lidTarget.Get();
        if (!lid || !IsActiveObject(lid)) continue;
        writer.Add(lid, (portal->transform()->position() - position).sqrMagnitude());
    }

    if (indexed) {
        cells.targets.Query(position, radius, cells.scratch);
        for (int i : cells.scratch)
            if (i < targetCount && !((cells.targets.PositionAt(i) - position).sqrMagnitude() >= radiusSq)) addTarget(i);
    } else {
        for (int i = 0; i < targetCount; ++i) addTarget(i);
    }

    bb.numNeighbors = writer.count;
    nodeState = writer.count == 0 ? ZBBTNodeState::Failure : ZBBTNodeState::Success;
    return nodeState;
}

void ZBBTTask_GetNeighbors::GUIDebug(bool hasRun, const ZBBTMemory& memory) const {
    ZBBTNode::GUIDebug(hasRun, memory);
    engine::DebugGui::Label("Radius: " + std::to_string(DataIn(memory).radiusSq));
}

// --- Target --------------------------------------------------------------------------------

ZBBTNodeState ZBBTTask_TargetNeighbor::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    nodeState = ZBBTNodeState::Failure;
    ZBPawn* pawn = bb.pawn;
    const ZBPawnAI* ai = pawn ? pawn->ai2.Get() : nullptr;
    if (!ai) return nodeState;

    const float range = pawn->GetAttackRange();
    bb.updateAiTime = ai->updateAiTime;

    // The previous target stays in the blackboard. A pawn without an attack stops here, before
    // its transform and attack settings are read: in a crowd each is a miss.
    if (range == 0.0f || pawn->pawnState == ZBPawnsState::Spooked) return nodeState;

    const float detectSq = pawn->GetAttackDetectionRangeSq();
    const float vision = pawn->GetAttackDetectionVisionAngle();
    const float maxY = ai->maxYDistanceAllowedForDetection;
    const bool sides = pawn->ShouldMeassureAttackDetectionAngleFromSides();
    const Vector3 forward = pawn->GetForwardDirVector();
    const int32_t mask = pawn->GetAttackLayerMask();
    const ZBPawnAttackMelee* melee = pawn->melee.Get();

    bb.target = nullptr;
    const float maxDetour = ai->maxDetourWhenAttacking;
    float bestDistSq = 999999.0f;
    float bestWeight = 0.0f;
    const Vector3 position = pawn->physicPosition();
    const float reach = range + pawn->radius;
    const int count = std::clamp(bb.numNeighbors, 0, static_cast<int>(bb.neighbors.size()));

    for (int i = 0; i < count; ++i) {
        ZBTarget* t = bb.neighbors[static_cast<size_t>(i)].Get();
        if (!t) continue;
        if (t->GetFaction() == pawn->faction) continue;
        const ZBLifeController* life = t->lifeController.Get();
        if (life && life->IsDead()) continue;
        const Vector3 p = t->GetPosition();
        const Vector3 d = p - position;
        const float distSq = d.sqrMagnitude();
        if (distSq > detectSq) continue;
        // Anything of another faction in detection range: a special pawn plans again at once.
        if (!pawn->IsBasicPawn()) bb.updateAiTime = 0.001f;
        if (t->targetWeight == bestWeight && distSq > bestDistSq) continue;
        if (distSq > reach * reach && std::fabs(d.y) > maxY) continue;
        const Vector3 n = d.normalized();
        if (!sides) {
            if (Vector3::Angle(forward, n) > vision) continue;
        } else {
            const Vector3 right = pawn->GetRightDirVector();
            if (!(Vector3::Angle(right, n) < vision || Vector3::Angle(-right, n) < vision)) continue;
        }
        if (melee && !melee->AcceptsDetectedTarget(t)) continue;

        switch (t->targetType) {
            case ZBTargetType::Ground:
                if (!bb.target) {
                    bb.target = t;
                    nodeState = ZBBTNodeState::Success;
                }
                break;
            case ZBTargetType::Pawn: {
                const ZBPawn* other = t->pawn.Get();
                if (other == pawn || t->targetWeight < bestWeight) break;
                // A pawn told to hold its place only attacks near its goal.
                if (bb.stayInPlace && (p - bb.goal).sqrMagnitude() > maxDetour * maxDetour) break;
                bb.target = t;
                bb.targetPosition = other ? other->physicPosition() : p;
                bestWeight = t->targetWeight;
                bestDistSq = distSq;
                nodeState = ZBBTNodeState::Success;
                break;
            }
            default: {
                const engine::GameObject* go = t->gameObject();
                if (!go || !ZBLayer::LayerContains(mask, go->layer) || !life || !go->activeInHierarchy() ||
                    !(maxY > std::fabs(d.y)))
                    break;
                bb.target = t;
                bb.targetPosition = p;
                bestWeight = t->targetWeight;
                bestDistSq = distSq;
                nodeState = ZBBTNodeState::Success;
                break;
            }
        }
    }
    return nodeState;
}

// --- Line up -------------------------------------------------------------------------------

ZBBTNodeState ZBBTTask_LineUpForAttack::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    nodeState = ZBBTNodeState::Failure;
    ZBPawn* pawn = bb.pawn;
    if (!pawn || !RoundRunning(bb)) return nodeState;
    ZBTarget* target = bb.target.Get();
    const Vector3 position = pawn->physicPosition();
    if (ZBPawnAttackMelee* melee = pawn->melee.Get()) {
        ZBPawnMovement& movement = *pawn->movement;
        if (melee->attackState == AttackMeleeStates::walkingToTarget)
            movement.dirFromTarget = target ? (target->GetPosition() - position).normalized() : Vector3::zero;
        // Once the wind-up has begun the pawn stands where it is, whatever the distance.
        if (melee->IsAttacking()) {
            nodeState = ZBBTNodeState::Success;
            return nodeState;
        }
        if (melee->attackState == AttackMeleeStates::nonActive) {
            melee->attackState = AttackMeleeStates::walkingToTarget;
            movement.inChargeToEnemy = true;
        }
    }
    if (!target) return nodeState;

    const engine::Collider* collider = target->targetCollider.Get();
    const Vector3 c = collider ? collider->ClosestPoint(position) : target->GetPosition();
    const float range = pawn->GetAttackRange();
    if (range == 0.0f) {
        ZBPawnAI::logger.Error("pawn has no attack range", pawn);
        return nodeState;
    }
    const float reach = range + pawn->radius;
    if ((position - c).sqrMagnitude() < reach * reach) {
        nodeState = ZBBTNodeState::Success;
        return nodeState;
    }
    // A walking task beside this one walks there.
    bb.targetPosition = c;
    nodeState = ZBBTNodeState::Running;
    return nodeState;
}

// --- Attack --------------------------------------------------------------------------------

ZBBTNodeState ZBBTTask_Attack::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    ZBPawn* pawn = bb.pawn;
    ZBPawnMovement* movement = pawn ? pawn->movement.Get() : nullptr;
    if (!movement || !RoundRunning(bb) || movement->HasBeingPushed()) {
        nodeState = ZBBTNodeState::Failure;
        return nodeState;
    }
    ZBPawnAttackMelee* melee = pawn->melee.Get();
    const bool hasRanged = pawn->ranged.Get() != nullptr;
    ZBTarget* target = bb.target.Get();
    if (melee && melee->currentTarget.Get() != target) melee->ChangeTarget(target);
    if (nodeState != ZBBTNodeState::Running && target) {
        movement->StopMovementCompletly();
        if (melee) melee->StartAttack(*pawn, target);
        else if (hasRanged) pawn->ranged->Attack(*pawn, target);
        nodeState = ZBBTNodeState::Running;
        return nodeState;
    }
    if (melee) {
        if (melee->attackState == AttackMeleeStates::onCooldown || melee->attackState == AttackMeleeStates::nonActive)
            nodeState = ZBBTNodeState::Success;
        return nodeState;
    }
    if (hasRanged && !pawn->ranged->attacking) nodeState = ZBBTNodeState::Success;
    return nodeState;
}

// --- Shield cover --------------------------------------------------------------------------

ZBBTNodeState ZBBTTask_GetShieldCoverPosition::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    nodeState = ZBBTNodeState::Failure;
    ZBPawn* pawn = bb.pawn;
    const ZBShieldZone* zone = pawn ? pawn->shieldZone.Get() : nullptr;
    if (!zone || pawn->pawnState == ZBPawnsState::Spooked) return nodeState;
    const ZBTarget* giverTarget = zone->shieldToGive.shieldGiver.Get();
    const ZBPawn* giver = giverTarget ? giverTarget->pawn.Get() : nullptr;
    const engine::Transform* point = zone->shieldPointForOverride.Get();
    if (!giver || !point) return nodeState;
    // Client i stands i spacings along the line from the giver through the shield point.
    const float i = static_cast<float>(zone->GetShieldClientsIdx(pawn->thisTarget.Get()));
    const float s = zone->amountSpaceToEachPawn;
    const Vector3 g = giver->physicPosition();
    const Vector3 b = point->position();
    bb.targetPosition = Vector3(g.x + 2.0f * s * i * (b.x - g.x), pawn->height, g.z + 2.0f * s * i * (b.z - g.z));
    const float v = giver->movement->speed;
    bb.nextVelocity = Vector3(v, v, v);
    nodeState = ZBBTNodeState::Success;
    return nodeState;
}

// --- Waits ---------------------------------------------------------------------------------

ZBBTNodeState ZBBTTask_Wait::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    auto& [targetTime, currentTime] = DataIn(memory);
    currentTime = AIClock(bb);
    if (nodeState != ZBBTNodeState::Running) {
        targetTime = currentTime + waitTime;
        nodeState = ZBBTNodeState::Running;
        return nodeState;
    }
    nodeState = currentTime > targetTime ? ZBBTNodeState::Success : ZBBTNodeState::Running;
    return nodeState;
}

void ZBBTTask_Wait::GUIDebug(bool hasRun, const ZBBTMemory& memory) const {
    ZBBTNode::GUIDebug(hasRun, memory);
    const auto& [targetTime, currentTime] = DataIn(memory);
    const float progress = waitTime != 0.0f ? (currentTime - targetTime) / waitTime + 1.0f : 1.0f;
    engine::DebugGui::Label(std::to_string(progress));
}

ZBBTNodeState ZBBTTask_WaitRand::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
    ZBBTNodeState& nodeState = NodeState(memory);
    auto& [waitTime, targetTime, currentTime] = DataIn(memory);
    currentTime = AIClock(bb);
    if (ZBPawnMovement* movement = bb.pawn ? bb.pawn->movement.Get() : nullptr) movement->StopMovement();
    if (nodeState != ZBBTNodeState::Running) {
        waitTime = waitTimeMin + (waitTimeMax - waitTimeMin) * bb.rng.NextFloat();
        targetTime = currentTime + waitTime;
        nodeState = ZBBTNodeState::Running;
        return nodeState;
    }
    nodeState = targetTime < currentTime ? ZBBTNodeState::Success : ZBBTNodeState::Running;
    return nodeState;
}

void ZBBTTask_WaitRand::GUIDebug(bool hasRun, const ZBBTMemory& memory) const {
    engine::DebugGui::BeginHorizontal();
    ZBBTNode::GUIDebug(hasRun, memory);
    const auto& [waitTime, targetTime, currentTime] = DataIn(memory);
    const float progress = waitTime != 0.0f ? (currentTime - targetTime) / waitTime + 1.0f : 1.0f;
    engine::DebugGui::Label(std::to_string(progress));
    engine::DebugGui::EndHorizontal();
}
