/*
 * Sends walkers between the items of the world map, plays a chest's reactions to them, and derives
 * and shows the state of each level button. receivesDevotion must be current on the neighbours
 * before InitDevotionPath counts them; Tick then sends walkers along the routes it stored. For a
 * level, Init writes reveals to the profile and sets currentState and totalStars, which ShowLook
 * and the unlock and star sequences turn into meshes, paths and stars. Levels already revealed are
 * remembered in the menu controller's SHOWED_LEVELS_ID.
 */
#include "world_map/ZBMap3DItem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "world_map/ZB3DWorldMenuController.h"

ZB_REGISTER_COMPONENT(ZBMap3DLevel);
ZB_REGISTER_COMPONENT(ZBMap3DChest);
ZB_REGISTER_COMPONENT(ZB3DMapStatue);
ZB_REGISTER_COMPONENT(ZB3DMapBonus);
ZB_REGISTER_COMPONENT(ZBMap3DBarrier);

void ZBMap3DItem::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, lineDevotion);
    ZB_FIELD(v, showLineDevotion);
}

// Items that send here count their ready neighbours only in InitDevotionPath, so after a change
// their count stays old until that runs again.
bool ZBMap3DItem::RefreshReceivesDevotion() {
    const bool wants = WantsDevotion();
    if (wants == receivesDevotion) return false;
    receivesDevotion = wants;
    return true;
}

// Counts the ready neighbours, then builds one route, timer, offset and interval per neighbour,
// index for index with outflowNeighbors. A null neighbour keeps an empty route so the indexes
// still match. When nothing can be sent the old arrays stay, unread because Tick checks
// canSendDevotion first.
void ZBMap3DItem::InitDevotionPath(bool isAvailableToSendDevotion) {
    numNeighbors = static_cast<int32_t>(outflowNeighbors.size());
    neighborsToCanRecieveDevotion = 0;
    for (const engine::Ref<ZBMap3DItem>& n : outflowNeighbors)
        if (n && n->receivesDevotion) ++neighborsToCanRecieveDevotion;
    isAvailableToSendDevotionParameter = isAvailableToSendDevotion;
    canSendDevotion = isAvailableToSendDevotion && neighborsToCanRecieveDevotion > 0;
    // A line left from an earlier build would point along a route no walker takes now.
    if (engine::LineRenderer* line = lineDevotion.Get()) line->gameObject()->SetActive(false);
    if (!canSendDevotion) return;
    const ZBMap3DPawnsInMapSystem* system = ZBMap3DPawnsInMapSystem::instance.Get();
    const ZBMap3DPawnInMap* model = system ? system->Template() : nullptr;
    // Falls back to 3 while no walker template exists; the offset range then keeps the values the
    // fields already hold.
    const float spawnRate = model ? model->spawnRate : 3.0f;
    if (model) {
        minSpawnRateOffset = model->minSpawnRateOffset;
        maxSpawnRateOffset = model->maxSpawnRateOffset;
    }
    const size_t n = outflowNeighbors.size();
    devotionPath.assign(n, {});
    devotionSpawnTimer.assign(n, 0.0f);
    devotionSpawnOffset.assign(n, 0.0f);
    devotionSpawnInterval.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const ZBMap3DItem* target = outflowNeighbors[i].Get();
        if (!target) continue;
        // Over an open barrier to what lies behind it.
        if (target->bridgeToNext && !target->outflowNeighbors.empty() && target->outflowNeighbors.front())
            target = target->outflowNeighbors.front().Get();
        // The shared generator, not a level's: walkers never touch a replay.
        devotionSpawnOffset[i] = engine::Random::Range(minSpawnRateOffset, maxSpawnRateOffset);
        // Scaled by the ready count so the item's total output stays about the same however many
        // routes it feeds: at rate 3 with two ready neighbours each route waits 6 plus its offset,
        // roughly one walker every 3 overall.
        devotionSpawnInterval[i] = spawnRate * static_cast<float>(neighborsToCanRecieveDevotion);
        for (const engine::Ref<ZBMap3DMeshPath>& piece : target->meshPath)
            if (const ZBMap3DMeshPath* path = piece.Get()) devotionPath[i].push_back(path->transform()->position());
        devotionPath[i].push_back(target->transform()->position());
    }
    engine::LineRenderer* line = lineDevotion.Get();
    if (!line || !showLineDevotion || devotionPath.empty() || devotionPath[0].empty()) return;
    // Raised off the ground so the path pieces under it do not cover it.
    const engine::Vector3 lift(0.0f, 0.7f, 0.0f);
    line->useWorldSpace = true;
    line->positions.clear();
    line->positions.push_back(transform()->position() + lift);
    for (const engine::Vector3& p : devotionPath[0]) line->positions.push_back(p + lift);
    line->gameObject()->SetActive(true);
}

