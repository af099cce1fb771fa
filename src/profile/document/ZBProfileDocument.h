#pragma once

#include <string>
#include <string_view>

#include "profile/ZBPlayerProfile.h"
#include "profile/document/ZBJsonReader.h"
#include "profile/document/ZBJsonWriter.h"
#include "profile/save/ZBPlayerProgressSnapshot.h"

// The profile as one JSON document. Every saved record has its own writer and reader with a
// fixed key table: the writer puts every key, in table order, without white space; the reader
// takes keys in any order, skips unknown ones whole, lets a later duplicate win and leaves the
// constructor's value for a missing key. References to data assets are written as the
// asset's string id and found again through the catalogue's lookups; enumerations by name.
//
// Each Read fills a record just made with its constructor. Value records (the inventory, an
// item, the star road, a map chest entry, the snapshot list) are never null in a document:
// reading null for one fails.
namespace ZBProfileDocument {

constexpr std::string_view kNullValueRecord = "typecode is null, struct not supported";

#define ZB_DOCUMENT_RECORD(T)                     \
    void Write(ZBJsonWriter& w, const T& record); \
    bool Read(ZBJsonReader& r, T& record);

ZB_DOCUMENT_RECORD(ZBItem)
ZB_DOCUMENT_RECORD(ZBShardStorage)
ZB_DOCUMENT_RECORD(ZBPlayerInventory)
ZB_DOCUMENT_RECORD(ZBUpgradeProgress)
ZB_DOCUMENT_RECORD(ZBprofileUpdatesProgress)
ZB_DOCUMENT_RECORD(ZBPlayerLevelProgression)
ZB_DOCUMENT_RECORD(ZBPlayerStarRoadProgress)
ZB_DOCUMENT_RECORD(ZBQuestInventoryChallenge)
ZB_DOCUMENT_RECORD(ZBQuestInventoryGod)
ZB_DOCUMENT_RECORD(ZBQuestInventory)
ZB_DOCUMENT_RECORD(ZBChestInMapProgress)
ZB_DOCUMENT_RECORD(ZBStatuesInMapProgress)
ZB_DOCUMENT_RECORD(ZBBonus3DMapProgress)
ZB_DOCUMENT_RECORD(ZBBarrierInMapProgress)
ZB_DOCUMENT_RECORD(RewardOption)
ZB_DOCUMENT_RECORD(StormCloudRewardsOptions)
ZB_DOCUMENT_RECORD(StormCloudBonusMapProgress)
ZB_DOCUMENT_RECORD(StormCloudPlayerMinigames)
ZB_DOCUMENT_RECORD(ZBPlayerProgressSnapshot)
ZB_DOCUMENT_RECORD(ZBPlayerProfileSnapshots)
ZB_DOCUMENT_RECORD(ZBPlayerProfile)
// No saved record holds these two; the quest definitions' tables may.
ZB_DOCUMENT_RECORD(ZeusRewards)
ZB_DOCUMENT_RECORD(HadesRewards)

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
