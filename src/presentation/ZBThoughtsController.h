#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/TypeName.h"
#include "presentation/ZBThoughtsDefinition.h"

namespace engine {
class AnimationPlayer;
class BillboardRenderer;
class Camera;
class ParticleSystem;
}  // namespace engine

// A pawn's thought bubble: one icon at a time over its head, now and then at random while it
// idles. Cosmetic only: it reads nothing of play and draws from its own generator.
// A thought lasts while the bubble's object is active; the effect hides it when it ends.
class ZBThoughtsController : public engine::Script {
    ZB_TYPE(ZBThoughtsController, engine::Script)
public:
    engine::Ref<engine::ParticleSystem> baseParticle;
    engine::Ref<engine::BillboardRenderer> thoughtSpriteRenderer;
    engine::Ref<engine::AnimationPlayer> thoughtAnimPlayerCompnent;
    engine::Ref<ZBThoughtsDefinition> thoughtsDefinition;
    std::vector<ZBThoughtType> blackListThoughts;
    std::vector<ZBThoughtType> availableThoughts;  // built by Init
    bool routineRandomThought = false;
    engine::Vector2 rangeTimeRandomThought{5.0f, 60.0f};  // seconds
    float nextTimeRandomThought = 0.0f;
    float timerRandomThought = 0.0f;
    engine::Ref<engine::Camera> _camReference;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
    void LateUpdate() override;

    // Every new life of the pawn: bubble hidden, kinds gathered, a fresh delay.
    void Init();
    void TickRandomThought(float deltaTime);
    void ShowThought(ZBThoughtType type);
    void ShowRandomThought();
    void RestartTimerRandomThought();
    bool IsPlayingThought() const;
    bool IsThoughtTypeBlacklisted(ZBThoughtType type) const;
    const ZBThoughtData* GetThoughtDataFor(ZBThoughtType type) const;
};
