/*
 * Builds one island of the world map, binds it to the player's profile and runs it frame by frame.
 * LayOut fills the button lists from a template and places paths, ground, end marker and bounds;
 * Init then ties those buttons to the visible levels, wires the walkers' roads and settles whether
 * clouds cover the island. After that TickItems and TickBuildings drive the items, and the search
 * methods answer questions about levels, chests and screen positions. They all work on the same
 * lists of references, whose slots may be empty, and the order of those lists carries meaning: it
 * sets the chain, the roads and which item wins a tie.
 */
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DPawnsInMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ZBDebug.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "profile/ZBConditionsGroup.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"

ZB_REGISTER_COMPONENT(ZBMap3DBiome);

namespace {

// Compares by address, not by levelId. A button without a level matches a null level, so callers
// must rule null out first.
bool Holds(const std::vector<engine::Ref<ZBMap3DLevel>>& buttons, const ScriptableLevelData* level) {
    for (const auto& button : buttons)
        if (button && button->levelData.Get() == level) return true;
    return false;
}

}  // namespace

// The order matters: buttons get their levels before WireWalkers compares chest conditions with
// those levels, and the first button's currentState is read only after its own Init has run.
void ZBMap3DBiome::Init(int32_t indexOnActiveList, ZBPlayerProfile& profile, bool showPurpleStarWithPerfect) {
    // DisactiveBiome later hands this index to the walkers, so it must match the map's active
    // list.
    biomeIndexOnActiveList = indexOnActiveList;
    // A build shows every island; the map's next frame hides those out of view.
    ActiveBiome();
    // A marker at world z 50 with the default offset of 10 gives 40. Without a marker the earlier
    // value stays.
    if (const engine::Transform* fade = startFadePosition.Get()) startFadeZPosition = fade->position().z - startFadeOffset;
    const std::vector<ScriptableLevelData*> visible = GetVisibleMainLevels();
    for (size_t k = 0; k < mainLevels3DBtns.size(); ++k) {
        ZBMap3DLevel* button = mainLevels3DBtns[k].Get();
        if (!button) continue;
        // Matching goes by slot, so an empty slot uses up its level: with visible levels A, B, C
        // and slot 1 empty, slot 0 gets A, slot 2 gets C and B has no button.
        if (k < visible.size()) button->levelData = visible[k];
        button->Init(profile, showPurpleStarWithPerfect);
    }
    // Stands in for the levels of a bonus island that has no record at its index. Being static, it
    // outlives this call, so a reference to it stays valid.
    static const std::vector<engine::Ref<ScriptableLevelData>> kNone;
    for (size_t i = 0; i < bonusIslands.size(); ++i)
        if (ZBMap3DBonus_Island* bonus = bonusIslands[i].Get())
            bonus->Init(*this, i < optionalLevels.size() ? optionalLevels[i].levelData : kNone, profile,
                        showPurpleStarWithPerfect);
    WireWalkers();
    // Only slot 0 decides whether the island is open. An empty slot, or a button without a level,
    // counts as not open.
    const ZBMap3DLevel* first = mainLevels3DBtns.empty() ? nullptr : mainLevels3DBtns.front().Get();
    const bool firstOpen = first && first->levelData && first->currentState != levelState::notAvailable &&
                           first->currentState != levelState::locked;
    // The clouds list is not among the serialized fields, so it is gathered from the hierarchy,
    // hidden clouds included. The empty test keeps a second Init from listing each cloud twice.
    if (cloudsParent && clouds.empty()) {
        std::vector<ZBFbxSelectorCloudsMap*> found;
        cloudsParent->GetComponentsInChildren(found, true);
        for (ZBFbxSelectorCloudsMap* cloud : found) clouds.emplace_back(cloud);
    }
    // An island that is already open skips the show: the clouds vanish at once, and neither
    // unlockAnimations nor needsUnlockCinematic changes as it would in LiftClouds. An island
    // unlocked earlier whose first level now reads as closed takes neither branch and stays
    // unlocked.
    if (firstOpen) {
        for (const auto& cloud : clouds)
            if (cloud) cloud->gameObject()->SetActive(false);
        isUnlock = true;
    } else if (!isUnlock) {
        // Still locked: the clouds over it, each drawn afresh (their look is presentation only).
        for (const auto& cloud : clouds)
            if (cloud) {
                cloud->gameObject()->SetActive(true);
                cloud->Init();
            }
    }
}

