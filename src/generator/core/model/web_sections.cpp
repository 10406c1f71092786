/*
** web_sections.cpp: the web-enabled function's sections, its text tag
** tables and the data lines of extended fields.
*/
#include "generator/core/model/web_sections.h"

#include "generator/core/model/definitions.h"
#include "generator/core/model/field_helpers.h"
#include "generator/core/model/field_types.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "generator/core/output/static_lists.h"

namespace {

// When the function already has web info, these lines set its IFS fields to fixed defaults.
constexpr const char* kLines99[] = {
    "if ( pX_Ids->pWebInfo )",
    "{",
    "   pX_Ids->pWebInfo->chUseIFS = 'Y';",
    "   strcpy( pX_Ids->pWebInfo->fchIFSFileName, \"*DFT\" );",
    "   strcpy( pX_Ids->pWebInfo->fchIFSFileSuffix, \"*DFT\" );",
    "   strcpy( pX_Ids->pWebInfo->fchIFSPath, \"*DFT\" );",
    "   strcpy( pX_Ids->pWebInfo->fchIFSCodePage, \"*DFT\" );",
    "   strcpy( pX_Ids->pWebInfo->fchIFSFileExtension, \"htm\" );",
    "   strcpy( pX_Ids->pWebInfo->fchIFSPrimaryExtension, \"HTM\" );",
    "   strcpy( pX_Ids->pWebInfo->fchIFSSecondaryExtension, \"\" );",
    "}",
};
/* The execution state is kept from the start: it is read only where the
** switch was made, but the compiler cannot see that the switch flag ties
** the two (-O2 finds it "maybe uninitialized"). */
constexpr const char* kLines101[] = {
    "X_BOOL fSwitchedWebUIM = FALSE;",
    "struct X_WEB_INFO thisWebInfo;",
    "X_CHAR chOriginalExecState = pX_Ids->chExecutionState;",
    "X_MODULEHANDLE hOldUIMDLL;",
    "PFNUIMVOIDFUNCTION pfnOldManager;",
};
// The switch is made only when the function has no web info on entry; a fatal error from it
// returns at once with fSwitchedWebUIM still false, so the lines of kLines105 do nothing.
constexpr const char* kLines102[] = {
    "if (pX_Ids->pWebInfo == NULL)",
    "{",
    "   chOriginalExecState = pX_Ids->chExecutionState;",
    "   X_PDF_Switch_To_Web_UIM_DLL(pX_Ids, &thisWebInfo, &hOldUIMDLL, &pfnOldManager);",
    "   if (pX_Ids->chFatalError == YES)",
    "      return;",
    "   fSwitchedWebUIM = TRUE;",
    "}",
};
// The same statement as kLines104, with leading spaces inside the text that add to the directive's
// column.
constexpr const char* kLines103[] = {"       if (fSwitchedWebUIM) pX_Ids->pWebInfo = NULL;"};
constexpr const char* kLines104[] = {"if (fSwitchedWebUIM) pX_Ids->pWebInfo = NULL;"};
// Undoes the switch of kLines102: the fatal-error flag is saved and cleared for the restore call,
// then put back, so an error from before the restore still stands afterwards; setting
// fSwitchedWebUIM false makes the block do nothing if reached again.
constexpr const char* kLines105[] = {
    "if (fSwitchedWebUIM)",
    "{",
    "   X_CHAR chError = pX_Ids->chFatalError;",
    "   pX_Ids->chFatalError = NO;",
    "   X_PDF_Restore_Original_UIM_DLL(pX_Ids, chOriginalExecState, hOldUIMDLL, pfnOldManager);",
    "   pX_Ids->pWebInfo = NULL;",
    "   fSwitchedWebUIM = FALSE;",
    "   pX_Ids->chFatalError = chError;",
    "}",
};

/* Drops the directive line; a web-enabled function gets the lines at the
** directive's column. */
template <size_t N> void webLines(const char* const (&lines)[N])
{
    // cKeep is cleared before the flag is tested, so for a function that is not web-enabled the
    // directive line vanishes with nothing written in its place.
    g().skel.cKeep = 'N';
    if (!P3109_fWebEnabled())
        return;
    for (const char* line : lines)
        P3109_WriteLine(g().out.current, static_cast<int16_t>(g().skel.usColumn), line);
}

/* The literal name of one text tag in one language, or the empty string
** literal when it has none. */
std::string tagName(const GEN_TEXT_REFERENCE& tag, size_t language)
{
    // Kind 0 takes the function description, kind 1 a field text by ordinal and one of five
    // values, kind 2 a multilingual text by ordinal; each is used only when its block's flag is
    // set and every index is in range.
    const GEN_WEB_NAME_BLOCKS& b = P3109_WebNameBlocks();
    std::string name;
    if (tag.lKind == 0 && b.fFunctionDescriptions && language < b.functionDescriptions.size())
        name = b.functionDescriptions[language];
    else if (tag.lKind == 1 && b.fFieldTexts && tag.lOrdinal >= 0 &&
             static_cast<size_t>(tag.lOrdinal) < b.fieldTexts.size() && tag.lValue >= 0 && tag.lValue < 5 &&
             language < b.fieldTexts[static_cast<size_t>(tag.lOrdinal)].size())
        name = b.fieldTexts[static_cast<size_t>(tag.lOrdinal)][language][static_cast<size_t>(tag.lValue)];
    else if (tag.lKind == 2 && b.fMultilingualTexts && tag.lOrdinal >= 0 &&
             static_cast<size_t>(tag.lOrdinal) < b.multilingualTexts.size() &&
             language < b.multilingualTexts[static_cast<size_t>(tag.lOrdinal)].size())
        name = b.multilingualTexts[static_cast<size_t>(tag.lOrdinal)][language];
    // Any miss (another kind, an unset flag, an index out of range, an empty name) yields the
    // empty literal, so the table still gets one entry per tag and the @T numbers stay in step.
    return name.empty() ? "\"\"" : name;
}

std::string number4(size_t n)
{
    std::string text = std::to_string(n);
    // Pads to at least four digits: 7 becomes "0007", while 12345 stays as it is.
    return text.size() < 4 ? std::string(4 - text.size(), '0') + text : text;
}

/* The texts of the text tags as the C set's table names them, by language:
** the C# class, whose pass numbers its literals anew and whose tables hold
** only the texts its own commands asked for, holds the same texts. */
std::vector<std::vector<std::string>>& tagTexts()
{
    // Filled only by the C branch of P3109_WriteTextTagTables and read by the C# branch, so a C#
    // table holds texts only when a C-target call came first in the run; P3109_ResetWebSections
    // empties it.
    static std::vector<std::vector<std::string>> texts;
    return texts;
}

/* C# has no static locals: the routine makes its table on each call. */
template <typename Line> void writeCSharpTextTags(const Line& line, int16_t column)
{
    const std::vector<std::vector<std::string>>& texts = tagTexts();
    // With no languages, or no texts for the first language, the routine reports a limit of 0 and
    // returns null.
    if (texts.empty() || texts.front().empty()) {
        line(column, "plLimit = 0;");
        line(column, "return null;");
        return;
    }
    line(column, "string[][] TextTags = new string[][] {");
    for (const std::vector<std::string>& language : texts) {
        line(column, "   new string[] {");
        for (size_t t = 0; t < language.size(); ++t)
            line(column + 3, "/* @T" + number4(t + 1) + " */ \"" + P3109_MakeCSharpLiteral(language[t]) + "\",");
        line(column, "   },");
    }
    line(column, "};");
    // The limit comes from the first language; the C branch stores one entry per tag for every
    // language, so each list has that length.
    line(column, "plLimit = " + std::to_string(texts.front().size()) + ";");
    line(column, "return TextTags[sLangNo];");
}

}  // namespace

