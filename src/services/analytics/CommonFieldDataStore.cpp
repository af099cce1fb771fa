#include "services/analytics/CommonFieldDataStore.h"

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
    for (const auto& field : commonFields_) {
        if (!field->Enabled()) continue;
        if (fields.Contains(field->Name())) {
            logger_->Error("Field with Name [{0}] already exists in dictionary", field->Name());
            continue;
        }
        fields.Append(field->Name(), field->GetValue());
    }
    return fields;
}

}  // namespace QxAnalytics