void ZBMap3DBiome::WireWalkers() {
    for (size_t i = 0; i < mainLevels3DBtns.size(); ++i) {
        ZBMap3DLevel* button = mainLevels3DBtns[i].Get();
        if (!button) continue;
        // Clearing first makes the wiring repeatable; otherwise each further Init would add the
        // same roads again.
        button->outflowNeighbors.clear();
        // The last slot ends the chain here, before the chest search, so it keeps no road at all.
        if (i + 1 >= mainLevels3DBtns.size()) continue;
        button->outflowNeighbors.push_back(mainLevels3DBtns[i + 1]);
        // The chest that opens with this level gets the second road. The catalogue names the
        // level itself more often than its index, so either counts.
        for (const auto& chestRef : chest3DBtns) {
            ZBMap3DChest* chest = chestRef.Get();
            const ZBChestInMapDefinition* data = chest ? chest->chestData.Get() : nullptr;
            if (!data || data->isOptionalChest) continue;
            // activeLevelIdx is compared with the zero-based slot in mainLevels3DBtns. The test
            // that connectedLevel is set matters: without it, a condition naming no level would
            // match a button that has none, as both pointers would be null.
            const bool names = std::any_of(
                data->conditionToOpen.conditions.begin(), data->conditionToOpen.conditions.end(),
                [&](const ZBCondition& c) {
                    return c.activeLevelIdx == static_cast<int32_t>(i) ||
                           (c.connectedLevel && c.connectedLevel.Get() == button->levelData.Get());
                });
            // A button gets one chest at most, the first in list order. The same chest can still
            // be reached from several buttons if its conditions name several levels.
            if (names) {
                button->outflowNeighbors.emplace_back(chest);
                break;
            }
        }
    }
    for (const auto& bonus : bonusIslands) {
        if (!bonus) continue;
        // Roads stay within one bonus island: its last button gets none, and none leads here from
        // the main chain.
        for (size_t i = 0; i < bonus->levels3DBtns.size(); ++i)
            if (ZBMap3DLevel* button = bonus->levels3DBtns[i].Get()) {
                button->outflowNeighbors.clear();
                if (i + 1 < bonus->levels3DBtns.size()) button->outflowNeighbors.push_back(bonus->levels3DBtns[i + 1]);
            }
    }
}

// Unlike Buildings, this leaves out the upgrade stores and free gifts, so they are no part of the
// walkers' graph. The pointers are borrowed from the island's references.
std::vector<ZBMap3DItem*> ZBMap3DBiome::WalkerGraphItems() const {
    std::vector<ZBMap3DItem*> items;
    for (const auto& c : chest3DBtns)
        if (c) items.push_back(c.Get());
    for (const auto& s : statues)
        if (s) items.push_back(s.Get());
    for (const auto& b : bonusesInMap)
        if (b) items.push_back(b.Get());
    for (const auto& b : barriers)
        if (b) items.push_back(b.Get());
    for (const auto& b : mainLevels3DBtns)
        if (b) items.push_back(b.Get());
    for (ZBMap3DLevel* b : BonusLevelButtons()) items.push_back(b);
    return items;
}

void ZBMap3DBiome::UnlockBiome() {
    // Cleared before the routine starts, or TickUnlock would start another one on the next frame.
    needUnlockAnim = false;
    StartRoutine(WaitToUnlock());
}

engine::Routine ZBMap3DBiome::WaitToUnlock() {
    // Takes over from needUnlockAnim, which UnlockBiome has just cleared, so that HoldsSequence
    // keeps the island shown during the one-second wait.
    unlockWaiting_ = true;
    co_await engine::WaitForSeconds{1.0f};
    unlockWaiting_ = false;
    LiftClouds();
}

