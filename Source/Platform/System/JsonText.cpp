#include "Platform/System/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

namespace System
{
    namespace
    {
        // JsonCpp reports "* Line 1, Column 15\n  Missing '}' ...\n" and sometimes more
        // lines; the first position and its message make the one line.
        std::string OneLine(const std::string& errors)
        {
            std::istringstream lines(errors);
            std::string line, out;
            int taken = 0;
            while (taken < 2 && std::getline(lines, line))
            {
                size_t from = line.find_first_not_of(" *\t");
                if (from == std::string::npos)
                    continue;
                line = line.substr(from);
                while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                    line.pop_back();
                out += (taken == 0 ? "" : ": ") + line;
                ++taken;
            }
            return out.empty() ? "not valid JSON" : out;
        }
    }

    bool ParseJson(const char* begin, const char* end, Json::Value& out, std::string& reason, bool keepComments)
    {
        out = Json::Value();
        Json::CharReaderBuilder builder;
        builder["collectComments"] = keepComments;
        // The parser counts every value it is inside, the root being the first, and
        // throws before it goes one deeper: the recursion never passes the limit.
        builder["stackLimit"] = MaxJsonDepth;
        std::string errors;
        bool ok = false;
        try
        {
            std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
            ok = reader->parse(begin, end, &out, &errors);
        }
        catch (const std::exception& e)
        {
            // The parser's limits throw; what it read so far is of no use.
            errors = e.what();
            if (errors.find("stackLimit") != std::string::npos)
                errors = "nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
            ok = false;
        }
        if (ok)
            return true;
        out = Json::Value();
        reason = OneLine(errors);
        return false;
    }

