// Compiled stylesheets, transformations and the extension-object bridge.
#include "classlib/xml/xslt.h"

#include <libxml/xpathInternals.h>
#include <libxslt/documents.h>
#include <libxslt/extensions.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdio>
#include <string>

#include "classlib/base/qvseam.h"
#include "classlib/base/wide_text.h"
#include "classlib/xml/dom_internal.h"
#include "classlib/xml/stream_output.h"
#include "platform/dqoz/dqoz.h"
#include "platform/dqoz/dqoz_edge.h"
#include "platform/qvutil/qvutil.h"

LWString LXsltValue::stringValue() const
{
    switch (kind) {
    case Kind::Number: {
        xmlChar* s = xmlXPathCastNumberToString(number);
        LWString t = MSXMLDOM::wide(s ? s : BAD_CAST "");
        xmlFree(s);
        return t;
    }
    case Kind::Boolean: return LWString(boolean ? u"true" : u"false");
    case Kind::Nodes: {
        // An empty list, or one whose first entry is null, gives the empty string without calling
        // the cast.
        if (nodeList.empty() || !nodeList.front())
            return LWString(u"");
        xmlChar* s = xmlXPathCastNodeToString(nodeList.front());
        LWString t = MSXMLDOM::wide(s ? s : BAD_CAST "");
        xmlFree(s);
        return t;
    }
    // Text leaves the switch and is handled by the return below, together with any kind value the
    // switch does not name.
    case Kind::Text: break;
    }
    return text.isNull() ? LWString(u"") : text;
}

namespace MSXMLDOM {

// Owns one compiled stylesheet and frees it on destruction. Freeing a stylesheet also frees the
// document it was compiled from. Copying is deleted so that only one object frees it. Impl objects
// reach it through shared_ptr, so copies of them share one compiled form.
struct XsltTemplate {
    xsltStylesheetPtr style = nullptr;
    XsltTemplate() = default;
    XsltTemplate(const XsltTemplate&) = delete;
    XsltTemplate& operator=(const XsltTemplate&) = delete;
    ~XsltTemplate()
    {
        if (style)
            xsltFreeStylesheet(style);
    }
};

namespace {

constexpr const char* kXsltSource = "libxslt";

// Collects the messages libxml2 and libxslt report while it is alive, and
// keeps them off standard error.
class ErrorCapture {
public:
    // Saves the handlers that were installed before installing its own, and the destructor puts
    // them back. Captures must therefore end in the reverse order of their creation, which block
    // scoping gives. A capture made inside another one (compileDocument within compile) restores
    // the outer one when it ends.
    ErrorCapture()
        : m_xmlFunc(xmlGenericError), m_xmlCtx(xmlGenericErrorContext), m_xsltFunc(xsltGenericError),
          m_xsltCtx(xsltGenericErrorContext)
    {
        xmlSetGenericErrorFunc(this, &ErrorCapture::collect);
        xsltSetGenericErrorFunc(this, &ErrorCapture::collect);
    }
    ~ErrorCapture()
    {
        xmlSetGenericErrorFunc(m_xmlCtx, m_xmlFunc);
        xsltSetGenericErrorFunc(m_xsltCtx, m_xsltFunc);
    }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    // Drops trailing newlines and spaces, so "bad element\n \n" becomes "bad element". Returns the
    // fallback when nothing was collected.
    std::string text(const char* fallback) const
    {
        std::string t = m_text;
        while (!t.empty() && (t.back() == '\n' || t.back() == ' '))
            t.pop_back();
        return t.empty() ? fallback : t;
    }

private:
    // Formats twice: first with a null buffer to learn the length, then into a string of exactly
    // that length. The second call needs the copy made by va_copy because the first call consumes
    // args.
    static void collect(void* ctx, const char* msg, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list args, again;
        va_start(args, msg);
        va_copy(again, args);
        // (libxml2 and libxslt call it: nothing may leave it)
        dqoz::DosAtEdge([&] {
            auto* self = static_cast<ErrorCapture*>(ctx);
            // The cap is checked before formatting. One long message can still take the text past
            // 4096 bytes; only later messages are dropped.
            if (self->m_text.size() >= 4096)
                return;
            // the diagnostic whole, however long
            const int n = std::vsnprintf(nullptr, 0, msg, args);
            if (n <= 0)
                return;
            std::string text(static_cast<size_t>(n), '\0');
            // The size passed includes one byte for the terminator; std::string keeps room for it
            // at data()[size()].
            std::vsnprintf(text.data(), text.size() + 1, msg, again);
            self->m_text += text;
        });
        va_end(again);
        va_end(args);
    }