void ZBMap3DBiome::LiftClouds() {
    // Asked twice, the second finds the island unlocked.
    if (isUnlock) return;
    ++unlockAnimations;
    // This only marks the clouds. They fade over later frames, and TickUnlock hides each one once
    // its fade is over.
    for (const auto& cloud : clouds)
        if (cloud) cloud->disappear = true;
    isUnlock = true;
    needsUnlockCinematic = true;
}

// A request made while the island or a parent is inactive keeps its flag and starts on the first
// tick after it becomes active. A cloud is hidden only when its disappear mark is gone and its
// alpha has reached 0, and the isUnlock test leaves the clouds of a locked island alone.
void ZBMap3DBiome::TickUnlock() {
    if (needUnlockAnim && gameObject()->activeInHierarchy()) UnlockBiome();
    // A cloud's fade ends with its alpha at 0; hidden then, as the renderer may not fade it.
    for (const auto& cloud : clouds)
        if (cloud && isUnlock && !cloud->disappear && cloud->alpha <= 0.0f && cloud->gameObject()->activeSelf())
            cloud->gameObject()->SetActive(false);
}

// The result is compacted, so its indices differ from the source's: A, hidden B, C gives A at 0
// and C at 1. Empty references are dropped too.
std::vector<ScriptableLevelData*> ZBMap3DBiome::VisibleLevels(const std::vector<engine::Ref<ScriptableLevelData>>& levels) {
    std::vector<ScriptableLevelData*> visible;
    for (const auto& level : levels)
        if (level && !level->Hidden) visible.push_back(level.Get());
    return visible;
}

std::vector<ScriptableLevelData*> ZBMap3DBiome::GetVisibleMainLevels() const { return VisibleLevels(mainLevelsData2); }

ZBMap3DLevel* ZBMap3DBiome::GetLastUnlockedMainLevel(ZBPlayerProfile& profile) const {
    ZBMap3DLevel* last = nullptr;
    for (const auto& button : mainLevels3DBtns) {
        const ScriptableLevelData* level = button ? button->levelData.Get() : nullptr;
        if (!level) continue;
        const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level->levelId, false);
        // Later buttons overwrite earlier ones and gaps do not stop the search: with levels 0, 1
        // and 3 unlocked, the button of level 3 is returned. A level without a record counts as
        // locked.
        if (record && record->unlocked) last = button.Get();
    }
    if (!last && !mainLevels3DBtns.empty()) last = mainLevels3DBtns.front().Get();
    return last;
}

// Judges only the main buttons and the levels bound to them, so bonus levels do not hold
// completion back. Buttons without a level are skipped, which means an island with no bound main
// button counts as complete.
bool ZBMap3DBiome::IsIslandComplete(ZBPlayerProfile& profile) const {
    for (const auto& button : mainLevels3DBtns) {
        const ScriptableLevelData* level = button ? button->levelData.Get() : nullptr;
        if (!level) continue;
        const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level->levelId, false);
        if (!record || !record->completed) return false;
    }
    return true;
}

// Reads the level lists rather than the buttons, so it works before LayOut. A main level on a
// bonus record beats the main list: with main levels M1, M2 and a record holding a side level and
// then main level M3, the answer is M3.
const ScriptableLevelData* ZBMap3DBiome::LastMainLevel() const {
    const ScriptableLevelData* last = nullptr;
    for (const ScriptableLevelData* level : GetVisibleMainLevels()) last = level;
    for (const OptionalLevels& record : optionalLevels)
        for (const ScriptableLevelData* level : VisibleLevels(record.levelData))
            if (level->isMainLevel) last = level;
    return last;
}

ZBMap3DLevel* ZBMap3DBiome::GetLastUnlockedChainLevel(ZBPlayerProfile& profile) const {
    ZBMap3DLevel* last = nullptr;
    const auto consider = [&](const engine::Ref<ZBMap3DLevel>& button) {
        const ScriptableLevelData* level = button ? button->levelData.Get() : nullptr;
        // The isMainLevel test applies to the main buttons as well, so this can skip a button that
        // GetLastUnlockedMainLevel would return.
        if (!level || !level->isMainLevel) return;
        const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level->levelId, false);
        if (record && record->unlocked) last = button.Get();
    };
    for (const auto& button : mainLevels3DBtns) consider(button);
    for (const auto& bonus : bonusIslands)
        if (bonus)
            for (const auto& button : bonus->levels3DBtns) consider(button);
    if (!last && !mainLevels3DBtns.empty()) last = mainLevels3DBtns.front().Get();
    return last;
}

