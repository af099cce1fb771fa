/*
 * Keeps the registry of pawns, hands pawns out from one pool per type and drives those in play
 * through the frame and fixed steps. A pawn is known by its index, the slot it has in both the
 * pawn list and the parallel in-play list until the next Init; pools and ability lists store these
 * indices, not pointers. Awake joins the level and makes the pools, Init fills the registry from
 * the scene, and Restart frees every pawn and puts the scene's own back into play. Sending,
 * queries and the full-efficiency bonus all scan this registry and reach the game through the root
 * given to Init.
 */
#include "pawns/ZBPawnManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ai/ZBPawnAI.h"
#include "board/ZBBoardServices.h"
#include "board/ZBGround.h"
#include "board/ZBGroundDefinition.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBAttributeModifier.h"
#include "core/ZBStatsList.h"
#include "core/ZBStatsId.h"
#include "core/ZBStep.h"
#include "pawns/ZBPawnRules.h"
#include "core/ZBStepSounds.h"
#include "core/ZBUtils.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugGui.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Instantiate.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "level_objects/ZBSpookProtectZone.h"
#include "pawns/PawnStatScriptableOverride.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnBuilder.h"
#include "pawns/ZBPawnCaronte.h"
#include "pawns/ZBPawnExorcist.h"
#include "pawns/ZBPawnExplotions.h"
#include "pawns/ZBPawnGolfer.h"
#include "pawns/ZBPawnGorgon.h"
#include "pawns/ZBPawnLightBearer.h"
#include "pawns/ZBPawnMirrorBearer.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnPhysics.h"
#include "pawns/ZBPawnShieldOwnerController.h"
#include "pawns/ZBPawnSkeleton.h"
#include "pawns/ZBPawnSpectralForm.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "pawns/ZBPawnsRoot.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTargetVolume.h"
#include "pawns/ZBTeamStats.h"
#include "level_objects/ZBGoalWayPoint.h"

ZB_REGISTER_COMPONENT(ZBPawnManager);

namespace {

// Both the first reservation of the registry and the step by which it grows when full.
constexpr int kRegistryGrowth = 100;
// What GetLowestAvailableRunIdx returns when no team-0 spawner is active. Run indices must stay
// below it: the search starts from this value and takes the minimum, and a spawner that really
// used it would look like the current run.
constexpr int kNoRunIdx = 10000;
constexpr int kDefaultPawnsPerRound = 12;
// Replaces even an upgraded profile value when the rules spawn per second.
constexpr int kPerSecondPawnsPerRound = 35;

// The team-0 spawners of the level a manager joined; none before it joined one.
const std::vector<ZBSpawner*>& TeamZeroSpawners(ZBLevelContext* level) {
    // Lets the function return a reference without a level; a local vector would be gone by the
    // time the caller reads it.
    static const std::vector<ZBSpawner*> none;
    return level ? level->GetAllSpawnersForTeam(0) : none;
}

// The root's profile's upgraded value of a stat. 0 without a stat, a root, a profile or an
// owned card that upgrades it: the callers then keep their defaults.
float ProfileStatValue(const iZBPawnsRoot* root, const ZBStatsId* stat) {
    // The conditional binds looser than &&, so the profile is asked for only when both the stat
    // and the root are there.
    const ZBPlayerProfile* profile = stat && root ? root->PlayerProfile() : nullptr;
    float value = 0.0f;
    if (profile && profile->TryGetUpgradableValueForStatId(stat, value)) return value;
    return 0.0f;
}

}  // namespace

// Keeps each index once. A pooled pawn passes through InitPawn, and so through here, every time it
// is reused within a round, and without the search the queries would return it several times.
bool ZBPawnAbilityList::Add(int pawnIndex) {
    if (std::find(pawnIndices.begin(), pawnIndices.end(), pawnIndex) != pawnIndices.end()) return false;
    pawnIndices.push_back(pawnIndex);
    return true;
}

ZBPawnManager::ZBPawnManager() = default;
ZBPawnManager::~ZBPawnManager() { LeaveLevel(); }

// Takes this manager off the level's list so that no dangling pointer stays there after
// destruction. Awake calls it too, so a manager that awakes again is not listed twice. With no
// level joined it does nothing.
void ZBPawnManager::LeaveLevel() {
    if (level_) std::erase(level_->joinedPawns, this);
    level_ = nullptr;
}

void ZBPawnManager::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnTemplatesData);
    ZB_FIELD(v, teams);
    ZB_FIELD(v, physics);
    ZB_FIELD(v, pawnPerRoundStatId);
    ZB_FIELD(v, pawnScoreValueStatId);
    ZB_FIELD(v, needToUpdateGoalPosition);
    ZB_FIELD(v, especialPawnsWaypoints);
    ZB_DECLARED_FIELD(v, pawnsCelebrationAudio, ZBAudioController);
    ZB_FIELD(v, fullEfficiencySpeedModifierValue);
    ZB_FIELD(v, fullEfficiencySteerModifierValue);
    ZB_FIELD(v, fullEfficiencyAcceptanceRadiusValue);
}

void ZBPawnManager::Awake() {
    LeaveLevel();
    level_ = &ZBLevelContext::Current();
    level_->pawnManager = this;
    level_->joinedPawns.push_back(this);
    withLooks_ = engine::Application::Settings().presented;
    // The rules are looked up when the hook is called, not now, so those of the root that Init
    // sets later are used. The hook captures this manager and must not outlive it, hence the reset
    // in OnDestroy.
    level_->boardHooks.navObsTypeForEspecialPawn = [this](ZBPawnType type) {
        return static_cast<int32_t>(GetNavObsTypeForEspecialPawn(Rules(), type));
    };
    // Pools start empty, one per entry of the templates asset. CreatePawnFromTemplate and FreePawn
    // add a pool for a type that has none.
    pawnPools.clear();
    if (const ZBPawnTemplatesData* data = pawnTemplatesData.Get())
        for (const PawnTemplateData& entry : data->pawnTemplates) pawnPools.push_back(PawnPool{entry.pawnType, {}});
}

void ZBPawnManager::OnDestroy() {
    // Only the manager the level points to clears these. If a newer one has awoken since, it has
    // put itself and its own hook there, and destroying this one must leave them alone.
    if (!level_ || level_->pawnManager != this) return;
    level_->pawnManager = nullptr;
    level_->boardHooks.navObsTypeForEspecialPawn = nullptr;
}

// --- Life cycle --------------------------------------------------------------------------

