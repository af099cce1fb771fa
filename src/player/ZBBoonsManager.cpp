/*
 * Carries a boon from the panel to its effect. ActiveBoon queues a thunderbolt or reinforcements
 * and puts the targets in focus; Tick turns a tap into a Boon command through ResolveStrike;
 * ApplyStrike later finds the named objects again and strikes them. Hints skip the queue and are
 * spent at once. A strike applied in a step leaves its visual side as owed flags and a list of
 * ended boons, which the next Tick settles. Init has to come first, as it supplies the game
 * manager, profile, input manager and hints the rest works with.
 */
#include "player/ZBBoonsManager.h"

#include "presentation/camera/ZBCameraController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Register.h"

#include "core/ZBLayer.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBGiantGhostController.h"
#include "level_objects/ZBSpookController.h"
#include "level_objects/ZBTrapController.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_ui/ZBUIGameplay.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"
#include "player/ZBBoonThunderBolt.h"
#include "player/ZBCommandObjects.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBRootReads.h"
#include "player/ZBHintPoint.h"
#include "player/ZBSimpleInputManager.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBTransaction.h"

ZB_REGISTER_COMPONENT(ZBBoonsManager);

namespace {

// Renderer objects only: a collider's object keeps its layer, so queries see the same world.
void SetRenderLayerUnder(engine::GameObject* root, int layer) {
    if (!root) return;
    std::vector<engine::Renderer*> renderers;
    root->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* renderer : renderers) {
        engine::GameObject* go = renderer->gameObject();
        if (!go->GetComponent<engine::Collider>()) go->layer = layer;
    }
}

}  // namespace

void ZBBoonsManager::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, thunderBolt);
    ZB_FIELD(v, totalPawnsReinforcements);
}

void ZBBoonsManager::Init(ZBGameManager* gm) {
    gameManager_ = gm;
    visibilityHints = true;
    player = gm ? gm->Profile() : nullptr;
    hints.clear();
    // Hidden hint points are hint points too.
    GetComponentsInChildren(hints, true);
    amountHints = static_cast<int>(hints.size());
    engine::Transform* camera = nullptr;
    if (engine::Camera* main = engine::Camera::main()) camera = main->transform();
    // The card data is fetched only when there is a hint point to hand it to.
    const ZBUpgradeDatasList* cards = hints.empty() ? nullptr : ZBUpgradeDatasList::Get();
    for (ZBHintPoint* hint : hints) hint->Init(camera, player, cards);

    const ScriptableLevelData* level = gm ? gm->currentLevelData.Get() : nullptr;
    levelIdx = level && level->isMainLevel ? level->idx : -1;
    // The round's end and StartRun read the level's record without creating it: it is made here.
    const ZBPlayerLevelProgression* record = level && player ? player->GetLevelProgress(level->levelId, true) : nullptr;
    // A saved count above the level's hint points is cut down: a record of 5 in a level with 3
    // reveals 3. Without a level, profile or record it starts at 0.
    currentHint = std::min(amountHints, record ? record->amountHintsActives : 0);
    for (int i = 0; i < currentHint; ++i) hints[static_cast<size_t>(i)]->ActiveHint(true);

    // Without a strike object a spent thunderbolt would hold the taps for good: make a bare one.
    if (!thunderBolt.Get()) thunderBolt = gameObject()->AddComponent<ZBBoonThunderBolt>();
    sInputManager = gm ? gm->inputsManager.Get() : nullptr;
    boonInQueue.clear();
    currTimeBoonAnim = 0.0f;
    ChangeRenderMask(false);
}

// Leaves currentHint and the queue as they are, so a boon that is armed but not yet tapped is not
// dropped here.
void ZBBoonsManager::Restart() {
    for (ZBHintPoint* hint : hints) hint->Restart();
    if (ZBBoonThunderBolt* bolt = thunderBolt.Get()) bolt->Restart();
    // As with a strike: a reinforcement's end still under way lets the taps go with the old round.
    if (reinforcementEndSteps_ >= 0) waitToEndBoon = false;
    reinforcementEndSteps_ = -1;
    justUsedBoon = false;
    justUsedBoonFlag = false;
}

