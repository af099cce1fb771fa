#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "services/statistics/StatisticValue.h"

namespace Tollivar::Statistics {

// What the map stores; the type lets a typed getter check before it casts.
class IStatistic {
public:
    virtual ~IStatistic() = default;
    virtual StatisticType Type() const = 0;
};

// A typed view over one stored record. The record belongs to the map's container, so every
// write here is at once a change of what is saved.
template <class T, class Record>
class Statistic : public IStatistic {
public:
    // Nothing in the game attaches these; they are here for tools that watch a value.
    std::function<void(const T&)> reactiveValue;
    std::function<void(bool)> reactiveIsSet;

    explicit Statistic(Record& record) : value(record) {}

    virtual T Get() const = 0;
    virtual void Set(const T& v) = 0;

    T Value() const { return Get(); }
    // Writing the default still marks the statistic as set.
    void SetValue(const T& v) {
        Set(v);
        if (reactiveValue) reactiveValue(v);
        SetIsSet(true);
    }

    bool IsSet() const { return value.S > 0; }
    // Clearing the flag keeps the value.
    void SetIsSet(bool flag) {
        value.S = flag ? 1 : 0;
        if (reactiveIsSet) reactiveIsSet(flag);
    }
    // The flag alone, without telling the observer.
    void MarkAsSet(bool flag) { value.S = flag ? 1 : 0; }
    bool GetIsSet() const { return IsSet(); }

    const Record& Stored() const { return value; }

protected:
    Record& value;
};

class StatisticBool final : public Statistic<bool, ValueBool> {
public:
    using Statistic::Statistic;
    StatisticType Type() const override { return StatisticType::Bool; }
    bool Get() const override { return value.V > 0; }
    void Set(const bool& v) override { value.V = v ? 1 : 0; }
};

class StatisticDate final : public Statistic<StatisticDateTime, ValueDate> {
public:
    explicit StatisticDate(ValueDate& record) : Statistic(record), cachedValue(record) {}
    StatisticType Type() const override { return StatisticType::Date; }
    StatisticDateTime Get() const override { return cachedValue.DateTime; }
    void Set(const StatisticDateTime& v) override { cachedValue.DateTime = v; }

private:
    ValueDate& cachedValue;
};

class StatisticDouble final : public Statistic<double, ValueDouble> {
public:
    using Statistic::Statistic;
    StatisticType Type() const override { return StatisticType::Double; }
    double Get() const override { return value.V; }
    void Set(const double& v) override { value.V = v; }
};

class StatisticLong final : public Statistic<int64_t, ValueLong> {
public:
    using Statistic::Statistic;
    StatisticType Type() const override { return StatisticType::Long; }
    int64_t Get() const override { return value.V; }
    void Set(const int64_t& v) override { value.V = v; }
};

// An unset text reads as null (empty optional), not as the empty text.
class StatisticString final : public Statistic<std::optional<std::string>, ValueString> {
public:
    using Statistic::Statistic;
    StatisticType Type() const override { return StatisticType::String; }
    std::optional<std::string> Get() const override { return value.V; }
    void Set(const std::optional<std::string>& v) override { value.V = v; }
};

namespace ServiceExtensions {

// For the analytics library's statistic owners that advance with the frame.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void Update(float deltaTime) = 0;  // seconds
};

// For the owners that react to the application's pause and resume.
class IPausable {
public:
    virtual ~IPausable() = default;
    virtual void Paused(bool paused, const StatisticDateTime& now) = 0;
};

}  // namespace ServiceExtensions

}  // namespace Tollivar::Statistics
