#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "UiWalk.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace engine::ui {

namespace {

/// The topmost raycast target under `point` in the subtree of `rt`: children (later ones
/// first) before the node itself, the reverse of drawing order. A hit counts only on a live
/// graphic, which also means an active object; the object's own flag is read only to skip
/// a hidden subtree, so that a leaf that misses costs one transform read.
Graphic* HitWalk(const RectTransform& rt, const NodeContext& parent, Vec2 point) {
    const auto& children = rt.Children();
    if (!children.empty() && !rt.Owner().ActiveSelf()) {
        return nullptr;
    }
    NodeContext own = ContextOf(rt, parent);
    if (!children.empty()) {
        // Children are visited last first: ask for them in that order, all at once.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            __builtin_prefetch(*it);
        }
        NodeContext inner{own.map, ChildClip(rt, own)};
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (const RectTransform* c = RectTransform::Of(*it)) {
                if (Graphic* hit = HitWalk(*c, inner, point)) {
                    return hit;
                }
            }
        }
    }
    // The rectangle first: most nodes miss, and then the graphic is never read.
    Graphic* g = rt.GetGraphic();
    if (g && own.map.Covers(rt.GetRect(), point) && own.clip.Contains(point) && g->raycastTarget &&
        g->IsActiveAndEnabled()) {
        return g;
    }
    return nullptr;
}

/// Live components of an object, held so that callbacks may change the object meanwhile.
std::vector<Ref<Component>> LiveComponents(const SceneObject& object) {
    std::vector<Ref<Component>> live;
    for (const auto& c : object.Components()) {
        if (c->IsActiveAndEnabled()) {
            live.emplace_back(c.get());
        }
    }
    return live;
}

/// The object itself or its nearest ancestor with a live handler of type H.
template <class H>
SceneObject* HandlerObject(SceneObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->Owner().Components()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) {
                return &t->Owner();
            }
        }
    }
    return nullptr;
}

/// Calls `call` on every live handler of type H on `target`.
template <class H, class Call>
void Execute(SceneObject* target, Call call) {
    if (!target) {
        return;
    }
    for (const Ref<Component>& ref : LiveComponents(*target)) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) {
            if (auto* h = dynamic_cast<H*>(c)) {
                call(*h);
            }
        }
    }
}

}  // namespace

EventSystem& EventSystem::Of(World& world) {
    if (EventSystem* existing = world.GetSystem<EventSystem>()) {
        return *existing;
    }
    // Input latches first in every frame, so the events read here are the frame's own.
    InstallInput(world);
    return world.AddSystem<EventSystem>(world);
}

EventSystem* EventSystem::Current() {
    return World::HasCurrent() ? World::Current().GetSystem<EventSystem>() : nullptr;
}

Graphic* EventSystem::Raycast(Vec2 screen) const {
    Canvas::UpdateAll(world_);
    std::vector<Canvas*> canvases = Canvas::RootCanvases(world_);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (const RectTransform* rt = (*it)->Rect()) {
            if (Graphic* hit = HitWalk(*rt, NodeContext{}, screen)) {
                return hit;
            }
        }
    }
    return nullptr;
}

EventSystem::Pointer& EventSystem::Find(int pointerId) {
    for (Pointer& p : pointers_) {
        if (p.id == pointerId) {
            return p;
        }
    }
    Pointer& p = pointers_.emplace_back();
    p.id = pointerId;
    return p;
}

