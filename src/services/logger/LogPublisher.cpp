/*
 * Forwards entries to the engine's log, mapping their level to one of three severities; levels
 * without a case below, None included, go out as Info.
 */
#include "services/logger/LogPublisher.h"

#include "engine/core/Log.h"

namespace PWTools::Logger {

void EngineLogPublisher::Publish(const LogEntry& entry) {
    engine::LogLevel level = engine::LogLevel::Info;
    if (entry.Level == LogLevel::Warning) level = engine::LogLevel::Warning;
    if (entry.Level == LogLevel::Error || entry.Level == LogLevel::Exception) level = engine::LogLevel::Error;
    engine::Log::Write(level, entry.ToString());
}

}  // namespace PWTools::Logger