ZBMap3DChest* ZBMap3DBiome::GetFirstUnlockedChest() const {
    for (const auto& chest : chest3DBtns)
        if (chest && chest->isChestReadyToStartUnlockTime && !chest->claimed) return chest.Get();
    ZBDebug::New("ZBMap3DBiome").Warn("Looking for first availableChest but no chest was found");
    return nullptr;
}

NearObjectInfo ZBMap3DBiome::NearestItemTo(const engine::Camera& view, engine::Vector2 aim, float scale) const {
    NearObjectInfo best;
    // The negative distance marks that nothing is found yet, so the first candidate is taken
    // however far it lies. Callers must check for it before using component.
    best.distance = -1.0f;
    auto consider = [&](ZBMap3DItem* item, NearObjectType type) {
        // activeSelf looks at the item's own switch only. Items under a hidden parent still pass,
        // which is why the bonus islands below are tested with activeInHierarchy.
        if (!item || !item->gameObject()->activeSelf()) return;
        const engine::Vector3 at = item->transform()->position();
        const engine::Vector3 screen = view.WorldToScreenPoint(at);
        if (screen.z <= 0.0f) return;  // behind the camera
        // Turns screen pixels into canvas units: 300 pixels at a scale of 1.5 are 200 units. The
        // scale must be above zero.
        const float distance = engine::Vector2::Distance(engine::Vector2(screen.x, screen.y), aim) / scale;
        // Ties keep the earlier item.
        if (best.distance >= 0.0f && !(distance < best.distance)) return;
        best.distance = distance;
        best.component = item;
        best.type = type;
        best.position = at;
    };
    for (const auto& level : mainLevels3DBtns) consider(level.Get(), NearObjectType::Level);
    for (const auto& statue : statues) consider(statue.Get(), NearObjectType::Statue);
    for (const auto& chest : chest3DBtns)
        if (chest && !chest->claimed) consider(chest.Get(), NearObjectType::Chest);
    for (const auto& bridge : bonusesInMap) consider(bridge.Get(), NearObjectType::Bonus);
    for (const auto& barrier : barriers) consider(barrier.Get(), NearObjectType::Barrier);
    // A sunk bonus island's buttons are inactive with it.
    for (const auto& bonus : bonusIslands) {
        if (!bonus || !bonus->gameObject()->activeInHierarchy()) continue;
        for (const auto& level : bonus->levels3DBtns) consider(level.Get(), NearObjectType::Level);
    }
    return best;
}

ZBMap3DBonus_Island* ZBMap3DBiome::GetOptionalIslandByLevel(const ScriptableLevelData* level) const {
    // Needed because Holds would otherwise match a null level with the first button that has no
    // level.
    if (!level) return nullptr;
    for (const auto& bonus : bonusIslands)
        if (bonus && Holds(bonus->levels3DBtns, level)) return bonus.Get();
    return nullptr;
}

std::vector<ZBMap3DLevel*> ZBMap3DBiome::BonusLevelButtons() const {
    std::vector<ZBMap3DLevel*> all;
    for (const auto& bonus : bonusIslands)
        if (bonus)
            for (const auto& button : bonus->levels3DBtns)
                if (button) all.push_back(button.Get());
    return all;
}

namespace {

constexpr float kGroundRadius = 3.4f;

// The position is in the parent's space, not the world's.
engine::GameObject* Child(engine::Transform* parent, const std::string& name, const engine::Vector3& at) {
    auto* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(at);
    return object;
}

// A mesh of Models/Map.gltf drawn with one material.
engine::GameObject* MapMesh(engine::Transform* parent, const std::string& name, const char* mesh,
                            const char* material, const engine::Vector3& at, const engine::Vector3& scale) {
    engine::GameObject* object = Child(parent, name, at);
    object->transform()->SetLocalScale(scale);
    object->AddComponent<engine::MeshFilter>()->mesh = std::string("Models/Map.gltf#") + mesh;
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(engine::Resources::Load<engine::Material>(material));
    return object;
}

}  // namespace

