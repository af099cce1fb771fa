#include "level/ZBPlayReport.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <string_view>
#include <vector>

#include "board/ZBGroundDynamic.h"
#include "level_objects/ZBPushableTileObject.h"
#include "core/HashChain.h"
#include "core/ZBStep.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/Rigidbody.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBLevelContext.h"
#include "board/ZBGround.h"
#include "level_objects/ZBDangerousEnemy.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBHarpieHazzard.h"
#include "level_objects/ZBHarpiesZone.h"
#include "level_objects/ZBLinearTrap.h"
#include "level_objects/ZBMovementHazard.h"
#include "level_objects/ZBReactiveZone.h"
#include "level_objects/ZBTrap.h"
#include "level_objects/ZBTrapController.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBSharkHazzard.h"
#include "level_objects/ZBSnowBall.h"
#include "level/ZBLevelFrameHooks.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBProjectile.h"
#include "pawns/ZBProjectileSystem.h"
#include "profile/ScriptableLevelData.h"

namespace {

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

const ZBTeamStats* TeamZero(const ZBGameManager& gm) {
    return gm.gameStats && !gm.gameStats->teamStats.empty() ? &gm.gameStats->teamStats[0] : nullptr;
}

// A body's world pose by the bits of its floats.
// A free rigid body's spin is the physics engine's own: a restarted round's contact caches
// leave it a few ulps off while its path is the same, so only its position is recorded.
struct Pose {
    std::array<int32_t, 7> bits{};
    explicit Pose(const engine::Transform& transform) {
        const engine::Vector3 p = transform.position();
        const engine::Rigidbody* body = transform.gameObject()->GetComponent<engine::Rigidbody>();
        const bool spinsFree = body && !body->isKinematic;
        const engine::Quaternion r = spinsFree ? engine::Quaternion() : transform.rotation();
        const float values[7] = {p.x, p.y, p.z, r.x, r.y, r.z, r.w};
        for (size_t i = 0; i < bits.size(); ++i) bits[i] = std::bit_cast<int32_t>(values[i]);
    }
    bool operator<(const Pose& other) const { return bits < other.bits; }
};

// The poses of a kind of body, sorted by their bits: which pooled object or list slot a body
// took is no part of play (a restarted round hands its pools out in another order).
void PushPoses(HashChain& chain, HashKey kind, std::vector<Pose>& poses) {
    std::sort(poses.begin(), poses.end());
    chain.Push(kind, static_cast<int32_t>(poses.size()));
    static constexpr HashKey kKeys[7] = {hash_keys::Of("x", 2),  hash_keys::Of("y", 2),  hash_keys::Of("z", 2),
                                         hash_keys::Of("rx", 2), hash_keys::Of("ry", 2), hash_keys::Of("rz", 2),
                                         hash_keys::Of("rw", 2)};
    for (const Pose& pose : poses)
        for (size_t i = 0; i < pose.bits.size(); ++i) chain.Push(kKeys[i], pose.bits[i]);
}

// A step's poses are gathered here, kept from step to step: a fresh list a kind a step would
// allocate for every kind with a body in play.
std::vector<Pose>& Scratch() {
    static thread_local std::vector<Pose> poses;
    poses.clear();
    return poses;
}

// The poses of every live body of a registry list that is in play (its object active).
template <class T>
std::vector<Pose>& ActivePoses(const ZBLevelContext::List<T>& list) {
    std::vector<Pose>& poses = Scratch();
    for (const engine::Ref<T>& ref : list)
        if (const T* body = ref.Get(); body && body->gameObject()->activeInHierarchy())
            poses.emplace_back(*body->transform());
    return poses;
}

template <class T>
void PushBodies(HashChain& chain, HashKey kind, const ZBLevelContext::List<T>& list) {
    std::vector<Pose>& poses = ActivePoses(list);
    PushPoses(chain, kind, poses);
}

// A long list that seldom moves (the board's grounds) as two blocks: how many are in play and
// one digest of their poses in the registry's order (scene objects, not pooled: the order is the
// load's). Seven blocks a ground a step would swell every chain.
template <class T>
void PushDigest(HashChain& chain, HashKey kind, const ZBLevelContext::List<T>& list) {
    int32_t count = 0;
    uint32_t digest = 2166136261u;
    for (const engine::Ref<T>& ref : list)
        if (const T* body = ref.Get(); body && body->gameObject()->activeInHierarchy()) {
            ++count;
            for (int32_t bits : Pose(*body->transform()).bits)
                digest = (digest ^ static_cast<uint32_t>(bits)) * 16777619u;
        }
    chain.Push(kind, count);
    chain.Push(hash_keys::Of("digest", 2), static_cast<int32_t>(digest));
}

template <class T>
bool InPlay(const engine::Ref<T>& ref) {
    const T* object = ref.Get();
    return object && object->gameObject()->activeInHierarchy();
}

}  // namespace

