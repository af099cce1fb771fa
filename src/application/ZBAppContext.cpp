#include "application/ZBAppContext.h"

#include "events/ZBDialogPlayer.h"
#include "events/ZBEventsSystem.h"
#include "menus/ZBDebugPanel.h"
#include "menus/ZBUIFrameRateController.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "presentation/audio/ZBAudioManager.h"
#include "presentation/audio/ZBSFXManager.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBGameAccountsManager.h"
#include "services/LeanplumWrapper.h"
#include "services/ZBConnectionsManager.h"

ZBAppContext& ZBAppContext::Current() {
    // Never freed at exit: kept objects still alive then unset themselves in it.
    static ZBAppContext* app = new ZBAppContext();
    return *app;
}