void ZBMap3DItem::Tick(float deltaTime) {
    if (!canSendDevotion || bridgeToNext) return;
    for (size_t i = 0; i < outflowNeighbors.size() && i < devotionPath.size(); ++i) {
        ZBMap3DItem* neighbour = outflowNeighbors[i].Get();
        // Checked live, not from the last build: a neighbour that stops receiving gets no more
        // walkers, and its timer pauses instead of resetting.
        if (!neighbour || !neighbour->receivesDevotion) continue;
        devotionSpawnTimer[i] += deltaTime;
        if (devotionSpawnTimer[i] <= devotionSpawnInterval[i] + devotionSpawnOffset[i]) continue;
        // Reset before a walker is fetched, so when none is to be had this turn is lost and the
        // full interval runs again.
        devotionSpawnTimer[i] = 0.0f;
        devotionSpawnOffset[i] = engine::Random::Range(minSpawnRateOffset, maxSpawnRateOffset);
        ZBMap3DPawnsInMapSystem* system = ZBMap3DPawnsInMapSystem::instance.Get();
        ZBMap3DPawnInMap* walker = system ? system->GetParticle() : nullptr;
        if (!walker) continue;
        walker->transform()->SetParent(transform(), true);
        walker->Init(transform()->position(), devotionPath[i], biomeIndex, neighbour->pointOfInterest);
        // Kind() takes the place of a checked cast: a class not derived from ZBMap3DChest must not
        // return Chest, or this pointer is wrong.
        if (neighbour->Kind() == NearObjectType::Chest) walker->SetIschestIsOpenTimer(static_cast<ZBMap3DChest*>(neighbour));
        ++walkersSent;
    }
}

void ZBMap3DChest::TriggerHitChestAnim() {
    if (claimed) return;
    ++hitAnims;
    if (engine::AnimationPlayer* player = animPlayer.Get(); player && hitChestAnim.IsValid()) {
        player->Stop();
        player->Play(hitChestAnim);
    } else {
        // Squash only, no hop: halfway through the 0.3 seconds the model is 1.15 times as wide and
        // 0.85 times as high as at rest.
        StartRoutine(Wobble(0.3f, 0.15f, 0.0f));
    }
}

void ZBMap3DChest::TriggerOpenChestAnim() {
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet(); profile && chestData)
        profile->SetChestopenAnimationInMap(*chestData);
    openByAnimation = true;
    ++openAnims;
    if (engine::AnimationPlayer* player = animPlayer.Get(); player && openedChestAnim.IsValid()) {
        player->Stop();
        player->Play(openedChestAnim);
    } else {
        StartRoutine(Wobble(0.5f, 0.25f, 0.6f));
    }
}

engine::Routine ZBMap3DChest::Wobble(float duration, float squash, float hop) {
    // Without clips the model is squashed and hopped from its rest pose and put back there.
    engine::Transform* t = transform();
    // A wobble already running wins and this one ends at once. A second one would take the
    // half-squashed pose for its rest pose and leave the model deformed.
    if (wobbling_) co_return;
    wobbling_ = true;
    const engine::Vector3 restScale = t->localScale(), restPosition = t->localPosition();
    for (float elapsed = 0.0f; elapsed < duration; elapsed += engine::Time::DeltaTime()) {
        const float s = std::sin(3.14159265f * elapsed / duration);
        t->SetLocalScale({restScale.x * (1.0f + squash * s), restScale.y * (1.0f - squash * s),
                          restScale.z * (1.0f + squash * s)});
        t->SetLocalPosition(restPosition + engine::Vector3(0.0f, hop * s, 0.0f));
        co_await engine::NextFrame{};
    }
    t->SetLocalScale(restScale);
    t->SetLocalPosition(restPosition);
    wobbling_ = false;
}

