#include "engine/render/CommandList.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace engine::render {

void CommandList::Reset(int width, int height) {
    w = width;
    h = height;
    commands.clear();
    vertices.clear();
    indices.clear();
    pieces.clear();
    summaries.clear();
    summarized = false;
}

void CommandList::SetClip(const Rect* clip) {
    summarized = false;
    Command c{clip ? Kind::Clip : Kind::NoClip, clip ? *clip : Rect{}, {}};
    // A clip set again before anything was drawn under it replaces the earlier one.
    if (!commands.empty() && (commands.back().kind == Kind::Clip || commands.back().kind == Kind::NoClip)) {
        commands.back() = c;
        return;
    }
    commands.push_back(c);
    pieces.push_back({static_cast<int>(commands.size()) - 1, 0, 0, 0, 0});
}

void CommandList::Clear(Color color) {
    summarized = false;
    commands.push_back({Kind::Clear, {}, color});
    pieces.push_back({static_cast<int>(commands.size()) - 1, 0, 0, 0, 0});
}

void CommandList::AddVertices(Command& c, const Vertex* v, int vertexCount, const int* idx, int indexCount) {
    const int base = c.vertexCount;
    vertices.insert(vertices.end(), v, v + vertexCount);
    c.vertexCount += vertexCount;
    if (idx) {
        for (int i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
        c.indexCount += indexCount;
    } else {
        for (int i = 0; i < vertexCount; ++i) indices.push_back(base + i);
        c.indexCount += vertexCount;
    }
}

void CommandList::DrawGeometry(const Image* texture, const Vertex* v, int vertexCount, const int* idx, int indexCount) {
    summarized = false;
    if (vertexCount <= 0) return;
    // Geometry naming a vertex it does not have is dropped whole, as a backend would.
    if (idx)
        for (int i = 0; i < indexCount; ++i)
            if (idx[i] < 0 || idx[i] >= vertexCount) return;
    const std::uint64_t id = texture ? texture->id() : 0;
    const std::uint32_t version = texture ? texture->version() : 0;
    if (!commands.empty()) {
        Command& last = commands.back();
        if (last.kind == Kind::Geometry && last.texture == texture && last.textureId == id &&
            last.textureVersion == version) {
            const int firstVertex = static_cast<int>(vertices.size()), firstIndex = static_cast<int>(indices.size());
            AddVertices(last, v, vertexCount, idx, indexCount);
            pieces.push_back({static_cast<int>(commands.size()) - 1, firstVertex, vertexCount, firstIndex,
                              static_cast<int>(indices.size()) - firstIndex});
            return;
        }
    }
    Command c{Kind::Geometry, {}, {}, texture, id, version, static_cast<int>(vertices.size()), 0,
              static_cast<int>(indices.size()), 0};
    AddVertices(c, v, vertexCount, idx, indexCount);
    commands.push_back(c);
    pieces.push_back({static_cast<int>(commands.size()) - 1, c.firstVertex, c.vertexCount, c.firstIndex, c.indexCount});
}

void CommandList::DrawMask(Color fill, const Vertex* hole, int vertexCount, const int* idx, int indexCount) {
    summarized = false;
    Command c{Kind::Mask, {}, fill, nullptr, 0, 0, static_cast<int>(vertices.size()), 0,
              static_cast<int>(indices.size()), 0};
    if (vertexCount > 0) AddVertices(c, hole, vertexCount, idx, indexCount);
    commands.push_back(c);
    pieces.push_back({static_cast<int>(commands.size()) - 1, c.firstVertex, c.vertexCount, c.firstIndex, c.indexCount});
}

void CommandList::Replay(RenderBackend& target, bool onlyLiveTextures) const {
    for (const Command& c : commands) {
        switch (c.kind) {
            case Kind::Clip: target.SetClip(&c.rect); break;
            case Kind::NoClip: target.SetClip(nullptr); break;
            case Kind::Clear: target.Clear(c.color); break;
            case Kind::Geometry:
                if (onlyLiveTextures && c.texture && !Image::IsAlive(c.textureId)) break;
                target.DrawGeometry(c.texture, &vertices[c.firstVertex], c.vertexCount, &indices[c.firstIndex],
                                    c.indexCount);
                break;
            case Kind::Mask:
                target.DrawMask(c.color, c.vertexCount ? &vertices[c.firstVertex] : nullptr, c.vertexCount,
                                c.indexCount ? &indices[c.firstIndex] : nullptr, c.indexCount);
                break;
        }
    }
}

bool CommandList::operator==(const CommandList& other) const {
    return w == other.w && h == other.h && commands == other.commands && vertices == other.vertices &&
           indices == other.indices;
}

}  // namespace engine::render

