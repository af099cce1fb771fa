#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The steps of an atomic file write, in order. The file is either the old one or the new
// one whichever step a crash stops at: the new bytes go to `<name>.tmp`, which is synced
// before it is renamed over the old file, and the folder is synced after.
enum class WriteStep { CreateTemp, WriteData, SyncFile, Rename, SyncFolder };

// Called before each step; false stops the write there as a killed process would (at
// WriteData, half of the bytes are written first). Tests inject faults with it.
using WriteStepHook = std::function<bool(WriteStep)>;

// False with the reason (naming the path) in error on a failure or a stop.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         const WriteStepHook& hook = nullptr);

// Tests: every later write fails at its data as if the disk said `error` (ENOSPC, say);
// 0 ends it. Process-wide, main thread only.
void FailAtomicWritesWith(int error);

}  // namespace engine
