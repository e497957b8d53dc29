/*
 * Compares two frames' draw data exactly, with the cheap size checks first and then commands,
 * vertices and indices in order. The first difference ends the comparison.
 */
#include "engine/render/DrawCommands.h"

#include <cstring>

namespace engine {

namespace {

// Floats are compared without tolerance, so the smallest movement makes a different picture.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

// Compared field by field because padding bytes in the struct could differ. Textures compare by
// pointer: new pixels in the same texture do not show up here. A new field in DrawCommand has to
// be added here too.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.texture == b.texture && a.blend == b.blend && a.clip.x == b.clip.x && a.clip.y == b.clip.y &&
           a.clip.w == b.clip.w && a.clip.h == b.clip.h && a.firstVertex == b.firstVertex &&
           a.vertexCount == b.vertexCount && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
}

}  // namespace

bool DrawCommands::SameAs(const DrawCommands& o) const {
    // Equal sizes are also what keeps the loops and the memcmp below inside both lists.
    if (commands.size() != o.commands.size() || vertices.size() != o.vertices.size() ||
        indices.size() != o.indices.size())
        return false;
    for (size_t i = 0; i < commands.size(); ++i)
        if (!SameCommand(commands[i], o.commands[i])) return false;
    for (size_t i = 0; i < vertices.size(); ++i)
        if (!SameVertex(vertices[i], o.vertices[i])) return false;
    // Plain ints have no padding, so comparing their bytes is enough.
    return std::memcmp(indices.data(), o.indices.data(), indices.size() * sizeof(int)) == 0;
}

}  // namespace engine
