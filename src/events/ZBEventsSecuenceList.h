#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/TypeName.h"
#include "events/EventsFwd.h"

// Every sequence of the game, in run order.
class ZBEventsSecuenceList : public engine::DataAsset {
    ZB_TYPE(ZBEventsSecuenceList, engine::DataAsset)
public:
    static constexpr std::string_view ASSET_PATH = "EventSequencesLists";

    std::vector<engine::Ref<ZBEventSequence>> sequences;

    void Fields(engine::FieldVisitor& v) override;

    // Loaded once; again only once the resource cache has dropped it. Null, logged, when missing.
    static ZBEventsSecuenceList* Get();
};
