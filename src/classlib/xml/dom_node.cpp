// Node, element, attribute and character-data operations; lists and maps.
#include "classlib/xml/dom_internal.h"

namespace MSXMLDOM {

namespace {

// Takes an attribute off its element. Its namespace, declared on the
// element or above it, is kept with the document (libxml2's store of
// namespaces out of scope): a declaration the tree drops later (as
// redundant, in a move) is then not one the attribute still points to.
void unlinkAttribute(xmlNodePtr attr)
{
    if (xmlDOMWrapRemoveNode(nullptr, attr->doc, attr, 0) != 0)
        xmlUnlinkNode(attr);
}

// The copy of an attribute in a namespace keeps it: libxml2 copies an
// attribute without an element to declare its namespace on without one.
void keepNamespaceOfCopy(xmlNodePtr original, xmlNodePtr copy)
{
    if (!original->ns || copy->ns)
        return;
    xmlNodePtr scope = xmlNewDocNode(copy->doc, nullptr, BAD_CAST "scope", nullptr);
    if (!scope)
        raise(lcom::E_OUTOFMEMORY_);
    xmlAttrPtr a = reinterpret_cast<xmlAttrPtr>(copy);
    a->ns = original->ns;
    a->parent = scope;
    scope->properties = a;
    // declares the namespace on the scope element, then moves it to the
    // document's store as the attribute leaves it
    xmlDOMWrapReconcileNamespaces(nullptr, scope, 0);
    unlinkAttribute(copy);
    xmlFreeNode(scope);
}

}  // namespace

LWString DOMNodeImpl::getNodeValue() const
{
    xmlNodePtr n = need(m_ref);
    switch (n->type) {
    case XML_ATTRIBUTE_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: {
        xmlChar* content = xmlNodeGetContent(n);
        LWString value = content ? wide(content) : LWString(u"");
        xmlFree(content);
        return value;
    }
    default:
        // Elements, documents and fragments have a null value, which does not
        // convert to text.
        raise(lcom::DISP_E_TYPEMISMATCH_, "The node has no value.");
    }
}

NodeRef DOMNodeImpl::selectSingleNode(const LWString& xpath) const
{
    auto nodes = selectXPath(m_ref, xpath, true);
    return nodes.empty() ? NodeRef() : nodes.front();
}

NodeRef DOMNodeImpl::cloneNode(const NodeRef& ref, bool deep)
{
    xmlNodePtr n = need(ref);
    if (n->type == XML_DOCUMENT_NODE) {
        xmlDocPtr copy = xmlCopyDoc(reinterpret_cast<xmlDocPtr>(n), deep ? 1 : 0);
        if (!copy)
            raise(lcom::E_OUTOFMEMORY_);
        auto holder = DocHolder::adopt(copy, ref.holder()->freeThreaded());
        holder->setSelectionNamespaces(ref.holder()->selectionNamespaces());
        return NodeRef(reinterpret_cast<xmlNodePtr>(copy));
    }
    // A document's type and its declarations are not copied (libxml2 gives
    // no copy of them, which is no lack of memory).
    switch (n->type) {
    case XML_DTD_NODE:
    case XML_DOCUMENT_TYPE_NODE:
    case XML_ELEMENT_DECL:
    case XML_ATTRIBUTE_DECL:
    case XML_ENTITY_DECL:
    case XML_NOTATION_NODE:
    case XML_NAMESPACE_DECL: raise(lcom::E_FAIL_, "This operation cannot be performed on a node of this type.");
    default: break;
    }
    // 2 copies attributes and namespaces without children.
    xmlNodePtr copy = xmlDocCopyNode(n, n->doc, deep ? 1 : 2);
    if (!copy)
        raise(lcom::E_OUTOFMEMORY_);
    ref.holder()->addOrphan(copy);
    if (n->type == XML_ATTRIBUTE_NODE)
        keepNamespaceOfCopy(n, copy);
    return NodeRef(copy);
}

}  // namespace MSXMLDOM

using namespace MSXMLDOM;

// ---- LDOMNode ---------------------------------------------------------------

