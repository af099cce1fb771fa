/*
 * Loads a scene, runs one component's Fields over a FieldLister and checks the text listed for
 * seven of its paths.
 */
#include <gtest/gtest.h>

#include "../core/Probe.h"
#include "engine/debug/FieldLister.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

class FieldListerTest : public EngineFixture {};

TEST_F(FieldListerTest, ListsEveryDeclaredFieldWithItsPath) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/Kinds").ok);
    Probe* k = engine::SceneManager::ActiveScene().Find("K")->GetComponent<Probe>();
    engine::FieldLister lister;
    k->Fields(lister);
    std::map<std::string, std::string> byPath;
    // Indexing by path lets the checks ignore listing order; a path that was not listed reads as
    // an empty string and fails its comparison.
    for (const auto& e : lister.entries()) byPath[e.path] = e.value;
    EXPECT_EQ(byPath["speed"], "2.5");
    EXPECT_EQ(byPath["label"], "\"kinds\"");
    EXPECT_EQ(byPath["path"], "length 2");
    EXPECT_EQ(byPath["path[0].tags[1]"], "2");
    EXPECT_EQ(byPath["prefab"], "Walker");
    EXPECT_EQ(byPath["target"], "(none)");
    EXPECT_EQ(byPath["mood"], "2");
}

}  // namespace
}  // namespace zbtest
