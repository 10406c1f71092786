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
** kept under the value's name, a full stop and the field's name
** ("*HIVAL.PRODCD"). The checker records it under this name and the
** generator finds it and the value it stands for by the same name. */
#ifndef DQOV_PARAMS_VALUE_ENTRY_H
#define DQOV_PARAMS_VALUE_ENTRY_H

#include <string>
#include <string_view>

namespace dqov::valueentry {

/* The special values an entry stands for, in capitals: blanks or zero
** (the first six, the same value), and the highest and lowest value. */
inline constexpr std::string_view kValues[] = {"*BLANK",  "*BLANKS", "*ZERO",  "*ZEROS",
                                               "*ZEROES", "*NULL",   "*HIVAL", "*LOVAL"};

/* Whether `value` (in capitals) is one of the special values above. */
inline bool IsSpecialValue(std::string_view value)
{
    for (std::string_view v : kValues)
        if (value == v)
            return true;
    return false;
}

/* The record name of special value `value` (in capitals) compared with
** field `field` (its name without the name character). */
inline std::string EntryName(std::string_view value, std::string_view field)
{
    std::string name(value);
    name += '.';
    name += field;
    return name;
}

/* The special value an entry's record name stands for ("*HIVAL" of
** "*HIVAL.PRODCD"); empty for any other name. Trailing blanks of a
** fixed-width name are passed over. */
inline std::string_view ValueOf(std::string_view name)
{
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot + 1 >= name.size() || name[dot + 1] == ' ')
        return {};
    const std::string_view value = name.substr(0, dot);
    return IsSpecialValue(value) ? value : std::string_view{};
}

/* Whether the value stands for blanks or zero. */
inline bool IsBlankOrZero(std::string_view value)
{
    return IsSpecialValue(value) && value != "*HIVAL" && value != "*LOVAL";
}

}  // namespace dqov::valueentry

#endif
