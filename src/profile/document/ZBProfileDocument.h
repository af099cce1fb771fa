#pragma once

#include <string>
#include <string_view>

#include "profile/ZBPlayerProfile.h"
#include "profile/document/ZBJsonReader.h"
#include "profile/document/ZBJsonWriter.h"
#include "profile/save/ZBPlayerProgressSnapshot.h"

// The profile as one JSON document. Every saved record has one table of fields, each row a key
// and its member, that both the writer and the reader follow: the writer puts every key, in
// table order, without white space; the reader takes keys in any order, skips unknown ones
// whole, lets a later duplicate win and leaves the constructor's value for a missing key. References to data assets are
// written as the asset's string id and found again through the catalogue's lookups; enumerations by name.
//
// Each Read fills a record just made with its constructor. Value records (the inventory, an
// item, the star road, a map chest entry, the snapshot list) are never null in a document:
// reading null for one fails.
namespace ZBProfileDocument {

constexpr std::string_view kNullValueRecord = "typecode is null, struct not supported";

// Every record with a document form; each has one field table in ZBProfileDocument.cpp.
// The last two are in no saved record: the quest definitions' tables may hold them.
#define ZB_PROFILE_DOCUMENT_RECORDS(X) \
    X(ZBItem)                          \
    X(ZBShardStorage)                  \
    X(ZBPlayerInventory)               \
    X(ZBUpgradeProgress)               \
    X(ZBprofileUpdatesProgress)        \
    X(ZBPlayerLevelProgression)        \
    X(ZBPlayerStarRoadProgress)        \
    X(ZBQuestInventoryChallenge)       \
    X(ZBQuestInventoryGod)             \
    X(ZBQuestInventory)                \
    X(ZBChestInMapProgress)            \
    X(ZBStatuesInMapProgress)          \
    X(ZBBonus3DMapProgress)            \
    X(ZBBarrierInMapProgress)          \
    X(RewardOption)                    \
    X(StormCloudRewardsOptions)        \
    X(StormCloudBonusMapProgress)      \
    X(StormCloudPlayerMinigames)       \
    X(ZBPlayerProgressSnapshot)        \
    X(ZBPlayerProfileSnapshots)        \
    X(ZBPlayerProfile)                 \
    X(ZeusRewards)                     \
    X(HadesRewards)

#define ZB_DOCUMENT_RECORD(T)                     \
    void Write(ZBJsonWriter& w, const T& record); \
    bool Read(ZBJsonReader& r, T& record);
ZB_PROFILE_DOCUMENT_RECORDS(ZB_DOCUMENT_RECORD)
#undef ZB_DOCUMENT_RECORD

// One record as a whole document.
template <class T>
std::string WriteDocument(const T& record) {
    std::string out;
    ZBJsonWriter w(out);
    Write(w, record);
    return out;
}

// False, with a message that starts with `what` and names the key path, when the text is not
// JSON or does not read as the record; `record` is then left as it was.
template <class T>
bool ReadDocument(std::string_view text, std::string_view what, T& record, std::string& error) {
    ZBJsonReader r(text, what);
    T read;
    Read(r, read);
    if (!r.Finish()) {
        error = r.error();
        return false;
    }
    record = std::move(read);
    return true;
}

}  // namespace ZBProfileDocument
