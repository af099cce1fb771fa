#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "core/iTrapCallbackUser.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBDamageTypes.h"
#include "pawns/ZBTarget.h"
#include "core/ZBStepLevel.h"

namespace engine {
class ParticleSystem;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine
class ZBAudioController;

// A sacrifice effect picked by the damage type of the consumed pawn.
struct ZBTrapIncrementalVfx {
    ZBDamageType damageType = ZBDamageType::Normal;
    engine::Ref<engine::ParticleSystem> particleSystem;

    void Fields(engine::FieldVisitor& v);
};

// What a freeze keeps, so a thaw resumes the trap where it stood.
struct TrapStateSnapshot {
    bool isActive = false;
    bool canDetect = false;
    float currtime = 0.0f;
    bool enabled = true;
};

// The board's altar or floor button: pawns standing on its target set it off, and after
// timeToStartTrap it fires its events and tells its callback users. The settings make it a
// plain button, a hold or toggle button, a sacrifice altar, an incremental altar or a
// lightning button.
class ZBTrapController : public engine::Script {
    ZB_TYPE(ZBTrapController, engine::Script)
public:
    enum class TrapType : int32_t { Lightning = 0, Star = 1 };

    engine::Ref<ZBTarget> thisTarget;
    bool DesactiveTrap = false;  // not stepped at all (the thunderbolt boon sets it)
    float timeToStartTrap = 0.0f;
    bool canReactivate = false;
    float reactivateCooldown = 3.0f;
    bool isLightningButton = false;
    bool isIncrementalTrap = false;
    int32_t pawnsToActive = 2;
    bool consumePawn = false;
    bool canRepeatedlyPawns = false;
    float timeToReactivate = 0.0f;
    float currTimeReactivate = 0.0f;
    bool ignoreSpecialPawns = false;
    ZBDamageType damageType = ZBDamageType::Normal;
    std::vector<ZBTrapIncrementalVfx> trapIncrementalVfx;
    std::vector<engine::Ref<engine::GameObject>> trapIncrementalProgressVfx;
    int32_t detectedPawns = 0;
    engine::Ref<engine::GameObject> hudInfoPawns;
    engine::Ref<engine::ui::Text> textInfoPawns;
    // Raised on firing (goals drop the pawns standing in it), on restart and on progress.
    engine::EventList activeTrap;
    engine::EventList resetTrap;
    engine::EventList activeTrapEventList;
    engine::EventList resetTrapEventList;
    engine::EventList onTrapProgress;  // takes the progress as a float
    bool demigodCelebrateOnActive = false;
    engine::EventList onNoUnitsOnTrapEvents;
    // Cleared by a caronte that touches it: the trap no longer reacts to pawns.
    bool canDetect = true;
    bool isActive = false;
    bool activeOnlyOnPawnStatic = false;
    bool hasPendingOnUnitsExit = false;
    float currTime = 0.0f;
    engine::Ref<ZBAudioController> progressSound;
    engine::Ref<ZBAudioController> rayShotSound;
    engine::Ref<ZBAudioController> closeDoorSound;
    TrapType trapType = TrapType::Lightning;
    engine::Ref<engine::GameObject> LightningGO;
    engine::Ref<engine::GameObject> StarGO;
    engine::Ref<ZBDetectionArea> detectionArea;
    engine::Ref<engine::ParticleSystem> puzzleStepVfx;
    TrapStateSnapshot freezedSnapShot;
    // Listeners of the trap's events, told in the order they registered.
    std::vector<iTrapCallbackUser*> callbacksUsers;
    engine::Ref<ZBPawn> currentPawnEnter;
    bool pawnInButton = false;
    bool mustDactivate = false;  // a hold or toggle button released by the player
    // The transforms of what stands on the trap, as last fetched from its contacts.
    std::vector<engine::Ref<engine::Transform>> OnEnterColls;
    // Set between FreezeTrap and UnfreezeTrap.
    bool isFrozen = false;
    // Presentation requests with no player of their own yet.
    int activeSoundRequests = 0;
    int closeDoorRequests = 0;

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    void Validate(engine::ValidationContext& ctx) override;

    void Init();
    void Restart();
    void FixedTick(ZBStep& step);
    void Cooldown(float deltaTime);
    void ActiveTraps(ZBStep& step);
    // The in-game action for buttons: active while a pawn holds it.
    void ActiveButton();
    void FreezeTrap();
    void UnfreezeTrap();
    void PuzzleHighlight();
    void RefreshPathToGoal(float delay);

    void TriggerActiveSound() { ++activeSoundRequests; }
    void PlayProgressSound();
    void PlayRayShotSound();
    void PlayCloseSound();
    engine::Routine DelayCloseDoor();

    void AddCallbackUser(iTrapCallbackUser* user) {
        if (user && std::find(callbacksUsers.begin(), callbacksUsers.end(), user) == callbacksUsers.end())
            callbacksUsers.push_back(user);
    }
    void RemoveCallbackUser(iTrapCallbackUser* user) { std::erase(callbacksUsers, user); }

private:
    void Detect();
    void LightningCheck();
    void FetchContacts();
    void SetAreaDanger(bool dangerous);
    void ShowCounter();
    std::vector<engine::Transform*> contacts_;  // reused
};
