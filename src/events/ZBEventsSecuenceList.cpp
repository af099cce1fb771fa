#include "events/ZBEventsSecuenceList.h"

#include "core/ZBUtils.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "events/ZBEventSequence.h"

ZB_REGISTER_ASSET(ZBEventsSecuenceList);

void ZBEventsSecuenceList::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, sequences); }

ZBEventsSecuenceList* ZBEventsSecuenceList::Get() {
    // A handle: reads null once the resources are cleared, so nothing dangles past a reload.
    static engine::Ref<ZBEventsSecuenceList> cache;
    return ZBUtils::GetAsset(cache, ASSET_PATH);
}