void ZBPawnManager::Init(iZBPawnsRoot* inRoot) {
    // Set before anything else, because the profile values, the rules and the level that AddPawn
    // hands to a carried zone are all read through it.
    root_ = inRoot;
    // Keeps the configured value so that each Restart begins from it, whatever the round did to
    // the flag.
    startNeedToUpdateGoalPosition = needToUpdateGoalPosition;

    pawns.clear();
    pawnsActive.clear();
    stepTable_.Clear();
    pawns.reserve(kRegistryGrowth);
    pawnsActive.reserve(kRegistryGrowth);
    numPawns = 0;
    // The ability lists and pools hold indices into the registry just cleared; kept, they would
    // point at whichever pawns take those slots next.
    ClearAbilityLists();
    for (PawnPool& pool : pawnPools) pool.freeIndices.clear();
    startingPawnsInfo.clear();

    if (!teams.empty()) {
        // The cast drops the fraction: an upgraded value of 15.8 gives 15, while 0.5 gives 0 and
        // falls back to 12. The per-second value is applied last and so wins over both.
        int perRound = static_cast<int>(ProfileStatValue(root_, pawnPerRoundStatId.Get()));
        if (perRound <= 0) perRound = kDefaultPawnsPerRound;
        if (root_ && root_->PawnRules().spawnType == SpawnTypes::PerSecond)
            perRound = kPerSecondPawnsPerRound;
        teams[0].maxPawns = perRound;
    }
    // At least 1, so a profile without this stat, which yields 0, still gives each pawn a score.
    pawnsScoreBaseValue = std::max(1, static_cast<int>(ProfileStatValue(root_, pawnScoreValueStatId.Get())));
    logger.Log("Pawns base score value: " + std::to_string(pawnsScoreBaseValue));

    aiSystem.InitSystem(*this);

    ZBUtils::RefreshRootObjects();
    for (ZBPawn* pawn : ZBUtils::FindAllComponents<ZBPawn>(true)) {
        // Remembers where each scene pawn stood and for which team, so Restart can rebuild the
        // opening line-up. Registration alone does not bring a pawn into play; that happens when
        // Restart inits it.
        PawnSpawnInfo info;
        info.pawnIndex = AddPawn(pawn);
        if (info.pawnIndex < 0) continue;
        info.position = pawn->transform()->position();
        info.rotation = pawn->transform()->eulerAngles();
        info.pawnType = pawn->pawnType;
        // The first team with the pawn's faction wins. When none matches, teamIdx keeps the
        // default it has in PawnSpawnInfo.
        for (size_t t = 0; t < teams.size(); ++t)
            if (static_cast<ZBFaction>(teams[t].faction) == pawn->faction) {
                info.teamIdx = static_cast<int>(t);
                break;
            }
        startingPawnsInfo.push_back(info);
    }

    for (ZBSpawner* spawner : ZBUtils::FindAllComponents<ZBSpawner>(false))
        if (spawner->teamIdx == 0) spawner->AddCallbackUser(this);
}

engine::Routine ZBPawnManager::Restart() {
    logger.Log("Restart");
    ClearAbilityLists();
    maxBuilderPlanks = -1;
    currSpawnerRunIdx = 0;
    needToUpdateGoalPosition = startNeedToUpdateGoalPosition;

    for (int i = 0; i < numPawns; ++i)
        if (ZBPawn* pawn = GetPawnAt(i)) {
            // Results of the last round are wiped before the pawn is pooled, so a reused object
            // does not start out as a winner or as standing in the goal.
            pawn->win = false;
            pawn->inFinalGoal = false;
            pawn->timesScoredOnGoal = 0;
            FreePawn(pawn);
        }
    // Pawns freed during the round went back in arrival order; handing them out in index
    // order again makes every round take the same pawn objects, so a restart replays.
    for (PawnPool& pool : pawnPools) std::sort(pool.freeIndices.begin(), pool.freeIndices.end());
    // Must follow the frees above: FreePawn can add a living pawn to this count, and zeroing first
    // would let last round's pawns show up as removed in the new one.
    for (Team& team : teams) team.pawnsRemoved = 0;
    // Without a root there is no round time, and the AI system is told so by an empty optional
    // instead of a zero.
    aiSystem.ResetSystem(root_ ? std::optional<float>(root_->FixedRoundTime()) : std::nullopt);

    // The scene's own pawns come back as themselves: each is taken out of its pool (where the
    // frees above put it) and reset in place, so no pawn is both in play and pooled.
    for (const PawnSpawnInfo& info : startingPawnsInfo) {
        ZBPawn* pawn = GetPawnAt(info.pawnIndex);
        if (!pawn) continue;
        if (PawnPool* pool = GetPawnPoolOfType(pawn->pawnType)) std::erase(pool->freeIndices, info.pawnIndex);
        InitPawn(pawn, info.teamIdx, true, pawnsScoreBaseValue);
        pawn->SetPosition(info.position, true);
        pawn->transform()->SetRotation(engine::Quaternion::Euler(info.rotation));
    }

    for (const engine::Ref<ZBGoalWayPoint>& ref : especialPawnsWaypoints)
        if (ZBGoalWayPoint* wayPoint = ref.Get()) {
            // Hidden means free to GetFirstAvailableWaypointFor, so all way-points can be handed
            // out again. Their objects stay switched off until PrepareSendAnywhereTargets turns
            // them on.
            wayPoint->SetVisible(false);
            wayPoint->gameObject()->SetActive(false);
        }
    customSelectedPawns.clear();
    // The reset above has no other suspension point, so nothing else in the frame loop sees it
    // half done. Only the completion of the routine waits for the next frame.
    co_await engine::NextFrame{};
}

void ZBPawnManager::Tick(float deltaTime) {
    // Walks by index and reads numPawns again on each pass. A pawn's Tick that registers another
    // one may reallocate the list, which would break an iterator but not an index.
    for (int i = 0; i < numPawns; ++i)
        if (IsPawnInPlay(i))
            if (ZBPawn* pawn = GetPawnAt(i)) pawn->Tick(deltaTime);
}

void ZBPawnManager::LateTick(float deltaTime) {
    for (int i = 0; i < numPawns; ++i)
        if (IsPawnInPlay(i))
            if (ZBPawn* pawn = GetPawnAt(i)) pawn->LateTick(deltaTime);
}

// One fixed step: the AI first, then the physics, then a pass that renews goals, pools finished
// pawns and updates changed attributes. As the pass comes last, a pawn flagged as finished by the
// two stages before it is pooled within the same step.
void ZBPawnManager::FixedTick(ZBStep& step) {
    stepTable_.Begin(pawns);
    // Closes the step table from a destructor, so End follows Begin however the function is left,
    // be it an added early return or an exception.
    struct EndOfStep {
        ZBPawnStepTable& table;
        ~EndOfStep() { table.End(); }
    } endOfStep{stepTable_};

    // The AI stage covers all pawns at once and so reports -1; the loop below reports the index of
    // the pawn it handles.
    ZBPawnPhysics::Notify(ZBPawnStepStage::AI, -1);
    aiSystem.FixedTick(*this, step);
    if (ZBPawnPhysics* physics = Physics()) physics->Simulate(*this, step);

    const bool running = step.Running();
    for (int i = 0; i < numPawns; ++i) {
        if (!IsPawnInPlay(i)) continue;
        ZBPawn* pawn = GetPawnAt(i);
        if (!pawn) continue;
        ZBPawnPhysics::Notify(ZBPawnStepStage::Manager, i);
        // Sent again in each running step while the flag is on, so a pawn that spawns in mid-run
        // gets its goal too. The last argument keeps the limit to selected pawns in force.
        if (needToUpdateGoalPosition && running) SetPawnGoal(*pawn, 0, false);
        // A freed pawn skips the attribute update: it is out of play from here and may be handed
        // out again with a fresh Init.
        if (pawn->lifeController->postDieTimeEnded || pawn->desactivePawn) {
            FreePawn(pawn);
            continue;
        }
        if (pawn->attributesChanged) pawn->attributesController->FixedTick();
    }

    // Moves on to the next run only when the round is Waiting and the step's last round state was
    // something else, so staying in Waiting does not repeat it. Every survivor must also stand
    // still, and no pawn may be waiting on a way-point other than the send-anywhere ones. A level
    // with several spawners must also allow the change.
    if (step.level && step.Waiting() && step.lastRoundState != ZBGameState::Waiting &&
        !IsAtLeastOnePawnOnWayPoint(true) && aliveAreStatic()) {
        if (!step.level->IsMultiSpawner() || step.level->CanChangeSpawnerWhileRunning())
            currSpawnerRunIdx = GetLowestAvailableRunIdx();
    }
}

