/*
** services.h: the generator's shared services: messages and fatal reports,
** identifier and literal making, and the lookups other writers share.
*/
#ifndef GENERATOR_CORE_SERVICES_H
#define GENERATOR_CORE_SERVICES_H

#include <cstdint>
#include <string>
#include <string_view>

#include "runcontrol/message_table.h"

/* ---- messages and fatal reports ---- */
/* Issues a message of the current command with its severity ('F', 'W' or
** 'I') and substitution data, and counts it in the check state: with the
** severity of the message table, or (a text carrier) the caller's; by its
** id where another writer hands the message over. */
int16_t P3109_sIssueMessage(dqov::Msg msg, std::string_view data);
int16_t P3109_sIssueMessage(dqov::Msg msg, char cSeverity, std::string_view data);
int16_t P3109_sIssueMessage(const char* pszMsgId, char cSeverity, std::string_view data);
/* Issues a message whose substitution is the name blank-padded to 256: a
** file that could not be opened, counted as an output failure. */
void P3109_IssueFileMessage(dqov::Msg msg, const std::string& fileName);
/* The same, followed by the reason the file could not be opened (a path
** that leads outside the environment root, a missing folder) as a text
** message of severity 'I'. */
void P3109_IssueFileMessage(dqov::Msg msg, const std::string& fileName, std::string_view reason);
/* Issues the generator's plain-text message DiskSpaceLow with its severity: the
** substitution is the text blank-padded (or cut) to 80 characters. */
void P3109_IssueTextMessage(char cSeverity, std::string_view text);
/* A construct that a writer could not translate and wrote as text that
** does not compile (an operand "???", an unknown kind, ...): the job ends
** with a finding, once for each command, naming the command (the one being
** written, or the one that calls the evaluation routine being written) and
** the construct; PRC1252. A job with such a text never ends clean. */
void P3109_ReportUntranslatable(std::string_view construct);
/* The current command calls evaluation routine lRoutine (its number). */
void P3109_NoteRoutineCaller(int32_t lRoutine);
/* The evaluation routine whose code is being written (-1: none). */
void P3109_SetRoutineWritten(int32_t lRoutine);
[[noreturn]] void P3109_InternalError(std::string_view text);
/* "Fatal SQL error identified as %s encountered." with the database's
** reason (SSQL_pszLastError) and the advice, through FFC_Fatal_Error. */
[[noreturn]] void P3109_FatalSqlError(const char* pszLocation);
[[noreturn]] void P3109_ZophxFieldMisuse(std::string_view routine, std::string_view field);
[[noreturn]] void P3109_ReportException();

/* Claims an identifier made of a stored name in one space of the module
** (a kind of table, structure or routine): true when it is the name's own.
** When another name gave it already, the second is refused with PRC1253,
** naming both (50 characters of each) and the identifier (32), the job
** ends with an error and generates nothing, and the answer is false: the
** caller leaves it out. A thing's key (esc::IdentifierSpace) refuses one
** name given to two things as well. */
bool P3109_fClaimIdentifier(std::string_view space, const std::string& identifier, std::string_view name,
                            std::string_view thing = {});
/* A stored text the place it goes to cannot hold in any form (a line end
** in a record of the text strings file): PRC1254 naming what it is (20
** characters), the text (72) and the place (40). */
void P3109_RefuseStoredValue(std::string_view what, std::string_view text, std::string_view place);
/* The identifiers the resource scripts of the job's build define, by
** resource keyword: a compound component's home script includes its
** members' scripts, so that an identifier is defined once over the whole
** build. Start empties them (the first pass); Claim answers the wanted
** identifier when no script of the build defines it with the keyword yet,
** else the lowest free one, and takes it. */
void P3109_StartResourceIds();
uint16_t P3109_ClaimResourceId(std::string_view keyword, uint16_t usWanted);

