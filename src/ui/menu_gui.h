#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace platform {
class AnimatorComponent;
class Image;
class Text;
}  // namespace platform

/// The heads-up display: score, coins, darts, lives and the level's three scroll icons.
class Menu_GUI final : public platform::Behaviour {
public:
    static inline platform::Ref<Menu_GUI> Instance;

    platform::Ref<platform::Text> scoreText;
    platform::Ref<platform::Text> bulletText;
    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::Text> liveTxt;
    /// Holds the three scroll icons.
    platform::Ref<platform::SceneObject> scrollGroup;
    /// Triggers "collect" and "isCollected".
    platform::Ref<platform::AnimatorComponent> scroll1Anim;
    platform::Ref<platform::AnimatorComponent> scroll2Anim;
    platform::Ref<platform::AnimatorComponent> scroll3Anim;
    /// The icons themselves: dim until their scroll is found, then in full colour.
    platform::Ref<platform::Image> scroll1Icon;
    platform::Ref<platform::Image> scroll2Icon;
    platform::Ref<platform::Image> scroll3Icon;

    static void Describe(platform::TypeInfo<Menu_GUI>& type);

    /// Shows the scroll icons of the scrolls recorded for `LEVELVALUE`.
    void CheckScrolls(int LEVELVALUE);
    /// Records scroll `ID` (1..3) of the level being played; other IDs do nothing.
    void ScrollCollectAnim(int ID, bool noAnimation);

    /// The score as the display writes it: seven digits with leading zeros.
    [[nodiscard]] static std::string ScoreText(int point);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
};
