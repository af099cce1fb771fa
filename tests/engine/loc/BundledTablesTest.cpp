/*
 * Checks the string tables bundled with the game against those of the default locale. After
 * Localization's own check of the tables, each translated file is paired by name with the
 * default's file, and its entries are compared key by key. A translation may lack keys, but it may
 * not add any.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/loc/Localization.h"
#include "engine/loc/StringTable.h"
#include "engine/serialize/Json.h"

namespace engine::loc {
namespace {

namespace fs = std::filesystem;

// The placeholder numbers a text uses, so a translation can be held to its
// original's.
std::set<int> Placeholders(const std::string& text) {
    std::set<int> used;
    // "{0} of {1:1}" gives {0, 1}. Being a set, it ignores order, repeats and precision, which a
    // translation may change.
    for (size_t i = text.find('{'); i != std::string::npos; i = text.find('{', i + 1))
        if (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') used.insert(text[i + 1] - '0');
    return used;
}

TEST(BundledStringTables, LoadCleanlyAndTranslateOnlyWhatTheDefaultHolds) {
    // The data root is shared by the whole process, so it is kept here and put back at the end.
    const std::string previousRoot = Resources::DataRoot();
    Resources::SetDataRoot(ZB_DATA_DIR);
    Localization::Reset();
    EXPECT_EQ(Localization::CheckAllTables(), std::vector<std::string>{});
    ASSERT_GE(Localization::Locales().size(), 2u);
    const std::string defaultCode = Localization::DefaultLocale().code;

    const fs::path root = fs::path(ZB_DATA_DIR) / "resources/Localization";
    auto read = [](const fs::path& file) {
        std::vector<std::string> errors;
        return StringTable::FromJson(*ReadJsonFile(file.string()), file.string(), errors);
    };
    for (const Locale& locale : Localization::Locales()) {
        // A listed locale without a folder is no fault.
        if (locale.code == defaultCode || !fs::is_directory(root / locale.code)) continue;
        for (const fs::directory_entry& e : fs::directory_iterator(root / locale.code)) {
            const fs::path original = root / defaultCode / e.path().filename();
            ASSERT_TRUE(fs::exists(original)) << e.path() << " has no " << defaultCode << " original";
            const auto translated = read(e.path());
            const auto base = read(original);
            ASSERT_TRUE(translated && base);
            for (const auto& [key, entry] : translated->Entries()) {
                const StringEntry* source = base->Find(key);
                ASSERT_NE(source, nullptr) << e.path() << ": " << key << " is not in " << original;
                // Both must be plural or both plain.
                EXPECT_EQ(entry.plural, source->plural) << e.path() << ": " << key;
                EXPECT_EQ(Placeholders(entry.text), Placeholders(source->text)) << e.path() << ": " << key;
            }
        }
    }
    Resources::SetDataRoot(previousRoot);
    // Drops what was loaded from the bundled data, so later tests load from their own root.
    Localization::Reset();
}

}  // namespace
}  // namespace engine::loc
