// The weblet inliner: initialisation, the inline-weblet function and the
// nested transformation of one inlining.
#include "web/xslt/weblet_inliner.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "classlib/base/lstream.h"
#include "classlib/base/qvseam.h"
#include "classlib/xml/dom_internal.h"
#include "platform/qvutil/qvutil.h"
#include "web/tsml/tsml_names.h"
#include "web/xslt/trace_formatter.h"

namespace {

// Compared against names[0] in GetIDsOfNames and appended by functionNames, so the generation
// inliner offers it in addition to the tables it inherits.
constexpr const char16_t* kInlineWeblet = u"inline-weblet";
// Paths are formed in buffers of this size, as the environment forms them.

LWString wideOf(const char* text)
{
    // A null pointer becomes empty text.
    return LWString::fromMultiByte(text ? text : "");
}

// The description of a failure of the document layer, whichever way it came.
std::string describe(const ComError& e)
{
    // A null description gives an empty string.
    return e.description() ? e.description() : "";
}

// A stylesheet document loaded from the environment path (a load failure
// leaves the document empty; it shows when the stylesheet is compiled).
LDOMDocument loadQuietly(const char* path)
{
    // A failed load is swallowed and leaves the document without children. initialize tests for
    // that and falls back to loading by path.
    LDOMDocument doc(true, false);
    try {
        doc.load(wideOf(path));
    } catch (const LDOMException&) {}
    return doc;
}

}  // namespace

// An LXSLTException from the load is dropped, and initialize goes on with whatever state load left
// behind.
void WdInlinerStylesheet::loadStylesheet(const char* path)
{
    try {
        load(wideOf(path));
    } catch (const LXSLTException&) {}
}

void WdInlinerStylesheet::setStylesheet(const LDOMDocument& stylesheet, const LWString& baseDirectory)
{
    loadDocument(stylesheet, baseDirectory);
}

WdWebletInliner::WdWebletInliner() = default;

WdWebletInliner::~WdWebletInliner() = default;

// Order matters here. The webroutine stylesheet is loaded first, then the inline-weblet
// stylesheet, whose first import marked wd:tsp-stylesheet is pointed at tspStylesheetPath. Then
// g_import_path is set, the temporary directory tree is created, and a trace formatter is built
// only when a writer is given. Any ComError or LException comes out as a WdInlinerException tagged
// "initialize".
void WdWebletInliner::initialize(const char* tsp, const char* application, const char* language,
                                 const char* stylesheetsHome, const char* webletDesignDirectory,
                                 const char* temporaryDirectory, const char* tspStylesheetPath, WdWebletLoader loader,
                                 LTraceWriter* trace)
{
    try {
        m_tsp = LCharBuffer(tsp ? tsp : "");
        m_application = LCharBuffer(application ? application : "");
        m_language = LCharBuffer(language ? language : "");
        const std::string home = stylesheetsHome ? stylesheetsHome : "";
        m_webroutine.loadStylesheet((home + "\\tsp_global_qvml_webroutine.xsl").c_str());

        const std::string inlinePath = home + "\\tsp_global_inline_weblet.xsl";
        const char* path = inlinePath.c_str();
        LDOMDocument inlineWeblet = loadQuietly(path);
        if (!inlineWeblet.getFirstChild().isNull()) {
            // The selection namespaces must be set before selectNodes, because the path uses the
            // xsl: and wd: prefixes.
            inlineWeblet.setProperty(LDOMProperty_SelectionNamespaces, tsml::xslWdSelection(" "));
            LDOMNodeList imports = inlineWeblet.selectNodes(tsml::stylesheetPath(u"/xsl:import[@wd:tsp-stylesheet]"));
            // Only the first matching import is rewritten. If none match, the stylesheet is used
            // as loaded.
            if (imports.getLength() > 0)
                imports.item(0).getAttributes().getNamedItem(u"href").setNodeValue(wideOf(tspStylesheetPath));
            m_inlineWeblet.setStylesheet(inlineWeblet);
        } else {
            // When the DOM load produced no root, the stylesheet is loaded from the same path
            // directly.
            m_inlineWeblet.loadStylesheet(path);
        }
        m_inlineWeblet.setParameter(u"g_import_path", LXsltValue::ofText(wideOf(temporaryDirectory)));

        m_designDirectory = wideOf(webletDesignDirectory);
        m_temporaryDirectory = wideOf(temporaryDirectory);
        // A null or empty temporary directory skips creation entirely.
        if (temporaryDirectory && *temporaryDirectory && !LUTE_fCreateDirectoryTree(temporaryDirectory, 0)) {
            // Read straight after the failing call, before other calls can overwrite the last
            // error.
            const int error = static_cast<int>(UTF_GetLastError());
            const std::string host = lqv::hostPath(temporaryDirectory);
            // Reports the host form of the path, or the path as given when lqv::hostPath returns
            // empty.
            P3142_WorkingFolderFailure(host.empty() ? std::string(temporaryDirectory) : host, error);
        }
        m_loader = loader;

        if (trace) {
            m_trace = trace;
            LDOMDocument formatter(true, false);
            formatter.loadXML(P3142_TraceFormatterText());
            // Starts empty and is filled up to 26 bytes by UTC_GetIANACharset. That charset then
            // becomes the formatter's output encoding.
            char charset[26] = "";
            UTC_GetIANACharset(0, 0, charset, sizeof charset);
            MSXMLDOM::setStylesheetOutputEncoding(formatter, charset);
            m_formatter.setStylesheet(formatter);
        }
    } catch (const ComError& e) {
        throw WdInlinerException("initialize", describe(e).c_str());
    } catch (const LException& e) {
        throw WdInlinerException("initialize", e.message());
    }
}

