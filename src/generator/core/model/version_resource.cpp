/*
** version_resource.cpp: the version resource of the resource script.
**
** The texts of the object's record go into the script between quotes,
** escaped as the resource compiler reads a string (esc::RcString): a double
** quote doubled, a backslash doubled, a line break and the other control
** characters as escapes, so the string holds the text and its line stays
** one line, however long. A version text must be four numbers of at
** most 65535 separated by '.' or ','; any other text would make a script
** the resource compiler refuses, so it is reported and the default version
** stands in.
*/
#include "generator/core/model/version_resource.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "generator/core/output/generator_identity.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "platform/dqoz/dqoz.h"
#include "platform/escape/escape.h"

namespace {

// Prefix put before each maker value's name by writeValue, so those names stay apart from the
// object's own unprefixed entries in the same string block.
constexpr const char* kMakerPrefix = "VELMO_";
// The header form uses commas and the string form uses dots; each stands in when the record has no
// usable text, so the resource always carries a version.
constexpr const char* kDefaultHeaderVersion = "1,0,0,0";
constexpr const char* kDefaultStringVersion = "1.0.0.0";

// A null pointer and an empty text both count as absent, so callers skip or default either one the
// same way.
bool present(const char* text)
{
    return text != nullptr && *text != '\0';
}

/* Rewrites every '.' and ',' of the text in place into the separator. */
void setSeparators(char* text, char separator)
{
    // Works in place on the record's own text, so a later call sees the separators the last call
    // left; that is why each writer sets its own before use.
    for (char* p = text; *p; ++p)
        if (*p == '.' || *p == ',')
            *p = separator;
}

/* Four numbers of at most 65535 separated by '.' or ','. */
bool isFourNumbers(std::string_view text)
{
    int parts = 0;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find_first_of(".,", at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view part = text.substr(at, end - at);
        // The five-digit cap is tested before atol, so a long run of digits is refused without
        // overflowing; "99999" has five digits and fails only on the 65535 test.
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string_view::npos ||
            std::atol(std::string(part).c_str()) > 65535)
            return false;
        ++parts;
        at = end + 1;
    }
    return parts == 4;
}

/* The record's version text, when it is usable; an unusable one is
** reported once and forgotten. */
char* usableVersion(char*& text, const char* what, const RCGEN_CONTEXT& context)
{
    // An absent text gives null without a warning, so the writers fall back to the default
    // silently.
    if (!present(text))
        return nullptr;
    if (isFourNumbers(text))
        return text;
    // Only the first 20 characters of the rejected text go into the warning, which names the
    // module.
    P3109_IssueTextMessage('W', "WARNING : " + std::string(what) + " \"" + std::string(text).substr(0, 20) + "\" of " +
                                    context.moduleName + " is not four numbers: 1.0.0.0");
    // Clearing the record's pointer makes RCGEN_WriteStringValues, which checks only presence,
    // fall back to the default too instead of writing the rejected text; so the header must be
    // written before the string values.
    text = nullptr;
    return nullptr;
}

/* A text of the object as a quoted value of the script. */
std::string scriptText(const char* text)
{
    // Used for every text from the object or the context; the maker's values in writeValue go into
    // the script without it.
    return esc::RcString(text);
}

std::string generationTime()
{
    // The clock is read on each call, and the text is year-month-day hours:minutes:seconds; its 19
    // characters fit the 32-byte buffer.
    DQOZ_DATETIME now{};
    DosGetDateTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{now.year}, unsigned{now.month},
                  unsigned{now.day}, unsigned{now.hours}, unsigned{now.minutes}, unsigned{now.seconds});
    return text;
}

void writeValue(GEN_STREAM stream, int iIndent, const char* name, const char* value)
{
    // The %*s pad of 18 minus the name's length lines the values up in one column: "CompanyName"
    // has 11 characters and gets 7 spaces. The literal \0 written in the script ends the string
    // inside the resource.
    RCGEN_WriteIndented(stream, iIndent + 9, "VALUE \"%s%s\",%*s\"%s\\0\"", kMakerPrefix, name,
                        static_cast<int>(18 - std::string_view(name).size()), "", value);
}