    // The handlers and contexts that were in place before this capture, restored by the
    // destructor.
    xmlGenericErrorFunc m_xmlFunc;
    void* m_xmlCtx;
    xmlGenericErrorFunc m_xsltFunc;
    void* m_xsltCtx;
    std::string m_text;
};

// Throws ComError with E_FAIL_ and the "libxslt" source. Inside xsltGuard this reaches the caller
// as LXSLTException with the same description.
[[noreturn]] void raiseXslt(const std::string& description)
{
    throw ComError(lcom::E_FAIL_, kXsltSource, description.c_str());
}

// LDOMException from the document layer leaves a stylesheet operation as
// LXSLTException with the same text; the error object becomes the text.
template <class F> auto xsltGuard(F&& f) -> decltype(f())
{
    // Only ComError and LDOMException are converted. Every other exception passes through
    // unchanged. The return type follows the lambda's, so value-returning and void callers share
    // it.
    try {
        return f();
    } catch (const ComError& e) {
        throw LXSLTException(comErrorText(e).c_str());
    } catch (const LDOMException& e) {
        throw LXSLTException(e.message());
    }
}

// Frees its document on destruction unless release() has handed the document on. Every path that
// gives a document to libxslt must call release() only after libxslt has taken it.
struct DocOwner {
    xmlDocPtr doc = nullptr;
    DocOwner() = default;
    explicit DocOwner(xmlDocPtr d) : doc(d) {}
    DocOwner(const DocOwner&) = delete;
    DocOwner& operator=(const DocOwner&) = delete;
    ~DocOwner()
    {
        if (doc)
            xmlFreeDoc(doc);
    }
    xmlDocPtr release()
    {
        // Clearing doc makes the destructor skip the free.
        xmlDocPtr d = doc;
        doc = nullptr;
        return d;
    }
};

// Only the document's top-level children are examined.
void stripDeclarationNodes(xmlDocPtr doc)
{
    for (xmlNodePtr c = doc->children; c;) {
        // next is read before the node is unlinked and freed, because c->next cannot be read after
        // xmlFreeNode.
        xmlNodePtr next = c->next;
        if (isDeclarationNode(c)) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        c = next;
    }
}

// Matches on the namespace URI, not the prefix, so <x:output> with x bound to the XSLT namespace
// also counts.
bool isXslElement(xmlNodePtr n, const char* name)
{
    return n->type == XML_ELEMENT_NODE && n->ns && xmlStrEqual(n->ns->href, XSLT_NAMESPACE) &&
           xmlStrEqual(n->name, BAD_CAST name);
}

// Sets xsl:output/@encoding where the stylesheet has one.
void rewriteOutputEncoding(xmlDocPtr doc, const char* encoding)
{
    // Only a root in the XSLT namespace is handled. Only its direct xsl:output children that
    // already carry an encoding attribute are changed. An xsl:output without one stays as it is,
    // and imported stylesheets are not touched.
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root || !root->ns || !xmlStrEqual(root->ns->href, XSLT_NAMESPACE))
        return;
    for (xmlNodePtr c = root->children; c; c = c->next)
        if (isXslElement(c, "output") && xmlHasProp(c, BAD_CAST "encoding"))
            xmlSetProp(c, BAD_CAST "encoding", BAD_CAST encoding);
}

// Hrefs of imports and includes written as environment paths
// ("X_VELMO\WEB\..\std_types.xsl") are mapped to the host, so that the
// stylesheet finds what they name.
void mapImportPaths(xmlDocPtr doc)
{
    // Only top-level xsl:import and xsl:include of the root are looked at. Other hrefs, such as
    // "common/types.xsl", stay as written and are resolved by libxslt against the document URL.
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root)
        return;
    for (xmlNodePtr c = root->children; c; c = c->next) {
        if (!isXslElement(c, "import") && !isXslElement(c, "include"))
            continue;
        xmlChar* href = xmlGetProp(c, BAD_CAST "href");
        if (!href)
            continue;
        // xmlGetProp returns an allocated copy, so the text is taken into h before that copy is
        // freed.
        std::string h = reinterpret_cast<const char*>(href);
        xmlFree(href);
        // A backslash anywhere, or a colon as the second character, marks an environment path.
        // "C:/a.xsl" and "X_VELMO\WEB\a.xsl" are mapped; "a.xsl" is not.
        bool environmentPath = h.find('\\') != std::string::npos || (h.size() > 1 && h[1] == ':');
        if (!environmentPath)
            continue;
        // When the mapped path is empty, the href keeps its original text and a note with the
        // system error text is recorded.
        std::string host = lqv::hostPath(h.c_str());
        if (!host.empty())
            xmlSetProp(c, BAD_CAST "href", BAD_CAST fileUri(host).c_str());
        else  // a path the root refuses (a link there that leads outside it): there, and not read
            dqoz::NoteUnreadableInput(h + ": " + DosGetLastErrorText());
    }
}

// The faults libxslt found while compiling a stylesheet and the ones it
// imports (an import keeps its own counts). libxslt counts an XSLT element it
// does not know inside a template only as a warning, and leaves the element
// out of the compiled form; outside forwards-compatible processing that is a
// stylesheet that does not compile. In forwards-compatible processing the
// version notice and unknown elements are allowed.
int compileFaults(xsltStylesheetPtr style)
{
    // Warnings count as faults only when the stylesheet is not forwards-compatible. For example, 0
    // errors and 1 warning give 1 fault normally and 0 in forwards-compatible processing. The loop
    // follows each import's sibling chain, and the recursion follows each import's own imports.
    int faults = style->errors + (style->forwards_compatible ? 0 : style->warnings);
    for (xsltStylesheetPtr imported = style->imports; imported; imported = imported->next)
        faults += compileFaults(imported);
    return faults;
}

// Compiles a stylesheet document, which the compiled stylesheet then owns.
xsltStylesheetPtr compileDocument(DocOwner& doc)
{
    // One capture covers stripping, path mapping and compiling, so their messages all reach the
    // raised text.
    ErrorCapture errors;
    stripDeclarationNodes(doc.doc);
    mapImportPaths(doc.doc);
    xsltStylesheetPtr style = xsltParseStylesheetDoc(doc.doc);
    if (!style)
        raiseXslt("The stylesheet does not compile: " + errors.text("unknown error"));
    // Ownership passes to the stylesheet only once one came back. Before that point the DocOwner
    // still holds the document.
    doc.release();
    if (compileFaults(style) > 0) {
        // The text is read before the stylesheet is freed, so messages reported during the free do
        // not join it.
        std::string text = errors.text("unknown error");
        xsltFreeStylesheet(style);
        raiseXslt("The stylesheet does not compile: " + text);
    }
    return style;
}