void ZBMap3DItem::ShowPhaseChild(Look look) {
    engine::Transform* t = transform();
    if (!t) return;
    // A building whose looks rise and hop together keeps them under one "Graphics" child.
    if (engine::Transform* graphics = t->Find("Graphics")) t = graphics;
    const auto show = [t](const char* name, bool on) {
        if (engine::Transform* child = t->Find(name); child && child->gameObject()->activeSelf() != on)
            child->gameObject()->SetActive(on);
    };
    show("Locked", look == Look::Locked);
    show("Waiting", look == Look::Waiting);
    show("Ready", look == Look::Ready);
    show("Built", look == Look::Built);
}

namespace {

bool Shown(const std::string& levelId) {
    const auto& shown = ZB3DWorldMenuController::SHOWED_LEVELS_ID;
    return std::find(shown.begin(), shown.end(), levelId) != shown.end();
}

void MarkShown(const std::string& levelId) {
    if (!Shown(levelId)) ZB3DWorldMenuController::SHOWED_LEVELS_ID.push_back(levelId);
}

// A spell is only asked for the first time the level is played, and a tutorial may waive it.
bool NeedsSpells(const ScriptableLevelData& level) {
    return !level.spellRequired.empty() && level.isFirstTimeRequiredSpell && !level.unlockSpellByTutorial;
}

}  // namespace

// Compares spells by address, so both lists must point at the same ZBSpells objects; an equal copy
// counts as missing.
bool ZBMap3DLevel::GetIsUnlockChallenge(const std::vector<engine::Ref<ZBSpells>>& required,
                                        const std::vector<const ZBSpells*>* owned) {
    if (!owned) return false;
    for (const engine::Ref<ZBSpells>& spell : required)
        if (std::find(owned->begin(), owned->end(), spell.Get()) == owned->end()) return false;
    return true;
}

const ZBSpells* ZBMap3DLevel::FirstMissingSpell(const ScriptableLevelData& level, ZBPlayerProfile& profile) {
    const std::vector<const ZBSpells*>& owned = profile.inventory.GetOwnedSpells();
    for (const engine::Ref<ZBSpells>& spell : level.spellRequired)
        if (std::find(owned.begin(), owned.end(), spell.Get()) == owned.end()) return spell.Get();
    return level.spellRequired.empty() ? nullptr : level.spellRequired.front().Get();
}

// Idx 0 to 2 get the menu unlock at each call, whatever the record says. The second step needs an
// open record, LEVELES_WAS_LOADED still false and an id not yet marked; marking it keeps later
// builds from repeating the step.
void ZBMap3DLevel::RevealInProfile(const ScriptableLevelData& level, ZBPlayerProfile& profile) {
    if (level.idx >= 0 && level.idx <= 2) profile.UnlockMenuLevel(level);
    const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level.levelId, false);
    const bool unlocked = record && record->unlocked;
    if (unlocked && !ZB3DWorldMenuController::LEVELES_WAS_LOADED && !Shown(level.levelId)) {
        MarkShown(level.levelId);
        // The fourth level's reveal is left to its unlock sequence.
        if (level.idx != 3) profile.UnlockMenuLevel(level);
    }
}

void ZBMap3DLevel::FinishUnlock(const ScriptableLevelData& level, ZBPlayerProfile& profile) {
    MarkShown(level.levelId);
    profile.UnlockMenuLevel(level);
}

