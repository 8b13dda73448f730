#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class SceneObject;

/// A recipe for a tree of scene objects: the content loader makes them from JSON, tests from code.
/// `Build` fills a freshly created root (its components, children, tag, layer, active flag and
/// local transform) while the scene holds every hook back; the scene runs the hooks afterwards.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;
    Template(std::string name, Builder builder) : m_name(std::move(name)), m_builder(std::move(builder)) {}
    virtual ~Template() = default;
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    /// The resource path or template name ("HealthBar", "Player").
    [[nodiscard]] const std::string& Name() const { return m_name; }
    /// Stable across launches and builds: a hash of the name (FNV-1a, 31 bits, never 0).
    [[nodiscard]] int StableId() const;
    virtual void Build(SceneObject& root) const {
        if (m_builder) m_builder(root);
    }

private:
    std::string m_name;
    Builder m_builder;
};

}  // namespace platform
