/*
 * Keeps two stacks shared by the whole program: the files being read and the places within them.
 * The JsonFileReport and JsonPlace scopes push and pop them, and ReportJson reads both to name
 * where a value stands. Scopes must end in reverse order of their start, as each destructor
 * removes whatever is on top.
 */
#include "Engine/Core/JsonReport.h"

#include <cstdio>
#include <vector>

namespace Engine
{
    namespace
    {
        struct Gathered
        {
            std::string what;
            std::string firstLine;
            int count = 0;
        };

        struct FileLines
        {
            std::string file;
            size_t firstPlace = 0;        // places from here on lie inside this file
            std::vector<Gathered> lines;  // in the order each kind first came
        };

        struct Place
        {
            // Only the pointer is kept, so the text must outlive the scope; a string literal does.
            const char* kind;
            std::string name;
        };

        std::vector<FileLines>& Files()
        {
            static std::vector<FileLines> files;
            return files;
        }

        std::vector<Place>& Places()
        {
            static std::vector<Place> places;
            return places;
        }

        std::string Where()
        {
            std::string where;
            size_t first = 0;
            if (!Files().empty())
            {
                where = "\"" + Files().back().file + "\"";
                first = Files().back().firstPlace;
            }
            // Inside a.json, the places object Door and field Size.x give "a.json", object "Door",
            // field "Size.x".
            for (size_t i = first; i < Places().size(); ++i)
                where += (where.empty() ? "" : ", ") + std::string(Places()[i].kind) + " \"" + Places()[i].name + "\"";
            return where;
        }
    }

    JsonFileReport::JsonFileReport(const std::string& file)
    {
        Files().push_back({file, Places().size(), {}});
    }

    JsonFileReport::~JsonFileReport()
    {
        // Copied out before the pop destroys it; later reports go to the enclosing file, if there
        // is one.
        const FileLines done = Files().back();
        Files().pop_back();
        for (const Gathered& line : done.lines)
        {
            if (line.count == 1)
                std::printf("%s\n", line.firstLine.c_str());
            else
                std::printf("%s (%d times in this file; the first is named)\n", line.firstLine.c_str(), line.count);
        }
    }

    JsonPlace::JsonPlace(const char* kind, const std::string& name)
    {
        Places().push_back({kind, name});
    }

    JsonPlace::~JsonPlace()
    {
        Places().pop_back();
    }

    void ReportJson(const std::string& what)
    {
        const std::string where = Where();
        const std::string line = where.empty() ? what : where + ": " + what;
        if (Files().empty())
        {
            std::printf("%s\n", line.c_str());
            return;
        }
        std::vector<Gathered>& lines = Files().back().lines;
        // Kinds are matched on the text alone, without the place: the same complaint about two
        // fields makes one line naming the first, with a count of 2.
        for (Gathered& gathered : lines)
            if (gathered.what == what)
            {
                ++gathered.count;
                return;
            }
        lines.push_back({what, line, 1});
    }
}