// The checks run in order of precedence: missing spells beat any stars, then comes a closed
// record, then stars, then unlockedInMenu. An open record with no win and no menu unlock stays
// notAvailable although unlocked is true.
ZBMapLevelStatus ZBMap3DLevel::Evaluate(const ScriptableLevelData& level, ZBPlayerProfile& profile,
                                        bool showPurpleStarWithPerfect) {
    ZBMapLevelStatus status;
    const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level.levelId, false);
    status.unlocked = record && record->unlocked;
    if (NeedsSpells(level) && !GetIsUnlockChallenge(level.spellRequired, &profile.inventory.GetOwnedSpells())) {
        status.state = levelState::locked;
        status.missingSpell = FirstMissingSpell(level, profile);
        return status;
    }
    if (!status.unlocked) return status;
    // The record is not null here, since unlocked is only set with one.
    const int stars = record->stars;
    if (stars >= 3) {
        // With three stars the perfect state ignores showPurpleStarWithPerfect; the flag matters
        // only below three.
        status.state = record->perfect ? levelState::perfect : levelState::conquered;
        status.stars = 3;
    } else if (stars >= 1 || record->efficiency > 0.0f) {
        // A won play that earned no star record still shows one.
        status.state = showPurpleStarWithPerfect && record->perfect ? levelState::perfect : levelState::conquered;
        // With 0 stars and efficiency 0.4 this gives 1; with 2 stars it stays 2.
        status.stars = std::max(stars, 1);
    } else if (record->unlockedInMenu) {
        status.state = levelState::available;
    }
    return status;
}

// RevealInProfile must come first because Evaluate reads the menu unlock it may write. shownStars
// is left alone, so a total above it makes StarsPending true until the star sequence has run.
void ZBMap3DLevel::Init(ZBPlayerProfile& profile, bool showPurpleStarWithPerfect) {
    const ScriptableLevelData* level = levelData.Get();
    if (!level) return;
    levelIdx = level->idx;
    RevealInProfile(*level, profile);
    const ZBMapLevelStatus status = Evaluate(*level, profile, showPurpleStarWithPerfect);
    currentState = status.state;
    totalStars = status.stars;
}

void ZBMap3DLevel::SetLevelBlockState(bool isBlocked, ZBPlayerProfile& profile) {
    const ScriptableLevelData* level = levelData.Get();
    if (!level) return;
    const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level->levelId, false);
    if (record && record->unlocked) selectionBlocked = isBlocked;
}

int ZBMap3DLevel::MeshForState(levelState state) {
    switch (state) {
        case levelState::available: return 0;
        case levelState::conquered: return 1;
        case levelState::perfect: return 2;
        case levelState::notAvailable:
        case levelState::locked: return 3;
    }
    return 0;
}

// An index past the list, such as 3 with three meshes, hides them all. The unlocked flag follows
// the requested index, not currentState.
void ZBMap3DLevel::ActiveButtonMesh(int index) {
    if (meshButton.empty()) {
        engine::Log::Warning("WARNING: The levels doesnt have the button mesh");
        return;
    }
    const int shown = index < 0 ? 3 : index;
    for (size_t i = 0; i < meshButton.size(); ++i)
        if (engine::GameObject* mesh = meshButton[i].Get()) mesh->SetActive(static_cast<int>(i) == shown);
    unlocked = shown != 3;
}

// Redraws the button without animation. Stars go by shownStars and not totalStars, so those still
// pending stay hidden for StarsSecuence to drop.
void ZBMap3DLevel::ShowLook() {
    showed = GetCanPlayLevel();
    if (!meshButton.empty()) ActiveButtonMesh(MeshForState(currentState));
    for (size_t i = 0; i < activeStars.size(); ++i)
        if (engine::GameObject* star = activeStars[i].Get()) star->SetActive(static_cast<int>(i) < shownStars);
    if (engine::GameObject* lock = lockedObject.Get()) lock->SetActive(!GetCanPlayLevel());
    for (const engine::Ref<ZBMap3DMeshPath>& piece : meshPath)
        if (ZBMap3DMeshPath* path = piece.Get()) {
            if (showed)
                path->ShowInstant();
            else
                path->HideMesh();
        }
    if (engine::Collider* collider = selectionCollider.Get()) collider->SetEnabled(true);
}

// Starts the show only on an active object; otherwise needToUnlockSecuence stays set until a Tick
// finds the button active.
void ZBMap3DLevel::StartJustGotUnlockedRoutine() {
    if (gameObject()->activeInHierarchy()) {
        isUnlocking = true;
        StartRoutine(JustGotUnlockedSecuence());
    } else {
        needToUnlockSecuence = true;
    }
}

void ZBMap3DLevel::Tick(float deltaTime) {
    ZBMap3DItem::Tick(deltaTime);
    if (needToUnlockSecuence && gameObject()->activeInHierarchy()) {
        needToUnlockSecuence = false;
        StartJustGotUnlockedRoutine();
    }
}

