// Tree changes and XPath selection.
//
// Nodes are spliced by hand: libxml2's own insertion calls merge adjacent
// text nodes and free the node being added, which would leave facades
// pointing at freed memory.
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cctype>

#include "classlib/xml/dom_internal.h"
#include "platform/dqoz/dqoz_edge.h"

namespace MSXMLDOM {
namespace {

// libxml2's option for removing redundant namespace declarations.
constexpr int kRemoveRedundantNs = 1;

// Only elements, documents and fragments take children here; an attribute, text or any other node
// as parent is refused by the callers.
bool canHaveChildren(xmlNodePtr n)
{
    return n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE || n->type == XML_DOCUMENT_FRAG_NODE;
}

// Walks up the parent chain from node, so it is true when candidate is node itself or one of its
// ancestors; inserting such a candidate under node would make a cycle.
bool isAncestorOrSelf(xmlNodePtr candidate, xmlNodePtr node)
{
    for (xmlNodePtr n = node; n; n = n->parent)
        if (n == candidate)
            return true;
    return false;
}

// Every check raises before the tree is touched, so a refused insertion leaves parent, child and
// before as they were.
void checkInsertable(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr before)
{
    switch (child->type) {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE: break;
    default:
        // attributes, documents, and a document's type and its declarations,
        // which written anywhere but where the parser put them make a text
        // no parser reads back
        raise(lcom::E_FAIL_, "This operation cannot be performed with a node of this type.");
    }
    // The XML declaration stands only first in a document, once.
    if (isDeclarationNode(child)) {
        // A declaration can only go in first place of a document: before must be its current first
        // child, or, when appending, the document must have no children yet (a document holding
        // only a comment refuses an appended declaration).
        bool first = parent->type == XML_DOCUMENT_NODE && (before ? before == parent->children : !parent->children);
        // Any other declaration already among the children also refuses it; the child itself is
        // skipped, so one being moved does not count against itself.
        for (xmlNodePtr c = parent->children; first && c; c = c->next)
            first = !(c != child && isDeclarationNode(c));
        if (!first)
            raise(lcom::E_FAIL_, "The XML declaration can stand only at the start of a document.");
    }
    if (!canHaveChildren(parent))
        raise(lcom::E_FAIL_, "This node type does not support children.");
    if (isAncestorOrSelf(child, parent))
        raise(lcom::E_FAIL_, "A node cannot be inserted into itself or into one of its descendants.");
    if (parent->type == XML_DOCUMENT_NODE) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            raise(lcom::E_FAIL_, "Text cannot be inserted at the top level of a document.");
        // An element already at the top is skipped (c != child), so the root element can be moved
        // within its own document.
        if (child->type == XML_ELEMENT_NODE) {
            for (xmlNodePtr c = parent->children; c; c = c->next)
                if (c->type == XML_ELEMENT_NODE && c != child)
                    raise(lcom::E_FAIL_, "Only one top level element is allowed in an XML document.");
        }
    }
}

// Takes a node out of wherever it is, as a detached node of its document.
void unlinkForMove(xmlNodePtr node)
{
    // A node with no parent and no siblings is already detached and is left as it is.
    if (node->parent || node->prev || node->next) {
        xmlUnlinkNode(node);
    }
    // The node leaves its holder's detached nodes, since it is about to be placed in a tree.
    if (auto h = DocHolder::of(node->doc))
        h->dropOrphan(node);
}

// Expects node unlinked and before a child of parent (insertNode checks that); with before given,
// parent->last stays as it is because before still follows node.
void splice(xmlNodePtr parent, xmlNodePtr node, xmlNodePtr before)
{
    node->parent = parent;
    if (before) {
        node->next = before;
        node->prev = before->prev;
        if (before->prev)
            before->prev->next = node;
        else
            parent->children = node;
        before->prev = node;
    } else {
        node->next = nullptr;
        node->prev = parent->last;
        if (parent->last)
            parent->last->next = node;
        else
            parent->children = node;
        parent->last = node;
    }
}

// An element in no namespace under a default namespace would read back in
// that namespace: each such element of the subtree declares the empty
// default namespace (xmlns=""), as the parser's text of the tree has it.
void keepOutOfDefaultNamespace(xmlNodePtr top)
{
    // Walks the subtree in document order without recursion, returning when the climb comes back
    // to top, so top's own siblings are never visited.
    for (xmlNodePtr e = top;;) {
        if (e->type == XML_ELEMENT_NODE && !e->ns) {
            // A null prefix looks up the default namespace in scope at e.
            xmlNsPtr inScope = xmlSearchNs(e->doc, e, nullptr);
            // Only a non-empty default namespace needs xmlns=""; with none in scope, or an empty
            // one already, nothing is added.
            if (inScope && inScope->href && inScope->href[0] != 0)
                xmlNewNs(e, BAD_CAST "", nullptr);
        }
        if (e->type == XML_ELEMENT_NODE && e->children) {
            e = e->children;
            continue;
        }
        while (e != top && !e->next)
            e = e->parent;
        if (e == top)
            return;
        e = e->next;
    }
}

// Brings one node under parent (same or other document).
void placeNode(xmlNodePtr parent, xmlNodePtr node, xmlNodePtr before)
{
    // When parent is the document node itself, it is the target document.
    xmlDocPtr target = parent->type == XML_DOCUMENT_NODE ? reinterpret_cast<xmlDocPtr>(parent) : parent->doc;
    // The source holder is taken first, because adopting changes node->doc.
    auto source = DocHolder::of(node->doc);
    unlinkForMove(node);
    if (node->doc != target) {
        // On failure the node goes back to its source holder's detached nodes, so it stays owned
        // there.
        if (xmlDOMWrapAdoptNode(nullptr, node->doc, node, target, parent, 0) != 0) {
            if (source)
                source->addOrphan(node);
            raise(lcom::E_FAIL_, "The node could not be moved into the other document.");
        }
    }
    splice(parent, node, before);
    if (node->type == XML_ELEMENT_NODE) {
        // Reconciling after the splice lets the node use declarations in scope under its new
        // parent and drop redundant ones.
        xmlDOMWrapReconcileNamespaces(nullptr, node, kRemoveRedundantNs);
        keepOutOfDefaultNamespace(node);
    }
    // After a move between documents, the source holder retargets the references it still has to
    // moved nodes.
    if (source && source->doc() != target)
        source->retargetMovedRefs();
}

}  // namespace

