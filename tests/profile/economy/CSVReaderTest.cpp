#include "profile/economy/CSVReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(CSVReader, SplitsFieldsAndRows) {
    struct Case {
        std::string text;
        Rows rows;
    };
    const Case cases[] = {
        {"a,\"b,c\",d", {{"a", "b,c", "d"}}},
        {"\"a\"\"b\",c", {{"a\"b", "c"}}},
        {"a,b\n", {{"a", "b"}}},
        {"a,b\r\n", {{"a", "b"}}},
        {"a,b\rc", {{"a", "b"}, {"c"}}},
        {"a,", {{"a", ""}}},
        {"a,b\n   c, d", {{"a", "b"}, {"c", " d"}}},
        {"  a", {{"  a"}}},
        {"a\n\n\r\n\tb", {{"a"}, {"b"}}},
        {"\"x\ny\",z", {{"x\ny", "z"}}},
        {"ab\"c,d\"e", {{"abc,de"}}},
        {"\"abc\"", {{"abc"}}},
        {"a,,b", {{"a", "", "b"}}},
        {"a,b ", {{"a", "b "}}},
        // A last line that is one field ending in a blank is dropped whole.
        {"a,b\nc ", {{"a", "b"}}},
        {"a,b\n  ", {{"a", "b"}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::ParseCSV(c.text), c.rows) << c.text;
}

TEST(CSVReader, RemembersTheLineEachRowStartsOn) {
    const CSVReader::Parsed parsed = CSVReader::ParseCSVWithLines("a\n\n\"x\r\ny\"\nz\r\n\r\nw");
    EXPECT_TRUE(parsed.errors.empty());
    EXPECT_EQ(parsed.rows, (Rows{{"a"}, {"x\r\ny"}, {"z"}, {"w"}}));
    EXPECT_EQ(parsed.rowLines, (std::vector<int>{1, 3, 5, 7}));
}

TEST(CSVReader, NamesTheQuoteThatNeverCloses) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"a,\"bc", "line 1, column 3: quoted field is not closed"},
        {"a\nb,\"x\"\"", "line 2, column 3: quoted field is not closed"},
        {"id\n  \"a,\nb\nc", "line 2, column 3: quoted field is not closed"},
    };
    for (const Case& c : cases) {
        const CSVReader::Parsed parsed = CSVReader::ParseCSVWithLines(c.text);
        ASSERT_EQ(parsed.errors.size(), 1u) << c.text;
        EXPECT_EQ(parsed.errors[0], c.error);
    }
}

TEST(CSVReader, StopsAtTheFieldLimit) {
    const CSVReader::Parsed parsed = CSVReader::ParseCSVWithLines(std::string(CSVReader::kMaxCells + 10, ','));
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_NE(parsed.errors[0].find("more than"), std::string::npos);
}

}  // namespace
