#pragma once

#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBStepLevel.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
namespace ui {
class Text;
}
class ValidationContext;
}  // namespace engine

// A coin or a gem placed in a level, claimed by the first live special pawn that touches it
// while the round runs. A coin pays Coins and may come back every round; a gem is kept in the
// level's saved progress by its target id and never shows again once taken.
class ZBCollectibleInGameCoin : public engine::Script {
    ZB_TYPE(ZBCollectibleInGameCoin, engine::Script)
public:
    static constexpr float kGemNoticeDelay = 1.0f;  // seconds before the gem count shows

    engine::Ref<engine::GameObject> mainObject;
    engine::Ref<ZBTarget> targetComp;
    engine::Ref<engine::Animator> anims;
    engine::Ref<engine::GameObject> graphicsArt;
    std::vector<engine::Ref<engine::GameObject>> otherVFX;
    engine::Ref<engine::GameObject> amountGemsNotice;
    engine::Ref<engine::ui::Text> textAmountGemsNotice;
    float amountGemsNoticeDuration = 2.0f;  // seconds
    bool isCoin = true;
    bool canBeReseted = false;
    int32_t amountCoinsToEarn = 0;
    bool isActive = true;
    bool isVisibleBeforeCollect = true;
    bool isClaimed = false;
    engine::Vector3 originalPos;
    engine::Quaternion originalRot;
    engine::Ref<engine::GameObject> cinematicCamera;
    engine::Ref<engine::ParticleSystem> collectedVFX;
    float delayBeforeAppear = 0.3f;  // seconds
    engine::Ref<engine::ParticleSystem> startVFX;
    std::vector<ZBPawn*> hittedPawns;  // scratch: the pawns touching it this step
    engine::RoutineHandle rutineActive;
    engine::RoutineHandle amountGemsNoticeRoutine;
    // A reveal has started since the last Init or Restart (a delay of 0 starts no routine).
    bool revealStarted = false;

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    void Validate(engine::ValidationContext& ctx) override;

    void Init();
    void Restart();
    void FixedTick(ZBStep& step);

    // A destructible hiding it was destroyed: shows it once a round, after delayBeforeAppear.
    void Show();
    void Claim();
    bool IsCollected() const { return isClaimed; }
    // A gem whose target id is in the current level's saved progress; never a coin.
    bool AlreadyProgressCollected() const;
    // The level keeps a saved record for its gems (none: no gem is saved).
    bool HasLevelRecord() const { return stepLevel && stepLevel->HasLevelRecord(); }
    void AddProgressCollected();
    void GiveCurrencyType();
    void ActivateGraphics(bool active);
    void ShowAmountGemsNotice();

protected:
    void Awake() override;

private:
    int32_t TargetId() const;
    void FindMissingLinks();
    void ResetRoundState();
    void Retire();
    engine::Routine RevealAfterDelay();
    engine::Routine GemsNotice();
};