xmlNodePtr insertNode(const NodeRef& parentRef, const NodeRef& childRef, const NodeRef* refChildRef)
{
    xmlNodePtr parent = need(parentRef);
    if (childRef.isNull())
        raise(lcom::E_INVALIDARG_, "No node was given to insert.");
    xmlNodePtr child = childRef.node();
    // A null or empty refChild means append.
    xmlNodePtr before = refChildRef && !refChildRef->isNull() ? refChildRef->node() : nullptr;
    if (before && before->parent != parent)
        raise(lcom::E_INVALIDARG_, "The reference node is not a child of this node.");
    // For a fragment every child is checked before any is moved, so a refusal leaves both the
    // fragment and the parent unchanged.
    if (child->type == XML_DOCUMENT_FRAG_NODE) {
        // The fragment's children move; the fragment stays behind, empty.
        if (!canHaveChildren(parent))
            raise(lcom::E_FAIL_, "This node type does not support children.");
        if (isAncestorOrSelf(child, parent))
            raise(lcom::E_FAIL_, "A node cannot be inserted into itself or into one of its descendants.");
        for (xmlNodePtr c = child->children; c; c = c->next) {
            // only the fragment's first node can come first
            if (c != child->children && isDeclarationNode(c))
                raise(lcom::E_FAIL_, "The XML declaration can stand only at the start of a document.");
            checkInsertable(parent, c, before);
        }
        // Each element is checked against the document as it stands: two of
        // them from one fragment would make two top level elements.
        if (parent->type == XML_DOCUMENT_NODE) {
            // checkInsertable compares each element only with the document's existing children; a
            // fragment with two elements going into an empty document passes it for each and is
            // refused by this count of 2.
            int elements = 0;
            for (xmlNodePtr c = child->children; c; c = c->next)
                elements += c->type == XML_ELEMENT_NODE;
            if (elements > 1)
                raise(lcom::E_FAIL_, "Only one top level element is allowed in an XML document.");
        }
        // placeNode unlinks c from the fragment, so the first child advances each time; placing
        // each before the same before keeps the fragment's order.
        while (xmlNodePtr c = child->children)
            placeNode(parent, c, before);
        // The fragment itself is returned, now empty.
        return child;
    }
    checkInsertable(parent, child, before);
    // Inserting a node before itself changes nothing.
    if (child == before)
        return child;
    placeNode(parent, child, before);
    return child;
}

xmlNodePtr detachNode(const NodeRef& parentRef, const NodeRef& childRef)
{
    xmlNodePtr parent = need(parentRef);
    if (childRef.isNull())
        raise(lcom::E_INVALIDARG_, "No node was given to remove.");
    xmlNodePtr child = childRef.node();
    // An attribute has its element as parent but is not a child, so it is refused here.
    if (child->parent != parent || child->type == XML_ATTRIBUTE_NODE)
        raise(lcom::E_INVALIDARG_, "The node to remove is not a child of this node.");
    // Unlinks and declares on the node the namespaces it used from above.
    if (xmlDOMWrapRemoveNode(nullptr, child->doc, child, 0) != 0)
        xmlUnlinkNode(child);
    // The holder keeps the removed node alive as a detached node, so facades pointing at it stay
    // valid.
    DocHolder::of(child->doc)->addOrphan(child);
    return child;
}

