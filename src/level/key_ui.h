#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace platform {
class AnimatorComponent;
class Graphic;
}  // namespace platform

/// The heads-up key icon: shown while the hero carries a key. Its animation controller (when it
/// has one) gets bools "get", "got" and trigger "use"; its own picture is drawn only while a key is
/// held, so the icon works without one.
class KeyUI final : public platform::Behaviour {
public:
    static inline platform::Ref<KeyUI> Instance;

    /// Fetched when created: bools "get", "got" and trigger "use".
    platform::Ref<platform::AnimatorComponent> anim;

    static void Describe(platform::TypeInfo<KeyUI>& type);

    void Get();
    void Used();

    /// The icon's animation state: a key was picked up in this scene / is held.
    [[nodiscard]] bool IsGet() const { return m_get; }
    [[nodiscard]] bool IsGot() const { return m_got; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void SetBool(const char* name, bool value);
    void ShowPicture();

    platform::Ref<platform::Graphic> m_picture;

    bool m_get = false;
    bool m_got = false;
};
