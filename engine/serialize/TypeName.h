#pragma once

#include <string_view>

// Inside a component or asset class: its data name and base, e.g. ZB_TYPE(ZBSpawner, engine::Script).
#define ZB_TYPE(Type, Base)                                                     \
public:                                                                         \
    using BaseType = Base;                                                      \
    static constexpr std::string_view kTypeName = #Type;                        \
    std::string_view TypeName() const override { return kTypeName; }           \
                                                                                \
private:
