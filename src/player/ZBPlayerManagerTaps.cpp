// The tests of a tap and what a tap on a pawn does.
#include <algorithm>

#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPushableTileObject.h"
#include "core/ZBLayer.h"
#include "engine/render/Camera.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBButtonTrap.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBFenceRotate.h"
#include "level_ui/ZBUIButtonSpell.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "menus/ZBUIButton.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBPointerHits.h"
#include "player/ZBRootReads.h"
#include "player/ZBSimpleInputManager.h"
#include "player/ZBSpellManager.h"
#include "profile/ZBSpells.h"
#include "presentation/camera/ZBCameraController.h"

namespace {

// A target without a life controller, or no target, counts as not dead, so PressedOnDestructible
// still accepts such an object.
bool TargetIsDead(const ZBTarget* target) {
    const ZBLifeController* life = target ? target->lifeController.Get() : nullptr;
    return life && life->IsDead();
}

// Null when there is no HUD or the HUD has no spell bar; HandleClickOnPawns checks for it before
// each use.
ZBUISpellsCreation* SpellBar(const ZBGameManager* root) {
    const ZBUIGameplay* hud = ZBRootReads::Hud(root);
    return hud ? hud->SpellsSelector.Get() : nullptr;
}

}  // namespace

// --- Camera ----------------------------------------------------------------------------------

engine::Camera* ZBPlayerManager::ViewCamera() const {
    // The level's camera rig comes first and the engine's main camera is the fallback, which may
    // itself be null; CameraPosition allows for that.
    if (ZBCameraController* rig = cameraController.Get())
        if (engine::Camera* cam = rig->GetCamera()) return cam;
    return engine::Camera::main();
}

engine::Vector3 ZBPlayerManager::CameraPosition() const {
    const engine::Camera* cam = ViewCamera();
    return cam ? cam->transform()->position() : engine::Vector3::zero;
}

// --- Ground validity -------------------------------------------------------------------------

bool ZBPlayerManager::WasValidGroundHit(ZBGround* ground, const engine::RaycastHit& hit) {
    // Must run before IsSurfaceTile below, which needs the set of surface tiles filled. This test
    // decides whether a hit counts as floor to walk on. It also refuses a null ground and one
    // without a tile group, and its callers rely on that when they use TileGroup() unchecked.
    RefillSurfaceTilesIfEmpty();
    if (!ground) return false;
    if (ground->typeGround == ZBTypeGround::Box || ground->typeGround == ZBTypeGround::Fence) return false;
    if (ground->typeGround == ZBTypeGround::Plank) {
        // Only the plank's top face: its side faces are not a floor.
        const engine::Transform* hitObject = hit.transform();
        // The normal is turned into the plank's own space so that a tilted plank still counts:
        // tilted by 20 degrees, its top normal leans in the world but is (0,1,0) locally. A side
        // face gives a sideways local normal and fails.
        const engine::Vector3 local = hitObject ? hitObject->InverseTransformDirection(hit.normal) : hit.normal;
        // Physics normals carry rounding of about 1e-5.
        if (!engine::Vector3::Approximately(local, engine::Vector3::up, 1e-3f)) return false;
    }
    if (ground->gameObject()->layer == ZBLayer::Wall) return false;
    const ZBTileGroup* group = ground->TileGroup();
    if (!group || !IsSurfaceTile(group)) return false;
    // A gap is floor only once its block is solid. WasValidGapBuilderHit demands the opposite, so
    // one gap tile can't pass both tests at the same time.
    if (group->tileType == ZBTileType::GapCube && !group->gapBlockSolid) return false;
    // The limit itself still passes. The angle is taken in world space and applies to planks too,
    // so a plank's top face can still be refused when it lies too steep.
    return engine::Vector3::Angle(hit.normal, engine::Vector3::up) <= kMaxGroundSlope;
}

