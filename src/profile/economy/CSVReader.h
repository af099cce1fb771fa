#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Splits comma-separated text into rows of fields. Quotes hold commas, line breaks and doubled
// quotes; blank lines and the blanks that start a line are dropped.
class CSVReader {
public:
    enum class ParsingMode : int { None = 0, OutQuote = 1, InQuote = 2 };
    using Row = std::vector<std::string>;

    // Past this many fields the split stops with an error: a broken file of nothing but commas
    // would otherwise cost far more memory than its size.
    static constexpr size_t kMaxCells = size_t{1} << 18;

    struct Parsed {
        std::vector<Row> rows;
        std::vector<int> rowLines;        // 1-based line each row starts on
        std::vector<std::string> errors;  // "line L, column C: ..."
    };

    static std::vector<Row> ParseCSV(std::string_view text);
    // The same split, with the line of each row and the faults: a quote never closed, too many
    // fields. Rows read before a fault are kept.
    static Parsed ParseCSVWithLines(std::string_view text);
};
