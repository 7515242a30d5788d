#include "engine/render/GlUiRenderer.h"

#include <GL/glew.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"

namespace engine {

namespace {

const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// 2048 is the largest texture every GLES 3.0 device has. Four pages hold some ten thousand
// short labels; past that the least recently used page is emptied and refilled.
constexpr int kPageSize = 2048;
constexpr int kMaxPages = 4;
// Transparent gap between entries, so linear filtering never picks up a neighbour.
constexpr int kPadding = 1;
// An opaque white block at each page's origin: plain quads sample it, so they batch with text.
constexpr int kWhiteSize = 4;
constexpr float kWhiteUv = (kWhiteSize / 2.0f) / kPageSize;
// The largest entry an empty page holds (below the white block's shelf).
constexpr int kMaxEntryWidth = kPageSize - kPadding;
constexpr int kMaxEntryHeight = kPageSize - kWhiteSize - 2 * kPadding;
constexpr int kFloatsPerVertex = 8;

GLuint MakeTexture(int width, int height, const void* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

/// Rows of boxes ("shelves") filled left to right, a new shelf opened below the last one.
class ShelfPacker {
public:
    /// Empties the page, keeping the white block.
    void Reset() {
        shelves_.clear();
        nextY_ = 0;
        int x = 0, y = 0;
        Insert(kWhiteSize, kWhiteSize, x, y);
    }

    /// Finds room for a w x h box; false when the page is full.
    bool Insert(int w, int h, int& x, int& y) {
        int paddedW = w + kPadding, paddedH = h + kPadding;
        Shelf* best = nullptr;
        for (Shelf& s : shelves_) {
            // A shelf much taller than the box would waste the space above it.
            bool fits = s.height >= paddedH && s.height <= paddedH + paddedH / 4 + 2 &&
                        s.x + paddedW <= kPageSize;
            if (fits && (!best || s.height < best->height)) {
                best = &s;
            }
        }
        if (!best && nextY_ + paddedH <= kPageSize) {
            best = &shelves_.emplace_back(Shelf{nextY_, paddedH, 0});
            nextY_ += paddedH;
        }
        if (!best) {
            // The page is nearly full: any shelf with room will do.
            for (Shelf& s : shelves_) {
                if (s.height >= paddedH && s.x + paddedW <= kPageSize) {
                    best = &s;
                    break;
                }
            }
        }
        if (!best) {
            return false;
        }
        x = best->x;
        y = best->y;
        best->x += paddedW;
        return true;
    }

private:
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves_;
    int nextY_ = 0;
};

/// Where a rendered run lives in the atlas, and the font facts that place its baseline.
struct TextEntry {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;
    int ascent = 0;
    int lineSkip = 1;
    std::uint64_t lastUsed = 0;
};

/// The key of a rendered run: the opened font (family, style and pixel size) and the text.
std::string TextKey(const TTF_Font* font, const std::string& text) {
    std::string key(sizeof font, '\0');
    std::memcpy(key.data(), &font, sizeof font);
    return key + text;
}

}  // namespace

struct GlUiRenderer::Impl {
    struct Page {
        GLuint texture = 0;
        ShelfPacker packer;
        std::uint64_t lastUsed = 0;
    };
    struct SpriteTexture {
        std::weak_ptr<const ui::Sprite> sprite;  // expired: the address may belong to another now
        GLuint texture = 0;
    };

    std::shared_ptr<FontLibrary> fonts;
    GLuint program = 0, vao = 0, vbo = 0;
    GLint uScreen = -1, uTexture = -1;
    std::vector<Page> pages;
    std::unordered_map<std::string, TextEntry> texts;
    std::unordered_map<const ui::Sprite*, SpriteTexture> sprites;
    std::uint64_t frame = 0;
    int drawCalls = 0;

    std::vector<float> vertices;
    GLuint batchTexture = 0;
    bool batchIsPage = false;
    ui::Clip batchClip;

    ~Impl() {
        for (Page& p : pages) {
            glDeleteTextures(1, &p.texture);
        }
        for (auto& [key, s] : sprites) {
            glDeleteTextures(1, &s.texture);
        }
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
    }

    void Flush() {
        if (vertices.empty()) {
            return;
        }
        if (batchClip.active) {
            // Both edges rounded the same way, so neighbouring clips neither overlap nor gap.
            GLint x0 = static_cast<GLint>(std::lround(batchClip.rect.x));
            GLint y0 = static_cast<GLint>(std::lround(batchClip.rect.y));
            GLint x1 = static_cast<GLint>(std::lround(batchClip.rect.XMax()));
            GLint y1 = static_cast<GLint>(std::lround(batchClip.rect.YMax()));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / kFloatsPerVertex));
        ++drawCalls;
        vertices.clear();
    }

