#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/CommonField.h"
#include "services/analytics/QxValue.h"

namespace PWTools::Logger {
class PWLogger;
}

namespace QxAnalytics {

class ICommonFieldDataStore {
public:
    virtual ~ICommonFieldDataStore() = default;
    // A second field with an identifier already present is refused (logged); the first stays.
    virtual void Add(std::unique_ptr<ICommonField> commonField) = 0;
    // A new map, name to value, every getter read again, in the order of insertion.
    virtual FieldMap GetFields() = 0;
};

class CommonFieldDataStore : public ICommonFieldDataStore {
public:
    CommonFieldDataStore();
    ~CommonFieldDataStore() override;

    void Add(std::unique_ptr<ICommonField> commonField) override;
    FieldMap GetFields() override;

    size_t Count() const { return commonFields_.size(); }

private:
    std::shared_ptr<PWTools::Logger::PWLogger> logger_;
    // In the order of insertion; a few dozen entries, so a linear find by identifier.
    std::vector<std::unique_ptr<ICommonField>> commonFields_;
    std::vector<size_t> nameHashes_;  // GetFields' scratch, kept for its capacity
};

}  // namespace QxAnalytics