void ZBBoonsManager::ActiveBoon(BoonsType type) {
    switch (type) {
        case BoonsType::hint:
            UseHintBoon();
            break;
        case BoonsType::reinforcements:
            // Arming spends nothing; the boon is paid for by the strike that finds its target. The
            // same goes for the thunderbolt below.
            AddBoonInQueue({BoonsType::reinforcements});
            SetLayerInPawns(ZBLayer::Focused);
            ChangeRenderMask(true);
            // Stays set past the strike itself, until the fixed steps have counted out its wait.
            waitToEndBoon = true;
            break;
        case BoonsType::thunderbolt:
            AddBoonInQueue({BoonsType::thunderbolt});
            SetThunderTargetsLayer(ZBLayer::Focused);
            ChangeRenderMask(true);
            waitToEndBoon = true;
            break;
        default:
            break;
    }
}

void ZBBoonsManager::UseHintBoon() {
    if (!IsAllHintShowed()) {
        // The hint is paid for before anything is revealed, so an empty inventory or a missing
        // profile leaves everything unchanged.
        if (!player || !player->inventory.SpendIfHasBoons(BoonsType::hint, 1)) return;
        // currentHint is still the old count here, so this brings back the earlier hints; the new
        // one is activated on its own below.
        if (!visibilityHints) ChangeVisibility();
        // The count of revealed hints is also the index of the next: with 2 revealed, hints[2] is
        // the third. The IsAllHintShowed test above keeps it in range.
        ZBHintPoint* next = hints[static_cast<size_t>(currentHint)];
        next->ActiveHint(true);
        currentHint += 1;
        const ScriptableLevelData* level = gameManager_ ? gameManager_->currentLevelData.Get() : nullptr;
        if (level)
            if (ZBPlayerLevelProgression* record = player->GetLevelProgress(level->levelId, true))
                record->amountHintsActives = currentHint;
        // Saved last, when both the inventory and the level's hint count have changed.
        player->Save();
    }
    // Also reached when every hint is already shown: the boon then costs nothing and only turns
    // the focus on.
    SetLayerInPawns(ZBLayer::Focused);
    ChangeRenderMask(true);
    RefreshPanel();
}

// A type already queued keeps its place. With no duplicates, erasing the first match is enough to
// disarm a type.
void ZBBoonsManager::AddBoonInQueue(const ZBBoonsQueue& entry) {
    if (std::find(boonInQueue.begin(), boonInQueue.end(), entry) == boonInQueue.end()) boonInQueue.push_back(entry);
}

void ZBBoonsManager::DesactiveBoon(BoonsType type) {
    EndBoonLooks(type);
    if (auto it = std::find(boonInQueue.begin(), boonInQueue.end(), ZBBoonsQueue{type}); it != boonInQueue.end())
        boonInQueue.erase(it);
}

void ZBBoonsManager::EndBoon(BoonsType type) {
    // One tap can aim the bolt several times, and each aim comes through here, so a type may be
    // listed more than once before the next tick. It is noted whether or not it is still queued.
    endedLooks_.push_back(type);
    if (auto it = std::find(boonInQueue.begin(), boonInQueue.end(), ZBBoonsQueue{type}); it != boonInQueue.end())
        boonInQueue.erase(it);
}

void ZBBoonsManager::EndBoonLooks(BoonsType type) {
    // The thunderbolt's targets are put back whichever type ended; the pawns' layer is not reset
    // here.
    SetThunderTargetsLayer(ZBLayer::Default);
    ChangeRenderMask(false);
    if (ZBUIGameplay* hud = ZBRootReads::Hud(gameManager_)) hud->OnActionBoon(false, type);
}

void ZBBoonsManager::FixedTick(const ZBStep& step) {
    if (ZBBoonThunderBolt* bolt = thunderBolt.Get()) bolt->FixedTick(step);
    // The bolt is stepped before this exit, since its wait runs independently of the
    // reinforcement's.
    if (reinforcementEndSteps_ < 0) return;
    reinforcementEndSteps_ += 1;
    // The count starts at 0 when the reinforcement is spent, so with steps of 0.02 s the 25th call
    // from then lets the taps go.
    if (reinforcementEndSteps_ >= ZBBoonThunderBolt::StepsPerWait(step.deltaTime)) {
        reinforcementEndSteps_ = -1;
        waitToEndBoon = false;
    }
}

// Only the queue and the looks are reset; a strike already under way runs on.
void ZBBoonsManager::CleanBoons() {
    boonInQueue.clear();
    SetThunderTargetsLayer(ZBLayer::Default);
    SetLayerInPawns(ZBLayer::Default);
    ChangeRenderMask(false);
}

