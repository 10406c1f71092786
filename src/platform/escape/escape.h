/*
** escape.h: one escaping routine for each kind of place a generated file
** puts a stored text or number.
**
** A writer that puts a name, a description, a caption or a number word of
** the repository into a file hands it to the routine of the place it goes
** to, never pastes it in as it stands: the text then reaches the file's
** reader as stored, or, where the place cannot hold it, the routine says
** so and the writer refuses the value with its name. No writer keeps an
** escaping of its own.
**
**   place                          routine               what cannot stand
**   C or C# block comment          CComment              (a comment shows, it holds no value)
**   C or C# line comment           LineComment           (the same)
**   C string literal               CString               nothing
**   C# regular string literal      CSharpString          nothing
**   C identifier                   CIdentifier           two names, one identifier (IdentifierSpace)
**   C# identifier                  CIdentifier, IsCSharpKeyword  the same
**   number in an identifier        NumberPart            nothing
**   resource script string         RcString              nothing
**   SQL delimited identifier       SqlIdentifier         a NUL, an empty name
**   XML attribute                  XmlAttribute          control characters XML 1.0 cannot name
**                                  (XmlRefused tells)
**   XML text and XSL stylesheets   the document layer (libxml2) over texts XmlRefused passed
**   HTML text and attribute        Html, HtmlValue       the same
**   XPath string literal           XPathLiteral          nothing (a concat() where both quotes occur)
**   XPath number as text           XPathNumber           nothing
**   JSON string                    LJsonStreamWriter     nothing (the class library's JSON writer)
**   JSON number                    IsJsonNumber          a text that is no JSON number
**
** The texts are bytes: UTF-8 or a single-byte code page; a byte of 0x80 or
** more is copied unchanged wherever the place takes it.
*/
#ifndef DQOV_PLATFORM_ESCAPE_H
#define DQOV_PLATFORM_ESCAPE_H

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace esc {

/* ---- C and C# ------------------------------------------------------------ */

/* The text inside a block comment ("/" "* ... *" "/"), of C or of C#: a pair
** that would close the comment or open one inside it ("*" "/", "/" "*") is
** split by a blank, and a control character (a line end among them, which
** would break the line) becomes a blank. The writer puts a blank or the
** comment's own delimiter on each side. */
std::string CComment(std::string_view text);
void AppendCComment(std::string& out, std::string_view text);

/* The text of a line comment ("//" to the line's end): a byte below 32
** and the characters C# reads as a line end besides CR and LF (U+0085,
** U+2028, U+2029 as UTF-8) become blanks, and a backslash (or the trigraph
** "??/") that ends the text, which would join the next line to the comment
** in C, is followed by a '.'. */
std::string LineComment(std::string_view text);
/* The same in place, on the text from `from` on. */
void LineCommentInPlace(std::string& text, size_t from);
/* Blanks, from `from` on, the UTF-8 bytes of the characters besides CR and
** LF that C# reads as a line end (U+0085, U+2028, U+2029). */
void BlankCSharpLineEnds(std::string& text, size_t from);

/* The body of a C string literal (the quotes are the writer's): a
** backslash, '?', a quote, a double quote and every control character
** become "\x" with two upper-case hexadecimal digits, the literal closed
** and opened again after it ("\x22""") so that no following hexadecimal
** digit joins the escape; every other byte stays. The literal's value is
** the text, byte for byte. */
std::string CString(std::string_view text);
void AppendCString(std::string& out, std::string_view text);

/* The body of a C# regular string literal: a backslash, a double quote, CR,
** LF, tab and NUL as their escapes, and the characters C# reads as a line
** end (U+0085, U+2028, U+2029 as UTF-8) as \u escapes. The literal's value
** is the text. */
std::string CSharpString(std::string_view text);

/* The name made a C identifier: letters and digits stay; the three
** national name characters of `national` (when given, three bytes, a NUL
** for none) become 'h', 'a' and 'd'; any other character ('_' too) becomes
** '_', or 'X' in the first position. It stops at a NUL or a blank, after at most
** ulLength characters. Two names may give one identifier: an
** IdentifierSpace tells. */
std::string CIdentifier(std::string_view name, size_t ulLength, const char* national);

/* Whether the word is a keyword of C#: a name generated C# uses as it
** stands must not be one. */
bool IsCSharpKeyword(std::string_view word);

/* A number as part of an identifier: its digits, an 'N' before those of a
** negative number (a '-' cannot stand in an identifier, and -5 and 5 must
** give two). */
std::string NumberPart(long long number);

/* The identifiers given out in one file (or in one scope shared by files),
** with the stored name each was made of and the thing that gave it. */
class IdentifierSpace {
public:
    /* Claims the identifier for the name. Empty when it was free or the same
    ** name holds it already; else the name that holds it: two names that
    ** become one identifier. A thing (its key: a writer that may claim one
    ** identifier again for one thing names the thing) tells one name given
    ** to two things apart: the second thing of the name is refused too. */
    std::optional<std::string> Claim(const std::string& identifier, std::string_view name,
                                     std::string_view thing = {});
    void Clear() { held_.clear(); }

private:
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> held_;
};

/* ---- resource script ----------------------------------------------------- */

/* The body of a string of a resource script: a double quote doubled, a
** backslash doubled, CR, LF and tab as \r, \n and \t, any other control
** character and a '?' that follows a '?' (the script is preprocessed, and
** "??/" would be a trigraph) as a three-digit octal escape. The string's
** value is the text, and the script line stays one line. */
std::string RcString(std::string_view text);

/* ---- SQL ----------------------------------------------------------------- */

/* A name as an SQL delimited identifier, its double quotes included: a
** double quote inside it doubled, every other byte as it stands, so that
** the database reads the name as stored. No database takes a NUL or an
** empty name between the quotes: then nothing (the writer refuses the
** name). */
std::optional<std::string> SqlIdentifier(std::string_view name);

/* ---- markup -------------------------------------------------------------- */

/* The first byte XML 1.0 cannot hold in any form (a control character
** other than tab, LF and CR: not even as a character reference), or npos. */
size_t XmlRefused(std::string_view text);

/* An attribute value in double or single quotes: '&', '<', '>' and both
** quotes as entities, and tab, LF and CR as character references (a parser
** would read them as blanks). A refused byte (XmlRefused) is the caller's
** to report before. (Character data is written by the document layer,
** libxml2, which escapes it.) */
std::string XmlAttribute(std::string_view text);

/* A text of an HTML page, in an element or an attribute: the double quote,
** '<', '>' and the apostrophe as entities; '&' stays when it starts an
** entity (a ';' follows with no special character or white space between,
** and the entity is longer than two characters), else becomes "&amp;"; a run
** from a shift-out to the next shift-in is copied unchanged. At most ulWidth
** bytes: what does not fit is left off before the unit that would cross the
** width, never inside an entity; fCut tells whether anything was. */
std::string Html(std::string_view text, size_t ulWidth, bool& fCut);
std::string Html(std::string_view text);
/* An HTML value that holds no markup of its own (an edit word, where '&'
** stands for a blank): the same, '&' always "&amp;". */
std::string HtmlValue(std::string_view text);

/* ---- XPath ---------------------------------------------------------------- */

/* An XPath expression that evaluates to the text: the text in apostrophes;
** in double quotes when it holds an apostrophe; where it holds both kinds of
** quote, concat() of its runs, each run in the quote it does not hold. An
** XPath literal has no escapes, so this is the one way to write either kind
** of quote. Braces need nothing here: inside an attribute value template a
** brace in a literal does not end the expression. */
template <typename Ch> std::basic_string<Ch> XPathLiteral(std::basic_string_view<Ch> text)
{
    const Ch apostrophe = Ch('\''), quote = Ch('"');
    auto quoted = [](std::basic_string_view<Ch> run, Ch mark) {
        std::basic_string<Ch> out(1, mark);
        out.append(run);
        out.push_back(mark);
        return out;
    };
    if (text.find(apostrophe) == text.npos)
        return quoted(text, apostrophe);
    if (text.find(quote) == text.npos)
        return quoted(text, quote);
    // runs that hold no apostrophe go in apostrophes, the apostrophes
    // themselves (a run of them holds no double quote) in double quotes
    std::basic_string<Ch> out;
    for (const char* c = "concat("; *c; ++c)
        out.push_back(Ch(*c));
    size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        const bool apostrophes = text[at] == apostrophe;
        size_t end = at;
        while (end < text.size() && (text[end] == apostrophe) == apostrophes)
            ++end;
        if (!first) {
            out.push_back(Ch(','));
            out.push_back(Ch(' '));
        }
        first = false;
        out += quoted(text.substr(at, end - at), apostrophes ? quote : apostrophe);
        at = end;
    }
    // (a text of both quotes has a run of apostrophes and one of others:
    // concat() gets the two arguments it takes at least)
    out.push_back(Ch(')'));
    return out;
}

