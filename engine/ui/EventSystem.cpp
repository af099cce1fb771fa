#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/RectElement.h"

namespace engine::ui {
namespace {

struct PressState {
    bool active = false;
    bool dragging = false;
    Ref<GameObject> pressed;  // may be destroyed while the pointer is held
    Vector2 pressPosition;
    Vector2 lastPosition;
};

PressState& State() {
    static PressState state;
    return state;
}

Vector2 PointerPosition() {
    const Vector3 m = Input::mousePosition();
    return {m.x, m.y};
}

// The first enabled component implementing H on the object or its nearest ancestor.
template <class H> H* FindHandler(GameObject* go) {
    for (; go; go = go->parentObject()) {
        if (!go->activeInHierarchy()) continue;
        for (const auto& c : go->components()) {
            H* h = ComponentCast<H>(c.get());
            if (!h) continue;
            const auto* b = ComponentCast<Behaviour>(c.get());
            if (b && !b->enabled()) continue;
            return h;
        }
    }
    return nullptr;
}

PointerEventData MakeEvent(const PressState& s, const Vector2& position) {
    PointerEventData e;
    e.pointerId = Input::touchCount() > 0 ? 0 : -1;
    e.position = position;
    e.pressPosition = s.pressPosition;
    e.delta = position - s.lastPosition;
    e.dragging = s.dragging;
    e.pointerPress = s.pressed.Get();
    return e;
}

}  // namespace

RectElement* EventSystem::RaycastTop(const Vector2& screenPx) {
    // Asked every frame: the elements of the live scenes are kept in scene order as they come
    // and go, instead of walking every component for a few elements.
    static const auto* elements = new LiveListOf<RectElement>();  // never freed, as the scenes
    // Later in scene order draws on top.
    for (size_t i = elements->size(); i-- > 0;) {
        RectElement* r = (*elements)[i];
        if (r->enabled() && r->raycastTarget && r->Contains(screenPx)) return r;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int /*pointerId*/) { return RaycastTop(PointerPosition()) != nullptr; }

void EventSystem::Process() {
    PressState& s = State();
    const Vector2 pos = PointerPosition();

    if (Input::GetMouseButtonDown(0)) {
        // A press never released (its up was lost) is simply replaced.
        RectElement* top = RaycastTop(pos);
        s.active = true;
        s.dragging = false;
        s.pressed = top ? top->gameObject() : nullptr;
        s.pressPosition = s.lastPosition = pos;
        if (auto* h = FindHandler<IPointerDownHandler>(s.pressed.Get())) h->OnPointerDown(MakeEvent(s, pos));
    }
    if (!s.active) return;

    GameObject* pressed = s.pressed.Get();
    if (pressed && !s.dragging && Vector2::Distance(pos, s.pressPosition) > dragThreshold) {
        s.dragging = true;
        if (auto* h = FindHandler<IBeginDragHandler>(pressed)) h->OnBeginDrag(MakeEvent(s, pos));
        if (auto* h = FindHandler<IDragHandler>(pressed)) h->OnDrag(MakeEvent(s, pos));
        s.lastPosition = pos;
    } else if (pressed && s.dragging && pos != s.lastPosition) {
        if (auto* h = FindHandler<IDragHandler>(pressed)) h->OnDrag(MakeEvent(s, pos));
        s.lastPosition = pos;
    }

    if (Input::GetMouseButtonUp(0) && !Input::GetMouseButton(0)) {
        pressed = s.pressed.Get();
        if (pressed) {
            const PointerEventData e = MakeEvent(s, pos);
            if (s.dragging) {
                if (auto* h = FindHandler<IEndDragHandler>(pressed)) h->OnEndDrag(e);
            }
            if (auto* h = FindHandler<IPointerUpHandler>(pressed)) h->OnPointerUp(e);
            if (!s.dragging) {
                RectElement* top = RaycastTop(pos);
                auto* clicked = FindHandler<IPointerClickHandler>(pressed);
                if (clicked && top && FindHandler<IPointerClickHandler>(top->gameObject()) == clicked)
                    clicked->OnPointerClick(e);
            }
        }
        s = PressState{};
    }
}

void EventSystem::Reset() { State() = PressState{}; }

}  // namespace engine::ui
