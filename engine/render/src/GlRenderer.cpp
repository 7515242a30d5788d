/*
 * Draws a world's active mesh renderers with one shader program, lit by a directional light plus
 * an ambient colour, and provides the shader building helpers that the UI renderer also uses.
 * Create links the program and looks up its uniforms; Render then sets the frame's state and
 * light, uploads each mesh the first time it is drawn and issues one draw call per renderer.
 * ReadPixels copies the finished picture back. All of it, destruction included, needs the GL
 * context to be current.
 */
#include "engine/render/GlRenderer.h"

#include <GL/glew.h>

#include <string>
#include <unordered_map>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Locations 0 and 1 must match the attribute pointers set in Upload. There is no version line here
// because Compile puts one in front.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
out vec3 vNormal;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vNormal = mat3(uModel) * aNormal;
}
)";

// The light direction points away from the light, hence the minus sign: light going straight down
// on an upward normal gives diffuse 1, and a surface turned away gets ambient only. The direction
// must arrive with unit length. GLES has no default float precision in fragment shaders, so the
// precision line is required there.
const char* kFragmentShader = R"(
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse);
    fragColor = vec4(uUnlit == 1 ? uColor.rgb : lit, uColor.a);
}
)";

Result<GLuint> Compile(GLenum kind, const char* body) {
    GLuint shader = glCreateShader(kind);
    // GLSL wants the version directive before everything else, so it goes in as the first of two
    // source strings.
    const char* parts[] = {GlslVersionLine(), body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        // The caller owns a shader only on success; the log must be read before this deletion.
        glDeleteShader(shader);
        return Status::Error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

const char* GlslVersionLine() {
#ifdef __ANDROID__
    return "#version 300 es\n";
#else
    return "#version 330 core\n";
#endif
}

// Links two shader bodies written without a version line; on success the caller owns the program
// and must delete it.
Result<unsigned> LinkGlProgram(const char* vertexBody, const char* fragmentBody) {
    Result<GLuint> vs = Compile(GL_VERTEX_SHADER, vertexBody);
    if (!vs) {
        return vs.ToStatus();
    }
    Result<GLuint> fs = Compile(GL_FRAGMENT_SHADER, fragmentBody);
    if (!fs) {
        // The vertex shader already exists when the fragment shader fails, so it has to be
        // released here.
        glDeleteShader(vs.Value());
        return fs.ToStatus();
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs.Value());
    glAttachShader(program, fs.Value());
    glLinkProgram(program);
    // GL keeps attached shaders alive until the program goes, so deleting them now is allowed and
    // covers both the success and the failure path.
    glDeleteShader(vs.Value());
    glDeleteShader(fs.Value());
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        return Status::Error(std::string("shader program does not link: ") + log);
    }
    return static_cast<unsigned>(program);
}

struct GlRenderer::Impl {
    struct GpuMesh {
        // Weak, so the cache does not keep a mesh alive, and an expired pointer reveals that the
        // address used as the key has been reused.
        std::weak_ptr<const Mesh> source;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };

    GLuint program = 0;
    GLint uMvp = -1, uModel = -1, uColor = -1, uLightDirection = -1, uLightColor = -1,
          uAmbient = -1, uUnlit = -1;
    std::unordered_map<const Mesh*, GpuMesh> meshes;

    ~Impl() {
        for (auto& [key, gpu] : meshes) {
            Release(gpu);
        }
        glDeleteProgram(program);
    }

    static void Release(GpuMesh& gpu) {
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
        glDeleteVertexArrays(1, &gpu.vao);
    }

    // Returns the GPU copy of a mesh, creating it on first use. A cached mesh is not compared with
    // its source data, so edits made to the same Mesh object after its first upload do not reach
    // the GPU.
    GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh) {
        auto it = meshes.find(mesh.get());
        if (it != meshes.end() && it->second.source.lock() == mesh) {
            return it->second;
        }
        if (it != meshes.end()) {
            Release(it->second);  // a new mesh now lives at a freed one's address
        }
        GpuMesh& gpu = meshes[mesh.get()];
        gpu.source = mesh;
        glGenVertexArrays(1, &gpu.vao);
        // Bound before the buffers because the vertex array records the index buffer binding and
        // the attribute pointers that follow.
        glBindVertexArray(gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                     mesh->vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &gpu.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // The pointer refers to the buffer bound to GL_ARRAY_BUFFER at this moment, so the vertex
        // buffer must still be bound.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
        // Unbound so that later index buffer bindings cannot alter this mesh; the caller has to
        // bind the array again before drawing.
        glBindVertexArray(0);
        return gpu;
    }
};

Result<std::unique_ptr<GlRenderer>> GlRenderer::Create() {
    Result<unsigned> program = LinkGlProgram(kVertexShader, kFragmentShader);
    if (!program) {
        return program.ToStatus();
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    renderer->impl_ = std::make_unique<Impl>();
    Impl& d = *renderer->impl_;
    // From here on Impl's destructor deletes the program.
    d.program = program.Value();
    d.uMvp = glGetUniformLocation(d.program, "uMvp");
    d.uModel = glGetUniformLocation(d.program, "uModel");
    d.uColor = glGetUniformLocation(d.program, "uColor");
    d.uLightDirection = glGetUniformLocation(d.program, "uLightDirection");
    d.uLightColor = glGetUniformLocation(d.program, "uLightColor");
    d.uAmbient = glGetUniformLocation(d.program, "uAmbient");
    d.uUnlit = glGetUniformLocation(d.program, "uUnlit");
    return renderer;
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(World& world, int width, int height) {
    Impl& d = *impl_;
    // Reset before the early return, so a frame without a camera reports zero triangles.
    lastTriangles_ = 0;
    glViewport(0, 0, width, height);
    Camera* camera = Camera::Main();
    Color background = camera ? camera->backgroundColor : Color::Black();
    glClearColor(background.r, background.g, background.b, 1);
    // Clearing obeys the scissor test, which the UI renderer turns off again at the end of its
    // Draw.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) {
        return;
    }
    // Set every frame because the UI renderer turns depth testing off and changes the blend
    // function.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // the view mirrors z, so winding is not a reliable facing test
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(d.program);

    // Without a light the colour stays black, so this direction adds nothing; it merely gives the
    // normalisation below a non-zero vector.
    Vec3 lightDirection{0.3f, -1, 0.5f};
    Color lightColor = Color::Black();
    if (auto* light = world.FindObjectOfType<DirectionalLight>()) {
        lightDirection = light->GetTransform().Forward();
        lightColor = light->color;
        // Not clamped here: intensity 2 turns a channel of 0.6 into 1.2.
        lightColor = {lightColor.r * light->intensity, lightColor.g * light->intensity,
                      lightColor.b * light->intensity, 1};
    }
    lightDirection = lightDirection.Normalized();
    Color ambient = world.Service<RenderSettings>().ambientLight;
    glUniform3f(d.uLightDirection, lightDirection.x, lightDirection.y, lightDirection.z);
    glUniform3f(d.uLightColor, lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(d.uAmbient, ambient.r, ambient.g, ambient.b);

    // The rightmost matrix applies first: model, then view, then projection. This part is the same
    // for every object, so it is computed once per frame.
    Mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!r->IsActiveAndEnabled() || !r->mesh || r->mesh->indices.empty()) {
            continue;
        }
        const Transform& t = r->GetTransform();
        Mat4 model = Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale());
        Mat4 mvp = viewProjection * model;
        // The conditional produces a temporary Material that the reference keeps alive for this
        // iteration. A renderer whose material is null is drawn white and lit.
        const Material& material = r->sharedMaterial ? *r->sharedMaterial : Material{};
        glUniformMatrix4fv(d.uMvp, 1, GL_FALSE, mvp.m);
        glUniformMatrix4fv(d.uModel, 1, GL_FALSE, model.m);
        glUniform4f(d.uColor, material.color.r, material.color.g, material.color.b,
                    material.color.a);
        glUniform1i(d.uUnlit, material.unlit ? 1 : 0);
        Impl::GpuMesh& gpu = d.Upload(r->mesh);
        glBindVertexArray(gpu.vao);
        // With an index buffer bound in the vertex array, the last argument is a byte offset into
        // it, so null means the first index.
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        lastTriangles_ += r->mesh->TriangleCount();
    }
    glBindVertexArray(0);
}

// Reads the framebuffer currently bound for reading, so call it after drawing and before the
// window presents, when the back buffer's contents become undefined.
PixelImage GlRenderer::ReadPixels(int width, int height) const {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows start at the bottom; images start at the top.
    std::size_t row = static_cast<std::size_t>(width) * 4;
    // Swaps rows from both ends toward the middle: with height 5, rows 0 and 4, then 1 and 3,
    // while row 2 stays in place.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * y),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)));
    }
    return image;
}

}  // namespace engine