// Runs the DOM through the formatter stylesheet into a memory stream and writes the text followed
// by an empty line. Only an LException is caught here, and it is traced instead of thrown, so a
// formatting failure does not abort the caller.
void WdWebletInliner::traceDom(int32_t level, const LDOMDocument& document)
{
    if (!traceEnabled(level))
        return;
    try {
        LMemoryStream stream(1, nullptr, 2048);
        m_formatter.transformToStream(document, stream);
        LCharBuffer text = LStream_ReadAllText(stream);
        m_trace->write(level, text.c_str() ? text.c_str() : "");
        m_trace->write(level, "");
    } catch (const LException& e) {
        WdXsltExtensions_trace(this, level, "Failed to format DOM: %s", e.message() ? e.message() : "");
    }
}

// Runs three steps. The TSML document goes through the webroutine stylesheet to become the input
// QVML. It also goes through the inline-weblet stylesheet to become the weblet XSL. The weblet
// XSL, with plain wd: extensions, then transforms the input, and the result root's children come
// back as a fragment. A ComError is traced and rethrown; an LException is traced and becomes an
// E_FAIL ComError.
LDOMDocumentFragment WdWebletInliner::doInline(WdGenInlinerTsmlDoc& doc, const char* label)
{
    const char* heading = label ? label : "";
    try {
        if (traceEnabled(2)) {
            WdXsltExtensions_trace(this, 2, "\r\n%s inliner TSML document:", heading);
            traceDom(2, doc.document);
        }
        LDOMDocument input = m_webroutine.transformToDocument(doc.document, false);
        if (traceEnabled(2)) {
            WdXsltExtensions_trace(this, 2, "\r\n%s inliner input QVML:", heading);
            traceDom(2, input);
        }
        LDOMDocument webletXsl = m_inlineWeblet.transformToDocument(doc.document, true);
        if (traceEnabled(2)) {
            WdXsltExtensions_trace(this, 2, "\r\n%s inliner XSL stylesheet:", heading);
            traceDom(2, webletXsl);
        }
        if (m_loader) {
            // The set removes duplicate hrefs, so each imported weblet is ensured once.
            std::set<LWString> hrefs;
            collectStylesheetImports(hrefs, webletXsl);
            for (const LWString& href : hrefs) {
                const std::string narrow = href.toMultiByte().c_str() ? href.toMultiByte().c_str() : "";
                const size_t slash = narrow.find_last_of('\\');
                // Passes only the file name after the last backslash, so "a\b\w.xsl" is ensured as
                // "w.xsl".
                ensureWebletXsl(wideOf((slash == std::string::npos ? narrow : narrow.substr(slash + 1)).c_str()));
            }
        }
        // The holder takes the first reference and releases it when it leaves scope, which deletes
        // the object. It is declared before nested, so it is destroyed after the nested stylesheet
        // that uses it.
        WdXsltExtensionsPtr plain(new WdXsltExtensions());
        WdInlinerStylesheet nested;
        nested.setExtensionObject(plain.get(), LWString(tsml::kWdNamespace));
        // The temporary directory, which g_import_path also names, becomes the base directory.
        nested.setStylesheet(webletXsl, m_temporaryDirectory);
        LDOMDocument result = nested.transformToDocument(input, false);
        if (traceEnabled(2)) {
            WdXsltExtensions_trace(this, 2, "\r\n%s inliner result fragment:", heading);
            traceDom(2, result);
        }
        xmlNodePtr root = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(result.raw()));
        // A result with no root element fails as E_POINTER.
        if (!root)
            throw ComError(lcom::E_POINTER_);
        LDOMNode rootNode{MSXMLDOM::NodeRef(root)};
        LDOMNodeList children = rootNode.getChildNodes();
        const int32_t n = children.getLength();
        LDOMDocumentFragment fragment = result.createDocumentFragment();
        // Always takes item(0), because appending a node to the fragment removes it from the
        // root's child list. For 3 children, item(0) is moved three times, and n is read before
        // the loop starts.
        for (int32_t i = 0; i < n; ++i)
            fragment.appendChild(children.item(0));
        // Resets with false only after success. inlineWeblet resets with true on failure.
        doc.reset(false);
        return fragment;
    } catch (const ComError& e) {
        WdXsltExtensions_trace(this, 0, "doInline: %s", describe(e).c_str());
        throw;
    } catch (const LException& e) {
        WdXsltExtensions_trace(this, 0, "doInline: %s", e.message() ? e.message() : "");
        throw ComError(lcom::E_FAIL_, "libxml2", e.message());
    }
}

