/*
 * Looks up members of parsed JSON and converts them, recording a message where a type or value is
 * wrong. Each getter goes through member, which turns a missing key or a parent that is no object
 * into a shared null value, and then gives back the value, the fallback or that null. Callers can
 * therefore read several fields in a row and test ok() once afterwards.
 */
#include "Platform/Skeleton/JsonFields.h"

#include "Platform/System/JsonText.h"

#include <cmath>
#include <limits>

namespace skel::detail
{
    namespace
    {
        // A single static null lets lookups return a reference that stays valid. JsonCpp treats
        // null as having size 0 and no member names, so loops over it do not run.
        const Json::Value& nullValue()
        {
            static const Json::Value none;
            return none;
        }
    }

    bool parseJson(const std::string& text, Json::Value& root, std::string& error)
    {
        std::string why;
        if (System::ParseJson(text.data(), text.data() + text.size(), root, why, false))
            return true;
        error = "not valid JSON (" + why + ")";
        return false;
    }

    const Json::Value& member(const Json::Value& parent, const char* key)
    {
        // JsonCpp's find raises an error on a value such as an array or a number, so the type is
        // tested first.
        if (!parent.isObject())
            return nullValue();
        const Json::Value* found = parent.find(key, key + std::char_traits<char>::length(key));
        return found ? *found : nullValue();
    }

    bool JsonFields::fail(const std::string& message)
    {
        // The first message is usually the cause and later ones its results. The false return lets
        // a caller write "return f.fail(...)".
        if (error.empty())
            error = message;
        return false;
    }

    float JsonFields::number(const Json::Value& object, const char* key, float fallback, const std::string& where)
    {
        const Json::Value& v = member(object, key);
        // An explicit null in the file counts as absent and gives the fallback without a failure.
        if (v.isNull())
            return fallback;
        if (!v.isNumeric())
        {
            fail(where + " has a \"" + key + "\" that is not a number");
            return fallback;
        }
        const double d = v.asDouble();
        // Tested before the cast, because converting a double beyond the float range is undefined.
        // 1e39 is refused, as a float ends near 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        {
            fail(where + " has a \"" + key + "\" out of range");
            return fallback;
        }
        return static_cast<float>(d);
    }

    int JsonFields::integer(const Json::Value& object, const char* key, int fallback, const std::string& where)
    {
        const Json::Value& v = member(object, key);
        if (v.isNull())
            return fallback;
        if (!v.isNumeric())
        {
            fail(where + " has a \"" + key + "\" that is not a number");
            return fallback;
        }
        const double d = v.asDouble();
        // The range test is written as a negation so that NaN fails it too. 3.0 passes and gives
        // 3, while 3.5 and 2147483648 are refused.
        if (!(d >= -2147483648.0 && d <= 2147483647.0) || std::floor(d) != d)
        {
            fail(where + " has a \"" + key + "\" that is not a whole number");
            return fallback;
        }
        return static_cast<int>(d);
    }

    std::string JsonFields::text(const Json::Value& object, const char* key, const std::string& fallback,
                                 const std::string& where)
    {
        const Json::Value& v = member(object, key);
        if (v.isNull())
            return fallback;
        if (!v.isString())
        {
            fail(where + " has a \"" + key + "\" that is not a string");
            return fallback;
        }
        return v.asString();
    }

    const Json::Value& JsonFields::array(const Json::Value& object, const char* key, const std::string& where,
                                         bool required)
    {
        const Json::Value& v = member(object, key);
        if (v.isArray())
            return v;
        // Two messages share this expression: an absent list gives 'the skeleton lacks the list
        // "bones"', a wrong type gives 'the skeleton has a "bones" that is not a list'. An absent
        // optional list gives null and no failure.
        if (!v.isNull() || required)
            fail(where + (v.isNull() ? " lacks the list \"" : " has a \"") + key +
                 (v.isNull() ? "\"" : "\" that is not a list"));
        return nullValue();
    }

    const Json::Value& JsonFields::object(const Json::Value& parent, const char* key, const std::string& where,
                                          bool required)
    {
        const Json::Value& v = member(parent, key);
        if (v.isObject())
            return v;
        if (!v.isNull() || required)
            fail(where + (v.isNull() ? " lacks the object \"" : " has a \"") + key +
                 (v.isNull() ? "\"" : "\" that is not an object"));
        return nullValue();
    }
}