// The source of a transformation: a copy, so that the caller's tree is
// never changed (whitespace stripping, ids) and the declaration node does
// not show up as a processing instruction.
xmlDocPtr sourceCopy(const LDOMNode& source)
{
    // A document is deep-copied whole, less its declaration nodes. A fragment's top-level children
    // are copied in order, so two elements give a document with two top-level elements. Any other
    // node is copied alone and becomes the only child, so an element becomes the root.
    xmlNodePtr node = need(source.ref());
    if (node->type == XML_DOCUMENT_NODE) {
        xmlDocPtr copy = xmlCopyDoc(reinterpret_cast<xmlDocPtr>(node), 1);
        if (!copy)
            raise(lcom::E_OUTOFMEMORY_);
        stripDeclarationNodes(copy);
        return copy;
    }
    // The DocOwner frees the partly built copy if a node copy fails and raise throws.
    DocOwner copy(xmlNewDoc(BAD_CAST "1.0"));
    if (!copy.doc)
        raise(lcom::E_OUTOFMEMORY_);
    xmlNodePtr first = node->type == XML_DOCUMENT_FRAG_NODE ? node->children : node;
    for (xmlNodePtr c = first; c; c = c->next) {
        xmlNodePtr n = xmlDocCopyNode(c, copy.doc, 1);
        if (!n)
            raise(lcom::E_OUTOFMEMORY_);
        xmlAddChild(reinterpret_cast<xmlNodePtr>(copy.doc), n);
        // For a non-fragment, first is the node itself, so its siblings must not be copied.
        if (node->type != XML_DOCUMENT_FRAG_NODE)
            break;
    }
    return copy.release();
}

// ---- extension functions ---------------------------------------------------

struct RunState {
    // The caller's extension object for this run, or null when none was set.
    LXsltExtensionObject* extension = nullptr;
    // Only the first is kept. callExtension leaves the text alone once it is set.
    std::string failure;                          // the first failure of an extension function
    // Point into the caller's parameter map, which outlives the run. Index i answers a call to the
    // node-parameter function with argument i.
    std::vector<const LDOMNode*> nodeParameters;  // values of node-set parameters, by number
};

// Copies the nodes of a value into a new result tree fragment of the
// transformation, which frees it with the run (persist) or with the current
// template (local); the node set of its top-level nodes, or null.
xmlNodeSetPtr copyIntoFragment(xsltTransformContextPtr tctxt, const LDOMNode& nodes, bool persist)
{
    // The fragment is registered before anything is copied into it, so the transformation frees it
    // even when copying stops early. A document or fragment gives its top-level children;
    // declaration nodes are skipped. Any other node gives just itself. A null value gives an empty
    // set over an empty fragment. A node whose copy fails is left out without error. Returns null
    // when no fragment could be made.
    xmlNodePtr source = nodes.isNull() ? nullptr : nodes.raw();
    xmlDocPtr rvt = xsltCreateRVT(tctxt);
    if (!rvt)
        return nullptr;
    if (persist)
        xsltRegisterPersistRVT(tctxt, rvt);
    else
        xsltRegisterLocalRVT(tctxt, rvt);
    if (source) {
        bool children = source->type == XML_DOCUMENT_FRAG_NODE || source->type == XML_DOCUMENT_NODE;
        for (xmlNodePtr c = children ? source->children : source; c; c = c->next) {
            if (!isDeclarationNode(c)) {
                xmlNodePtr copy = xmlDocCopyNode(c, rvt, 1);
                if (copy)
                    xmlAddChild(reinterpret_cast<xmlNodePtr>(rvt), copy);
            }
            if (!children)
                break;
        }
    }
    xmlNodeSetPtr set = xmlXPathNodeSetCreate(nullptr);
    // The set holds the fragment's top-level nodes as they stand after copying, not the source
    // nodes.
    for (xmlNodePtr c = rvt->children; c; c = c->next)
        xmlXPathNodeSetAddUnique(set, c);
    return set;
}

// Extension results use a local fragment, freed with the current template. An XPath memory error
// is raised when no fragment could be made.
void pushNodes(xmlXPathParserContextPtr ctxt, xsltTransformContextPtr tctxt, const LDOMNode& nodes)
{
    xmlNodeSetPtr set = copyIntoFragment(tctxt, nodes, false);
    if (!set) {
        xmlXPathErr(ctxt, XPATH_MEMORY_ERROR);
        return;
    }
    valuePush(ctxt, xmlXPathWrapNodeSet(set));
}

// An argument of an extension function with its XPath type; a node set
// keeps its nodes, which stay valid while the call runs.
LXsltValue argumentValue(xmlXPathObjectPtr o)
{
    // A missing object reads as empty text. Numbers and booleans keep their type. Strings and
    // other types are cast to text. Node pointers stay valid only while CallArguments holds the
    // objects, which lasts for the duration of the extension call.
    if (!o)
        return LXsltValue::ofText(u"");
    switch (o->type) {
    case XPATH_NUMBER: return LXsltValue::ofNumber(o->floatval);
    case XPATH_BOOLEAN: return LXsltValue::ofBoolean(o->boolval != 0);
    case XPATH_NODESET:
    case XPATH_XSLT_TREE: {
        LXsltValue v;
        v.kind = LXsltValue::Kind::Nodes;
        // nodesetval can be null for an empty set; it is checked on every pass.
        for (int i = 0; o->nodesetval && i < o->nodesetval->nodeNr; ++i) {
            xmlNodePtr n = o->nodesetval->nodeTab[i];
            if (!n)
                continue;
            // A result tree fragment stands for the nodes at its top.
            if (o->type == XPATH_XSLT_TREE && n->type == XML_DOCUMENT_NODE)
                for (xmlNodePtr c = n->children; c; c = c->next)
                    v.nodeList.push_back(c);
            else
                v.nodeList.push_back(n);
        }
        return v;
    }
    default: {
        xmlChar* s = xmlXPathCastToString(o);
        LXsltValue v = LXsltValue::ofText(s ? wide(s) : LWString(u""));
        xmlFree(s);
        return v;
    }
    }
}

