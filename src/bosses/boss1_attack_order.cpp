/*
 * Turns designer text into attack steps and runs them against a boss as an endless sequence.
 * OnEnable parses `steps` into `attackOrders`, and Play starts AttackCo, which walks that list
 * through `current`. Each round pauses, waits until the boss and the game are ready, draws one
 * attack, starts it on the boss and then polls the boss's busy flags until it is over. The boss
 * owns the attacks and their flags; this class only reads the flags, apart from marking a melee as
 * special.
 */
#include "bosses/boss1_attack_order.h"

#include <array>
#include <sstream>

#include "bosses/boss_1.h"
#include "game/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/time/random.h"

namespace {

// The position in this table is cast straight to Attacks, so the order must follow the enum's
// values: "SuperAttack" at index 4 becomes Attacks::SuperAttack. A new attack needs its name at
// the matching index.
constexpr std::array<const char*, 12> kAttackNames = {"None",          "Disappear",   "ThrowStone",
                                                      "SpeedAttack",   "SuperAttack", "FallingObjAttack",
                                                      "FlyingAttack",  "FlyingThrow", "FlyingSpreadBullet",
                                                      "TornadoAttack", "Boomerang",   "specialmeleeattack"};

}  // namespace

void Boss1AttackOrder::Describe(platform::TypeInfo<Boss1AttackOrder>& type) {
    type.Field("BossTarget", &Boss1AttackOrder::BossTarget)
        .Field("steps", &Boss1AttackOrder::steps)
        .Field("current", &Boss1AttackOrder::current)
        .Op("Play", &Boss1AttackOrder::Play);
}

// Reads two numbers, then names up to the end of the text. "1 2 ThrowStone ThrowStone SuperAttack"
// gives a pause of 1 to 2 seconds and the values 2, 2, 4, so ThrowStone is drawn two times in
// three. One unknown name rejects the entire step.
std::optional<AttackOrder> Boss1AttackOrder::ParseStep(const std::string& text, std::string& error) {
    std::istringstream in(text);
    AttackOrder step;
    if (!(in >> step.delayMin >> step.delayMax)) {
        error = "a step starts with its two pause bounds in seconds";
        return std::nullopt;
    }
    // Equal bounds pass and give a fixed pause.
    if (step.delayMin < 0.0f || step.delayMax < step.delayMin) {
        error = "the pause bounds must satisfy 0 <= min <= max";
        return std::nullopt;
    }
    std::string name;
    while (in >> name) {
        bool known = false;
        for (std::size_t i = 0; i < kAttackNames.size(); ++i) {
            if (name == kAttackNames[i]) {
                step.attackRandomList.push_back(static_cast<Attacks>(i));
                known = true;
            }
        }
        if (!known) {
            error = "unknown attack \"" + name + "\"";
            return std::nullopt;
        }
    }
    if (step.attackRandomList.empty()) {
        error = "a step needs at least one attack (None for a pause only)";
        return std::nullopt;
    }
    return step;
}

void Boss1AttackOrder::OnEnable() {
    if (!BossTarget) BossTarget = GetComponent<BOSS_1>();
    // A list that already has entries is kept, so enabling the object again does not append the
    // same steps twice.
    if (!attackOrders.empty() || steps.empty()) return;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::string error;
        if (std::optional<AttackOrder> step = ParseStep(steps[i], error)) {
            attackOrders.push_back(*step);
        } else {
            // A bad step is logged and left out while the others still load. `current` therefore
            // counts parsed steps, which can differ from positions in `steps`.
            GetLog().Error("Boss1AttackOrder on " + Object().Name() + ": step " + std::to_string(i) + " (\"" +
                           steps[i] + "\"): " + error);
        }
    }
}

bool Boss1AttackOrder::Busy(Attacks attack) const {
    const BOSS_1* boss = BossTarget.Get();
    if (!boss) return false;
    switch (attack) {
        case Attacks::Disappear:
            return boss->disapearing;
        case Attacks::SpeedAttack:
            return boss->isAttackSpeed;
        case Attacks::SuperAttack:
            return boss->isSuperAttacking;
        case Attacks::FallingObjAttack:
            return boss->isFallingObjectAttack;
        case Attacks::FlyingAttack:
        case Attacks::FlyingThrow:
        case Attacks::FlyingSpreadBullet:
            return boss->isFlyingAttack;
        case Attacks::TornadoAttack:
            return boss->isTornadoAttacking;
        case Attacks::Boomerang:
            return boss->isBoomerangeAttacking;
        case Attacks::specialmeleeattack:
            return boss->isMeleeAttacking;
        // These two have no busy flag; AttackCo handles their waiting itself.
        case Attacks::ThrowStone:
        case Attacks::None:
            break;
    }
    return false;
}

