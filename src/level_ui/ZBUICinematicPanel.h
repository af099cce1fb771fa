#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "menus/MenusFwd.h"

enum class ZBUiCinematicState : int32_t { Normal = 0, SkipIntro = 1 };

// The cinematic scene's story: full-screen pictures shown one at a time, a tap moving to the
// next. Past the last one the panel reports itself closed and leaves that picture on, so the
// scripted step that opened it can fade away over it.
class ZBUICinematicPanel : public engine::Script {
    ZB_TYPE(ZBUICinematicPanel, engine::Script)
public:
    // The loaded cinematic scene's panel; cleared when that scene unloads.
    static inline ZBUICinematicPanel* instance = nullptr;

    ZBUiCinematicState state = ZBUiCinematicState::Normal;  // not read
    std::vector<engine::Ref<engine::GameObject>> cinematics;
    engine::Ref<engine::GameObject> cinematic;  // the picture shown last
    bool isOpen = false;
    engine::Ref<ZBUIButton> nextObjectButton;  // not read: any tap moves on
    int32_t currentItem = 0;

    void Fields(engine::FieldVisitor& v) override;

    void OpenCinematicUi(int32_t numItem);
    void CloseCinematicUi() { isOpen = false; }
    void NextCinematic() { OpenCinematicUi(currentItem + 1); }
    // A press of the pointer this frame moves on while the panel is open.
    void Tick();

protected:
    void Awake() override;
    void Update() override { Tick(); }
    void OnDestroy() override;
};
