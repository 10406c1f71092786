// Inspection of a layout weblet stylesheet: its default theme's styles, the
// templates that override standard templates, the layout template and that
// template's parameters.
#include "web/tsml/layout_inspect.h"

#include <libxml/tree.h>

#include <cstring>
#include <string>

#include "web/tsml/tsml_factories.h"
#include "web/tsml/tsml_names.h"

using namespace tsml;

namespace {

LWString selectedValue(const LDOMNode& node, const char16_t* xpath)
{
    LDOMNode a = node.selectSingleNode(xpath);
    return a.isNull() ? LWString() : a.getNodeValue();
}

// The template whose name equals the reference as a whole.
LDOMNode templateNamed(LDOMDocument& stylesheet, const LWString& name)
{
    LDOMNodeList templates = stylesheet.selectNodes(stylesheetPath(u"/xsl:template[@name]"));
    for (int32_t i = 0; i < templates.getLength(); ++i) {
        LDOMNode t = templates.item(i);
        if (attributeValue(t, u"name").compare(name) == 0)
            return t;
    }
    return LDOMNode();
}

// True when the prefix followed by ':' stands in an attribute value of the
// element or of one below it (an XPath, a pattern, a QName or a value
// template of the stylesheet).
bool prefixUsedInAttributes(xmlNodePtr node, const xmlChar* prefix)
{
    const std::string used = std::string(reinterpret_cast<const char*>(prefix)) + ":";
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        for (xmlAttrPtr a = node->properties; a; a = a->next)
            for (xmlNodePtr text = a->children; text; text = text->next)
                if (text->content && std::strstr(reinterpret_cast<const char*>(text->content), used.c_str()))
                    return true;
        if (prefixUsedInAttributes(node->children, prefix))
            return true;
    }
    return false;
}

// An override template is copied out of the weblet stylesheet into the
// layout document, where the namespace declarations of the stylesheet's
// root are not in scope: a prefix the template's expressions use would be
// unbound in the layout weblet made from it. The copy declares the
// prefixed namespaces in scope at the template that its attributes use.
void declareUsedNamespaces(const LDOMNode& source, LDOMNode& copy)
{
    xmlNodePtr from = source.raw();
    xmlNodePtr to = copy.raw();
    if (!from || !to || from->type != XML_ELEMENT_NODE || to->type != XML_ELEMENT_NODE)
        return;
    xmlNsPtr* inScope = xmlGetNsList(from->doc, from);
    if (!inScope)
        return;
    for (xmlNsPtr* ns = inScope; *ns; ++ns) {
        const xmlChar* prefix = (*ns)->prefix;
        if (!prefix || xmlStrEqual(prefix, BAD_CAST "xml") || !prefixUsedInAttributes(to, prefix))
            continue;
        bool declared = false;
        for (xmlNsPtr d = to->nsDef; d && !declared; d = d->next)
            declared = d->prefix && xmlStrEqual(d->prefix, prefix);
        if (!declared && !xmlNewNs(to, (*ns)->href, prefix)) {
            xmlFree(inScope);
            throw LDOMException("The namespace of an override template cannot be declared.");
        }
    }
    xmlFree(inScope);
}

void readThemeAndOverrides(LayoutWebletInfo& info, LDOMDocument& stylesheet)
{
    LDOMNodeList styles = stylesheet.selectNodes(stylesheetPath(u"/wd:definition/wd:default-theme/wd:style"));
    if (styles.getLength() > 0) {
        StyleFactory factory(*info.document);
        for (int32_t i = 0; i < styles.getLength(); ++i) {
            LWString name = attributeValue(styles.item(i), u"name");
            if (!name.isNull() && name.length() > 0)
                info.defaultTheme.appendChild(factory.build(name));
        }
    }
    LDOMNodeList templates = stylesheet.selectNodes(stylesheetPath(u"/xsl:template[@name]"));
    for (int32_t i = 0; i < templates.getLength(); ++i) {
        LDOMNode t = templates.item(i);
        if (attributeValue(t, u"name").endsWith(u".override")) {
            LDOMNode copy = t.cloneNode(true);
            declareUsedNamespaces(t, copy);
            info.templateOverrides.appendChild(copy);
        }
    }
}

void readLayoutTemplate(LayoutWebletInfo& info, LDOMDocument& stylesheet)
{
    LDOMNode layout = stylesheet.selectSingleNode(stylesheetPath(u"/xsl:template[@wd:role = 'std:layout']"));
    if (layout.isNull())
        layout = templateNamed(stylesheet, info.templateReference);
    if (layout.isNull())
        return;
    info.templateReference.append(u".");
    info.templateReference.append(attributeValue(layout, u"name"));
    LDOMNodeList params = layout.selectNodes(u"./xsl:param[@name]");
    for (int32_t i = 0; i < params.getLength(); ++i) {
        LDOMNode p = params.item(i);
        info.templateParams.push_back({attributeValue(p, u"name"), selectedValue(p, u"@wd:role"),
                                       selectedValue(p, u"@wd:type"), selectedValue(p, u"@wd:tip_id"),
                                       attributeValue(p, u"select")});
    }
}

}  // namespace

void TsmlLayoutWebletInspect(LayoutWebletInfo& info, LDOMDocument& stylesheet, const LWString& baseName, const void*)
{
    try {
        info.templateReference = baseName;
        stylesheet.setProperty(LDOMProperty_SelectionNamespaces, xslWdSelection(" "));
        if (!stylesheet.selectSingleNode(stylesheetPath(u"/xsl:template[@name = 'layout']")).isNull()) {
            info.oldStyle = true;
            info.templateReference.append(u".layout");
        }
        if (!info.oldStyle)
            readThemeAndOverrides(info, stylesheet);
        readLayoutTemplate(info, stylesheet);
    } catch (const LDOMException& e) {
        throw TSMLException(e.message());
    } catch (const ComError& e) {
        throw TSMLException(comErrorText(e).c_str());
    }
}
