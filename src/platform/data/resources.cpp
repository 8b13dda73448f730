/*
 * Loads templates by name, caches them and reports why a load failed. The public calls go through
 * `Acquire`, which validates the name, finds or creates its `Entry` and translates the entry's
 * state into a template or a reason. `Load` picks the file and hands it to `LoadJson` or
 * `LoadMap`, which may come back into `Acquire` for the templates their content refers to.
 * `m_entries` and `m_loading` are shared by these nested calls: the first holds results, the
 * second the names now being loaded, outermost first.
 */
#include "platform/data/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/data/detail/json_template.h"
#include "platform/data/detail/json_text.h"
#include "platform/data/detail/map_template.h"

namespace platform {

using data_detail::ContentTemplate;

// One cached outcome, failures included, so a broken template is not read again until
// `ClearCache`. `tmpl` may be set in a failed entry, which tells a broken file from a missing one;
// `logged` keeps `LoadTemplate` from repeating its errors.
struct Resources::Entry {
    enum class State { Loading, Ready, Failed };
    State state = State::Loading;
    std::shared_ptr<ContentTemplate> tmpl;
    std::vector<ContentError> errors;
    bool logged = false;
};

namespace {

std::optional<std::string> ReadFromFolder(const std::filesystem::path& root, const std::string& contentPath) {
    // Binary mode keeps the bytes as they are on disk, line endings included.
    std::ifstream in(root / std::filesystem::path(contentPath), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string, not `nullopt`: inserting nothing sets the fail bit on
    // `text`, not on `in`.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::vector<std::string> ListFolder(const std::filesystem::path& root) {
    std::vector<std::string> out;
    std::error_code ec;
    // The `error_code` overloads keep the walk from throwing on a file system error. A missing
    // folder gives an empty list, and an error midway ends the walk with what was found so far.
    for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec)) out.push_back(it->path().lexically_relative(root).generic_string());
    }
    // Directory order is unspecified, so sorting makes the listing repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// The files a name may live in, in the order they are tried.
std::vector<std::string> Candidates(const std::string& name) {
    return {"templates/" + name + ".json", "resources/" + name + ".tmj", "resources/" + name + ".json"};
}

// Several references to one broken template would otherwise repeat its errors in the referring
// file's list.
void AppendUnique(std::vector<ContentError>& to, const std::vector<ContentError>& from) {
    for (const ContentError& e : from) {
        if (std::find(to.begin(), to.end(), e) == to.end()) to.push_back(e);
    }
}

}  // namespace

Resources::Resources(Engine& engine, std::string contentFolder)
    : m_engine(&engine), m_rootName(contentFolder) {
    const std::filesystem::path root(contentFolder);
    // `root` is captured by value because the function outlives the constructor's argument.
    m_read = [root](const std::string& path) { return ReadFromFolder(root, path); };
    m_list = [root] { return ListFolder(root); };
}

Resources::Resources(Engine& engine, std::string rootName, ReadFile read, ListFiles list)
    : m_engine(&engine), m_rootName(std::move(rootName)), m_read(std::move(read)), m_list(std::move(list)) {}

// Defined here because `Entry` is incomplete in the header, and destroying the `unique_ptr`s in
// `m_entries` needs the full type.
Resources::~Resources() = default;

std::string Resources::CheckName(std::string_view name) {
    if (name.empty()) return "the resource name is empty";
    for (char c : name) {
        // Where `char` is signed, UTF-8 bytes from 0x80 up are negative and would count as control
        // characters without the cast.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "the resource name contains a control character";
        if (c == '\\') return "resource names use '/' between folders, not '\\'";
        if (c == ':') return "resource names cannot hold drive letters or addresses (':')";
    }
    if (name.front() == '/') return "resource names are relative to the content folder: no leading '/'";
    std::size_t start = 0;
    // `<=` gives a trailing slash its empty last part: for "a/" the second round starts at 2,
    // equal to the size, and finds nothing. For "ab" `start` becomes 3 and the loop ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty()) return "the resource name has an empty part (\"//\" or a trailing '/')";
        if (part == "." || part == "..") return "resource names cannot contain \".\" or \"..\" parts";
        start = end + 1;
    }
    return {};
}