void writeObjectValue(GEN_STREAM stream, int iIndent, const char* label, const char* value)
{
    // The label already carries the quoted name, the comma and its padding, so only the escaped
    // value and its \0 follow.
    RCGEN_WriteIndented(stream, iIndent + 9, "VALUE %s\"%s\\0\"", label, scriptText(value).c_str());
}

}  // namespace

void RCGEN_WriteIndented(GEN_STREAM stream, int iIndent, const char* pszFormat, ...)
{
    // With no file behind the stream nothing is written and the call returns quietly.
    FILE* f = P3109_pStreamFile(stream);
    if (!f)
        return;
    /* the line whole, however long its values: a cut line would leave a
       string of the script open */
    va_list args;
    va_start(args, pszFormat);
    // The list is copied before the sizing call because a va_list consumed by vsnprintf cannot be
    // used again for the real write.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, pszFormat, args);
    va_end(args);
    // The string gets exactly length characters and the second call gets size()+1, so its
    // terminator lands at the string's end; a negative length from a format error leaves an empty
    // text, and the line is still written with its indent.
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, pszFormat, again);
    va_end(again);
    // Lines end in CR LF on every platform, and the indent is iIndent spaces made by padding an
    // empty string.
    std::fprintf(f, "%*s%s\r\n", iIndent, "", text.c_str());
}

void RCGEN_WriteVersionHeader(GEN_STREAM stream, RCGEN_CONTEXT& context, int iIndent)
{
    OSRV_VERSION_DATA* v = context.pVersion;
    // Both texts are checked here, before any script line; a rejected one is cleared from the
    // record, so the string block defaults it as well.
    char* fileVersion = v ? usableVersion(v->pszFileVersion, "File version", context) : nullptr;
    char* productVersion = v ? usableVersion(v->pszProductVersion, "Product version", context) : nullptr;
    if (fileVersion)
        setSeparators(fileVersion, ',');
    if (productVersion)
        setSeparators(productVersion, ',');
    RCGEN_WriteIndented(stream, iIndent, "%s", "");
    RCGEN_WriteIndented(stream, iIndent, "%s", "");
    RCGEN_WriteIndented(stream, iIndent, "%d VERSIONINFO", 1);
    RCGEN_WriteIndented(stream, iIndent, "FILEVERSION     %s", fileVersion ? fileVersion : kDefaultHeaderVersion);
    RCGEN_WriteIndented(stream, iIndent, "PRODUCTVERSION  %s", productVersion ? productVersion : kDefaultHeaderVersion);
    RCGEN_WriteIndented(stream, iIndent, "FILEFLAGSMASK   %d", 63);
    // The flags line is chosen when the resource compiler runs, by whether X_DEBUG is defined, not
    // by the generator.
    RCGEN_WriteIndented(stream, iIndent, "#if defined(X_DEBUG)");
    RCGEN_WriteIndented(stream, iIndent, "   FILEFLAGS      0x1L");
    RCGEN_WriteIndented(stream, iIndent, "#else");
    RCGEN_WriteIndented(stream, iIndent, "   FILEFLAGS      0x0L");
    RCGEN_WriteIndented(stream, iIndent, "#endif");
    RCGEN_WriteIndented(stream, iIndent, "FILEOS          %d", 4);
    RCGEN_WriteIndented(stream, iIndent, "FILETYPE        %d", 2);
    RCGEN_WriteIndented(stream, iIndent, "FILESUBTYPE     %d", 0);
    // These BEGIN lines stay open; RCGEN_WriteVersionInfo writes their END lines after the values,
    // so the header cannot be written on its own.
    RCGEN_WriteIndented(stream, iIndent, "BEGIN");
    RCGEN_WriteIndented(stream, iIndent, "   BLOCK \"StringFileInfo\"");
    RCGEN_WriteIndented(stream, iIndent, "   BEGIN");
    RCGEN_WriteIndented(stream, iIndent, "      BLOCK \"040904E4\"");
    RCGEN_WriteIndented(stream, iIndent, "      BEGIN");
}