LWString LDOMNode::getNodeName() const
{
    return LWString::fromUtf8(qualifiedName(need(m_ref)).c_str());
}

LWString LDOMNode::getNodeValue() const
{
    return DOMNodeImpl::getNodeValue();
}

LWString LDOMNode::getXml() const
{
    std::string text = serialise(need(m_ref));
    return LWString::fromUtf8(text.data(), text.size());
}

LDOMNode LDOMNode::getFirstChild() const
{
    xmlNodePtr n = need(m_ref);
    return LDOMNode(NodeRef(n->children));
}

LDOMNodeList LDOMNode::getChildNodes() const
{
    need(m_ref);
    return LDOMNodeList::children(m_ref);
}

LDOMNamedNodeMap LDOMNode::getAttributes() const
{
    xmlNodePtr n = need(m_ref);
    if (n->type != XML_ELEMENT_NODE)
        return LDOMNamedNodeMap();
    return LDOMNamedNodeMap(m_ref);
}

LDOMNode LDOMNode::cloneNode(bool deep) const
{
    return LDOMNode(DOMNodeImpl::cloneNode(m_ref, deep));
}

LDOMNode LDOMNode::appendChild(const LDOMNode& newChild)
{
    return lcomGuard<LDOMException>([&] { return LDOMNode(NodeRef(insertNode(m_ref, newChild.ref(), nullptr))); });
}

LDOMNode LDOMNode::insertBefore(const LDOMNode& newChild, const LDOMNode& refChild)
{
    return lcomGuard<LDOMException>(
        [&] { return LDOMNode(NodeRef(insertNode(m_ref, newChild.ref(), &refChild.ref()))); });
}

LDOMNode LDOMNode::removeChild(const LDOMNode& child)
{
    return lcomGuard<LDOMException>([&] { return LDOMNode(NodeRef(detachNode(m_ref, child.ref()))); });
}

void LDOMNode::removeChildren()
{
    lcomGuard<LDOMException>([&] {
        need(m_ref);
        LDOMNodeList list = LDOMNodeList::children(m_ref);
        int32_t length = list.getLength();
        // The list is live: every removal brings the next child to index 0.
        for (int32_t i = 0; i < length; ++i)
            detachNode(m_ref, list.item(0).ref());
    });
}

namespace {

// Replaces an attribute's children by one text node; the old children stay
// alive as detached nodes, since facades may point at them.
void setAttributeText(xmlNodePtr attr, const LWString& value)
{
    std::string text = xmlContent(value, describeNode(attr));
    auto holder = DocHolder::of(attr->doc);
    while (xmlNodePtr c = attr->children) {
        xmlUnlinkNode(c);
        holder->addOrphan(c);
    }
    xmlNodePtr t = xmlNewDocText(attr->doc, X(text));
    if (!t)
        raise(lcom::E_OUTOFMEMORY_);
    t->parent = attr;
    attr->children = attr->last = t;
}

// A comment and a processing instruction are written as their data stands:
// "--" or a final '-' in a comment, "?>" in an instruction, would end them
// early and leave a document that no parser reads back.
void needMarkupFreeData(xmlNodePtr n, const std::string& text)
{
    const char* held = nullptr;
    if (n->type == XML_COMMENT_NODE && text.find("--") != std::string::npos)
        held = "\"--\", which a comment cannot hold";
    else if (n->type == XML_COMMENT_NODE && !text.empty() && text.back() == '-')
        held = "a final '-', which a comment cannot end with";
    else if (n->type == XML_PI_NODE && text.find("?>") != std::string::npos)
        held = "\"?>\", which a processing instruction cannot hold";
    if (!held)
        return;
    std::string description = "The new text of " + describeNode(n) + " holds " + held + ".";
    raise(lcom::E_INVALIDARG_, description.c_str());
}

void setCharacterData(xmlNodePtr n, const LWString& value)
{
    std::string text = xmlContent(value, "the new text of " + describeNode(n));
    needMarkupFreeData(n, text);
    xmlNodeSetContent(n, X(text));
}

}  // namespace

