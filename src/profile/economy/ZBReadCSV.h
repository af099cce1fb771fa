#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

// Loads a table file for the chest tables' import: a header row names the columns, and cells
// are read as numbers and flags. A bad cell reads as 0 and leaves a message in `errors`; a
// file that cannot be split at all fails the read.
class ZBReadCSV {
public:
    // Tables are a few hundred rows; anything far larger is a wrong file.
    static constexpr uintmax_t kMaxFileBytes = uintmax_t{4} << 20;

    struct CSVData {
        std::string path;
        std::vector<std::vector<std::string>> rows;  // the header row included
        std::map<std::string, int32_t> columns;      // header text to index; a repeated header wins
        int32_t headerRow = 0;
        std::vector<std::string> errors;
        std::vector<int32_t> rowLines;  // line of the file each row starts on, for messages

        // A missing cell is an error here too, named by row and column.
        int32_t ParseInt(int32_t row, int32_t col);
        float ParseFloat(int32_t row, int32_t col);
        bool ParseBool(int32_t row, int32_t col);

    private:
        const std::string* Cell(int32_t row, int32_t col);
        // Puts the file, line and column in front of messages added since `before`.
        void Locate(size_t before, int32_t row, int32_t col);
    };

    static engine::Result<CSVData> ReadCSV(const std::string& inPath, int32_t headerRowIdx);

    // Empty text is 0; otherwise an int32 with optional sign and surrounding blanks.
    static int32_t ParseInt(std::string_view input, CSVData& csv);
    // Empty text is 0; sign, decimal point and exponent, surrounding blanks; no inf or nan.
    static float ParseFloat(std::string_view input, CSVData& csv);
    // True exactly for "true" in any case.
    static bool ParseBool(std::string_view input, CSVData& csv);
};
