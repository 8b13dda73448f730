#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

/// The continue offer on the panel the menu controller opens 1 s after a death. A stored life pays
/// at once; otherwise the game clock stops and the offer counts frames down, paid with coins or a
/// rewarded video, or declined. Keyboards work its buttons through the panel's
/// `MenuKeys`.
class Menu_AskSaveMe final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> timerTxt;
    platform::Ref<platform::Image> timerImage;
    /// Length of the offer in countdown units.
    float timer = 10.0f;
    float timerCountDown = 0.0f;
    platform::Ref<platform::Button> btnSaveByCoin;
    platform::Ref<platform::Button> btnWatchVideoAd;
    /// Units removed per frame (the clock is stopped, so the countdown counts frames).
    float timeStep = 0.02f;

    static void Describe(platform::TypeInfo<Menu_AskSaveMe>& type);

    void SaveByCoin();
    void WatchVideoAd();
    /// Declines the offer: the run is over.
    void levelfail();
    /// Called by the advertising service once the offer's rewarded video was watched.
    void SaveUser();
    void Continue();

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    [[nodiscard]] bool CanPayWithCoins() const;
    [[nodiscard]] bool VideoReady() const;
    void EndOffer();

    bool m_open = false;
};
