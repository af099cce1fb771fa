#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class ParticleSystem;
namespace ui {
class Image;
}
}  // namespace engine
class ZBAudioController;

// One cue of a screen: a sound, and what shows with it: a 3D stage's particles, and sparks
// flying out of the cue's own rectangle on the interface. A run that nothing shows or hears
// (headless) plays none of it and builds no spark.
class ZBUIFx : public engine::Script {
    ZB_TYPE(ZBUIFx, engine::Script)
public:
    engine::Ref<ZBAudioController> sound;         // none: silent
    engine::Ref<engine::ParticleSystem> particles;  // on a 3D stage; none: no particles
    // The sparks: made on the first play, under this object (which needs a RectTransform).
    int32_t sparkCount = 0;  // 0: no sparks
    std::string sparkSprite = "Models/FxSpark.png";
    engine::Color sparkColor = engine::Color::white;
    float sparkSize = 40.0f;       // interface units
    float sparkDistance = 140.0f;  // how far they fly
    float sparkSeconds = 0.6f;
    // Plays whenever its object is shown: a screen's effect that is a scene object to show.
    bool playOnEnable = false;

    // Every play heard and shown, for the screens' tests.
    int plays = 0;

    void Fields(engine::FieldVisitor& v) override;

    // Whether cues play at all: false in a run that nothing shows.
    static bool Presented();
    // Plays the cue on whatever the game's cue is found by: null plays nothing.
    static void Play(ZBUIFx* fx) {
        if (fx) fx->Play();
    }

    // From the start, also while it plays.
    void Play();
    // Sparks and particles gone at once; the sound plays out.
    void Stop();
    // Sparks in flight or particles alive.
    bool IsPlaying() const;
    const std::vector<engine::Ref<engine::ui::Image>>& sparks() const { return sparks_; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void MakeSparks();
    void PlaceSparks(float share);

    std::vector<engine::Ref<engine::ui::Image>> sparks_;
    float age_ = -1.0f;  // below 0: no sparks in flight
};