// ---- the generation inliner's own function ------------------------------------------------

WdResult WdGenWebletInliner::GetIDsOfNames(const WdIid& iid, const char16_t* const* names, uint32_t count,
                                           uint32_t locale, int32_t* dispids)
{
    // inline-weblet is checked first. Every other name falls through to the inherited tables.
    if (names && count > 0 && dispids && LWString(names[0]).compare(kInlineWeblet) == 0) {
        dispids[0] = kInlineWebletId;
        return wd::S_OK_;
    }
    return WdWebletInliner::GetIDsOfNames(iid, names, count, locale, dispids);
}

WdResult WdGenWebletInliner::Invoke(int32_t dispid, const WdIid& iid, uint32_t locale, uint16_t flags,
                                    WdDispParams* params, WdVariant* result, WdExcepInfo* exception,
                                    uint32_t* argumentError)
{
    // Performs the same method-only check as the base Invoke before intercepting inline-weblet.
    if ((flags & 0xFFFF) != wd::DISPATCH_METHOD_)
        return wd::DISP_E_MEMBERNOTFOUND_;
    if (dispid == kInlineWebletId)
        return inlineWeblet(params, result, exception, argumentError);
    return WdWebletInliner::Invoke(dispid, iid, locale, flags, params, result, exception, argumentError);
}

std::vector<LWString> WdGenWebletInliner::functionNames() const
{
    std::vector<LWString> names = WdWebletInliner::functionNames();
    names.emplace_back(kInlineWeblet);
    return names;
}

namespace {

// The first element of a node-list argument, or null for an empty list.
xmlNodePtr firstElement(const WdVariant& argument)
{
    // An empty node list gives null, so that argument is skipped. A first node that is not an
    // element throws E_INVALIDARG.
    if (argument.nodes.empty())
        return nullptr;
    xmlNodePtr first = argument.nodes.front();
    if (!first || first->type != XML_ELEMENT_NODE)
        throw ComError(lcom::E_INVALIDARG_, "libxml2", "The first node of the argument is not an element.");
    return first;
}

LWString requiredName(xmlNodePtr element)
{
    // xmlGetProp returns an allocated copy, which is freed once it is converted. A missing
    // attribute throws E_INVALIDARG.
    xmlChar* name = xmlGetProp(element, BAD_CAST "name");
    if (!name)
        throw ComError(lcom::E_INVALIDARG_, "libxml2", "The element has no name attribute.");
    LWString result = LWString::fromUtf8(reinterpret_cast<const char*>(name));
    xmlFree(name);
    return result;
}

}  // namespace

