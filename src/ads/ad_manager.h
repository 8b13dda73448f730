#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

/// The gateway to the advertising service; survives scene loads, the first live copy wins. On the
/// desktop there is no service: no rewarded video is ever ready.
class AdManager final : public platform::Behaviour {
public:
    static inline platform::Ref<AdManager> Instance;

    /// A rewarded video has been loaded.
    bool isready = false;

    static void Describe(platform::TypeInfo<AdManager>& type);

    [[nodiscard]] bool isRewardedAdReady() const { return isready; }

protected:
    void OnCreate() override;
};
