/*
 * Implements a scene node's own state changes and leaves their consequences to the scene.
 * Activation, re-parenting and new behaviours are recorded here first, then reported to the scene.
 * Destroyed children and behaviours may still sit in the underlying lists, so the walks that
 * return or message them filter on the destroyed flag.
 */
#include "platform/core/scene_object.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    // An out-of-range layer such as 32 or -1 is ignored and the old one stays.
    if (layer >= 0 && layer < 32) {
        m_layer = layer;
        m_transform.Touch();  // physics re-reads filters with the pose
    }
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active || m_destroyed) return;
    m_activeSelf = active;
    m_scene->OnActiveChanged(*this);
}

SceneObject* SceneObject::Parent() const {
    Transform* p = m_transform.Parent();
    return p ? &p->Object() : nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> out;
    out.reserve(m_transform.Children().size());
    for (Transform* t : m_transform.Children()) {
        if (!t->Object().m_destroyed) out.push_back(&t->Object());
    }
    return out;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    m_transform.SetParent(parent ? &parent->GetTransform() : nullptr, keepWorld);
}

void SceneObject::OnParentChanged() {
    // Raised before the scene is told, so code run by the activation change already sees cached
    // hierarchy searches as stale.
    NoteStructureChanged();
    m_scene->OnActiveChanged(*this);
}

Behaviour& SceneObject::AddComponent(std::unique_ptr<Behaviour> behaviour, std::type_index type) {
    Behaviour& ref = *behaviour;
    Attach(std::move(behaviour), type);
    return ref;
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour, std::type_index type) {
    Behaviour& b = *behaviour;
    // Owner and type must be set before registration, which can run creation hooks at once on an
    // active object.
    b.m_object = this;
    b.m_type = &m_scene->GetEngine().Types().FindOrAnonymous(type);
    m_behaviours.push_back(std::move(behaviour));
    NoteStructureChanged();
    m_scene->RegisterBehaviour(b);
}

std::vector<Behaviour*> SceneObject::Behaviours() const {
    std::vector<Behaviour*> out;
    out.reserve(m_behaviours.size());
    for (const auto& b : m_behaviours) {
        if (!b->m_destroyed) out.push_back(b.get());
    }
    return out;
}

BehaviourSnapshot::BehaviourSnapshot(const SceneObject& object) {
    (void)object.AnyBehaviour([this](Behaviour& b) {
        m_list->push_back(&b);
        // Returning false keeps AnyBehaviour going, so every live behaviour is collected.
        return false;
    });
}

int SceneObject::SendMessage(std::string_view operation, const OpArg& arg, bool requireReceiver) {
    int received = 0;
    // A receiver may add behaviours to this object; walk a snapshot.
    for (Behaviour* b : BehaviourSnapshot(*this)) {
        // An earlier receiver may have destroyed this one after the snapshot was taken.
        if (b->m_destroyed) continue;
        if (b->CallOperation(operation, arg)) ++received;
    }
    if (received == 0 && requireReceiver) {
        m_scene->GetEngine().GetLog().Error("SendMessage " + std::string(operation) +
                                            " has no receiver! (object \"" + m_name + "\")");
    }
    return received;
}

void SceneObject::RefreshActiveInHierarchy(std::vector<SceneObject*>& turnedOn,
                                           std::vector<SceneObject*>& turnedOff) {
    const SceneObject* parent = Parent();
    // Reads the parent's cached flag, so parents must be refreshed before children. With the
    // parent off, a child whose own flag is on still gets false and joins turnedOff if it was on
    // before.
    const bool now = m_activeSelf && (!parent || parent->m_activeInHierarchy);
    if (now != m_activeInHierarchy) {
        m_activeInHierarchy = now;
        (now ? turnedOn : turnedOff).push_back(this);
    }
    for (Transform* c : m_transform.Children())
        c->Object().RefreshActiveInHierarchy(turnedOn, turnedOff);
}

}  // namespace platform
