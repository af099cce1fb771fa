#pragma once

#include <string_view>

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/UiEvent.h"

// The main thread's update, pause and quit as streams for code that is no component (the
// analytics wrapper). The streams are static so a subscriber outlives the component that feeds
// them; one persistent instance feeds them, made by Launch.
class ZBMainThreadDispatcher : public engine::Script {
    ZB_TYPE(ZBMainThreadDispatcher, engine::Script)
public:
    static engine::ui::UiEvent<float>& UpdateStream();  // unscaled frame time, seconds
    static engine::ui::UiEvent<bool>& PauseStream();
    static engine::ui::UiEvent<>& QuitStream();

    // Makes the persistent instance unless one lives. Nothing outside a running application.
    static ZBMainThreadDispatcher* Launch();
    static ZBMainThreadDispatcher* Existing();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
