/*
 * Runs one pawn's AI: it ticks the preset's shared behaviour tree against a blackboard owned by
 * the pawn, then looks for hazards to dodge. EarlyInit obtains tree and blackboard, Init resets
 * them for each new life and FixedTick drives them; the goal methods reach the tree through the
 * blackboard. Tuning flows from preset stats to attributes, gains modifiers from profile upgrades
 * and ends as cached fields that the ticks read. Registration must therefore precede the upgrades,
 * and caching must follow both.
 */
#include "ai/ZBPawnAI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "ai/ZBAICaveman.h"
#include "ai/ZBBTTree.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "core/AttributeOperation.h"
#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBAttributeModifier.h"
#include "core/ZBGlobals.h"
#include "core/ZBStatsId.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugGui.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnRules.h"
#include "pawns/ZBPawnMovement.h"
#include "profile/ZBPresetStats.h"
#include "pawns/ZBSpawner.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_COMPONENT(ZBPawnAI);

void ZBPawnAI::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, preset);
    ZB_FIELD(v, maxDetourWhenAttacking);
    ZB_FIELD(v, acceptanceRadius);
    ZB_FIELD(v, faceDamageExpresionDistance);
    ZB_FIELD(v, maxYDistanceAllowedForDetection);
    ZB_FIELD(v, NavigationType);
    ZB_FIELD(v, navAgent);
}

// Once a tree is in place, a further call only refreshes the pawn pointer. Without a preset or a
// tree the pawn still gets its blackboard, so goals can be set while FixedTick skips the tree.
void ZBPawnAI::EarlyInit(ZBPawn& pawn) {
    pawn_ = &pawn;
    if (behaviourTree) return;
    if (ZBAICaveman* p = preset.Get()) behaviourTree = p->SharedTree(pawn);
    if (behaviourTree) treeMemory.Bind(behaviourTree);
    if (!blackboard) blackboard = std::make_unique<ZBPawnBlackboard>();
    blackboard->pawn = &pawn;
}

void ZBPawnAI::Init(ZBPawn& pawn) {
    pawn_ = &pawn;
    if (!blackboard) {
        blackboard = std::make_unique<ZBPawnBlackboard>();
        blackboard->pawn = &pawn;
    }
    ZBPawnBlackboard& bb = *blackboard;
    bb.activeDamageFace = false;
    timeToDodge = 0.0f;
    // A stream of its own, derived from the pawn's: a pawn's AI draws repeat with the pawn.
    bb.rng = SeededRandom::CreateFromIndex(pawn.rng.NextState() - 1u);
    bb.nextVelocity = engine::Vector3::zero;
    bb.startPositionSinceLastGoalChange = pawn.physicPosition();
    bb.groundPathDirty = true;
    bb.alreadyReachedcurrGroundCenter = pawn.pawnType == ZBPawnType::PawnBasic;
    bb.navGoalTile = nullptr;
    // A pooled pawn starts a new life: nothing of the last one's walk may steer this one,
    // or a restarted round does not replay the first.
    bb.target = nullptr;
    bb.numNeighbors = 0;
    bb.targetPosition = bb.navDirection = bb.pawnDirection = engine::Vector3::zero;
    bb.goalReached = bb.nextGoalDirty = bb.shouldStepAside = bb.pendingForceUpdate = false;
    bb.currStepAsidePos = engine::Vector3::positiveInfinity;
    bb.hasPath = false;
    bb.pathPoints.clear();
    bb.groundPath.clear();
    bb.numPathPoints = 0;
    bb.lastGround = nullptr;
    bb.currGround = nullptr;
    bb.lastDirectionSplitedPawns = -1.0f;
    // Kept last, so the tree resets against a blackboard that is already cleaned.
    if (behaviourTree) behaviourTree->Reset(TreeMemory(), bb);
}

// Init, FixedTick and GUIDebug come through here instead of touching treeMemory, because state
// bound to one tree does not fit another. Without a tree the memory is returned as it stands.
ZBBTMemory& ZBPawnAI::TreeMemory() {
    if (behaviourTree && !treeMemory.BoundTo(*behaviourTree)) treeMemory.Bind(behaviourTree);
    return treeMemory;
}