    bool IsValidUtf8(const std::string& text)
    {
        const size_t n = text.size();
        for (size_t i = 0; i < n;)
        {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            size_t length = 0;
            unsigned code = 0;
            unsigned least = 0;
            if (c < 0x80)
            {
                ++i;
                continue;
            }
            if (c >= 0xC2 && c <= 0xDF)
                length = 2, code = c & 0x1F, least = 0x80;
            else if (c >= 0xE0 && c <= 0xEF)
                length = 3, code = c & 0x0F, least = 0x800;
            else if (c >= 0xF0 && c <= 0xF4)
                length = 4, code = c & 0x07, least = 0x10000;
            else
                return false;
            if (i + length > n)
                return false;
            for (size_t k = 1; k < length; ++k)
            {
                const unsigned char next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xC0) != 0x80)
                    return false;
                code = (code << 6) | (next & 0x3F);
            }
            // Overlong forms, UTF-16 surrogates and code points past Unicode's end.
            if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
                return false;
            i += length;
        }
        return true;
    }

    std::string ShortestNumberText(double value)
    {
        if (std::isnan(value))
            return "null";
        if (std::isinf(value))
            return value < 0 ? "-1e+9999" : "1e+9999";
        // A double that is exactly a float is a float a component wrote: its shortest
        // text is the float's, which reads back to the same float.
        char buffer[64];
        const float single = static_cast<float>(value);
        std::to_chars_result made;
        if (std::isfinite(single) && static_cast<double>(single) == value)
            made = std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::scientific);
        else
            made = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        const std::string scientific(buffer, made.ptr);
        // "-d.ddde+XX": the sign, the digits, the exponent of the first digit.
        const size_t e = scientific.find('e');
        const bool negative = scientific[0] == '-';
        std::string digits;
        for (size_t i = negative ? 1 : 0; i < e; ++i)
            if (scientific[i] != '.')
                digits += scientific[i];
        const int exponent = std::stoi(scientific.substr(e + 1));
        const int count = static_cast<int>(digits.size());
        // Laid out as printf's %.17g lays it out, a real always with a point or an
        // exponent, so it reads back as a real.
        std::string text = negative ? "-" : "";
        if (exponent < -4 || exponent >= 17)
        {
            text += digits[0];
            if (count > 1)
                text += "." + digits.substr(1);
            char power[16];
            std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
            text += power;
        }
        else if (exponent < 0)
            text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        else if (exponent + 1 >= count)
            text += digits + std::string(static_cast<size_t>(exponent + 1 - count), '0') + ".0";
        else
            text += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
        return text;
    }

    namespace
    {
        std::string QuotedJsonText(const std::string& text)
        {
            std::string out = "\"";
            for (const char c : text)
            {
                const unsigned char u = static_cast<unsigned char>(c);
                switch (c)
                {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (u < 0x20)
                    {
                        char escaped[8];
                        std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                        out += escaped;
                    }
                    else
                        out += c; // bytes past ASCII stay as they are, valid UTF-8 or not
                }
            }
            return out + "\"";
        }

        std::string ScalarText(const Json::Value& value)
        {
            switch (value.type())
            {
            case Json::nullValue:
                return "null";
            case Json::intValue:
                return std::to_string(value.asLargestInt());
            case Json::uintValue:
                return std::to_string(value.asLargestUInt());
            case Json::realValue:
                return ShortestNumberText(value.asDouble());
            case Json::stringValue:
            {
                const char* begin = nullptr;
                const char* end = nullptr;
                value.getString(&begin, &end);
                return QuotedJsonText(std::string(begin, end));
            }
            case Json::booleanValue:
                return value.asBool() ? "true" : "false";
            default:
                return "null";
            }
        }

        // Mirrors the tab-indented styled form our authored files have: members one a
        // line as `"key" : value`, an object or a long array opened on a line of its own,
        // a short array of scalars on one line as `[ a, b ]`. Compact leaves out every
        // space and line end. Numbers in their shortest form, texts byte for byte.
        class StyledText
        {
        public:
            StyledText(std::string& out, bool compact, size_t limit) : out(out), compact(compact), limit(limit) {}

            bool Document(const Json::Value& root)
            {
                if (!compact)
                    CommentBefore(root);
                Value(root);
                if (!compact)
                    CommentAfter(root);
                out += '\n';
                return out.size() <= limit;
            }

        private:
            static constexpr size_t RightMargin = 74;

            bool Over() const { return out.size() > limit; }

            void NewLine()
            {
                if (!compact)
                {
                    out += '\n';
                    out += indent;
                }
            }

            void WithIndent(const std::string& text)
            {
                if (!indented)
                    NewLine();
                out += text;
                indented = false;
            }

            void Push(const std::string& text)
            {
                if (collecting)
                    pieces.push_back(text);
                else
                    out += text;
            }

            void Value(const Json::Value& value)
            {
                if (Over())
                    return;
                switch (value.type())
                {
                case Json::objectValue:
                    Object(value);
                    break;
                case Json::arrayValue:
                    Array(value);
                    break;
                default:
                    Push(ScalarText(value));
                }
            }

            void Object(const Json::Value& value)
            {
                const Json::Value::Members keys = value.getMemberNames();
                if (keys.empty())
                {
                    Push("{}");
                    return;
                }
                WithIndent("{");
                indent += '\t';
                for (size_t i = 0; i < keys.size() && !Over(); ++i)
                {
                    const Json::Value& child = value[keys[i]];
                    if (!compact)
                        CommentBefore(child);
                    WithIndent(QuotedJsonText(keys[i]));
                    out += compact ? ":" : " : ";
                    Value(child);
                    if (i + 1 < keys.size())
                        out += ',';
                    if (!compact)
                        CommentAfter(child);
                }
                indent.pop_back();
                WithIndent("}");
            }

            void Array(const Json::Value& value)
            {
                const Json::ArrayIndex size = value.size();
                if (size == 0)
                {
                    Push("[]");
                    return;
                }
                if (compact)
                {
                    out += '[';
                    for (Json::ArrayIndex i = 0; i < size && !Over(); ++i)
                    {
                        if (i)
                            out += ',';
                        Value(value[i]);
                    }
                    out += ']';
                    return;
                }
                if (!OnOneLine(value))
                {
                    WithIndent("[");
                    indent += '\t';
                    for (Json::ArrayIndex i = 0; i < size && !Over(); ++i)
                    {
                        const Json::Value& child = value[i];
                        CommentBefore(child);
                        if (!indented)
                            NewLine();
                        indented = true;
                        Value(child);
                        indented = false;
                        if (i + 1 < size)
                            out += ',';
                        CommentAfter(child);
                    }
                    indent.pop_back();
                    WithIndent("]");
                    return;
                }
                out += "[ ";
                for (size_t i = 0; i < pieces.size(); ++i)
                    out += (i ? ", " : "") + pieces[i];
                out += " ]";
            }

            // Scalars and empty containers only, no comments, and short enough; the texts
            // are kept in `pieces`.
            bool OnOneLine(const Json::Value& value)
            {
                const Json::ArrayIndex size = value.size();
                pieces.clear();
                if (size * 3 >= RightMargin)
                    return false;
                for (Json::ArrayIndex i = 0; i < size; ++i)
                {
                    const Json::Value& child = value[i];
                    if ((child.isArray() || child.isObject()) && !child.empty())
                        return false;
                    if (HasComment(child))
                        return false;
                }
                collecting = true;
                size_t length = 4 + (size - 1) * 2;
                for (Json::ArrayIndex i = 0; i < size; ++i)
                {
                    Value(value[i]);
                    length += pieces.back().size();
                }
                collecting = false;
                if (length < RightMargin)
                    return true;
                pieces.clear();
                return false;
            }

            static bool HasComment(const Json::Value& value)
            {
                return value.hasComment(Json::commentBefore) || value.hasComment(Json::commentAfterOnSameLine) ||
                       value.hasComment(Json::commentAfter);
            }

            void CommentBefore(const Json::Value& value)
            {
                if (!value.hasComment(Json::commentBefore))
                    return;
                if (!indented)
                    NewLine();
                const std::string comment = value.getComment(Json::commentBefore);
                for (size_t i = 0; i < comment.size(); ++i)
                {
                    out += comment[i];
                    if (comment[i] == '\n' && i + 1 < comment.size() && comment[i + 1] == '/')
                        out += indent;
                }
                indented = false;
            }

            void CommentAfter(const Json::Value& value)
            {
                if (value.hasComment(Json::commentAfterOnSameLine))
                    out += " " + value.getComment(Json::commentAfterOnSameLine);
                if (value.hasComment(Json::commentAfter))
                {
                    NewLine();
                    out += value.getComment(Json::commentAfter);
                }
                indented = false;
            }

            std::string& out;
            const bool compact;
            const size_t limit;
            std::string indent;
            bool indented = true;
            bool collecting = false;
            std::vector<std::string> pieces;
        };
    }

    bool WriteJsonText(const Json::Value& document, std::string& out, bool compact, size_t limit)
    {
        out.clear();
        StyledText writer(out, compact, limit);
        return writer.Document(document);
    }
}