// Takes the column, the weblet and optional runtime data. Two or three arguments are accepted:
// fewer gives DISP_E_PARAMNOTFOUND_ and more gives DISP_E_BADPARAMCOUNT_. An argument that is not
// a node set counts as absent.
WdResult WdGenWebletInliner::inlineWeblet(WdDispParams* params, WdVariant* result, WdExcepInfo* exception,
                                          uint32_t* argumentError)
{
    const size_t count = params ? params->args.size() : 0;
    if (count < 2)
        return wd::DISP_E_PARAMNOTFOUND_;
    if (count > 3)
        return wd::DISP_E_BADPARAMCOUNT_;
    WdXsltExtensions_trace(this, 1, "\r\ninlineWeblet() invoked with %d arguments", static_cast<int>(count));
    // The array holds the arguments last-first.
    const auto present = [&](size_t position) -> const WdVariant* {
        // Maps a stylesheet position onto the last-first array. With 3 arguments, position 0 is
        // index 2.
        const WdVariant& v = params->args[count - 1 - position];
        return v.vt == WdVariant::Dispatch ? &v : nullptr;
    };
    try {
        LWString columnName(u""), webletName(u"");
        if (const WdVariant* column = present(0)) {
            if (xmlNodePtr element = firstElement(*column)) {
                // The name is read before setColumn, so a column without a name throws before
                // m_doc changes.
                columnName = requiredName(element);
                m_doc.setColumn(element);
            }
        }
        if (const WdVariant* weblet = present(1)) {
            if (xmlNodePtr element = firstElement(*weblet)) {
                m_doc.setWeblet(element);
                webletName = requiredName(element);
            }
        }
        if (count == 3) {
            // Only the first node of the third argument is used, and only when the list is
            // non-empty.
            if (const WdVariant* data = present(2); data && !data->nodes.empty() && data->nodes.front())
                m_doc.setRuntimeData(data->nodes.front());
        }
        // Traced only when both the column and the weblet are node sets. An empty name shows as
        // "N/A".
        if (traceEnabled(1) && present(0) && present(1)) {
            const std::string c = columnName.length() > 0 ? columnName.toUtf8() : "N/A";
            const std::string w = webletName.length() > 0 ? webletName.toUtf8() : "N/A";
            WdXsltExtensions_trace(this, 1, "Inlining of column %s with weblet %s started", c.c_str(), w.c_str());
        }
        const std::string label = columnName.toUtf8();
        // The column name is the trace heading. An empty name passes null, which doInline treats
        // as an empty heading.
        LDOMDocumentFragment fragment = doInline(m_doc, label.empty() ? nullptr : label.c_str());
        if (result) {
            // An Unknown result carries the fragment, which resultValue turns into a node set for
            // the stylesheet.
            result->vt = WdVariant::Unknown;
            result->unknown = fragment;
        }
        WdXsltExtensions_traceLine(this, 1, "\r\ninlineWeblet() completed");
        return wd::S_OK_;
    } catch (const ComError& e) {
        // Resets the document with true on every caught failure. Exception types other than the
        // two caught here pass through without a reset.
        m_doc.reset(true);
        if (exception) {
            exception->wCode = wd::kExceptionCode;
            exception->wReserved = 0;
            exception->source = LWString(u"");
            exception->description = LWString::fromUtf8(e.description() ? e.description() : "");
            exception->reserved = nullptr;
        }
        if (argumentError)
            *argumentError = 0;
        return wd::DISP_E_EXCEPTION_;
    } catch (const LDOMException& e) {
        m_doc.reset(true);
        // This branch fills only the code and the description of the exception.
        if (exception) {
            exception->wCode = wd::kExceptionCode;
            exception->description = LWString::fromUtf8(e.message() ? e.message() : "");
        }
        if (argumentError)
            *argumentError = 0;
        return wd::DISP_E_EXCEPTION_;
    }
}

LComPtr<WdGenWebletInliner> createWebletInliner()
{
    // Takes the first reference here. The shared_ptr's deleter calls Release instead of delete, so
    // the object dies when the last shared owner goes and the count reaches zero.
    auto* inliner = new WdGenWebletInliner();
    inliner->AddRef();
    return LComPtr<WdGenWebletInliner>(
        std::shared_ptr<WdGenWebletInliner>(inliner, [](WdGenWebletInliner* p) { p->Release(); }));
}
