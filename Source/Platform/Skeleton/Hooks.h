#pragma once
// The three services the engine lends the skeleton runtime (page textures and
// file reading), plus where its one-line failure reports go.
#include <functional>
#include <optional>
#include <string>

namespace skel
{
    struct AtlasPage;

    struct Hooks
    {
        // Called once per page after its atlas has been read; store the texture in page.rendererObject
        // and, when known, the image's size in page.imageWidth and imageHeight.
        std::function<void(AtlasPage& page, const std::string& path)> createPageTexture;
        // Called once per page when its atlas is destroyed.
        std::function<void(AtlasPage& page)> disposePageTexture;
        // The whole file, or none when it cannot be opened, is no regular file or is too large.
        std::function<std::optional<std::string>(const std::string& path)> readFile;
        // One line describing a failure; the default prints it on standard output.
        std::function<void(const std::string& line)> report;
    };

    // The hooks in force. Empty members act as the defaults.
    Hooks& hooks();

    // No page textures, files from disk, reports on standard output.
    Hooks defaultHooks();

    // Installs hooks for a scope and puts the previous ones back (tests, tools).
    class ScopedHooks
    {
    public:
        explicit ScopedHooks(Hooks replacement);
        ~ScopedHooks();
        ScopedHooks(const ScopedHooks&) = delete;
        ScopedHooks& operator=(const ScopedHooks&) = delete;

    private:
        Hooks previous;
    };

    // Reads a whole file from disk (the default file hook): only a regular file within
    // the size limit, so a level naming /dev/zero or a folder gets none.
    std::optional<std::string> readWholeFile(const std::string& path);

    // Why the last readFile gave none, as the failure lines put it ("cannot be read",
    // "cannot be read (is a folder, not a file)").
    std::string readFailure();

    // Goes through the hooks: read a file, report a line.
    std::optional<std::string> readFile(const std::string& path);
    void report(const std::string& line);

    // Texture name of a page image: the text after the last "/" up to the first
    // "." at index 1 or later ("a/b/Menu.png" -> "Menu", "x/.hidden.png" -> ".hidden").
    std::string pageTextureName(const std::string& path);
}
