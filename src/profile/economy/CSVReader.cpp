/*
 * Splits the text in one forward pass, a character at a time, switching between quoted and
 * unquoted mode. Characters gather in a field, endField moves the field into the current row, and
 * endRow moves the row into the result with the line it began on. The final character has a branch
 * of its own, because the field and row still open must be closed there.
 */
#include "profile/economy/CSVReader.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

// Drops the error list along with the line numbers, so a caller that must notice a fault needs
// ParseCSVWithLines.
std::vector<CSVReader::Row> CSVReader::ParseCSV(std::string_view text) { return ParseCSVWithLines(text).rows; }

CSVReader::Parsed CSVReader::ParseCSVWithLines(std::string_view text) {
    Parsed out;
    Row row;
    std::string field;
    ParsingMode mode = ParsingMode::OutQuote;
    // Off at first, so blanks at the very start of the text stay in the first field.
    bool skipSpace = false;
    size_t cells = 0;
    int line = 1;
    size_t lineStart = 0;
    int rowLine = 0;  // 0 until the current row has seen a character
    int quoteLine = 0;
    size_t quoteColumn = 0;
    const size_t n = text.size();

    // A "\r\n" pair counts once, at its '\n'; a '\r' on its own counts as a break by itself.
    auto lineBreakAt = [&](size_t j) {
        return text[j] == '\n' || (text[j] == '\r' && (j + 1 >= n || text[j + 1] != '\n'));
    };
    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
        // Counts over the whole text and is not reset with the row, since kMaxCells limits the
        // total.
        ++cells;
    };
    auto endRow = [&] {
        out.rows.push_back(std::move(row));
        out.rowLines.push_back(rowLine != 0 ? rowLine : line);
        row.clear();
        rowLine = 0;
    };

    size_t i = 0;
    while (i < n) {
        // The row being built at this point is not added to the result.
        if (cells > kMaxCells) {
            out.errors.push_back("line " + std::to_string(line) + ": more than " + std::to_string(kMaxCells) +
                                 " fields");
            return out;
        }
        const size_t from = i;
        const char c = text[i];
        size_t next = i + 1;
        bool done = false;

        // Set after each row end. IsSpace also matches line breaks, so "a\n\n\nb" gives two rows
        // and no empty ones between them.
        if (skipSpace && IsSpace(c)) {
            // dropped: blank lines and indentation
        } else {
            skipSpace = false;
            if (rowLine == 0) rowLine = line;
            const bool last = i + 1 == n;
            if (last) {
                bool drop = false;
                if (mode == ParsingMode::OutQuote) {
                    if (c == ',') {
                        // A closing comma ends one field here and an empty one below, so "a,"
                        // gives "a" and "".
                        endField();
                    } else if (c == '\r' || c == '\n') {
                        // ends the field
                    } else if (IsSpace(c) && row.empty()) {
                        drop = true;
                    } else {
                        field += c;
                    }
                } else if (c == '"') {
                    // Leaving quoted mode here keeps the check after the loop from reporting this
                    // quote as open.
                    mode = ParsingMode::OutQuote;
                } else {
                    field += c;
                }
                if (!drop) {
                    endField();
                    endRow();
                }
                done = true;
            } else if (mode == ParsingMode::OutQuote) {
                // A quote may open in mid-field and is not stored: ab"c,d"e becomes abc,de.
                if (c == '"') {
                    mode = ParsingMode::InQuote;
                    quoteLine = line;
                    quoteColumn = i - lineStart + 1;
                } else if (c == ',') {
                    endField();
                } else if (c == '\r' || c == '\n') {
                    if (c == '\r' && text[i + 1] == '\n') next = i + 2;
                    endField();
                    endRow();
                    skipSpace = true;
                } else {
                    field += c;
                }
            } else if (c == '"') {
                // text[i + 1] exists, as the last character took the branch above.
                if (text[i + 1] == '"') {
                    field += '"';
                    next = i + 2;
                } else {
                    mode = ParsingMode::OutQuote;
                }
            } else {
                field += c;
            }
        }

        // Runs over all consumed characters, quoted and dropped ones included, so line numbers
        // match the text even after multi-line fields.
        for (size_t j = from; j < next && j < n; ++j) {
            if (lineBreakAt(j)) {
                ++line;
                lineStart = j + 1;
            }
        }
        i = next;
        if (done) break;
    }

    if (mode == ParsingMode::InQuote) {
        out.errors.push_back("line " + std::to_string(quoteLine) + ", column " + std::to_string(quoteColumn) +
                             ": quoted field is not closed");
    }
    return out;
}