GEN_WEB_NAME_BLOCKS& P3109_WebNameBlocks()
{
    // One set of name blocks lives for the whole run; P3109_ResetWebSections replaces it with an
    // empty one.
    static GEN_WEB_NAME_BLOCKS blocks;
    return blocks;
}

void P3109_ResetWebSections()
{
    P3109_WebNameBlocks() = GEN_WEB_NAME_BLOCKS{};
    tagTexts().clear();
}

bool P3109_fWebEnabled()
{
    return P3109_fSysFlag(SYSFLAG_WEBEVENT);
}

void P3109_WriteWebInfoLines99()
{
    webLines(kLines99);
}
void P3109_WriteWebInfoLines101()
{
    webLines(kLines101);
}
void P3109_WriteWebInfoLines102()
{
    webLines(kLines102);
}
void P3109_WriteWebInfoLines103()
{
    webLines(kLines103);
}
void P3109_WriteWebInfoLines104()
{
    webLines(kLines104);
}
void P3109_WriteWebInfoLines105()
{
    webLines(kLines105);
}

void P3109_WriteTextTagTables()
{
    // The directive line is dropped for both targets.
    g().skel.cKeep = 'N';
    const GEN_STREAM stream = g().out.current;
    const int16_t column = static_cast<int16_t>(g().skel.usColumn);
    const auto line = [&](int16_t indent, const std::string& text) { P3109_WriteLine(stream, indent, text); };
    // The C# branch returns before tagTexts is touched, so it writes what the last C-target call
    // stored.
    if (g().cTarget == GEN_TARGET_CSHARP) {
        writeCSharpTextTags(line, column);
        return;
    }
    const std::vector<GEN_TEXT_REFERENCE>& tags = P3109_TextReferences();
    // Cleared before the empty check, so after a function with no tags the C# branch also writes
    // the empty routine.
    tagTexts().clear();
    if (tags.empty()) {
        line(column, "if (plLimit != pX_NULL) *plLimit = 0;");
        line(column, "return(pX_NULL);");
        return;
    }
    const std::vector<GEN_LANGUAGE>& languages = P3109_ProcessDefinitions().languages;
    // Example: with two languages and three tags, TextTags_Lang_1 and TextTags_Lang_2 each get
    // @T0001 to @T0003, TextTags[2] lists both, and *plLimit is set to 3; the generated code picks
    // a language's array by sLangNo.
    for (size_t n = 0; n < languages.size(); ++n) {
        line(column, "static X_PVCHAR TextTags_Lang_" + std::to_string(n + 1) + "[] = {");
        std::vector<std::string>& texts = tagTexts().emplace_back();
        for (size_t t = 0; t < tags.size(); ++t) {
            const std::string name = tagName(tags[t], n);
            line(column + 3, "/* @T" + number4(t + 1) + " */ " + name + ",");
            // A name with no literal in the language is stored as an empty text rather than
            // skipped, keeping each stored list at one entry per tag.
            const char* text = CGEN_pFindTextLiteral(name, languages[n].code.c_str());
            texts.push_back(text ? text : "");
        }
        line(column, "};");
    }
    line(column, "static X_PPVCHAR TextTags[" + std::to_string(languages.size()) + "] = {");
    for (size_t n = 0; n < languages.size(); ++n)
        line(column + 3, "TextTags_Lang_" + std::to_string(n + 1) + ",");
    line(column, "};");
    line(column, "if (plLimit != pX_NULL) *plLimit = " + std::to_string(tags.size()) + ";");
    line(column, "return TextTags[sLangNo];");
}