// If the level turns out closed or a spell is missing, the path growth and the profile write are
// skipped and ShowLook settles the button from currentState.
engine::Routine ZBMap3DLevel::JustGotUnlockedSecuence() {
    isUnlocking = true;
    ActiveButtonMesh(-1);
    if (engine::GameObject* lock = lockedObject.Get()) lock->SetActive(true);
    for (const engine::Ref<ZBMap3DMeshPath>& piece : meshPath)
        if (ZBMap3DMeshPath* path = piece.Get()) path->HideMesh();
    // Nothing shows under the scene-change cover.
    while (ZB3DWorldMenuController::SceneFadeVisible()) co_await engine::NextFrame{};
    // Looked up after the wait, so the record is judged as it stands once the cover is gone.
    // Giving up here leaves the locked look in place.
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ScriptableLevelData* level = levelData.Get();
    if (!profile || !level) {
        isUnlocking = false;
        co_return;
    }
    const ZBPlayerLevelProgression* record = profile->GetLevelProgress(level->levelId, false);
    const bool isOpen = record && record->unlocked;
    const bool hasSpells = !(!level->spellRequired.empty() && level->isFirstTimeRequiredSpell &&
                             !level->unlockSpellByTutorial &&
                             !GetIsUnlockChallenge(level->spellRequired, &profile->inventory.GetOwnedSpells()));
    if (!hasSpells) currentState = levelState::locked;
    if (hasSpells && isOpen) {
        // The paths grow one after another, a third of each piece's time apart.
        for (const engine::Ref<ZBMap3DMeshPath>& piece : meshPath) {
            ZBMap3DMeshPath* path = piece.Get();
            if (!path) continue;
            // The wait comes before each piece, the first included: three pieces of 0.6 seconds
            // start at 0.2, 0.4 and 0.6, each while the one before is still growing.
            co_await engine::WaitForSeconds{path->duration / 3.0f};
            path->ShowMesh();
        }
        co_await engine::WaitForSeconds{0.5f};
        // Profile and state change before the open mesh appears, since the closing ShowLook takes
        // mesh, lock sign and paths from currentState; left at notAvailable it would lock the
        // button again.
        FinishUnlock(*level, *profile);
        currentState = levelState::available;
    }
    co_await engine::WaitForSeconds{0.25f};
    if (hasSpells && isOpen) {
        if (engine::GameObject* lock = lockedObject.Get()) lock->SetActive(false);
        ActiveButtonMesh(0);
        co_await engine::WaitForSeconds{0.5f};
    }
    ShowLook();
    isUnlocking = false;
}

// Raises shownStars only after a star has landed, so a ShowLook in between keeps the landed ones
// on. A missing star object is counted too, or the loop would never move past it.
engine::Routine ZBMap3DLevel::StarsSecuence() {
    co_await engine::WaitForSeconds{0.3f};
    while (shownStars < totalStars && shownStars < static_cast<int>(activeStars.size())) {
        engine::GameObject* star = activeStars[static_cast<size_t>(shownStars)].Get();
        if (star) {
            // Drops from above onto its place over half a second.
            star->SetActive(true);
            engine::Transform* t = star->transform();
            const engine::Vector3 rest = t->localPosition();
            constexpr float kDrop = 0.5f, kHeight = 4.0f;
            for (float elapsed = 0.0f; elapsed < kDrop;) {
                // OutBack runs past 1 before it settles, so the star dips a little under its place
                // and comes back. At elapsed 0 it sits 4 units above.
                const float s = engine::tween::Evaluate(engine::tween::Ease::OutBack, elapsed / kDrop);
                t->SetLocalPosition(rest + engine::Vector3(0.0f, kHeight * (1.0f - s), 0.0f));
                co_await engine::NextFrame{};
                elapsed += engine::Time::DeltaTime();
            }
            t->SetLocalPosition(rest);
        }
        ++shownStars;
        co_await engine::WaitForSeconds{0.3f};
    }
    // With 3 stars earned but 2 star objects the loop ends at 2; this lifts the count to 3 so
    // StarsPending turns false.
    shownStars = totalStars;
}
