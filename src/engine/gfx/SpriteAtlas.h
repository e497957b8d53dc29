#pragma once
// A named set of sprites, packed into one or more page bitmaps; and the process-wide registry of atlases.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    // Adds a sprite (or replaces the one of the same name, keeping its place in Names()).
    // The returned pointer stays valid for the atlas's life.
    const Sprite* Add(Sprite sprite);
    // Adds a sprite that is the whole of its own bitmap.
    const Sprite* Add(std::string name, std::shared_ptr<Bitmap> bitmap, Vec2 pivot = {0.5f, 0.5f});

    // nullptr when the atlas has no sprite of that name.
    const Sprite* GetSprite(std::string_view name) const;
    bool Has(std::string_view name) const { return GetSprite(name) != nullptr; }
    // Sprite names in the order they were added.
    const std::vector<std::string>& Names() const { return m_order; }
    std::size_t size() const { return m_order.size(); }

    // Copies every sprite into shared page bitmaps of at most pageSize × pageSize pixels (shelf packing,
    // tallest first, with padding) and points the sprites at them. Sprites larger than a page keep a page
    // of their own. Sprites added later stay on their own bitmaps until the next Pack.
    void Pack(int pageSize = 2048, int padding = 2);
    const std::vector<std::shared_ptr<Bitmap>>& Pages() const { return m_pages; }

private:
    std::string m_name;
    std::vector<std::unique_ptr<Sprite>> m_sprites;  // insertion order, stable addresses
    std::vector<std::string> m_order;
    std::map<std::string, std::size_t, std::less<>> m_index;
    std::vector<std::shared_ptr<Bitmap>> m_pages;
};

// The sprite's own picture as pixels (as painted for the display: its unit size times the bitmap's
// scale), getting them back from the bitmap's source when they were let go; null when there are none.
std::shared_ptr<Bitmap> SpritePicture(const Sprite& sprite);

// The atlases of the running game, by name. Main thread only.
class Atlases {
public:
    // Registers (or replaces) an atlas under its own name; a null atlas is ignored.
    static void Register(std::shared_ptr<SpriteAtlas> atlas);
    // nullptr when no atlas of that name is registered.
    static std::shared_ptr<SpriteAtlas> Get(std::string_view name);
    // A sprite of a registered atlas, or nullptr when either is missing.
    static const Sprite* Find(std::string_view atlas, std::string_view sprite);
    // Registered names in registration order.
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace engine
