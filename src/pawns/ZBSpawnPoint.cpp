/*
 * Fills a list with grid points up to a unit count and hands them out in turn.
 */
#include "pawns/ZBSpawnPoint.h"

#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBSpawnPoint);

void ZBSpawnPoint::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, offset);
    ZB_FIELD(v, spaceX);
    ZB_FIELD(v, spaceZ);
    ZB_FIELD(v, rows);
    ZB_FIELD(v, col);
    ZB_FIELD(v, Units);
}

void ZBSpawnPoint::Init(int units) {
    Units = units;
    targetPoint.clear();
    index = 0;
    // The points are fixed in world space here: moving the object later does not move them, and
    // its rotation does not turn the offset.
    const engine::Vector3 origin = transform()->position() + offset;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < col; ++c) {
            // The limit can end a row early: 2 rows of 3 with 4 units give one full row and one
            // point.
            if (static_cast<int>(targetPoint.size()) >= Units) return;
            targetPoint.push_back(origin + engine::Vector3(spaceX * static_cast<float>(c), 0.0f,
                                                           spaceZ * static_cast<float>(r)));
        }
}

engine::Vector3 ZBSpawnPoint::GetTargetPoint() {
    if (targetPoint.empty()) return engine::Vector3::zero;
    // Between calls index may stand one past the end, so it wraps before the read.
    if (index >= static_cast<int>(targetPoint.size())) index = 0;
    return targetPoint[static_cast<size_t>(index++)];
}

void ZBSpawnPoint::DrawEditor() const {
    for (const engine::Vector3& p : targetPoint) engine::DebugDraw::WireSphere(p, 1.0f);
}
