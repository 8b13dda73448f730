/*
 * Sets up small physics scenes for tests and records the contacts that happen in them. The fixture
 * installs a PhysicsWorld in the scene, and its helpers build on each other: BoxObject combines
 * Object and Box, and Body then adds a rigid body to the result. Log attaches a ContactLog that
 * writes to the fixture's journal, so contacts of several objects end up in one list in the order
 * they were received, and Count looks entries up there.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace platform::testing {

/// Writes "<object>.<event> <other object>" for every contact it receives.
class ContactLog final : public Behaviour {
public:
    explicit ContactLog(std::vector<std::string>* journal_ = nullptr) : journal(journal_) {}
    // Not owned, so it must outlive this component. When it is null, Note writes nothing.
    std::vector<std::string>* journal;
    // A copy of the latest OnCollisionBegin argument; trigger events leave it as it was.
    Collision lastCollision;

    void OnTriggerBegin(Collider& other) override { Note("begin", other); }
    void OnTriggerPersist(Collider& other) override { Note("persist", other); }
    void OnTriggerEnd(Collider& other) override { Note("end", other); }
    void OnCollisionBegin(const Collision& c) override {
        lastCollision = c;
        Note("collide", *c.collider);
    }

private:
    void Note(const char* what, Collider& other) {
        if (journal) journal->push_back(Object().Name() + "." + what + " " + other.Object().Name());
    }
};

class PhysicsFixture : public EngineFixture {
protected:
    // The base constructor has already run, so the engine and the scene exist here.
    PhysicsFixture() {
        RegisterPhysicsTypes(engine.Types());
        world = &PhysicsWorld::Install(GetScene());
    }

    SceneObject& Object(const std::string& name, Vec2 position) {
        SceneObject& o = GetScene().CreateObject(name);
        o.GetTransform().SetPosition(Vec3(position));
        return o;
    }
    BoxCollider& Box(SceneObject& o, Vec2 size, bool trigger = false) {
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }
    /// An object with a box collider (a static body unless given a rigid body).
    SceneObject& BoxObject(const std::string& name, Vec2 position, Vec2 size, bool trigger = false) {
        SceneObject& o = Object(name, position);
        Box(o, size, trigger);
        return o;
    }
    Rigidbody& Body(SceneObject& o, BodyType type) {
        auto& body = o.AddComponent<Rigidbody>();
        // Set after AddComponent, so the component is already on the object when its type changes.
        body.bodyType = type;
        return body;
    }
    ContactLog& Log(SceneObject& o) { return o.AddComponent<ContactLog>(&journal); }
    // Counts exact matches of the whole entry, such as "a.begin b" for a trigger or "a.collide b"
    // for a collision.
    [[nodiscard]] int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
    [[nodiscard]] Vec2 Position(const SceneObject& o) const { return o.GetTransform().Position().xy(); }

    PhysicsWorld* world = nullptr;
    static constexpr LayerMask kAll = LayerMask::Everything();
};

}  // namespace platform::testing