// Every on-chain stretch the index has reached adds one bonusGap. With 5 main buttons, on-chain
// stretches of 3 and 2, and the default spacing of 7 and gap of 12, button 4 lies at z 28, button
// 5 at 35 + 12 = 47 and button 8 at 56 + 24 = 80. The lists must already hold their buttons, since
// their sizes decide where each stretch begins.
engine::Vector3 ZBMap3DBiome::ChainPoint(int k) const {
    const int main = static_cast<int>(mainLevels3DBtns.size());
    float z = static_cast<float>(k) * buttonSpacing;
    // Each stretch laid on the chain sits after a stretch of sea; a bonus island placed in the
    // template stands off it.
    int passed = main;
    for (size_t b = 0; b < bonusIslands.size() && k >= passed; ++b) {
        const ZBMap3DBonus_Island* bonus = bonusIslands[b].Get();
        if (!bonus || !bonus->onChain) continue;
        z += bonusGap;
        passed += static_cast<int>(bonus->levels3DBtns.size());
    }
    // Each button moves the sine on by 1.1 radians. With a swing of 3.5, button 0 has x 0 and
    // button 1 has x of about 3.12.
    return {buttonSwing * std::sin(static_cast<float>(k) * 1.1f), 0.0f, z};
}

engine::Vector3 ZBMap3DBiome::BuildingSlot(int k) const {
    const engine::Vector3 at = ChainPoint(k);
    // An x of exactly 0 counts as the left side, so the slot goes right. With the defaults, slot 0
    // is at x 5.5, z 3.5; slot 1, whose button is at x 3.12, is at about x -2.38, z 10.5, halfway
    // in z to the next button.
    const float side = at.x > 0.0f ? -1.0f : 1.0f;
    return {at.x + side * 5.5f, 0.0f, at.z + buttonSpacing * 0.5f};
}

void ZBMap3DBiome::FitBounds() {
    engine::Transform* self = transform();
    const engine::Vector3 origin = self->position();
    // One axis that is zero or negative is enough to have the whole size fitted; a size set on all
    // three axes is kept.
    if (boundsBiome.x <= 0.0f || boundsBiome.y <= 0.0f || boundsBiome.z <= 0.0f) {
        std::vector<engine::Renderer*> drawn;
        gameObject()->GetComponentsInChildren(drawn, true);
        engine::Bounds box;
        bool any = false;
        for (const engine::Renderer* renderer : drawn) {
            // Renderer bounds are in world space. Only the island's position is taken off, so the
            // result is local as long as the island is neither rotated nor scaled.
            engine::Bounds b = renderer->bounds();
            b.center = b.center - origin;
            // The first box replaces the default one; encapsulating it instead would pull the
            // island's origin into the result.
            if (!any) box = b;
            else box.Encapsulate(b);
            any = true;
        }
        const engine::Transform* end = finalBiomePosition.Get();
        // Using the box's own centre for x and y makes the marker stretch it along z only.
        if (end) box.Encapsulate(engine::Vector3(box.center.x, box.center.y, end->localPosition().z));
        // A sunk bonus island rises and a cloud drifts: some room around what stands now.
        box.Expand(engine::Vector3(4.0f, 4.0f, 4.0f));
        boundsBiome = box.size();
        if (!boundCenter) boundCenter = Child(self, "BoundCenter", box.center)->transform();
    }
    // Reached without a centre when the size came from the template; the box is then centred on
    // the island's origin.
    if (!boundCenter) boundCenter = Child(self, "BoundCenter", engine::Vector3())->transform();
}

// Before a centre exists, the island's own position serves instead.
engine::Bounds ZBMap3DBiome::WorldBounds() const {
    const engine::Transform* centre = boundCenter.Get();
    return {centre ? centre->position() : transform()->position(), boundsBiome};
}

