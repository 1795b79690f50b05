#include "engine/render/CommandList.h"

namespace engine::render {

void CommandList::Reset(int width, int height) {
    w = width;
    h = height;
    commands.clear();
    vertices.clear();
    indices.clear();
}

void CommandList::SetClip(const Rect* clip) {
    Command c{clip ? Kind::Clip : Kind::NoClip, clip ? *clip : Rect{}, {}};
    // A clip set again before anything was drawn under it replaces the earlier one.
    if (!commands.empty() && (commands.back().kind == Kind::Clip || commands.back().kind == Kind::NoClip))
        commands.back() = c;
    else
        commands.push_back(c);
}

void CommandList::Clear(Color color) { commands.push_back({Kind::Clear, {}, color}); }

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
            AddVertices(last, v, vertexCount, idx, indexCount);
            return;
        }
    }
    Command c{Kind::Geometry, {}, {}, texture, id, version, static_cast<int>(vertices.size()), 0,
              static_cast<int>(indices.size()), 0};
    AddVertices(c, v, vertexCount, idx, indexCount);
    commands.push_back(c);
}

void CommandList::DrawMask(Color fill, const Vertex* hole, int vertexCount, const int* idx, int indexCount) {
    Command c{Kind::Mask, {}, fill, nullptr, 0, 0, static_cast<int>(vertices.size()), 0,
              static_cast<int>(indices.size()), 0};
    if (vertexCount > 0) AddVertices(c, hole, vertexCount, idx, indexCount);
    commands.push_back(c);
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
