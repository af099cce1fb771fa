#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/DragRecogniser.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace engine::ui {
namespace {

struct PressState {
    bool active = false;
    bool downUsed = false;
    Ref<GameObject> pressed;  // may be destroyed while the pointer is held
    DragRecogniser drag;
    Vector2 lastPosition;
};

struct SystemState {
    PressState press[2];  // left, right
    Ref<GameObject> hovered;
    Ref<GameObject> selected;
    bool hoverTested = false;
    Vector2 hoverPosition;  // where the pointer was when the hover was last tested
    // This frame's last hit, until a handler or a focus change may have moved the interface:
    // a press or a release and the hover test after it ask at the same point.
    bool hitKept = false;
    Vector2 hitPosition;
    UiHit hit;
};

SystemState& State() {
    static SystemState state;
    return state;
}

Vector2 PointerPosition() {
    const Vector3 m = Input::mousePosition();
    return {m.x, m.y};
}

bool Enabled(Component* c) {
    const auto* b = ComponentCast<Behaviour>(c);
    return !b || b->enabled();
}

// The nearest object, from go up, with an enabled component implementing H.
template <class H>
GameObject* FindHandlerObject(GameObject* go) {
    for (; go; go = go->parentObject()) {
        if (!go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
            if (ComponentCast<H>(c.get()) && Enabled(c.get())) return go;
    }
    return nullptr;
}

// The topmost hit at p, laid out afresh unless nothing may have moved since the last one this
// frame at the same point.
UiHit FrameRaycast(const Vector2& p) {
    SystemState& st = State();
    if (st.hitKept && st.hitPosition == p) return st.hit;
    st.hit = EventSystem::Raycast(p);
    st.hitPosition = p;
    st.hitKept = true;
    return st.hit;
}

// Calls every enabled H on the handling object in component order until one
// uses the event.
template <class H, class F>
GameObject* Execute(GameObject* go, PointerEventData& e, F&& call) {
    GameObject* target = FindHandlerObject<H>(go);
    if (!target) return nullptr;
    State().hitKept = false;
    // By index: a handler may add components. One may also destroy the object (a dropdown row
    // closing its list, outside a frame): then nothing more of it is called or handed back.
    const Ref<GameObject> alive(target);
    for (size_t i = 0; i < target->components().size() && !e.used; ++i) {
        Component* c = target->components()[i].get();
        H* h = ComponentCast<H>(c);
        if (h && Enabled(c)) call(*h);
        if (!alive) return nullptr;
    }
    return target;
}

PointerEventData MakeEvent(const PressState& s, int button, const Vector2& position) {
    PointerEventData e;
    e.pointerId = Input::touchCount() > 0 ? 0 : -1;
    e.button = static_cast<PointerButton>(button);
    e.position = position;
    e.pressPosition = s.drag.pressPosition;
    e.delta = position - s.lastPosition;
    e.dragging = s.drag.dragging;
    e.pointerPress = s.pressed.Get();
    e.pointerDrag = s.drag.dragging ? s.pressed.Get() : nullptr;
    return e;
}

bool Takes(const UiBatch& b, const UiNode& n, const Vector2& p) {
    const Graphic* g = n.graphic;
    return b.raycast && g && g->raycastTarget && g->enabled() && n.blocksRaycasts && NodeContains(n, p);
}

void ProcessButton(int button, const Vector2& pos) {
    PressState& s = State().press[button];
    if (Input::GetMouseButtonDown(button)) {
        // A press never released (its up was lost) is simply replaced.
        const UiHit hit = FrameRaycast(pos);
        s = PressState{};
        s.active = true;
        s.pressed = hit.interactable ? hit.go : nullptr;
        s.drag.tolerance = EventSystem::dragThreshold;
        s.drag.Press(pos);
        s.lastPosition = pos;
        if (button == 0) {
            // Pressing elsewhere takes the focus from an input field.
            InputField* focused = InputField::Focused();
            if (focused && focused->gameObject() != hit.go) {
                focused->DeactivateInputField();
                State().hitKept = false;
            }
            EventSystem::SetSelectedGameObject(s.pressed.Get());
        }
        PointerEventData e = MakeEvent(s, button, pos);
        e.pointerCurrentRaycast = hit.go;
        Execute<IPointerDownHandler>(s.pressed.Get(), e, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        s.downUsed = e.used;
    }
    if (!s.active) return;

    GameObject* pressed = s.pressed.Get();
    if (pressed && s.drag.Move(pos)) {
        PointerEventData e = MakeEvent(s, button, pos);
        Execute<IBeginDragHandler>(pressed, e, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        PointerEventData d = MakeEvent(s, button, pos);
        Execute<IDragHandler>(pressed, d, [&](IDragHandler& h) { h.OnDrag(d); });
        s.lastPosition = pos;
    } else if (pressed && s.drag.dragging && pos != s.lastPosition) {
        PointerEventData e = MakeEvent(s, button, pos);
        Execute<IDragHandler>(pressed, e, [&](IDragHandler& h) { h.OnDrag(e); });
        s.lastPosition = pos;
    }

    if (Input::GetMouseButtonUp(button) && !Input::GetMouseButton(button)) {
        pressed = s.pressed.Get();
        if (pressed) {
            const UiHit hit = FrameRaycast(pos);
            PointerEventData base = MakeEvent(s, button, pos);
            base.pointerCurrentRaycast = hit.go;
            if (s.drag.dragging) {
                if (hit.go && hit.interactable) {
                    PointerEventData e = base;
                    Execute<IDropHandler>(hit.go, e, [&](IDropHandler& h) { h.OnDrop(e); });
                }
                PointerEventData e = base;
                Execute<IEndDragHandler>(pressed, e, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
            }
            PointerEventData up = base;
            Execute<IPointerUpHandler>(pressed, up, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
            if (!s.drag.dragging && !s.downUsed && !up.used && hit.go && hit.interactable) {
                GameObject* clicked = FindHandlerObject<IPointerClickHandler>(pressed);
                if (clicked && FindHandlerObject<IPointerClickHandler>(hit.go) == clicked) {
                    PointerEventData e = base;
                    Execute<IPointerClickHandler>(clicked, e, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
                }
            }
        }
        s = PressState{};
    }
}

void ProcessHover(const Vector2& pos) {
    SystemState& st = State();
    // A still pointer is tested again only on a press or a release: laying out every canvas
    // each frame for it cost headless play a sixth of its step.
    const bool buttons = Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) || Input::GetMouseButtonDown(1) ||
                         Input::GetMouseButtonUp(1);
    if (st.hoverTested && pos == st.hoverPosition && !buttons) return;
    st.hoverTested = true;
    st.hoverPosition = pos;
    const UiHit hit = FrameRaycast(pos);
    GameObject* now = hit.go ? FindHandlerObject<IPointerEnterHandler>(hit.go) : nullptr;
    GameObject* before = st.hovered.Get();
    if (now == before) return;
    if (GameObject* old = before ? FindHandlerObject<IPointerExitHandler>(before) : nullptr) {
        PointerEventData e;
        e.position = pos;
        Execute<IPointerExitHandler>(old, e, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    st.hovered = now;
    if (now) {
        PointerEventData e;
        e.position = pos;
        e.pointerCurrentRaycast = hit.go;
        Execute<IPointerEnterHandler>(now, e, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
}

}  // namespace

void EventSystem::RaycastAll(const Vector2& p, std::vector<UiHit>& out) {
    out.clear();
    CanvasUpdate::Run();
    const auto& batches = CanvasUpdate::Batches();
    for (size_t b = batches.size(); b-- > 0;) {
        const UiBatch& batch = *batches[b];
        for (size_t i = batch.nodes.size(); i-- > 0;) {
            const UiNode& n = batch.nodes[i];
            if (Takes(batch, n, p)) out.push_back({n.go, n.interactable});
        }
    }
}

UiHit EventSystem::Raycast(const Vector2& p) {
    CanvasUpdate::Run();
    const auto& batches = CanvasUpdate::Batches();
    for (size_t b = batches.size(); b-- > 0;) {
        const UiBatch& batch = *batches[b];
        if (!batch.raycast) continue;
        for (size_t i = batch.nodes.size(); i-- > 0;) {
            const UiNode& n = batch.nodes[i];
            if (Takes(batch, n, p)) return {n.go, n.interactable};
        }
    }
    return {};
}

bool EventSystem::IsPointerOverGameObject(int /*pointerId*/) { return Raycast(PointerPosition()).go != nullptr; }

void EventSystem::Process() {
    // A window that loses focus never sends the release: the press and drag under way end.
    if (Input::focusChanged() && !Input::hasFocus()) FocusLost();
    // Scripts ran since the last frame's hits.
    State().hitKept = false;
    const Vector2 pos = PointerPosition();
    // The right button is read as the left is; a device without one never reports
    // it.
    for (int button = 0; button < 2; ++button) ProcessButton(button, pos);
    ProcessHover(pos);
    if (InputField* f = InputField::Focused()) {
        if (!Input::inputString().empty()) f->Type(Input::inputString());
        if (Input::GetKeyDown(KeyCode::Backspace)) f->Backspace();
        if (Input::GetKeyDown(KeyCode::Return)) f->DeactivateInputField();
    }
}

void EventSystem::Reset() {
    State() = SystemState{};
    if (InputField* f = InputField::Focused()) f->DeactivateInputField();
}

GameObject* EventSystem::currentSelectedGameObject() { return State().selected.Get(); }
void EventSystem::SetSelectedGameObject(GameObject* go) { State().selected = go; }

void EventSystem::TypeText(std::string_view typed) {
    if (InputField* f = InputField::Focused()) f->Type(typed);
}

void EventSystem::FocusLost() {
    for (PressState& s : State().press) s = PressState{};
}

}  // namespace engine::ui
