/*
 * Keeps the engine's list of sprite renderers in step with components being attached and detached.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRendererList.h"

namespace engine {

void SpriteRenderer::attached() { engine().spriteRenderers().add(*this); }

void SpriteRenderer::detached() { engine().spriteRenderers().remove(*this); }

}  // namespace engine