bool ZBPlayerManager::WasValidGapBuilderHit(ZBGround* ground, const engine::RaycastHit& hit) {
    // The counterpart of WasValidGroundHit for gaps a builder can work on: same surface tile and
    // slope rules, but planks are refused outright and the tile must be a gap that is still open.
    RefillSurfaceTilesIfEmpty();
    if (!ground) return false;
    const ZBTypeGround type = ground->typeGround;
    if (type == ZBTypeGround::Plank || type == ZBTypeGround::Box || type == ZBTypeGround::Fence) return false;
    if (ground->gameObject()->layer == ZBLayer::Wall) return false;
    if (engine::Vector3::Angle(hit.normal, engine::Vector3::up) > kMaxGroundSlope) return false;
    const ZBTileGroup* group = ground->TileGroup();
    if (!group || !IsSurfaceTile(group)) return false;
    if (group->tileType != ZBTileType::GapCube || group->gapBlockSolid) return false;
    return group->isBuilderGapBlock;
}

// --- Under the pointer -----------------------------------------------------------------------

namespace {

// Every layer a test of a tap or the send to a point reads.
constexpr int32_t kTapLayers = ZBLayer::PawnMask | ZBLayer::ValidTargetsMask | ZBLayer::GroundsMask |
                               ZBLayer::Ground_InputElegiblesMask | ZBLayer::defaultLayerMask |
                               ZBLayer::SpellFocusedMask;

}  // namespace

// Gathers the ray once for the tests below. Without an input manager the hits stay empty and each
// test reports nothing found. A test that reads a new layer needs that layer in kTapLayers, or its
// hits may not be gathered.
ZBPointerHits ZBPlayerManager::GatherTapHits() {
    ZBPointerHits hits;
    if (ZBSimpleInputManager* input = sInputManager.Get()) input->GatherPointerHits(hits, kTapLayers);
    return hits;
}

// Picks the special pawn closest to the camera by its physic position, not by where the ray met
// its collider. Basic pawns are skipped as candidates but still use up the ten hits a test may
// read, so a special pawn behind ten basic ones isn't found.
bool ZBPlayerManager::PressedOnDemigod(const ZBPointerHits& hits, ZBPawn*& pawnFound) {
    pawnFound = nullptr;
    if (!hits.ObjetsOfType<ZBPawn>(pawnsFounded, hitInfos, ZBLayer::PawnMask)) return false;
    const int i = NearestToCamera(pawnsFounded.size(), [&](size_t k) -> std::optional<engine::Vector3> {
        const ZBPawn* pawn = pawnsFounded[k];
        if (!pawn || pawn->IsBasicPawn()) return std::nullopt;
        return pawn->physicPosition();
    });
    if (i >= 0) pawnFound = pawnsFounded[static_cast<size_t>(i)];
    return pawnFound != nullptr;
}

// Takes the first match along the ray and measures no distances. Returning false for a dead object
// lets the search go on, so a live one behind it can still be tapped. The component is looked for
// on the parents too, since the collider may sit on a child.
bool ZBPlayerManager::PressedOnDestructible(const ZBPointerHits& hits, ZBDestructibleObject*& destructibleObject) {
    destructibleObject = nullptr;
    return hits.Find(ZBLayer::ValidTargetsMask, [&](const engine::RaycastHit& hit) {
        ZBDestructibleObject* found = hit.collider->gameObject()->GetComponentInParent<ZBDestructibleObject>();
        if (!found || TargetIsDead(found->thisTarget.Get())) return false;
        destructibleObject = found;
        return true;
    });
}

bool ZBPlayerManager::PressedOnRotatingFence(const ZBPointerHits& hits, ZBFenceRotate*& fence) {
    fence = nullptr;
    if (!hits.ObjetsOfType<ZBGround>(pressedGrounds, hitInfos, ZBLayer::GroundsMask)) return false;
    // The ray hits grounds, while the fence component may be on a parent. Going from index to
    // fence in one helper keeps the search and the final lookup in agreement.
    auto fenceOf = [&](size_t k) {
        const ZBGround* ground = pressedGrounds[k];
        return ground ? ground->GetComponentInParent<ZBFenceRotate>() : nullptr;
    };
    const int i = NearestToCamera(pressedGrounds.size(), [&](size_t k) -> std::optional<engine::Vector3> {
        const ZBFenceRotate* found = fenceOf(k);
        if (!found) return std::nullopt;
        // Measured at the fence's own position, so several grounds of one fence give the same
        // distance and lead to the same fence.
        return found->transform()->position();
    });
    if (i >= 0) fence = fenceOf(static_cast<size_t>(i));
    return fence != nullptr;
}