void ZBBoonsManager::ChangeVisibility() {
    visibilityHints = !visibilityHints;
    // Only revealed hints are switched; the others have not had their turn and must stay as they
    // are.
    for (int i = 0; i < currentHint && i < amountHints; ++i)
        hints[static_cast<size_t>(i)]->gameObject()->SetActive(visibilityHints);
    // Hiding the hints also drops the focus that UseHintBoon turned on. Showing them again does
    // not bring it back.
    if (!visibilityHints) {
        SetLayerInPawns(ZBLayer::Default);
        ChangeRenderMask(false);
    }
}

void ZBBoonsManager::Tick(float deltaTime) {
    // The first tick after a strike raises justUsedBoon and the second clears it together with the
    // flag, so whoever polls once a frame gets a full tick to see it.
    if (justUsedBoonFlag) {
        if (justUsedBoon) {
            justUsedBoon = false;
            justUsedBoonFlag = false;
        } else {
            justUsedBoon = true;
        }
    }
    for (ZBHintPoint* hint : hints) hint->Tick(deltaTime);
    // What the steps since the last frame ended, as the frame shows it.
    for (BoonsType type : endedLooks_) EndBoonLooks(type);
    endedLooks_.clear();
    // Set by every matched strike, including one whose target has no life controller and which
    // therefore never reaches the bolt's aim and EndBoon.
    if (strikeLooksOwed_) {
        strikeLooksOwed_ = false;
        SetThunderTargetsLayer(ZBLayer::Default);
        ChangeRenderMask(false);
    }
    if (reinforcementLooksOwed_) {
        reinforcementLooksOwed_ = false;
        SetLayerInPawns(ZBLayer::Default);
        ChangeRenderMask(false);
        RefreshPanel();
    }
    // The owed looks are settled above this exit because they are due whether or not there is a
    // tap.
    if (!sInputManager || !sInputManager->justPressed() || boonInQueue.empty()) return;
    // Assumed until some armed boon resolves, so a tap that hits nothing useful leaves this as its
    // reason.
    lastStrikeRefusal = ZBTapRefusal::NoBoonTarget;
    // Oldest boon first. The first one with a target takes the tap, so a tap makes at most one
    // command; the entry stays queued until the command is applied.
    for (const ZBBoonsQueue& entry : boonInQueue) {
        ZBCommand strike;
        if (!ResolveStrike(entry.boonType, strike)) continue;
        lastStrikeRefusal = ZBTapRefusal::None;
        if (ZBGameManager* gm = gameManager_) {
            gm->QueueCommand(strike);
            gm->worldGestures += 1;
        }
        return;
    }
}

namespace {

// The object of the first hit under the pointer on the layer that carries a T, or null.
template <class T> engine::GameObject* HitCarrying(ZBSimpleInputManager& input, int layer) {
    // The type of this pointer selects what the query looks for, and the query fills it in; the
    // object returned is the one carrying that component.
    T* item = nullptr;
    return input.IsPointerOverWorldObjectOfType(item, LayerMaskOf({layer})) ? item->gameObject() : nullptr;
}

// Every test of a thunderbolt's tap, in its order: each object found is struck, once.
std::vector<engine::GameObject*> ThunderboltTargets(ZBSimpleInputManager& input) {
    std::vector<engine::GameObject*> found;
    auto add = [&found](engine::GameObject* go) {
        // An object can pass more than one test, such as a ghost part that also carries a spook
        // controller. It is listed once, at its first match, and StrikeThunderbolt runs all its
        // own tests on it again.
        if (go && std::find(found.begin(), found.end(), go) == found.end()) found.push_back(go);
    };
    add(HitCarrying<ZBPhysicsHazard>(input, ZBLayer::PhysicsObject));
    add(HitCarrying<ZBPhysicsHazard>(input, ZBLayer::HazardCollision));
    // Every object has a Transform, so this accepts whatever is hit on the Default layer and then
    // looks up the hierarchy for a ghost. What is kept is the object hit, not the ghost above it.
    if (engine::GameObject* go = HitCarrying<engine::Transform>(input, ZBLayer::Default))
        if (go->GetComponentInParent<ZBGiantGhostController>()) add(go);
    if (engine::GameObject* go = HitCarrying<ZBTarget>(input, ZBLayer::Pawn)) {
        // The component is certain to be there, since HitCarrying returned the object that carries
        // it.
        const ZBPawn* pawn = go->GetComponent<ZBTarget>()->pawn.Get();
        if (pawn && pawn->pawnType == ZBPawnType::PawnGloomBro) add(go);
    }
    add(HitCarrying<ZBSpookController>(input, ZBLayer::Default));
    return found;
}

}  // namespace