// The running cycle is stopped first, so repeated calls never leave two cycles choosing attacks.
// `current` is not reset, so the new cycle begins at the step the old one had reached.
void Boss1AttackOrder::Play() {
    StopSequence(AttackCoWork);
    AttackCoWork = StartSequence(AttackCo());
}

platform::Sequence Boss1AttackOrder::AttackCo() {
    if (attackOrders.empty()) co_return;
    for (;;) {
        // `current` can be set from outside as a field, so an index outside the list restarts at
        // the first step.
        if (current < 0 || current >= static_cast<int>(attackOrders.size())) current = 0;
        const AttackOrder& step = attackOrders[static_cast<std::size_t>(current)];
        co_await platform::WaitForSeconds{GetRandom().Range(step.delayMin, step.delayMax)};
        co_await platform::WaitUntil{[this] {
            const BOSS_1* boss = BossTarget.Get();
            return boss && boss->isPlayerInRange && !boss->isMeleeAttacking;
        }};
        // Ends only with a live boss and a game in play, which is what makes the dereference of
        // BossTarget right after it valid.
        co_await platform::WaitWhile{[this] {
            const BOSS_1* boss = BossTarget.Get();
            const GameManager* manager = GameManager::Instance.Get();
            return !boss || boss->isDead || !manager || manager->State != GameState::Playing;
        }};
        BOSS_1& boss = *BossTarget;
        // Looked up again because the waits above span many frames, and a reference into the
        // vector would dangle if the list had been reallocated meanwhile.
        const std::vector<Attacks>& list = attackOrders[static_cast<std::size_t>(current)].attackRandomList;
        const Attacks attack =
            list.empty()
                ? Attacks::None
                : list[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(list.size())))];
        // The attacks are sequences of the boss, so that its death stops them all.
        switch (attack) {
            case Attacks::Disappear:
                boss.StartSequence(boss.DisappearShowCo());
                break;
            case Attacks::ThrowStone:
                boss.StartSequence(boss.ThrowStoneCo());
                break;
            case Attacks::SpeedAttack:
                boss.SpeedAttackCoAction();
                break;
            case Attacks::SuperAttack:
                boss.StartSequence(boss.SuperAttackCo());
                break;
            case Attacks::FallingObjAttack:
                boss.StartSequence(boss.FallingObjectAttackCo());
                break;
            case Attacks::FlyingAttack:
            case Attacks::FlyingThrow:
            case Attacks::FlyingSpreadBullet:
                // The two flags tell the three flying attacks apart: FlyingAttack passes false,
                // false; FlyingThrow true, false; FlyingSpreadBullet true, true.
                boss.StartSequence(boss.FlyingAttackCo(attack != Attacks::FlyingAttack,
                                                       attack == Attacks::FlyingSpreadBullet));
                break;
            case Attacks::TornadoAttack:
                boss.TORNADOAttackCoAction();
                break;
            case Attacks::Boomerang:
                boss.StartSequence(boss.BoomerangAttackCo());
                break;
            case Attacks::specialmeleeattack:
                // Must be set before the call, because MeleeAttack reads it to choose animation
                // and duration; FinishMeleeAttack clears it.
                boss.isspecialmeleeattack = true;
                boss.MeleeAttack();
                break;
            case Attacks::None:
                break;
        }
        // ThrowStone has no flag to poll, so a fixed second stands for its length.
        if (attack == Attacks::ThrowStone) {
            co_await platform::WaitForSeconds{1.0f};
        } else if (attack != Attacks::None) {
            // Gives the attack a frame to raise its flag; polled too early, Busy could report
            // false and the cycle would move on during the attack.
            co_await platform::NextFrame{};
            co_await platform::WaitWhile{[this, attack] { return Busy(attack); }};
        }
        // Advances only after the attack has ended; with three steps the order is 0, 1, 2, 0.
        current = current + 1 >= static_cast<int>(attackOrders.size()) ? 0 : current + 1;
    }
}
