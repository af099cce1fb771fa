#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "presentation/animation/AvailableAnimMachine.h"
#include "presentation/animation/FootprintController.h"
#include "profile/ZBConditionsGroup.h"
#include "world_map/ZBMapBuildingState.h"

namespace engine {
class Collider;
}
class ZBProfileUpgradesStore;

// One fill state of an upgrade building: objects shown once a share is reached.
struct ZBProfileUpgradeStoreState {
    std::string name;
    std::vector<engine::Ref<engine::GameObject>> objectsToShow;
    float _activationPercent = 0.0f;

    float activationPercent() const { return _activationPercent; }
    void ActiveObjects(bool active) const;
    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, name);
        ZB_FIELD(v, objectsToShow);
        ZB_FIELD(v, _activationPercent);
    }
};

// The upgrade building's look through its store states: hidden, a footprint on the ground, the
// building rising out of it, the built store; its colliders follow. The store decides the state
// (ZBProfileUpgradesStore::CheckConditions); this only shows it.
class ZBStoreGraphicsControll : public engine::Script {
    ZB_TYPE(ZBStoreGraphicsControll, engine::Script)
public:
    // Read by the store to choose its state. An empty showFootPrint holds; an empty
    // activeShootFootprintInteraction never does (the footprint then takes no raising tap).
    ZBConditionsGroup showFootPrint;
    ZBConditionsGroup activeShootFootprintInteraction;
    AvailableAnimMachine OnStoreBecameAvailableAnimMachine;
    AvailableAnimMachine OnStoreAppearAnimMachine;
    engine::ClipTransition storeNotAvailableIdle;
    engine::ClipTransition storeAvailableIdle;
    engine::Ref<engine::AnimationPlayer> storeStatesAnims;
    bool isAnimationPlaying = false;  // a became-available or appear sequence runs
    engine::Ref<engine::GameObject> mainGraphicParent;
    engine::Ref<engine::Collider> storeCollider;
    engine::Ref<engine::Collider> footprintCollider;
    engine::Ref<engine::AnimationPlayer> levelUpSecuenceAnimPlayerComp;
    engine::ClipTransition levelUpSecuenceAnim;
    engine::Ref<FootprintController> footprint;
    bool combineStoreObjects = false;
    std::vector<ZBProfileUpgradeStoreState> graphicsStatesCurrencyInStore;
    bool combinePlayerObjects = false;
    std::vector<ZBProfileUpgradeStoreState> graphicsStatesCurrencyInPlayer;
    std::vector<std::function<void()>> appearAnimEndedAction;
    engine::Ref<engine::ParticleSystem> particleCollectStore;
    // The fill shown as the time of a particle system simulated from its start: the shown value
    // follows the target by a second a second.
    engine::Ref<engine::ParticleSystem> particlesProgress;
    float currentStorePercent = 0.0f;
    float storePercent = -1.0f;

    StoreStatus shownStatus = StoreStatus::desactive;  // the last state applied
    int appearSequences = 0;     // appear sequences started
    int availableSequences = 0;  // became-available sequences started
    int levelUps = 0;            // level-up clips played

    void Fields(engine::FieldVisitor& v) override;

    // Leaves the footprint's parts hidden.
    void Init();
    void AddAppearEndAction(std::function<void()> action) { appearAnimEndedAction.push_back(std::move(action)); }
    void ChangeStoreStatus(StoreStatus status);
    void PlayLevelUpSecuence();
    void InformAvailableAnimEnded();
    // The fill states: the store's from percentInStore, the player's from percentInProfile;
    // every state hidden while the building is not active.
    void UpdateGraphics(float percentInProfile, float percentInStore, bool isActive);
    void CollectStore();
    void Tick(float deltaTime);

private:
    void ShowGraphics(bool on);
    void EnableCollider(const engine::Ref<engine::Collider>& collider, bool on);
    void PlayIdle(const engine::ClipTransition& clip);
    void EndBecameAvailable();
    void EndAppear();
    static void SetStates(const std::vector<ZBProfileUpgradeStoreState>& states, float percent, bool combine,
                          bool isActive);
};

// The marker over an upgrade building: a running timed level shows its bar filling, a level
// waiting to be claimed its sign, otherwise nothing.
class ZBUpgradeBuilding3DUIController : public engine::Script {
    ZB_TYPE(ZBUpgradeBuilding3DUIController, engine::Script)
public:
    enum class State { Hidden, Timer, Finished };

    engine::Ref<engine::GameObject> timerRoot;     // shown while a level is under way
    engine::Ref<engine::Transform> timerSlider;    // its bar, scaled along x by the share passed
    engine::Ref<engine::GameObject> finishedRoot;  // shown while a level waits for its claim
    State animState = State::Hidden;
    bool isUpdating = false;
    float fill = 0.0f;             // the share of the running wait passed
    int64_t leftMillis = 0;        // its time left
    std::string timerText;         // that time as text

    void Fields(engine::FieldVisitor& v) override;
    // Follows the store's building: its state, and while a level runs its bar and time.
    void RefreshUi(const ZBProfileUpgradesStore& ownerStore);

private:
    void Show(State state);
};
