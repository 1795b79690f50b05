#pragma once
// One frame's drawing as data: renderers and the overlay pass draw into it as into any
// backend, and the frame is then replayed onto the real one. Consecutive triangles of
// one texture are batched into one call. Two lists compare equal when they would put
// the same pixels on the screen, so a window can skip a frame that changed nothing.
#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine::render {

class CommandList : public RenderBackend {
public:
    explicit CommandList(int width = 540, int height = 960) : w(width), h(height) {}
    const char* name() const override { return "recorder"; }
    int width() const override { return w; }
    int height() const override { return h; }

    // Empties the list for a new frame on a screen of this size.
    void Reset(int width, int height);
    bool empty() const { return commands.empty(); }
    // Backend calls the list holds after batching.
    int size() const { return static_cast<int>(commands.size()); }

    void SetClip(const Rect* clip) override;
    void Clear(Color color) override;
    void DrawGeometry(const Image* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void DrawMask(Color fill, const Vertex* hole, int vertexCount, const int* indices, int indexCount) override;
    std::shared_ptr<Image> Capture() override { return nullptr; }

    // Draws the list onto target. With onlyLiveTextures, geometry whose texture has been
    // destroyed since recording is left out (a list kept past its frame).
    void Replay(RenderBackend& target, bool onlyLiveTextures = false) const;

    bool operator==(const CommandList& other) const;

    // Where on the screen this list draws differently from before (screen pixels): a few
    // rectangles over the places of the drawing one list has and the other has not, those
    // close together merged into one. False when the lists differ in more than their
    // drawing's places (clips, clears, masks, the order of what both draw): then only a
    // whole redraw is right. No rectangle: nothing changed.
    bool Difference(const CommandList& before, std::vector<Rect>& damage) const;
    // Replays only what may draw inside area: drawing that lies wholly outside it is left
    // out, and the rest goes call by call, unbatched. The target's clip must keep what is
    // drawn inside area (a backend's damage).
    void ReplayInside(RenderBackend& target, const Rect& area) const;

private:
    enum class Kind : std::uint8_t { Clip, NoClip, Clear, Geometry, Mask };
    struct Command {
        Kind kind;
        Rect rect;
        Color color;
        const Image* texture = nullptr;
        std::uint64_t textureId = 0;
        std::uint32_t textureVersion = 0;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Command&) const = default;
    };
    void AddVertices(Command& c, const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    // Each call as it was made, before batching: the unit of a frame's difference.
    struct Piece {
        int command;
        int firstVertex, vertexCount, firstIndex, indexCount;
    };
    std::vector<Piece> pieces;
    // Per piece: a hash of everything it draws (with the clip it draws under) and its bounds.
    struct Summary {
        std::uint64_t hash;
        Rect bounds;
        bool isGeometry;
    };
    const std::vector<Summary>& Summarize() const;
    mutable std::vector<Summary> summaries;
    mutable bool summarized = false;
    mutable std::vector<int> pieceIndices;  // ReplayInside's indices of one piece, from its first vertex
    // The drawing pieces' hashes in order, made with the summaries and kept with them.
    const std::vector<std::uint64_t>& SortedHashes() const;
    mutable std::vector<std::uint64_t> sortedHashes;
    mutable bool sorted = false;
    // Difference's working lists, kept from frame to frame.
    mutable std::vector<std::uint64_t> keptNow, keptThen;
    mutable std::vector<int> matchedNow, matchedThen;

    int w, h;
    std::vector<Command> commands;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace engine::render
