#pragma once

#include <vector>

namespace engine {

class Rigidbody;

// The bodies the physics world simulates (on active objects of the live scenes, never a
// presentation-only one), in join order. The world keeps the list as bodies join and leave,
// so reading it walks no scene.
const std::vector<Rigidbody*>& PhysicsBodies();

}  // namespace engine
