#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/Camera.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The camera the interface canvases draw with. The last one made is the current one; screens
// that project into the interface ask for it.
class ZBUICamera : public engine::Script {
    ZB_TYPE(ZBUICamera, engine::Script)
public:
    engine::Ref<engine::Camera> cameraComponent;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, cameraComponent); }

    // Null once the current one is destroyed: a handle, not a pointer.
    static ZBUICamera* current() { return current_.Get(); }

protected:
    void Awake() override;

private:
    static inline engine::Ref<ZBUICamera> current_;
};
