/*
 * Drives a string binding through entry, argument and locale changes, disabling, deactivation and
 * destruction, checking after the steps both the label text and whether the binding still listens.
 * The selected locale and the listener count are static state of Localization, shared by all
 * bindings, so both tests finish by expecting a count of zero. A write counter on the label shows
 * redundant writes that the text alone would hide.
 */
#include "engine/loc/LocalizeStringEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace zbtest {
namespace {

using engine::GameObject;
using engine::loc::Localization;
using engine::loc::LocalizeStringEvent;
namespace ui = engine::ui;

// Counts the writes, to see that a label is written when it should be and only
// then.
class CountingText : public ui::Text {
public:
    int writes = 0;
    void SetText(std::string value) override {
        ++writes;
        ui::Text::SetText(std::move(value));
    }
};

using LocalizeStringEventTest = LocFixture;

TEST_F(LocalizeStringEventTest, WritesTheLabelAndRewritesItOnLocaleAndArgumentChanges) {
    GameObject* go = GameObject::Create("Greeting");
    auto* label = go->AddComponent<CountingText>();
    label->SetText("editor text");
    // No target is set in this test, so the binding has to find the label on its own object; the
    // label is added first so that it already exists.
    auto* bind = go->AddComponent<LocalizeStringEvent>();
    EXPECT_EQ(label->GetText(),
              "editor text");  // an empty reference leaves the label alone
    EXPECT_TRUE(bind->IsListening());

    bind->SetArguments({"Oog"});
    bind->SetEntry("Test", "GREET");
    EXPECT_EQ(label->GetText(), "Hello, Oog!");

    Localization::SetSelectedLocale("es");
    EXPECT_EQ(label->GetText(), "¡Hola, Oog!");
    // The locale stays "es" here, so this rewrite can only come from the argument change.
    bind->SetArguments({"Ug"});
    EXPECT_EQ(label->GetText(), "¡Hola, Ug!");

    // Disabled, it neither listens nor writes; enabled again, it catches up.
    const int writes = label->writes;
    bind->SetEnabled(false);
    EXPECT_FALSE(bind->IsListening());
    Localization::SetSelectedLocale("en");
    // Locale and arguments both change while disabled, so the catch-up text must combine the two
    // new values.
    bind->SetArguments({"Zog"});
    EXPECT_EQ(label->writes, writes);
    bind->SetEnabled(true);
    EXPECT_EQ(label->GetText(), "Hello, Zog!");
    // Two missed changes still cost a single write on enabling.
    EXPECT_EQ(label->writes, writes + 1);

    engine::DestroyImmediate(go);
    EXPECT_EQ(Localization::ListenerCount(), 0u);
    Localization::SetSelectedLocale("es");  // nothing left to tell
}

TEST_F(LocalizeStringEventTest, ATargetLabelElsewhereAndAnInactiveObject) {
    GameObject* labelObject = GameObject::Create("Label");
    auto* label = labelObject->AddComponent<ui::Text>();
    GameObject* go = GameObject::Create("Binding");
    go->SetActive(false);
    auto* bind = go->AddComponent<LocalizeStringEvent>();
    bind->target = label;
    std::vector<std::string> updates;
    bind->onUpdateString = [&](const std::string& s) { updates.push_back(s); };
    bind->SetEntry("Test", "COINS");
    // The number picks the plural form: 1 gives "1 coin", 5 gives "5 coins".
    bind->SetArguments({1});
    EXPECT_EQ(label->GetText(), "");  // inactive: not written yet
    EXPECT_EQ(Localization::ListenerCount(), 0u);

    go->SetActive(true);
    EXPECT_EQ(label->GetText(), "1 coin");
    bind->SetArguments({5});
    EXPECT_EQ(label->GetText(), "5 coins");
    // The callback runs once per written text, and the calls made while inactive left no entry.
    EXPECT_EQ(updates, (std::vector<std::string>{"1 coin", "5 coins"}));

    go->SetActive(false);
    EXPECT_EQ(Localization::ListenerCount(), 0u);
}

}  // namespace
}  // namespace zbtest
