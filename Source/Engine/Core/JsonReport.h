#pragma once
// Lines about the values of an object or list file, named by where they stand: the
// file, the object, the component, the field. While a file is read its lines are
// gathered, and a kind of line that comes back in one file prints once, with a count.
#include <string>

namespace Engine
{
    // The file being read; its gathered lines print when the scope ends.
    class JsonFileReport
    {
    public:
        explicit JsonFileReport(const std::string& file);
        ~JsonFileReport();
        JsonFileReport(const JsonFileReport&) = delete;
        JsonFileReport& operator=(const JsonFileReport&) = delete;
    };

    // One step of the place a line names: kind "object", "component", "field", "entry".
    class JsonPlace
    {
    public:
        JsonPlace(const char* kind, const std::string& name);
        ~JsonPlace();
        JsonPlace(const JsonPlace&) = delete;
        JsonPlace& operator=(const JsonPlace&) = delete;
    };

    // Reports `what` at the current place: gathered inside a file, else printed at once.
    // Lines of the same `what` in one file are summed up.
    void ReportJson(const std::string& what);
}
