/*
 * Keeps a shared list of named JSON snapshots, adding or replacing them by name and emptying the
 * list on request.
 */
#include "profile/save/ZBPlayerProgressSnapshot.h"

#include "core/ZBUtils.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBPlayerProgressSnapshotList);

ZBPlayerProgressSnapshotList* ZBPlayerProgressSnapshotList::Get() {
    // Static, so every call shares one reference to the asset.
    static engine::Ref<ZBPlayerProgressSnapshotList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

void ZBPlayerProgressSnapshotList::CreateOrReplaceSnapshot(std::string_view name, std::string_view json) {
    for (ZBPlayerProgressSnapshot& snapshot : savedSnapshotList.list) {
        if (snapshot.name == name) {
            snapshot.savedJson = std::string(json);
            return;
        }
    }
    savedSnapshotList.list.emplace_back(std::string(name), std::string(json));
}

void ZBPlayerProgressSnapshotList::OnEdited() {
    if (!deleteAll) return;
    DeleteAllSnapshot();
    // Without this reset, each later edit would empty the list again.
    deleteAll = false;
}