const EventSystem::Pointer* EventSystem::FindConst(int pointerId) const {
    for (const Pointer& p : pointers_) {
        if (p.id == pointerId) {
            return &p;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const Pointer* p = FindConst(pointerId);
    return p && p->overUI;
}

bool EventSystem::IsPointerOverGameObject() const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const Pointer& p) { return p.overUI; });
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    SceneObject* old = selected_.Get();
    if (old == object) {
        return;
    }
    selected_ = object;
    Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::PointerDown(int pointerId, Vec2 position) {
    if (Find(pointerId).down) {
        PointerUp(pointerId, position);  // a lost release: finish the old press first
    }
    Pointer& p = Find(pointerId);
    p.down = true;
    p.releasedFrame = -1;
    p.data = PointerEventData{};
    p.data.pointerId = pointerId;
    p.data.position = position;
    p.data.pressPosition = position;
    p.data.eligibleForClick = true;

    Graphic* hit = Raycast(position);
    SceneObject* current = hit ? &hit->Owner() : nullptr;
    p.overUI = hit != nullptr;
    if (!current && worldTarget_) {
        current = worldTarget_->Raycast(position);
        p.data.pressedWorld = current != nullptr;
    }
    p.data.pointerCurrentRaycast = current;

    // Pressing anything but the selected object (or nothing) clears the selection; a
    // Selectable that takes the press selects itself again.
    if (HandlerObject<ISelectHandler>(current) != selected_.Get()) {
        SetSelectedGameObject(nullptr);
    }
    SceneObject* press = HandlerObject<IPointerDownHandler>(current);
    SceneObject* click = HandlerObject<IPointerClickHandler>(current);
    SceneObject* drag = HandlerObject<IDragHandler>(current);
    Pointer& q = Find(pointerId);  // handlers above may have added pointers
    q.data.pointerPress = press ? press : click;
    q.data.pointerDrag = drag;
    q.clickTarget = click;
    PointerEventData data = q.data;
    Execute<IPointerDownHandler>(press, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(int pointerId, Vec2 position) {
    Pointer& p = Find(pointerId);
    if (!p.down) {
        p.data.position = position;
        p.overUI = IsPointerOverUI(position);
        return;
    }
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = position;
    if (SceneObject* drag = d.pointerDrag.Get();
        drag && !d.dragging && (position - d.pressPosition).Length() >= dragThreshold) {
        d.dragging = true;
        PointerEventData data = d;
        Execute<IBeginDragHandler>(drag, [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        Pointer& q = Find(pointerId);
        if (SceneObject* press = q.data.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press,
                                       [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
            q.data.eligibleForClick = false;
            q.data.pointerPress = nullptr;
        }
    }
    Pointer& q = Find(pointerId);
    if (q.data.dragging && (q.data.delta.x != 0 || q.data.delta.y != 0)) {
        PointerEventData data = q.data;
        Execute<IDragHandler>(q.data.pointerDrag.Get(),
                              [&data](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::PointerUp(int pointerId, Vec2 position) {
    Pointer& p = Find(pointerId);
    if (!p.down) {
        return;
    }
    p.data.delta = position - p.data.position;
    p.data.position = position;
    p.down = false;
    p.releasedFrame = world_.frameCount;
    PointerEventData data = p.data;
    Ref<SceneObject> clickTarget = p.clickTarget;

    SceneObject* press = data.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });

    Graphic* hit = Raycast(position);
    SceneObject* over = hit ? &hit->Owner() : nullptr;
    if (!over && data.pressedWorld && worldTarget_) {
        over = worldTarget_->Raycast(position);
    }
    SceneObject* click = clickTarget.Get();
    if (click && data.eligibleForClick && HandlerObject<IPointerClickHandler>(over) == click) {
        Execute<IPointerClickHandler>(click,
                                      [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        data.dragging = false;
        Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                 [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    Pointer& q = Find(pointerId);
    q.data.dragging = false;
    q.data.pointerPress = nullptr;
    q.data.pointerDrag = nullptr;
    q.clickTarget = nullptr;
}

void EventSystem::Forget(std::int64_t frame) {
    for (Pointer& p : pointers_) {
        if (!p.down && p.releasedFrame >= 0 && p.releasedFrame < frame) {
            p.overUI = p.id < 0 && IsPointerOverUI(p.data.position);  // the mouse still hovers
            p.releasedFrame = -1;
        }
    }
    std::erase_if(pointers_, [](const Pointer& p) { return p.id >= 0 && !p.down && !p.overUI; });
}

void EventSystem::ProcessTouches(const InputState& input) {
    for (const Touch& touch : input.Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                PointerDown(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
                PointerMove(touch.fingerId, touch.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Cancelled:
                // The system took the touch away: nothing was clicked.
                Find(touch.fingerId).data.eligibleForClick = false;
                PointerUp(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
                PointerUp(touch.fingerId, touch.position);
                break;
        }
    }
}

void EventSystem::ProcessMouse(const InputState& input) {
    Vec2 position = input.MousePosition();
    if (input.GetMouseButtonDown(0)) {
        PointerDown(kMousePointer, position);
    } else if (const Pointer* p = FindConst(kMousePointer); !p || p->data.position != position) {
        PointerMove(kMousePointer, position);
    }
    if (input.GetMouseButtonUp(0)) {
        PointerUp(kMousePointer, position);
    }
}

void EventSystem::ProcessTyping(const InputState& input) {
    SceneObject* selected = selected_.Get();
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    if (!field || !field->IsFocused()) {
        return;
    }
    if (!input.InputString().empty()) {
        field->ProcessTextInput(input.InputString());
    }
    static constexpr std::pair<Key, EditKey> kKeys[] = {
        {Key::Backspace, EditKey::Backspace}, {Key::Delete, EditKey::Delete},
        {Key::LeftArrow, EditKey::Left},      {Key::RightArrow, EditKey::Right},
        {Key::Home, EditKey::Home},           {Key::End, EditKey::End},
        {Key::Return, EditKey::Enter},        {Key::Escape, EditKey::Escape}};
    for (auto [key, edit] : kKeys) {
        if (input.GetKeyDown(key)) {
            field->ProcessKey(edit);
        }
    }
}

void EventSystem::BeginFrame() {
    Forget(world_.frameCount);
    const InputState& input = world_.Service<InputState>();
    // Touches drive the pointer on phones; the mouse only when no finger is down, so a touch
    // that also moves the simulated mouse is not seen twice.
    if (input.TouchCount() > 0) {
        ProcessTouches(input);
    } else {
        ProcessMouse(input);
    }
    ProcessTyping(input);
}

}  // namespace engine::ui