// The XPath objects of a call's arguments, freed after the call.
struct CallArguments {
    // Pops from the top down into the back of the vector, because the last argument is on top: for
    // f(1, 2) the 2 goes to objects[1] and the 1 to objects[0]. A negative count makes an empty
    // vector and pops nothing. The destructor frees every object on each way out of callExtension.
    std::vector<xmlXPathObjectPtr> objects;
    CallArguments(xmlXPathParserContextPtr ctxt, int nargs) : objects(nargs > 0 ? static_cast<size_t>(nargs) : 0)
    {
        for (int i = nargs - 1; i >= 0; --i)
            objects[static_cast<size_t>(i)] = valuePop(ctxt);
    }
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;
    ~CallArguments()
    {
        for (xmlXPathObjectPtr o : objects)
            xmlXPathFreeObject(o);
    }
};

// Text goes through xmlContent, whose label names the value in its error. A null text becomes the
// empty string. Nodes are copied into a fragment local to the current template.
void pushResult(xmlXPathParserContextPtr ctxt, xsltTransformContextPtr tctxt, const LXsltValue& r)
{
    switch (r.kind) {
    case LXsltValue::Kind::Text:
        valuePush(ctxt, xmlXPathNewString(X(r.text.isNull() ? std::string() : xmlContent(r.text, "the text an extension function returned"))));
        break;
    case LXsltValue::Kind::Number: valuePush(ctxt, xmlXPathNewFloat(r.number)); break;
    case LXsltValue::Kind::Boolean: valuePush(ctxt, xmlXPathNewBoolean(r.boolean)); break;
    case LXsltValue::Kind::Nodes: pushNodes(ctxt, tctxt, r.nodes); break;
    }
}

// The run state comes from the context's _private field, which runStylesheet sets. The function
// name is the local name the stylesheet called it by, so one trampoline serves every registered
// function. When the call throws, the first failure text is kept, the run is marked stopped and an
// empty string is pushed. runStylesheet then reports the kept failure after the run.
void callExtension(xmlXPathParserContextPtr ctxt, int nargs)
{
    xsltTransformContextPtr tctxt = xsltXPathGetTransformContext(ctxt);
    auto* state = tctxt ? static_cast<RunState*>(tctxt->_private) : nullptr;
    // Arguments are popped before the state check, so the stack is left balanced even when the
    // call is refused.
    CallArguments objects(ctxt, nargs);
    if (!state || !state->extension) {
        xmlXPathErr(ctxt, XPATH_UNKNOWN_FUNC_ERROR);
        return;
    }
    std::vector<LXsltValue> args;
    for (xmlXPathObjectPtr o : objects.objects)
        args.push_back(argumentValue(o));
    std::string name = reinterpret_cast<const char*>(ctxt->context->function);
    try {
        pushResult(ctxt, tctxt, state->extension->call(LWString::fromUtf8(name.c_str()), args));
        return;
    } catch (const LException& e) {
        if (state->failure.empty())
            state->failure = "extension function " + name + " failed: " + (e.message() ? e.message() : "");
    } catch (const ComError& e) {
        if (state->failure.empty())
            state->failure = "extension function " + name + " failed: " + comErrorText(e).c_str();
    } catch (const std::exception& e) {
        if (state->failure.empty())
            state->failure = "extension function " + name + " failed: " + e.what();
    } catch (...) {
        if (state->failure.empty())
            state->failure = "extension function " + name + " failed";
    }
    // XSLT_STATE_STOPPED makes libxslt stop processing. The pushed string gives the current
    // expression a result to finish with.
    tctxt->state = XSLT_STATE_STOPPED;
    valuePush(ctxt, xmlXPathNewCString(""));
}

// libxslt calls it: nothing may leave it into libxslt. A failure outside
// the extension function's own call (no memory for its arguments or for
// the text of its failure) stops the transformation.
void extensionTrampoline(xmlXPathParserContextPtr ctxt, int nargs)
{
    // A false result means callExtension did not finish, because something left it outside its own
    // try. The run is stopped and a memory error reported, so nothing crosses back into libxslt.
    if (!dqoz::DosAtEdge(false, [&] {
            callExtension(ctxt, nargs);
            return true;
        })) {
        if (xsltTransformContextPtr tctxt = xsltXPathGetTransformContext(ctxt))
            tctxt->state = XSLT_STATE_STOPPED;
        xmlXPathErr(ctxt, XPATH_MEMORY_ERROR);
    }
}

// A node-set parameter reaches the stylesheet through an XPath expression
// that calls this function with the parameter's number: libxslt evaluates
// user parameters as expressions only. The function exists only while the
// parameters are evaluated.
constexpr const char* kNodeParameterFunction = "dqov-node-parameter";

// Takes one number and returns a copy of that node-set parameter: "dqov-node-parameter(1)" gives
// the second one. A fractional number is truncated by the cast. An index past the list is an
// invalid operand. The fragment is persistent because a parameter's value must live for the whole
// run, not for one template.
void nodeParameterFunction(xmlXPathParserContextPtr ctxt, int nargs)
{
    xsltTransformContextPtr tctxt = xsltXPathGetTransformContext(ctxt);
    auto* state = tctxt ? static_cast<RunState*>(tctxt->_private) : nullptr;
    if (nargs != 1 || !state) {
        xmlXPathErr(ctxt, XPATH_INVALID_ARITY);
        return;
    }
    double number = xmlXPathPopNumber(ctxt);
    size_t index = static_cast<size_t>(number);
    if (number < 0 || index >= state->nodeParameters.size()) {
        xmlXPathErr(ctxt, XPATH_INVALID_OPERAND);
        return;
    }
    xmlNodeSetPtr set = copyIntoFragment(tctxt, *state->nodeParameters[index], true);
    if (!set) {
        xmlXPathErr(ctxt, XPATH_MEMORY_ERROR);
        return;
    }
    valuePush(ctxt, xmlXPathWrapNodeSet(set));
}