const char* ZBPlayReport::ConditionTypeName(ZBStarWinConditionTypes type) {
    switch (type) {
        case ZBStarWinConditionTypes::Time: return "Time";
        case ZBStarWinConditionTypes::EspecialPawnDeath: return "EspecialPawnDeath";
        case ZBStarWinConditionTypes::PlodletDeath: return "PlodletDeath";
        case ZBStarWinConditionTypes::Efficiency: return "Efficiency";
        case ZBStarWinConditionTypes::Actions: return "Actions";
    }
    return "?";
}

const char* ZBPlayReport::OperationName(Comparisions operation) {
    switch (operation) {
        case Comparisions::Equals: return "Equals";
        case Comparisions::GreaterThan: return "GreaterThan";
        case Comparisions::LessThan: return "LessThan";
        case Comparisions::GreaterOrEqualThan: return "GreaterOrEqualThan";
        case Comparisions::LessOrEqualThan: return "LessOrEqualThan";
        case Comparisions::isDiferentThan: return "isDiferentThan";
    }
    return "?";
}

ZBPlayReport ZBPlayReport::FromRound(const ZBGameManager& gm, const std::string& level) {
    ZBPlayReport r;
    r.level = level;
    const ZBGameStats* stats = gm.gameStats.get();
    // The end routine decided victory; a round that never ended was not won.
    const bool ended = gm.gameState == ZBGameState::Ended;
    r.won = ended && stats && stats->victory;
    r.stars = r.won ? stats->earnedStars : 0;
    // The end runs on for a moment after it counted the stars, and the time keeps growing.
    const bool judged =
        !gm.endGameSecuence.IsNull() && stats && stats->endConditions.size() == gm.rules().winStarCondition.size();
    for (size_t i = 0; i < gm.rules().winStarCondition.size(); ++i) {
        const ZBStarWinningCondition& c = gm.rules().winStarCondition[i];
        StarCondition s;
        s.type = c.type;
        s.operation = c.operation;
        s.automaticEndGame = c.automaticEndGame;
        if (judged) {
            s.current = stats->endConditions[i].current;
            s.target = stats->endConditions[i].target;
            s.held = stats->endConditions[i].held;
        } else {
            s.current = c.GetConditionValue(&gm);
            s.target = c.GetValue(&gm);
            s.held = c.Evaluate(&gm);
        }
        r.starConditions.push_back(s);
    }
    if (!gm.endGameSecuence.IsNull() && stats) {
        switch (stats->endCause) {
            case ZBEndCause::EndGameButton: r.reason = "end-game pressed"; break;
            case ZBEndCause::AutomaticStarCondition: r.reason = "automatic star condition held"; break;
            case ZBEndCause::TooFewPawnsLeft: r.reason = stats->defeatDetail; break;
            case ZBEndCause::StarConditions:
            case ZBEndCause::None:
                // The round also ends once every pawn is home or dead, whether or not enough got home.
                if (!stats->victory)
                    r.reason = "no pawn left in play, too few at the goal";
                else
                    r.reason = gm.rules().winStarCondition.empty() ? "goal reached" : "star conditions held";
                break;
        }
    } else {
        const auto shown = ZBLevelFrameHooks::Installed().endGameButtonShown;
        r.reason = shown && shown(gm) ? "time limit, end-game not pressed" : "time limit";
    }
    if (const ZBTeamStats* team = TeamZero(gm)) {
        r.pawnsAtGoal = team->pawnsAtGoal;
        r.deaths = team->deadPawns + team->pawnsRemoved;
    }
    r.pawnsNeeded = gm.rules().plodletsCountNeededToWin;
    r.roundTime = gm.GetRoundTime();
    r.steps = gm.ticks;
    if (const ScriptableLevelData* data = gm.currentLevelData.Get()) {
        r.hashBlocks = data->currentChain.Count();
        r.runHash = RunHash(data->currentChain);
    }
    return r;
}

