#pragma once

#include <functional>
#include <string>

#include "services/analytics/QxValue.h"

namespace QxAnalytics {

// Read afresh for every event; may throw, and the API drops that event.
using GetCommonFieldValue = std::function<FieldValue()>;

class ICommonField {
public:
    virtual ~ICommonField() = default;
    virtual bool Enabled() const = 0;
    virtual const std::string& Identifier() const = 0;  // the key in the store
    virtual const std::string& Name() const = 0;        // the key in the event
    virtual FieldValue GetValue() const = 0;
};

class CommonField : public ICommonField {
public:
    static constexpr const char* kNotFound = "Not-Found";

    CommonField(std::string identifier, GetCommonFieldValue getCommonFieldValue, bool enabled = true);
    // Without a getter the field reads "Not-Found".
    CommonField(std::string identifier, std::string name, GetCommonFieldValue getCommonFieldValue, bool enabled = true);

    bool Enabled() const override { return enabled_; }
    const std::string& Identifier() const override { return identifier_; }
    const std::string& Name() const override { return name_; }
    FieldValue GetValue() const override { return getCommonFieldValue_(); }

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    bool enabled_;
    std::string identifier_;
    std::string name_;
    GetCommonFieldValue getCommonFieldValue_;
};

}  // namespace QxAnalytics
