#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class FieldVisitor;
class GameObject;

// A named mark inside a clip, at a normalised time (0 the start, 1 the end). When a state passes it, the state's
// callback of that name runs; without one, the player's; without that, every component of the player's object that
// receives animation events or has a method registered under the name (ZB_REGISTER_METHOD) is called with the
// parameter.
struct AnimationEvent {
    std::string name;
    float normalizedTime = 0.0f;
    // Handed to a registered method: the string when set, else the float when not 0, else the int.
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;

    void Fields(FieldVisitor& v);
};

// Components that want every event of the player on their object, by name.
class AnimationEventReceiver {
public:
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

// Calls the receivers and the registered methods named after the event on the object's components, in component order.
// False when nothing took it.
bool SendAnimationEvent(GameObject& target, const AnimationEvent& event);

}  // namespace engine
