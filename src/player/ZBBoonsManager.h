#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "core/BoonsType.h"
#include "core/ZBCommand.h"
#include "player/PlayerFwd.h"
#include "profile/ProfileFwd.h"

class ZBHintPoint;
class ZBBoonThunderBolt;
class ZBPlayerProfile;
struct ZBStep;
namespace engine {
class GameObject;
}

// One boon waiting for its tap.
struct ZBBoonsQueue {
    BoonsType boonType = BoonsType::hint;
    bool operator==(const ZBBoonsQueue&) const = default;
};

// The player's one-off powers in a level: hints reveal the level's hint points one by one (saved
// per level), a thunderbolt strikes the next tapped hazard or enemy, reinforcements release
// basic pawns from the next tapped spawner. The level root ticks it once a frame after spells.
// Arming a boon is the panel's; the tap that aims it becomes a Boon command, which the next
// step applies (ApplyStrike).
class ZBBoonsManager : public engine::Script {
    ZB_TYPE(ZBBoonsManager, engine::Script)
public:

    ZBSimpleInputManager* sInputManager = nullptr;
    int amountHints = 0;
    ZBPlayerProfile* player = nullptr;
    int currentHint = 0;  // revealed hint points: the first currentHint of hints
    int levelIdx = -1;    // -1: not a main level
    bool visibilityHints = true;
    std::vector<ZBHintPoint*> hints;        // under this object, in scene order
    std::vector<ZBBoonsQueue> boonInQueue;  // oldest first, at most one per type
    engine::Ref<ZBBoonThunderBolt> thunderBolt;
    int totalPawnsReinforcements = 1;
    float currTimeBoonAnim = 0.0f;
    bool justUsedBoon = false;      // true during the one tick after a boon was spent
    bool justUsedBoonFlag = false;  // set in the tick a boon was spent
    BoonsType lastUsedBoonType = BoonsType::hint;
    bool waitToEndBoon = false;
    // The camera's focus effect (boon targets drawn on the Focused layer) is wanted.
    bool focusEffect = false;
    ZBTapRefusal lastStrikeRefusal{};  // why the last aimed tap made no command (None: it made one)

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBGameManager* gm);
    void Restart();
    void Tick(float deltaTime);
    // The fixed step's part: a strike or a reinforcement's end under way counts its wait in steps.
    void FixedTick(const ZBStep& step);

    // From the boon panel.
    void ActiveBoon(BoonsType type);
    void DesactiveBoon(BoonsType type);
    // A boon's entry leaves the queue; its looks (target layers, focus effect, the HUD's note)
    // follow in the next frame's tick. The step's form of DesactiveBoon.
    void EndBoon(BoonsType type);
    void CleanBoons();
    void ChangeVisibility();

    bool CanUseBoon(BoonsType type) const;
    bool boonIsActive(BoonsType type) const;
    bool EnableBoon() const { return waitToEndBoon; }
    void AddBoonInQueue(const ZBBoonsQueue& entry);
    // What a tap under the pointer comes to for an armed boon: a Boon command naming the
    // object hit, or false; changes nothing.
    bool ResolveStrike(BoonsType type, ZBCommand& out);
    // A queued Boon command, at the start of a step: a boon still armed strikes its object.
    void ApplyStrike(const ZBCommand& command);

    // Hints, for the spell manager's aim.
    bool ExistHintWithSpell(const ZBSpells* spell) const;
    engine::Vector3 GetHintPosition(const ZBSpells* spell) const;
    void UseHint(const ZBSpells* spell);
    int amountHintsActive() const { return currentHint; }
    bool IsAllHintShowed() const { return currentHint >= amountHints; }
    const std::vector<ZBHintPoint*>& GetAllHints() const { return hints; }

    // Render layers of the boons' possible targets (presentation only: collider objects keep theirs).
    void SetLayerInPawns(int layer);
    void SetLayerInBoulders(int layer);
    void SetLayerInHazzards(ZBHazzardType hazzard, int layer);
    void SetLayerInGloomBros(int layer);
    void SetLayerInPawnsSkulls(int layer);

    // A spent reinforcement's end: its entry leaves the queue now, and the taps are free half a
    // second of fixed steps later (the thunderbolt's wait, counted the same way).
    void RutineDesactiveBoon(BoonsType type);
    // Steps the reinforcement's end has waited, or -1 when none is under way.
    int reinforcementEndSteps() const { return reinforcementEndSteps_; }
    // The HUD's boon panel redraws its counts.
    void RefreshPanel();

private:
    ZBHintPoint* FirstRevealedHintFor(const ZBSpells* spell) const;
    void UseHintBoon();
    bool StrikeThunderbolt(const std::vector<engine::GameObject*>& hits);
    bool StrikeReinforcements(engine::GameObject& hit);
    void SetThunderTargetsLayer(int layer);
    void ChangeRenderMask(bool focus);

    void EndBoonLooks(BoonsType type);

    std::vector<BoonsType> endedLooks_;     // boons the step ended, whose looks the frame owes
    bool strikeLooksOwed_ = false;          // a strike was spent in a step: its targets' looks go back
    bool reinforcementLooksOwed_ = false;   // a reinforcement was spent in a step: the pawns' looks go back
    int reinforcementEndSteps_ = -1;        // steps into a reinforcement's end, -1: none
    ZBGameManager* gameManager_ = nullptr;  // the level root owns this manager and outlives it
};
