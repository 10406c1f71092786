// Technology-service and weblet template elements: tsml:style,
// tsml:template-param, tsml:with-param, tsml:technology-service (field and
// layout forms), tsml:weblet and tsml:technology-service-list; and the two
// reads of a weblet stylesheet that collect a template's parameters.
#include <string>

#include "web/tsml/tsml_factories.h"
#include "web/tsml/tsml_names.h"

using namespace tsml;

// ---- tsml:style, tsml:template-param, tsml:with-param ---------------------------------

StyleFactory::StyleFactory(LDOMDocument& doc)
{
    // The element and its name attribute are made once and reused as a prototype: each build
    // overwrites the attribute and hands out a copy, so one factory serves every tsml:style of the
    // document.
    m_style = element(doc, u"tsml:style");
    m_name = attach(doc, m_style, u"name", LWString(u""));
}

LDOMElement StyleFactory::build(const LWString& name)
{
    // The shallow clone below carries this attribute with it, so the value set here is the one the
    // returned element holds; elements returned by earlier calls keep the names they were given.
    m_name.setValue(name);
    return m_style.cloneNode(false);
}

TemplateParamFactory::TemplateParamFactory(LDOMDocument& doc)
{
    // Only param-name is put into the prototype itself; the four optional parts stay detached so
    // that build can add each one only when its value is present.
    m_param = element(doc, u"tsml:template-param");
    m_param.appendChild(elementWithText(doc, u"tsml:param-name", &m_name));
    m_role = elementWithText(doc, u"tsml:param-role", &m_roleText);
    m_type = elementWithText(doc, u"tsml:param-type", &m_typeText);
    m_tipId = elementWithText(doc, u"tsml:param-tip_id", &m_tipIdText);
    m_select = elementWithText(doc, u"tsml:param-select", &m_selectText);
}

// An optional value that is null leaves its part out. An empty but non-null value still adds the
// part, with empty text. Parts always come in the order role, type, tip_id, select.
LDOMElement TemplateParamFactory::build(const TemplateParamInfo& p)
{
    m_name.setData(p.name);
    LDOMElement result = m_param.cloneNode(true);
    const struct {
        const LWString& value;
        LDOMText& text;
        LDOMElement& part;
    } optional[] = {{p.role, m_roleText, m_role},
                    {p.type, m_typeText, m_type},
                    {p.tipId, m_tipIdText, m_tipId},
                    {p.select, m_selectText, m_select}};
    // Text left in a part's node by an earlier call cannot leak: a part is cloned only just after
    // its text is set.
    for (const auto& o : optional) {
        if (o.value.isNull())
            continue;
        o.text.setData(o.value);
        result.appendChild(o.part.cloneNode(true));
    }
    return result;
}

WithParamFactory::WithParamFactory(LDOMDocument& doc)
{
    m_withParam = element(doc, u"tsml:with-param");
    m_withParam.appendChild(elementWithText(doc, u"tsml:param-name", &m_name));
    m_withParam.appendChild(elementWithText(doc, u"tsml:param-value", &m_value));
}

LDOMElement WithParamFactory::build(const LWString& name, const LWString& value)
{
    m_name.setData(name);
    m_value.setData(value);
    return m_withParam.cloneNode(true);
}

// ---- tsml:technology-service ---------------------------------------------------------

WebletInfoFactory::WebletInfoFactory(LDOMDocument& doc) : m_doc(&doc), m_params(doc)
{
    m_service = element(doc, u"tsml:technology-service");
    m_name = attach(doc, m_service, u"name", LWString(u""));
    m_modId = attach(doc, m_service, u"mod-id", LWString(u""));
    // Created but not attached, so a technology service carries proxy-format only when its entry
    // has one.
    m_proxyFormat = doc.createAttribute(LWString(u"proxy-format"));
    m_templateParams = element(doc, u"tsml:template-params");
}

LDOMElement WebletInfoFactory::buildTemplateParams(const WebletInfo& entry)
{
    LDOMElement params = m_templateParams.cloneNode(true);
    // Parameters without a name are dropped. An entry with no parameters still gets an empty
    // tsml:template-params element.
    for (const TemplateParamInfo& p : entry.templateParams)
        if (!p.name.isNull())
            params.appendChild(m_params.build(p));
    return params;
}

