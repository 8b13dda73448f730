/*
 * Prepares the lookups that animators use while playing. NameIndex is a hash table from names to
 * list positions, and BuildIndex fills one each for parameters, states and clips, then flattens
 * the transitions of every state into one array. That array points into the asset's own vectors,
 * so they must not change afterwards.
 */
#include "platform/anim/controller_asset.h"

#include <algorithm>

namespace platform {

std::string_view AnimParamTypeName(AnimParamType type) {
    switch (type) {
        case AnimParamType::Float:
            return "float";
        case AnimParamType::Int:
            return "int";
        case AnimParamType::Bool:
            return "bool";
        case AnimParamType::Trigger:
            return "trigger";
    }
    return "?";
}

void NameIndex::Build(const std::vector<std::string>& names) {
    m_names = names;
    std::size_t size = 8;
    // A power of two lets the mask replace a division, and staying at least half empty guarantees
    // that probing meets a free slot. Five names get 16 slots.
    while (size < names.size() * 2)
        size *= 2;
    m_slots.assign(size, Slot{});
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first of several equal names wins, so a clip name shared by two states finds the
        // earlier state.
        if (Find(names[i]) >= 0) continue;
        const std::uint64_t h = HashAnimName(names[i]);
        std::size_t s = static_cast<std::size_t>(h) & mask;
        while (m_slots[s].index >= 0)
            s = (s + 1) & mask;
        m_slots[s] = {h, static_cast<int>(i)};
    }
}

void AnimatorControllerAsset::BuildIndex() {
    std::vector<std::string> names;
    names.reserve(parameters.size());
    for (const AnimParameter& p : parameters)
        names.push_back(p.name);
    m_parameters.Build(names);
    names.clear();
    for (const AnimState& s : states)
        names.push_back(s.name);
    m_states.Build(names);
    names.clear();
    for (const AnimState& s : states)
        names.push_back(s.clip.name);
    m_clips.Build(names);

    m_candidates.clear();
    m_candidateStart.clear();
    for (std::size_t s = 0; s < states.size(); ++s) {
        // With 2 candidates for state 0 and 3 for state 1, the starts become 0, 2, 5.
        m_candidateStart.push_back(m_candidates.size());
        const int state = static_cast<int>(s);
        for (const AnimTransition& t : anyState) {
            if (t.to == state && !t.toSelf) continue;
            if (std::find(t.notFrom.begin(), t.notFrom.end(), state) != t.notFrom.end()) continue;
            m_candidates.push_back(&t);
        }
        for (const AnimTransition& t : states[s].transitions)
            m_candidates.push_back(&t);
    }
    // The closing entry lets TransitionsFrom compute the last state's count like any other.
    m_candidateStart.push_back(m_candidates.size());
}

}  // namespace platform
