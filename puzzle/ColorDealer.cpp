/*
 * Chooses colour codes for the shooter queue from what the board offers. DealColors builds the
 * list, DrawForSlot takes a scripted colour or passes the list to Draw, and Recolor replaces a
 * queued colour that has left the board. Draw records its results in colorList, which DealColors
 * reads to prevent a third repeat.
 */
#include "puzzle/ColorDealer.h"

#include <algorithm>

#include "board/BubbleGrid.h"
#include "engine/core/Random.h"
#include "framework/Debugger.h"

const std::vector<int>& ColorDealer::DefaultPalette() {
    static const std::vector<int> palette{0, 1, 2, 3, 4, 5};
    return palette;
}

ColorDealer::ColorDealer(std::vector<int> palette_, std::vector<int> startColor_)
    : palette(std::move(palette_)), startColor(std::move(startColor_)) {
    if (palette.empty()) {
        Zorvane::Diagnostics::Debugger::LogWarning("ColorDealer - the level has no palette, dealing the six colours");
        palette = DefaultPalette();
    }
}

std::vector<int> ColorDealer::DealColors(const BubbleGrid& grid, bool startGame) const {
    std::vector<int> colors = grid.GetEdgeColors(calculateColorLineCount);
    if (colors.empty()) colors = grid.GetRemainColor(calculateColorLineCount);
    if (colors.empty()) colors = palette;
    // The rule needs two recorded draws of one colour and at least two entries to choose from.
    if (!startGame && colorList.size() == 2 && colorList[0] == colorList[1] && colors.size() > 1) {
        const int c = colorList[0];
        // Left in once when it is the only colour offered.
        while (colors.size() >= 2) {
            // Entries may repeat, so each copy is removed in turn: with c = 2, {2, 3, 2} becomes
            // {3}, while {2, 2} stops at {2}. The list never becomes empty.
            auto it = std::find(colors.begin(), colors.end(), c);
            if (it == colors.end()) break;
            colors.erase(it);
        }
    }
    return colors;
}

int ColorDealer::DrawForSlot(const std::vector<int>& colors) {
    // Scripted colours bypass Draw and are not entered in colorList, so only drawn colours count
    // as repeats.
    if (shooterBubbleCreateCount < static_cast<int>(startColor.size())) return startColor[shooterBubbleCreateCount++];
    return Draw(colors);
}

int ColorDealer::Draw(const std::vector<int>& colors) {
    const std::vector<int>& from = colors.empty() ? palette : colors;
    const int c = from[engine::Random::Range(0, static_cast<int>(from.size()))];
    colorList.push_back(c);
    if (colorList.size() > 2) colorList.erase(colorList.begin());
    return c;
}

std::vector<int> ColorDealer::RemainingColors(const BubbleGrid& grid) const {
    std::vector<int> remaining = grid.GetRemainColor(calculateColorLineCount);
    return remaining.empty() ? palette : remaining;
}

std::vector<int> ColorDealer::RecolorColors(const BubbleGrid& grid) const {
    std::vector<int> edge = grid.GetEdgeColors(calculateColorLineCount);
    return edge.empty() ? RemainingColors(grid) : edge;
}

int ColorDealer::Recolor(const BubbleGrid& grid, int c) {
    // On an empty board no colour remains to compare with, so the queued one is kept.
    if (grid.GetRemainCount() <= 0) return c;
    const std::vector<int> remaining = RemainingColors(grid);
    if (std::find(remaining.begin(), remaining.end(), c) != remaining.end()) return c;
    // The replacement comes from the surface colours if there are any, which is narrower than the
    // list that decides whether c may stay.
    return Draw(RecolorColors(grid));
}