// Only pawns from a spawner of team 0 can wait; a pawn with no spawner runs at once.
bool ZBPawnAI::WaitsForItsRun() const {
    const ZBSpawner* spawner = pawn_ ? pawn_->comesFromSpawner.Get() : nullptr;
    return spawner && spawner->teamIdx == 0 && !spawner->alreadySendedUnits;
}

void ZBPawnAI::FixedTick(ZBStep& step) {
    if (!blackboard) return;
    if (WaitsForItsRun()) return;
    if (behaviourTree) {
        // The step is lent to the tasks for this one tick. It belongs to the caller, so the
        // pointer is cleared afterwards to keep a stale step from being read later.
        blackboard->step = &step;
        behaviourTree->Tick(TreeMemory(), *blackboard);
        blackboard->step = nullptr;
    }
    // Follows the tree because it reads canDodge and pawnDirection from the blackboard, which the
    // tasks may just have changed. It also runs when there is no tree.
    DodgeTick(step);
}

// A pawn that must stay in place keeps its old goal and start position. With cleanNextGoal a
// queued goal is dropped by making nextGoal the new position; without it the queued goal survives
// and can still be taken afterwards.
void ZBPawnAI::SetGoal(const engine::Vector3& position, bool cleanNextGoal) {
    if (!blackboard) {
        blackboard = std::make_unique<ZBPawnBlackboard>();
        blackboard->pawn = pawn_;
    }
    ZBPawnBlackboard& bb = *blackboard;
    if (bb.stayInPlace) return;
    bb.startPositionSinceLastGoalChange = pawn_ ? pawn_->physicPosition() : transform()->position();
    bb.goal = position;
    bb.goalReached = false;
    bb.acceptanceRadiusSq = acceptanceRadius * acceptanceRadius;
    if (cleanNextGoal) {
        bb.nextGoalDirty = false;
        bb.nextGoal = position;
    }
}

// The queue holds a single goal. With beforeCurrentGoal the position becomes a detour: goal A and
// a push of B leave goal B and nextGoal A. Otherwise the current goal stays and the position
// replaces whatever was queued.
void ZBPawnAI::PushGoal(const engine::Vector3& position, bool beforeCurrentGoal) {
    if (!blackboard) return;
    ZBPawnBlackboard& bb = *blackboard;
    if (beforeCurrentGoal) {
        // Protects the goal waiting behind a detour. With goal B and nextGoal A, pushing B again
        // would otherwise store B in both and lose A. Positions less than 0.5 apart count as the
        // same.
        if (engine::Vector3::Distance(bb.goal, position) < 0.5f) {
            logger.Log("Trying to push the same goal twice", this);
            return;
        }
        bb.nextGoal = bb.goal;
        bb.goal = position;
        bb.startPositionSinceLastGoalChange = pawn_ ? pawn_->physicPosition() : transform()->position();
    } else {
        bb.nextGoal = position;
    }
    bb.nextGoalDirty = true;
}

// Takes nextGoal whether or not nextGoalDirty is set. After a SetGoal with cleanNextGoal both
// goals are equal, so the call merely restarts the walk to the same place.
void ZBPawnAI::ForceGoToNextGoal() {
    if (!blackboard) return;
    ZBPawnBlackboard& bb = *blackboard;
    bb.goalReached = false;
    bb.goal = bb.nextGoal;
    bb.startPositionSinceLastGoalChange = pawn_ ? pawn_->physicPosition() : transform()->position();
    bb.nextGoalDirty = false;
}

// Only raises a flag and runs nothing itself; Init clears it, so a request does not carry over
// into the pawn's next life.
void ZBPawnAI::ForceTreeToUpdate() {
    if (blackboard) blackboard->pendingForceUpdate = true;
}

engine::Vector3 ZBPawnAI::GetGoalPosition() const { return blackboard ? blackboard->goal : engine::Vector3::zero; }

