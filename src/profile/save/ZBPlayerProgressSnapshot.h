#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// A named copy of a whole profile document, for the debug tools to save and restore states
// of play.
struct ZBPlayerProgressSnapshot {
    std::string name = "NAN";
    std::string savedJson = "Non assigned json";

    ZBPlayerProgressSnapshot() = default;
    ZBPlayerProgressSnapshot(std::string snapshotName, std::string json)
        : name(std::move(snapshotName)), savedJson(std::move(json)) {}

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, name);
        ZB_FIELD(v, savedJson);
    }
};

// The player's snapshots as stored next to the profile (backend key "snapshots").
struct ZBPlayerProfileSnapshots {
    std::optional<std::vector<ZBPlayerProgressSnapshot>> snapshots;
};

struct ReorderableSnapshotList {
    std::vector<ZBPlayerProgressSnapshot> list;

    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, list); }
};

// Authored snapshots, loaded once from the resource "ProfileProgressSnapshotList".
class ZBPlayerProgressSnapshotList : public engine::DataAsset {
    ZB_TYPE(ZBPlayerProgressSnapshotList, engine::DataAsset)

public:
    static constexpr std::string_view kResourceName = "ProfileProgressSnapshotList";

    bool deleteAll = false;  // editor switch: empties the list when the asset is edited
    ReorderableSnapshotList savedSnapshotList;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, deleteAll);
        ZB_FIELD(v, savedSnapshotList);
    }

    static ZBPlayerProgressSnapshotList* Get();

    // The first snapshot of that name gets the text; with none of that name one is appended.
    void CreateOrReplaceSnapshot(std::string_view name, std::string_view json);
    void DeleteAllSnapshot() { savedSnapshotList.list.clear(); }
    // What the editor does after an edit: a set deleteAll empties the list and clears itself.
    void OnEdited();
};