bool ZBBoonsManager::ResolveStrike(BoonsType type, ZBCommand& out) {
    if (!sInputManager) return false;
    std::vector<engine::GameObject*> hits;
    if (type == BoonsType::thunderbolt) hits = ThunderboltTargets(*sInputManager);
    if (type == BoonsType::reinforcements) hits.push_back(HitCarrying<ZBSpawner>(*sInputManager, ZBLayer::Spawner));
    // The command names its objects by path instead of pointer, so they are looked up afresh when
    // it is applied.
    std::vector<std::string> paths;
    for (engine::GameObject* hit : hits)
        if (std::string path = ZBCommandObjects::PathOf(hit); !path.empty()) paths.push_back(std::move(path));
    if (paths.empty()) return false;
    // Nothing is written to out before this point, so a false return leaves the caller's command
    // as it was.
    out = ZBCommand{};
    out.kind = ZBCommandKind::Boon;
    out.boon = type;
    // Paths A, B, C become object A with alsoStruck B, C; ApplyStrike joins them again in the same
    // order.
    out.object = paths.front();
    out.alsoStruck.assign(paths.begin() + 1, paths.end());
    return true;
}

void ZBBoonsManager::ApplyStrike(const ZBCommand& c) {
    // The boon may have been disarmed between the tap and the step, or spent by an earlier
    // command; the strike then does nothing and costs nothing.
    if (c.kind != ZBCommandKind::Boon || !boonIsActive(c.boon)) return;
    if (c.boon == BoonsType::thunderbolt) {
        std::vector<engine::GameObject*> hits;
        // An object that can no longer be found is passed over, and the others are still struck.
        if (engine::GameObject* hit = ZBCommandObjects::Find(c.object)) hits.push_back(hit);
        for (const std::string& more : c.alsoStruck)
            if (engine::GameObject* hit = ZBCommandObjects::Find(more)) hits.push_back(hit);
        StrikeThunderbolt(hits);
    }
    if (c.boon == BoonsType::reinforcements)
        if (engine::GameObject* hit = ZBCommandObjects::Find(c.object)) StrikeReinforcements(*hit);
}

// Each object is known by its layer and what it carries, as the tap found it. The tests run in
// the tap's order over all of them: one strike object, aimed again by every later match.
bool ZBBoonsManager::StrikeThunderbolt(const std::vector<engine::GameObject*>& hits) {
    ZBBoonThunderBolt* bolt = thunderBolt.Get();
    // Raised by the match alone, even if there is no life to kill, and decides whether the boon is
    // spent.
    bool matched = false;
    auto strikeLife = [&](ZBLifeController* life) {
        matched = true;
        if (bolt && life) bolt->ActiveThunder(this, life);
    };
    auto strikeObject = [&](engine::Transform* obj) {
        matched = true;
        if (bolt && obj) bolt->ActiveThunder(this, obj);
    };
    auto hazardOn = [](engine::GameObject* hit, int layer) {
        return hit->layer == layer ? hit->GetComponent<ZBPhysicsHazard>() : nullptr;
    };
    auto ghostOf = [](engine::GameObject* hit) {
        return hit->layer == ZBLayer::Default ? hit->GetComponentInParent<ZBGiantGhostController>() : nullptr;
    };
    auto spookOf = [](engine::GameObject* hit) {
        return hit->layer == ZBLayer::Default ? hit->GetComponent<ZBSpookController>() : nullptr;
    };
    for (engine::GameObject* hit : hits)
        if (ZBPhysicsHazard* hazard = hazardOn(hit, ZBLayer::PhysicsObject))
            strikeLife(hazard->hazzardLifeController.Get());
    for (engine::GameObject* hit : hits)
        if (ZBPhysicsHazard* hazard = hazardOn(hit, ZBLayer::HazardCollision)) {
            // This root goes inactive within the step, without waiting for the bolt; the life
            // controller is dealt with when the blast comes.
            if (engine::Transform* root = hazard->mainParent.Get()) root->gameObject()->SetActive(false);
            strikeLife(hazard->hazzardLifeController.Get());
        }
    for (engine::GameObject* hit : hits)
        if (ZBGiantGhostController* ghost = ghostOf(hit)) {
            // Frozen now, while the object struck is hidden only at the blast, half a second of
            // steps later.
            ghost->Freeze(true);
            // the ghost's own trap would go on firing under a frozen ghost
            if (auto* trap = ghost->GetComponentInChildren<ZBTrapController>(true)) trap->DesactiveTrap = true;
            strikeObject(hit->transform());
        }
    for (engine::GameObject* hit : hits)
        if (const ZBTarget* target = hit->layer == ZBLayer::Pawn ? hit->GetComponent<ZBTarget>() : nullptr)
            if (ZBPawn* pawn = target->pawn.Get(); pawn && pawn->pawnType == ZBPawnType::PawnGloomBro)
                strikeLife(pawn->lifeController.Get());
    for (engine::GameObject* hit : hits)
        if (ZBSpookController* spook = spookOf(hit)) {
            // As with the ghost, the freeze comes at once and the hiding with the blast.
            spook->Freeze(true);
            strikeObject(spook->transform());
        }
    // Leaves before the transaction, so a strike that matched nothing spends nothing and the boon
    // stays armed.
    if (!matched) return false;
    ZBTransaction::Init(ZBTransaction::kSpeedBoons, "spend_thunderbolt_boon");
    ZBTransaction::TakeBoon(BoonsType::thunderbolt, 1);
    ZBTransaction::Commit();
    // The layers and the camera belong to the frame, so the step only notes that they are due.
    strikeLooksOwed_ = true;
    justUsedBoonFlag = true;
    lastUsedBoonType = BoonsType::thunderbolt;
    return true;
}

