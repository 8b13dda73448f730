#pragma once

#include "platform/data/detail/object_blueprint.h"

namespace platform::data_detail {

/// A template from a JSON file: one object tree, checked when loaded.
class JsonTemplate final : public ContentTemplate {
public:
    using ContentTemplate::ContentTemplate;

    void SetBlueprint(ObjectBlueprint blueprint) { m_blueprint = std::move(blueprint); }
    void BuildInto(SceneObject& root, std::vector<ContentError>& errors) const override;
    [[nodiscard]] const ObjectBlueprint* RootBlueprint() const override { return &m_blueprint; }

private:
    ObjectBlueprint m_blueprint;
};

/// The last part of a resource name: what a copy is called when its file names no root object.
[[nodiscard]] std::string LastPart(std::string_view name);

}  // namespace platform::data_detail
