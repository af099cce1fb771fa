/*
 * Sets up a common field from its two keys and its getter; the short constructor delegates to the
 * long one, so both share the fallback for an empty getter.
 */
#include "services/analytics/CommonField.h"

#include <utility>

namespace QxAnalytics {

CommonField::CommonField(std::string identifier, GetCommonFieldValue getCommonFieldValue, bool enabled)
    : CommonField(identifier, identifier, std::move(getCommonFieldValue), enabled) {}

CommonField::CommonField(std::string identifier, std::string name, GetCommonFieldValue getCommonFieldValue,
                         bool enabled)
    : enabled_(enabled),
      identifier_(std::move(identifier)),
      name_(std::move(name)),
      getCommonFieldValue_(getCommonFieldValue ? std::move(getCommonFieldValue) : GetCommonFieldValue([] {
          // GetValue calls the getter unchecked, and an empty std::function would throw.
          return FieldValue(std::string(kNotFound));
      })) {}

}  // namespace QxAnalytics
