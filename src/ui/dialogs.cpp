/*
 * Turns a named JSON dialog file into a list of Dialogs, or into one error text that says where
 * reading stopped. ReadDialogFile checks the name, fetches the text through the Resources service,
 * parses it and then validates each line before building it. Resolve turns portrait and sound
 * names into handles with the resolver for their kind. The first problem ends the read, so callers
 * must test Ok() before using the lines.
 */
#include "ui/dialogs.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/data/resource_resolvers.h"
#include "platform/data/resources.h"

namespace {

using nlohmann::json;

// Sets `field` from the name at `key` through the room that owns that kind of handle.
bool Resolve(platform::Engine& engine, platform::FieldKind kind, const json& line, const char* key,
             void* field, std::string& error, const std::string& place) {
    const auto it = line.find(key);
    // A missing or null name is no error: the field keeps its default.
    if (it == line.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = place + "/" + key + ": expected a name (a string)";
        return false;
    }
    const std::string name = it->get<std::string>();
    const platform::ResourceResolvers::Resolver* resolve = platform::ResourceResolvers::Of(engine).Find(kind);
    // When no resolver is registered for this kind, the name is accepted and the field stays
    // untouched.
    if (resolve && !(*resolve)(name, field)) {
        error = place + "/" + key + ": no " + (kind == platform::FieldKind::Sprite ? "sprite" : "sound") +
                " named \"" + name + "\"";
        return false;
    }
    return true;
}

}  // namespace

std::string DialogFilePath(std::string_view name) {
    return "dialogs/" + std::string(name) + ".json";
}

DialogFileRead ReadDialogFile(platform::Engine& engine, std::string_view name) {
    DialogFileRead read;
    // Used in messages when there is no Resources service; otherwise the service's own file name
    // replaces it below.
    std::string file = "dialogs/" + std::string(name) + ".json";
    // Checked before the name is used to read anything; a non-empty result is the reason for
    // refusing it.
    if (std::string bad = platform::Resources::CheckName(name); !bad.empty()) {
        read.error = "dialog file \"" + std::string(name) + "\": " + bad;
        return read;
    }
    platform::Resources* resources = engine.Service<platform::Resources>();
    if (resources) file = resources->FileName(DialogFilePath(name));
    // A missing service gives nullopt as well, so both cases end in the same error.
    const std::optional<std::string> text =
        resources ? resources->ReadText(DialogFilePath(name)) : std::nullopt;
    if (!text) {
        read.error = file + ": no such dialog file";
        return read;
    }
    // The two flags turn exceptions off, so bad input gives a discarded value, and let the file
    // contain comments.
    const json doc = json::parse(*text, nullptr, false, true);
    if (doc.is_discarded()) {
        read.error = file + ": not valid JSON";
        return read;
    }
    const auto lines = doc.is_object() ? doc.find("lines") : doc.end();
    if (!doc.is_object() || lines == doc.end() || !lines->is_array()) {
        read.error = file + ": expected an object with a \"lines\" list";
        return read;
    }
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const json& line = (*lines)[i];
        // The index counts from 0: the third line of "intro" is reported as "dialogs/intro.json:
        // /lines/2" when the fallback path is in use.
        const std::string place = file + ": /lines/" + std::to_string(i);
        if (!line.is_object()) {
            read.error = place + ": expected an object";
            return read;
        }
        for (const auto& [key, value] : line.items()) {
            static constexpr std::string_view kKeys[] = {"leftIcon", "rightIcon", "isLeftFirst", "messages",
                                                         "soundMessages"};
            // Refusing unknown keys exposes a misspelling such as "isLeftFrist", which would
            // otherwise leave the default in force unnoticed.
            if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
                read.error =
                    place + ": \"" + key +
                    "\" is not a field of a line (leftIcon, rightIcon, isLeftFirst, messages, soundMessages)";
                return read;
            }
        }
        Dialogs d;
        const auto messages = line.find("messages");
        if (messages == line.end() || !messages->is_string()) {
            read.error = place + "/messages: every line needs its text (a string)";
            return read;
        }
        d.messages = messages->get<std::string>();
        if (const auto left = line.find("isLeftFirst"); left != line.end()) {
            // Unlike the icon and sound names, an explicit null is an error here; only leaving the
            // key out gives the default false.
            if (!left->is_boolean()) {
                read.error = place + "/isLeftFirst: expected true or false";
                return read;
            }
            d.isLeftFirst = left->get<bool>();
        }
        // The || chain stops at the first name that fails, so read.error keeps that failure's
        // message.
        if (!Resolve(engine, platform::FieldKind::Sprite, line, "leftIcon", &d.leftIcon, read.error, place) ||
            !Resolve(engine, platform::FieldKind::Sprite, line, "rightIcon", &d.rightIcon, read.error,
                     place) ||
            !Resolve(engine, platform::FieldKind::AudioClip, line, "soundMessages", &d.soundMessages,
                     read.error, place))
            return read;
        // Lines added before a later error stay in the result, which is another reason to check
        // Ok() first.
        read.lines.push_back(std::move(d));
    }
    return read;
}
