/*
 * Flattens canvases into one list of quads and text runs in screen space. Layouts are brought up
 * to date first; then each canvas is walked depth first, parents ahead of their children, and the
 * builder is given a node's transform and clip before its graphic adds items. The order list keeps
 * the drawing sequence across the separate quad and text vectors.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

#include "UiWalk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

Clip Clip::Intersect(const Rect& other) const {
    if (!active) {
        // With no clip active yet, the other rectangle alone becomes the limit.
        return {other, true};
    }
    float minX = std::max(rect.x, other.x);
    float minY = std::max(rect.y, other.y);
    float maxX = std::min(rect.XMax(), other.XMax());
    float maxY = std::min(rect.YMax(), other.YMax());
    // Rectangles that miss each other give a zero size, not a negative one: x ranges 0 to 10 and
    // 20 to 30 start at 20 with width 0, and the clip stays active.
    return {{minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)}, true};
}

void DrawList::Clear() {
    quads.clear();
    texts.clear();
    order.clear();
}

void DrawBuilder::AddQuad(const Rect& local, const SpritePtr& sprite, Color color, const Rect& uv) {
    DrawQuad& q = list_.quads.emplace_back();
    q.corners[0] = transform_.Apply({local.x, local.y});
    q.corners[1] = transform_.Apply({local.x, local.YMax()});
    q.corners[2] = transform_.Apply({local.XMax(), local.YMax()});
    q.corners[3] = transform_.Apply({local.XMax(), local.y});
    q.sprite = sprite;
    q.uv = uv;
    q.color = color;
    q.clip = clip_;
    list_.order.push_back(
        {DrawList::Kind::Quad, static_cast<std::uint32_t>(list_.quads.size() - 1)});
}

void DrawBuilder::AddText(std::string text, Vec2 topLeft, float size, float lineHeight,
                          const std::string& font, bool bold, bool italic, Color color) {
    // Only the origin goes through the full transform; sizes take the vertical scale alone, so
    // size 14 at scale 2 becomes 28 pixels.
    float scale = transform_.ScaleY();
    DrawTextRun& t = list_.texts.emplace_back();
    t.text = std::move(text);
    t.origin = transform_.Apply(topLeft);
    t.pixelSize = size * scale;
    t.lineHeight = lineHeight * scale;
    t.font = font;
    t.bold = bold;
    t.italic = italic;
    t.color = color;
    t.clip = clip_;
    list_.order.push_back(
        {DrawList::Kind::Text, static_cast<std::uint32_t>(list_.texts.size() - 1)});
}

namespace {

void Walk(const RectTransform& rt, const NodeContext& parent, DrawBuilder& builder) {
    // An inactive object hides its whole subtree, while a disabled graphic skips only its own
    // drawing.
    if (!rt.Owner().ActiveSelf()) {
        return;
    }
    NodeContext own = ContextOf(rt, parent);
    if (const Graphic* g = rt.GetGraphic(); g && g->IsActiveAndEnabled()) {
        builder.SetContext(own.map, own.clip);
        g->Populate(builder);
    }
    NodeContext inner{own.map, ChildClip(rt, own)};
    for (const Transform* child : rt.Children()) {
        if (const RectTransform* c = RectTransform::Of(child)) {
            Walk(*c, inner, builder);
        }
    }
}

void Build(Canvas& canvas, DrawBuilder& builder) {
    const RectTransform* rt = canvas.Rect();
    if (!rt || !canvas.IsActiveAndEnabled()) {
        return;
    }
    // The canvas's own rectangle is walked like any node, from the screen's context.
    NodeContext screen;
    // A nested canvas built on its own starts from its parent's transform, so it lands where its
    // place in the hierarchy puts it.
    if (const Transform* parent = rt->Parent(); parent && !canvas.IsRootCanvas()) {
        if (const RectTransform* prt = RectTransform::Of(parent)) {
            screen.map = prt->LocalToWorld();
        }
    }
    Walk(*rt, screen, builder);
}

}  // namespace

void BuildDrawList(World& world, DrawList& out) {
    out.Clear();
    Canvas::UpdateAll(world);
    DrawBuilder builder(out);
    for (Canvas* canvas : Canvas::RootCanvases(world)) {
        Build(*canvas, builder);
    }
}

void BuildDrawList(Canvas& canvas, DrawList& out) {
    out.Clear();
    canvas.UpdateLayout();
    DrawBuilder builder(out);
    Build(canvas, builder);
}

}  // namespace engine::ui