/* A number as text in the form an XPath string of it takes: its digits, a
** point and its fraction when it has one, never an exponent; fifteen
** significant digits at most (the digits a double holds exactly), rounded;
** "NaN", "Infinity" and "-Infinity" for the values that are no number. */
std::string XPathNumber(double number);

/* ---- JSON ---------------------------------------------------------------- */

/* Whether the text is a JSON number as written (an optional minus, digits
** without a leading zero, a fraction, an exponent): a comma decimal, a blank,
** a plus sign, "NaN" or an empty text is not. (A JSON string is written by
** the class library's JSON writer, the one writer of JSON.) */
template <typename Ch> bool IsJsonNumber(std::basic_string_view<Ch> t)
{
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < t.size() && t[i] >= Ch('0') && t[i] <= Ch('9'))
            ++i;
        return i > start;
    };
    if (i < t.size() && t[i] == Ch('-'))
        ++i;
    if (i < t.size() && t[i] == Ch('0'))
        ++i;
    else if (!digits())
        return false;
    if (i < t.size() && t[i] == Ch('.')) {
        ++i;
        if (!digits())
            return false;
    }
    if (i < t.size() && (t[i] == Ch('e') || t[i] == Ch('E'))) {
        ++i;
        if (i < t.size() && (t[i] == Ch('+') || t[i] == Ch('-')))
            ++i;
        if (!digits())
            return false;
    }
    return i == t.size();
}

}  // namespace esc

#endif
