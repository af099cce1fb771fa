#include "services/analytics/CommonFieldDataStore.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "services/logger/PWLogger.h"

namespace QxAnalytics {

using PWTools::Logger::PWLogger;

CommonFieldDataStore::CommonFieldDataStore() : logger_(PWLogger::GetLogger<CommonFieldDataStore>()) {}

CommonFieldDataStore::~CommonFieldDataStore() = default;

void CommonFieldDataStore::Add(std::unique_ptr<ICommonField> commonField) {
    if (!commonField) return;
    for (const auto& field : commonFields_) {
        if (field->Identifier() == commonField->Identifier()) {
            logger_->Error("Field with Identifer [{0}] already exists", commonField->Identifier());
            return;
        }
    }
    commonFields_.push_back(std::move(commonField));
}

FieldMap CommonFieldDataStore::GetFields() {
    FieldMap fields;
    fields.Reserve(commonFields_.size());
    // Every event runs this. Comparing each name with all before it was half the cost of the
    // fields; a hash of each name makes the full compare rare. Names may change between
    // calls, so nothing is kept.
    std::vector<size_t>& hashes = nameHashes_;
    hashes.clear();
    for (const auto& field : commonFields_) {
        if (!field->Enabled()) continue;
        const size_t hash = std::hash<std::string_view>{}(field->Name());
        const bool seen = std::find(hashes.begin(), hashes.end(), hash) != hashes.end();
        hashes.push_back(hash);
        if (seen && fields.Contains(field->Name())) {
            logger_->Error("Field with Name [{0}] already exists in dictionary", field->Name());
            continue;
        }
        fields.Append(field->Name(), field->GetValue());
    }
    return fields;
}

}  // namespace QxAnalytics
