#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/sequence.h"

class BOSS_1;

enum class Attacks {
    None = 0,
    Disappear = 1,
    ThrowStone = 2,
    SpeedAttack = 3,
    SuperAttack = 4,
    FallingObjAttack = 5,
    FlyingAttack = 6,
    FlyingThrow = 7,
    FlyingSpreadBullet = 8,
    TornadoAttack = 9,
    Boomerang = 10,
    specialmeleeattack = 11,
};

/// One step of a boss's attack order: a random pause, then one attack drawn from the list (repeat
/// an entry to weight it).
struct AttackOrder {
    float delayMin = 1.0f;
    float delayMax = 2.0f;
    std::vector<Attacks> attackRandomList;
};

/// The designed rhythm of a boss fight: from the boss's `Play` on, a pause and an attack per step,
/// the steps in a cycle. It never chooses while the game is not playing, and a dead boss keeps it
/// waiting for good.
class Boss1AttackOrder final : public platform::Behaviour {
public:
    platform::Ref<BOSS_1> BossTarget;
    std::vector<AttackOrder> attackOrders;
    /// How a template or map writes the steps, one text per step: the pause bounds, then the
    /// attack names ("1 2 ThrowStone ThrowStone SuperAttack"). Read into `attackOrders` when
    /// enabled, unless the steps were set in code.
    std::vector<std::string> steps;
    platform::SequenceHandle AttackCoWork;
    int current = 0;

    static void Describe(platform::TypeInfo<Boss1AttackOrder>& type);

    void Play();

    /// One step from its text; empty (with the reason in `error`) when it does not read.
    [[nodiscard]] static std::optional<AttackOrder> ParseStep(const std::string& text, std::string& error);

protected:
    void OnEnable() override;

private:
    platform::Sequence AttackCo();
    /// Whether the boss still runs `attack` (by its busy flag); a boss that is gone is idle.
    [[nodiscard]] bool Busy(Attacks attack) const;
};
