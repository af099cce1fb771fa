#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine::tween {

// How a scene tween reaches the colour or alpha of a component it does not know
// (an interface graphic, a canvas group): the module that owns the component
// registers a getter and a setter once, and a Color or Fade tween uses the
// first component of its target object that has one. Renderers (their first
// material's base colour) are registered here.
class TweenBindings {
public:
    struct ColorAccess {
        std::function<bool(Component&)> accepts;
        std::function<Color(Component&)> get;
        std::function<void(Component&, const Color&)> set;
    };
    struct AlphaAccess {
        std::function<bool(Component&)> accepts;
        std::function<float(Component&)> get;
        std::function<void(Component&, float)> set;
    };

    template <class T>
    static bool RegisterColor(std::function<Color(T&)> get, std::function<void(T&, const Color&)> set) {
        Colors().push_back({[](Component& c) { return ComponentCast<T>(&c) != nullptr; },
                            [get](Component& c) { return get(*ComponentCast<T>(&c)); },
                            [set](Component& c, const Color& v) { set(*ComponentCast<T>(&c), v); }});
        return true;
    }
    template <class T>
    static bool RegisterAlpha(std::function<float(T&)> get, std::function<void(T&, float)> set) {
        Alphas().push_back({[](Component& c) { return ComponentCast<T>(&c) != nullptr; },
                            [get](Component& c) { return get(*ComponentCast<T>(&c)); },
                            [set](Component& c, float v) { set(*ComponentCast<T>(&c), v); }});
        return true;
    }

    // The first component of the object with a binding, in component order; null
    // when none.
    static const ColorAccess* FindColor(GameObject& object, Component*& component);
    static const AlphaAccess* FindAlpha(GameObject& object, Component*& component);

private:
    static std::vector<ColorAccess>& Colors();
    static std::vector<AlphaAccess>& Alphas();
};

}  // namespace engine::tween
