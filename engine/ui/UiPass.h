#pragma once
// Turns the canvases into triangles, over the world: every canvas in order, the keyboard focus frame, the
// on-screen joystick and sprint button (touch-joystick mode), the toast, and last the full-screen overlay. Controls
// take the colours of their state; widgets under a non-interactable control are greyed out; scroll views clip what is
// under them.
namespace engine {

class DrawList;
class Engine;
class GlyphCache;
class SpriteAtlas;

class UiPass {
public:
    // Without glyphs (no font) texts are left out; everything else is drawn.
    static void build(Engine& engine, const SpriteAtlas& atlas, GlyphCache* glyphs, DrawList& out);
};

}  // namespace engine
