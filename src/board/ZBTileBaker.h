#pragma once

#include <set>
#include <string>

#include "engine/serialize/Json.h"

namespace engine {
class Scene;
}

// The editor's neighbour bake: every tile group and every tile that stands alone bakes
// its record, then the faces' visibility follows.
class ZBTileBaker {
public:
    // Bakes every tile of the active scene with its level builder (a temporary one when
    // the scene has none); the number of tiles baked.
    static int BakeActiveScene();
    // The same over any scene, loaded or only built (the load-time bake check).
    static int BakeScene(engine::Scene& scene);

    // `zb bake SCENE`: loads the scene (a path under the data root, as SceneManager takes
    // it, e.g. "scenes/Lane"), bakes it and writes each tile's neighbour record back into
    // the scene file, leaving the rest of the file as it was (tiles that neighbours refer
    // to get an "id" when they had none). False with a message naming the file; a scene
    // that loads with errors is not written. On success error is empty, or warns of tiles
    // inside template instances, whose records the file cannot hold.
    static bool BakeSceneFile(const std::string& scenePath, std::string& error);

    // Every "id" a scene file's objects already hold, so new ones are made unique.
    static void CollectIds(const engine::Json& node, std::set<std::string>& ids);
};
