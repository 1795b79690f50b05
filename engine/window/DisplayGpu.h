#pragma once
// Whether a window's display can draw with a GPU.
struct SDL_Window;

namespace engine::window {

// A render node, and on X11 a server that hands it out: a virtual server such as Xvfb
// offers no DRI, and OpenGL there is Mesa's software rasteriser.
bool HasGpu(SDL_Window* window);

}  // namespace engine::window
