/*
 * Adds component types to the registry under names built at run time, then looks them up, creates
 * them and lists them beside a type that was there already. The probe names go in out of
 * alphabetical order, so the sorted listing cannot simply be the order of registration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/serialize/TypeRegistry.h"

namespace zbtest {
namespace {

class RegistryProbe : public engine::Component {};

bool Listed(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The types' own names are kept as views; a name handed in as a string may not outlive the call,
// so the registry keeps its own copy.
TEST(TypeRegistry, KeepsNamesHandedInAsStringsAndListsComponentsByName) {
    const auto make = []() -> engine::Component* { return new RegistryProbe(); };
    for (const char* name : {"zbtest.RegistryProbeB", "zbtest.RegistryProbeA"}) {
        std::string named = name;
        std::string base = "zbtest.RegistryProbeBase";
        engine::TypeRegistry::AddComponentType(named, base, make);
        // Both strings are overwritten in place at the same length, so a registry that held views
        // into them would now see '#' characters and the lookups below would miss.
        named.assign(named.size(), '#');
        base.assign(base.size(), '#');
    }
    for (const char* name : {"zbtest.RegistryProbeA", "zbtest.RegistryProbeB"}) {
        EXPECT_TRUE(engine::TypeRegistry::IsComponentType(name)) << name;
        EXPECT_EQ(engine::TypeRegistry::BaseOf(name), "zbtest.RegistryProbeBase") << name;
        EXPECT_NE(engine::TypeRegistry::CreateComponent(name), nullptr) << name;
    }
    EXPECT_NE(engine::TypeRegistry::CreateComponent("BoxCollider"), nullptr);
    EXPECT_EQ(engine::TypeRegistry::BaseOf("BoxCollider"), "Collider");

    const std::vector<std::string> names = engine::TypeRegistry::ComponentTypeNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_TRUE(Listed(names, "zbtest.RegistryProbeA"));
    EXPECT_TRUE(Listed(names, "BoxCollider"));
    // This name was handed in as a base but never added as a type, so it must not be listed.
    EXPECT_FALSE(Listed(names, "zbtest.RegistryProbeBase"));
}

}  // namespace
}  // namespace zbtest