// Hands every parameter to the transformation: texts quoted, numbers and
// booleans as expressions, node sets as copies of their nodes.
void addParameters(xsltTransformContextPtr ctxt, RunState& state, const std::map<LWString, LXsltValue>& params)
{
    // xsltEvalOneUserParam evaluates each expression at once, so the function need only exist
    // during this loop. Registering it with null afterwards removes it, and stylesheets cannot
    // call it later.
    xmlXPathRegisterFunc(ctxt->xpathCtxt, BAD_CAST kNodeParameterFunction, nodeParameterFunction);
    // The map is ordered, so parameters are handed over in name order and node-parameter numbers
    // follow that order.
    for (const auto& [name, value] : params) {
        std::string n = utf8(name);
        char text[64];
        switch (value.kind) {
        case LXsltValue::Kind::Number:
            // %.17g keeps every double exact: 0.1 becomes "0.10000000000000001", and -3 becomes
            // "-3", which XPath reads as unary minus.
            std::snprintf(text, sizeof text, "%.17g", value.number);
            xsltEvalOneUserParam(ctxt, X(n), BAD_CAST text);
            break;
        case LXsltValue::Kind::Boolean:
            xsltEvalOneUserParam(ctxt, X(n), BAD_CAST(value.boolean ? "true()" : "false()"));
            break;
        case LXsltValue::Kind::Nodes:
            // The number is the list size before the push, so it names the slot about to be
            // filled: the first node-set parameter gives "dqov-node-parameter(0)".
            std::snprintf(text, sizeof text, "%s(%zu)", kNodeParameterFunction, state.nodeParameters.size());
            state.nodeParameters.push_back(&value.nodes);
            xsltEvalOneUserParam(ctxt, X(n), BAD_CAST text);
            break;
        case LXsltValue::Kind::Text:
            // Quoted parameters are taken literally and not evaluated, so apostrophes or brackets
            // in the text need no escaping.
            xsltQuoteOneUserParam(ctxt, X(n), X(xmlContent(value.text, "the value of parameter '" + n + "'")));
            break;
        }
    }
    xmlXPathRegisterFunc(ctxt->xpathCtxt, BAD_CAST kNodeParameterFunction, nullptr);
}

// Consumer for readStreamText: takes the array itself together with its byte count, and always
// returns 0.
int collectOutput(void* context, std::unique_ptr<char[]>& array, uint32_t size)
{
    auto* out = static_cast<LCharBuffer*>(context);
    out->adopt(std::move(array), size);  // the true byte count, also for UTF-16
    return 0;
}

// Made fresh for each run and freed at its end. Reading local files is not forbidden here, so
// document() can still load them.
struct Prefs {
    xsltSecurityPrefsPtr p = xsltNewSecurityPrefs();
    Prefs()
    {
        // document() may read local files; nothing goes to the network and the
        // stylesheet writes no files.
        xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    }
    ~Prefs() { xsltFreeSecurityPrefs(p); }
};

// Frees the transformation context at scope end. In runStylesheet it is declared after the input,
// so it is freed before the input document.
struct TransformContext {
    xsltTransformContextPtr p;
    TransformContext(xsltStylesheetPtr style, xmlDocPtr doc) : p(xsltNewTransformContext(style, doc)) {}
    ~TransformContext()
    {
        if (p)
            xsltFreeTransformContext(p);
    }
};

// One run of a compiled stylesheet over a copy of the source; the result
// document belongs to the caller.
xmlDocPtr runStylesheet(xsltStylesheetPtr style, const LDOMNode& source, const std::map<LWString, LXsltValue>& params,
                        LXsltExtensionObject* extension, const LWString& extensionNamespace)
{
    // Order matters. _private must point at the state before addParameters, because the
    // node-parameter function reads it. Parameters and extension functions must be in the context
    // before the apply. An extension failure is checked before the general one, so its own text is
    // what the caller sees.
    ErrorCapture errors;
    DocOwner input(sourceCopy(source));
    TransformContext ctxt(style, input.doc);
    if (!ctxt.p)
        raise(lcom::E_OUTOFMEMORY_);
    Prefs prefs;
    xsltSetCtxtSecurityPrefs(prefs.p, ctxt.p);
    RunState state;
    state.extension = extension;
    ctxt.p->_private = &state;
    addParameters(ctxt.p, state, params);
    if (extension) {
        std::string ns = utf8(extensionNamespace);
        for (const LWString& f : extension->functionNames())
            xsltRegisterExtFunction(ctxt.p, X(utf8(f)), X(ns), extensionTrampoline);
    }
    // No parameter array is passed, because the parameters are already in the context.
    DocOwner result(xsltApplyStylesheetUser(style, input.doc, nullptr, nullptr, nullptr, ctxt.p));
    if (!state.failure.empty())
        raiseXslt("The transformation stopped: " + state.failure);
    // A stopped or errored state fails the run even when a result document came back. The DocOwner
    // then frees that document.
    if (!result.doc || ctxt.p->state != XSLT_STATE_OK)
        raiseXslt("The transformation failed: " + errors.text("unknown error"));
    return result.release();
}

// Writes a result document into the stream as the stylesheet's xsl:output
// asks for it.
void writeResult(xsltStylesheetPtr style, xmlDocPtr result, LStream& out)
{
    // XSLT_GET_IMPORT_PTR takes the encoding from the stylesheet or, failing that, from the first
    // import in precedence order that sets one. A name libxml2 has no handler for is an error. A
    // UTF-8 handler is dropped, since libxml2 writes UTF-8 itself.
    ErrorCapture errors;
    const xmlChar* encoding = nullptr;
    XSLT_GET_IMPORT_PTR(encoding, style, encoding)
    xmlCharEncodingHandlerPtr encoder = nullptr;
    if (encoding) {
        encoder = xmlFindCharEncodingHandler(reinterpret_cast<const char*>(encoding));
        if (!encoder)
            raiseXslt(std::string("Unknown output encoding ") + reinterpret_cast<const char*>(encoding));
        if (xmlStrEqual(BAD_CAST encoder->name, BAD_CAST "UTF-8"))
            encoder = nullptr;
    }
    // Without a named encoding the output is UTF-8; saying so keeps libxml2
    // from writing non-ASCII attribute characters as references.
    if (!encoding && !result->encoding)
        result->encoding = xmlStrdup(BAD_CAST "UTF-8");
    xmlOutputBufferPtr buf = LStream_CreateXmlOutput(out, encoder);
    if (!buf)
        raise(lcom::E_OUTOFMEMORY_);
    // The buffer is closed even when writing failed, and both results are checked. Closing
    // flushes, so a failure can show up only there.
    int written = xsltSaveResultTo(buf, result, style);
    int closed = xmlOutputBufferClose(buf);
    if (written < 0 || closed < 0)
        raiseXslt("The transformation output could not be written: " + errors.text("write error"));
}