std::string ZBPlayReport::ToText() const {
    std::string out;
    auto line = [&out](const std::string& key, const std::string& value) { out += key + ": " + value + "\n"; };
    line("level", level);
    line("result", won ? "won" : "lost");
    line("reason", reason);
    line("stars", std::to_string(stars));
    line("star conditions", std::to_string(starConditions.size()));
    for (size_t i = 0; i < starConditions.size(); ++i) {
        const StarCondition& c = starConditions[i];
        line("star condition " + std::to_string(i + 1),
             std::string(ConditionTypeName(c.type)) + " " + OperationName(c.operation) + " " + Number(c.target) +
                 ", now " + Number(c.current) + (c.automaticEndGame ? ", automatic" : "") + ", held " +
                 (c.held ? "yes" : "no"));
    }
    line("pawns at goal", std::to_string(pawnsAtGoal));
    line("pawns needed", std::to_string(pawnsNeeded));
    line("deaths", std::to_string(deaths));
    line("round time", Number(roundTime) + " s");
    line("steps", std::to_string(steps));
    line("hash blocks", std::to_string(hashBlocks));
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", runHash);
    line("run hash", hash);
    return out;
}

void ZBPlayReport::PushStep(const ZBGameManager& gm, const ZBStep& step, HashChain& chain) {
    chain.Push(hash_keys::Of("step", 0), gm.ticks);
    chain.Push(hash_keys::Of("state", 1), static_cast<int32_t>(gm.gameState));
    chain.Push(hash_keys::Of("rng", 1), static_cast<int32_t>(gm.rng.state()));
    for (const ZBCommand& command : gm.appliedCommands) command.Fold(chain);
    if (const ZBTeamStats* team = TeamZero(gm)) {
        chain.Push(hash_keys::Of("atGoal", 1), team->pawnsAtGoal);
        chain.Push(hash_keys::Of("dead", 1), team->deadPawns);
    }
    if (const ZBPawnManager* pawns = gm.pawnManager.Get(); pawns && pawns->numPawns > 0) {
        for (int i = 0; i < pawns->numPawns; ++i) {
            if (!pawns->IsPawnInPlay(i)) continue;
            const ZBPawn* pawn = pawns->GetPawnAt(i);
            if (!pawn) continue;
            chain.Push(hash_keys::Of("pawn", 1), i);
            const engine::Vector3& p = pawn->physicPosition();
            chain.PushPoint(p.x, p.y, p.z, hash_keys::Of("x", 2), hash_keys::Of("y", 2), hash_keys::Of("z", 2));
            chain.Push(hash_keys::Of("dead", 2), pawn->IsDead() ? 1 : 0);
        }
    }
    if (const ZBLevelContext* world = step.world) {
        PushBodies(chain, hash_keys::Of("hazard", 1), world->physicsHazards);
        PushBodies(chain, hash_keys::Of("body", 1), world->physicBodies);
        PushBodies(chain, hash_keys::Of("snowBall", 1), world->snowBalls);
        PushBodies(chain, hash_keys::Of("block", 1), world->pushableTileObjects);
        PushBodies(chain, hash_keys::Of("ground", 1), world->dynamicGrounds);
        // Enemies and sharks move by their transforms, with no rigid body: each enemy folds its
        // state and the bodies it moves, in the registry's order.
        PushBodies(chain, hash_keys::Of("enemy", 1), world->dangerousEnemies);
        for (const engine::Ref<ZBDangerousEnemy>& ref : world->dangerousEnemies)
            if (const ZBDangerousEnemy* enemy = ref.Get(); enemy && enemy->gameObject()->activeInHierarchy())
                enemy->Fold(chain);
        // The level's own hazards and switches: without them two levels on one board, played
        // the same way, give one chain, and a hazard's drift goes unseen.
        PushBodies(chain, hash_keys::Of("linearTrap", 1), world->linearTraps);
        PushBodies(chain, hash_keys::Of("movementHazard", 1), world->movementHazards);
        for (const engine::Ref<ZBHarpiesZone>& zone : world->harpiesZones) {
            if (!InPlay(zone)) continue;
            for (const engine::Ref<ZBHarpieHazzard>& ref : zone->allHarpies) {
                if (!InPlay(ref)) continue;
                const engine::Vector3 p = ref->transform()->position();
                chain.Push(hash_keys::Of("harpy", 1), static_cast<int32_t>(ref->state));
                chain.PushPoint(p.x, p.y, p.z, hash_keys::Of("x", 2), hash_keys::Of("y", 2), hash_keys::Of("z", 2));
            }
        }
        for (const engine::Ref<ZBTrapController>& trap : world->traps)
            if (InPlay(trap)) chain.Push(hash_keys::Of("trap", 1), trap->detectedPawns);
        for (const engine::Ref<ZBDetectionArea>& area : world->detectionAreas)
            if (InPlay(area)) {
                chain.Push(hash_keys::Of("area", 1), static_cast<int32_t>(area->currFrameTargets.size()));
                for (const ZBDetectionAreaAction& action : area->actions) {
                    chain.Push(hash_keys::Of("counted", 2), action.currIncrementalTargets);
                    chain.Push(hash_keys::Of("played", 2), action.alreadyPlayed ? 1 : 0);
                    chain.Push(hash_keys::Of("coolDown", 2), action.coolDownTimer);
                }
            }
        for (const engine::Ref<ZBReactiveZone>& zone : world->reactiveZones)
            if (InPlay(zone)) chain.Push(hash_keys::Of("reactive", 1), zone->active ? 1 : 0);
        for (const engine::Ref<ZBCampController>& camp : world->camps)
            if (InPlay(camp)) {
                chain.Push(hash_keys::Of("camp", 1), camp->currPawns);
                chain.Push(hash_keys::Of("room", 2), camp->avalibleCamp ? 1 : 0);
            }
        PushDigest(chain, hash_keys::Of("grounds", 1), world->surfaceGroundTile);
        PushBodies(chain, hash_keys::Of("shark", 1), world->sharks);
        for (const engine::Ref<ZBSharkHazzard>& ref : world->sharks)
            if (const ZBSharkHazzard* shark = ref.Get(); shark && shark->gameObject()->activeInHierarchy()) {
                chain.Push(hash_keys::Of("eating", 2), shark->isEating ? 1 : 0);
                chain.Push(hash_keys::Of("sequence", 2), static_cast<int32_t>(shark->sequence()));
            }
    }
    // Every rigid body in play, whoever owns it: a destructible's flying pieces, an enemy's
    // parts, bodies no list above holds. The lists above keep their own records, so a body
    // they hold shows twice, which costs nothing. The physics world keeps its bodies as they
    // join and leave (never a presentation-only one, such as dropped clothes), so no scene is
    // walked for them; the sort makes their join order no part of the record.
    {
        std::vector<Pose>& poses = Scratch();
        const engine::Scene* active = &engine::SceneManager::ActiveScene();
        for (const engine::Rigidbody* body : engine::PhysicsBodies())
            if (!body->presentationOnly && body->gameObject()->activeInHierarchy() &&
                body->gameObject()->scene() == active)
                poses.emplace_back(*body->transform());
        PushPoses(chain, hash_keys::Of("rigidbody", 1), poses);
    }
    // The puzzle's steps are decided inside the step too.
    chain.Push(hash_keys::Of("puzzle", 1), gm.PuzzleStepsDone());
    if (const ZBProjectileSystem* projectiles = step.projectiles) {
        const ZBProjectilePool& pool = projectiles->pool;
        std::vector<Pose>& poses = Scratch();
        for (int i = 0; i < pool.Count(); ++i)
            if (const ZBProjectile* projectile = pool.InstanceAt(i); projectile && projectile->active)
                poses.emplace_back(*projectile->transform());
        PushPoses(chain, hash_keys::Of("projectiles", 1), poses);
    }
    step.events.Fold(chain);
}

uint32_t ZBPlayReport::RunHash(const HashChain& chain) {
    // FNV-1a over the block hashes, four bytes each, low byte first.
    uint32_t h = 2166136261u;
    for (int i = 0; i < chain.Count(); ++i) {
        const uint32_t v = static_cast<uint32_t>(chain.HashAt(i));
        for (int shift = 0; shift < 32; shift += 8) {
            h ^= (v >> shift) & 0xffu;
            h *= 16777619u;
        }
    }
    return h;
}
