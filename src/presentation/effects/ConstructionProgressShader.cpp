/*
 * Advances a looping progress value by frame time and writes it to a material.
 */
#include "presentation/effects/ConstructionProgressShader.h"

#include <cmath>

#include "engine/serialize/Register.h"
#include "engine/time/Time.h"

ZB_REGISTER_COMPONENT(ConstructionProgressShader);

void ConstructionProgressShader::Update() { Tick(engine::Time::DeltaTime()); }

void ConstructionProgressShader::Tick(float deltaTime) {
    progress += deltaTime / kCycleSeconds;
    if (engine::Material* m = material.Get()) m->properties.SetFloat("_Progress", progress);
    // Wrapping after the write means 0.99 plus 0.02 shows as 1.01 and is kept as 0.01.
    progress -= std::floor(progress);
}
