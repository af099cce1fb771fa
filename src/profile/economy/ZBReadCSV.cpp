/*
 * Loads a CSV file into CSVData and reads typed cells from it. ReadCSV either returns the whole
 * table, with a source line for its rows and a map from header name to column index, or fails.
 * After that a bad cell stops nothing: the CSVData getters fetch it with Cell, parse it with the
 * matching static method and fall back to 0 or false. Locate then adds the place to the messages
 * just put in errors, which is where callers learn of bad numbers and missing cells.
 */
#include "profile/economy/ZBReadCSV.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "profile/economy/CSVReader.h"

namespace {

// Does not depend on the locale and takes any char value, where std::isspace is undefined for
// negative ones.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Returns a view into the caller's text, which has to outlive it. Text of spaces alone becomes
// empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The sign is taken apart because from_chars refuses a leading '+'.
std::string_view WithoutPlus(std::string_view text) {
    // +5 becomes 5. A lone + and forms such as +-5 are left whole, so that from_chars refuses them
    // instead of reading -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

}  // namespace

engine::Result<ZBReadCSV::CSVData> ZBReadCSV::ReadCSV(const std::string& inPath, int32_t headerRowIdx) {
    engine::Log::Info("Loading file: " + inPath);

    std::error_code ec;
    // The overloads that take an error code report through it instead of throwing.
    if (!std::filesystem::is_regular_file(inPath, ec)) return engine::Fail(inPath + ": no such file");
    const uintmax_t size = std::filesystem::file_size(inPath, ec);
    if (ec) return engine::Fail(inPath + ": " + ec.message());
    // Checked before a buffer of that size is allocated.
    if (size > kMaxFileBytes) {
        return engine::Fail(inPath + ": " + std::to_string(size) + " bytes, more than a table may have (" +
                            std::to_string(kMaxFileBytes) + ")");
    }

    // Binary keeps the bytes read equal to the measured size; a text mode that shortens line ends
    // would come up short and fail the read.
    std::ifstream file(inPath, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // Reads at most what was measured, so a file that grows meanwhile cannot run on.
    if (!file || !file.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        return engine::Fail(inPath + ": cannot be read");
    }

    CSVReader::Parsed parsed = CSVReader::ParseCSVWithLines(text);
    // One parse error rejects the file, and only the first is passed on.
    if (!parsed.errors.empty()) return engine::Fail(inPath + ": " + parsed.errors.front());

    // Guards the header lookup below; a file with no rows fails for any index.
    if (headerRowIdx < 0 || static_cast<size_t>(headerRowIdx) >= parsed.rows.size()) {
        return engine::Fail(inPath + ": header row " + std::to_string(headerRowIdx) + " is beyond the " +
                            std::to_string(parsed.rows.size()) + " rows of the file");
    }

    CSVData data;
    data.path = inPath;
    data.rows = std::move(parsed.rows);
    data.rowLines.assign(parsed.rowLines.begin(), parsed.rowLines.end());
    data.headerRow = headerRowIdx;
    const std::vector<std::string>& header = data.rows[static_cast<size_t>(headerRowIdx)];
    for (size_t col = 0; col < header.size(); ++col) {
        // Blank header cells get no name, and of two equal names the later column wins. The header
        // row itself stays in rows, so row indexes count it too.
        if (!header[col].empty()) data.columns[header[col]] = static_cast<int32_t>(col);
    }
    return data;
}

int32_t ZBReadCSV::ParseInt(std::string_view input, CSVData& csv) {
    // An empty cell is a plain 0 with no message, but one of spaces only is an error.
    if (input.empty()) return 0;
    const std::string_view text = WithoutPlus(Trimmed(input));
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so 12abc and 12.5 are refused; a value beyond int32
    // comes back as an error in ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        csv.errors.push_back("Unable to parse int from '" + std::string(input) + "'");
        return 0;
    }
    return value;
}

float ZBReadCSV::ParseFloat(std::string_view input, CSVData& csv) {
    if (input.empty()) return 0.0f;
    const std::string_view text = WithoutPlus(Trimmed(input));
    // from_chars would also take "inf" and "nan", which no table means.
    bool plain = !text.empty();
    // Checks only which characters occur; from_chars below decides whether their order makes a
    // number.
    for (char c : text)
        plain = plain && ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-');
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!plain || ec != std::errc() || end != text.data() + text.size()) {
        csv.errors.push_back("Unable to parse float from '" + std::string(input) + "'");
        return 0.0f;
    }
    return value;
}

// Only the word true counts, in any mix of case and without trimming: 1, yes and a padded true are
// all false, and no message is recorded.
bool ZBReadCSV::ParseBool(std::string_view input, CSVData&) {
    if (input.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        const char c = input[i] >= 'A' && input[i] <= 'Z' ? static_cast<char>(input[i] - 'A' + 'a') : input[i];
        if (c != "true"[i]) return false;
    }
    return true;
}

// Rows may differ in length, so the column is checked against this row. The pointer goes into rows
// and holds only until they change.
const std::string* ZBReadCSV::CSVData::Cell(int32_t row, int32_t col) {
    if (row >= 0 && static_cast<size_t>(row) < rows.size() && col >= 0 &&
        static_cast<size_t>(col) < rows[static_cast<size_t>(row)].size()) {
        return &rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }
    errors.push_back("row " + std::to_string(row) + " has no column " + std::to_string(col));
    return nullptr;
}

// The value of before is the error count taken ahead of the parse, so only messages added since
// get the prefix. A bad cell might read items.csv:7: column 2 'weight': Unable to parse float from
// 'x'. The column number counts from 0.
void ZBReadCSV::CSVData::Locate(size_t before, int32_t row, int32_t col) {
    std::string where = path;
    if (row >= 0 && static_cast<size_t>(row) < rowLines.size()) {
        where += ":" + std::to_string(rowLines[static_cast<size_t>(row)]);
    }
    where += ": column " + std::to_string(col);
    for (const auto& [name, index] : columns) {
        if (index == col) where += " '" + name + "'";
    }
    for (size_t i = before; i < errors.size(); ++i) errors[i] = where + ": " + errors[i];
}

int32_t ZBReadCSV::CSVData::ParseInt(int32_t row, int32_t col) {
    // Taken before Cell, so that a missing cell and a bad number both get their place.
    const size_t before = errors.size();
    const std::string* cell = Cell(row, col);
    const int32_t value = cell ? ZBReadCSV::ParseInt(*cell, *this) : 0;
    Locate(before, row, col);
    return value;
}

float ZBReadCSV::CSVData::ParseFloat(int32_t row, int32_t col) {
    const size_t before = errors.size();
    const std::string* cell = Cell(row, col);
    // A missing cell and an empty one both give 0, but only the missing one is recorded.
    const float value = cell ? ZBReadCSV::ParseFloat(*cell, *this) : 0.0f;
    Locate(before, row, col);
    return value;
}

bool ZBReadCSV::CSVData::ParseBool(int32_t row, int32_t col) {
    const size_t before = errors.size();
    const std::string* cell = Cell(row, col);
    // The static ParseBool reports nothing, so only a missing cell can leave a message here.
    const bool value = cell ? ZBReadCSV::ParseBool(*cell, *this) : false;
    Locate(before, row, col);
    return value;
}
