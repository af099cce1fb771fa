#pragma once

#include <cstdint>

#include "core/CoreFwd.h"
#include "core/ZBDebug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

class ZBReferencePawn;

// The shield bearer's ability: its shield has a health of its own that its zone's shield
// draws on, so the shield takes the bearer's hits until it breaks, and the bearer dies with
// it. A level object may set it defending against one of its targets: it then faces that
// target, changes speed and is always protected from it.
class ZBPawnShieldOwnerController : public engine::Script {
    ZB_TYPE(ZBPawnShieldOwnerController, engine::Script)
public:
    engine::Ref<ZBPawn> pawnOwner;
    engine::Ref<ZBShieldZone> shieldZone;
    bool isOnDefendingMode = false;
    float onDefendingSpeed = -1.0f;  // speed levels added while defending
    engine::Ref<ZBTarget> currDefendingFrom;
    // The defended cannon's blockCurrentGroundOfBlocker: only then does the zone take clients.
    bool canDefendOwnGroundOnDA = false;
    float stopMovementTimeWhenLosingShield = 0.1f;  // seconds
    bool isShieldActive = false;
    // The shield's start health and regeneration; the pawn's attributes overwrite them.
    int32_t shieldInitialLife = 0;
    int32_t shieldRegen = 0;
    float shieldSpeedRotation = 0.1f;
    engine::Ref<ZBReferencePawn> pawnSetupForNoShield;
    engine::Ref<ZBReferencePawn> originalPawnStatsSetup;
    engine::Ref<ZBReferencePawn> currPawnSetupUsed;
    float timeToDesactiveInPool = 1.0f;  // seconds the graphic stays after a win
    float currTimeToDesactive = 0.0f;
    engine::Ref<ZBLifeController> shieldLifeController;
    // The shield the pawn wears: the damage look of its puppet's clothes' shield item.
    engine::Ref<ZBShieldGraphics> shieldGraphics;
    int pawnIndex = -1;

    // The shield a pawn wears: its damage look and its health. The look's machine answers with
    // its puppet's clothes' shield item (it installs the finder); a pawn without one, made
    // without its look or bare, wears the shield graphic its template carries under it.
    struct WornShield {
        ZBShieldGraphics* graphics = nullptr;
        ZBLifeController* life = nullptr;
    };
    using WornShieldFinder = bool (*)(ZBPawn& pawn, WornShield& out);
    static inline WornShieldFinder wornShieldOfLook = nullptr;
    static WornShield TemplateShield(const engine::GameObject& pawn);

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    void Init(ZBPawn* owner);
    // Called at the end of the pawn's attribute refresh while the shield is up.
    void CatchAllAttributesToLocalVariables(ZBAttributeController& attributes);
    void FixedTick(ZBStep& step);

    // A level object's in-game action; one target at a time.
    void SetDefendingModeActive(ZBTarget* targetTriggering);
    void SetDefendingModeInactive(ZBTarget* targetTriggering);

    void RestoreShield();
    void ReleaseShield();
    // Swaps the pawn's presets and rebuilds its attributes; nothing when already applied.
    void RefreshPawnStats(ZBReferencePawn* pawnStatsSetup);

private:
    // On this component's own modifier, so that defending and leaving cancel out.
    void AddSpeedLevels(ZBPawn& owner, float levels);

public:
    static inline ZBDebug logger = ZBDebug::New("ZBPawnShieldOwnerController");
};