    /// Adds a quad (corners lower-left, upper-left, upper-right, lower-right) with its uvs.
    void Add(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color c, GLuint texture, bool isPage,
             const ui::Clip& clip) {
        bool sameClip =
            clip.active == batchClip.active && (!clip.active || clip.rect == batchClip.rect);
        if (texture != batchTexture || !sameClip) {
            Flush();
            batchTexture = texture;
            batchIsPage = isPage;
            batchClip = clip;
        }
        for (int i : {0, 1, 2, 0, 2, 3}) {
            vertices.insert(vertices.end(),
                            {corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a});
        }
    }

    void AddPage() {
        Page& p = pages.emplace_back();
        p.texture = MakeTexture(kPageSize, kPageSize, nullptr);
        Empty(p);
    }

    /// Transparent everywhere (the padding between entries is sampled at their edges, so no
    /// old ink may stay there), white at the origin.
    static void Empty(Page& p) {
        std::vector<std::uint8_t> clear(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
        std::fill_n(clear.begin(), kWhiteSize * 4, 255);
        for (int row = 1; row < kWhiteSize; ++row) {
            std::copy_n(clear.begin(), kWhiteSize * 4,
                        clear.begin() + static_cast<std::ptrdiff_t>(row) * kPageSize * 4);
        }
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPageSize, kPageSize, GL_RGBA, GL_UNSIGNED_BYTE,
                        clear.data());
        p.packer.Reset();
    }

