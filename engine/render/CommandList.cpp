/*
 * Records clips, clears, masks and textured geometry into flat buffers and replays them on a
 * backend, whole or only where an area needs it. Consecutive draws with the same texture are
 * batched into one command, while each draw call stays known as a piece. Pieces are hashed and
 * bounded on demand, and Difference compares those summaries for two lists to find the rectangles
 * that changed. Recording marks the summaries stale. The const methods fill shared caches, so
 * calls on one list from several threads need a lock outside.
 */
#include "engine/render/CommandList.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace engine::render {

// Clearing the vectors keeps their capacity, so a list reused for each frame soon stops
// allocating.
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
        // The piece added for the earlier clip refers to this command by index and now stands for
        // the new one, so no piece is added.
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
    // Stored indices count from the command's first vertex, not from the call's. A second quad in
    // a batch has base 4, so its indices 0..3 are stored as 4..7.
    const int base = c.vertexCount;
    vertices.insert(vertices.end(), v, v + vertexCount);
    c.vertexCount += vertexCount;
    if (idx) {
        for (int i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
        c.indexCount += indexCount;
    } else {
        // Geometry without indices gets consecutive ones, so that indexed and plain draws can
        // share a batch.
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
        // Only the last command can take more geometry, since joining an earlier one would change
        // the drawing order. Id and version are compared as well as the pointer: another image may
        // reuse the address, and the same image may have new contents.
        if (last.kind == Kind::Geometry && last.texture == texture && last.textureId == id &&
            last.textureVersion == version) {
            // Both starts must be read before AddVertices grows the buffers; they mark where this
            // piece begins inside the batch.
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
    // Masks are never batched, so a mask's piece covers its whole command. Without vertices the
    // mask is still recorded, with its fill alone.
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
                // The id is checked before the pointer is passed on, because an image may have
                // been destroyed since the list was recorded. Untextured geometry is drawn either
                // way.
                if (onlyLiveTextures && c.texture && !Image::IsAlive(c.textureId)) break;
                target.DrawGeometry(c.texture, &vertices[c.firstVertex], c.vertexCount, &indices[c.firstIndex],
                                    c.indexCount);
                break;
            case Kind::Mask:
                // An empty mask passes null, since its start may lie at the very end of the
                // buffers, where no element exists.
                target.DrawMask(c.color, c.vertexCount ? &vertices[c.firstVertex] : nullptr, c.vertexCount,
                                c.indexCount ? &indices[c.firstIndex] : nullptr, c.indexCount);
                break;
        }
    }
}

bool CommandList::operator==(const CommandList& other) const {
    // Pieces are left out: two lists that batch to the same commands are equal even if their draw
    // calls were split differently.
    return w == other.w && h == other.h && commands == other.commands && vertices == other.vertices &&
           indices == other.indices;
}

}  // namespace engine::render

