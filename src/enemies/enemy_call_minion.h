#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/sequence.h"

/// Calls minions onto the ground in front of the enemy, a few at a time, with a random pause
/// between calls.
class EnemyCallMinion final : public platform::Behaviour {
public:
    platform::TemplateRef minion;
    /// What counts as ground to stand a minion on.
    platform::LayerMask layerAsGround;
    /// Seconds: bounds of the random pause between calls.
    float delayCallMin = 3.0f;
    float delayCallMax = 6.0f;
    /// World units ahead: bounds of where a minion appears.
    float distanceMin = 1.0f;
    float distanceMax = 3.0f;
    int numberMinionMax = 3;
    /// Game time of the last call.
    float lastCallTime = 0.0f;
    /// A call is looking for ground.
    bool isSpawning = false;
    /// The pause before the next call, seconds.
    float delaySpawn = 0.0f;
    /// The minions called; destroyed ones test absent.
    std::vector<platform::Ref<platform::SceneObject>> listEnemy;

    static void Describe(platform::TypeInfo<EnemyCallMinion>& type);

    /// Minions called that still exist and are active.
    [[nodiscard]] int numberEnemyLive() const;
    [[nodiscard]] bool CanCallMinion() const;
    /// Animation event, through the enemy.
    void CallMinion(bool isFacingRight);

protected:
    void OnFirstFrame() override;

private:
    platform::Sequence RetryCallMinion(bool isFacingRight);
};
