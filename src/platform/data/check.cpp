#include "platform/data/check.h"

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/data/detail/field_value.h"
#include "platform/data/detail/object_blueprint.h"
#include "platform/data/game_settings.h"
#include "platform/data/resources.h"
#include "platform/data/scene_file.h"
#include "platform/log/log.h"

namespace platform {
namespace {

bool Strip(const std::string& path, std::string_view prefix, std::string_view ext, std::string& name) {
    if (path.size() <= prefix.size() + ext.size() || !path.starts_with(prefix) || !path.ends_with(ext))
        return false;
    name = path.substr(prefix.size(), path.size() - prefix.size() - ext.size());
    return true;
}

}  // namespace

ContentCheck CheckContent(const std::string& contentFolder, const std::function<void(Engine&)>& prepare) {
    ContentCheck check;
    Engine engine;
    auto capture = std::make_shared<LogCapture>();
    engine.GetLog().AddSink(capture);
    if (prepare) prepare(engine);

    data_detail::AppendNew(check.errors, LoadGameSettings(engine, contentFolder));
    Resources* resources = engine.Service<Resources>();
    if (!resources) resources = &engine.SetService(std::make_unique<Resources>(engine, contentFolder));

    for (const std::string& path : resources->ListContent()) {
        std::string name;
        if (Strip(path, "scenes/", ".json", name)) {
            ++check.scenes;
            // Held in a batch that never ends, a scene of its own builds without running a hook.
            Scene scratch(engine);
            scratch.BeginBatch();
            data_detail::AppendNew(check.errors, BuildSceneFile(scratch, *resources, name));
            continue;
        }
        const bool isTemplate =
            Strip(path, "templates/", ".json", name) || Strip(path, "resources/", ".json", name);
        const bool isMap = !isTemplate && Strip(path, "resources/", ".tmj", name);
        if (!isTemplate && !isMap) continue;
        (isMap ? check.levelMaps : check.templates) += 1;
        const TemplateLoad load = resources->TryLoadTemplate(name);
        data_detail::AppendNew(check.errors, load.errors);
        if (!load.Ok() || !isMap) continue;
        // Level maps are not built while loading (the game loads them during play); build one here.
        if (const auto* map = dynamic_cast<const data_detail::ContentTemplate*>(load.result.get())) {
            Scene scratch(engine);
            scratch.BeginBatch();
            std::vector<ContentError> errors;
            map->BuildInto(scratch.CreateObject(name), errors);
            data_detail::AppendNew(check.errors, errors);
        }
    }
    // A warning while loading is a problem of the content too (a clip or sprite that falls back, a
    // setting ignored): a clean folder loads without one.
    for (const LogCapture::Line& line : capture->Lines()) {
        if (line.level >= LogLevel::Warning)
            check.logged.push_back(std::string(LogLevelName(line.level)) + ": " + line.text);
    }
    return check;
}

}  // namespace platform
