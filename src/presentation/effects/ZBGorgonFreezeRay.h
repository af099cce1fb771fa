#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Renderer;
}
class ZBPawnGorgon;

// The gorgon's freeze ray: while the gorgon uses its power, a beam stretches from its eyes to
// every target it stares at (thin during the wind-up, full once the freeze has struck) and the
// gorgon's body glows at its rim. The authored beam goes to the first target; copies of it,
// made when first needed and kept, to the others. Reads the gorgon only, after the frame's
// fixed steps, so it never moves a hash.
class ZBGorgonFreezeRay : public engine::Script {
    ZB_TYPE(ZBGorgonFreezeRay, engine::Script)
public:
    engine::Ref<ZBPawnGorgon> gorgon;                      // none: the one on a parent
    engine::Ref<engine::Renderer> beam;                    // a unit beam along +z (Models/Props.gltf#Beam)
    float eyeHeight = 0.55f;                               // above the gorgon's centre, world units
    float targetHeight = 0.3f;                             // above the target's position
    float width = 0.18f;                                   // world units, once the freeze has struck
    float windUpWidth = 0.06f;                             // before it
    engine::Ref<engine::Renderer> body;                    // none: the first skinned renderer under the gorgon
    engine::Color powerRimColor{0.55f, 0.9f, 1.0f, 0.8f};  // alpha: the rim's strength

    void Fields(engine::FieldVisitor& v) override;

    // Where the beam to the target at index runs this frame; false (and that beam hidden) when
    // there is no ray to it.
    bool RayEnds(engine::Vector3& from, engine::Vector3& to, size_t index = 0) const;
    // The beam to the target at index: the authored one first, then its copies; null past them.
    engine::Renderer* Beam(size_t index) const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void ShowPower(bool shown);
    bool powerShown_ = false;
    std::vector<engine::Ref<engine::Renderer>> copies_;  // the beams past the first
};
