#include "services/ZBFirebaseInit.h"

#include <string>

#include "engine/serialize/Register.h"
#include "engine/services/FirebaseService.h"

#include "core/ZBDebug.h"

ZB_REGISTER_COMPONENT(ZBFirebaseInit);

void ZBFirebaseInit::Start() {
    // The continuation only stores the application and switches collection on: on a device
    // it runs off the main thread.
    engine::Ref<ZBFirebaseInit> self(this);
    engine::FirebaseService::CheckAndFixDependencies([self](engine::FirebaseDependencyStatus status) {
        if (status == engine::FirebaseDependencyStatus::Available) {
            if (ZBFirebaseInit* me = self.Get()) me->app = engine::FirebaseService::DefaultInstance();
            engine::FirebaseService::SetAnalyticsCollectionEnabled(true);
            return;
        }
        ZBDebug::New(kTypeName).Error("Could not resolve all Firebase dependencies: " +
                                      std::string(engine::FirebaseDependencyStatusName(status)));
    });
}