void LDOMNode::setNodeValue(const LWString& value)
{
    lcomGuard<LDOMException>([&] {
        xmlNodePtr n = need(m_ref);
        switch (n->type) {
        case XML_ATTRIBUTE_NODE: setAttributeText(n, value); break;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE: setCharacterData(n, value); break;
        default: raise(lcom::E_FAIL_, "This operation cannot be performed on a node of this type.");
        }
    });
}

LDOMNode LDOMNode::selectSingleNode(const LWString& xpath) const
{
    return lcomGuard<LDOMException>([&] { return LDOMNode(DOMNodeImpl::selectSingleNode(xpath)); });
}

LDOMNodeList LDOMNode::selectNodes(const LWString& xpath) const
{
    return lcomGuard<LDOMException>([&] { return LDOMNodeList::snapshot(selectXPath(m_ref, xpath, false)); });
}

// ---- elements, attributes, character data -----------------------------------

namespace {

xmlNodePtr asType(const NodeRef& ref, std::initializer_list<xmlElementType> types)
{
    xmlNodePtr n = ref.node();
    if (!n)
        return nullptr;
    for (auto t : types)
        if (n->type == t)
            return n;
    return nullptr;
}

}  // namespace

LDOMAttribute LDOMElement::setAttributeNode(const LDOMAttribute& attribute)
{
    return lcomGuard<LDOMException>([&] {
        xmlNodePtr elem = asType(m_ref, {XML_ELEMENT_NODE});
        if (!elem)
            raise(lcom::E_POINTER_);
        xmlNodePtr attr = asType(attribute.ref(), {XML_ATTRIBUTE_NODE});
        if (!attr)
            raise(lcom::E_INVALIDARG_, "No attribute was given.");
        if (attr->parent == elem)
            return LDOMAttribute();
        if (attr->parent)
            raise(lcom::E_FAIL_, "The attribute already belongs to another element.");
        // A declaration of a prefix (or of the default namespace) that the
        // element declares itself would be written twice, which no parser
        // reads.
        if (!attr->ns && xmlStrncmp(attr->name, BAD_CAST "xmlns", 5) == 0 &&
            (attr->name[5] == 0 || attr->name[5] == ':')) {
            const xmlChar* prefix = attr->name[5] ? attr->name + 6 : nullptr;
            for (xmlNsPtr ns = elem->nsDef; ns; ns = ns->next)
                if (xmlStrEqual(ns->prefix, prefix))
                    raise(lcom::E_FAIL_, "The element declares the namespace prefix of this attribute itself.");
        }
        auto source = DocHolder::of(attr->doc);
        source->dropOrphan(attr);
        if (attr->doc != elem->doc) {
            if (xmlDOMWrapAdoptNode(nullptr, attr->doc, attr, elem->doc, elem, 0) != 0) {
                source->addOrphan(attr);
                raise(lcom::E_FAIL_, "The attribute could not be moved into the other document.");
            }
        }
        // An attribute of the same name is replaced and handed back.
        std::string name = qualifiedName(attr);
        LDOMAttribute replaced;
        for (xmlAttrPtr a = elem->properties; a; a = a->next) {
            if (qualifiedName(reinterpret_cast<xmlNodePtr>(a)) == name) {
                xmlNodePtr old = reinterpret_cast<xmlNodePtr>(a);
                unlinkAttribute(old);
                DocHolder::of(elem->doc)->addOrphan(old);
                replaced = LDOMAttribute(LDOMNode(NodeRef(old)));
                break;
            }
        }
        xmlAttrPtr a = reinterpret_cast<xmlAttrPtr>(attr);
        a->parent = elem;
        a->next = nullptr;
        a->prev = nullptr;
        if (!elem->properties) {
            elem->properties = a;
        } else {
            xmlAttrPtr last = elem->properties;
            while (last->next)
                last = last->next;
            last->next = a;
            a->prev = last;
        }
        // An attribute in a namespace declared outside the element's scope
        // gets the declaration it needs on the element.
        if (a->ns)
            xmlDOMWrapReconcileNamespaces(nullptr, elem, 0);
        if (source->doc() != elem->doc)
            source->retargetMovedRefs();
        return replaced;
    });
}

