/*
 * Turns controller JSON into an AnimatorControllerAsset or a list of errors.
 * LoadAnimatorControllerFile checks the name and size, reads the file and passes the text to
 * ParseAnimatorController, which parses it, lets LoadTop fill the asset, and indexes it only if no
 * error was recorded. CheckFrames is a separate pass over a finished controller, for callers that
 * can tell which sprite frames exist.
 */
#include "platform/anim/load_controller.h"

#include <fstream>

#include "platform/anim/load_support.h"
#include "platform/text/fast_json.h"
#include "platform/text/json_error.h"

namespace platform {

using anim_detail::Diagnostics;
using anim_detail::Json;

std::string AnimLoadError::ToString() const {
    return text::ErrorLine(file, pointer, message);
}

std::string AnimLoadResult::ErrorText() const {
    std::string out;
    for (const AnimLoadError& e : errors)
        out += e.ToString() + "\n";
    return out;
}

namespace {

std::string SyntaxMessage(const Json::parse_error& e) {
    return "not valid JSON: " + text::JsonErrorText(e.what());
}

// Keeps going after most errors, so one load can report problems from several sections. Parameters
// come first because states and any-state transitions are read against their names.
void LoadTop(Diagnostics& d, const Json& root, AnimatorControllerAsset& out) {
    if (!root.is_object()) {
        d.Error("", "an animation controller must be a JSON object, found " + anim_detail::Describe(root));
        return;
    }
    anim_detail::CheckKeys(d, root, "", {"parameters", "states", "anyState", "entry", "atlas"});
    (void)anim_detail::ReadString(d, root, "", "atlas", out.atlas, false);

    anim_detail::NameList parameters;
    if (const Json* list = anim_detail::Member(root, "parameters")) {
        anim_detail::LoadParameters(d, *list, "/parameters", out, parameters);
    }

    anim_detail::NameList states;
    const Json* stateList = anim_detail::Member(root, "states");
    if (!stateList) {
        d.Error("/states", "missing; expected a list of states");
    } else {
        // All state names are gathered before any state is read, so a transition can lead to a
        // state further down the list.
        anim_detail::CollectStateNames(d, *stateList, "/states", states);
        anim_detail::LoadStates(d, *stateList, "/states", parameters, states, out);
    }
    if (const Json* list = anim_detail::Member(root, "anyState")) {
        anim_detail::LoadAnyState(d, *list, "/anyState", parameters, states, out);
    }

    std::string entry;
    // `entry` is required. An unknown name leaves out.entry at 0, but the recorded error keeps
    // that controller from being returned.
    if (anim_detail::ReadString(d, root, "", "entry", entry, true)) {
        const int s = states.Find(entry);
        if (s < 0)
            d.Error("/entry", "unknown state " + anim_detail::Quote(entry) +
                                  anim_detail::Suggest(entry, states.Known()));
        else
            out.entry = s;
    }
}

}  // namespace

AnimLoadResult ParseAnimatorController(std::string_view text, std::string_view file, std::string name) {
    AnimLoadResult result;
    Diagnostics d(std::string(file), result.errors);
    Json root;
    try {
        // Anything the fast reader leaves alone, errors included, nlohmann reads and words.
        if (!text::FastParseJson(text, root, false)) root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        d.Error("", SyntaxMessage(e));
        return result;
    } catch (const std::exception& e) {
        // Takes whatever is not a parse_error. That type derives from std::exception, so its
        // handler has to stay first.
        d.Error("", std::string("not valid JSON: ") + e.what());
        return result;
    }
    auto controller = std::make_shared<AnimatorControllerAsset>();
    controller->name = std::move(name);
    controller->file = std::string(file);
    try {
        LoadTop(d, root, *controller);
    } catch (const std::exception& e) {
        // The readers check every type first; this only guards against a gap in that checking.
        d.Error("", std::string("could not be read: ") + e.what());
    }
    d.Finish();
    // A partly filled controller is dropped here, so callers get either a complete one or errors.
    if (!result.errors.empty()) return result;
    // Has to follow LoadTop, since the index stores pointers into vectors that must have stopped
    // growing.
    controller->BuildIndex();
    result.controller = std::move(controller);
    return result;
}

// The name becomes part of a file path, so it is checked folder by folder: "enemies/bat" passes as
// "enemies" and "bat". Refusing "." and ".." keeps it from climbing out of the anim folder.
bool IsValidControllerName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, the name's
    // size, finds an empty part and refuses it. Leading and doubled slashes fail the same way.
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            // Explicit ranges don't depend on the locale, and they leave out backslashes, colons
            // and non-ASCII bytes.
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == ' ' || c == '_' || c == '-' || c == '.';
            if (!ok) return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

AnimLoadResult LoadAnimatorControllerFile(const std::string& contentRoot, std::string_view name) {
    const std::string display = contentRoot + "/anim/" + std::string(name) + ".json";
    AnimLoadResult result;
    // Must come before the file is opened, as `display` already contains the unchecked name.
    if (!IsValidControllerName(name)) {
        result.errors.push_back(
            {contentRoot + "/anim", "",
             "refusing the controller name " + anim_detail::Quote(name) +
                 ": use letters, digits, ' ', '_', '-', '.' and '/' between folder names"});
        return result;
    }
    // Binary mode keeps the byte count equal to the size measured below; translated line ends
    // would make the read come up short on Windows.
    std::ifstream in(display, std::ios::binary);
    if (!in) {
        result.errors.push_back({display, "", "cannot read the file (is the controller name right?)"});
        return result;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, so the sign is tested before the cast to unsigned. The limit
    // applies before any memory is set aside for the text.
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxControllerFileBytes) {
        result.errors.push_back({display, "",
                                 "the file is larger than " + std::to_string(kMaxControllerFileBytes >> 20) +
                                     " MiB; refusing to read it"});
        return result;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), size);
    // Reading fewer bytes than asked sets the fail bit, so a file that shrank meanwhile is
    // reported rather than parsed with zero bytes at its end.
    if (!in) {
        result.errors.push_back({display, "", "cannot read the file"});
        return result;
    }
    return ParseAnimatorController(text, display, std::string(name));
}

// Reports every missing frame, repeats included, with a pointer to its place in the JSON: the
// first frame of the third state is "/states/2/clip/frames/0". An empty result means that
// frameExists accepted them all.
std::vector<AnimLoadError> CheckFrames(const AnimatorControllerAsset& controller,
                                       const std::function<bool(std::string_view)>& frameExists) {
    std::vector<AnimLoadError> out;
    const std::string atlas =
        controller.atlas.empty() ? std::string() : " in atlas \"" + controller.atlas + "\"";
    for (std::size_t s = 0; s < controller.states.size(); ++s) {
        const auto& frames = controller.states[s].clip.frames;
        for (std::size_t f = 0; f < frames.size(); ++f) {
            if (frameExists(frames[f])) continue;
            out.push_back({controller.file,
                           "/states/" + std::to_string(s) + "/clip/frames/" + std::to_string(f),
                           "no frame " + anim_detail::Quote(frames[f]) + atlas});
        }
    }
    return out;
}

}  // namespace platform
