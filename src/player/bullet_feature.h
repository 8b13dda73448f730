#pragma once

/// The kind of hit a projectile hands to an enemy's damage intake: a plain hit, a blast, or a
/// shock that stuns.
enum class BulletFeature { Normal = 0, Explosion = 1, Shocking = 2 };
