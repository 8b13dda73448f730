/*
 * Turns the JSON parameter list into typed parameters, and gathers the names that conditions and
 * transitions look up later. Each list entry adds exactly one entry to a NameList, even when it is
 * broken, so a name's position there is also its index in the loaded list. Problems go to
 * Diagnostics and loading moves on to the next entry, so one pass can report many errors.
 */
#include "platform/anim/load_support.h"

namespace platform::anim_detail {

namespace {

// Leaves `out` alone on an unknown word, so the parameter keeps its initial type.
bool ParseType(std::string_view word, AnimParamType& out) {
    for (AnimParamType t :
         {AnimParamType::Float, AnimParamType::Int, AnimParamType::Bool, AnimParamType::Trigger}) {
        if (AnimParamTypeName(t) == word) {
            out = t;
            return true;
        }
    }
    return false;
}

void LoadParameter(Diagnostics& d, const Json& item, const std::string& at, AnimParameter& p,
                   NameList& names) {
    if (!item.is_object()) {
        d.Error(at, "expected a parameter object {\"name\": ..., \"type\": ...}, found " + Describe(item));
        // The empty name holds this entry's place. Without it, later names would sit one index too
        // low and conditions would pick the wrong parameter.
        names.Add("", at);
        return;
    }
    CheckKeys(d, item, at, {"name", "type", "default"});
    std::string name;
    if (ReadString(d, item, at, "name", name, true) && name.empty())
        d.Error(Child(at, "name"), "must not be empty");
    if (!name.empty()) {
        // Must come before the Add below, or the name would find itself.
        const int earlier = names.Find(name);
        if (earlier >= 0) {
            d.Error(Child(at, "name"), "parameter " + Quote(name) + " is already defined at " +
                                           names.pointers[static_cast<std::size_t>(earlier)]);
        }
    }
    p.name = name;
    names.Add(name, at);

    std::string type;
    // The type decides how "default" is read, so without one the default goes unchecked.
    if (!ReadString(d, item, at, "type", type, true)) return;
    if (!ParseType(type, p.type)) {
        d.Error(Child(at, "type"), "unknown type " + Quote(type) +
                                       Suggest(type, {"float", "int", "bool", "trigger"}) +
                                       "; expected \"float\", \"int\", \"bool\" or \"trigger\"");
        return;
    }
    const Json* def = Member(item, "default");
    if (!def) return;
    switch (p.type) {
        case AnimParamType::Float:
            (void)ReadNumber(d, item, at, "default", p.defaultFloat, false);
            break;
        case AnimParamType::Int:
            (void)ReadInt(d, item, at, "default", p.defaultInt, false);
            break;
        case AnimParamType::Bool:
            (void)ReadBool(d, item, at, "default", p.defaultBool, false);
            break;
        case AnimParamType::Trigger:
            d.Error(Child(at, "default"), "a trigger has no default: it always starts clear");
            break;
    }
}

}  // namespace

void LoadParameters(Diagnostics& d, const Json& list, const std::string& pointer,
                    AnimatorControllerAsset& out, NameList& names) {
    if (!list.is_array()) {
        d.Error(pointer, "expected a list of parameters, found " + Describe(list));
        return;
    }
    out.parameters.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        LoadParameter(d, list[i], At(pointer, i), out.parameters[i], names);
}

// Has to run before any transition is loaded, so that a transition of state 0 can already name
// state 3.
void CollectStateNames(Diagnostics& d, const Json& list, const std::string& pointer, NameList& names) {
    if (!list.is_array()) return;  // LoadStates reports it
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = At(pointer, i);
        const Json* name = Member(list[i], "name");
        // A missing or non-string name becomes empty here without an error; LoadStates reports it
        // when it reads the state.
        std::string text = name && name->is_string() ? name->get<std::string>() : std::string();
        if (!text.empty() && names.Find(text) >= 0) {
            d.Error(Child(at, "name"), "state " + Quote(text) + " is already defined at " +
                                           names.pointers[static_cast<std::size_t>(names.Find(text))]);
        }
        names.Add(std::move(text), at);
    }
}

}  // namespace platform::anim_detail
