/*
 * Checks the portals of a scene when the scene checks run and adds one message per broken rule to
 * the error list. It first maps each portal to another that names it, then tests every portal for
 * a partner of the opposite kind and for the links its own kind needs.
 */
#include <map>
#include <string>
#include <vector>

#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/serialize/SceneCheck.h"
#include "level_objects/ZBPortal.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetVolume.h"

namespace {

// A pair may be linked from either side; the portal a partner names counts as linked too.
// `namedBy` holds, for each portal, the first other portal naming it.
const ZBPortal* PartnerOf(const ZBPortal& portal, const std::map<const ZBPortal*, const ZBPortal*>& namedBy) {
    // The portal's own link wins; the reverse map is only asked when that link is empty.
    if (const ZBPortal* p = portal.connectedPortal.Get()) return p;
    const auto it = namedBy.find(&portal);
    return it == namedBy.end() ? nullptr : it->second;
}

void CheckPortals(engine::Scene& scene, const std::string& file, std::vector<std::string>& errors) {
    std::vector<ZBPortal*> portals;
    scene.FindObjectsOfType(portals, true);
    // Built once, so many unlinked portals do not each search all the others. Pointer keys are
    // only looked up, never iterated.
    std::map<const ZBPortal*, const ZBPortal*> namedBy;
    // Self links are left out, and emplace keeps the first entry when several portals name the
    // same one.
    for (const ZBPortal* other : portals)
        if (const ZBPortal* named = other->connectedPortal.Get(); named && named != other) namedBy.emplace(named, other);
    for (const ZBPortal* portal : portals) {
        const std::string at =
            file + ": " + ZBUtils::GetObjectPath(portal->gameObject()) + ": " + std::string(ZBPortal::kTypeName) + ".";
        auto fail = [&](const char* field, const std::string& why) { errors.push_back(at + field + ": " + why); };
        const ZBPortal* partner = PartnerOf(*portal, namedBy);
        // Tested first, since a portal linked to itself would otherwise be reported as two
        // connected portals of one kind. Two entrances linked from one side alone give two
        // messages, one for each end, when no other link is involved.
        if (portal->connectedPortal.Get() == portal) {
            fail("connectedPortal", "a portal cannot be its own partner");
        } else if (!partner) {
            fail("connectedPortal",
                 std::string("an ") + (portal->isEntrance ? "entrance" : "exit") + " portal without a partner");
        } else if (partner->isEntrance == portal->isEntrance) {
            fail("isEntrance", std::string("two ") + (portal->isEntrance ? "entrance" : "exit") +
                                   " portals are connected; one of them must be the other kind");
        }
        if (portal->isEntrance) {
            // A child target is enough, because Init fills the empty link the same way.
            if (!portal->target && !portal->GetComponentInChildren<ZBTarget>(true))
                fail("target", "an entrance needs a target whose contacts say what stands inside");
            if (portal->hasLid && !portal->lidLifeController)
                fail("lidLifeController", "a portal with a lid needs the lid's health");
        } else if (!portal->goalAfterThisOne) {
            fail("goalAfterThisOne", "an exit portal without a next goal");
        }
    }
}

// Initialising this constant registers the check; its value is not read here.
[[maybe_unused]] const bool kPortalCheckRegistered = engine::RegisterSceneCheck(&CheckPortals);

}  // namespace
