/* The vector entry of a special value in a list of values to check.
**
** RANGECHECK's ranges and VALUECHECK's values reach the run time's checker
** as a group of vector entries, compared with the checked field by value.
** A special value (*BLANK, *ZERO, *HIVAL, ...) has no length of its own,
** and what it stands for depends on the field it is compared with (the
** highest value of a field of 7 digits and 2 decimals is 99999.99, of 4
** characters four bytes of the highest character). Such a value gets an
** entry of its own, shaped as the checked field and set to the value just
** before the check: a used system variable whose record names the field,
** kept under the kind of the value, a full stop and the field's name:
** "*NULL.PRODCD" for blanks or zero (*BLANK, *BLANKS, *NULL, *ZERO, *ZEROS
** and *ZEROES, one value), "*HIGH.PRODCD" for *HIVAL and "*LOW.PRODCD" for
** *LOVAL. The names are short so that the declarations of the entry's
** storage stay within their 79 characters for the longest field name. The
** checker records the entry under this name and the generator finds it,
** and the value it stands for, by the same name. */
#ifndef DQOV_PARAMS_VALUE_ENTRY_H
#define DQOV_PARAMS_VALUE_ENTRY_H

#include <string>
#include <string_view>

namespace dqov::valueentry {

/* The kinds of entry. */
inline constexpr std::string_view kBlankOrZero = "*NULL";
inline constexpr std::string_view kHighest = "*HIGH";
inline constexpr std::string_view kLowest = "*LOW";

/* The kind of entry a special value (in capitals) takes; empty for any
** other value. */
inline std::string_view KindOf(std::string_view value)
{
    for (std::string_view v : {"*BLANK", "*BLANKS", "*NULL", "*ZERO", "*ZEROS", "*ZEROES"})
        if (value == v)
            return kBlankOrZero;
    if (value == "*HIVAL")
        return kHighest;
    if (value == "*LOVAL")
        return kLowest;
    return {};
}

/* Whether `value` (in capitals) is a special value that takes an entry. */
inline bool IsSpecialValue(std::string_view value)
{
    return !KindOf(value).empty();
}

/* The record name of special value `value` (in capitals) compared with
** field `field` (its name without the name character). */
inline std::string EntryName(std::string_view value, std::string_view field)
{
    std::string name(KindOf(value));
    name += '.';
    name += field;
    return name;
}

/* The kind of entry a record name stands for (kBlankOrZero of
** "*NULL.PRODCD"); empty for any other name. */
inline std::string_view KindOfEntry(std::string_view name)
{
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot + 1 >= name.size() || name[dot + 1] == ' ')
        return {};
    const std::string_view kind = name.substr(0, dot);
    for (std::string_view k : {kBlankOrZero, kHighest, kLowest})
        if (kind == k)
            return k;
    return {};
}

}  // namespace dqov::valueentry

#endif