LDOMElement WebletInfoFactory::build(const FieldWebletInfo& entry)
{
    try {
        m_name.setValue(entry.serviceName());
        m_modId.setValue(entry.modificationId);
        // The attribute is attached to the prototype only long enough to be cloned, then removed
        // again. Without the removal, the next entry with a null proxy format would inherit this
        // one's value.
        const bool proxy = !entry.proxyFormat.isNull();
        if (proxy) {
            m_proxyFormat.setValue(entry.proxyFormat);
            m_service.setAttributeNode(m_proxyFormat);
        }
        LDOMElement result = m_service.cloneNode(true);
        if (proxy)
            m_service.removeAttributeNode(m_proxyFormat);
        result.appendChild(buildTemplateParams(entry));
        return result;
    } catch (const LDOMException& e) {
        throw TSMLException(e.message());
    }
}

LayoutWebletInfoFactory::LayoutWebletInfoFactory(LDOMDocument& doc) : WebletInfoFactory(doc)
{
    m_layoutService = element(doc, u"tsml:technology-service");
    m_layoutName = attach(doc, m_layoutService, u"name", LWString(u""));
    m_layoutModId = attach(doc, m_layoutService, u"mod-id", LWString(u""));
    m_webletName = attach(doc, m_layoutService, u"weblet-name", LWString(u""));
    // A layout service is never written without is-wam-layout: build always sets it to "true" or
    // "false".
    m_isWamLayout = attach(doc, m_layoutService, u"is-wam-layout", LWString(u"false"));
}

LDOMElement LayoutWebletInfoFactory::build(const LayoutWebletInfo& entry)
{
    try {
        m_layoutName.setValue(entry.serviceName());
        m_layoutModId.setValue(entry.modificationId);
        // A null weblet name becomes an empty attribute, not a missing one.
        m_webletName.setValue(entry.webletName.isNull() ? LWString(u"") : entry.webletName);
        m_isWamLayout.setValue(entry.wamLayout ? u"true" : u"false");
        LDOMElement result = m_layoutService.cloneNode(true);
        // The children are always in the order default theme, template parameters, template
        // overrides. The theme and overrides are the entry's own nodes, appended without cloning.
        LDOMElement theme = entry.defaultTheme, overrides = entry.templateOverrides;
        result.appendChild(theme);
        result.appendChild(buildTemplateParams(entry));
        result.appendChild(overrides);
        return result;
    } catch (const LDOMException& e) {
        throw TSMLException(e.message());
    } catch (const ComError& e) {
        throw TSMLException(comErrorText(e).c_str());
    }
}

// ---- tsml:weblet ----------------------------------------------------------------------

WebletFactory::WebletFactory(LDOMDocument& doc) : m_info(doc)
{
    m_weblet = element(doc, u"tsml:weblet");
    m_name = attach(doc, m_weblet, u"name", LWString(u""));
    m_services = element(doc, u"tsml:technology-services");
}

LDOMElement WebletFactory::build(const TechServiceSet& set)
{
    m_name.setValue(set.name);
    // The services element is placed under the weblet first and filled afterwards through the same
    // node. Each field entry becomes one tsml:technology-service, in the order of set.entries.
    LDOMElement weblet = m_weblet.cloneNode(true);
    LDOMElement services = m_services.cloneNode(true);
    weblet.appendChild(services);
    for (const FieldWebletInfo& entry : set.entries)
        services.appendChild(m_info.build(entry));
    return weblet;
}

// ---- tsml:technology-service-list -------------------------------------------------------

TechnologyServiceList::TechnologyServiceList(LDOMDocument& doc) : m_doc(&doc)
{
    // An entry is only the attributes used_by and lang-count, so add can clone it shallowly.
    // lang-count starts at "0" until add sets it.
    m_list = tsml::element(doc, u"tsml:technology-service-list");
    m_service = tsml::element(doc, u"tsml:technology-service");
    m_usedBy = attach(doc, m_service, u"used_by", LWString(u""));
    m_langCount = attach(doc, m_service, u"lang-count", LWString(u"0"));
}

// The bool only tells this constructor apart from the copy constructor. Fresh prototypes are made
// on the other list's document. The list is then a deep clone of the other's, so later adds to
// either list leave the other unchanged.
TechnologyServiceList::TechnologyServiceList(const TechnologyServiceList& other, bool)
    : TechnologyServiceList(*other.m_doc)
{
    m_list = other.m_list.cloneNode(true);
}

