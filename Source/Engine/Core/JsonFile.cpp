/*
 * Reads JSON files into documents and writes documents back. ParseJsonFile loads the size-limited
 * text and hands it to ParseJsonText; WriteJsonFile takes its text from JsonToText and swaps the
 * finished file into place. Failures come back as false, with the reason either returned or
 * printed.
 */
#include "Engine/Core/JsonFile.h"

#include "Platform/System/BoundedFile.h"
#include "Platform/System/JsonText.h"
#include "Platform/System/Path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <unistd.h>

namespace Engine
{
    bool ParseJsonText(const std::string& text, Json::Value& out, std::string* errors)
    {
        std::string reason;
        const bool ok = System::ParseJson(text.data(), text.data() + text.size(), out, reason);
        // A success also empties the caller's string, so no older reason is left in it.
        if (errors)
            *errors = ok ? std::string() : reason;
        return ok;
    }

    bool ParseJsonFile(const std::string& path, Json::Value& out, std::string* reason)
    {
        // Cleared before reading, so a caller that reuses its document does not keep the former
        // one when the read fails.
        out = Json::Value();
        std::string text, why;
        bool ok = false;
        if (!System::ReadBoundedFile(System::NativePath(path), text, &why, System::MaxJsonFileBytes))
        {
            // The line that names a file that is not there stays as it was.
            if (!reason && why == "does not exist")
            {
                std::printf("Cannot open \"%s\"\n", path.c_str());
                return false;
            }
        }
        else if (ParseJsonText(text, out, &why))
            ok = true;
        else
            why = "is not valid JSON (" + why + ")";
        if (ok)
            return true;
        if (reason)
            *reason = why;
        else
            std::printf("\"%s\" %s\n", path.c_str(), why.c_str());
        return false;
    }

    std::string JsonToText(const Json::Value& document)
    {
        Json::StreamWriterBuilder builder;
        return Json::writeString(builder, document) + "\n";
    }

    bool WriteJsonFile(const std::string& path, const Json::Value& document)
    {
        const std::string target = System::NativePath(path);
        const std::string temporary = target + ".tmp";
        const std::string text = JsonToText(document);
        // The text reaches the disk before the rename, so a crash or a power cut leaves
        // either the old file or the whole new one.
        int error = 0;
        // Zeroed so that a stale code is not reported; a failure that sets none falls back to EIO.
        errno = 0;
        if (std::FILE* file = std::fopen(temporary.c_str(), "wb"))
        {
            // The order matters: fflush moves the stdio buffer to the system and fsync moves it on
            // to the disk. The first failure skips the rest.
            if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0 ||
                ::fsync(::fileno(file)) != 0)
                error = errno ? errno : EIO;
            // The file is closed even after a failure, and an earlier error is kept over one from
            // closing.
            if (std::fclose(file) != 0 && !error)
                error = errno ? errno : EIO;
            if (!error && std::rename(temporary.c_str(), target.c_str()) != 0)
                error = errno ? errno : EIO;
            if (!error)
                return true;
            std::remove(temporary.c_str());
        }
        else
            error = errno ? errno : EIO;
        std::printf("Could not write \"%s\": %s\n", path.c_str(), std::strerror(error));
        return false;
    }
}