bool ZBBoonsManager::StrikeReinforcements(engine::GameObject& hit) {
    ZBSpawner* spawner = hit.layer == ZBLayer::Spawner ? hit.GetComponent<ZBSpawner>() : nullptr;
    if (!spawner) return false;
    for (int i = 0; i < totalPawnsReinforcements; ++i) {
        ZBPawn* pawn = spawner->CreatePawn(true, engine::Vector3::zero, ZBPawnType::PawnBasic, spawner->teamIdx);
        // When the spawner gives no pawn, no further tries are made; those already released stay.
        if (!pawn) break;
        // Released like the spawner's own pawns, so they take its goal.
        spawner->numSpawnedUnits += 1;
        // The count is raised first, so a receiver that reads it finds the new pawn included.
        for (iSpawnerCallbackReceiver* user : spawner->callbackUsers) user->OnSpawnedPawn(pawn);
    }
    // Takes the entry out of the queue within this step, so a second command for the same boon is
    // turned away by ApplyStrike.
    RutineDesactiveBoon(BoonsType::reinforcements);
    ZBTransaction::Init(ZBTransaction::kSpeedBoons, "spend_reinforcements_boon");
    ZBTransaction::TakeBoon(BoonsType::reinforcements, 1);
    ZBTransaction::Commit();
    // The pawns' layer, the focus effect and the panel are the frame's: its next tick.
    reinforcementLooksOwed_ = true;
    justUsedBoonFlag = true;
    lastUsedBoonType = BoonsType::reinforcements;
    return true;
}

// Whatever kind is passed, it is the reinforcement that ends.
void ZBBoonsManager::RutineDesactiveBoon(BoonsType /*type*/) {
    EndBoon(BoonsType::reinforcements);
    // Moving from -1 to 0 starts the wait that FixedTick counts; waitToEndBoon stays set until it
    // is over.
    reinforcementEndSteps_ = 0;
}

bool ZBBoonsManager::CanUseBoon(BoonsType type) const {
    switch (type) {
        case BoonsType::thunderbolt:
        case BoonsType::reinforcements:
            // The inventory is not consulted for these two, so true says nothing about how many
            // the player owns.
            return true;
        case BoonsType::hint: {
            return player && player->inventory.GetBoons(BoonsType::hint) > 0;
        }
        default:
            return false;
    }
}

bool ZBBoonsManager::boonIsActive(BoonsType type) const {
    return std::find(boonInQueue.begin(), boonInQueue.end(), ZBBoonsQueue{type}) != boonInQueue.end();
}

ZBHintPoint* ZBBoonsManager::FirstRevealedHintFor(const ZBSpells* spell) const {
    // Hints are searched in the order they were revealed. If two share a spell, the earlier one
    // answers for position and use alike.
    for (int i = 0; i < currentHint && i < amountHints; ++i)
        if (ZBHintPoint* hint = hints[static_cast<size_t>(i)]; hint->spellUsed() == spell) return hint;
    return nullptr;
}