    /// Room for a w x h box on some page: a free spot, a new page, or else the least recently
    /// used page emptied (after drawing what is queued, which may sample it). -1 when the box
    /// is larger than an empty page holds.
    int Allocate(int w, int h, int& x, int& y) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].packer.Insert(w, h, x, y)) {
                return static_cast<int>(i);
            }
        }
        int index = static_cast<int>(pages.size());
        if (pages.size() < kMaxPages) {
            AddPage();
        } else {
            index = static_cast<int>(std::min_element(pages.begin(), pages.end(),
                                                      [](const Page& a, const Page& b) {
                                                          return a.lastUsed < b.lastUsed;
                                                      }) -
                                     pages.begin());
            Flush();
            std::erase_if(texts, [index](const auto& entry) { return entry.second.page == index; });
            Empty(pages[static_cast<std::size_t>(index)]);
        }
        return pages[static_cast<std::size_t>(index)].packer.Insert(w, h, x, y) ? index : -1;
    }

    const TextEntry* TextFor(TTF_Font* font, const std::string& text) {
        std::string key = TextKey(font, text);
        auto it = texts.find(key);
        if (it == texts.end()) {
            SDL_Surface* rendered =
                TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
            if (!rendered) {
                return nullptr;
            }
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(rendered);
            if (!rgba) {
                return nullptr;
            }
            TextEntry e;
            // A line longer than a page is cut at the page's width.
            e.w = std::min(rgba->w, kMaxEntryWidth);
            e.h = std::min(rgba->h, kMaxEntryHeight);
            e.ascent = TTF_FontAscent(font);
            e.lineSkip = std::max(1, TTF_FontLineSkip(font));
            e.page = Allocate(e.w, e.h, e.x, e.y);
            if (e.page < 0) {
                SDL_FreeSurface(rgba);
                return nullptr;
            }
            glBindTexture(GL_TEXTURE_2D, pages[static_cast<std::size_t>(e.page)].texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
            glTexSubImage2D(GL_TEXTURE_2D, 0, e.x, e.y, e.w, e.h, GL_RGBA, GL_UNSIGNED_BYTE,
                            rgba->pixels);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            SDL_FreeSurface(rgba);
            it = texts.emplace(std::move(key), e).first;
        }
        it->second.lastUsed = frame;
        pages[static_cast<std::size_t>(it->second.page)].lastUsed = frame;
        return &it->second;
    }

    /// The sprite's texture, made on first use; 0 when its pixels are missing or malformed,
    /// which is remembered too, so that a broken file is decoded and reported once.
    GLuint SpriteTextureFor(const ui::SpritePtr& sprite) {
        auto it = sprites.find(sprite.get());
        if (it != sprites.end()) {
            return it->second.texture;
        }
        // Decoded for the upload only: the texture is the one copy the window keeps.
        Result<PixelImage> pixels = SpritePixels(*sprite);
        if (!pixels) {
            Log::Warning(pixels.Message());
        }
        std::size_t expected = static_cast<std::size_t>(std::max(sprite->width, 0)) *
                               static_cast<std::size_t>(std::max(sprite->height, 0)) * 4;
        GLuint id = 0;
        if (pixels && expected != 0 && pixels->width == sprite->width &&
            pixels->rgba.size() == expected) {
            id = MakeTexture(sprite->width, sprite->height, pixels->rgba.data());
        }
        sprites.emplace(sprite.get(), SpriteTexture{sprite, id});
        return id;
    }

    void DropGoneSprites() {
        std::erase_if(sprites, [](auto& entry) {
            if (!entry.second.sprite.expired()) {
                return false;
            }
            glDeleteTextures(1, &entry.second.texture);
            return true;
        });
    }

    void DrawQuad(const ui::DrawQuad& q) {
        if (GLuint id = q.sprite ? SpriteTextureFor(q.sprite) : 0) {
            // Image rows start at the top: the top corners take the first row.
            float u0 = q.uv.x, u1 = q.uv.XMax(), v0 = q.uv.y, v1 = q.uv.YMax();
            Vec2 uvs[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
            Add(q.corners, uvs, q.color, id, false, q.clip);
            return;
        }
        if (pages.empty()) {
            AddPage();
        }
        GLuint page = batchIsPage ? batchTexture : pages.front().texture;
        Vec2 uvs[4] = {
            {kWhiteUv, kWhiteUv}, {kWhiteUv, kWhiteUv}, {kWhiteUv, kWhiteUv}, {kWhiteUv, kWhiteUv}};
        Add(q.corners, uvs, q.color, page, true, q.clip);
    }

    void DrawText(const ui::DrawTextRun& run) {
        if (run.text.empty()) {
            return;
        }
        int size = FontLibrary::PixelSizeFor(run.pixelSize);
        TTF_Font* font = fonts->Get(run.font, size, run.bold, run.italic);
        const TextEntry* e = font ? TextFor(font, run.text) : nullptr;
        if (!e) {
            return;
        }
        // The bitmap is rendered at the opened size; scale it to the exact one.
        float scale = run.pixelSize / static_cast<float>(size);
        float w = static_cast<float>(e->w) * scale, h = static_cast<float>(e->h) * scale;
        // Runs of one line share its top and height; placing the baseline at the font's
        // share of the line keeps mixed sizes of a family on one baseline.
        float ascent = static_cast<float>(e->ascent);
        float baseline = run.origin.y - run.lineHeight * ascent / static_cast<float>(e->lineSkip);
        float x = run.origin.x, top = baseline + ascent * scale;
        if (size == run.pixelSize) {
            x = std::round(x);  // whole pixels keep unscaled text crisp
            top = std::round(top);
        }
        Vec2 corners[4] = {{x, top - h}, {x, top}, {x + w, top}, {x + w, top - h}};
        float u0 = static_cast<float>(e->x) / kPageSize,
              u1 = static_cast<float>(e->x + e->w) / kPageSize;
        float v0 = static_cast<float>(e->y) / kPageSize,
              v1 = static_cast<float>(e->y + e->h) / kPageSize;
        Vec2 uvs[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
        Add(corners, uvs, run.color, pages[static_cast<std::size_t>(e->page)].texture, true,
            run.clip);
    }
};

Result<std::unique_ptr<GlUiRenderer>> GlUiRenderer::Create(std::shared_ptr<FontLibrary> fonts) {
    Result<unsigned> program = LinkGlProgram(kVertexShader, kFragmentShader);
    if (!program) {
        return program.ToStatus();
    }
    std::unique_ptr<GlUiRenderer> renderer(new GlUiRenderer());
    renderer->impl_ = std::make_unique<Impl>();
    Impl& d = *renderer->impl_;
    d.fonts = std::move(fonts);
    d.program = program.Value();
    d.uScreen = glGetUniformLocation(d.program, "uScreen");
    d.uTexture = glGetUniformLocation(d.program, "uTexture");
    glGenVertexArrays(1, &d.vao);
    glBindVertexArray(d.vao);
    glGenBuffers(1, &d.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return renderer;
}

GlUiRenderer::~GlUiRenderer() = default;

int GlUiRenderer::LastDrawCalls() const {
    return impl_->drawCalls;
}
int GlUiRenderer::CachedTextCount() const {
    return static_cast<int>(impl_->texts.size());
}
int GlUiRenderer::AtlasPageCount() const {
    return static_cast<int>(impl_->pages.size());
}

void GlUiRenderer::Draw(const ui::DrawList& list, int width, int height) {
    Impl& d = *impl_;
    ++d.frame;
    d.drawCalls = 0;
    d.DropGoneSprites();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends as usual; the picture's alpha stays opaque for screenshots.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(d.program);
    glUniform2f(d.uScreen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(d.uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(d.vao);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    d.batchTexture = 0;
    d.batchIsPage = false;
    d.batchClip = {};
    for (const ui::DrawList::Item& item : list.order) {
        if (item.kind == ui::DrawList::Kind::Quad) {
            const ui::DrawQuad& q = list.quads[item.index];
            if (!q.clip.active || (q.clip.rect.width > 0 && q.clip.rect.height > 0)) {
                d.DrawQuad(q);
            }
        } else {
            const ui::DrawTextRun& t = list.texts[item.index];
            if (!t.clip.active || (t.clip.rect.width > 0 && t.clip.rect.height > 0)) {
                d.DrawText(t);
            }
        }
    }
    d.Flush();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine
