// Documents: creation, the selection namespaces, loading, factory methods.
#include <climits>

#include "classlib/xml/dom_internal.h"

using namespace MSXMLDOM;

namespace {

constexpr const char* kDeclaration = "version=\"1.0\" encoding=\"UTF-8\"";

// Makes an empty document owned by its holder; initXmlLibrary runs first, so libxml2 already uses
// the library's allocators when xmlNewDoc asks for memory.
NodeRef createDocument(bool freeThreaded, bool withDeclaration)
{
    initXmlLibrary();
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    if (!doc)
        raise(lcom::E_OUTOFMEMORY_);
    // The local share keeps the holder alive until the NodeRef at the return takes its own share
    // through the document's _private link.
    auto holder = DocHolder::adopt(doc, freeThreaded);
    if (withDeclaration)
        addDeclarationNode(doc, kDeclaration);
    return NodeRef(reinterpret_cast<xmlNodePtr>(doc));
}

// A new element's or attribute's name must be an XML name (with at most
// one colon between a prefix and a local part): libxml2 takes any text, and
// a document holding "a b" or "1x" as a name serialises to text that no
// parser reads back. The COM error names the name, as the parser's refusal
// of createNode does.
void needXmlName(const std::string& name, const char* what)
{
    // The second argument 0 accepts no surrounding spaces, so " a" is refused as well.
    if (xmlValidateQName(X(name), 0) == 0)
        return;
    const std::string text = "'" + name + "' is not a valid name for " + what + ".";
    raise(lcom::E_FAIL_, text.c_str());
}

// A prefix with no namespace given for it is written as it stands, and the
// document's text then fails to read back ("prefix p is not defined"): only
// the prefixes that XML declares itself ("xml", and "xmlns" on an attribute)
// go without one.
void needNamespaceOfPrefix(const std::string& name, const std::string& uri, bool attribute, const char* what)
{
    const size_t colon = name.find(':');
    // Unprefixed names and names given a namespace pass; "p:a" with no namespace is refused, and
    // the message names 'p'.
    if (colon == std::string::npos || !uri.empty())
        return;
    const std::string prefix = name.substr(0, colon);
    // "xml:lang" passes for both kinds of node; "xmlns:p" passes only on an attribute.
    if (prefix == "xml" || (attribute && prefix == "xmlns"))
        return;
    const std::string text = "'" + name + "' is not a valid name for " + what + ": no namespace is given for its prefix '" +
                             prefix + "'.";
    raise(lcom::E_FAIL_, text.c_str());
}

// The prefix xmlns only declares namespaces: no element takes it, and no
// declaration binds the prefixes xml or xmlns themselves (a parser refuses
// the text of either).
void needNoReservedBinding(const std::string& name, bool attribute, const char* what)
{
    // Only the prefixed form is checked: an element "xmlns:a" is refused, an attribute "xmlns:a"
    // passes, and an attribute "xmlns:xml" is refused.
    const bool xmlnsPrefix = name.compare(0, 6, "xmlns:") == 0;
    const char* why = nullptr;
    if (!attribute && xmlnsPrefix)
        why = "the prefix xmlns only declares namespaces";
    else if (attribute && (name == "xmlns:xml" || name == "xmlns:xmlns"))
        why = "the prefixes xml and xmlns cannot be declared";
    if (!why)
        return;
    const std::string text = "'" + name + "' is not a valid name for " + what + ": " + why + ".";
    raise(lcom::E_FAIL_, text.c_str());
}

xmlDocPtr docOf(const NodeRef& ref)
{
    xmlNodePtr n = need(ref);
    // Any node that is not a document node, such as an element reference, raises E_POINTER_.
    if (n->type != XML_DOCUMENT_NODE)
        raise(lcom::E_POINTER_);
    return reinterpret_cast<xmlDocPtr>(n);
}

}  // namespace

LDOMDocument::LDOMDocument(bool freeThreaded, bool withDeclaration)
{
    m_ref = lcomGuard<LDOMException>([&] { return createDocument(freeThreaded, withDeclaration); });
}

void LDOMDocument::setProperty(int property, const LWString& value)
{
    // Any other property is refused here directly as LDOMException, not through a ComError.
    if (property != LDOMProperty_SelectionNamespaces)
        throw LDOMException("Invalid property name");
    lcomGuard<LDOMException>([&] {
        docOf(m_ref);
        std::vector<std::pair<std::string, std::string>> pairs;
        // The value is checked before it is stored, so a refused list leaves the earlier
        // namespaces in place.
        if (!parseSelectionNamespaces(utf8(value), pairs))
            raise(lcom::E_FAIL_,
                  "The value of the SelectionNamespaces property is not a list of namespace declarations.");
        m_ref.holder()->setSelectionNamespaces(value);
    });
}

void LDOMDocument::setResolveExternals(bool on)
{
    lcomGuard<LDOMException>([&] {
        // The document is created on demand, so this setting can be given before anything is
        // loaded.
        if (m_ref.isNull())
            m_ref = createDocument(true, true);
        docOf(m_ref);
        m_ref.holder()->setResolveExternals(on);
    });
}

namespace {

void loadInto(NodeRef& ref, ParseSource kind, const std::string& source)
{
    if (ref.isNull())
        ref = createDocument(true, true);
    docOf(ref);
    ParseResult r = parseXml(kind, source, ref.holder()->resolveExternals());
    // A parse failure throws with the parser's message and leaves the current document untouched.
    if (!r.doc)
        throw LDOMException(r.error.c_str());
    dropWhitespaceText(reinterpret_cast<xmlNodePtr>(r.doc));
    // The old document is retired rather than freed, so nodes taken from it stay valid until the
    // holder goes; references to the document node itself follow to the new one.
    ref.holder()->replaceDocument(r.doc);
}

}  // namespace

void LDOMDocument::load(const LWString& path)
{
    lcomGuard<LDOMException>([&] { loadInto(m_ref, ParseSource::File, utf8(path, "the file path to load")); });
}

void LDOMDocument::loadXML(const LWString& text)
{
    lcomGuard<LDOMException>([&] { loadInto(m_ref, ParseSource::Text, utf8(text, "the XML text to load")); });
}

// Failures here, unlike those in createTextNode, reach the caller as ComError, not LDOMException.
LDOMElement LDOMDocument::createElementNS(const LWString& namespaceUri, const LWString& qualifiedName)
{
    xmlDocPtr doc = docOf(m_ref);
    std::string qname = utf8(qualifiedName, "the name of a new element"),
                uri = utf8(namespaceUri, "the namespace of a new element");
    // An empty name is refused before the name check, so the caller gets E_INVALIDARG_ rather than
    // E_FAIL_.
    if (qname.empty())
        raise(lcom::E_INVALIDARG_, "An element needs a name.");
    // The checks run in this order, so "xmlns:a" as an element name passes as an XML name and is
    // then refused by the reserved-binding check.
    needXmlName(qname, "an element");
    needNoReservedBinding(qname, false, "an element");
    needNamespaceOfPrefix(qname, uri, false, "an element");
    std::string prefix, local = qname;
    size_t colon = qname.find(':');
    // The name is split only when a namespace is given; "xml:space" with none keeps the whole name
    // as its local part.
    if (colon != std::string::npos && !uri.empty()) {
        prefix = qname.substr(0, colon);
        local = qname.substr(colon + 1);
    }
    xmlNodePtr node = xmlNewDocNode(doc, nullptr, X(local), nullptr);
    if (!node)
        raise(lcom::E_OUTOFMEMORY_);
    // The node is registered as an orphan before the namespace step, so the holder frees it even
    // when that step raises.
    m_ref.holder()->addOrphan(node);
    if (!uri.empty()) {
        // The namespace is declared on the node itself, and with no prefix it is the default
        // namespace: "urn:x" with "p:a" gives a node a declaring xmlns:p="urn:x".
        xmlNsPtr ns = xmlNewNs(node, X(uri), prefix.empty() ? nullptr : X(prefix));
        if (!ns)
            raise(lcom::E_FAIL_, "The namespace declaration is not valid.");
        xmlSetNs(node, ns);
    }
    return LDOMElement(LDOMNode(NodeRef(node)));
}

LDOMAttribute LDOMDocument::createAttribute(const LWString& name)
{
    xmlDocPtr doc = docOf(m_ref);
    std::string n = utf8(name, "the name of a new attribute");
    if (n.empty())
        raise(lcom::E_INVALIDARG_, "An attribute needs a name.");
    needXmlName(n, "an attribute");
    needNoReservedBinding(n, true, "an attribute");
    // With no namespace, any prefix but xml and xmlns is refused: "p:a" fails, while "xml:lang"
    // and "xmlns:p" pass.
    needNamespaceOfPrefix(n, std::string(), true, "an attribute");
    // The attribute starts with no value.
    xmlAttrPtr attr = xmlNewDocProp(doc, X(n), nullptr);
    if (!attr)
        raise(lcom::E_OUTOFMEMORY_);
    xmlNodePtr node = reinterpret_cast<xmlNodePtr>(attr);
    m_ref.holder()->addOrphan(node);
    return LDOMAttribute(LDOMNode(NodeRef(node)));
}

LDOMText LDOMDocument::createTextNode(const LWString& text)
{
    // Here a ComError becomes LDOMException carrying its four-line text.
    return lcomGuard<LDOMException>([&] {
        xmlDocPtr doc = docOf(m_ref);
        xmlNodePtr node = xmlNewDocText(doc, X(xmlContent(text, "the text of a new text node")));
        if (!node)
            raise(lcom::E_OUTOFMEMORY_);
        m_ref.holder()->addOrphan(node);
        return LDOMText(LDOMNode(NodeRef(node)));
    });
}

LDOMCDATASection LDOMDocument::createCDATASection(const LWString& text)
{
    xmlDocPtr doc = docOf(m_ref);
    std::string t = xmlContent(text, "the text of a new CDATA section");
    // libxml2 takes the length as a signed 32-bit count
    if (t.size() > static_cast<size_t>(INT_MAX))
        raise(lcom::E_INVALIDARG_, "The text of a new CDATA section is longer than 2,147,483,647 bytes.");
    xmlNodePtr node = xmlNewCDataBlock(doc, X(t), static_cast<int>(t.size()));
    if (!node)
        raise(lcom::E_OUTOFMEMORY_);
    m_ref.holder()->addOrphan(node);
    return LDOMCDATASection(LDOMNode(NodeRef(node)));
}

LDOMDocumentFragment LDOMDocument::createDocumentFragment()
{
    xmlDocPtr doc = docOf(m_ref);
    xmlNodePtr node = xmlNewDocFragment(doc);
    if (!node)
        raise(lcom::E_OUTOFMEMORY_);
    m_ref.holder()->addOrphan(node);
    return LDOMDocumentFragment(LDOMNode(NodeRef(node)));
}

namespace {

void collectByName(xmlNodePtr node, const std::string& name, std::vector<NodeRef>& out)
{
    // A pre-order walk over element children only, so results come in document order with parents
    // before their descendants; the start node itself is never included, and "*" matches every
    // element.
    for (xmlNodePtr c = node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (name == "*" || qualifiedName(c) == name)
            out.emplace_back(c);
        collectByName(c, name, out);
    }
}

}  // namespace

LDOMNodeList LDOMDocument::getElementsByTagName(const LWString& /*namespaceUri*/, const LWString& tagName) const
{
    xmlDocPtr doc = docOf(m_ref);
    std::vector<NodeRef> nodes;
    // Matches the name as written, prefix included; the namespace is not used.
    collectByName(reinterpret_cast<xmlNodePtr>(doc), utf8(tagName), nodes);
    // The list holds the nodes found at this call.
    return LDOMNodeList::snapshot(std::move(nodes));
}

LDOMElement P3142_CreateTsmlElement(LDOMDocument& doc, const LWString& tsmlNamespace, const LWString& localName,
                                    const LWString& text)
{
    // The prefix tsml is bound to the given namespace, and an empty one makes createElementNS
    // refuse the name; localName "x" gives <tsml:x xmlns:tsml="ns">.
    LDOMElement element = doc.createElementNS(tsmlNamespace, LWString(u"tsml:") + localName);
    element.appendChild(doc.createTextNode(text));
    return element;
}

LDOMElement P3142_AddTsmlOption(LDOMDocument& doc, const LWString& tsmlNamespace, const LWString& optionName,
                                const LWString& text)
{
    // optionName "level" with text "3" gives <tsml:option xmlns:tsml="ns"
    // name="level">3</tsml:option>.
    LDOMElement element = doc.createElementNS(tsmlNamespace, LWString(u"tsml:option"));
    LDOMAttribute name = doc.createAttribute(LWString(u"name"));
    name.setValue(optionName);
    element.setAttributeNode(name);
    element.appendChild(doc.createTextNode(text));
    return element;
}
