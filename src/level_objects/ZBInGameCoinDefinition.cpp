/*
 * Looks up coin kinds kept as data assets. Get loads the list by its resource name, and both
 * lookups by type go through FirstOf, so the template and the value given for one kind come from
 * the same record.
 */
#include "level_objects/ZBInGameCoinDefinition.h"

#include "engine/assets/Resources.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBCollectibleInGameCoin.h"

ZB_REGISTER_ASSET(ZBInGameCoinDefinition);
ZB_REGISTER_ASSET(ZBInGameCoinDefinitionList);

void CollectedInGameCoinPerType::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, type);
    ZB_FIELD(v, amount);
}

void ZBInGameCoinDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, extraPoints);
    ZB_FIELD(v, coinType);
    ZB_FIELD(v, coinTemplate);
}

void ZBInGameCoinDefinitionList::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, definitions); }

ZBInGameCoinDefinitionList* ZBInGameCoinDefinitionList::Get() {
    return engine::Resources::Load<ZBInGameCoinDefinitionList>(kResourceName);
}

const ZBInGameCoinDefinition* ZBInGameCoinDefinitionList::FirstOf(InGameCoinTypes type) const {
    // Walks in list order and skips references that give null; of two records with the same kind,
    // the later one is not reached.
    for (const auto& ref : definitions)
        if (const ZBInGameCoinDefinition* d = ref.Get(); d && d->coinType == type) return d;
    return nullptr;
}

ZBCollectibleInGameCoin* ZBInGameCoinDefinitionList::GetCoinTemplateByType(InGameCoinTypes type) const {
    const ZBInGameCoinDefinition* d = FirstOf(type);
    return d ? d->coinTemplate.Get() : nullptr;
}

int32_t ZBInGameCoinDefinitionList::GetCoinValue(InGameCoinTypes type) const {
    const ZBInGameCoinDefinition* d = FirstOf(type);
    // A kind without a record gives the same 0 as a record whose extraPoints is 0.
    return d ? d->extraPoints : 0;
}