// The output bytes of a result document.
LCharBuffer serialiseResult(xsltStylesheetPtr style, xmlDocPtr result)
{
    // Writes into a memory stream and then reads it back whole. handOver lets collectOutput keep
    // the array without copying it.
    std::unique_ptr<LStream> out = P3142_CreateHGlobalStream();
    writeResult(style, result, *out);
    LCharBuffer bytes;
    readStreamText(out.get(), &bytes, collectOutput, true);
    return bytes;
}

LCharBuffer applyStylesheet(xsltStylesheetPtr style, const LDOMNode& source,
                            const std::map<LWString, LXsltValue>& params, LXsltExtensionObject* extension,
                            const LWString& extensionNamespace)
{
    // The result document is freed when serialising has finished, or when it throws.
    DocOwner result(runStylesheet(style, source, params, extension, extensionNamespace));
    return serialiseResult(style, result.doc);
}

}  // namespace

// A null consumer returns 0 without reading anything. A null stream hands over a one-byte zeroed
// array with size 0. Otherwise the stream is rewound to position 0 and read whole; a short read
// raises. One extra byte holds a terminator after the data. With handOver false, the array is
// freed here after the consumer returns. Returns the consumer's result.
int32_t readStreamText(LStream* stream, void* context, StreamTextConsumer consumer, bool handOver)
{
    if (!consumer)
        return 0;
    uint32_t size = 0;
    std::unique_ptr<char[]> array;
    if (!stream) {
        array = std::make_unique<char[]>(1);
    } else {
        size = stream->getSize();
        array = std::make_unique<char[]>(static_cast<size_t>(size) + 1);
        stream->position(0);
        uint32_t got = stream->read(array.get(), size);
        if (got != size)
            raise(lcom::E_FAIL_, "The stream could not be read to its end.");
        array[size] = '\0';
    }
    int32_t result = consumer(context, array, size);
    if (!handOver)
        array.reset();
    return result;
}

// ---- XsltOptimizedImpl --------------------------------------------------------

XsltOptimizedImpl::XsltOptimizedImpl(bool createTemplate, const char* outputEncoding) : m_outputEncoding(outputEncoding)
{
    // The library is set up before any use of libxml2. createTemplate fills only the slot matching
    // the output encoding.
    initXmlLibrary();
    if (createTemplate)
        this->createTemplate();
}

// Copies share the compiled stylesheets through their shared_ptr members.
XsltOptimizedImpl::XsltOptimizedImpl(const XsltOptimizedImpl& other) = default;

// Copies the same members as the copy constructor and skips self-assignment.
XsltOptimizedImpl& XsltOptimizedImpl::operator=(const XsltOptimizedImpl& other)
{
    if (this == &other)
        return *this;
    m_encodingTemplate = other.m_encodingTemplate;
    m_template = other.m_template;
    m_compilePath = other.m_compilePath;
    m_outputEncoding = other.m_outputEncoding;
    m_extension = other.m_extension;
    m_extensionNamespace = other.m_extensionNamespace;
    m_parameters = other.m_parameters;
    return *this;
}

XsltOptimizedImpl::~XsltOptimizedImpl() = default;

// An empty output encoding uses m_template. Any other encoding uses m_encodingTemplate, which
// compiledSlot also picks.
void XsltOptimizedImpl::createTemplate()
{
    if (m_outputEncoding.isEmpty())
        m_template = std::make_shared<XsltTemplate>();
    else
        m_encodingTemplate = std::make_shared<XsltTemplate>();
}

// File parse messages are silenced by their own capture; a parse failure becomes an LXSLTException
// with the parser's text. A missing slot raises E_POINTER_ after parsing, and the DocOwner frees
// the parsed document. The old stylesheet is freed only after the new one compiled, so a failed
// compile leaves the previous one in use.
void XsltOptimizedImpl::compile(const LWString& path, std::shared_ptr<XsltTemplate>& slot, const char* outputEncoding)
{
    xsltGuard([&] {
        std::string p = utf8(path);
        if (p.empty())
            raiseXslt("No stylesheet file has been given.");
        ParseResult parsed;
        {
            ErrorCapture quiet;
            parsed = parseXml(ParseSource::File, p, false);
        }
        if (!parsed.doc)
            throw LXSLTException(parsed.error.c_str());
        DocOwner doc(parsed.doc);
        if (outputEncoding)
            rewriteOutputEncoding(doc.doc, outputEncoding);
        if (!slot)
            raise(lcom::E_POINTER_);
        xsltStylesheetPtr style = compileDocument(doc);
        if (slot->style)
            xsltFreeStylesheet(slot->style);
        slot->style = style;
    });
}

void XsltOptimizedImpl::load(const LWString& path)
{
    // The path is stored before compiling, so after a failed compile a later transform tries this
    // path again.
    m_compilePath = path;
    if (!m_outputEncoding.isEmpty())
        compile(path, m_encodingTemplate, m_outputEncoding.c_str());
    else
        compile(path, m_template, nullptr);
}

