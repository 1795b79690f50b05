#pragma once
// Drawing through an SDL_Renderer: the window's path where there is a GPU.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::render {

class SdlRenderBackend : public RenderBackend {
public:
    ~SdlRenderBackend() override;
    int width() const override { return w; }
    int height() const override { return h; }
    void BeginFrame() override;
    void Present() override;
    void SetClip(const Rect* clip) override;
    void Clear(Color color) override;
    void DrawGeometry(const Image* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void DrawMask(Color fill, const Vertex* hole, int vertexCount, const int* indices, int indexCount) override;
    // Reads the renderer's current pixels.
    std::shared_ptr<Image> Capture() override;

    // Textures made since the backend started (each image is uploaded once per change).
    int textureUploads() const { return uploads; }
    bool ready() const { return sdlRenderer != nullptr; }

protected:
    SdlRenderBackend() = default;
    // The renderer stays the subclass's to create; the base destroys it in Detach.
    void Attach(SDL_Renderer* renderer, int width, int height);
    void Detach();
    SDL_Renderer* renderer() const { return sdlRenderer; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
    };
    SDL_Texture* TextureFor(const Image& image);
    void FreeReleasedTextures();
    void ToSdl(const Vertex* vertices, int count, bool transparent);

    SDL_Renderer* sdlRenderer = nullptr;
    int w = 0, h = 0;
    int uploads = 0;
    bool software = false;
    bool clipped = false;
    int clipRect[4] = {0, 0, 0, 0};
    SDL_Texture* maskTarget = nullptr;
    std::unordered_map<std::uint64_t, CachedTexture> textures;
    std::vector<SDL_Vertex> scratch;
};

}  // namespace engine::render
