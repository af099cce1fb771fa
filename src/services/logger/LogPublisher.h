#pragma once

#include "services/logger/LogEntry.h"

namespace PWTools::Logger {

// Somewhere entries are written. The library owns its publishers and destroys them on Reset.
class ILogPublisher {
public:
    virtual ~ILogPublisher() = default;
    virtual void Publish(const LogEntry& entry) = 0;
};

// Writes entries to the engine's log: Trace to Info as information, Warning as a warning,
// Error and Exception as errors.
class EngineLogPublisher : public ILogPublisher {
public:
    void Publish(const LogEntry& entry) override;
};

}  // namespace PWTools::Logger