void XsltOptimizedImpl::loadDocument(const LDOMDocument& stylesheet, const LWString& baseDirectory)
{
    // Clearing the path means that, if this compile fails, a later transform raises "No stylesheet
    // file has been given." instead of reading an older file.
    m_compilePath = LWString();
    std::shared_ptr<XsltTemplate>& slot = m_outputEncoding.isEmpty() ? m_template : m_encodingTemplate;
    xsltGuard([&] {
        xmlNodePtr node = need(stylesheet.ref());
        // For any node the owning document is compiled, not just that node.
        xmlDocPtr source = node->type == XML_DOCUMENT_NODE ? reinterpret_cast<xmlDocPtr>(node) : node->doc;
        if (!xmlDocGetRootElement(source))
            raiseXslt("The stylesheet document is empty.");
        // The compiled form owns and changes its document: it gets a copy.
        DocOwner copy(xmlCopyDoc(source, 1));
        if (!copy.doc)
            raise(lcom::E_OUTOFMEMORY_);
        // The copy's URL is set to a file inside the base directory, so relative imports, includes
        // and document() calls resolve against that directory.
        if (!baseDirectory.isNull() && baseDirectory.length() > 0) {
            std::string host = lqv::hostPath(utf8(baseDirectory).c_str());
            if (!host.empty()) {
                if (copy.doc->URL)
                    xmlFree(const_cast<xmlChar*>(copy.doc->URL));
                copy.doc->URL = xmlStrdup(X(fileUri(host + "/generated.xsl")));
            }
        }
        if (!m_outputEncoding.isEmpty())
            rewriteOutputEncoding(copy.doc, m_outputEncoding.c_str());
        xsltStylesheetPtr style = compileDocument(copy);
        // Unlike compile, a missing slot is made here.
        if (!slot)
            slot = std::make_shared<XsltTemplate>();
        if (slot->style)
            xsltFreeStylesheet(slot->style);
        slot->style = style;
    });
}

// Compiles on first use from the stored path. The returned reference is the member itself, so
// later loads change what the caller sees.
const std::shared_ptr<XsltTemplate>& XsltOptimizedImpl::compiledSlot()
{
    // A stylesheet object built with an output encoding uses the stylesheet
    // compiled with that encoding.
    std::shared_ptr<XsltTemplate>& slot = m_outputEncoding.isEmpty() ? m_template : m_encodingTemplate;
    if (!slot)
        slot = std::make_shared<XsltTemplate>();
    if (!slot->style)
        compile(m_compilePath, slot, m_outputEncoding.isEmpty() ? nullptr : m_outputEncoding.c_str());
    return slot;
}

LCharBuffer XsltOptimizedImpl::transform(const LDOMNode& source)
{
    return runProcessor(source, compiledSlot());
}

// The stored parameters and extension apply to every run until they are changed.
LCharBuffer XsltOptimizedImpl::runProcessor(const LDOMNode& source, const std::shared_ptr<XsltTemplate>& slot)
{
    return xsltGuard(
        [&] { return applyStylesheet(slot->style, source, m_parameters, m_extension, m_extensionNamespace); });
}

void XsltOptimizedImpl::transformToStream(const LDOMNode& source, LStream& out)
{
    // The slot is fetched outside the guard; compile has its own guard.
    const std::shared_ptr<XsltTemplate>& slot = compiledSlot();
    xsltGuard([&] {
        DocOwner result(runStylesheet(slot->style, source, m_parameters, m_extension, m_extensionNamespace));
        writeResult(slot->style, result.doc, out);
    });
}

// The document node is the result document itself. DocHolder::adopt takes it over while the facade
// is built.
LDOMDocument XsltOptimizedImpl::transformToDocument(const LDOMNode& source, bool freeThreaded)
{
    const std::shared_ptr<XsltTemplate>& slot = compiledSlot();
    return xsltGuard([&] {
        xmlDocPtr result = runStylesheet(slot->style, source, m_parameters, m_extension, m_extensionNamespace);
        // The block lives on in the facade made while it is held here.
        auto holder = DocHolder::adopt(result, freeThreaded);
        return LDOMDocument(LDOMNode(NodeRef(reinterpret_cast<xmlNodePtr>(result))));
    });
}

void XsltOptimizedImpl::setExtensionObject(LXsltExtensionObject* extension, const LWString& namespaceUri)
{
    m_extension = extension;
    m_extensionNamespace = namespaceUri;
}

void XsltOptimizedImpl::setParameter(const LWString& name, const LXsltValue& value)
{
    // The same name replaces the earlier value. Values stay for every later transformation.
    m_parameters[name] = value;
}

void setStylesheetOutputEncoding(LDOMDocument& stylesheet, const char* encoding)
{
    // Changes the caller's document and leaves its SelectionNamespaces property set. Only the
    // first xsl:output encoding attribute under an xsl:* root is changed; a stylesheet without one
    // is left as it is.
    xsltGuard([&] {
        stylesheet.setProperty(LDOMProperty_SelectionNamespaces,
                               LWString(u"xmlns:xsl='http://www.w3.org/1999/XSL/Transform'"));
        LDOMNode attr = stylesheet.selectSingleNode(u"/xsl:*/xsl:output/@encoding");
        if (!attr.isNull())
            LDOMAttribute(attr).setValue(LWString::fromUtf8(encoding));
    });
}

LCharBuffer transformNodeToBuffer(const LDOMNode& source, const LDOMNode& stylesheet)
{
    // Compiles on every call, with no parameters and no extension object. The XsltTemplate on the
    // stack frees the stylesheet, and with it the copied document, on return or throw.
    return xsltGuard([&] {
        xmlNodePtr s = need(stylesheet.ref());
        xmlDocPtr styleDoc = s->type == XML_DOCUMENT_NODE ? reinterpret_cast<xmlDocPtr>(s) : s->doc;
        // The stylesheet is compiled from a copy: the compiled form owns and
        // changes its document.
        DocOwner copy(xmlCopyDoc(styleDoc, 1));
        if (!copy.doc)
            raise(lcom::E_OUTOFMEMORY_);
        XsltTemplate compiled;
        compiled.style = compileDocument(copy);
        return applyStylesheet(compiled.style, source, {}, nullptr, LWString());
    });
}

}  // namespace MSXMLDOM

// ---- LXsltOptimized ---------------------------------------------------------------

