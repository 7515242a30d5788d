/*
 * Runs a Box2D simulation for a World and keeps it in step with the Rigidbody2D and Collider2D
 * components. Components hold raw pointers to their Box2D bodies, and fixtures hold their
 * collider's address, so AddBody, RemoveBody, Attach and Detach must keep both sides paired. A
 * collider hangs on the body of the Rigidbody2D that GetComponentInParent finds, or on a static
 * body of its own. FixedStep pushes transforms changed by code into Box2D, steps it, writes the
 * results back and then delivers the contact events that were queued.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include <algorithm>
#include <map>
#include <string>

#include "Box2DMath.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Contact2DEvents.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

using physics2d::AngleOf;
using physics2d::FromBox2D;
using physics2d::PositionOf;
using physics2d::ToBox2D;

namespace {

// Reads back the address that Attach stored in the user data, so the fixture must be one that
// Attach made.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

b2BodyType TypeOf(Rigidbody2D::BodyType type) {
    switch (type) {
        case Rigidbody2D::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static:
            return b2_staticBody;
        case Rigidbody2D::BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Box2D welds points closer than its linear slop; a smaller shape cannot be built.
constexpr float kSmallest = 0.01f;

// Twice the signed area of the triangle o, a, b: positive for a counterclockwise turn, zero when
// the points lie on one line. The float differences are multiplied in double, which holds their
// products exactly.
double Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x);
}

/// Whether Box2D can build a polygon from these points: at most its vertex limit, and a
/// convex hull with a real area (Box2D would assert, or quietly make a unit box).
bool MakesPolygon(std::vector<b2Vec2> points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
        return false;
    }
    std::sort(points.begin(), points.end(),
              [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Twice the hull's area, from the lower and upper chains (monotone chain).
    std::vector<b2Vec2> hull;
    // The first pass walks the sorted points and leaves the lower chain, the second walks them
    // backwards and leaves the upper one. For the unit square they give (0,0), (1,0) and then
    // (1,1), (0,1).
    for (int pass = 0; pass < 2; ++pass) {
        std::size_t start = hull.size();
        for (b2Vec2 p : points) {
            // A turn that is not strictly counterclockwise drops the middle point, which also
            // removes duplicates and points along a straight side. The start offset keeps the
            // second pass from eating into the first chain.
            while (hull.size() >= start + 2 && Cross(hull[hull.size() - 2], hull.back(), p) <= 0) {
                hull.pop_back();
            }
            hull.push_back(p);
        }
        // The last point of a chain is the first of the other, so it is left out here to appear
        // once.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    double area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        area += Cross({0, 0}, hull[i], hull[(i + 1) % hull.size()]);
    }
    // The sum is twice the area, hence the factor 2: the hull must enclose more than 0.01 * 0.01 =
    // 0.0001. The unit square sums to 2 and passes; points on one line leave fewer than three hull
    // points and fail.
    return hull.size() >= 3 && area > 2 * kSmallest * kSmallest;
}

}  // namespace

/// Box2D's contact callbacks, turned into enter and exit events between colliders. A
/// collider with several fixtures (an edge chain) touches another once however many of its
/// fixtures do. The events wait in a queue that the step delivers when Box2D is done.
class Physics2DWorld::Events final : public b2ContactListener {
public:
    // Box2D is locked while it steps and allows no bodies or fixtures to be made or destroyed
    // then, so the callbacks just count and queue; handlers run later, from Deliver.
    void BeginContact(b2Contact* contact) override { Touch(*contact, +1); }
    void EndContact(b2Contact* contact) override { Touch(*contact, -1); }

    /// Delivers what was queued, oldest first; events queued meanwhile wait for the next step.
    void Deliver() {
        auto due = std::move(queue_);
        queue_.clear();
        for (const Event& e : due) {
            DeliverTo(e, e.a, e.b);
            DeliverTo(e, e.b, e.a);
        }
    }

private:
    struct Side {
        Ref<Collider2D> collider;
        Ref<SceneObject> object;
        Ref<SceneObject> bodyObject;  // the Rigidbody2D's object, when another
        // Copied when the event is queued, so that an exit can still report the tag if the object
        // is gone by delivery.
        std::string tag;
    };
    struct Event {
        bool enter;
        bool trigger;
        Side a, b;
    };

    static Side SideOf(Collider2D& c) {
        Rigidbody2D* rb = c.AttachedRigidbody();
        // Left null when the body sits on the collider's own object, or DeliverTo would call that
        // object's handlers twice.
        SceneObject* bodyObject = rb && &rb->Owner() != &c.Owner() ? &rb->Owner() : nullptr;
        return {&c, &c.Owner(), bodyObject, c.Tag()};
    }

    void Touch(b2Contact& contact, int change) {
        Collider2D* a = ColliderOf(contact.GetFixtureA());
        Collider2D* b = ColliderOf(contact.GetFixtureB());
        if (a == b) {
            return;
        }
        auto ka = reinterpret_cast<std::uintptr_t>(a), kb = reinterpret_cast<std::uintptr_t>(b);
        // Box2D may name the pair in either order, so the smaller address goes first and both
        // orders share one count.
        std::pair<std::uintptr_t, std::uintptr_t> key{std::min(ka, kb), std::max(ka, kb)};
        int& count = touching_[key];
        count += change;
        bool trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
        // With a box sliding over two edges of a chain the count goes 0, 1, 2, 1, 0: enter is
        // queued at the first 1 and exit at the last 0. Testing change keeps the step from 2 down
        // to 1 from queuing a second enter.
        if (count == 1 && change > 0) {
            queue_.push_back({true, trigger, SideOf(*a), SideOf(*b)});
        } else if (count == 0) {
            touching_.erase(key);
            queue_.push_back({false, trigger, SideOf(*a), SideOf(*b)});
        }
    }

    static void DeliverTo(const Event& e, const Side& to, const Side& about) {
        SceneObject* other = about.object.Get();
        // The live tag is preferred, as it may have changed since the event was queued.
        Contact2DEvent event{about.collider, about.object, other ? other->Tag() : about.tag};
        for (const Ref<SceneObject>& ref : {to.object, to.bodyObject}) {
            SceneObject* target = ref.Get();
            if (!target || target->IsBeingDestroyed()) {
                continue;
            }
            // Handlers may add or destroy components, which would upset a loop over Components(),
            // so they are gathered as Refs first.
            std::vector<Ref<Component>> handlers;
            for (const auto& c : target->Components()) {
                if (c->IsActiveAndEnabled() && dynamic_cast<IContact2DHandler*>(c.get())) {
                    handlers.emplace_back(c.get());
                }
            }
            for (const Ref<Component>& handler : handlers) {
                Component* c = handler.Get();
                // Checked again right before the call, because an earlier handler of this same
                // event may have disabled or destroyed this one.
                if (!c || !c->IsActiveAndEnabled() || !c->HasStarted() || c->IsBeingDestroyed()) {
                    continue;
                }
                auto* h = dynamic_cast<IContact2DHandler*>(c);
                if (e.trigger) {
                    e.enter ? h->OnTriggerEnter2D(event) : h->OnTriggerExit2D(event);
                } else {
                    e.enter ? h->OnCollisionEnter2D(event) : h->OnCollisionExit2D(event);
                }
            }
        }
    }

    // Keyed by the colliders' addresses: an exit always comes before a collider is freed.
    std::map<std::pair<std::uintptr_t, std::uintptr_t>, int> touching_;
    std::vector<Event> queue_;
};

struct Physics2DWorld::Box2D {
    b2World world{b2Vec2(0, -9.81f)};
    // Declared after world and therefore destroyed before it, which is why ~Physics2DWorld takes
    // the listener off first.
    Events events;
};

Physics2DWorld::Physics2DWorld(World& world) : world_(world), box2d_(std::make_unique<Box2D>()) {
    box2d_->world.SetContactListener(&box2d_->events);
}

Physics2DWorld::~Physics2DWorld() {
    // With these pointers cleared, a Rigidbody2D that outlives the simulation answers Velocity()
    // from its own field, and its OnDisable() does nothing instead of calling into a destroyed
    // world.
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
    b2Body* body = box2d_->world.GetBodyList();
    for (; body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = ColliderOf(f);
            c->world_ = nullptr;
            c->body_ = c->ownBody_ = nullptr;
            c->rigidbody_ = nullptr;
            c->fixtures_.clear();
        }
    }
    box2d_->world.SetContactListener(nullptr);
}

// Creates the system at the first request, so enabling a Rigidbody2D is enough to bring the
// simulation up.
Physics2DWorld& Physics2DWorld::Of(World& world) {
    if (auto* existing = world.GetSystem<Physics2DWorld>()) {
        return *existing;
    }
    return world.AddSystem<Physics2DWorld>(world);
}

Vec2 Physics2DWorld::Gravity() const {
    return FromBox2D(box2d_->world.GetGravity());
}

void Physics2DWorld::SetGravity(Vec2 gravity) {
    box2d_->world.SetGravity(ToBox2D(gravity));
}

// ---- bodies and colliders ----

void Physics2DWorld::AddBody(Rigidbody2D& rb) {
    if (rb.world_) {
        return;
    }
    const Transform& t = rb.GetTransform();
    b2BodyDef def;
    def.type = TypeOf(rb.bodyType);
    def.position = ToBox2D(PositionOf(t));
    def.angle = AngleOf(t);
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.fixedRotation;
    // A velocity set before the body existed, or saved by RemoveBody, takes effect here. The
    // component keeps degrees per second, Box2D radians.
    def.linearVelocity = ToBox2D(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    rb.body_ = box2d_->world.CreateBody(&def);
    rb.world_ = this;
    // The starting point for PlaceMovedBodies, which takes a difference from these values as a
    // move made by code.
    rb.writtenPosition_ = PositionOf(t);
    rb.writtenAngle_ = def.angle;
    bodies_.push_back(&rb);
    // Must come after body_ is set: Attach ignores a Rigidbody2D without a body and would put the
    // colliders back on static bodies.
    Reattach(rb);
}

void Physics2DWorld::RemoveBody(Rigidbody2D& rb) {
    if (rb.world_ != this) {
        return;
    }
    // Kept in the component so that the motion can be read while disabled and resumes when AddBody
    // runs again.
    rb.velocity_ = FromBox2D(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
    // The body's own fixtures name its colliders, also those already being destroyed.
    std::vector<Collider2D*> moved;
    for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) {
        // A chain has one fixture per edge, so the same collider can turn up several times. The
        // list is completed first because Detach destroys the fixtures being walked.
        if (std::find(moved.begin(), moved.end(), ColliderOf(f)) == moved.end()) {
            moved.push_back(ColliderOf(f));
        }
    }
    // Has to happen before DestroyBody, which frees the remaining fixtures and would leave the
    // colliders holding dangling pointers.
    for (Collider2D* c : moved) {
        Detach(*c);
    }
    box2d_->world.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.world_ = nullptr;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &rb));
    // Colliders that stay stand still without it (unless they are going too).
    for (Collider2D* c : moved) {
        // As body_ is null by now, Attach gives these colliders static bodies of their own.
        if (c->IsActiveAndEnabled() && !c->IsBeingDestroyed() && c->Owner().ActiveInHierarchy()) {
            Attach(*c);
        }
    }
}

// Moves attached colliders to whichever body Attach now finds for them. A child under a nested
// Rigidbody2D is rebuilt too, but Attach looks up its parent body afresh. Contacts end with the
// old fixtures, so touching colliders get an exit and can get a new enter in the next step.
void Physics2DWorld::Reattach(Rigidbody2D& rb) {
    for (Collider2D* c : rb.Owner().GetComponentsInChildren<Collider2D>(true)) {
        if (c->world_ == this) {
            Detach(*c);
            Attach(*c);
        }
    }
}

void Physics2DWorld::Attach(Collider2D& c) {
    if (c.world_) {
        return;
    }
    c.world_ = this;
    c.id_ = nextId_++;
    Rigidbody2D* rb = c.Owner().GetComponentInParent<Rigidbody2D>();
    // A Rigidbody2D that is not in the simulation counts as none, and the collider stands still.
    if (rb && !rb->body_) {
        rb = nullptr;
    }
    const Transform& own = c.GetTransform();
    const Transform& bodyTransform = rb ? rb->GetTransform() : own;
    c.rigidbody_ = rb;
    if (rb) {
        c.body_ = rb->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToBox2D(PositionOf(own));
        def.angle = AngleOf(own);
        c.ownBody_ = c.body_ = box2d_->world.CreateBody(&def);
        stillColliders_.push_back(&c);
    }

    // Points go from the collider's local space (scale included) to the body's frame, which
    // has the body's position and turn but no scale.
    Vec3 origin = bodyTransform.Position();
    Quat unturn = bodyTransform.Rotation().Inverse();
    // For a body at (10, 0) turned 90 degrees counterclockwise, a point at world (10, 2) is first
    // shifted to (0, 2) and then turned back to (2, 0).
    auto toBody = [&](Vec2 p) {
        Vec3 local = unturn * (own.TransformPoint({p.x, p.y, 0}) - origin);
        return b2Vec2(local.x, local.y);
    };
    Collider2D::Outline outline = c.GetOutline();
    std::vector<std::unique_ptr<b2Shape>> shapes;
    std::vector<b2Vec2> points;
    for (Vec2 p : outline.points) {
        points.push_back(toBody(p));
    }
    switch (outline.kind) {
        case Collider2D::Outline::Kind::Circle: {
            Vec3 s = own.LossyScale();
            auto circle = std::make_unique<b2CircleShape>();
            circle->m_p = points.empty() ? b2Vec2(0, 0) : points[0];
            // A Box2D circle cannot become an ellipse, so the larger scale counts, without its
            // sign in case of mirroring: radius 0.5 under scale (2, -3) gives 1.5.
            circle->m_radius =
                std::max(outline.radius * std::max(std::fabs(s.x), std::fabs(s.y)), kSmallest);
            shapes.push_back(std::move(circle));
            break;
        }
        case Collider2D::Outline::Kind::Polygon: {
            // On failure no shape is added: the collider stays attached and has a body, but no
            // fixture that could touch anything.
            if (!MakesPolygon(points)) {
                Log::Error("[Collider2D] " + c.Owner().Name() +
                           ": a polygon needs 3 to 8 points that enclose an area");
                break;
            }
            auto polygon = std::make_unique<b2PolygonShape>();
            polygon->Set(points.data(), static_cast<int>(points.size()));
            shapes.push_back(std::move(polygon));
            break;
        }
        case Collider2D::Outline::Kind::Edges:
            // An open chain: n points make n - 1 edges, the last point is not joined to the first,
            // and fewer than two points make none.
            for (std::size_t i = 1; i < points.size(); ++i) {
                auto edge = std::make_unique<b2EdgeShape>();
                edge->SetTwoSided(points[i - 1], points[i]);
                shapes.push_back(std::move(edge));
            }
            break;
    }
    for (const auto& shape : shapes) {
        b2FixtureDef def;
        def.shape = shape.get();
        def.density = c.density;
        def.friction = c.friction;
        def.restitution = c.bounciness;
        def.isSensor = c.isTrigger;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        // CreateFixture clones the shape, so the local shapes may go when this method returns.
        c.fixtures_.push_back(c.body_->CreateFixture(&def));
    }
}

// Undoes Attach and does nothing for a collider that is not in this world. The collider must still
// be alive, since destroying its fixtures calls Touch, which reads it to queue the exit events.
void Physics2DWorld::Detach(Collider2D& c) {
    if (c.world_ != this) {
        return;
    }
    // Box2D reports the end of every contact of a fixture it destroys.
    for (b2Fixture* f : c.fixtures_) {
        c.body_->DestroyFixture(f);
    }
    c.fixtures_.clear();
    // Set just for a collider without a Rigidbody2D; a shared body belongs to its Rigidbody2D and
    // is destroyed by RemoveBody.
    if (c.ownBody_) {
        box2d_->world.DestroyBody(c.ownBody_);
        stillColliders_.erase(std::find(stillColliders_.begin(), stillColliders_.end(), &c));
    }
    c.body_ = c.ownBody_ = nullptr;
    c.rigidbody_ = nullptr;
    c.world_ = nullptr;
}

// ---- the step ----

void Physics2DWorld::PlaceMovedBodies() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body& body = *rb->body_;
        const Transform& t = rb->GetTransform();
        Vec2 position = PositionOf(t);
        float angle = AngleOf(t);
        if (position != rb->writtenPosition_ || angle != rb->writtenAngle_) {
            // Places the body without changing its velocity, so a moving body carries on from the
            // new spot.
            body.SetTransform(ToBox2D(position), angle);
            // Box2D keeps a resting body asleep through a move, and a sleeping body starts
            // no contacts: a body placed into another collider would never hear of it.
            body.SetAwake(true);
        }
        // Fields changed in code since the last step.
        if (body.GetType() != TypeOf(rb->bodyType)) {
            // Box2D drops the body's contacts when the type changes, so colliders that were
            // touching are sent an exit and may enter again.
            body.SetType(TypeOf(rb->bodyType));
        }
        body.SetGravityScale(rb->gravityScale);
        if (body.IsFixedRotation() != rb->fixedRotation) {
            body.SetFixedRotation(rb->fixedRotation);
        }
    }
    for (Collider2D* c : stillColliders_) {
        const Transform& t = c->GetTransform();
        Vec2 position = PositionOf(t);
        float angle = AngleOf(t);
        // Nothing but this loop moves these bodies after Attach, so Box2D's own values serve as
        // the record of the last placement. Scale is not compared; it went into the shapes when
        // Attach built them.
        if (FromBox2D(c->ownBody_->GetPosition()) != position || c->ownBody_->GetAngle() != angle) {
            c->ownBody_->SetTransform(ToBox2D(position), angle);
        }
    }
}

void Physics2DWorld::WriteBackBodies() {
    for (Rigidbody2D* rb : bodies_) {
        const b2Body& body = *rb->body_;
        if (body.GetType() == b2_staticBody) {
            continue;
        }
        Transform& t = rb->GetTransform();
        Vec2 p = FromBox2D(body.GetPosition());
        // The simulation knows no depth, so z is kept as it was. The rotation is replaced by a
        // pure turn about z, which drops any tilt about x or y.
        t.SetPosition({p.x, p.y, t.Position().z});
        t.SetRotation(Quat::AngleAxis(body.GetAngle() * kRadToDeg, {0, 0, 1}));
        // Read back what the transform holds, so that rounding is not taken for a move.
        rb->writtenPosition_ = PositionOf(t);
        rb->writtenAngle_ = AngleOf(t);
    }
}

// The order matters: moves made by code must reach Box2D before it steps, and transforms are
// written back before Deliver so that handlers see the new positions. Exits queued by Detach
// between steps are delivered here too.
void Physics2DWorld::FixedStep(float seconds) {
    PlaceMovedBodies();
    box2d_->world.Step(seconds, velocityIterations, positionIterations);
    WriteBackBodies();
    box2d_->events.Deliver();
}

}  // namespace engine
