/*
 * Keeps one process-wide set of hooks and sends file reads and failure reports through it, falling
 * back to the defaults where a hook is empty. The reason for a failed disk read travels beside the
 * result in a shared string: readFile clears it, readWholeFile fills it and readFailure puts it
 * into words, so the reason has to be fetched before the next read.
 */
#include "Platform/Skeleton/Hooks.h"

#include "Platform/System/BoundedFile.h"

#include <cstdio>
#include <utility>

namespace skel
{
    Hooks& hooks()
    {
        // Made on first use, so engine globals may install hooks before main, and never
        // destroyed, so an atlas that a global releases at exit still finds them.
        static Hooks* current = new Hooks(defaultHooks());
        return *current;
    }

    Hooks defaultHooks()
    {
        Hooks h;
        h.createPageTexture = [](AtlasPage&, const std::string&) {};
        h.disposePageTexture = [](AtlasPage&) {};
        h.readFile = &readWholeFile;
        // Flushing at once keeps the line from being lost in the buffer if the process dies soon
        // after.
        h.report = [](const std::string& line) { std::printf("%s\n", line.c_str()); std::fflush(stdout); };
        return h;
    }

    // The old hooks are copied before the body overwrites them. Nested scopes must end in reverse
    // order, or an outer set comes back too late.
    ScopedHooks::ScopedHooks(Hooks replacement) : previous(hooks()) { hooks() = std::move(replacement); }

    ScopedHooks::~ScopedHooks() { hooks() = std::move(previous); }

    namespace
    {
        std::string& lastFailure()
        {
            static std::string why;
            return why;
        }
    }

    std::optional<std::string> readWholeFile(const std::string& path)
    {
        std::string text;
        if (!System::ReadBoundedFile(path, text, &lastFailure(), System::MaxJsonFileBytes))
            return std::nullopt;
        return text;
    }

    std::string readFailure()
    {
        const std::string& why = lastFailure();
        // A file that is not there keeps the plain words.
        return why.empty() || why == "does not exist" ? "cannot be read" : "cannot be read (" + why + ")";
    }

    std::optional<std::string> readFile(const std::string& path)
    {
        const Hooks& h = hooks();
        // A custom hook may fail without setting a reason; clearing first keeps readFailure from
        // repeating an older one.
        lastFailure().clear();
        return h.readFile ? h.readFile(path) : readWholeFile(path);
    }

    void report(const std::string& line)
    {
        const Hooks& h = hooks();
        if (h.report)
            h.report(line);
        else
            defaultHooks().report(line);
    }

    std::string pageTextureName(const std::string& path)
    {
        const size_t slash = path.rfind('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        // Starting at index 1 keeps a leading dot, and the first dot found wins: "Menu.v2.png"
        // gives "Menu".
        const size_t dot = name.find('.', 1);
        if (dot != std::string::npos)
            name.erase(dot);
        return name;
    }
}
