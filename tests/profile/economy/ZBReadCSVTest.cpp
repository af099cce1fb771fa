/*
 * Reads small CSV fixtures and checks both the values that come out and the wording of what goes
 * wrong. ReadCSV gives a Result holding either a CSVData, whose cells are then parsed by row and
 * column index, or an error text that begins with the file's path. A number that cannot be parsed
 * does not stop anything: the call returns zero and appends a message to the CSVData's errors, so
 * the tests look at that list after their parse calls. The last test hands text straight to the
 * parsers, with an empty CSVData that just collects messages.
 */
#include "profile/economy/ZBReadCSV.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "profile/economy/ZBGachaDataEval.h"

namespace {

// An empty name gives the tables directory itself with a trailing slash, which the test of
// unreadable files uses as a path that is no file.
std::string Fixture(const std::string& name) { return std::string(ZB_FIXTURES_DIR) + "/profile/tables/" + name; }

TEST(ZBReadCSV, ReadsATableBelowItsTitleRow) {
    engine::Result<ZBReadCSV::CSVData> read = ZBReadCSV::ReadCSV(Fixture("pools.csv"), 1);
    ASSERT_TRUE(read.ok()) << read.error();
    ZBReadCSV::CSVData& csv = *read;
    EXPECT_EQ(csv.path, Fixture("pools.csv"));
    // The title and header rows stay in rows, so with the header at index 1 the first data row is
    // index 2.
    ASSERT_EQ(csv.rows.size(), 5u);
    EXPECT_EQ(csv.headerRow, 1);
    EXPECT_EQ(csv.columns, (std::map<std::string, int32_t>{
                               {"id", 0}, {"item", 1}, {"weight", 2}, {"drain", 3}, {"filter", 4}, {"enabled", 5}}));
    EXPECT_EQ(csv.rowLines, (std::vector<int32_t>{1, 2, 3, 5, 6}));

    // The stored cell keeps its spaces; trimming is left to the number parsers.
    EXPECT_EQ(csv.rows[2][1], " coins ");
    EXPECT_EQ(csv.ParseFloat(2, 2), 1.5f);
    EXPECT_EQ(csv.ParseInt(2, 3), 1);
    EXPECT_TRUE(csv.ParseBool(2, 5));
    EXPECT_FALSE(csv.ParseBool(3, 5));
    EXPECT_EQ(csv.ParseInt(2, 4), 0);  // an empty cell is 0 without a message
    EXPECT_EQ(csv.rows[4][1], "spell \"fire\"");
    EXPECT_EQ(csv.ParseFloat(4, 2), 20.0f);
    EXPECT_EQ(csv.ParseInt(4, 3), -2);
    // Checked after all the parse calls above, so it covers the empty cell as well.
    EXPECT_TRUE(csv.errors.empty());

    // The quoted filter survives its comma and means what it says.
    ZBGachaDataFilterEval level5(5);
    const engine::Result<double> filter = SimpleExpressionEngine::Evaluate(csv.rows[3][4], level5);
    ASSERT_TRUE(filter.ok()) << filter.error();
    EXPECT_EQ(*filter, 1.0);
}

TEST(ZBReadCSV, BadCellsReadAsZeroWithTheirPlace) {
    engine::Result<ZBReadCSV::CSVData> read = ZBReadCSV::ReadCSV(Fixture("bad_cells.csv"), 0);
    ASSERT_TRUE(read.ok()) << read.error();
    ZBReadCSV::CSVData& csv = *read;
    // These four calls must keep their order, because the messages are compared as a list in the
    // order they were added.
    EXPECT_EQ(csv.ParseFloat(1, 1), 0.0f);
    EXPECT_EQ(csv.ParseInt(1, 2), 0);
    EXPECT_EQ(csv.ParseInt(1, 9), 0);
    EXPECT_EQ(csv.ParseInt(7, 0), 0);
    const std::string file = Fixture("bad_cells.csv");
    // The place is as exact as the table allows: column 9 has no header, so no name is given, and
    // row 7 does not exist, so there is no line number, though column 0 can still be named.
    EXPECT_EQ(csv.errors, (std::vector<std::string>{
                              file + ":2: column 1 'weight': Unable to parse float from 'heavy'",
                              file + ":2: column 2 'drain': Unable to parse int from '4.2'",
                              file + ":2: column 9: row 1 has no column 9",
                              file + ": column 0 'id': row 7 has no column 0",
                          }));
}

TEST(ZBReadCSV, FilesThatCannotBeReadFailNamingTheFile) {
    const std::string big = testing::TempDir() + "zb_too_big.csv";
    {
        // The inner scope closes the stream before the read, so the file has its full size on
        // disk: one byte over the limit, 4194304 + 1 = 4194305.
        std::ofstream out(big, std::ios::binary);
        out << std::string(ZBReadCSV::kMaxFileBytes + 1, 'a');
    }
    struct Case {
        std::string path;
        int32_t header;
        std::string error;
    };
    // A header index must lie from 0 to one less than the row count: 5 is the first index outside
    // a table of 5 rows, and an empty file has no valid index at all.
    const Case cases[] = {
        {Fixture("unclosed_quote.csv"), 0,
         Fixture("unclosed_quote.csv") + ": line 2, column 3: quoted field is not closed"},
        {Fixture("empty.csv"), 0, Fixture("empty.csv") + ": header row 0 is beyond the 0 rows of the file"},
        {Fixture("pools.csv"), 5, Fixture("pools.csv") + ": header row 5 is beyond the 5 rows of the file"},
        {Fixture("pools.csv"), -1, Fixture("pools.csv") + ": header row -1 is beyond the 5 rows of the file"},
        {Fixture("missing.csv"), 0, Fixture("missing.csv") + ": no such file"},
        {Fixture(""), 0, Fixture("") + ": no such file"},
        {big, 0, big + ": 4194305 bytes, more than a table may have (4194304)"},
    };
    for (const Case& c : cases) {
        const engine::Result<ZBReadCSV::CSVData> read = ZBReadCSV::ReadCSV(c.path, c.header);
        ASSERT_FALSE(read.ok()) << c.path;
        EXPECT_EQ(read.error(), c.error);
    }
    std::filesystem::remove(big);
}

TEST(ZBReadCSV, ParsesNumbersAndFlagsTheWayTablesWriteThem) {
    ZBReadCSV::CSVData csv;
    struct IntCase {
        const char* text;
        int32_t value;
        bool ok;
    };
    // Spaces around a number are accepted and an empty text is a silent 0, but a lone space is an
    // error. 2147483648 is one past the largest int32_t and gives 0 with a message, neither
    // wrapped nor clamped.
    const IntCase ints[] = {
        {" 42 ", 42, true},
        {"-7", -7, true},
        {"+7", 7, true},
        {"", 0, true},
        {"-2147483648", INT32_MIN, true},
        {"2147483648", 0, false},
        {"4.2", 0, false},
        {" ", 0, false},
        {"1e3", 0, false},
        {"0x10", 0, false},
        {"+-1", 0, false},
        {"1 2", 0, false},
    };
    for (const IntCase& c : ints) {
        // Messages pile up in the list, so without this an earlier bad case would make a later
        // good one look bad.
        csv.errors.clear();
        EXPECT_EQ(ZBReadCSV::ParseInt(c.text, csv), c.value) << c.text;
        EXPECT_EQ(csv.errors.empty(), c.ok) << c.text;
    }
    csv.errors.clear();
    ZBReadCSV::ParseInt("4.2", csv);
    // Given text instead of a cell position, the parser has no file, line or column to put before
    // the message.
    EXPECT_EQ(csv.errors, (std::vector<std::string>{"Unable to parse int from '4.2'"}));

    struct FloatCase {
        const char* text;
        float value;
        bool ok;
    };
    // Values are compared exactly, not within a tolerance. 1e39 is beyond the range of a float and
    // is refused like a malformed text, as are the words for infinity and not-a-number.
    const FloatCase floats[] = {
        {"1.5", 1.5f, true},   {" -2.5e2 ", -250.0f, true},
        {".5", 0.5f, true},    {"5.", 5.0f, true},
        {"+1E-1", 0.1f, true}, {"", 0.0f, true},
        {"inf", 0, false},     {"nan", 0, false},
        {"1,5", 0, false},     {"1e39", 0, false},
        {"e5", 0, false},      {".", 0, false},
    };
    for (const FloatCase& c : floats) {
        csv.errors.clear();
        EXPECT_EQ(ZBReadCSV::ParseFloat(c.text, csv), c.value) << c.text;
        EXPECT_EQ(csv.errors.empty(), c.ok) << c.text;
    }

    EXPECT_TRUE(ZBReadCSV::ParseBool("TRUE", csv));
    EXPECT_TRUE(ZBReadCSV::ParseBool("True", csv));
    EXPECT_FALSE(ZBReadCSV::ParseBool("yes", csv));
    // Unlike the number parsers, this one does not trim: a leading space makes the flag false.
    EXPECT_FALSE(ZBReadCSV::ParseBool(" true", csv));
    EXPECT_FALSE(ZBReadCSV::ParseBool("", csv));
}

}  // namespace
