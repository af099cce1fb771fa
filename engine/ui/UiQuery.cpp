/*
 * Finds, presses, reads and creates interface elements from code. Presses go through the same
 * input and event processing as a real pointer, one frame for down and one for up. Calls that
 * depend on where an element is force a canvas update first, so they see the present layout. The
 * readers accept null and answer with a neutral value.
 */
#include "engine/ui/UiQuery.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Tries root canvas names first, then names at any depth. "HUD/Bar" splits into the root "HUD" and
// the rest "Bar"; when several roots share a name, the search goes on to the next if one lacks the
// rest.
GameObject* UiQuery::Find(std::string_view path) {
    std::vector<Canvas*> roots;
    CanvasUpdate::RootCanvases(roots);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Canvas* c : roots) {
        GameObject* go = c->gameObject();
        if (go->name != first) continue;
        if (slash == std::string_view::npos) return go;
        if (Transform* t = go->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    // A path with a slash must match from a root and never falls back to the search by name.
    if (slash != std::string_view::npos) return nullptr;
    for (Canvas* c : roots) {
        GameObject* found = nullptr;
        c->gameObject()->VisitDepthFirst(false, [&](const GameObject& g) {
            if (g.name == path) found = const_cast<GameObject*>(&g);
            // Answering false ends the visit, so the first match in depth-first order is kept.
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}

// The down must be processed before the up is recorded, each after its own BeginFrame, so that the
// event system sees them as two frames.
void UiQuery::PressAt(const Vector2& p) {
    Input::BeginFrame();
    Input::PointerDown(p);
    EventSystem::Process();
    Input::BeginFrame();
    Input::PointerUp(p);
    EventSystem::Process();
}

bool UiQuery::Press(GameObject* element) {
    if (!element) return false;
    const auto* rt = element->GetComponent<RectTransform>();
    if (!rt) return false;
    Canvas::ForceUpdateCanvases();
    const Rect r = rt->screenRect();
    const Vector2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // The hit is taken before pressing, since listeners may move or close the element. The press
    // is sent even when something else covers the centre; only the result tells.
    GameObject* hit = EventSystem::RaycastTop(c);
    bool inside = false;
    // Climbs from what was hit towards the root, so hitting a label inside a button counts as
    // hitting the button.
    for (GameObject* g = hit; g && !inside; g = g->parentObject()) inside = g == element;
    PressAt(c);
    return inside;
}

std::string UiQuery::TextOf(const GameObject* element) {
    if (!element) return {};
    // Gives the source string, with any rich text tags still in it.
    const Text* t = element->GetComponentInChildren<Text>(true);
    return t ? t->text : std::string();
}

Color UiQuery::ColorOf(const GameObject* element) {
    const Graphic* g = element ? element->GetComponent<Graphic>() : nullptr;
    return g ? g->color : Color::white;
}

float UiQuery::AlphaOf(const GameObject* element) {
    if (!element) return 0.0f;
    const Graphic* g = element->GetComponent<Graphic>();
    // An element without a graphic counts as opaque: under groups of combined alpha 0.5 it gives
    // 0.5, and a graphic of alpha 0.5 there gives 0.25.
    return (g ? g->color.a : 1.0f) * EffectiveGroupState(*element).alpha;
}

Rect UiQuery::ScreenRectOf(const GameObject* element) {
    const auto* rt = element ? element->GetComponent<RectTransform>() : nullptr;
    if (!rt) return {};
    Canvas::ForceUpdateCanvases();
    return rt->screenRect();
}

GameObject* UiQuery::CreateScreenCanvas(std::string_view name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    return go;
}

// Unlike CreateScreenCanvas this adds no CanvasScaler, which lets the rectangle be given directly
// in screen pixels. It is ignored when the panel is full screen.
GameObject* UiQuery::CreatePanel(std::string_view name, const Rect& r, bool fullScreen) {
    GameObject* root = GameObject::Create(std::string(name) + " Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    GameObject* go = CreateElement(name, root);
    auto* rt = go->GetComponent<RectTransform>();
    if (fullScreen) {
        rt->Stretch();
    } else {
        // With both anchors and the pivot at the bottom-left corner, the anchored position is the
        // panel's corner and the size delta its whole size.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
    }
    go->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    return go;
}

GameObject* UiQuery::CreateElement(std::string_view name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->AddComponent<RectTransform>();
    return go;
}

}  // namespace engine::ui
