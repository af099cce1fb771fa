// What the event hub's side hands back: answer header lines, a batch body split into records,
// and URL-encoded text (the access token's parts).
#include "engine/services/CurlTransfer.h"
#include "engine/services/EventHubToken.h"
#include "engine/services/EventSpool.h"
#include "fuzz/FuzzSupport.h"

ZB_FUZZ_TARGET(event_hub) {
    const std::string_view text = zbfuzz::Text(data, size);
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        (void)engine::RetryAfterSeconds(text.substr(start, end - start + (end < text.size() ? 1 : 0)));
        start = end + 1;
    }
    std::vector<std::string> records;
    if (engine::event_hub::SplitBatch(text, records))
        (void)engine::event_hub::JoinBatch(records, 0, records.size());
    std::string decoded;
    (void)engine::event_hub::UrlDecode(text, decoded);
    return 0;
}
