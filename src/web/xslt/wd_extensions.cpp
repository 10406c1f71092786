// The weblet-design extension object and its dispatch conventions.
#include "web/xslt/wd_extensions.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "classlib/base/trace.h"
#include "platform/escape/escape.h"
#include "platform/qvutil/qvutil.h"

const WdIid IID_NULL_{};
const WdIid IID_IUnknown_{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
const WdIid IID_IDispatch_{0x00, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

namespace wd {

// Turns a result code into its symbolic name for failure texts, as callFailure shows. A code not
// in the list gives "an unknown result" rather than a number, so the hex value that callFailure
// prints beside it is the only way to tell such codes apart.
const char* resultName(WdResult code)
{
    switch (code) {
    case S_OK_: return "S_OK";
    case E_NOTIMPL_: return "E_NOTIMPL";
    case E_NOINTERFACE_: return "E_NOINTERFACE";
    case E_POINTER_: return "E_POINTER";
    case E_OUTOFMEMORY_: return "E_OUTOFMEMORY";
    case DISP_E_MEMBERNOTFOUND_: return "DISP_E_MEMBERNOTFOUND";
    case DISP_E_PARAMNOTFOUND_: return "DISP_E_PARAMNOTFOUND";
    case DISP_E_TYPEMISMATCH_: return "DISP_E_TYPEMISMATCH";
    case DISP_E_UNKNOWNNAME_: return "DISP_E_UNKNOWNNAME";
    case DISP_E_EXCEPTION_: return "DISP_E_EXCEPTION";
    case DISP_E_BADPARAMCOUNT_: return "DISP_E_BADPARAMCOUNT";
    case DISP_E_PARAMNOTOPTIONAL_: return "DISP_E_PARAMNOTOPTIONAL";
    default: return "an unknown result";
    }
}

}  // namespace wd

namespace {

// The base table: sorted by name in UTF-16 code units, DISPIDs ascending in
// the same order, so both searches use the one array.
constexpr WdDispatchEntry kBaseTable[] = {{u"action-request", 1000, 0},
                                          {u"align-right", 2000, 0},
                                          {u"boolean", 3000, 1},
                                          {u"check-numeric", 4000, 0},
                                          {u"column-value", 5000, 1},
                                          {u"column-value-unescaped", 5010, 1},
                                          {u"dbcs", 6000, 0},
                                          {u"debug", 7000, 0},
                                          {u"field-value", 8000, 1},
                                          {u"has-entry", 9000, 1},
                                          {u"images-path", 10000, 0},
                                          {u"language", 11000, 0},
                                          {u"layout-name", 12000, 0},
                                          {u"parent-row-index", 12500, 0},
                                          {u"partition", 13000, 0},
                                          {u"row-class", 14000, 2},
                                          {u"row-index", 15000, 0},
                                          {u"service-name", 16000, 0},
                                          {u"session-key", 17000, 0},
                                          {u"session-key-method", 18000, 0},
                                          {u"session-key-name", 19000, 0},
                                          {u"task", 20000, 0},
                                          {u"trace", 21000, 0},
                                          {u"variable", 22000, 1},
                                          {u"variable-unescaped", 22010, 1},
                                          {u"web-user", 23000, 0},
                                          {u"webapplication", 24000, 0},
                                          {u"webapplication-title", 25000, 0},
                                          {u"webroutine", 26000, 0},
                                          {u"webroutine-title", 27000, 0}};
// The count comes from the array itself. The static_assert pins it at 30, so adding or removing an
// entry fails to compile until the assert is updated. Any new entry must keep both the name order
// and the DISPID order, because each lookup is a binary search over the same array.
constexpr uint32_t kBaseCount = sizeof kBaseTable / sizeof kBaseTable[0];
static_assert(kBaseCount == 30);

// Compares two null-terminated strings one code unit at a time. It stops at the first unit that
// differs or at a terminator the two share. A string that is a prefix of the other sorts first
// because its 0 is below any unit: "column-value" against "column-value-unescaped" meets 0 against
// '-' and returns -1. Both pointers must be non-null.
int compareUnits(const char16_t* a, const char16_t* b)
{
    for (;; ++a, ++b) {
        if (*a != *b)
            return *a < *b ? -1 : 1;
        if (*a == 0)
            return 0;
    }
}

// The string value of the first node of a node list (empty for none).
LWString firstNodeText(const std::vector<xmlNodePtr>& nodes)
{
    if (nodes.empty() || !nodes.front())
        return LWString(u"");
    // The string value of the node, in an allocated string that is freed below. A null return is
    // read as empty text.
    xmlChar* text = xmlXPathCastNodeToString(nodes.front());
    LWString s = LWString::fromUtf8(reinterpret_cast<const char*>(text ? text : BAD_CAST ""));
    xmlFree(text);
    return s;
}

}  // namespace

// Binary search over the half-open range [low, high), with case-sensitive, exact matching. A null
// name finds nothing. Example with the 30-entry base table and "debug": mid 15 is "row-class",
// which sorts after "debug", so high becomes 15. The next mid is 7, "debug", which is returned.
const WdDispatchEntry* WdFindByName(const WdDispatchEntry* table, uint32_t count, const char16_t* name)
{
    if (!name)
        return nullptr;
    uint32_t low = 0, high = count;
    while (low < high) {
        uint32_t mid = (low + high) / 2;
        int c = compareUnits(table[mid].name, name);
        if (c == 0)
            return &table[mid];
        if (c < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return nullptr;
}

// The same search keyed on the DISPID, so the table's DISPIDs must rise in array order. Example
// with 5010: mid 15 (14000) gives high 15, mid 7 (7000) gives high 7, mid 3 (4000) gives low 4,
// and mid 5 (5010) is found.
const WdDispatchEntry* WdFindById(const WdDispatchEntry* table, uint32_t count, int32_t dispid)
{
    uint32_t low = 0, high = count;
    while (low < high) {
        uint32_t mid = (low + high) / 2;
        if (table[mid].dispid == dispid)
            return &table[mid];
        if (table[mid].dispid < dispid)
            low = mid + 1;
        else
            high = mid;
    }
    return nullptr;
}

// Converts the variant in place to text. I4 becomes its decimal digits and R8 is formatted by
// esc::XPathNumber. Bool becomes "-1" or "0". A node list becomes the string value of its first
// node. Any other type leaves the variant untouched, fills error and returns false.
bool WdVariantChangeToText(WdVariant& v, LWString& error)
{
    switch (v.vt) {
    case WdVariant::Bstr: return true;
    case WdVariant::Empty: v.bstr = LWString(u""); break;
    case WdVariant::I4: v.bstr = LWString::fromMultiByte(std::to_string(v.lVal).c_str()); break;
    case WdVariant::R8: v.bstr = LWString::fromMultiByte(esc::XPathNumber(v.dblVal).c_str()); break;
    case WdVariant::Bool: v.bstr = LWString(v.boolVal ? u"-1" : u"0"); break;
    case WdVariant::Dispatch: v.bstr = firstNodeText(v.nodes); break;
    default: error = LWString(u"The value cannot be converted to text."); return false;
    }
    // Set only after a conversion, so a variant that is already text returns early without being
    // touched.
    v.vt = WdVariant::Bstr;
    return true;
}

// Starts with no references (m_references is 0), so whoever creates the object must take the first
// AddRef.
WdXsltExtensions::WdXsltExtensions() : m_table(kBaseTable), m_count(kBaseCount) {}

const WdDispatchEntry* WdXsltExtensions::baseTable(uint32_t* count)
{
    if (count)
        *count = kBaseCount;
    return kBaseTable;
}

// Only the two known interfaces are answered, and each success adds a reference that the caller
// must release. A null out-pointer returns E_POINTER and writes nothing.
WdResult WdXsltExtensions::QueryInterface(const WdIid& iid, void** object)
{
    if (!object)
        return wd::E_POINTER_;
    if (iid == IID_IUnknown_ || iid == IID_IDispatch_) {
        *object = this;
        AddRef();
        return wd::S_OK_;
    }
    *object = nullptr;
    return wd::E_NOINTERFACE_;
}

uint32_t WdXsltExtensions::AddRef()
{
    return ++m_references;
}

uint32_t WdXsltExtensions::Release()
{
    // Uses the value from the atomic decrement rather than rereading the member, since the object
    // may already be deleted when the count reaches zero.
    uint32_t left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

WdResult WdXsltExtensions::GetTypeInfoCount(uint32_t* count)
{
    // Reports no type information, which is why GetTypeInfo below answers E_NOTIMPL.
    if (count)
        *count = 0;
    return wd::S_OK_;
}

WdResult WdXsltExtensions::GetTypeInfo(uint32_t, uint32_t, void** info)
{
    if (info)
        *info = nullptr;
    return wd::E_NOTIMPL_;
}

// Only names[0] is resolved: any further names, the interface id and the locale are ignored. The
// lookup runs on m_table, so it is case-sensitive.
WdResult WdXsltExtensions::GetIDsOfNames(const WdIid&, const char16_t* const* names, uint32_t count, uint32_t,
                                         int32_t* dispids)
{
    if (!names || count == 0 || !dispids)
        return wd::DISP_E_UNKNOWNNAME_;
    const WdDispatchEntry* e = WdFindByName(m_table, m_count, names[0]);
    if (!e)
        return wd::DISP_E_UNKNOWNNAME_;
    dispids[0] = e->dispid;
    return wd::S_OK_;
}

WdResult WdXsltExtensions::Invoke(int32_t dispid, const WdIid&, uint32_t, uint16_t flags, WdDispParams* params,
                                  WdVariant* result, WdExcepInfo* exception, uint32_t* argumentError)
{
    // Only a plain method call is served. A property get or put, or a method flag combined with
    // other flags, is refused as member not found.
    if ((flags & 0xFFFF) != wd::DISPATCH_METHOD_)
        return wd::DISP_E_MEMBERNOTFOUND_;
    const WdDispatchEntry* e = WdFindById(m_table, m_count, dispid);
    if (!e)
        return wd::DISP_E_MEMBERNOTFOUND_;
    // The entry's argument count becomes the exact number that callExtension demands.
    return callExtension(params, result, exception, argumentError, e->name, e->arguments);
}

// Answers every base function with the text of its own call. For example, row-class called with
// "a" and "b" gives "{wd:row-class('a', 'b')}", and debug with no arguments gives "{wd:debug()}".
WdResult WdXsltExtensions::callExtension(WdDispParams* params, WdVariant* result, WdExcepInfo* exception,
                                         uint32_t* argumentError, const char16_t* name, int32_t expected)
{
    static const LWString kOpen(u"{wd:"), kParen(u"("), kComma(u", "), kClose(u")}");
    // Null params counts as zero arguments, so functions that take no arguments accept it.
    const int32_t supplied = params ? static_cast<int32_t>(params->args.size()) : 0;
    // Too few arguments and too many are told apart by their result codes.
    if (supplied < expected)
        return wd::DISP_E_PARAMNOTOPTIONAL_;
    if (supplied > expected)
        return wd::DISP_E_BADPARAMCOUNT_;
    LWString text = kOpen;
    text.append(name);
    text.append(kParen);
    // The array holds the arguments last-first: walk it from the top down.
    for (int32_t i = supplied - 1; i >= 0; --i) {
        // Converts a copy, so the caller's argument variants keep their types.
        WdVariant copy = params->args[static_cast<size_t>(i)];
        LWString error;
        if (!WdVariantChangeToText(copy, error)) {
            if (exception) {
                exception->wCode = wd::kExceptionCode;
                exception->wReserved = 0;
                exception->source = LWString(u"");
                exception->description = error;
                exception->reserved = nullptr;
            }
            // The index is into the last-first array, so 0 is the stylesheet's last argument.
            if (argumentError)
                *argumentError = static_cast<uint32_t>(i);
            return wd::DISP_E_EXCEPTION_;
        }
        // each argument a literal the call's reader takes whatever quotes
        // it holds: in apostrophes, in double quotes, or a concat()
        const std::u16string literal = esc::XPathLiteral(copy.bstr.view());
        text.append(literal.c_str());
        // The entry at index 0 is the stylesheet's last argument and is written last, so it is the
        // one not followed by a separator.
        if (i > 0)
            text.append(kComma);
    }
    text.append(kClose);
    // The result is always text. A null result pointer still gets S_OK.
    if (result)
        *result = WdVariant::text(text);
    return wd::S_OK_;
}

// Returns the names in table order as copies.
std::vector<LWString> WdXsltExtensions::functionNames() const
{
    std::vector<LWString> names;
    for (uint32_t i = 0; i < m_count; ++i)
        names.emplace_back(m_table[i].name);
    return names;
}

namespace {

// Maps each XSLT argument to a variant. A node set travels as a node list under the Dispatch type,
// which WdVariantChangeToText reads through its first node.
WdVariant argumentVariant(const LXsltValue& value)
{
    WdVariant v;
    switch (value.kind) {
    case LXsltValue::Kind::Text: return WdVariant::text(value.stringValue());
    case LXsltValue::Kind::Number:
        v.vt = WdVariant::R8;
        v.dblVal = value.number;
        break;
    case LXsltValue::Kind::Boolean:
        v.vt = WdVariant::Bool;
        v.boolVal = value.boolean;
        break;
    case LXsltValue::Kind::Nodes:
        v.vt = WdVariant::Dispatch;
        v.nodes = value.nodeList;
        break;
    }
    return v;
}

LXsltValue resultValue(const WdVariant& r)
{
    switch (r.vt) {
    case WdVariant::Bstr: return LXsltValue::ofText(r.bstr);
    // An Unknown result holds the document fragment that the generation inliner returns, so it
    // comes back to the stylesheet as a node set. Types not listed turn into empty text.
    case WdVariant::Unknown: return LXsltValue::ofNodes(r.unknown);
    case WdVariant::R8: return LXsltValue::ofNumber(r.dblVal);
    case WdVariant::I4: return LXsltValue::ofNumber(r.lVal);
    case WdVariant::Bool: return LXsltValue::ofBoolean(r.boolVal);
    default: return LXsltValue::ofText(u"");
    }
}

// Builds "<name> (0x<8 hex digits>)", cut to the 80-byte buffer. Only DISP_E_EXCEPTION_ adds the
// exception's code and any non-empty description, so the exception is not read for other failures.
std::string callFailure(WdResult code, const WdExcepInfo& exception)
{
    char head[80];
    std::snprintf(head, sizeof head, "%s (0x%08X)", wd::resultName(code), code);
    std::string text = head;
    if (code == wd::DISP_E_EXCEPTION_) {
        text += ", code " + std::to_string(exception.wCode);
        if (!exception.description.isNull() && exception.description.length() > 0)
            text += ": " + exception.description.toUtf8();
    }
    return text;
}

}  // namespace

// Goes through the virtual GetIDsOfNames and Invoke, so a derived object that overrides them, such
// as the generation inliner with inline-weblet, serves its own functions through this same path.
LXsltValue WdXsltExtensions::call(const LWString& name, const std::vector<LXsltValue>& args)
{
    WdDispParams params;
    // The array holds the arguments last-first.
    for (auto a = args.rbegin(); a != args.rend(); ++a)
        params.args.push_back(argumentVariant(*a));
    const char16_t* names[] = {name.c_str()};
    int32_t dispid = 0;
    uint32_t argumentError = 0;
    WdVariant result;
    WdExcepInfo exception;
    WdResult code = GetIDsOfNames(IID_NULL_, names, 1, 0, &dispid);
    if (code == wd::S_OK_)
        code = Invoke(dispid, IID_NULL_, 0, wd::DISPATCH_METHOD_, &params, &result, &exception, &argumentError);
    // Failure of either step throws. If GetIDsOfNames fails, Invoke is never called and the
    // exception stays default.
    if (code != wd::S_OK_)
        throw WdInlinerException(callFailure(code, exception).c_str());
    return resultValue(result);
}

void WdXsltExtensions_traceLine(const WdXsltExtensions* object, int32_t level, const char* text)
{
    // A null object, a null writer or a disabled level writes nothing.
    LTraceWriter* writer = object ? object->traceWriter() : nullptr;
    if (writer && writer->isEnabled(level))
        writer->write(level, text);
}

void WdXsltExtensions_trace(const WdXsltExtensions* object, int32_t level, const char* format, ...)
{
    LTraceWriter* writer = object ? object->traceWriter() : nullptr;
    // Checked before formatting, so a disabled level costs no formatting work.
    if (!writer || !writer->isEnabled(level))
        return;
    char line[1024];
    va_list args;
    va_start(args, format);
    UTS_vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // Forces a terminator at the last byte so the line is terminated whatever UTS_vsnprintf does
    // when it truncates.
    line[sizeof line - 1] = '\0';
    writer->write(level, line);
}
