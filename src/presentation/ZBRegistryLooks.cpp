/*
 * Connects the level registry to the camera, tween and sound components without the registry
 * naming their types. At start-up it fills the hooks of the shared ZBRegistryLooks object with
 * captureless lambdas, whose state lives in the ZBLevelContext passed in. The find hook gathers
 * the component lists there and the other hooks walk them, so find has to run first for a level.
 */
#include "level/ZBRegistryLooks.h"

#include <vector>

#include "core/ZBUtils.h"
#include "level/ZBRegistryLists.h"
#include "level_objects/ZBLevelContext.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/camera/ZBCamShakeTrigger.h"
#include "presentation/camera/ZBCameraCinematicTrigger.h"
#include "presentation/camera/ZBCameraTarget.h"
#include "presentation/camera/ZBCameraTweenTrigger.h"
#include "presentation/camera/ZBTweenRestart.h"

namespace {

// Components below the cached roots, inactive objects included.
template <class T> ZBLevelContext::List<T> FindAll() {
    ZBLevelContext::List<T> out;
    // The true matters on a repeated find: initCameraTriggers switches the tween triggers' objects
    // off, and a search of active objects would miss them.
    for (T* c : ZBUtils::FindAllComponents<T>(true)) out.emplace_back(c);
    return out;
}

using registry::Each;

// The lambda is called on the spot, so the hooks are set while statics initialise; the bool only
// gives that call a place to happen. Installed() must therefore already work at that stage.
[[maybe_unused]] const bool kInstalled = [] {
    ZBRegistryLooks& hooks = ZBRegistryLooks::Installed();
    hooks.find = [](ZBLevelContext& level) {
        level.TweenRestart = FindAll<ZBTweenRestart>();
        level.camShakeTriggers = FindAll<ZBCamShakeTrigger>();
        level.cameraTargets = FindAll<ZBCameraTarget>();
        level.cinematicTriggers = FindAll<ZBCameraCinematicTrigger>();
        level.camTweenTriggers = FindAll<ZBCameraTweenTrigger>();
        level.audioControllers = FindAll<ZBAudioController>();
    };
    hooks.restartTweens = [](ZBLevelContext& level) {
        Each(level.TweenRestart, [](ZBTweenRestart& t) { t.Restart(); });
    };
    hooks.initCameraTriggers = [](ZBLevelContext& level) {
        Each(level.cinematicTriggers, [](ZBCameraCinematicTrigger& c) { c.Init(); });
        // Tween triggers get no Init here: their objects are just switched off.
        Each(level.camTweenTriggers, [](ZBCameraTweenTrigger& c) { c.gameObject()->SetActive(false); });
        Each(level.camShakeTriggers, [](ZBCamShakeTrigger& c) { c.Init(); });
    };
    hooks.initSounds = [](ZBLevelContext& level) {
        Each(level.audioControllers, [](ZBAudioController& a) { a.Init(); });
    };
    hooks.restartCinematics = [](ZBLevelContext& level) {
        Each(level.cinematicTriggers, [](ZBCameraCinematicTrigger& c) { c.Restart(); });
    };
    hooks.restartSounds = [](ZBLevelContext& level) {
        Each(level.audioControllers, [](ZBAudioController& a) { a.Restart(); });
    };
    return true;
}();

}  // namespace