void P3109_WriteFieldDataVersion(GEN_STREAM stream, int16_t sIndent, const GEN_FIELD_INFO& field,
                                 std::string_view storage)
{
    // Only big decimal fields and types for which P3109_fIsZophxOnlyType holds get data lines, and
    // a field already resolved as 'E' gets none.
    const bool extendedData = P3109_fIsBigDecimal(field.cType, field.lLength, field.sDecimals, field.fNullable()) ||
                              P3109_fIsZophxOnlyType(field.cType);
    if (!extendedData || field.cResolved == 'E')
        return;
    const bool cs = g().cTarget == GEN_TARGET_CSHARP;
    const std::string s(storage);
    const auto line = [&](const std::string& text) { P3109_WriteLine(stream, sIndent, text); };
    // Fields with a character length get version 2, the others version 1; the C# names are
    // qualified by X_FunStr.
    const char* version = field.fCharLength() ? (cs ? "X_FunStr.X_FLDDATA_V2" : "X_FLDDATA_V2")
                                              : (cs ? "X_FunStr.X_FLDDATA_V1" : "X_FLDDATA_V1");
    line(cs ? "((X_FLD_INFO) " + s + ").i8Version = " + version + ";"
            : "((X_FLD_INFO*)" + s + ")->i8Version = " + version + ";");
    // A negative length is written as 65535.
    const std::string length = std::to_string(field.lLength < 0 ? 65535 : field.lLength);
    switch (field.cType) {
    // Packed and signed fields get their data filled with spaces over the field's byte length less
    // the packed structure's size, plus one.
    case 'P':
    case 'S':
        if (cs) {
            /* the digits of the field's class, its size a constant of the run time */
            line(std::string("X_DEFS.X_MEMSET( ") + (field.cType == 'P' ? "((X_FLD_PACKED) " : "((X_FLD_SIGNED) ") + s +
                 ").fchData, ' ', BYTE_LEN_" + field.vectorName + " - DqooDef.X_FLD_PACKED_SIZE + 1 );");
            return;
        }
        line(std::string("memset( ") + (field.cType == 'P' ? "((PX_FLD_PACKED)" : "((PX_FLD_SIGNED)") + s +
             ")->fchData, ' ', BYTE_LEN_" + field.vectorName + " - sizeof( X_FLD_PACKED ) + 1 );");
        return;
    case 'H':
    case '1':
        // A character-length field gets its state, its maximum size and its maximum character
        // count; any other character field only its maximum size.
        if (field.fCharLength()) {
            const std::string head = cs ? "((X_FLD_NCHAR) " + s + ")." : "((X_FLD_NCHAR*) " + s + ")->";
            line(head + (cs ? "bFieldState = (int) XFIELDSTATE.FsHasCharLength;"
                            : "bFieldState = ((XFIELDSTATE) FsHasCharLength);"));
            line(head + "ulMaxSize = " + length + ";");
            line(head + "ulMaxChars = " + std::to_string(field.lMaxChars) + ";");
        } else {
            line(cs ? "((X_FLD_CHAR)" + s + ").ulMaxSize = " + length + ";"
                    : "((PX_FLD_CHAR)" + s + ")->ulMaxSize = " + length + ";");
        }
        return;
    case 'B':
    case '2':
        line(cs ? "((X_FLD_BINARY) " + s + ").ulMaxSize  = " + length + ";"
                : "((PX_FLD_BINARY)" + s + ")->ulMaxSize  = " + length + ";");
        return;
    case 'F':
        // A length of 4 gets the 32-bit member and any other length the 64-bit one; C# writes 0.0f
        // for the 32-bit case.
        if (cs)
            line(field.lLength == 4 ? "((X_FLD_FLT32) " + s + ").dFloat32 = 0.0f;"
                                    : "((X_FLD_FLT64) " + s + ").dFloat64 = 0.0;");
        else
            line(field.lLength == 4 ? "((PX_FLD_FLT32)" + s + ")->dFloat32 = 0.0;"
                                    : "((PX_FLD_FLT64)" + s + ")->dFloat64 = 0.0;");
        return;
    // Any other type gets only the version line.
    default: return;
    }
}