void ZBPawnManager::GUIDebug() {
    int inPlay = 0;
    for (int i = 0; i < numPawns; ++i) inPlay += IsPawnInPlay(i) ? 1 : 0;
    engine::DebugGui::Label("Pawns: " + std::to_string(inPlay) + " in play of " + std::to_string(numPawns));
    aiSystem.GUIDebug();
}

// --- Pools and registry ----------------------------------------------------------------------

ZBPawn* ZBPawnManager::ResolvePawnAt(int pawnIndex) const {
    // Gives null for an index out of range, and for a slot whose reference no longer resolves.
    // Slots are not removed between two Inits, so callers that scan the registry have to test each
    // result.
    if (pawnIndex < 0 || pawnIndex >= numPawns) return nullptr;
    return pawns[static_cast<size_t>(pawnIndex)].Get();
}

// Gives the pawn its index and ties it to this manager. Returns -1 for null or for a pawn without
// its required parts, whose object is switched off and which stays out of the registry.
int ZBPawnManager::AddPawn(ZBPawn* pawn) {
    if (!pawn) return -1;
    // The one way into play: a pawn past here has every required part, and no code asks again.
    if (!pawn->CheckRequiredParts()) {
        pawn->gameObject()->SetActive(false);
        return -1;
    }
    // Both lists grow together, by a fixed step: with 100 pawns in a capacity of 100, the next one
    // raises it to at least 200.
    if (pawns.size() == pawns.capacity()) {
        pawns.reserve(pawns.capacity() + kRegistryGrowth);
        pawnsActive.reserve(pawnsActive.capacity() + kRegistryGrowth);
    }
    // The index equals the size of both lists before the push, so the two pushes and the count
    // must stay together. The pushed 0 means not in play; SetPawnActive turns it to 1.
    const int idx = numPawns;
    pawns.emplace_back(pawn);
    pawnsActive.push_back(0);
    numPawns += 1;
    pawn->pawnIndex = idx;
    pawn->manager = this;
    // From here on these two flags are kept in the pawn itself, which lets FixedTick test
    // attributesChanged without going through the controller.
    pawn->attributesController->hasChanges.KeepIn(&pawn->attributesChanged);
    pawn->knockback->knocked.KeepIn(&pawn->knocked);
    // A carried zone came enabled out of the template: it joins the level's list right after.
    if (ZBSpookProtectZone* zone = pawn->thisTarget ? pawn->thisTarget->spookProtectZone.Get() : nullptr)
        zone->JoinLevel(Level());
    stepTable_.Register(*pawn);
    return idx;
}

// Returns the first pool of the type, or null. The pointer goes into pawnPools and is void once a
// pool is added, so look it up again after creating or freeing a pawn instead of holding on to it.
PawnPool* ZBPawnManager::GetPawnPoolOfType(ZBPawnType type) {
    for (PawnPool& pool : pawnPools)
        if (pool.pawnType == type) return &pool;
    return nullptr;
}

const ZBPawn* ZBPawnManager::PawnTemplate(ZBPawnType type) {
    ZBPawnTemplatesData* data = pawnTemplatesData.Get();
    // Without presentation the template without a look is used; the choice was fixed in Awake from
    // the application settings.
    return !data ? nullptr : withLooks_ ? data->GetTemplateForPawn(type) : data->GetTemplateWithoutLook(type);
}

