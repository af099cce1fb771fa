// The analytics spool file: read back, then the first record taken out (a batch accepted).
#include "engine/services/EventSpool.h"
#include "fuzz/FuzzSupport.h"

ZB_FUZZ_TARGET(spool) {
    static const std::string path = zbfuzz::Scratch() + "/spool.jsonl";
    zbfuzz::WriteBytes(path, data, size);
    engine::EventSpool spool(path, 4096);
    std::vector<std::string> records = spool.Read();
    if (!records.empty()) spool.Remove({records.front()});
    spool.Append({"{\"Body\":1}"});
    return 0;
}