bool ZBPlayerManager::PressedButtonTrap(const ZBPointerHits& hits, ZBTarget*& buttonFound) {
    buttonFound = nullptr;
    if (!hits.ObjetsOfType<ZBTarget>(targetsFound, hitInfos, ZBLayer::ValidTargetsMask)) return false;
    // The first target along the ray that meets all the conditions wins. Being marked as a button
    // isn't enough: it must accept pawns and belong to a ZBButtonTrap on itself or a parent.
    for (ZBTarget* target : targetsFound)
        if (target && target->validTargetToSendPawns && target->targetType == ZBTargetType::Button &&
            target->GetComponentInParent<ZBButtonTrap>()) {
            buttonFound = target;
            return true;
        }
    return false;
}

bool ZBPlayerManager::PressedOnValidGround(const ZBPointerHits& hits, ZBGround*& groundFound) {
    groundFound = nullptr;
    if (!hits.ObjetsOfType<ZBGround>(pressedGrounds, hitInfos, ZBLayer::Ground_InputElegiblesMask)) return false;
    const int i = NearestValidGround(pressedGrounds, hitInfos);
    if (i >= 0) groundFound = pressedGrounds[static_cast<size_t>(i)];
    return groundFound != nullptr;
}

// grounds[k] and hits[k] must come from the same ObjetsOfType call, because each ground is judged
// by the normal of its own hit. Callers treat a negative index as no valid ground. distSq lets
// GetNearestObject compare the result with a target's distance; PressedOnValidGround leaves it
// out.
int ZBPlayerManager::NearestValidGround(const std::vector<ZBGround*>& grounds,
                                        const std::vector<engine::RaycastHit>& hits, float* distSq) {
    const size_t count = std::min(grounds.size(), hits.size());
    return NearestToCamera(
        count,
        [&](size_t k) -> std::optional<engine::Vector3> {
            ZBGround* ground = grounds[k];
            if (!WasValidGroundHit(ground, hits[k])) return std::nullopt;
            // TileGroup() needs no check here, because WasValidGroundHit has already refused
            // grounds without one. Measuring at the tile top makes the result independent of where
            // on the tile the ray landed.
            return ground->TileGroup()->GetTileTop();
        },
        distSq);
}

bool ZBPlayerManager::PressedOnPushableObj(const ZBPointerHits& hits, ZBPushableTileObject*& pushableObj) {
    pushableObj = nullptr;
    if (!hits.ObjetsOfType<ZBTarget>(targetsFound, hitInfos, ZBLayer::defaultLayerMask)) return false;
    const int i = NearestToCamera(targetsFound.size(), [&](size_t k) -> std::optional<engine::Vector3> {
        const ZBTarget* target = targetsFound[k];
        if (!target || target->targetType != ZBTargetType::PushableObject || !target->gameObject()->activeInHierarchy())
            return std::nullopt;
        return target->GetPosition();
    });
    // The nearest target is settled first and its block read afterwards. If that target holds no
    // block the answer is false, and farther targets aren't tried.
    pushableObj = i >= 0 ? targetsFound[static_cast<size_t>(i)]->pushableObject.Get() : nullptr;
    return pushableObj != nullptr;
}

bool ZBPlayerManager::PressedOnBuilderGap(const ZBPointerHits& hits, ZBTileGroup*& builderGap,
                                          engine::RaycastHit& hit) {
    builderGap = nullptr;
    // Reset together with builderGap, so a failed test doesn't leave the caller with a hit from an
    // earlier tap.
    hit = engine::RaycastHit{};
    if (!hits.ObjetsOfType<ZBGround>(pressedGrounds, hitInfos, ZBLayer::Ground_InputElegiblesMask)) return false;
    // The lists are in ray order, so the first gap that passes is the nearest one along the ray,
    // and its own hit is handed out with it.
    for (size_t i = 0; i < pressedGrounds.size() && i < hitInfos.size(); ++i)
        if (WasValidGapBuilderHit(pressedGrounds[i], hitInfos[i])) {
            builderGap = pressedGrounds[i]->TileGroup();
            hit = hitInfos[i];
            return true;
        }
    return false;
}

