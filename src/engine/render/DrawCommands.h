#pragma once
// What the drawables of one frame asked the renderer to draw, as plain data: textured triangles
// in output pixels, each piece with its texture, blend mode and clip rectangle, in draw order.
// The UI fills it through Renderer::DrawMesh; the renderer consumes it at the end of the frame.
#include <SDL.h>

#include <vector>

namespace engine {

// Normal: the bitmap as it is. Gray: its luminance. White: its alpha only (shadows, shine).
enum class TextureVariant { Normal, Gray, White };
enum class BlendMode { Blend, Add };

struct DrawCommand {
    SDL_Texture* texture = nullptr;  // null: plain colour
    BlendMode blend = BlendMode::Blend;
    SDL_Rect clip{0, 0, 0, 0};
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;  // indices count from the command's first vertex
};

struct DrawCommands {
    std::vector<DrawCommand> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        commands.clear();
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return commands.empty(); }
    // The same picture: the same pieces with the same vertices, textures and clips.
    bool SameAs(const DrawCommands& o) const;
};

}  // namespace engine
