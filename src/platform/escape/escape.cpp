/*
** escape.cpp: the escaping routines of the generated files' places.
*/
#include "platform/escape/escape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace esc {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool control(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

/* The length of the UTF-8 bytes at `at` of a character besides CR and LF
** that C# reads as a line end: U+0085 (C2 85), U+2028 (E2 80 A8) or U+2029
** (E2 80 A9); 0 for any other. */
size_t csharpLineEndAt(std::string_view text, size_t at)
{
    const auto byte = [&text](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    if (byte(at) == 0xC2 && byte(at + 1) == 0x85)
        return 2;
    if (byte(at) == 0xE2 && byte(at + 1) == 0x80 && (byte(at + 2) == 0xA8 || byte(at + 2) == 0xA9))
        return 3;
    return 0;
}

}  // namespace

void AppendCComment(std::string& out, std::string_view text)
{
    const size_t start = out.size();
    for (const char ch : text) {
        const char c = control(static_cast<unsigned char>(ch)) ? ' ' : ch;
        if (out.size() > start && ((out.back() == '*' && c == '/') || (out.back() == '/' && c == '*')))
            out += ' ';
        out += c;
    }
}

std::string CComment(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendCComment(out, text);
    return out;
}

void BlankCSharpLineEnds(std::string& text, size_t from)
{
    const std::string_view view(text);
    for (size_t at = view.find_first_of("\xC2\xE2", from); at != std::string_view::npos;
         at = view.find_first_of("\xC2\xE2", at + 1))
        if (const size_t width = csharpLineEndAt(view, at))
            text.replace(at, width, width, ' ');
}

void LineCommentInPlace(std::string& text, size_t from)
{
    char* p = text.data() + from;
    size_t n = text.size() - from;
    /* whether a byte above 127 was seen: only then may the text hold a
       character C# reads as a line end besides CR and LF */
    int above = 0;
#if defined(__SSE2__)
    /* comment texts are mostly long and hold no control character: sixteen
       bytes are looked at together */
    const __m128i high = _mm_set1_epi8(static_cast<char>(0xE0)), blanks = _mm_set1_epi8(' ');
    for (; n >= 16; n -= 16, p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        above |= _mm_movemask_epi8(v);
        /* a byte below 32 has none of its three high bits set */
        const __m128i control = _mm_cmpeq_epi8(_mm_and_si128(v, high), _mm_setzero_si128());
        if (_mm_movemask_epi8(control) != 0)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                             _mm_or_si128(_mm_andnot_si128(control, v), _mm_and_si128(control, blanks)));
    }
#endif
    for (; n > 0; --n, ++p) {
        above |= static_cast<unsigned char>(*p) & 0x80;
        if (static_cast<unsigned char>(*p) < 32)
            *p = ' ';
    }
    if (above != 0)
        BlankCSharpLineEnds(text, from);
    /* a backslash at the line's end (a blank may follow it) joins the next
       line to a C line comment; "??/" is one where trigraphs are read */
    const size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos || last < from)
        return;
    if (text[last] == '\\' || (last >= from + 2 && text.compare(last - 2, 3, "?\?/") == 0))
        text.insert(last + 1, ".");
}

std::string LineComment(std::string_view text)
{
    std::string out(text);
    LineCommentInPlace(out, 0);
    return out;
}

void AppendCString(std::string& out, std::string_view text)
{
    /* the runs of plain characters are appended whole */
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!control(c) && c != '\\' && c != '?' && c != '\'' && c != '"')
            continue;
        out.append(text.substr(run, i - run));
        /* the literal is closed and opened again: no following hexadecimal
           digit is read into the escape */
        const char escape[] = {'\\', 'x', kHex[c >> 4], kHex[c & 0x0F], '"', '"'};
        out.append(escape, sizeof escape);
        run = i + 1;
    }
    out.append(text.substr(run));
}

std::string CString(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    AppendCString(out, text);
    return out;
}

std::string CSharpString(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* escape;
        size_t width = 1;
        switch (text[i]) {
        case '\\': escape = "\\\\"; break;
        case '"': escape = "\\\""; break;
        case '\r': escape = "\\r"; break;
        case '\n': escape = "\\n"; break;
        case '\t': escape = "\\t"; break;
        case '\0': escape = "\\0"; break;
        case '\xC2':
        case '\xE2':
            width = csharpLineEndAt(text, i);
            if (width == 0)
                continue;
            escape = width == 2 ? "\\u0085" : text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            break;
        default: continue;
        }
        out.append(text.data() + run, i - run).append(escape);
        i += width - 1;
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
    return out;
}

std::string CIdentifier(std::string_view name, size_t ulLength, const char* national)
{
    std::string out;
    for (size_t i = 0; i < ulLength && i < name.size(); ++i) {
        const char c = name[i];
        if (c == '\0' || c == ' ')
            break;
        const auto u = static_cast<unsigned char>(c);
        if (national && national[0] && c == national[0])
            out += 'h';
        else if (national && national[1] && c == national[1])
            out += 'a';
        else if (national && national[2] && c == national[2])
            out += 'd';
        else if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            out += c;
        else
            out += i == 0 ? 'X' : '_';
    }
    return out;
}

