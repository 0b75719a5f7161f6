#include "Platform/Skeleton/JsonCounts.h"

#include "Platform/System/JsonText.h"

#include <cstring>
#include <string_view>

namespace skel::detail
{
    namespace
    {
        struct Frame
        {
            bool object = false;
            bool expectKey = false;
            size_t count = 0; // values held
            size_t limit = 0; // values allowed
            const CountRule* rule = nullptr;
        };

        bool matches(const CountRule& rule, const std::vector<std::string>& path)
        {
            if (rule.path.size() != path.size())
                return false;
            for (size_t i = 0; i < path.size(); ++i)
                if (rule.path[i] != "*" && rule.path[i] != path[i])
                    return false;
            return true;
        }

        bool isDelimiter(char c) { return c != '\0' && std::strchr("{}[],:\"/ \t\r\n", c) != nullptr; }

        class Counter
        {
        public:
            Counter(const std::vector<CountRule>& r, size_t other, size_t values)
                : rules(r), otherLimit(other), valueLimit(values)
            {
            }

            std::string run(const std::string& text)
            {
                const char* p = text.data();
                const char* const end = p + text.size();
                while (p < end)
                {
                    const char c = *p;
                    if (c == '"')
                    {
                        const char* start = ++p;
                        while (p < end && *p != '"')
                            p += *p == '\\' ? 2 : 1;
                        if (p >= end)
                            break;
                        if (!stack.empty() && stack.back().object && stack.back().expectKey)
                        {
                            key.assign(start, p);
                            stack.back().expectKey = false;
                        }
                        else
                            value();
                        ++p;
                    }
                    else if (c == '{' || c == '[')
                    {
                        value();
                        if (stack.size() >= static_cast<size_t>(System::MaxJsonDepth))
                            return ""; // the parser refuses the nesting
                        if (!stack.empty())
                            path.push_back(stack.back().object ? key : "[]");
                        Frame frame;
                        frame.object = c == '{';
                        frame.expectKey = frame.object;
                        frame.limit = otherLimit;
                        if (!stack.empty())
                            for (const CountRule& rule : rules)
                                if (matches(rule, path))
                                {
                                    frame.rule = &rule;
                                    frame.limit = rule.limit * rule.perItem;
                                    break;
                                }
                        stack.push_back(frame);
                        ++p;
                    }
                    else if (c == '}' || c == ']')
                    {
                        if (stack.empty())
                            return "";
                        if (stack.back().count > stack.back().limit)
                            return describe(stack.back());
                        stack.pop_back();
                        if (!path.empty() && !stack.empty())
                            path.pop_back();
                        ++p;
                    }
                    else if (c == ',')
                    {
                        if (!stack.empty() && stack.back().object)
                            stack.back().expectKey = true;
                        ++p;
                    }
                    else if (c == '/' && p + 1 < end && (p[1] == '/' || p[1] == '*'))
                    {
                        const std::string_view close = p[1] == '/' ? "\n" : "*/";
                        const std::string_view rest(p + 2, static_cast<size_t>(end - (p + 2)));
                        const size_t found = rest.find(close);
                        p = found == std::string_view::npos ? end : p + 2 + found + close.size();
                    }
                    else if (c == ':' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
                        ++p;
                    else
                    {
                        const char* start = p;
                        while (p < end && !isDelimiter(*p))
                            ++p;
                        if (p == start)
                            ++p; // a lone slash: broken text the parser will name
                        value();
                    }
                }
                // Cut short: the deepest list already past its limit still gets named.
                for (auto frame = stack.rbegin(); frame != stack.rend(); ++frame)
                    if (frame->count > frame->limit)
                    {
                        stack.resize(static_cast<size_t>(stack.rend() - frame));
                        path.resize(stack.size() - 1);
                        return describe(stack.back());
                    }
                if (values > valueLimit)
                    return std::to_string(values) + " values in all, more than " + std::to_string(valueLimit);
                return "";
            }

        private:
            void value()
            {
                ++values;
                if (!stack.empty())
                    ++stack.back().count;
            }

            std::string describe(const Frame& frame) const
            {
                if (frame.rule)
                    return std::to_string((frame.count + frame.rule->perItem - 1) / frame.rule->perItem) + " " +
                           frame.rule->noun + (frame.rule->where ? frame.rule->where(path) : std::string()) +
                           ", more than " + std::to_string(frame.rule->limit);
                return std::to_string(frame.count) + " entries in " + containerName() + ", more than " +
                       std::to_string(frame.limit);
            }

            // "the file", "\"bones\"", or "an entry of \"bones\"" for a list's entry.
            std::string containerName() const
            {
                size_t i = path.size();
                while (i > 0 && path[i - 1] == "[]")
                    --i;
                if (i == 0)
                    return path.empty() ? "the file" : "an entry of the file";
                const std::string name = "\"" + path[i - 1] + "\"";
                return i == path.size() ? name : "an entry of " + name;
            }

            const std::vector<CountRule>& rules;
            const size_t otherLimit;
            const size_t valueLimit;
            std::vector<Frame> stack;
            std::vector<std::string> path; // names of the open containers below the root
            std::string key;               // the member name last read
            size_t values = 0;
        };
    } // namespace

    std::string countPastLimit(const std::string& text, const std::vector<CountRule>& rules, size_t otherLimit,
                               size_t valueLimit)
    {
        return Counter(rules, otherLimit, valueLimit).run(text);
    }
} // namespace skel::detail