LDOMAttribute LDOMElement::removeAttributeNode(const LDOMAttribute& attribute)
{
    return lcomGuard<LDOMException>([&] {
        xmlNodePtr elem = asType(m_ref, {XML_ELEMENT_NODE});
        if (!elem)
            raise(lcom::E_POINTER_);
        xmlNodePtr attr = asType(attribute.ref(), {XML_ATTRIBUTE_NODE});
        if (!attr || attr->parent != elem)
            raise(lcom::E_INVALIDARG_, "The attribute does not belong to this element.");
        unlinkAttribute(attr);
        DocHolder::of(elem->doc)->addOrphan(attr);
        return LDOMAttribute(LDOMNode(NodeRef(attr)));
    });
}

void LDOMAttribute::setValue(const LWString& value)
{
    lcomGuard<LDOMException>([&] {
        xmlNodePtr attr = asType(m_ref, {XML_ATTRIBUTE_NODE});
        if (!attr)
            raise(lcom::E_POINTER_);
        setAttributeText(attr, value);
    });
}

void LDOMCharacterData::setData(const LWString& text)
{
    auto set = [&](const LWString& value) {
        lcomGuard<LDOMException>([&] {
            xmlNodePtr n = asType(m_ref, {XML_TEXT_NODE, XML_CDATA_SECTION_NODE, XML_COMMENT_NODE});
            if (!n)
                raise(lcom::E_POINTER_);
            setCharacterData(n, value);
        });
    };
    try {
        set(text);
    } catch (const LDOMException&) {
        try {
            set(LWString(u"???"));
        } catch (const LDOMException&) {
            // The node keeps its data; the caller is not told.
        }
    }
}

// ---- lists and maps ----------------------------------------------------------

LDOMNodeList LDOMNodeList::children(const NodeRef& parent)
{
    LDOMNodeList l;
    l.m_live = true;
    l.m_parent = parent;
    return l;
}

LDOMNodeList LDOMNodeList::snapshot(std::vector<NodeRef> nodes)
{
    LDOMNodeList l;
    l.m_isSnapshot = true;
    l.m_nodes = std::move(nodes);
    return l;
}

int32_t LDOMNodeList::getLength() const
{
    if (m_isSnapshot)
        return static_cast<int32_t>(m_nodes.size());
    if (!m_live)
        raise(lcom::E_POINTER_);
    int32_t n = 0;
    for (xmlNodePtr c = m_parent.node()->children; c; c = c->next)
        ++n;
    return n;
}

LDOMNode LDOMNodeList::item(int32_t index) const
{
    if (m_isSnapshot) {
        if (index < 0 || index >= static_cast<int32_t>(m_nodes.size()))
            return LDOMNode();
        return LDOMNode(m_nodes[index]);
    }
    if (!m_live)
        raise(lcom::E_POINTER_);
    if (index < 0)
        return LDOMNode();
    xmlNodePtr c = m_parent.node()->children;
    for (int32_t i = 0; c && i < index; ++i)
        c = c->next;
    return LDOMNode(NodeRef(c));
}

LDOMNode LDOMNamedNodeMap::getNamedItem(const LWString& name) const
{
    xmlNodePtr elem = need(m_element);
    std::string wanted = utf8(name);
    for (xmlAttrPtr a = elem->properties; a; a = a->next)
        if (qualifiedName(reinterpret_cast<xmlNodePtr>(a)) == wanted)
            return LDOMNode(NodeRef(reinterpret_cast<xmlNodePtr>(a)));
    return LDOMNode();
}

// ---- stylesheet facades --------------------------------------------------------

XsltDomNode XsltDomNode::getFirstChild() const
{
    return XsltDomNode(NodeRef(need(m_ref)->children));
}

XsltDomNamedNodeMap XsltDomNode::getAttributes() const
{
    return XsltDomNamedNodeMap(LDOMNode(m_ref).getAttributes());
}

XsltDomNode XsltDomNode::selectSingleNode(const LWString& xpath) const
{
    return lcomGuard<LDOMException>([&] { return XsltDomNode(DOMNodeImpl::selectSingleNode(xpath)); });
}