void RCGEN_WriteMakerValues(GEN_STREAM stream, int iIndent)
{
    // These come from the generator's build, not from the object, so they are the same in every
    // script.
    writeValue(stream, iIndent, "CompanyName", GEN_COMPANY_NAME);
    writeValue(stream, iIndent, "FileVersion", GEN_VERSION_LABEL);
    writeValue(stream, iIndent, "LegalCopyright", GEN_COPYRIGHT);
    writeValue(stream, iIndent, "ProductVersion", GEN_PRODUCT_VERSION_LABEL);
    writeValue(stream, iIndent, "BuildTimeStamp", GEN_BUILD_DATE);
    writeValue(stream, iIndent, "BuildNumber", GEN_BUILD_NUMBER_TEXT);
    writeValue(stream, iIndent, "EPCNumber", GEN_FIX_PACK);
}

void RCGEN_WriteStringValues(GEN_STREAM stream, RCGEN_CONTEXT& context, int iIndent)
{
    const OSRV_VERSION_DATA* v = context.pVersion;
    struct Optional {
        const char* label;
        const char* value;
    };
    // Each optional entry is written only when the record has a non-empty text for it; with no
    // record none is written. Each label carries its own padding so the values line up.
    const Optional optional[] = {
        {"\"CompanyName\",     ", v ? v->pszCompanyName : nullptr},
        {"\"LegalCopyright\",  ", v ? v->pszLegalCopyright : nullptr},
        {"\"LegalTrademarks\", ", v ? v->pszLegalTrademarks : nullptr},
        {"\"ProductName\",     ", v ? v->pszProductName : nullptr},
        {"\"Comments\",        ", v ? v->pszComments : nullptr},
    };
    for (const Optional& o : optional)
        if (present(o.value))
            writeObjectValue(stream, iIndent, o.label, o.value);
    char* productVersion = v ? v->pszProductVersion : nullptr;
    char* fileVersion = v ? v->pszFileVersion : nullptr;
    // The string block needs dots, so the commas the header left are turned back; a text the
    // header rejected is already null here and gets the default.
    if (present(productVersion))
        setSeparators(productVersion, '.');
    if (present(fileVersion))
        setSeparators(fileVersion, '.');
    writeObjectValue(stream, iIndent, "\"ProductVersion\",  ",
                     present(productVersion) ? productVersion : kDefaultStringVersion);
    writeObjectValue(stream, iIndent, "\"FileVersion\",     ",
                     present(fileVersion) ? fileVersion : kDefaultStringVersion);
    writeObjectValue(stream, iIndent, "\"FileDescription\", ", context.moduleName.c_str());
    writeObjectValue(stream, iIndent, "\"InternalName\",    ", context.moduleName.c_str());
    // Written directly because ".DLL" follows the escaped module name inside the same quotes.
    RCGEN_WriteIndented(stream, iIndent + 9, "VALUE \"OriginalFilename\",\"%s.DLL\\0\"",
                        scriptText(context.moduleName.c_str()).c_str());
    // This unprefixed stamp is the time of generation; the prefixed one from
    // RCGEN_WriteMakerValues carries the maker's build date.
    writeObjectValue(stream, iIndent, "\"BuildTimeStamp\",  ", generationTime().c_str());
    writeObjectValue(stream, iIndent, "\"Partition\",       ", context.partition.c_str());
}

void RCGEN_WriteVersionInfo(GEN_STREAM stream, RCGEN_CONTEXT& context, int iIndent)
{
    // The order matters: the header checks the version texts and opens the blocks, the two value
    // writers fill the string table, and the lines below close the table and StringFileInfo before
    // VarFileInfo and the final END.
    RCGEN_WriteVersionHeader(stream, context, iIndent);
    RCGEN_WriteMakerValues(stream, iIndent);
    RCGEN_WriteStringValues(stream, context, iIndent);
    RCGEN_WriteIndented(stream, iIndent, "      END");
    RCGEN_WriteIndented(stream, iIndent, "   END");
    RCGEN_WriteIndented(stream, iIndent, "   BLOCK \"VarFileInfo\"");
    RCGEN_WriteIndented(stream, iIndent, "   BEGIN");
    RCGEN_WriteIndented(stream, iIndent, "      VALUE \"Translation\", 0x409, 1252");
    RCGEN_WriteIndented(stream, iIndent, "   END");
    RCGEN_WriteIndented(stream, iIndent, "END");
    RCGEN_WriteIndented(stream, iIndent, "%s", "");
    RCGEN_WriteIndented(stream, iIndent, "%s", "");
}