bool ZBPlayerManager::PressedOnBuilderPlanks(const ZBPointerHits& hits, ZBGround*& plankGround,
                                             engine::RaycastHit& hit) {
    plankGround = nullptr;
    hit = engine::RaycastHit{};
    if (!hits.ObjetsOfType<ZBGround>(pressedGrounds, hitInfos, ZBLayer::Ground_InputElegiblesMask)) return false;
    for (size_t i = 0; i < pressedGrounds.size() && i < hitInfos.size(); ++i) {
        ZBGround* ground = pressedGrounds[i];
        // The plank check is what singles out planks; the ground test before it also accepts
        // ordinary floor. Other floor doesn't stop the loop, so with hits on a tile and then on a
        // plank behind it, the plank is returned.
        if (ground && WasValidGroundHit(ground, hitInfos[i]) && ground->typeGround == ZBTypeGround::Plank) {
            plankGround = ground;
            hit = hitInfos[i];
            return true;
        }
    }
    return false;
}

bool ZBPlayerManager::PressedOnPOIs(const ZBPointerHits& hits, ZBPointOfInterestForPawns*& poiFound) {
    poiFound = nullptr;
    if (!hits.ObjetsOfType<ZBPointOfInterestForPawns>(foundPois, hitInfos, ZBLayer::SpellFocusedMask)) return false;
    // front() is valid because ObjetsOfType returned true, which means the list isn't empty; it is
    // also the nearest hit along the ray.
    poiFound = foundPois.front();
    return poiFound != nullptr;
}

bool ZBPlayerManager::PressedOnTileGroup(const ZBPointerHits& hits, ZBTileGroup*& targetTileGroup) {
    targetTileGroup = nullptr;
    if (!hits.ObjetsOfType<ZBGround>(pressedGrounds, hitInfos, ZBLayer::Ground_InputElegiblesMask)) return false;
    const size_t count = std::min(pressedGrounds.size(), hitInfos.size());
    // Same filter as NearestValidGround, but distance is measured to the tile group's centre
    // instead of its top, so the two can choose different tiles where heights differ.
    const int i = NearestToCamera(count, [&](size_t k) -> std::optional<engine::Vector3> {
        ZBGround* ground = pressedGrounds[k];
        if (!WasValidGroundHit(ground, hitInfos[k])) return std::nullopt;
        return ground->TileGroup()->GetGlobalCenter();
    });
    if (i >= 0) targetTileGroup = pressedGrounds[static_cast<size_t>(i)]->TileGroup();
    return targetTileGroup != nullptr;
}

bool ZBPlayerManager::CantSendPoint(const ZBPointerHits& hits, engine::Vector3& point) {
    point = engine::Vector3::zero;
    if (!hits.ObjetsOfType<ZBGround>(pressedGrounds, hitInfos, ZBLayer::Ground_InputElegiblesMask)) return false;
    const engine::RaycastHit* front = hits.First(ZBLayer::GroundsMask);
    // A wall in front hides the ground, so the marker goes on the wall: with a wall hit first and
    // floor behind it, the wall's point is used. Otherwise it is the nearest ground hit, valid or
    // not, since the tap was refused anyway. hitInfos can't be empty here.
    point = front && front->collider->gameObject()->layer == ZBLayer::Wall ? front->point : hitInfos.front().point;
    return true;
}

// --- A tap on a pawn -------------------------------------------------------------------------