// Reads blank-separated xmlns declarations: "xmlns:a='u1' xmlns="u2"" gives one pair (a, u1) and
// true; on false, pairs read before the malformed part stay in out.
bool parseSelectionNamespaces(const std::string& text, std::vector<std::pair<std::string, std::string>>& out)
{
    size_t i = 0, n = text.size();
    auto skipBlanks = [&] {
        while (i < n && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
    };
    for (skipBlanks(); i < n; skipBlanks()) {
        // A text shorter than five characters from i compares unequal and is malformed.
        if (text.compare(i, 5, "xmlns") != 0)
            return false;
        i += 5;
        std::string prefix;
        if (i < n && text[i] == ':') {
            ++i;
            // The prefix runs until '=' or a blank; only emptiness is checked, not the characters.
            while (i < n && text[i] != '=' && !std::isspace(static_cast<unsigned char>(text[i])))
                prefix += text[i++];
            if (prefix.empty())
                return false;
        }
        skipBlanks();
        if (i >= n || text[i] != '=')
            return false;
        ++i;
        skipBlanks();
        if (i >= n || (text[i] != '\'' && text[i] != '"'))
            return false;
        char quote = text[i++];
        size_t end = text.find(quote, i);
        if (end == std::string::npos)
            return false;
        std::string uri = text.substr(i, end - i);
        i = end + 1;
        // A default namespace has no meaning in XPath 1.0 selections.
        if (!prefix.empty())
            out.emplace_back(prefix, uri);
    }
    return true;
}

namespace {

struct XPathErrors {
    std::string message;
    // Keeps only the first message, trailing newlines removed, for the descriptions selectXPath
    // raises.
    static void collect(void* data, const xmlError* err)
    {
        dqoz::DosAtEdge([&] {
            auto* self = static_cast<XPathErrors*>(data);
            if (err && err->message && self->message.empty()) {
                self->message = err->message;
                while (!self->message.empty() && self->message.back() == '\n')
                    self->message.pop_back();
            }
        });
    }
};

// Frees the context on every way out of selectXPath, raises included.
struct XPathContext {
    xmlXPathContextPtr p;
    explicit XPathContext(xmlDocPtr doc) : p(xmlXPathNewContext(doc)) {}
    ~XPathContext()
    {
        if (p)
            xmlXPathFreeContext(p);
    }
};

}  // namespace

std::vector<NodeRef> selectXPath(const NodeRef& contextRef, const LWString& expression, bool firstOnly)
{
    xmlNodePtr context = need(contextRef);
    xmlDocPtr doc = context->type == XML_DOCUMENT_NODE ? reinterpret_cast<xmlDocPtr>(context) : context->doc;
    XPathContext ctx(doc);
    if (!ctx.p)
        raise(lcom::E_OUTOFMEMORY_);
    XPathErrors errors;
    ctx.p->error = reinterpret_cast<xmlStructuredErrorFunc>(&XPathErrors::collect);
    ctx.p->userData = &errors;
    ctx.p->node = context;
    std::vector<std::pair<std::string, std::string>> namespaces;
    // The parse result is not checked: pairs read before a malformed part are still registered.
    parseSelectionNamespaces(utf8(contextRef.holder()->selectionNamespaces()), namespaces);
    for (const auto& [prefix, uri] : namespaces)
        xmlXPathRegisterNs(ctx.p, X(prefix), X(uri));

    std::string expr = utf8(expression);
    // Compiling apart from evaluating lets a syntax error and an evaluation error get their own
    // descriptions.
    xmlXPathCompExprPtr comp = xmlXPathCtxtCompile(ctx.p, X(expr));
    if (!comp) {
        std::string d = "XPath expression '" + expr + "' does not compile: " +
                        (errors.message.empty() ? std::string("invalid expression") : errors.message);
        raise(lcom::E_FAIL_, d.c_str());
    }
    xmlXPathObjectPtr result = xmlXPathCompiledEval(comp, ctx.p);
    xmlXPathFreeCompExpr(comp);
    if (!result) {
        std::string d = "XPath expression '" + expr +
                        "' failed: " + (errors.message.empty() ? std::string("evaluation error") : errors.message);
        raise(lcom::E_FAIL_, d.c_str());
    }
    std::vector<NodeRef> nodes;
    // A number, string or boolean result raises; the result is freed first, since raise throws.
    if (result->type != XPATH_NODESET) {
        xmlXPathFreeObject(result);
        std::string d = "XPath expression '" + expr + "' does not select nodes.";
        raise(lcom::E_FAIL_, d.c_str());
    }
    if (result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            xmlNodePtr n = result->nodesetval->nodeTab[i];
            // Namespace nodes (from the namespace axis) are skipped, so a selection of only them
            // yields an empty list.
            if (!n || n->type == XML_NAMESPACE_DECL)
                continue;
            nodes.emplace_back(n);
            // With firstOnly the vector holds at most one node, empty when nothing matched.
            if (firstOnly)
                break;
        }
    }
    xmlXPathFreeObject(result);
    return nodes;
}

}  // namespace MSXMLDOM
