#pragma once
// The colours of the shooter queue: scripted start colours first, then uniform draws
// from the colours the board offers, never a third of the same colour in a row while
// another is offered, and re-colouring of queued bubbles whose colour has gone.
#include <vector>

class BubbleGrid;

class ColorDealer {
public:
    static constexpr int calculateColorLineCount = 9;

    ColorDealer() = default;
    // A missing or empty palette falls back to the six colours, so no draw can be from nothing.
    ColorDealer(std::vector<int> palette, std::vector<int> startColor);

    // The colours to deal from: the surface colours, else the lowest rows' colours, else
    // the palette; without startGame the colour of the last two draws is left out while
    // another one is offered.
    std::vector<int> DealColors(const BubbleGrid& grid, bool startGame) const;
    // One colour for a slot: the next scripted start colour while any is left, else a draw.
    int DrawForSlot(const std::vector<int>& colors);
    // A uniform draw from colors, remembered for the no-third-in-a-row rule; the palette's
    // first colour when colors is empty.
    int Draw(const std::vector<int>& colors);

    // Colours that keep a queued bubble; and those a re-coloured one is drawn from.
    std::vector<int> RemainingColors(const BubbleGrid& grid) const;
    std::vector<int> RecolorColors(const BubbleGrid& grid) const;
    // A queued Normal bubble of colour code c: its colour, or a new one drawn when c has left the board.
    int Recolor(const BubbleGrid& grid, int c);

    const std::vector<int>& Palette() const { return palette; }
    const std::vector<int>& ColorList() const { return colorList; }
    int ShooterBubbleCreateCount() const { return shooterBubbleCreateCount; }

    static const std::vector<int>& DefaultPalette();

private:
    std::vector<int> palette = DefaultPalette();
    std::vector<int> startColor;
    int shooterBubbleCreateCount = 0;
    std::vector<int> colorList;  // the last draws, oldest first, at most 2
};