LXsltOptimized::LXsltOptimized(bool createTemplate, const char* outputEncoding)
    : XsltOptimizedImpl(createTemplate, outputEncoding)
{}

// The import list is cloned, so each object owns its own, while the compiled stylesheets stay
// shared.
LXsltOptimized::LXsltOptimized(const LXsltOptimized& other)
    : XsltOptimizedImpl(other), m_name(other.m_name), m_imports(other.m_imports ? other.m_imports->clone() : nullptr)
{}

LXsltOptimized& LXsltOptimized::operator=(const LXsltOptimized& other)
{
    if (this == &other)
        return *this;
    XsltOptimizedImpl::operator=(other);
    m_name = other.m_name;
    m_imports = other.m_imports ? other.m_imports->clone() : nullptr;
    return *this;
}

// An imports-only load parses the file and gathers its xsl:import hrefs without compiling
// anything. The name is set only after either path returned without throwing.
void LXsltOptimized::load(const LWString& path, bool importsOnly)
{
    // A load that fails leaves the name as it was.
    if (importsOnly) {
        LDOMDocument doc(true, true);
        doc.load(path);
        collectImports(doc);
    } else {
        XsltOptimizedImpl::load(path);
    }
    m_name = path;
}

void LXsltOptimized::collectImports(const LDOMDocument& document)
{
    // Finds xsl:import elements anywhere in the document, not only at the top level. It replaces
    // any previous list, even when no import is found.
    LDOMNodeList list = document.getElementsByTagName(MSXMLDOM::kXsltNamespace, u"xsl:import");
    int32_t n = list.getLength();
    m_imports = std::make_unique<LWStringArray>(n);
    for (int32_t i = 0; i < n; ++i) {
        LWString href = list.item(i).getAttributes().getNamedItem(u"href").getNodeValue();
        m_imports->append(P3142_WdFindWideSubstring(href, u".xsl"));
    }
}

// ---- XSLTDoc ----------------------------------------------------------------------

XSLTDoc::XSLTDoc() : m_impl(std::make_unique<LXsltOptimized>(true, nullptr)) {}

// The copy shares the compiled stylesheets and gets its own import list.
XSLTDoc::XSLTDoc(const XSLTDoc& other) : m_impl(std::make_unique<LXsltOptimized>(*other.m_impl)) {}

XSLTDoc& XSLTDoc::operator=(const XSLTDoc& other)
{
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}

void XSLTDoc::load(const LWString& path, bool importsOnly)
{
    m_impl->load(path, importsOnly);
}

void XSLTDoc::loadDocument(const LDOMDocument& stylesheet, const LWString& baseDirectory)
{
    m_impl->loadDocument(stylesheet, baseDirectory);
}

void XSLTDoc::setExtensionObject(LXsltExtensionObject* extension, const LWString& namespaceUri)
{
    m_impl->setExtensionObject(extension, namespaceUri);
}

void XSLTDoc::setParameter(const LWString& name, const LXsltValue& value)
{
    m_impl->setParameter(name, value);
}

LCharBuffer XSLTDoc::transform(const LDOMNode& source)
{
    return m_impl->transform(source);
}

void XSLTDoc::transformToStream(const LDOMNode& source, LStream& out)
{
    m_impl->transformToStream(source, out);
}

LDOMDocument XSLTDoc::transformToDocument(const LDOMNode& source, bool freeThreaded)
{
    return m_impl->transformToDocument(source, freeThreaded);
}

std::unique_ptr<LWStringArray> XSLTDoc::getImports() const
{
    // There is a list only after an imports-only load. Callers get a clone they own.
    if (!m_impl->imports())
        throw LException("The stylesheet has no import list.");
    return m_impl->imports()->clone();
}

// ---- LXslTransformer ------------------------------------------------------------------

LCharBuffer LXslTransformer::transform(const LDOMNode& source, LDOMDocument& stylesheet, const char* encoding)
{
    // Without an encoding, the platform's IANA charset name is used, and "UTF-8" when that lookup
    // returns nonzero. The name then replaces the stylesheet's xsl:output encoding in the caller's
    // document before compiling.
    char charset[26] = "";
    if (!encoding) {
        if (UTC_GetIANACharset(0, 0, charset, sizeof charset) != 0)
            std::snprintf(charset, sizeof charset, "UTF-8");
        encoding = charset;
    }
    MSXMLDOM::setStylesheetOutputEncoding(stylesheet, encoding);
    return MSXMLDOM::transformNodeToBuffer(source, stylesheet);
}

LCharBuffer LXslTransformer::transform(const LDOMNode& source, XsltDomDocument& stylesheet, const char* encoding)
{
    // Converts to a DOM document and uses the LDOMDocument overload.
    LDOMDocument doc = stylesheet.asDocument();
    return transform(source, doc, encoding);
}

// ---- GUID text ----------------------------------------------------------------------------

LWString P3142_MakeGuidString()
{
    // Failure to create the GUID throws ComError with the "dqoz" source and the system error text.
    DQOZ_GUID g;
    if (unsigned long rc = DosCreateGuid(&g); rc != 0)
        throw ComError(lcom::E_FAIL_, "dqoz", DosGetLastErrorText());
    char text[40];
    // The braced form has 38 characters and fits the 40-byte buffer.
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3,
                  g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
    LWString s = LWString::fromMultiByte(text);
    // Removing the braces and hyphens leaves 32 hex digits: {01234567-89AB-CDEF-0123-456789ABCDEF}
    // becomes 0123456789ABCDEF0123456789ABCDEF.
    s.removeChar(u'{');
    s.removeChar(u'}');
    s.removeChar(u'-');
    return s;
}

LCharBuffer LDOMNode::transformNode(const LDOMNode& source, const LDOMNode& stylesheet)
{
    // Each call compiles the stylesheet anew and runs it without parameters or an extension
    // object.
    return MSXMLDOM::transformNodeToBuffer(source, stylesheet);
}
