#pragma once

#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"
#include "player/raycast_controller.h"

/// Moves a body through level geometry by rays cast from just inside its box collider: it stops at
/// walls, floors and ceilings, walks up and down slopes, passes upward (and, holding down, downward)
/// through one-way platforms, and reports what it touched in `collisions`.
class Controller2D final : public RaycastController {
public:
    /// What the latest move touched.
    struct CollisionInfo {
        bool above = false;
        bool below = false;
        bool left = false;
        bool right = false;
        /// The last blocking hit of a horizontal or vertical ray; kept across moves.
        platform::RaycastHit ClosestHit;
        bool climbingSlope = false;
        bool descendingSlope = false;
        /// Degrees.
        float slopeAngle = 0.0f;
        float slopeAngleOld = 0.0f;
        /// The displacement as it was passed into the latest move.
        platform::Vec3 velocityOld;
        /// +1 or -1: the direction of the last non-zero horizontal displacement.
        int faceDir = 1;
        bool fallingThroughPlatform = false;

        /// Clears the contact and slope flags, keeping the slope angle as the old one.
        void Reset();
    };

    /// Degrees: the steepest slope a horizontal move walks up, and a downward move follows.
    float maxClimbAngle = 80.0f;
    float maxDescendAngle = 80.0f;
    /// Length of the ledge probe of `isGrounedAhead`.
    float checkGroundAheadLength = 0.35f;
    CollisionInfo collisions;
    /// The input passed with the latest move; only y (down = -1) is read.
    platform::Vec2 playerInput;
    /// When false a move only translates (dead enemies); a downward move still follows slopes.
    bool HandlePhysic = true;

    static void Describe(platform::TypeInfo<Controller2D>& type);

    /// Moves the body by at most `velocity` — this frame's displacement in world units, not a
    /// speed — and fills `collisions`. `standingOnPlatform` (a carrying platform) always ends the
    /// move standing.
    void Move(platform::Vec3 velocity, bool standingOnPlatform = false);
    void Move(platform::Vec3 velocity, platform::Vec2 input, bool standingOnPlatform = false);
    /// Whether there is ground just ahead of the front foot (enemies stop at ledges).
    [[nodiscard]] bool isGrounedAhead(bool isFacingRight);
    void ResetFallingThroughPlatform();

    // The steps of a move; each shortens or bends the displacement in place.
    void HorizontalCollisions(platform::Vec3& velocity);
    void VerticalCollisions(platform::Vec3& velocity);
    void ClimbSlope(platform::Vec3& velocity, float slopeAngle);
    void DescendSlope(platform::Vec3& velocity);

protected:
    void OnFirstFrame() override;

private:
    /// Every hit along a ray, nearest first, but those of the body's own colliders, into a buffer
    /// reused between rays.
    const std::vector<platform::RaycastHit>& Cast(platform::Vec2 origin, platform::Vec2 direction,
                                                  float length);
    [[nodiscard]] bool IsSelf(const platform::RaycastHit& hit) const;
    /// Tells the world where this move's rays will lie, so that it gathers their candidates once.
    void ExpectRays(platform::Vec3 velocity);

    std::vector<platform::RaycastHit> m_hits;
};