void ZBMap3DBiome::ActiveBiome() {
    // The flag starts true, so on a fresh island this returns at once; it acts only after
    // DisactiveBiome has hidden the island.
    if (isActivateBiome) return;
    isActivateBiome = true;
    gameObject()->SetActive(true);
}

void ZBMap3DBiome::DisactiveBiome(ZBMap3DPawnsInMapSystem* walkers) {
    if (!isActivateBiome) return;
    isActivateBiome = false;
    gameObject()->SetActive(false);
    // The walkers are optional. When given, they are told by the index from Init, so Init must
    // have run for this list.
    if (walkers) walkers->DisableBiomeParticles(biomeIndexOnActiveList);
}

bool ZBMap3DBiome::HoldsSequence() const {
    // The first flag covers a request still waiting for the island to be active, the second the
    // pause after UnlockBiome has cleared that flag.
    if (needUnlockAnim || unlockWaiting_) return true;
    const auto busy = [](const engine::Ref<ZBMap3DLevel>& b) { return b && (b->isUnlocking || b->needToUnlockSecuence); };
    if (std::any_of(mainLevels3DBtns.begin(), mainLevels3DBtns.end(), busy)) return true;
    for (const auto& bonus : bonusIslands)
        if (bonus && (bonus->isRising || std::any_of(bonus->levels3DBtns.begin(), bonus->levels3DBtns.end(), busy)))
            return true;
    return std::any_of(chest3DBtns.begin(), chest3DBtns.end(),
                       [](const engine::Ref<ZBMap3DChest>& c) { return c && c->IsWobbling(); });
}

float ZBMap3DBiome::Length() const {
    const engine::Transform* end = finalBiomePosition.Get();
    return end ? end->localPosition().z : 0.0f;
}

namespace {

// Path piece k of a chain: it grows from the point before towards this button.
void AddPath(ZBMap3DLevel& button, const engine::Vector3& from, const engine::Vector3& at) {
    // Both points are in the space of the button's parent. The piece is a child of the button, so
    // from - at puts it back on the previous point, turned so that its z axis faces the button.
    // The mesh on an inner child is stretched to the distance: from (0, 0, 0) to (3.12, 0, 7) that
    // is about 7.66. The button is taken to be unrotated and unscaled.
    const engine::Vector3 d = at - from;
    engine::GameObject* path = Child(button.transform(), "Path", from - at + engine::Vector3(0, 0.05f, 0));
    path->transform()->SetLocalRotation(engine::Quaternion::LookRotation(d, engine::Vector3::up));
    auto* piece = path->AddComponent<ZBMap3DMeshPath>();
    piece->useScale = true;
    piece->needToTurnOff = true;
    MapMesh(path->transform(), "Mesh", "PathPiece", "Materials/Map/Ground", engine::Vector3(),
            {1.4f, 1.0f, d.magnitude()});
    button.meshPath.emplace_back(piece);
}

void AddGround(engine::Transform* ground, const engine::Vector3& at, size_t k) {
    MapMesh(ground, "Land", "IslandGround", "Materials/Map/Ground", at, {kGroundRadius, 1.0f, kGroundRadius});
    // A palm on the outer side of every other bend.
    if (k % 2 == 1) {
        // The opposite choice to BuildingSlot's, so a palm and a building of the same step stand
        // on different sides.
        const float side = at.x > 0.0f ? 1.0f : -1.0f;
        MapMesh(ground, "Palm", "Palm", "Materials/Map/Ground", at + engine::Vector3(side * 3.2f, 0.0f, 0.8f),
                {1.0f, 1.0f, 1.0f});
    }
}

}  // namespace

