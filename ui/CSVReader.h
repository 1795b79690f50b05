#pragma once
// The string tables' CSV form: lines end at LF, CRLF or CR; "\n" written in a line
// is a line break inside its cell; cells are split at commas, a cell that begins
// with a double quote runs to its closing quote ("" inside stands for one quote,
// text after the closing quote is dropped); cells are not trimmed, and a comma that
// ends the line adds no empty cell.
#include <string>
#include <vector>

class CSVReader {
public:
    explicit CSVReader(const std::string& text);

    // The cells of the next line; false at the end of the text.
    bool ReadRow(std::vector<std::string>& row);

    static std::vector<std::string> SplitLine(const std::string& line);

private:
    const std::string& text;
    std::size_t at = 0;
};
