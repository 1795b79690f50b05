/*
 * Turns bottom-left pixel geometry into SDL calls, whose rows run from the top. A subclass hands
 * over its renderer through Attach; until then, and after Detach, the drawing calls do nothing.
 * Images become SDL textures on first use, cached by image id and refreshed when the version
 * changes, while BeginFrame frees those of released images. The clip is kept here as well as in
 * SDL, because Clear and DrawMask need it again.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/log/Log.h"

namespace engine::render {

namespace {

SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// True when some triangle maps the texture's u along the screen's y and v along its x.
bool HasQuarterTurn(const Vertex* v, const int* indices, int indexCount) {
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const Vertex &a = v[indices[i]], &b = v[indices[i + 1]], &c = v[indices[i + 2]];
        float du1 = b.uv.x - a.uv.x, dv1 = b.uv.y - a.uv.y, du2 = c.uv.x - a.uv.x, dv2 = c.uv.y - a.uv.y;
        float det = du1 * dv2 - du2 * dv1;
        // No area in texture space, so the map can't be solved and the division below would blow
        // up.
        if (std::fabs(det) < 1e-12f) continue;
        Vector2 e1 = b.position - a.position, e2 = c.position - a.position;
        // Screen change per unit of u and of v.
        Vector2 perU = (e1 * dv2 - e2 * dv1) / det;
        Vector2 perV = (e2 * du1 - e1 * du2) / det;
        if (std::fabs(perU.x) < std::fabs(perU.y) && std::fabs(perV.y) < std::fabs(perV.x)) return true;
    }
    return false;
}

}  // namespace

SdlRenderBackend::~SdlRenderBackend() { Detach(); }

// Takes over ownership of the renderer. The height must be that of its output, since every flip
// from bottom-left to top-left subtracts from it.
void SdlRenderBackend::Attach(SDL_Renderer* renderer, int width, int height) {
    sdlRenderer = renderer;
    w = width;
    h = height;
    SDL_RendererInfo info;
    // The flags are read only after the query succeeds; info is uninitialised before that.
    software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Textures go before the renderer, because destroying an SDL renderer also frees its textures and
// their pointers would then dangle. Everything is nulled or emptied, so the destructor may run
// this again after a subclass has.
void SdlRenderBackend::Detach() {
    for (auto& [id, cached] : textures) SDL_DestroyTexture(cached.texture);
    textures.clear();
    if (maskTarget) SDL_DestroyTexture(maskTarget);
    maskTarget = nullptr;
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    sdlRenderer = nullptr;
}

void SdlRenderBackend::FreeReleasedTextures() {
    for (std::uint64_t id : Image::TakeReleased()) {
        auto it = textures.find(id);
        // Released images that were never drawn here have no texture to free.
        if (it == textures.end()) continue;
        SDL_DestroyTexture(it->second.texture);
        textures.erase(it);
    }
}

void SdlRenderBackend::BeginFrame() {
    if (!sdlRenderer) return;
    FreeReleasedTextures();
    // A clip left set by the last frame must not cut into this one.
    SetClip(nullptr);
}

void SdlRenderBackend::Present() {
    if (sdlRenderer) SDL_RenderPresent(sdlRenderer);
}

// Flips the rectangle and rounds its edges, not its size, so neighbouring clips meet without a
// gap. With h = 960, y = 100 and height = 50 give top 810 and bottom 860.
void SdlRenderBackend::SetClip(const Rect* clip) {
    if (!sdlRenderer) return;
    clipped = clip != nullptr;
    if (!clip) {
        SDL_RenderSetClipRect(sdlRenderer, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::lround(clip->x));
    int x1 = static_cast<int>(std::lround(clip->x + clip->width));
    int top = static_cast<int>(std::lround(h - (clip->y + clip->height)));
    int bottom = static_cast<int>(std::lround(h - clip->y));
    clipRect[0] = x0;
    clipRect[1] = top;
    // An inverted rectangle becomes an empty one rather than a negative size.
    clipRect[2] = std::max(0, x1 - x0);
    clipRect[3] = std::max(0, bottom - top);
    SDL_Rect r{clipRect[0], clipRect[1], clipRect[2], clipRect[3]};
    SDL_RenderSetClipRect(sdlRenderer, &r);
}

void SdlRenderBackend::Clear(Color color) {
    if (!sdlRenderer) return;
    SDL_Color c = ToSdlColor(color);
    // Without blending the colour replaces what is there, alpha included.
    SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdlRenderer, c.r, c.g, c.b, c.a);
    // SDL_RenderClear ignores the clip rectangle, so a clipped clear has to be a filled rectangle.
    if (clipped) {
        SDL_Rect r{clipRect[0], clipRect[1], clipRect[2], clipRect[3]};
        SDL_RenderFillRect(sdlRenderer, &r);
    } else {
        SDL_RenderClear(sdlRenderer);
    }
}

// Returns the cached texture while the version matches. A changed image is uploaded again into the
// texture it already has, which relies on an image keeping its size under one id. Null means SDL
// could not create the texture; nothing is cached then, so the next draw tries again.
SDL_Texture* SdlRenderBackend::TextureFor(const Image& image) {
    auto it = textures.find(image.id());
    if (it != textures.end() && it->second.version == image.version()) return it->second.texture;
    SDL_Texture* texture = it != textures.end() ? it->second.texture : nullptr;
    if (!texture) {
        texture = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(),
                                    image.height());
        if (!texture) {
            Log::Error(std::string("Can't create a texture - ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(texture, nullptr, image.data(), image.width() * 4);
    ++uploads;
    textures[image.id()] = CachedTexture{texture, image.version()};
    return texture;
}

void SdlRenderBackend::ToSdl(const Vertex* vertices, int count, bool transparent) {
    scratch.resize(count);
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& s = scratch[i];
        s.position = {v.position.x, static_cast<float>(h) - v.position.y};
        s.color = transparent ? SDL_Color{0, 0, 0, 0} : ToSdlColor(v.color);
        s.tex_coord = {v.uv.x, 1.0f - v.uv.y};
    }
}

void SdlRenderBackend::DrawGeometry(const Image* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                    int indexCount) {
    if (!sdlRenderer || vertexCount <= 0) return;
    SDL_Texture* t = texture ? TextureFor(*texture) : nullptr;
    // A missing texture skips the draw; going on would paint the triangles in plain colour.
    if (texture && !t) return;
    ToSdl(vertices, vertexCount, false);
    // This mode governs untextured triangles; textured ones use the blend mode set on the texture
    // in TextureFor.
    SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_BLEND);
    if (software && t && indices && HasQuarterTurn(vertices, indices, indexCount)) {
        // SDL's software path turns pairs of triangles that make an axis-aligned
        // rectangle into a blit, and gets quarter turns of the texture wrong doing
        // so; one triangle a call never forms such a pair.
        for (int i = 0; i + 2 < indexCount; i += 3)
            SDL_RenderGeometry(sdlRenderer, t, scratch.data(), vertexCount, indices + i, 3);
        return;
    }
    // Without indices SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(sdlRenderer, t, scratch.data(), vertexCount, indices, indices ? indexCount : 0);
}

void SdlRenderBackend::DrawMask(Color fill, const Vertex* hole, int vertexCount, const int* indices, int indexCount) {
    if (!sdlRenderer) return;
    int tw = 0, th = 0;
    if (maskTarget) SDL_QueryTexture(maskTarget, nullptr, nullptr, &tw, &th);
    // The target is kept between calls and remade only when the backend's size has changed.
    if (!maskTarget || tw != w || th != h) {
        if (maskTarget) SDL_DestroyTexture(maskTarget);
        maskTarget = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!maskTarget) {
            Log::Error(std::string("Can't create the mask target - ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(maskTarget, SDL_BLENDMODE_BLEND);
    }
    // The veil is drawn whole into its own target, the holes are cut there by
    // writing clear pixels, and the result is laid over the frame.
    SDL_SetRenderTarget(sdlRenderer, maskTarget);
    SDL_Color c = ToSdlColor(fill);
    // No blending, for the holes as much as for the veil: blended, their zero-alpha vertices would
    // leave the fill untouched instead of replacing it.
    SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdlRenderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdlRenderer);
    if (vertexCount > 0) {
        ToSdl(hole, vertexCount, true);
        SDL_RenderGeometry(sdlRenderer, nullptr, scratch.data(), vertexCount, indices, indices ? indexCount : 0);
    }
    SDL_SetRenderTarget(sdlRenderer, nullptr);
    // The clip is set again after the switch back to the frame, so the veil covers only the
    // clipped area.
    if (clipped) {
        SDL_Rect r{clipRect[0], clipRect[1], clipRect[2], clipRect[3]};
        SDL_RenderSetClipRect(sdlRenderer, &r);
    }
    SDL_RenderCopy(sdlRenderer, maskTarget, nullptr, nullptr);
}

std::shared_ptr<Image> SdlRenderBackend::Capture() {
    if (!sdlRenderer) return nullptr;
    auto image = std::make_shared<Image>(w, h);
    // Four bytes a pixel in R, G, B, A order, the layout TextureFor uploads, with rows from the
    // top.
    if (SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, image->MutableData(), w * 4) != 0) {
        Log::Error(std::string("Can't read the frame's pixels - ") + SDL_GetError());
        return nullptr;
    }
    return image;
}

}  // namespace engine::render