// Buttons are made before anything is placed, because ChainPoint counts them, and bounds are
// fitted last, because they enclose every renderer made here.
void ZBMap3DBiome::LayOut() {
    engine::Transform* self = transform();
    const engine::GameObject* source =
        levelButtonTemplate.empty() ? nullptr : engine::Resources::LoadTemplate(levelButtonTemplate);
    const ZBMap3DLevel* model = source ? source->GetComponent<ZBMap3DLevel>() : nullptr;
    // Logs only a template that loaded but lacks the component. With no usable template no buttons
    // are made, yet the containers and bounds at the end are still set up.
    if (source && !model)
        engine::Log::Error("island " + gameObject()->name + ": levelButtonTemplate: \"" + levelButtonTemplate +
                           "\" has no ZBMap3DLevel");
    auto makeButton = [&](engine::Transform* parent, ScriptableLevelData* level) -> ZBMap3DLevel* {
        if (!model) return nullptr;
        ZBMap3DLevel* button = engine::Instantiate(*model, parent);
        if (!button) return nullptr;
        button->gameObject()->name = "Level " + level->levelId;
        button->levelData = level;
        return button;
    };
    // One existing button, on the main chain or a bonus island, is enough to keep the whole layout
    // as it is, end marker included.
    const bool made = !model || !mainLevels3DBtns.empty() ||
                      std::any_of(bonusIslands.begin(), bonusIslands.end(), [](const engine::Ref<ZBMap3DBonus_Island>& b) {
                          return b && !b->levels3DBtns.empty();
                      });
    if (!made) {
        for (ScriptableLevelData* level : GetVisibleMainLevels())
            if (ZBMap3DLevel* button = makeButton(self, level)) mainLevels3DBtns.emplace_back(button);
        // One bonus island per record: the template's own, placed off the chain, else one laid
        // on the chain after a stretch of sea.
        if (bonusIslands.size() < optionalLevels.size()) bonusIslands.resize(optionalLevels.size());
        for (size_t i = 0; i < optionalLevels.size(); ++i) {
            ZBMap3DBonus_Island* bonus = bonusIslands[i].Get();
            if (!bonus) {
                // It must stand at the island's origin: its buttons are later placed with
                // ChainPoint, which gives island coordinates, as their local positions.
                bonus = Child(self, "BonusIsland" + std::to_string(i), engine::Vector3())->AddComponent<ZBMap3DBonus_Island>();
                bonus->onChain = true;
                bonusIslands[i] = bonus;
            }
            for (ScriptableLevelData* level : VisibleLevels(optionalLevels[i].levelData))
                if (ZBMap3DLevel* button = makeButton(bonus->transform(), level)) bonus->levels3DBtns.emplace_back(button);
        }
        // The chain in order: main levels first, then each stretch laid on it.
        std::vector<ZBMap3DLevel*> chain;
        // Failed buttons were never stored, so the entries can be used without a null test. The
        // order has to match the one ChainPoint counts in, or buttons would land on each other's
        // points.
        for (const auto& b : mainLevels3DBtns) chain.push_back(b.Get());
        for (const auto& bonus : bonusIslands)
            if (bonus && bonus->onChain)
                for (const auto& b : bonus->levels3DBtns) chain.push_back(b.Get());
        engine::Transform* ground = Child(self, "Ground", engine::Vector3())->transform();
        for (size_t k = 0; k < chain.size(); ++k) {
            const engine::Vector3 at = ChainPoint(static_cast<int>(k));
            chain[k]->transform()->SetLocalPosition(at);
            AddGround(ground, at, k);
            // This includes the first button of an on-chain stretch, whose path crosses the sea:
            // with the defaults it runs 7 + 12 = 19 along z.
            if (k > 0) AddPath(*chain[k], ChainPoint(static_cast<int>(k) - 1), at);
        }
        // A placed bonus island carries its own short chain from its origin, its ground with it
        // so that it sinks and rises as one; its first button has no path across the sea.
        for (const auto& bonus : bonusIslands) {
            if (!bonus || bonus->onChain) continue;
            engine::Transform* land = Child(bonus->transform(), "Ground", engine::Vector3())->transform();
            for (size_t k = 0; k < bonus->levels3DBtns.size(); ++k) {
                // Half the swing of the main chain, measured from the bonus island's own origin
                // and without gaps: point 1 is at about x 1.56, z 7.
                const auto point = [this](size_t j) {
                    return engine::Vector3(0.5f * buttonSwing * std::sin(static_cast<float>(j) * 1.1f), 0.0f,
                                           static_cast<float>(j) * buttonSpacing);
                };
                ZBMap3DLevel* button = bonus->levels3DBtns[k].Get();
                button->transform()->SetLocalPosition(point(k));
                AddGround(land, point(k), k);
                if (k > 0) AddPath(*button, point(k - 1), point(k));
            }
        }
        // One spacing past the last chain button: with 5 main buttons and no stretch, 28 + 7 = 35.
        // Placed bonus islands do not move it.
        const float endZ = chain.empty() ? 0.0f : ChainPoint(static_cast<int>(chain.size()) - 1).z + buttonSpacing;
        if (!finalBiomePosition) finalBiomePosition = Child(self, "End", {0.0f, 0.0f, endZ})->transform();
    }
    if (!buildingsContainer) buildingsContainer = Child(self, "Buildings", engine::Vector3())->transform();
    if (!startFadePosition && finalBiomePosition) startFadePosition = finalBiomePosition;
    FitBounds();
}