bool ZBPlayerManager::HandleClickOnPawns(ZBPawn* pawnHitted) {
    if (!pawnHitted) return false;
    const bool basic = pawnHitted->IsBasicPawn();
    const ZBLevelRules& rules = Rules();
    // Each pawn class has its own rule: for a basic pawn only canSendNormalPawnAnywhere counts,
    // for a special one only canSendSpecialPawnAnywhere. When it is off, false is returned before
    // any card is looked at.
    if (basic ? !rules.canSendNormalPawnAnywhere : !rules.canSendSpecialPawnAnywhere) return false;
    ZBUISpellsCreation* bar = SpellBar(root_.Get());
    ZBSpellManager* spells = Spells();
    // The choice the pawn's card would make, applied here in the step: a click on the card
    // would only land on a later one.
    ZBCommand choose;
    choose.kind = ZBCommandKind::Choose;
    // A card with a spell is chosen by its slot, one without by its pawn kind. The lambda writes
    // into the shared choose command, which is applied at most once per tap. Without a spell
    // manager it changes nothing.
    auto chooseCard = [&](const ZBUIButtonSpell& card) {
        if (card.mySpell) {
            choose.choose = ZBChooseTarget::Spell;
            choose.slot = spells ? spells->SlotOf(card.mySpell) : -1;
        } else {
            choose.choose = ZBChooseTarget::Kind;
            choose.pawnKind = card.pawnType;
        }
        if (spells) spells->ApplyChoose(choose);
    };
    if (!basic) {
        const ZBPawn* selected = SelectedSpecialPawn();
        // Returns true although nothing changes: a special pawn is switched to only from another
        // selected special pawn, and tapping the selected one again isn't a new choice.
        if (!selected || selected == pawnHitted) return true;
        if (const ZBUIButtonSpell* slot = bar ? bar->GetBtnByPawnType(pawnHitted->pawnType) : nullptr) chooseCard(*slot);
        return true;
    }
    // A basic pawn with spells on it stands for those spells. The first one not chosen yet is
    // picked: with A already chosen and B not, the tap chooses B. If all are chosen, the result is
    // still true and the choice stays.
    if (!pawnHitted->getSpellsApplied().empty()) {
        if (bar && spells)
            for (ZBSpells* spell : pawnHitted->getSpellsApplied()) {
                const ZBUIButtonSpell* slot = bar->GetBtnBySpellType(spell);
                const int i = spells->SlotOf(spell);
                // SlotOf can give a negative index, and the slot may lie past the end of
                // selectedSpells; both count as not chosen instead of being read out of range.
                const bool chosen = i >= 0 && static_cast<size_t>(i) < spells->selectedSpells.size() &&
                                    spells->selectedSpells[static_cast<size_t>(i)];
                if (slot && slot->button && !chosen) {
                    chooseCard(*slot);
                    break;
                }
            }
        return true;
    }
    const ZBPawnManager* pawns = Pawns();
    // Basics that are already selected give false, unlike the spell branch above, so the caller
    // can tell that this tap changed nothing.
    if (!bar || !bar->selectPawnsBtn || !spells || !pawns || pawns->selectedBasicPawns) return false;
    choose.choose = ZBChooseTarget::Basics;
    spells->ApplyChoose(choose);
    return true;
}

bool ZBPlayerManager::HandleClickOnAlreadySelectedDemigod(ZBPawn* pawnHitted) {
    ZBGround* ground = pawnHitted ? pawnHitted->movement->currentGroundObject.Get() : nullptr;
    if (!ground) return false;
    // trap starts null and is filled by the call in the same condition. A button on the tile comes
    // before the points of interest, so those are not searched once it has reacted.
    if (ZBButtonTrap* trap = nullptr; GetObjectOnTileByType(trap, ground, ZBLayer::SpellFocusedMask)) {
        trap->OnRepeatAction(pawnHitted);
        return true;
    }
    ZBLevelContext* level = Level();
    if (!level || !GetAllObjectsOnTileByType(foundPois, ground, ZBLayer::defaultLayerMask)) return false;
    for (ZBPointOfInterestForPawns* poi : foundPois) {
        // A point shared by a fence and a block counts as the fence's.
        if (level->IsAFenceRotatePOI(poi)) {
            // Set before OnTapDoAction so that the new action type is already in place when the
            // point acts.
            pawnHitted->currActionType = ZBPawnActionsTypes::RotatingFence;
            poi->OnTapDoAction();
            return true;
        }
        // Any other kind of pawn passes over a block's point and goes on to the next one, so a
        // fence point later in the list can still match.
        if (pawnHitted->pawnType == ZBPawnType::pawnBrute && level->IsAPushablePOI(poi)) {
            pawnHitted->currActionType = ZBPawnActionsTypes::DemigodAction;
            poi->OnTapDoAction();
            return true;
        }
    }
    return false;
}