std::string Resources::FileName(std::string_view contentPath) const {
    return m_rootName + "/" + std::string(contentPath);
}

std::optional<std::string> Resources::ReadText(const std::string& contentPath) const {
    if (!m_read) return std::nullopt;
    return m_read(contentPath);
}

const std::vector<std::string>& Resources::ListContent() {
    if (!m_listing) m_listing = m_list ? m_list() : std::vector<std::string>{};
    return *m_listing;
}

// Failed entries go as well, and their `logged` flag with them, so a template that is still broken
// is logged again.
void Resources::ClearCache() {
    // A template still loading is on the stack of this very call chain; keep it.
    std::erase_if(m_entries, [](const auto& e) { return e.second->state != Entry::State::Loading; });
    m_listing.reset();
}

TemplateRef Resources::LoadTemplate(std::string_view name) {
    TemplateLoad load = TryLoadTemplate(name);
    if (load.Ok()) return load.result;
    // Looked up after the load, which is what creates the entry. A name that `CheckName` rejects
    // gets none, so its error is logged on each call.
    auto it = m_entries.find(name);
    const bool first = it == m_entries.end() || !it->second->logged;
    if (it != m_entries.end()) it->second->logged = true;
    if (first) {
        for (const ContentError& e : load.errors)
            m_engine->GetLog().Error(e.ToString());
    }
    return nullptr;
}

TemplateLoad Resources::TryLoadTemplate(std::string_view name) {
    TemplateLoad load;
    std::string problem;
    load.result = Acquire(name, true, problem, load.errors);
    // `Acquire` may explain a failure through `problem` alone, as for a cycle or a bad name; this
    // turns it into an error so that a null result comes with a reason.
    if (!load.result && load.errors.empty()) load.errors.push_back({m_rootName, "", problem});
    return load;
}

TemplateRef Resources::Acquire(std::string_view name, bool needComplete, std::string& problem,
                               std::vector<ContentError>& errors) {
    if (std::string bad = CheckName(name); !bad.empty()) {
        problem = bad + " (\"" + std::string(name) + "\")";
        return nullptr;
    }
    auto it = m_entries.find(name);
    // `Load` runs to the end before returning, so a new entry is Ready or Failed here. Loading is
    // seen only when a template's own load leads back to it.
    Entry& entry = it != m_entries.end() ? *it->second : Load(std::string(name));
    switch (entry.state) {
        case Entry::State::Ready:
            return entry.tmpl;
        case Entry::State::Loading:
            if (!needComplete) return entry.tmpl;
            {
                std::string chain;
                // The chain starts where the name was first entered: with "Menu", "A", "B" loading
                // and "A" wanted again, it reads "A -> B -> A".
                const auto from = std::find(m_loading.begin(), m_loading.end(), name);
                for (auto i = from; i != m_loading.end(); ++i)
                    chain += *i + " -> ";
                problem = "template \"" + std::string(name) + "\" contains itself (" + chain +
                          std::string(name) + ")";
            }
            return nullptr;
        case Entry::State::Failed:
            if (!entry.tmpl) {
                // No file at all: the one message says it, in the referrer's own error.
                problem = entry.errors.empty() ? "template \"" + std::string(name) + "\" is missing"
                                               : entry.errors.front().message;
                return nullptr;
            }
            AppendUnique(errors, entry.errors);
            problem = "template \"" + std::string(name) + "\" has errors (" + entry.tmpl->File() + ")";
            return nullptr;
    }
    return nullptr;
}

bool Resources::IsLoading(std::string_view name) const {
    return std::find(m_loading.begin(), m_loading.end(), name) != m_loading.end();
}