std::vector<ZBMap3DItem*> ZBMap3DBiome::Buildings() const {
    std::vector<ZBMap3DItem*> all;
    for (const auto& s : statues)
        if (s) all.push_back(s.Get());
    for (const auto& c : chest3DBtns)
        if (c) all.push_back(c.Get());
    for (const auto& b : bonusesInMap)
        if (b) all.push_back(b.Get());
    for (const auto& b : barriers)
        if (b) all.push_back(b.Get());
    for (const auto& s : upgradeStores)
        if (s) all.push_back(s.Get());
    for (const auto& g : freeGifts)
        if (g) all.push_back(g.Get());
    return all;
}

namespace {

// The Workshop's and the free gift's look: the same children as the other buildings'.
void ShowStoreLook(ZBMap3DItem& item, ZBMapBuildingState state) {
    using Look = ZBMap3DItem::Look;
    // The names cross over: state Claim shows the Ready look, while state Ready shows the Built
    // look.
    switch (state) {
    case ZBMapBuildingState::Locked: item.ShowPhaseChild(Look::Locked); break;
    case ZBMapBuildingState::Building: item.ShowPhaseChild(Look::Waiting); break;
    case ZBMapBuildingState::Claim: item.ShowPhaseChild(Look::Ready); break;
    case ZBMapBuildingState::Ready: item.ShowPhaseChild(Look::Built); break;
    }
}

}  // namespace

void ZBMap3DBiome::TickBuildings(ZBPlayerProfile& profile, int64_t now) {
    for (const auto& s : statues)
        if (s) s->TickBuilding(profile, now);
    for (const auto& c : chest3DBtns)
        if (c) c->TickBuilding(profile, now);
    for (const auto& b : bonusesInMap)
        if (b) b->TickBuilding(profile, now);
    for (const auto& b : barriers)
        if (b) b->TickBuilding(profile, now);
    // Their state is the profile's: the Map tab's row ticks a copy of its own as well.
    for (const auto& s : upgradeStores)
        if (s) {
            // The tick comes first so that the look is chosen from the state it leaves behind.
            // Passing 0 adds no elapsed time of its own.
            s->Tick(0.0f);
            ShowStoreLook(*s, s->State());
        }
    for (const auto& g : freeGifts)
        if (g) {
            g->Tick(0.0f);
            ShowStoreLook(*g, g->State());
        }
}

// TickUnlock goes first, so an unlock request is handled before the items move. Statues, upgrade
// stores and free gifts get no call here, and a bonus island is ticked as a whole, not button by
// button.
void ZBMap3DBiome::TickItems(float deltaTime) {
    ++itemTicks;
    TickUnlock();
    for (const auto& bridge : bonusesInMap)
        if (bridge) bridge->Tick(deltaTime);
    for (const auto& button : mainLevels3DBtns)
        if (button) button->Tick(deltaTime);
    for (const auto& bonus : bonusIslands)
        if (bonus) bonus->Tick(deltaTime);
    for (const auto& chest : chest3DBtns)
        if (chest) chest->Tick(deltaTime);
    for (const auto& barrier : barriers)
        if (barrier) barrier->Tick(deltaTime);
}