/* The number as "%04d" writes it, into out. */
void P3109_FourDigits(int iNumber, std::string& out);
/* printf formatting into a string, of any length. */
std::string P3109_Format(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

/* ---- identifiers and literals ---- */
/* Letters and digits stay, the three national name characters become 'h',
** 'a' and 'd', any other character '_' ('X' in the first position); stops
** at a terminator or a blank, after at most ulLength characters. */
std::string P3109_MakeCIdentifier(std::string_view name, size_t ulLength);
/* The same without the national-character mapping. */
std::string P3109_MakeCIdentifierShort(size_t ulLength, std::string_view name);
/* The object's C name, made of its name as MakeCIdentifierShort makes it
** (ulLength characters at most): the stem of its files and the name of its
** program, namespace and class. A name that begins with a digit gets an
** 'X' in front, since no identifier may begin so: the C name is then at
** most ulLength + 1 characters, the first 8 kept. */
std::string P3109_MakeObjectCName(size_t ulLength, std::string_view name);
/* The MakeCIdentifier rule over the whole name of a file or field read
** through the file-field name mangling. */
std::string P3109_MakeCIdentifierExt(std::string_view name);
/* The last n characters of the (right-trimmed) name made an identifier
** without the national-character mapping; an identifier that would begin
** with a digit gets an 'X' in front (SELECT_SQL column names). */
std::string P3109_MakeShortCIdentifier(std::string_view name, size_t n);
/* Copies a text for a C string literal (esc::CString): backslash, '?',
** quote, double quote and the control characters become "\x" and two hex
** digits followed by "" (closing and reopening the literal so no further
** hex digit is taken in); it stops at a NUL or after ulLength characters,
** and trailing blanks are removed. */
std::string P3109_MakeHexLiteral(std::string_view text, size_t ulLength);
/* Escapes a text for a C# regular string literal (esc::CSharpString): the
** characters C# reads as a line end (U+0085, U+2028 and U+2029 as their
** UTF-8 bytes among them) are written as escapes, which give the literal
** the same text. */
std::string P3109_MakeCSharpLiteral(std::string_view text);
/* Blanks, from `from` on, the UTF-8 bytes of the characters besides CR and
** LF that C# reads as a line end (U+0085, U+2028, U+2029): a C# line
** comment holding one would end there and leave the rest of its text as
** code. */
void P3109_BlankCSharpLineEnds(std::string& text, size_t from);
/* A literal of the current target language for the text. */
std::string P3109_MakeStringLiteral(std::string_view text);
std::string P3109_MakeShortLiteral(long lNumber);
std::string P3109_pszCopyTrimmed(std::string_view field, size_t n);
std::string P3109_CopyUpper(std::string_view text, size_t n);
/* The text as a fixed field of n characters: blank-padded, or cut. */
std::string P3109_Padded(std::string_view text, size_t n);
/* Whether a fixed field holds the name: the field equals
** P3109_Padded(name, field.size()), compared in place. */
inline bool P3109_fPaddedIs(std::string_view field, std::string_view name)
{
    const size_t n = name.size() < field.size() ? name.size() : field.size();
    return field.substr(0, n) == name.substr(0, n) && field.find_first_not_of(' ', n) == std::string_view::npos;
}
const char* P3109_pszFieldTypeConstName(char cType);
const char* P3109_pszFieldSubtypeName(char cSubtype);
void P3109_MakeActionName(std::string_view keyword, std::string& output);
bool P3109_fIsPageField(std::string_view name);
/* Whether a two-character object type is "FL", "CO" or "PR". */
bool P3109_fIsObjectTypeCode(std::string_view code);
int P3109_lCompareCommandName(const void* pName1, const void* pName2);

/* The name without a leading national name character of the run. */
std::string P3109_DropNationalChar(std::string_view name);
/* Right-trims blanks, NULs, form feeds, line feeds and carriage returns. */
std::string P3109_TrimRight(std::string_view text);
/* The same, as a view of the text itself. */
std::string_view P3109_TrimmedRight(std::string_view text);
/* Whether P3109_TrimmedRight leaves nothing of the text: read from the
** front, so that a long field with text at its start is known at once. */
bool P3109_fBlankText(std::string_view text);
/* A right-trimmed terminated name, a single blank when it is all blanks. */
std::string P3109_NameText(const char* pField, size_t ulLength);

/* The GUID text of point 161 (iWhich 0) or 162 (1), made on first use. */
const std::string& P3109_GuidText(int iWhich);

#endif