// The direction lies in the ground plane: its y is added to world z and the height is kept. From
// (2, 1, 3), direction (0, 1) and distance 4 give the goal (2, 1, 7).
void ZBPawnAI::UpdateSpookedGoal(const engine::Vector3& position, const engine::Vector2& direction, float distance) {
    SetGoal(engine::Vector3(position.x + direction.x * distance, position.y, position.z + direction.y * distance), true);
}

// --- Hazard dodge ------------------------------------------------------------------------

namespace {

std::string VectorText(const engine::Vector3& v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

}  // namespace

// Adds up a push away from each close hazard that passes the angle test, then spends one cooldown
// and one probability roll on the sum, however many hazards took part.
void ZBPawnAI::DodgeTick(ZBStep& step) {
    if (!blackboard || !pawn_) return;
    ZBPawnBlackboard& bb = *blackboard;
    // The face keeps its value too: only a tick whose last task allows dodging looks at hazards.
    if (!bb.canDodge) return;
    bb.activeDamageFace = false;

    // The timer and the flag end on different ticks: the tick that brings timeToDodge to zero or
    // below still finds dogeInCooldown set, and the next one clears it. Neither moves while
    // canDodge is false, because of the return above.
    if (timeToDodge > 0.0f)
        timeToDodge -= step.deltaTime;
    else if (dogeInCooldown)
        dogeInCooldown = false;

    const engine::Vector3 p = pawn_->physicPosition();
    engine::Vector3 escape;
    for (const engine::Ref<ZBPhysicsHazard>& ref : step.world->physicsHazards) {
        const ZBPhysicsHazard* hazard = ref.Get();
        if (!hazard || !hazard->CanHurt()) continue;
        const engine::Vector3 d = hazard->transform()->position() - p;
        const float s = d.sqrMagnitude();
        // Squared on purpose: 60 is about 7.75 units.
        if (s < faceDamageExpresionDistance) bb.activeDamageFace = true;
        // A hazard exactly at the pawn's position gives no direction to flee in, and its zero
        // distance would become a divisor below. The face has already reacted by then.
        if (s > distanceToDodgeSq || s <= engine::kSmallestNormal) continue;
        // u points to the hazard with the hazard's radius as its length, and u / s weakens it by
        // the squared distance: radius 1 pushes with 0.25 at distance 2 and with 1 at distance 1.
        // The radius scales the dot product too, so with a positive angleDot a larger hazard
        // passes from further aside.
        const engine::Vector3 u = d / std::sqrt(s) * hazard->radius;
        if (engine::Vector3::Dot(u, bb.pawnDirection) >= boidInfo.avoidance.angleDot) escape -= u / s;
    }

    if (dogeInCooldown) return;
    const float escapeSq = escape.sqrMagnitude();
    // Zero when no hazard passed the tests or when the pushes cancel out. Leaving here starts no
    // cooldown, uses no random draw and keeps the division below from meeting a zero length.
    if (escapeSq == 0.0f) return;

    // The cooldown starts whatever the roll gives.
    dogeInCooldown = true;
    timeToDodge = dodgeCoolDown;
    if (bb.rng.NextFloat() > probabilityToDodge) return;

    const engine::Vector3 direction = escape / std::sqrt(escapeSq);
    pawn_->movement->ActiveDodgeMovement(true, direction);
    engine::Log::Info("canDoge " + VectorText(direction), this);
}

// --- Attributes ----------------------------------------------------------------------------

namespace {

// The level's defaults stand in for a pawn template that names no preset.
ZBAICaveman* StatsPreset(const engine::Ref<ZBAICaveman>& preset, const ZBPawn& pawn) {
    if (ZBAICaveman* p = preset.Get()) return p;
    return pawn.Rules().presets.ai;
}

// A missing key is reported by the attribute lookup; the field then keeps its value.
bool Value(const ZBAttributeController& attributes, std::string_view key, float& field) {
    const ZBAttribute* a = attributes.GetAttribute(key);
    if (a) field = a->GetValue();
    return a != nullptr;
}

// Range and angle each have a derived copy, refreshed only when its source was read, so the pairs
// stay consistent if an attribute is missing. Range 3 gives rangeSq 9, and 60 degrees give an
// angleDot of about 0.5. The flag travels as a number, any non-zero value meaning true.
void ReadRule(const ZBAttributeController& attributes, ZBBoidRules& rule, std::string_view influence,
              std::string_view strength, std::string_view angle, std::string_view range, std::string_view fromNav) {
    if (Value(attributes, range, rule.range)) rule.rangeSq = rule.range * rule.range;
    if (Value(attributes, angle, rule.angle)) rule.angleDot = std::cos(rule.angle * engine::Mathf::Deg2Rad);
    Value(attributes, influence, rule.influence);
    Value(attributes, strength, rule.strength);
    float fromNavForward = rule.fromNavForward ? 1.0f : 0.0f;
    if (Value(attributes, fromNav, fromNavForward)) rule.fromNavForward = fromNavForward != 0.0f;
}

// Matches this component's modifiers on one attribute to the upgrades the profile owns for that
// stat. The stat must already be registered as an attribute; otherwise nothing happens.
void ApplyUpgradesForStat(ZBPawnAI& ai, ZBPawn& pawn, const ZBStatsId* stat) {
    ZBAttributeController* attributes = &*pawn.attributesController;
    const iZBPawnUpgradesSource* source = ZBPawn::upgradesSource;
    if (!stat || !attributes->HasAttribute(stat->id)) return;
    std::vector<const ZBUpgradeData*> upgrades;
    if (!source->GetUpgradablesForPawnStatId(stat, pawn.statsPreset.Get(), upgrades)) return;
    ZBAttribute* attribute = attributes->GetAttribute(stat->id);
    const std::string presetName = pawn.statsPreset.Get() ? pawn.statsPreset->name : std::string();

    // This component puts no other modifiers: the ones it owns on the attribute are its
    // upgrade modifiers, one per owned card in the profile's order. A second application
    // rewrites them in place, so nothing stacks and their place in the list is kept.
    std::vector<ZBAttribute::ModifierPtr> mine;
    for (const ZBAttribute::ModifierPtr& m : attribute->modifiers)
        if (m && m->Owner.Get() == &ai) mine.push_back(m);
    size_t used = 0;
    for (const ZBUpgradeData* upgrade : upgrades) {
        const int level = source->GetUpgradeLevel(upgrade);
        if (level < 0) continue;  // not owned
        const ZBUpgradableStat* entry = upgrade->GetUpgradableStatValueForStatId(stat);
        if (!entry) continue;
        // Levels index the values from 0, so level 2 needs at least three entries. An upgrade
        // skipped here does not advance used, and the next one takes its modifier slot.
        if (static_cast<size_t>(level) >= entry->valuesPerLevel.size()) {
            ZBPawnAI::logger.Warn("Upgrade " + upgrade->name + " has no value for level " + std::to_string(level), &ai);
            continue;
        }
        const float value = entry->valuesPerLevel[static_cast<size_t>(level)];
        ZBPawnAI::logger.Log("Found upgrade for pawn: " + presetName + " For stat: " + stat->id +
                                 " Giver: " + upgrade->name + " Operation: " + AttrUtils::OperationName(entry->operation) +
                                 " Value: " + AttrUtils::FloatText(value),
                             &ai);
        // Modifiers are reused by position. With two in mine and three upgrades to apply, two are
        // rewritten and the third is registered; with only one to apply, mine[1] is removed by the
        // loop at the end.
        if (used < mine.size()) {
            ZBAttributeModifier& known = *mine[used];
            known.modifierValue = value;
            known.Operation = entry->operation;
            // Rewriting a modifier in place goes past the registration call, so the controller is
            // told of the change through its flag.
            attributes->hasChanges = true;
        } else {
            attribute->RegisterModifierOnlyIfNew(std::make_shared<ZBAttributeModifier>(&ai, value, entry->operation));
        }
        ++used;
    }
    // A card no longer owned leaves nothing behind.
    for (size_t i = used; i < mine.size(); ++i) attribute->UnregisterModifier(mine[i]);
}

}  // namespace

// Writes the stats of the preset, or of the level's defaults when the pawn names none, into the
// attributes as base values. Connections without a stat are skipped, and with neither source no
// attribute is created.
void ZBPawnAI::RegisterDefaultAttributesValues(ZBPawn& pawn) {
    ZBAttributeController* attributes = &*pawn.attributesController;
    ZBAICaveman* p = StatsPreset(preset, pawn);
    if (!p) return;
    for (const ZBStatValueConection& c : p->statsValuesConections)
        if (const ZBStatsId* stat = c.conectedStat.Get()) attributes->CreateOrUpdateAttribute(stat->id, c.floatValue, false);
    // Must come before statsTakenFromDefault is read. ApplyProfileUpgradesToAttributes walks the
    // same list without refreshing it, and so relies on this call having been made.
    p->RefreshDefaultStats(pawn.Rules().presets.ai);
    if (p->statsTakenFromDefault.empty()) return;
    logger.Trace("Writting: " + std::to_string(p->statsTakenFromDefault.size()) +
                     " defaults AI stats, for more info check: " + p->name + "/statsTakenFromDefault",
                 this);
    // After the preset's own values, which a default therefore never overwrites.
    for (const ZBStatValueConection& c : p->statsTakenFromDefault)
        if (const ZBStatsId* stat = c.conectedStat.Get()) attributes->CreateOrUpdateAttribute(stat->id, c.floatValue, false);
}

// Walks the preset's own stats and those taken from the defaults, so both kinds can be upgraded.
// Calling it again reuses the modifiers. The cached fields are not touched here, so
// CacheAttributeValuesToLocalVariables has to run afterwards for the ticks to see the new values.
void ZBPawnAI::ApplyProfileUpgradesToAttributes(ZBPawn& pawn) {
    const ZBAICaveman* p = StatsPreset(preset, pawn);
    const iZBPawnUpgradesSource* source = ZBPawn::upgradesSource;
    if (!p || !source || !source->HasUpgradesForGivenPawn(pawn.statsPreset.Get())) return;
    for (const ZBStatValueConection& c : p->statsValuesConections) ApplyUpgradesForStat(*this, pawn, c.conectedStat.Get());
    for (const ZBStatValueConection& c : p->statsTakenFromDefault) ApplyUpgradesForStat(*this, pawn, c.conectedStat.Get());
}

// Copies the attributes into the fields that the ticks read, together with their squares and
// cosines. A later attribute change has no effect on those fields until this runs again.
void ZBPawnAI::CacheAttributeValuesToLocalVariables(ZBPawn& pawn) {
    using S = ZBStatsList;
    // Without any AI stats (no preset and no defaults asset) there is nothing to read, and
    // the fields keep their own defaults.
    if (!StatsPreset(preset, pawn)) return;
    const ZBAttributeController& attributes = *pawn.attributesController;

    // The blackboard keeps its own squared radius, and further down its own update time, so a new
    // value is written to both places. Before the blackboard exists only the field changes.
    if (Value(attributes, S::PAWN_AI_ACCEPT_RADIUS, acceptanceRadius) && blackboard)
        blackboard->acceptanceRadiusSq = acceptanceRadius * acceptanceRadius;

    ReadRule(attributes, boidInfo.separation, S::PAWN_AI_BOIDS_SEPARATION_INFLUENCE,
             S::PAWN_AI_BOIDS_SEPARATION_STRENGTH, S::PAWN_AI_BOIDS_SEPARATION_ANGLE, S::PAWN_AI_BOIDS_SEPARATION_RANGE,
             S::PAWN_AI_BOIDS_SEPARATION_ANGLE_FROM_NAV_FORWARD);
    ReadRule(attributes, boidInfo.cohesion, S::PAWN_AI_BOIDS_COHESION_INFLUENCE, S::PAWN_AI_BOIDS_COHESION_STRENGTH,
             S::PAWN_AI_BOIDS_COHESION_ANGLE, S::PAWN_AI_BOIDS_COHESION_RANGE,
             S::PAWN_AI_BOIDS_COHESION_ANGLE_FROM_NAV_FORWARD);
    ReadRule(attributes, boidInfo.alignment, S::PAWN_AI_BOIDS_ALIGNMENT_INFLUENCE,
             S::PAWN_AI_BOIDS_ALIGNMENT_STRENGTH, S::PAWN_AI_BOIDS_ALIGNMENT_ANGLE, S::PAWN_AI_BOIDS_ALIGNMENT_RANGE,
             S::PAWN_AI_BOIDS_ALIGNMENT_ANGLE_FROM_NAV_FORWARD);
    ReadRule(attributes, boidInfo.avoidance, S::PAWN_AI_BOIDS_AVOIDANCE_INFLUENCE,
             S::PAWN_AI_BOIDS_AVOIDANCE_STRENGTH, S::PAWN_AI_BOIDS_AVOIDANCE_ANGLE, S::PAWN_AI_BOIDS_AVOIDANCE_RANGE,
             S::PAWN_AI_BOIDS_AVOIDANCE_ANGLE_FROM_NAV_FORWARD);
    // The largest squared range of the four rules, so anything beyond it is out of reach for all
    // of them: ranges 1, 4, 2 and 3 give 16. It has to be computed after the ReadRule calls that
    // refresh rangeSq.
    boidInfo.excludeRadiusSq = std::max(std::max(boidInfo.separation.rangeSq, boidInfo.cohesion.rangeSq),
                                        std::max(boidInfo.alignment.rangeSq, boidInfo.avoidance.rangeSq));

    float avoidCombat = shouldAvoidCombat ? 1.0f : 0.0f;
    if (Value(attributes, S::PAWN_AI_AVOID_COMBAT, avoidCombat)) shouldAvoidCombat = avoidCombat > 0.0f;
    // This value and the two leadership ones are held twice, as a field and inside boidInfo. Both
    // copies are written together so they cannot drift apart here.
    if (Value(attributes, S::PAWN_AI_NAV_INFLUENCE, navInfluence)) boidInfo.navInfluence = navInfluence;
    if (Value(attributes, S::PAWN_AI_LEADERSHIP, leadership)) boidInfo.leadership = leadership;
    if (Value(attributes, S::PAWN_AI_LEADERSHIP_CHANGE_ON_IGNITED, leadershipChangeOnIgnited))
        boidInfo.leadershipChangeOnIgnited = leadershipChangeOnIgnited;
    Value(attributes, S::PAWN_AI_DODGE_COLDDOWN, dodgeCoolDown);
    if (Value(attributes, S::PAWN_AI_DODGE_DETECTION_DISTANCE, distanceToDodge))
        distanceToDodgeSq = distanceToDodge * distanceToDodge;
    Value(attributes, S::PAWN_AI_DODGE_PROBABILITY, probabilityToDodge);
    Value(attributes, S::PAWN_AI_MAX_Y_DETECTION_DIST_ALLOWED, maxYDistanceAllowedForDetection);
    if (Value(attributes, S::PAWN_AI_UPDATE_TIME, updateAiTime) && blackboard) blackboard->updateAiTime = updateAiTime;
    // Optional: only pawns that carry it change the field, and only exactly 1 means yes.
    if (attributes.HasAttribute(S::PAWN_AI_PLODLETS_MOVE_ONLY_WHEN_NEXT_IS_EMPTY)) {
        float moveOnlyWhenEmpty = 0.0f;
        Value(attributes, S::PAWN_AI_PLODLETS_MOVE_ONLY_WHEN_NEXT_IS_EMPTY, moveOnlyWhenEmpty);
        waitUntilNextTileIsEmptyToMove = moveOnlyWhenEmpty == 1.0f;
    }
}

// --- Debug ---------------------------------------------------------------------------------

void ZBPawnAI::GUIDebug(ZBPawn& pawn) {
    using engine::DebugGui;
    // Reads the pawn's own preset rather than going through StatsPreset, so a pawn that takes its
    // stats from the level's defaults is shown as None.
    ZBAICaveman* p = preset.Get();
    DebugGui::Label("Preset: " + (p ? p->name : std::string("None")));
    if (p) p->GUIDebug(pawn);
    if (behaviourTree && blackboard) behaviourTree->GUIDebug(TreeMemory(), *blackboard);
}