namespace engine::render {

namespace {

// Eight bytes at a time: a frame hashes every vertex it draws.
std::uint64_t Mix(std::uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copied with memcpy because the data need not be aligned for a 64-bit read.
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        // Multiplication carries changes only towards the high bits; the shift brings them back
        // down before the next word.
        h ^= h >> 29;
    }
    // The last size % 8 bytes are mixed in one at a time.
    for (; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

float Area(const Rect& r) { return r.width > 0 && r.height > 0 ? r.width * r.height : 0; }

Rect Union(const Rect& a, const Rect& b) {
    // An empty rectangle adds nothing, so a union can start from Rect{} without being stretched to
    // the origin.
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Meets(const Rect& a, const Rect& b) {
    // The comparisons are strict: rectangles that only touch along an edge share no pixel and do
    // not meet.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Each part redrawn replays the whole list over it, so parts that are near each other cost
// less as one; beyond a handful the replays cost more than the pixels they spare.
constexpr float kMergeSlack = 4096;  // pixels a merge may add for free
constexpr std::size_t kMaxParts = 12;
// The search below compares every pair of parts, repeatedly, so its cost climbs steeply with their
// number.
constexpr std::size_t kMaxPartsToSort = 96;  // more changes than this: one rectangle

void MergeParts(std::vector<Rect>& parts) {
    if (parts.size() > kMaxPartsToSort) {
        Rect all{};
        for (const Rect& r : parts) all = Union(all, r);
        parts.assign(1, all);
        return;
    }
    // A merged part is larger and may now be worth joining with one it was already compared to, so
    // passes repeat until one merges nothing.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size();) {
                const Rect both = Union(parts[i], parts[j]);
                // Two 10x10 parts at x 0 and 40 join: 500 pixels against 200 + 4096. Two 100x100
                // parts at x 0 and 400 stay apart: 50000 against 24096.
                if (Area(both) <= Area(parts[i]) + Area(parts[j]) + kMergeSlack) {
                    parts[i] = both;
                    // The next part slides into place j, so j must not advance after a merge.
                    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                } else {
                    ++j;
                }
            }
    }
    // Still too many: each round joins the pair whose union adds the least area, until kMaxParts
    // remain.
    while (parts.size() > kMaxParts) {
        std::size_t bestI = 0, bestJ = 1;
        float bestWaste = 0;
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const float waste = Area(Union(parts[i], parts[j])) - Area(parts[i]) - Area(parts[j]);
                // The first pair always sets the starting value, so bestWaste needs no special
                // initial number.
                if ((i == 0 && j == 1) || waste < bestWaste) bestWaste = waste, bestI = i, bestJ = j;
            }
        parts[bestI] = Union(parts[bestI], parts[bestJ]);
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

}  // namespace

// Gives one summary for each piece, at the same index, and ReplayInside relies on that match. The
// result is kept until something is recorded again. The sorted hashes are derived from it, so they
// are marked stale here too.
const std::vector<CommandList::Summary>& CommandList::Summarize() const {
    if (summarized) return summaries;
    sorted = false;
    summaries.clear();
    summaries.reserve(pieces.size());
    // Holds the hash of the latest clip, clear or mask. Mixing it into the geometry that follows
    // makes the same draw under another clip count as changed.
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
                // Taking off the piece's offset in its batch makes a draw hash the same whether it
                // opened the batch or joined it: stored indices 4..7 with offset 4 become 0..3.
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

const std::vector<std::uint64_t>& CommandList::SortedHashes() const {
    // Must come before the check of sorted, because Summarize clears that flag when it rebuilds.
    const auto& list = Summarize();
    if (sorted) return sortedHashes;
    sortedHashes.clear();
    for (const auto& s : list)
        if (s.isGeometry) sortedHashes.push_back(s.hash);
    std::sort(sortedHashes.begin(), sortedHashes.end());
    sorted = true;
    return sortedHashes;
}

// Returns true with the rectangles to redraw; an empty damage then means no visible change was
// found. False, also with empty damage, means the lists differ in a way rectangles do not describe
// here: in size, in their clips, clears or masks, or in the order of shared draws.
bool CommandList::Difference(const CommandList& before, std::vector<Rect>& damage) const {
    damage.clear();
    if (w != before.w || h != before.h) return false;
    const auto& now = Summarize();
    const auto& then = before.Summarize();
    // Clips, clears and masks must be the same, in the same order.
    {
        std::size_t i = 0, j = 0;
        for (;; ++i, ++j) {
            while (i < now.size() && now[i].isGeometry) ++i;
            while (j < then.size() && then[j].isGeometry) ++j;
            if (i == now.size() || j == then.size()) break;
            if (now[i].hash != then[j].hash) return false;
        }
        // Both lists must run out together; one left over means a clip, clear or mask was added or
        // removed.
        if (i != now.size() || j != then.size()) return false;
    }
    const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    auto addDamage = [&](const Summary& s) {
        // Damage is cut to the screen and dropped when wholly outside it: bounds from x -5 with
        // width 20 become 0 to 15.
        if (!Meets(s.bounds, screen)) return;
        const float x0 = std::max(s.bounds.x, 0.0f), y0 = std::max(s.bounds.y, 0.0f);
        const float x1 = std::min(s.bounds.x + s.bounds.width, screen.width);
        const float y1 = std::min(s.bounds.y + s.bounds.height, screen.height);
        damage.push_back({x0, y0, x1 - x0, y1 - y0});
    };
    // The usual frame draws the same pieces as the last in the same order, a few of them
    // changed: piece by piece, a changed one is damage where it lies now and where it lay.
    bool aligned = now.size() == then.size();
    // Comparing by position needs geometry at the same places in both lists. The clips, clears and
    // masks are already known to match, so any hash that differs below belongs to geometry.
    for (std::size_t i = 0; aligned && i < now.size(); ++i) aligned = now[i].isGeometry == then[i].isGeometry;
    if (aligned) {
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i].hash != then[i].hash) addDamage(now[i]), addDamage(then[i]);
        MergeParts(damage);
        return true;
    }
    // Each list's drawing hashes, sorted (the list shown keeps its own from when it was
    // new), with how many of each run the other has matched.
    const std::vector<std::uint64_t>& sortedNow = SortedHashes();
    const std::vector<std::uint64_t>& sortedThen = before.SortedHashes();
    matchedNow.assign(sortedNow.size(), 0);
    matchedThen.assign(sortedThen.size(), 0);
    // What both draw keeps its order; what only one draws is damage where it lies.
    keptNow.clear();
    keptThen.clear();
    // Sorts one list's draws into those the other list also has and those it lacks. Counting the
    // uses handles repeats: a hash drawn twice here and once there is kept the first time and
    // becomes damage the second.
    auto take = [&](const std::vector<Summary>& list, const std::vector<std::uint64_t>& other,
                    std::vector<int>& matched, std::vector<std::uint64_t>& kept) {
        for (const auto& s : list) {
            if (!s.isGeometry) continue;
            const auto run = std::equal_range(other.begin(), other.end(), s.hash);
            // Matches of a hash are counted at the first entry of its run.
            int* used = run.first != run.second ? &matched[static_cast<std::size_t>(run.first - other.begin())] : nullptr;
            if (used && *used < run.second - run.first) {
                ++*used;
                kept.push_back(s.hash);
            } else {
                addDamage(s);
            }
        }
    };
    take(now, sortedThen, matchedThen, keptNow);
    take(then, sortedNow, matchedNow, keptThen);
    // Shared draws in another order may overlap differently, which their own rectangles would not
    // show. Going from A, B, C to A, C keeps A, C on both sides and damages only B; going to C, A
    // fails here.
    if (keptNow != keptThen) {
        damage.clear();
        return false;
    }
    MergeParts(damage);
    return true;
}

// Works by pieces, not commands, so only the touched draws of a large batch are sent. Nothing is
// cut to area here: a piece that meets it is drawn whole, and clears and masks go out in full, so
// keeping the output inside area is up to the target.
void CommandList::ReplayInside(RenderBackend& target, const Rect& area) const {
    const auto& summary = Summarize();
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const Piece& piece = pieces[p];
        const Command& c = commands[piece.command];
        if (c.kind != Kind::Geometry) {
            // Clips, clears and masks go as they were recorded.
            if (c.kind == Kind::Mask)
                target.DrawMask(c.color, c.vertexCount ? &vertices[c.firstVertex] : nullptr, c.vertexCount,
                                c.indexCount ? &indices[c.firstIndex] : nullptr, c.indexCount);
            else if (c.kind == Kind::Clip) target.SetClip(&c.rect);
            else if (c.kind == Kind::NoClip) target.SetClip(nullptr);
            else target.Clear(c.color);
            continue;
        }
        if (piece.vertexCount <= 0 || !Meets(summary[p].bounds, area)) continue;
        // The vertex pointer below starts at the piece, not at its batch, so the batch offset has
        // to come off each index.
        const int offset = piece.firstVertex - c.firstVertex;
        // This buffer is refilled for the next piece, so the target can count on the indices only
        // during the call.
        pieceIndices.resize(static_cast<std::size_t>(piece.indexCount));
        for (int i = 0; i < piece.indexCount; ++i) pieceIndices[i] = indices[piece.firstIndex + i] - offset;
        target.DrawGeometry(c.texture, &vertices[piece.firstVertex], piece.vertexCount, pieceIndices.data(),
                            piece.indexCount);
    }
}

}  // namespace engine::render
