#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZBTransformsPool.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The level's single owner of named transform pools; every pool is recycled at round start.
class ZBGeneralPoolManager : public engine::Script {
    ZB_TYPE(ZBGeneralPoolManager, engine::Script)
public:

    // Authored in the level. Pools made at play time live apart (createdPools_), so that a
    // pool handed out stays where it is when another is added.
    std::vector<ZBTransformsPool> ZBGeneralPools;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, ZBGeneralPools); }

    // First pool of that name (ordinal comparison), authored pools first; null when none.
    ZBTransformsPool* GetPool(std::string_view poolName);
    // GetPool, or a new empty pool of that name; the caller sets its template and start size.
    ZBTransformsPool& GetOrCreate(std::string_view poolName);
    // Hides and frees every pooled object (a new round).
    void RecycleAll();

    int PoolCount() const { return static_cast<int>(ZBGeneralPools.size() + createdPools_.size()); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::deque<ZBTransformsPool> createdPools_;
};