bool IsCSharpKeyword(std::string_view word)
{
    static constexpr std::array<std::string_view, 77> kKeywords = {
        "abstract", "as",        "base",      "bool",     "break",     "byte",     "case",       "catch",
        "char",     "checked",   "class",     "const",    "continue",  "decimal",  "default",    "delegate",
        "do",       "double",    "else",      "enum",     "event",     "explicit", "extern",     "false",
        "finally",  "fixed",     "float",     "for",      "foreach",   "goto",     "if",         "implicit",
        "in",       "int",       "interface", "internal", "is",        "lock",     "long",       "namespace",
        "new",      "null",      "object",    "operator", "out",       "override", "params",     "private",
        "protected", "public",   "readonly",  "ref",      "return",    "sbyte",    "sealed",     "short",
        "sizeof",   "stackalloc", "static",   "string",   "struct",    "switch",   "this",       "throw",
        "true",     "try",       "typeof",    "uint",     "ulong",     "unchecked", "unsafe",    "ushort",
        "using",    "virtual",   "void",      "volatile", "while"};
    return std::find(kKeywords.begin(), kKeywords.end(), word) != kKeywords.end();
}

std::string NumberPart(long long number)
{
    char text[32];
    if (number < 0)
        std::snprintf(text, sizeof text, "N%llu", 0ULL - static_cast<unsigned long long>(number));
    else
        std::snprintf(text, sizeof text, "%lld", number);
    return text;
}

std::string XPathNumber(double number)
{
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number < 0 ? "-Infinity" : "Infinity";
    // the fifteen significant digits, rounded, and the power of ten of the first
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.14e", number);
    const char* at = scientific;
    const bool negative = *at == '-';
    if (negative)
        ++at;
    std::string digits;
    for (; *at && *at != 'e'; ++at)
        if (*at >= '0' && *at <= '9')
            digits.push_back(*at);
    const int exponent = *at == 'e' ? std::atoi(at + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return "0";
    // the digits placed about the point: exponent + 1 of them before it
    const int whole = exponent + 1;
    std::string out = negative ? "-" : "";
    if (whole <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-whole), '0');
        out += digits;
    } else if (static_cast<size_t>(whole) >= digits.size()) {
        out += digits;
        out.append(static_cast<size_t>(whole) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<size_t>(whole));
        out += '.';
        out += digits.substr(static_cast<size_t>(whole));
    }
    return out;
}

std::optional<std::string> IdentifierSpace::Claim(const std::string& identifier, std::string_view name,
                                                  std::string_view thing)
{
    const auto [at, fresh] = held_.try_emplace(identifier, std::string(name), std::string(thing));
    if (fresh || (at->second.first == name && at->second.second == thing))
        return std::nullopt;
    return at->second.first;
}

std::optional<std::string> SqlIdentifier(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string out = "\"";
    for (const char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + '"';
}

std::string RcString(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\"\""; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c == '?' && i > 0 && text[i - 1] == '?') {
                /* the script is preprocessed: "??" begins no trigraph */
                out += "\\077";
            } else if (control(c)) {
                const char escape[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                       static_cast<char>('0' + (c & 7))};
                out.append(escape, sizeof escape);
            } else {
                out += ch;
            }
        }
    }
    return out;
}

size_t XmlRefused(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return i;
    }
    return std::string_view::npos;
}

std::string XmlAttribute(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
    return out;
}

namespace {

bool specialInEntity(char c)
{
    return c == '"' || c == '<' || c == '>' || c == '\'' || c == '&' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/* An entity starts here: a ';' follows with no special character or white
** space before it, and the entity is longer than two characters. */
bool startsEntity(std::string_view text, size_t at)
{
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == ';')
            return i - at + 1 > 2;
        if (specialInEntity(text[i]))
            return false;
    }
    return false;
}

/* The escaped form of the unit of text that begins at i (a character, an
** entity copied as it stands, or a double-byte run) and the number of
** characters it takes of the text. */
std::pair<std::string_view, size_t> markupUnit(std::string_view text, size_t i, bool fEntities)
{
    switch (text[i]) {
    case '\x0E': {
        const size_t end = text.find('\x0F', i);
        const size_t stop = end == std::string_view::npos ? text.size() : end + 1;
        return {text.substr(i, stop - i), stop - i};
    }
    case '"': return {"&quot;", 1};
    case '<': return {"&lt;", 1};
    case '>': return {"&gt;", 1};
    case '\'': return {"&apos;", 1};
    case '&': {
        if (!fEntities || !startsEntity(text, i))
            return {"&amp;", 1};
        const size_t length = text.find(';', i) - i + 1;
        return {text.substr(i, length), length};
    }
    default: return {text.substr(i, 1), 1};
    }
}

}  // namespace

std::string Html(std::string_view text, size_t ulWidth, bool& fCut)
{
    std::string out;
    out.reserve(std::min(text.size(), ulWidth));
    fCut = false;
    for (size_t i = 0; i < text.size();) {
        const auto [escaped, taken] = markupUnit(text, i, true);
        if (escaped.size() > ulWidth - out.size()) {
            fCut = true;
            break;
        }
        out += escaped;
        i += taken;
    }
    return out;
}

std::string Html(std::string_view text)
{
    bool cut = false;
    return Html(text, std::string::npos, cut);
}

std::string HtmlValue(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto [escaped, taken] = markupUnit(text, i, false);
        out += escaped;
        i += taken;
    }
    return out;
}

}  // namespace esc