std::string Resources::MissingMessage(const std::string& name) {
    std::string looked;
    for (const std::string& c : Candidates(name))
        looked += (looked.empty() ? "" : ", ") + FileName(c);
    std::vector<std::string> known;
    for (const std::string& path : ListContent()) {
        for (const auto& [prefix, ext] :
             {std::pair{"templates/", ".json"}, {"resources/", ".tmj"}, {"resources/", ".json"}}) {
            const std::string_view p = prefix, x = ext;
            // The strict `>` leaves at least one character for the name. "templates/Coin.json" has
            // 19 characters, less 10 and 5 leaves the 4 of "Coin".
            if (path.size() > p.size() + x.size() && path.starts_with(p) && path.ends_with(x))
                known.push_back(path.substr(p.size(), path.size() - p.size() - x.size()));
        }
    }
    return "no template \"" + name + "\" (looked for " + looked + ")" + DidYouMean(name, known);
}

Resources::Entry& Resources::Load(const std::string& name) {
    auto owned = std::make_unique<Entry>();
    Entry& entry = *owned;
    // The entry is in the map, still Loading, before any file is read, so a reference back to this
    // name finds it instead of recursing without end. `entry` stays valid through nested loads
    // because the object lives on the heap.
    m_entries[name] = std::move(owned);
    m_loading.push_back(name);
    std::optional<std::string> text;
    std::string path;
    for (const std::string& candidate : Candidates(name)) {
        text = ReadText(candidate);
        if (text) {
            path = candidate;
            break;
        }
    }
    if (!text) {
        entry.state = Entry::State::Failed;
        entry.errors.push_back({m_rootName, "", MissingMessage(name)});
    } else if (path.ends_with(".tmj")) {
        LoadMap(entry, name, path, *text);
    } else {
        LoadJson(entry, name, path, *text);
    }
    // Nested loads have removed their own names by now, so the last one is this call's.
    m_loading.pop_back();
    return entry;
}

void Resources::LoadJson(Entry& entry, const std::string& name, const std::string& path,
                         const std::string& text) {
    const std::string file = FileName(path);
    auto tmpl = std::make_shared<data_detail::JsonTemplate>(name, file);
    // Stored before parsing so that content referring back to this template while it loads can
    // already be given the handle.
    entry.tmpl = tmpl;
    std::vector<ContentError> errors;
    auto json = data_detail::ParseJson(text, file, errors);
    std::optional<data_detail::ObjectBlueprint> blueprint;
    if (json) {
        data_detail::ConvertContext context{*m_engine, this, file, errors};
        data_detail::BlueprintCompiler compiler(context);
        blueprint = compiler.Object(*json, "");
    }
    if (blueprint && errors.empty()) {
        tmpl->SetBlueprint(std::move(*blueprint));
        tmpl->SetReady(true);
        // A trial copy in a scene of its own finds what only a built tree can show (paths, the
        // classes behind references, resource names), while running no hook at all.
        Scene scratch(*m_engine);
        scratch.BeginBatch();
        tmpl->BuildInto(scratch.CreateObject(name), errors);
    }
    if (!errors.empty()) {
        // Others may hold the handle since it was stored above, so the template itself must be
        // marked unready, not just the entry.
        tmpl->SetReady(false);
        entry.state = Entry::State::Failed;
        entry.errors = std::move(errors);
        return;
    }
    entry.state = Entry::State::Ready;
}

void Resources::LoadMap(Entry& entry, const std::string& name, const std::string& path,
                        const std::string& text) {
    std::vector<ContentError> errors;
    entry.tmpl = data_detail::LoadMapTemplate(*this, name, path, text, errors);
    // No template counts as a failure even without errors; `Acquire` then falls back to its "is
    // missing" text.
    if (!errors.empty() || !entry.tmpl) {
        if (entry.tmpl) entry.tmpl->SetReady(false);
        entry.state = Entry::State::Failed;
        entry.errors = std::move(errors);
        return;
    }
    entry.state = Entry::State::Ready;
}

}  // namespace platform
