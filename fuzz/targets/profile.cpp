// The saved profile document and its snapshot list, against the catalogue of the document tests.
#include "engine/assets/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "profile/document/ZBProfileDocument.h"

ZB_FUZZ_TARGET(profile) {
    static const bool ready = [] {
        zbfuzz::Scratch();
        engine::Resources::SetDataRoot(std::string(ZB_FIXTURES_DIR) + "/profile_document");
        return true;
    }();
    (void)ready;
    const std::string_view text = zbfuzz::Text(data, size);
    std::string error;
    ZBPlayerProfile profile;
    if (ZBProfileDocument::ReadDocument(text, "profile", profile, error))
        (void)ZBProfileDocument::WriteDocument(profile);
    ZBPlayerProfileSnapshots snapshots;
    ZBProfileDocument::ReadDocument(text, "snapshots", snapshots, error);
    return 0;
}
