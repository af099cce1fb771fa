#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class GameObject;
}

// Steps through a list of looks; driven by events wired in level data.
class ZBSwitcher : public engine::Script {
    ZB_TYPE(ZBSwitcher, engine::Script)
public:
    struct StateSetup {
        engine::Ref<engine::GameObject> graphic;
        engine::EventList onActivate;
        engine::EventList onDeactivate;

        void Fields(engine::FieldVisitor& v);
    };

    std::vector<StateSetup> states;
    bool loop = false;
    int32_t currentState = -1;  // -1: no state

    void Fields(engine::FieldVisitor& v) override;

    void SetState(int state);
    void ClearState() { SetState(-1); }
    void NextState() { MoveState(1); }
    void PrevState() { MoveState(-1); }
    void MoveState(int delta);

private:
    bool Valid(int state) const { return state >= 0 && state < static_cast<int>(states.size()); }
};
