/*
 * A behaviour that turns the hooks it receives into text, so tests can compare call order as a
 * list of strings. Each overridden hook goes through `Note`, which appends to a journal several
 * recorders can share.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace platform::testing {

/// Writes "<name>.<hook>" to a shared journal for every hook it receives.
class Recorder : public Behaviour {
public:
    std::string label = "r";
    // Not owned, so it must outlive the recorder, whose destroy hook still writes to it. When
    // null, nothing is recorded.
    std::vector<std::string>* journal = nullptr;
    int updates = 0;

    Recorder() = default;
    Recorder(std::string label_, std::vector<std::string>* journal_)
        : label(std::move(label_)), journal(journal_) {}

    // Exposes the label and two operations to the type registry by name.
    static void Describe(TypeInfo<Recorder>& type) {
        type.Field("label", &Recorder::label).Op("Ping", &Recorder::Ping).Op("Add", &Recorder::Add);
    }
    void Ping() { Note("Ping"); }
    void Add(int n) { Note("Add" + std::to_string(n)); }

protected:
    void Note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnUpdate() override {
        // Counted even when there is no journal.
        ++updates;
        Note("update");
    }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

}  // namespace platform::testing
