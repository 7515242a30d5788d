#pragma once

#include <memory>

#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "engine/render/Png.h"

namespace engine {

class Camera;

/// Draws the 3D content of a world with OpenGL: every active MeshRenderer seen by the main
/// camera, lit by the scene's directional light and ambient light. Needs a current GL context
/// (a Window). Headless runs simply have no renderer.
class GlRenderer {
public:
    static Result<std::unique_ptr<GlRenderer>> Create();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Clears to the camera's background and draws the world into a viewport of this size.
    void Render(World& world, int width, int height);
    /// The pixels of what was last drawn (before the window presents it).
    PixelImage ReadPixels(int width, int height) const;
    /// Triangles drawn by the last Render.
    int LastTriangleCount() const { return lastTriangles_; }

private:
    GlRenderer() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int lastTriangles_ = 0;
};

/// The GLSL version line for the current platform (desktop core 3.3 or GLES 3.0).
const char* GlslVersionLine();
/// Compiles and links a program; fails with the driver's log.
Result<unsigned> LinkGlProgram(const char* vertexBody, const char* fragmentBody);

}  // namespace engine
