/*
 * Samples the ground inside a box with a grid of downward raycasts and keeps the result in a data
 * asset. Setting the bake switch leads from OnValidate to the component's Bake, which passes
 * itself to the asset's Bake; the asset reads box, spacing and object position from it and
 * replaces its grid. Drawing uses the stored points, so after the box is changed they still show
 * the last bake.
 */
#include "ai/ZBNavigation.h"

#include <string>

#include "core/ZBDebug.h"
#include "core/ZBLayer.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

using engine::Vector3;

ZB_REGISTER_COMPONENT(ZBNavigation);
ZB_REGISTER_ASSET(ZBNavigationData);

namespace {
// Ground and wall layers: a wall top is ground for the sampler.
constexpr int32_t kSampleMask = ZBLayer::GroundsMask;
}  // namespace

void ZBNavPoint::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, position);
    ZB_FIELD(v, slope);
    ZB_FIELD(v, hits);
}

void ZBNavigationData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, cellSize);
    ZB_FIELD(v, sizeX);
    ZB_FIELD(v, sizeY);
    ZB_FIELD(v, pointsData);
}

// Row by row: with sizeX 21, x 3 and y 2 give 3 + 2 * 21 = 45. The zero test keeps an empty grid
// from dividing by zero.
int ZBNavigationData::CoordsToIdx(int x, int y) const { return (sizeX != 0 ? x % sizeX : 0) + y * sizeX; }

void ZBNavigationData::Bake(const ZBNavigation& nav) {
    const Vector3 b = nav.bounds;
    const float step = nav.sampleDist;
    cellSize = step;
    // bounds holds half extents, so the quotient is doubled to span the box, and the + 1 adds the
    // closing column: b.x 10 with step 1 gives 21 columns, and j - sizeX / 2 then runs from -10 to
    // 10.
    sizeX = engine::Mathf::FloorToInt(b.x / step * 2.0f) + 1;
    sizeY = engine::Mathf::FloorToInt(b.z / step * 2.0f) + 1;
    // Fresh points replace the old ones, so a cell whose ray misses ends with hits false even if
    // an earlier bake found ground there.
    pointsData.assign(static_cast<size_t>(sizeX > 0 && sizeY > 0 ? sizeX * sizeY : 0), ZBNavPoint{});
    // Used for the log line alone: the grid has no vertical layers, and a column keeps at most one
    // ground point.
    const int sizeUp = engine::Mathf::FloorToInt(b.y / step * 2.0f) + 1;
    ZBDebug(&nav).Log("(" + std::to_string(sizeX) + ", " + std::to_string(sizeUp) + ", " + std::to_string(sizeY) + ")");

    const Vector3 o = nav.transform()->position();
    for (int i = 0; i < sizeY; ++i)
        for (int j = 0; j < sizeX; ++j) {
            const Vector3 from(o.x + cellSize * static_cast<float>(j - sizeX / 2), o.y + b.y,
                               o.z + cellSize * static_cast<float>(i - sizeY / 2));
            const Vector3 to = from - Vector3(0.0f, 2.0f * b.y, 0.0f);
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(from, Vector3::down, hit, 2.0f * b.y, kSampleMask)) {
                ZBNavPoint& point = pointsData[static_cast<size_t>(CoordsToIdx(j, i))];
                point.hits = true;
                point.position = hit.point;
                engine::DebugDraw::Line(from, hit.point, engine::Color(0, 1, 0), 1.0f);
            } else {
                engine::DebugDraw::Line(from, to, engine::Color(1, 0, 0), 1.0f);
            }
        }
}

void ZBNavigationData::DrawDebug() const {
    for (const ZBNavPoint& point : pointsData)
        if (point.hits) engine::DebugDraw::WireSphere(point.position, 0.1f, engine::Color(1, 0, 1));
}

void ZBNavigation::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, navData);
    ZB_FIELD(v, bounds);
    ZB_FIELD(v, sampleDist);
    ZB_FIELD(v, bake);
}

void ZBNavigation::Awake() { instance = this; }

void ZBNavigation::Bake() {
    ZBNavigationData* data = navData.Get();
    if (!data) {
        ZBDebug(this).Error("You should create a NavData to save the navmesh before baking it.");
        return;
    }
    data->Bake(*this);
}

void ZBNavigation::OnValidate() {
    if (!bake) return;
    // Cleared before baking, so that the next validation does not bake again.
    bake = false;
    Bake();
}

void ZBNavigation::DrawSelected() const {
    engine::DebugDraw::WireBox(transform()->position(), bounds * 2.0f, engine::Color(0.0f, 0.7f, 0.0f));
    if (const ZBNavigationData* data = navData.Get()) data->DrawDebug();
}
