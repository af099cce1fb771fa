#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

namespace engine {
struct FirebaseApp;
}

// Prepares the app analytics service and switches its collection on once the device says
// its dependencies are there. Placed in the start-up scene; the service on this machine is a
// stand-in (docs/STAND-INS.md).
class ZBFirebaseInit : public engine::Script {
    ZB_TYPE(ZBFirebaseInit, engine::Script)
public:
    engine::FirebaseApp* app = nullptr;  // the default application once prepared; not owned

protected:
    void Start() override;
};
