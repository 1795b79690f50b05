/*
 * Walks the text with a cursor that moves forward one line per ReadRow call. Each line is cut out
 * first, its written breaks are turned into real ones, and SplitLine then cuts it into cells. The
 * text is held by reference, so it must outlive the reader.
 */
#include "ui/CSVReader.h"

CSVReader::CSVReader(const std::string& text) : text(text) {}

bool CSVReader::ReadRow(std::vector<std::string>& row) {
    row.clear();
    // A blank line still returns true, with an empty row.
    if (at >= text.size()) return false;
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end;
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
    // Done after the line is cut out, so a break made here stays in its cell and can't end the
    // row.
    for (std::size_t p = line.find("\\n"); p != std::string::npos; p = line.find("\\n", p + 1)) line.replace(p, 2, "\n");
    row = SplitLine(line);
    return true;
}

std::vector<std::string> CSVReader::SplitLine(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t i = 0;
    while (i < line.size()) {
        std::string cell;
        if (line[i] == '"') {
            ++i;
            while (i < line.size()) {
                // A line of "a""b",c gives the cells a"b and c; an unclosed quote runs to the end
                // of the line.
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += line[i++];
            }
            const std::size_t comma = line.find(',', i);
            i = comma == std::string::npos ? line.size() : comma;
        } else {
            const std::size_t comma = line.find(',', i);
            const std::size_t stop = comma == std::string::npos ? line.size() : comma;
            cell = line.substr(i, stop - i);
            i = stop;
        }
        cells.push_back(std::move(cell));
        if (i < line.size()) ++i;  // past the comma
    }
    return cells;
}
