#pragma once
// Cells drawn as text, one character per cell, odd rows indented half a cell as the
// grid is. Line i is row i; the n-th character that is not a space is column n.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/Point.h"

namespace grid_text {

struct Marks {
    std::map<char, std::vector<Point>> cells;  // every cell of each character other than '.'

    Point One(char mark) const { return cells.at(mark).at(0); }
    // The cells marked '1', '2', ... in the order of their digits.
    std::vector<Point> Numbered() const {
        std::vector<Point> out;
        for (char d = '1'; d <= '9'; ++d)
            if (auto it = cells.find(d); it != cells.end()) out.push_back(it->second.at(0));
        return out;
    }
};

inline Marks Read(const std::string& text) {
    Marks marks;
    std::istringstream lines(text);
    std::string line;
    bool started = false;
    int row = 0;
    while (std::getline(lines, line)) {
        if (!started && line.find_first_not_of(' ') == std::string::npos) continue;  // leading blank line
        started = true;
        int column = 0;
        for (char ch : line) {
            if (ch == ' ') continue;
            if (ch != '.') marks.cells[ch].push_back(Point{column, row});
            ++column;
        }
        ++row;
    }
    return marks;
}

}  // namespace grid_text
