#pragma once

#include <memory>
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
    // Writes every tile's neighbour record and its faces' visibility from a scene built from
    // data back into data; the number of tiles or neighbours the file has no place for.
    static int WriteRecords(engine::Json& data, engine::Scene& scene);

    // Every "id" a scene file's objects already hold, so new ones are made unique.
    static void CollectIds(const engine::Json& node, std::set<std::string>& ids);
};

// What a board tool's action changes in a scene built from a file, written back into the
// file's data: each object's "static" and "active", each component's "enabled" and fields
// (neighbour records aside: WriteRecords writes those), as the entry of the object (or an
// override of its template instance). Made before the
// action; Write after it returns how many changes have no place in the file (objects the
// action made or removed, a second component of one type), which it leaves out.
class ZBBoardFileChanges {
public:
    ZBBoardFileChanges(engine::Json& data, engine::Scene& scene);
    ~ZBBoardFileChanges();
    int Write();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
