/*
 * Fills an empty TypeRegistry through RegisterRenderTypes and then looks up types, fields and
 * operations by their string names. A table of type, field and expected kind drives one loop, so
 * covering another field takes one more row. After the loop come checks on which types can be
 * created and on one named operation.
 */
#include <gtest/gtest.h>

#include "platform/core/type_registry.h"
#include "platform/render/register.h"

namespace platform::testing {
namespace {

TEST(RenderRegistration, DesignerFieldsAreReachableByNameWithTheirKinds) {
    TypeRegistry registry;
    RegisterRenderTypes(registry);
    struct Case {
        const char* type;
        const char* field;
        FieldKind kind;
    };
    const Case cases[] = {
        {"SpriteRenderer", "sprite", FieldKind::Sprite},
        {"SpriteRenderer", "color", FieldKind::Color},
        {"SpriteRenderer", "sortingLayerName", FieldKind::String},  // from the Renderer base
        {"SpriteRenderer", "sortingOrder", FieldKind::Int},
        {"LineRenderer", "points", FieldKind::Array},
        {"LineRenderer", "textureMode", FieldKind::Enum},
        {"ParticleEmitter", "emitting", FieldKind::Bool},
        {"TileMapRenderer", "color", FieldKind::Color},
        {"TrailEffect", "allowGhost", FieldKind::Bool},
        {"TrailEffect", "sortingOrder", FieldKind::Int},
        {"Camera", "orthographicSize", FieldKind::Float},
    };
    for (const Case& c : cases) {
        const TypeDesc* type = registry.Find(c.type);
        // ASSERT ends the test here because type is dereferenced next; the streamed name tells
        // which row failed.
        ASSERT_NE(type, nullptr) << c.type;
        const FieldDesc* field = type->FindField(c.field);
        ASSERT_NE(field, nullptr) << c.type << "." << c.field;
        EXPECT_EQ(field->kind, c.kind) << c.type << "." << c.field;
    }
    EXPECT_FALSE(registry.Find("Renderer")->create);  // abstract: never placed on its own
    EXPECT_TRUE(registry.Find("SpriteRenderer")->create);
    // Operations have their own lookup, FindOp, apart from FindField.
    EXPECT_NE(registry.Find("ParticleEmitter")->FindOp("Emit"), nullptr);
}

}  // namespace
}  // namespace platform::testing
