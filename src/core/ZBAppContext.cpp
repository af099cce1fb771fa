#include "core/ZBAppContext.h"

ZBAppContext& ZBAppContext::Current() {
    // Never freed at exit: kept objects still alive then unset themselves in it.
    static ZBAppContext* app = new ZBAppContext();
    return *app;
}
