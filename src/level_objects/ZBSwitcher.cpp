#include "level_objects/ZBSwitcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"

ZB_REGISTER_COMPONENT(ZBSwitcher);
ZB_REGISTER_METHOD(ZBSwitcher, SetState);
ZB_REGISTER_METHOD(ZBSwitcher, ClearState);
ZB_REGISTER_METHOD(ZBSwitcher, NextState);
ZB_REGISTER_METHOD(ZBSwitcher, PrevState);
ZB_REGISTER_METHOD(ZBSwitcher, MoveState);

void ZBSwitcher::StateSetup::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, graphic);
    ZB_FIELD(v, onActivate);
    ZB_FIELD(v, onDeactivate);
}

void ZBSwitcher::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, states);
    ZB_FIELD(v, loop);
    ZB_FIELD(v, currentState);
}

void ZBSwitcher::SetState(int state) {
    if (state == currentState) return;
    if (Valid(currentState)) {
        StateSetup& old = states[static_cast<size_t>(currentState)];
        if (engine::GameObject* g = old.graphic.Get()) g->SetActive(false);
        old.onDeactivate.Invoke();
    }
    currentState = state;
    if (Valid(currentState)) {
        StateSetup& now = states[static_cast<size_t>(currentState)];
        if (engine::GameObject* g = now.graphic.Get()) g->SetActive(true);
        now.onActivate.Invoke();
    }
}

void ZBSwitcher::MoveState(int delta) {
    const int t = currentState + delta;
    const int n = static_cast<int>(states.size());
    if (loop) {
        // C++'s % keeps the dividend's sign, which is what wrapping from -1 backwards needs.
        SetState(n == 0 ? t : (t + n) % n);
        return;
    }
    SetState(std::max(0, std::min(n - 1, t)));
}
