#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/load_controller.h"
#include "platform/log/log.h"

namespace platform::testing {

/// Parses a controller written in the test; fails the test with the loader's errors if it is bad.
inline AnimControllerRef ParseOrFail(std::string_view json, std::string name = "test") {
    AnimLoadResult r = ParseAnimatorController(json, "content/anim/" + name + ".json", name);
    EXPECT_TRUE(r.Ok()) << r.ErrorText();
    return r.controller;
}

/// Writes each event as "Op", "Op(1)", "Op(0.5)" or "Op(text)".
inline std::string EventText(const AnimEvent& e) {
    struct Visit {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int i) const { return "(" + std::to_string(i) + ")"; }
        std::string operator()(float f) const {
            std::string s = std::to_string(f);
            s.erase(s.find_last_not_of('0') + 1);
            return "(" + s + ")";
        }
        std::string operator()(const std::string& s) const { return "(" + s + ")"; }
    };
    return e.operation + std::visit(Visit{}, e.arg);
}

class EventLog final : public AnimEventSink {
public:
    std::vector<std::string> fired;
    void OnAnimEvent(const AnimEvent& e) override { fired.push_back(EventText(e)); }
    [[nodiscard]] int Count(std::string_view text) const {
        int n = 0;
        for (const std::string& f : fired)
            n += f == text ? 1 : 0;
        return n;
    }
};

/// A controller with the shapes the behaviour tests need:
///  idle  (looping, 4 frames at 4 fps = 1 s; events Start at 0, Step(1) at 0.25, Step(2) at 0.5,
///         End at the very end)
///  run   (looping, 1 s; back to idle at the half-pass point once speed drops)
///  jump  (one pass of 0.5 s, then back to idle by exit time)
///  hurt  (any state, on trigger "hit")
inline constexpr std::string_view kTestController = R"({
  "parameters": [
    {"name": "speed", "type": "float"},
    {"name": "combo", "type": "int"},
    {"name": "grounded", "type": "bool", "default": true},
    {"name": "jump", "type": "trigger"},
    {"name": "hit", "type": "trigger"}
  ],
  "states": [
    {"name": "idle",
     "clip": {"frames": ["idle_0", "idle_1", "idle_2", "idle_3"], "fps": 4, "loop": true,
              "events": [{"time": 0.25, "op": "Step", "arg": 1},
                         {"normalizedTime": 1, "op": "End"},
                         {"time": 0, "op": "Start"},
                         {"time": 0.5, "op": "Step", "arg": 2}]},
     "transitions": [
       {"to": "jump", "conditions": [{"param": "jump"}]},
       {"to": "run", "conditions": [{"param": "speed", "op": "greater", "value": 0.1}]}
     ]},
    {"name": "run",
     "clip": {"name": "run_cycle", "frames": ["run_0", "run_1"], "fps": 2},
     "transitions": [
       {"to": "idle", "exitTime": 0.5, "conditions": [{"param": "speed", "op": "less", "value": 0.1}]}
     ]},
    {"name": "jump",
     "clip": {"frames": ["jump_0", "jump_1"], "fps": 4, "loop": false,
              "events": [{"normalizedTime": 1, "op": "Landed"}]},
     "transitions": [{"to": "idle", "exitTime": 1}]},
    {"name": "hurt",
     "clip": {"frames": ["hurt_0"], "fps": 4, "loop": false},
     "transitions": [{"to": "idle", "exitTime": 1}]}
  ],
  "anyState": [
    {"to": "hurt", "conditions": [{"param": "hit"}], "toSelf": true}
  ],
  "entry": "idle"
})";

/// Advances `ticks` times by `dt`.
inline void Advance(Animator& a, AnimEventSink& sink, float dt, int ticks) {
    for (int i = 0; i < ticks; ++i)
        a.Advance(dt, sink);
}

}  // namespace platform::testing