bool ZBBoonsManager::ExistHintWithSpell(const ZBSpells* spell) const {
    // Visibility counts only in this test; GetHintPosition and UseHint find a revealed hint even
    // while the hints are hidden.
    return visibilityHints && FirstRevealedHintFor(spell) != nullptr;
}

engine::Vector3 ZBBoonsManager::GetHintPosition(const ZBSpells* spell) const {
    const ZBHintPoint* hint = FirstRevealedHintFor(spell);
    // The zero vector can also be a real position, so ask ExistHintWithSpell to tell whether there
    // is a hint.
    return hint ? hint->position() : engine::Vector3::zero;
}

void ZBBoonsManager::UseHint(const ZBSpells* spell) {
    if (ZBHintPoint* hint = FirstRevealedHintFor(spell)) hint->UseHint();
}

void ZBBoonsManager::SetLayerInPawns(int layer) {
    if (const ZBPawnManager* pawns = ZBRootReads::Pawns(gameManager_))
        for (const engine::Ref<ZBPawn>& ref : pawns->pawns)
            if (ZBPawn* pawn = ref.Get()) SetRenderLayerUnder(pawn->gameObject(), layer);
}

void ZBBoonsManager::SetLayerInBoulders(int layer) { SetLayerInHazzards(ZBHazzardType::Cannon, layer); }

void ZBBoonsManager::SetLayerInHazzards(ZBHazzardType hazzard, int layer) {
    const ZBLevelContext* level = gameManager_ ? gameManager_->LevelContext() : nullptr;
    if (!level) return;
    for (const engine::Ref<ZBPhysicsHazard>& ref : level->GetPhysicHazzards())
        if (const ZBPhysicsHazard* item = ref.Get(); item && item->zbHazzardType == hazzard) {
            // Cannons need no root; the other kinds are drawn from their root only.
            engine::Transform* root = item->mainParent.Get();
            if (root)
                SetRenderLayerUnder(root->gameObject(), layer);
            else if (hazzard == ZBHazzardType::Cannon)
                SetRenderLayerUnder(item->gameObject(), layer);
        }
}

void ZBBoonsManager::SetLayerInGloomBros(int layer) {
    if (const ZBPawnManager* pawns = ZBRootReads::Pawns(gameManager_))
        for (const engine::Ref<ZBPawn>& ref : pawns->pawns)
            if (ZBPawn* pawn = ref.Get(); pawn && pawn->pawnType == ZBPawnType::PawnGloomBro)
                SetRenderLayerUnder(pawn->gameObject(), layer);
}

void ZBBoonsManager::SetLayerInPawnsSkulls(int layer) {
    const ZBLevelContext* level = gameManager_ ? gameManager_->LevelContext() : nullptr;
    if (!level) return;
    // Only enemies that carry a spook controller change layer, matching what a thunderbolt can
    // strike among them.
    for (const engine::Ref<ZBDangerousEnemy>& ref : level->dangerousEnemies)
        if (ZBDangerousEnemy* enemy = ref.Get())
            if (ZBSpookController* spook = enemy->GetComponent<ZBSpookController>())
                SetRenderLayerUnder(spook->gameObject(), layer);
}

// Used with Focused to arm and with Default to put back. Both go through the same set of targets,
// so a kind added here is restored as well.
void ZBBoonsManager::SetThunderTargetsLayer(int layer) {
    SetLayerInBoulders(layer);
    // Cannons are missing from this list because SetLayerInBoulders has just handled them.
    for (ZBHazzardType kind : {ZBHazzardType::TrapSpikes, ZBHazzardType::Pendulum, ZBHazzardType::RollingCrusher})
        SetLayerInHazzards(kind, layer);
    // These are pawns too, so SetLayerInPawns reaches the same renderers and the later of the two
    // calls decides their layer.
    SetLayerInGloomBros(layer);
    SetLayerInPawnsSkulls(layer);
}

void ZBBoonsManager::RefreshPanel() {
    // Either the HUD or its panel may be absent, in which case there is nothing to redraw.
    if (ZBUIGameplay* hud = ZBRootReads::Hud(gameManager_))
        if (ZBUIBoonSelection* panel = hud->BoonSelector.Get()) panel->Refresh();
}

void ZBBoonsManager::ChangeRenderMask(bool focus) {
    // Recorded before the camera is looked up, so the wish is kept even when there is no camera to
    // carry it out.
    focusEffect = focus;
    if (ZBGameManager* gm = gameManager_)
        if (ZBCameraController* camera = gm->gameCamera.Get()) camera->ChangeRenderMask(focus);
}
