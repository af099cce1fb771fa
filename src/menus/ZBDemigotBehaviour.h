#pragma once

#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/random/Random.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBAudioController;
class ZBMap3DController;
class ZBProfileUpgradesStore;
class ZBUiMenuController;

// What the menu's figure asks of an upgrade building of the map.
class iZBUpgradeBuildingState {
public:
    virtual ~iZBUpgradeBuildingState() = default;
    virtual bool AvailableAnimIsPlaying() const = 0;
    virtual bool IsStoreAvailable() const = 0;
};

// The map's upgrade building as the figure sees it: none there yet counts as quiet and open.
class ZBFigureBuilding : public iZBUpgradeBuildingState {
public:
    engine::Ref<ZBProfileUpgradesStore> store;
    bool AvailableAnimIsPlaying() const override;
    bool IsStoreAvailable() const override;
};

// The main menu's demigod figure: it idles, and every timeToActiveIdle +- 2 seconds of game time
// plays one of its active idles with a sound, but never while a building of the map shows that
// its store became available, nor while the town hall's store is not available. Its waits and
// picks come from a stream of its own, so the menu's figure never moves another draw.
class ZBDemigotBehaviour : public engine::Script {
    ZB_TYPE(ZBDemigotBehaviour, engine::Script)
public:
    engine::Ref<ZBUiMenuController> menuController;
    // Once its islands are built, the first island's upgrade buildings in order stand for the
    // town hall and the two shrines, unless these were set.
    engine::Ref<ZBMap3DController> map;
    // Set by whoever places the buildings; none: the map is quiet and the town hall open.
    const iZBUpgradeBuildingState* townHallStore = nullptr;
    const iZBUpgradeBuildingState* faithShrineStore = nullptr;
    const iZBUpgradeBuildingState* devotionShrineStore = nullptr;
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::ClipTransition Idle;
    engine::ClipTransition Idle2;
    std::vector<engine::ClipTransition> ActiveIdles;
    engine::ClipTransition storeAvailableClip;
    engine::Ref<ZBAudioController> audioController;
    engine::Ref<ZBAudioController> appearDemigodaudioController;
    float timeToActiveIdle = 8.0f;  // seconds, give or take kSpread
    float time = 0.0f;              // to the next active idle
    bool inActiveIdle = false;
    engine::RandomStream looks{kLooksSeed};

    static constexpr float kSpread = 2.0f;
    static constexpr uint32_t kLooksSeed = 0xF16u;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void PlaySecuencyIdle();
    void Tick(float deltaTime);
    void PlayActiveIdle();
    void PlayIdle(int idleNumber);
    engine::AnimationState* PlayStoreAvailableAnim();
    void TriggerAppearSound();

protected:
    void Start() override { Init(); }
    void Update() override;

private:
    bool BuildingsBusy() const;
    void FindBuildings();

    ZBFigureBuilding mapBuildings_[3];
};