namespace engine::render {

namespace {

std::uint64_t Mix(std::uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

Rect Union(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

const std::vector<CommandList::Summary>& CommandList::Summarize() const {
    if (summarized) return summaries;
    summaries.clear();
    summaries.reserve(pieces.size());
    std::uint64_t clipHash = 0;
    for (const Piece& piece : pieces) {
        const Command& c = commands[piece.command];
        std::uint64_t h = 1469598103934665603ull;
        h = Mix(h, &c.kind, sizeof c.kind);
        h = Mix(h, &c.rect, sizeof c.rect);
        h = Mix(h, &c.color, sizeof c.color);
        h = Mix(h, &c.textureId, sizeof c.textureId);
        h = Mix(h, &c.textureVersion, sizeof c.textureVersion);
        Rect bounds{};
        if (piece.vertexCount > 0) {
            const Vertex* v = &vertices[piece.firstVertex];
            h = Mix(h, v, sizeof(Vertex) * piece.vertexCount);
            // Indices relative to the piece's own first vertex, wherever its batch begins.
            for (int i = 0; i < piece.indexCount; ++i) {
                const int local = indices[piece.firstIndex + i] - (piece.firstVertex - c.firstVertex);
                h = Mix(h, &local, sizeof local);
            }
            float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
            for (int i = 1; i < piece.vertexCount; ++i) {
                x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
                y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
            }
            // A pixel around: lines have no area, and edges are smoothed into the next pixel.
            bounds = {x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
        }
        const bool isGeometry = c.kind == Kind::Geometry;
        if (isGeometry) h = Mix(h, &clipHash, sizeof clipHash);
        else clipHash = h;
        summaries.push_back({h, bounds, isGeometry});
    }
    summarized = true;
    return summaries;
}

bool CommandList::Difference(const CommandList& before, Rect& damage) const {
    damage = {};
    if (w != before.w || h != before.h) return false;
    const auto& now = Summarize();
    const auto& then = before.Summarize();
    // Clips, clears and masks must be the same, in the same order.
    std::vector<std::uint64_t> frameNow, frameThen;
    for (const auto& s : now)
        if (!s.isGeometry) frameNow.push_back(s.hash);
    for (const auto& s : then)
        if (!s.isGeometry) frameThen.push_back(s.hash);
    if (frameNow != frameThen) return false;
    std::unordered_map<std::uint64_t, int> countNow, countThen;
    for (const auto& s : now)
        if (s.isGeometry) ++countNow[s.hash];
    for (const auto& s : then)
        if (s.isGeometry) ++countThen[s.hash];
    // What both draw keeps its order; what only one draws is damage where it lies.
    std::vector<std::uint64_t> keptNow, keptThen;
    auto take = [&damage](const std::vector<Summary>& list, std::unordered_map<std::uint64_t, int> other,
                          std::vector<std::uint64_t>& kept) {
        for (const auto& s : list) {
            if (!s.isGeometry) continue;
            auto it = other.find(s.hash);
            if (it != other.end() && it->second > 0) {
                --it->second;
                kept.push_back(s.hash);
            } else {
                damage = Union(damage, s.bounds);
            }
        }
    };
    take(now, countThen, keptNow);
    take(then, countNow, keptThen);
    return keptNow == keptThen;
}

}  // namespace engine::render