void TechnologyServiceList::add(const LWString& first, const LWString& second, int32_t languageCount)
{
    // used_by joins the two parts with an underscore: first "INV" and second "01" give "INV_01".
    m_usedBy.setValue(LWString::concat(first, u"_") + second);
    std::string count = std::to_string(languageCount);
    if (count.size() > 9)
        count.resize(9);
    m_langCount.setValue(LWString::fromMultiByte(count.c_str()));
    m_list.appendChild(m_service.cloneNode(false));
}

// Each call creates a new, empty list that the caller owns.
std::unique_ptr<TechnologyServiceList> TsmlAddTechnologyServiceList(LDOMDocument& doc)
{
    return std::make_unique<TechnologyServiceList>(doc);
}

std::unique_ptr<TechnologyServiceList> TsmlAddTechnologyServiceList(const TechnologyServiceList& other)
{
    return std::make_unique<TechnologyServiceList>(other, true);
}

// The pair's first and second become the two halves of used_by.
void TsmlAddTechnologyService(TechnologyServiceList& list, const std::pair<LWString, LWString>& key,
                              int32_t languageCount)
{
    list.add(key.first, key.second, languageCount);
}

// ---- reads of a weblet stylesheet -------------------------------------------------------

namespace {

// The template of the stylesheet that the reference names; the template
// name is compared as a whole, so quotes or length in it change nothing.
LDOMNode namedTemplate(const LWString& referenceName, LDOMDocument& weblet)
{
    // The selection namespaces are set before any query, so that the prefixed paths below can
    // resolve against this document.
    weblet.setProperty(LDOMProperty_SelectionNamespaces, xslWdSelection(" "));
    const LWString wanted = templatePart(referenceName);
    // With no template part in the reference, nothing is searched. WebletXsl_hasTemplate then
    // answers false, and WebletXsl_readTemplateParams leaves the entry untouched.
    if (wanted.isNull() || wanted.length() == 0)
        return LDOMNode();
    LDOMNodeList templates = weblet.selectNodes(stylesheetPath(u"/xsl:template[@name]"));
    // Templates are tried in document order. When two share a name, the first one wins.
    for (int32_t i = 0; i < templates.getLength(); ++i) {
        LDOMNode t = templates.item(i);
        if (attributeValue(t, u"name").compare(wanted) == 0)
            return t;
    }
    return LDOMNode();
}

// The value of a namespaced attribute ("@wd:role"); null when absent.
LWString selectedValue(const LDOMNode& node, const char16_t* xpath)
{
    // The attribute node's value is returned. A node that matches nothing gives a null string
    // rather than an empty one.
    LDOMNode a = node.selectSingleNode(xpath);
    return a.isNull() ? LWString() : a.getNodeValue();
}

}  // namespace

bool WebletXsl_hasTemplate(const LWString& referenceName, LDOMDocument& weblet)
{
    return !namedTemplate(referenceName, weblet).isNull();
}

void WebletXsl_readTemplateParams(FieldWebletInfo& entry, LDOMDocument& weblet, const LWString& referenceName)
{
    // When no template matches, the entry keeps whatever parameters and proxy format it already
    // had.
    LDOMNode t = namedTemplate(referenceName, weblet);
    if (t.isNull())
        return;
    // Only parameters that carry both wd:role and a name are taken. They are appended after any
    // parameters the entry already holds, and only their name and role are set here.
    LDOMNodeList params = t.selectNodes(u"xsl:param[@wd:role][@name]");
    for (int32_t i = 0; i < params.getLength(); ++i) {
        LDOMNode p = params.item(i);
        TemplateParamInfo info;
        info.name = attributeValue(p, u"name");
        info.role = selectedValue(p, u"@wd:role");
        entry.templateParams.push_back(info);
    }
    // Only the parameter called 'name' can supply a proxy format. WebletInfoFactory::build later
    // writes that value as the service's proxy-format attribute.
    LDOMNode proxy = t.selectSingleNode(u"xsl:param[@name = 'name'][@wd:proxy-format]");
    if (!proxy.isNull())
        entry.proxyFormat = selectedValue(proxy, u"@wd:proxy-format");
}