ZBPawn* ZBPawnManager::CreatePawnFromTemplate(ZBPawnType type) {
    const ZBPawn* pawnTemplate = PawnTemplate(type);
    if (!pawnTemplate) {
        logger.Error("No pawn template for pawn type " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    ZBPawn* pawn = engine::Instantiate(*pawnTemplate);
    if (!pawn) return nullptr;
    pawn->transform()->SetPosition(engine::Vector3::zero);
    pawn->transform()->SetRotation(engine::Quaternion::identity);
    pawn->SetPhysicPosition(engine::Vector3::zero);
    // A type missing from the templates asset still gets a pool, so its pawns can come back.
    if (!GetPawnPoolOfType(type)) pawnPools.push_back(PawnPool{type, {}});
    return pawn;
}

// Takes a pooled pawn if there is one and creates one otherwise. The result is not yet in play:
// the caller has to run InitPawn on it. Null comes back when there is no template or a required
// part is lacking.
ZBPawn* ZBPawnManager::GetPawn(ZBPawnType type) {
    if (PawnPool* pool = GetPawnPoolOfType(type); pool && !pool->freeIndices.empty()) {
        // Takes from the back, so after the sort in Restart the highest index goes first: free
        // indices 3, 7, 9 are handed out as 9, 7, 3. A pawn freed during the round is pushed to
        // the back and becomes the next one taken.
        const int idx = pool->freeIndices.back();
        pool->freeIndices.pop_back();
        return GetPawnAt(idx);
    }
    ZBPawn* pawn = CreatePawnFromTemplate(type);
    return AddPawn(pawn) < 0 ? nullptr : pawn;
}

// Fills a pool ahead of need. It stops at the first pawn that cannot be made or registered and
// keeps those already pooled.
void ZBPawnManager::ReservePawns(ZBPawnType type, int count) {
    for (int i = 0; i < count; ++i) {
        ZBPawn* pawn = CreatePawnFromTemplate(type);
        if (!pawn) return;
        // Switched off by hand, and pooled by hand below, because FreePawn returns at once for a
        // pawn that is not in play.
        pawn->SetPawnActive(false);
        const int idx = AddPawn(pawn);
        if (idx < 0) return;
        // The pool is there without a check, because CreatePawnFromTemplate adds one for a type
        // that lacks it.
        GetPawnPoolOfType(type)->freeIndices.push_back(idx);
    }
}

void ZBPawnManager::FreePawn(ZBPawn* pawn, bool leavesPlay) {
    // Makes a second free of the same pawn do nothing. Otherwise its index would be in the pool
    // twice and two callers would be given the same object.
    if (!pawn || !IsPawnInPlay(pawn->pawnIndex)) return;
    // Counts as removed only a pawn that leaves alive, has not reached the goal and belongs to a
    // known team. ReplacePawn passes false for leavesPlay, since its pawn goes on in another form.
    if (leavesPlay && !pawn->IsDead() && !pawn->win && !pawn->inFinalGoal && pawn->teamIdx >= 0 &&
        pawn->teamIdx < static_cast<int>(teams.size()))
        teams[static_cast<size_t>(pawn->teamIdx)].pawnsRemoved += 1;
    // A pooled pawn stands nowhere: grounds must not keep counting it.
    pawn->movement->ReleaseGrounds();
    pawn->SetPawnActive(false);
    pawnsActive[static_cast<size_t>(pawn->pawnIndex)] = 0;
    PawnPool* pool = GetPawnPoolOfType(pawn->pawnType);
    if (!pool) {
        pawnPools.push_back(PawnPool{pawn->pawnType, {}});
        pool = &pawnPools.back();
    }
    pool->freeIndices.push_back(pawn->pawnIndex);
}

// Marks the pawn as in play but does not touch the pools. The caller must have taken its index out
// first, as GetPawn and Restart do, or the pool could hand out a pawn that is already playing. An
// unknown team leaves the faction as it was.
void ZBPawnManager::SetPawnActive(ZBPawn* pawn, int teamIdx) {
    if (!pawn || pawn->pawnIndex < 0 || pawn->pawnIndex >= numPawns) return;
    pawn->teamIdx = teamIdx;
    if (teamIdx >= 0 && teamIdx < static_cast<int>(teams.size()))
        pawn->faction = static_cast<ZBFaction>(teams[static_cast<size_t>(teamIdx)].faction);
    pawn->SetPawnActive(true);
    pawnsActive[static_cast<size_t>(pawn->pawnIndex)] = 1;
}

// The first matching row wins, so the order of the rows matters. The pointer handed out leads into
// the rules themselves and lasts no longer than they do.
bool ZBPawnManager::HasOverridenStatsForPawn(ZBPawnType type, const PawnStatScriptableOverride*& found) const {
    for (const PawnStatScriptableOverride& row : Rules().pawnStatsOverride)
        if (row.AppliesTo(type)) {
            found = &row;
            return true;
        }
    found = nullptr;
    return false;
}

void ZBPawnManager::InitPawn(ZBPawn* pawn, int teamIdx, bool stayInPlace, int /*baseScoreValue*/) {
    if (!pawn) return;
    // Init swaps in the game mode's presets for this kind before the pawn reads them.
    pawn->Init();
    // Team, faction and the in-play mark are set before the AI is set up, so the AI system meets a
    // pawn that already belongs to its side.
    SetPawnActive(pawn, teamIdx);
    aiSystem.InitPawn(*pawn, stayInPlace);
    RegisterAbilities(*pawn);
}

// Like InitPawn but with ResetPawn in place of Init. Abilities are not registered again, because a
// pawn stays in its ability lists until they are cleared as a whole.
void ZBPawnManager::RestartPawn(ZBPawn* pawn, int teamIdx, bool stayInPlace) {
    if (!pawn) return;
    pawn->ResetPawn();
    SetPawnActive(pawn, teamIdx);
    aiSystem.InitPawn(*pawn, stayInPlace);
}

// Goes by the parts a pawn carries, so one pawn can be in several lists. The brute is told by its
// type alone, and the lightning rod needs both the type and the part.
void ZBPawnManager::RegisterAbilities(ZBPawn& pawn) {
    const int idx = pawn.pawnIndex;
    if (pawn.pawnExplotions) pawnBomber.Add(idx);
    if (pawn.gorgonBehaviour) pawnsGorgon.Add(idx);
    if (pawn.shieldOwner) pawnShield.Add(idx);
    if (pawn.buildBheaviour) pawnBuilder.Add(idx);
    if (pawn.skeletonBehaviour) pawnsSkeleton.Add(idx);
    if (pawn.lightBearerBehaviour) pawnsLightBearer.Add(idx);
    if (pawn.exorcistBehaviour) pawnsExorcist.Add(idx);
    if (pawn.mirrorBearer) pawnsMirrorBearer.Add(idx);
    if (pawn.caronteBehaviour) pawnsCaronte.Add(idx);
    if (pawn.golferBehaviour) pawnsGolfer.Add(idx);
    if (pawn.spectralBehaviour) pawnsSpectral.Add(idx);
    if (pawn.pawnType == ZBPawnType::pawnBrute) pawnsBrute.Add(idx);
    if (pawn.pawnType == ZBPawnType::PawnLightningRod && pawn.lightningRod) pawnsLightningRod.Add(idx);
}

// A new ability list has to be added here as well as in RegisterAbilities; left out, its indices
// would outlive the registry they refer to.
void ZBPawnManager::ClearAbilityLists() {
    for (ZBPawnAbilityList* list : {&pawnBuilder, &pawnsGorgon, &pawnShield, &pawnBomber, &pawnsSkeleton,
                                    &pawnsLightBearer, &pawnsExorcist, &pawnsMirrorBearer, &pawnsCaronte,
                                    &pawnsGolfer, &pawnsSpectral, &pawnsBrute, &pawnsLightningRod})
        list->Clear();
}

// Finds the physics on first use: the assigned one, else the component on the same object, else a
// newly added one. The result is stored, so later calls return at the first line.
ZBPawnPhysics* ZBPawnManager::Physics() {
    if (ZBPawnPhysics* found = physics.Get()) return found;
    ZBPawnPhysics* found = GetComponent<ZBPawnPhysics>();
    if (!found) found = gameObject()->AddComponent<ZBPawnPhysics>();
    physics = found;
    return found;
}

// --- Special pawns ---------------------------------------------------------------------------

namespace {

// The entry is a position in the templates asset, not a pawn type: entry 2 gives the type of the
// third template. A position outside the list gives Invalid.
ZBPawnType TemplateEntryType(const ZBPawnTemplatesData* data, int entry) {
    if (!data || entry < 0 || entry >= static_cast<int>(data->pawnTemplates.size())) return ZBPawnType::Invalid;
    return data->pawnTemplates[static_cast<size_t>(entry)].pawnType;
}

}  // namespace

ZBPawn* ZBPawnManager::CreateSpecialPawn(const engine::Vector3& pawnPosition, int pawnIndexToInstance,
                                         ZBSpells* spell) {
    if (pawnIndexToInstance < 0) return nullptr;
    ZBPawn* pawn = GetPawn(TemplateEntryType(pawnTemplatesData.Get(), pawnIndexToInstance));
    if (!pawn) return nullptr;
    // Placed 2 units above the requested point: (3,0,5) becomes (3,2,5).
    pawn->SetPosition(pawnPosition + engine::Vector3(0.0f, 2.0f, 0.0f), true);
    InitPawn(pawn, 0, false, pawnsScoreBaseValue);
    pawn->waitingOnWayPointGoal = false;
    pawn->currWayPointOwner = nullptr;
    // A level without a team-0 spawner leaves the pawn without one rather than failing.
    const std::vector<ZBSpawner*>& spawners = TeamZeroSpawners(level_);
    pawn->comesFromSpawner = spawners.empty() ? nullptr : spawners.front();
    if (root_ && root_->HasSpellManager()) root_->ApplySpellInPawn(pawn, spell);
    return pawn;
}

// Swaps a pawn for one of another template in mid-play. It works in three steps whose order
// matters: copy the old state, free the old pawn, then init the new one and lay the copied state
// over it.
ZBPawn* ZBPawnManager::ReplacePawn(ZBPawn* pawnToReplace, int pawnIndexToInstance) {
    if (!pawnToReplace || pawnIndexToInstance < 0) return nullptr;
    const engine::Vector3 oldPosition = pawnToReplace->physicPosition();
    // What moves over is read before the old pawn goes back to its pool.
    const ZBPawnMovement& oldMove = *pawnToReplace->movement;
    ZBPawnBlackboard* oldBB = pawnToReplace->ai2->blackboard.get();
    // Freeing gives up the old pawn's grounds, and the pool may hand the same object back
    // (a fresh life clears its blackboard): keep what moves over first.
    ZBGround* oldPrevious = oldMove.previousGroundObject.Get();
    ZBGround* ground = oldMove.currentGroundObject.Get();
    ZBGroundDefinition* floor = oldMove.currentFloor.Get();
    ZBGround* next = oldMove.nextTargetGround.Get();
    std::optional<ZBPawnBlackboard::PathCopy> oldPath;
    if (oldBB && oldBB->hasPath)
        oldPath = ZBPawnBlackboard::PathCopy{oldBB->pathPoints, oldBB->groundPath, oldBB->numPathPoints,
                                             oldBB->currGround.Get(), oldBB->lastGround.Get()};
    const engine::Vector3 oldGoal = oldBB ? oldBB->goal : engine::Vector3::zero;
    const engine::Vector3 oldNextGoal = oldBB ? oldBB->nextGoal : engine::Vector3::zero;
    const bool oldNextGoalDirty = oldBB && oldBB->nextGoalDirty;
    // A copy on purpose: the old pawn's own list may change once it is freed and possibly reused.
    const std::vector<ZBSpells*> oldSpells = pawnToReplace->getSpellsApplied();
    FreePawn(pawnToReplace, false);  // it lives on as its replacement
    ZBPawn* pawn = GetPawn(TemplateEntryType(pawnTemplatesData.Get(), pawnIndexToInstance));
    if (!pawn) return nullptr;
    pawn->SetPosition(oldPosition + engine::Vector3(0.0f, 1.0f, 0.0f), true);
    InitPawn(pawn, pawnToReplace->teamIdx, false, pawnsScoreBaseValue);
    pawn->comesFromSpawner = pawnToReplace->comesFromSpawner;
    pawn->SetLocalEulerAngles(pawnToReplace->GetLocalEulerAngles());
    pawn->waitingOnWayPointGoal = pawnToReplace->waitingOnWayPointGoal;
    pawn->currWayPointOwner = pawnToReplace->currWayPointOwner;
    pawn->lastWayPointOwner = pawnToReplace->lastWayPointOwner;
    // A way-point that already took the old pawn in has no owner; the replacement is taken in anew.
    if (ZBGoalWayPoint* wayPoint = pawn->currWayPointOwner.Get();
        wayPoint && pawn->waitingOnWayPointGoal && !wayPoint->ownerPawn.Get())
        wayPoint->ownerPawn = pawn;
    if (root_ && root_->HasSpellManager())
        for (ZBSpells* spell : oldSpells) root_->ApplySpellInPawn(pawn, spell);

    ZBPawnAI* ai = &*pawn->ai2;
    const bool running = root_ && root_->StepLevel().RoundState() == ZBGameState::Running;
    const bool specialAnywhere = HasPlayer() && Rules().canSendSpecialPawnAnywhere;
    // By now oldBB only tells whether the old pawn had a blackboard; its contents may already
    // belong to the new life, so the goals come from the copies. They carry over only for a
    // special pawn in a running round that the player cannot send anywhere.
    if (running && !specialAnywhere && !pawn->IsBasicPawn() && oldBB) {
        ai->SetGoal(oldGoal, false);
        if (oldNextGoalDirty) ai->PushGoal(oldNextGoal, false);
    }

    ZBPawnMovement* move = &*pawn->movement;
    move->previousGroundObject = oldPrevious;
    // With a current ground but no next one, the current ground also serves as the next, so the
    // pawn has a target to walk to. A known next ground is set even when the pawn stood on none.
    if (ground) {
        move->SetCurrentGround(ground);
        move->SetCurrentFloor(floor);
        if (!next) move->SetNextGround(ground, false);
    }
    if (next) move->SetNextGround(next, false);

    // The path is copied, not shared: each blackboard owns its arrays.
    if (ZBPawnBlackboard* bb = ai->blackboard.get(); bb && oldPath) {
        bb->pathPoints = std::move(oldPath->points);
        bb->groundPath = std::move(oldPath->grounds);
        // The count travels with the points because it is stored apart from the array. Marking the
        // ground path dirty flags the copied path as due for an update for the new pawn.
        bb->numPathPoints = oldPath->numPoints;
        bb->alreadyReachedcurrGroundCenter = true;
        bb->groundPathDirty = true;
        bb->currGround = oldPath->currGround;
        bb->lastGround = oldPath->lastGround;
    }
    return pawn;
}

// --- Selection and sending -------------------------------------------------------------------

ZBPawn* ZBPawnManager::GetFirstEspecialPawnSelected() const {
    // Follows selection order, and GatherSelectedPawnsFromSpells puts the pawns from spells first.
    // Dead or pooled pawns may still be listed, so each one is checked here.
    for (const engine::Ref<ZBPawn>& ref : customSelectedPawns)
        if (ZBPawn* pawn = ref.Get(); pawn && pawn->IsActiveAndAlive() && !pawn->IsBasicPawn()) return pawn;
    return nullptr;
}

const std::vector<ZBPawn*>& ZBPawnManager::GetBasicPawnsWithNoSpellsSelection(bool onlyIfAreSelected) {
    // The result is a member buffer that the next call overwrites; a caller that needs it longer
    // must copy it.
    basicPawnsWithNoSpells_.clear();
    if (!HasPlayer() || !Rules().canSendNormalPawnAnywhere || (onlyIfAreSelected && !selectedBasicPawns))
        return basicPawnsWithNoSpells_;
    for (int i = 0; i < numPawns; ++i) {
        ZBPawn* pawn = GetPawnAt(i);
        if (!pawn || !pawn->IsActiveAndAlive() || pawn->teamIdx != 0) continue;
        // The rule decides what normal means. A pawn that IsBasicPawn accepts and that carries one
        // spell is listed when spells count as normal, and left out when they do not.
        const bool normal = Rules().considerSpellsAsNormalPawns ? pawn->IsBasicPawn()
                                                                               : pawn->getSpellsApplied().empty();
        if (normal) basicPawnsWithNoSpells_.push_back(pawn);
    }
    return basicPawnsWithNoSpells_;
}

// Empty unless the rules count spells as normal. A pawn must then be both special and under a
// spell, so a special pawn without one is not listed. Shares one buffer between calls.
const std::vector<ZBPawn*>& ZBPawnManager::GetNoBasicPawns() {
    noBasicPawns_.clear();
    if (!Rules().considerSpellsAsNormalPawns) return noBasicPawns_;
    for (int i = 0; i < numPawns; ++i) {
        ZBPawn* pawn = GetPawnAt(i);
        if (pawn && pawn->IsActiveAndAlive() && pawn->teamIdx == 0 && !pawn->IsBasicPawn() &&
            !pawn->getSpellsApplied().empty())
            noBasicPawns_.push_back(pawn);
    }
    return noBasicPawns_;
}

// Reaches pooled pawns too, so one that comes into play later has already been told.
void ZBPawnManager::MoveSpellToPawns(bool isCastingSpell) {
    for (int i = 0; i < numPawns; ++i)
        if (ZBPawn* pawn = GetPawnAt(i)) pawn->SetIsCastingSpell(isCastingSpell);
}

void ZBPawnManager::SetSpellWasApplied(bool applied) {
    for (int i = 0; i < numPawns; ++i)
        if (ZBPawn* pawn = GetPawnAt(i)) pawn->SetSpellWasApplied(applied);
}

bool ZBPawnManager::CanSendSelectedPawnsAnywhere() const {
    if (!HasPlayer()) return false;
    // The root needs no test of its own, since HasPlayer is false without one. A selected spell
    // switches the question from normal to special pawns.
    return root_->HasSelectedSpell() ? Rules().canSendSpecialPawnAnywhere
                                                : Rules().canSendNormalPawnAnywhere;
}

void ZBPawnManager::GatherSelectedPawnsFromSpells() {
    // The old selection is unmarked before the list is cleared; afterwards nothing would tell
    // which pawns still show as selected.
    for (const engine::Ref<ZBPawn>& ref : customSelectedPawns)
        if (ZBPawn* pawn = ref.Get()) pawn->SetPawnSelection(false);
    static const std::vector<ZBPawn*> kNone;
    const std::vector<ZBPawn*>& fromSpells = root_ ? root_->SelectedPawnsFromSpells() : kNone;
    const std::vector<ZBPawn*>& basics = GetBasicPawnsWithNoSpellsSelection(true);
    customSelectedPawns.clear();
    auto add = [this](ZBPawn* pawn) {
        if (!pawn || !pawn->IsActiveAndAlive()) return;
        // A pawn may come both from a spell and from the basic ones, and is then added once, in
        // its earlier place.
        if (std::find(customSelectedPawns.begin(), customSelectedPawns.end(), pawn) != customSelectedPawns.end())
            return;
        customSelectedPawns.emplace_back(pawn);
        pawn->SetPawnSelection(true);
    };
    for (ZBPawn* pawn : fromSpells) add(pawn);
    for (ZBPawn* pawn : basics) add(pawn);
}

void ZBPawnManager::OnPawnSelectionChanged() {
    if (level_)
        for (const auto& ref : level_->pointsOfInterest)
            if (ZBPointOfInterestForPawns* poi = ref.Get()) poi->OnPawnSelectionChanged(customSelectedPawns);
    if (ZBStepLevel* level = Level()) level->StepEvents().cameraFocuses.emplace_back();
}

// First looks for a visible way-point the pawn already owns, so sending it again moves its own
// marker and uses up no second one. Only then does it take the first hidden one, whoever its last
// owner was. Null means that all are in use by others.
ZBGoalWayPoint* ZBPawnManager::GetFirstAvailableWaypointFor(const ZBPawn* forPawn) const {
    if (forPawn)
        for (const engine::Ref<ZBGoalWayPoint>& ref : especialPawnsWaypoints)
            if (ZBGoalWayPoint* wayPoint = ref.Get();
                wayPoint && wayPoint->isVisible && wayPoint->ownerPawn.Get() == forPawn)
                return wayPoint;
    for (const engine::Ref<ZBGoalWayPoint>& ref : especialPawnsWaypoints)
        if (ZBGoalWayPoint* wayPoint = ref.Get(); wayPoint && !wayPoint->isVisible) return wayPoint;
    return nullptr;
}

void ZBPawnManager::SendAllPawnsToSpawnerTargetPosition() {
    // Sends one pawn in spite of the plural: the first special one in the selection.
    ZBPawn* pawn = GetFirstEspecialPawnSelected();
    if (!pawn) return;
    ZBGoalWayPoint* target = GetFirstAvailableWaypointFor(pawn);
    if (!target) return;
    // The owner and the visibility below together mark the way-point as taken. With the owner
    // unset, the next send of the same pawn would pick another one.
    target->ownerPawn = pawn;
    pawn->ai2->SetGoal(target->transform()->position(), true);
    target->SetVisible(true);
    for (const engine::Ref<ZBGoalWayPoint>& ref : especialPawnsWaypoints)
        if (ZBGoalWayPoint* wayPoint = ref.Get()) wayPoint->UpdateArrowColor(wayPoint == target);
}

void ZBPawnManager::SendAllPawnToGoal() {
    if (CanSendSelectedPawnsAnywhere()) SendAllPawnsToSpawnerTargetPosition();
    // Only spawners of the current run are marked as sent; those of later runs keep their turn.
    for (ZBSpawner* spawner : TeamZeroSpawners(level_))
        if (spawner && spawner->runIdx == currSpawnerRunIdx && !spawner->alreadySendedUnits)
            spawner->alreadySendedUnits = true;
}

void ZBPawnManager::PrepareSendAnywhereTargets() {
    for (const engine::Ref<ZBGoalWayPoint>& ref : especialPawnsWaypoints)
        if (ZBGoalWayPoint* wayPoint = ref.Get()) {
            wayPoint->gameObject()->SetActive(true);
            wayPoint->Init();
        }
}

// Sends a pawn to its spawner's first target volume. Pawns of another run are left alone: with run
// 1 current, a pawn from a run-2 spawner keeps the goal it has, and so does one without a spawner.
void ZBPawnManager::SetPawnGoal(ZBPawn& pawn, int /*multiTargetIdx*/, bool ignorePawnsSelection) {
    const ZBSpawner* spawner = pawn.comesFromSpawner.Get();
    if (!IsPawnInPlay(pawn.pawnIndex) || !spawner || spawner->runIdx != currSpawnerRunIdx) return;
    // When the player may send pawns anywhere, only selected ones get the goal, unless the caller
    // asks to ignore the selection.
    if (!ignorePawnsSelection && CanSendSelectedPawnsAnywhere() &&
        std::find(customSelectedPawns.begin(), customSelectedPawns.end(), &pawn) == customSelectedPawns.end()) {
        logger.Log("Not sending pawn because is not on selection", &pawn);
        return;
    }
    const ZBTargetVolume* volume = spawner->targetsVolumes.empty() ? nullptr : spawner->targetsVolumes[0].Get();
    if (!volume) return;
    pawn.ai2->SetGoal(volume->GetPositionToGo(pawn.physicPosition()), true);
}

// Hiding is enough to free a way-point for the next send, so ownerPawn is left as it is.
void ZBPawnManager::HideAllWayPointsFor(const ZBPawn& pawn) {
    // Owned as a send owns it: the way-point's owner is the pawn.
    for (const engine::Ref<ZBGoalWayPoint>& ref : especialPawnsWaypoints)
        if (ZBGoalWayPoint* wayPoint = ref.Get();
            wayPoint && wayPoint->isVisible && wayPoint->ownerPawn.Get() == &pawn)
            wayPoint->SetVisible(false);
}

bool ZBPawnManager::IsSendAnywhereWayPoint(const ZBGoalWayPoint* wayPoint) const {
    for (const engine::Ref<ZBGoalWayPoint>& ref : especialPawnsWaypoints)
        if (ref.Get() == wayPoint) return true;
    return false;
}

// --- Queries ---------------------------------------------------------------------------------

int ZBPawnManager::GetAllPawnsOfType(ZBPawnType type, std::vector<ZBPawn*>& found) {
    const ZBPawnAbilityList* list = nullptr;
    switch (type) {
        case ZBPawnType::PawnBasic:
            // Basic pawns have no ability list, so the registry is scanned, and here only active,
            // living pawns go in, unlike the special types below.
            found.clear();
            for (int i = 0; i < numPawns; ++i)
                if (ZBPawn* pawn = GetPawnAt(i); pawn && pawn->IsBasicPawn() && pawn->IsActiveAndAlive())
                    found.push_back(pawn);
            return static_cast<int>(found.size());
        case ZBPawnType::PawnBomber: list = &pawnBomber; break;
        case ZBPawnType::PawnShieldBearer: list = &pawnShield; break;
        case ZBPawnType::PawnBuilder: list = &pawnBuilder; break;
        case ZBPawnType::pawnBrute: list = &pawnsBrute; break;
        case ZBPawnType::PawnLightningRod: list = &pawnsLightningRod; break;
        default:
            logger.Warn("Asked for all pawns of type, but pawnsType is not handled yet, pawntype: " +
                        std::to_string(static_cast<int>(type)));
            return 0;
    }
    // Not filtered: callers check IsActiveAndAlive, as a listed pawn may have been freed since.
    found.clear();
    for (int idx : list->pawnIndices)
        if (ZBPawn* pawn = GetPawnAt(idx)) found.push_back(pawn);
    return static_cast<int>(found.size());
}

ZBPawn* ZBPawnManager::GetFirstActiveEspecialPawn(ZBPawnType type) {
    // By the count: an unhandled type leaves the buffer as the last call filled it.
    const int count = GetAllPawnsOfType(type, allPawnsOfTypeUtilityList_);
    for (int i = 0; i < count; ++i)
        if (ZBPawn* pawn = allPawnsOfTypeUtilityList_[static_cast<size_t>(i)]; pawn->IsActiveAndAlive()) return pawn;
    return nullptr;
}

bool ZBPawnManager::atLeastOneSpecialPawnAlive(ZBPawnType type) const {
    for (int i = 0; i < numPawns; ++i)
        if (const ZBPawn* pawn = GetPawnAt(i); pawn && pawn->pawnType == type && IsPawnInPlay(i) && !pawn->IsDead())
            return true;
    return false;
}

bool ZBPawnManager::AnyPawnsAlive() const {
    for (int i = 0; i < numPawns; ++i)
        if (const ZBPawn* pawn = GetPawnAt(i); pawn && IsPawnInPlay(i) && !pawn->win && !pawn->IsDead()) return true;
    return false;
}

bool ZBPawnManager::IsCurrPawnsAlive() const {
    for (int i = 0; i < numPawns; ++i) {
        const ZBPawn* pawn = GetPawnAt(i);
        if (!pawn || !IsPawnInPlay(i) || pawn->win || pawn->IsDead()) continue;
        const ZBSpawner* spawner = pawn->comesFromSpawner.Get();
        if (spawner && spawner->runIdx == currSpawnerRunIdx) return true;
    }
    return false;
}

bool ZBPawnManager::IsAtLeastOnePawnOnWayPoint(bool ignoreSendPawnsAnywhereGoals) const {
    for (int i = 0; i < numPawns; ++i) {
        const ZBPawn* pawn = GetPawnAt(i);
        if (!pawn || !pawn->waitingOnWayPointGoal) continue;
        // With the flag on, pawns waiting on send-anywhere way-points do not count. FixedTick asks
        // this way, so they do not hold back the next run; OnSpawnedPawn counts them.
        if (ignoreSendPawnsAnywhereGoals && IsSendAnywhereWayPoint(pawn->currWayPointOwner.Get())) continue;
        return true;
    }
    return false;
}

int ZBPawnManager::GetLowestAvailableRunIdx() const {
    int lowest = kNoRunIdx;
    for (const ZBSpawner* spawner : TeamZeroSpawners(level_))
        if (spawner && spawner->gameObject()->activeInHierarchy()) lowest = std::min(lowest, spawner->runIdx);
    return lowest;
}

bool ZBPawnManager::IsTheLastPawn() const {
    int living = 0;
    int inGoal = 0;
    for (int i = 0; i < numPawns; ++i) {
        const ZBPawn* pawn = GetPawnAt(i);
        if (!pawn || !pawn->IsBasicPawn() || pawn->IsDead()) continue;
        living += 1;
        if (pawn->inFinalGoal) inGoal += 1;
    }
    // True when exactly one counted pawn is still outside the goal: 5 living with 4 in the goal
    // gives 5 == 4 + 1. With none living, 0 == 1 is false.
    return living == inGoal + 1;
}

bool ZBPawnManager::aliveAreStatic() const {
    const std::vector<ZBTeamStats>* teams = root_ ? root_->RoundTeamStats() : nullptr;
    if (!teams || teams->empty()) return false;
    const ZBTeamStats& team = teams->front();
    // Without the first test, a team with no survivors would pass as static, since 0 equals 0.
    return team.survivors > 0 && team.pawnsStatic == team.survivors;
}

ZBStepLevel* ZBPawnManager::Level() const { return root_ ? &root_->StepLevel() : nullptr; }

ZBGameManager* ZBPawnManager::Root() const { return root_ ? root_->Game() : nullptr; }

void ZBPawnManager::CountPlayerAction() {
    if (ZBStepLevel* root = Level()) root->CountPlayerAction();
}

void ZBPawnManager::ShowCantSendPawns(const engine::Vector3& at) const {
    if (HasPlayer()) root_->ShowCantSendPawns(at);
}

void ZBPawnManager::SendPawnsTo(const engine::Vector3& hitPoint, float yOffset,
                                const engine::Vector3& graphicsPosition) const {
    if (HasPlayer()) root_->SendPawnsTo(hitPoint, yOffset, graphicsPosition);
}

bool ZBPawnManager::HasPlayer() const { return root_ && root_->HasPlayerManager(); }

const ScriptableLevelData* ZBPawnManager::LevelData() const {
    return root_ ? root_->PlayedLevelData() : nullptr;
}

const std::vector<ZBTeamStats>* ZBPawnManager::TeamStats() const {
    return root_ ? root_->RoundTeamStats() : nullptr;
}

const std::vector<ZBStatOverride>* ZBPawnManager::StatOverrides() const {
    return root_ ? &root_->LevelStatOverrides() : nullptr;
}

float ZBPawnManager::PathPointRaise() const { return root_ ? root_->PathPointRaise() : 0.0f; }

SeededRandom* ZBPawnManager::LevelRandom() const { return root_ ? &root_->StepLevel().LevelRandom() : nullptr; }

const ZBPawnRules& ZBPawnManager::Rules() const {
    // A static object, so the returned reference stays valid when there is no root yet and callers
    // need no null check.
    static const ZBPawnRules defaults;
    return root_ ? root_->PawnRules() : defaults;
}

// The first row that names the type wins; a type in no row gets the default of the rules.
PlodlinsNavEntityConfig ZBPawnManager::GetNavObsTypeForEspecialPawn(const ZBPawnRules& rules, ZBPawnType type) {
    for (const ZBPlodlinsCollisionsWithOthersConfigs& row : rules.navObsTypesPerEspecialPawn)
        if (std::find(row.pawnTypes.begin(), row.pawnTypes.end(), type) != row.pawnTypes.end()) return row.navObsType;
    return rules.defaultNavObsTypeForEspecialUnits;
}

bool ZBPawnManager::ShouldPlodletCollWithEspecialPawn(const ZBPawnRules& rules, ZBPawnType type) {
    // Decided before the table, so no row can switch off collisions with basic pawns.
    if (type == ZBPawnType::PawnBasic) return true;
    for (const ZBPlodlinsCollisionsWithOthersConfigs& row : rules.navObsTypesPerEspecialPawn)
        if (std::find(row.pawnTypes.begin(), row.pawnTypes.end(), type) != row.pawnTypes.end())
            return row.physiclyCollide;
    return rules.defaultPlodletsCollideWithEspecialPawns;
}

// --- Full-efficiency bonus ---------------------------------------------------------------------

void ZBPawnManager::OnFullEfficiencyPathStart() {
    // Set before the pawns are refreshed, because RefreshFullEfficiencyModifiersForPawn reads it
    // to choose between adding and taking away.
    hasFullEfficiency = true;
    PlayPawnsCelebrationSound();
    // The three modifiers are built together on first use and shared by all pawns, so testing the
    // speed one is enough. They carry this manager as their source, by which a pawn's bonus is
    // found again. Speed and steering are summed onto the stat, while the acceptance radius is set
    // outright.
    if (!OnFullEfficiencySpeedModifier) {
        OnFullEfficiencySpeedModifier =
            std::make_shared<ZBAttributeModifier>(this, fullEfficiencySpeedModifierValue, AttributeOperation::Sum);
        OnFullEfficiencySteerModifier =
            std::make_shared<ZBAttributeModifier>(this, fullEfficiencySteerModifierValue, AttributeOperation::Sum);
        OnFullAcceptanceRadiusModifier =
            std::make_shared<ZBAttributeModifier>(this, fullEfficiencyAcceptanceRadiusValue, AttributeOperation::Set);
    }
    for (int i = 0; i < numPawns; ++i)
        if (ZBPawn* pawn = GetPawnAt(i); pawn && pawn->IsBasicPawn() && pawn->IsActiveAndAlive())
            RefreshFullEfficiencyModifiersForPawn(*pawn);
}

void ZBPawnManager::OnFullEfficiencyPathEnds() {
    hasFullEfficiency = false;
    StopPawnsCelebrationSound();
    // Without modifiers the bonus has not started yet, so no pawn can hold it.
    if (!OnFullEfficiencySpeedModifier) return;
    for (int i = 0; i < numPawns; ++i)
        if (ZBPawn* pawn = GetPawnAt(i); pawn && pawn->IsBasicPawn() && pawn->IsActiveAndAlive())
            RefreshFullEfficiencyModifiersForPawn(*pawn);
}

void ZBPawnManager::PlayPawnsCelebrationSound() {
    if (pawnsCelebrationAudio.IsAlive()) ZBStepSounds::Play(Level(), ZBStepSound::HeldOf(pawnsCelebrationAudio, true));
}

void ZBPawnManager::StopPawnsCelebrationSound() {
    if (pawnsCelebrationAudio.IsAlive()) ZBStepSounds::Play(Level(), ZBStepSound::HeldOf(pawnsCelebrationAudio, false));
}

void ZBPawnManager::OnGroundPathUpdated() {
    // Special pawns sent anywhere follow their way-point, not the board's way.
    const bool everyPawn = !(HasPlayer() && Rules().canSendSpecialPawnAnywhere);
    for (int i = 0; i < numPawns; ++i) {
        ZBPawn* pawn = GetPawnAt(i);
        if (!pawn || !pawn->IsActiveAndAlive() || !(everyPawn || pawn->IsBasicPawn())) continue;
        // Only marks the path as out of date; no path is worked out here. A pawn without a
        // blackboard is passed over.
        if (ZBPawnAI* ai = &*pawn->ai2; ai->blackboard) ai->blackboard->groundPathDirty = true;
    }
}

void ZBPawnManager::RefreshFullEfficiencyModifiersForPawn(ZBPawn& pawn) {
    // Comes before the early returns, so even a pawn without a speed stat shows the right
    // celebration state.
    pawn.celebrating = hasFullEfficiency;
    ZBAttributeController* attributes = &*pawn.attributesController;
    if (!OnFullEfficiencySpeedModifier || !attributes->HasAttribute(ZBStatsList::PAWN_SPEED_LEVEL))
        return;
    // The speed stat stands for all three: whoever holds this manager's modifier there is taken to
    // hold the whole bonus. That is why a pawn without that stat gets no part of it.
    const bool holdsBonus = attributes->GetAttribute(ZBStatsList::PAWN_SPEED_LEVEL)->GetModifier(this) != nullptr;
    const std::pair<std::string_view, const std::shared_ptr<ZBAttributeModifier>*> bonus[] = {
        {ZBStatsList::PAWN_SPEED_LEVEL, &OnFullEfficiencySpeedModifier},
        {ZBStatsList::PAWN_STEER_LEVEL, &OnFullEfficiencySteerModifier},
        {ZBStatsList::PAWN_AI_ACCEPT_RADIUS, &OnFullAcceptanceRadiusModifier},
    };
    // Nothing to do when wish and state agree. Otherwise a pawn is either owed the bonus, flag on
    // and not held, or has to lose it, flag off and still held, which makes repeated calls
    // harmless.
    if (hasFullEfficiency == holdsBonus) return;
    for (const auto& [key, modifier] : bonus) {
        if (!attributes->HasAttribute(key)) continue;
        ZBAttribute* attribute = attributes->GetAttribute(key);
        if (hasFullEfficiency)
            attribute->RegisterModifierOnlyIfNew(*modifier);
        else
            attribute->UnregisterModifier(*modifier);
    }
}

void ZBPawnManager::OnSpawnedPawn(ZBPawn* newPawn) {
    if (!newPawn) return;
    if (root_ && root_->PawnRules().spawnType == SpawnTypes::PerSecond) {
        // Pawns come out one by one: a special one joins the selection as it appears, and the
        // first pawn out starts the run.
        if (!newPawn->IsBasicPawn()) GatherSelectedPawnsFromSpells();
        ZBStepLevel& level = root_->StepLevel();
        // Passing false counts pawns on send-anywhere way-points too, so any pawn waiting on a
        // way-point keeps a new spawn from starting the run.
        if (level.RoundState() == ZBGameState::Waiting && !IsAtLeastOnePawnOnWayPoint(false))
            level.StartRunOnFirstSpawn();
    }
    // A pawn from the pool may have missed a start or an end of the bonus, since those reach only
    // active pawns; this brings it in line with the present state.
    RefreshFullEfficiencyModifiersForPawn(*newPawn);
}
