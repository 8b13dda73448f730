#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/anim/anim_key.h"

namespace platform {

enum class AnimParamType : std::uint8_t { Float, Int, Bool, Trigger };
/// "float", "int", "bool", "trigger": the words the controller files use.
[[nodiscard]] std::string_view AnimParamTypeName(AnimParamType type);

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  ///< bools only; a trigger always starts clear
};

enum class AnimConditionMode : std::uint8_t {
    Greater,    ///< float, int: value > threshold
    Less,       ///< float, int: value < threshold
    Equals,     ///< int
    NotEquals,  ///< int
    True,       ///< bool
    False,      ///< bool
    Set,        ///< trigger: latched; taking the transition clears it
};

struct AnimCondition {
    int parameter = -1;  ///< index into `AnimatorControllerAsset::parameters`
    AnimConditionMode mode = AnimConditionMode::Set;
    float floatThreshold = 0.0f;
    int intThreshold = 0;
};

/// A switch to another state. Every condition must hold; with an exit time the switch also waits
/// for the state's normalised time (see `Animator::Advance` for the exact rule).
struct AnimTransition {
    int to = -1;  ///< index into `AnimatorControllerAsset::states`
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;  ///< normalised (1 = one pass of the clip)
    /// Any-state transitions only: whether it may restart the state it leads to.
    bool toSelf = false;
    /// Any-state transitions only: states it never leaves (indices).
    std::vector<int> notFrom;
};

/// What an animation event hands to the operation it names.
using AnimEventArg = std::variant<std::monostate, int, float, std::string>;

struct AnimEvent {
    float time = 0.0f;  ///< seconds into the clip, 0..length
    std::string operation;
    AnimEventArg arg;
};

struct AnimClip {
    std::string name;
    std::vector<std::string> frames;  ///< sprite frame names, shown in order
    float fps = 12.0f;                ///< frames per second, > 0
    bool loop = true;
    std::vector<AnimEvent> events;  ///< sorted by time; equal times keep file order

    /// Seconds for one pass: frames / fps.
    [[nodiscard]] float Length() const { return fps > 0.0f ? static_cast<float>(frames.size()) / fps : 0.0f; }
};

struct AnimState {
    std::string name;
    AnimClip clip;
    float speed = 1.0f;  ///< multiplies the animator's playback speed, >= 0
    std::vector<AnimTransition> transitions;
};

/// A parsed animation controller: shared, read-only, by every animator that plays it.
class AnimatorControllerAsset final {
public:
    AnimatorControllerAsset() = default;
    // The transition lists BuildIndex makes point into this asset's own vectors.
    AnimatorControllerAsset(const AnimatorControllerAsset&) = delete;
    AnimatorControllerAsset& operator=(const AnimatorControllerAsset&) = delete;

    std::string name;   ///< "hero" for content/anim/hero.json
    std::string file;   ///< how messages name the file ("content/anim/hero.json")
    std::string atlas;  ///< the sprite atlas the frames come from ("hero"), when the file names one
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    /// Tried before the current state's own transitions, in order.
    std::vector<AnimTransition> anyState;
    int entry = 0;  ///< index of the state an animator starts in

    /// Hashes the parameter, state and clip names. Call once after filling the lists.
    void BuildIndex();

    /// The transitions an animator in `state` tries every advance, in the order it tries them: the
    /// any-state ones that may leave it (not into itself unless they may restart it, not from a
    /// state they exclude), then its own. Built by BuildIndex.
    [[nodiscard]] std::span<const AnimTransition* const> TransitionsFrom(int state) const {
        const auto s = static_cast<std::size_t>(state);
        return std::span<const AnimTransition* const>(m_candidates)
            .subspan(m_candidateStart[s], m_candidateStart[s + 1] - m_candidateStart[s]);
    }

    /// Index of the parameter, state, or state whose clip has that name; -1 when absent.
    [[nodiscard]] int FindParameter(AnimKey key) const { return m_parameters.Find(key); }
    [[nodiscard]] int FindState(AnimKey key) const { return m_states.Find(key); }
    [[nodiscard]] int FindClipState(AnimKey key) const { return m_clips.Find(key); }

private:
    // Every state's TransitionsFrom, one after another, so an advance reads one short run of
    // pointers instead of every any-state transition and its exclusions.
    std::vector<const AnimTransition*> m_candidates;
    std::vector<std::size_t> m_candidateStart;  // per state, and one past the last
    NameIndex m_parameters;
    NameIndex m_states;
    NameIndex m_clips;
};

using AnimControllerRef = std::shared_ptr<const AnimatorControllerAsset>;

}  // namespace platform
