#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBPawnType.h"

struct PawnTemplateData {
    ZBPawnType pawnType = ZBPawnType::Invalid;
    std::string templatePath;  // resource name of the pawn template

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, pawnType);
        ZB_FIELD(v, templatePath);
    }
};

// Which template each pawn kind is made from.
class ZBPawnTemplatesData : public engine::DataAsset {
    ZB_TYPE(ZBPawnTemplatesData, engine::DataAsset)

public:
    std::vector<PawnTemplateData> pawnTemplates;
    // Loaded on first use; a failed load is cached too, so it is tried (and logged) once.
    // Ordered map: nothing iterates it in play, but it costs nothing to keep it stable.
    std::unique_ptr<std::map<ZBPawnType, engine::Ref<ZBPawn>>> loadedPawnTemplates;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, pawnTemplates); }

    // The first entry of that type, else an empty one (Invalid, no path) with an error.
    PawnTemplateData GetTemplateDataForPawn(ZBPawnType type) const;
    // The template's pawn component, or null when the template has none.
    ZBPawn* GetTemplateForPawn(ZBPawnType type);
    // The same template without its look (puppet and cues), for runs that nothing shows: read
    // from its file leaving out the children marked "look", the answers the run reads of the
    // look given by the template's own stand-ins (ZBPawnAnimation::LeaveOutLook). Loaded on
    // first use, a failed load cached too; null when the template is missing or lacks a part.
    ZBPawn* GetTemplateWithoutLook(ZBPawnType type);

private:
    std::map<ZBPawnType, engine::Ref<ZBPawn>> withoutLook_;
};
