/*
 * Writes values converted at load into a live behaviour's fields. WriteValue hands the field's
 * address to a Writer, which picks the write by field kind and calls itself for array elements.
 * Plain values land at once, and template and resource fields are resolved during the write.
 * Object and behaviour references are queued in the context instead, and AssignRef completes them
 * once the caller has found the target. The alternative held by a value has to match the field
 * kind, because std::get throws on a mismatch.
 */
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/data/detail/field_value.h"
#include "platform/data/resource_resolvers.h"
#include "platform/data/resources.h"

namespace platform::data_detail {
namespace {

std::string_view ResourceKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Sprite:
            return "sprite";
        case FieldKind::AudioClip:
            return "audio clip";
        case FieldKind::AnimController:
            return "animation controller";
        default:
            return "resource";
    }
}

// Holds references only, so the owner, setter and context must outlive it; WriteValue keeps it on
// the stack for a single call.
class Writer {
public:
    Writer(Behaviour& owner, const FieldSetter& setter, WriteContext& context)
        : m_owner(owner), m_setter(setter), m_field(*setter.field), m_context(context) {}

    // `kind` is passed separately from the field description because an array writes its elements
    // with the element kind while m_field still describes the whole array. `index` is -1 for the
    // field itself and matters only to queued references.
    void Write(FieldKind kind, void* field, int index, const FieldValue& value) {
        const auto& v = value.v;
        switch (kind) {
            case FieldKind::Int:
                *static_cast<int*>(field) = std::get<int>(v);
                break;
            case FieldKind::Float:
                *static_cast<float*>(field) = std::get<float>(v);
                break;
            case FieldKind::Bool:
                *static_cast<bool*>(field) = std::get<bool>(v);
                break;
            case FieldKind::String:
                *static_cast<std::string*>(field) = std::get<std::string>(v);
                break;
            case FieldKind::Vec2:
                *static_cast<Vec2*>(field) = std::get<Vec2>(v);
                break;
            case FieldKind::Vec3:
                *static_cast<Vec3*>(field) = std::get<Vec3>(v);
                break;
            case FieldKind::Color:
                *static_cast<Color*>(field) = std::get<Color>(v);
                break;
            case FieldKind::LayerMask:
                *static_cast<LayerMask*>(field) = std::get<LayerMask>(v);
                break;
            case FieldKind::Enum:
                // Enums travel as int and are stored through the callback, since the concrete enum
                // type is not known here. Without a callback the field keeps its value.
                if (m_field.setEnum) m_field.setEnum(field, std::get<int>(v));
                break;
            case FieldKind::ObjectRef:
            case FieldKind::BehaviourRef:
                Reference(kind, field, index, value);
                break;
            case FieldKind::Template:
                Template(field, value);
                break;
            case FieldKind::Sprite:
            case FieldKind::AudioClip:
            case FieldKind::AnimController:
                Resource(kind, field, std::get<ResourceName>(v).name);
                break;
            case FieldKind::Array: {
                const auto& items = std::get<FieldValue::Items>(v);
                // The resize has to come first, because element addresses are taken from the
                // resized array. A list of three items resizes to 3 and then writes elements 0, 1
                // and 2; an empty list leaves an empty array.
                m_field.arrayResize(field, items.size());
                for (std::size_t i = 0; i < items.size(); ++i)
                    Write(m_field.elementKind, m_field.arrayElement(field, i), static_cast<int>(i), items[i]);
                break;
            }
            case FieldKind::Custom:
                break;
        }
    }

private:
    // Clears an object reference at once when the value is empty, and otherwise queues it, since
    // the target may not have been built yet.
    void Reference(FieldKind kind, void* field, int index, const FieldValue& value) {
        if (std::holds_alternative<NoValue>(value.v)) {
            // A behaviour reference cannot be reset without knowing its class; null keeps the default.
            if (kind == FieldKind::ObjectRef && m_field.assignRef) m_field.assignRef(field, nullptr);
            return;
        }
        PendingRef ref;
        ref.owner.Reset(&m_owner);
        ref.field = &m_field;
        // The index is queued rather than the element's address. AssignRef works the address out
        // again, so storage that moves in between does no harm.
        ref.index = index;
        if (const auto* path = std::get_if<ObjectPath>(&value.v))
            ref.target = *path;
        else
            ref.target = std::get<MapObjectId>(value.v);
        ref.place = m_setter.place;
        m_context.refs.push_back(std::move(ref));
    }

    void Template(void* field, const FieldValue& value) {
        auto& out = *static_cast<TemplateRef*>(field);
        if (const auto* ref = std::get_if<TemplateRef>(&value.v)) {
            out = *ref;
            return;
        }
        const auto& pending = std::get<PendingTemplate>(value.v);
        // The lock yields null once the weakly held template has been released. It is then loaded
        // again by name, or the field stays null when there is no Resources to ask.
        out = pending.ref.lock();
        if (!out && m_context.resources) out = m_context.resources->LoadTemplate(pending.name);
    }

    void Resource(FieldKind kind, void* field, const std::string& name) {
        const ResourceResolvers::Resolver* resolver =
            m_context.resolvers ? m_context.resolvers->Find(kind) : nullptr;
        // Without a resolver for this kind the field is left untouched and no error is raised.
        if (!resolver) return;
        // The resolver writes through the raw field address itself; false is reported as an
        // unknown name.
        if (!(*resolver)(name, field)) {
            m_context.errors.push_back({m_context.file, m_setter.place,
                                        FieldLabel(m_owner.Type(), m_field) + ": no " +
                                            std::string(ResourceKindName(kind)) + " named \"" + name + "\""});
        }
    }

    Behaviour& m_owner;
    const FieldSetter& m_setter;
    const FieldDesc& m_field;
    WriteContext& m_context;
};

}  // namespace

void WriteValue(Behaviour& owner, const FieldSetter& setter, WriteContext& context) {
    Writer writer(owner, setter, context);
    writer.Write(setter.field->kind, setter.field->address(owner), -1, setter.value);
}

// Second half of a queued reference, called when the target is known or known to be null.
void AssignRef(const PendingRef& ref, SceneObject* target, const std::string& file,
               std::vector<ContentError>& errors) {
    Behaviour* owner = ref.owner.Get();
    // The owner may have gone since the reference was queued, in which case there is nothing left
    // to write to.
    if (!owner || !ref.field->assignRef) return;
    void* field = ref.field->address(*owner);
    if (ref.index >= 0) field = ref.field->arrayElement(field, static_cast<std::size_t>(ref.index));
    if (ref.field->assignRef(field, target)) return;
    // From here on the assignment was refused. The message lists the behaviour types the target
    // does carry, for example "A, B" for two of them, or "none".
    std::string has;
    if (target) {
        for (Behaviour* b : target->Behaviours())
            has += (has.empty() ? "" : ", ") + b->Type().name;
    }
    errors.push_back({file, ref.place,
                      FieldLabel(owner->Type(), *ref.field) + ": \"" +
                          (target ? target->Name() : std::string{}) +
                          "\" carries no behaviour of the class this field points at (it has: " +
                          (has.empty() ? "none" : has) + ")"});
}

}  // namespace platform::data_detail
